// Enhance steps of an item: main stat every level, a substat raised or added at odd levels, template ranges,
// the level cap.
#include <numeric>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "hero_fixtures.h"
#include "heroes/item_manager.h"

using S = ItemStat::Stat;

namespace {

// Added substats start with a count of 0, so the sum holds only the raises and leaves out the
// additions.
int SubUpgrades(const InventoryItemInstance& item) {
  return std::accumulate(item.statList.begin(), item.statList.end(), 0,
                         [](int n, const ItemStat& s) { return n + s.timesUpgraded; });
}

TEST(ItemEnhance, RandomItemsGainSubstatsAtThreeAndSeven) {
  struct Case {
    ItemRarity rarity;
    // Index 0 is the count right after generation. The index equals the level, so the loop can
    // look it up directly.
    int substatsAt[10];  // substat count after each level 0..9
    // Each of the five odd levels either adds a substat or raises one. Normal adds at 3 and 7 and
    // raises 3 times, Epic adds once and raises 4 times, and Legendary starts with four, the limit
    // here, and raises 5 times.
    int raises;          // substat raises up to +9
  };
  const Case cases[] = {
      {ItemRarity::Normal, {1, 1, 1, 2, 2, 2, 2, 3, 3, 3}, 3},
      {ItemRarity::Rare, {2, 2, 2, 3, 3, 3, 3, 4, 4, 4}, 3},
      {ItemRarity::Epic, {3, 3, 3, 4, 4, 4, 4, 4, 4, 4}, 4},
      {ItemRarity::Legendary, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 5},
  };
  for (const auto& c : cases) {
    // Seeded anew for each rarity, so the draws of one case do not depend on those of the cases
    // before it.
    engine::ScopedRandomSeed seed(11);
    for (int n = 0; n < 30; ++n) {
      auto item = ItemManager::GenerateRandomItem(c.rarity);
      ASSERT_TRUE(item);
      ASSERT_EQ(static_cast<int>(item->statList.size()), c.substatsAt[0]);
      for (int level = 1; level <= 9; ++level) {
        const int mainBefore = item->mainStat.statValue;
        item->UpgradeItem();
        EXPECT_EQ(item->upgradeLevel, level);
        EXPECT_EQ(static_cast<int>(item->statList.size()), c.substatsAt[level]) << "level " << level;
        const int gain = item->mainStat.statValue - mainBefore;
        EXPECT_GE(gain, item->mainStat.GetMainStatMinimumUpgrade());
        // The maximum itself is never reached: with bounds of 5 and 10 a flat attack stat gains 5
        // to 9.
        EXPECT_LT(gain, item->mainStat.GetMainStatMaximumUpgrade());
      }
      EXPECT_EQ(item->mainStat.timesUpgraded, 9);
      EXPECT_EQ(SubUpgrades(*item), c.raises);
      // Added substats are new kinds, never None.
      for (std::size_t i = 0; i < item->statList.size(); ++i)
        for (std::size_t j = i + 1; j < item->statList.size(); ++j)
          EXPECT_NE(item->statList[i].statName, item->statList[j].statName);
    }
  }
}

TEST(ItemEnhance, NothingHappensAtTheTopLevel) {
  engine::ScopedRandomSeed seed(3);
  auto item = ItemManager::GenerateRandomItem(ItemRarity::Rare);
  item->upgradeLevel = InventoryItemInstance::UPGRADE_MAX;
  const int main = item->mainStat.statValue;
  // These numbers are there to be left over. All three remaining shows that the upgrade stops
  // before its first draw at the top level.
  engine::ScriptRandom({1, 1, 1});
  item->UpgradeItem();
  EXPECT_EQ(item->upgradeLevel, 9);
  EXPECT_EQ(item->mainStat.statValue, main);
  EXPECT_EQ(engine::ScriptedRandomLeft(), 3);
}

TEST(ItemEnhance, ScriptedStepsRaiseAndAdd) {
  engine::ScopedRandomSeed seed(1);
  auto item = std::make_shared<InventoryItemInstance>(
      hero_fixtures::ItemTemplate("Club", ItemType::Weapon, ItemRarity::Normal));
  item->mainStat = ItemStat(S::AttackFlat, 15);
  item->statList = {ItemStat(S::AttackPerc, 9)};

  // The index 0 picks the only substat: the main stat goes from 15 to 22 and the substat from 9 to
  // 13.
  engine::ScriptRandom({7, 0, 4});  // +1: main +7, raise substat 0 by 4
  item->UpgradeItem();
  EXPECT_EQ(item->mainStat.statValue, 22);
  EXPECT_EQ(item->statList[0].statValue, 13);
  EXPECT_EQ(item->statList[0].timesUpgraded, 1);

  engine::ScriptRandom({5});  // +2: main only
  item->UpgradeItem();
  EXPECT_EQ(item->mainStat.statValue, 27);

  // +3: main, then a new substat: candidates None, AttackFlat, HealthFlat, HealthPerc, ... (AttackPerc is held),
  // index 3 is HealthPerc; the main stat's kind does not count.
  engine::ScriptRandom({6, 3, 11});
  item->UpgradeItem();
  // All three numbers are used up, which shows that adding a substat takes two draws after the one
  // for the main stat.
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  ASSERT_EQ(item->statList.size(), 2u);
  EXPECT_EQ(item->statList[1].statName, S::HealthPerc);
  EXPECT_EQ(item->statList[1].statValue, 11);
  EXPECT_EQ(item->statList[1].timesUpgraded, 0);
}

TEST(ItemEnhance, TemplateRangesReplaceTheDefaults) {
  engine::ScopedRandomSeed seed(5);
  auto itemTemplate = hero_fixtures::ItemTemplate("Glaive", ItemType::Weapon, ItemRarity::Unique);
  // The upper bound is exclusive, so 30 to 31 can give only 30. This makes the sums below exact
  // whatever the seed: nine steps add 270 to the 100.
  itemTemplate->mainStatTemplate = ItemStatTemplate(S::CritDamage, 1, 2, 30, 31);
  itemTemplate->itemStatTemplateList = {ItemStatTemplate(S::AttackFlat, 1, 2, 20, 21),
                                        ItemStatTemplate(S::AttackFlat, 1, 2, 40, 41)};
  auto item = std::make_shared<InventoryItemInstance>(itemTemplate);
  // The item's own kinds differ from the template's: the ranges follow the template by position.
  item->mainStat = ItemStat(S::AttackFlat, 100);
  // Starting at 0, each value is the sum of its raises alone. The third substat has no entry in
  // the template's list of two and shows what happens past its end.
  item->statList = {ItemStat(S::HealthFlat, 0), ItemStat(S::CritChance, 0), ItemStat(S::CritDamage, 0)};
  for (int level = 1; level <= 9; ++level) item->UpgradeItem();
  EXPECT_EQ(item->mainStat.statValue, 100 + 9 * 30);
  EXPECT_EQ(item->statList.size(), 3u);  // an item with substat templates never gains substats
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& s = item->statList[i];
    // Both template entries are of the same kind but have different ranges, so 20 and 40 prove
    // that the position decides and not the kind.
    const int perRaise = i == 0 ? 20 : (i == 1 ? 40 : 0);
    if (i < 2) {
      EXPECT_EQ(s.statValue, perRaise * s.timesUpgraded) << i;
    } else {
      // Past the template's list the default CritDamage substat range applies: 5 to 9 per raise.
      EXPECT_GE(s.statValue, 5 * s.timesUpgraded);
      EXPECT_LE(s.statValue, 9 * s.timesUpgraded);
    }
  }
  // Nothing is added, so all five odd levels go into raises. How they spread over the three
  // substats depends on the seed.
  EXPECT_EQ(SubUpgrades(*item), 5);
}

TEST(ItemEnhance, RaisingOrAddingWithNoRoomDoesNothing) {
  engine::ScopedRandomSeed seed(1);
  InventoryItemInstance bare;
  engine::ScriptRandom({0, 5});
  // Without substats there is nothing to pick, and the call must return before it draws, leaving
  // both numbers in the script.
  ItemManager::UpgradeSubStat(&bare);
  EXPECT_TRUE(bare.statList.empty());
  EXPECT_EQ(engine::ScriptedRandomLeft(), 2);
  // The unused numbers would otherwise feed the draws of the calls that follow.
  engine::ClearRandomScript();

  InventoryItemInstance full;
  // Starts at 1 to leave out None, so the item holds each of the seven real kinds once and no new
  // kind is left to add.
  for (std::size_t k = 1; k < ItemStat::StatList.size(); ++k) full.statList.emplace_back(ItemStat::StatList[k], 1);
  ItemManager::AddSubStat(&full);
  EXPECT_EQ(full.statList.size(), 7u);
  // A null item is accepted and ignored; the test passes if these calls return.
  ItemManager::UpgradeMainStat(nullptr);
  ItemManager::AddSubStat(nullptr);
}

TEST(ItemEnhance, DefaultUpgradeBoundsByKind) {
  struct Case {
    S kind;
    // The maxima are exclusive when a gain is drawn. Main and substat bounds are listed apart
    // because they differ for some kinds: AttackPerc has 2 to 5 as a main stat and 3 to 6 as a
    // substat.
    int mainMin, mainMax, subMin, subMax;
  };
  const Case cases[] = {
      {S::AttackFlat, 5, 10, 5, 10}, {S::HealthFlat, 15, 25, 15, 25}, {S::AttackPerc, 2, 5, 3, 6},
      {S::HealthPerc, 2, 5, 3, 6},   {S::CritChance, 3, 5, 3, 6},     {S::SkillCritChance, 3, 5, 3, 6},
      {S::CritDamage, 4, 8, 5, 10},  {S::None, 1, 10, 1, 10},
  };
  for (const auto& c : cases) {
    // The value is 0 because the bounds depend on the kind alone.
    ItemStat s(c.kind, 0);
    EXPECT_EQ(s.GetMainStatMinimumUpgrade(), c.mainMin);
    EXPECT_EQ(s.GetMainStatMaximumUpgrade(), c.mainMax);
    EXPECT_EQ(s.GetSubStatMinimumUpgrade(), c.subMin);
    EXPECT_EQ(s.GetSubStatMaximumUpgrade(), c.subMax);
  }
}

}  // namespace
