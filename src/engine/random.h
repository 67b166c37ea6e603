#pragma once
// The game's one random generator (a std::mt19937 with our own distributions, so a seed gives the same draws on
// every standard library). Seeded from the operating system at start; tests seed it or script the next draws.
#include <cstdint>
#include <vector>

namespace engine {

// A uniform integer in [lo, hi): lo included, hi excluded; hi <= lo gives lo.
int RandomNumber(int lo, int hi);

// A uniform float in [lo, hi); hi <= lo gives lo.
float RandomFloat(float lo, float hi);

void SeedRandom(std::uint32_t seed);

// The next RandomNumber calls return these values in order (as given, whatever the range; queued after any
// scripted values still waiting), then the generator takes over again. Likewise for RandomFloat. ClearRandomScript drops what is left of both.
void ScriptRandom(std::vector<int> values);
void ScriptRandomFloat(std::vector<float> values);
void ClearRandomScript();
// How many scripted integers are still waiting (tests check that a flow drew what they expected).
int ScriptedRandomLeft();

// Seeds the generator for one test and clears any script on both ends.
class ScopedRandomSeed {
 public:
  explicit ScopedRandomSeed(std::uint32_t seed);
  ~ScopedRandomSeed();
  ScopedRandomSeed(const ScopedRandomSeed&) = delete;
  ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;
};

}  // namespace engine
