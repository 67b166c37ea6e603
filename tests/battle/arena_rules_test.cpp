// The arena's rules without a scene: the standing from the points, the weekly close, the paid entry, and the
// opponents with scripted generators that record which generator each draw came from, in order.
#include <gtest/gtest.h>

#include <limits>

#include <deque>
#include <string>
#include <vector>

#include "base/constants.h"
#include "battle/modes/arena_rules.h"
#include "core/player_fixture.h"
#include "core/save_system.h"
#include "heroes/character_card_instance.h"

namespace {

using arena::Badge;

TEST(ArenaStanding, PointsGiveLeagueGemsBadgeFloorAndRank) {
  struct Row {
    int points;
    const char* league;
    // The sum of a tier part and a division part. Gold V pays 600 + 30 = 630 and Diamond II pays
    // 1500 + 120 = 1620.
    int gems;
    Badge badge;
    int floor;
    // One rank for every five full points, counted down from 1000 and never better than 1. 59
    // points give 1000 - 11 = 989, and 4995 points give 1000 - 999 = 1.
    int rank;
  } const rows[] = {
      {0, "Bronze V", 30, Badge::Bronze, 0, 1000},          {1, "Bronze V", 30, Badge::Bronze, 0, 1000},
      {4, "Bronze V", 30, Badge::Bronze, 0, 1000},          {5, "Bronze V", 30, Badge::Bronze, 0, 999},
      {59, "Bronze V", 30, Badge::Bronze, 0, 989},          {60, "Bronze IV", 60, Badge::Bronze, 0, 988},
      {399, "Bronze I", 150, Badge::Bronze, 0, 921},        {400, "Silver V", 330, Badge::Silver, 400, 920},
      {899, "Silver I", 450, Badge::Silver, 400, 821},      {900, "Gold V", 630, Badge::Gold, 900, 820},
      {1899, "Platinum I", 1050, Badge::Platinum, 1400, 621}, {1900, "Diamond V", 1530, Badge::Diamond, 1900, 620},
      {2299, "Diamond II", 1620, Badge::Diamond, 1900, 541}, {2300, "Diamond I", 1650, Badge::Diamond, 1900, 540},
      {2550, "Diamond I", 1650, Badge::Diamond, 1900, 490}, {4990, "Diamond I", 1650, Badge::Diamond, 1900, 2},
      {4994, "Diamond I", 1650, Badge::Diamond, 1900, 2},   {4995, "Diamond I", 1650, Badge::Diamond, 1900, 1},
  };
  // The gems are looked up by the league text just returned, so a change in how a league is
  // spelled also breaks its reward.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.points);
    const std::string league = arena::GetPlayerLeagueText(r.points);
    EXPECT_EQ(league, r.league);
    EXPECT_EQ(arena::GetWeeklyRankReward(league), r.gems);
    EXPECT_EQ(arena::GetBadge(r.points), r.badge);
    EXPECT_EQ(arena::TierFloor(r.points), r.floor);
    EXPECT_EQ(arena::GetPlayerRank(r.points), r.rank);
  }
}

TEST(ArenaStanding, EveryLeagueOfTheTablePaysItsGemsAndOddNamesPayByTheirParts) {
  const int gems[] = {1650, 1620, 1590, 1560, 1530, 1050, 1020, 990, 960, 930, 750, 720, 690,
                      660,  630,  450,  420,  390,  360,  330,  150, 120, 90,  60,  30};
  const auto& leagues = arena::LeagueNames();
  ASSERT_EQ(leagues.size(), std::size(gems));
  for (std::size_t k = 0; k < leagues.size(); ++k) EXPECT_EQ(arena::GetWeeklyRankReward(leagues[k]), gems[k]) << k;
  // Tier and division are paid separately. A tier without a division pays its base of 600, an
  // unknown tier pays only the 120 of its II, and an empty name pays nothing.
  EXPECT_EQ(arena::GetWeeklyRankReward("Gold"), 600);
  EXPECT_EQ(arena::GetWeeklyRankReward("Mythic II"), 120);
  EXPECT_EQ(arena::GetWeeklyRankReward(""), 0);
}

class ArenaPlayerTest : public player_testing::PlayerFixture {};

// The caller passes the gems in, so the amount must be worked out from the league before this call
// lowers the points. Here 100 + 1650 gives 1750 diamonds, and 2550 points fall to Diamond's floor
// of 1900.
TEST_F(ArenaPlayerTest, ClosingTheWeekPaysTheGemsDropsToTheTierFloorAndClearsTheCounters) {
  p().diamonds = 100;
  p().currentArenaPoints = 2550;
  p().arenaWins = 7;
  p().arenaDefeats = 3;
  p().arenaConsecutiveWins = 4;
  p().arenaTokens = 80;
  arena::AwardWeeklyRewards(p(), 1650);
  EXPECT_EQ(p().diamonds, 1750);
  EXPECT_EQ(p().currentArenaPoints, 1900);
  EXPECT_EQ(p().arenaWins, 0);
  EXPECT_EQ(p().arenaDefeats, 0);
  EXPECT_EQ(p().arenaConsecutiveWins, 0);
  EXPECT_EQ(p().arenaTokens, 80);  // the shop's tokens are not the league's points
}

// Plain functions cannot capture a test's locals, so the answers and the call counts live at
// namespace scope. They outlive a test, which is why the test using them sets them first.
int itemsAsked = 0, heroesAsked = 0;
bool itemsFullAnswer = false, heroesFullAnswer = false;
// The comma operator counts the call and then returns the preset answer, so a test can tell "not
// asked" from "asked and not full".
bool ItemsFull() { return ++itemsAsked, itemsFullAnswer; }
bool HeroesFull() { return ++heroesAsked, heroesFullAnswer; }

// The steps below share one player and build on each other: each removes the obstacle that stopped
// the one before, so their order matters.
TEST_F(ArenaPlayerTest, EntryChecksThePartyThenTheSlotsThenSpendsADailyEntryOrAsksForATicket) {
  auto start = [&] { return arena::StartBattle(p(), &ItemsFull, &HeroesFull); };
  itemsAsked = heroesAsked = 0;
  itemsFullAnswer = heroesFullAnswer = false;
  p().arenaTickets = 2;
  EXPECT_EQ(start(), arena::Entry::OpenFormation);
  EXPECT_EQ(itemsAsked + heroesAsked, 0);  // no slot popup over the party screen
  EXPECT_EQ(p().arenaTickets, 2);

  // A card without hero data is enough here, because this check only needs the party not to be
  // empty.
  p().PartyCards.push_back(std::make_shared<CharacterCardInstance>(nullptr));
  itemsFullAnswer = true;
  EXPECT_EQ(start(), arena::Entry::Stopped);
  EXPECT_EQ(heroesAsked, 0);  // one full popup at a time
  itemsFullAnswer = false;
  heroesFullAnswer = true;
  EXPECT_EQ(start(), arena::Entry::Stopped);
  heroesFullAnswer = false;
  EXPECT_EQ(p().arenaTickets, 2);

  // Of the two daily entries this start takes one and the next takes the last. The third start
  // finds neither an entry nor a ticket item, so it is refused and the count stays at 0 instead of
  // going negative.
  EXPECT_EQ(start(), arena::Entry::Entered);
  EXPECT_EQ(p().arenaTickets, 1);
  EXPECT_TRUE(SaveSystem::SaveFileExists());  // a daily entry is saved at once
  EXPECT_EQ(start(), arena::Entry::Entered);
  EXPECT_EQ(start(), arena::Entry::NoEntry);
  EXPECT_EQ(p().arenaTickets, 0);

  // These tickets are inventory items, counted apart from the daily entries in arenaTickets.
  // Owning some turns the refusal into an offer.
  PlayerScript::AddConsumableItem(Constants::ArenaTicket, 3, "");
  EXPECT_EQ(start(), arena::Entry::OfferTicket);
  EXPECT_EQ(PlayerScript::GetConsumableCount(Constants::ArenaTicket), 3);  // asking spends nothing
  EXPECT_TRUE(arena::PayEntryWithTicket());
  EXPECT_EQ(PlayerScript::GetConsumableCount(Constants::ArenaTicket), 2);
  EXPECT_EQ(p().arenaTickets, 0);  // the ticket paid this entry itself
  // The two tickets left are used up here, so the next payment returns false and a new start is
  // back to NoEntry.
  EXPECT_TRUE(arena::PayEntryWithTicket());
  EXPECT_TRUE(arena::PayEntryWithTicket());
  EXPECT_FALSE(arena::PayEntryWithTicket());
  EXPECT_EQ(start(), arena::Entry::NoEntry);
}

// ---- opponents ----

// Answers from queues (defaults: the range's low end, failed chances) and writes down every draw:
// "S a-b" for the screen's generator over [a, b), "C p" for a shared percent test, "N a-b" for a shared number.
class RecordingDraws : public arena::Draws {
 public:
  // Scripted answers, used from the front. They are returned as they are, without a range check,
  // so a test must queue values that fit the range it expects.
  std::deque<int> screen, numbers;
  std::deque<bool> chances;
  // One log for all three kinds of draw, so their order relative to each other can be compared
  // too.
  std::vector<std::string> log;

  int ScreenNumber(int min, int max) override {
    log.push_back("S " + std::to_string(min) + "-" + std::to_string(max));
    return Take(screen, min);
  }
  // An empty queue means failure, which leads a rarity pick down to its last band unless a test
  // scripts a success.
  bool SharedChance(int percent) override {
    log.push_back("C " + std::to_string(percent));
    if (chances.empty()) return false;
    const bool v = chances.front();
    chances.pop_front();
    return v;
  }
  int SharedNumber(int min, int max) override {
    log.push_back("N " + std::to_string(min) + "-" + std::to_string(max));
    return Take(numbers, min);
  }

 private:
  // Removes the answer it returns, so leftovers from one call go to the next draw of the same
  // kind.
  static int Take(std::deque<int>& q, int fallback) {
    if (q.empty()) return fallback;
    const int v = q.front();
    q.pop_front();
    return v;
  }
};

using Log = std::vector<std::string>;

// The first pair starts ten ranks above the player, but not above rank 1, and each further pair
// starts two later. Rank 12 starts at 2 and gives 2-3, 4-5 and so on to 10-11; rank 10 would start
// at 0 and is moved to 1.
TEST(ArenaOpponents, RanksAreDrawnInPairsJustAboveThePlayer) {
  struct Row {
    int playerRank;
    int lows[5];
  } const rows[] = {{1, {1, 3, 5, 7, 9}},
                    {10, {1, 3, 5, 7, 9}},
                    {11, {1, 3, 5, 7, 9}},
                    {12, {2, 4, 6, 8, 10}},
                    {1000, {990, 992, 994, 996, 998}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.playerRank);
    RecordingDraws draws;
    for (int i = 1; i <= 5; ++i) {
      // The upper number of the pair is scripted, since the lower one is also the default and
      // would not show that the drawn value is used.
      draws.screen.push_back(r.lows[i - 1] + 1);
      EXPECT_EQ(arena::GetOpponentNumber(i, r.playerRank, draws), r.lows[i - 1] + 1);
      // The upper bound is not included: "S 990-992" can give 990 or 991, so neighbouring pairs
      // never share a rank.
      EXPECT_EQ(draws.log.back(), "S " + std::to_string(r.lows[i - 1]) + "-" + std::to_string(r.lows[i - 1] + 2));
    }
  }
}

// The draws one party member of an opponent of that rank makes, when every chance fails.
TEST(ArenaOpponents, RarityBandsSplitBelowOneHundredAndAtFiveHundred) {
  struct Row {
    int rank;
    // The draws in order: a legendary test, then an epic test where the band has one, then the
    // index into the pool. Below rank 100 a single 80 percent test decides between legendary and
    // epic.
    Log tankDraws;  // every chance failing
    const char* tank;
  } const rows[] = {
      {99, {"C 80", "N 0-1"}, "DarkKnight"},           // never rare
      {100, {"C 40", "C 40", "N 0-2"}, "EarthKnight"},
      {499, {"C 40", "C 40", "N 0-2"}, "EarthKnight"},
      {500, {"C 10", "C 30", "N 0-2"}, "EarthKnight"},
      {990, {"C 10", "C 30", "N 0-2"}, "EarthKnight"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rank);
    RecordingDraws draws;
    arena::ArenaOpponentDataScript o("x", r.rank, 0, draws);
    // The constructor has already drawn a whole party through the same object, so its entries are
    // dropped before the one call under test.
    draws.log.clear();
    EXPECT_EQ(o.GetRandomTank(r.rank), r.tank);
    EXPECT_EQ(draws.log, r.tankDraws);
  }
  // Each test is a fresh draw, and the pool pick indexes the pool of the rarity that won.
  RecordingDraws draws;
  arena::ArenaOpponentDataScript o("x", 300, 0, draws);
  draws.log.clear();
  // The legendary test fails and the epic one succeeds, so the index is drawn from the epic
  // heroes, a pool of one: "N 0-1".
  draws.chances = {false, true};
  EXPECT_EQ(o.GetRandomCharacter(300), "DarkWarrior");
  EXPECT_EQ(draws.log, (Log{"C 40", "C 40", "N 0-1"}));
  draws.chances = {true};
  draws.numbers = {4};
  EXPECT_EQ(o.GetRandomCharacter(300), "Ysolde");
  // The chance queue is empty again, so both tests fail at rank 600 and index 3 is taken from the
  // rare heroes.
  draws.numbers = {3};
  EXPECT_EQ(o.GetRandomCharacter(600), "EarthPriest");
  draws.chances = {true};
  draws.numbers = {1};
  EXPECT_EQ(o.GetRandomTank(50), "Wendel");
}

// The upper rank of each band belongs to the stronger side: rank 100 is still level 40, and 101 is
// the first to draw from 30 to 39.
TEST(ArenaOpponents, LevelBandsSplitAfterEachHundredsStep) {
  struct Row {
    int rank;
    int min, max;  // both included; min == max == 40 draws nothing
  } const rows[] = {{99, 40, 40},  {100, 40, 40},  {101, 30, 39}, {200, 30, 39}, {201, 25, 34}, {300, 25, 34},
                    {301, 20, 31}, {400, 20, 31}, {401, 20, 27}, {600, 20, 27}, {601, 10, 19}, {800, 10, 19},
                    {801, 1, 14},  {1000, 1, 14}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rank);
    RecordingDraws draws;
    arena::ArenaOpponentDataScript o("x", r.rank, 0, draws);
    draws.log.clear();
    // The top level is scripted because it is the one an off-by-one in the bound would lose. At
    // rank 100 or better it stays unused in the queue.
    draws.screen = {r.max};
    EXPECT_EQ(o.GetCharacterLevel(), r.max);
    if (r.min == 40) {
      EXPECT_TRUE(draws.log.empty());
    } else {
      // The table includes the top level but the draw excludes its upper bound, hence the + 1:
      // ranks from 801 draw "S 1-15" for levels 1 to 14.
      EXPECT_EQ(draws.log, (Log{"S " + std::to_string(r.min) + "-" + std::to_string(r.max + 1)}));
    }
  }
}

TEST(ArenaOpponents, APartyIsATankAndFourHeroesEachNamedBeforeItsLevelIsDrawn) {
  RecordingDraws draws;
  // Seven answers cover five members, because a legendary success skips the epic test: tank true,
  // hero false false, hero true, hero true, hero false false.
  draws.chances = {true, false, false, true, true, false, false};
  draws.numbers = {1, 0, 2, 0, 3};
  draws.screen = {31, 32, 33, 34, 35};
  arena::ArenaOpponentDataScript o("Eileen", 150, 4250, draws);
  EXPECT_EQ(draws.log, (Log{"C 40", "N 0-2", "S 30-40",                // legendary tank
                            "C 40", "C 40", "N 0-4", "S 30-40",        // rare hero
                            "C 40", "N 0-5", "S 30-40",                // legendary hero
                            "C 40", "N 0-5", "S 30-40",                // legendary hero
                            "C 40", "C 40", "N 0-4", "S 30-40"}));     // rare hero
  // The second hero shows how the queues meet: its chance succeeds, number 2 picks Quorl from the
  // legendary pool, and the third level, 33, goes to it.
  const std::vector<arena::ArenaEnemyInfoClass> expected = {
      {"Wendel", 31, 3}, {"FireArcher", 32, 3}, {"Quorl", 33, 3}, {"Saber of Light", 34, 3}, {"EarthPriest", 35, 3}};
  EXPECT_EQ(o.enemyCharacters, expected);
  EXPECT_EQ(o.opponentName, "Eileen");
  EXPECT_EQ(o.points, 4250);
}

// The index is the rank modulo the size of the list. With 103 names, rank 150 takes index 47 and
// rank 103 starts again at 0.
TEST(ArenaOpponents, NamesWrapRoundTheListAndPointsFollowTheRank) {
  ASSERT_EQ(arena::ArenaOpponentNames().size(), 103u);
  const std::pair<int, const char*> names[] = {{0, "Zero"},     {102, "Aidyn"}, {103, "Zero"},
                                               {104, "Marel"},  {150, "Eileen"}, {990, "Jaylon"}};
  for (const auto& [rank, name] : names) EXPECT_EQ(arena::GetArenaOpponentName(rank), name) << rank;
  // A given list wraps by its own size, 5 modulo 2 being 1. An empty one must be caught before the
  // modulo, which would divide by zero.
  EXPECT_EQ(arena::GetArenaOpponentName(5, {"A", "B"}), "B");
  EXPECT_EQ(arena::GetArenaOpponentName(5, {}), "");
  EXPECT_EQ(arena::OpponentPoints(1), 4995);
  EXPECT_EQ(arena::OpponentPoints(999), 5);
  RecordingDraws draws;
  // Five points a rank down from 5000 would give -5 at rank 1001, so the result is held at 0.
  EXPECT_EQ(arena::ArenaOpponentDataScript("x", 1001, arena::OpponentPoints(1001), draws).points, 0);
  // The ranks that follow from the lowest points a save can hold: far below 0, floored there, never wrapped round.
  const int lowest = arena::GetPlayerRank(std::numeric_limits<int>::min());
  // At five points a rank, the lowest int leads to a rank near 429 million, and five times that no
  // longer fits an int.
  for (int i = 1; i <= 5; ++i) {
    const int rank = arena::GetOpponentNumber(i, lowest, draws);
    EXPECT_EQ(arena::ArenaOpponentDataScript("x", rank, arena::OpponentPoints(rank), draws).points, 0) << rank;
  }
}

// Each step is passed only by going beyond it: a lead of 50 still pays 12 and 51 pays 15. Equal
// points count as no lead and pay 10.
TEST(ArenaOpponents, TokensRiseOnlyPastEachStepAboveThePlayersPoints) {
  const int P = 700;
  const std::pair<int, int> rows[] = {{P - 1, 10}, {P, 10},       {P + 1, 12},   {P + 50, 12},
                                      {P + 51, 15}, {P + 100, 15}, {P + 101, 20}, {4995, 20}};
  for (const auto& [points, tokens] : rows) EXPECT_EQ(arena::GetTokenRewardAmount(points, P), tokens) << points;
  // Points a save can hold at the end of the range compare without wrapping round.
  EXPECT_EQ(arena::GetTokenRewardAmount(4995, std::numeric_limits<int>::max()), 10);
}

TEST(ArenaOpponents, TheBattleIsTheFiveMembersAtTheirLevelOneXpAndTheTokensOfTheWin) {
  RecordingDraws draws;
  arena::ArenaOpponentDataScript o("Nash", 57, arena::OpponentPoints(57), draws);
  // Replaces the drawn party with a fixed one. The name that occurs twice must come out as two
  // enemies.
  o.enemyCharacters = {{"Brask", 40, 3}, {"Fenko", 40, 3}, {"Fenko", 40, 3}, {"DarkWarrior", 40, 3}, {"Ysolde", 40, 3}};
  const StageInfoPtr battle = arena::BattleDefinition(o, 4650);  // 4715 points: more than P + 50
  ASSERT_NE(battle, nullptr);
  std::vector<EnemyInfoClass> enemies;
  for (const auto& m : o.enemyCharacters) enemies.emplace_back(m.name, 40, 3, 0, 0, 1.0f);
  // The comparison covers the whole definition: no card XP, one player XP, and 15 tokens for a
  // lead of 4715 - 4650 = 65.
  EXPECT_EQ(*battle, StageInfoClass(enemies, 0, 1, {RewardInfoClass("ArenaToken", 15, 100, "")}));

  // The player above the opponent sees it one rank lower.
  EXPECT_EQ(arena::ShownRank(o, 4715), 57);
  EXPECT_EQ(arena::ShownRank(o, 4716), 58);
}

}  // namespace
