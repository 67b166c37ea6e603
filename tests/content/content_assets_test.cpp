// The shipped content fits together: every name the catalogue and the dialogue use has its template.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/enemy_card.h"
#include "battle/enemy_card_instance.h"
#include "content/battle_info_data.h"
#include "content/monologue.h"
#include "content/reward_item.h"
#include "engine/resources.h"
#include "heroes/card_character.h"

namespace {

// Every battle the catalogue can give, by every key its callers pass.
std::vector<StageInfoPtr> EveryBattle() {
  std::vector<StageInfoPtr> all;
  // Lookups that give no battle are dropped here, so the loops below can ask for more keys than
  // exist. Each pointer in the result is non-null, and the tests follow them without a check.
  auto keep = [&](StageInfoPtr s) {
    if (s) all.push_back(std::move(s));
  };
  for (int s = 1; s <= 50; ++s) keep(BattleInfoDataClass::GetDataAboutStage(s));
  for (int s = 997; s <= 999; ++s) keep(BattleInfoDataClass::GetDataAboutStage(s));
  for (int f = 1; f <= 50; ++f) keep(BattleInfoDataClass::GetDataAboutBattleTowerStage(f));
  for (const char* event : {"Fenko", "Wendel", "Quorl", "Varnok", "Brask", "Ysolde", "Tamsin", "QueenIlse", "Castimer",
                            "Odra", "LakeDragon"})
    for (int s = 1; s <= 10; ++s) keep(BattleInfoDataClass::GetDataAboutEventStage(event, s, false));
  for (int s = 1; s <= 10; ++s) {
    keep(BattleInfoDataClass::GetHollinBeginnerEventStageData(s));
    keep(BattleInfoDataClass::GetQueenIlseBeginnerEventStageData(s));
    keep(BattleInfoDataClass::GetTamsinBeginnerEventStageData(s));
  }
  // ElementType::None is left out because it has no star shard battle. The hero name goes into the
  // shard row's secondary name, so one hero is enough to cover the fifteen pairs of element and
  // stage.
  for (ElementType e :
       {ElementType::Fire, ElementType::Water, ElementType::Earth, ElementType::Light, ElementType::Dark})
    for (int s = 1; s <= 3; ++s) keep(BattleInfoDataClass::GetDataAboutStarShardStage("Saber of Light", s, e));
  // Gold and XP battles sit on a few map nodes only, for example 3 for gold and 7 for XP, so most
  // of these calls give nothing.
  for (int s = 0; s <= 60; ++s) {
    keep(BattleInfoDataClass::GetDataAboutGoldStage(s));
    keep(BattleInfoDataClass::GetDataAboutXPStage(s));
  }
  for (const char* mine : {"Fire Mine", "Water Mine", "Earth Mine", "Light Mine", "Dark Mine"})
    for (int s = 1; s <= 4; ++s) keep(BattleInfoDataClass::GetDataAboutMagicMineStage(s, mine));
  return all;
}

// A name passes if either folder has it, because an enemy row may also name a hero. The set keeps
// each name once, and the misses are collected so that one failure lists them all.
TEST(ContentAssets, EveryEnemyNameHasATemplate) {
  std::set<std::string> names{"FeebleGuy"};  // the selected battle's stand-in before any choice
  for (const auto& battle : EveryBattle())
    for (const auto& row : battle->enemies) names.insert(row.name);
  // Without this floor, a catalogue that returned no battles would leave almost nothing to look up
  // and the test would still pass.
  ASSERT_GT(names.size(), 40u);
  std::vector<std::string> missing;
  for (const auto& name : names)
    if (!engine::Resources::Load<EnemyCard>("EnemyCards/" + name) &&
        !engine::Resources::Load<CardCharacter>("CardCharacters/" + name))
      missing.push_back(name);
  EXPECT_TRUE(missing.empty()) << "no enemy or hero template: " << ::testing::PrintToString(missing);
}

TEST(ContentAssets, EveryRewardNameHasATemplate) {
  std::set<std::string> names;
  for (const auto& battle : EveryBattle())
    for (const auto& row : battle->rewards) names.insert(row.name);
  std::vector<std::string> missing;
  for (const auto& name : names) {
    // Only shards use the second argument, to find their hero's artwork, so one existing hero
    // serves for all names.
    auto t = RewardItem::ForReward(name, "Saber of Light");
    if (!t) {
      missing.push_back(name);
      continue;
    }
    // RewardItemInstance takes its key from the template and not from the row, so a template
    // naming itself differently would turn the reward into another one.
    EXPECT_EQ(t->itemName, name);
  }
  EXPECT_TRUE(missing.empty()) << "no reward or consumable template: " << ::testing::PrintToString(missing);
  // The reward templates that the battle screens load by name themselves.
  for (const char* name : {"HeroXP", "Gold", "Gems", "EventToken", "ArenaToken", "RandomGrayItem", "RandomGreenItem",
                           "RandomPurpleItem", "RandomOrangeItem"}) {
    // Loaded straight from the folder, without ForReward's fallback to a consumable template, so
    // each of these names needs a reward asset of its own.
    auto t = engine::Resources::Load<RewardItem>(std::string("RewardItems/") + name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->itemName, name);
    EXPECT_TRUE(t->artwork) << name;
  }
}

TEST(ContentAssets, EverySpeakerIsAHeroWithArtwork) {
  std::set<std::string> speakers;
  // The range reaches past both ends of the story, including the stages 997 to 999. Stages without
  // dialogue add nothing.
  for (int s = -1; s <= 1000; ++s)
    for (const auto& l : MonologueDataClass::GetMonologueInStage("story", s).dialogueLines)
      speakers.insert(l.spearkersName);
  for (const auto& l : MonologueDataClass::GetMonologueInStage("Tutorial", 10).dialogueLines)
    speakers.insert(l.spearkersName);
  // An exact count, so a misspelt speaker shows up as a seventeenth name. A new speaker in the
  // dialogue means raising it.
  EXPECT_EQ(speakers.size(), 16u);
  std::vector<std::string> missing;
  for (const auto& name : speakers) {
    auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
    if (!hero || !hero->artwork) missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << "no hero template with artwork: " << ::testing::PrintToString(missing);
}

// Goes through the folder and not through the catalogue, so templates that no battle uses are
// checked as well.
TEST(ContentAssets, EveryEnemyTemplateLoads) {
  auto names = engine::Resources::ListFolder("EnemyCards");
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto t = engine::Resources::Load<EnemyCard>("EnemyCards/" + name);
    ASSERT_TRUE(t);
    EXPECT_GE(t->stars, 1);
    EXPECT_LE(t->stars, 5);
    EXPECT_GT(t->attackPerLevel, 0);
    EXPECT_GT(t->healthPerLevel, 0);
    EXPECT_TRUE(t->artwork);
  }
}

// Early stages must be beatable by a new account's level-1 heroes, and each chapter asks more than the last.
TEST(ContentAssets, StoryGrowsHarderChapterByChapter) {
  // Sums attack times health over the enemies of a stage: two enemies with attack 10 and health
  // 100 give 2000. The cast comes before the multiplication, so the product is computed in long
  // long and not in int. The stage must have a battle.
  auto strength = [](int stage) {
    long long total = 0;
    StageInfoPtr battle = BattleInfoDataClass::GetDataAboutStage(stage);
    for (const auto& row : battle->enemies) {
      EnemyCardInstance e(row.name, row.level, row.stars, row.setAttack, row.setHealth, row.difficulty);
      EXPECT_TRUE(e.HasTemplate()) << row.name;
      total += static_cast<long long>(e.attack) * e.health;
    }
    return total;
  };
  long long previous = 0;
  for (int chapter = 0; chapter < 5; ++chapter) {
    long long sum = 0;
    // Chapter 0 covers stages 1 to 10 and chapter 4 covers 41 to 50. Only the sums are compared,
    // so a single stage may be easier than one before it.
    for (int s = chapter * 10 + 1; s <= chapter * 10 + 10; ++s) sum += strength(s);
    EXPECT_GT(sum, previous) << "chapter " << chapter + 1;
    previous = sum;
  }
  // Stage 1-3 enemies fall to a level-1 hero in a few hits and barely scratch it.
  for (int s = 1; s <= 3; ++s) {
    StageInfoPtr battle = BattleInfoDataClass::GetDataAboutStage(s);
    for (const auto& row : battle->enemies) {
      EnemyCardInstance e(row.name, row.level, row.stars, row.setAttack, row.setHealth, row.difficulty);
      EXPECT_LE(e.health, 300) << s;
      EXPECT_LE(e.attack, 40) << s;
    }
  }
}

}  // namespace
