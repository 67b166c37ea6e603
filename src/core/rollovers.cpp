// The rollover check (monthly, battle-pass season, daily and weekly resets), the event refresh and the delivery
// of queued inbox gifts, all on the network clock.
#include <algorithm>

#include "base/saturating.h"
#include "battle/modes/event_info_class.h"
#include "core/content_tables.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "engine/log.h"

// Fills the tables that the checks below read, so it has to run before them: with empty tables no
// season or event starts and no login gift is given. CheckMissionTime and CheckEventEndTime each
// ask for network time first and return false, with resets and events untouched, when there is
// none. The mission check goes through month, battle pass, day and week in that order, and the
// daily reset puts its login gift straight into the inbox. Queued gifts take another path:
// DeliverInboxItems judges them by the running clock instead of a new query.
void PlayerScript::BuildContentTables() {
  eventInfoList = content_tables::BuildEventSchedule();
  darkLightSummonBannerList = content_tables::BuildDarkLightSummonBanners();
  battlePassList = content_tables::BuildBattlePassSeasons();
  monthlyLoginRewardList = content_tables::BuildMonthlyLoginRewards();
}

bool PlayerScript::CheckMissionTime() {
  const engine::DateTime now = GetOnlineDateTime();
  if (now == engine::DateTime::NtpEpoch()) {
    engine::LogDebug("check mission time wasnt able to get internet time");
    return false;
  }

  // A saved period end more than one period past true network time can only come from a wrong answer (or a
  // hand-edited save); kept, it would hold the period for good, so it counts as expired.
  const bool monthFromTheFuture = monthlyRewardsEndDate > now.AddMonths(1);
  const bool dayFromTheFuture = dailyMissionSetDate > now.AddDays(1);
  const bool weekFromTheFuture = weeklyMissionSetDate > now.AddDays(7);

  // Comes before the daily reset, which uses monthlyLoginDays as an index: the first login of a
  // new month then gets entry 0. On 15 March the new end is 1 April.
  if (now > monthlyRewardsEndDate || monthFromTheFuture) {
    monthlyRewardsEndDate = engine::DateTime(now.Year(), now.Month(), 1).AddMonths(1);
    monthlyLoginDays = 0;
    currentTowerStage = 1;
    engine::LogDebug(monthlyRewardsEndDate.ToIsoString(), " <- new monthlyRewardsEndDate ->");
  }

  bool changed = CheckBattlePassExpiration(now);

  // The calendar date, year included: a return one year later to the day still gets its reset.
  if (dailyMissionSetDate.Date() != now.Date() || dayFromTheFuture) {
    // Set before DailyResetStuff, because the login gift's text takes its month from this date.
    dailyMissionSetDate = now;
    DailyResetStuff();
    changed = true;
  }

  // The weekly branch saves in any case, which covers the earlier changes too, so one pass calls
  // SavePlayer at most once.
  if (!TimeManagerScript::AreFallingInSameWeek(weeklyMissionSetDate, now, 1) || weekFromTheFuture) {
    weeklyMissionSetDate = now;
    WeeklyResetStuff();
    SavePlayer();
  } else if (changed) {
    SavePlayer();
  }

  // The query has just set the running clock. Seconds gathered before it would count twice: 0.8
  // pending plus a 0.3 frame would add 1.1.
  timeElapsed = 0.0f;
  return true;
}

// Returns true when the active pass was dropped or a new one was taken, which tells the caller to
// save. A pass still running is kept whatever the table holds.
bool PlayerScript::CheckBattlePassExpiration(engine::DateTime now) {
  bool changed = false;
  if (currentlyActiveBattlePass && currentlyActiveBattlePass->endDate < now) {
    currentlyActiveBattlePass.reset();
    changed = true;
  }
  if (currentlyActiveBattlePass) return changed;
  // Searched from the back, so the later entry wins where seasons overlap.
  for (auto it = battlePassList.rbegin(); it != battlePassList.rend(); ++it) {
    const auto& season = *it;
    if (season && season->startDate < now && season->endDate > now) {
      // A copy of the table's season: the player's progress lives in it, never in the table, so an account
      // made later on this object starts the season afresh.
      currentlyActiveBattlePass = content_tables::CopySeason(*season);
      return true;
    }
  }
  return changed;
}

void PlayerScript::DailyResetStuff() {
  dailyMissionList.clear();
  GoldShopItems.clear();
  GemShopItems.clear();
  // These counters are raised to a floor, not set: 4 arena tickets become 10, while 14 stay 14.
  if (dailyGoldStageClears == 0) dailyGoldStageClears = 1;
  if (dailyXPStageClears == 0) dailyXPStageClears = 1;
  if (magicMineEntries == 0) magicMineEntries = 1;
  if (arenaTickets < 10) arenaTickets = 10;
  if (starShardEntries < 10) starShardEntries = 10;
  starShardClears = StringMap<int>();
  dailyStaminaAds = 0;
  dailyTotalClaimed = false;
  showDailyLoginPopup = true;
  // The gift is taken before the day count goes up: a count of 0 hands out entry 0 as "day 1",
  // then becomes 1.
  GetMonthlyLoginReward();
  arenaDayFinished = true;
  saturating::AddTo(monthlyLoginDays, 1);
  if (engine::GameObject* popup = DailyLoginPopup.get()) popup->SetActive(true);
  MissionScript::AddNewDailies();
}

void PlayerScript::WeeklyResetStuff() {
  weeklyMissionList.clear();
  weeklyTotalClaimed = false;
  ArenaShopItems.clear();
  MissionScript::AddNewWeeklies();
  arenaWeekFinished = true;
}

void PlayerScript::GetMonthlyLoginReward() {
  // The count is a zero-based index, so day 29 is the last that can give a gift.
  if (monthlyLoginDays > 28 || monthlyLoginDays < 0) return;
  if (static_cast<std::size_t>(monthlyLoginDays) >= monthlyLoginRewardList.size()) return;
  const auto& [rewardName, count] = monthlyLoginRewardList[static_cast<std::size_t>(monthlyLoginDays)];
  if (rewardName.empty()) return;
  const std::string description = "Here's your monthly login reward for " +
                                  std::string(engine::MonthName(dailyMissionSetDate.Month())) + " day " +
                                  std::to_string(monthlyLoginDays + 1);
  DeliverItemToInbox(std::make_shared<InboxItem>("Monthly Login Reward", rewardName, count, description,
                                                 "January 1, 2099"));
}

// Hands out the current entry and moves the count on without touching dailyMissionSetDate, so the
// next daily reset gives the entry after it.
void PlayerScript::NextDayRewardTrigger() {
  GetMonthlyLoginReward();
  saturating::AddTo(monthlyLoginDays, 1);
}

bool PlayerScript::CheckEventEndTime() {
  const engine::DateTime now = GetOnlineDateTime();
  if (now == engine::DateTime::NtpEpoch()) {
    engine::LogDebug("event end time wasnt able to get internet time");
    return false;
  }
  // Walks backwards so that an erase shifts only entries already visited.
  for (auto i = currentlyActiveEventList.size(); i-- > 0;) {
    const auto& e = currentlyActiveEventList[i];
    if (!e || e->endDate < now) currentlyActiveEventList.erase(currentlyActiveEventList.begin() + static_cast<long>(i));
  }
  for (auto it = eventInfoList.rbegin(); it != eventInfoList.rend(); ++it) {
    const auto& scheduled = *it;
    if (!scheduled || !(scheduled->startDate < now && scheduled->endDate > now)) continue;
    // Matched by name, not by pointer, so a second schedule entry with a running event's name is
    // not started beside it.
    const bool running = std::any_of(currentlyActiveEventList.begin(), currentlyActiveEventList.end(),
                                     [&](const auto& e) { return e && e->name == scheduled->name; });
    if (running) continue;
    scheduled->InitializeEvent();
    // The active list shares the schedule's own object, unlike the battle pass, which is copied.
    currentlyActiveEventList.push_back(scheduled);
  }
  SavePlayer();
  return true;
}

void PlayerScript::DeliverInboxItems() {
  if (!onlineTimeAcquired) {
    engine::LogDebug("Can acquire inbox items only when online offline time is ", offlineTimeTrack.ToIsoString());
    return;
  }
  std::vector<std::shared_ptr<InboxItem>> due;
  // Delivered items stay in this list; their flag keeps them from being delivered again.
  for (const auto& item : internalInboxToDeliverList)
    if (item && !item->itemDeliveredToInbox && item->expirationDate > offlineTimeTrack) due.push_back(item);
  for (const auto& item : due) DeliverItemToInbox(item);
}

// Sets the flag on the shared item itself, so the queue sees it too. It does not check for
// duplicates: passing the same item twice lists it twice.
void PlayerScript::DeliverItemToInbox(const std::shared_ptr<InboxItem>& inboxItem) {
  if (!inboxItem) return;
  inboxItemList.push_back(inboxItem);
  inboxItem->itemDeliveredToInbox = true;
}

// Drops the result: without network time the resets simply wait for a later call.
void PlayerScript::CheckMissions() { CheckMissionTime(); }
