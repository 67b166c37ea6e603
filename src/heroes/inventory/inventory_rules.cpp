/*
 * Holds the inventory's rules apart from its display: what the grid lists, how the slot counter
 * reads, and what may be selected and sold. Selling checks each item again, so a selection that
 * has become outdated does no harm.
 */
#include "heroes/inventory/inventory_rules.h"

#include <algorithm>

#include "base/saturating.h"
#include "heroes/character_card_instance.h"
#include "heroes/item_manager.h"

namespace inventory_rules {

namespace {
// A tab name that is no item type counts as the all tab. An item without a template appears only
// there.
bool OnTab(const InventoryItemInstance& item, const std::string& tab) {
  if (tab == kAllTab || !EnumFromName<ItemType>(tab)) return true;
  return item.itemTemplate && ToString(item.itemTemplate->type) == tab;
}
}  // namespace

InventoryGrid ComposeInventoryGrid(const InventoryItemList& owned, int slots, const std::string& selectedTab,
                                   const CharacterCardInstance* hero) {
  InventoryGrid grid;
  // A missing hero, or one with an empty card name, turns the equip filter off.
  const bool filter = hero && !hero->cardName.empty();
  for (const auto& item : owned) {
    if (!item || !OnTab(*item, selectedTab)) continue;
    if (filter && !hero->CanEquipItem(*item)) continue;
    grid.items.push_back(item);
  }
  // Free tiles count from everything owned, not from the filtered list: with 20 slots, 12 items
  // owned and 3 on the tab, there are 8. Owning more than the slots gives 0.
  grid.emptyTiles = std::max(0, slots - static_cast<int>(owned.size()));
  return grid;
}

std::string SlotsCounterText(int owned, int slots) {
  // A full inventory already counts as the red case: 19 of 20 is plain, 20 of 20 is red.
  if (owned < slots) return "Slots: " + std::to_string(owned) + "/" + std::to_string(slots);
  return "Slots: <color=#FF0000>" + std::to_string(owned) + "</color> /" + std::to_string(slots);
}

bool IsSellable(const InventoryItemInstance& item) { return !item.equiped && !item.locked; }

bool IsSelected(const InventoryItemList& selection, const InventoryItemInstance* item) {
  return std::any_of(selection.begin(), selection.end(), [item](const auto& s) { return s.get() == item; });
}

bool ToggleSaleSelection(InventoryItemList& selection, const std::shared_ptr<InventoryItemInstance>& item) {
  // False means the item is not selected afterwards, or was refused, so it does not tell whether
  // the list changed.
  if (!item || !IsSellable(*item)) return false;
  auto at = std::find(selection.begin(), selection.end(), item);
  if (at != selection.end()) {
    selection.erase(at);
    return false;
  }
  selection.push_back(item);
  return true;
}

// The selection must be a separate list from player.InventoryItems, because that one is erased
// from during the loop. Its shared pointers also keep each item alive for the price lookup after
// the erase.
int SellItems(PlayerScript& player, const InventoryItemList& selection) {
  if (selection.empty()) return 0;
  int proceeds = 0;
  for (const auto& item : selection) {
    if (!item || !IsSellable(*item)) continue;
    auto at = std::find(player.InventoryItems.begin(), player.InventoryItems.end(), item);
    if (at == player.InventoryItems.end()) continue;  // sold already: never paid twice
    player.InventoryItems.erase(at);
    // An item without a template sells at the Normal price.
    proceeds += ItemManager::GetItemPriceByRarity(item->itemTemplate ? item->itemTemplate->rarity
                                                                     : ItemRarity::Normal);
  }
  saturating::AddTo(player.gold, proceeds);
  PlayerScript::SavePlayer();
  return proceeds;
}

}  // namespace inventory_rules
