// Star shard, gold, XP and magic mine stages, and the boss icons of the chapter maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/battle_info_data.h"

namespace {

// Writes out a compact enemy list: {"Skeleton", 2} at level 5 becomes two equal rows in a row. The
// set attack and health stay 0 and the difficulty 1, so a battle with other values in those fields
// does not compare equal.
std::vector<EnemyInfoClass> Rows(std::vector<std::pair<const char*, int>> names, int level, int stars = 0) {
  std::vector<EnemyInfoClass> out;
  for (auto& [name, times] : names)
    for (int i = 0; i < times; ++i) out.emplace_back(name, level, stars, 0, 0, 1.0f);
  return out;
}

TEST(StarShardStages, ElementAndStagePickTheEnemies) {
  struct Case {
    ElementType element;
    int stage;
    std::vector<EnemyInfoClass> enemies;
  };
  // The elements share one pattern: three enemies at level 15, then five at level 30, then five at
  // level 40, where a golem joins. Rows leaves the stars at 0. The order within a row matters,
  // because vectors are compared element by element.
  const std::vector<Case> cases = {
      {ElementType::Fire, 1, Rows({{"FireDemonClub", 2}, {"FireDemonGreatAxe", 1}}, 15)},
      {ElementType::Fire, 2, Rows({{"FireDemonShield", 2}, {"FireDemonGreatAxe", 2}, {"FireDemonStaff", 1}}, 30)},
      {ElementType::Fire, 3,
       Rows({{"FireDemonShield", 1}, {"FireDemonGreatAxe", 1}, {"FireGolem", 1}, {"FireDemonStaff", 2}}, 40)},
      {ElementType::Water, 1, Rows({{"WaterDemonClub", 2}, {"WaterDemonDualWield", 1}}, 15)},
      {ElementType::Water, 2,
       Rows({{"WaterDemonShield", 2}, {"WaterDemonGreatAxe", 2}, {"WaterDemonStaff", 1}}, 30)},
      {ElementType::Water, 3,
       Rows({{"WaterDemonShield", 1}, {"WaterDemonGreatAxe", 1}, {"WaterGolem", 1}, {"WaterDemonStaff", 2}}, 40)},
      {ElementType::Earth, 1, Rows({{"EarthDemonDualWield", 2}, {"EarthDemonSword", 1}}, 15)},
      {ElementType::Earth, 2,
       Rows({{"EarthDemonBigShield", 2}, {"EarthDemonSword", 2}, {"EarthDemonStaff", 1}}, 30)},
      {ElementType::Earth, 3,
       Rows({{"EarthDemonBigShield", 1}, {"EarthDemonSword", 1}, {"EarthGolem", 1}, {"EarthDemonStaff", 2}}, 40)},
      {ElementType::Light, 1, Rows({{"MummyBasic", 2}, {"MummyGreatSword", 1}}, 15)},
      {ElementType::Light, 2, Rows({{"MummyKnight", 2}, {"MummyGreatSword", 2}, {"MummyStaff", 1}}, 30)},
      {ElementType::Light, 3,
       Rows({{"MummyKnight", 1}, {"MummyGreatSword", 1}, {"LightGolem", 1}, {"MummyStaff", 2}}, 40)},
      {ElementType::Dark, 1, Rows({{"Skeleton", 2}, {"SkeletonGreatAxe", 1}}, 15)},
      {ElementType::Dark, 2, Rows({{"SkeletonShield", 2}, {"SkeletonGreatAxe", 2}, {"SkeletonArcher", 1}}, 30)},
      {ElementType::Dark, 3,
       Rows({{"SkeletonShield", 1}, {"SkeletonGreatAxe", 1}, {"DarkGolem", 1}, {"SkeletonArcher", 2}}, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.element)) + " stage " + std::to_string(c.stage));
    // The hero affects only the shard reward, where the name comes back as the secondary name. The
    // enemies depend on the element and the stage.
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutStarShardStage("Fenko", c.stage, c.element);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enemies, c.enemies);
    // One certain shard at each stage; a harder stage does not pay more.
    EXPECT_EQ(s->rewards, (std::vector<RewardInfoClass>{{"HeroStarShard", 1, 100, "Fenko"}}));
    EXPECT_EQ(s->cardXP, 0);
    EXPECT_EQ(s->playerXP, 1);
  }
}

TEST(StarShardStages, NoBattleForElementNoneOrOtherStages) {
  // Stage 2 exists for the other elements, so the missing battle here is due to None alone.
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutStarShardStage("Fenko", 2, ElementType::None), nullptr);
  // 0 and 4 lie just outside the valid stages 1 to 3.
  for (int stage : {0, 4, -1})
    EXPECT_EQ(BattleInfoDataClass::GetDataAboutStarShardStage("Fenko", stage, ElementType::Fire), nullptr) << stage;
}

TEST(GoldAndXPStages, NodesOfTheChapterMaps) {
  struct Case {
    int stage;
    int skeletons;
    int level;
    int gold;
  };
  // From node 22 on, the enemy level equals the node number. The first two differ, with level 5 at
  // node 3 and level 15 at node 18, so the level cannot be derived from the node.
  for (const Case& c : std::vector<Case>{{3, 2, 5, 2500}, {18, 2, 15, 4000}, {22, 2, 22, 6000},
                                         {37, 3, 37, 8000}, {43, 4, 43, 10000}}) {
    SCOPED_TRACE(c.stage);
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutGoldStage(c.stage);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enemies, Rows({{"SkeletonGold", c.skeletons}}, c.level));
    EXPECT_EQ(s->rewards, (std::vector<RewardInfoClass>{{"Gold", c.gold, 100, ""}}));
    EXPECT_EQ(s->cardXP, 1);
    EXPECT_EQ(s->playerXP, 1);
  }

  struct XPCase {
    int stage;
    std::vector<EnemyInfoClass> enemies;
    int xp;
  };
  // Here too the first two nodes have their own levels, 5 and 12, and the later ones use the node
  // number. The battles grow from two enemies to five at node 26.
  const std::vector<XPCase> xpCases = {
      {7, Rows({{"Skeleton", 2}}, 5), 50},
      {14, Rows({{"Skeleton", 2}}, 12), 200},
      {26, Rows({{"FireDemonShield", 3}, {"FireDemonStaff", 2}}, 26), 350},
      {33, Rows({{"EarthDemonKnight", 3}, {"EarthDemonStaff", 2}}, 33), 500},
      {47, Rows({{"LightKnightWings", 1}, {"LightWarriorWings", 2}, {"LightMageWings", 2}}, 47), 700},
  };
  for (const XPCase& c : xpCases) {
    SCOPED_TRACE(c.stage);
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutXPStage(c.stage);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enemies, c.enemies);
    // The same figure is paid twice, as the HeroXP reward and as cardXP, so a change to one has to
    // be made to the other. Gold stages give a cardXP of 1 instead.
    EXPECT_EQ(s->rewards, (std::vector<RewardInfoClass>{{"HeroXP", c.xp, 100, ""}}));
    EXPECT_EQ(s->cardXP, c.xp);
    EXPECT_EQ(s->playerXP, 10);
  }

  // 7 and 14 are XP nodes and 3 is a gold node, so these lists also show that the two kinds do not
  // answer for each other.
  for (int stage : {0, 1, 4, 7, 14, 50}) EXPECT_EQ(BattleInfoDataClass::GetDataAboutGoldStage(stage), nullptr) << stage;
  for (int stage : {0, 3, 8, 50, 999}) EXPECT_EQ(BattleInfoDataClass::GetDataAboutXPStage(stage), nullptr) << stage;
}

TEST(MagicMineStages, GolemsAndCrystalsByMineAndStage) {
  // The mine's name is the key for the lookup, while the element is the part from which the golem
  // and crystal names are built.
  struct Case {
    const char* mine;
    const char* element;
    int stage;
    int golems, level, stars;
    std::vector<int> crystals;  // rare, epic, legendary; missing grades are not paid
  };
  // A selection of 12 of the 20 pairs of mine and stage. Fire Mine stage 3 stands apart, with five
  // stars and 3 legendary crystals where the others listed at that stage have 0 and 5, so its
  // numbers cannot be copied from another mine.
  const std::vector<Case> cases = {
      {"Fire Mine", "Fire", 1, 1, 15, 3, {10}},         {"Fire Mine", "Fire", 2, 2, 25, 4, {12, 7}},
      {"Fire Mine", "Fire", 3, 2, 40, 5, {12, 7, 3}},   {"Fire Mine", "Fire", 4, 3, 40, 5, {15, 10, 6}},
      {"Water Mine", "Water", 1, 1, 15, 3, {10}},       {"Water Mine", "Water", 3, 2, 40, 0, {12, 7, 5}},
      {"Water Mine", "Water", 4, 3, 40, 0, {15, 10, 6}}, {"Earth Mine", "Earth", 2, 2, 25, 4, {12, 7}},
      {"Earth Mine", "Earth", 3, 2, 40, 0, {12, 7, 5}}, {"Light Mine", "Light", 4, 3, 40, 0, {15, 10, 6}},
      {"Dark Mine", "Dark", 1, 1, 15, 3, {10}},         {"Dark Mine", "Dark", 3, 2, 40, 0, {12, 7, 5}},
  };
  const char* grades[3] = {"Rare", "Epic", "Legendary"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mine) + " stage " + std::to_string(c.stage));
    StageInfoPtr s = BattleInfoDataClass::GetDataAboutMagicMineStage(c.stage, c.mine);
    ASSERT_TRUE(s);
    // Held in a local variable, so the pointer handed to Rows stays valid while the rows are
    // built.
    std::string golem = std::string(c.element) + "Golem";
    EXPECT_EQ(s->enemies, Rows({{golem.c_str(), c.golems}}, c.level, c.stars));
    std::vector<RewardInfoClass> rewards;
    // The position in crystals selects the grade, and the list may stop early. Fire Mine stage 2
    // with {12, 7} expects 12 RareFireMagicCrystal and 7 EpicFireMagicCrystal, and no legendary
    // row.
    for (std::size_t i = 0; i < c.crystals.size(); ++i)
      rewards.emplace_back(std::string(grades[i]) + c.element + "MagicCrystal", c.crystals[i], 100, "");
    EXPECT_EQ(s->rewards, rewards);
    EXPECT_EQ(s->cardXP, 6);
    EXPECT_EQ(s->playerXP, 1);
  }
}

TEST(MagicMineStages, UnknownMineOrStageHasNoBattle) {
  // 5 and 0 are the neighbours of the valid stages 1 to 4.
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutMagicMineStage(5, "Fire Mine"), nullptr);
  EXPECT_EQ(BattleInfoDataClass::GetDataAboutMagicMineStage(0, "Fire Mine"), nullptr);
  // The name has to match exactly, including capitals and the space. "Gold Mine" has the right
  // form but is not one of the five mines.
  for (const char* mine : {"fire mine", "Fire mine", "FireMine", "", "Gold Mine"})
    EXPECT_EQ(BattleInfoDataClass::GetDataAboutMagicMineStage(1, mine), nullptr) << mine;
}

TEST(BossStages, OnlyTheMarkedNodes) {
  std::vector<int> bosses;
  // Sweeps far beyond the map and compares the whole list, so a wrongly marked node fails as well
  // as a missing one. The nodes follow no regular step: 15 and 35 are marked but 5, 25 and 50 are
  // not, and of the last three stages only 999 is.
  for (int stage = -5; stage <= 1200; ++stage)
    if (BattleInfoDataClass::IsStageBossStage(stage)) bosses.push_back(stage);
  EXPECT_EQ(bosses, (std::vector<int>{3, 10, 15, 20, 30, 35, 40, 999}));
}

}  // namespace
