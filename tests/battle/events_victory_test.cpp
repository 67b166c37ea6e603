// An event battle won in the battle scene: it pays the event's own tokens and stars, and its way out leads back
// to the events screen with the next stage open.
#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "battle/battle_scene/battle_fixture.h"
#include "battle/events/events_scene.h"
#include "battle/modes/event_info_class.h"
#include "content/reward_item.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "engine/world.h"

namespace {

using namespace battle_testing;
namespace paths = events_paths;

// Plays one event battle from a prepared stage to the screen after it. The fixture gives the
// player two running events and hands the second to the carrier as the battle's choice, with stage
// 1 and a single token reward. The test then wins the fight, reads the payment from the live event
// records and again from the saved player, and follows the victory screen's back button into the
// events scene. The setup has to be complete before the fight, because the battle takes its stage,
// reward and way back from the carrier.
class EventVictoryTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Only the events scene gets its real builder, since the back button must end on a screen
    // whose rows can be read; the other names load empty scenes.
    engine::World::Get().RegisterScene(paths::kScene, BuildSelectEventBattleScene);
    for (const char* name : {"SelectBattleTypeScene", "FirstStoryChapterScene", "LobbyScene"})
      engine::World::Get().RegisterScene(name, [] {});
    p().stageStarsList.assign(71, 0);
    p().tutorialFinished = true;
    p().stamina = 20;
    p().onlineTimeAcquired = true;
    p().offlineTimeTrack = engine::DateTime(2022, 6, 10, 12);
    // Both events use the same currency and start with 5 tokens, so a payment matched by currency
    // alone would show up on the wrong one.
    for (const char* name : {"Ysolde", "Brask"}) {
      auto event = std::make_shared<EventInfoClass>(name, "June 1, 2022", "June 15, 2022", Currency::EarthCoins,
                                                    std::vector<std::string>{name}, false, 30);
      event->eventTokens = 5;
      p().currentlyActiveEventList.push_back(event);
    }
    brask = p().currentlyActiveEventList[1];
    carrier->stageType = Constants::EventStage;
    carrier->eventName = "Brask";
    // The carrier gets the same object as list entry 1, so a payment through it is visible in the
    // player's list.
    carrier->selectedEvent = brask;
    carrier->stage = 1;
    carrier->playerXP = 0;
    carrier->cardXP = 0;
    carrier->sceneStartName = paths::kScene;
    auto token = std::make_shared<RewardItemInstance>(std::make_shared<RewardItem>("EventToken", nullptr, ""), 40,
                                                      100, "");
    token->eventCurrency = Currency::EarthCoins;
    carrier->Rewards = {token};
  }
  std::shared_ptr<EventInfoClass> brask;
};

TEST_F(EventVictoryTest, AWinPaysTheEventsTokensAndStarsAndLeadsBackWithTheNextStageOpen) {
  Hero(Template("Knight"));
  Hero(Template("Archer"));
  Hero(Template("Mage"));
  Enemy();
  Fight();
  // One of three heroes falls before the enemy does, and the win is expected to bring two stars,
  // not three.
  Kill(H(0));
  Kill(E(0));
  bm->CheckBattleState();
  ASSERT_EQ(bm->battleResult(), "victory");
  // The 5 tokens held plus the reward's 40 make 45.
  EXPECT_EQ(brask->eventTokens, 45);
  EXPECT_EQ(p().currentlyActiveEventList[0]->eventTokens, 5) << "the other event's tokens stay";
  // Slot 0 holds its starting 1, so stage 1's two stars land in slot 1.
  EXPECT_EQ(brask->eventStars, (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(p().stamina, 14);
  // Loading from the save shows that the win was stored before the victory screen is left.
  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved) << saved.error;
  EXPECT_EQ(saved.data->currentlyActiveEventList.value().at(1)->eventTokens, 45);

  Click(battle_scene::kVictoryBack);
  d.Settle();
  ASSERT_EQ(engine::World::Get().activeSceneName(), paths::kScene);
  EXPECT_TRUE(d.IsVisible(paths::InfoDesign("Brask")));
  EXPECT_EQ(d.ReadText(paths::StageRow("Brask", 2) + "/" + paths::kRowLabel), "Stage 2");
  EXPECT_TRUE(d.IsVisible(paths::StageRow("Brask", 2) + "/" + paths::kRowNew));
  // Star indexes count from 0: two stars light 0 and 1 and leave 2 dark.
  EXPECT_TRUE(d.IsVisible(paths::StageRow("Brask", 1) + "/" + paths::RowStar(1)));
  EXPECT_FALSE(d.IsVisible(paths::StageRow("Brask", 1) + "/" + paths::RowStar(2)));
}

}  // namespace
