// The rollover check, the event refresh, inbox delivery and the running clock, all on an injected network clock
// in 2022.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/modes/event_info_class.h"
#include "core/clock_fixture.h"
#include "core/content_tables.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_banner_info.h"
#include "engine/log.h"
#include "engine/net/loopback_peers.h"
#include "engine/settings.h"
#include "heroes/character_card_instance.h"

using engine::DateTime;

namespace {

// Keeps the list's order, so comparisons against it check order as well as membership.
std::vector<std::string> Names(const EventInfoList& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e->name);
  return out;
}

}  // namespace

// Adds nothing to its base, which supplies the player, the injected network clock and the device
// clock. Each test calls MakeNewAccountSingleton itself before it touches player, so no progress
// carries over from another test.
class RolloverTest : public PlayerStateTest {};

// A time server on loopback that answers with the date it is set to.
class DatedTimeServer {
 public:
  explicit DatedTimeServer(DateTime now)
      : seconds_(Seconds(now)), server_([this](const std::vector<std::uint8_t>& request) {
          // The date is read anew for each request, so a call to Set shows from the next reply on
          // and the port stays the same.
          return std::optional(loopback::NtpServerReply(request, seconds_.load()));
        }) {}
  void Set(DateTime now) { seconds_ = Seconds(now); }
  std::string Setting() const { return "127.0.0.1:" + std::to_string(server_.port()); }

 private:
  // NTP seconds wrap every 2^32 s; the client reads them in the era that makes sense.
  static std::uint32_t Seconds(DateTime t) {
    // Ticks are 100 ns, hence 10,000,000 to the second. The cast keeps the low 32 bits: 15 June
    // 2100 10:00 is 6,325,725,600 s after the epoch and goes out as 2,030,758,304, while the 2022
    // dates still fit unwrapped.
    return static_cast<std::uint32_t>((t - DateTime::NtpEpoch()).ticks / 10'000'000);
  }
  // Atomic, so that Set may run while a reply is being built on another thread. It is declared
  // before server_ because members are built in this order and destroyed in reverse: the lambda in
  // server_ reads this value and must not outlive it.
  std::atomic<std::uint32_t> seconds_;
  loopback::UdpResponder server_;
};

// A server that is wrong once can leave period ends decades ahead. A plain test for "end has
// passed" would then hold back the monthly reset until 2100, so an end too far ahead has to count
// as expired too.
TEST_F(RolloverTest, PeriodEndsFromAWrongAnswerAreRolledOverByTheNextTrueOne) {
  DatedTimeServer server(DateTime(2100, 6, 15, 10, 0));
  TimeManagerScript::SetNetworkTimeSource(nullptr);  // the real query, to the server above
  engine::Settings s = engine::GetSettings();
  s.timeServer = server.Setting();
  // Has to live to the end of the test, since each check below asks the server again.
  engine::ScopedSettings scoped(s);
  TimeManagerScript::ForgetFailedQuery();
  MakeNewAccountSingleton();
  ASSERT_TRUE(player->CheckMissionTime());
  ASSERT_EQ(player->monthlyRewardsEndDate, DateTime(2100, 7, 1));

  server.Set(DateTime(2022, 6, 20, 10, 0));  // a Monday
  // All three resets run although the stored dates lie in the future: the month end is 78 years
  // ahead, and the daily and weekly set dates of 15 June 2100 belong to another day and another
  // week.
  ASSERT_TRUE(player->CheckMissionTime());
  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2022, 7, 1));
  EXPECT_EQ(player->currentTowerStage, 1);
  EXPECT_EQ(player->monthlyLoginDays, 1);  // the month starts again, then today's login
  EXPECT_EQ(player->dailyMissionSetDate, DateTime(2022, 6, 20, 10, 0));
  EXPECT_EQ(player->weeklyMissionSetDate, DateTime(2022, 6, 20, 10, 0));

  // A true month end within one month of the clock stays, so the next day's check runs only the daily reset.
  server.Set(DateTime(2022, 6, 21, 10, 0));
  ASSERT_TRUE(player->CheckMissionTime());
  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2022, 7, 1));
  // The daily reset adds one to the 1 from the day before. Had the month rolled over again, the
  // count would be back at 1.
  EXPECT_EQ(player->monthlyLoginDays, 2);
  // Monday the 20th and Tuesday the 21st share a week, so the weekly set date keeps Monday's time.
  EXPECT_EQ(player->weeklyMissionSetDate, DateTime(2022, 6, 20, 10, 0));
}

TEST_F(RolloverTest, ASavedPeriodEndMoreThanOnePeriodAheadCountsAsExpired) {
  MakeNewAccountSingleton();
  net.time().Set(DateTime(2022, 6, 15, 10, 0));
  ASSERT_TRUE(player->CheckMissionTime());
  // The first check already ran the daily reset for 15 June. The later checks stay on that day, so
  // a change in this count can come only from the monthly reset.
  const int loginDays = player->monthlyLoginDays;
  // Within one period of the clock: nothing rolls over again.
  player->weeklyMissionSetDate = DateTime(2022, 6, 19, 23, 0);  // the same week
  // The end of the current month as seen from 15 June, thus within one period. The weekly date
  // above is four days ahead of the clock, but still in its week, which is what counts there.
  player->monthlyRewardsEndDate = DateTime(2022, 7, 1);
  ASSERT_TRUE(player->CheckMissionTime());
  EXPECT_EQ(player->monthlyLoginDays, loginDays);
  EXPECT_EQ(player->weeklyMissionSetDate, DateTime(2022, 6, 19, 23, 0));
  // More than one period ahead: rolled over as an expired one would be.
  player->monthlyRewardsEndDate = DateTime(2022, 8, 1);
  ASSERT_TRUE(player->CheckMissionTime());
  // The new end is worked out from the clock and not from the stored value: 15 June gives 1 July,
  // whatever was saved.
  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2022, 7, 1));
  // The monthly reset sets the count to zero, and no daily reset follows on the same day to raise
  // it to 1.
  EXPECT_EQ(player->monthlyLoginDays, 0);
}

// A new account's month end is 1 January 2021, long past in June 2022, so one check has to run the
// monthly, weekly and daily resets and also pick up a season.
TEST_F(RolloverTest, FirstCheckOfANewAccountRunsEveryReset) {
  MakeNewAccountSingleton();
  net.time().Set(DateTime(2022, 6, 15, 10, 0));  // a Wednesday
  ASSERT_TRUE(player->CheckMissionTime());

  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2022, 7, 1));
  EXPECT_EQ(player->currentTowerStage, 1);
  ASSERT_TRUE(player->currentlyActiveBattlePass);
  EXPECT_EQ(player->currentlyActiveBattlePass->startDate, DateTime(2022, 6, 1));
  // The set dates take the clock's full time and not midnight; the comparison made later looks at
  // the calendar day or week.
  EXPECT_EQ(player->dailyMissionSetDate, DateTime(2022, 6, 15, 10, 0));
  EXPECT_EQ(player->weeklyMissionSetDate, DateTime(2022, 6, 15, 10, 0));
  EXPECT_EQ(player->dailyMissionList.size(), 9u);
  EXPECT_EQ(player->weeklyMissionList.size(), 9u);
  EXPECT_TRUE(player->arenaWeekFinished);
  EXPECT_TRUE(player->arenaDayFinished);
  EXPECT_TRUE(player->showDailyLoginPopup);
  // The monthly reset sets the count to 0 first, then the daily reset hands out day 1's reward and
  // raises the count to 1.
  EXPECT_EQ(player->monthlyLoginDays, 1);
  EXPECT_EQ(player->arenaTickets, 10);
  ASSERT_EQ(player->inboxItemList.size(), 1u);
  const auto& reward = *player->inboxItemList[0];
  EXPECT_EQ(reward.itemName, "Monthly Login Reward");
  EXPECT_EQ(reward.rewardName, "Gems");
  EXPECT_EQ(reward.count, 500);
  EXPECT_EQ(reward.description, "Here's your monthly login reward for June day 1");
  EXPECT_EQ(reward.expirationDate, DateTime(2099, 1, 1));
  // The login reward goes straight into the inbox and is marked as delivered, without waiting for
  // DeliverInboxItems.
  EXPECT_TRUE(reward.itemDeliveredToInbox);
  EXPECT_TRUE(SaveExists());
  EXPECT_TRUE(player->onlineTimeAcquired);
  // A successful check also starts the running clock at the network time, with no frame time
  // gathered yet.
  EXPECT_EQ(player->offlineTimeTrack, DateTime(2022, 6, 15, 10, 0));
  EXPECT_EQ(player->timeElapsed, 0.0f);
}

TEST_F(RolloverTest, WithoutNetworkTimeNothingChanges) {
  MakeNewAccountSingleton();
  net.time().Fail();
  engine::LogCapture log;
  EXPECT_FALSE(player->CheckMissionTime());
  EXPECT_TRUE(log.HasDebug("check mission time wasnt able to get internet time"));
  // Still the value a new account starts with. It has long expired, so a check that went on
  // without a time would have changed it.
  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2021, 1, 1));
  EXPECT_TRUE(player->dailyMissionList.empty());
  EXPECT_FALSE(player->currentlyActiveBattlePass);
  EXPECT_FALSE(SaveExists());
  EXPECT_FALSE(player->onlineTimeAcquired);
  // A failed query answers with NtpEpoch, and the running clock takes this over as long as no true
  // time was ever obtained. The flag above, not the clock's value, tells whether the time can be
  // used.
  EXPECT_EQ(player->offlineTimeTrack, DateTime::NtpEpoch());

  EXPECT_FALSE(player->CheckEventEndTime());
  EXPECT_TRUE(log.HasDebug("event end time wasnt able to get internet time"));
  EXPECT_TRUE(player->currentlyActiveEventList.empty());
}

// The daily reset depends on the date with its year, not on hours passed: one minute across
// midnight is enough, nearly 23 hours within a day are not, and the same day and month a year
// later is a new day.
TEST_F(RolloverTest, DailyResetFollowsTheCalendarDate) {
  struct Case {
    const char* what;
    DateTime last, now;
    bool reset;
  } cases[] = {
      {"later the same day", DateTime(2022, 6, 15, 1), DateTime(2022, 6, 15, 23, 59), false},
      {"the next day", DateTime(2022, 6, 15, 23, 59), DateTime(2022, 6, 16), true},
      {"a year later to the day", DateTime(2021, 6, 15, 10), DateTime(2022, 6, 15, 12), true},
      {"a new account on 1 January", DateTime(2021, 1, 1), DateTime(2022, 1, 1, 8), true},
  };
  for (const auto& c : cases) {
    MakeNewAccountSingleton();
    player->dailyMissionSetDate = c.last;
    player->weeklyMissionSetDate = c.now;  // no weekly reset in the way
    player->monthlyRewardsEndDate = DateTime(2030, 1, 1);
    // Cleared for each case, so that SaveExists below reports on this check and not on an earlier
    // save.
    std::filesystem::remove(SavePath());
    net.time().Set(c.now);
    ASSERT_TRUE(player->CheckMissionTime()) << c.what;
    // A new account has no daily missions, so a filled list shows that the daily reset ran.
    EXPECT_EQ(!player->dailyMissionList.empty(), c.reset) << c.what;
    EXPECT_EQ(player->dailyMissionSetDate, c.reset ? c.now : c.last) << c.what;
    // A check that changed nothing does not save.
    EXPECT_EQ(SaveExists(), c.reset || player->currentlyActiveBattlePass != nullptr) << c.what;
  }
}

// The reset lifts each of these counters to a floor and never lowers one: 1 for the stage clears
// and the mine, 10 for tickets and shards. So 3 tickets become 10, while 12 stay 12 and are not
// cut back or added to.
TEST_F(RolloverTest, DailyCountersRiseOnlyWhereTheRuleSays) {
  MakeNewAccountSingleton();
  struct Counters {
    int gold, xp, mine, tickets, shards;
  };
  const Counters before[] = {{0, 0, 0, 3, 0}, {5, 2, 2, 12, 15}};
  const Counters after[] = {{1, 1, 1, 10, 10}, {5, 2, 2, 12, 15}};
  for (int i = 0; i < 2; ++i) {
    player->dailyGoldStageClears = before[i].gold;
    player->dailyXPStageClears = before[i].xp;
    player->magicMineEntries = before[i].mine;
    player->arenaTickets = before[i].tickets;
    player->starShardEntries = before[i].shards;
    // Filled again in each round, because the reset of the round before emptied it; the same holds
    // for the ads, the claimed flag and both shops below.
    player->starShardClears["starShardFenko"] = 2;
    player->dailyStaminaAds = 3;
    player->dailyTotalClaimed = true;
    player->GoldShopItems.push_back(std::make_shared<ShopItemInstance>());
    player->GemShopItems.push_back(std::make_shared<ShopItemInstance>());
    player->DailyResetStuff();
    EXPECT_EQ(player->dailyGoldStageClears, after[i].gold);
    EXPECT_EQ(player->dailyXPStageClears, after[i].xp);
    EXPECT_EQ(player->magicMineEntries, after[i].mine);
    EXPECT_EQ(player->arenaTickets, after[i].tickets);
    EXPECT_EQ(player->starShardEntries, after[i].shards);
    EXPECT_TRUE(player->starShardClears.empty());
    EXPECT_EQ(player->dailyStaminaAds, 0);
    EXPECT_FALSE(player->dailyTotalClaimed);
    EXPECT_TRUE(player->GoldShopItems.empty());
    EXPECT_TRUE(player->GemShopItems.empty());
  }
}

// The reward follows the number of resets this month. From 1 June to 4 June only one reset runs,
// so the count goes from 1 to 2 and the player gets day 2's reward, not day 4's.
TEST_F(RolloverTest, LoginRewardsCountDailyResetsNotCalendarDays) {
  MakeNewAccountSingleton();
  player->monthlyRewardsEndDate = DateTime(2022, 7, 1);
  player->dailyMissionSetDate = DateTime(2022, 6, 1, 9);
  player->weeklyMissionSetDate = DateTime(2022, 6, 1, 9);
  player->monthlyLoginDays = 1;
  // Two days skipped: the second reset of the month still gives day 2's reward.
  net.time().Set(DateTime(2022, 6, 4, 9));
  ASSERT_TRUE(player->CheckMissionTime());
  // One entry for three days passed: skipped days are not made up for.
  ASSERT_EQ(player->inboxItemList.size(), 1u);
  EXPECT_EQ(player->inboxItemList[0]->rewardName, "Stamina");
  EXPECT_EQ(player->inboxItemList[0]->count, 100);
  EXPECT_EQ(player->inboxItemList[0]->description, "Here's your monthly login reward for June day 2");
  EXPECT_EQ(player->monthlyLoginDays, 2);

  // From the 29th reset on nothing is handed out, and the count goes on.
  for (int days : {28, 29, 34}) {
    player->inboxItemList.clear();
    // The count holds the resets already done, so 28 here makes the next call the 29th reset.
    player->monthlyLoginDays = days;
    player->DailyResetStuff();
    EXPECT_TRUE(player->inboxItemList.empty()) << days;
    EXPECT_EQ(player->monthlyLoginDays, days + 1);
  }
  // 27 resets done makes this the 28th, the last one with a reward.
  player->monthlyLoginDays = 27;
  player->GetMonthlyLoginReward();
  ASSERT_EQ(player->inboxItemList.size(), 1u);
  EXPECT_EQ(player->inboxItemList[0]->rewardName, "RainbowCharacter");
  EXPECT_EQ(player->inboxItemList[0]->count, 2);

  player->inboxItemList.clear();
  player->monthlyLoginDays = 4;
  // Hands out the next reward and raises the count in one call, here from 4 to 5, with no date
  // looked at.
  player->NextDayRewardTrigger();
  EXPECT_EQ(player->inboxItemList.size(), 1u);
  EXPECT_EQ(player->monthlyLoginDays, 5);
}

// The order of the resets matters here. Were the daily one first, the player would get day 26's
// reward and the monthly reset would then wipe the count to 0; month first gives day 1's reward
// and a count of 1.
TEST_F(RolloverTest, TheFirstOfTheMonthResetsTheCalendarBeforeTheDay) {
  MakeNewAccountSingleton();
  player->monthlyRewardsEndDate = DateTime(2022, 8, 1);
  player->dailyMissionSetDate = DateTime(2022, 7, 31, 20);
  player->weeklyMissionSetDate = DateTime(2022, 7, 31, 20);  // a Sunday
  player->monthlyLoginDays = 25;
  player->currentTowerStage = 9;
  // Five seconds past the stored month end, so the month has expired, and a new day and a new week
  // have begun as well.
  net.time().Set(DateTime(2022, 8, 1, 0, 0, 5));  // Monday
  ASSERT_TRUE(player->CheckMissionTime());
  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2022, 9, 1));
  EXPECT_EQ(player->currentTowerStage, 1);
  EXPECT_EQ(player->monthlyLoginDays, 1);
  ASSERT_EQ(player->inboxItemList.size(), 1u);
  EXPECT_EQ(player->inboxItemList[0]->description, "Here's your monthly login reward for August day 1");
  EXPECT_EQ(player->weeklyMissionList.size(), 9u);  // Sunday to Monday: the weekly reset too
  EXPECT_TRUE(player->arenaWeekFinished);

  // December rolls into the next year.
  player->monthlyRewardsEndDate = DateTime(2022, 12, 1);
  // The stored end of 1 December has passed, and the month after December has to become January of
  // 2023, not a month 13.
  net.time().Set(DateTime(2022, 12, 20));
  ASSERT_TRUE(player->CheckMissionTime());
  EXPECT_EQ(player->monthlyRewardsEndDate, DateTime(2023, 1, 1));
}

TEST_F(RolloverTest, WeeklyResetRenewsTheWeek) {
  MakeNewAccountSingleton();
  // One old mission in the list tells replacing from appending: appending would leave ten entries
  // with the old one in front.
  player->weeklyMissionList = {std::make_shared<Mission>()};
  player->weeklyTotalClaimed = true;
  player->ArenaShopItems.push_back(std::make_shared<ShopItemInstance>());
  player->WeeklyResetStuff();
  EXPECT_EQ(player->weeklyMissionList.size(), 9u);
  EXPECT_EQ(player->weeklyMissionList[0]->missionName, "Level up more");
  EXPECT_FALSE(player->weeklyTotalClaimed);
  EXPECT_TRUE(player->ArenaShopItems.empty());
  EXPECT_TRUE(player->arenaWeekFinished);
}

// Seasons are copied from the table when they start, rewards included, so progress on the active
// one can't leak into the table and show up in a later copy.
TEST_F(RolloverTest, SeasonsSwitchOnStrictDatesAndAreFreshCopies) {
  MakeNewAccountSingleton();
  const auto& table = player->battlePassList;
  ASSERT_EQ(table.size(), 4u);

  // The result says whether the active season changed, which is also true when one is dropped
  // without a successor.
  EXPECT_TRUE(player->CheckBattlePassExpiration(DateTime(2022, 6, 20)));
  auto june = player->currentlyActiveBattlePass;
  ASSERT_TRUE(june);
  EXPECT_NE(june, table[0]);
  // The reward items are copied too. A copy sharing them would mark rewards as claimed in the
  // table itself.
  EXPECT_NE(june->freeRewardTrackItems[0], table[0]->freeRewardTrackItems[0]);
  june->collectedStars = 70;
  june->premiumRewardTrackItems[0]->claimed = true;
  EXPECT_EQ(table[0]->collectedStars, 0);
  EXPECT_FALSE(table[0]->premiumRewardTrackItems[0]->claimed);

  // Its end instant: still running; any moment later it is dropped and July's taken.
  EXPECT_FALSE(player->CheckBattlePassExpiration(DateTime(2022, 7, 1)));
  EXPECT_EQ(player->currentlyActiveBattlePass, june);
  EXPECT_TRUE(player->CheckBattlePassExpiration(DateTime(2022, 7, 1, 0, 0, 1)));
  ASSERT_TRUE(player->currentlyActiveBattlePass);
  EXPECT_EQ(player->currentlyActiveBattlePass->startDate, DateTime(2022, 7, 1));
  EXPECT_EQ(player->currentlyActiveBattlePass->premiumRewardTrackItems[0]->secondaryName, "Wendel");

  // With none running, the instant where one ends and the next begins takes neither.
  player->currentlyActiveBattlePass.reset();
  // A season is taken only strictly between its start and end. At 1 August 00:00 July's has
  // reached its end and August's is not past its start, so a player without a season has none for
  // that instant.
  EXPECT_FALSE(player->CheckBattlePassExpiration(DateTime(2022, 8, 1)));
  EXPECT_FALSE(player->currentlyActiveBattlePass);
  // A season that ended is dropped even when none follows.
  EXPECT_TRUE(player->CheckBattlePassExpiration(DateTime(2022, 9, 10)));
  // The call before took September's season. On 2 October it has ended and the table holds nothing
  // later, so true stands for the drop alone.
  EXPECT_TRUE(player->CheckBattlePassExpiration(DateTime(2022, 10, 2)));
  EXPECT_FALSE(player->currentlyActiveBattlePass);
}

// Unlike seasons, events are not copied: the active list points at the schedule's own entries.
// Progress therefore lives in the schedule, and a run that starts must have it cleared.
TEST_F(RolloverTest, EventRefreshRetiresAndStartsScheduledRuns) {
  MakeNewAccountSingleton();
  net.time().Set(DateTime(2022, 6, 10));
  ASSERT_TRUE(player->CheckEventEndTime());
  // Both running events, in reverse schedule order; the schedule's own objects.
  EXPECT_EQ(Names(player->currentlyActiveEventList), (std::vector<std::string>{"Ysolde", "Brask"}));
  // Same pointer, not just an equal event.
  EXPECT_EQ(player->currentlyActiveEventList[1], player->eventInfoList[0]);
  EXPECT_TRUE(SaveExists());

  // Progress stays across refreshes while the event runs.
  player->currentlyActiveEventList[1]->eventTokens = 40;
  net.time().Set(DateTime(2022, 6, 15));  // Brask's end instant: it stays; Quorl's start instant: not yet
  ASSERT_TRUE(player->CheckEventEndTime());
  EXPECT_EQ(Names(player->currentlyActiveEventList), (std::vector<std::string>{"Ysolde", "Brask"}));
  EXPECT_EQ(player->currentlyActiveEventList[1]->eventTokens, 40);

  net.time().Set(DateTime(2022, 6, 15, 0, 0, 1));
  ASSERT_TRUE(player->CheckEventEndTime());
  // Ysolde keeps her place and Quorl is added behind her, so the order depends on what was already
  // running.
  EXPECT_EQ(Names(player->currentlyActiveEventList), (std::vector<std::string>{"Ysolde", "Quorl"}));

  // A second run of the same name replaces the ended one and starts reset.
  player->currentlyActiveEventList = {player->eventInfoList[0]};  // Brask, June run
  // Leftover tokens on the July run before it starts, to show that starting clears them. Running
  // events keep theirs, as the 40 above did.
  player->eventInfoList[6]->eventTokens = 99;
  net.time().Set(DateTime(2022, 7, 16));
  ASSERT_TRUE(player->CheckEventEndTime());
  EXPECT_EQ(Names(player->currentlyActiveEventList), (std::vector<std::string>{"Brask", "Wendel"}));
  // The names are equal, so only the pointer shows that the July run took the place of the June
  // run.
  EXPECT_EQ(player->currentlyActiveEventList[0], player->eventInfoList[6]);
  EXPECT_EQ(player->currentlyActiveEventList[0]->eventTokens, 0);

  net.time().Set(DateTime(2022, 10, 8));
  ASSERT_TRUE(player->CheckEventEndTime());
  EXPECT_TRUE(player->currentlyActiveEventList.empty());
}

// Delivery needs a network time obtained in this run and a date strictly after the running clock.
// A delivered gift stays in the queue, and its flag keeps it from being handed out twice.
TEST_F(RolloverTest, QueuedGiftsAreDeliveredOnceWhileTheirDateIsAhead) {
  MakeNewAccountSingleton();
  player->internalInboxToDeliverList.push_back(
      std::make_shared<InboxItem>("Old gift", "Gems", 5, "", "June 15, 2022"));  // equals the clock below
  {
    engine::LogCapture log;
    player->DeliverInboxItems();
    EXPECT_TRUE(log.HasDebug("Can acquire inbox items only when online offline time is "));
    EXPECT_TRUE(player->inboxItemList.empty());
  }
  net.time().Set(DateTime(2022, 6, 15));
  // Starts the running clock that delivery compares with; setting the network clock alone would
  // not be enough.
  player->GetOnlineDateTime();
  player->DeliverInboxItems();
  ASSERT_EQ(player->inboxItemList.size(), 2u);
  EXPECT_EQ(player->inboxItemList[0], player->internalInboxToDeliverList[0]);
  EXPECT_EQ(player->inboxItemList[0]->rewardName, "Gold");
  EXPECT_EQ(player->inboxItemList[1]->rewardName, "Gems");
  EXPECT_TRUE(player->internalInboxToDeliverList[0]->itemDeliveredToInbox);
  // The gift dated 15 June, the clock's own instant, is already too late. A new account brings the
  // two gifts before it, so this one is at index 2.
  EXPECT_FALSE(player->internalInboxToDeliverList[2]->itemDeliveredToInbox);
  EXPECT_EQ(player->internalInboxToDeliverList.size(), 3u);
  player->DeliverInboxItems();
  EXPECT_EQ(player->inboxItemList.size(), 2u);
}

TEST_F(RolloverTest, TheRunningClock) {
  MakeNewAccountSingleton();
  // Not obtained: frames do not move it.
  player->Update(5.0f);
  EXPECT_EQ(player->offlineTimeTrack, DateTime());
  EXPECT_EQ(player->timeElapsed, 0.0f);

  net.time().Set(DateTime(2022, 6, 15, 10));
  EXPECT_EQ(player->GetOnlineDateTime(), DateTime(2022, 6, 15, 10));
  player->Update(0.5f);
  player->Update(0.5f);
  // Frame time is gathered in timeElapsed and moved to the clock only once it exceeds one second.
  // 0.5 and 0.25 are exact in binary, so the sum is exactly 1.0 here.
  EXPECT_EQ(player->offlineTimeTrack, DateTime(2022, 6, 15, 10));  // exactly 1.0 s: not yet
  player->Update(0.25f);
  // The whole gathered 1.25 s is added, not one full second, so no time is lost when timeElapsed
  // goes back to zero.
  EXPECT_EQ(player->offlineTimeTrack, DateTime(2022, 6, 15, 10).AddSeconds(1.25));
  EXPECT_EQ(player->timeElapsed, 0.0f);

  // A lost packet after a good answer keeps the clock and the flag.
  net.time().Fail();
  // The caller sees the failure as NtpEpoch, but the running clock keeps its last good value,
  // unlike after a failure with no good answer before it.
  EXPECT_EQ(player->GetOnlineDateTime(), DateTime::NtpEpoch());
  EXPECT_TRUE(player->onlineTimeAcquired);
  EXPECT_EQ(player->offlineTimeTrack, DateTime(2022, 6, 15, 10).AddSeconds(1.25));
  EXPECT_FALSE(player->CheckMissionTime());
  // Works from the running clock, so an earlier good answer is enough. CheckMissionTime above asks
  // the network each time and gives up when that fails.
  EXPECT_TRUE(PlayerScript::FitsInCurrentTime(DateTime(2022, 6, 1), DateTime(2022, 7, 1)));
}

TEST_F(RolloverTest, EachFrameAlsoTicksStaminaOnTheDeviceClock) {
  MakeNewAccountSingleton();
  player->stamina = 50;
  player->hasNextStaminaIncrease = true;
  player->lastStaminaIncrease = device.clock().UtcNow().AddMinutes(-6);
  // The next increase was due one minute ago, so a single frame has to grant it.
  player->nextStaminaIncrease = device.clock().UtcNow().AddMinutes(-1);
  {
    engine::LogCapture log;
    player->Update(0.016f);  // no network time needed
    // The line is logged before the increase, hence the old value of 50.
    EXPECT_TRUE(log.HasDebug("Checking stam50 and 105 and "));
    EXPECT_GT(player->stamina, 50);
  }
  player->stamina = player->maxStamina;
  // Three days overdue on purpose: full stamina must stop the check by itself, before the due time
  // is looked at.
  player->nextStaminaIncrease = device.clock().UtcNow().AddDays(-3);
  engine::LogCapture log;
  player->Update(0.016f);
  EXPECT_FALSE(log.HasDebug("Checking stam"));
  EXPECT_EQ(player->stamina, player->maxStamina);
}

TEST_F(RolloverTest, FitsInCurrentTimeIsStrictAndNeedsNetworkTime) {
  MakeNewAccountSingleton();
  const auto& banners = player->darkLightSummonBannerList;
  auto offered = [&] {
    std::vector<std::string> names;
    for (const auto& b : banners)
      if (PlayerScript::FitsInCurrentTime(b->startDate, b->endDate)) names.push_back(b->name);
    return names;
  };
  // A fitting date alone is not enough: the flag for an obtained network time is still false, so
  // nothing is on offer.
  player->offlineTimeTrack = DateTime(2022, 6, 20);
  EXPECT_TRUE(offered().empty());  // no network time in this run yet

  net.time().Set(DateTime(2022, 7, 1));
  player->GetOnlineDateTime();
  // Both bounds are strict, so at the instant between two banners neither is offered; one second
  // later July's is.
  EXPECT_TRUE(offered().empty());  // June's end and July's start: neither
  net.time().Set(DateTime(2022, 7, 1, 0, 0, 1));
  player->GetOnlineDateTime();
  EXPECT_EQ(offered(), (std::vector<std::string>{"Mirkveil"}));
  net.time().Set(DateTime(2022, 10, 8));
  player->GetOnlineDateTime();
  EXPECT_TRUE(offered().empty());
}

TEST_F(RolloverTest, TheDailyLoginPopupOfThisCopyIsShown) {
  MakeNewAccountSingleton();
  auto* popup = engine::GameObject::Create("DailyLoginPopup");
  // Hidden first, so that finding it active below can only come from the reset.
  popup->SetActive(false);
  player->DailyLoginPopup = popup;
  player->DailyResetStuff();
  EXPECT_TRUE(popup->activeSelf());
}
