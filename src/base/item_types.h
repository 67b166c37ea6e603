#pragma once
// Item enumerations shared by equipment, consumables and their screens. Their numbers are fixed: saves and asset
// data store them as integers; asset data may also name a value.
#include <array>
#include <optional>
#include <string_view>

#include "base/combat_types.h"

enum class ItemRarity : int { Normal = 0, Rare = 1, Epic = 2, Legendary = 3, Unique = 4 };

enum class ItemType : int { Weapon = 0, Armor = 1, Boots = 2, Helmet = 3 };

enum class ItemSet : int { None = 0, Attack = 1, Health = 2, CritChance = 3, SkillCritChance = 4, CritDamage = 5 };

namespace item_names {
inline constexpr std::array<std::string_view, 5> kItemRarity{"Normal", "Rare", "Epic", "Legendary", "Unique"};
inline constexpr std::array<std::string_view, 4> kItemType{"Weapon", "Armor", "Boots", "Helmet"};
inline constexpr std::array<std::string_view, 6> kItemSet{"None",       "Attack",          "Health",
                                                          "CritChance", "SkillCritChance", "CritDamage"};
}  // namespace item_names

constexpr std::string_view ToString(ItemRarity v) { return combat_names::NameAt(item_names::kItemRarity, int(v)); }
constexpr std::string_view ToString(ItemType v) { return combat_names::NameAt(item_names::kItemType, int(v)); }
constexpr std::string_view ToString(ItemSet v) { return combat_names::NameAt(item_names::kItemSet, int(v)); }

template <>
constexpr std::optional<ItemRarity> EnumFromName<ItemRarity>(std::string_view t) {
  return combat_names::ValueNamed<ItemRarity>(item_names::kItemRarity, t);
}
template <>
constexpr std::optional<ItemType> EnumFromName<ItemType>(std::string_view t) {
  return combat_names::ValueNamed<ItemType>(item_names::kItemType, t);
}
template <>
constexpr std::optional<ItemSet> EnumFromName<ItemSet>(std::string_view t) {
  return combat_names::ValueNamed<ItemSet>(item_names::kItemSet, t);
}
