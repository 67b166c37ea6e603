#pragma once
// Builds the inventory screen ("InventoryScene"): resource bar, the five tabs, the slots counter, the sell,
// slot purchase and back buttons, the grid of item tiles and empty slots, the item popups and the bottom menu.
#include <string>

#include "base/constants.h"
#include "engine/object.h"

namespace inventory_paths {
inline const char* const kScene = Constants::InventoryScene.c_str();
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kAllTab = "Canvas/Tabs/AllItems";
inline constexpr const char* kWeaponTab = "Canvas/Tabs/Weapon";
inline constexpr const char* kArmorTab = "Canvas/Tabs/Armor";
inline constexpr const char* kHelmetTab = "Canvas/Tabs/Helmet";
inline constexpr const char* kBootsTab = "Canvas/Tabs/Boots";
inline constexpr const char* kCounter = "Canvas/Counter";
inline constexpr const char* kSell = "Canvas/Sell";
inline constexpr const char* kExpand = "Canvas/Expand";
inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kGrid = "Canvas/Grid/Viewport/Content";
// The grid's n-th item tile and n-th empty slot.
inline std::string ItemTile(int n) { return std::string(kGrid) + "/Item" + std::to_string(n); }
inline std::string EmptyTile(int n) { return std::string(kGrid) + "/Empty" + std::to_string(n); }
}  // namespace inventory_paths

void BuildInventoryScene();
