#pragma once
// The guides of the tutorial's battles and first summon. TutorialBattleManagerScript sits between the skill
// buttons and the battle controller: the first battle lets skill 1 then skill 2 through, the second teaches
// picking the second hero and the second enemy before skill 2, the third lets everything through. Since every
// hero's skill 2 starts cooling down, skill 1 goes through while the acting hero's skill 2 is not ready, so the
// first round can end; its end-screen
// handlers write the next tutorial level and move on. TutorialSummonManager makes the one summon of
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
  // The controller makes the skill buttons usable whenever it selects a hero; a lesson keeps its locks over that.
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
  // The acting hero can use skill 2 now; a lesson waits for that skill.
  bool Skill2Ready() const;
  bool WaitingForSkill2() const;
  int level_ = 0;             // the tutorial level the battle was started at
  bool overlayClosed_ = false;
  bool allowed1_ = false, allowed2_ = false;  // what the lesson let through last frame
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
