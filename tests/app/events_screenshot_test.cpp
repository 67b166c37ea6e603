// The events screen drawn through the window's software renderer on SDL's offscreen driver, with an event chosen:
// its button takes the chosen look, its information panel and its stage rows stand beside the list, and every
// designed information panel keeps the layout rules with the real font.
#ifdef KESTROVANE_HAS_WINDOW
#include <string>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "battle/events/events_scene.h"
#include "battle/modes/event_info_class.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "engine/world.h"

namespace {

namespace style = engine::style;
namespace paths = events_paths;

class EventsScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(paths::kScene, BuildSelectEventBattleScene);
    OpenWindow();
    p().tutorialFinished = true;
    p().onlineTimeAcquired = true;
    p().offlineTimeTrack = engine::DateTime(2022, 6, 10, 12);
  }
  void TearDown() override { engine::World::Reset(); }

  void AddEvent(const std::string& name, Currency coin) {
    auto event = std::make_shared<EventInfoClass>(name, "June 1, 2022", "June 22, 2022", coin,
                                                  std::vector<std::string>{name}, false, 30);
    event->eventStars = {1, 3, 3, 2, 1, 3, 0, 0, 0, 0, 0};
    p().currentlyActiveEventList.push_back(event);
  }
};

TEST_F(EventsScreenshotTest, AChosenEventWithItsInformationAndStages) {
  const char* names[] = {"Brask", "Ysolde", "Quorl", "Varnok", "Fenko", "Wendel",
                         "LakeDragon", "Tamsin", "Castimer", "QueenIlse", "Odra"};
  for (const char* name : names) AddEvent(name, Currency::EarthCoins);
  ASSERT_TRUE(d.Load(paths::kScene));
  d.Settle();
  // Every event's own information panel, with its rows beside it, keeps the rules.
  for (const char* name : names) {
    // The later buttons are reached by scrolling the list, as a player would.
    for (int turns = 0; !d.Click(paths::EventButton(name)); ++turns) {
      ASSERT_LT(turns, 20) << name;
      ASSERT_TRUE(d.Wheel("Canvas/Events", -1));
    }
    d.Settle();
    for (const engine::LayoutFault& f : engine::CheckLayout())
      ADD_FAILURE() << name << ": " << f.path << ": " << f.fault;
  }
  ASSERT_TRUE(d.Load(paths::kScene));
  d.Settle();
  ASSERT_TRUE(d.Click(paths::EventButton("Brask")));
  d.pointer().Move({640, 20});  // off the button, which would show its hover look
  d.Wait(0.1);
  SDL_Surface* shot = Shoot("events.png");
  ASSERT_NE(shot, nullptr);
  const engine::Rect brask = d.Find(paths::EventButton("Brask"))->WorldRect();
  EXPECT_GT(screenshots::CountNear(shot, brask, style::kButtonPrimary), static_cast<int>(brask.w * brask.h) / 2)
      << "the chosen look";
  const engine::Rect info = d.Find(paths::InfoDesign("Brask"))->WorldRect();
  EXPECT_GT(screenshots::CountNear(shot, {info.x, info.y, info.w, 8}, style::kEarth), static_cast<int>(info.w) * 4)
      << "its accent";
  const engine::Rect row = d.Find(paths::StageRow("Brask", 5))->WorldRect();
  // A star picture is about 150 pixels of gold at this size: two would not reach this.
  EXPECT_GT(screenshots::CountNear(shot, row, style::kWarning), 3 * 120) << "three stars of the highest cleared stage";
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
