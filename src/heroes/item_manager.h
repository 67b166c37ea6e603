#pragma once
// The item rules: random and template-driven generation, the enhance steps, sell prices and a rarity roll.
// Every random number is drawn from the game's one generator (engine::RandomNumber), in the order of the rules.
#include <memory>
#include <string>
#include <vector>

#include "base/item_types.h"
#include "heroes/inventory_item_instance.h"

class ItemManager {
 public:
  ItemManager() = delete;

  // The whole pool of random items, by rarity (legendary items by type). Unique has no list.
  static const std::vector<std::string> listOfNormalItemNames;
  static const std::vector<std::string> listOfRareItemNames;
  static const std::vector<std::string> listOfEpicItemNames;
  static const std::vector<std::string> listOfLegendaryWeaponNames;
  static const std::vector<std::string> listOfLegendaryArmorNames;
  static const std::vector<std::string> listOfLegendaryBootsNames;
  static const std::vector<std::string> listOfLegendaryHelmetNames;

  // A new random item of that rarity, not yet in the inventory; null when no template can be had (Unique, or a
  // name without an asset).
  static std::shared_ptr<InventoryItemInstance> GenerateRandomItem(ItemRarity itemRarity);
  // A new item of the named template: its own ranges, or random stats when asked or when it lists no substat
  // templates; null when there is no such template.
  static std::shared_ptr<InventoryItemInstance> GenerateSpecificItem(const std::string& itemName,
                                                                     bool withRandomStats);
  // A random template name of that rarity; empty for Unique or any other value.
  static std::string GetItemNameByRarity(ItemRarity itemRarity);

  // Steps of generation. Each does nothing for a null item or an item without a template.
  static void GenerateRandomStats(InventoryItemInstance* newItem);
  static void GenerateMainStat(InventoryItemInstance* newItem);
  static void GenerateRandomItemSet(InventoryItemInstance* newItem);

  // Gold for selling one item of that rarity; 0 outside the table.
  static int GetItemPriceByRarity(ItemRarity rarity);
  // A weighted roll; chances summing to 0 (or less) give Normal without a draw.
  static ItemRarity RollItemRarity(int normalChance, int rareChance, int epicChance, int legendaryChance);

  // Enhance steps on one item.
  static void UpgradeMainStat(InventoryItemInstance* item);
  // Adds one substat of a kind the item's substats do not have yet.
  static void AddSubStat(InventoryItemInstance* item);
  // Raises one random substat; an item without substats is left as it is.
  static void UpgradeSubStat(InventoryItemInstance* item);

  // Substats a random item of that rarity gets.
  static int SubStatCountByRarity(ItemRarity rarity);
};
