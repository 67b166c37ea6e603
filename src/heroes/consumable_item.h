#pragma once
// A consumable kind's template: a data asset "ConsumableItems/<itemName>", never saved. All hero star shards
// share "ConsumableItems/HeroStarShard", which has no picture (a shard is drawn with its hero's artwork).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/item_types.h"
#include "engine/resources.h"

class ConsumableItem {
 public:
  int ID = 0;
  std::string itemName;                             // the kind's name, equal to the asset's name
  std::shared_ptr<const engine::Sprite> itemImage;  // null for the shard template
  ItemRarity rarity = ItemRarity::Normal;           // chooses the tile's frame
  std::string description;

  // Asset data keyed by the field names; itemImage is a sprite path or null. Null (logged by the loader) when
  // itemName is given and differs from the asset's name.
  static std::shared_ptr<ConsumableItem> FromJson(const nlohmann::json& data, const std::string& name);
};
