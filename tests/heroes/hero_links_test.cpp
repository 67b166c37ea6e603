// The hero records reach the player state itself when no test replaces the links: its hero list, its XP chart
// and its consumable stacks.
#include <gtest/gtest.h>

#include "core/player_script.h"
#include "economy/mission.h"
#include "hero_fixtures.h"

using hero_fixtures::Gear;
using hero_fixtures::Template;

namespace {

// The player is a plain member that the singleton only points at, so the links under test read
// this object, and its lists can be filled and checked directly.
class HeroLinks : public ::testing::Test {
 protected:
  PlayerScript player;
  void SetUp() override {
    hero_links::ClearOverrides();
    PlayerScript::Instance = &player;
  }
  // The pointer is cleared here because the player dies with the fixture right afterwards.
  void TearDown() override { PlayerScript::Instance.reset(); }
};

TEST_F(HeroLinks, EquipmentSeesThePlayersHeroList) {
  auto first = std::make_shared<CharacterCardInstance>(Template("A"));
  auto second = std::make_shared<CharacterCardInstance>(Template("B"));
  player.CharacterCards = {first, second};
  auto sword = Gear(ItemType::Weapon, ItemStat(ItemStat::Stat::AttackFlat, 30));
  player.InventoryItems = {sword};
  first->ChangeItem(sword);
  ASSERT_EQ(first->attackFromGear, 30);

  // One call frees the sword without putting it on: the wearer is found through the player's hero
  // list, and equiped ends up false.
  second->ChangeItem(sword);  // worn by the first hero: taken off it
  EXPECT_EQ(first->equipedWeapon, nullptr);
  EXPECT_EQ(first->attackFromGear, 0);
  EXPECT_FALSE(sword->equiped);
}

TEST_F(HeroLinks, ChartAndCrystalsComeFromThePlayer) {
  // Comparing addresses proves that the link hands out the player's own chart and not an equal
  // copy.
  EXPECT_EQ(&hero_links::CardXPChart(), &player.CardXPChart);
  EXPECT_EQ(hero_links::CardXPChart().size(), 51u);

  auto hero = std::make_shared<CharacterCardInstance>(Template("C", 4, 3, CharacterClass::Mage, ElementType::Water));
  EXPECT_FALSE(hero->CanMagicalEmpower("Attack"));
  PlayerScript::AddConsumableItem("EpicWaterMagicCrystal", 1, "");
  EXPECT_TRUE(hero->CanMagicalEmpower("Attack"));
}

TEST_F(HeroLinks, LevelUpsAdvanceThePlayersMissions) {
  player.dailyMissionList = {std::make_shared<Mission>("Level up", "heroLeveledUp", 5, "Gems", 10, "{0}", 0, 0)};
  auto hero = std::make_shared<CharacterCardInstance>(Template("E"));
  player.CharacterCards = {hero};
  // 25 XP passes the chart entries 10 and 20, so the mission counts 2 of its 5.
  hero->AddXP(25);  // two levels
  EXPECT_EQ(player.dailyMissionList[0]->currentAmount, 2);
  EXPECT_FALSE(player.dailyMissionList[0]->missionCompleted);
}

// A plain TEST keeps the fixture from supplying a player; the hero list is then null, while the
// chart still has its 51 entries.
TEST(HeroLinksWithoutPlayer, RecordsStillWork) {
  hero_links::ClearOverrides();
  PlayerScript::Instance.reset();
  EXPECT_EQ(hero_links::CharacterCards(), nullptr);
  EXPECT_EQ(hero_links::CardXPChart().size(), 51u);
  CharacterCardInstance hero(Template("D"));
  hero.AddXP(25);
  EXPECT_EQ(hero.level, 3);
  auto boots = Gear(ItemType::Boots, ItemStat(ItemStat::Stat::CritChance, 5));
  hero.ChangeItem(boots);
  EXPECT_EQ(hero.critChanceFromGear, 5);
  // Giving a hero the item it already wears takes it off.
  hero.ChangeItem(boots);
  EXPECT_EQ(hero.equipedBoots, nullptr);
}

}  // namespace
