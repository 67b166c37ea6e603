#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draw(int n, int lo, int hi) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(RandomNumber(lo, hi));
  return out;
}

TEST(Random, SameSeedGivesTheSameDrawsOnEveryLibrary) {
  ScopedRandomSeed seed(42);
  // Pinned: our own distribution over std::mt19937, whose output the standard fixes.
  EXPECT_EQ(Draw(8, 0, 100), (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
  SeedRandom(42);
  EXPECT_EQ(Draw(8, 0, 100), (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
  SeedRandom(7);
  EXPECT_NE(Draw(8, 0, 100), (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
}

TEST(Random, RangesAreHalfOpen) {
  ScopedRandomSeed seed(1);
  struct Case {
    int lo, hi;
  } cases[] = {{0, 1}, {0, 2}, {1, 7}, {-5, 5}, {0, 100}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      int v = RandomNumber(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
    }
  }
  // Small ranges reach every value, the low end included and the high end never.
  std::map<int, int> seen;
  for (int v : Draw(600, 1, 7)) ++seen[v];
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 6);
}

TEST(Random, EmptyOrReversedRangeGivesLow) {
  ScopedRandomSeed seed(1);
  EXPECT_EQ(RandomNumber(5, 5), 5);
  EXPECT_EQ(RandomNumber(5, 2), 5);
  EXPECT_EQ(RandomFloat(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(RandomFloat(2.0f, 1.0f), 2.0f);
}

TEST(Random, DrawsAreRoughlyUniform) {
  ScopedRandomSeed seed(2024);
  std::vector<int> counts(10);
  for (int v : Draw(20000, 0, 10)) ++counts[v];
  for (int c : counts) {
    EXPECT_GT(c, 1800);
    EXPECT_LT(c, 2200);
  }
  // A chance of exactly c percent: RandomNumber(0, 100) < 30 about 30 % of the time.
  int hits = 0;
  for (int v : Draw(20000, 0, 100)) hits += v < 30;
  EXPECT_NEAR(hits / 20000.0, 0.30, 0.02);
}

TEST(Random, ScriptedValuesComeFirstThenTheGenerator) {
  ScopedRandomSeed seed(42);
  ScriptRandom({99, -3, 5});
  EXPECT_EQ(ScriptedRandomLeft(), 3);
  EXPECT_EQ(RandomNumber(0, 10), 99);  // as given, whatever the range
  EXPECT_EQ(RandomNumber(0, 10), -3);
  ScriptRandom({7});  // queued behind what is left
  EXPECT_EQ(RandomNumber(0, 10), 5);
  EXPECT_EQ(RandomNumber(0, 10), 7);
  EXPECT_EQ(ScriptedRandomLeft(), 0);
  // The generator was not advanced by scripted draws.
  EXPECT_EQ(Draw(8, 0, 100), (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));

  ScriptRandom({1, 2});
  ClearRandomScript();
  EXPECT_EQ(ScriptedRandomLeft(), 0);
}

TEST(Random, FloatsStayInRangeAndCanBeScripted) {
  ScopedRandomSeed seed(3);
  for (int i = 0; i < 5000; ++i) {
    float v = RandomFloat(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LT(v, 1.0f);
  }
  ScriptRandomFloat({0.25f});
  EXPECT_EQ(RandomFloat(0.0f, 1.0f), 0.25f);
  SeedRandom(9);
  float a = RandomFloat(0.0f, 1.0f);
  SeedRandom(9);
  EXPECT_EQ(RandomFloat(0.0f, 1.0f), a);
}

}  // namespace
}  // namespace engine
