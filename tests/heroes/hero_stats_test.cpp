// Owned hero rules: creation, base stats by star column, the single-precision unleashed-star multiplier,
// levels and the XP bar, awakening, unleashing, empowering, crystal names and sorting.
#include <gtest/gtest.h>

#include "base/constants.h"
#include "engine/log.h"
#include "hero_fixtures.h"

using hero_fixtures::RosterTest;
using hero_fixtures::Template;

namespace {

// Checks the rules of one hero at a time by setting its fields directly, calling one method and
// reading back the stored numbers. Tests that need star columns, class or element build the hero
// with Owned from a template, while plain arithmetic runs on a bare CharacterCardInstance. Stored
// attack and health change only when a method recomputes them, so a test that sets level or stars
// by hand calls LevelUp or Awaken before it looks at the stats. The fixture's missionReports and
// consumables stand for what the hero reports to and pays from.
class HeroStats : public RosterTest {};

TEST_F(HeroStats, NewCopyStartsAtLevelOneWithTemplateValues) {
  auto hero = Owned(Template("Ash", 3));
  EXPECT_EQ(hero->cardName, "Ash");
  EXPECT_EQ(hero->level, 1);
  // Level 1 already earns one level's gain, and integer division drops the half: 250 / 100 gives
  // 2, not 2.5.
  EXPECT_EQ(hero->attack, 122);  // 120 + 250 / 100
  EXPECT_EQ(hero->health, 930);  // 900 + 3050 / 100
  EXPECT_EQ(hero->critChance, 5);
  EXPECT_EQ(hero->skillCritChance, 0);
  EXPECT_EQ(hero->critDamage, 200);
  EXPECT_EQ(hero->stars, 3);
  EXPECT_EQ(hero->unleashedStars, 0);
  EXPECT_EQ(hero->templateCardId, 7);
  EXPECT_EQ(hero->nextLevelXP, 10);
  // The bar counts from the start of the current level, not from zero XP overall; for level 1 both
  // are the same, so it reads 0 of 10.
  EXPECT_EQ(hero->displaycurrentXPForBar, 0);
  EXPECT_EQ(hero->displayXPNextForBar, 10);
  EXPECT_EQ(hero->displayXPpercentage, 0);
  EXPECT_FALSE(hero->isInStoryParty);
  EXPECT_EQ(hero->activeSetBonus, ItemSet::None);
  EXPECT_FALSE(hero->equipedWeapon || hero->equipedArmor || hero->equipedBoots || hero->equipedHelmet);
}

// The second argument of Template is the rarity. The lock goes by that and not by stars, which
// these three leave at the fixture's default.
TEST_F(HeroStats, OnlyLegendaryCopiesStartLocked) {
  EXPECT_FALSE(Owned(Template("R", 3))->locked);
  EXPECT_FALSE(Owned(Template("E", 4))->locked);
  EXPECT_TRUE(Owned(Template("L", 5))->locked);
}

TEST_F(HeroStats, BaseStatsFollowTheStarColumnAtTheCurrentLevel) {
  struct Case {
    int startingStars, stars, attack, health;
  };
  // Level 10: attack 120 + 10 * scaling / 100, health 900 + 10 * scaling / 100.
  const Case cases[] = {
      {3, 3, 145, 1205},  // 3-star column (250, 3050)
      {3, 4, 160, 1300},  // 4-star column (400, 4000)
      {3, 5, 185, 1450},  // 5-star column (650, 5500)
      {4, 4, 145, 1205},  // a 4-star template at its own stars reads the 3-star column
      {4, 5, 185, 1450},
  };
  for (const auto& c : cases) {
    auto hero = Owned(Template("H", 3, c.startingStars));
    // Setting the level alone leaves attack and health at their level 1 values, 122 and 930, and
    // leaves the XP fields as they were.
    hero->level = 10;
    hero->stars = c.stars;
    hero->LevelUp();  // not enough XP: recomputes the stats without changing the level
    EXPECT_EQ(hero->level, 10);
    // For the row {4, 5} the 5-star column gives 120 + 10 * 650 / 100 = 185, the same as for a
    // 3-star template at five stars. The starting stars matter only while a 4-star template is
    // still at four.
    EXPECT_EQ(hero->attack, c.attack) << c.startingStars << "/" << c.stars;
    EXPECT_EQ(hero->health, c.health) << c.startingStars << "/" << c.stars;
  }
}

// The gain is level times scaling, divided once at the end. Truncating at each level instead would
// give 120 + 7 * 2 = 134 attack and 900 + 7 * 30 = 1110 health.
TEST_F(HeroStats, LevelGainTruncatesPerStat) {
  auto hero = Owned(Template("Ash"));
  hero->level = 7;
  hero->LevelUp();
  EXPECT_EQ(hero->attack, 137);   // 120 + 1750 / 100
  EXPECT_EQ(hero->health, 1113);  // 900 + 21350 / 100
}

// With no column for two stars, the recompute leaves the stats as creation set them. They stay at
// the level 1 values and don't fall back to the template's bare 120 and 900, although the level is
// now 20.
TEST_F(HeroStats, StarCountOutsideTheColumnsKeepsTheBaseStats) {
  auto hero = Owned(Template("Ash"));
  hero->stars = 2;
  hero->level = 20;
  hero->LevelUp();
  EXPECT_EQ(hero->attack, 122);
  EXPECT_EQ(hero->health, 930);
}

TEST_F(HeroStats, UnleashedStarsMultiplyInSinglePrecision) {
  struct Case {
    int base, unleashed, expected;
  };
  // Each unleashed star adds a fifth of the base, and the result is truncated. Several rows sit
  // where precision decides the outcome. For 1747629 the product lies above 2^21, where floats are
  // 0.25 apart, so about 2097154.88 rounds to 2097155.0 before the truncation; computing in double
  // would lose that point.
  const Case cases[] = {
      {257, 1, 308},          // 1.2 * 257 = 308.4
      {255, 2, 357},          // 1.4f * 255 rounds up to exactly 357 in single precision
      {45, 2, 63},            // 1.4f is just below 1.4, yet 1.4f * 45f rounds to 63 (a double product gives 62)
      {133, 3, 212},          // 212.8
      {77, 4, 138},           // 138.6
      {300, 5, 600},          // five unleashed stars double the base
      {1747629, 1, 2097155},  // the float product rounds above the exact 2097154.8
      {500, 0, 500},
  };
  for (const auto& c : cases) {
    // No template is involved, so Attack and Health see only the values set here.
    CharacterCardInstance hero;
    hero.attack = c.base;
    hero.health = c.base;
    hero.unleashedStars = c.unleashed;
    EXPECT_EQ(hero.Attack(), c.expected) << c.base << " x" << c.unleashed;
    EXPECT_EQ(hero.Health(), c.expected) << c.base << " x" << c.unleashed;
    // The empower bonus is added after the multiplier and isn't scaled by it. For 257 with one
    // star that makes 308 + 40 = 348, while scaling the sum would give 356.
    hero.attackMagicBonus = 40;
    hero.healthMagicBonus = 150;
    EXPECT_EQ(hero.Attack(), c.expected + 40);
    EXPECT_EQ(hero.Health(), c.expected + 150);
  }
}

// Gear comes on top of the multiplied base: 257 x 1.2 gives 308, plus 12 is 320, while multiplying
// the gear too would give 322. Health is 1000 x 1.2 + 30 = 1230. The three crit values are plain
// sums that the unleashed star doesn't touch.
TEST_F(HeroStats, TotalsAddGearToTheBase) {
  CharacterCardInstance hero;
  hero.attack = 257;
  hero.health = 1000;
  hero.unleashedStars = 1;
  hero.attackFromGear = 12;
  hero.healthFromGear = 30;
  hero.critChance = 5;
  hero.critChanceFromGear = 7;
  hero.skillCritChance = 1;
  hero.skillCritChanceFromGear = 2;
  hero.critDamage = 200;
  hero.critDamageFromGear = 40;
  EXPECT_EQ(hero.TotalAttack(), 320);
  EXPECT_EQ(hero.TotalHealth(), 1230);
  EXPECT_EQ(hero.TotalCritChance(), 12);
  EXPECT_EQ(hero.TotalSkillCritChance(), 3);
  EXPECT_EQ(hero.TotalCritDamage(), 240);
}

TEST_F(HeroStats, XPRaisesLevelsUpToTheCapAndMovesTheBar) {
  struct Case {
    const char* what;
    int level, currentXP, nextLevelXP, added;  // the hero before, and the XP it gets
    int wantLevel, wantNextLevelXP, wantCurrentXP, wantBarXP, wantBarSpan, wantPercent;
    int wantAttack;       // recomputed only by a level-up
    int reportedLevels;   // reported to the missions; -1: nothing reported
  };
  // In the first row 25 XP passes the thresholds 10 and 20, so the hero reaches level 3 and the
  // bar shows 25 - 20 = 5 of 10; attack becomes 120 + 3 * 250 / 100 = 127. In the second, 12000 +
  // 5000 = 17000 is cut to 14500 at the cap and the bar stays full. The last row starts at the
  // cap, so the extra 700 is dropped and attack stays 122, as nothing recomputes it.
  const Case cases[] = {
      {"several levels at once", 1, 0, 10, 25, 3, 30, 25, 5, 10, 50, 127, 2},
      {"up to the level cap", 44, 12000, 13000, 5000, 45, 14500, 14500, 2800, 2800, 100, 232, 1},
      {"below the next level", 1, 0, 10, 4, 1, 10, 4, 4, 10, 40, 122, -1},
      {"past the cap", 45, 14500, 14500, 700, 45, 14500, 14500, 2800, 2800, 100, 122, -1},
  };
  for (const auto& c : cases) {
    // The reports collect across heroes, so without this a row would also see those of the rows
    // before it.
    missionReports.clear();
    auto hero = Owned(Template("Ash"));
    hero->level = c.level;
    hero->currentXP = c.currentXP;
    hero->nextLevelXP = c.nextLevelXP;
    hero->AddXP(c.added);
    EXPECT_EQ(hero->level, c.wantLevel) << c.what;
    EXPECT_EQ(hero->nextLevelXP, c.wantNextLevelXP) << c.what;
    EXPECT_EQ(hero->currentXP, c.wantCurrentXP) << c.what;
    EXPECT_EQ(hero->displaycurrentXPForBar, c.wantBarXP) << c.what;
    EXPECT_EQ(hero->displayXPNextForBar, c.wantBarSpan) << c.what;
    EXPECT_EQ(hero->displayXPpercentage, c.wantPercent) << c.what;
    EXPECT_EQ(hero->attack, c.wantAttack) << c.what;
    // An empty list differs from a report of zero levels: AddXP reports nothing at all when the XP
    // doesn't reach the next level.
    if (c.reportedLevels < 0) {
      EXPECT_TRUE(missionReports.empty()) << c.what;
    } else {
      EXPECT_EQ(missionReports, (std::vector<std::pair<std::string, int>>{{"heroLeveledUp", c.reportedLevels}}))
          << c.what;
    }
  }
}

// AddXP(4) stays below the threshold of 10 and reports nothing, so the single entry comes from the
// direct LevelUp call. LevelUp reports even when it gains no level, which is why AddXP has to
// decide first whether to call it.
TEST_F(HeroStats, ALevelUpWithoutEnoughXPStillReportsNoLevels) {
  auto hero = Owned(Template("Ash"));
  hero->AddXP(4);
  hero->LevelUp();
  EXPECT_EQ(hero->level, 1);
  EXPECT_EQ(missionReports, (std::vector<std::pair<std::string, int>>{{"heroLeveledUp", 0}}));
}

TEST_F(HeroStats, ADamagedBarSpanShowsEmptyInsteadOfDividingByZero) {
  CharacterCardInstance hero;
  hero.level = 3;
  hero.nextLevelXP = 20;  // equals the level's start
  hero.currentXP = 20;
  // Level 3 starts at 20 XP, so the span is 20 - 20 = 0. The percentage has to be set to 0 without
  // dividing by that span.
  hero.RefreshDisplayXP();
  EXPECT_EQ(hero.displayXPNextForBar, 0);
  EXPECT_EQ(hero.displayXPpercentage, 0);
}

TEST_F(HeroStats, AwakenMovesThroughTheColumnsAndStopsAtFive) {
  auto hero = Owned(Template("Ash"));
  hero->level = 10;
  // Brings the stats from level 1 to level 10, so that the later differences come from the star
  // column alone.
  hero->LevelUp();
  EXPECT_EQ(hero->attack, 145);
  // Awaken recomputes the stats itself, with no LevelUp after it: 120 + 10 * 400 / 100 = 160. At
  // five stars it changes neither stars nor stats.
  hero->Awaken();
  EXPECT_EQ(hero->stars, 4);
  EXPECT_EQ(hero->attack, 160);
  hero->Awaken();
  EXPECT_EQ(hero->stars, 5);
  EXPECT_EQ(hero->attack, 185);
  EXPECT_EQ(hero->health, 1450);
  hero->Awaken();
  EXPECT_EQ(hero->stars, 5);
  EXPECT_EQ(hero->attack, 185);
}

// The limit is the hero's current star count, here 3, not a fixed five.
TEST_F(HeroStats, UnleashStopsAtTheStars) {
  auto hero = Owned(Template("Ash"));
  hero->UnleashStar();
  EXPECT_EQ(hero->unleashedStars, 1);
  EXPECT_FALSE(hero->ReachedMaxUnleashedStars());
  hero->unleashedStars = 3;
  EXPECT_TRUE(hero->ReachedMaxUnleashedStars());
  // The capture has to exist before the refused call, or the debug line would go unseen.
  engine::LogCapture log;
  hero->UnleashStar();
  EXPECT_EQ(hero->unleashedStars, 3);
  EXPECT_TRUE(log.HasDebug("Should not be here UnleashStar"));
  EXPECT_EQ(hero->GetRequiredUnleashStarsMaterial(), "HeroStarShard - Ash");
}

// The line name picks which level and bonus change, and the class picks the table. Tank has tables
// of its own, while Mage and Healer share the Dmg ones.
TEST_F(HeroStats, EmpowerReadsTheTablesOfTheClass) {
  struct Case {
    CharacterClass cls;
    const char* line;
    int fromLevel;
    const std::vector<int>* table;
  };
  const Case cases[] = {
      {CharacterClass::Tank, "HP", 0, &Constants::TankMagicalEmpowerHPList},
      {CharacterClass::Mage, "HP", 0, &Constants::DmgMagicalEmpowerHPList},
      {CharacterClass::Tank, "Attack", 4, &Constants::TankMagicalEmpowerAttackList},
      {CharacterClass::Healer, "Attack", 9, &Constants::DmgMagicalEmpowerAttackList},
  };
  for (const auto& c : cases) {
    auto hero = Owned(Template("H", 3, 3, c.cls));
    const bool hp = std::string(c.line) == "HP";
    (hp ? hero->healthMagicEnhancementLevel : hero->attackMagicEnhancementLevel) = c.fromLevel;
    hero->IncreaseMagicalEnhancementLevel(c.line);
    EXPECT_EQ(hero->GetMagicalEmpowerLevel(c.line), c.fromLevel + 1);
    // The table is indexed by the new level: going from 4 to 5 reads entry 5, so entry 0 belongs
    // to a hero not yet empowered.
    EXPECT_EQ(hp ? hero->healthMagicBonus : hero->attackMagicBonus, (*c.table)[c.fromLevel + 1]);
    EXPECT_EQ(hp ? hero->attackMagicEnhancementLevel : hero->healthMagicEnhancementLevel, 0);
  }
  // With the hand-written numbers: a Tank's first HP level gives 100, a damage dealer's 50.
  EXPECT_EQ(Constants::TankMagicalEmpowerHPList[1], 100);
  EXPECT_EQ(Constants::DmgMagicalEmpowerHPList[1], 50);
}

// Level 10 is the last one. An unknown line name reads as level 0 and raises neither of the two
// real lines.
TEST_F(HeroStats, EmpowerAtTheMaximumOrOfAnUnknownLineChangesNothing) {
  auto hero = Owned(Template("H", 3, 3, CharacterClass::Tank));
  hero->healthMagicEnhancementLevel = 10;
  hero->healthMagicBonus = 2200;
  EXPECT_TRUE(hero->ReachedMaxMagicalEmpower("HP"));
  hero->IncreaseMagicalEnhancementLevel("HP");
  EXPECT_EQ(hero->healthMagicEnhancementLevel, 10);
  EXPECT_EQ(hero->healthMagicBonus, 2200);
  hero->IncreaseMagicalEnhancementLevel("Speed");
  EXPECT_EQ(hero->GetMagicalEmpowerLevel("Speed"), 0);
  EXPECT_EQ(hero->attackMagicEnhancementLevel, 0);
}

TEST_F(HeroStats, EmpowerBonusShowsInAttackAndHealth) {
  auto hero = Owned(Template("H", 3, 3, CharacterClass::Mage));
  const int attackBefore = hero->Attack();
  hero->attackMagicEnhancementLevel = 2;
  // The bonus is replaced by the table's entry, not built up step by step. Setting the level to 2
  // by hand left the bonus at 0, so the whole of entry 3 shows as the rise.
  hero->IncreaseMagicalEnhancementLevel("Attack");
  EXPECT_EQ(hero->Attack(), attackBefore + Constants::DmgMagicalEmpowerAttackList[3]);
}

// The key joins a rarity word, an element word and a fixed ending. If either word is missing, as
// for rarity 2 or element None, the whole key is empty and not a partial name.
TEST_F(HeroStats, CrystalKeyComesFromRarityAndElement) {
  struct Case {
    int rarity;
    ElementType element;
    const char* key;
  };
  const Case cases[] = {
      {3, ElementType::Fire, "RareFireMagicCrystal"},      {4, ElementType::Water, "EpicWaterMagicCrystal"},
      {5, ElementType::Dark, "LegendaryDarkMagicCrystal"}, {5, ElementType::Light, "LegendaryLightMagicCrystal"},
      {3, ElementType::Earth, "RareEarthMagicCrystal"},    {2, ElementType::Fire, ""},
      {5, ElementType::None, ""},
  };
  for (const auto& c : cases) {
    auto hero = Owned(Template("H", c.rarity, 3, CharacterClass::Warrior, c.element));
    EXPECT_EQ(hero->GetRequiredMagicMaterial(), c.key);
  }
}

// Holding exactly the cost is enough: 5 crystals fail and 6 pass. At level 10 there is no next
// step, so no stock helps.
TEST_F(HeroStats, CanEmpowerNeedsTheCrystalsOfTheNextStep) {
  auto hero = Owned(Template("H", 3, 3, CharacterClass::Tank, ElementType::Fire));
  hero->healthMagicEnhancementLevel = 3;  // the step from 3 costs 6
  consumables["RareFireMagicCrystal"] = 5;
  EXPECT_FALSE(hero->CanMagicalEmpower("HP"));
  consumables["RareFireMagicCrystal"] = 6;
  EXPECT_TRUE(hero->CanMagicalEmpower("HP"));
  hero->healthMagicEnhancementLevel = 10;
  consumables["RareFireMagicCrystal"] = 1000;
  EXPECT_FALSE(hero->CanMagicalEmpower("HP"));
}

TEST_F(HeroStats, SortingComparisons) {
  CharacterCardInstance a, b;
  a.level = 3;
  b.level = 10;
  a.rarity = 5;
  b.rarity = 3;
  a.cardName = "Zed";
  b.cardName = "abe";
  EXPECT_EQ(a.CompareLevelTo(b), -1);
  EXPECT_EQ(b.CompareLevelTo(a), 1);
  EXPECT_EQ(a.CompareLevelTo(a), 0);
  EXPECT_EQ(a.CompareRarityTo(b), 1);
  // Name comparison promises only a sign, so these checks don't ask for -1 or 1 as those for level
  // do.
  EXPECT_LT(a.CompareNameTo(b), 0);  // ordinal: upper case sorts before lower case
  EXPECT_GT(b.CompareNameTo(a), 0);
  EXPECT_EQ(a.CompareNameTo(a), 0);
  // A byte that starts no valid character (a stray, a cut or an overlong one) counts as itself, between the
  // characters of its value's neighbours.
  const struct {
    const char* bad;
    const char *below, *above;
  } cases[] = {
      {"\xFF", "\xC3\xBE", "\xC4\x80"},      // 0xFF: between U+00FE and U+0100
      {"\xC3", "\xC3\x82", "\xC3\x84"},      // cut short, 0xC3: between U+00C2 and U+00C4
      {"\xC1\xBF", "\xC3\x80", "\xC3\x82"},  // overlong, 0xC1 then 0xBF: between U+00C0 and U+00C2
  };
  // The names have to be decoded before they are compared. By raw bytes 0xC4 is less than 0xFF, so
  // U+0100 would sort before the stray 0xFF and the second check would fail.
  for (const auto& c : cases) {
    b.cardName = c.bad;
    a.cardName = c.below;
    EXPECT_LT(a.CompareNameTo(b), 0) << c.below;
    a.cardName = c.above;
    EXPECT_GT(a.CompareNameTo(b), 0) << c.above;
  }
}

// Without a template there are no star columns: Awaken still raises the stars, but attack and
// health stay as stored. The other calls must cope as well, so the crystal key is empty although
// the rarity is 4, there is no artwork, and gear is refused and stays unequipped.
TEST_F(HeroStats, ARecordWithoutTemplateKeepsItsValues) {
  auto hero = std::make_shared<CharacterCardInstance>();
  hero->cardName = "Gone";
  hero->level = 12;
  hero->stars = 3;
  hero->attack = 300;
  hero->health = 2000;
  hero->rarity = 4;
  roster.push_back(hero);

  hero->Awaken();
  EXPECT_EQ(hero->stars, 4);
  EXPECT_EQ(hero->attack, 300);
  EXPECT_EQ(hero->health, 2000);
  hero->IncreaseMagicalEnhancementLevel("HP");
  EXPECT_EQ(hero->GetRequiredMagicMaterial(), "");
  EXPECT_EQ(hero->GetArtwork(), nullptr);
  auto item = hero_fixtures::Gear(ItemType::Weapon, ItemStat(ItemStat::Stat::AttackFlat, 10));
  EXPECT_FALSE(hero->CanEquipItem(*item));
  hero->ChangeItem(item);
  EXPECT_FALSE(item->equiped);

  // A null template gives an empty record at level 0, unlike a real copy, which starts at level 1.
  CharacterCardInstance fromNull(nullptr);
  EXPECT_EQ(fromNull.cardName, "");
  EXPECT_EQ(fromNull.level, 0);
}

}  // namespace
