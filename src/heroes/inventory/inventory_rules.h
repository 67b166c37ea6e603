#pragma once
// The inventory screen's rules without a scene: which tiles the grid shows, the slots counter, the sell-mode
// selection and the sale itself.
#include <memory>
#include <string>
#include <vector>

#include "core/player_script.h"
#include "heroes/inventory_item_instance.h"

class CharacterCardInstance;

namespace inventory_rules {

inline constexpr const char* kAllTab = "all";

struct InventoryGrid {
  InventoryItemList items;  // one item tile each, in the player's list order
  int emptyTiles = 0;       // empty slot tiles after them
};

// The tiles of a tab ("all", or the name of an item type; a name of no type lists everything). With a hero
// (one with a card name), only the items that hero may wear. Empty tiles count the free slots of the whole
// inventory, not of the listed items.
InventoryGrid ComposeInventoryGrid(const InventoryItemList& owned, int slots, const std::string& selectedTab,
                                   const CharacterCardInstance* hero);

// "Slots: n/s" while there is room, else the count in red and a space before the slash.
std::string SlotsCounterText(int owned, int slots);

// Neither worn nor locked.
bool IsSellable(const InventoryItemInstance& item);
// Selects or deselects the item for sale; an unsellable item is left out. True when it is selected afterwards.
bool ToggleSaleSelection(InventoryItemList& selection, const std::shared_ptr<InventoryItemInstance>& item);
bool IsSelected(const InventoryItemList& selection, const InventoryItemInstance* item);
// Sells what is still sellable of the selection: removes the items, adds their prices to gold and saves once.
// An empty selection changes and saves nothing. The gold earned.
int SellItems(PlayerScript& player, const InventoryItemList& selection);

}  // namespace inventory_rules
