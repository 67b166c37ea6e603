/*
 * Checks the stage select's decision functions on plain values, with no world, scene or saved
 * player behind them. Stars, cleared stages, tutorial level and floor counts go in as arguments
 * and a verdict comes back, so the tests share no state and can run in any order. Several tests
 * walk one input across a threshold, and a shifted boundary then fails at the row holding the
 * first number on its far side.
 */
#include "battle/stage_select/stage_select_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/modes/event_info_class.h"

namespace {

using namespace stage_select;

// The list is indexed directly by stage number, so slot 0 belongs to no stage and 71 entries reach
// up to stage 70. The write is unchecked: a number outside 0 to 70 would land outside the vector.
std::vector<int> StarsOn(std::initializer_list<int> stages) {
  std::vector<int> stars(71, 0);
  for (int s : stages) stars[static_cast<std::size_t>(s)] = 1;
  return stars;
}

// The rows add one tenth stage at a time, so the difference between neighbours shows what that
// star opens. Stage 40 brings just the coming-soon flag, and stage 50 brings chapter 6 and the
// tower while chapter 5 stays closed.
TEST(StageSelectRules, ChaptersAndModesOpenByTheStarsOfEveryTenthStage) {
  struct Case {
    std::initializer_list<int> starred;
    std::vector<bool> chapters;  // 1..6
    bool arena, mine, shard, tower, comingSoon;
  } cases[] = {
      {{}, {true, false, false, false, false, false}, false, false, false, false, false},
      {{10}, {true, true, false, false, false, false}, true, false, false, false, false},
      {{10, 20, 30}, {true, true, true, true, false, false}, true, true, true, false, false},
      {{10, 20, 30, 40}, {true, true, true, true, false, false}, true, true, true, false, true},
      {{10, 20, 30, 40, 50}, {true, true, true, true, false, true}, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    const Unlocks u = ReadUnlocks(StarsOn(c.starred));
    // Chapters count from 1 in the result and from 0 in the table: k = 6 compares chapter[6] with
    // entry 5.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(u.chapter[k], c.chapters[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(u.arena, c.arena);
    EXPECT_EQ(u.magicMine, c.mine);
    EXPECT_EQ(u.starShard, c.shard);
    EXPECT_EQ(u.battleTower, c.tower);
    EXPECT_EQ(u.comingSoon, c.comingSoon);
  }
  EXPECT_FALSE(ReadUnlocks({}).chapter[2]);  // a short star list reads as no stars
}

// Two kinds of failure stay apart: the right prefix without a readable number gives 0, a different
// prefix gives no value at all.
TEST(StageSelectRules, NodeNumbersComeFromTheirNames) {
  EXPECT_EQ(StageNumberFromName("StoryStage12", "StoryStage"), 12);
  EXPECT_EQ(StageNumberFromName("StoryStageAB", "StoryStage"), 0);
  EXPECT_EQ(StageNumberFromName("StoryStage", "StoryStage"), 0);
  EXPECT_EQ(StageNumberFromName("BattleTowerStage7", "BattleTowerStage"), 7);
  EXPECT_EQ(StageNumberFromName("BattleTowerStage7", "StoryStage"), std::nullopt);
}

TEST(StageSelectRules, NodeLooksAroundTheHighestClearedStage) {
  EXPECT_EQ(StoryNodeVisual(1, 12, 10), NodeVisual::Finished);
  EXPECT_EQ(StoryNodeVisual(12, 12, 10), NodeVisual::Finished);
  EXPECT_EQ(StoryNodeVisual(13, 12, 10), NodeVisual::Enabled);
  EXPECT_EQ(StoryNodeVisual(14, 12, 10), NodeVisual::Disabled);
  EXPECT_EQ(StoryNodeVisual(15, 12, 10), NodeVisual::DisabledBoss);
  EXPECT_EQ(StoryNodeVisual(15, 14, 10), NodeVisual::EnabledBoss);
  EXPECT_EQ(StoryNodeVisual(15, std::numeric_limits<int>::max(), 10), NodeVisual::Finished);  // a saved extreme
  // Tutorial maps go by the tutorial level.
  EXPECT_EQ(StoryNodeVisual(997, 0, 6), NodeVisual::Finished);
  // At level 6 the first tutorial map is done and the second is due, although the highest cleared
  // stage is 0.
  EXPECT_EQ(StoryNodeVisual(998, 0, 6), NodeVisual::Enabled);
  EXPECT_EQ(StoryNodeVisual(999, 0, 6), NodeVisual::DisabledBoss);
  // The tower: only the current floor can start.
  EXPECT_EQ(TowerNodeVisual(4, 5), NodeVisual::Finished);
  EXPECT_EQ(TowerNodeVisual(5, 5), NodeVisual::Enabled);
  EXPECT_EQ(TowerNodeVisual(6, 5), NodeVisual::Disabled);
  // The second argument narrows the rule: without it a finished node can be clicked again, with it
  // a finished node is dead and an enabled one still reacts.
  EXPECT_TRUE(NodeReactsToClicks(NodeVisual::Finished, false));
  EXPECT_FALSE(NodeReactsToClicks(NodeVisual::DisabledBoss, false));
  EXPECT_FALSE(NodeReactsToClicks(NodeVisual::Finished, true));
  EXPECT_TRUE(NodeReactsToClicks(NodeVisual::Enabled, true));
}

TEST(StageSelectRules, SideStagesNeedAStarAndAClearLeft) {
  for (int n : {3, 18, 22, 37, 43}) EXPECT_TRUE(DoesStageHaveGoldStage(n)) << n;
  for (int n : {7, 14, 26, 33, 47}) EXPECT_TRUE(DoesStageHaveXPStage(n)) << n;
  EXPECT_FALSE(DoesStageHaveGoldStage(7));
  EXPECT_FALSE(DoesStageHaveXPStage(3));
  EXPECT_TRUE(SideStageOpen(1, 1));
  EXPECT_FALSE(SideStageOpen(1, 0));
  EXPECT_FALSE(SideStageOpen(0, 3));
}

TEST(StageSelectRules, TitleAndRepeatLockByStageType) {
  std::vector<int> stars(71, 0);
  stars[4] = 3;
  stars[5] = 2;
  EventInfoClass event;
  // Event stars are indexed by stage as well: event stage 1 reads the 3 and unlocks, stage 2 reads
  // the 0 and stays locked.
  event.eventStars = {1, 3, 0};
  struct Case {
    std::string type;
    int stage;
    bool tutorialFinished;
    std::string title;
    // Empty means the type gets no verdict on repeating, which is different from a locked false.
    std::optional<bool> unlocked;
  } cases[] = {
      {"story", 4, true, "Story Stage: 4", true},
      {"story", 5, true, "Story Stage: 5", false},
      {"story", 4, false, "Story Stage: 4", false},
      {"story", 500, true, "Story Stage: 500", false},
      {"event", 1, true, "Fest Event Stage: 1", true},
      {"event", 2, true, "Fest Event Stage: 2", false},
      {"gold", 18, true, "Gold Stage", false},
      {"xp", 7, true, "XP Stage", false},
      {"magicmine", 2, true, "Fest: 2", false},
      {"arenaBattle", 0, true, "Arena Battle", std::nullopt},
      {"battleTower", 9, true, "Battle Tower Stage: 9", std::nullopt},
      {"starShard", 3, true, "Unknown Stage: 3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + std::to_string(c.stage));
    EXPECT_EQ(StageTitle(c.type, c.stage, "Fest"), c.title);
    EXPECT_EQ(AutoRepeatUnlocked(c.type, c.stage, stars, &event, c.tutorialFinished), c.unlocked);
  }
}

// The first condition that holds decides, from left to right. The last argument matters only once
// the first three are false, and then it separates a start from a refusal.
TEST(StageSelectRules, StartChecksRunInOrder) {
  EXPECT_EQ(StartCheck(true, true, true, false), StartStep::OpenFormation);
  EXPECT_EQ(StartCheck(false, true, true, true), StartStep::InventoryFull);  // items before heroes
  EXPECT_EQ(StartCheck(false, false, true, true), StartStep::HeroesFull);
  EXPECT_EQ(StartCheck(false, false, false, true), StartStep::Start);
  EXPECT_EQ(StartCheck(false, false, false, false), StartStep::Refused);
}

TEST(StageSelectRules, TheMapScrollsToTheSecondHalfOfAChapterAndToTheTowerFloor) {
  EXPECT_FALSE(ScrollsToStoryStage("story", 15, 71));
  EXPECT_TRUE(ScrollsToStoryStage("story", 16, 71));
  EXPECT_FALSE(ScrollsToStoryStage("gold", 16, 71));
  EXPECT_FALSE(ScrollsToStoryStage("story", 16, 10));
  // Floor 5 gives index 5, not 4, and floor 51 of 51 is held at the last index, 50. A floor above
  // the count gives no index.
  EXPECT_EQ(TowerScrollIndex(5, 51), 5u);
  EXPECT_EQ(TowerScrollIndex(51, 51), 50u);
  EXPECT_EQ(TowerScrollIndex(52, 51), std::nullopt);
}

}  // namespace
