#pragma once
// The controller of every battle scene: places the party and the enemies, runs the rounds (the player turn, in
// which each living hero acts once, then the enemy turn, in which each living enemy acts once, 400 ms apart),
// carries out skill use with its targeting and the automatic choices of auto battle and of the enemies, keeps
// the battle clock and decides victory or defeat. Everything runs on the main thread: checks 0.5 s after each
// hero action are timed calls of this component and the enemy turn is a coroutine it owns, so nothing of the
// battle happens once its scene is gone. No static instance: screens that need it hold a scene reference.
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene/battle_icon_script.h"
#include "battle/skill.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/widgets.h"

class BattleSkillButtonScript;
class RewardItemInstance;

class BattleManagerScript : public engine::Component {
 public:
  // ---- scene references ----
  std::vector<engine::Ref<engine::GameObject>> PartySlotList;
  std::vector<engine::Ref<engine::GameObject>> EnemiesSlotList;
  engine::Ref<engine::GameObject> VictoryRewardsPanel;
  std::vector<engine::Ref<engine::GameObject>> VictoryStarsList;
  engine::Prefab rewardPrefab;
  engine::Prefab ItemPrefab;
  engine::Prefab animatedCharacterPrefab;
  engine::Prefab enemyPrefab;
  engine::Ref<engine::GameObject> VictoryPopup;
  engine::Ref<engine::GameObject> DefeatPopup;
  engine::Ref<engine::GameObject> DefeatContinueButtonGO;  // may be absent
  engine::Ref<engine::GameObject> MagicMineBackground;     // may be absent
  engine::Ref<engine::Button> VictoryPopupPlayAgainButton;
  // The captions of the end popups' ways out, named when a popup opens after where it then leads (NameExits). A
  // scene whose exits lead elsewhere (the tutorial's) clears them and names its own.
  engine::Ref<engine::Text> VictoryExitCaption;
  engine::Ref<engine::Text> DefeatExitCaption;
  std::vector<engine::Ref<engine::GameObject>> VisualSkillCharacterList;
  std::vector<engine::Ref<engine::GameObject>> VisualSkillEnemyList;
  engine::Ref<engine::GameObject> selectAllyTextGO;  // may be absent

  // ---- battle state ----
  std::vector<engine::Ref<CharacterIconBattleScript>> playerCharacters;
  std::vector<engine::Ref<EnemyIconScript>> enemyCharacters;
  engine::Ref<EnemyIconScript> selectedEnemy;
  engine::Ref<engine::Button> StartButton;
  engine::Ref<engine::Button> StopButton;
  engine::Ref<engine::Text> timerText;  // may be absent
  engine::Ref<CharacterIconBattleScript> selectedCharacter;
  engine::Ref<engine::Button> Skill1Button, Skill2Button, Skill3Button;
  engine::Ref<BattleSkillButtonScript> skill1Script, skill2Script, skill3Script;  // each may be absent
  engine::Ref<engine::Text> Skill2CooldownText, Skill3CooldownText;
  bool selectingAlly = false;
  const Skill* selectedSkill = nullptr;  // the skill waiting for its ally
  bool firstClear = false;

  // ---- read-only views of the private state ----
  bool autoBattle() const { return autoBattle_; }
  bool playerTurn() const { return playerTurn_; }
  bool enemyTurnRunning() const { return enemyTurnRunning_; }
  const std::string& battleResult() const { return battleResult_; }
  // The results, each spelt once; `battleResult` stays the record's text.
  static constexpr const char* kNone = "none";
  static constexpr const char* kVictory = "victory";
  static constexpr const char* kDefeat = "defeat";
  bool Won() const { return battleResult_ == kVictory; }
  int timeElapsed() const { return timeElapsed_; }

  void Start() override;
  void Update(float dt) override;

  // ---- set-up and selection ----
  void ShowCharacters();
  void UpdatePartyMembers();
  void UpdateEnemyMembers();
  void RefreshEnemySelected();
  void SetSelectedCharacter(CharacterIconBattleScript* hero);
  void UpdateSkillButtons();
  // The selected hero may use a skill now: its turn is ready, it is the player's turn and auto battle is off. The
  // skill buttons are shown disabled whenever it may not; UpdateSkillButtons tests only the turn and auto battle,
  // since it also runs when the first hero is selected, before the player's turn begins.
  bool SelectedHeroMayAct() const;
  // Outside the player's turn the skill buttons are shown disabled; this only ever disables, so a lock someone
  // else holds on a button (a tutorial lesson's) is never lifted by it.
  void DisableSkillButtonsOutOfTurn();
  void CharCardClickedFunction(CharacterIconBattleScript* hero);
  void EnemyCardClickedFunction(EnemyIconScript* enemy);
  EnemyIconScript* GetEnemyTarget();
  CharacterIconBattleScript* GetAllyTarget();

  // ---- rounds ----
  void StartPlayerTurn();
  void FinishCharacterTurn(BattleIconScript& combatant);
  // Due 0.5 s after each hero action and on auto battle; while the enemy turn runs it does nothing, since the
  // enemy turn ends with its own check.
  void CheckBattleState();
  void StartEnemyTurn();
  void DialogueFinished();

  // ---- auto battle ----
  void StartAutomaticBattle();
  void StartAutoBattle();
  void StopAutoBattle();

  // ---- skill use ----
  // A skill button's click uses the selected hero's skill whatever its cooldown: only the button's being usable
  // keeps a cooling skill back (a tutorial lesson's hold of a cooling skill 2 relies on it). Nothing is used
  // outside the player's turn or on auto battle.
  void Skill1ButtonClicked();
  void Skill2ButtonClicked();
  void Skill3ButtonClicked();
  bool SelectedCharacterUseSkill(const std::string& skillName);
  void ExecuteSelectedCharacterAttack(const Skill& skill);
  void AttackFromTo(CharacterIconBattleScript& hero, EnemyIconScript& enemy, const Skill& skill);
  void PlaySkillAnimation(CharacterIconBattleScript& hero, const Skill& skill);
  void RequestAllyTarget(const Skill& skill);
  void RefreshAllyArrowPickers(bool show);
  void RefreshSelectAllyText(bool show);
  void CharacterUseAllyTargetedSkill(BattleIconScript& user, BattleIconScript& target, const Skill& skill);
  void CharacterUseAllAlliesTargetedSkill(BattleIconScript& user, const Skill& skill);
  void CharacterSkillFromToAlly(BattleIconScript& user, BattleIconScript& target, const Skill& skill);
  void AutoBattle();
  CharacterIconBattleScript* GetAutoTarget(const Skill& skill);
  EnemyIconScript* GetAutoTargetForEnemies(const Skill& skill);

  // ---- enemy actions ----
  bool EnemyExecuteTurn(EnemyIconScript& enemy);
  void EnemyExecuteComplexTurn(EnemyIconScript& enemy);
  bool ExecuteEnemySkill(EnemyIconScript& enemy, const std::string& skillName);
  void AttackFromEnemyTo(EnemyIconScript& enemy, CharacterIconBattleScript& hero);
  void PlayEnemyAttackAnimation(EnemyIconScript& enemy);
  void ExecuteEnemyAttackSkill(EnemyIconScript& enemy, const Skill& skill);
  void ComplexAttackFromEnemyTo(EnemyIconScript& enemy, CharacterIconBattleScript& hero, const Skill& skill);

  // ---- results ----
  void Victory();
  void Defeat();
  void UpdateVictoryRewardItems();
  void CheckAndAwardStars();
  void EligibleForStarRewards(int oldStars, int newStars);
  void CheckMissionCompletion();
  // ---- leaving, continue and repeat ----
  // Gems a lost battle is continued for, each time.
  static constexpr int kContinueGems = 12;
  // Whether a lost battle offers that continue at all. The guided battles clear it: a new account's gems are
  // exactly the price of the tutorial's summon, so a revive there would cost the player the first hero.
  bool continueOffered = true;
  void ContinueClicked();
  void RunFromBattleButtonClicked();
  void VictoryScreenClicked();
  void DefeatScreenClicked();
  void GoToMap();
  // The scene the way out leads to now (the exit routing of battle_result::ExitScene).
  std::string ExitSceneName() const;
  // Writes that scene's name on the end popups' ways out.
  void NameExits();
  void RepeatBattle();
  void StartRepeatBattle();

  // The living combatants of a side, in order (dead ones included: health decides who counts).
  std::vector<CharacterIconBattleScript*> Heroes() const;
  std::vector<EnemyIconScript*> Enemies() const;

 private:
  // The switch and the saved setting together, the skill buttons and which of start and stop shows.
  void SwitchAutoBattle(bool on);
  void RunBattleStateCheck();
  void AddRewardTile(std::shared_ptr<RewardItemInstance> reward);
  engine::Task EnemyTurn();
  EnemyIconScript* NextActingEnemy();
  void Deselect(EnemyIconScript* enemy);

  bool autoBattle_ = false;
  bool playerTurn_ = true;
  bool autoBattleWasOnDialogue_ = false;
  float enemyAttackAnimation_ = 0.2f;
  std::string battleResult_ = kNone;
  float timeElapsedCounter_ = 0;
  int timeElapsed_ = 0;
  bool enemyTurnRunning_ = false;
  // The hero whose ally skill waits for its target: the one that pressed it.
  engine::Ref<CharacterIconBattleScript> allyPickUser_;
};
