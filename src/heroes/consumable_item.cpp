/*
 * Builds a consumable template from its asset's JSON, giving each field that has a fallback its
 * default here, or returns null when the data is not an object.
 */
#include "heroes/consumable_item.h"

#include "base/asset_json.h"

std::shared_ptr<ConsumableItem> ConsumableItem::FromJson(const nlohmann::json& data, const std::string& name) {
  using namespace asset_json;
  if (!data.is_object()) return nullptr;
  auto item = std::make_shared<ConsumableItem>();
  item->ID = Int(data, "ID", 0);
  item->itemName = OwnName(data, "itemName", name);
  item->itemImage = Sprite(data, "itemImage");
  item->rarity = Enum(data, "rarity", ItemRarity::Normal);
  item->description = String(data, "description", "");
  return item;
}
