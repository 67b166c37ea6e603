#pragma once
// Animation states and particle stand-ins. Both run in their component's Update, so they pause with their
// object and land exactly under World::Advance.
//
// An Animator holds named states ("Show", "Hide", "Glow", "GlowLarge", "Reveal", ...) with a duration, an
// optional sampler that poses the object over the state's normalized time (fade a panel in, grow a glow), and
// events at set times within the state (a clip calling a named operation of its object at a set moment).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"

namespace engine {

struct AnimationState {
  std::string name;
  float duration = 0;
  bool loop = false;
  // Called with 0..1 through the state (0 on Play, 1 at the end of a one-shot state); optional.
  std::function<void(float normalizedTime)> sample;
  struct Mark {
    float time;  // seconds into the state
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Mark> events;  // on a looping state, run once per loop
};

class Animator : public Component {
 public:
  // Adds (or replaces) a state and returns it for further setting.
  AnimationState& AddState(std::string name, float duration, bool loop = false,
                           std::function<void(float)> sample = nullptr);
  // An event at `time` seconds into the state; false when there is no such state.
  bool AddEvent(std::string_view state, float time, std::string name, std::function<void()> fn);
  bool HasState(std::string_view name) const;

  // Starts the state from its beginning (also when it is already playing). An unknown name is logged and
  // changes nothing.
  void Play(std::string_view name);
  void Stop();
  // A one-shot state plays until its duration has passed; a looping one until another is played or Stop.
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;
  // The state last played ("" before any); it stays current after it has finished.
  const std::string& currentState() const { return current_; }
  float stateTime() const { return static_cast<float>(time_); }
  float normalizedTime() const;

  // Played each time the component is enabled; empty: none.
  std::string defaultState;
  float speed = 1;
  // Raised when a one-shot state reaches its end.
  Event<const std::string&> stateFinished;

  void OnEnable() override;
  void Update(float dt) override;

 private:
  AnimationState* Find(std::string_view name);
  const AnimationState* Find(std::string_view name) const;
  // Runs the events with from < time <= to (from itself too when fromIncluded); false when one of them played
  // another state or stopped this one.
  bool RunEvents(double from, double to, bool fromIncluded);
  std::vector<AnimationState> states_;
  std::string current_;
  double time_ = 0;
  bool playing_ = false;
  long long generation_ = 0;  // counts Play and Stop calls
};

// Stands in for a particle effect: alive for its duration after Play (or for ever when looping, until Stop),
// then reports that it has finished.
class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(float seconds) : duration(seconds) {}
  float duration = 1;
  bool loop = false;
  bool playOnAwake = false;
  void Play();
  // Ends at once; reports finished if it was alive.
  void Stop();
  bool IsAlive() const { return alive_; }
  float time() const { return static_cast<float>(time_); }
  Event<> finished;
  std::function<void()> onFinished;  // also called on finishing, for a single owner

  void Awake() override;
  void Update(float dt) override;

 private:
  void Finish();
  bool alive_ = false;
  double time_ = 0;
};

}  // namespace engine
