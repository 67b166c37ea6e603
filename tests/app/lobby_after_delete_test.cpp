// A rich account's Delete save in the lobby leads the new account down a first start's road: the title with no
// player line, the warning whose OK waits for its toggle, the agreement, the name and Start into the tutorial's
// first lobby. Each stop looks as at a first start, and the account saved after the name is a first start's,
// member by member. A delete that leaves the save opens the lobby of the old account again, with the note. Built
// headless from the game's own scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "base/constants.h"
#include "core/account_lines.h"
#include "core/game_environment.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_data.h"
#include "core/player_script.h"
#include "core/rich_account.h"
#include "core/save_line_cases.h"
#include "core/save_system.h"
#include "core/title/title_scene_builders.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "support/line_differences.h"

using account_lines::MemoryLines;
using account_lines::SavedLines;
using testing_support::LineDifferences;

namespace {

namespace paths = lobby_paths;
namespace title = title_paths;
constexpr std::uint32_t kSeed = 77;
const std::vector<std::string> kSame{};

// What a player meets on the road from the title to the tutorial, and the account it leaves.
struct Road {
  std::vector<std::string> titleSeen, tutorialSeen;
  std::string playerLine;                     // the title's player line before Start
  bool okBeforeToggle = true, okAfterToggle = false;
  std::vector<std::string> saved, memory, file;  // the account once named: in the record, in memory, in the file
  std::string sceneAfterStart;
};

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
    driver.Settle();
    ASSERT_TRUE(PlayerScript::Instance);
  }

  // A rich account's lobby, the day's login calendar put away.
  void RichLobby() {
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_NO_FATAL_FAILURE(rich_account::MakeRich(*PlayerScript::Instance));
    ASSERT_TRUE(driver.Load(paths::kScene));
    driver.Settle();
    ASSERT_TRUE(driver.IsVisible(paths::kLoginCalendarPopup)) << "the day's login reward comes first";
    ASSERT_TRUE(engine::PressBack());
    driver.Settle();
  }

  // The side menu's Delete save, confirmed, with the draws from kSeed.
  void DeleteTheSave() {
    ASSERT_TRUE(driver.Click(paths::kSideMenuToggle));
    driver.Wait(0.5);
    ASSERT_TRUE(driver.Click(paths::kDeleteSaveButton));
    engine::SeedRandom(kSeed);
    ASSERT_TRUE(driver.Click(game_manager_paths::kBuyPopupConfirm));
    driver.Settle();
  }

  // What is drawn, one line an object that shows a widget. Objects that show none are left out: a later scene's
  // copies of the kept services (the player state, the navigation service, the tooltip) stay as empty objects
  // beside the first ones, which a first start's title has alone.
  static std::vector<std::string> Tree(const std::string& state) {
    std::vector<std::string> lines;
    std::istringstream dump(engine::DumpTree());
    for (std::string line; std::getline(dump, line);)
      if (!line.empty() && line.back() != ']') lines.push_back(state + ": " + line);
    return lines;
  }

  // From the title as it stands: Start, the warning (its OK tried before and after the toggle), the agreement, the
  // name "Bea", then Start again.
  void WalkTheRoad(Road& road) {
    ASSERT_EQ(engine::World::Get().activeSceneName(), title::kScene);
    road.titleSeen = Tree("title");
    road.playerLine = driver.ReadText(title::kPlayerName);
    ASSERT_TRUE(driver.Click(title::kStartButton));
    ASSERT_TRUE(driver.IsVisible(title::kWarningPopup));
    road.okBeforeToggle = driver.IsInteractable(title::kWarningOk);
    ASSERT_TRUE(driver.Click(title::kWarningToggle));
    road.okAfterToggle = driver.IsInteractable(title::kWarningOk);
    ASSERT_TRUE(driver.Click(title::kWarningOk));
    ASSERT_TRUE(driver.IsVisible(title::kEulaPopup));
    ASSERT_TRUE(driver.Click(title::kEulaAccept));
    ASSERT_TRUE(driver.IsVisible(title::kNamePopup));
    ASSERT_TRUE(driver.Type(title::kNameField, "Bea"));
    ASSERT_TRUE(driver.Click(title::kNameConfirm));
    driver.Settle();
    const PlayerScript& p = *PlayerScript::Instance;
    road.saved = SavedLines(PlayerData(p));
    road.memory = MemoryLines(p);
    const SaveSystem::LoadResult loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded) << loaded.error;
    road.file = SavedLines(*loaded.data);
    ASSERT_TRUE(driver.Click(title::kStartButton));
    driver.Settle();
    road.sceneAfterStart = engine::World::Get().activeSceneName();
    road.tutorialSeen = Tree("tutorial");
  }

  // The lobby as it stands, then with its missions and player info popups shown in turn, one line an object.
  std::vector<std::string> LobbySeen() {
    std::vector<std::string> lines = Tree("lobby");
    for (const char* popup : {paths::kMissionsPopup, paths::kPlayerInfoPopup}) {
      engine::GameObject* shown = engine::GameObject::FindGlobal(popup);
      if (!shown) {
        lines.push_back(std::string("no ") + popup);
        continue;
      }
      shown->SetActive(true);
      driver.Settle();
      const std::vector<std::string> more = Tree(popup);
      lines.insert(lines.end(), more.begin(), more.end());
      shown->SetActive(false);
      driver.Settle();
    }
    return lines;
  }

  engine::Driver driver;
};

TEST_F(LobbyAfterDelete, ARichAccountsDeleteFollowsAFirstStartsRoadIntoTheTutorial) {
  Road first;
  ASSERT_NO_FATAL_FAILURE(FirstStart());
  ASSERT_NO_FATAL_FAILURE(WalkTheRoad(first));
  ASSERT_EQ(first.sceneAfterStart, Constants::Tutorial0Lobby) << "a first start's road";

  ASSERT_NO_FATAL_FAILURE(RichLobby());
  const engine::Guid rich = PlayerScript::Instance->playerID;
  ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  ASSERT_NE(PlayerScript::Instance->playerID, rich);
  Road after;
  ASSERT_NO_FATAL_FAILURE(WalkTheRoad(after));

  EXPECT_EQ(after.playerLine, "") << "no name before the name gate";
  EXPECT_FALSE(after.okBeforeToggle) << "the warning's OK waits for its toggle";
  EXPECT_TRUE(after.okAfterToggle);
  EXPECT_EQ(LineDifferences(after.titleSeen, first.titleSeen), kSame);
  EXPECT_EQ(LineDifferences(after.saved, first.saved), kSame);
  EXPECT_EQ(LineDifferences(after.memory, first.memory), kSame);
  EXPECT_EQ(LineDifferences(after.file, first.file), kSame) << "and so does the file";
  EXPECT_EQ(after.sceneAfterStart, Constants::Tutorial0Lobby);
  EXPECT_EQ(LineDifferences(after.tutorialSeen, first.tutorialSeen), kSame);
}

// A delete that cannot remove the save reads the old account from it again: the lobby opens again as it was, but for
// the save line that says why.
TEST_F(LobbyAfterDelete, ADeleteThatLeavesTheSaveOpensTheOldAccountsLobbyAgain) {
  ASSERT_NO_FATAL_FAILURE(RichLobby());
  const engine::Guid rich = PlayerScript::Instance->playerID;
  const std::vector<std::string> before = LobbySeen();
  {
    SaveSystem::ScopedFileRemover refuse(save_line_cases::RefusingToRemove(SaveSystem::GetSaveFilePath()));
    ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  }
  ASSERT_EQ(engine::World::Get().activeSceneName(), paths::kScene);
  EXPECT_EQ(PlayerScript::Instance->playerID, rich);
  const std::string note =
      "The save could not be deleted: Read-only file system (" + SaveSystem::GetSaveFilePath() + ").";
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), note);
  const std::string saveLine = std::string(paths::kSaveStatus) + " [";
  std::vector<std::string> others;
  for (const std::string& line : LineDifferences(LobbySeen(), before))
    if (line.find(saveLine) == std::string::npos) others.push_back(line);
  EXPECT_EQ(others, kSame) << "only the save line differs";
}

}  // namespace
