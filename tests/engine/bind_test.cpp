// A controller bound to any event: it hears the raises while it lives, with the arguments it takes, and the
// subscription it was given removes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

struct Listener : Component {
  std::vector<std::string> heard;
  void Picked(const std::string& name, int level) { heard.push_back(name + " " + std::to_string(level)); }
  void Poked() { heard.push_back("poked"); }
};

struct BindTest : ::testing::Test {
  // The listener is made after the reset: a reset destroys every object, so one made before it would be gone.
  void SetUp() override {
    World::Reset();
    holder = GameObject::Create("Holder");
    listener = holder->AddComponent<Listener>();
  }
  void TearDown() override { World::Reset(); }
  GameObject* holder = nullptr;
  Listener* listener = nullptr;
};

TEST_F(BindTest, TheTargetHearsTheArgumentsItTakesAndNothingOnceGone) {
  Event<const std::string&, int> picked;
  Bind(picked, Ref<Listener>(listener), &Listener::Picked);
  Bind(picked, listener, &Listener::Poked);                                   // takes none of them
  Bind(picked, listener, [](Listener& l, const std::string& name, int) { l.heard.push_back(name); });
  Bind(picked, listener, [](Listener& l) { l.heard.push_back("lambda"); });  // none again
  picked.Invoke("Brask", 3);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Brask 3", "poked", "Brask", "lambda"}));

  int after = 0;
  picked.AddListener([&](const std::string&, int) { ++after; });
  GameObject::DestroyImmediate(holder);
  picked.Invoke("Ysolde", 1);  // a gone target is not called, nor does it stop the others
  EXPECT_EQ(after, 1);
}

TEST_F(BindTest, TheSubscriptionRemovesOnlyItsListener) {
  Event<> raised;
  const Event<>::Handle first = Bind(raised, listener, &Listener::Poked);
  Bind(raised, listener, [](Listener& l) { l.heard.push_back("second"); });
  raised.RemoveListener(first);
  raised.Invoke();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"second"}));
  EXPECT_EQ(raised.ListenerCount(), 1u);
}

}  // namespace
