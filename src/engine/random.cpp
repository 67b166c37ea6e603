/*
 * Serves integers and floats from one shared generator, unless scripted values wait in the queue
 * for that type. Each draw, seeding or script change holds the state's mutex. A scripted value
 * leaves the generator where it was, so it does not shift later seeded draws.
 */
#include "engine/random.h"

#include <deque>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct RandomState {
  std::mutex mutex;
  std::mt19937 engine;
  std::deque<int> scriptedInts;
  std::deque<float> scriptedFloats;
  RandomState() : engine(std::random_device{}()) {}
};

RandomState& State() {
  // Never deleted, so a draw made while other statics are being destroyed still finds it alive.
  static RandomState* state = new RandomState;
  return *state;
}

// Uniform in [0, range) without modulo bias: draws falling in the incomplete last block are redrawn.
std::uint32_t Below(std::mt19937& gen, std::uint64_t range) {
  const std::uint64_t span = std::uint64_t{1} << 32;
  // For range 10 the limit is 4294967290; the six draws from there up would favour 0 to 5.
  const std::uint64_t limit = span - span % range;
  for (;;) {
    std::uint64_t x = gen();
    if (x < limit) return static_cast<std::uint32_t>(x % range);
  }
}

}  // namespace

int RandomNumber(int lo, int hi) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.scriptedInts.empty()) {
    int v = s.scriptedInts.front();
    s.scriptedInts.pop_front();
    return v;
  }
  // Consumes no draw, and keeps a zero range out of the modulo in Below.
  if (hi <= lo) return lo;
  // Widened before subtracting, since INT_MAX - INT_MIN overflows an int.
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(static_cast<std::int64_t>(lo) + Below(s.engine, range));
}

float RandomFloat(float lo, float hi) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.scriptedFloats.empty()) {
    float v = s.scriptedFloats.front();
    s.scriptedFloats.pop_front();
    return v;
  }
  // Negated so that a NaN bound also gives lo.
  if (!(hi > lo)) return lo;
  // 24 random bits: every float in [0, 1) on a 2^-24 grid, exactly representable.
  const float unit = static_cast<float>(s.engine() >> 8) * (1.0f / 16777216.0f);
  float v = lo + unit * (hi - lo);
  return v < hi ? v : lo;  // rounding may reach hi on wide ranges; keep the range half-open
}

void SeedRandom(std::uint32_t seed) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.engine.seed(seed);
}

void ScriptRandom(std::vector<int> values) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.scriptedInts.insert(s.scriptedInts.end(), values.begin(), values.end());
}

void ScriptRandomFloat(std::vector<float> values) {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.scriptedFloats.insert(s.scriptedFloats.end(), values.begin(), values.end());
}

void ClearRandomScript() {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  s.scriptedInts.clear();
  s.scriptedFloats.clear();
}

int ScriptedRandomLeft() {
  RandomState& s = State();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.scriptedInts.size());
}

ScopedRandomSeed::ScopedRandomSeed(std::uint32_t seed) {
  ClearRandomScript();
  SeedRandom(seed);
}

// The earlier state is not restored, so code after a nested scope draws unpredictably.
ScopedRandomSeed::~ScopedRandomSeed() {
  ClearRandomScript();
  SeedRandom(std::random_device{}());
}

}  // namespace engine
