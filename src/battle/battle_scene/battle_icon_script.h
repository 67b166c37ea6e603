#pragma once
// The fighters of the battle screen. BattleIconScript is what heroes and enemies share: health, the turn flag,
// crit values, the cooldowns of skills 2 and 3, buffs and shields with their icons, damage numbers and the
// shared combat rules. CharacterIconBattleScript is a hero of the party, built from the owned hero record;
// EnemyIconScript an enemy of the selected battle, built from its enemy record. The battle controller creates,
// initialises and drives them; every presentation reference may be absent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/combat_types.h"
#include "battle/battle_scene/combat_display.h"
#include "battle/buff_instance.h"
#include "battle/skill.h"
#include "core/pieces/hero_figure/hero_figure.h"
#include "engine/animator.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class CardCharacter;
class CharacterCardInstance;
class EnemyCardInstance;

class BattleIconScript : public engine::PointerTarget {
 public:
  engine::Ref<engine::GameObject> VisualSkillGO;  // where effects on this combatant appear (see Tempofc)
  std::vector<engine::Ref<DamageAnimationManagerScript>> damageTakenObjectList;
  BuffList activeBuffs;
  std::vector<engine::Ref<BuffIconScript>> activeBuffIconScripts;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::GameObject> damageAnimationGO;
  engine::Ref<engine::GameObject> activeBuffsPanel;
  engine::Prefab buffIconPrefab;
  int critChance = 0;       // skill 1, percent
  int skillCritChance = 0;  // skills 2 and 3, percent
  int critDamage = 0;       // percent
  int Skill2Cooldown = 0;
  int Skill3Cooldown = 0;
  bool wasCrit = false;
  int currentHealth = 0;
  int maxHealth = 0;
  bool turnReady = false;
  bool IsPlayerCharacter = false;
  engine::Ref<engine::Animator> charAnimator;
  engine::Ref<engine::GameObject> focus;  // the selection mark, hidden at creation
  engine::Ref<engine::Text> attackText;
  engine::HeldTime timer;  // how long the pointer has been held down
  bool mousedown = false;

  static constexpr int kBuffIconSlots = 10;

  // ---- virtual slots ----
  virtual int Attack() const = 0;
  virtual bool TurnReady() const { return turnReady; }
  virtual void SetTurnReady(bool value) { turnReady = value; }
  // The hero template whose skills this combatant uses; null for simple enemies.
  virtual const CardCharacter* CharacterCardTemplate() const = 0;
  // A hit of the other side; returns the health lost (an enemy's is negative when it was healed).
  virtual int TakeAttack(int incomingAttack, ElementType attackerElement) = 0;
  virtual ElementType CombatElement() const = 0;

  // ---- health ----
  int CurrentHealth() const { return currentHealth; }
  void SetCurrentHealth(int value);  // clamped to [0, maxHealth]; the bar follows
  int MaxHealth() const { return maxHealth; }
  void SetMaxHealth(int value);  // the bar's maximum too, which empties its shield part
  // Both clear the turn flag field of a combatant at 0 health.
  bool IsAlive();
  bool IsDead();

  // ---- combat rules ----
  void InitializeBuffPanel();
  int UseSkill(const Skill& skill);
  int RecieveHeal(const Skill& skill, BattleIconScript& fromCharacterBIS);
  int RecieveShield(const Skill& skill, BattleIconScript& fromCharacterBIS);
  void RecieveBuff(const Skill& skill, BattleIconScript& fromCharacterBIS);
  float GetSkillEffectStrength(const Skill& skill) const;
  float GetAttackBuffMultiplier() const;
  int GetCritChanceBuffAddition() const;
  int GetSkillCritChanceBuffAddition() const;
  void PutSkillOnCooldown(const Skill& skill);
  float CalculateCritDmgMultiplier(const Skill& skill);
  void RefreshBuffIcons();
  void ShowDamageTaken(int damage, SkillType skillType, bool crit);
  const Skill* GetSkill(const std::string& skillName) const;
  std::string GetSkillNumber(const Skill& skill) const;

  // ---- presentation ----
  void StartDamageAnimation(const engine::Prefab& damagePrefab) { StartMeleeDamageAnimation(damagePrefab); }
  void StartMeleeDamageAnimation(const engine::Prefab& damagePrefab);
  void StartSpecialAnimation(const std::string& skillNumber);
  // Plays a pose on the figure when it has one of that name.
  void PlayAnimation(const std::string& state);
  // Plays poses one after the other (a charge, then the slash); a single pose played meanwhile ends the chain.
  void PlayAnimations(const std::vector<std::string>& states);
  // The anchor becomes this combatant's effect origin, moved onto its hit-effect anchor.
  void Tempofc(engine::GameObject* anchor);

  // A press raises the side's click event at once; held over 0.5 s it also opens the stats popup.
  void Awake() override;
  void PointerDown(engine::Vec2 pos) override;
  void PointerUp(engine::Vec2 pos) override;

 protected:
  virtual void RaiseClicked() = 0;
  void PlayNow(const std::string& state);
  std::vector<std::string> poseQueue_;
  // Counts a held press while the popup may open; true once, when it has been held long enough.
  bool LongPressReached(float dt);
  // Builds the figure under the panel and takes its animation player.
  void ShowFigure(engine::GameObject* panel, const HeroFigureLook& look);
};

class CharacterIconBattleScript : public BattleIconScript {
 public:
  engine::Ref<engine::GameObject> arrowPickerGO;
  std::shared_ptr<CharacterCardInstance> characterCardInstance;  // the owned record, shared with the player
  engine::Ref<engine::GameObject> turnReadyImage;
  int attack = 0;
  ElementType element = ElementType::None;
  engine::Event<CharacterIconBattleScript*> CharacterCardClicked;  // raised on pointer down
  engine::Ref<engine::GameObject> charPrefabPanel;

  // The hero stats popup, once a screen provides one.
  static std::function<bool()> statsPopupIsActive;
  static std::function<void(CharacterIconBattleScript&)> openStatsPopup;

  enum class Pose { Relax, DeathForward };

  int Attack() const override { return attack; }
  void SetTurnReady(bool value) override;
  const CardCharacter* CharacterCardTemplate() const override;
  int TakeAttack(int incomingAttack, ElementType attackerElement) override;
  ElementType CombatElement() const override { return element; }

  void InitializeForBattle(bool boughtRetry);
  void SetCharacterState(Pose pose);
  std::vector<std::string> GetAttackAnimationName(const std::string& skill) const;
  static std::string HitAnimation() { return "Hit"; }
  std::shared_ptr<const engine::Sprite> GetArtwork() const;
  void RefreshArrowPicker(bool show);

  void Awake() override;
  void Start() override;
  void Update(float dt) override;

 protected:
  void RaiseClicked() override { CharacterCardClicked.Invoke(this); }
};

class EnemyIconScript : public BattleIconScript {
 public:
  EnemyIconScript() { critDamage = 200; }

  std::shared_ptr<EnemyCardInstance> enemyCardInstance;  // shared with the carrier
  engine::Ref<engine::Image> selectedImage;
  bool isSelected = false;
  engine::Event<EnemyIconScript*> EnemyCardClicked;  // raised on pointer down
  engine::Ref<engine::GameObject> enemyPrefabPanel;

  // The enemy stats popup, once a screen provides one.
  static std::function<bool()> statsPopupExists;
  static std::function<bool()> statsPopupIsActive;
  static std::function<void(const std::shared_ptr<EnemyCardInstance>&)> openStatsPopup;

  enum class Pose { Relax, DeathForward, DeathBackward };
  enum class MonsterState { Idle, Death };

  int Attack() const override;
  const CardCharacter* CharacterCardTemplate() const override;
  int TakeAttack(int incomingAttack, ElementType attackerElement) override;
  ElementType CombatElement() const override;

  void InitializeForBattle();
  bool IsToBeAbsorbed(ElementType attackerElement) const;
  bool IsToBeResisted(ElementType attackerElement) const;
  void CheckIfDead();
  void SetCharacterState(Pose pose);
  void SetMonsterState(MonsterState state);
  std::vector<std::string> GetAttackAnimationName() const;
  static std::string HitAnimation() { return "Hit"; }
  // The effect flies from the attacker's position (canvas) to this enemy over 0.5 s.
  void StartRangedDamageAnimation(const engine::Prefab& damagePrefab, engine::Vec2 startPosition);
  bool IsSelected() const { return isSelected; }
  void SetIsSelected(bool value);

  void Start() override;
  void Update(float dt) override;

 protected:
  void RaiseClicked() override { EnemyCardClicked.Invoke(this); }
};
