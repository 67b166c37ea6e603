#pragma once
// The hero template: a data asset "CardCharacters/<name>", never saved. Its asset name is the hero's name (the
// cardName of every owned copy).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/combat_types.h"
#include "battle/skill.h"
#include "engine/resources.h"

class CardCharacter {
 public:
  int id = 0;
  std::shared_ptr<const engine::Sprite> artwork;  // the hero picture
  std::string charPrefab;                         // name of the hero's battle figure
  int rarity = 0;                                 // 3 rare, 4 epic, 5 legendary
  int startingStars = 0;
  int attackStarting = 0;
  int healthStarting = 0;
  int scalingAttack3starlvl100 = 0;  // attack gained over 100 levels in the 3-star column
  int scalingAttack4starlvl100 = 0;
  int scalingAttack5starlvl100 = 0;
  int scalingHealth3starlvl100 = 0;
  int scalingHealth4starlvl100 = 0;
  int scalingHealth5starlvl100 = 0;
  ElementType element = ElementType::Fire;
  CharacterClass characterClass = CharacterClass::None;
  Skill Skill1;  // a basic attack unless the asset says otherwise
  Skill Skill2;  // empty unless the asset says otherwise
  Skill Skill3;

  // The asset's name ("Saber of Light"), set by the loader.
  std::string name;

  CardCharacter();

  // Asset data keyed by the field names (artwork a sprite path; enumerations by name or number; skills as
  // objects). Missing keys keep the defaults above.
  static std::shared_ptr<CardCharacter> FromJson(const nlohmann::json& data, const std::string& name);
};
