// The chapter map drawn through the window's software renderer on SDL's offscreen driver, with a stage's details
// open over it: the nodes stand across the map and the details popup covers its middle.
#ifdef KESTROVANE_HAS_WINDOW
#include <string>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "battle/battle_info_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/sdl/game_window.h"
#include "engine/style.h"
#include "engine/world.h"

namespace {

namespace style = engine::style;
namespace paths = stage_select_paths;

class StageSelectScreenshotTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::World::Reset();
    engine::World::Get().RegisterScene(paths::kSelectScene, BuildSelectBattleTypeScene);
    engine::World::Get().RegisterScene(paths::kMapScene, BuildStoryChapterScene);
    const engine::sdl::WindowConfig config = engine::sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window_.Open(config, &error)) << error;
  }
  void TearDown() override { engine::World::Reset(); }

  engine::Driver d;
  engine::sdl::GameWindow window_;
};

TEST_F(StageSelectScreenshotTest, TheChapterMapWithAStagesDetails) {
  p().stageStarsList.assign(71, 0);
  p().stageStarsList[1] = 3;
  p().highestClearedStage = 1;
  p().tutorialFinished = true;
  ASSERT_TRUE(d.Load(paths::kSelectScene));
  d.Settle();
  ASSERT_TRUE(d.Click(paths::ChapterButton(1)));
  d.Settle();
  ASSERT_TRUE(d.Click(paths::StoryNodeButton(2)));
  d.Wait(0.1);
  engine::Paint(window_.renderer());
  SDL_Surface* shot = window_.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  screenshots::Keep(shot, "chapter_map.png");
  EXPECT_GT(screenshots::CountNear(shot, {320, 110, 640, 470}, style::kPanel), 20000);  // the details popup
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
