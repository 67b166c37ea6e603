/*
 * Creates equipment items, rolls their stats and set, and raises their stats when they are
 * enhanced. Both generators load a template, wrap it in an instance, fill the main stat, then the
 * substats, and draw the set last. The class keeps no state besides its constant name lists, but
 * its draws share one generator, so adding, dropping or moving a draw shifts the results that
 * follow. The upper bound of a draw is exclusive throughout.
 */
#include "heroes/item_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"

// Each name in these lists is also an asset name: LoadTemplate appends it to "InventoryItems/".
const std::vector<std::string> ItemManager::listOfNormalItemNames{"Hammer", "Sword", "HermitHelmet", "HermitArmor",
                                                                  "HermitBoots"};
const std::vector<std::string> ItemManager::listOfRareItemNames{"WitchHunterHelmet", "WitchHunterArmor",
                                                                "WitchHunterBoots", "TrainingSword"};
const std::vector<std::string> ItemManager::listOfEpicItemNames{"PlateHelmet", "PlateArmor", "PlateBoots",
                                                                "InquisitorSword"};
const std::vector<std::string> ItemManager::listOfLegendaryWeaponNames{"FateLongsword", "GoldenHawkSword"};
const std::vector<std::string> ItemManager::listOfLegendaryArmorNames{"PaladinArmor"};
const std::vector<std::string> ItemManager::listOfLegendaryBootsNames{"PaladinBoots"};
const std::vector<std::string> ItemManager::listOfLegendaryHelmetNames{"PaladinHelmet"};

namespace {

std::shared_ptr<const Item> LoadTemplate(const std::string& itemName) {
  // An empty name is what GetItemNameByRarity returns when a rarity has no list, so it ends here
  // without asking the loader.
  if (itemName.empty()) return nullptr;
  return engine::Resources::Load<Item>("InventoryItems/" + itemName);
}

const std::string& PickFrom(const std::vector<std::string>& names) {
  // The list must not be empty. As the upper bound is exclusive, the five normal names give
  // indices 0 to 4. The returned reference points into the list, so the list has to outlive it.
  return names[static_cast<std::size_t>(engine::RandomNumber(0, static_cast<int>(names.size())))];
}

}  // namespace

int ItemManager::SubStatCountByRarity(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Normal: return 1;
    case ItemRarity::Rare: return 2;
    case ItemRarity::Epic: return 3;
    case ItemRarity::Legendary:
    case ItemRarity::Unique: return 4;
  }
  return 1;
}

std::string ItemManager::GetItemNameByRarity(ItemRarity itemRarity) {
  // Drawn whatever the rarity, so the sequence of draws does not depend on it.
  const int kind = engine::RandomNumber(0, 4);
  switch (itemRarity) {
    case ItemRarity::Normal: return PickFrom(listOfNormalItemNames);
    case ItemRarity::Rare: return PickFrom(listOfRareItemNames);
    case ItemRarity::Epic: return PickFrom(listOfEpicItemNames);
    case ItemRarity::Legendary:
      // The type is chosen before the name, so a type's share does not grow with its list. If the
      // draws are even, PaladinArmor comes up 1 time in 4 and each of the two weapons 1 time in 8.
      switch (kind) {
        case 0: return PickFrom(listOfLegendaryWeaponNames);
        case 1: return PickFrom(listOfLegendaryArmorNames);
        case 2: return PickFrom(listOfLegendaryBootsNames);
        default: return PickFrom(listOfLegendaryHelmetNames);
      }
    default: return "";
  }
}

std::shared_ptr<InventoryItemInstance> ItemManager::GenerateRandomItem(ItemRarity itemRarity) {
  const std::string name = GetItemNameByRarity(itemRarity);
  auto itemTemplate = LoadTemplate(name);
  // Reached for Unique, whose name is empty, and for a listed name that has no asset.
  if (!itemTemplate) {
    engine::LogError("no item template for a random item of rarity ", ToString(itemRarity), " (\"", name, "\")");
    return nullptr;
  }
  auto item = std::make_shared<InventoryItemInstance>(std::move(itemTemplate));
  GenerateRandomStats(item.get());
  GenerateRandomItemSet(item.get());
  return item;
}

std::shared_ptr<InventoryItemInstance> ItemManager::GenerateSpecificItem(const std::string& itemName,
                                                                         bool withRandomStats) {
  auto itemTemplate = LoadTemplate(itemName);
  if (!itemTemplate) {
    engine::LogError("no item template named \"", itemName, "\"");
    return nullptr;
  }
  // The template is copied here, not moved as in GenerateRandomItem, because the code below still
  // reads it.
  auto item = std::make_shared<InventoryItemInstance>(itemTemplate);
  // A template without substat entries falls back to random stats even when the caller did not ask
  // for them; its main stat kind and start range are then ignored too.
  if (withRandomStats || itemTemplate->itemStatTemplateList.empty()) {
    GenerateRandomStats(item.get());
  } else {
    const auto& main = itemTemplate->mainStatTemplate;
    // On this path the template sets the main stat's kind, whatever the item's type. Its ranges
    // exclude the maximum: a start range of 5 to 8 gives 5, 6 or 7.
    item->mainStat = ItemStat(main.statName, engine::RandomNumber(main.statStartMin, main.statStartMax));
    for (const auto& entry : itemTemplate->itemStatTemplateList)
      item->statList.emplace_back(entry.statName, engine::RandomNumber(entry.statStartMin, entry.statStartMax));
  }
  GenerateRandomItemSet(item.get());
  return item;
}

// Rolls the main stat first, then as many substats as the rarity allows, with no kind drawn twice.
// The main stat's kind is not taken out of the candidates, so a substat may repeat it.
void ItemManager::GenerateRandomStats(InventoryItemInstance* newItem) {
  if (!newItem || !newItem->itemTemplate) return;
  const ItemRarity rarity = newItem->itemTemplate->rarity;
  std::vector<ItemStat::Stat> candidates(ItemStat::StatList.begin(), ItemStat::StatList.end());
  GenerateMainStat(newItem);
  std::vector<ItemStat> drawn;
  const int count = SubStatCountByRarity(rarity);
  for (int i = 0; i < count && candidates.size() > 1; ++i) {
    // Index 0 holds None, so draws start at 1, and the loop stops when only None is left. Erasing
    // each drawn kind narrows the next draw: with seven real kinds, an Epic item draws from 1 to
    // 7, then 1 to 6, then 1 to 5.
    const int at = engine::RandomNumber(1, static_cast<int>(candidates.size()));
    ItemStat stat(candidates[static_cast<std::size_t>(at)], 0);
    stat.RollStartingSubValue(rarity);
    drawn.push_back(stat);
    candidates.erase(candidates.begin() + at);
  }
  // Listed in kind order, not in the order drawn.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const ItemStat& a, const ItemStat& b) { return int(a.statName) < int(b.statName); });
  // Appended, so substats the item already has stay in front; a freshly made item has none.
  newItem->statList.insert(newItem->statList.end(), drawn.begin(), drawn.end());
}

void ItemManager::GenerateMainStat(InventoryItemInstance* newItem) {
  if (!newItem || !newItem->itemTemplate) return;
  ItemStat::Stat kind;
  switch (newItem->itemTemplate->type) {
    case ItemType::Weapon: kind = ItemStat::Stat::AttackFlat; break;
    case ItemType::Armor: kind = ItemStat::Stat::HealthFlat; break;
    // Helmets and boots get any of the kinds at index 1 to 7, leaving out None at 0. Weapons and
    // armor have a fixed kind and make no draw for it.
    default: kind = ItemStat::StatList[static_cast<std::size_t>(engine::RandomNumber(1, 8))]; break;
  }
  // The kind has to be set before the roll, which looks up its range by kind.
  newItem->mainStat = ItemStat(kind, 0);
  newItem->mainStat.RollStartingMainValue(newItem->itemTemplate->rarity);
}

void ItemManager::GenerateRandomItemSet(InventoryItemInstance* newItem) {
  if (!newItem || !newItem->itemTemplate) return;
  // A Normal item makes no draw and keeps the set it has, which is None for a new item. The others
  // draw a number from 1 to 5.
  switch (newItem->itemTemplate->rarity) {
    case ItemRarity::Rare:
    case ItemRarity::Epic:
    case ItemRarity::Legendary:
    case ItemRarity::Unique: newItem->itemSet = static_cast<ItemSet>(engine::RandomNumber(1, 6)); break;
    default: break;
  }
}

int ItemManager::GetItemPriceByRarity(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Normal: return 10;
    case ItemRarity::Rare: return 50;
    case ItemRarity::Epic: return 150;
    case ItemRarity::Legendary:
    case ItemRarity::Unique: return 300;
  }
  return 0;
}

// The chances are weights and need not add up to 100. One number is drawn below their total and
// compared with running sums: with 60, 25, 10 and 5, a draw of 0 to 59 is Normal, 60 to 84 Rare,
// 85 to 94 Epic and 95 to 99 Legendary. Unique is never rolled.
ItemRarity ItemManager::RollItemRarity(int normalChance, int rareChance, int epicChance, int legendaryChance) {
  const int total = normalChance + rareChance + epicChance + legendaryChance;
  if (total <= 0) return ItemRarity::Normal;
  const int r = engine::RandomNumber(0, total);
  if (r < normalChance) return ItemRarity::Normal;
  if (r < normalChance + rareChance) return ItemRarity::Rare;
  if (r < normalChance + rareChance + epicChance) return ItemRarity::Epic;
  if (r < total) return ItemRarity::Legendary;
  return ItemRarity::Normal;
}

void ItemManager::UpgradeMainStat(InventoryItemInstance* item) {
  if (!item) return;
  int min = item->mainStat.GetMainStatMinimumUpgrade();
  int max = item->mainStat.GetMainStatMaximumUpgrade();
  // A template that names a main stat kind replaces the default range, without comparing that kind
  // with the item's own. Otherwise the range follows the item's kind; ATK then rises by 5 to 9.
  if (item->itemTemplate && item->itemTemplate->mainStatTemplate.statName != ItemStat::Stat::None) {
    min = item->itemTemplate->mainStatTemplate.statUpgradeMin;
    max = item->itemTemplate->mainStatTemplate.statUpgradeMax;
  }
  item->mainStat.timesUpgraded += 1;
  item->mainStat.statValue += engine::RandomNumber(min, max);
}

void ItemManager::AddSubStat(InventoryItemInstance* item) {
  if (!item) return;
  std::vector<ItemStat::Stat> candidates;
  for (auto kind : ItemStat::StatList) {
    // Only substats are compared, so the new one may be of the main stat's kind.
    const bool held = std::any_of(item->statList.begin(), item->statList.end(),
                                  [kind](const ItemStat& s) { return s.statName == kind; });
    if (!held) candidates.push_back(kind);
  }
  if (candidates.size() <= 1) return;  // only None left: every kind is already there
  // Starting at 1 skips None, which stays in front as long as no substat is of kind None.
  const int at = engine::RandomNumber(1, static_cast<int>(candidates.size()));
  ItemStat stat(candidates[static_cast<std::size_t>(at)], 0);
  // An item without a template rolls from the ranges for Normal.
  stat.RollStartingSubValue(item->itemTemplate ? item->itemTemplate->rarity : ItemRarity::Normal);
  item->statList.push_back(stat);
}

void ItemManager::UpgradeSubStat(InventoryItemInstance* item) {
  if (!item || item->statList.empty()) return;
  // Each substat is one position in the draw, so three substats give 0 to 2.
  const int at = engine::RandomNumber(0, static_cast<int>(item->statList.size()));
  ItemStat& stat = item->statList[static_cast<std::size_t>(at)];
  // These defaults by kind stay in force for an item without a template and for a substat past the
  // end of the template's list, such as one added by AddSubStat.
  int min = stat.GetSubStatMinimumUpgrade();
  int max = stat.GetSubStatMaximumUpgrade();
  // The template entry at the same position, whatever its kind.
  if (item->itemTemplate && static_cast<std::size_t>(at) < item->itemTemplate->itemStatTemplateList.size()) {
    const auto& entry = item->itemTemplate->itemStatTemplateList[static_cast<std::size_t>(at)];
    min = entry.statUpgradeMin;
    max = entry.statUpgradeMax;
  }
  stat.timesUpgraded += 1;
  stat.statValue += engine::RandomNumber(min, max);
}
