#pragma once
// Item enumerations shared by equipment, consumables and their screens. Their numbers are fixed: saves and asset
// data store them as integers; asset data may also name a value.
#include <array>
#include <string_view>

#include "base/enum_names.h"

enum class ItemRarity : int { Normal = 0, Rare = 1, Epic = 2, Legendary = 3, Unique = 4 };

enum class ItemType : int { Weapon = 0, Armor = 1, Boots = 2, Helmet = 3 };

enum class ItemSet : int { None = 0, Attack = 1, Health = 2, CritChance = 3, SkillCritChance = 4, CritDamage = 5 };

template <>
struct EnumNames<ItemRarity> {
  static constexpr std::array<std::string_view, 5> names{"Normal", "Rare", "Epic", "Legendary", "Unique"};
};
template <>
struct EnumNames<ItemType> {
  static constexpr std::array<std::string_view, 4> names{"Weapon", "Armor", "Boots", "Helmet"};
};
template <>
struct EnumNames<ItemSet> {
  static constexpr std::array<std::string_view, 6> names{"None",       "Attack",          "Health",
                                                         "CritChance", "SkillCritChance", "CritDamage"};
};
