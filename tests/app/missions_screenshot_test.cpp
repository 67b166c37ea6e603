// The lobby with its missions popup open, drawn through SDL's offscreen driver: the popup's panel over the veil,
// a claimable row on top with its claim button. KESTROVANE_SCREENSHOTS=folder keeps the picture.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/screenshot_support.h"
#include "core/game_manager_script.h"
#include "core/lobby/lobby_scene.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "core/title/title_scene_builders.h"
#include "economy/mission.h"
#include "economy/missions/missions_builder.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/render.h"
#include "engine/sdl/game_window.h"
#include "engine/settings.h"
#include "engine/style.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

namespace style = engine::style;
using screenshots::Near;

// Loads the lobby, edits the player's missions in place, loads it again and opens the popup, then
// compares single pixels of the painted frame with style colours, at points worked out from the
// objects' world rectangles.
TEST(MissionsScreenshot, LobbyWithTheMissionsPopupOpen) {
  // The last argument 0 keeps a driver already named in the environment. Both must be set before
  // the window opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing_support::TempDir folder;
  engine::Settings s = engine::GetSettings();
  s.dataFolder = folder.path().string();
  s.gameServer = "";
  engine::ScopedSettings settings(s);
  ScopedNetworkTime net(engine::DateTime(2022, 6, 15, 10, 0));
  engine::World::Reset();
  // These instances are static and would carry over from an earlier test in the same process.
  PlayerScript::Instance.reset();
  GameManagerScript::Instance.reset();

  engine::sdl::GameWindow window;
  std::string error;
  ASSERT_TRUE(window.Open(engine::sdl::WindowConfig::Offscreen(), &error)) << error;
  app::RegisterGameScenes();
  engine::Driver driver;
  ASSERT_TRUE(driver.Load(title_paths::kScene));
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));  // the day's rollover fills the missions
  PlayerScript* player = PlayerScript::Instance.get();
  ASSERT_TRUE(player);
  player->playerName = "Ada";
  // Both missions are completed but only "Stonks" is already claimed, which leaves "Gold grind" as
  // the claimable row checked below.
  for (const char* name : {"Gold grind", "Stonks"})
    for (auto& m : player->dailyMissionList)
      if (m->missionName == name) {
        m->currentAmount = m->requiredAmount;
        m->missionCompleted = true;
        m->missionRewardClaimed = std::string(name) == "Stonks";
      }
  player->dailyMissionList.front()->currentAmount = 2;
  // The second load comes after the edits, so the lobby starts from the changed missions.
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(lobby_paths::kMissionsButton));
  driver.Wait(0.1);
  engine::Paint(window.renderer());
  SDL_Surface* shot = window.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  screenshots::Keep(shot, "lobby_missions.png");

  const std::string popup = lobby_paths::kMissionsPopup;
  const engine::Rect panel = driver.Find(popup + "/Panel")->WorldRect();
  // Samples just inside the left edge at half height: a panel at x 100, y 50 and 400 high is read
  // at (108, 250).
  EXPECT_TRUE(Near(shot, static_cast<int>(panel.x + 8), static_cast<int>(panel.y + panel.h / 2), style::kPanel))
      << "the popup's panel";
  const engine::Rect claim =
      driver.Find(popup + "/" + missions_paths::Row("Gold grind") + "/" + missions_paths::kRowClaim)->WorldRect();
  EXPECT_TRUE(Near(shot, static_cast<int>(claim.x + 6), static_cast<int>(claim.y + claim.h / 2), style::kButtonPrimary))
      << "the claim button of the claimable row";
  const engine::Rect firstRow = driver.Find(popup + "/" + missions_paths::kRows)->GetChild(0)->WorldRect();
  // The button's top lies 20 below its row's top, so this holds only when "Gold grind" is child 0;
  // a row lower down would have a larger y.
  EXPECT_FLOAT_EQ(firstRow.y, claim.y - 20) << "the claimable row stands on top";
  SDL_FreeSurface(shot);
  // Clears the world while the window, a local, is still open.
  engine::World::Reset();
  PlayerScript::Instance.reset();
}

}  // namespace
#endif
