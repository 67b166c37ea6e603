// The stage catalogue, checked row by row against tables written in the content notation, plus the lookups'
// answers for keys they do not know.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/battle_info_data.h"

namespace {

// Compares each stage the catalogue builds with a table row written as short text. ExpandRows
// turns a row's text into full enemy rows, ParseNamed reads its item, and the tests compare the
// results with what BattleInfoDataClass returns, order included. Story stages, tower floors and
// event sets each have a table; further tests cover unknown keys, event names that share a set,
// and the beginner sets. The expectation structs come before the included tables, which are
// written in terms of them.
struct StoryExpect {
  int stage;
  const char* rows;
  float difficulty;
  int gold;
  const char* item;
};
struct TowerExpect {
  int floor;
  int level;
  const char* rows;
  const char* reward;
};
struct EventExpect {
  const char* set;
  int stage;
  int level;
  const char* rows;
  const char* item;
};

#include "catalogue_expectations.inc"

// Strips spaces only; tabs and line breaks stay.
std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Splits at commas outside parentheses.
std::vector<std::string> SplitTop(const std::string& text) {
  // For example, "A" (level 3, 1 star), "B" x2 gives two parts: the comma after 3 is at depth 1
  // and stays in the first part, the one after the bracket is at depth 0 and splits.
  std::vector<std::string> parts;
  std::string cur;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part has no comma after it, so it is added here. A blank tail is dropped, so empty
  // text gives no parts and a trailing comma adds none.
  if (!Trim(cur).empty()) parts.push_back(Trim(cur));
  return parts;
}

// Expands the notation into rows, filling the stage's defaults where a row does not say otherwise.
std::vector<EnemyInfoClass> ExpandRows(const std::string& text, int level, float difficulty) {
  std::vector<EnemyInfoClass> out;
  for (const std::string& entry : SplitTop(text)) {
    // Every entry needs a name in double quotes. What follows the closing quote is kept in rest,
    // so brackets or an x inside a name are not taken for details.
    std::size_t q1 = entry.find('"'), q2 = entry.find('"', q1 + 1);
    std::string name = entry.substr(q1 + 1, q2 - q1 - 1);
    std::string rest = entry.substr(q2 + 1);
    // The values a row has when it says nothing more: the stage's level and difficulty, zeros, and
    // a single copy.
    int rowLevel = level, stars = 0, attack = 0, health = 0, times = 1;
    float rowDifficulty = difficulty;
    std::size_t open = rest.find('('), close = rest.find(')');
    if (open != std::string::npos) {
      // The text between the brackets holds no brackets of its own, so the same splitter now cuts
      // at each comma.
      for (const std::string& d : SplitTop(rest.substr(open + 1, close - open - 1))) {
        // rfind from position 0 is a starts-with test, and the 6 skips the length of "level ", as
        // the 11 below skips "difficulty ".
        if (d.rfind("level ", 0) == 0) {
          rowLevel = std::atoi(d.c_str() + 6);
        } else if (d.rfind("difficulty ", 0) == 0) {
          rowDifficulty = std::strtof(d.c_str() + 11, nullptr);
        } else if (d.find('/') != std::string::npos) {
          // atoi stops at the first character that is not a digit, so "50/100" gives attack 50
          // here and health 100 from just past the slash.
          attack = std::atoi(d.c_str());
          health = std::atoi(d.c_str() + d.find('/') + 1);
        } else if (d.find("star") != std::string::npos) {
          stars = std::atoi(d.c_str());
        } else {
          // A misspelt detail fails the test instead of leaving the default in place unnoticed.
          ADD_FAILURE() << "unread detail " << d;
        }
      }
    }
    // The count may stand before or after the brackets, as all of rest is searched. With " x3" the
    // number is read two characters on and gives three copies.
    std::size_t x = rest.find(" x");
    if (x != std::string::npos) times = std::atoi(rest.c_str() + x + 2);
    // Copies are added side by side, and the vectors are compared in order, so the table must list
    // enemies in the order the stage does.
    for (int i = 0; i < times; ++i) out.emplace_back(name, rowLevel, stars, attack, health, rowDifficulty);
  }
  return out;
}

// "-" for none, else "\"Name\" N%" or "\"Name\" N".
std::optional<std::pair<std::string, int>> ParseNamed(const std::string& text) {
  if (text == "-") return std::nullopt;
  // The search starts at 1 to pass the opening quote. For "RandomGreenItem" 20% the closing quote
  // is at 16, so 15 characters make the name, and atoi skips the space and stops at the percent
  // sign, giving 20.
  std::size_t q2 = text.find('"', 1);
  return std::make_pair(text.substr(1, q2 - 1), std::atoi(text.c_str() + q2 + 1));
}

TEST(StoryCatalogue, EveryStageMatchesItsTable) {
  // The loop alone would also pass on a shortened table, so the number of rows is fixed first.
  ASSERT_EQ(kStoryTable.size(), 53u);
  for (const StoryExpect& e : kStoryTable) {
    SCOPED_TRACE("story stage " + std::to_string(e.stage));
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutStage(e.stage);
    ASSERT_TRUE(s);
    // Stages from 997 up are not their own level: their rows default to level 50. Below that,
    // stage 12 defaults to level 12.
    int level = e.stage >= 997 ? 50 : e.stage;
    EXPECT_EQ(s->enemies, ExpandRows(e.rows, level, e.difficulty));
    std::vector<RewardInfoClass> rewards{{"HeroXP", 6, 100, ""}, {"Gold", e.gold, 100, ""}};
    // The parsed number is the item's percentage here, with a count of 1. A "-" adds no row,
    // leaving only HeroXP and Gold.
    if (auto item = ParseNamed(e.item)) rewards.emplace_back(item->first, 1, item->second, "");
    EXPECT_EQ(s->rewards, rewards);
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
}

TEST(StoryCatalogue, ContentQuirksStayAsWritten) {
  // Rows of stage 2 are level 1; stage 35 is a lone boss; the bosses of 25 and 30 keep difficulty 1.
  StageInfoPtr stage2 = BattleInfoDataClass::GetDataAboutStage(2);
  for (const auto& row : stage2->enemies) EXPECT_EQ(row.level, 1);
  ASSERT_EQ(BattleInfoDataClass::GetDataAboutStage(35)->enemies.size(), 1u);
  // The level does not follow the stage number here: 40, not 35.
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutStage(35)->enemies[0].level, 40);
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutStage(25)->enemies.back().difficulty, 1.0f);
  // The first and last rows of one stage differ in difficulty, which is why the notation lets a
  // row override the stage's value.
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutStage(25)->enemies.front().difficulty, 1.4f);
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutStage(30)->enemies.back().difficulty, 1.0f);
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutStage(22)->enemies[0].difficulty, 1.1f);
}

TEST(StoryCatalogue, UnknownStagesListOnlyTheHeroXPRow) {
  // The nearest numbers outside the known stages on each side, and negatives; -999 shows that the
  // sign is not dropped.
  for (int stage : {0, 51, 996, 1000, -1, -999}) {
    SCOPED_TRACE(stage);
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutStage(stage);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->enemies.empty());
    EXPECT_EQ(s->rewards, (std::vector<RewardInfoClass>{{"HeroXP", 6, 100, ""}}));
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
}

TEST(StoryCatalogue, EachCallBuildsNewRows) {
  StageInfoPtr a = BattleInfoDataClass::GetDataAboutStage(5);
  a->enemies.clear();
  a->rewards[0].count = 99;
  StageInfoPtr b = BattleInfoDataClass::GetDataAboutStage(5);
  // Both results are still held, so differing addresses mean two objects, not one whose memory was
  // reused.
  EXPECT_NE(a.get(), b.get());
  // The edits made through the first result, an emptied enemy list and a count of 99, must not
  // show in the second.
  EXPECT_EQ(b->enemies.size(), 4u);
  EXPECT_EQ(b->rewards[0].count, 6);
}

TEST(BattleTowerCatalogue, FloorsOneToTwentyMatchTheirTable) {
  ASSERT_EQ(kTowerTable.size(), 20u);
  for (const TowerExpect& e : kTowerTable) {
    SCOPED_TRACE("floor " + std::to_string(e.floor));
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutBattleTowerStage(e.floor);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enemies, ExpandRows(e.rows, e.level, 1.0f));
    // Each floor must name a reward, so "-" fails here. Unlike in the story table, the number is
    // how many are given, and the percentage is a fixed 100.
    auto reward = ParseNamed(e.reward);
    ASSERT_TRUE(reward);
    EXPECT_EQ(s->rewards,
              (std::vector<RewardInfoClass>{{"HeroXP", 6, 100, ""}, {reward->first, reward->second, 100, ""}}));
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
}

TEST(BattleTowerCatalogue, TopFloorsRepeatTheLastChapter) {
  for (int floor = 41; floor <= 50; ++floor) {
    SCOPED_TRACE(floor);
    // The pointers are followed so that contents are compared; the two lookups need not return the
    // same object.
    EXPECT_EQ(*BattleInfoDataClass::GetDataAboutBattleTowerStage(floor),
              *BattleInfoDataClass::GetDataAboutStage(floor));
    EXPECT_EQ(BattleInfoDataClass::GetDataAboutBattleTowerStage(floor)->rewards.size(), 3u);
  }
  auto floor45 = BattleInfoDataClass::GetDataAboutBattleTowerStage(45);
  // Row 0 is HeroXP, so the gold and the item follow at 1 and 2.
  EXPECT_EQ(floor45->rewards[1], RewardInfoClass("Gold", 250, 100, ""));
  EXPECT_EQ(floor45->rewards[2], RewardInfoClass("RandomPurpleItem", 1, 50, ""));
}

TEST(BattleTowerCatalogue, FloorsWithoutBattles) {
  // Takes both ends and the middle of the gap between the table's twenty floors and the repeated
  // ones from 41, as well as numbers below 1 and above 50.
  for (int floor : {0, -3, 21, 30, 40, 51, 100}) {
    SCOPED_TRACE(floor);
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutBattleTowerStage(floor);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->enemies.empty());
    EXPECT_EQ(s->rewards, (std::vector<RewardInfoClass>{{"HeroXP", 6, 100, ""}}));
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
}

// Maps a table's set name to its lookup. Names other than the first four end at Tamsin's stages,
// so a new set needs a branch of its own here.
StageInfoPtr EventSet(const std::string& set, int stage) {
  if (set == "Earth") return BattleInfoDataClass::GetEarthEventStageData(stage);
  if (set == "Fire") return BattleInfoDataClass::GetFireEventStageData(stage);
  if (set == "Water") return BattleInfoDataClass::GetWaterEventStageData(stage);
  if (set == "QueenIlse") return BattleInfoDataClass::GetQueenIlseEventStageData(stage);
  return BattleInfoDataClass::GetTamsinEventStageData(stage, "Tamsin");
}

// Gold and tokens pay the same amount, indexed by stage - 1, so the stage must be 1 to 10: stage 4
// gives 70 of each. There is no HeroXP row, unlike in story stages and tower floors.
std::vector<RewardInfoClass> EventRewards(int stage, const char* item) {
  static const int kPay[10] = {50, 60, 60, 70, 80, 90, 100, 110, 120, 150};
  std::vector<RewardInfoClass> r{{"Gold", kPay[stage - 1], 100, ""}, {"EventToken", kPay[stage - 1], 100, ""}};
  if (auto i = ParseNamed(item)) r.emplace_back(i->first, 1, i->second, "");
  return r;
}

TEST(EventCatalogue, EveryStageSetMatchesItsTable) {
  // Fifty rows: ten stages for each of the five sets EventSet knows.
  ASSERT_EQ(kEventTable.size(), 50u);
  for (const EventExpect& e : kEventTable) {
    SCOPED_TRACE(std::string(e.set) + " stage " + std::to_string(e.stage));
    StageInfoPtr s = EventSet(e.set, e.stage);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enemies, ExpandRows(e.rows, e.level, 1.0f));
    EXPECT_EQ(s->rewards, EventRewards(e.stage, e.item));
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
}

// Several events share one set, so each name is checked against the set's own lookup over all ten
// stages, not against the table again.
TEST(EventCatalogue, EventNamesPickTheirStageSet) {
  struct Case {
    const char* event;
    const char* set;
  };
  for (const Case& c : std::vector<Case>{{"Fenko", "Earth"},
                                         {"Varnok", "Earth"},
                                         {"Wendel", "Fire"},
                                         {"Quorl", "Fire"},
                                         {"Brask", "Water"},
                                         {"Ysolde", "Water"},
                                         {"LakeDragon", "Water"},
                                         {"QueenIlse", "QueenIlse"},
                                         {"Tamsin", "Tamsin"}}) {
    SCOPED_TRACE(c.event);
    for (int stage = 1; stage <= 10; ++stage)
      EXPECT_EQ(*BattleInfoDataClass::GetDataAboutEventStage(c.event, stage, false), *EventSet(c.set, stage));
  }
}

TEST(EventCatalogue, BorrowedMummyStagesEndWithAGolem) {
  for (const char* event : {"Castimer", "Odra"}) {
    SCOPED_TRACE(event);
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutEventStage(event, 10, false);
    ASSERT_TRUE(s);
    // Asserted rather than expected, because the next line reads index 4.
    ASSERT_EQ(s->enemies.size(), 5u);
    EXPECT_EQ(s->enemies[4], EnemyInfoClass("LightGolem", 30, 0, 0, 0, 1.0f));
    // Only the last stage differs from the set these events borrow; the nine before it must equal
    // Tamsin's own.
    for (int stage = 1; stage <= 9; ++stage)
      EXPECT_EQ(*BattleInfoDataClass::GetDataAboutEventStage(event, stage, false), *EventSet("Tamsin", stage));
  }
  // Asked for under its own name, the same stage keeps Tamsin at level 25 in the place where the
  // borrowers have the level 30 golem.
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutEventStage("Tamsin", 10, false)->enemies[4],
            EnemyInfoClass("Tamsin", 25, 0, 0, 0, 1.0f));
}

TEST(EventCatalogue, UnknownStageAndUnknownEvent) {
  // A known event with an unknown stage still returns an object, but with no rewards at all, where
  // an unknown story stage keeps its HeroXP row.
  for (int stage : {0, 11, -1}) {
    SCOPED_TRACE(stage);
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutEventStage("Fenko", stage, false);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->enemies.empty());
    EXPECT_TRUE(s->rewards.empty());
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
  // An unknown event gives null instead, so callers must check before reading. Names match
  // exactly: a lower-case first letter or a trailing space is enough to miss.
  for (const char* event : {"", "fenko", "Hollin", "none", "Fenko "})
    EXPECT_EQ(BattleInfoDataClass::GetDataAboutEventStage(event, 1, false), nullptr) << event;
}

// The flag does not lead to the beginner stages; those have lookups of their own, used in the next
// test.
TEST(EventCatalogue, BeginnerFlagChangesNothing) {
  for (int stage = 1; stage <= 10; ++stage)
    EXPECT_EQ(*BattleInfoDataClass::GetDataAboutEventStage("QueenIlse", stage, true),
              *BattleInfoDataClass::GetDataAboutEventStage("QueenIlse", stage, false));
}

TEST(EventCatalogue, BeginnerSetsAreGentler) {
  auto hollin1 = BattleInfoDataClass::GetHollinBeginnerEventStageData(1);
  // The fourth and fifth values are attack and health, written out as 50 and 100 for these two
  // enemies.
  EXPECT_EQ(hollin1->enemies, (std::vector<EnemyInfoClass>{{"FireDemonClub", 4, 0, 50, 100, 1.0f},
                                                           {"FireDemonClub", 4, 0, 50, 100, 1.0f}}));
  EXPECT_EQ(BattleInfoDataClass::GetHollinBeginnerEventStageData(4)->enemies[0],
            EnemyInfoClass("FireDemonShield", 2, 0, 0, 0, 1.0f));
  auto hollin10 = BattleInfoDataClass::GetHollinBeginnerEventStageData(10);
  EXPECT_EQ(hollin10->enemies.back(), EnemyInfoClass("FireLord", 10, 5, 200, 1000, 1.0f));
  // Leaves out the last enemy, the level 10 boss checked above. Adding 1 to i, rather than taking
  // 1 from the unsigned size, cannot wrap round on an empty list.
  for (std::size_t i = 0; i + 1 < hollin10->enemies.size(); ++i) EXPECT_EQ(hollin10->enemies[i].level, 8);
  // Beginner stages pay as the full ones do: 150 gold and 150 tokens at stage 10, then the item.
  // The raw string keeps the quotes ParseNamed looks for.
  EXPECT_EQ(hollin10->rewards, EventRewards(10, R"("RandomGreenItem" 20%)"));

  // The expected level of the first enemy in each stage, indexed by stage - 1; later enemies may
  // differ, as the bosses below do.
  static const int kIlseLevels[10] = {2, 4, 4, 4, 5, 6, 8, 9, 10, 12};
  static const int kTamsinLevels[10] = {4, 5, 5, 6, 6, 8, 9, 10, 12, 14};
  for (int stage = 1; stage <= 10; ++stage) {
    SCOPED_TRACE(stage);
    auto ilse = BattleInfoDataClass::GetQueenIlseBeginnerEventStageData(stage);
    auto tamsin = BattleInfoDataClass::GetTamsinBeginnerEventStageData(stage);
    EXPECT_EQ(ilse->enemies.front().level, kIlseLevels[stage - 1]);
    EXPECT_EQ(tamsin->enemies.front().level, kTamsinLevels[stage - 1]);
    // Stage 1 has two reward rows, and each later stage has a third.
    EXPECT_EQ(ilse->rewards.size(), stage == 1 ? 2u : 3u);
  }
  EXPECT_EQ(BattleInfoDataClass::GetQueenIlseBeginnerEventStageData(1)->enemies.size(), 2u);
  EXPECT_EQ(BattleInfoDataClass::GetQueenIlseBeginnerEventStageData(10)->enemies.back(),
            EnemyInfoClass("PrincessIlse", 12, 5, 300, 1500, 1.0f));
  EXPECT_EQ(BattleInfoDataClass::GetQueenIlseBeginnerEventStageData(10)->rewards.back(),
            RewardInfoClass("RandomPurpleItem", 1, 5, ""));
  EXPECT_EQ(BattleInfoDataClass::GetTamsinBeginnerEventStageData(10)->enemies.back(),
            EnemyInfoClass("Tamsin", 10, 5, 200, 1000, 1.0f));
  // A stage past the tenth gives an object with no enemies, not null.
  EXPECT_TRUE(BattleInfoDataClass::GetTamsinBeginnerEventStageData(11)->enemies.empty());
}

}  // namespace
