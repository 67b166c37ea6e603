// Item generation from the game's item templates with a scripted or seeded random source: names by rarity,
// main stats, substats in kind order, sets, template-driven items, prices and the rarity roll.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/random.h"
#include "heroes/item_manager.h"

using S = ItemStat::Stat;

namespace {

// A value equal to either end is a valid roll. The template ranges in the SwordOfProtection test
// differ: their upper end is never reached.
struct StatRange {
  int min, max;  // inclusive
};

// The script feeds the generator's draws in order, so this test pins the sequence of draws as well
// as the item. Adding, dropping or reordering a draw in the generator shifts every later value,
// and the script must then change with it.
TEST(ItemGeneration, ScriptedNormalItem) {
  engine::ScopedRandomSeed seed(1);
  // type draw, "Sword", main value, substat index 3 (AttackPerc), its value; a Normal item draws no set.
  engine::ScriptRandom({0, 1, 15, 3, 9});
  auto item = ItemManager::GenerateRandomItem(ItemRarity::Normal);
  ASSERT_TRUE(item);
  // Zero left means the whole script was used; a generator that skipped a draw would leave a value
  // behind.
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  EXPECT_EQ(item->itemName, "Sword");
  ASSERT_TRUE(item->itemTemplate);
  EXPECT_EQ(item->itemTemplate->itemName, "Sword");
  EXPECT_EQ(item->mainStat.statName, S::AttackFlat);
  EXPECT_EQ(item->mainStat.statValue, 15);
  ASSERT_EQ(item->statList.size(), 1u);
  EXPECT_EQ(item->statList[0].statName, S::AttackPerc);
  EXPECT_EQ(item->statList[0].statValue, 9);
  EXPECT_EQ(item->itemSet, ItemSet::None);
  EXPECT_EQ(item->upgradeLevel, 0);
  EXPECT_FALSE(item->equiped);
  EXPECT_FALSE(item->locked);
}

// The substats are drawn as CritDamage, AttackFlat, HealthPerc, SkillCritChance but must be listed
// by kind. Each kind drawn leaves the candidates, so an index counts in a shrinking list: 3 means
// AttackPerc in the full list, but HealthPerc once AttackFlat has gone.
TEST(ItemGeneration, ScriptedLegendaryBootsListSubstatsInKindOrder) {
  engine::ScopedRandomSeed seed(1);
  engine::ScriptRandom({
      2, 0,     // legendary boots, "PaladinBoots"
      7, 25,    // main stat index 7: CritDamage, value 25
      7, 12,    // substat CritDamage (may repeat the main stat's kind)
      1, 55,    // AttackFlat
      3, 11,    // candidates now None, HealthFlat, AttackPerc, HealthPerc, ...: HealthPerc
      4, 8,     // None, HealthFlat, AttackPerc, CritChance, SkillCritChance: SkillCritChance
      5,        // set CritDamage
  });
  auto item = ItemManager::GenerateRandomItem(ItemRarity::Legendary);
  ASSERT_TRUE(item);
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  EXPECT_EQ(item->itemName, "PaladinBoots");
  EXPECT_EQ(item->mainStat.statName, S::CritDamage);
  EXPECT_EQ(item->mainStat.statValue, 25);
  ASSERT_EQ(item->statList.size(), 4u);
  // Each value moves with its stat when the list is put in order: CritDamage 12 was drawn first
  // and ends up last.
  const std::pair<S, int> expected[] = {
      {S::AttackFlat, 55}, {S::HealthPerc, 11}, {S::SkillCritChance, 8}, {S::CritDamage, 12}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(item->statList[i].statName, expected[i].first) << i;
    EXPECT_EQ(item->statList[i].statValue, expected[i].second) << i;
  }
  EXPECT_EQ(item->itemSet, ItemSet::CritDamage);
}

// The first draw picks the item type and the second the name within that type's Legendary list.
// The sword case scripts index 1 and the others index 0.
TEST(ItemGeneration, LegendaryNamesComeFromTheListOfTheDrawnType) {
  engine::ScopedRandomSeed seed(1);
  const std::pair<int, const char*> cases[] = {
      {0, "GoldenHawkSword"}, {1, "PaladinArmor"}, {2, "PaladinBoots"}, {3, "PaladinHelmet"}};
  for (const auto& [kind, name] : cases) {
    engine::ScriptRandom({kind, kind == 0 ? 1 : 0});
    EXPECT_EQ(ItemManager::GetItemNameByRarity(ItemRarity::Legendary), name);
  }
  // Epic also takes the type draw, but the type does not limit the name: 0 would mean a sword for
  // Legendary, yet the 2 that follows gives boots. The spare 3 shows that exactly two draws are
  // taken.
  engine::ScriptRandom({0, 2, 3});
  EXPECT_EQ(ItemManager::GetItemNameByRarity(ItemRarity::Epic), "PlateBoots");
  EXPECT_EQ(engine::ScriptedRandomLeft(), 1);
  // Drops the spare 3 so that it cannot feed a later draw.
  engine::ClearRandomScript();
  // Unique has no list: still one draw, then the empty name and no item.
  engine::ScriptRandom({0});
  EXPECT_EQ(ItemManager::GetItemNameByRarity(ItemRarity::Unique), "");
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  // An item without a name must be reported as an error as well as returned as null.
  engine::LogCapture log;
  EXPECT_EQ(ItemManager::GenerateRandomItem(ItemRarity::Unique), nullptr);
  EXPECT_FALSE(log.Errors().empty());
}

// Every random item, whatever the seed, keeps the rules of its rarity.
TEST(ItemGeneration, RandomItemsKeepTheirRarityRules) {
  struct Case {
    ItemRarity rarity;
    int substats;
    StatRange weaponMain;  // AttackFlat main stat of a weapon
    StatRange subAttackFlat;
  };
  const Case cases[] = {
      {ItemRarity::Normal, 1, {10, 20}, {8, 15}},
      {ItemRarity::Rare, 2, {10, 20}, {8, 15}},
      {ItemRarity::Epic, 3, {10, 20}, {8, 15}},
      {ItemRarity::Legendary, 4, {50, 100}, {50, 70}},
  };
  for (const auto& c : cases) {
    // A fixed seed for each rarity makes a failure repeatable.
    engine::ScopedRandomSeed seed(42 + int(c.rarity));
    std::set<S> bootsMains;
    std::set<ItemSet> sets;
    // The 300 items are also the sample for the set sizes checked after the loop. With far fewer,
    // a kind or set could be missing by chance although the generator is right.
    for (int n = 0; n < 300; ++n) {
      auto item = ItemManager::GenerateRandomItem(c.rarity);
      ASSERT_TRUE(item);
      ASSERT_TRUE(item->itemTemplate);
      EXPECT_EQ(item->itemTemplate->rarity, c.rarity);
      ASSERT_EQ(static_cast<int>(item->statList.size()), c.substats);
      for (std::size_t i = 0; i < item->statList.size(); ++i) {
        EXPECT_NE(item->statList[i].statName, S::None);
        if (i > 0) {  // distinct and in kind order
          EXPECT_LT(int(item->statList[i - 1].statName), int(item->statList[i].statName));
        }
        // Only AttackFlat is range-checked here, as its Legendary values lie far from the others
        // (50 to 70 against 8 to 15). StartValuesByKindAndColumn covers the remaining kinds.
        if (item->statList[i].statName == S::AttackFlat) {
          EXPECT_GE(item->statList[i].statValue, c.subAttackFlat.min);
          EXPECT_LE(item->statList[i].statValue, c.subAttackFlat.max);
        }
      }
      switch (item->itemTemplate->type) {
        case ItemType::Weapon:
          EXPECT_EQ(item->mainStat.statName, S::AttackFlat);
          EXPECT_GE(item->mainStat.statValue, c.weaponMain.min);
          EXPECT_LE(item->mainStat.statValue, c.weaponMain.max);
          break;
        case ItemType::Armor: EXPECT_EQ(item->mainStat.statName, S::HealthFlat); break;
        // Boots and helmets share this branch because neither has a fixed main stat, unlike
        // weapons and armor.
        default: bootsMains.insert(item->mainStat.statName); break;
      }
      sets.insert(item->itemSet);
    }
    EXPECT_EQ(bootsMains.size(), 7u) << "boots and helmets draw any of the seven kinds";
    EXPECT_EQ(bootsMains.count(S::None), 0u);
    if (c.rarity == ItemRarity::Normal) {
      EXPECT_EQ(sets, std::set<ItemSet>{ItemSet::None});
    } else {
      // The size alone would accept None as one of the five, so its absence is checked separately.
      EXPECT_EQ(sets.size(), 5u);
      EXPECT_EQ(sets.count(ItemSet::None), 0u);
    }
  }
}

// With true as second argument the stats are rolled at random instead of read from the template's
// list. Unique then mixes two rules: four substats and a set like a Legendary item, but start
// values from the columns Normal uses, so the main stat is 10 to 20 and not 50 to 100.
TEST(ItemGeneration, AUniqueItemRolledAtRandomUsesTheFirstColumns) {
  engine::ScopedRandomSeed seed(7);
  for (int n = 0; n < 100; ++n) {
    auto item = ItemManager::GenerateSpecificItem("Doomblade", true);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->mainStat.statName, S::AttackFlat);
    EXPECT_GE(item->mainStat.statValue, 10);
    EXPECT_LE(item->mainStat.statValue, 20);
    EXPECT_EQ(item->statList.size(), 4u);
    EXPECT_NE(item->itemSet, ItemSet::None);
  }
}

// With false as second argument the template fixes the kinds, so the script holds values only,
// with no index before each one. Nothing is sorted or made distinct, unlike in a random item.
TEST(ItemGeneration, TemplateDrivenItemFollowsItsListAndMayRepeatKinds) {
  engine::ScopedRandomSeed seed(1);
  auto itemTemplate = engine::Resources::Load<Item>("InventoryItems/SwordOfProtection");
  ASSERT_TRUE(itemTemplate);
  // The script and the checks below rest on this list's length and order, so a changed template
  // fails here first.
  ASSERT_EQ(itemTemplate->itemStatTemplateList.size(), 3u);
  ASSERT_EQ(itemTemplate->itemStatTemplateList[1].statName, S::HealthFlat);
  ASSERT_EQ(itemTemplate->itemStatTemplateList[2].statName, S::HealthFlat);
  engine::ScriptRandom({80, 12, 220, 160, 2});  // main, the three substats in list order, set Health
  auto item = ItemManager::GenerateSpecificItem("SwordOfProtection", false);
  ASSERT_TRUE(item);
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  EXPECT_EQ(item->mainStat.statName, itemTemplate->mainStatTemplate.statName);
  EXPECT_EQ(item->mainStat.statValue, 80);
  ASSERT_EQ(item->statList.size(), 3u);
  // HealthPerc stays ahead of HealthFlat although kind order would put it behind, which shows that
  // the template's order is kept.
  EXPECT_EQ(item->statList[0].statName, S::HealthPerc);
  EXPECT_EQ(item->statList[0].statValue, 12);
  EXPECT_EQ(item->statList[1].statValue, 220);
  EXPECT_EQ(item->statList[2].statName, S::HealthFlat);
  EXPECT_EQ(item->statList[2].statValue, 160);
  EXPECT_EQ(item->itemSet, ItemSet::Health);

  // Seeded, the values stay inside each entry's start range.
  for (int n = 0; n < 100; ++n) {
    auto rolled = ItemManager::GenerateSpecificItem("SwordOfProtection", false);
    const auto& main = itemTemplate->mainStatTemplate;
    EXPECT_GE(rolled->mainStat.statValue, main.statStartMin);
    // The upper end is exclusive: a start range of 10 to 20 would give at most 19.
    EXPECT_LT(rolled->mainStat.statValue, main.statStartMax);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& entry = itemTemplate->itemStatTemplateList[i];
      EXPECT_GE(rolled->statList[i].statValue, entry.statStartMin);
      EXPECT_LT(rolled->statList[i].statValue, entry.statStartMax);
    }
  }
}

// The second name would climb out of InventoryItems to another kind of record, and must give null
// whether or not that record exists. The empty name takes the random path, the other two the
// template path.
TEST(ItemGeneration, AMissingOrUnsafeTemplateNameGivesNoItem) {
  engine::LogCapture log;
  EXPECT_EQ(ItemManager::GenerateSpecificItem("NoSuchBlade", false), nullptr);
  EXPECT_EQ(ItemManager::GenerateSpecificItem("../CardCharacters/Fenko", false), nullptr);
  EXPECT_EQ(ItemManager::GenerateSpecificItem("", true), nullptr);
}

// Each step needs the item's template to choose kinds and values. Without one it must return
// before changing anything, and GenerateRandomStats must also accept a null item.
TEST(ItemGeneration, StepsWithoutATemplateLeaveTheItemAsItIs) {
  InventoryItemInstance blank;
  ItemManager::GenerateRandomStats(&blank);
  ItemManager::GenerateMainStat(&blank);
  ItemManager::GenerateRandomItemSet(&blank);
  ItemManager::GenerateRandomStats(nullptr);
  EXPECT_TRUE(blank.statList.empty());
  EXPECT_EQ(blank.mainStat.statName, S::None);
  EXPECT_EQ(blank.itemSet, ItemSet::None);
}

TEST(ItemGeneration, SellPriceByRarity) {
  EXPECT_EQ(ItemManager::GetItemPriceByRarity(ItemRarity::Normal), 10);
  EXPECT_EQ(ItemManager::GetItemPriceByRarity(ItemRarity::Rare), 50);
  EXPECT_EQ(ItemManager::GetItemPriceByRarity(ItemRarity::Epic), 150);
  EXPECT_EQ(ItemManager::GetItemPriceByRarity(ItemRarity::Legendary), 300);
  EXPECT_EQ(ItemManager::GetItemPriceByRarity(ItemRarity::Unique), 300);
  // A rarity outside the five priced above sells for 0.
  EXPECT_EQ(ItemManager::GetItemPriceByRarity(static_cast<ItemRarity>(9)), 0);
}

// The chances are widths laid end to end. With 10, 20, 30, 40 the bands are 0-9, 10-29, 30-59 and
// 60-99, and the cases test both edges of each: 29 is still Rare, 30 already Epic.
TEST(ItemGeneration, RarityRoll) {
  engine::ScopedRandomSeed seed(1);
  const std::pair<int, ItemRarity> cases[] = {
      {0, ItemRarity::Normal}, {9, ItemRarity::Normal},     {10, ItemRarity::Rare},      {29, ItemRarity::Rare},
      {30, ItemRarity::Epic},  {59, ItemRarity::Epic},      {60, ItemRarity::Legendary}, {99, ItemRarity::Legendary},
      {100, ItemRarity::Normal},  // past the total (only a script can give it)
  };
  for (const auto& [r, expected] : cases) {
    engine::ScriptRandom({r});
    EXPECT_EQ(ItemManager::RollItemRarity(10, 20, 30, 40), expected) << r;
  }
  // Chances that sum to 0 give Normal without a draw.
  engine::ScriptRandom({3});
  // The scripted 3 must still be there afterwards, which proves that no draw was made.
  EXPECT_EQ(ItemManager::RollItemRarity(0, 0, 0, 0), ItemRarity::Normal);
  EXPECT_EQ(engine::ScriptedRandomLeft(), 1);
  engine::ClearRandomScript();
  // A chance of 0 is a band of no width. In the second roll a draw of 0 must pass over three such
  // bands and still give Legendary.
  for (int n = 0; n < 50; ++n) {
    EXPECT_EQ(ItemManager::RollItemRarity(5, 0, 0, 0), ItemRarity::Normal);
    EXPECT_EQ(ItemManager::RollItemRarity(0, 0, 0, 5), ItemRarity::Legendary);
  }
}

// Start values by kind: the lowest and highest value each column yields. Only Legendary items read the Legendary
// columns; Normal, Rare, Epic and Unique all read the first ones.
TEST(ItemGeneration, StartValuesByKindAndColumn) {
  struct Case {
    S kind;
    StatRange main, mainLegendary, sub, subLegendary;
  };
  const Case cases[] = {
      {S::AttackFlat, {10, 20}, {50, 100}, {8, 15}, {50, 70}},
      {S::HealthFlat, {50, 150}, {500, 750}, {40, 80}, {200, 250}},
      {S::AttackPerc, {5, 15}, {15, 25}, {5, 15}, {10, 15}},
      {S::HealthPerc, {5, 15}, {15, 25}, {5, 15}, {10, 15}},
      {S::CritChance, {5, 10}, {10, 20}, {2, 8}, {6, 10}},
      {S::SkillCritChance, {5, 10}, {10, 20}, {2, 8}, {6, 10}},
      {S::CritDamage, {10, 20}, {15, 30}, {5, 15}, {10, 20}},
      {S::None, {1, 10}, {1, 10}, {1, 10}, {1, 10}},
  };
  engine::ScopedRandomSeed seed(9);
  for (const auto& c : cases) {
    for (ItemRarity rarity :
         {ItemRarity::Normal, ItemRarity::Rare, ItemRarity::Epic, ItemRarity::Legendary, ItemRarity::Unique}) {
      const bool legendary = rarity == ItemRarity::Legendary;
      for (bool mainColumn : {true, false}) {
        // Four of the five rarities are compared with the same range, so a rarity that read the
        // wrong column would fail.
        const StatRange want = mainColumn ? (legendary ? c.mainLegendary : c.main)
                                          : (legendary ? c.subLegendary : c.sub);
        // The start values lie far outside every range, so the first roll replaces both.
        int lowest = 1 << 30, highest = -(1 << 30);
        // The initial 0 is below every expected minimum, so a roll that left the value untouched
        // would show up as the lowest.
        ItemStat stat(c.kind, 0);
        // Both ends must turn up for the equality checks to hold. The widest range, 500 to 750,
        // has 251 values; with even draws, 3000 rolls miss a given end about 6 times in a million,
        // and the fixed seed keeps the outcome the same on each run.
        for (int n = 0; n < 3000; ++n) {
          mainColumn ? stat.RollStartingMainValue(rarity) : stat.RollStartingSubValue(rarity);
          lowest = std::min(lowest, stat.statValue);
          highest = std::max(highest, stat.statValue);
        }
        EXPECT_EQ(lowest, want.min) << ToString(c.kind) << " " << ToString(rarity) << (mainColumn ? " main" : " sub");
        EXPECT_EQ(highest, want.max) << ToString(c.kind) << " " << ToString(rarity) << (mainColumn ? " main" : " sub");
      }
    }
  }
}

// None and a number that is no kind both give an empty label.
TEST(ItemGeneration, StatLabels) {
  const std::pair<S, const char*> cases[] = {
      {S::AttackFlat, "ATK"},      {S::HealthFlat, "HP"},   {S::AttackPerc, "ATK%"},
      {S::HealthPerc, "HP%"},      {S::CritChance, "CRIT%"}, {S::SkillCritChance, "SKILL CRIT%"},
      {S::CritDamage, "CRIT DMG%"}, {S::None, ""},          {static_cast<S>(42), ""}};
  for (const auto& [kind, label] : cases) EXPECT_EQ(ItemStat(kind, 1).StatName(), label);
}

}  // namespace
