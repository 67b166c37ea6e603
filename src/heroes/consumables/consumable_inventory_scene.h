#pragma once
// Builds the consumables screen ("ConsumableInventoryScene"): resource bar, title, back button, a grid of one
// tile per stack (a line saying there are none while there are none), the info popup and the bottom menu.
#include <string>

#include "base/constants.h"

namespace consumables_paths {
inline const char* const kScene = Constants::ConsumableInventoryScene.c_str();
inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kGrid = "Canvas/Grid/Viewport/Content";
inline constexpr const char* kNoConsumables = "Canvas/NoConsumables";
inline constexpr const char* kPopup = "ConsumablePopups/InfoPopup/Popup";
inline constexpr const char* kPopupName = "ConsumablePopups/InfoPopup/Popup/Name";
inline constexpr const char* kPopupHolder = "ConsumablePopups/InfoPopup/Popup/ItemHolder";
// The grid's n-th tile.
inline std::string Tile(int n) { return std::string(kGrid) + "/Tile" + std::to_string(n); }
}  // namespace consumables_paths

void BuildConsumableInventoryScene();
