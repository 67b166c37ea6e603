// The selected-battle carrier: what a selection builds from the stage catalogue, what a selection without a
// definition leaves alone, the star-shard keys, the one carrier kept across scenes and the repeat counter.
#include <gtest/gtest.h>

#include "battle/battle_info_script.h"
#include "battle/enemy_card_instance.h"
#include "battle/modes/event_info_class.h"
#include "content/reward_item.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/style.h"
#include "engine/world.h"

using engine::Driver;
using engine::GameObject;
using engine::World;

namespace {

// Scene names act as data here: the carrier records the one a battle was selected from in
// sceneStartName, and the tests compare it with these constants.
constexpr const char* kMapScene = "FirstStoryChapterScene";
constexpr const char* kOtherScene = "MagicMineScene";

// Each test starts in the map scene with one fresh carrier. The tests call SetBattleTo on it and
// read its fields back, so what an earlier selection left there is part of what a later check
// sees.
class BattleInfoTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    World::Reset();
    // Both scenes build a carrier of their own when loaded. Loading the second scene therefore
    // brings a competing carrier into the world, which the tests on scene changes depend on.
    for (const char* name : {kMapScene, kOtherScene})
      World::Get().RegisterScene(name, [] { GameObject::Create("Carrier")->AddComponent<BattleInfoScript>(); });
    ASSERT_TRUE(d.Load(kMapScene));
    // Taken once and used for the whole test, even after other scenes load. That works because the
    // first carrier outlives a scene change; if it did not, this raw pointer would dangle.
    carrier = BattleInfoScript::Instance.get();
    ASSERT_NE(carrier, nullptr);
  }
  void TearDown() override { World::Reset(); }

  // Reduces the rewards to their names, so two states of the list can be compared by content and
  // order instead of by pointer.
  static std::vector<std::string> RewardNames(const BattleInfoScript& c) {
    std::vector<std::string> out;
    for (auto& r : c.Rewards) out.push_back(r->itemName);
    return out;
  }

  Driver d;
  BattleInfoScript* carrier = nullptr;
};

TEST_F(BattleInfoTest, StartsWithOneFeebleGuyAndTheDefaultXP) {
  ASSERT_EQ(carrier->EnemyCards.size(), 1u);
  EXPECT_EQ(carrier->EnemyCards[0]->cardName, "FeebleGuy");
  EXPECT_EQ(carrier->EnemyCards[0]->level, 1);
  EXPECT_TRUE(carrier->Rewards.empty());
  EXPECT_EQ(carrier->cardXP, 10);
  EXPECT_EQ(carrier->playerXP, 1);
  EXPECT_EQ(carrier->stage, 1);
  EXPECT_EQ(carrier->selectedStoryChapter, 0);
}

TEST_F(BattleInfoTest, StoryThenGoldSelectionRebuildsTheListsAndRemembersTheMap) {
  carrier->SetBattleTo(5, "none", "story", nullptr);
  // A copy, not a reference: the gold selection rebuilds the list, and the story entries must
  // still be there to compare with.
  const auto storyEnemies = carrier->EnemyCards;
  ASSERT_FALSE(storyEnemies.empty());
  carrier->SetBattleTo(18, "none", "gold", nullptr);
  EXPECT_EQ(carrier->stageType, "gold");
  EXPECT_EQ(carrier->eventName, "none");
  EXPECT_EQ(carrier->stage, 18);
  EXPECT_FALSE(carrier->EnemyCards.empty());
  // Compares the entries themselves, not their names, so a rebuilt enemy of the same name still
  // counts as new.
  EXPECT_NE(carrier->EnemyCards.front(), storyEnemies.front());
  EXPECT_EQ(carrier->sceneStartName, kMapScene);
  for (auto& enemy : carrier->EnemyCards) EXPECT_TRUE(enemy->HasTemplate()) << enemy->cardName;
}

TEST_F(BattleInfoTest, ASelectionWithoutDefinitionEmptiesOnlyTheEnemies) {
  carrier->SetBattleTo(5, "none", "story", nullptr);
  const auto rewards = RewardNames(*carrier);
  const int cardXP = carrier->cardXP, playerXP = carrier->playerXP;
  // Changing the scene gives the sceneStartName check below its meaning. A selection that finds no
  // definition must not record this scene, so the name stays that of the map where stage 5 was
  // chosen.
  ASSERT_TRUE(d.Load(kOtherScene));
  struct Case {
    int stage;
    const char* eventName;
    const char* type;
  };
  // An unknown gold key, the arena without its screen, an event selection given no event.
  for (const Case& c : {Case{4, "none", "gold"}, Case{2, "none", "arenaBattle"}, Case{3, "Fenko", "event"}}) {
    // The cases share one carrier without a reset. They pass stages 4, 2 and 3, yet stage has to
    // read 5 after each; the type is taken over even so.
    carrier->SetBattleTo(c.stage, c.eventName, c.type, nullptr);
    EXPECT_EQ(carrier->stageType, c.type);
    EXPECT_TRUE(carrier->EnemyCards.empty()) << c.type;
    EXPECT_EQ(RewardNames(*carrier), rewards) << c.type;
    EXPECT_EQ(carrier->stage, 5);
    EXPECT_EQ(carrier->cardXP, cardXP);
    EXPECT_EQ(carrier->playerXP, playerXP);
    EXPECT_EQ(carrier->sceneStartName, kMapScene);
  }
}

TEST_F(BattleInfoTest, EventTokensCarryTheEventsCoin) {
  auto event = std::make_shared<EventInfoClass>("Fenko", "June 1, 2022", "June 20, 2022", Currency::EarthCoins,
                                                std::vector<std::string>{"Fenko"}, false, 30);
  carrier->SetBattleTo(2, "Fenko", "event", event);
  EXPECT_EQ(carrier->selectedEvent, event);
  // Without this flag the loop would also pass on a reward list that holds no token.
  bool sawToken = false;
  for (auto& r : carrier->Rewards) {
    if (r->itemName == "EventToken") {
      sawToken = true;
      EXPECT_EQ(r->eventCurrency, Currency::EarthCoins);
    } else {
      EXPECT_EQ(r->eventCurrency, Currency::Normal) << r->itemName;
    }
  }
  EXPECT_TRUE(sawToken);
  // Another type keeps the event it had.
  carrier->SetBattleTo(3, "none", "story", nullptr);
  EXPECT_EQ(carrier->selectedEvent, event);
}

TEST_F(BattleInfoTest, AConsumableRewardGetsATemplateMadeOnTheFly) {
  carrier->SetBattleTo(1, "Fire Mine", "magicmine", nullptr);
  ASSERT_FALSE(carrier->Rewards.empty());
  bool sawCrystal = false;
  for (auto& r : carrier->Rewards) {
    ASSERT_NE(r->rewardTemplate, nullptr) << r->itemName;
    EXPECT_EQ(r->rewardTemplate->itemName, r->itemName);
    sawCrystal = sawCrystal || r->itemName.find("MagicCrystal") != std::string::npos;
  }
  EXPECT_TRUE(sawCrystal);
}

TEST_F(BattleInfoTest, StarShardKeysAndTheEntryRuleReadTheCarrier) {
  // Set by hand before the selection, since SetBattleTo receives no element.
  carrier->elementType = ElementType::Earth;
  carrier->SetBattleTo(2, "EarthKnight", "starShard", nullptr);
  // The clear key leaves the stage out, while the stage key below ends in it. Clears of different
  // stages of one hero thus add up under one key, and stars stay apart for each stage.
  EXPECT_EQ(BattleInfoScript::GetStarShardClearName(), "starShardEarthKnight");
  EXPECT_EQ(BattleInfoScript::GetStarShardStageName(), "starShardEarthKnight2");

  p().starShardEntries = 3;
  EXPECT_TRUE(p().CanEnterBattle("starShard"));
  // Entries stay at 3, so the refusal that follows comes from the two clears alone.
  PlayerScript::AddStarShardClears("starShardEarthKnight", 2);
  EXPECT_FALSE(p().CanEnterBattle("starShard"));

  // CanEnterBattle receives just the type and takes the stage from the carrier: stage 4 matches
  // the current tower stage and is open, stage 5 lies beyond it and is closed.
  p().currentTowerStage = 4;
  carrier->SetBattleTo(4, "none", "battleTower", nullptr);
  EXPECT_TRUE(p().CanEnterBattle("battleTower"));
  carrier->SetBattleTo(5, "none", "battleTower", nullptr);
  EXPECT_FALSE(p().CanEnterBattle("battleTower"));
}

TEST_F(BattleInfoTest, ALaterCarrierNeitherReplacesNorResetsTheFirst) {
  carrier->selectedStoryChapter = 3;
  carrier->SetBattleTo(7, "none", "story", nullptr);
  ASSERT_TRUE(d.Load(kOtherScene));
  EXPECT_EQ(BattleInfoScript::Instance.get(), carrier);
  EXPECT_EQ(carrier->selectedStoryChapter, 3);
  EXPECT_EQ(carrier->stage, 7);
}

// The counter widget of a series, shown by its scene's start.
class AutoRepeatCounterTest : public BattleInfoTest {
 protected:
  // The counts must be set before the load, because the widget reads them when its scene starts.
  void Show(int left, int total) {
    carrier->autoRepeatTimes = left;
    carrier->totalRepeatTimes = total;
    ASSERT_TRUE(d.Load("CounterScene"));
  }
  void SetUp() override {
    // Has to come first: it resets the world and creates the carrier that Show writes to.
    BattleInfoTest::SetUp();
    World::Get().RegisterScene("CounterScene", [] {
      GameObject* canvas = engine::style::MakeCanvas("Canvas");
      GameObject* widget = GameObject::Create("Repeat", canvas);
      auto* counter = widget->AddComponent<AutoRepeatBattleScript>();
      counter->widget = widget;
      counter->autoRepeatCountText = engine::style::MakeText(widget, "Count", {0, 0, 80, 40}, "");
    });
  }
};

TEST_F(AutoRepeatCounterTest, ShowsTheBattleBeingFoughtAndHidesAfterCancel) {
  // The count left includes the battle being fought, so the number shown is total - left + 1: 5 -
  // 5 + 1 = 1 here, and 5 - 1 + 1 = 5 for the last one.
  Show(5, 5);
  EXPECT_EQ(d.ReadText("Canvas/Repeat/Count"), "1/5");
  Show(1, 5);
  EXPECT_EQ(d.ReadText("Canvas/Repeat/Count"), "5/5");
  d.Find("Canvas/Repeat")->GetComponent<AutoRepeatBattleScript>()->CancelButtonClicked();
  EXPECT_EQ(carrier->autoRepeatTimes, 0);
  EXPECT_FALSE(d.IsVisible("Canvas/Repeat"));
  // The load builds a new widget, so it is hidden by its own start with nothing left to repeat,
  // not by the cancel before.
  Show(0, 5);
  EXPECT_FALSE(d.IsVisible("Canvas/Repeat"));
}

}  // namespace
