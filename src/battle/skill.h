#pragma once
// One skill of a hero template. Its values come from the template's asset data; battle reads it, the detail
// popups show its description.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/combat_types.h"

class Skill {
 public:
  std::string name;
  // Free description; when empty, GetSkillDescription builds one from the other fields.
  std::string description;
  int startingCooldown = 0;  // rounds blocked at the start of a battle (skills 2 and 3)
  int cooldown = 0;          // rounds blocked after each use (skills 2 and 3)
  SkillType skillType = SkillType::Attack;
  SkillTargeting skillTargeting = SkillTargeting::Enemy;
  int effectStrength = 0;  // percent of statScalesWith
  CharacterStat statScalesWith = CharacterStat::Attack;
  BuffName buffName = BuffName::NotBuff;  // the buff of a buff skill; the shield kind of a shield skill
  int buffDuration = 0;                   // ticks

  // An empty skill (no name): a template slot that holds no skill.
  Skill() = default;
  // skillType and skillTargeting stay Attack and Enemy.
  Skill(std::string name, std::string description, int effectStrength, int startingCooldown, int cooldown,
        CharacterStat statScalesWith, BuffName buffName, int buffDuration);

  bool IsEmpty() const { return name.empty(); }

  // The description followed by the two cooldown lines.
  std::string GetSkillDescription() const;

  // From asset data: an object keyed by the field names; enumerations by name or number; missing keys keep the
  // defaults of an empty skill. Throws nlohmann::json exceptions on wrongly typed values (the asset loader turns
  // them into a null template).
  static Skill FromJson(const nlohmann::json& data);
};
