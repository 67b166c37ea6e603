/*
 * Derives what the popup shows from a mission list and the claimed flag of its total, without
 * changing either. The same completed and claimed flags drive the counts, the badge and the row
 * order, so these agree with one another. Null entries are skipped throughout.
 */
#include "economy/mission_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool Claimable(const Mission& m) { return m.missionCompleted && !m.missionRewardClaimed; }

// Five completed missions open a list's total.
constexpr int kMissionsForTotal = 5;

}  // namespace

int CountCompletedMissions(const MissionRows& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& m) { return m && m->missionCompleted; }));
}

int CountClaimableMissions(const MissionRows& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& m) { return m && Claimable(*m); }));
}

// With five missions completed, two of them claimed, and the total unclaimed, the badge reads 3 +
// 1 = 4.
int TotalTabBadgeCount(const MissionRows& list, bool totalClaimed) {
  return CountClaimableMissions(list) + (CanClaimMissionTotal(list, totalClaimed) ? 1 : 0);
}

bool CanClaimMissionTotal(const MissionRows& list, bool totalClaimed) {
  return !totalClaimed && CountCompletedMissions(list) >= kMissionsForTotal;
}

// One pass into three groups keeps the list order inside each. The rows share the missions with
// the list, so a claim made on a row reaches the player's own mission.
MissionRows MissionRowOrder(const MissionRows& list) {
  MissionRows claimable, open, claimed;
  for (const auto& m : list) {
    if (!m) continue;
    if (Claimable(*m)) {
      claimable.push_back(m);
    } else if (!m->missionCompleted) {
      open.push_back(m);
    } else {
      claimed.push_back(m);
    }
  }
  claimable.insert(claimable.end(), open.begin(), open.end());
  claimable.insert(claimable.end(), claimed.begin(), claimed.end());
  return claimable;
}

MissionIcon MissionIconFor(const std::string& missionName) {
  struct Named {
    std::string_view name;
    MissionIcon icon;
  };
  static constexpr std::array<Named, 14> kNamed{{
      {"Stonks", MissionIcon::Gold},
      {"Bigger stonks", MissionIcon::Gold},
      {"Daily shopper", MissionIcon::Gold},
      {"Gold grind", MissionIcon::Gold},
      {"Level up", MissionIcon::Book},
      {"Level up more", MissionIcon::Book},
      {"XP grind", MissionIcon::Book},
      {"Story Explorer", MissionIcon::Trophy},
      {"Story Enthusiast", MissionIcon::Trophy},
      {"Event Explorer", MissionIcon::Trophy},
      {"Event Enthusiast", MissionIcon::Trophy},
      {"Arena climb", MissionIcon::Trophy},
      {"Arena Enthusiast", MissionIcon::Trophy},
      {"AD Watcher", MissionIcon::Ad},
  }};
  MissionIcon icon = MissionIcon::Crown;
  for (const Named& n : kNamed)
    if (n.name == missionName) icon = n.icon;
  const std::string_view name = missionName;
  // The trailing space keeps a bare "XP grind" out of this test; the table covers it. "Level up
  // more" passes both and gets the book either way.
  if (name.starts_with("Level up ") || name.starts_with("XP grind ")) icon = MissionIcon::Book;
  if (name.starts_with("Gold grind ")) icon = MissionIcon::Gold;
  return icon;
}

engine::DateTime NextDailyReset(const engine::DateTime& clock) { return clock.Date().AddDays(1); }

engine::DateTime NextWeeklyReset(const engine::DateTime& clock) {
  // Counts days back to Monday with Sunday as 0: Sunday gives (0 + 6) % 7 = 6, Monday 0, Wednesday
  // 2. Going back that far and adding seven days lands on the coming Monday.
  const int sinceMonday = (clock.DayOfWeek() + 6) % 7;
  return clock.AddDays(-sinceMonday).Date().AddDays(7);
}
