/*
 * Turns a hero's equipped references into display slots, where the equiped flag outranks the
 * reference, and changes one item on the hero.
 */
#include "heroes/heroes_screen/gear_rules.h"

#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory_item_instance.h"

namespace gear_rules {

std::array<GearSlot, 4> GearSlots(const CharacterCardInstance& hero) {
  auto shown = [](const std::shared_ptr<InventoryItemInstance>& item) {
    return item && item->equiped ? item : nullptr;
  };
  return {GearSlot{ItemType::Weapon, shown(hero.equipedWeapon)}, GearSlot{ItemType::Helmet, shown(hero.equipedHelmet)},
          GearSlot{ItemType::Armor, shown(hero.equipedArmor)}, GearSlot{ItemType::Boots, shown(hero.equipedBoots)}};
}

void ChangeItemAndSave(CharacterCardInstance& hero, const std::shared_ptr<InventoryItemInstance>& item) {
  // The change comes before the save, so that the written player already carries it.
  hero.ChangeItem(item);
  PlayerScript::SavePlayer();
}

}  // namespace gear_rules
