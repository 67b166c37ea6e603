#pragma once
// Fills a screen's monthly login popup: a calendar of the month's rewarded days drawn from the player state's
// monthly reward list, their claimed marks and the focus frame, the reset countdown, the help button with its
// popup, and the button that opens it.
#include <string>

#include "engine/object.h"

// Paths inside the popup given to the builder (prefix with the popup's own path).
namespace login_panel_paths {
inline constexpr const char* kDays = "Panel/Days";
std::string Day(int day);  // "Panel/Days/Day<day>", from 1
// Inside a day icon.
inline constexpr const char* kDayLabel = "Label";
inline constexpr const char* kDayReward = "Reward";
inline constexpr const char* kDayAmount = "Amount";
inline constexpr const char* kDayClaimed = "Claimed";
inline constexpr const char* kFocus = "Focus";  // under the icon of the day rewarded next
inline constexpr const char* kResetText = "Panel/ResetTime";
// What the countdown shows until the network clock runs.
inline constexpr const char* kResetPlaceholder = "--";
inline constexpr const char* kHelp = "Panel/Help";
inline constexpr const char* kClose = "Panel/Close";
// The help popup, a sibling of the panel's popup; full paths below its parent.
inline constexpr const char* kHelpPopup = "LoginHelpPopup";
inline constexpr const char* kHelpClose = "LoginHelpPopup/Panel/Close";
}  // namespace login_panel_paths

// popupRoot: a popup made by shell_widgets::MakeTextPopup (its panel is resized and its body replaced); the
// help popup is made beside it. loginButton: the button that opens it. Both get their listeners here.
void BuildLoginPanel(engine::GameObject* loginButton, engine::GameObject* popupRoot);
