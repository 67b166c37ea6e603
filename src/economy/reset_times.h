#pragma once
// The monthly reset countdown beside the missions' daily and weekly ones: the battle tower, the missions screen
// and the monthly login panel show it.
#include <string>

#include "engine/datetime.h"

// 00:00 UTC of the first day of the month after the clock's month.
engine::DateTime NextMonthlyReset(const engine::DateTime& clock);
// The time left until the next monthly reset on the running network clock, as the game writes remaining times
// ("12 d 3 h", "5 h 20 m"); empty without a player state.
std::string GetMonthlyResetTime();
