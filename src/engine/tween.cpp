/*
 * Drives timed animations from one shared list of running tweens. Tweens::Run puts a new tween in
 * the list, and Tick passes each top-level tween its next elapsed time through GoTo. GoTo checks
 * the links, waits out the delay, reads start values once and hands the rest to Progress, which
 * eases the time and calls Apply. A sequence overrides Progress to call GoTo on its items with
 * times relative to their starts. Endings that report to callbacks pass through Finish; Drop ends
 * silently.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr double kEps = 1e-6;  // frame sums of 1/60 s land within this of a duration

// The list shares ownership, so a tween keeps running when the caller discards the returned
// pointer.
std::vector<TweenPtr>& Running() {
  static std::vector<TweenPtr> running;
  return running;
}

// Compares control blocks rather than locked pointers, so it also works for tokens that have
// expired.
bool SameOwner(const std::weak_ptr<char>& a, const std::weak_ptr<char>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors this with about
    // 1.088, so Apply must accept values outside 0..1.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

// ---- Tween ----

Tween::Tween(float duration, std::vector<std::weak_ptr<char>> links)
    : duration_(std::max(0.0f, duration)), links_(std::move(links)) {}

Tween& Tween::SetEase(Ease e) {
  ease_ = e;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
Tween& Tween::OnEnd(std::function<void(bool)> fn) {
  onEnd_ = std::move(fn);
  return *this;
}
Tween& Tween::SetLink(const Object* obj) {
  if (obj) links_.push_back(obj->LifeToken());
  return *this;
}

bool Tween::LinksAlive() const {
  // One expired link is enough to end the tween; with no links at all it counts as alive.
  for (auto& l : links_)
    if (l.expired()) return false;
  return true;
}

bool Tween::LinkedTo(const Object* obj) const {
  const auto token = obj->LifeToken();
  for (auto& l : links_)
    if (SameOwner(l, token)) return true;
  return false;
}

bool Tween::Progress(double local) {
  const bool done = local >= duration_ - kEps;
  // A finished tween gets exactly 1, so a frame landing just short of the end still applies the
  // end position. The duration test also avoids dividing by zero.
  const float t = done || duration_ <= 0 ? 1.0f : static_cast<float>(local / duration_);
  Apply(EaseValue(ease_, t));
  return done;
}

// Takes an absolute time, not a step. With delay 0.5 and duration 1, t = 0.75 gives Progress 0.25,
// which OutQuad eases to 0.4375.
bool Tween::GoTo(double t) {
  if (ended_) return true;
  // Keep the tween alive while its own callbacks run.
  TweenPtr self = shared_from_this();
  elapsed_ = t;
  // Must come before OnStart and Progress: the subclasses hold raw target pointers that are valid
  // only while the links live.
  if (!LinksAlive()) {
    Finish(false);
    return true;
  }
  if (elapsed_ < delay_ - kEps) return false;
  if (!started_) {
    started_ = true;
    OnStart();
    if (ended_) return true;
  }
  // A setter or callback run inside Progress may already have ended this tween, hence the second
  // test.
  if (Progress(elapsed_ - delay_) && !ended_) Finish(true);
  return ended_;
}

void Tween::Finish(bool completed) {
  if (ended_) return;
  // Set before any callback runs, so a callback that calls Kill on this tween returns at once and
  // nothing is reported twice.
  ended_ = true;
  completed_ = completed;
  // Runs ahead of this tween's own callbacks, so the nested tweens of a killed sequence report
  // first.
  if (!completed) Killed();
  // Callbacks are dropped once run, so a callback holding its own tween does not keep it alive.
  auto onComplete = std::move(onComplete_);
  auto onEnd = std::move(onEnd_);
  onComplete_ = nullptr;
  onEnd_ = nullptr;
  if (completed && onComplete) onComplete();
  if (onEnd) onEnd(completed);
}

// Clears item callbacks as well, releasing whatever they captured, and recurses into nested
// sequences.
void Tween::Drop() {
  ended_ = true;
  onComplete_ = nullptr;
  onEnd_ = nullptr;
  if (auto* seq = dynamic_cast<Sequence*>(this))
    for (auto& item : seq->items_) {
      if (item.tween) item.tween->Drop();
      item.callback = nullptr;
    }
}

void Tween::Kill(bool complete) {
  if (ended_) return;
  TweenPtr self = shared_from_this();
  // With a dead link there is no target to write end values to, so the request falls through to a
  // plain kill.
  if (complete && LinksAlive()) {
    GoTo(Length() + 1);  // end values (and, for a sequence, every remaining step)
    if (!ended_) Finish(true);
    return;
  }
  Finish(false);
}

// ---- Sequence ----

Sequence::Sequence() : Tween(0, {}) {}

void Sequence::Place(double at, TweenPtr t) {
  if (!t || t->nested_ || t.get() == this) return;
  // From here Tick skips the tween and removes it from the running list; the item keeps it alive.
  t->nested_ = true;
  at = std::max(0.0, at);
  Item item{at, std::move(t), nullptr};
  // upper_bound lands after items with an equal time, so steps sharing a start run in the order
  // they were added.
  auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double a, const Item& i) { return a < i.at; });
  // The length is read now; a delay set on the nested tween later does not move the start of the
  // next Append.
  length_ = std::max(length_, at + item.tween->Length());
  items_.insert(pos, std::move(item));
}

// Append 0.3 s, Join 0.5 s, then Append again gives starts of 0, 0 and 0.5, because length_
// follows the longest item.
Sequence& Sequence::Append(TweenPtr t) {
  lastStart_ = length_;
  Place(lastStart_, std::move(t));
  return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
  Place(lastStart_, std::move(t));
  return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
  Place(at, std::move(t));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  length_ += std::max(0.0f, seconds);
  // A Join after the pause starts at the end of the pause, not with the tween before it.
  lastStart_ = length_;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(static_cast<float>(length_), std::move(fn)); }

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  const double when = std::max(0.0, static_cast<double>(at));
  auto pos =
      std::upper_bound(items_.begin(), items_.end(), when, [](double a, const Item& i) { return a < i.at; });
  items_.insert(pos, Item{when, nullptr, std::move(fn)});
  length_ = std::max(length_, when);
  return *this;
}

bool Sequence::Progress(double local) {
  // Index loop: a callback may add items to this sequence.
  for (std::size_t i = 0; i < items_.size() && !ended_; ++i) {
    Item& item = items_[i];
    if (item.done || local < item.at - kEps) continue;
    if (item.tween) {
      // GoTo may run callbacks that insert items and reallocate the vector, so the pointer is
      // copied and the item reference is not used afterwards.
      TweenPtr t = item.tween;
      if (t->GoTo(local - item.at)) items_[i].done = true;
    } else {
      // Marked and copied before the call, since the callback may invalidate the reference.
      item.done = true;
      auto fn = item.callback;
      if (fn) fn();
    }
  }
  if (ended_) return true;
  // Keeps the sequence running through a trailing interval, which has no item of its own.
  if (local < length_ - kEps) return false;
  for (auto& item : items_)
    if (!item.done) return false;
  return true;
}

// Includes tweens whose start was never reached, so their OnEnd still runs, with false. Pending
// callback items do not run.
void Sequence::Killed() {
  for (auto& item : items_)
    if (item.tween && !item.tween->ended_) item.tween->Finish(false);
}

// ---- the runner ----

void Tweens::Run(const TweenPtr& t) {
  static int ticker = 0;
  // The ticker id doubles as a flag that the ticker and reset listener are registered.
  if (ticker == 0) {
    ticker = World::Get().AddTicker([](float dt) { Tick(dt); });
    // A reset world takes its tweens along, unreported: whoever listened to them is gone too.
    World::Get().resetting.AddListener([] {
      for (auto& r : Running()) r->Drop();
      Running().clear();
    });
  }
  Running().push_back(t);
}

void Tweens::Tick(float dt) {
  // Iterating a copy also keeps the loop valid when a callback adds to the list.
  auto now = Running();  // tweens started by callbacks run from the next frame
  for (auto& t : now)
    if (!t->nested_ && !t->ended_) t->GoTo(t->elapsed_ + dt);
  std::erase_if(Running(), [](const TweenPtr& t) { return t->ended_ || t->nested_; });
}

namespace {

class MoveTween : public Tween {
 public:
  MoveTween(GameObject* obj, Vec2 to, float d) : Tween(d, {obj->LifeToken()}), obj_(obj), to_(to) {}
  void OnStart() override { from_ = {obj_->rect.x, obj_->rect.y}; }
  void Apply(float e) override {
    obj_->rect.x = from_.x + (to_.x - from_.x) * e;
    obj_->rect.y = from_.y + (to_.y - from_.y) * e;
  }

 private:
  GameObject* obj_;
  Vec2 to_, from_;
};

class ScaleTween : public Tween {
 public:
  ScaleTween(GameObject* obj, Vec2 to, float d) : Tween(d, {obj->LifeToken()}), obj_(obj), to_(to) {}
  void OnStart() override { from_ = obj_->scale; }
  void Apply(float e) override {
    obj_->scale = {from_.x + (to_.x - from_.x) * e, from_.y + (to_.y - from_.y) * e};
  }

 private:
  GameObject* obj_;
  Vec2 to_, from_;
};

// Alpha of a colour field of a component (Image::color, Text::color).
class FadeTween : public Tween {
 public:
  // The colour lives inside the component, so the component's life token also guards color_.
  FadeTween(Component* c, Color* color, float to, float d) : Tween(d, {c->LifeToken()}), color_(color), to_(to) {}
  void OnStart() override { from_ = color_->a; }
  void Apply(float e) override { color_->a = from_ + (to_ - from_) * e; }

 private:
  Color* color_;
  float to_, from_ = 0;
};

class ValueTween : public Tween {
 public:
  ValueTween(const Object* link, float from, float to, float d, std::function<void(float)> setter)
      : Tween(d, link ? std::vector<std::weak_ptr<char>>{link->LifeToken()} : std::vector<std::weak_ptr<char>>{}),
        from_(from),
        to_(to),
        setter_(std::move(setter)) {}
  void Apply(float e) override {
    if (setter_) setter_(from_ + (to_ - from_) * e);
  }

 private:
  float from_, to_;
  std::function<void(float)> setter_;
};

// A tween for a missing target: ends as killed on its first frame.
class DeadTween : public Tween {
 public:
  DeadTween() : Tween(0, {std::weak_ptr<char>()}) {}
};

}  // namespace

TweenPtr Tweens::Move(GameObject* obj, Vec2 to, float duration) {
  TweenPtr t = obj ? TweenPtr(std::make_shared<MoveTween>(obj, to, duration)) : TweenPtr(std::make_shared<DeadTween>());
  // Nothing is applied until a later Tick, so the caller can still chain ease, delay and callbacks
  // on the result.
  Run(t);
  return t;
}

TweenPtr Tweens::Scale(GameObject* obj, Vec2 to, float duration) {
  TweenPtr t = obj ? TweenPtr(std::make_shared<ScaleTween>(obj, to, duration)) : TweenPtr(std::make_shared<DeadTween>());
  Run(t);
  return t;
}

TweenPtr Tweens::Fade(Image* image, float alpha, float duration) {
  TweenPtr t = image ? TweenPtr(std::make_shared<FadeTween>(image, &image->color, alpha, duration))
                     : TweenPtr(std::make_shared<DeadTween>());
  Run(t);
  return t;
}

TweenPtr Tweens::Fade(Text* text, float alpha, float duration) {
  TweenPtr t = text ? TweenPtr(std::make_shared<FadeTween>(text, &text->color, alpha, duration))
                    : TweenPtr(std::make_shared<DeadTween>());
  Run(t);
  return t;
}

TweenPtr Tweens::Value(const Object* link, float from, float to, float duration, std::function<void(float)> setter) {
  TweenPtr t = std::make_shared<ValueTween>(link, from, to, duration, std::move(setter));
  Run(t);
  return t;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
  // The constructor is private, so make_shared cannot reach it; Tweens is a friend and can.
  std::shared_ptr<Sequence> s(new Sequence());
  Run(s);
  return s;
}

int Tweens::Kill(const Object* obj, bool complete) {
  if (!obj) return 0;
  // Matches are gathered before any is killed, because Kill runs callbacks that may change the
  // lists being walked.
  std::vector<TweenPtr> hits;
  // Nested tweens too: a sequence may be moving the object.
  std::vector<TweenPtr> stack = Running();
  while (!stack.empty()) {
    TweenPtr t = stack.back();
    stack.pop_back();
    if (t->ended_) continue;
    if (t->LinkedTo(obj)) {
      hits.push_back(t);
      // A matching sequence is not searched further: killing it deals with its contents, and it
      // counts as one hit.
      continue;
    }
    if (auto* seq = dynamic_cast<Sequence*>(t.get()))
      for (auto& item : seq->items_)
        if (item.tween) stack.push_back(item.tween);
  }
  for (auto& t : hits) t->Kill(complete);
  return static_cast<int>(hits.size());
}

void Tweens::KillAll() {
  // Works on a copy, so tweens started by the callbacks survive.
  auto all = Running();
  for (auto& t : all) t->Kill(false);
  std::erase_if(Running(), [](const TweenPtr& t) { return t->ended_; });
}

int Tweens::ActiveCount() {
  int n = 0;
  // Ended and nested tweens can stay in the list until the next Tick, so they are filtered out
  // here.
  for (auto& t : Running()) n += t->ended_ || t->nested_ ? 0 : 1;
  return n;
}

}  // namespace engine
