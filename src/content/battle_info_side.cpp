// The daily side modes: star shard stages, gold and XP side stages of the chapter maps, and the magic mines.
// Each of them has no battle (null) for a key it does not know.
#include <vector>

#include "content/battle_info_data.h"
#include "content/battle_info_rows.h"

using catalogue::AddRows;
using catalogue::MakeStage;
using catalogue::Row;

namespace {

// A side-mode battle exists only where it has enemies.
StageInfoPtr SideStage(std::vector<EnemyInfoClass> enemies, int cardXP, int playerXP,
                       std::vector<RewardInfoClass> rewards) {
  // Turns an unknown key into null, where a bare MakeStage would return a stage with no enemies.
  // Callers can therefore fill in rewards first and let this test decide; those rewards are
  // dropped along with the battle.
  if (enemies.empty()) return nullptr;
  return MakeStage(std::move(enemies), cardXP, playerXP, std::move(rewards));
}

// The enemies depend on the hero's element and the stage only; light heroes fight mummies, dark heroes
// skeletons, and stage 3 always has the element's golem in the middle.
std::vector<Row> StarShardRows(ElementType element, int stage) {
  // Each known element follows one pattern: three enemies in stage 1, then five in stages 2 and 3.
  // In stage 3 the single golem is the third enemy, with two before it and two after. An unknown
  // stage returns no rows, which SideStage later turns into null.
  switch (element) {
    case ElementType::Fire:
      switch (stage) {
        case 1: return {{"FireDemonClub", 2}, {"FireDemonGreatAxe"}};
        case 2: return {{"FireDemonShield", 2}, {"FireDemonGreatAxe", 2}, {"FireDemonStaff"}};
        case 3: return {{"FireDemonShield"}, {"FireDemonGreatAxe"}, {"FireGolem"}, {"FireDemonStaff", 2}};
        default: return {};
      }
    case ElementType::Water:
      switch (stage) {
        case 1: return {{"WaterDemonClub", 2}, {"WaterDemonDualWield"}};
        case 2: return {{"WaterDemonShield", 2}, {"WaterDemonGreatAxe", 2}, {"WaterDemonStaff"}};
        case 3: return {{"WaterDemonShield"}, {"WaterDemonGreatAxe"}, {"WaterGolem"}, {"WaterDemonStaff", 2}};
        default: return {};
      }
    case ElementType::Earth:
      switch (stage) {
        case 1: return {{"EarthDemonDualWield", 2}, {"EarthDemonSword"}};
        case 2: return {{"EarthDemonBigShield", 2}, {"EarthDemonSword", 2}, {"EarthDemonStaff"}};
        case 3: return {{"EarthDemonBigShield"}, {"EarthDemonSword"}, {"EarthGolem"}, {"EarthDemonStaff", 2}};
        default: return {};
      }
    case ElementType::Light:
      switch (stage) {
        case 1: return {{"MummyBasic", 2}, {"MummyGreatSword"}};
        case 2: return {{"MummyKnight", 2}, {"MummyGreatSword", 2}, {"MummyStaff"}};
        case 3: return {{"MummyKnight"}, {"MummyGreatSword"}, {"LightGolem"}, {"MummyStaff", 2}};
        default: return {};
      }
    case ElementType::Dark:
      switch (stage) {
        case 1: return {{"Skeleton", 2}, {"SkeletonGreatAxe"}};
        case 2: return {{"SkeletonShield", 2}, {"SkeletonGreatAxe", 2}, {"SkeletonArcher"}};
        case 3: return {{"SkeletonShield"}, {"SkeletonGreatAxe"}, {"DarkGolem"}, {"SkeletonArcher", 2}};
        default: return {};
      }
    // An element without a case also ends as an empty list, and so as no battle.
    default: return {};
  }
}

// The 0 for an unknown stage reaches no enemy, because StarShardRows returns no rows for the same
// stage. A new stage needs a case in both functions.
int StarShardLevel(int stage) {
  switch (stage) {
    case 1: return 15;
    case 2: return 30;
    case 3: return 40;
    default: return 0;
  }
}

// The mine's element word, or null for a name that is no mine (compared exactly, letter case included).
const char* MineElement(const std::string& mine) {
  // The returned word becomes part of the golem and crystal names, so its spelling has to match
  // the catalogue names. It points to a string literal and stays valid after the call.
  if (mine == "Fire Mine") return "Fire";
  if (mine == "Water Mine") return "Water";
  if (mine == "Earth Mine") return "Earth";
  if (mine == "Light Mine") return "Light";
  if (mine == "Dark Mine") return "Dark";
  return nullptr;
}

}  // namespace

// The enemies follow from element and stage alone; characterName only labels the reward. An
// unknown element or stage leaves the enemy list empty, and SideStage then returns null even
// though the shard row has been added.
StageInfoPtr BattleInfoDataClass::GetDataAboutStarShardStage(const std::string& characterName, int stage,
                                                             ElementType elementType) {
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  AddRows(enemies, StarShardLevel(stage), 1.0f, StarShardRows(elementType, stage));
  // The last argument ties the shard to one hero; the gold, XP and crystal rows leave it empty.
  rewards.emplace_back("HeroStarShard", 1, 100, characterName);
  return SideStage(std::move(enemies), 0, 1, std::move(rewards));
}

StageInfoPtr BattleInfoDataClass::GetDataAboutGoldStage(int stage) {
  int golems = 0, level = 0, gold = 0;
  // Only these five stage numbers have a gold battle, and any other returns null before anything
  // is built. The commas chain the assignments into one statement per case.
  switch (stage) {
    case 3: golems = 2, level = 5, gold = 2500; break;
    case 18: golems = 2, level = 15, gold = 4000; break;
    case 22: golems = 2, level = 22, gold = 6000; break;
    case 37: golems = 3, level = 37, gold = 8000; break;
    case 43: golems = 4, level = 43, gold = 10000; break;
    default: return nullptr;
  }
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  // The golem count becomes the row's repeat count: stage 43 gives four equal SkeletonGold enemies
  // at level 43, paying 10000 gold.
  AddRows(enemies, level, 1.0f, {{"SkeletonGold", golems}});
  rewards.emplace_back("Gold", gold, 100, "");
  return SideStage(std::move(enemies), 1, 1, std::move(rewards));
}

StageInfoPtr BattleInfoDataClass::GetDataAboutXPStage(int stage) {
  int level = 0, xp = 0;
  std::vector<Row> rows;
  // Each case sets level, xp and rows together. The level is written out, not taken from the stage
  // number: stage 7 fights at 5 and stage 14 at 12, while 26, 33 and 47 happen to match.
  switch (stage) {
    case 7: level = 5, xp = 50, rows = {{"Skeleton", 2}}; break;
    case 14: level = 12, xp = 200, rows = {{"Skeleton", 2}}; break;
    case 26: level = 26, xp = 350, rows = {{"FireDemonShield", 3}, {"FireDemonStaff", 2}}; break;
    case 33: level = 33, xp = 500, rows = {{"EarthDemonKnight", 3}, {"EarthDemonStaff", 2}}; break;
    case 47:
      level = 47, xp = 700, rows = {{"LightKnightWings"}, {"LightWarriorWings", 2}, {"LightMageWings", 2}};
      break;
    default: return nullptr;
  }
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  AddRows(enemies, level, 1.0f, rows);
  // The same xp goes into this row and into the cardXP argument below, so the amount shown and the
  // amount paid agree. Stage 26 has 350 in both.
  rewards.emplace_back("HeroXP", xp, 100, "");
  // The shown "HeroXP" row is what each party hero is paid.
  return SideStage(std::move(enemies), xp, 10, std::move(rewards));
}

StageInfoPtr BattleInfoDataClass::GetDataAboutMagicMineStage(int stage, const std::string& magicMineType) {
  // The name is checked first, so a wrong mine gives null whatever the stage is.
  const char* element = MineElement(magicMineType);
  if (!element) return nullptr;
  const bool fire = magicMineType == "Fire Mine";
  // A count left at zero means that crystal grade is not paid; the tests on epic and legendary
  // below rely on this.
  int golems = 0, level = 0, stars = 0, rare = 0, epic = 0, legendary = 0;
  switch (stage) {
    // The first stage pays rare crystals only: epic and legendary keep their zeros.
    case 1: golems = 1, level = 15, stars = 3, rare = 10; break;
    case 2: golems = 2, level = 25, stars = 4, rare = 12, epic = 7; break;
    // The fire mine fights fixed 5-star golems from stage 3 on.
    case 3: golems = 2, level = 40, stars = fire ? 5 : 0, rare = 12, epic = 7, legendary = fire ? 3 : 5; break;
    // At this stage the mines differ only in stars: 5 for fire, while the others pass 0. All field
    // three golems at level 40 and pay 15 rare, 10 epic and 6 legendary crystals.
    case 4: golems = 3, level = 40, stars = fire ? 5 : 0, rare = 15, epic = 10, legendary = 6; break;
    default: return nullptr;
  }
  // A std::string is needed for the joins below, since two C string pointers cannot be added with
  // +.
  const std::string e = element;
  std::vector<EnemyInfoClass> enemies;
  std::vector<RewardInfoClass> rewards;
  // Row stores only a character pointer, so this string has to stay alive until AddRows has read
  // the name.
  const std::string golem = e + "Golem";
  AddRows(enemies, level, 1.0f, {{.name = golem.c_str(), .times = golems, .stars = stars}});
  // The names are put together from grade, element and a fixed ending, for example
  // "RareFireMagicCrystal".
  rewards.emplace_back("Rare" + e + "MagicCrystal", rare, 100, "");
  if (epic > 0) rewards.emplace_back("Epic" + e + "MagicCrystal", epic, 100, "");
  if (legendary > 0) rewards.emplace_back("Legendary" + e + "MagicCrystal", legendary, 100, "");
  return SideStage(std::move(enemies), 6, 1, std::move(rewards));
}
