/*
 * Runs one fighter in battle, hero or enemy: health, turn, cooldowns, buffs, presses and the moves
 * of its figure. The base class keeps this state and the shared steps, combat_rules does the
 * arithmetic, and the two derived classes supply card, attack and element and their own handling
 * of a hit. A hit is scaled by element, reduced by a shield and then taken from the health. Skills
 * are recognised by their address in the card template, so callers must pass the template's own
 * skill and not a copy. Poses asked for before Start has built the figure are dropped.
 */
#include "battle/battle_scene/battle_icon_script.h"

#include <algorithm>

#include "base/saturating.h"
#include "battle/battle_scene/battle_figure.h"
#include "battle/combat_rules.h"
#include "battle/enemy_card.h"
#include "battle/enemy_card_instance.h"
#include "core/player_script.h"
#include "engine/tween.h"
#include "engine/units.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

// ---- shared base ----

void BattleIconScript::SetCurrentHealth(int value) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. As
  // maxHealth is the limit, it has to be set before the health.
  currentHealth = std::clamp(value, 0, std::max(maxHealth, 0));
  if (healthBar) healthBar->SetHealth(currentHealth);
}

// Leaves currentHealth alone, so a lower maximum takes effect on it at the next SetCurrentHealth.
void BattleIconScript::SetMaxHealth(int value) {
  maxHealth = value;
  if (healthBar) healthBar->SetMaxHealth(value);
}

// Asking has a side effect: a fighter at 0 health loses its turn. IsDead does the same, as it goes
// through here.
bool BattleIconScript::IsAlive() {
  if (currentHealth <= 0) turnReady = false;
  return currentHealth > 0;
}

bool BattleIconScript::IsDead() { return !IsAlive(); }

void BattleIconScript::InitializeBuffPanel() {
  // The list is rebuilt in slot order because RefreshBuffIcons pairs icon i with buff i.
  activeBuffIconScripts.clear();
  if (!buffIconPrefab || !activeBuffsPanel) return;
  for (int i = 0; i < kBuffIconSlots; ++i) {
    engine::GameObject* icon = engine::Instantiate(buffIconPrefab, activeBuffsPanel.get());
    if (!icon) continue;
    activeBuffIconScripts.emplace_back(icon->GetComponent<BuffIconScript>());
    icon->SetActive(false);
  }
}

float BattleIconScript::CalculateCritDmgMultiplier(const Skill& skill) {
  const CardCharacter* t = CharacterCardTemplate();
  // Compares addresses, not contents: a copy of Skill1, or a fighter without a template, rolls
  // with the skill crit chance instead.
  const bool first = t && &skill == &t->Skill1;
  const int chance = first ? critChance + GetCritChanceBuffAddition()
                           : skillCritChance + GetSkillCritChanceBuffAddition();
  return combat_rules::RollCrit(chance, critDamage, wasCrit);
}

float BattleIconScript::GetSkillEffectStrength(const Skill& skill) const {
  return combat_rules::SkillEffectStrength(skill, Attack(), maxHealth, activeBuffs);
}

float BattleIconScript::GetAttackBuffMultiplier() const { return combat_rules::AttackBuffMultiplier(activeBuffs); }
int BattleIconScript::GetCritChanceBuffAddition() const {
  return combat_rules::CritChanceAddition(activeBuffs, BuffName::CritRate);
}
int BattleIconScript::GetSkillCritChanceBuffAddition() const {
  return combat_rules::CritChanceAddition(activeBuffs, BuffName::SkillCritRate);
}

// Rolls the crit once, rounds the product down and starts the cooldown. RecieveHeal, RecieveShield
// and RecieveBuff start none, so for those the caster needs its own PutSkillOnCooldown.
int BattleIconScript::UseSkill(const Skill& skill) {
  const float mult = CalculateCritDmgMultiplier(skill);
  const int amount = combat_rules::FloorAmount(mult, GetSkillEffectStrength(skill));
  PutSkillOnCooldown(skill);
  return amount;
}

// Crit and strength come from the caster, the health limit from the receiver, and each receiver
// gets its own roll. The full amount is returned even when the maximum cuts it: a heal of 30 at 90
// of 100 health gives 100 and returns 30.
int BattleIconScript::RecieveHeal(const Skill& skill, BattleIconScript& from) {
  const float mult = from.CalculateCritDmgMultiplier(skill);
  const int amount = combat_rules::FloorAmount(mult, from.GetSkillEffectStrength(skill));
  SetCurrentHealth(saturating::Add(currentHealth, amount));
  return amount;
}

// The strength is worked out from the caster's stats at this moment. Neither this nor RecieveBuff
// redraws anything, so RefreshBuffIcons has to follow for the change to show.
int BattleIconScript::RecieveShield(const Skill& skill, BattleIconScript& from) {
  const float mult = from.CalculateCritDmgMultiplier(skill);
  const int strength = combat_rules::FloorAmount(mult, from.GetSkillEffectStrength(skill));
  return combat_rules::ReceiveShield(activeBuffs, skill.buffName, skill.buffDuration, strength);
}

void BattleIconScript::RecieveBuff(const Skill& skill, BattleIconScript& from) {
  // The last argument tells the rules whether the fighter is buffing itself.
  combat_rules::ReceiveBuff(activeBuffs, skill, &from == this);
}

// Skill1 has no cooldown, and a skill that is not the template's own also counts as Skill1, so
// both change nothing.
void BattleIconScript::PutSkillOnCooldown(const Skill& skill) {
  const std::string number = GetSkillNumber(skill);
  if (number == "Skill2") Skill2Cooldown = skill.cooldown;
  if (number == "Skill3") Skill3Cooldown = skill.cooldown;
}

void BattleIconScript::RefreshBuffIcons() {
  for (std::size_t i = 0; i < activeBuffIconScripts.size(); ++i) {
    BuffIconScript* icon = activeBuffIconScripts[i].get();
    if (!icon) continue;
    // Icons past the last buff get null. Buffs beyond the icon slots have no icon but stay in
    // activeBuffs and keep counting.
    icon->SetBuff(i < activeBuffs.size() ? activeBuffs[i] : nullptr);
  }
  if (healthBar) {
    const BuffInstance* shield = combat_rules::FirstShield(activeBuffs);
    // Sending 0 when no shield is left clears the strength the bar showed before.
    healthBar->UpdateShield(shield ? shield->strength : 0);
  }
}

void BattleIconScript::ShowDamageTaken(int damage, SkillType skillType, bool crit) {
  DamageAnimationManagerScript* chosen = nullptr;
  for (auto& number : damageTakenObjectList)
    if (number && !number->InUse()) {
      chosen = number.get();
      break;
    }
  // With every number busy the first one is taken over, so a new hit is shown at the cost of an
  // older one.
  if (!chosen && !damageTakenObjectList.empty()) chosen = damageTakenObjectList.front().get();
  if (!chosen) return;
  if (crit) {
    // A crit is drawn in the attack style whatever the skill type, so a critical heal does not use
    // the heal style.
    chosen->PlayCritSkillTextAnimation(damage, SkillType::Attack);
    return;
  }
  const SkillType kind =
      skillType == SkillType::Shield || skillType == SkillType::Heal ? skillType : SkillType::Attack;
  chosen->PlaySkillTextAnimation(damage, kind);
}

// The pointer leads into the template itself, which is what the address comparisons in
// GetSkillNumber and CalculateCritDmgMultiplier need.
const Skill* BattleIconScript::GetSkill(const std::string& skillName) const {
  const CardCharacter* t = CharacterCardTemplate();
  if (!t) return nullptr;
  if (skillName == "Skill1") return &t->Skill1;
  if (skillName == "Skill2") return &t->Skill2;
  if (skillName == "Skill3") return &t->Skill3;
  return nullptr;
}

std::string BattleIconScript::GetSkillNumber(const Skill& skill) const {
  const CardCharacter* t = CharacterCardTemplate();
  if (t && &skill == &t->Skill2) return "Skill2";
  if (t && &skill == &t->Skill3) return "Skill3";
  return "Skill1";
}

// The new effect goes under VisualSkillGO, the anchor set by Tempofc. Without an anchor the old
// effects are still removed but no new one appears.
void BattleIconScript::StartMeleeDamageAnimation(const engine::Prefab& damagePrefab) {
  if (damageAnimationGO) damageAnimationGO->DestroyChildren();
  if (damagePrefab && VisualSkillGO) engine::Instantiate(damagePrefab, VisualSkillGO.get());
}

void BattleIconScript::StartSpecialAnimation(const std::string& skillNumber) {
  const CardCharacter* t = CharacterCardTemplate();
  if (t && t->name == "Varnok" && skillNumber == "Skill3") PlayAnimation("DrinkJuice");
}

void BattleIconScript::PlayAnimation(const std::string& state) {
  // Emptied first, or the rest of an earlier sequence would play on after this move.
  poseQueue_.clear();
  PlayNow(state);
}

void BattleIconScript::PlayAnimations(const std::vector<std::string>& states) {
  if (states.empty()) return;
  PlayAnimation(states.front());
  // Filled after PlayAnimation because that call empties the queue. For three states the first
  // starts at once and the other two wait their turn.
  poseQueue_.assign(states.begin() + 1, states.end());
}

// At 0 health a fallen figure refuses even Relax, so a revival must restore the health before
// asking for that pose, as both InitializeForBattle methods do.
void BattleIconScript::PlayNow(const std::string& state) {
  if (!charAnimator || !charAnimator->HasState(state)) return;
  auto isFall = [](const std::string& s) { return s == battle_figure::kDeathForwardPose || s == battle_figure::kDeathBackwardPose; };
  // A fallen figure stays down: the hit that felled it plays no other move over its fall.
  if (currentHealth <= 0 && isFall(charAnimator->currentState()) && !isFall(state)) return;
  charAnimator->Play(state);
}

void BattleIconScript::Tempofc(engine::GameObject* anchor) {
  VisualSkillGO = anchor;
  if (!anchor || !damageAnimationGO) return;
  const engine::Rect target = damageAnimationGO->WorldRect();
  const engine::Rect parent = anchor->parent() ? anchor->parent()->WorldRect() : engine::Rect{};
  // Turns a world position into one relative to the anchor's parent: a target at x 300 under a
  // parent at x 120 gives 180.
  anchor->rect.x = target.x - parent.x;
  anchor->rect.y = target.y - parent.y;
}

void BattleIconScript::Awake() {
  if (focus) focus->SetActive(false);
}

void BattleIconScript::PointerDown(engine::Vec2 pos) {
  PointerTarget::PointerDown(pos);
  mousedown = true;
  timer.Reset();
  // The click is raised on the press, not on the release, so a press held long enough for the
  // stats popup has already counted as a click.
  RaiseClicked();
}

void BattleIconScript::PointerUp(engine::Vec2 pos) {
  PointerTarget::PointerUp(pos);
  mousedown = false;
}

bool BattleIconScript::LongPressReached(float dt) {
  if (!mousedown) return false;
  if (!timer.Add(dt, 0.5f)) return false;
  // Ends the press here, so holding on does not report a second long press.
  mousedown = false;
  return true;
}

void BattleIconScript::ShowFigure(engine::GameObject* panel, const HeroFigureLook& look) {
  if (!panel) return;
  constexpr float kW = 64, kH = 80;
  // Centres the figure in the panel: a panel 100 wide puts it at x = 18.
  charAnimator = battle_figure::Build(panel, look, {(panel->rect.w - kW) / 2, (panel->rect.h - kH) / 2, kW, kH});
  engine::Ref<BattleIconScript> self(this);
  engine::Bind(charAnimator->stateFinished, self, [](BattleIconScript& s) {
    if (s.poseQueue_.empty()) return;
    // Copied before the erase, which destroys the front entry. PlayNow is used because
    // PlayAnimation would empty the rest of the queue.
    const std::string next = s.poseQueue_.front();
    s.poseQueue_.erase(s.poseQueue_.begin());
    s.PlayNow(next);
  });
}

// ---- hero ----

std::function<bool()> CharacterIconBattleScript::statsPopupIsActive;
// Shared by all hero icons. Either hook may be unset, so Update tests it before calling.
std::function<void(CharacterIconBattleScript&)> CharacterIconBattleScript::openStatsPopup;

void CharacterIconBattleScript::SetTurnReady(bool value) {
  turnReady = value;
  if (turnReadyImage) turnReadyImage->SetActive(value);
}

const CardCharacter* CharacterIconBattleScript::CharacterCardTemplate() const {
  return characterCardInstance ? characterCardInstance->cardTemplate.get() : nullptr;
}

void CharacterIconBattleScript::InitializeForBattle(bool boughtRetry) {
  if (!characterCardInstance) return;
  CharacterCardInstance& hero = *characterCardInstance;
  // Has to run before the totals are read, so that they count the current gear.
  hero.RefreshStatsFromItems();
  // The hero's own totals: base with unleashed stars, empower bonus and gear, held within the int range.
  maxHealth = hero.TotalHealth();
  attack = hero.TotalAttack();
  critChance = hero.TotalCritChance();
  skillCritChance = hero.TotalSkillCritChance();
  critDamage = hero.TotalCritDamage();
  const CardCharacter* t = CharacterCardTemplate();
  element = t ? t->element : ElementType::None;
  // Follows maxHealth, which limits it, and comes before the Relax pose, which a fallen figure
  // refuses at 0 health.
  SetCurrentHealth(maxHealth);
  Skill2Cooldown = t ? t->Skill2.startingCooldown : 0;
  Skill3Cooldown = t ? t->Skill3.startingCooldown : 0;
  // A bought retry replaces the starting cooldowns, so both skills can be used at once.
  if (boughtRetry) Skill2Cooldown = Skill3Cooldown = 0;
  activeBuffs = BuffList{};
  // A continue clears the buffs of the lost fight from the icons and the bar at once.
  if (boughtRetry) RefreshBuffIcons();
  SetTurnReady(true);
  SetCharacterState(Pose::Relax);
}

int CharacterIconBattleScript::TakeAttack(int incomingAttack, ElementType attackerElement) {
  const CardCharacter* t = CharacterCardTemplate();
  const float mod = PlayerScript::GetElementModifier(t ? t->element : ElementType::None, attackerElement);
  int damage = combat_rules::ScaleHit(mod, incomingAttack);
  // A shield that only shrank is redrawn too, so the bar never shows a strength that is gone.
  const bool shielded = combat_rules::FirstShield(activeBuffs) != nullptr;
  bool shieldRemoved = false;
  // The shield was looked up before this call because the hit may use it up, and the icons would
  // then not be redrawn.
  damage = combat_rules::AbsorbWithShield(activeBuffs, damage, shieldRemoved);
  SetCurrentHealth(saturating::Sub(currentHealth, damage));
  if (shielded) RefreshBuffIcons();
  if (currentHealth <= 0) SetCharacterState(Pose::DeathForward);
  // This is the damage that got past the shield, not the health lost: 50 damage against 20
  // remaining health returns 50.
  return damage;
}

void CharacterIconBattleScript::SetCharacterState(Pose pose) {
  // Every pose other than Relax becomes the forward fall.
  PlayAnimation(pose == Pose::Relax ? battle_figure::kRelaxPose : battle_figure::kDeathForwardPose);
}

std::vector<std::string> CharacterIconBattleScript::GetAttackAnimationName(const std::string& skill) const {
  const CardCharacter* t = CharacterCardTemplate();
  return combat_rules::HeroAttackAnimationNames(t ? t->characterClass : CharacterClass::None,
                                                characterCardInstance ? characterCardInstance->cardName : "", skill);
}

std::shared_ptr<const engine::Sprite> CharacterIconBattleScript::GetArtwork() const {
  const CardCharacter* t = CharacterCardTemplate();
  return t ? t->artwork : nullptr;
}

void CharacterIconBattleScript::RefreshArrowPicker(bool show) {
  // Acts only on a change, so repeated calls with the same value cost no SetActive.
  if (arrowPickerGO && arrowPickerGO->activeSelf() != show) arrowPickerGO->SetActive(show);
}

// Marks start hidden from creation on, before the controller shows the selected hero's.
void CharacterIconBattleScript::Awake() {
  BattleIconScript::Awake();
  if (arrowPickerGO) arrowPickerGO->SetActive(false);
}

void CharacterIconBattleScript::Start() {
  const auto look = LookOfHeroFigure(CharacterCardTemplate());
  // The plain look takes its colour from element, which InitializeForBattle sets, so that should
  // have run by now.
  ShowFigure(charPrefabPanel.get(), look ? *look : battle_figure::PlainLook(element));
  if (healthBar) {
    // InitializeForBattle assigns maxHealth without telling the bar, so the bar learns its maximum
    // here, ahead of the current value.
    healthBar->SetMaxHealth(maxHealth);
    healthBar->SetHealth(currentHealth);
  }
  if (attackText && characterCardInstance) attackText->text = std::to_string(characterCardInstance->TotalAttack());
  InitializeBuffPanel();
}

void CharacterIconBattleScript::Update(float dt) {
  // While the popup is active the press timer stands still as well.
  if (statsPopupIsActive && statsPopupIsActive()) return;
  if (LongPressReached(dt) && openStatsPopup) openStatsPopup(*this);
}

// ---- enemy ----

std::function<bool()> EnemyIconScript::statsPopupExists;
std::function<bool()> EnemyIconScript::statsPopupIsActive;
std::function<void(const std::shared_ptr<EnemyCardInstance>&)> EnemyIconScript::openStatsPopup;

int EnemyIconScript::Attack() const { return enemyCardInstance ? enemyCardInstance->attack : 0; }

// Comes from the arena template alone. For an enemy without one GetSkill returns null and each
// skill counts as Skill1.
const CardCharacter* EnemyIconScript::CharacterCardTemplate() const {
  return enemyCardInstance ? enemyCardInstance->arenaEnemyCardTemplate.get() : nullptr;
}

ElementType EnemyIconScript::CombatElement() const {
  return enemyCardInstance ? enemyCardInstance->Element() : ElementType::None;
}

void EnemyIconScript::InitializeForBattle() {
  SetMaxHealth(enemyCardInstance ? enemyCardInstance->health : 0);
  SetCurrentHealth(maxHealth);
  // Without a template the two cooldowns keep the values they had.
  if (const CardCharacter* t = CharacterCardTemplate()) {
    Skill2Cooldown = t->Skill2.startingCooldown;
    Skill3Cooldown = t->Skill3.startingCooldown;
  }
  // Enemies begin without a turn, whereas heroes begin ready.
  turnReady = false;
  SetMonsterState(MonsterState::Idle);
  activeBuffs = BuffList{};
  InitializeBuffPanel();
}

bool EnemyIconScript::IsToBeAbsorbed(ElementType attackerElement) const { return attackerElement == CombatElement(); }

bool EnemyIconScript::IsToBeResisted(ElementType attackerElement) const {
  return combat_rules::IsToBeResisted(CombatElement(), attackerElement);
}

int EnemyIconScript::TakeAttack(int incomingAttack, ElementType attackerElement) {
  const float mod = PlayerScript::GetElementModifier(CombatElement(), attackerElement);
  int damage = combat_rules::ScaleHit(mod, incomingAttack);
  const bool absorbs = enemyCardInstance && enemyCardInstance->PassivesContain(PassiveSkill::ElementalAbsorption);
  const bool resists = enemyCardInstance && enemyCardInstance->PassivesContain(PassiveSkill::ElementalResistance);
  // A result of 0 or less passes the shield by and leaves it whole. A negative one would raise the
  // health in the subtraction below, up to the maximum.
  damage = combat_rules::EnemyHit(damage, CombatElement(), attackerElement, absorbs, resists);
  // A shield a complex enemy gave takes what is left of a hit, as a hero's does.
  const bool shielded = damage > 0 && combat_rules::FirstShield(activeBuffs) != nullptr;
  if (shielded) {
    bool shieldRemoved = false;
    damage = combat_rules::AbsorbWithShield(activeBuffs, damage, shieldRemoved);
  }
  SetCurrentHealth(saturating::Sub(currentHealth, damage));
  if (shielded) RefreshBuffIcons();
  return damage;
}

// An enemy's fall is not started by TakeAttack, unlike a hero's; it waits for this call, which
// also takes the turn from a dead enemy.
void EnemyIconScript::CheckIfDead() {
  if (IsDead()) SetCharacterState(Pose::DeathForward);
}

void EnemyIconScript::SetCharacterState(Pose pose) {
  if (pose == Pose::Relax) PlayAnimation(battle_figure::kRelaxPose);
  else PlayAnimation(pose == Pose::DeathForward ? battle_figure::kDeathForwardPose : battle_figure::kDeathBackwardPose);
}

void EnemyIconScript::SetMonsterState(MonsterState state) {
  // Every state other than Idle plays the forward fall.
  PlayAnimation(state == MonsterState::Idle ? battle_figure::kRelaxPose : battle_figure::kDeathForwardPose);
}

std::vector<std::string> EnemyIconScript::GetAttackAnimationName() const {
  return combat_rules::EnemyAttackAnimationNames(enemyCardInstance && enemyCardInstance->IsAnimal(),
                                                 enemyCardInstance ? enemyCardInstance->cardName : "");
}

void EnemyIconScript::StartRangedDamageAnimation(const engine::Prefab& damagePrefab, engine::Vec2 startPosition) {
  if (damageAnimationGO) damageAnimationGO->DestroyChildren();
  if (!damagePrefab || !VisualSkillGO) return;
  engine::GameObject* effect = engine::Instantiate(damagePrefab, VisualSkillGO.get());
  if (!effect) return;
  const engine::Rect origin = VisualSkillGO->WorldRect();
  const float up = engine::kCanvasUnitsPerWorldUnit;
  // The effect is a child of VisualSkillGO, so its world start is made relative to that origin: a
  // start at x 500 with the origin at 200 gives 300.
  effect->rect.x = startPosition.x - origin.x;
  effect->rect.y = startPosition.y - up - origin.y;
  // The move's vector carries the same shift of one world unit in y as the start, and linear
  // easing keeps the speed even over the half second.
  engine::TweenPtr move = engine::Tweens::Move(effect, {0, -up}, 0.5f);
  move->SetEase(engine::Ease::Linear);
  engine::Tweens::NewSequence()->Append(move);
}

void EnemyIconScript::SetIsSelected(bool value) {
  isSelected = value;
  if (selectedImage) selectedImage->gameObject()->SetActive(value);
}

void EnemyIconScript::Start() {
  // An enemy has no crit chance of its own, which leaves buffs as the only addition to the roll.
  critChance = 0;
  skillCritChance = 0;
  std::optional<HeroFigureLook> look = LookOfHeroFigure(CharacterCardTemplate());
  // The look is tried in order: the arena template's hero figure, then the enemy card's own
  // figure, then the plain one when there is no card either.
  if (!look && enemyCardInstance)
    look = battle_figure::EnemyLook(enemyCardInstance->GetCharacterPrefab(), enemyCardInstance->cardName,
                                    CombatElement(),
                                    enemyCardInstance->cardTemplate ? enemyCardInstance->cardTemplate->artwork : nullptr);
  ShowFigure(enemyPrefabPanel.get(), look ? *look : battle_figure::PlainLook(CombatElement()));
  // The bar already has its maximum from SetMaxHealth in InitializeForBattle, so the current value
  // is enough here.
  if (healthBar) healthBar->SetHealth(currentHealth);
  if (attackText) attackText->text = std::to_string(Attack());
}

void EnemyIconScript::Update(float dt) {
  // Stricter than for heroes: if statsPopupExists is unset or answers false, long presses are
  // ignored altogether.
  if (!statsPopupExists || !statsPopupExists() || (statsPopupIsActive && statsPopupIsActive())) return;
  if (LongPressReached(dt) && openStatsPopup && enemyCardInstance) openStatsPopup(enemyCardInstance);
}
