#pragma once
// Tweens: move, scale and fade over a duration with easing, alone or in sequences. Driven by a World ticker, so
// World::Advance runs them exactly. A tween is tied to its target (the object or widget it changes): when the
// target is destroyed the tween is killed without touching it.
//
// Ending: OnComplete runs only when a tween reaches its natural end. OnEnd runs exactly once whenever it stops,
// with completed = true at the natural end and false when killed (by Kill, by its target's destruction or, for
// a tween in a sequence, with its sequence). So code that must always clean up uses OnEnd. (World::Reset drops
// every tween without callbacks: the objects and code that listened are gone.) Ease defaults to OutQuad.
//
//   auto seq = Tweens::NewSequence();
//   seq->Append(Tweens::Move(card, {400, 200}, 0.3f)).Join(Tweens::Fade(label, 1, 0.3f))
//       .AppendInterval(0.1f).AppendCallback([] { ... });
//   seq->OnEnd([](bool completed) { busy = false; });
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class Image;
class Text;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutSine };
// t in 0..1 to eased progress (OutBack overshoots above 1 before settling).
float EaseValue(Ease ease, float t);

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);  // before the tween starts; start values are read when it starts
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnEnd(std::function<void(bool completed)> fn);
  // Ties the tween to an object besides its target: it is killed when that object is destroyed.
  Tween& SetLink(const Object* obj);

  // Stops now. With complete true the tween first jumps to its end values (and a sequence runs its remaining
  // callbacks) and ends as completed; otherwise it ends as killed, leaving values where they are.
  void Kill(bool complete = false);
  bool IsActive() const { return !ended_; }
  bool IsComplete() const { return completed_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  // Total time from start to end: delay + duration (for a sequence, its length).
  virtual double Length() const { return delay_ + duration_; }

 protected:
  friend class Sequence;
  friend class Tweens;
  Tween(float duration, std::vector<std::weak_ptr<char>> links);
  // Moves to local time t (delay included); true once the tween has ended.
  bool GoTo(double t);
  // Reads start values when the delay is over.
  virtual void OnStart() {}
  // Progress at `local` seconds after the start; true when finished.
  virtual bool Progress(double local);
  virtual void Apply(float /*eased*/) {}
  virtual void Killed() {}  // a sequence ends its running tweens
  bool LinksAlive() const;
  bool LinkedTo(const Object* obj) const;
  void Finish(bool completed);
  void Drop();  // ends without callbacks (the world was reset)

  float duration_ = 0;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  double elapsed_ = 0;
  bool started_ = false;
  bool ended_ = false;
  bool completed_ = false;
  bool nested_ = false;  // driven by a sequence, not by the ticker
  std::vector<std::weak_ptr<char>> links_;
  std::function<void()> onComplete_;
  std::function<void(bool)> onEnd_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tweens played one after another (Append) or alongside the previous one (Join), with pauses and callbacks.
// Tweens put in a sequence are driven by it (never by themselves). A nested tween whose target dies is dropped
// quietly; the sequence goes on. Ease and delay of a sequence apply to the sequence as a whole (delay only).
class Sequence : public Tween {
 public:
  Sequence& Append(TweenPtr t);
  Sequence& Join(TweenPtr t);  // starts with the previously appended or joined tween
  Sequence& Insert(float at, TweenPtr t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
  double Length() const override { return delay_ + length_; }

 private:
  friend class Tween;
  friend class Tweens;
  Sequence();
  bool Progress(double local) override;
  void Killed() override;
  void Place(double at, TweenPtr t);
  struct Item {
    double at;
    TweenPtr tween;                  // a tween, or
    std::function<void()> callback;  // a callback
    bool done = false;
  };
  std::vector<Item> items_;  // by start time, then as added
  double length_ = 0;
  double lastStart_ = 0;
};

class Tweens {
 public:
  // Moves obj->rect's top-left (local to its parent) to `to`.
  static TweenPtr Move(GameObject* obj, Vec2 to, float duration);
  static TweenPtr Scale(GameObject* obj, Vec2 to, float duration);
  static TweenPtr Scale(GameObject* obj, float to, float duration) { return Scale(obj, Vec2{to, to}, duration); }
  // Colour alpha of an Image or Text.
  static TweenPtr Fade(Image* image, float alpha, float duration);
  static TweenPtr Fade(Text* text, float alpha, float duration);
  // Any value: setter(from + (to - from) * eased), tied to the link object.
  static TweenPtr Value(const Object* link, float from, float to, float duration, std::function<void(float)> setter);
  static std::shared_ptr<Sequence> NewSequence();

  // Kills every running tween that changes or is linked to obj (not completing them). Returns how many.
  static int Kill(const Object* obj, bool complete = false);
  static void KillAll();
  static int ActiveCount();

 private:
  static void Run(const TweenPtr& t);  // hands a new tween to the per-frame runner
  static void Tick(float dt);
};

}  // namespace engine
