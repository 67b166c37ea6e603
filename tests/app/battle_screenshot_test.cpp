// A battle drawn through the window's software renderer on SDL's offscreen driver: the party stands on the left,
// the enemies on the right, and the skill buttons sit bottom-centre.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "battle/battle_scene/battle_fixture.h"
#include "screenshot_support.h"
#include "engine/sdl/game_window.h"
#include "engine/style.h"

namespace {

using namespace battle_testing;
namespace style = engine::style;

class BattleScreenshotTest : public BattleTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    BattleTest::SetUp();
    const engine::sdl::WindowConfig config = engine::sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window_.Open(config, &error)) << error;
  }

  engine::sdl::GameWindow window_;
};

TEST_F(BattleScreenshotTest, PartyLeftEnemiesRightSkillsBottomCentre) {
  Hero(Template("Ember", ElementType::Fire), 100, 1000);
  Hero(Template("Tide", ElementType::Water, CharacterClass::Ranger), 100, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Fight();
  E(1).SetCurrentHealth(400);
  d.Wait(0.1);
  engine::Paint(window_.renderer());
  SDL_Surface* shot = window_.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(shot, (std::string(dir) + "/battle.png").c_str());
  const engine::Rect left{0, 60, 640, 560}, right{640, 60, 640, 560};
  EXPECT_GT(screenshots::CountNear(shot, left, style::kFire), 1000);   // the fire hero's figure
  EXPECT_GT(screenshots::CountNear(shot, left, style::kWater), 1000);  // the water hero's
  EXPECT_EQ(screenshots::CountNear(shot, right, style::kFire), 0);
  EXPECT_GT(screenshots::CountNear(shot, right, style::kNoElement), 3000);  // three plain enemies
  EXPECT_GT(screenshots::CountNear(shot, right, style::kPositive), 200);   // their health bars
  EXPECT_GT(screenshots::CountNear(shot, {480, 600, 320, 120}, style::kPanel), 2000);  // the skill buttons
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
