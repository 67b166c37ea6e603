#pragma once
// The game's built-in calendar: the event schedule, the dated dark-light banners, the battle-pass seasons and the
// monthly login rewards. Every player-state object builds its own copies when it is made; they are never saved.
// Every dated entry lies between June 1 and October 7, 2022.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/modes/event_info_class.h"
#include "economy/battle_pass.h"
#include "economy/summon_banner_info.h"

namespace content_tables {

// The sixteen events in schedule order, each reset (no tokens, stars [1, 0 x 10], no shop stock).
std::vector<std::shared_ptr<EventInfoClass>> BuildEventSchedule();
// The four dated dark-light selection banners.
std::vector<std::shared_ptr<SummonBannerInfo>> BuildDarkLightSummonBanners();
// The four seasons, each with its free, premium and dark-light tracks of 30 rewards, at level 1 with 0 stars.
std::vector<std::shared_ptr<BattlePass>> BuildBattlePassSeasons();
// The 35 login rewards by day of the month's daily resets: 28 rewards, then 7 empty entries ("", 0).
std::vector<std::pair<std::string, int>> BuildMonthlyLoginRewards();

// A copy of a season that shares nothing with it (its rewards are new objects too), so the player's progress
// in one account never reaches the table or another account.
std::shared_ptr<BattlePass> CopySeason(const BattlePass& season);

}  // namespace content_tables
