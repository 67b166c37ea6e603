// The second tutorial lobby drawn through the window's software renderer on SDL's offscreen driver, once its
// guide is closed: the lobby's panels, the tutorial's menu and the hand over its battle button.
#ifdef KESTROVANE_HAS_WINDOW
#include <string>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/style.h"
#include "engine/world.h"

namespace {

namespace style = engine::style;
namespace paths = tutorial_paths;
using screenshots::CountNear;

class TutorialScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(tutorial::kLobby2, [] { tutorial_scenes::Build(tutorial::kLobby2); });
    OpenWindow();
  }
  void TearDown() override { engine::World::Reset(); }
};

TEST_F(TutorialScreenshotTest, TheLobbyWithItsHandOverTheBattleButton) {
  p().SetUpNewAccount();
  p().playerName = "Ada";
  p().tutorialLevel = 2;
  ASSERT_TRUE(d.Load(tutorial::kLobby2));
  d.Settle();
  ASSERT_TRUE(d.Click(paths::kGuideClose));
  d.Wait(0.1);
  const engine::GameObject* hand = d.Find(paths::kLobbyHand);
  ASSERT_NE(hand, nullptr);
  const engine::Rect r = hand->WorldRect();
  SDL_Surface* shot = Shoot("tutorial_lobby.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(CountNear(shot, r, style::kWarning), 150);                                // the pointing hand
  EXPECT_GT(CountNear(shot, {0, 640, 1280, 72}, style::kPanel), 40000);             // the tutorial's menu
  EXPECT_GT(CountNear(shot, {24, 76, 340, 150}, style::kPanel), 20000);             // the lobby's home panel
  EXPECT_GT(CountNear(shot, {800, 300, 400, 200}, style::kBackground), 70000);     // bare lobby: the guide's veil is gone
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
