// Gear bonuses of worn items, the four-piece set bonus, the equip test, and equipping and unequipping,
// also when the item is worn by another hero.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "hero_fixtures.h"

using hero_fixtures::Gear;
using hero_fixtures::RosterTest;
using hero_fixtures::Template;
using S = ItemStat::Stat;

namespace {

// Puts known items on heroes with known stats and compares the gear fields with totals worked out
// by hand. Items get into the slots in two ways: written straight into them, followed by an
// explicit RefreshStatsFromItems, or through ChangeItem and EquipItem, which also keep the equiped
// flag and recompute on their own. Heroes come from Owned, so they stand in the roster that the
// hero links hand out, as the tests with two heroes need.
class HeroGear : public RosterTest {
 protected:
  // A hero whose Attack is 308 (257 with one unleashed star) and Health 1200.
  std::shared_ptr<CharacterCardInstance> Hero308() {
    auto hero = Owned(Template("Ash"));
    // One unleashed star adds a fifth: 257 * 1.2 = 308.4, cut to 308, and 1000 becomes 1200. Since
    // 308 does not divide evenly, percent bonuses on it also show whether fractions are dropped.
    hero->attack = 257;
    hero->health = 1000;
    hero->unleashedStars = 1;
    return hero;
  }
  // Fills all four slots with new items, replacing what was there. Main stats are matched by
  // position to weapon, armor, boots and helmet, and positions without one get an empty stat. The
  // slots are written directly, so the totals stay as they were until the caller runs
  // RefreshStatsFromItems.
  void WearAll(CharacterCardInstance& hero, ItemSet set, std::vector<ItemStat> mainStats = {}) {
    const ItemType types[] = {ItemType::Weapon, ItemType::Armor, ItemType::Boots, ItemType::Helmet};
    for (int i = 0; i < 4; ++i) {
      ItemStat main = i < static_cast<int>(mainStats.size()) ? mainStats[i] : ItemStat(S::None, 0);
      *hero.SlotFor(types[i]) = Gear(types[i], main, {}, set);
    }
  }
};

TEST_F(HeroGear, EachStatKindAddsToItsGearField) {
  auto hero = Hero308();
  // The substat of kind None carries 99 to show that its value reaches no field.
  hero->equipedWeapon = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 20),
                             {ItemStat(S::CritChance, 4), ItemStat(S::None, 99)});
  hero->equipedArmor = Gear(ItemType::Armor, ItemStat(S::HealthFlat, 150), {ItemStat(S::HealthPerc, 10)});
  hero->equipedBoots = Gear(ItemType::Boots, ItemStat(S::SkillCritChance, 6), {ItemStat(S::CritDamage, 12)});
  hero->equipedHelmet = Gear(ItemType::Helmet, ItemStat(S::AttackPerc, 15));
  hero->RefreshStatsFromItems();
  EXPECT_EQ(hero->attackFromGear, 20 + 46);   // 308 * 15 / 100 = 46
  EXPECT_EQ(hero->healthFromGear, 150 + 120);  // 1200 * 10 / 100
  EXPECT_EQ(hero->critChanceFromGear, 4);
  EXPECT_EQ(hero->skillCritChanceFromGear, 6);
  EXPECT_EQ(hero->critDamageFromGear, 12);
  EXPECT_EQ(hero->activeSetBonus, ItemSet::None);
  // The total is the hero's own attack plus the gear bonus: 308 + 66 = 374.
  EXPECT_EQ(hero->TotalAttack(), 308 + 66);
}

TEST_F(HeroGear, StatsThatSumPastTheIntRangeStopAtItsEnd) {
  auto hero = Hero308();
  // At the largest int, the unleashed star alone would already push Attack past the range, before
  // gear is added.
  hero->attack = 2147483647;
  WearAll(*hero, ItemSet::Attack,
          std::vector<ItemStat>(4, ItemStat(S::AttackFlat, 2147483647)));
  // Two items at the limit are enough to take the crit chance sum out of range. The attack sum
  // gets there through four flat stats and the set bonus.
  for (auto* slot : {&hero->equipedWeapon, &hero->equipedArmor}) (*slot)->statList = {ItemStat(S::CritChance, 2147483647)};
  hero->RefreshStatsFromItems();
  EXPECT_EQ(hero->Attack(), 2147483647);
  EXPECT_EQ(hero->attackFromGear, 2147483647);
  EXPECT_EQ(hero->critChanceFromGear, 2147483647);
  EXPECT_EQ(hero->TotalAttack(), 2147483647);
  EXPECT_EQ(hero->TotalCritChance(), 2147483647);
}

TEST_F(HeroGear, PercentStatsTruncateOneByOne) {
  auto hero = Owned(Template("Ash"));
  hero->attack = 1455;
  // 1455 * 12 / 100 is 174.6 and 1455 * 7 / 100 is 101.85. Each is cut before adding, which gives
  // 275. Adding the percents first would give 276.45, cut to 276, so merging equal stats would
  // change the result.
  hero->equipedWeapon = Gear(ItemType::Weapon, ItemStat(S::AttackPerc, 12), {ItemStat(S::AttackPerc, 7)});
  hero->RefreshStatsFromItems();
  EXPECT_EQ(hero->attackFromGear, 174 + 101);  // one stat of 19 would give 276
}

TEST_F(HeroGear, RecomputingStartsFromZeroAndSkipsNamelessItems) {
  auto hero = Hero308();
  // Leftover values that a recompute must clear; adding to them would leave 999 or more.
  hero->attackFromGear = 999;
  hero->critDamageFromGear = 999;
  auto nameless = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 50));
  // An item with an empty name counts as no item, so its 50 flat attack must not appear even
  // though it sits in the slot.
  nameless->itemName.clear();
  hero->equipedWeapon = nameless;
  hero->RefreshStatsFromItems();
  EXPECT_EQ(hero->attackFromGear, 0);
  EXPECT_EQ(hero->critDamageFromGear, 0);
}

TEST_F(HeroGear, FourPiecesOfOneSetGiveItsBonusOnce) {
  struct Case {
    ItemSet set;
    int attack, health, crit, skillCrit, critDamage;
  };
  // Attack and health sets give a percentage of the hero's own value, while the other three add
  // fixed points. 308 * 20 / 100 is 61.6, cut to 61; a bonus counted once per piece would give
  // 244.
  const Case cases[] = {
      {ItemSet::Attack, 61, 0, 0, 0, 0},  // 308 * 20 / 100
      {ItemSet::Health, 0, 240, 0, 0, 0},  // 1200 * 20 / 100
      {ItemSet::CritChance, 0, 0, 20, 0, 0},
      {ItemSet::SkillCritChance, 0, 0, 0, 20, 0},
      {ItemSet::CritDamage, 0, 0, 0, 0, 40},
  };
  for (const auto& c : cases) {
    auto hero = Hero308();
    // No main stats are passed, so whatever shows up in the gear fields comes from the set bonus
    // alone.
    WearAll(*hero, c.set);
    hero->RefreshStatsFromItems();
    EXPECT_EQ(hero->activeSetBonus, c.set);
    EXPECT_EQ(hero->attackFromGear, c.attack);
    EXPECT_EQ(hero->healthFromGear, c.health);
    EXPECT_EQ(hero->critChanceFromGear, c.crit);
    EXPECT_EQ(hero->skillCritChanceFromGear, c.skillCrit);
    EXPECT_EQ(hero->critDamageFromGear, c.critDamage);
  }
}

TEST_F(HeroGear, SetBonusAddsToWhatTheItemsCarry) {
  auto hero = Hero308();
  WearAll(*hero, ItemSet::CritDamage, {ItemStat(S::CritDamage, 10), ItemStat(S::AttackPerc, 10)});
  hero->RefreshStatsFromItems();
  // 10 from the weapon and 40 from the set. The armor's 10 percent attack gives 308 * 10 / 100 =
  // 30.8, cut to 30.
  EXPECT_EQ(hero->critDamageFromGear, 50);
  EXPECT_EQ(hero->attackFromGear, 30);  // the percent stat, no attack set bonus
}

TEST_F(HeroGear, NoSetBonusWithoutFourMatchingPieces) {
  auto hero = Hero308();
  WearAll(*hero, ItemSet::Attack);
  hero->equipedBoots.reset();
  hero->RefreshStatsFromItems();
  EXPECT_EQ(hero->activeSetBonus, ItemSet::None);
  EXPECT_EQ(hero->attackFromGear, 0);

  // Fills the emptied boots slot again, so that the helmet's different set is the one thing that
  // breaks the match.
  WearAll(*hero, ItemSet::Attack);
  hero->equipedHelmet->itemSet = ItemSet::Health;
  hero->RefreshStatsFromItems();
  EXPECT_EQ(hero->activeSetBonus, ItemSet::None);
  EXPECT_EQ(hero->attackFromGear, 0);
}

// Four pieces sharing no set of the five add nothing and leave the active set as it was (a None item's set text
// is empty, so nothing shows it).
TEST_F(HeroGear, FourPiecesWithoutASetAddNothingAndKeepTheActiveSet) {
  // Covers both the None value and a number outside the named sets.
  for (const ItemSet shared : {ItemSet::None, static_cast<ItemSet>(9)}) {
    SCOPED_TRACE(static_cast<int>(shared));
    auto hero = Hero308();
    WearAll(*hero, ItemSet::Attack);
    hero->RefreshStatsFromItems();
    ASSERT_EQ(hero->activeSetBonus, ItemSet::Attack);
    WearAll(*hero, shared);
    hero->RefreshStatsFromItems();
    EXPECT_EQ(hero->activeSetBonus, ItemSet::Attack);
    // The bonus follows the pieces worn now and not activeSetBonus: that field still says Attack,
    // yet the 61 attack from before is gone.
    EXPECT_EQ(hero->attackFromGear, 0);
    EXPECT_EQ(hero->critDamageFromGear, 0);
  }
}

TEST_F(HeroGear, EquipTestNeedsClassAndNameWhenTheItemSetsThem) {
  struct Case {
    CharacterClass required;
    std::vector<std::string> names;
    CharacterClass heroClass;
    const char* heroName;
    bool expected;
  };
  // None as the class and an empty name list each mean no restriction. When both are set, both
  // must fit: the right name with the wrong class fails, and so does the right class with the
  // wrong name. A name list is met by matching one of its entries.
  const Case cases[] = {
      {CharacterClass::None, {}, CharacterClass::Tank, "Any", true},
      {CharacterClass::Mage, {}, CharacterClass::Mage, "Any", true},
      {CharacterClass::Mage, {}, CharacterClass::Warrior, "Any", false},
      {CharacterClass::None, {"Fenko", "Vellamy"}, CharacterClass::Warrior, "Vellamy", true},
      {CharacterClass::None, {"Fenko"}, CharacterClass::Mage, "Vellamy", false},
      {CharacterClass::Mage, {"Fenko"}, CharacterClass::Mage, "Fenko", true},
      {CharacterClass::Mage, {"Fenko"}, CharacterClass::Healer, "Fenko", false},
      {CharacterClass::Mage, {"Fenko"}, CharacterClass::Mage, "Vellamy", false},
  };
  for (const auto& c : cases) {
    auto hero = Owned(Template(c.heroName, 5, 3, c.heroClass));
    auto itemTemplate = hero_fixtures::ItemTemplate("Staff", ItemType::Weapon);
    itemTemplate->requiredClass = c.required;
    itemTemplate->requiredCharacterList = c.names;
    InventoryItemInstance item(itemTemplate);
    EXPECT_EQ(hero->CanEquipItem(item), c.expected) << c.heroName << " " << ToString(c.heroClass);
  }
}

TEST_F(HeroGear, ChangeItemPutsOnAndTakesOff) {
  auto hero = Hero308();
  auto sword = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 25));
  // The capture has to exist before ChangeItem runs, or the message would not be recorded.
  engine::LogCapture log;
  hero->ChangeItem(sword);
  EXPECT_EQ(hero->equipedWeapon, sword);
  EXPECT_TRUE(sword->equiped);
  EXPECT_EQ(hero->attackFromGear, 25);
  EXPECT_TRUE(log.HasDebug("Weapon Equiped"));

  // ChangeItem works as a toggle: given the item already in the slot, it empties the slot, clears
  // the flag and recomputes the bonus.
  hero->ChangeItem(sword);
  EXPECT_EQ(hero->equipedWeapon, nullptr);
  EXPECT_FALSE(sword->equiped);
  EXPECT_EQ(hero->attackFromGear, 0);
}

TEST_F(HeroGear, ChangeItemOnAnItemWornByAnotherHeroTakesItOffThatHero) {
  auto wearer = Hero308();
  auto other = Hero308();
  auto helmet = Gear(ItemType::Helmet, ItemStat(S::HealthFlat, 80));
  wearer->ChangeItem(helmet);
  ASSERT_EQ(wearer->healthFromGear, 80);

  // ChangeItem sees that the item is worn and takes it off whoever wears it. Giving it to the
  // second hero this way would need another call; EquipItem, tested next, moves it in one.
  other->ChangeItem(helmet);
  EXPECT_EQ(wearer->equipedHelmet, nullptr);
  EXPECT_EQ(other->equipedHelmet, nullptr);  // taken off, not put on
  EXPECT_FALSE(helmet->equiped);
  EXPECT_EQ(wearer->healthFromGear, 0);  // the former wearer's gear is recomputed at once
}

TEST_F(HeroGear, EquippingAnItemWornElsewhereMovesIt) {
  auto first = Hero308();
  auto second = Hero308();
  auto boots = Gear(ItemType::Boots, ItemStat(S::CritChance, 8));
  first->ChangeItem(boots);
  // Unlike ChangeItem, EquipItem both frees the item from its wearer and puts it on. The first
  // hero must lose the 8 crit chance in the same call, or one item would count for two heroes.
  second->EquipItem(boots);
  EXPECT_EQ(first->equipedBoots, nullptr);
  EXPECT_EQ(first->critChanceFromGear, 0);
  EXPECT_EQ(second->equipedBoots, boots);
}

TEST_F(HeroGear, EquippingIntoAFullSlotClearsTheOldItemsFlag) {
  auto hero = Hero308();
  auto oldBoots = Gear(ItemType::Boots, ItemStat(S::CritChance, 8));
  auto newBoots = Gear(ItemType::Boots, ItemStat(S::CritChance, 3));
  hero->ChangeItem(oldBoots);
  // A different item for the same slot replaces the old one instead of toggling it. The old flag
  // must be cleared so that those boots no longer count as worn, and the bonus becomes 3, not 11.
  hero->ChangeItem(newBoots);
  EXPECT_EQ(hero->equipedBoots, newBoots);
  EXPECT_FALSE(oldBoots->equiped);
  EXPECT_TRUE(newBoots->equiped);
  EXPECT_EQ(hero->critChanceFromGear, 3);
}

TEST_F(HeroGear, AnItemTheHeroMayNotWearIsLeftAlone) {
  auto hero = Owned(Template("Ash", 3, 3, CharacterClass::Tank));
  // Gear builds its own template without restrictions, so this staff is put together by hand to
  // require a class the hero lacks.
  auto staffTemplate = hero_fixtures::ItemTemplate("Staff", ItemType::Weapon);
  staffTemplate->requiredClass = CharacterClass::Mage;
  auto staff = std::make_shared<InventoryItemInstance>(staffTemplate);
  hero->ChangeItem(staff);
  EXPECT_EQ(hero->equipedWeapon, nullptr);
  EXPECT_FALSE(staff->equiped);
}

TEST_F(HeroGear, RefreshingAnItemRecomputesItsWearerOnly) {
  auto wearer = Hero308();
  auto bystander = Hero308();
  auto sword = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 25));
  wearer->ChangeItem(sword);
  bystander->attackFromGear = 7;  // stale on purpose: the refresh must not touch it
  // Writing the stat directly updates no hero. The refresh called on the item has to find its
  // wearer and recompute that hero.
  sword->mainStat.statValue = 40;
  sword->RefreshStatsFromItems();
  EXPECT_EQ(wearer->attackFromGear, 40);
  // The bystander wears nothing, so recomputing it too would have turned the 7 into 0.
  EXPECT_EQ(bystander->attackFromGear, 7);

  // An item nobody wears has no hero to update, so its 99 must show up nowhere.
  auto loose = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 99));
  loose->RefreshStatsFromItems();
  EXPECT_EQ(wearer->attackFromGear, 40);
}

TEST_F(HeroGear, EnhancingAWornItemUpdatesTheWearer) {
  auto hero = Hero308();
  auto sword = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 25), {ItemStat(S::CritChance, 4)});
  hero->ChangeItem(sword);
  sword->UpgradeItem();
  // The expected values are read from the item itself, so the test does not fix how much an
  // upgrade adds, only that the wearer's fields follow the item.
  EXPECT_EQ(hero->attackFromGear, sword->mainStat.statValue);
  EXPECT_GT(hero->attackFromGear, 25);
  EXPECT_EQ(hero->critChanceFromGear, sword->statList[0].statValue);
}

TEST_F(HeroGear, LevelUpAndAwakenRecomputePercentGear) {
  auto hero = Owned(Template("Ash"));
  // The level is set directly, and LevelUp then works out the attack as 145, which the helmet's
  // percentage is taken from.
  hero->level = 10;
  hero->LevelUp();
  auto helmet = Gear(ItemType::Helmet, ItemStat(S::AttackPerc, 10));
  hero->ChangeItem(helmet);
  EXPECT_EQ(hero->attackFromGear, 14);  // 145 * 10 / 100
  // The helmet is not put on again after this point, so each new bonus shows that awakening and
  // unleashing recompute the gear themselves. The star turns 160 into 192, and 19.2 is cut to 19.
  hero->Awaken();
  EXPECT_EQ(hero->attackFromGear, 16);  // 160 * 10 / 100
  hero->UnleashStar();
  EXPECT_EQ(hero->attackFromGear, 19);  // 192 * 10 / 100
}

}  // namespace
