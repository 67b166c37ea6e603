#pragma once
// The gear panel's rules without a scene: what each of a hero's four equipment slots shows, and putting an item
// on or taking it off with the save that follows.
#include <array>
#include <memory>

#include "base/item_types.h"

class CharacterCardInstance;
class InventoryItemInstance;

namespace gear_rules {

struct GearSlot {
  ItemType type = ItemType::Weapon;
  std::shared_ptr<InventoryItemInstance> item;  // null: the slot shows its empty tile
};

// Weapon, helmet, armor, boots, in the order the panel draws them. A slot shows its item only while that item
// is flagged as worn; a stale reference to an item taken off shows the empty tile.
std::array<GearSlot, 4> GearSlots(const CharacterCardInstance& hero);

// Takes the item off when it is worn, puts it on otherwise (when the hero may wear it; the hero's gear is
// recomputed), then saves the player.
void ChangeItemAndSave(CharacterCardInstance& hero, const std::shared_ptr<InventoryItemInstance>& item);

}  // namespace gear_rules
