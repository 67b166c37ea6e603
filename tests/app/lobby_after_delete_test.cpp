// The lobby after its Delete save is the lobby of a first start: the same objects and texts, the name prompt up, the
// tutorial party's first hero on the stand, the home panel and its XP bar, the badges, the player info, and a
// missions list with nothing to claim. Built headless from the game's own scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "base/constants.h"
#include "core/game_environment.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_script.h"
#include "core/rich_account.h"
#include "core/save_system.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "support/line_differences.h"

using testing_support::LineDifferences;

namespace {

namespace paths = lobby_paths;
constexpr std::uint32_t kSeed = 77;

class LobbyAfterDelete : public ::testing::Test, protected GameTestEnvironment {
 protected:
  void SetUp() override { Begin(); }
  void TearDown() override { End(); }

  // A run's first start: no save, the title sets the player state up with the draws from kSeed.
  void FirstStart() {
    PlayerScript::Instance.reset();
    engine::World::Reset();
    std::filesystem::remove(SaveSystem::GetSaveFilePath());
    std::filesystem::remove(SaveSystem::GetPreviousSaveFilePath());
    app::RegisterGameScenes();
    engine::SeedRandom(kSeed);
    ASSERT_TRUE(driver.Load(Constants::StartingScene));
    ASSERT_TRUE(PlayerScript::Instance);
  }

  // The lobby as it stands, then with its missions and player info popups shown in turn, one line an object.
  std::vector<std::string> Seen() {
    std::vector<std::string> lines;
    const auto take = [&](const std::string& state) {
      std::istringstream dump(engine::DumpTree());
      for (std::string line; std::getline(dump, line);) lines.push_back(state + ": " + line);
    };
    take("lobby");
    for (const char* popup : {paths::kMissionsPopup, paths::kPlayerInfoPopup}) {
      engine::GameObject* shown = engine::GameObject::FindGlobal(popup);
      if (!shown) {
        lines.push_back(std::string("no ") + popup);
        continue;
      }
      shown->SetActive(true);  // under the name prompt's veil, which a first start's lobby shows
      driver.Settle();
      take(popup);
      shown->SetActive(false);
      driver.Settle();
    }
    return lines;
  }

  // The buttons captioned "Claim" that can be pressed under path.
  static int PressableClaims(const char* path) {
    int count = 0;
    const engine::GameObject* root = engine::GameObject::FindGlobal(path);
    if (!root) return -1;
    for (const engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
      const engine::Text* caption = b->gameObject()->GetComponentInChildren<engine::Text>();
      if (b->interactable && b->gameObject()->activeInHierarchy() && caption && caption->PlainText() == "Claim")
        ++count;
    }
    return count;
  }

  engine::Driver driver;
};

TEST_F(LobbyAfterDelete, ARichAccountsDeleteOpensTheLobbyOfAFirstStart) {
  ASSERT_NO_FATAL_FAILURE(FirstStart());
  ASSERT_TRUE(driver.Load(paths::kScene));
  driver.Settle();
  ASSERT_TRUE(driver.IsVisible(paths::kUsernamePopup)) << "a first start's lobby asks for the name";
  const std::vector<std::string> firstStart = Seen();

  ASSERT_NO_FATAL_FAILURE(FirstStart());
  ASSERT_NO_FATAL_FAILURE(rich_account::MakeRich(*PlayerScript::Instance));
  ASSERT_TRUE(driver.Load(paths::kScene));
  driver.Settle();
  ASSERT_TRUE(driver.IsVisible(paths::kLoginCalendarPopup)) << "the day's login reward comes first";
  ASSERT_TRUE(engine::PressBack());
  driver.Settle();
  const engine::Outcome missions = driver.Click(paths::kMissionsButton);
  ASSERT_TRUE(missions) << missions.error;
  driver.Settle();
  ASSERT_GT(PressableClaims(paths::kMissionsPopup), 0) << "the rich account has missions to claim";
  ASSERT_TRUE(engine::PressBack());
  ASSERT_FALSE(LineDifferences(Seen(), firstStart).empty());

  ASSERT_TRUE(driver.Click(paths::kSideMenuToggle));
  driver.Wait(0.5);
  ASSERT_TRUE(driver.Click(paths::kDeleteSaveButton));
  engine::SeedRandom(kSeed);
  ASSERT_TRUE(driver.Click(game_manager_paths::kBuyPopupConfirm));
  driver.Settle();
  EXPECT_EQ(LineDifferences(Seen(), firstStart), std::vector<std::string>{});
  EXPECT_TRUE(driver.IsVisible(paths::kUsernamePopup));
  const std::string wendel = PlayerScript::Instance->PartyCards.front()->cardTemplate->charPrefab;
  EXPECT_TRUE(driver.Exists(std::string(paths::kCharacterHolder) + "/" + wendel)) << wendel;
  EXPECT_TRUE(driver.IsVisible(paths::kDropdownAlarm)) << "a new account has news in its album";

  // Named, the new account finds nothing to claim.
  ASSERT_TRUE(driver.Type(paths::kUsernameField, "Bea"));
  ASSERT_TRUE(driver.Click(paths::kUsernameConfirm));
  ASSERT_TRUE(driver.Click(paths::kMissionsButton));
  driver.Settle();
  EXPECT_EQ(PressableClaims(paths::kMissionsPopup), 0);
}

}  // namespace
