#pragma once
// The equipment template: a data asset "InventoryItems/<itemName>", never saved. Owned items keep only its name
// and are linked to it again after every load, so itemName equals the asset's name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/combat_types.h"
#include "base/item_types.h"
#include "engine/resources.h"
#include "heroes/item_stat.h"

class Item {
 public:
  int ID = 0;
  std::string itemName;
  std::shared_ptr<const engine::Sprite> itemImage;  // null when the asset names no picture
  ItemRarity rarity = ItemRarity::Normal;
  ItemType type = ItemType::Weapon;
  // Kind and ranges of the main stat of a template-driven item; kind None when the template sets none.
  ItemStatTemplate mainStatTemplate;
  // One entry per substat of a template-driven item (empty: every stat is random); also the substat upgrade
  // ranges by position.
  std::vector<ItemStatTemplate> itemStatTemplateList;
  CharacterClass requiredClass = CharacterClass::None;  // None: any class
  std::vector<std::string> requiredCharacterList;       // empty: any hero

  // Asset data keyed by the field names; itemImage is a sprite path. Null (logged by the loader) when itemName is
  // given and differs from the asset's name.
  static std::shared_ptr<Item> FromJson(const nlohmann::json& data, const std::string& name);
};
