#pragma once
// The reward keys that grant saved records instead of adding to a number: heroes and items, each unit a record of
// its own in the save, and the fodder heroes among them. One list of each, so that the grant, the save's repairs
// and the hero screens agree on which keys they are.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/constants.h"
#include "base/item_types.h"

namespace reward_keys {

// The three material heroes: granted by these keys, and carrying them as their card names. They feed enhancing
// and awakening and never fight.
inline const std::array<const std::string*, 3> kFodderHeroes = {&Constants::SILVER_CHAR, &Constants::GOLD_CHAR,
                                                                &Constants::RAINBOW_CHAR};

// The items of a random rarity, with the rarity each rolls.
struct RandomItem {
  const std::string* key;
  ItemRarity rarity;
};
inline const std::array<RandomItem, 3> kRandomItems = {{{&Constants::randomGreenItem, ItemRarity::Rare},
                                                        {&Constants::randomPurpleItem, ItemRarity::Epic},
                                                        {&Constants::randomOrangeItem, ItemRarity::Legendary}}};

// The grey item drops from stages only: no shop, mission, inbox or season grants it, so the reward sink and the
// repairs know the three above and not it.
inline const RandomItem kStageDropGreyItem = {&Constants::randomGrayItem, ItemRarity::Normal};

inline bool IsFodder(const std::string& name) {
  return std::any_of(kFodderHeroes.begin(), kFodderHeroes.end(), [&](const std::string* key) { return *key == name; });
}

inline std::optional<ItemRarity> RandomItemRarity(const std::string& name) {
  for (const RandomItem& item : kRandomItems)
    if (*item.key == name) return item.rarity;
  return std::nullopt;
}

// What a stage's drop of this key rolls: the three random items and the grey one.
inline std::optional<ItemRarity> StageDropItemRarity(const std::string& name) {
  if (*kStageDropGreyItem.key == name) return kStageDropGreyItem.rarity;
  return RandomItemRarity(name);
}

// A named hero ("Character", the hero in the secondary key) or a fodder hero.
inline bool IsHeroReward(const std::string& name) { return name == Constants::CHARACTER || IsFodder(name); }

// A random item or a named one ("SpecificItem", the item in the secondary key).
inline bool IsItemReward(const std::string& name) {
  return name == Constants::specificItem || RandomItemRarity(name).has_value();
}

inline bool IsHeroOrItemReward(const std::string& name) { return IsHeroReward(name) || IsItemReward(name); }

// The most heroes or items one saved reward may grant: a mission's or an inbox entry's count, a season level's,
// and a shop offer's count times its buy limit. Each unit is about a kilobyte of the save as its reader counts
// it, so the ceiling is a few hundred records where a save takes a million: twice the most the content grants at
// once (an event shop's own equipment, 1 a purchase for 99 purchases).
inline constexpr int kHeroAndItemCeiling = 200;

}  // namespace reward_keys
