// The mission tables with their exact texts, progress by objective key, and the daily and weekly totals.
#include "economy/mission_script.h"

#include <gtest/gtest.h>

#include "core/player_fixture.h"
#include "core/player_script.h"
#include "core/save_system.h"

namespace {

// Starts each test with all four mission lists filled from the real tables, so one
// AddMissionProgress call can be followed through daily, weekly, campaign and challenge missions
// at once. The tests then read the records by name and compare their counts with the targets in
// the tables.
struct MissionTest : player_testing::WorldPlayerFixture {
  void SetUp() override {
    WorldPlayerFixture::SetUp();
    // The two getters return fresh lists that the caller must store, while the two calls after
    // them write into the player's own lists, and do so only when those are empty.
    p().campaignMissionList = MissionScript::GetCampaignMissions();
    p().challengeMissionList = MissionScript::GetChallengeMissions();
    MissionScript::AddNewDailies();
    MissionScript::AddNewWeeklies();
  }
  // Returns the first mission of that name in the given list. The list matters, since "XP grind"
  // and "Gold grind" are names of both daily and weekly missions. The reference points into the
  // record the list holds, so it follows later progress.
  Mission& Find(const MissionList& list, const std::string& name) {
    for (auto& m : list)
      if (m->missionName == name) return *m;
    ADD_FAILURE() << "no mission " << name;
    // Static because a reference to it is returned. A missing name is reported as a failure, and
    // the test can run on with this blank record instead of a dangling one.
    static Mission none;
    return none;
  }
};

// Joins the fixed fields of a mission into one line, so a mismatch prints the whole row. Progress
// and claim flags are left out and checked apart. The double spaces in the expected texts come
// from templates such as "Level up  {0}  heroes" and have to match exactly.
std::string Row(const Mission& m) {
  return m.missionName + "|" + m.objective + "|" + std::to_string(m.requiredAmount) + "|" + m.rewardItem + "|" +
         std::to_string(m.rewardAmount) + "|" + std::to_string(m.battlePassStars) + "|" + m.description + "|" +
         std::to_string(m.storyStageLevel);
}

}  // namespace

TEST_F(MissionTest, DailyAndWeeklyTables) {
  // Order counts as well as content, because the lists are compared whole. The stars of a full day
  // add up to 8 x 1 + 10 = 18.
  const std::vector<std::string> daily = {
      "Level up|heroLeveledUp|4|Gold|100|1|Level up  4  heroes|0",
      "Stonks|goldEarned|300|Gold|500|1|Earn  300  gold|0",
      "Story Explorer|storyStageBeaten|3|Gold|500|1|Beat  3  story stages|0",
      "Event Explorer|eventStageBeaten|3|Gold|500|1|Beat  3  event stages|0",
      "XP grind|xpStageBeaten|1|Gems|10|1|Beat 1 xp stage|0",
      "Gold grind|goldStageBeaten|1|Gold|500|1|Beat  1  gold stage|0",
      "Arena climb|arenaStageBeaten|1|Gems|10|1|Win  1  arena battles|0",
      "Daily shopper|buyItemFromGoldShop|1|Gems|10|1|Buy  1  item from gold shop|0",
      "Daily summoner|summonHeroes|1|Gems|50|10|Summon  1  hero of any rarity|0",
  };
  // Here the stars add up to 8 x 5 + 50 = 90 for a full week.
  const std::vector<std::string> weekly = {
      "Level up more|heroLeveledUp|40|Gold|3000|5|Level up  40  heroes|0",
      "Bigger stonks|goldEarned|5000|Gold|2500|5|Earn  5000  gold|0",
      "Story Enthusiast|storyStageBeaten|20|Gold|3000|5|Beat  20  story stages|0",
      "Event Enthusiast|eventStageBeaten|20|Gold|3000|5|Beat  20  event stages|0",
      "Arena Enthusiast|arenaStageBeaten|20|Gems|100|5|Win  20  arena battles|0",
      "XP grind|xpStageBeaten|3|Gems|50|5|Beat 3 xp stage|0",
      "Gold grind|goldStageBeaten|3|Gold|1000|5|Beat  3  gold stage|0",
      "Weekly shopper|buyItemFromGoldShop|10|Gems|50|5|Buy  10  item from gold shop|0",
      "Weekly summoner|summonHeroes|5|Gems|250|50|Summon  5  heros of any rarity|0",
  };
  std::vector<std::string> gotDaily, gotWeekly;
  for (const auto& m : p().dailyMissionList) gotDaily.push_back(Row(*m));
  for (const auto& m : p().weeklyMissionList) gotWeekly.push_back(Row(*m));
  EXPECT_EQ(gotDaily, daily);
  EXPECT_EQ(gotWeekly, weekly);
  for (const auto& m : p().dailyMissionList) {
    EXPECT_EQ(m->currentAmount, 0);
    EXPECT_FALSE(m->missionCompleted || m->missionRewardClaimed);
  }

  // Not empty: nothing is added.
  MissionScript::AddNewDailies();
  // A second call on a filled list must leave nine missions, not eighteen, or progress would be
  // spread over duplicates.
  MissionScript::AddNewWeeklies();
  EXPECT_EQ(p().dailyMissionList.size(), 9u);
  EXPECT_EQ(p().weeklyMissionList.size(), 9u);
}

TEST_F(MissionTest, CampaignAndChallengeTables) {
  const auto campaign = MissionScript::GetCampaignMissions();
  ASSERT_EQ(campaign.size(), 22u);
  // Up to index 9 the stage is the index plus one, as the two rows checked show. Indexes 10 and 11
  // jump to stages 20 and 30, and the farming missions further on ask for ten victories on one
  // stage.
  EXPECT_EQ(Row(*campaign[4]),
            "Beat campaign stage 5|specificStoryStageBeaten|1|Gems|150|0|Beat story stage  5  for the first time|5");
  EXPECT_EQ(Row(*campaign[9]), "Beat campaign stage 10|specificStoryStageBeaten|1|Gems|500|0|Beat story stage  10  for "
                               "the first time|10");
  // Thirty characters cover the name, the separator and the start of the objective, enough to tell
  // stage 20 from its neighbours; the reward is checked on its own.
  EXPECT_EQ(Row(*campaign[10]).substr(0, 30), "Beat campaign stage 20|specifi");
  EXPECT_EQ(campaign[10]->rewardAmount, 1000);
  EXPECT_EQ(campaign[11]->storyStageLevel, 30);
  EXPECT_EQ(campaign[11]->rewardAmount, 1500);
  EXPECT_EQ(Row(*campaign[14]), "Farm campaign stage 3|specificStoryStageBeaten|10|Gems|150|0|Beat story stage  3  for "
                                "total of  10  times|3");
  EXPECT_EQ(campaign[21]->missionName, "Farm campaign stage 10");
  // Each call makes new records.
  EXPECT_NE(MissionScript::GetCampaignMissions()[0], campaign[0]);

  const auto challenge = MissionScript::GetChallengeMissions();
  ASSERT_EQ(challenge.size(), 29u);
  std::vector<int> required, gems;
  for (const auto& m : challenge) {
    required.push_back(m->requiredAmount);
    gems.push_back(m->rewardAmount);
    EXPECT_EQ(m->rewardItem, "Gems");
    EXPECT_EQ(m->storyStageLevel, 0);
    EXPECT_EQ(m->battlePassStars, 0);
  }
  // Read as four runs: eight level-up targets, eight for xp stages, the same eight for gold
  // stages, then five for summons, 29 in all. The gems below follow the same order, so a mission
  // added in the middle shifts both lists.
  EXPECT_EQ(required, (std::vector<int>{20, 40, 80, 150, 250, 1000, 2000, 3000, 3, 6, 9, 12, 15, 18, 21, 30, 3, 6, 9,
                                        12, 15, 18, 21, 30, 10, 25, 50, 80, 150}));
  EXPECT_EQ(gems, (std::vector<int>{50, 200, 500, 500, 1000, 1500, 3000, 3000, 150, 150, 150, 150, 150, 150, 150, 500,
                                    150, 150, 150, 150, 150, 150, 150, 500, 250, 500, 500, 750, 1500}));
  EXPECT_EQ(Row(*challenge[0]), "Level up 1|heroLeveledUp|20|Gems|50|0|Level up  20  heroes|0");
  EXPECT_EQ(Row(*challenge[8]), "XP grind 1|xpStageBeaten|3|Gems|150|0|Beat 3 xp stage|0");
  EXPECT_EQ(Row(*challenge[23]), "Gold grind 8|goldStageBeaten|30|Gems|500|0|Beat  30  gold stage|0");
  EXPECT_EQ(Row(*challenge[28]), "Summoner 5|summonHeroes|150|Gems|1500|0|Summon  150  hero of any rarity|0");
}

TEST_F(MissionTest, ProgressStopsAtTheTargetAndMarksCompletion) {
  Mission& stonks = Find(p().dailyMissionList, "Stonks");
  Mission& bigger = Find(p().weeklyMissionList, "Bigger stonks");
  // One call moves both missions that share the key, each up to its own target: 1000 fills the
  // daily 300, while the weekly one stands at 1000 of 5000.
  MissionScript::AddMissionProgress("goldEarned", 1000, 0);
  EXPECT_EQ(stonks.currentAmount, 300);
  EXPECT_TRUE(stonks.missionCompleted);
  EXPECT_EQ(bigger.currentAmount, 1000);
  EXPECT_FALSE(bigger.missionCompleted);
  // The sum would be 5500, but the count stops at 5000.
  MissionScript::AddMissionProgress("goldEarned", 4500, 0);
  EXPECT_EQ(stonks.currentAmount, 300);
  EXPECT_EQ(bigger.currentAmount, 5000);
  EXPECT_TRUE(bigger.missionCompleted);

  // A completed, unclaimed mission takes no more, even when its count was lowered.
  stonks.currentAmount = 10;
  MissionScript::AddMissionProgress("goldEarned", 5, 0);
  EXPECT_EQ(stonks.currentAmount, 10);

  // Zero and unknown keys change nothing; a huge amount does not wrap.
  MissionScript::AddMissionProgress("heroLeveledUp", 0, 0);
  EXPECT_EQ(Find(p().dailyMissionList, "Level up").currentAmount, 0);
  MissionScript::AddMissionProgress("noSuchObjective", 5, 0);
  // The largest int is cut to each mission's target, so even the highest of them, 3000, is met
  // exactly.
  MissionScript::AddMissionProgress("heroLeveledUp", 2147483647, 0);
  EXPECT_EQ(Find(p().challengeMissionList, "Level up 8").currentAmount, 3000);
  // Sent again while the missions stand at their targets, where a plain sum would pass the int
  // range.
  MissionScript::AddMissionProgress("heroLeveledUp", 2147483647, 0);
}

TEST_F(MissionTest, StoryVictoriesAdvanceTheirStageMissions) {
  // A victory reports "storyStageBeaten" and then "specificStoryStageBeaten" for the stage.
  auto victory = [](int stage) {
    // The first key moves the daily and weekly missions, the second the campaign missions of that
    // stage. Sending just one would leave the other lists behind.
    MissionScript::AddMissionProgress("storyStageBeaten", 1, 0);
    MissionScript::AddMissionProgress("specificStoryStageBeaten", 1, stage);
  };
  victory(5);
  EXPECT_EQ(Find(p().dailyMissionList, "Story Explorer").currentAmount, 1);
  EXPECT_EQ(Find(p().weeklyMissionList, "Story Enthusiast").currentAmount, 1);
  EXPECT_TRUE(Find(p().campaignMissionList, "Beat campaign stage 5").missionCompleted);
  // The same victory finishes the "Beat" mission, which needs one, and counts as one of ten for
  // the "Farm" mission.
  EXPECT_EQ(Find(p().campaignMissionList, "Farm campaign stage 5").currentAmount, 1);
  EXPECT_EQ(Find(p().campaignMissionList, "Beat campaign stage 4").currentAmount, 0);
  // No campaign mission is set on stage 11, so this victory must leave the campaign list alone.
  // Stage 5 is skipped in the loop because the first victory already moved it.
  victory(11);
  for (const auto& m : p().campaignMissionList)
    if (m->storyStageLevel != 5) {
      EXPECT_EQ(m->currentAmount, 0) << m->missionName;
    }
  // Without a stage level the campaign missions' key alone counts: every open one.
  MissionScript::AddMissionProgress("specificStoryStageBeaten", 1, 0);
  EXPECT_EQ(Find(p().campaignMissionList, "Beat campaign stage 9").currentAmount, 1);
}

TEST_F(MissionTest, ATenSummonAndAShopPurchase) {
  // One call with 10 stands for the whole ten-summon: the daily needs 1, the weekly stops at 5,
  // "Summoner 1" is met exactly at 10, and the larger targets keep the full 10.
  MissionScript::AddMissionProgress("summonHeroes", 10, 0);
  EXPECT_TRUE(Find(p().dailyMissionList, "Daily summoner").missionCompleted);
  EXPECT_EQ(Find(p().weeklyMissionList, "Weekly summoner").currentAmount, 5);
  EXPECT_TRUE(Find(p().weeklyMissionList, "Weekly summoner").missionCompleted);
  EXPECT_TRUE(Find(p().challengeMissionList, "Summoner 1").missionCompleted);
  EXPECT_EQ(Find(p().challengeMissionList, "Summoner 2").currentAmount, 10);
  EXPECT_EQ(Find(p().challengeMissionList, "Summoner 5").currentAmount, 10);

  MissionScript::AddMissionProgress("buyItemFromGoldShop", 1, 0);  // one purchase of five items counts 1
  EXPECT_TRUE(Find(p().dailyMissionList, "Daily shopper").missionCompleted);
  EXPECT_EQ(Find(p().weeklyMissionList, "Weekly shopper").currentAmount, 1);
}

TEST_F(MissionTest, TotalsPayOncePerPeriod) {
  // The level is fixed because the expected greatest stamina, 100 + 15 plus the mission stamina,
  // rests on it; the balances start at 0 so the sums below are the payments alone.
  p().level = 3;
  p().gold = 0;
  p().diamonds = 0;
  p().missionStamina = 0;
  MissionScript screen;
  MissionScript::Instance = &screen;
  // Set to true so that the claim can be seen to clear it.
  screen.missionUIRefreshed = true;
  screen.ClaimDailyTotalMission();
  EXPECT_EQ(p().gold, 1000);
  EXPECT_EQ(p().diamonds, 50);
  EXPECT_EQ(p().missionStamina, 1);
  EXPECT_EQ(p().maxStamina, 100 + 15 + 1);
  EXPECT_TRUE(p().dailyTotalClaimed);
  EXPECT_FALSE(screen.missionUIRefreshed);
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  // The claimed flag blocks a second payment, so gold stays at 1000 instead of 2000.
  screen.ClaimDailyTotalMission();
  EXPECT_EQ(p().gold, 1000);

  // At 200 the mission stamina must not grow any further: the weekly claim pays 5000 gold and 500
  // diamonds, but the greatest stamina stays at 100 + 15 + 200 = 315 and the current stamina is
  // untouched.
  p().missionStamina = 200;
  const int stamina = p().stamina;
  screen.ClaimWeeklyTotalMission();
  EXPECT_EQ(p().gold, 6000);
  EXPECT_EQ(p().diamonds, 550);
  EXPECT_EQ(p().missionStamina, 200);
  EXPECT_EQ(p().maxStamina, 100 + 15 + 200);
  EXPECT_EQ(p().stamina, stamina);
  EXPECT_TRUE(p().weeklyTotalClaimed);
  screen.ClaimWeeklyTotalMission();
  EXPECT_EQ(p().diamonds, 550);
  // The screen is a local object, so the shared pointer to it has to be cleared before the test
  // returns.
  MissionScript::Instance.reset();
}
