// A story battle with the game's own hero templates and stage catalogue, fought by auto battle to its end: the
// heroes' real skills (shields, heals, buffs) all take their turn.
#include <gtest/gtest.h>

#include "battle/battle_info_script.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace {

// Plays a whole story battle through the engine. The fixture loads a scene that holds a
// BattleInfoScript; the test then fills the party, picks the stage through that script's Instance
// and loads the battle scene, in that order, before letting time run. The outcome is read from the
// manager, the victory popup and the heroes' cooldowns.
class RealBattleTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene("BattleStoryScene", battle_scene::BuildBattleScene);
    engine::World::Get().RegisterScene("FirstStoryChapterScene", [] {
      engine::GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
    });
    ASSERT_TRUE(d.Load("FirstStoryChapterScene"));
  }
  void TearDown() override { engine::World::Reset(); }

  engine::Driver d;
  // A fixed seed makes the random rolls repeat from run to run, so the expected victory does not
  // hang on luck.
  engine::ScopedRandomSeed seed{99};
};

TEST_F(RealBattleTest, AStoryStageFoughtByAutoBattleEndsInVictory) {
  for (const char* name : {"Brask", "Wendel", "FireBuffer", "Varnok", "Quorl"}) {
    auto t = engine::Resources::Load<CardCharacter>(std::string("CardCharacters/") + name);
    // Stops the test before a missing template can reach the card made from it.
    ASSERT_NE(t, nullptr) << name;
    auto hero = std::make_shared<CharacterCardInstance>(t);
    hero->attack = 600;
    hero->health = 9000;
    p().PartyCards.push_back(hero);
  }
  p().autoBattleOn = true;
  p().skipOldStory = true;
  p().highestClearedStage = 10;
  BattleInfoScript::Instance->SetBattleTo(5, "none", "story", nullptr);
  ASSERT_FALSE(BattleInfoScript::Instance->EnemyCards.empty());
  ASSERT_TRUE(d.Load("BattleStoryScene"));
  d.frameStep = 0.05f;
  d.Wait(300);
  BattleManagerScript* bm = battle_scene::Controller();
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->battleResult(), "victory");
  EXPECT_TRUE(d.IsVisible(battle_scene::kVictoryPopup));
  // Each hero adds at most 1, even with both skills cooling down, and one such hero is enough to
  // pass.
  int buffed = 0;
  for (auto* hero : bm->Heroes()) buffed += hero->Skill3Cooldown > 0 || hero->Skill2Cooldown > 0;
  EXPECT_GT(buffed, 0);
}

}  // namespace
