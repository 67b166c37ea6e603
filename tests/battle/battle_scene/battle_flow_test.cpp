// The turn engine on the test clock: rounds, the 400 ms enemy waits and the six-action cap, cooldowns, the
// opening dialogue and auto battle, the order of the result checks, the clock, and the two timing faults the
// engine guards against (a check falling into the enemy turn, an ally pick outliving a re-selection).
#include <gtest/gtest.h>

#include "battle/battle_scene/battle_fixture.h"
#include "content/monologue.h"
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "engine/layout_check.h"

using namespace battle_testing;
namespace scene = battle_scene;

namespace {

class BattleFlowTest : public BattleTest {};

TEST_F(BattleFlowTest, EnemiesActOneAfterAnother400msApartThenThePlayerTurnStarts) {
  auto t = Template("Knight");
  Hero(t, 50, 10000);
  for (int i = 0; i < 5; ++i) Enemy(10, 1000);
  Fight();
  ASSERT_TRUE(bm->playerTurn());
  H(0).Skill2Cooldown = 2;
  Click(scene::kSkill1);
  EXPECT_FALSE(H(0).TurnReady());
  EXPECT_EQ(E(0).CurrentHealth(), 950);
  d.Wait(0.45);
  EXPECT_TRUE(bm->playerTurn());
  d.Wait(0.1);  // the check at 0.5 s: the first enemy strikes at once
  EXPECT_FALSE(bm->playerTurn());
  EXPECT_EQ(H(0).CurrentHealth(), 10000 - 10);
  d.Wait(0.4);
  EXPECT_EQ(H(0).CurrentHealth(), 10000 - 20);
  d.Wait(1.2);
  EXPECT_EQ(H(0).CurrentHealth(), 10000 - 50);
  EXPECT_TRUE(bm->enemyTurnRunning());  // the wait after the fifth action
  d.Wait(0.4);
  EXPECT_FALSE(bm->enemyTurnRunning());
  EXPECT_TRUE(bm->playerTurn());
  EXPECT_TRUE(H(0).TurnReady());
  EXPECT_EQ(H(0).Skill2Cooldown, 1);
  EXPECT_TRUE(bm->Skill1Button->interactable);
  EXPECT_FALSE(bm->Skill2Button->interactable);
  EXPECT_EQ(d.ReadText(scene::kSkill2Cooldown), "1");
}

// From a hero's action to the next player turn no skill button can be pressed, and none looks as if it could.
TEST_F(BattleFlowTest, SkillButtonsAreOffFromAHeroActionThroughTheEnemyTurn) {
  Hero(Template("Knight"), 50, 10000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Fight();
  // The buttons' own state: each stays a pointer target for its long press even while unusable.
  auto anyOn = [&] {
    return bm->Skill1Button->interactable || bm->Skill2Button->interactable || bm->Skill3Button->interactable;
  };
  ASSERT_TRUE(anyOn());
  Click(scene::kSkill1);
  EXPECT_FALSE(anyOn());
  d.Wait(0.55);
  ASSERT_TRUE(bm->enemyTurnRunning());
  EXPECT_FALSE(anyOn());
  Click(scene::HeroPath(0));  // choosing the hero again mid-turn turns nothing on
  EXPECT_FALSE(anyOn());
  d.Wait(1);
  ASSERT_FALSE(bm->enemyTurnRunning());
  EXPECT_TRUE(bm->Skill1Button->interactable);
}

// Turning the buttons off outside the turn never turns one on: a lock held on a button outlives the refresh.
TEST_F(BattleFlowTest, TheOutOfTurnRefreshOnlyTurnsButtonsOff) {
  Hero(Template("Knight"), 50, 10000);
  Enemy(10, 1000);
  Fight();
  bm->Skill2Button->interactable = false;  // a lesson's lock
  bm->DisableSkillButtonsOutOfTurn();      // in the player's turn: nothing changes
  EXPECT_TRUE(bm->Skill1Button->interactable);
  EXPECT_FALSE(bm->Skill2Button->interactable);
}

TEST_F(BattleFlowTest, OnlyLivingHeroesGetTheirTurnAndCooldownsBack) {
  auto t = Template("Knight");
  Hero(t, 50, 10000);
  Hero(t, 50, 10000);
  Enemy(10, 1000);
  Fight();
  Kill(H(1));
  H(0).Skill3Cooldown = 2;
  H(1).Skill3Cooldown = 2;
  Click(scene::kSkill1);
  d.Wait(0.51 + 0.4 + 0.05);
  ASSERT_TRUE(bm->playerTurn());
  EXPECT_EQ(H(0).Skill3Cooldown, 1);
  EXPECT_EQ(H(1).Skill3Cooldown, 2);
  EXPECT_FALSE(H(1).TurnReady());
}

TEST_F(BattleFlowTest, AnEnemyThatKeepsItsTurnIsStoppedAfterSixActions) {
  auto broken = Template("Broken");
  for (Skill* s : {&broken->Skill1, &broken->Skill2, &broken->Skill3})
    s->skillTargeting = static_cast<SkillTargeting>(7);
  Hero(Template("Knight"), 50, 1000);
  ComplexEnemy(broken);
  Fight();
  Click(scene::kSkill1);
  d.Wait(0.51);
  ASSERT_TRUE(bm->enemyTurnRunning());
  d.Wait(6 * 0.4 - 0.05);
  EXPECT_TRUE(bm->enemyTurnRunning());
  d.Wait(0.1);
  EXPECT_FALSE(bm->enemyTurnRunning());
  EXPECT_TRUE(bm->playerTurn());
  EXPECT_EQ(H(0).CurrentHealth(), 1000);
}

TEST_F(BattleFlowTest, TheOpeningDialoguePausesSavedAutoBattle) {
  ASSERT_FALSE(MonologueDataClass::GetMonologueInStage("story", 1).dialogueLines.empty());
  carrier->stage = 1;
  p().autoBattleOn = true;
  Hero(Template("Knight"), 50, 1000);
  Enemy(10, 100000);
  Fight();
  EXPECT_TRUE(d.IsVisible(scene::kDialoguePlayer));
  d.Wait(3);
  EXPECT_FALSE(bm->autoBattle());
  EXPECT_TRUE(H(0).TurnReady());
  EXPECT_EQ(E(0).CurrentHealth(), 100000);
  MonologueManagerScript::Instance->EndDialogue();
  d.Settle();
  EXPECT_TRUE(bm->autoBattle());
  EXPECT_TRUE(p().autoBattleOn);
  EXPECT_LT(E(0).CurrentHealth(), 100000);
}

// The opening dialogue lies over every battle control: its own buttons take presses, theirs do not.
TEST_F(BattleFlowTest, TheOpeningDialogueLiesOverEveryBattleControl) {
  carrier->stage = 1;
  Hero(Template("Knight"), 50, 1000);
  Enemy(10, 1000);
  Fight();
  ASSERT_TRUE(d.IsVisible(scene::kDialoguePlayer));
  for (const char* control : {scene::kSkill1, scene::kAutoStart, scene::kLeave}) {
    const engine::Outcome o = d.Click(control);
    EXPECT_FALSE(o) << control;
    EXPECT_NE(o.error.find("covered by " + std::string(scene::kDialoguePlayer)), std::string::npos)
        << control << ": " << o.error;
  }
  for (const engine::LayoutFault& f : engine::CheckLayout())
    EXPECT_EQ(f.fault.find("takes presses over"), std::string::npos) << f.path << ": " << f.fault;
  EXPECT_EQ(E(0).CurrentHealth(), 1000);
  const std::string first = d.ReadText(std::string(scene::kDialoguePlayer) + "/TextWindow/Line");
  Click(std::string(scene::kDialoguePlayer) + "/TextWindow/Next");
  EXPECT_NE(d.ReadText(std::string(scene::kDialoguePlayer) + "/TextWindow/Line"), first);
}

TEST_F(BattleFlowTest, AStageClearedBeforeSkipsItsDialogueWhenTheSwitchIsOn) {
  struct Case {
    bool skip;
    int highest;
    bool shown;
  };
  for (const Case& c : {Case{true, 20, false}, {false, 20, true}, {true, 11, true}}) {
    carrier->stage = 12;
    p().skipOldStory = c.skip;
    p().highestClearedStage = c.highest;
    p().PartyCards.clear();
    Hero(Template("Knight"));
    carrier->EnemyCards.clear();
    Enemy();
    Fight();
    EXPECT_EQ(d.IsVisible(scene::kDialoguePlayer), c.shown) << c.skip << " " << c.highest;
  }
}

TEST_F(BattleFlowTest, VictoryIsTestedBeforeDefeatAndNothingActsAfterIt) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  Kill(H(0));
  Kill(E(0));
  bm->CheckBattleState();
  EXPECT_EQ(bm->battleResult(), "victory");
  EXPECT_TRUE(d.IsVisible(scene::kVictoryPopup));
  EXPECT_TRUE(d.IsVisible(scene::kVictoryRewards));
  EXPECT_TRUE(d.IsVisible(scene::kVictoryPlayAgain));
  EXPECT_FALSE(d.IsVisible(scene::kDefeatPopup));
  bm->Defeat();
  EXPECT_EQ(bm->battleResult(), "victory");
  const int clock = bm->timeElapsed();
  d.Wait(5);
  EXPECT_EQ(bm->timeElapsed(), clock);
}

TEST_F(BattleFlowTest, ABattleWithoutEnemiesIsWonAtTheFirstHeroAction) {
  Hero(Template("Knight"));
  Fight();
  Click(scene::kSkill1);
  EXPECT_EQ(bm->battleResult(), "victory");
  d.Wait(2);  // the pending check finds the battle decided: no enemy turn, no new round
  EXPECT_FALSE(bm->enemyTurnRunning());
  EXPECT_TRUE(bm->playerTurn());
  EXPECT_TRUE(H(0).TurnReady());  // the attack found no one and ended before the hero's turn did
}

TEST_F(BattleFlowTest, DefeatShowsTheContinueButtonExceptInTheTower) {
  for (const char* type : {"story", "battleTower"}) {
    carrier->stageType = type;
    p().PartyCards.clear();
    Hero(Template("Knight"), 1, 10);
    carrier->EnemyCards.clear();
    Enemy(500, 100000);
    Fight();
    Click(scene::kSkill1);
    d.Wait(1.5);
    EXPECT_EQ(bm->battleResult(), "defeat") << type;
    EXPECT_TRUE(d.IsVisible(scene::kDefeatPopup));
    EXPECT_EQ(d.IsVisible(scene::kDefeatContinue), std::string(type) != "battleTower");
  }
}

TEST_F(BattleFlowTest, TheClockShowsMinutesAndSeconds) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  d.frameStep = 0.25f;
  d.Wait(59.1);
  EXPECT_EQ(d.ReadText(scene::kClock), "0:59");
  d.Wait(1);
  EXPECT_EQ(d.ReadText(scene::kClock), "1:00");
  d.Wait(5);
  EXPECT_EQ(d.ReadText(scene::kClock), "1:05");
  d.Wait(535);
  EXPECT_EQ(d.ReadText(scene::kClock), "10:00");
}

TEST_F(BattleFlowTest, AutoBattleFightsToVictoryAsTheClockAdvances) {
  p().autoBattleOn = true;
  Hero(Template("Knight"), 120, 5000);
  Hero(Template("Archer", ElementType::Water, CharacterClass::Ranger), 120, 5000);
  for (int i = 0; i < 3; ++i) Enemy(30, 900);
  Fight();
  EXPECT_FALSE(d.IsVisible(scene::kAutoStart));
  EXPECT_TRUE(d.IsVisible(scene::kAutoStop));
  d.Wait(0.6);
  EXPECT_TRUE(bm->autoBattle());
  EXPECT_FALSE(bm->Skill1Button->interactable);
  d.Wait(30);
  EXPECT_EQ(bm->battleResult(), "victory");
  EXPECT_TRUE(d.IsVisible(scene::kVictoryPopup));
  for (auto* e : bm->Enemies()) EXPECT_EQ(e->CurrentHealth(), 0);
}

TEST_F(BattleFlowTest, AutoBattleAgainstStrongerEnemiesEndsInDefeat) {
  p().autoBattleOn = true;
  Hero(Template("Knight"), 10, 300);
  Enemy(100, 100000);
  Fight();
  d.Wait(10);
  EXPECT_EQ(bm->battleResult(), "defeat");
  EXPECT_TRUE(d.IsVisible(scene::kDefeatPopup));
}

TEST_F(BattleFlowTest, StoppingAutoBattleHandsTheTurnBack) {
  p().autoBattleOn = true;
  Hero(Template("Knight"), 10, 5000);
  Enemy(1, 100000);
  Fight();
  d.Wait(0.6);
  Click(scene::kAutoStop);
  EXPECT_FALSE(bm->autoBattle());
  EXPECT_FALSE(p().autoBattleOn);
  EXPECT_TRUE(d.IsVisible(scene::kAutoStart));
  d.Wait(5);
  ASSERT_TRUE(bm->playerTurn());
  EXPECT_TRUE(H(0).TurnReady());  // waits for the player
  EXPECT_TRUE(bm->Skill1Button->interactable);
}

TEST_F(BattleFlowTest, AManualTurnByClickingAHeroAnEnemyAndASkill) {
  Hero(Template("Knight"), 100, 5000);
  Hero(Template("Mage", ElementType::Fire, CharacterClass::Mage), 70, 5000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Fight();
  EXPECT_EQ(bm->selectedCharacter.get(), &H(0));
  Click(scene::HeroPath(1));
  EXPECT_EQ(bm->selectedCharacter.get(), &H(1));
  EXPECT_EQ(d.ReadText(std::string(scene::kSkill1) + "/" + scene::kSkillName), "Strike");
  EXPECT_TRUE(d.IsVisible(scene::HeroPart(1, scene::kFocus)));
  EXPECT_FALSE(d.IsVisible(scene::HeroPart(0, scene::kFocus)));
  Click(scene::EnemyPath(1));
  EXPECT_EQ(bm->selectedEnemy.get(), &E(1));
  EXPECT_TRUE(d.IsVisible(scene::EnemyPart(1, scene::kFocus)));
  Click(scene::kSkill1);
  EXPECT_EQ(E(1).CurrentHealth(), 930);
  EXPECT_EQ(E(0).CurrentHealth(), 1000);
  EXPECT_FALSE(H(1).TurnReady());
  EXPECT_FALSE(bm->Skill1Button->interactable);  // the hero has acted: its buttons are off
  EXPECT_EQ(E(1).CurrentHealth(), 930);
  d.Wait(0.55);  // the check picks the hero still to act
  EXPECT_EQ(bm->selectedCharacter.get(), &H(0));
  EXPECT_TRUE(bm->Skill1Button->interactable);
  // The player's target stays chosen for the next hero.
  Click(scene::kSkill1);
  EXPECT_EQ(E(1).CurrentHealth(), 830);
}

// Two hero actions less than 0.5 s apart leave two checks pending; the second falls into the enemy turn and must
// not start a player turn there.
TEST_F(BattleFlowTest, ACheckFallingIntoTheEnemyTurnDoesNothing) {
  auto t = Template("Knight");
  Hero(t, 10, 5000);
  Hero(t, 10, 5000);
  Enemy(10, 100000);
  Enemy(10, 100000);
  Fight();
  Click(scene::kSkill1);
  d.Wait(0.1);
  Click(scene::HeroPath(1));
  Click(scene::kSkill1);
  d.Wait(0.45);  // 0.55: the first check started the enemy turn
  ASSERT_TRUE(bm->enemyTurnRunning());
  d.Wait(0.1);  // 0.65: the second check is past
  EXPECT_FALSE(bm->playerTurn());
  EXPECT_FALSE(H(0).TurnReady());
  EXPECT_FALSE(H(1).TurnReady());
  d.Wait(0.8);  // second enemy, its wait, the closing check
  EXPECT_TRUE(bm->playerTurn());
  EXPECT_TRUE(H(0).TurnReady());
  EXPECT_EQ(H(0).CurrentHealth(), 4980);
}

// A pick that outlives the check selecting another hero still belongs to the hero that pressed the skill.
TEST_F(BattleFlowTest, AHandPickedAllySkillIsCastByTheHeroThatPressedIt) {
  auto cleric = Template("Cleric", ElementType::Water, CharacterClass::Healer);
  cleric->Skill2 = MakeSkill("Mend", SkillType::Heal, SkillTargeting::Ally, 100, 0, 2);
  Hero(Template("Knight"), 50, 1000);
  Hero(cleric, 80, 1000);
  Hero(Template("Knight"), 50, 1000);
  Enemy(10, 100000);
  Fight();
  H(0).SetCurrentHealth(500);
  Click(scene::HeroPath(2));
  Click(scene::kSkill1);
  d.Wait(0.1);
  Click(scene::HeroPath(1));
  Click(scene::kSkill2);
  ASSERT_TRUE(bm->selectingAlly);
  d.Wait(0.45);  // the check selects the first hero still to act
  EXPECT_EQ(bm->selectedCharacter.get(), &H(0));
  Click(scene::HeroPath(0));
  EXPECT_EQ(H(0).CurrentHealth(), 580);
  EXPECT_FALSE(H(1).TurnReady());
  EXPECT_EQ(H(1).Skill2Cooldown, 2);
  EXPECT_TRUE(H(0).TurnReady());
  EXPECT_EQ(H(0).Skill2Cooldown, 0);
  EXPECT_FALSE(bm->selectingAlly);
}

}  // namespace

namespace {

class BattleStartTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (const char* name : {"SelectBattleTypeScene", "MagicMineScene"})
      engine::World::Get().RegisterScene(name, [] {});
    Hero(Template("Knight"));
    Enemy();
  }
};

TEST_F(BattleStartTest, SideStagesWithoutEntriesLeaveAtOnce) {
  struct Case {
    const char* type;
    int entries;
    const char* scene;
  };
  for (const Case& c : {Case{"gold", 0, "SelectBattleTypeScene"}, {"xp", 0, "SelectBattleTypeScene"},
                        {"magicmine", 0, "MagicMineScene"}, {"magicmine", 1, "BattleStoryScene"},
                        {"gold", 1, "BattleStoryScene"}}) {
    carrier->stageType = c.type;
    p().dailyGoldStageClears = p().dailyXPStageClears = p().magicMineEntries = c.entries;
    d.Load("BattleStoryScene");  // fails for the stages that leave at once
    d.Settle();
    EXPECT_EQ(engine::World::Get().activeSceneName(), c.scene) << c.type << " " << c.entries;
  }
  EXPECT_FALSE(d.IsVisible(scene::kMagicMineBackground));  // a gold stage shows no mine
  carrier->stageType = "magicmine";
  Fight();
  EXPECT_TRUE(d.IsVisible(scene::kMagicMineBackground));
}

TEST_F(BattleStartTest, ARunningRepeatSeriesSwitchesAutoBattleOn) {
  carrier->autoRepeatTimes = 2;
  carrier->totalRepeatTimes = 3;
  Fight();
  EXPECT_TRUE(p().autoBattleOn);
  EXPECT_EQ(d.ReadText(scene::kAutoRepeatCount), "2/3");
  EXPECT_FALSE(bm->autoBattle());
  d.Wait(0.51);
  EXPECT_TRUE(bm->autoBattle());
  Click(scene::kAutoRepeatCancel);
  EXPECT_EQ(carrier->autoRepeatTimes, 0);
  EXPECT_FALSE(d.IsVisible(scene::kAutoRepeat));
}

}  // namespace
