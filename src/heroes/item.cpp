/*
 * Builds an equipment template from an asset's JSON data, handing each stat entry on to
 * ItemStatTemplate::FromJson.
 */
#include "heroes/item.h"

#include "base/asset_json.h"

std::shared_ptr<Item> Item::FromJson(const nlohmann::json& data, const std::string& name) {
  using namespace asset_json;
  // Data that is not an object gives null, while a malformed stat list or stat entry throws.
  if (!data.is_object()) return nullptr;
  auto item = std::make_shared<Item>();
  item->ID = Int(data, "ID", 0);
  item->itemName = OwnName(data, "itemName", name);
  item->itemImage = Sprite(data, "itemImage");
  item->rarity = Enum(data, "rarity", ItemRarity::Normal);
  item->type = Enum(data, "type", ItemType::Weapon);
  if (const auto* main = Field(data, "mainStatTemplate")) item->mainStatTemplate = ItemStatTemplate::FromJson(*main);
  if (const auto* list = Field(data, "itemStatTemplateList")) {
    if (!list->is_array()) throw std::invalid_argument("itemStatTemplateList is not a list");
    // The order of the entries matters: UpgradeSubStat pairs them with an item's substats by
    // position.
    for (const auto& entry : *list) item->itemStatTemplateList.push_back(ItemStatTemplate::FromJson(entry));
  }
  item->requiredClass = Enum(data, "requiredClass", CharacterClass::None);
  item->requiredCharacterList = Strings(data, "requiredCharacterList");
  return item;
}
