// The arena drawn through the window's software renderer on SDL's offscreen driver: the standing panel beside
// five opponent rows with their fight buttons, then an opponent's details with its whole party, every text fitting.
#ifdef KESTROVANE_HAS_WINDOW
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "battle/arena/arena_scene.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "engine/world.h"
#include "support/sample_texts.h"

namespace {

namespace style = engine::style;
namespace paths = arena_paths;

class ArenaScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(paths::kScene, BuildArenaScene);
    OpenWindow();
  }
  void TearDown() override { engine::World::Reset(); }
};

TEST_F(ArenaScreenshotTest, TheStandingBesideFiveOpponentsThenAnOpponentsParty) {
  p().onlineTimeAcquired = true;
  p().currentArenaPoints = 1234;  // rank 754: parties of every rarity, names of every length
  p().arenaWins = 12;
  ASSERT_TRUE(d.Load(paths::kScene));
  d.Settle();
  SDL_Surface* shot = Shoot("arena.png");
  ASSERT_NE(shot, nullptr);
  // The gold badge (its disc shades from light to dark gold), and a fight button on each of the five rows.
  EXPECT_GT(screenshots::CountNear(shot, {48, 148, 88, 88}, style::kGold, 32), 2000);
  for (int i = 0; i < 5; ++i)
    EXPECT_GT(screenshots::CountNear(shot, {1100, 210 + 74.0f * static_cast<float>(i), 110, 36}, style::kButtonPrimary), 2500) << i;
  SDL_FreeSurface(shot);
  for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;

  ASSERT_TRUE(d.Click(paths::OpponentFight(1)));
  d.Wait(0.1);
  shot = Shoot("arena_details.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(d.Find(paths::kDetailsEnemies)->children().size(), 5u);
  // Five enemy frames side by side across the party row: the left border of each.
  for (int k = 0; k < 5; ++k)
    EXPECT_GT(screenshots::CountNear(shot, {304 + 120.0f * static_cast<float>(k), 215, 2, 80}, style::kPanelBorder), 60) << k;
  SDL_FreeSurface(shot);
  for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;
}

TEST_F(ArenaScreenshotTest, TheEndOfWeekPopupOverTheStandingAfterTheClose) {
  p().onlineTimeAcquired = true;
  p().arenaWeekFinished = true;
  p().playerName = "Bartholomew Quillfeather-Ravensworth";
  p().currentArenaPoints = 2550;
  p().arenaWins = 143;
  p().arenaConsecutiveWins = 27;
  ASSERT_TRUE(d.Load(paths::kScene));
  d.Wait(0.3);
  ASSERT_TRUE(d.IsVisible(paths::kWeekPopup));
  SDL_Surface* shot = Shoot("arena_week.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(screenshots::CountNear(shot, {360, 90, 560, 500}, style::kPanel), 100000);  // the popup's panel
  SDL_FreeSurface(shot);
  for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;
}

// A name in Chinese is drawn with its letters on the end of the week: its picture is unlike that of as many
// characters no font has, which stay boxes, and which the layout check names.
TEST_F(ArenaScreenshotTest, AChineseNameIsDrawnWithItsLettersAndOneNoFontDrawsIsNamed) {
  p().onlineTimeAcquired = true;
  p().currentArenaPoints = 2550;
  const engine::Rect name{384, 246, 512, 30};  // the popup's name line on the canvas
  auto shoot = [&](const std::string& playerName, const char* file) {
    p().arenaWeekFinished = true;
    p().playerName = playerName;
    EXPECT_TRUE(d.Load(paths::kScene));
    d.Wait(0.3);
    EXPECT_TRUE(d.IsVisible(paths::kWeekPopup));
    return Shoot(file);
  };
  SDL_Surface* han = shoot(testing_support::SampleNameOf("Chinese"), "arena_week_han.png");
  ASSERT_NE(han, nullptr);
  for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;
  SDL_Surface* boxes = shoot("\xCD\xB8\xCD\xB9\xCE\x80", "arena_week_boxes.png");  // U+0378 U+0379 U+0380
  ASSERT_NE(boxes, nullptr);
  const std::vector<engine::LayoutFault> unseen{
      {paths::kWeekName, "text \"\xCD\xB8\xCD\xB9\xCE\x80\" holds U+0378, which no font draws: it shows as a box"}};
  EXPECT_EQ(engine::CheckLayout(), unseen);
  int differ = 0;
  for (int y = static_cast<int>(name.y); y < static_cast<int>(name.y + name.h); ++y)
    for (int x = static_cast<int>(name.x); x < static_cast<int>(name.x + name.w); ++x)
      differ += screenshots::Near(han, x, y, style::kPanel, 24) != screenshots::Near(boxes, x, y, style::kPanel, 24);
  EXPECT_GT(differ, 300) << "the letters are drawn, not three boxes";
  SDL_FreeSurface(han);
  SDL_FreeSurface(boxes);
}

}  // namespace
#endif
