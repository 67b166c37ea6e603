#pragma once
// Fills a screen's battle-pass popup with the pass panel (level, bars, time left, level purchase and the three
// tracks of slots with the level markers) and puts the badge on the entry button that opens it.
#include "engine/object.h"

// Paths inside the popup given to the builder (prefix with the popup's own path).
namespace battle_pass_paths {
inline constexpr const char* kLevel = "Panel/Level";
inline constexpr const char* kStarsBar = "Panel/StarsBar";
inline constexpr const char* kTimeLeft = "Panel/TimeLeft";
inline constexpr const char* kBuyLevel = "Panel/BuyLevel";
inline constexpr const char* kClose = "Panel/Close";
inline constexpr const char* kContent = "Panel/Tracks/Viewport/Content";
inline constexpr const char* kTotalBar = "Panel/Tracks/Viewport/Content/TotalBar";
inline constexpr const char* kMarkers = "Panel/Tracks/Viewport/Content/Markers";
inline constexpr const char* kFree = "Panel/Tracks/Viewport/Content/FreeRewardPanel";
inline constexpr const char* kPremium = "Panel/Tracks/Viewport/Content/PremiumRewardPanel";
inline constexpr const char* kDarkLight = "Panel/Tracks/Viewport/Content/DarkLightRewardPanel";
// Inside a track: the slot of a level (from 1), and its parts.
std::string Slot(const char* track, int level);
inline constexpr const char* kSlotCount = "Count";
inline constexpr const char* kSlotClaimed = "Claimed";
// On the entry button.
inline constexpr const char* kBadge = "Badge";
}  // namespace battle_pass_paths

// popupRoot: a popup made by shell_widgets::MakeTextPopup (its panel is resized and its body replaced);
// entryButton: the button that opens it, which is hidden while no season runs.
void BuildBattlePassPanel(engine::GameObject* entryButton, engine::GameObject* popupRoot);
