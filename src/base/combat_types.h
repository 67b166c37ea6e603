#pragma once
// The plain enumerations of combat that heroes, enemies, stages and screens share. Their numbers are fixed: saves
// and asset data store them as integers. Each value's name is also its display text ("GreaterAttack", "Health"),
// and asset data may name a value by that text or by its number.
#include <array>
#include <string_view>

#include "base/enum_names.h"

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

template <>
struct EnumNames<BuffName> {
  static constexpr std::array<std::string_view, 8> names{"NotBuff",       "Attack",        "CritRate",
                                                         "SkillCritRate", "CritDamage",    "GreaterAttack",
                                                         "UltimateAttack", "Shield"};
};
template <>
struct EnumNames<SkillType> {
  static constexpr std::array<std::string_view, 4> names{"Attack", "Heal", "Buff", "Shield"};
};
template <>
struct EnumNames<SkillTargeting> {
  static constexpr std::array<std::string_view, 5> names{"Enemy", "AllEnemies", "Self", "Ally", "AllAllies"};
};
template <>
struct EnumNames<CharacterStat> {
  static constexpr std::array<std::string_view, 3> names{"Attack", "Health", "Magic"};
};
template <>
struct EnumNames<ElementType> {
  static constexpr std::array<std::string_view, 6> names{"Fire", "Water", "Earth", "Light", "Dark", "None"};
};
template <>
struct EnumNames<PassiveSkill> {
  static constexpr std::array<std::string_view, 3> names{"None", "ElementalResistance", "ElementalAbsorption"};
};
template <>
struct EnumNames<CharacterClass> {
  static constexpr std::array<std::string_view, 6> names{"None", "Tank", "Warrior", "Ranger", "Mage", "Healer"};
};
