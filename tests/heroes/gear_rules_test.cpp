// The gear panel's rules without a scene: what the four slots show, and a change of gear with its one save.
#include <gtest/gtest.h>

#include "core/player_data.h"
#include "core/player_fixture.h"
#include "core/save_system.h"
#include "hero_fixtures.h"
#include "heroes/heroes_screen/gear_rules.h"

using S = ItemStat::Stat;
using hero_fixtures::Gear;

namespace {

class GearRulesTest : public player_testing::PlayerFixture {
 protected:
  // Each call adds a new hero to the player's CharacterCards. The save test later finds its hero
  // in that list, and the list keeps a hero alive after the returned pointer goes.
  std::shared_ptr<CharacterCardInstance> Hero() {
    auto hero = std::make_shared<CharacterCardInstance>(hero_fixtures::Template("Brask"));
    p().CharacterCards.push_back(hero);
    return hero;
  }
};

TEST_F(GearRulesTest, SlotsComeInPanelOrderAndShowOnlyItemsFlaggedWorn) {
  auto hero = Hero();
  auto weapon = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 10));
  auto helmet = Gear(ItemType::Helmet, ItemStat(S::CritChance, 5));
  auto armor = Gear(ItemType::Armor, ItemStat(S::HealthFlat, 80));
  auto boots = Gear(ItemType::Boots, ItemStat(S::HealthPerc, 6));
  for (const auto& item : {weapon, helmet, armor, boots}) hero->ChangeItem(item);
  boots->equiped = false;  // the slot still refers to it, but it is not worn

  const auto slots = gear_rules::GearSlots(*hero);
  const ItemType types[] = {ItemType::Weapon, ItemType::Helmet, ItemType::Armor, ItemType::Boots};
  // The boots entry is null: being referred to by the hero is not enough, the item's own equiped
  // flag must be set as well.
  const std::shared_ptr<InventoryItemInstance> shown[] = {weapon, helmet, armor, nullptr};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[i].type, types[i]);
    EXPECT_EQ(slots[i].item, shown[i]);
  }
  for (const auto& slot : gear_rules::GearSlots(*Hero())) EXPECT_EQ(slot.item, nullptr);
}

TEST_F(GearRulesTest, PuttingOnAndTakingOffEachSaveOnce) {
  auto hero = Hero();
  auto item = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 25));
  // The item has to be in the inventory too, because the loaded hero's weapon is compared with the
  // loaded inventory entry.
  p().InventoryItems = {item};

  ASSERT_FALSE(SaveSystem::SaveFileExists());
  gear_rules::ChangeItemAndSave(*hero, item);
  EXPECT_EQ(hero->equipedWeapon, item);
  EXPECT_TRUE(item->equiped);
  EXPECT_EQ(hero->attackFromGear, 25);
  // One write leaves no previous save; a second would have turned the first into one.
  EXPECT_FALSE(SaveSystem::LoadPreviousSave());
  const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved.data->characterCards->size(), 1u);
  // This compares pointers: after loading, hero and inventory share one item object, not two equal
  // copies.
  EXPECT_EQ(saved.data->characterCards->front()->equipedWeapon, saved.data->inventoryItems->front());

  // Without this delete, the save from putting the item on would become the previous one and spoil
  // the next count.
  ASSERT_TRUE(SaveSystem::DeleteSave());
  // The same call with an item already worn takes it off, so the bonus goes from 25 back to 0.
  gear_rules::ChangeItemAndSave(*hero, item);
  EXPECT_EQ(hero->equipedWeapon, nullptr);
  EXPECT_FALSE(item->equiped);
  EXPECT_EQ(hero->attackFromGear, 0);
  EXPECT_FALSE(SaveSystem::LoadPreviousSave());
  const SaveSystem::LoadResult after = SaveSystem::LoadPlayer();
  ASSERT_TRUE(after);
  EXPECT_EQ(after.data->characterCards->front()->equipedWeapon, nullptr);
  EXPECT_FALSE(after.data->inventoryItems->front()->equiped);
}

}  // namespace
