// Story campaign (stages 1-50, the tutorial's guided battles 997-999) and the battle tower.
#include <vector>

#include "content/battle_info_data.h"
#include "content/battle_info_rows.h"

using catalogue::AddRandomItem;
using catalogue::AddRows;
using catalogue::MakeStage;
using catalogue::RandomItem;
using catalogue::Row;

namespace {

// One campaign stage. The cases below fill it by position, so the field order matters: known,
// difficulty, gold, item, rows.
struct StoryStage {
  // Tells a listed stage from the empty default, which leaves it false. Each listed case has to
  // start with true, or AppendStoryStage ignores the stage.
  bool known = false;
  // Default for the stage's rows; a row with a non-zero difficulty of its own keeps that one.
  float difficulty = 1.0f;
  int gold = 0;
  // Empty braces in a case leave the name null, so that stage pays no random item.
  RandomItem item;
  std::vector<Row> rows;
};

// Shorthand for the item names in the stage table, paired there with a chance, as in {kGray, 20}.
constexpr const char* kGray = "RandomGrayItem";
constexpr const char* kGreen = "RandomGreenItem";
constexpr const char* kPurple = "RandomPurpleItem";
constexpr const char* kOrange = "RandomOrangeItem";

// One case per stage. Each chapter fights one family: animals, water demons, fire demons, earth demons and
// winged light warriors; the named bosses are fought with their own stars, attack and health.
StoryStage StoryStageRows(int stage) {
  // Rows that give no level take the one AppendStoryStage works out, which is the stage number for
  // stages 1 to 50. Stars, attack and health have no such default: a zero is passed on as it
  // stands.
  switch (stage) {
    // Chapter 1: the forest.
    case 1: return {true, 1.0f, 50, {}, {{.name = "WildBoar", .stars = 1, .attack = 15, .health = 50}}};
    case 2:
      // Both rows set level 1, so this stage is fought one level below its number.
      return {true, 1.0f, 50, {kGray, 20},
              {{.name = "WildBoar", .level = 1, .stars = 1, .attack = 15, .health = 50},
               {.name = "Wolf", .level = 1, .stars = 1, .attack = 20, .health = 17}}};
    case 3: return {true, 1.0f, 60, {kGray, 30}, {{.name = "Bear", .stars = 2, .attack = 30, .health = 200}}};
    // From here on most rows give just a name and a count. This one makes two boars and a wolf,
    // all at level 4 and difficulty 1.0.
    case 4: return {true, 1.0f, 70, {kGray, 40}, {{"WildBoar", 2}, {"Wolf"}}};
    case 5: return {true, 1.0f, 80, {kGray, 50}, {{"Bear"}, {"Wolf", 3}}};
    case 6: return {true, 1.0f, 90, {kGray, 60}, {{"Bear", 2}, {"Wolf", 3}}};
    case 7: return {true, 1.0f, 100, {kGray, 70}, {{"Bear", 2}, {"Wolf", 2}, {"Larva"}}};
    case 8: return {true, 1.0f, 110, {kGray, 80}, {{"Bear"}, {"Wolf"}, {"Larva", 3}}};
    case 9: return {true, 1.0f, 120, {kGray, 90}, {{"Bear"}, {"Troll", 2}, {"Larva", 2}}};
    case 10:
      // The fox sets its stars only; its level of 10 still comes from the stage number.
      return {true, 1.0f, 130, {kGreen, 20}, {{"Bear"}, {"Troll", 3}, {.name = "ThreeTail Fox", .stars = 5}}};
    // Chapter 2: water demons.
    case 11: return {true, 1.0f, 140, {kGray, 90}, {{"WaterDemonClub", 3}, {"WaterDemonGreatAxe", 2}}};
    case 12: return {true, 1.0f, 150, {kGray, 90}, {{"WaterDemonDualWield", 4}}};
    case 13: return {true, 1.0f, 155, {kGray, 90}, {{"WaterDemonClub", 3}, {"WaterDemonGreatAxe", 2}}};
    case 14:
      return {true, 1.0f, 160, {kGray, 90}, {{"WaterDemonShield"}, {"WaterDemonClub", 2}, {"WaterDemonStaff", 2}}};
    case 15:
      return {true, 1.0f, 165, {kGray, 90},
              {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe"}, {"WaterDemonStaff", 2}}};
    case 16: return {true, 1.0f, 170, {kGray, 90}, {{"WaterDemonDualWield", 4}}};
    case 17: return {true, 1.0f, 175, {kGray, 90}, {{"WaterDemonClub", 3}, {"WaterDemonGreatAxe", 2}}};
    case 18:
      return {true, 1.0f, 180, {kGray, 90}, {{"WaterDemonShield"}, {"WaterDemonClub", 2}, {"WaterDemonStaff", 2}}};
    case 19:
      // The four rows expand to five enemies, 2 + 1 + 1 + 1, with the boss last.
      return {true, 1.0f, 185, {kGray, 90},
              {{"WaterDemonShield", 2},
               {"WaterDemonGreatAxe"},
               {"WaterDemonStaff"},
               {.name = "Poseidon", .stars = 5, .attack = 420, .health = 2000}}};
    case 20:
      return {true, 1.0f, 200, {kGreen, 60},
              {{"WaterDemonShield"},
               {"WaterGolem", 2},
               {"WaterDemonStaff"},
               {.name = "UltimatePoseidon", .stars = 5, .attack = 600, .health = 4500}}};
    // Chapter 3: fire demons, growing tougher stage by stage.
    case 21: return {true, 1.0f, 185, {kGray, 90}, {{"FireDemonClub", 4}, {"FireDemonStaff"}}};
    case 22:
      // Difficulty rises by 0.1 a stage from here, 1.1 at stage 22 up to 1.8 at stage 29, and then
      // jumps to 2.0 at stage 30.
      return {true, 1.1f, 190, {kGray, 90}, {{"FireDemonShield"}, {"FireDemonClub", 2}, {"FireDemonDualWield", 2}}};
    case 23: return {true, 1.2f, 195, {kGray, 90}, {{"FireDemonShield", 2}, {"FireDemonGreatAxe", 3}}};
    case 24: return {true, 1.3f, 200, {kGray, 100}, {{"FireDemonShield", 3}, {"FireDemonDualWield", 2}}};
    case 25:
      // The boss states 1.0 outright because a row left at zero would take the stage's 1.4. The
      // three shield bearers and the staff do take the 1.4.
      return {true, 1.4f, 200, {kGray, 100},
              {{"FireDemonShield", 3}, {"FireDemonStaff"}, {.name = "MrKindwell", .difficulty = 1.0f}}};
    case 26: return {true, 1.5f, 200, {kGreen, 20}, {{"FireDemonDualWield", 3}, {"FireDemonStaff", 2}}};
    case 27: return {true, 1.6f, 200, {kGreen, 25}, {{"FireDemonGreatAxe", 3}, {"FireDemonDualWield", 2}}};
    case 28:
      return {true, 1.7f, 200, {kGreen, 30},
              {{"FireDemonShield"}, {"FireDemonGreatAxe", 2}, {"FireDemonDualWield", 2}}};
    case 29: return {true, 1.8f, 200, {kGreen, 30}, {{"FireDemonShield", 3}, {"FireDemonStaff", 2}}};
    case 30:
      // As at stage 25, the boss is kept out of the scaling: the four escorts fight at 2.0 and
      // Quessin at 1.0, with fixed stats.
      return {true, 2.0f, 225, {kPurple, 10},
              {{"FireDemonShield", 2},
               {"FireDemonGreatAxe", 2},
               {.name = "Quessin", .stars = 5, .attack = 850, .health = 5000, .difficulty = 1.0f}}};
    // Chapter 4: earth demons.
    case 31: return {true, 2.0f, 200, {kGreen, 20}, {{"EarthDemonSword", 4}, {"EarthDemonStaff"}}};
    case 32:
      // The 0.1 steps go on from the 2.0 of stage 31 and reach 2.8 at stage 39. Stages 35 and 40
      // stand apart with 3.0.
      return {true, 2.1f, 200, {kGreen, 25},
              {{"EarthDemonBigShield"}, {"EarthDemonSword", 2}, {"EarthDemonDualWield", 2}}};
    case 33: return {true, 2.2f, 200, {kGreen, 30}, {{"EarthDemonBigShield", 2}, {"EarthDemonArcher", 3}}};
    case 34:
      return {true, 2.3f, 200, {kGreen, 35},
              {{"EarthDemonBigShield", 2}, {"EarthDemonKnight"}, {"EarthDemonDualWield", 2}}};
    case 35:
      // A single enemy whose level of 40 replaces the stage's 35. It sets no difficulty, so unlike
      // the bosses of stages 25 and 30 it takes the stage's full 3.0.
      return {true, 3.0f, 200, {kPurple, 5},
              {{.name = "Varnok", .level = 40, .stars = 5, .attack = 700, .health = 6200}}};
    case 36: return {true, 2.5f, 200, {kPurple, 10}, {{"EarthDemonDualWield", 3}, {"EarthDemonStaff", 2}}};
    case 37:
      return {true, 2.6f, 200, {kPurple, 15},
              {{"EarthDemonBigShield"}, {"EarthDemonDualWield", 2}, {"EarthDemonArcher", 2}}};
    case 38:
      return {true, 2.7f, 200, {kPurple, 20},
              {{"EarthDemonKnight"}, {"EarthDemonDualWield", 2}, {"EarthDemonArcher", 2}}};
    case 39:
      return {true, 2.8f, 200, {kPurple, 25},
              {{"EarthDemonBigShield"}, {"EarthDemonKnight", 2}, {"EarthDemonStaff", 2}}};
    case 40:
      // Hennard fights at level 45, his four escorts at 40. With no difficulty of his own, he
      // shares their 3.0.
      return {true, 3.0f, 225, {kPurple, 50},
              {{"EarthDemonBigShield"},
               {"EarthDemonKnight"},
               {"EarthDemonArcher", 2},
               {.name = "Hennard", .level = 45, .stars = 5, .attack = 2500, .health = 3070}}};
    // Chapter 5: the winged light warriors.
    case 41: return {true, 1.0f, 210, {kPurple, 30}, {{"LightKnightWings"}, {"LightWarriorWings", 2}}};
    // Difficulty is back at 1.0 for this chapter, leaving the stage number as the level to raise
    // the challenge. The tower reads stages 41 to 50 too, so a change to enemies or rewards here
    // also changes those floors.
    case 42: return {true, 1.0f, 220, {kPurple, 35}, {{"LightKnightWings", 2}, {"LightWarriorWings", 2}}};
    case 43:
      return {true, 1.0f, 230, {kPurple, 40},
              {{"LightKnightWings"}, {"LightWarriorWings", 2}, {"LightArcherWings"}}};
    case 44:
      return {true, 1.0f, 240, {kPurple, 45},
              {{"LightKnightWings", 2}, {"LightWarriorWings", 2}, {"LightMageWings"}}};
    case 45:
      return {true, 1.0f, 250, {kPurple, 50},
              {{"LightKnightWings"}, {"LightWarriorWings"}, {"LightGolem"}, {"LightArcherWings", 2}}};
    case 46:
      return {true, 1.0f, 260, {kPurple, 55},
              {{"LightKnightWings"}, {"LightWarriorWings"}, {"LightMageWings", 2}, {"LightArcherWings"}}};
    case 47: return {true, 1.0f, 270, {kPurple, 60}, {{"LightKnightWings", 2}, {"LightArcherWings", 3}}};
    case 48:
      return {true, 1.0f, 280, {kOrange, 3},
              {{"LightKnightWings", 2}, {"LightMageWings", 2}, {"LightArcherWings"}}};
    case 49:
      return {true, 1.0f, 290, {kOrange, 4},
              {{"LightKnightWings"}, {"LightWarriorWings"}, {"LightGolem"}, {"LightArcherWings", 2}}};
    case 50:
      return {true, 1.0f, 300, {kOrange, 5}, {{"LightKnightWings", 2}, {"LightArcherWings", 2}, {"Halvek"}}};
    // The tutorial's guided battles.
    case 997: return {true, 1.0f, 50, {}, {{.name = "WildBoar", .stars = 5, .attack = 150, .health = 2500}}};
    case 998:
      // Four equal enemies from one row. The empty item braces mean that this battle pays gold but
      // no random item.
      return {true, 1.0f, 50, {}, {{.name = "SkeletonSword", .times = 4, .stars = 5, .attack = 150, .health = 1200}}};
    case 999:
      // Five single enemies with fixed stars, attack and health. Their level is not set here, so
      // all of them get the 50 that AppendStoryStage uses for the guided battles.
      return {true, 1.0f, 130, {kGreen, 20},
              {{.name = "Nameless Berserker", .stars = 5, .attack = 1250, .health = 20000},
               {.name = "UltimatePoseidon", .stars = 5, .attack = 1500, .health = 18000},
               {.name = "QuessinFuture", .stars = 5, .attack = 2850, .health = 11000},
               {.name = "Mirkveil", .stars = 5, .attack = 3000, .health = 10000},
               {.name = "ThreeTail Fox", .stars = 5, .attack = 600, .health = 8000}}};
    // Leaves known false, which tells AppendStoryStage to add nothing.
    default: return {};
  }
}

// Appends stage S's enemies, then its gold and random item; nothing for a stage the campaign does not have.
void AppendStoryStage(int stage, std::vector<EnemyInfoClass>& enemies, std::vector<RewardInfoClass>& rewards) {
  StoryStage s = StoryStageRows(stage);
  // Returns before touching either vector, so whatever the caller had already put in them is all
  // that remains.
  if (!s.known) return;
  // For the guided battles the stage number is only a key, so they fight at level 50 instead of
  // 997 or more. Stage 12 simply gives level 12.
  int level = stage >= 997 ? 50 : stage;
  AddRows(enemies, level, s.difficulty, s.rows);
  // Rewards are appended, never replaced, so the HeroXP row that both callers add first stays in
  // front.
  rewards.emplace_back("Gold", s.gold, 100, "");
  AddRandomItem(rewards, s.item);
}

// One tower floor, filled by position as level, rows, reward name and count. Unlike a story stage
// it has a single reward, paid at chance 100.
struct TowerFloor {
  int level = 0;
  std::vector<Row> rows;
  // Null only in the default value, which TowerFloorRows returns for a floor it does not list.
  const char* reward = nullptr;
  int count = 0;
};

// Floors 1-20. Every fifth floor pays a legendary item; from floor 10 to 15 the rows have fixed stats.
TowerFloor TowerFloorRows(int floor) {
  // Floor levels run from 40 on floor 1 to 60 on floor 20. A row's own level still wins over the
  // floor's.
  switch (floor) {
    case 1: return {40, {{"Skeleton", 3}, {"SkeletonArcher", 2}}, "Gold", 5000};
    case 2:
      return {41, {{"Skeleton", 2}, {"SkeletonSword"}, {.name = "SkeletonArcher", .times = 2, .level = 5}}, "Gems",
              150};
    case 3: return {42, {{"Skeleton", 2}, {"SkeletonSword", 2}, {"SkeletonArcher"}}, "ArenaTicket", 5};
    case 4: return {43, {{"SkeletonSword", 3}, {"SkeletonArcher", 2}}, "Gems", 150};
    // A random item is named here as an ordinary reward: the 1 is its count, not a chance, because
    // the caller adds the reward at chance 100.
    case 5: return {45, {{"SkeletonSword", 2}, {"SkeletonArcher", 2}, {"PrincessIlse"}}, "RandomOrangeItem", 1};
    case 6: return {46, {{"EarthDemonSword", 3}, {"EarthDemonArcher", 2}}, "Gold", 7000};
    case 7: return {47, {{"EarthDemonDualWield", 5}}, "Gems", 150};
    case 8:
      return {48, {{"EarthDemonKnight", 2}, {"EarthDemonSword"}, {"EarthDemonStaff"}, {"EarthDemonArcher"}},
              "MagicMineTicket", 5};
    case 9: return {49, {{"EarthDemonBigShield", 2}, {"EarthDemonKnight"}, {"EarthDemonStaff", 2}}, "Gems", 150};
    case 10:
      // Only attack and health are fixed in these rows. The level is still the floor's 50, and the
      // stars are passed on as zero.
      return {50,
              {{.name = "ChieftanWenna", .attack = 300, .health = 5000},
               {.name = "EarthDemonKnight", .times = 2, .attack = 500, .health = 2000},
               {.name = "EarthDemonStaff", .times = 2, .attack = 1020, .health = 1300}},
              "RandomOrangeItem", 1};
    case 11:
      return {51,
              {{.name = "FireDemonDualWield", .times = 3, .attack = 650, .health = 1800},
               {.name = "FireDemonStaff", .times = 2, .attack = 1100, .health = 1300}},
              "Gold", 9000};
    case 12:
      return {52,
              {{.name = "FireDemonGreatAxe", .times = 3, .attack = 550, .health = 2000},
               {.name = "FireDemonDualWield", .times = 2, .attack = 670, .health = 1850}},
              "Gems", 150};
    case 13:
      return {53,
              {{.name = "FireDemonShield", .attack = 600, .health = 2500},
               {.name = "FireDemonGreatAxe", .times = 2, .attack = 550, .health = 2000},
               {.name = "FireDemonDualWield", .times = 2, .attack = 700, .health = 1900}},
              "ArenaTicket", 5};
    case 14:
      return {54,
              {{.name = "FireDemonShield", .times = 3, .attack = 620, .health = 2700},
               {.name = "FireDemonStaff", .times = 2, .attack = 1300, .health = 1500}},
              "Gems", 150};
    case 15:
      return {55,
              {{.name = "FireDemonShield", .times = 2, .attack = 620, .health = 2700},
               {.name = "FireDemonGreatAxe", .times = 2, .attack = 550, .health = 2000},
               {.name = "FireDemonKing", .attack = 2000, .health = 2500}},
              "RandomOrangeItem", 1};
    case 16: return {56, {{"WaterDemonDualWield", 3}, {"WaterDemonStaff", 2}}, "Gold", 11000};
    case 17: return {57, {{"WaterDemonGreatAxe", 3}, {"WaterDemonDualWield", 2}}, "Gems", 150};
    case 18:
      return {58, {{"WaterDemonShield"}, {"WaterDemonGreatAxe", 2}, {"WaterDemonDualWield", 2}}, "MagicMineTicket", 5};
    case 19: return {59, {{"WaterGolem", 2}}, "Gems", 150};
    case 20:
      // The boss stands five levels above the four escorts, 65 against the floor's 60.
      return {60,
              {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe", 2}, {.name = "WaterDemonBossKnight", .level = 65}},
              "RandomOrangeItem", 1};
    // The reward name is null here and the caller does not test for it, so the range of 1 to 20 in
    // GetDataAboutBattleTowerStage has to match the cases above.
    default: return {};
  }
}

}  // namespace

// Does not return null for an unknown stage, unlike the side modes: the result then has the HeroXP
// row and no enemies, so a caller has to look at the enemy list to tell.
StageInfoPtr BattleInfoDataClass::GetDataAboutStage(int stage) {
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  // Added before the stage's own rewards and with the same 6 that goes into cardXP below, so the
  // two have to change together. Stage 2 ends up with 6 HeroXP, 50 Gold and a RandomGrayItem row
  // with chance 20.
  rewards.emplace_back("HeroXP", 6, 100, "");
  AppendStoryStage(stage, enemies, rewards);
  return MakeStage(std::move(enemies), 6, 1, std::move(rewards));
}

StageInfoPtr BattleInfoDataClass::GetDataAboutBattleTowerStage(int stage) {
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  rewards.emplace_back("HeroXP", 6, 100, "");
  // Floors 1 to 20 have their own table and floors 41 to 50 use the story stage of the same
  // number, with its level, gold and item. A floor in neither range gets the HeroXP row and no
  // enemies.
  if (stage >= 1 && stage <= 20) {
    TowerFloor f = TowerFloorRows(stage);
    // No tower row sets a difficulty, so all of these floors are fought at 1.0.
    AddRows(enemies, f.level, 1.0f, f.rows);
    // The floor's one reward follows HeroXP: floor 1 pays 5000 Gold, floor 5 one RandomOrangeItem.
    rewards.emplace_back(f.reward, f.count, 100, "");
  } else if (stage >= 41 && stage <= 50) {
    // The top of the tower replays the last chapter of the story.
    AppendStoryStage(stage, enemies, rewards);
  }
  return MakeStage(std::move(enemies), 6, 1, std::move(rewards));
}

bool BattleInfoDataClass::IsStageBossStage(int stage) {
  // A fixed list, not worked out from StoryStageRows, so changing a stage's enemies there has no
  // effect on the answer here. Of the three guided battles only 999 counts.
  switch (stage) {
    case 3:
    case 10:
    case 15:
    case 20:
    case 30:
    case 35:
    case 40:
    case 999: return true;
    default: return false;
  }
}
