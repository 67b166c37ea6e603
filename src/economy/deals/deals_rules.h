#pragma once
// The deals' rules without their popup: the fixed end, the clock that measures it and the badge's test.
#include <string>
#include <vector>

#include "engine/datetime.h"

class PlayerScript;

namespace deals_rules {

// 00:00 UTC of "January 10, 2022".
engine::DateTime DealsEndDate();
// The running network clock once network time was had in this run, else the device's UTC clock.
engine::DateTime DealsNow(const PlayerScript& player);
// Past the end by that clock: the deals button goes.
bool DealsEnded(const PlayerScript& player);
// What is left until the end, measured by that clock ("3 d 4 h", "5 h 2 m", "42 min").
std::string DealsTimeLeft(const PlayerScript& player);
// Some deal button (by its object name, the key of its seen flag) was never clicked.
bool AnyDealUnseen(const std::vector<std::string>& buttonNames);

}  // namespace deals_rules
