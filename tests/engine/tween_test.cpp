// Tweens on the exact frame clock: timing, easing, sequences, and ending when killed or when the target goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The reference w is bound when the fixture is built, before SetUp resets the world, and tests use
// it after later resets too, so World::Reset has to keep the same World object.
struct TweenTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override {
    Tweens::KillAll();
    World::Reset();
  }
  World& w = World::Get();
};

}  // namespace

TEST(Easing, EndpointsAndShapes) {
  // An ease maps progress 0 to 0 and 1 to 1, the back eases included; otherwise a tween would jump
  // on its first frame or stop short of its target.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutSine}) {
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6) << static_cast<int>(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6) << static_cast<int>(e);
  }
  struct Case {
    Ease ease;
    float t, want;
  };
  // By hand: InQuad is 0.5 * 0.5 = 0.25, OutQuad 1 - 0.5 * 0.5 = 0.75, InOutQuad in its first half
  // 2 * 0.25 * 0.25 = 0.125, OutCubic 1 - 0.5 * 0.5 * 0.5 = 0.875.
  for (const Case& c : std::vector<Case>{{Ease::Linear, 0.25f, 0.25f},
                                         {Ease::InQuad, 0.5f, 0.25f},
                                         {Ease::OutQuad, 0.5f, 0.75f},
                                         {Ease::InOutQuad, 0.25f, 0.125f},
                                         {Ease::OutCubic, 0.5f, 0.875f},
                                         {Ease::InOutSine, 0.5f, 0.5f}})
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-6) << static_cast<int>(c.ease);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 2), 1);  // clamped
}

TEST_F(TweenTest, MoveScaleFadeLandExactly) {
  GameObject* g = GameObject::Create("Card");
  g->rect = {100, 100, 50, 50};
  Image* img = g->AddComponent<Image>(kWhite);
  Tweens::Move(g, {300, 0}, 0.5f)->SetEase(Ease::Linear);
  Tweens::Scale(g, 2, 0.5f)->SetEase(Ease::Linear).SetDelay(0.25f);
  bool done = false;
  Tweens::Fade(img, 0, 0.3f)->OnComplete([&] { done = true; });
  // Half of the move is done: x = 100 + 200 / 2 = 200 and y = 100 - 100 / 2 = 50. The fade has
  // 0.05 s left.
  w.Advance(0.25);
  EXPECT_NEAR(g->rect.x, 200, 1e-3);
  EXPECT_NEAR(g->rect.y, 50, 1e-3);
  EXPECT_FLOAT_EQ(g->scale.x, 1);  // still waiting for its delay
  EXPECT_FALSE(done);
  w.Advance(0.05);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  // At 0.5 s the move lands, while the scale is 0.25 s past its delay, half of its run: 1 + (2 -
  // 1) / 2 = 1.5. The delay adds to the length, so the scale ends at 0.75 s.
  w.Advance(0.2);
  EXPECT_FLOAT_EQ(g->rect.x, 300);
  EXPECT_NEAR(g->scale.x, 1.5f, 1e-3);
  w.Advance(0.25);
  EXPECT_FLOAT_EQ(g->scale.x, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalsAndCallbacksInOrder) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  auto moveA = Tweens::Move(a, {100, 0}, 0.2f);
  moveA->OnComplete([&] { log.push_back("a@" + std::to_string(w.time()).substr(0, 4)); });
  // The move of A covers 0 to 0.2 and the joined scale starts with it, ending at 0.1. The interval
  // fills 0.2 to 0.3, the callback fires at 0.3 and the move of B covers 0.3 to 0.5. The join adds
  // no length, being shorter than the move it runs beside.
  seq->Append(moveA)
      .Join(Tweens::Scale(b, 3, 0.1f))
      .AppendInterval(0.1f)
      .AppendCallback([&] { log.push_back("cb@" + std::to_string(w.time()).substr(0, 4)); })
      .Append(Tweens::Move(b, {0, 50}, 0.2f));
  seq->OnComplete([&] { log.push_back("seq done"); });
  seq->OnEnd([&](bool completed) { log.push_back(completed ? "end completed" : "end killed"); });
  EXPECT_NEAR(seq->Length(), 0.5, 1e-6);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence drives its tweens

  w.Advance(0.1);
  EXPECT_FLOAT_EQ(b->scale.x, 3);
  // The clock now stands at 0.35, yet the entries carry 0.20 and 0.30: Advance steps through the
  // frames in between, so callbacks see the time they were due.
  w.Advance(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0.20", "cb@0.30"}));
  EXPECT_GT(b->rect.y, 0);
  w.Advance(0.15);
  EXPECT_FLOAT_EQ(b->rect.y, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0.20", "cb@0.30", "seq done", "end completed"}));
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweenWithoutTouchingIt) {
  GameObject* g = GameObject::Create("Gone");
  std::vector<std::string> log;
  Tweens::Move(g, {500, 500}, 1)->OnComplete([&] { log.push_back("complete"); }).OnEnd([&](bool c) {
    log.push_back(c ? "end completed" : "end killed");
  });
  w.Advance(0.5);
  GameObject::Destroy(g);  // outside a frame: at once (a sanitizer run catches any later write)
  // Runs past the tween's one second, so a tween that had outlived its target would log a
  // completion here. OnEnd alone is called, with false.
  w.Advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"end killed"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // In a sequence the dead target's tween is dropped and the rest plays on.
  GameObject* keep = GameObject::Create("Keep");
  GameObject* lost = GameObject::Create("Lost");
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(lost, {1, 1}, 0.2f)).Append(Tweens::Move(keep, {9, 9}, 0.2f));
  bool completed = false;
  seq->OnComplete([&] { completed = true; });
  w.Advance(0.1);
  GameObject::Destroy(lost);
  // The clock gets to 0.5, past the sequence's full 0.4, so the check holds whether or not the
  // lost tween's slot still takes up time.
  w.Advance(0.4);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(keep->rect.x, 9);
}

TEST_F(TweenTest, KilledSequenceStillReportsItsEnd) {
  GameObject* g = GameObject::Create("Panel");
  GameObject* other = GameObject::Create("Other");
  std::vector<std::string> log;
  auto inner = Tweens::Move(g, {10, 0}, 1);
  inner->OnEnd([&](bool c) { log.push_back(c ? "inner completed" : "inner killed"); });
  auto seq = Tweens::NewSequence();
  seq->Append(inner).AppendCallback([&] { log.push_back("callback"); });
  seq->OnComplete([&] { log.push_back("complete"); });
  seq->OnEnd([&](bool c) { log.push_back(c ? "seq completed" : "seq killed"); });
  w.Advance(0.5);
  // A plain Kill ends the inner tween first and then the sequence. The callback still ahead and
  // OnComplete are skipped.
  seq->Kill();
  EXPECT_EQ(log, (std::vector<std::string>{"inner killed", "seq killed"}));
  const float x = g->rect.x;
  w.Advance(1);
  EXPECT_FLOAT_EQ(g->rect.x, x);  // left where it was
  seq->Kill();                    // ends once
  EXPECT_EQ(log.size(), 2u);

  // Killed by its link's destruction.
  log.clear();
  auto linked = Tweens::NewSequence();
  // The move's own target, g, lives on; only the link ties this sequence to the other object.
  linked->Append(Tweens::Move(g, {0, 0}, 1)).SetLink(other);
  linked->OnEnd([&](bool c) { log.push_back(c ? "completed" : "killed"); });
  w.Advance(0.1);
  GameObject::Destroy(other);
  w.Advance(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"killed"}));

  // Completing on kill jumps to the end and runs what is left.
  log.clear();
  auto skip = Tweens::NewSequence();
  skip->Append(Tweens::Move(g, {77, 0}, 1)).AppendCallback([&] { log.push_back("callback"); });
  skip->OnEnd([&](bool c) { log.push_back(c ? "completed" : "killed"); });
  w.Advance(0.2);
  // Killed 0.2 s into a one-second move, the sequence puts g at x 77, runs the pending callback
  // and then passes true to OnEnd, as a natural finish does.
  skip->Kill(true);
  EXPECT_FLOAT_EQ(g->rect.x, 77);
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "completed"}));
}

TEST_F(TweenTest, KillByTargetAndValueTweens) {
  GameObject* g = GameObject::Create("G");
  Text* t = g->AddComponent<Text>("x");
  float seen = -1;
  // The target is the Text component, not its object, so Kill(t) finds this tween and the fade but
  // leaves the move to Kill(g).
  Tweens::Value(t, 0, 10, 1, [&](float v) { seen = v; })->SetEase(Ease::Linear);
  Tweens::Fade(t, 0, 1);
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(g, {5, 5}, 1));
  w.Advance(0.5);
  EXPECT_NEAR(seen, 5, 1e-3);
  EXPECT_EQ(Tweens::Kill(t), 2);
  EXPECT_EQ(Tweens::Kill(g), 1);  // the move inside the sequence
  w.Advance(1);
  EXPECT_NEAR(seen, 5, 1e-3);
  EXPECT_NEAR(t->color.a, 0.25f, 1e-3);  // OutQuad at one half, then left there
  EXPECT_TRUE(seq->IsComplete());        // with its only tween gone, the sequence runs out
}

TEST_F(TweenTest, ResetWorldDropsTweensWithoutCallingBack) {
  int calls = 0;
  GameObject* g = GameObject::Create("G");
  Tweens::Move(g, {1, 1}, 1)->OnEnd([&](bool) { ++calls; });
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Scale(g, 2, 1)).AppendCallback([&] { ++calls; });
  seq->OnEnd([&](bool) { ++calls; });
  // Unlike Kill, a reset makes no OnEnd call. The seq handle stays usable and can still be asked
  // for its state.
  World::Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(seq->IsActive());
  w.Advance(2);
  EXPECT_EQ(calls, 0);
  // The runner works on in the new world.
  GameObject* h = GameObject::Create("H");
  Tweens::Move(h, {4, 0}, 0.1f);
  w.Advance(0.1);
  EXPECT_FLOAT_EQ(h->rect.x, 4);
}
