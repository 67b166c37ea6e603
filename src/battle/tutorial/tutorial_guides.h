#pragma once
// The guides of the tutorial's battles and first summon. TutorialBattleManagerScript sits between the skill
// buttons and the battle controller: the first battle lets skill 1 then skill 2 through, the second teaches
// picking the second hero and the second enemy before skill 2, the third lets everything through. Skill 1 is
// ignored from then until the taught skill 2. Every hero's skill 2 starts cooling down, so in the skill-2 step the
// guide holds skill 2 pressable whenever the controller would enable it but for the cooldown, with the cooldown
// number hidden; the controller uses a skill whatever its cooldown. Its end-screen handlers write the next
// tutorial level and move on. TutorialSummonManager makes the one summon of
// "Tutorial11Summon", writes level 12 and leads home once the result is closed (or at once when the summon was
// refused, so the player is never stuck there).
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
  engine::Ref<BattleManagerScript> battleManagerScript;
  bool firstSkillActivated = false, secondSkillActivated = false;
  bool allySelected = false, enemySelected = false;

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
  void VictoryScreenClicked();
  void VictoryScreen2Clicked();
  void VictoryScreen3Clicked();
  void DefeatScreen3Clicked();

 private:
  // The lesson waits for skill 2: after the taught skill 1 in the first battle, after the second enemy in the
  // second.
  bool InSkill2Step() const;
  // In that step skill 2 is pressable when the controller would enable it but for its cooldown: the selected
  // hero's turn is ready, it is the player's turn and auto battle is off.
  bool HoldsSkill2() const;
  // Sets skill 2 pressable exactly while it is held, and hides its cooldown number over it meanwhile.
  void HoldSkill2();
  int level_ = 0;             // the tutorial level the battle was started at
  bool overlayClosed_ = false;
  bool allowed1_ = false, allowed2_ = false;  // what the lesson let through last frame
  bool held_ = false;                         // skill 2 was held pressable last frame
  bool allyHooked_ = false, enemyHooked_ = false;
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
