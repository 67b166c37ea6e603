#pragma once
// Fills a screen's missions popup: the four tabs with their badges, the daily and weekly total bars with their
// claim buttons and reset countdowns, the scrolled mission rows, and the badge on the button that opens it.
#include <string>

#include "engine/object.h"

// Paths inside the popup given to the builder (prefix with the popup's own path).
namespace missions_paths {
inline constexpr const char* kTabDaily = "Panel/Tabs/Daily";
inline constexpr const char* kTabWeekly = "Panel/Tabs/Weekly";
inline constexpr const char* kTabCampaign = "Panel/Tabs/Campaign";
inline constexpr const char* kTabChallenge = "Panel/Tabs/Challenge";
// Inside a tab.
inline constexpr const char* kTabFocus = "Focus";
inline constexpr const char* kTabBadge = "Badge";
inline constexpr const char* kDailyTotal = "Panel/DailyTotal";
inline constexpr const char* kWeeklyTotal = "Panel/WeeklyTotal";
// Inside a total bar.
inline constexpr const char* kTotalBar = "Bar";
inline constexpr const char* kTotalCount = "Count";
inline constexpr const char* kTotalClaim = "Claim";
inline constexpr const char* kTotalTimeLeft = "TimeLeft";
// What a countdown shows until the network clock runs.
inline constexpr const char* kTimeLeftPlaceholder = "--";
inline constexpr const char* kList = "Panel/Rows";  // the scroll view
inline constexpr const char* kRows = "Panel/Rows/Viewport/Content";
inline constexpr const char* kClose = "Panel/Close";
// A row, named by its mission's name, and its parts.
std::string Row(const std::string& missionName);  // "Panel/Rows/Viewport/Content/<name>"
inline constexpr const char* kRowIcon = "Icon";
inline constexpr const char* kRowName = "Name";
inline constexpr const char* kRowDescription = "Description";
inline constexpr const char* kRowProgress = "Progress";
inline constexpr const char* kRowProgressText = "ProgressText";
inline constexpr const char* kRowStars = "Stars";
inline constexpr const char* kRowStarsCount = "Stars/Count";
inline constexpr const char* kRowOpen = "Open";
inline constexpr const char* kRowOpenReward = "Open/Reward";
inline constexpr const char* kRowOpenAmount = "Open/Amount";
inline constexpr const char* kRowCompleted = "Completed";
inline constexpr const char* kRowCompletedReward = "Completed/Reward";
inline constexpr const char* kRowCompletedAmount = "Completed/Amount";
inline constexpr const char* kRowClaim = "Completed/Claim";
inline constexpr const char* kRowClaimed = "Claimed";
// The row icons' and reward icons' pictures.
inline constexpr const char* kGoldIcon = "missions/Gold";
inline constexpr const char* kTrophyIcon = "missions/Trophy";
inline constexpr const char* kCrownIcon = "missions/Crown";
inline constexpr const char* kAdIcon = "missions/Ad";
inline constexpr const char* kBookIcon = "missions/Book";
inline constexpr const char* kGoldReward = "currencies/Gold";
inline constexpr const char* kGemReward = "currencies/Gems";
// On the button that opens the popup.
inline constexpr const char* kBadge = "Badge";
}  // namespace missions_paths

// popupRoot: a popup made by shell_widgets::MakeTextPopup (its panel is resized and its body replaced; its close
// button keeps its listener); missionsButton: the button that opens it, which carries the screen's component so
// its badge is counted while the popup is closed.
void BuildMissionsPopup(engine::GameObject* missionsButton, engine::GameObject* popupRoot);
