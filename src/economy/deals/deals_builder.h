#pragma once
// Fills a screen's deals popup with the deal buttons and their pages, the countdown, and puts the badge on the
// deals button that opens it.
#include <string>

#include "engine/object.h"

// Paths inside the popup given to the builder (prefix with the popup's own path).
namespace deals_paths {
inline constexpr const char* kButtons = "Panel/Deals";
inline constexpr const char* kPages = "Panel/Pages";
inline constexpr const char* kTimeLeft = "Panel/TimeLeft";
inline constexpr const char* kClose = "Panel/Close";
// The deals, by their buttons' names (the keys of their seen flags), in order.
inline constexpr const char* kDeals[] = {"Deal_HeroShards", "Deal_ArenaShop", "Deal_EventShops"};
std::string DealButton(const char* deal);  // "Panel/Deals/<deal>"
std::string DealPage(const char* deal);    // "Panel/Pages/<deal>"
inline constexpr const char* kMark = "Mark";  // a deal button's "new" mark
// On the deals button.
inline constexpr const char* kBadge = "Badge";
}  // namespace deals_paths

// popupRoot: a popup made by shell_widgets::MakeTextPopup (its body is replaced); dealsButton: the button that
// opens it, which goes once the deals have ended. Both get their listeners here.
void BuildDealsPopup(engine::GameObject* dealsButton, engine::GameObject* popupRoot);
