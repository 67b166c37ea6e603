#pragma once
// The plain enumerations of combat that heroes, enemies, stages and screens share. Their numbers are fixed: saves
// and asset data store them as integers. Each value's name is also its display text ("GreaterAttack", "Health"),
// and asset data may name a value by that text or by its number.
#include <array>
#include <optional>
#include <string_view>

enum class BuffName : int {
  NotBuff = 0,
  Attack = 1,
  CritRate = 2,
  SkillCritRate = 3,
  CritDamage = 4,
  GreaterAttack = 5,
  UltimateAttack = 6,
  Shield = 7,
};

enum class SkillType : int { Attack = 0, Heal = 1, Buff = 2, Shield = 3 };

enum class SkillTargeting : int { Enemy = 0, AllEnemies = 1, Self = 2, Ally = 3, AllAllies = 4 };

// The stat a skill's strength is a percentage of.
enum class CharacterStat : int { Attack = 0, Health = 1, Magic = 2 };

enum class ElementType : int { Fire = 0, Water = 1, Earth = 2, Light = 3, Dark = 4, None = 5 };

// Enemy passives.
enum class PassiveSkill : int { None = 0, ElementalResistance = 1, ElementalAbsorption = 2 };

enum class CharacterClass : int { None = 0, Tank = 1, Warrior = 2, Ranger = 3, Mage = 4, Healer = 5 };

namespace combat_names {
inline constexpr std::array<std::string_view, 8> kBuffName{"NotBuff",      "Attack",        "CritRate",
                                                           "SkillCritRate", "CritDamage",    "GreaterAttack",
                                                           "UltimateAttack", "Shield"};
inline constexpr std::array<std::string_view, 4> kSkillType{"Attack", "Heal", "Buff", "Shield"};
inline constexpr std::array<std::string_view, 5> kSkillTargeting{"Enemy", "AllEnemies", "Self", "Ally",
                                                                 "AllAllies"};
inline constexpr std::array<std::string_view, 3> kCharacterStat{"Attack", "Health", "Magic"};
inline constexpr std::array<std::string_view, 6> kElementType{"Fire", "Water", "Earth", "Light", "Dark", "None"};
inline constexpr std::array<std::string_view, 3> kPassiveSkill{"None", "ElementalResistance",
                                                               "ElementalAbsorption"};
inline constexpr std::array<std::string_view, 6> kCharacterClass{"None", "Tank", "Warrior", "Ranger", "Mage",
                                                                 "Healer"};

template <std::size_t N>
constexpr std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)]
                                                           : std::string_view{};
}
template <class E, std::size_t N>
constexpr std::optional<E> ValueNamed(const std::array<std::string_view, N>& names, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}
}  // namespace combat_names

// The value's name; a number outside the enumeration gives the empty text.
constexpr std::string_view ToString(BuffName v) { return combat_names::NameAt(combat_names::kBuffName, int(v)); }
constexpr std::string_view ToString(SkillType v) { return combat_names::NameAt(combat_names::kSkillType, int(v)); }
constexpr std::string_view ToString(SkillTargeting v) {
  return combat_names::NameAt(combat_names::kSkillTargeting, int(v));
}
constexpr std::string_view ToString(CharacterStat v) {
  return combat_names::NameAt(combat_names::kCharacterStat, int(v));
}
constexpr std::string_view ToString(ElementType v) {
  return combat_names::NameAt(combat_names::kElementType, int(v));
}
constexpr std::string_view ToString(PassiveSkill v) {
  return combat_names::NameAt(combat_names::kPassiveSkill, int(v));
}
constexpr std::string_view ToString(CharacterClass v) {
  return combat_names::NameAt(combat_names::kCharacterClass, int(v));
}

// The value of a name (exact, case-sensitive); nothing for an unknown name.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view text);
template <>
constexpr std::optional<BuffName> EnumFromName<BuffName>(std::string_view t) {
  return combat_names::ValueNamed<BuffName>(combat_names::kBuffName, t);
}
template <>
constexpr std::optional<SkillType> EnumFromName<SkillType>(std::string_view t) {
  return combat_names::ValueNamed<SkillType>(combat_names::kSkillType, t);
}
template <>
constexpr std::optional<SkillTargeting> EnumFromName<SkillTargeting>(std::string_view t) {
  return combat_names::ValueNamed<SkillTargeting>(combat_names::kSkillTargeting, t);
}
template <>
constexpr std::optional<CharacterStat> EnumFromName<CharacterStat>(std::string_view t) {
  return combat_names::ValueNamed<CharacterStat>(combat_names::kCharacterStat, t);
}
template <>
constexpr std::optional<ElementType> EnumFromName<ElementType>(std::string_view t) {
  return combat_names::ValueNamed<ElementType>(combat_names::kElementType, t);
}
template <>
constexpr std::optional<PassiveSkill> EnumFromName<PassiveSkill>(std::string_view t) {
  return combat_names::ValueNamed<PassiveSkill>(combat_names::kPassiveSkill, t);
}
template <>
constexpr std::optional<CharacterClass> EnumFromName<CharacterClass>(std::string_view t) {
  return combat_names::ValueNamed<CharacterClass>(combat_names::kCharacterClass, t);
}
