#pragma once
// One owned equipment item, kept in the player's item list `InventoryItems` and saved with it. Items are
// identified by object identity: a hero's slot holds the very object of the item list (shared_ptr), and the
// save keeps that sharing.
#include <memory>
#include <string>
#include <vector>

#include "base/item_types.h"
#include "heroes/item.h"
#include "heroes/item_stat.h"

class InventoryItemInstance {
 public:
  static constexpr int UPGRADE_MAX = 9;  // highest enhance level

  std::shared_ptr<const Item> itemTemplate;  // not saved; linked again after a load (null when missing)
  std::string itemName;
  bool equiped = false;  // true while a hero wears the item
  int upgradeLevel = 0;  // 0 to 9
  ItemStat mainStat;     // kind None until generation fills it
  std::vector<ItemStat> statList;
  ItemSet itemSet = ItemSet::None;
  bool locked = false;  // a locked item cannot be sold

  // For the save reader: every field at its zero value.
  InventoryItemInstance() = default;
  // A blank item of the template (copies its itemName); generation fills the stats and the set.
  explicit InventoryItemInstance(std::shared_ptr<const Item> itemTemplate);

  void EquipItem() { equiped = true; }
  void UnequipItem() { equiped = false; }

  // Recomputes the gear of the first hero of the roster whose slot of this item's type holds this very object;
  // nothing when none does.
  void RefreshStatsFromItems();

  // One enhance step (no payment): level, main stat, a substat raised or added; the wearer's gear follows.
  void UpgradeItem();
};
