/*
 * Checks the rules applied after a battle: the stars and gems it earns, the scene it leads to,
 * what a victory costs and whether the battle can be fought again. Stars, exits and repeats are
 * decided from plain values and need no player, while costs and stored stars are read from and
 * written to the fixture's player. The star count DecideStars takes as old is of the kind
 * ReadStars returns, and WriteStars stores a count in the place ReadStars looks for that stage
 * type. Within a player test the counters carry over from call to call, so the order of the calls
 * matters.
 */
#include "battle/battle_result_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/modes/event_info_class.h"
#include "core/player_fixture.h"

namespace {

using battle_result::DecideStars;
using battle_result::ExitScene;
using battle_result::TakeVictoryCost;

// One row of the star table: a label, the four inputs of DecideStars, then the expected results. A
// shown value of -1 means that the star marks are left as they are.
struct StarCase {
  const char* what;
  std::string type;
  int old, dead;
  bool tutorialFinished;
  int shown, newStars, gems;
  bool store, firstClear, shardBonus;
};

// Three stars less one for each hero lost, and 50 gems for each star above the old count. One lost
// on a 1-star stage gives 3 - 1 = 2 stars and (2 - 1) * 50 = 50 gems; two lost on a 2-star stage
// give 1 star, no gems and nothing to store. The tower ignores losses: four dead still show 3.
TEST(BattleResultRules, StarsByTypeOldStarsAndLosses) {
  const StarCase cases[] = {
      {"first clear, nobody lost", "story", 0, 0, true, 3, 3, 150, true, true, false},
      {"1-star replay, one lost", "story", 1, 1, true, 2, 2, 50, true, false, false},
      {"2-star replay, two lost", "story", 2, 2, true, 1, 1, 0, false, false, false},
      {"3-star replay leaves the marks", "story", 3, 0, true, -1, 0, 0, false, false, false},
      {"tutorial battle", "story", 0, 0, false, 3, 3, 0, false, true, false},
      {"gold side stage reads story stars, keeps none", "gold", 2, 0, true, 3, 3, 0, false, false, false},
      {"star shard reaching 3 stars", "starShard", 1, 0, true, 3, 3, 100, true, false, true},
      {"star shard at 2 stars: no bonus", "starShard", 0, 1, true, 2, 2, 100, true, true, false},
      {"magic mine first clear", "magicmine", 0, 0, true, 3, 3, 150, true, true, false},
      {"tower shows all three", "battleTower", 0, 4, true, 3, 0, 0, false, false, false},
      {"arena touches nothing", "arenaBattle", 0, 0, true, -1, 0, 0, false, false, false},
      // A stored count play never makes pays as its nearest end would, and never wraps round.
      {"stored count of minus one", "story", -1, 0, true, 3, 3, 150, true, false, false},
      {"stored count at the int range's end", "event", std::numeric_limits<int>::min(), 0, true, 3, 3, 150, true,
       false, false},
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = DecideStars(c.type, c.old, c.dead, c.tutorialFinished);
    EXPECT_EQ(out.shownStars, c.shown);
    // Rows that show no stars, and the tower row, carry a filler 0 in newStars, so the value is
    // not compared for them.
    if (c.shown >= 0 && c.type != "battleTower") {
      EXPECT_EQ(out.newStars, c.newStars);
    }
    EXPECT_EQ(out.gems, c.gems);
    EXPECT_EQ(out.store, c.store);
    EXPECT_EQ(out.firstClear, c.firstClear);
    EXPECT_EQ(out.shardBonus, c.shardBonus);
  }
}

// The arena has its own exit whatever the start scene. The first clear of story stage 20 leads to
// the battle type selection; a replay of it, stage 21 or an event's stage 20 goes back to the
// start scene. With no start scene recorded, the battle type selection is the fallback.
TEST(BattleResultRules, ExitRouting) {
  struct Case {
    std::string type;
    bool firstClear;
    int stage;
    std::string start, expected;
  } cases[] = {
      {"arenaBattle", true, 10, "FirstStoryChapterScene", "ArenaScene"},
      {"story", true, 20, "FirstStoryChapterScene", "SelectBattleTypeScene"},
      {"story", false, 20, "FirstStoryChapterScene", "FirstStoryChapterScene"},
      {"story", true, 21, "FirstStoryChapterScene", "FirstStoryChapterScene"},
      {"event", true, 20, "SelectEventBattleScene", "SelectEventBattleScene"},
      {"story", false, 3, "", "SelectBattleTypeScene"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExitScene(c.type, c.firstClear, c.stage, c.start), c.expected) << c.type << " " << c.stage;
}

TEST(BattleResultRules, RepeatOnlyForStoryEventAndStarShards) {
  for (const char* t : {"story", "event", "starShard"}) EXPECT_TRUE(battle_result::CanRepeat(t)) << t;
  for (const char* t : {"gold", "xp", "magicmine", "battleTower", "arenaBattle"})
    EXPECT_FALSE(battle_result::CanRepeat(t)) << t;
}

// Adds nothing to the player fixture; it gives the tests below a suite name of their own.
class VictoryCostTest : public player_testing::PlayerFixture {};

TEST_F(VictoryCostTest, CostsAndPlayAgainByStageType) {
  p().stamina = 10;
  // The result tells whether play again stays usable, not whether the cost was paid. A story
  // victory takes 6 stamina: 10 - 6 = 4.
  EXPECT_TRUE(TakeVictoryCost(p(), "story", "", 7));
  EXPECT_EQ(p().stamina, 4);
  EXPECT_TRUE(TakeVictoryCost(p(), "event", "", 7));  // below 6: nothing taken, the victory stands
  EXPECT_EQ(p().stamina, 4);

  // Gold, XP and mine battles are never played again, so play again closes even with clears or entries left.
  p().dailyGoldStageClears = 2;
  EXPECT_FALSE(TakeVictoryCost(p(), "gold", "", 18));
  EXPECT_EQ(p().dailyGoldStageClears, 1);
  p().dailyXPStageClears = 2;
  EXPECT_FALSE(TakeVictoryCost(p(), "xp", "", 18));
  EXPECT_EQ(p().dailyXPStageClears, 1);
  p().magicMineEntries = 3;
  EXPECT_FALSE(TakeVictoryCost(p(), "magicmine", "", 2));
  EXPECT_EQ(p().magicMineEntries, 2);

  // A hero's star-shard stages close for the day after its second clear.
  p().starShardEntries = 5;
  // Two victories take the entries from 5 to 4 to 3. The second returns false with entries left,
  // because the clear count under this key has reached 2.
  EXPECT_TRUE(TakeVictoryCost(p(), "starShard", "starShardKnight", 1));
  EXPECT_FALSE(TakeVictoryCost(p(), "starShard", "starShardKnight", 1));
  EXPECT_EQ(p().starShardEntries, 3);
  EXPECT_EQ(PlayerScript::GetStarShardClears("starShardKnight"), 2);

  EXPECT_FALSE(TakeVictoryCost(p(), "battleTower", "", 4));
  p().arenaWins = 4;
  p().arenaConsecutiveWins = 1;
  // An arena victory costs nothing here but raises both counters, the total from 4 to 5 and the
  // streak from 1 to 2.
  EXPECT_FALSE(TakeVictoryCost(p(), "arenaBattle", "", 0));
  EXPECT_EQ(p().arenaWins, 5);
  EXPECT_EQ(p().arenaConsecutiveWins, 2);
}

// With every entry and stamina left, play again after a victory stays usable exactly where a repeat runs, for every
// stage type and one of no known type.
TEST_F(VictoryCostTest, PlayAgainStaysUsableExactlyWhereTheBattleIsRepeated) {
  for (const char* t :
       {"story", "event", "starShard", "gold", "xp", "magicmine", "battleTower", "arenaBattle", "other"}) {
    // Refilled on each pass, because the victory before may have spent some. A false result then
    // comes from the stage type and not from an empty counter.
    p().stamina = 50;
    p().dailyGoldStageClears = p().dailyXPStageClears = p().magicMineEntries = p().starShardEntries = 5;
    p().starShardClears.clear();
    p().currentTowerStage = 4;
    EXPECT_EQ(TakeVictoryCost(p(), t, "starShardKnight", 4), battle_result::CanRepeat(t)) << t;
  }
}

TEST_F(VictoryCostTest, StarsAreReadAndWrittenWhereTheStageTypeKeepsThem) {
  // Valid indexes run from 0 to 70, which puts stage 500 outside the list.
  p().stageStarsList.assign(71, 0);
  p().stageStarsList[18] = 2;
  EventInfoClass event;
  event.eventStars = {1, 0, 0};
  using battle_result::ReadStars;
  using battle_result::WriteStars;
  EXPECT_EQ(ReadStars(p(), "gold", 18, "none", nullptr, ""), 2);  // the story stage of the same number
  EXPECT_EQ(ReadStars(p(), "story", 500, "none", nullptr, ""), 0);  // outside the list
  WriteStars(p(), "story", 500, "none", nullptr, "", 3);              // nothing to write, nothing breaks
  WriteStars(p(), "event", 2, "Fest", &event, "", 2);
  EXPECT_EQ(ReadStars(p(), "event", 2, "Fest", &event, ""), 2);
  // Stage 9 lies beyond the event's three entries and reads as no stars.
  EXPECT_EQ(ReadStars(p(), "event", 9, "Fest", &event, ""), 0);
  // Mine stars are kept under the event name followed by the stage, hence the key FireMine3.
  WriteStars(p(), "magicmine", 3, "FireMine", nullptr, "", 1);
  EXPECT_EQ(PlayerScript::GetSpecialStars("FireMine3"), 1);
  // Star shards use the key given as its own argument, which already ends in the stage.
  WriteStars(p(), "starShard", 1, "Knight", nullptr, "starShardKnight1", 3);
  EXPECT_EQ(ReadStars(p(), "starShard", 1, "Knight", nullptr, "starShardKnight1"), 3);
}

}  // namespace
