#pragma once
// The enemy template: a data asset "EnemyCards/<name>", never saved. Per-level attack and health, with optional
// columns for 4 and 5 stars (0 means the base column applies).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/combat_types.h"
#include "engine/resources.h"

class EnemyCard {
 public:
  int id = 0;                                     // not read by battle
  std::shared_ptr<const engine::Sprite> artwork;  // the enemy portrait
  std::string charPrefab;                         // name of the enemy's battle figure
  int rarity = 0;                                 // not read by battle
  int stars = 1;                                  // default star grade
  int attackPerLevel = 0;
  int healthPerLevel = 0;
  int attackPerLevel4Star = 0;
  int healthPerLevel4Star = 0;
  int attackPerLevel5Star = 0;
  int healthPerLevel5Star = 0;
  bool isAnimal = false;  // animal figures face the other way and have their own attack animation
  ElementType element = ElementType::None;
  std::vector<PassiveSkill> passiveSkills;

  // The asset's name, set by the loader.
  std::string name;

  // Asset data keyed by the field names (artwork a sprite path; enumerations by name or number). Missing keys
  // keep the defaults above.
  static std::shared_ptr<EnemyCard> FromJson(const nlohmann::json& data, const std::string& name);
};
