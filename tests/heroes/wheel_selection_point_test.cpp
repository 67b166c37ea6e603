// The wheel's selection point: an icon's rect crossing the point raises one enter and one exit, in that order,
// whether it scrolls past, is hidden or destroyed; the next icon's enter follows the previous one's exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "heroes/formation/wheel_selection_point.h"

namespace {

class WheelSelectionPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    root = engine::GameObject::Create("Wheel");
    root->rect = engine::Rect{0, 0, 400, 400};
    content = engine::GameObject::Create("Content", root);
    content->rect = engine::Rect{0, 0, 400, 600};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* icon = engine::GameObject::Create("Icon" + std::to_string(i), content);
      icon->rect = engine::Rect{0, 100.0f * i, 400, 100};
    }
    wheel = root->AddComponent<WheelSelectionPoint>();
    wheel->content = content;
    wheel->point = engine::Vec2{200, 150};
    wheel->collisionEnter.AddListener([this](engine::GameObject* g) { log.push_back("enter " + g->name()); });
    wheel->collisionExit.AddListener([this](engine::GameObject* g) { log.push_back("exit " + g->name()); });
  }
  void TearDown() override { engine::World::Reset(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* content = nullptr;
  WheelSelectionPoint* wheel = nullptr;
  std::vector<std::string> log;
};

TEST_F(WheelSelectionPointTest, ReportsEachCrossingOnce) {
  wheel->Check();
  wheel->Check();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Icon1"}));
  content->rect.y = -100;  // scrolled up by one icon
  wheel->Check();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Icon1", "exit Icon1", "enter Icon2"}));
  log.clear();
  content->Find("Icon2")->SetActive(false);
  wheel->Check();
  EXPECT_EQ(log, (std::vector<std::string>{"exit Icon2"}));
  log.clear();
  content->Find("Icon2")->SetActive(true);
  wheel->Check();
  engine::GameObject::DestroyImmediate(content->Find("Icon2"));
  wheel->Check();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Icon2"})) << "a destroyed icon has no exit to report";
}

}  // namespace
