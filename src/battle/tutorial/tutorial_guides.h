#pragma once
// The guides of the tutorial's battles and first summon.
//
// TutorialBattleManagerScript sits between the skill buttons and the battle controller and follows the tutorial
// level the battle was started at. The first battle (level 2) teaches skill 1, then skill 2: skill 1 is the
// controller's until the taught skill 1, then waits (locked, its clicks ignored) until the lesson's overlay is
// closed; skill 2 is locked until the taught skill 1. The second battle (level 6) teaches picking the second hero and
// the second enemy before skill 2: skill 1 waits from the start until the overlay is closed, and skill 2 is locked
// until the second enemy is picked. In the third battle (level 8) skill 1 never waits: everything goes through.
// Every hero's skill 2 starts cooling down, so in the skill-2 step the guide holds skill 2 pressable whenever the
// controller would enable it but for the cooldown (BattleManagerScript::SelectedHeroMayAct), with the cooldown
// number hidden; the controller's click uses a skill whatever its cooldown. The taught skill 2 opens the overlay,
// which frees both buttons once closed: while the battle goes on it invites the player to win it their way or on
// Auto, and once the battle is won (a taught skill 2 may win it) it asks for nothing more. Its end-screen handlers
// write the next tutorial level and move on.
//
// TutorialVictoryWatch lies on the victory popup of the first two battles: the popup's opening has the guide set
// the overlay's text at once, so an overlay still open over the victory never asks, even for a frame, to win it.
//
// TutorialSummonManager makes the one summon of "Tutorial11Summon", writes level 12 and leads home once the result
// is closed (or at once when the summon was refused, so the player is never stuck there).
#include "engine/object.h"
#include "engine/widgets.h"

class BattleManagerScript;
class CharacterIconBattleScript;
class EnemyIconScript;
class SummonManagerScript;

class TutorialBattleManagerScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> skil1ButtonGO, skil2ButtonGO;
  engine::Ref<engine::GameObject> skill1HandGO, skill2HandGO;
  engine::Ref<engine::GameObject> allyHandGO, enemyHandGO;
  engine::Ref<engine::GameObject> continueAndWinScreenGO;  // may be absent
  engine::Ref<engine::Text> continueAndWinText;            // its body; may be absent
  engine::Ref<BattleManagerScript> battleManagerScript;
  bool firstSkillActivated = false, secondSkillActivated = false;
  bool allySelected = false, enemySelected = false;

  // The overlay's body while the battle goes on, and over a won battle.
  static constexpr const char* kOverlayText =
      "That is how skills are used. Win the battle your way, or press Auto and let your heroes fight on their own.";
  static constexpr const char* kOverlayWonText = "That is how skills are used, and the battle is won!";

  void Start() override;
  // The controller sets the skill buttons whenever it selects a hero; a lesson keeps its locks and its hold on
  // skill 2 over that.
  void Update(float dt) override;
  void StartTutorial6();
  void SecondCharacterClicked(CharacterIconBattleScript* hero);
  void SecondEnemyClicked(EnemyIconScript* enemy);
  void Skill1Clicked();
  void Skill2Clicked();
  void Skill1ClickedTutorial6();
  void Skill2ClickedTutorial6();
  void ContinueAndWinScreenClicked();
  // Sets the overlay's body for the battle's state: won, or going on.
  void RefreshOverlayText();
  void VictoryScreenClicked();
  void VictoryScreen2Clicked();
  void VictoryScreen3Clicked();
  void DefeatScreen3Clicked();

 private:
  // The lesson waits for skill 2: after the taught skill 1 in the first battle, after the second enemy in the
  // second.
  bool InSkill2Step() const;
  // In that step skill 2 is pressable when the controller would enable it but for its cooldown: while the selected
  // hero may act.
  bool HoldsSkill2() const;
  // Opens the overlay with the text for the battle's state.
  void ShowOverlay();
  // Sets skill 2 pressable exactly while it is held, and hides its cooldown number over it meanwhile.
  void HoldSkill2();
  int level_ = 0;             // the tutorial level the battle was started at
  bool overlayClosed_ = false;
  bool allowed1_ = false, allowed2_ = false;  // what the lesson let through last frame
  bool held_ = false;                         // skill 2 was held pressable last frame
  bool allyHooked_ = false, enemyHooked_ = false;
};

class TutorialVictoryWatch : public engine::Component {
 public:
  engine::Ref<TutorialBattleManagerScript> guide;

  void OnEnable() override;
};

class TutorialSummonManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> summonHandGO, homeHandGO;
  bool summonClicked = false;
  bool summonBackgroundPressed = false;
  engine::Ref<SummonManagerScript> summonManagerScript;

  void Start() override;
  void SummonButtonClicked();
  void SkipSummon();
  void CloseSummonPopup();
  void HomeButtonClicked();

 private:
  bool refused_ = false;  // the summon was refused: home leads on at once
};
