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
#include "engine/style.h"
#include "engine/world.h"

namespace {

namespace style = engine::style;
namespace paths = stage_select_paths;

class StageSelectScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(paths::kSelectScene, BuildSelectBattleTypeScene);
    engine::World::Get().RegisterScene(paths::kMapScene, BuildStoryChapterScene);
    OpenWindow();
  }
  void TearDown() override { engine::World::Reset(); }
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
  SDL_Surface* shot = Shoot("chapter_map.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(screenshots::CountNear(shot, {320, 110, 640, 470}, style::kPanel), 20000);  // the details popup
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
