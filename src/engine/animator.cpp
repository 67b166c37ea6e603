/*
 * Plays named, timed states and fires their events as frame time passes. Play goes to a state's
 * start, poses the object and runs the events at time zero; each Update then moves the time, runs
 * the events in the stretch just crossed and poses again. Callbacks may call Play or Stop, so both
 * raise generation_, and a changed value tells the interrupted code to leave the new state alone.
 * The particle effect is a plain timer that reports its end.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

namespace {
// Slack in seconds for rounding in summed frame times: a 1 s state at 0.9999995 counts as ended.
constexpr double kEps = 1e-6;
}

// Replacing a state also drops its events. The returned reference points into states_, so a later
// AddState may leave it dangling.
AnimationState& Animator::AddState(std::string name, float duration, bool loop, std::function<void(float)> sample) {
  AnimationState s;
  s.name = std::move(name);
  s.duration = std::max(0.0f, duration);
  s.loop = loop;
  s.sample = std::move(sample);
  if (AnimationState* old = Find(s.name)) {
    *old = std::move(s);
    return *old;
  }
  states_.push_back(std::move(s));
  return states_.back();
}

bool Animator::AddEvent(std::string_view state, float time, std::string name, std::function<void()> fn) {
  AnimationState* s = Find(state);
  if (!s) return false;
  s->events.push_back({time, std::move(name), std::move(fn)});
  // Stable, so events set for the same time run in the order they were added.
  std::stable_sort(s->events.begin(), s->events.end(),
                   [](const AnimationState::Mark& a, const AnimationState::Mark& b) { return a.time < b.time; });
  return true;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

AnimationState* Animator::Find(std::string_view name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationState* Animator::Find(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(std::string_view name) {
  const AnimationState* s = Find(name);
  if (!s) {
    LogError("Animator on ", gameObject() ? gameObject()->Path() : std::string("?"), " has no state '", name, "'");
    return;
  }
  ++generation_;
  const long long gen = generation_;
  current_ = s->name;
  time_ = 0;
  playing_ = true;
  if (s->sample) s->sample(0);
  if (generation_ != gen) return;
  // Only events at time zero. Update leaves out the start of its stretch, so they do not run
  // twice.
  RunEvents(0, 0, true);
}

void Animator::Stop() {
  ++generation_;
  playing_ = false;
}

bool Animator::IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
bool Animator::IsPlaying() const { return playing_; }

float Animator::normalizedTime() const {
  const AnimationState* s = Find(current_);
  if (!s || s->duration <= 0) return playing_ ? 0.0f : 1.0f;
  return static_cast<float>(std::min(1.0, time_ / s->duration));
}

bool Animator::RunEvents(double from, double to, bool fromIncluded) {
  const long long gen = generation_;
  const AnimationState* s = Find(current_);
  if (!s) return false;
  // Copy: a callback may add events or states.
  const auto events = s->events;
  for (const auto& e : events) {
    // Going from 0.2 to 0.3, an event at 0.2 ran in the step before and is skipped, while one at
    // 0.3 runs now.
    const bool after = fromIncluded ? e.time >= from - kEps : e.time > from + kEps;
    if (!after || e.time > to + kEps) continue;
    if (e.fn) e.fn();
    if (generation_ != gen) return false;
  }
  return true;
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update(float dt) {
  if (!playing_) return;
  const AnimationState* s = Find(current_);
  if (!s) {
    playing_ = false;
    return;
  }
  // Copied because a callback may add states, which can move the vector and leave s dangling.
  const std::string name = s->name;
  const float duration = s->duration;
  const bool loop = s->loop && duration > 0;
  const long long gen = generation_;
  double from = time_;
  time_ += static_cast<double>(dt) * speed;
  if (loop) {
    // A long step may cross several loops. With duration 1, going from 0.9 to 2.2 runs the rest of
    // the first loop, one whole loop, then the events up to 0.2.
    while (time_ >= duration - kEps) {
      if (!RunEvents(from, duration, false)) return;
      time_ -= duration;
      // A loop may end a hair early, leaving a tiny negative rest.
      if (time_ < kEps) time_ = 0;
      from = 0;
      // A new loop: events at its very start run again.
      if (!RunEvents(0, 0, true)) return;
    }
    if (!RunEvents(from, time_, false)) return;
    if (const AnimationState* cur = Find(name); cur && cur->sample) cur->sample(static_cast<float>(time_ / duration));
    return;
  }
  if (time_ >= duration - kEps) {
    time_ = duration;
    if (!RunEvents(from, duration, false)) return;
    if (const AnimationState* cur = Find(name); cur && cur->sample) cur->sample(1);
    if (generation_ != gen) return;
    // Cleared before the event is raised, so a listener can play the next state and have it stay
    // playing.
    playing_ = false;
    stateFinished.Invoke(name);
    return;
  }
  if (!RunEvents(from, time_, false)) return;
  if (const AnimationState* cur = Find(name); cur && cur->sample)
    cur->sample(duration > 0 ? static_cast<float>(time_ / duration) : 1.0f);
}

// ---- ParticleEffect ----

void ParticleEffect::Play() {
  alive_ = true;
  time_ = 0;
}

void ParticleEffect::Stop() {
  if (alive_) Finish();
}

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Update(float dt) {
  if (!alive_) return;
  time_ += dt;
  if (!loop && time_ >= duration - kEps) Finish();
}

void ParticleEffect::Finish() {
  // Cleared first, so a callback can call Play again, and a Stop from one does not report twice.
  alive_ = false;
  finished.Invoke();
  if (onFinished) onFinished();
}

}  // namespace engine
