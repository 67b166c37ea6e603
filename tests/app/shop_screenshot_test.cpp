// The shop as a player sees it, drawn through SDL's offscreen driver: the tab column with an event's tab, the
// grid of tiles and the amount picker over it; and the lobby's battle-pass, deals and missions popups.
// KESTROVANE_SCREENSHOTS=folder keeps the pictures.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/screenshot_support.h"
#include "battle/modes/event_info_class.h"
#include "core/game_manager_script.h"
#include "core/lobby/lobby_scene.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "economy/shop/shop_scene.h"
#include "engine/datetime.h"
#include "economy/battle_pass.h"
#include "economy/mission.h"
#include "economy/missions/missions_builder.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/render.h"
#include "engine/sdl/game_window.h"
#include "engine/settings.h"
#include "engine/style.h"
#include "engine/world.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

namespace {

namespace style = engine::style;
using screenshots::Near;

// A window on SDL's offscreen driver, the game's scenes and a player state from the title scene, at a date.
class ShopScreenshotTest : public ::testing::Test {
 protected:
  // Sets up everything a test needs at the given date; a test calls it first, because player stays
  // null until the title scene has loaded. It returns void, as gtest's ASSERT macros require of a
  // function that uses them.
  void Open(engine::DateTime networkNow) {
    // The last argument 0 keeps a value already in the environment, so a run can still pick
    // another driver. Both are set before the window opens, since SDL reads them when it starts
    // video and audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    settings = std::make_unique<engine::ScopedSettings>(testing_support::ScratchSettings(folder.path()));
    net = std::make_unique<ScopedNetworkTime>(networkNow);
    // The world and the singletons outlive a test, so whatever an earlier one left in this process
    // is dropped before the title scene loads.
    engine::World::Reset();
    PlayerScript::Instance.reset();
    GameManagerScript::Instance.reset();
    const engine::sdl::WindowConfig config = engine::sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    app::RegisterGameScenes();
    ASSERT_TRUE(driver.Load(title_paths::kScene));
    player = PlayerScript::Instance.get();
    ASSERT_TRUE(player);
    // With a name set, the lobby opens without the name prompt over it.
    player->playerName = "Ada";
  }
  // Runs before the fixture's members are destroyed, so the world goes while the window, the
  // settings and the clock still exist.
  void TearDown() override {
    engine::World::Reset();
    PlayerScript::Instance.reset();
  }
  // Draws the frame; the caller frees the picture.
  SDL_Surface* Shoot(const char* name) {
    // Lets the game run for a moment after the last load or click, so that the picture shows its
    // result.
    driver.Wait(0.1);
    engine::Paint(window.renderer());
    SDL_Surface* shot = window.renderer().ReadPixels();
    if (shot) screenshots::Keep(shot, name);
    return shot;
  }

  // Members are destroyed in reverse order, so the scoped settings end before the folder they were
  // made from.
  testing_support::TempDir folder;
  // Held by pointer, like the clock below, because they are made in Open and not with the fixture.
  std::unique_ptr<engine::ScopedSettings> settings;
  std::unique_ptr<ScopedNetworkTime> net;
  engine::sdl::GameWindow window;
  engine::Driver driver;
  // Borrowed from PlayerScript::Instance, which owns the player; not to be used after TearDown
  // resets it.
  PlayerScript* player = nullptr;
};

TEST_F(ShopScreenshotTest, TabsTilesAndThePicker) {
  Open(engine::DateTime(2022, 6, 15, 10, 0));
  player->diamonds = 2000;
  player->gold = 4000;
  // The event's dates span the day passed to Open, June 15.
  auto event = std::make_shared<EventInfoClass>("Brask", "June 1, 2022", "June 30, 2022", Currency::EarthCoins,
                                                std::vector<std::string>{"Brask"}, false, 30);
  event->eventTokens = 120;
  player->currentlyActiveEventList = {event};
  // Set before the load so that the shop opens on the gem tab, which the colour check below
  // expects to be highlighted.
  GameManagerScript::Instance->tabToOpen = "ShopSceneGemShop";
  ASSERT_TRUE(driver.Load(shop_paths::kScene));
  SDL_Surface* shot = Shoot("shop.png");
  ASSERT_NE(shot, nullptr);
  const engine::Rect gemTab = driver.Find(shop_paths::kGemTab)->WorldRect();
  // World rects serve directly as picture pixels: a tab at x 20, y 100 with height 60 is sampled
  // at (26, 130). Near allows each channel to be off by 6 of 255.
  EXPECT_TRUE(Near(shot, static_cast<int>(gemTab.x + 6), static_cast<int>(gemTab.y + gemTab.h / 2),
                   style::kButtonPrimary))
      << "the open tab stands out";
  const engine::Rect tile = driver.Find(shop_paths::Tile(0))->WorldRect();
  EXPECT_TRUE(Near(shot, static_cast<int>(tile.x + 4), static_cast<int>(tile.y + tile.h / 2), style::kPanel))
      << "a tile's panel";
  SDL_FreeSurface(shot);

  ASSERT_TRUE(driver.Click(shop_paths::Tile(1)));
  shot = Shoot("shop-picker.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(driver.IsVisible(shop_paths::kPicker));
  SDL_FreeSurface(shot);
}

TEST_F(ShopScreenshotTest, TheLobbysPassAndDealsPopups) {
  Open(engine::DateTime(2022, 1, 5, 10, 0));  // while the deals run
  player->currentlyActiveBattlePass = player->battlePassList.front();
  player->currentlyActiveBattlePass->AddStars(34);
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  // The login calendar may lie over the lobby; it is closed if shown, so that the buttons below
  // can be clicked.
  if (driver.IsVisible(lobby_paths::kLoginCalendarPopup)) {
    ASSERT_TRUE(driver.Click(std::string(lobby_paths::kLoginCalendarPopup) + "/Panel/Close"));
  }
  const std::pair<const char*, const char*> shots[] = {{lobby_paths::kBattlePassButton, "lobby-pass.png"},
                                                       {lobby_paths::kDealsButton, "lobby-deals.png"}};
  // Each popup is closed before the next button is clicked, so no picture shows one over the
  // other.
  for (const auto& [button, picture] : shots) {
    ASSERT_TRUE(driver.Click(button)) << button;
    SDL_Surface* shot = Shoot(picture);
    ASSERT_NE(shot, nullptr);
    SDL_FreeSurface(shot);
    ASSERT_TRUE(engine::PressBack());  // closes the popup
    driver.Wait(0.1);
  }
  EXPECT_FALSE(driver.IsVisible(lobby_paths::kBattlePassPopup));
  EXPECT_FALSE(driver.IsVisible(lobby_paths::kDealsPopup));
}

TEST_F(ShopScreenshotTest, TheLobbysMissionsPopupWithAClaimableRowOnTop) {
  Open(engine::DateTime(2022, 6, 15, 10, 0));
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));  // the day's rollover fills the missions
  // Both named missions are completed, but only Stonks is marked claimed, which leaves Gold grind
  // as the row with a reward to claim.
  for (auto& m : player->dailyMissionList) {
    if (m->missionName != "Gold grind" && m->missionName != "Stonks") continue;
    m->currentAmount = m->requiredAmount;
    m->missionCompleted = true;
    m->missionRewardClaimed = m->missionName == "Stonks";
  }
  player->dailyMissionList.front()->currentAmount = 2;
  // The first load filled the list; this second one builds the lobby over the missions as edited
  // above.
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(lobby_paths::kMissionsButton));
  SDL_Surface* shot = Shoot("lobby-missions.png");
  ASSERT_NE(shot, nullptr);
  const std::string popup = lobby_paths::kMissionsPopup;
  const engine::Rect panel = driver.Find(popup + "/Panel")->WorldRect();
  EXPECT_TRUE(Near(shot, static_cast<int>(panel.x + 8), static_cast<int>(panel.y + panel.h / 2), style::kPanel))
      << "the popup's panel";
  const engine::Rect claim =
      driver.Find(popup + "/" + missions_paths::Row("Gold grind") + "/" + missions_paths::kRowClaim)->WorldRect();
  EXPECT_TRUE(Near(shot, static_cast<int>(claim.x + 6), static_cast<int>(claim.y + claim.h / 2),
                   style::kButtonPrimary))
      << "the claim button of the claimable row";
  const engine::Rect firstRow = driver.Find(popup + "/" + missions_paths::kRows)->GetChild(0)->WorldRect();
  // The claim button sits 20 below the top of its own row. With the first row at y 200 the button
  // must be at 220; were Gold grind further down, claim.y - 20 would give that lower row's top and
  // the check would fail.
  EXPECT_FLOAT_EQ(firstRow.y, claim.y - 20) << "the claimable row stands on top";
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
