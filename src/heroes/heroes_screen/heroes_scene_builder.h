#pragma once
// Builds "HeroesScene": the sort tabs, the slot line with its expand button, the back button, the grid of hero
// cards and the hero popups.
#include "heroes/heroes_screen/character_screen_script.h"

CharacterScreenScript* BuildHeroesScene();

namespace heroes_scene_paths {
inline constexpr const char* kScreen = "Canvas";
inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kLevelTab = "Canvas/Tabs/Level";
inline constexpr const char* kNameTab = "Canvas/Tabs/Name";
inline constexpr const char* kRarityTab = "Canvas/Tabs/Rarity";
inline constexpr const char* kLevelArrow = "Canvas/Tabs/Level/Arrow";
inline constexpr const char* kNameArrow = "Canvas/Tabs/Name/Arrow";
inline constexpr const char* kRarityArrow = "Canvas/Tabs/Rarity/Arrow";
inline constexpr const char* kSlots = "Canvas/Slots";
inline constexpr const char* kExpand = "Canvas/Expand";
inline constexpr const char* kGrid = "Canvas/Grid/Viewport/Content";
}  // namespace heroes_scene_paths
