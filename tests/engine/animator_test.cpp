// Animation states and particle stand-ins on the exact frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Drives animators and particle effects by advancing the world's clock by hand, and has their
// callbacks write time-stamped entries into log. Comparing log with an expected list checks order
// and timing at once. The world is reset around each test, so its time starts at 0 and the stamps
// can be read as milliseconds since then. The reference w is bound before SetUp runs, so it relies
// on Reset keeping the same World object.
struct AnimatorTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  World& w = World::Get();
  std::vector<std::string> log;
  // Adding 0.5 before the cast rounds to the nearest millisecond; otherwise a time of 0.29999
  // would be stamped 299 instead of 300.
  std::string At(const std::string& what) const {
    return what + "@" + std::to_string(static_cast<int>(w.time() * 1000 + 0.5));
  }
};

}  // namespace

TEST_F(AnimatorTest, PlayRunsAStateForItsDurationWithEventsAtTheirTimes) {
  GameObject* g = GameObject::Create("Popup");
  Animator* a = g->AddComponent<Animator>();
  std::vector<float> samples;
  // The callback receives progress from 0 to 1 and not seconds, so the last sample is 1 although
  // the state lasts 0.3 s.
  a->AddState("Show", 0.3f, false, [&](float t) { samples.push_back(t); });
  a->AddState("Hide", 0.2f);
  ASSERT_TRUE(a->AddEvent("Show", 0.1f, "Ping", [&] { log.push_back(At("ping")); }));
  EXPECT_FALSE(a->AddEvent("Missing", 0.1f, "x", [] {}));
  a->stateFinished.AddListener([&](const std::string& s) { log.push_back(At("finished " + s)); });
  w.Tick(0);  // the component starts
  a->Play("Show");
  EXPECT_TRUE(a->IsPlaying("Show"));
  EXPECT_FALSE(a->IsPlaying("Hide"));
  w.Advance(0.29);
  EXPECT_TRUE(a->IsPlaying("Show"));
  w.Advance(0.01);
  EXPECT_FALSE(a->IsPlaying());
  // A finished state remains the current one; only IsPlaying tells that it has ended.
  EXPECT_EQ(a->currentState(), "Show");
  EXPECT_EQ(log, (std::vector<std::string>{"ping@100", "finished Show@300"}));
  EXPECT_FLOAT_EQ(samples.front(), 0);
  EXPECT_FLOAT_EQ(samples.back(), 1);

  // Unknown states change nothing; playing again restarts.
  a->Play("Hide");
  a->Play("Nope");
  EXPECT_TRUE(a->IsPlaying("Hide"));
  w.Advance(0.1);
  a->Play("Hide");
  // 0.1 + 0.15 s is longer than Hide's 0.2 s, so it can still be playing only because the second
  // Play started it from zero. The next 0.05 s completes it.
  w.Advance(0.15);
  EXPECT_TRUE(a->IsPlaying("Hide"));
  w.Advance(0.05);
  EXPECT_FALSE(a->IsPlaying("Hide"));
}

TEST_F(AnimatorTest, LoopingStateRunsItsEventOncePerLoopAndAnEventMayPlayAnother) {
  GameObject* g = GameObject::Create("Glow");
  Animator* a = g->AddComponent<Animator>();
  a->AddState("Glow", 0.5f, true);
  a->AddState("Reveal", 1);
  a->AddEvent("Glow", 0.25f, "Pulse", [&] { log.push_back(At("pulse")); });
  a->AddEvent("Reveal", 0.2f, "Switch", [&] {
    log.push_back(At("switch"));
    a->Play("Glow");
  });
  // Switch leaves Reveal at 0.2 s, so this later event of the same state must not run.
  a->AddEvent("Reveal", 0.3f, "Never", [&] { log.push_back("never"); });
  // Must be set before the first tick, which starts the component and plays this state.
  a->defaultState = "Reveal";
  w.Tick(0);  // enabled: the default state plays
  EXPECT_TRUE(a->IsPlaying("Reveal"));
  w.Advance(1.5);
  EXPECT_TRUE(a->IsPlaying("Glow"));
  // Glow starts at 200 ms, so its event at 0.25 s falls on 450 and then repeats with each 500 ms
  // loop.
  EXPECT_EQ(log, (std::vector<std::string>{"switch@200", "pulse@450", "pulse@950", "pulse@1450"}));

  // Paused while its object is hidden.
  g->SetActive(false);
  a->Play("Glow");
  log.clear();
  // One second would hold two pulses, at 0.25 and 0.75 s, if the hidden object's animator were
  // running.
  w.Advance(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, ParticleEffectReportsWhenFinished) {
  GameObject* g = GameObject::Create("Sparks");
  ParticleEffect* p = g->AddComponent<ParticleEffect>(0.4f);
  int finished = 0;
  p->finished.AddListener([&] { ++finished; });
  p->onFinished = [&] { log.push_back(At("done")); };
  w.Tick(0);
  // Adding the effect does not start it; Play does.
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  w.Advance(0.39);
  EXPECT_TRUE(p->IsAlive());
  w.Advance(0.01);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"done@400"}));

  p->loop = true;
  p->Play();
  // Five full passes of 0.4 s go by, and looping reports none of them as finished.
  w.Advance(2);
  EXPECT_TRUE(p->IsAlive());
  p->Stop();
  p->Stop();
  // One report came from the single run and one from the first Stop. The second Stop finds nothing
  // alive and adds none.
  EXPECT_EQ(finished, 2);
}
