#pragma once
// Fills a screen's notices popup with the notice buttons and their pages (the gem giveback placed here, the
// built-in notices made by the popup when it starts), puts the badge on the notices button and adds the
// personal-gift popup beside the notices popup.
#include <string>

#include "engine/object.h"

// Paths inside the popup given to the builder (prefix with the popup's own path).
namespace notices_paths {
inline constexpr const char* kButtons = "Panel/Buttons/Viewport/Content";
inline constexpr const char* kPages = "Panel/Pages";
inline constexpr const char* kClose = "Panel/Close";
// A notice's button and page, by its key.
std::string NoticeButton(const std::string& key);  // "Panel/Buttons/Viewport/Content/<key>"
std::string NoticePage(const std::string& key);    // "Panel/Pages/<key>"
inline constexpr const char* kMark = "Mark";        // a notice button's "new" mark
inline constexpr const char* kPageTitle = "Title";
inline constexpr const char* kPageText = "Text";
// On the giveback page.
inline constexpr const char* kGivebackSums = "Sums";
inline constexpr const char* kGivebackClaim = "Claim";
// On the notices button.
inline constexpr const char* kBadge = "Badge";
// The personal-gift popup, a sibling of the notices popup, and its buttons.
inline constexpr const char* kGiftPopup = "PersonalGiftPopup";
inline constexpr const char* kGiftRedeem = "Panel/Redeem";
inline constexpr const char* kGiftLater = "Panel/Close";
}  // namespace notices_paths

// popupRoot: a popup made by shell_widgets::MakeTextPopup (its panel is resized and its body replaced);
// noticesButton: the button that opens it. Both get their listeners here.
void BuildNoticesPopup(engine::GameObject* noticesButton, engine::GameObject* popupRoot);
