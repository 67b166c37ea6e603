/*
 * Builds an enemy template from its JSON asset. Data that is not an object gives null, while a
 * passiveSkills value that is not a list throws, so a caller has to handle both outcomes. The name
 * comes from the argument, not from the data.
 */
#include "battle/enemy_card.h"

#include "base/asset_json.h"

std::shared_ptr<EnemyCard> EnemyCard::FromJson(const nlohmann::json& data, const std::string& name) {
  using namespace asset_json;
  if (!data.is_object()) return nullptr;
  auto card = std::make_shared<EnemyCard>();
  card->name = name;
  card->id = Int(data, "id", card->id);
  card->artwork = Sprite(data, "artwork");
  card->charPrefab = String(data, "charPrefab", card->charPrefab);
  card->rarity = Int(data, "rarity", card->rarity);
  card->stars = Int(data, "stars", card->stars);
  card->attackPerLevel = Int(data, "attackPerLevel", 0);
  card->healthPerLevel = Int(data, "healthPerLevel", 0);
  card->attackPerLevel4Star = Int(data, "attackPerLevel4Star", 0);
  card->healthPerLevel4Star = Int(data, "healthPerLevel4Star", 0);
  card->attackPerLevel5Star = Int(data, "attackPerLevel5Star", 0);
  card->healthPerLevel5Star = Int(data, "healthPerLevel5Star", 0);
  if (const auto* animal = Field(data, "isAnimal")) card->isAnimal = animal->get<bool>();
  card->element = Enum(data, "element", card->element);
  if (const auto* passives = Field(data, "passiveSkills")) {
    if (!passives->is_array()) throw std::invalid_argument("passiveSkills is not a list");
    for (const auto& p : *passives) {
      // Enum looks its value up by key, so each bare list element is wrapped in a small object
      // under "p" to go through the same conversion as the element field.
      nlohmann::json one{{"p", p}};
      card->passiveSkills.push_back(Enum(one, "p", PassiveSkill::None));
    }
  }
  return card;
}
