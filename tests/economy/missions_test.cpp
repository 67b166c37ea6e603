// The mission claim and the missions popup: the claim's refusals, grant, pass stars and save; the row order,
// badge counts, icons and countdowns as rules; and the popup in the lobby headless, rows rebuilt after a claim.
#include <filesystem>
#include <string>
#include <vector>

#include "core/lobby/lobby_scene.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "economy/battle_pass.h"
#include "economy/economy_fixture.h"
#include "economy/mission_rules.h"
#include "economy/mission_script.h"
#include "economy/missions/missions_builder.h"
#include "economy/reset_times.h"
#include "engine/back.h"
#include "engine/style.h"

namespace mp = missions_paths;

namespace {

// Finds a mission by exact name and returns the live object from the list, so a change made
// through the reference is a change to that mission. When the name is missing, the test is marked
// failed but goes on: the caller gets a static blank mission, which keeps whatever is written to
// it for later lookups in the same run.
Mission& Named(const MissionList& list, const std::string& name) {
  for (const auto& m : list)
    if (m->missionName == name) return *m;
  ADD_FAILURE() << "no mission " << name;
  static Mission none;
  return none;
}

// Writes the finished state straight into the mission without going through the code that counts
// progress. The amount and the flag are set together so that progress text and claim checks agree.
// With the default argument the mission is completed but unclaimed, which is the claimable state.
void Complete(Mission& m, bool claimed = false) {
  m.currentAmount = m.requiredAmount;
  m.missionCompleted = true;
  m.missionRewardClaimed = claimed;
}

// ---- the claim ----

class MissionClaimTest : public EconomyTest {
 protected:
  // Runs after the base setup: the dailies are added to the player the fixture made. The save file
  // is removed last, so that a file found later must have been written by the claim under test.
  void SetUp() override {
    EconomyTest::SetUp();
    MissionScript::AddNewDailies();
    std::filesystem::remove(SaveSystem::GetSaveFilePath());
  }
  // Checks only that the file exists, not when it was written. A test that looks for a second save
  // has to delete the file first.
  static bool Saved() { return std::filesystem::exists(SaveSystem::GetSaveFilePath()); }
};

// Follows one claim through its effects: gems, stars on the active pass, the claimed flag, the
// screen's refresh flag and the file on disk. The amounts are read back from the save too, which
// shows that the save comes after both the gems and the stars were added.
TEST_F(MissionClaimTest, AClaimPaysAddsItsStarsToTheRunningSeasonAndSavesOnce) {
  // A copy of the first pass, so the stars land on this object and not on the entry in the
  // player's list. The test and the player share the copy, which is why the stars can be read
  // through either.
  auto season = std::make_shared<BattlePass>(*player->battlePassList.front());
  player->currentlyActiveBattlePass = season;
  auto* screen = engine::GameObject::Create("Missions")->AddComponent<MissionScript>();
  MissionScript::Instance = screen;
  // Starts as true so that the claim has something to clear; a screen already waiting for a
  // rebuild would make the later check pass by itself.
  screen->missionUIRefreshed = true;
  Mission& summoner = Named(player->dailyMissionList, "Daily summoner");  // 50 gems, 10 stars
  Complete(summoner);
  const int gems = player->diamonds, stars = season->collectedStars;

  MissionScript::AwardMissionReward(summoner);
  EXPECT_EQ(player->diamonds, gems + 50);
  EXPECT_EQ(season->collectedStars, stars + 10);
  EXPECT_TRUE(summoner.missionRewardClaimed);
  EXPECT_FALSE(screen->missionUIRefreshed) << "the screen rebuilds on its next frame";
  ASSERT_TRUE(Saved());
  auto saved = SaveSystem::LoadPlayer().data;
  EXPECT_EQ(saved->diamonds, gems + 50);
  EXPECT_EQ(saved->currentlyActiveBattlePass->collectedStars, stars + 10);

  // A second claim of the same mission pays nothing and writes nothing.
  std::filesystem::remove(SaveSystem::GetSaveFilePath());
  // The mission is still completed and differs from the first time only by its claimed flag, so
  // that flag alone must stop the second payment. The save file was deleted just before, so a new
  // one would betray a write.
  MissionScript::AwardMissionReward(summoner);
  EXPECT_EQ(player->diamonds, gems + 50);
  EXPECT_EQ(season->collectedStars, stars + 10);
  EXPECT_FALSE(Saved());
  // Instance is static and outlives the test body, so it is cleared here to keep this screen from
  // being carried into the next test.
  MissionScript::Instance.reset();
}

// The reward and the stars are separate steps: a null active pass must skip the stars without
// stopping the gold, the claimed flag or the save.
TEST_F(MissionClaimTest, WithoutASeasonTheRewardIsStillPaidAndTheStarsDropped) {
  player->currentlyActiveBattlePass = nullptr;
  Mission& stonks = Named(player->dailyMissionList, "Stonks");  // 500 gold
  Complete(stonks);
  const int gold = player->gold;
  MissionScript::AwardMissionReward(stonks);
  EXPECT_EQ(player->gold, gold + 500);
  EXPECT_TRUE(stonks.missionRewardClaimed);
  EXPECT_TRUE(Saved());
}

// Covers two different refusals. The first mission has not reached its amount; the second is
// completed but names a reward type the claim does not know. Both must leave the claimed flag, the
// currencies, the stars and the disk untouched.
TEST_F(MissionClaimTest, OpenMissionsAndUnknownRewardsAreRefusedWithoutASave) {
  auto season = std::make_shared<BattlePass>(*player->battlePassList.front());
  player->currentlyActiveBattlePass = season;
  Mission& open = Named(player->dailyMissionList, "Level up");
  open.currentAmount = 3;  // of 4
  // A local mission that is in none of the player's lists. The claim works on the mission it is
  // handed, so this is enough to reach the check of the reward type.
  Mission odd("Odd", "goldEarned", 1, "NoSuchReward", 5, "{0}", 0, 3);
  Complete(odd);
  const int gold = player->gold, gems = player->diamonds;
  for (Mission* m : {&open, &odd}) {
    SCOPED_TRACE(m->missionName);
    MissionScript::AwardMissionReward(*m);
    EXPECT_FALSE(m->missionRewardClaimed);
  }
  // Refusing an unknown reward must not consume the mission: it stays completed and unclaimed.
  EXPECT_TRUE(odd.missionCompleted) << "still claimable";
  EXPECT_EQ(player->gold, gold);
  EXPECT_EQ(player->diamonds, gems);
  EXPECT_EQ(season->collectedStars, 0);
  EXPECT_FALSE(Saved());
}

// ---- the rules ----

MissionRows Dailies() { return MissionScript::GetDailyMissions(); }

// The missions are completed out of list order on purpose: Stonks (index 1) is claimed before
// Level up (index 0), yet Level up comes first among the claimed rows. Within each group the
// position in the list decides, not the time of completion.
TEST(MissionRules, RowsGoClaimableThenOpenThenClaimedEachInListOrder) {
  MissionRows list = Dailies();
  Complete(*list[1], true);   // Stonks claimed
  Complete(*list[4]);         // XP grind claimable
  Complete(*list[0], true);   // Level up claimed
  Complete(*list[7]);         // Daily shopper claimable
  std::vector<std::string> names;
  for (const auto& m : MissionRowOrder(list)) names.push_back(m->missionName);
  EXPECT_EQ(names, (std::vector<std::string>{"XP grind", "Daily shopper", "Story Explorer", "Event Explorer",
                                             "Gold grind", "Arena climb", "Daily summoner", "Level up", "Stonks"}));
}

// The badge is the number of completed but unclaimed missions, plus one while the total reward can
// be claimed. With seven completed and two claimed that is 5 + 1 = 6, and 5 once the total is
// taken. The total opens at five completed missions, and claimed ones still count towards it.
TEST(MissionRules, BadgeCountsAndTheTotal) {
  struct Case {
    const char* what;
    int completed, claimed;
    bool totalClaimed;
    int badge;
    bool totalOpen;
  };
  const Case cases[] = {
      {"seven completed, two claimed, total open", 7, 2, false, 6, true},
      {"exactly four completed: no total yet", 4, 0, false, 4, false},
      {"five completed", 5, 0, false, 6, true},
      {"after the total claim only the unclaimed count", 7, 2, true, 5, false},
      {"nothing done", 0, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionRows list = Dailies();
    // The first missions in the list are completed, and the first few of those are also claimed,
    // so a case needs claimed to be no larger than completed.
    for (int i = 0; i < c.completed; ++i) Complete(*list[i], i < c.claimed);
    EXPECT_EQ(CountCompletedMissions(list), c.completed);
    EXPECT_EQ(TotalTabBadgeCount(list, c.totalClaimed), c.badge);
    EXPECT_EQ(CanClaimMissionTotal(list, c.totalClaimed), c.totalOpen);
  }
}

// Pairs that look alike mark the edges of the matching. "Level up 3" and "Level up more" both get
// the book, but "Level upper" gets the crown, so a plain test for the prefix "Level up" would be
// too wide.
TEST(MissionRules, IconsByNameAndByNumberedSeries) {
  const std::pair<const char*, MissionIcon> cases[] = {
      {"Level up 3", MissionIcon::Book},       {"XP grind 8", MissionIcon::Book},
      {"Gold grind 2", MissionIcon::Gold},     {"Summoner 1", MissionIcon::Crown},
      {"Weekly shopper", MissionIcon::Crown},  {"Beat campaign stage 5", MissionIcon::Crown},
      {"Farm campaign stage 1", MissionIcon::Crown}, {"Stonks", MissionIcon::Gold},
      {"Level up more", MissionIcon::Book},    {"Arena Enthusiast", MissionIcon::Trophy},
      {"AD Watcher", MissionIcon::Ad},         {"Level upper", MissionIcon::Crown},
  };
  for (const auto& [name, icon] : cases) EXPECT_EQ(MissionIconFor(name), icon) << name;
}

class MissionCountdownTest : public EconomyTest {};

// Resets fall at midnight, the weekly one at the start of Monday. From Monday 10:00 that leaves 14
// hours for the day and 6 days 14 hours for the week. On Wednesday 23:30 the day has 30 minutes
// left and the week 4 days and 30 minutes, shown as "4 d 0 h" because the minutes are dropped once
// days appear.
TEST_F(MissionCountdownTest, DailyWeeklyAndMonthlyCountdownsOnTheNetworkClock) {
  using engine::DateTime;
  MissionScript screen;
  struct Case {
    DateTime clock;
    std::string daily, weekly;
  };
  const Case cases[] = {
      {DateTime(2022, 6, 13, 10, 0), "14 h 0 m", "6 d 14 h"},  // a Monday
      {DateTime(2022, 6, 19, 10, 0), "14 h 0 m", "14 h 0 m"},  // a Sunday: the next day
      {DateTime(2022, 6, 15, 23, 30), "30 min", "4 d 0 h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock.ToIsoString());
    // The countdowns read the player's tracked time and not the machine's clock, so setting this
    // field is enough to move them.
    player->offlineTimeTrack = c.clock;
    EXPECT_EQ(screen.GetDailyResetTime(), c.daily);
    EXPECT_EQ(screen.GetWeeklyResetTime(), c.weekly);
  }
  // The next reset lies strictly after the given time. Returning the same midnight would give a
  // countdown of zero at the very moment a new week begins.
  EXPECT_EQ(NextWeeklyReset(DateTime(2022, 6, 13)), DateTime(2022, 6, 20)) << "Monday midnight: a week on";
  // At noon on the last day of the year, the next day, month and year all begin at the same
  // midnight, so the monthly countdown is twelve hours and the daily reset must roll over into
  // January.
  player->offlineTimeTrack = DateTime(2022, 12, 31, 12, 0);
  EXPECT_EQ(NextDailyReset(player->offlineTimeTrack), DateTime(2023, 1, 1));
  EXPECT_EQ(GetMonthlyResetTime(), "12 h 0 m");
}

// ---- the popup ----

class MissionsPopupTest : public ShellTest {
 protected:
  // The popup is built inside the scene function, after the lobby, because it attaches to the
  // lobby's button and popup root and looks both up by path. The player must exist before the
  // load, since loading fills the mission lists that the tests then edit.
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(lobby_paths::kScene, [] {
      BuildLobbyScene();
      BuildMissionsPopup(engine::GameObject::FindGlobal(lobby_paths::kMissionsButton),
                         engine::GameObject::FindGlobal(lobby_paths::kMissionsPopup));
    });
    MakePlayer();
    player->playerName = "Ada";
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));  // the day's rollover fills the lists
  }
  void TearDown() override {
    MissionScript::Instance.reset();
    ShellTest::TearDown();
  }
  // The lobby again, as the player comes back to it, and the popup opened.
  void Open() {
    // Loading again rebuilds the scene from the player's current state, so missions changed before
    // this call show up in the badges and rows. The short wait lets frames run in which the rows
    // are built.
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
    ASSERT_TRUE(driver.Click(lobby_paths::kMissionsButton));
    driver.Wait(0.05);
  }
  static std::string In(const std::string& part) { return std::string(lobby_paths::kMissionsPopup) + "/" + part; }
  static std::string RowPart(const std::string& mission, const char* part) { return In(mp::Row(mission)) + "/" + part; }
  static std::string TabPart(const char* tab, const char* part) { return In(tab) + "/" + part; }
  // Returns the names of the row objects in child order. A row is named after its mission, so the
  // result can be compared with a list of mission names, and rows left behind by a rebuild would
  // show up as extra entries.
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (const auto& row : driver.Find(In(mp::kRows))->children()) names.push_back(row->name());
    return names;
  }
  // Shown in the tree, also when scrolled out of the popup's view.
  bool Shown(const std::string& path) const {
    // A path that finds nothing also reads as not shown, so a false result does not tell a hidden
    // part from an absent one.
    const engine::GameObject* g = driver.Find(path);
    return g && g->activeInHierarchy();
  }
  // Folds visibility and text into one string, so a single comparison tells a hidden badge from
  // one showing a wrong number.
  std::string LobbyBadge() const {
    const std::string badge = std::string(lobby_paths::kMissionsButton) + "/" + mp::kBadge;
    return driver.IsVisible(badge) ? driver.ReadText(badge) : "hidden";
  }
  std::string TabBadge(const char* tab) const {
    const std::string badge = TabPart(tab, mp::kTabBadge);
    return driver.IsVisible(badge) ? driver.ReadText(badge) : "hidden";
  }
};

TEST_F(MissionsPopupTest, BadgesRowsAndTheTotalOfSevenCompletedDailies) {
  // Completes indexes 0 to 6 and claims the first two, which leaves Daily shopper and Daily
  // summoner open. Five claimable rows and the open total make the daily badge 6; the one
  // challenge brings the lobby badge to 7.
  for (int i = 0; i < 7; ++i) Complete(*player->dailyMissionList[i], i < 2);  // Level up and Stonks claimed
  Complete(Named(player->challengeMissionList, "Summoner 1"));
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  driver.Wait(0.05);
  EXPECT_EQ(LobbyBadge(), "7") << "6 daily and 1 challenge, counted with the popup closed";
  Open();
  ASSERT_TRUE(Visible(lobby_paths::kMissionsPopup));
  EXPECT_EQ(TabBadge(mp::kTabDaily), "6");
  EXPECT_EQ(TabBadge(mp::kTabWeekly), "hidden");
  EXPECT_EQ(TabBadge(mp::kTabChallenge), "1");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Story Explorer", "Event Explorer", "XP grind", "Gold grind",
                                              "Arena climb", "Daily shopper", "Daily summoner", "Level up", "Stonks"}));
  const std::string total = In(mp::kDailyTotal);
  EXPECT_EQ(driver.ReadText(total + "/" + mp::kTotalCount), "7/5");
  // The text gives the real count, 7/5, while the bar stops at its maximum of five.
  EXPECT_FLOAT_EQ(driver.Find(total + "/" + mp::kTotalBar)->GetComponent<engine::Slider>()->value(), 5);
  EXPECT_TRUE(driver.IsInteractable(total + "/" + mp::kTotalClaim));
  EXPECT_FALSE(Visible(In(mp::kWeeklyTotal).c_str()));

  // A row's parts: the claimable state with its reward, the open state, the claimed mark.
  EXPECT_TRUE(driver.IsVisible(RowPart("Story Explorer", mp::kRowClaim)));
  EXPECT_EQ(driver.ReadText(RowPart("Story Explorer", mp::kRowCompletedAmount)), "500");
  EXPECT_EQ(driver.ReadText(RowPart("Story Explorer", mp::kRowProgressText)), "3/3");
  EXPECT_EQ(driver.ReadText(RowPart("Story Explorer", mp::kRowDescription)), "Beat  3  story stages");
  EXPECT_EQ(driver.ReadText(RowPart("Daily summoner", mp::kRowStarsCount)), "10");
  EXPECT_TRUE(Shown(RowPart("Daily summoner", mp::kRowOpen)));
  EXPECT_FALSE(Shown(RowPart("Daily summoner", mp::kRowClaim)));
  EXPECT_TRUE(Shown(RowPart("Stonks", mp::kRowClaimed)));
  // The claimed mark is an addition: a claimed row keeps its open part showing as well.
  EXPECT_TRUE(Shown(RowPart("Stonks", mp::kRowOpen)));
  auto sprite = [&](const std::string& mission, const char* part) {
    return driver.Find(RowPart(mission, part))->GetComponent<engine::Image>()->SpritePath();
  };
  EXPECT_EQ(sprite("Stonks", mp::kRowIcon), mp::kGoldIcon);
  EXPECT_EQ(sprite("Daily summoner", mp::kRowIcon), mp::kCrownIcon);
  EXPECT_EQ(sprite("Story Explorer", mp::kRowCompletedReward), mp::kGoldReward);
  EXPECT_EQ(sprite("Daily summoner", mp::kRowOpenReward), mp::kGemReward);

  // The total: paid once, then the button stays off and the bonus leaves the badges.
  const int gold = player->gold;
  ASSERT_TRUE(driver.Click(total + "/" + mp::kTotalClaim));
  EXPECT_EQ(player->gold, gold + 1000);
  // The claim brings up a message popup, which is dismissed before looking at the missions popup
  // again.
  ASSERT_TRUE(driver.Click(game_manager_paths::kBasicPopupOk));
  driver.Wait(0.05);
  EXPECT_FALSE(driver.IsInteractable(total + "/" + mp::kTotalClaim));
  // The five claimable rows are still unclaimed; only the total's extra one is gone, so 6 becomes
  // 5 here and 7 becomes 6 on the lobby button.
  EXPECT_EQ(TabBadge(mp::kTabDaily), "5");
  EXPECT_EQ(LobbyBadge(), "6");
}

TEST_F(MissionsPopupTest, ClaimingARowPaysAndMovesItToTheBottomOnTheNextFrame) {
  Complete(Named(player->dailyMissionList, "Gold grind"));  // 500 gold
  Open();
  ASSERT_EQ(Rows().front(), "Gold grind");
  EXPECT_EQ(LobbyBadge(), "1");
  const int gold = player->gold;
  ASSERT_TRUE(driver.Click(RowPart("Gold grind", mp::kRowClaim)));
  EXPECT_EQ(player->gold, gold + 500);
  // The gold arrives within the click, but the rows are rebuilt on a later frame, so their order
  // can be checked only after this wait.
  driver.Wait(0.05);
  EXPECT_EQ(Rows().back(), "Gold grind");
  EXPECT_EQ(Rows().size(), 9u) << "the old rows are gone";
  EXPECT_TRUE(Shown(RowPart("Gold grind", mp::kRowClaimed)));
  EXPECT_FALSE(Shown(RowPart("Gold grind", mp::kRowClaim)));
  EXPECT_EQ(LobbyBadge(), "hidden");
  EXPECT_EQ(TabBadge(mp::kTabDaily), "hidden");
  // Gold grind is still at index 5 in the saved list: sorting changes the rows on screen, not the
  // order of the player's missions.
  EXPECT_TRUE(SaveSystem::LoadPlayer().data->dailyMissionList->at(5)->missionRewardClaimed);
}

TEST_F(MissionsPopupTest, TabsShowTheirListsTotalsAndCountdowns) {
  Open();
  const std::string dailyLeft = In(mp::kDailyTotal) + "/" + mp::kTotalTimeLeft;
  EXPECT_EQ(driver.ReadText(dailyLeft), "14 h 0 m") << "Wednesday 10:00 on the network clock";
  auto focus = [&](const char* tab) { return driver.IsVisible(TabPart(tab, mp::kTabFocus)); };
  EXPECT_TRUE(focus(mp::kTabDaily));

  struct Case {
    const char* tab;
    bool dailyTotal, weeklyTotal;
    std::size_t rows;
    const char* first;
  };
  // The popup opens on the daily tab, so daily comes last here; its click is then a real switch
  // back from another tab.
  const Case cases[] = {
      {mp::kTabWeekly, false, true, 9, "Level up more"},
      {mp::kTabCampaign, false, false, 22, "Beat campaign stage 1"},
      {mp::kTabChallenge, false, false, 29, "Level up 1"},
      {mp::kTabDaily, true, false, 9, "Level up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(driver.Click(In(c.tab)));
    driver.Wait(0.05);
    EXPECT_EQ(Visible(In(mp::kDailyTotal).c_str()), c.dailyTotal);
    EXPECT_EQ(Visible(In(mp::kWeeklyTotal).c_str()), c.weeklyTotal);
    EXPECT_EQ(Rows().size(), c.rows);
    EXPECT_EQ(Rows().front(), c.first);
    EXPECT_TRUE(focus(c.tab));
    for (const char* other : {mp::kTabDaily, mp::kTabWeekly, mp::kTabCampaign, mp::kTabChallenge})
      if (std::string(other) != c.tab) {
        EXPECT_FALSE(focus(other)) << other;
      }
    const auto* caption = driver.Find(TabPart(c.tab, "Text"))->GetComponent<engine::Text>();
    EXPECT_EQ(caption->color, engine::kWhite);
  }
  // From Wednesday 10:00 to the start of Monday is 4 days and 14 hours.
  EXPECT_EQ(driver.ReadText(In(mp::kWeeklyTotal) + "/" + mp::kTotalTimeLeft), "4 d 14 h");

  // Scrolled down the long challenge list, another tab opens at the top of its own.
  const std::string list = In(mp::kList);
  // One scroll view serves every tab, so the pointer stays usable across the switches, and so
  // would an old scroll position if the switch did not reset it.
  auto* scroll = driver.Find(list)->GetComponent<engine::ScrollView>();
  ASSERT_TRUE(driver.Click(In(mp::kTabChallenge)));
  driver.Wait(0.05);
  ASSERT_TRUE(driver.Wheel(list, -40));
  // Makes sure the list really moved. Content goes negative as it scrolls down, and without a real
  // offset the later check for zero would prove nothing.
  ASSERT_LT(scroll->contentPosition().y, -1000);
  ASSERT_TRUE(driver.Click(In(mp::kTabDaily)));
  driver.Wait(0.05);
  EXPECT_FLOAT_EQ(scroll->contentPosition().y, 0);
  EXPECT_TRUE(driver.IsVisible(RowPart("Level up", mp::kRowName)));
  // Read while the daily tab is in front: the weekly total is hidden then but keeps its text and
  // button state.
  EXPECT_EQ(driver.ReadText(In(mp::kWeeklyTotal) + "/" + mp::kTotalCount), "0/5");
  EXPECT_FALSE(driver.IsInteractable(In(mp::kWeeklyTotal) + "/" + mp::kTotalClaim));

  // Esc closes it, as its close button does.
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(Visible(lobby_paths::kMissionsPopup));
}

TEST_F(MissionsPopupTest, WithoutNetworkTimeTheCountdownsKeepTheirPlaceholder) {
  // A new run without network time: the lobby's clock check fails and the clock does not run.
  player->onlineTimeAcquired = false;
  // The setup has already loaded the lobby once with a working clock, so the acquired flag is
  // cleared and the time source made to fail before Open, whose reload asks for the time again.
  net.time().Fail();
  Open();
  EXPECT_FALSE(player->onlineTimeAcquired);
  EXPECT_EQ(driver.ReadText(In(mp::kDailyTotal) + "/" + mp::kTotalTimeLeft), mp::kTimeLeftPlaceholder);
  ASSERT_TRUE(driver.Click(In(mp::kTabWeekly)));
  driver.Wait(0.05);
  EXPECT_EQ(driver.ReadText(In(mp::kWeeklyTotal) + "/" + mp::kTotalTimeLeft), mp::kTimeLeftPlaceholder);
  EXPECT_EQ(Rows().size(), 9u) << "the missions themselves still show";
}

}  // namespace
