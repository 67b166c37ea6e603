// The guides of the tutorial's battles headless: the taught order of the skill buttons, the targeting lesson,
// the end screens that write the next level and move on, and both lessons played through the game's own scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_scene/battle_fixture.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_guides.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "content/battle_info_data.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "economy/summon/summon_scene.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "tutorial_hands.h"
#include "tutorial_log_capture.h"

namespace {

namespace scene = battle_scene;
namespace paths = tutorial_paths;
using battle_testing::Template;

constexpr double kFrame = 1.0 / 60;

// Clicks through the battle's opening dialogue, line by line.
void ClickThroughDialogue(engine::Driver& d) {
  const std::string next = std::string(scene::kDialoguePlayer) + "/TextWindow/Next";
  for (int line = 0; line < 10 && d.IsVisible(scene::kDialoguePlayer); ++line) ASSERT_TRUE(d.Click(next)) << next;
}

// The battle scene and the story stage of a tutorial level, from the tutorial's own table.
std::string BattleOf(int level) { return tutorial::BattleSceneForLevel(level).value_or("no battle"); }
int StageOf(int level) { return tutorial::DueStageForLevel(level).value_or(0); }

// The gold a stage's victory pays for certain, from the stage catalogue.
int GoldOf(int stage) {
  const StageInfoPtr info = BattleInfoDataClass::GetDataAboutStage(stage);
  int gold = 0;
  for (const RewardInfoClass& reward : info ? info->rewards : std::vector<RewardInfoClass>{})
    if (reward.name == Constants::GOLD && reward.chance >= 100) gold += reward.count;
  return gold;
}

// One click of a lesson before its skill-2 step, as a row of a table gives it: the hand shown on its target first,
// the object clicked, the enemy it hurts (-1: none), whether skill 2 may be pressed right after it, and the time
// let pass after it.
struct LessonStep {
  const char* hand;
  std::string click;
  int hurts;
  bool skill2UsableAfter;
  double wait;
};

class TutorialBattleTest : public battle_testing::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    auto& world = engine::World::Get();
    for (const char* name : {tutorial::kBattle5, tutorial::kBattle7, tutorial::kBattle9})
      world.RegisterScene(name, [name] { tutorial_scenes::Build(name); });
    for (const char* name : {tutorial::kChapter4, tutorial::kChapter6, tutorial::kChapter8, tutorial::kLobby10})
      world.RegisterScene(name, [] {});
    p().playerName = "Ada";
  }
  // Opens the battle of the tutorial level at that level.
  void Enter(int level) {
    p().tutorialLevel = level;
    ASSERT_TRUE(d.Load(BattleOf(level)));
    d.Settle();
    Attach();
  }
  // Picks up the battle's controller and guide.
  void Attach() {
    bm = battle_scene::Controller();
    ASSERT_NE(bm, nullptr);
    auto* root = engine::GameObject::FindGlobal("TutorialGuide");
    ASSERT_NE(root, nullptr);
    guide = root->GetComponent<TutorialBattleManagerScript>();
    ASSERT_NE(guide, nullptr);
  }
  // Heroes whose skill 2 is ready at once, unless it starts cooling down.
  void Party(int n, int skill2StartingCooldown = 0) {
    for (int i = 0; i < n; ++i) {
      auto t = Template("Hero" + std::to_string(i));
      t->Skill2.startingCooldown = skill2StartingCooldown;
      Hero(t);
    }
  }
  // The skill button's own state: the button stays a pointer target for its long press even while unusable.
  bool Usable(int skill) const {
    const auto& b = skill == 1 ? bm->Skill1Button : bm->Skill2Button;
    return b && b->interactable;
  }
  // The number over skill 2 while it cools down; empty while hidden.
  std::string Skill2CooldownShown() const {
    return d.IsVisible(scene::kSkill2Cooldown) ? d.ReadText(scene::kSkill2Cooldown) : "";
  }
  std::string Scene() const { return engine::World::Get().activeSceneName(); }
  // Plays a lesson's clicks before its skill-2 step, checking each as its row says.
  void Play(const std::vector<LessonStep>& steps) {
    for (const LessonStep& step : steps) {
      SCOPED_TRACE(step.click);
      EXPECT_TRUE(d.IsVisible(step.hand));
      const int before = step.hurts >= 0 ? E(step.hurts).CurrentHealth() : 0;
      Click(step.click);
      if (step.hurts >= 0) {
        EXPECT_LT(E(step.hurts).CurrentHealth(), before);
      }
      EXPECT_EQ(Usable(2), step.skill2UsableAfter);
      d.Wait(step.wait);
    }
  }

  TutorialBattleManagerScript* guide = nullptr;
};

// The lessons' clicks before skill 2: skill 1 in the first battle, which leaves skill 2 locked until the second
// hero's turn; the second hero and then the second enemy in the second.
std::vector<LessonStep> FirstLesson() { return {{paths::kSkill1Hand, scene::kSkill1, 0, false, 0.6}}; }
std::vector<LessonStep> SecondLesson() {
  return {{paths::kAllyHand, scene::HeroPath(1), -1, false, 0}, {paths::kEnemyHand, scene::EnemyPath(1), -1, true, 0}};
}

// In each guided battle, with its opening dialogue shown where it has one, the hands stand beside their targets
// and cover no text.
TEST_F(TutorialBattleTest, NoHandCoversItsTargetOrAText) {
  Party(2);
  Enemy(10, 100000);
  Enemy(10, 100000);
  for (int level : {2, 6, 8}) {
    Enter(level);
    for (const std::string& fault : tutorial_testing::CoveringHands())
      ADD_FAILURE() << BattleOf(level) << ": " << fault;
  }
}

// A guided battle won on auto never moves its lesson on, so its hand stays shown to the end; it lies in the layer of
// what it points at, under the opening dialogue and then under the victory popup.
TEST_F(TutorialBattleTest, TheDialogueAndTheVictoryPopupCoverAHandLeftShown) {
  struct Case {
    int level;
    const char* startHand;  // shown under the dialogue
    bool pickSecondHero;    // before Auto: the lesson moves its hand to the second enemy
    const char* endHand;    // shown under the victory popup
  } const cases[] = {
      {2, paths::kSkill1Hand, false, paths::kSkill1Hand},
      {6, paths::kAllyHand, false, paths::kAllyHand},
      {6, paths::kAllyHand, true, paths::kEnemyHand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BattleOf(c.level) + (c.pickSecondHero ? ", second hero picked" : ""));
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    carrier->stage = StageOf(c.level);  // with its opening dialogue
    p().autoBattleOn = false;           // the switch is saved: each case presses it
    Party(5);
    Enemy(10, 300);
    Enemy(10, 300);
    Enter(c.level);
    d.Wait(0.6);
    ASSERT_TRUE(d.IsVisible(scene::kDialoguePlayer));
    EXPECT_TRUE(d.IsVisible(c.startHand));
    EXPECT_EQ(tutorial_testing::HandsDrawnOver(d.Find(scene::kDialoguePlayer)), std::vector<std::string>{});
    ClickThroughDialogue(d);
    ASSERT_FALSE(d.IsVisible(scene::kDialoguePlayer));
    if (c.pickSecondHero) Click(scene::HeroPath(1));

    Click(scene::kAutoStart);
    d.Wait(30);
    ASSERT_EQ(bm->battleResult(), "victory");
    EXPECT_TRUE(d.IsVisible(c.endHand));
    EXPECT_EQ(tutorial_testing::HandsDrawnOver(d.Find(scene::kVictoryPopup)), std::vector<std::string>{});
  }
}

TEST_F(TutorialBattleTest, TheFirstBattleTeachesSkillOneThenSkillTwo) {
  Party(2);
  Enemy(10, 100000);
  Enter(2);
  const int full = E(0).CurrentHealth();
  EXPECT_TRUE(d.IsVisible(paths::kSkill1Hand));
  EXPECT_FALSE(d.IsVisible(paths::kSkill2Hand));
  EXPECT_FALSE(Usable(2));
  EXPECT_FALSE(d.IsVisible(paths::kOverlay));
  guide->Skill2Clicked();  // skill 2 first: ignored
  EXPECT_EQ(E(0).CurrentHealth(), full);
  EXPECT_FALSE(guide->firstSkillActivated);

  Click(scene::kSkill1);
  const int afterSkill1 = E(0).CurrentHealth();
  EXPECT_LT(afterSkill1, full);
  EXPECT_TRUE(guide->firstSkillActivated);
  EXPECT_FALSE(d.IsVisible(paths::kSkill1Hand));
  EXPECT_TRUE(d.IsVisible(paths::kSkill2Hand));
  d.Wait(0.6);  // the second hero's turn
  EXPECT_FALSE(Usable(1));
  guide->Skill1Clicked();  // skill 1 again before skill 2: ignored while skill 2 can be used
  EXPECT_EQ(E(0).CurrentHealth(), afterSkill1);

  Click(scene::kSkill2);
  EXPECT_LT(E(0).CurrentHealth(), afterSkill1);
  EXPECT_TRUE(guide->secondSkillActivated);
  EXPECT_TRUE(d.IsVisible(paths::kOverlay));
  EXPECT_EQ(CentreX(paths::kOverlayContinue), CentreX(paths::kOverlayPanel));  // its one button, in the middle
  EXPECT_FALSE(d.IsVisible(paths::kSkill2Hand));
  Click(paths::kOverlayContinue);
  EXPECT_FALSE(d.IsVisible(paths::kOverlay));
  // Free from here: the next round's skills go straight through.
  d.Wait(3);
  ASSERT_TRUE(bm->playerTurn());
  const int before = E(0).CurrentHealth();
  Click(scene::kSkill1);
  EXPECT_LT(E(0).CurrentHealth(), before);
}

// Every hero's skill 2 starts cooling down, so in each battle's skill-2 step the guide holds it pressable over the
// controller's selections while the selected hero may act, and skill 1 waits for it.
TEST_F(TutorialBattleTest, InTheSkillTwoStepACoolingSkillTwoIsHeldPressableAndSkillOneWaits) {
  struct Case {
    int level;
    std::vector<LessonStep> steps;
    int acted;  // the hero that acted before the step, or -1
  } const cases[] = {{2, FirstLesson(), 0}, {6, SecondLesson(), -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(BattleOf(c.level));
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    Party(5, 1);
    Enemy(10, 100000);
    Enemy(10, 100000);
    Enter(c.level);
    d.Wait(0.6);
    EXPECT_FALSE(Usable(2));
    Play(c.steps);
    EXPECT_TRUE(Usable(2));
    EXPECT_EQ(Skill2CooldownShown(), "");
    EXPECT_TRUE(d.IsVisible(paths::kSkill2Hand));
    EXPECT_FALSE(d.IsVisible(paths::kSkill1Hand));
    EXPECT_FALSE(Usable(1));
    const int health0 = E(0).CurrentHealth(), health1 = E(1).CurrentHealth();
    bm->Skill1Button->onClick.Invoke();  // what a click on the locked skill 1 would run: ignored until skill 2
    EXPECT_EQ(E(0).CurrentHealth(), health0);
    EXPECT_EQ(E(1).CurrentHealth(), health1);

    // The controller's selection sets the buttons again; the hold goes on for a hero that may act.
    if (c.acted >= 0) {
      Click(scene::HeroPath(c.acted));
      d.Wait(kFrame);
      EXPECT_FALSE(Usable(2));
      EXPECT_EQ(Skill2CooldownShown(), "1");
    }
    Click(scene::HeroPath(2));
    d.Wait(kFrame);
    EXPECT_TRUE(Usable(2));
    EXPECT_EQ(Skill2CooldownShown(), "");
    EXPECT_FALSE(Usable(1));

    Click(scene::kSkill2);
    EXPECT_LT(E(0).CurrentHealth() + E(1).CurrentHealth(), health0 + health1);
    EXPECT_TRUE(guide->secondSkillActivated);
    EXPECT_TRUE(d.IsVisible(paths::kOverlay));
    d.Wait(kFrame);
    EXPECT_EQ(Skill2CooldownShown(), "2");  // the controller's own number: the skill was used
    EXPECT_FALSE(Usable(1));
    EXPECT_FALSE(Usable(2));
    Click(paths::kOverlayContinue);
    d.Wait(0.6);  // the next hero's turn, with the buttons the controller's again
    ASSERT_TRUE(bm->playerTurn());
    EXPECT_TRUE(Usable(1));
    EXPECT_FALSE(Usable(2));
    EXPECT_EQ(Skill2CooldownShown(), "1");
  }
}

// The taught skill 2 asks for its ally as it always does; the overlay comes up over the pick, which goes on once it
// is closed.
TEST_F(TutorialBattleTest, AnAllyTargetedTaughtSkillTwoKeepsItsAllyPickPastTheOverlay) {
  for (int i = 0; i < 2; ++i) {
    auto t = Template("Healer" + std::to_string(i));
    t->Skill2 = battle_testing::MakeSkill("Mend", SkillType::Heal, SkillTargeting::Ally, 50, 1, 2);
    Hero(t);
  }
  Enemy(10, 100000);
  Enter(2);
  Click(scene::kSkill1);
  d.Wait(0.6);
  Click(scene::kSkill2);
  EXPECT_TRUE(d.IsVisible(paths::kOverlay));
  EXPECT_TRUE(d.IsVisible(scene::kSelectAllyText));
  EXPECT_TRUE(H(1).TurnReady());
  Click(paths::kOverlayContinue);
  d.Wait(kFrame);
  ASSERT_TRUE(d.IsVisible(scene::kSelectAllyText));
  Click(scene::HeroPath(0));
  EXPECT_FALSE(H(1).TurnReady());
  EXPECT_EQ(H(1).Skill2Cooldown, 2);
  EXPECT_FALSE(d.IsVisible(scene::kSelectAllyText));
}

// A taught skill 2 that wins the first battle: the overlay lies over the victory popup, says the battle is won,
// and once closed the victory leads on.
TEST_F(TutorialBattleTest, ATaughtSkillTwoThatWinsLeavesTheVictoryToBePressedAfterTheOverlay) {
  Party(2, 1);
  Enemy(10, 150);  // skill 1 leaves it 50, skill 2 kills it
  Enter(2);
  Click(scene::kSkill1);
  d.Wait(0.6);
  ASSERT_GT(E(0).CurrentHealth(), 0);
  Click(scene::kSkill2);
  d.Wait(0.6);
  ASSERT_EQ(bm->battleResult(), "victory");
  EXPECT_TRUE(d.IsVisible(scene::kVictoryPopup));
  EXPECT_TRUE(d.IsVisible(paths::kOverlay));
  EXPECT_EQ(d.ReadText(paths::kOverlayBody), TutorialBattleManagerScript::kOverlayWonText);
  Click(paths::kOverlayContinue);  // refused if the victory popup's veil covered it
  EXPECT_FALSE(d.IsVisible(paths::kOverlay));
  Click(scene::kVictoryBack);
  d.Settle();
  EXPECT_EQ(Scene(), tutorial::kChapter6);
  EXPECT_EQ(p().tutorialLevel, 6);
}

TEST_F(TutorialBattleTest, TheSecondBattleWantsTheSecondHeroThenTheSecondEnemyBeforeSkillTwo) {
  Party(5);
  Enemy(10, 100000);
  Enemy(10, 100000);
  Enter(6);
  EXPECT_FALSE(Usable(1));
  EXPECT_FALSE(Usable(2));
  d.Wait(0.3);
  EXPECT_FALSE(d.IsVisible(paths::kAllyHand));
  d.Wait(0.3);
  EXPECT_TRUE(d.IsVisible(paths::kAllyHand));
  guide->Skill2ClickedTutorial6();  // before the two clicks: ignored
  guide->Skill1ClickedTutorial6();
  EXPECT_EQ(E(1).CurrentHealth(), 100000);
  EXPECT_EQ(E(0).CurrentHealth(), 100000);

  // The enemy before the hero: its guide handler is not listening yet.
  Click(scene::EnemyPath(1));
  EXPECT_FALSE(guide->enemySelected);
  EXPECT_FALSE(d.IsVisible(paths::kEnemyHand));
  Click(scene::HeroPath(1));
  EXPECT_TRUE(guide->allySelected);
  EXPECT_FALSE(d.IsVisible(paths::kAllyHand));
  EXPECT_TRUE(d.IsVisible(paths::kEnemyHand));
  EXPECT_FALSE(Usable(2));
  Click(scene::EnemyPath(1));
  EXPECT_TRUE(guide->enemySelected);
  EXPECT_FALSE(d.IsVisible(paths::kEnemyHand));
  EXPECT_TRUE(d.IsVisible(paths::kSkill2Hand));
  d.Wait(0.1);
  Click(scene::kSkill2);
  EXPECT_LT(E(1).CurrentHealth(), 100000);  // the second hero's skill on the second enemy
  EXPECT_TRUE(d.IsVisible(paths::kOverlay));
  EXPECT_EQ(d.ReadText(paths::kOverlayBody), TutorialBattleManagerScript::kOverlayText);
  Click(paths::kOverlayContinue);
  EXPECT_FALSE(d.IsVisible(paths::kOverlay));
}

TEST_F(TutorialBattleTest, TheSecondLessonWaitsUntilTheBattleShowsFiveHeroes) {
  Party(4);
  Enemy(10, 100000);
  Enemy(10, 100000);
  Enter(6);
  d.Wait(2.1);
  EXPECT_FALSE(d.IsVisible(paths::kAllyHand));
  Click(scene::HeroPath(1));
  EXPECT_FALSE(guide->allySelected);
}

TEST_F(TutorialBattleTest, TheEndScreensWriteTheNextLevelSaveLogAndMoveOn) {
  tutorial_testing::ActionLogCapture log(p());
  struct Case {
    int level;
    const char* from;  // the chapter the battle was started from
    bool won;
    const char* button;
    const char* label;  // a lost battle's only button: no revive, since the gems are the first summon's
    int next;
    const char* scene;
    const char* logLine;  // null: none of the tutorial's
  } const cases[] = {
      {2, tutorial::kChapter4, true, scene::kVictoryBack, "Continue", 6, tutorial::kChapter6, "tutorialLevel = 6"},
      {6, tutorial::kChapter6, true, scene::kVictoryBack, "Continue", 8, tutorial::kChapter8, "tutorialLevel = 8"},
      {8, tutorial::kChapter8, true, scene::kVictoryBack, "Continue", 10, tutorial::kLobby10,
       "tutorialLevel = 10 won"},
      {8, tutorial::kChapter8, false, scene::kDefeatBack, "To the lobby", 10, tutorial::kLobby10,
       "tutorialLevel = 10 defeated"},
      // A lost first or second battle goes back to the chapter it was started from; the level stays.
      {2, tutorial::kChapter4, false, scene::kDefeatBack, "Back to Map", 2, tutorial::kChapter4, nullptr},
      {6, tutorial::kChapter6, false, scene::kDefeatBack, "Back to Map", 6, tutorial::kChapter6, nullptr},
  };
  auto tutorialLines = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : log.NewLines())
      if (line.rfind("tutorialLevel", 0) == 0) lines.push_back(line);
    return lines;
  };
  for (const Case& c : cases) {
    const std::string battle = BattleOf(c.level);
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    carrier->sceneStartName = c.from;
    Party(2);
    Enemy(10, 100000);
    Enter(c.level);
    if (c.won) {
      bm->Victory();
      EXPECT_FALSE(d.IsVisible(scene::kVictoryPlayAgain));
    } else {
      bm->Defeat();
    }
    d.Settle();
    // The one way on stands alone, at the panel's middle.
    const char* popup = c.won ? scene::kVictoryPopup : scene::kDefeatPopup;
    EXPECT_EQ(PressableButtonsIn(popup), std::vector<std::string>{c.button}) << battle;
    EXPECT_EQ(CentreX(c.button), CentreX(c.won ? scene::kVictoryPanel : scene::kDefeatPanel)) << battle;
    if (!c.won) {
      // Not even by hand: the gems and the defeat stay as they are.
      p().diamonds = 150;
      bm->ContinueClicked();
      EXPECT_EQ(p().diamonds, 150) << battle;
      EXPECT_EQ(bm->battleResult(), BattleManagerScript::kDefeat) << battle;
      EXPECT_TRUE(d.IsVisible(scene::kDefeatPopup)) << battle;
    }
    EXPECT_EQ(d.ReadText(std::string(c.button) + "/Text"), c.label) << battle;
    Click(c.button);
    d.Settle();
    EXPECT_EQ(Scene(), c.scene) << battle << " won " << c.won;
    EXPECT_EQ(p().tutorialLevel, c.next) << battle;
    EXPECT_EQ(tutorialLines(), c.logLine ? std::vector<std::string>{c.logLine} : std::vector<std::string>{})
        << battle;
    if (c.next != c.level) {
      const auto saved = SaveSystem::LoadPlayer().data;
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->tutorialLevel, c.next) << battle;
    }
  }
}

// The guided battles as a new player meets them: the tutorial party with the game's hero templates, the stages
// chosen on their chapter scenes, and every scene of the chain built as the game builds it.
class RealTutorialBattleTest : public TutorialBattleTest {
 protected:
  void SetUp() override {
    TutorialBattleTest::SetUp();
    engine::Resources::SetAssetRoot({});
    for (const char* name : tutorial_scenes::kScenes)
      engine::World::Get().RegisterScene(name, [name] { tutorial_scenes::Build(name); });
    p().SetUpNewAccount();
    p().playerName = "Ada";
  }
  // Skill 1 of each hero in turn, pressed whenever the controller offers it, until the battle ends.
  void PlayOnBySkillOne() {
    for (int step = 0; step < 2000 && bm->battleResult() == BattleManagerScript::kNone; ++step) {
      if (Usable(1)) Click(scene::kSkill1);
      d.Wait(0.1);
    }
  }
};

// Both lessons played by clicks with auto battle off, following the hands: the skill-2 step offers the acting
// hero's cooling skill 2, which hits and then cools down as usual; the overlay, over the victory popup where that
// skill won, frees the buttons and says what is left to do: nothing more to win over the victory, the battle to win
// while it goes on. The battle is won with its stage's reward and the next level saved.
TEST_F(RealTutorialBattleTest, BothLessonsPlayedByClicksTeachTheCoolingSkillTwoAndAreWon) {
  using Guide = TutorialBattleManagerScript;
  struct Case {
    int level;
    const char* chapter;  // where the battle is started
    std::vector<LessonStep> steps;
    bool skill1Open;    // skill 1 is pressable when the battle begins
    int actor, target;  // the hero taught skill 2 and the enemy it hits
    bool wonBySkill2;
    int next;
    const char* nextChapter;
  } const cases[] = {
      {2, tutorial::kChapter4, FirstLesson(), true, 1, 0, true, 6, tutorial::kChapter6},
      {6, tutorial::kChapter6, SecondLesson(), false, 1, 1, false, 8, tutorial::kChapter8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BattleOf(c.level));
    p().tutorialLevel = c.level;
    ASSERT_FALSE(p().autoBattleOn);
    ASSERT_TRUE(d.Load(c.chapter));
    d.Settle();
    Click(paths::Node(StageOf(c.level)));
    Click(stage_select_paths::kDetailsStart);
    d.Settle();
    ASSERT_EQ(Scene(), BattleOf(c.level));
    Attach();
    d.Wait(0.6);
    ASSERT_TRUE(d.IsVisible(scene::kDialoguePlayer));
    ClickThroughDialogue(d);
    ASSERT_FALSE(d.IsVisible(scene::kDialoguePlayer));
    const int gold = p().gold;

    EXPECT_EQ(Usable(1), c.skill1Open);
    EXPECT_FALSE(Usable(2));
    Play(c.steps);
    CharacterIconBattleScript& actor = H(c.actor);
    ASSERT_EQ(bm->selectedCharacter.get(), &actor);
    ASSERT_GT(actor.Skill2Cooldown, 0);  // the template's: skill 2 starts cooling down
    EXPECT_TRUE(Usable(2));
    EXPECT_TRUE(d.IsVisible(paths::kSkill2Hand));
    EXPECT_EQ(Skill2CooldownShown(), "");
    EXPECT_FALSE(Usable(1));

    const Skill& skill2 = actor.CharacterCardTemplate()->Skill2;
    const int before = E(c.target).CurrentHealth();
    const int strength = static_cast<int>(actor.GetSkillEffectStrength(skill2));
    Click(scene::kSkill2);
    // At least the skill's strength comes off: the element and a crit only add to it.
    EXPECT_LE(E(c.target).CurrentHealth(), std::max(0, before - strength));
    EXPECT_TRUE(d.IsVisible(paths::kOverlay));
    EXPECT_EQ(d.ReadText(paths::kOverlayBody), Guide::kOverlayText);  // decided at the controller's next check
    d.Wait(kFrame);
    EXPECT_EQ(actor.Skill2Cooldown, skill2.cooldown);
    EXPECT_EQ(Skill2CooldownShown(), std::to_string(skill2.cooldown));
    // Frame by frame: the overlay's text follows the battle from the frame its victory popup shows.
    for (int frame = 0; frame < 36; ++frame) {
      d.Wait(kFrame);
      const bool won = d.IsVisible(scene::kVictoryPopup);
      EXPECT_EQ(d.ReadText(paths::kOverlayBody), won ? Guide::kOverlayWonText : Guide::kOverlayText)
          << "frame " << frame;
    }
    ASSERT_EQ(bm->battleResult() == "victory", c.wonBySkill2);
    EXPECT_EQ(d.IsVisible(scene::kVictoryPopup), c.wonBySkill2);
    const std::string overlayText = d.ReadText(paths::kOverlayBody);
    if (c.wonBySkill2) {
      EXPECT_EQ(overlayText.find("Win"), std::string::npos) << overlayText;
      EXPECT_EQ(overlayText.find("Auto"), std::string::npos) << overlayText;
    } else {
      EXPECT_NE(overlayText.find("Win the battle"), std::string::npos) << overlayText;
    }
    Click(paths::kOverlayContinue);  // refused if the victory popup's veil lay over it
    EXPECT_FALSE(d.IsVisible(paths::kOverlay));
    if (!c.wonBySkill2) {
      EXPECT_TRUE(Usable(1));  // the next hero's, from the controller again
      PlayOnBySkillOne();
    }

    ASSERT_EQ(bm->battleResult(), "victory");
    EXPECT_EQ(p().gold, gold + GoldOf(StageOf(c.level)));
    Click(scene::kVictoryBack);
    d.Settle();
    EXPECT_EQ(Scene(), c.nextChapter);
    const auto saved = SaveSystem::LoadPlayer().data;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tutorialLevel, c.next);
  }
}

// The third battle lost as a new player loses it, the party worn down by the enemies' own turns: its one way out
// leads to the lobby with the starting gems whole, and the tutorial's summon is paid from them.
TEST_F(RealTutorialBattleTest, ALostThirdBattleLeavesTheGemsForTheFirstSummon) {
  p().tutorialLevel = 8;
  const int gems = p().diamonds;
  ASSERT_EQ(gems, 150);
  ASSERT_TRUE(d.Load(tutorial::kChapter8));
  d.Settle();
  Click(paths::Node(StageOf(8)));
  Click(stage_select_paths::kDetailsStart);
  d.Settle();
  ASSERT_EQ(Scene(), BattleOf(8));
  Attach();
  d.Wait(0.6);
  ClickThroughDialogue(d);
  for (CharacterIconBattleScript* hero : bm->Heroes()) hero->SetCurrentHealth(1);
  PlayOnBySkillOne();
  ASSERT_EQ(bm->battleResult(), BattleManagerScript::kDefeat);
  d.Settle();
  EXPECT_EQ(PressableButtonsIn(scene::kDefeatPopup), std::vector<std::string>{scene::kDefeatBack});
  Click(scene::kDefeatBack);
  d.Settle();
  ASSERT_EQ(Scene(), tutorial::kLobby10);
  EXPECT_EQ(p().diamonds, gems);

  for (int line = 0; line < 10 && d.IsVisible(kDialoguePlayer); ++line) Click(kDialogueNext);
  d.Wait(0.5);
  Click(paths::kGuideClose);
  Click(paths::kSummonButton);
  d.Settle();
  ASSERT_EQ(Scene(), tutorial::kSummon);
  const std::size_t heroes = p().CharacterCards.size();
  Click(summon_scene::kSummonOne);
  d.Settle();
  EXPECT_EQ(p().diamonds, 0);
  EXPECT_EQ(p().CharacterCards.size(), heroes + 1);
}

}  // namespace
