#pragma once
// Fills a screen's inbox popup with the scrolled rows, the claim-all button and an empty-inbox line, and puts the
// count badge on the inbox button. The popup's own close and the button that opens it keep their listeners.
#include <string>

#include "engine/object.h"

// Paths inside the popup given to the builder (prefix with the popup's own path).
namespace inbox_paths {
inline constexpr const char* kRows = "Panel/Rows/Viewport/Content";
inline constexpr const char* kClaimAll = "Panel/ClaimAll";
inline constexpr const char* kEmpty = "Panel/Empty";
inline constexpr const char* kClose = "Panel/Close";
// A row under kRows, by its place in the list as last rebuilt (from 0), and its parts.
std::string Row(int index);  // "Panel/Rows/Viewport/Content/Row<index>"
inline constexpr const char* kRowName = "Name";
inline constexpr const char* kRowDescription = "Description";
inline constexpr const char* kRowCount = "Count";
inline constexpr const char* kRowReward = "Reward";
inline constexpr const char* kRowClaim = "Claim";
// On the inbox button.
inline constexpr const char* kBadge = "Badge";
}  // namespace inbox_paths

// popupRoot: a popup made by shell_widgets::MakeTextPopup (its panel is resized and its body replaced).
void BuildInboxPopup(engine::GameObject* inboxButton, engine::GameObject* popupRoot);
