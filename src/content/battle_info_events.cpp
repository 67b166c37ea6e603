// Dated events: ten stages per event, chosen from one of five stage sets by the event's name. Every stage pays
// gold and the event's coin in equal amounts, and from stage 2 on a chance at a random item.
#include <vector>

#include "content/battle_info_data.h"
#include "content/battle_info_rows.h"

using catalogue::AddRandomItem;
using catalogue::AddRows;
using catalogue::MakeStage;
using catalogue::RandomItem;
using catalogue::Row;

namespace {

// What a set function hands to BuildEventStage. The level is only a default: AddRows uses it for
// rows whose own level is zero. A value-initialized EventStage has no rows and so adds no enemies.
struct EventStage {
  int level = 0;
  std::vector<Row> rows;
};

// Gold and coins paid by stage 1-10 (the same amount of each).
int EventPay(int stage) {
  // Indexed by stage - 1, so stage 1 pays 50 and stage 10 pays 150. There is no bounds check here;
  // the range test in BuildEventStage keeps the index within the ten entries.
  static constexpr int kPay[10] = {50, 60, 60, 70, 80, 90, 100, 110, 120, 150};
  return kPay[stage - 1];
}

// Stages 2-9 share their item chances across every set; stage 10 pays the set's own prize.
RandomItem EventItem(int stage, RandomItem stage10) {
  // The zeros at both ends are never read, because stages 1 and 10 return before the lookup. Stage
  // 5 reads kGrayChance[4], a chance of 25.
  static constexpr int kGrayChance[10] = {0, 10, 15, 20, 25, 30, 35, 40, 50, 0};
  // A default RandomItem has a null name, which AddRandomItem takes as no item row.
  if (stage == 1) return {};
  if (stage == 10) return stage10;
  return {"RandomGrayItem", kGrayChance[stage - 1]};
}

// Shared builder for the event sets. RowsOf is any callable from a stage number to an EventStage,
// so both plain functions and capturing lambdas fit. It is called at most once, and only for
// stages 1 to 10, which is why the set functions can index their ten-entry level tables without a
// check of their own.
template <class RowsOf>
StageInfoPtr BuildEventStage(int stage, RandomItem stage10, RowsOf rowsOf) {
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  // Outside 1 to 10 both vectors stay empty, but the result is still a non-null stage. A caller
  // cannot detect a bad stage number by testing for null.
  if (stage >= 1 && stage <= 10) {
    EventStage s = rowsOf(stage);
    // No event row sets a difficulty, so all of them take the 1.0 given here. Levels can differ by
    // row: in EarthRows stage 8 the shields and swords get 32, while the golem keeps its own 25.
    AddRows(enemies, s.level, 1.0f, s.rows);
    // Reward rows go in as gold, token, item. Stage 5 gives 80 Gold, 80 EventToken and a
    // RandomGrayItem row with chance 25.
    rewards.emplace_back("Gold", EventPay(stage), 100, "");
    rewards.emplace_back("EventToken", EventPay(stage), 100, "");
    AddRandomItem(rewards, EventItem(stage, stage10));
  }
  return MakeStage(std::move(enemies), 6, 1, std::move(rewards));
}

// A bare name means one enemy and a second value is the count, so stage 3 fields 2 + 1 + 1 = 4
// enemies. The stage level is four times the stage number, from 4 up to 40.
EventStage EarthRows(int stage) {
  switch (stage) {
    case 1: return {4, {{"EarthDemonSword", 2}}};
    case 2: return {8, {{"EarthDemonSword", 3}}};
    case 3: return {12, {{"EarthDemonSword", 2}, {"EarthDemonDualWield"}, {"EarthDemonStaff"}}};
    case 4: return {16, {{"EarthDemonBigShield"}, {"EarthDemonSword"}, {"EarthDemonDualWield"}}};
    case 5: return {20, {{"EarthDemonBigShield", 2}, {"EarthGolem"}, {"EarthDemonDualWield"}}};
    case 6: return {24, {{"EarthDemonBigShield"}, {"EarthDemonDualWield", 2}, {"EarthDemonArcher"}}};
    case 7: return {28, {{"EarthDemonBigShield", 2}, {"EarthDemonSword", 2}, {"EarthDemonStaff"}}};
    case 8:
      // The golem row uses designated initializers to set a level without giving a count, which
      // stays at 1.
      return {32, {{"EarthDemonBigShield", 2}, {"EarthDemonSword", 2}, {.name = "EarthGolem", .level = 25}}};
    case 9: return {36, {{"EarthDemonBigShield", 2}, {"EarthDemonStaff"}, {"EarthDemonArcher", 2}}};
    case 10: return {40, {{"ChieftanWenna"}, {"EarthDemonArcher", 2}, {"EarthDemonStaff", 2}}};
    default: return {};
  }
}

// Uses the same level steps as EarthRows, four per stage, so the two sets differ in their enemies
// only.
EventStage FireRows(int stage) {
  switch (stage) {
    case 1: return {4, {{"FireDemonClub", 2}}};
    case 2: return {8, {{"FireDemonClub", 3}}};
    case 3: return {12, {{"FireDemonClub", 2}, {"FireDemonDualWield", 2}}};
    case 4: return {16, {{"FireDemonShield"}, {"FireDemonClub"}, {"FireDemonDualWield"}}};
    case 5: return {20, {{"FireDemonShield", 2}, {"FireGolem"}, {"FireDemonDualWield"}}};
    case 6: return {24, {{"FireDemonShield"}, {"FireDemonDualWield", 2}, {"FireDemonGreatAxe"}}};
    case 7: return {28, {{"FireDemonShield", 2}, {"FireDemonGreatAxe", 2}, {"FireDemonStaff"}}};
    case 8: return {32, {{"FireDemonShield", 2}, {"FireDemonGreatAxe", 2}, {.name = "FireGolem", .level = 25}}};
    case 9: return {36, {{"FireDemonShield", 2}, {"FireDemonGreatAxe"}, {"FireDemonStaff", 2}}};
    case 10: return {40, {{"FireDemonShield", 2}, {"FireDemonGreatAxe", 2}, {"FireLord"}}};
    default: return {};
  }
}

// Same level steps as the earth and fire sets, but without a golem in stages 5 and 8, which
// therefore field four enemies instead of five.
EventStage WaterRows(int stage) {
  switch (stage) {
    case 1: return {4, {{"WaterDemonClub", 2}}};
    case 2: return {8, {{"WaterDemonClub", 3}}};
    case 3: return {12, {{"WaterDemonClub", 2}, {"WaterDemonDualWield", 2}}};
    case 4: return {16, {{"WaterDemonShield"}, {"WaterDemonClub"}, {"WaterDemonDualWield"}}};
    case 5: return {20, {{"WaterDemonShield", 2}, {"WaterDemonDualWield", 2}}};
    case 6: return {24, {{"WaterDemonShield"}, {"WaterDemonDualWield", 2}, {"WaterDemonGreatAxe"}}};
    case 7: return {28, {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe", 2}}};
    case 8: return {32, {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe", 2}}};
    case 9: return {36, {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe"}, {"WaterDemonStaff", 2}}};
    case 10:
      // The boss row fixes only its stars. Its level comes from the stage, 40, and its zero attack
      // and health are passed on unchanged.
      return {40, {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe", 2}, {.name = "WaterDemonBossKnight", .stars = 5}}};
    default: return {};
  }
}

// The skeleton stages; the beginner set fights the same rows at lower levels, with a lighter first stage.
std::vector<Row> SkeletonRows(int stage) {
  // These rows carry no levels; each caller pairs them with its own level table. They are built
  // anew on every call, so a caller may alter its list without affecting the other set.
  switch (stage) {
    case 1: return {{"Skeleton", 4}};
    case 2: return {{"Skeleton", 3}, {"SkeletonSword"}};
    case 3: return {{"Skeleton"}, {"SkeletonSword", 3}};
    case 4: return {{"SkeletonSword", 2}, {"SkeletonArcher", 2}};
    case 5: return {{"Skeleton", 3}, {"SkeletonSword"}};
    case 6: return {{"Skeleton"}, {"SkeletonSword", 3}};
    case 7: return {{"SkeletonSword", 2}, {"SkeletonArcher", 3}};
    case 8: return {{"SkeletonShield", 2}, {"SkeletonGreatAxe", 2}};
    case 9: return {{"SkeletonShield", 2}, {"SkeletonGreatAxe", 3}};
    // PrincessIlse has to stay the last row, because QueenIlseBeginnerRows replaces rows.back() at
    // this stage.
    case 10: return {{"SkeletonShield", 2}, {"SkeletonGreatAxe"}, {"SkeletonArcher"}, {"PrincessIlse"}};
    default: return {};
  }
}

EventStage QueenIlseRows(int stage) {
  // Levels for stages 1 to 10, read at stage - 1: stage 6 fights at level 13.
  static constexpr int kLevel[10] = {4, 5, 7, 9, 11, 13, 16, 20, 22, 25};
  return {kLevel[stage - 1], SkeletonRows(stage)};
}

EventStage QueenIlseBeginnerRows(int stage) {
  static constexpr int kLevel[10] = {2, 4, 4, 4, 5, 6, 8, 9, 10, 12};
  std::vector<Row> rows = SkeletonRows(stage);
  // Two skeletons replace the four of the shared first stage.
  if (stage == 1) rows = {{"Skeleton", 2}};
  // Swaps the shared boss row for one with fixed stars, attack and health. It names no level, so
  // she fights at the stage's 12. The call to back() needs a non-empty list, which SkeletonRows
  // returns for stage 10.
  if (stage == 10) rows.back() = {.name = "PrincessIlse", .stars = 5, .attack = 300, .health = 1500};
  return {kLevel[stage - 1], rows};
}

// The mummy stages; the fifth row of stage 10 is the event's own boss.
std::vector<Row> MummyRows(int stage, Row boss) {
  // The boss is used at stage 10 only, as the third Row but the fifth enemy, after two knights and
  // two great swords. A level set in the boss row wins over the caller's level table.
  switch (stage) {
    case 1: return {{"MummyBasic", 2}};
    case 2: return {{"MummyBasic", 3}};
    case 3: return {{"MummyBasic", 2}, {"MummyArcher", 2}};
    case 4: return {{"MummyGreatSword"}, {"MummyArcher", 3}};
    case 5: return {{"MummyKnight", 2}, {"MummyBasic", 2}};
    case 6: return {{"MummyKnight", 2}, {"MummyArcher", 2}};
    case 7: return {{"MummyKnight", 2}, {"MummyGreatSword", 2}, {"MummyArcher"}};
    case 8: return {{"MummyKnight"}, {"MummyGreatSword", 2}, {"MummyStaff", 2}};
    case 9: return {{"MummyKnight", 2}, {"MummyArcher"}, {"MummyStaff", 2}};
    case 10: return {{"MummyKnight", 2}, {"MummyGreatSword", 2}, boss};
    default: return {};
  }
}

EventStage HollinBeginnerRows(int stage) {
  switch (stage) {
    // Both enemies get fixed attack and health here; the next stage uses the same enemy with those
    // fields left at zero.
    case 1: return {4, {{.name = "FireDemonClub", .times = 2, .attack = 50, .health = 100}}};
    case 2: return {4, {{"FireDemonClub", 3}}};
    case 3: return {4, {{"FireDemonClub", 2}, {"FireDemonDualWield"}}};
    // The shield bearer is held at level 2 while the other two take the stage's 4.
    case 4: return {4, {{.name = "FireDemonShield", .level = 2}, {"FireDemonClub"}, {"FireDemonDualWield"}}};
    case 5: return {4, {{"FireDemonShield", 2}, {"FireDemonDualWield"}}};
    case 6: return {4, {{"FireDemonShield"}, {"FireDemonDualWield", 2}}};
    case 7: return {5, {{"FireDemonShield"}, {"FireDemonGreatAxe", 2}}};
    case 8: return {6, {{"FireDemonShield", 2}, {"FireDemonGreatAxe"}, {"FireDemonStaff"}}};
    case 9: return {6, {{"FireDemonShield", 2}, {"FireDemonGreatAxe"}, {"FireDemonStaff", 2}}};
    case 10:
      // The four escorts fight at level 8, while FireLord brings his own level 10 and fixed stats.
      return {8,
              {{"FireDemonShield", 2},
               {"FireDemonGreatAxe", 2},
               {.name = "FireLord", .level = 10, .stars = 5, .attack = 200, .health = 1000}}};
    default: return {};
  }
}

}  // namespace

// Maps an event name to its stage set. Null means the name is unknown; a known name with a stage
// outside 1 to 10 still gives a non-null, empty stage.
StageInfoPtr BattleInfoDataClass::GetDataAboutEventStage(const std::string& eventName, int stage,
                                                         bool /*beginnerVersion*/) {
  // Compared exactly, in this order; the first name that matches picks the stage set.
  if (eventName == "Fenko") return GetEarthEventStageData(stage);
  if (eventName == "Wendel" || eventName == "Quorl") return GetFireEventStageData(stage);
  if (eventName == "Varnok") return GetEarthEventStageData(stage);
  if (eventName == "Brask" || eventName == "Ysolde") return GetWaterEventStageData(stage);
  if (eventName == "Tamsin") return GetTamsinEventStageData(stage, "Tamsin");
  if (eventName == "QueenIlse") return GetQueenIlseEventStageData(stage);
  // The name is passed on because it picks the boss: these two events end with the golem.
  if (eventName == "Castimer" || eventName == "Odra") return GetTamsinEventStageData(stage, eventName);
  if (eventName == "LakeDragon") return GetWaterEventStageData(stage);
  return nullptr;
}

// The braces hold the stage 10 prize, which EventItem uses in place of the gray item: here an
// orange item at a chance of 5.
StageInfoPtr BattleInfoDataClass::GetEarthEventStageData(int stage) {
  return BuildEventStage(stage, {"RandomOrangeItem", 5}, EarthRows);
}

StageInfoPtr BattleInfoDataClass::GetFireEventStageData(int stage) {
  return BuildEventStage(stage, {"RandomGreenItem", 20}, FireRows);
}

StageInfoPtr BattleInfoDataClass::GetWaterEventStageData(int stage) {
  return BuildEventStage(stage, {"RandomGreenItem", 20}, WaterRows);
}

StageInfoPtr BattleInfoDataClass::GetQueenIlseEventStageData(int stage) {
  return BuildEventStage(stage, {"RandomPurpleItem", 5}, QueenIlseRows);
}

StageInfoPtr BattleInfoDataClass::GetTamsinEventStageData(int stage, const std::string& eventName) {
  // Only Tamsin's own event ends with her; the others that borrow this set end with a golem.
  Row boss = eventName == "Tamsin" ? Row{.name = "Tamsin", .level = 25} : Row{.name = "LightGolem", .level = 30};
  // The lambda holds boss by reference. That works because BuildEventStage calls it before
  // returning and does not keep it, so boss outlives each use.
  return BuildEventStage(stage, {"RandomGreenItem", 20}, [&](int s) -> EventStage {
    static constexpr int kLevel[10] = {4, 5, 7, 9, 11, 13, 16, 20, 22, 25};
    return {kLevel[s - 1], MummyRows(s, boss)};
  });
}

StageInfoPtr BattleInfoDataClass::GetHollinBeginnerEventStageData(int stage) {
  return BuildEventStage(stage, {"RandomGreenItem", 20}, HollinBeginnerRows);
}

StageInfoPtr BattleInfoDataClass::GetQueenIlseBeginnerEventStageData(int stage) {
  return BuildEventStage(stage, {"RandomPurpleItem", 5}, QueenIlseBeginnerRows);
}

StageInfoPtr BattleInfoDataClass::GetTamsinBeginnerEventStageData(int stage) {
  // Her level of 10 overrides the 14 that the table below gives stage 10, so she is four levels
  // below her escorts and has fixed stats.
  Row boss{.name = "Tamsin", .level = 10, .stars = 5, .attack = 200, .health = 1000};
  return BuildEventStage(stage, {"RandomGreenItem", 20}, [&](int s) -> EventStage {
    static constexpr int kLevel[10] = {4, 5, 5, 6, 6, 8, 9, 10, 12, 14};
    return {kLevel[s - 1], MummyRows(s, boss)};
  });
}
