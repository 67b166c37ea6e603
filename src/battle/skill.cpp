/*
 * Reads a hero's skill from asset JSON and turns its fields into the text shown to the player.
 * FromJson fills every field, with a default for a missing key, and GetSkillDescription later
 * builds its sentence from those same fields unless the asset supplied a text of its own.
 */
#include "battle/skill.h"

#include <utility>

#include "base/asset_json.h"

// effectStrength comes before the two cooldowns in the parameters but after them in the class. All
// three are plain ints, so a call with them swapped still compiles.
Skill::Skill(std::string name, std::string description, int effectStrength, int startingCooldown, int cooldown,
             CharacterStat statScalesWith, BuffName buffName, int buffDuration)
    : name(std::move(name)),
      description(std::move(description)),
      startingCooldown(startingCooldown),
      cooldown(cooldown),
      effectStrength(effectStrength),
      statScalesWith(statScalesWith),
      buffName(buffName),
      buffDuration(buffDuration) {}

namespace {
// The sentence start for a type and a targeting; empty for a pair that makes no sense.
std::string Prefix(SkillType type, SkillTargeting target) {
  switch (type) {
    case SkillType::Attack:
      if (target == SkillTargeting::Enemy) return "Damage one enemy for ";
      if (target == SkillTargeting::AllEnemies) return "Damage all enemies for ";
      return "";
    case SkillType::Heal:
      if (target == SkillTargeting::Self) return "Heal self for ";
      if (target == SkillTargeting::Ally) return "Heal one ally for ";
      if (target == SkillTargeting::AllAllies) return "Heal all allies for ";
      return "";
    case SkillType::Shield:
      if (target == SkillTargeting::Self) return "Shield self for ";
      if (target == SkillTargeting::Ally) return "Shield one ally for ";
      if (target == SkillTargeting::AllAllies) return "Shield all allies for ";
      return "";
    case SkillType::Buff:
      if (target == SkillTargeting::Self) return "Buff self with ";
      if (target == SkillTargeting::Ally) return "Buff one ally with ";
      if (target == SkillTargeting::AllAllies) return "Buff all allies with ";
      return "";
  }
  // Reached by a type that has no case above; the empty result makes GetSkillDescription return an
  // empty text.
  return "";
}
// Only exactly 1 takes the singular, so a skill without a cooldown reads "0 rounds".
std::string Rounds(int n) { return std::to_string(n) + (n == 1 ? " round" : " rounds"); }

}  // namespace

std::string Skill::GetSkillDescription() const {
  const std::string cooldowns =
      "\nStarting cooldown: " + Rounds(startingCooldown) + " \nCooldown: " + Rounds(cooldown);
  // A written description wins whatever the type and targeting are, so even a pair that Prefix
  // rejects gets its text and cooldown lines.
  if (!description.empty()) return description + cooldowns;
  const std::string prefix = Prefix(skillType, skillTargeting);
  // Without a sentence start the whole result is empty, and the cooldown lines are dropped as
  // well.
  if (prefix.empty()) return "";
  // Buffs name the buff and its length instead of a strength: a duration of 1 ends in "for 1
  // turn", 3 in "for 3 turns".
  if (skillType == SkillType::Buff)
    return prefix + std::string(ToString(buffName)) + " for " + std::to_string(buffDuration) +
           (buffDuration == 1 ? " turn" : " turns") + cooldowns;
  // An attack on one enemy with strength 150 reads "Damage one enemy for 150% " followed by the
  // stat's name, then the two cooldown lines.
  return prefix + std::to_string(effectStrength) + "% " + std::string(ToString(statScalesWith)) + cooldowns;
}

Skill Skill::FromJson(const nlohmann::json& data) {
  using namespace asset_json;
  // An array, null or plain value stops here with std::invalid_argument, so the reads below can
  // count on an object to look their keys up in.
  if (!data.is_object()) throw std::invalid_argument("a skill is not an object");
  Skill s;
  s.name = String(data, "name", "");
  s.description = String(data, "description", "");
  s.startingCooldown = Int(data, "startingCooldown", 0);
  s.cooldown = Int(data, "cooldown", 0);
  s.skillType = Enum(data, "skillType", SkillType::Attack);
  s.skillTargeting = Enum(data, "skillTargeting", SkillTargeting::Enemy);
  s.effectStrength = Int(data, "effectStrength", 0);
  s.statScalesWith = Enum(data, "statScalesWith", CharacterStat::Attack);
  s.buffName = Enum(data, "buffName", BuffName::NotBuff);
  s.buffDuration = Int(data, "buffDuration", 0);
  return s;
}
