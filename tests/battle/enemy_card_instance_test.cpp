// Battle-time enemies made from stage rows: template lookup, stars, computed and fixed stats, and the health
// multiplier in single precision.
#include <gtest/gtest.h>

#include <string>

#include "battle/enemy_card_instance.h"
#include "engine/log.h"
#include "support/asset_fixture.h"

namespace {

class EnemyCardInstanceTest : public OwnAssetsTest {
 protected:
  void SetUp() override {
    OwnAssetsTest::SetUp();
    Asset("EnemyCards", "Brute", R"({"stars": 3, "attackPerLevel": 12, "healthPerLevel": 100,
      "attackPerLevel5Star": 20, "healthPerLevel5Star": 150, "element": "Earth", "isAnimal": true,
      "artwork": "enemiesUI/Brute", "charPrefab": "BruteRig", "passiveSkills": ["ElementalResistance"]})");
    Asset("EnemyCards", "Sentinel", R"({"stars": 4, "attackPerLevel": 10, "healthPerLevel": 80,
      "attackPerLevel4Star": 14, "healthPerLevel4Star": 0, "element": 1})");
    Asset("CardCharacters", "Hero", R"({"startingStars": 4, "attackStarting": 100, "healthStarting": 1000,
      "scalingAttack3starlvl100": 250, "scalingAttack4starlvl100": 333, "scalingAttack5starlvl100": 401,
      "scalingHealth3starlvl100": 2000, "scalingHealth4starlvl100": 2999, "scalingHealth5starlvl100": 4001,
      "element": "Dark", "artwork": "heroesUI/Hero", "charPrefab": "HeroRig"})");
    // An enemy template wins over a hero template of the same name.
    Asset("EnemyCards", "Twin", R"({"attackPerLevel": 1, "healthPerLevel": 1})");
    Asset("CardCharacters", "Twin", R"({"attackStarting": 999, "healthStarting": 999})");
    for (const char* picture : {"enemiesUI/Brute", "heroesUI/Hero"}) Picture(picture);
  }
};

TEST_F(EnemyCardInstanceTest, StatsFromRows) {
  struct Case {
    const char* name;
    int level, stars, setAttack, setHealth;
    float difficulty;
    int wantStars, wantAttack, wantHealth;
  };
  const Case cases[] = {
      // enemy template: per-level values times the level
      {"Brute", 10, 0, 0, 0, 1.5f, 3, 120, 1500},
      {"Brute", 10, 0, 50, 800, 1.5f, 3, 50, 1200},  // fixed values: attack as given, health still scaled
      {"Brute", 10, 5, 0, 0, 1.0f, 5, 200, 1500},    // 5-star columns
      {"Brute", 10, 4, 0, 0, 1.0f, 4, 120, 1000},    // no 4-star column: the base applies
      {"Sentinel", 5, 0, 0, 0, 1.0f, 4, 70, 400},    // template's own 4 stars; 4-star health column 0 -> base
      {"Sentinel", 5, 5, 0, 0, 1.0f, 5, 50, 400},    // no 5-star column either
      {"Brute", 10, 0, 0, 300, 1.0f, 3, 120, 300},   // only health fixed
      {"Brute", 10, 0, 77, 0, 1.0f, 3, 77, 1000},    // only attack fixed
      // hero template: starting value plus the column's gain over 100 levels, truncated
      {"Hero", 30, 3, 0, 0, 1.0f, 3, 175, 1600},
      {"Hero", 30, 0, 0, 0, 1.0f, 4, 199, 1899},     // startingStars 4: 100 + 9990/100, 1000 + 89970/100
      {"Hero", 30, 5, 0, 0, 1.0f, 5, 220, 2200},
      {"Hero", 30, 1, 0, 0, 1.0f, 1, 175, 1600},     // grades other than 4 and 5 read the 3-star column
      {"Hero", 30, 6, 0, 0, 1.0f, 6, 175, 1600},
      {"Hero", 1, 5, 700, 6200, 3.0f, 5, 700, 18600},
      {"Twin", 7, 0, 0, 0, 1.0f, 1, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level) + " stars " + std::to_string(c.stars));
    EnemyCardInstance e(c.name, c.level, c.stars, c.setAttack, c.setHealth, c.difficulty);
    EXPECT_TRUE(e.HasTemplate());
    EXPECT_EQ(e.cardName, c.name);
    EXPECT_EQ(e.Level(), c.level);
    EXPECT_EQ(e.stars, c.wantStars);
    EXPECT_EQ(e.attack, c.wantAttack);
    EXPECT_EQ(e.Health(), c.wantHealth);
  }
}

TEST_F(EnemyCardInstanceTest, HealthMultiplierIsSinglePrecisionRoundedDown) {
  struct Case {
    int health;
    float difficulty;
    int want;
  };
  // 10 x 2.3f is 22.9999995 exactly, which single precision rounds to 23 before it is floored (a double
  // product would give 22); likewise 10 x 0.7f. The others are plain truncations.
  const Case cases[] = {{10, 2.3f, 23}, {10, 0.7f, 7}, {7, 1.1f, 7}, {999, 1.5f, 1498}, {5000, 2.0f, 10000},
                        {3070, 3.0f, 9210}, {1, 0.5f, 0}, {100, 1.0f, 100}, {333, 1.7f, 566}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + " x " + std::to_string(c.difficulty));
    EnemyCardInstance e("Brute", 1, 0, 1, c.health, c.difficulty);
    EXPECT_EQ(e.health, c.want);
    EXPECT_EQ(e.attack, 1);  // never scaled
  }
}

// Health that passes the int range stops at its end instead of wrapping round to a dead (negative) enemy; the
// multiplier stays single precision.
TEST_F(EnemyCardInstanceTest, HealthPastTheIntRangeStopsAtItsEnd) {
  Asset("EnemyCards", "Colossus", R"({"attackPerLevel": 1, "healthPerLevel": 2000000000})");
  Asset("CardCharacters", "Titan", R"({"healthStarting": 2000000000, "scalingHealth3starlvl100": 2000000000})");
  constexpr int kMax = 2147483647;
  struct Case {
    const char* name;
    int level, setHealth;
    float difficulty;
    int want;
  };
  const Case cases[] = {
      {"Brute", 1, kMax, 1.0f, kMax},           // the greatest health, which single precision rounds up
      {"Brute", 1, 2000000000, 1.5f, kMax},     // the product passes the range
      {"Brute", 1, 2000000000, 1.0f, 2000000000},
      {"Brute", 1, -kMax, 2.0f, -kMax - 1},     // and at the other end
      {"Colossus", 2, 0, 1.0f, kMax},           // per level times the level
      {"Colossus", 2, 0, 0.25f, 536870912},     // stopped, then scaled: (float)kMax / 4
      {"Titan", 300, 0, 1.0f, kMax},            // starting health plus the gain over the levels
      {"Titan", 2, 0, 1.0f, 2040000000},        // a gain of 4e9 / 100 that fits once divided
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.setHealth) + " x " + std::to_string(c.difficulty));
    EXPECT_EQ(EnemyCardInstance(c.name, c.level, 0, 1, c.setHealth, c.difficulty).health, c.want);
  }
}

// Attack is summed the same way: a wrapped one came out negative, and such an enemy's hit healed the hero.
TEST_F(EnemyCardInstanceTest, AttackPastTheIntRangeStopsAtItsEnd) {
  Asset("EnemyCards", "Colossus", R"({"attackPerLevel": 20000000, "attackPerLevel5Star": -2000000000,
    "healthPerLevel": 1})");
  Asset("CardCharacters", "Titan", R"({"attackStarting": 2000000000, "scalingAttack3starlvl100": 2000000000,
    "healthStarting": 1})");
  Asset("CardCharacters", "Giant", R"({"attackStarting": 100, "scalingAttack3starlvl100": 2000000000,
    "healthStarting": 1})");
  constexpr int kMax = 2147483647;
  struct Case {
    const char* name;
    int level, stars, want;
  };
  const Case cases[] = {
      {"Colossus", 200, 3, kMax},        // 4e9, which wrapped to -294967296
      {"Colossus", 100, 3, 2000000000},  // just inside
      {"Colossus", 2, 5, -kMax - 1},     // and at the other end
      {"Titan", 300, 3, kMax},           // starting attack plus the gain over the levels
      {"Giant", 2, 3, 40000100},         // a gain of 4e9 / 100 that fits once divided
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level));
    EXPECT_EQ(EnemyCardInstance(c.name, c.level, c.stars, 0, 0, 1.0f).attack, c.want);
  }
}

TEST_F(EnemyCardInstanceTest, WhatTheTemplateKindDecides) {
  EnemyCardInstance brute("Brute", 10, 0, 0, 0, 1.0f);
  EXPECT_FALSE(brute.IsComplex());
  EXPECT_TRUE(brute.IsAnimal());
  EXPECT_EQ(brute.Element(), ElementType::Earth);
  EXPECT_TRUE(brute.PassivesContain(PassiveSkill::ElementalResistance));
  EXPECT_FALSE(brute.PassivesContain(PassiveSkill::ElementalAbsorption));
  ASSERT_TRUE(brute.GetArtwork());
  EXPECT_EQ(brute.GetArtwork()->path, "enemiesUI/Brute");
  EXPECT_EQ(brute.GetCharacterPrefab(), "BruteRig");

  EnemyCardInstance sentinel("Sentinel", 1, 0, 0, 0, 1.0f);
  EXPECT_EQ(sentinel.Element(), ElementType::Water);  // enumerations may be given by number
  EXPECT_FALSE(sentinel.IsAnimal());

  EnemyCardInstance hero("Hero", 10, 0, 0, 0, 1.0f);
  EXPECT_TRUE(hero.IsComplex());
  EXPECT_FALSE(hero.IsAnimal());
  EXPECT_EQ(hero.Element(), ElementType::Dark);
  EXPECT_FALSE(hero.PassivesContain(PassiveSkill::None));  // heroes fought as enemies have no passives
  ASSERT_TRUE(hero.GetArtwork());
  EXPECT_EQ(hero.GetArtwork()->path, "heroesUI/Hero");
  EXPECT_EQ(hero.GetCharacterPrefab(), "HeroRig");

  EXPECT_FALSE(EnemyCardInstance("Twin", 1, 0, 0, 0, 1.0f).IsComplex());
}

TEST_F(EnemyCardInstanceTest, UnknownNameGivesAnEmptyRecord) {
  for (const char* name : {"Nobody", "", "../CardCharacters/Hero", "brute"}) {
    SCOPED_TRACE(name);
    engine::LogCapture log;
    EnemyCardInstance e(name, 12, 3, 40, 500, 2.0f);
    EXPECT_TRUE(log.HasDebug("Error couldnt get enemy"));
    EXPECT_FALSE(e.HasTemplate());
    EXPECT_FALSE(e.IsComplex());
    EXPECT_FALSE(e.IsAnimal());
    EXPECT_EQ(e.cardName, "");
    EXPECT_EQ(e.level, 0);
    EXPECT_EQ(e.stars, 0);
    EXPECT_EQ(e.attack, 0);
    EXPECT_EQ(e.health, 0);
    EXPECT_EQ(e.Element(), ElementType::None);
    EXPECT_EQ(e.GetArtwork(), nullptr);
    EXPECT_EQ(e.GetCharacterPrefab(), "");
    EXPECT_FALSE(e.PassivesContain(PassiveSkill::None));
  }
}

}  // namespace
