// The magic mine and the star shard farm drawn through the window's software renderer on SDL's offscreen driver,
// each with its stage panel filled and a stage's details open: the panel stands beside the menu, and with the
// real font the tiles keep the layout rules.
#ifdef KESTROVANE_HAS_WINDOW
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "battle/side_modes/side_mode_scenes.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "core/player_fixture.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace {

namespace style = engine::style;
namespace paths = side_mode_paths;

class SideModesScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(paths::kMineScene, BuildMagicMineScene);
    engine::World::Get().RegisterScene(paths::kFarmScene, BuildStarShardsFarmScene);
    OpenWindow();
    p().tutorialFinished = true;
  }
  void TearDown() override { engine::World::Reset(); }

  void Click(const std::string& path) {
    ASSERT_TRUE(d.Click(path)) << path;
    d.Settle();
  }
  void ExpectLayoutKept() {
    for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;
  }
  // Draws the canvas, keeps it as name and answers how many pixels of r are near c.
  int Shoot(const char* name, engine::Rect r, engine::Color c) {
    SDL_Surface* shot = WindowFixture::Shoot(name);
    if (!shot) return -1;
    const int n = screenshots::CountNear(shot, r, c);
    SDL_FreeSurface(shot);
    return n;
  }

  engine::ScopedDeviceClock clock_{engine::DateTime(2022, 6, 8)};  // a Wednesday: the water mine
};

TEST_F(SideModesScreenshotTest, TheWaterMineWithItsStages) {
  p().magicMineEntries = 1;
  PlayerScript::SetSpecialStars("Water Mine1", 3);
  ASSERT_TRUE(d.Load(paths::kMineScene));
  d.Settle();
  Click(paths::MineButton(side_modes::kMines[2]));
  d.Wait(0.1);
  ExpectLayoutKept();
  EXPECT_GT(Shoot("magic_mine.png", {600, 200, 600, 280}, style::kPanel), 30000);  // the stage panel
  Click(paths::StageTile(2));
  d.Wait(0.3);
  ExpectLayoutKept();
}

TEST_F(SideModesScreenshotTest, TheStarShardFarmWithAHerosStages) {
  p().CharacterCards.push_back(
      std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/Vellamy")));
  PlayerScript::SetSpecialStars("starShardVellamy1", 3);
  ASSERT_TRUE(d.Load(paths::kFarmScene));
  d.Settle();
  Click(paths::HeroTile("Vellamy"));
  d.Wait(0.1);
  ExpectLayoutKept();
  EXPECT_GT(Shoot("star_shard_farm.png", {840, 300, 380, 150}, style::kPanel), 20000);  // the stage panel
  Click(paths::StageTile(1));
  d.Wait(0.3);
  ExpectLayoutKept();
}

}  // namespace
#endif
