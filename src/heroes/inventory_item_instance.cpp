/*
 * Connects an owned item to the hero wearing it and runs its enhance steps. UpgradeItem leaves the
 * rolls to ItemManager and refreshes the wearer last, once the new values are in place.
 */
#include "heroes/inventory_item_instance.h"

#include <utility>

#include "heroes/character_card_instance.h"
#include "heroes/hero_links.h"
#include "heroes/item_manager.h"

InventoryItemInstance::InventoryItemInstance(std::shared_ptr<const Item> itemTemplate)
    : itemTemplate(std::move(itemTemplate)) {
  // The parameter hides the member and has been moved from, so this-> is needed to reach the
  // template.
  if (this->itemTemplate) itemName = this->itemTemplate->itemName;
}

void InventoryItemInstance::RefreshStatsFromItems() {
  auto* heroes = hero_links::CharacterCards();
  if (!heroes) return;
  for (const auto& hero : *heroes) {
    if (!hero) continue;
    bool wears = false;
    if (itemTemplate) {
      const auto* slot = hero->SlotFor(itemTemplate->type);
      wears = slot && slot->get() == this;
    } else {
      // Without a template the type is unknown: any slot will do.
      for (auto type : {ItemType::Weapon, ItemType::Armor, ItemType::Boots, ItemType::Helmet})
        wears = wears || hero->SlotFor(type)->get() == this;
    }
    if (wears) {
      hero->RefreshStatsFromItems();
      return;
    }
  }
}

void InventoryItemInstance::UpgradeItem() {
  if (upgradeLevel >= UPGRADE_MAX) return;
  upgradeLevel += 1;
  ItemManager::UpgradeMainStat(this);
  // Substats change at odd levels only. An item that starts with one substat, and whose template
  // lists none, raises one at 1, 5 and 9 and gains one at 3 and 7, ending with three.
  if (upgradeLevel % 2 == 1) {
    const bool hasSubStatTemplates = itemTemplate && !itemTemplate->itemStatTemplateList.empty();
    if ((upgradeLevel == 3 || upgradeLevel == 7) && statList.size() <= 3 && !hasSubStatTemplates)
      ItemManager::AddSubStat(this);
    else
      ItemManager::UpgradeSubStat(this);
  }
  if (equiped) RefreshStatsFromItems();
}
