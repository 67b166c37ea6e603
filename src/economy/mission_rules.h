#pragma once
// What the missions popup shows, stated without a scene: the order of the rows, the badge counts, the totals'
// state, the row icons and the reset instants its countdowns count to.
#include <memory>
#include <string>
#include <vector>

#include "economy/mission.h"
#include "engine/datetime.h"

using MissionRows = std::vector<std::shared_ptr<Mission>>;

// Completed missions, claimed or not.
int CountCompletedMissions(const MissionRows& list);
// Completed missions whose reward is still to be claimed.
int CountClaimableMissions(const MissionRows& list);
// A daily or weekly tab's badge: its claimable missions, plus one for the total while five or more missions are
// completed and the total is unclaimed.
int TotalTabBadgeCount(const MissionRows& list, bool totalClaimed);
// The total of a list can be claimed: five or more missions completed and not claimed yet.
bool CanClaimMissionTotal(const MissionRows& list, bool totalClaimed);
// The rows in the order the popup lists them: claimable first, then open, then claimed, each group in list order.
MissionRows MissionRowOrder(const MissionRows& list);

enum class MissionIcon { Gold, Trophy, Crown, Ad, Book };
// The icon by the mission's name: the daily and weekly names by table, the numbered challenge series ("Level up
// 3", "XP grind 2", "Gold grind 5") by their prefix, the crown for every other name.
MissionIcon MissionIconFor(const std::string& missionName);

// The next midnight after the clock, and the next Monday 00:00 (a week later on a Monday).
engine::DateTime NextDailyReset(const engine::DateTime& clock);
engine::DateTime NextWeeklyReset(const engine::DateTime& clock);
