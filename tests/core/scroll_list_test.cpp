// The row of swipe buttons and the hero wheel's bookkeeping.
#include <gtest/gtest.h>

#include "core/pieces/lists/scroll_list_helpers.h"
#include "engine/world.h"

namespace {

// Drives the swipe row and the hero wheel frame by frame in the one global engine world and checks
// the scales and positions they end with. Row builds the objects, Frames advances them at 60
// frames a second, and the tests read the result from the children. Because the world is shared,
// it is reset on both sides of each test.
class SwipeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Reset(); }
  void TearDown() override { engine::World::Reset(); }
  SwipeClass* Row(int children) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    for (int i = 0; i < children; ++i) engine::GameObject::Create("Button" + std::to_string(i), row);
    auto* swipe = row->AddComponent<SwipeClass>();
    engine::World::Get().FlushLifecycle();
    return swipe;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Tick(1.0f / 60);
  }
};

TEST_F(SwipeTest, BeforeAnyClickTheFirstChildGrowsAndTheOthersShrink) {
  SwipeClass* row = Row(3);
  Frames(120);
  EXPECT_NEAR(row->gameObject()->GetChild(0)->scale.x, 1.0f, 1e-3);
  EXPECT_NEAR(row->gameObject()->GetChild(1)->scale.x, 0.8f, 1e-3);
  EXPECT_NEAR(row->gameObject()->GetChild(2)->scale.y, 0.8f, 1e-3);
}

TEST_F(SwipeTest, ClickingTheThirdOfFiveSelectsTheMiddle) {
  SwipeClass* row = Row(5);
  Frames(1);
  row->WhichBtnClicked(row->gameObject()->GetChild(2));
  // With five children the positions run from 0 to 1 in steps of 1 / (5 - 1), so index 2 lands on
  // 0.5.
  EXPECT_FLOAT_EQ(row->scroll_pos, 0.5f);
  EXPECT_EQ(row->btnNumber, 2);
  // 200 frames are about 3.3 seconds, enough to outlast the selection and let the scales settle.
  Frames(200);
  EXPECT_NEAR(row->gameObject()->GetChild(2)->scale.x, 1.0f, 1e-3);
  EXPECT_NEAR(row->gameObject()->GetChild(0)->scale.x, 0.8f, 1e-3);
  EXPECT_FALSE(row->runIt) << "the selection runs for one second";
}

TEST_F(SwipeTest, OneOrNoChildSelectsNothingAndDividesByNothing) {
  // The world is not reset between the two passes, so the empty row is still there while the
  // single-child row ticks.
  for (int n : {0, 1}) {
    SwipeClass* row = Row(n);
    Frames(60);
    if (n == 1) {
      // Compared exactly: a lone child's scale must not be touched, where easing would leave it
      // slightly off 1.
      EXPECT_EQ(row->gameObject()->GetChild(0)->scale.x, 1.0f);
      row->WhichBtnClicked(row->gameObject()->GetChild(0));
      Frames(10);
      EXPECT_EQ(row->gameObject()->GetChild(0)->scale.x, 1.0f);
    }
    EXPECT_EQ(row->pos.size(), static_cast<std::size_t>(n));
  }
}

TEST(ScrollRectManager, WheelBookkeepingAndEase) {
  engine::World::Reset();
  engine::GameObject* wheel = engine::GameObject::Create("Wheel");
  engine::GameObject* panel = engine::GameObject::Create("Panel", wheel);
  auto* manager = wheel->AddComponent<ScrollRectManager>();
  manager->characterList.push_back(panel);  // replaced when the screen starts
  manager->panel = panel;
  engine::World::Get().Tick(0);
  EXPECT_TRUE(manager->characterList.empty());
  EXPECT_FALSE(manager->initialized);
  manager->characterList = {panel, panel, panel};
  manager->InitializeDistance();
  EXPECT_EQ(manager->distance.size(), 3u);
  EXPECT_TRUE(manager->initialized);
  manager->StartDrag();
  EXPECT_TRUE(manager->dragging);
  manager->EndDrag();
  EXPECT_FALSE(manager->dragging);
  engine::World::Get().Tick(0.1f);
  // Set after the tick, so that only the LerpToBttn call below accounts for the movement. That
  // tick also supplies the 0.1 s step.
  panel->rect.y = 0;
  manager->LerpToBttn(100);
  EXPECT_FLOAT_EQ(panel->rect.y, 50.0f);  // half the way at 0.1 s (t = 0.5)
  EXPECT_FLOAT_EQ(panel->rect.x, 0.0f);
  engine::World::Reset();
}

}  // namespace
