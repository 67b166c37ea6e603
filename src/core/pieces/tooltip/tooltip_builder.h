#pragma once
// Builds the scene's copy of the tooltip: a root "Tooltip" drawn above everything, holding the hidden box
// "Tooltip/Box" with its title "Tooltip/Box/Title" and body "Tooltip/Box/Body".
#include "core/tooltip_manager_script.h"

namespace tooltip_paths {
inline constexpr const char* kRoot = "Tooltip";
inline constexpr const char* kBox = "Tooltip/Box";
inline constexpr const char* kTitle = "Tooltip/Box/Title";
inline constexpr const char* kBody = "Tooltip/Box/Body";
}  // namespace tooltip_paths

inline constexpr int kTooltipSortingOrder = 90;

TooltipManagerScript* BuildTooltip();
