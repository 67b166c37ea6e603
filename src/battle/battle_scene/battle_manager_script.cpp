/*
 * Runs a battle from placing the combatants up to victory or defeat. Start fills the slots and
 * sets up both sides; then a click or auto battle picks a skill, the skill is applied, and
 * FinishCharacterTurn schedules CheckBattleState. That check picks the next ready hero, starts the
 * enemy coroutine, opens a new player round or ends the battle. The steps share playerTurn_,
 * enemyTurnRunning_, autoBattle_, battleResult_ and the selected hero and enemy. Heroes and
 * enemies must be placed before they are initialised or selected.
 */
#include "battle/battle_scene/battle_manager_script.h"

#include <cstdlib>

#include "base/constants.h"
#include "base/saturating.h"
#include "battle/battle_info_script.h"
#include "battle/battle_scene/skill_manager_script.h"
#include "battle/combat_rules.h"
#include "battle/enemy_card_instance.h"
#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "content/monologue.h"
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "core/player_script.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace {

PlayerScript* Player() { return PlayerScript::Instance.get(); }
BattleInfoScript* Carrier() { return BattleInfoScript::Instance.get(); }

// A missing template counts as melee.
bool IsRanged(const CardCharacter* t) {
  return t && (t->characterClass == CharacterClass::Ranger || t->characterClass == CharacterClass::Mage);
}

engine::Vec2 WorldPosition(const engine::GameObject* obj) {
  if (!obj) return {};
  const engine::Rect r = obj->WorldRect();
  return {r.x, r.y};
}

}  // namespace

// A fresh list of plain pointers without the empty references. An index here need not be the slot
// number, and the pointers should not be kept across a wait, as the objects may be gone by then.
std::vector<CharacterIconBattleScript*> BattleManagerScript::Heroes() const {
  std::vector<CharacterIconBattleScript*> out;
  for (const auto& h : playerCharacters)
    if (h) out.push_back(h.get());
  return out;
}

std::vector<EnemyIconScript*> BattleManagerScript::Enemies() const {
  std::vector<EnemyIconScript*> out;
  for (const auto& e : enemyCharacters)
    if (e) out.push_back(e.get());
  return out;
}

// ---- start-up ----

void BattleManagerScript::Start() {
  PlayerScript* player = Player();
  BattleInfoScript* carrier = Carrier();
  const std::string stageType = carrier ? carrier->stageType : "";
  if (player) {
    // No daily clears left: leave before anything is placed. The return keeps the rest of the
    // start-up from running while the other scene loads.
    if ((stageType == Constants::GoldStage && player->dailyGoldStageClears <= 0) ||
        (stageType == Constants::XPStage && player->dailyXPStageClears <= 0)) {
      engine::LoadScene(Constants::SelectBattleTypeScene);
      return;
    }
    if (stageType == Constants::MagicMineStage && player->magicMineEntries <= 0) {
      engine::LoadScene(Constants::MagicMineScene);
      return;
    }
  }
  if (MagicMineBackground) MagicMineBackground->SetActive(stageType == Constants::MagicMineStage);
  if (VictoryPopup) VictoryPopup->SetActive(false);
  if (DefeatPopup) DefeatPopup->SetActive(false);

  // Fills the two lists that Heroes() and Enemies() read, so it has to come before the
  // initialising loops.
  ShowCharacters();
  for (CharacterIconBattleScript* hero : Heroes()) hero->InitializeForBattle(false);
  for (EnemyIconScript* enemy : Enemies()) enemy->InitializeForBattle();
  selectedEnemy.reset();
  const auto heroes = Heroes();
  if (!heroes.empty()) {
    SetSelectedCharacter(heroes.front());
    if (heroes.front()->focus) heroes.front()->focus->SetActive(true);
  }

  // A running repeat series turns auto battle on, so the reloaded battle is fought without a
  // click.
  if (carrier && carrier->autoRepeatTimes > 0 && player) player->autoBattleOn = true;
  if (player && player->autoBattleOn) {
    if (StartButton) StartButton->gameObject()->SetActive(false);
    // StartAutomaticBattle looks at the player's flag again when the half second is over. A
    // monologue started below clears that flag, and the delayed call then does nothing.
    Invoke([this] { StartAutomaticBattle(); }, 0.5f);
  } else if (StopButton) {
    StopButton->gameObject()->SetActive(false);
  }

  selectingAlly = false;
  // Pairs heroes and effect anchors by order and stops at the shorter list; a hero beyond the
  // anchors keeps the origin it has.
  for (std::size_t i = 0; i < heroes.size() && i < VisualSkillCharacterList.size(); ++i)
    heroes[i]->Tempofc(VisualSkillCharacterList[i].get());
  const auto enemies = Enemies();
  for (std::size_t i = 0; i < enemies.size() && i < VisualSkillEnemyList.size(); ++i)
    enemies[i]->Tempofc(VisualSkillEnemyList[i].get());

  MonologueManagerScript* dialogue = MonologueManagerScript::Instance.get();
  if (!dialogue || !carrier) return;
  if (player && player->highestClearedStage >= carrier->stage && player->skipOldStory) return;
  const Monologue monologue = MonologueDataClass::GetMonologueInStage(carrier->stageType, carrier->stage);
  if (monologue.dialogueLines.empty()) return;
  // Auto battle pauses while the monologue plays. The member remembers that it was on, so
  // DialogueFinished can restore it.
  if (player && player->autoBattleOn) {
    autoBattleWasOnDialogue_ = true;
    player->autoBattleOn = false;
  }
  // A checked reference, since the dialogue may finish after this controller is gone.
  engine::Ref<BattleManagerScript> self(this);
  dialogue->StartDialogue(monologue, [self] {
    if (self) self->DialogueFinished();
  });
}

void BattleManagerScript::DialogueFinished() {
  // Without a pause there is nothing to restore; auto battle must not start just because a
  // dialogue ended.
  if (!autoBattleWasOnDialogue_) return;
  if (PlayerScript* player = Player()) player->autoBattleOn = true;
  StartAutomaticBattle();
}

void BattleManagerScript::Update(float dt) {
  // The clock stands still once the battle is decided and runs on if a continue resets the result.
  if (battleResult_ != kNone || !timerText) return;
  timeElapsedCounter_ += dt;
  const int whole = static_cast<int>(timeElapsedCounter_);
  // The text is rewritten only when a whole second is passed: from 2.98 a step of 0.05 gives 3.03,
  // so 3 > 2 and the clock moves on.
  if (whole > timeElapsed_) {
    timeElapsed_ = whole;
    timerText->text = combat_rules::ClockText(timeElapsed_);
  }
}

// ---- placing and selecting ----

void BattleManagerScript::ShowCharacters() {
  UpdatePartyMembers();
  UpdateEnemyMembers();
  RefreshEnemySelected();
}

namespace {

// Clears the slots and fills slot i with a combatant made from the template for record i; returns them in order.
template <class Combatant, class Record, class Link>
std::vector<engine::Ref<Combatant>> Place(const std::vector<engine::Ref<engine::GameObject>>& slots,
                                          const std::vector<std::shared_ptr<Record>>& records,
                                          const engine::Prefab& prefab, Link link) {
  // Slots are emptied first, even when there is no prefab, so no earlier combatant remains.
  for (auto& slot : slots)
    if (slot) slot->DestroyChildren();
  std::vector<engine::Ref<Combatant>> placed;
  if (!prefab) return placed;
  for (std::size_t i = 0; i < records.size() && i < slots.size(); ++i) {
    // A missing record or slot is skipped without moving the others up. Records A, null, C fill
    // slots 0 and 2, while the returned list holds just two entries.
    if (!records[i] || !slots[i]) continue;
    engine::GameObject* obj = engine::Instantiate(prefab, slots[i].get());
    auto* combatant = obj ? obj->GetComponent<Combatant>() : nullptr;
    if (!combatant) continue;
    link(*combatant, records[i]);
    placed.emplace_back(combatant);
  }
  return placed;
}

}  // namespace

void BattleManagerScript::UpdatePartyMembers() {
  engine::Ref<BattleManagerScript> self(this);
  PlayerScript* player = Player();
  playerCharacters = Place<CharacterIconBattleScript>(
      PartySlotList, player ? player->PartyCards : CharacterCardList{}, animatedCharacterPrefab,
      [self](CharacterIconBattleScript& hero, const std::shared_ptr<CharacterCardInstance>& record) {
        hero.characterCardInstance = record;
        // FinishCharacterTurn and the support skills use this flag to tell the sides apart: which
        // buffs tick, who counts as an ally and whether the battle check is scheduled.
        hero.IsPlayerCharacter = true;
        engine::Bind(hero.CharacterCardClicked, self, &BattleManagerScript::CharCardClickedFunction);
      });
}

void BattleManagerScript::UpdateEnemyMembers() {
  engine::Ref<BattleManagerScript> self(this);
  BattleInfoScript* carrier = Carrier();
  enemyCharacters = Place<EnemyIconScript>(
      EnemiesSlotList, carrier ? carrier->EnemyCards : std::vector<std::shared_ptr<EnemyCardInstance>>{},
      enemyPrefab, [self](EnemyIconScript& enemy, const std::shared_ptr<EnemyCardInstance>& record) {
        enemy.enemyCardInstance = record;
        enemy.IsPlayerCharacter = false;
        engine::Bind(enemy.EnemyCardClicked, self, &BattleManagerScript::EnemyCardClickedFunction);
      });
}

// Redraws the marks of all enemies from selectedEnemy; when that is empty, all marks go out.
void BattleManagerScript::RefreshEnemySelected() {
  for (EnemyIconScript* enemy : Enemies()) {
    const bool selected = selectedEnemy.get() == enemy;
    enemy->SetIsSelected(selected);
    if (enemy->focus) enemy->focus->SetActive(selected);
  }
}

void BattleManagerScript::SetSelectedCharacter(CharacterIconBattleScript* hero) {
  if (!hero) return;
  selectedCharacter = hero;
  // A hero without a record or template is still selected, but the three skill buttons keep the
  // skills they had.
  if (const auto& t = hero->characterCardInstance ? hero->characterCardInstance->cardTemplate : nullptr) {
    if (skill1Script) skill1Script->SetSkill(t, t->Skill1);
    if (skill2Script) skill2Script->SetSkill(t, t->Skill2);
    if (skill3Script) skill3Script->SetSkill(t, t->Skill3);
  }
  UpdateSkillButtons();
  for (CharacterIconBattleScript* other : Heroes())
    if (other->focus) other->focus->SetActive(other == hero);
}

// Looks at the hero's turn flag, the cooldowns and auto battle but not at whose round it is;
// DisableSkillButtonsOutOfTurn adds that. Skill 1 has no cooldown.
void BattleManagerScript::UpdateSkillButtons() {
  CharacterIconBattleScript* hero = selectedCharacter.get();
  if (!hero) return;
  const bool blocked = !hero->TurnReady() || autoBattle_;
  if (Skill1Button) Skill1Button->interactable = !blocked;
  if (Skill2Button) Skill2Button->interactable = !blocked && hero->Skill2Cooldown == 0;
  if (Skill3Button) Skill3Button->interactable = !blocked && hero->Skill3Cooldown == 0;
  auto cooldown = [](engine::Text* text, int value) {
    if (!text) return;
    text->gameObject()->SetActive(value > 0);
    if (value > 0) text->text = std::to_string(value);
  };
  cooldown(Skill2CooldownText.get(), hero->Skill2Cooldown);
  cooldown(Skill3CooldownText.get(), hero->Skill3Cooldown);
}

bool BattleManagerScript::SelectedHeroMayAct() const {
  const CharacterIconBattleScript* hero = selectedCharacter.get();
  return playerTurn_ && hero && hero->TurnReady() && !autoBattle_;
}

// Only switches buttons off. Turning them on again is left to UpdateSkillButtons when a hero is
// selected or auto battle is switched.
void BattleManagerScript::DisableSkillButtonsOutOfTurn() {
  if (SelectedHeroMayAct()) return;
  for (engine::Button* b : {Skill1Button.get(), Skill2Button.get(), Skill3Button.get()})
    if (b) b->interactable = false;
}

void BattleManagerScript::CharCardClickedFunction(CharacterIconBattleScript* hero) {
  if (!hero || hero->IsDead()) return;
  // During an ally pick the click names the target and does not change the selection. The user is
  // the hero remembered by RequestAllyTarget; if it or the skill is gone, the click does nothing.
  if (selectingAlly) {
    CharacterIconBattleScript* user = allyPickUser_.get();
    if (user && selectedSkill) CharacterUseAllyTargetedSkill(*user, *hero, *selectedSkill);
    return;
  }
  SetSelectedCharacter(hero);
}

void BattleManagerScript::EnemyCardClickedFunction(EnemyIconScript* enemy) {
  if (!enemy || selectingAlly) return;
  // A dead enemy cannot become the target; the earlier choice stays and its mark is redrawn.
  if (enemy->IsAlive()) selectedEnemy = enemy;
  RefreshEnemySelected();
}

// Prefers the player's choice while it lives, otherwise takes the first living enemy in list
// order. A dead choice is dropped on the way, so the call can change the selection. Null means
// that no enemy is left, which RunBattleStateCheck takes as victory.
EnemyIconScript* BattleManagerScript::GetEnemyTarget() {
  if (EnemyIconScript* selected = selectedEnemy.get()) {
    if (selected->IsAlive()) return selected;
    selectedEnemy.reset();
    RefreshEnemySelected();
  }
  for (EnemyIconScript* enemy : Enemies())
    if (enemy->currentHealth > 0) return enemy;
  return nullptr;
}

// The first living hero in list order, which is also whom enemies attack. Null means that the
// party has fallen.
CharacterIconBattleScript* BattleManagerScript::GetAllyTarget() {
  for (CharacterIconBattleScript* hero : Heroes())
    if (hero->currentHealth > 0) return hero;
  return nullptr;
}

void BattleManagerScript::Deselect(EnemyIconScript* enemy) {
  if (enemy) enemy->SetIsSelected(false);
  // Clears the current target whichever enemy was passed in.
  selectedEnemy.reset();
  RefreshEnemySelected();
}

// ---- rounds ----

void BattleManagerScript::StartPlayerTurn() {
  bool first = true;
  for (CharacterIconBattleScript* hero : Heroes()) {
    // The dead are passed over entirely, so their cooldowns and shields stand still.
    if (!hero->IsAlive()) continue;
    // The turn flag and the cooldowns must be set before SetSelectedCharacter below, which works
    // out the buttons from them. A cooldown of 1 drops to 0 here and the skill can be used in this
    // round.
    hero->SetTurnReady(true);
    if (hero->Skill2Cooldown > 0) --hero->Skill2Cooldown;
    if (hero->Skill3Cooldown > 0) --hero->Skill3Cooldown;
    if (first) SetSelectedCharacter(hero);
    first = false;
    // Only shields tick at the start of the heroes' round, so they last through the enemy round;
    // FinishCharacterTurn ticks a hero's other buffs.
    if (combat_rules::TickBuffs(hero->activeBuffs, [](const BuffInstance& b) { return b.buffName == BuffName::Shield; }))
      hero->RefreshBuffIcons();
  }
  playerTurn_ = true;
}

void BattleManagerScript::FinishCharacterTurn(BattleIconScript& combatant) {
  const bool hero = combatant.IsPlayerCharacter;
  // The comparison selects opposite buffs for the two sides: for a hero everything except shields,
  // for an enemy shields alone.
  const bool ticked = combat_rules::TickBuffs(combatant.activeBuffs, [hero](const BuffInstance& b) {
    return (b.buffName == BuffName::Shield) != hero;
  });
  if (ticked) combatant.RefreshBuffIcons();
  // Has to precede DisableSkillButtonsOutOfTurn, which reads the flag of the selected hero.
  combatant.SetTurnReady(false);
  // Enemies stop here because the EnemyTurn coroutine sets their pace and runs the battle check
  // itself.
  if (!hero) return;
  DisableSkillButtonsOutOfTurn();
  selectingAlly = false;
  allyPickUser_.reset();
  // The half second puts a gap between turns. In auto battle this call is also what carries the
  // fight from one hero to the next.
  Invoke([this] { CheckBattleState(); }, 0.5f);
}

void BattleManagerScript::CheckBattleState() {
  // A check scheduled by a hero must not cut into the enemy round. EnemyTurn goes straight to
  // RunBattleStateCheck when it is done.
  if (enemyTurnRunning_) return;
  RunBattleStateCheck();
}

void BattleManagerScript::RunBattleStateCheck() {
  if (battleResult_ != kNone) return;
  // Enemies are tested first, so if both sides are down the battle is won.
  if (!GetEnemyTarget()) {
    Victory();
    return;
  }
  if (!GetAllyTarget()) {
    Defeat();
    return;
  }
  if (playerTurn_) {
    CharacterIconBattleScript* next = nullptr;
    // The first hero with a turn left comes next; when none has one, the round passes to the
    // enemies.
    for (CharacterIconBattleScript* hero : Heroes())
      if (hero->TurnReady()) {
        next = hero;
        break;
      }
    if (next) {
      SetSelectedCharacter(next);
    } else {
      playerTurn_ = false;
      StartEnemyTurn();
    }
  } else {
    StartPlayerTurn();
  }
  // playerTurn_ is false if the enemy round has just begun, so auto battle does not act during it.
  if (autoBattle_ && playerTurn_) AutoBattle();
}

void BattleManagerScript::StartEnemyTurn() { StartCoroutine(EnemyTurn()); }

// Searches from the front each time and relies on the acting enemy having lost its turn flag;
// otherwise the same one would be found again.
EnemyIconScript* BattleManagerScript::NextActingEnemy() {
  for (EnemyIconScript* enemy : Enemies())
    if (enemy->TurnReady() && enemy->IsAlive()) return enemy;
  return nullptr;
}

engine::Task BattleManagerScript::EnemyTurn() {
  enemyTurnRunning_ = true;
  DisableSkillButtonsOutOfTurn();
  for (EnemyIconScript* enemy : Enemies()) {
    // Dead enemies get the flag as well; NextActingEnemy sorts them out with IsAlive.
    enemy->SetTurnReady(true);
    if (enemy->Skill2Cooldown > 0) --enemy->Skill2Cooldown;
    if (enemy->Skill3Cooldown > 0) --enemy->Skill3Cooldown;
    if (combat_rules::TickBuffs(enemy->activeBuffs,
                                [](const BuffInstance& b) { return b.BuffDecreasesAfterEnemyTurn(false); }))
      enemy->RefreshBuffIcons();
  }
  // Twice the animation time, cut to whole milliseconds: 0.1234 s gives 246.8, then 246, so the
  // wait is 0.246 s.
  const float wait = static_cast<float>(static_cast<int>(2 * enemyAttackAnimation_ * 1000)) / 1000.0f;
  int safety = 0;
  engine::Ref<EnemyIconScript> acting = NextActingEnemy();
  // Ends when no enemy is ready, when EnemyExecuteTurn finds no living hero, or after six actions.
  // The limit also stops the loop if an enemy's turn flag stays set. The next enemy is looked up
  // after the wait, since things may have changed during it.
  while (acting && safety < 6 && EnemyExecuteTurn(*acting)) {
    co_await engine::Delay{wait};
    acting = NextActingEnemy();
    ++safety;
  }
  // Cleared before the check, which may open the heroes' round; with the flag still set, the
  // checks that follow their turns would be ignored.
  enemyTurnRunning_ = false;
  RunBattleStateCheck();
}

// ---- auto battle ----

void BattleManagerScript::StartAutomaticBattle() {
  if (PlayerScript* player = Player(); player && player->autoBattleOn) StartAutoBattle();
}

// Sets the battle's own flag before the buttons are worked out from it, and the player's flag too,
// so the next battle's Start finds the same choice.
void BattleManagerScript::SwitchAutoBattle(bool on) {
  autoBattle_ = on;
  if (PlayerScript* player = Player()) player->autoBattleOn = on;
  UpdateSkillButtons();
  if (StopButton) StopButton->gameObject()->SetActive(on);
  if (StartButton) StartButton->gameObject()->SetActive(!on);
}

void BattleManagerScript::StartAutoBattle() {
  SwitchAutoBattle(true);
  // During the enemy round no push is needed: the check at its end sees autoBattle_ and carries
  // on.
  if (playerTurn_) CheckBattleState();
}

void BattleManagerScript::StopAutoBattle() { SwitchAutoBattle(false); }

// ---- skill use ----

void BattleManagerScript::Skill1ButtonClicked() {
  // The round is tested here because UpdateSkillButtons can enable a button without looking at
  // playerTurn_. Whether the hero still has its turn is tested further down, when the skill is
  // carried out.
  if (playerTurn_ && !autoBattle_) SelectedCharacterUseSkill("Skill1");
}
void BattleManagerScript::Skill2ButtonClicked() {
  if (playerTurn_ && !autoBattle_) SelectedCharacterUseSkill("Skill2");
}
void BattleManagerScript::Skill3ButtonClicked() {
  if (playerTurn_ && !autoBattle_) SelectedCharacterUseSkill("Skill3");
}

// Drops an unfinished ally pick, then sends the skill on by its targeting. True means that the
// skill was passed on, not that it had an effect. False, for a missing skill, no target or an
// unhandled targeting, lets AutoBattle try the next one.
bool BattleManagerScript::SelectedCharacterUseSkill(const std::string& skillName) {
  RefreshAllyArrowPickers(false);
  selectingAlly = false;
  allyPickUser_.reset();
  RefreshSelectAllyText(false);
  CharacterIconBattleScript* hero = selectedCharacter.get();
  const Skill* skill = hero ? hero->GetSkill(skillName) : nullptr;
  if (!skill) return false;
  switch (skill->skillTargeting) {
    case SkillTargeting::Enemy:
    case SkillTargeting::AllEnemies: ExecuteSelectedCharacterAttack(*skill); break;
    case SkillTargeting::Self: CharacterUseAllyTargetedSkill(*hero, *hero, *skill); break;
    case SkillTargeting::Ally:
      if (autoBattle_) {
        CharacterIconBattleScript* target = GetAutoTarget(*skill);
        if (!target) return false;
        CharacterUseAllyTargetedSkill(*hero, *target, *skill);
      } else {
        // Played by hand, the skill is not used yet: the hero keeps its turn until an ally is
        // clicked.
        RequestAllyTarget(*skill);
      }
      break;
    case SkillTargeting::AllAllies: CharacterUseAllAlliesTargetedSkill(*hero, *skill); break;
    default: return false;
  }
  return true;
}

void BattleManagerScript::ExecuteSelectedCharacterAttack(const Skill& skill) {
  CharacterIconBattleScript* hero = selectedCharacter.get();
  // Keeps a hero to one attack per round, since FinishCharacterTurn below takes the turn flag
  // away.
  if (!hero || !hero->IsAlive() || !hero->TurnReady()) return;
  EnemyIconScript* target = GetEnemyTarget();
  if (!target) {
    Victory();
    return;
  }
  if (skill.skillTargeting == SkillTargeting::AllEnemies) {
    // The dead are skipped inside AttackFromTo. Each enemy gets its own UseSkill call, while the
    // hero's pose is played once after the loop.
    for (EnemyIconScript* enemy : Enemies()) AttackFromTo(*hero, *enemy, skill);
  } else {
    AttackFromTo(*hero, *target, skill);
  }
  // A chosen target that has just died loses its mark at once, and the next hero falls back to the
  // first living enemy.
  if (target == selectedEnemy.get() && target->IsDead()) Deselect(target);
  PlaySkillAnimation(*hero, skill);
  FinishCharacterTurn(*hero);
}

void BattleManagerScript::AttackFromTo(CharacterIconBattleScript& hero, EnemyIconScript& enemy, const Skill& skill) {
  if (enemy.IsDead()) return;
  const int amount = hero.UseSkill(skill);
  const int result = enemy.TakeAttack(amount, hero.element);
  // A negative result means that the enemy was healed: -30 is shown as 30 in the heal style. The
  // saturating Abs also covers the smallest int, whose plain negation would overflow.
  enemy.ShowDamageTaken(saturating::Abs(result), result < 0 ? SkillType::Heal : SkillType::Attack, hero.wasCrit);
  const CardCharacter* t = hero.CharacterCardTemplate();
  if (SkillManagerScript* effects = SkillManagerScript::Instance.get(); effects && t) {
    const engine::Prefab effect = effects->FindDamageAnimation(
        t->element, t->characterClass, hero.GetSkillNumber(skill),
        hero.characterCardInstance ? hero.characterCardInstance->cardName : "");
    if (effect) {
      // Rangers and mages send the effect flying from the hero's effect origin; for other classes
      // it appears on the enemy.
      if (IsRanged(t)) enemy.StartRangedDamageAnimation(effect, WorldPosition(hero.VisualSkillGO.get()));
      else enemy.StartMeleeDamageAnimation(effect);
    }
  }
  enemy.PlayAnimation(EnemyIconScript::HitAnimation());
  enemy.CheckIfDead();
}

void BattleManagerScript::PlaySkillAnimation(CharacterIconBattleScript& hero, const Skill& skill) {
  hero.PlayAnimations(hero.GetAttackAnimationName(hero.GetSkillNumber(skill)));
}

void BattleManagerScript::RequestAllyTarget(const Skill& skill) {
  // Keeps a pointer to the skill, not a copy, so the hero template that owns it must live until
  // the ally is clicked.
  selectedSkill = &skill;
  selectingAlly = true;
  // The user is fixed at this moment; the later click supplies only the target.
  allyPickUser_ = selectedCharacter;
  if (EnemyIconScript* enemy = selectedEnemy.get()) Deselect(enemy);
  RefreshAllyArrowPickers(true);
  RefreshSelectAllyText(true);
}

void BattleManagerScript::RefreshAllyArrowPickers(bool show) {
  for (CharacterIconBattleScript* hero : Heroes())
    if (hero->IsAlive()) hero->RefreshArrowPicker(show);
}

void BattleManagerScript::RefreshSelectAllyText(bool show) {
  if (selectAllyTextGO) selectAllyTextGO->SetActive(show);
}

// Serves both sides. The turn test at the top stops a second use in the same round. The cooldown
// is set and the turn ended here, while the effect itself is left to CharacterSkillFromToAlly.
void BattleManagerScript::CharacterUseAllyTargetedSkill(BattleIconScript& user, BattleIconScript& target,
                                                        const Skill& skill) {
  if (!user.IsAlive() || !user.TurnReady()) return;
  if (skill.skillTargeting == SkillTargeting::Self || skill.skillTargeting == SkillTargeting::Ally) {
    CharacterSkillFromToAlly(user, target, skill);
    user.PutSkillOnCooldown(skill);
  }
  if (user.IsPlayerCharacter) {
    RefreshAllyArrowPickers(false);
    RefreshSelectAllyText(false);
  }
  FinishCharacterTurn(user);
  // Draws the target's icons after the turn has ended, so that they include what the skill gave
  // and any ticks made by FinishCharacterTurn.
  target.RefreshBuffIcons();
}

void BattleManagerScript::CharacterUseAllAlliesTargetedSkill(BattleIconScript& user, const Skill& skill) {
  if (!user.IsAlive() || !user.TurnReady()) return;
  if (skill.skillTargeting == SkillTargeting::AllAllies) {
    std::vector<BattleIconScript*> side;
    // The side includes the user. Dead members are passed over in CharacterSkillFromToAlly, and
    // the cooldown is set once for the whole group.
    if (user.IsPlayerCharacter)
      for (auto* h : Heroes()) side.push_back(h);
    else
      for (auto* e : Enemies()) side.push_back(e);
    for (BattleIconScript* member : side) {
      CharacterSkillFromToAlly(user, *member, skill);
      member->RefreshBuffIcons();
    }
    user.PutSkillOnCooldown(skill);
  }
  if (user.IsPlayerCharacter) {
    RefreshAllyArrowPickers(false);
    RefreshSelectAllyText(false);
  }
  FinishCharacterTurn(user);
}

void BattleManagerScript::CharacterSkillFromToAlly(BattleIconScript& user, BattleIconScript& target,
                                                   const Skill& skill) {
  // Support does not reach the dead, so a heal cannot bring anyone back.
  if (target.IsDead()) return;
  const std::string number = user.GetSkillNumber(skill);
  switch (skill.skillType) {
    // The shield is applied first and the amount returned by that call is the number shown; the
    // heal below works the same way.
    case SkillType::Shield: target.ShowDamageTaken(target.RecieveShield(skill, user), SkillType::Shield, false); break;
    case SkillType::Buff: target.RecieveBuff(skill, user); break;
    case SkillType::Heal: target.ShowDamageTaken(target.RecieveHeal(skill, user), SkillType::Heal, false); break;
    // Other skill types change nothing on the target; the user just plays its animation.
    default: user.StartSpecialAnimation(number); return;
  }
  if (SkillManagerScript* effects = SkillManagerScript::Instance.get())
    if (const engine::Prefab effect = effects->FindBuffAnimation(skill)) target.StartMeleeDamageAnimation(effect);
  user.StartSpecialAnimation(number);
}

// Takes the first ready hero and tries skill 3, then 2, then 1. With cooldowns of 2 and 0 for
// skills 3 and 2, skill 2 is used. A skill that returns false did not take the turn, so the next
// one is tried.
void BattleManagerScript::AutoBattle() {
  CharacterIconBattleScript* acting = nullptr;
  for (CharacterIconBattleScript* hero : Heroes())
    if (hero->TurnReady()) {
      acting = hero;
      break;
    }
  if (acting) SetSelectedCharacter(acting);
  if (acting && acting->Skill3Cooldown == 0 && SelectedCharacterUseSkill("Skill3")) return;
  if (acting && acting->Skill2Cooldown == 0 && SelectedCharacterUseSkill("Skill2")) return;
  SelectedCharacterUseSkill("Skill1");
}

CharacterIconBattleScript* BattleManagerScript::GetAutoTarget(const Skill& skill) {
  const auto heroes = Heroes();
  CharacterIconBattleScript* fallback = heroes.empty() ? nullptr : heroes.front();
  if (skill.skillTargeting != SkillTargeting::Ally) return fallback;
  if (skill.skillType == SkillType::Heal) {
    // Takes the first living hero below full health, not the weakest: one at 80 of 100 comes
    // before a later one at 10 of 100.
    for (CharacterIconBattleScript* hero : heroes)
      if (hero->IsAlive() && hero->currentHealth != hero->maxHealth) return hero;
    // Nobody is hurt, but the heal is still used: on the first hero if alive, otherwise on the
    // first living one.
    if (fallback && fallback->IsAlive()) return fallback;
    if (CharacterIconBattleScript* living = GetAllyTarget()) return living;
    return fallback;
  }
  if (skill.skillType == SkillType::Buff) {
    CharacterIconBattleScript* best = nullptr;
    int bestAttack = 1;
    for (CharacterIconBattleScript* hero : heroes)
      if (hero->IsAlive() && hero->attack > bestAttack) {
        best = hero;
        bestAttack = hero->attack;
      }
    return best ? best : fallback;
  }
  return fallback;
}

EnemyIconScript* BattleManagerScript::GetAutoTargetForEnemies(const Skill& skill) {
  const auto enemies = Enemies();
  EnemyIconScript* fallback = enemies.empty() ? nullptr : enemies.front();
  if (skill.skillTargeting != SkillTargeting::Ally) return fallback;
  if (skill.skillType == SkillType::Heal) {
    for (EnemyIconScript* enemy : enemies)
      if (enemy->currentHealth != enemy->maxHealth) return enemy;
    return fallback;
  }
  if (skill.skillType == SkillType::Buff) {
    EnemyIconScript* best = nullptr;
    int bestAttack = 1;
    for (EnemyIconScript* enemy : enemies)
      if (enemy->Attack() > bestAttack) {
        best = enemy;
        bestAttack = enemy->Attack();
      }
    return best ? best : fallback;
  }
  return fallback;
}

// ---- enemy actions ----

bool BattleManagerScript::EnemyExecuteTurn(EnemyIconScript& enemy) {
  // True although nothing was done, because the caller should go on to the next enemy; false is
  // kept for a party with nobody left to attack.
  if (enemy.IsDead() || !enemy.TurnReady()) return true;
  // Complex enemies use the skills of a hero template; simple ones strike the first living hero
  // with their plain attack value.
  if (enemy.enemyCardInstance && enemy.enemyCardInstance->IsComplex()) {
    EnemyExecuteComplexTurn(enemy);
  } else {
    CharacterIconBattleScript* target = GetAllyTarget();
    if (!target) return false;
    AttackFromEnemyTo(enemy, *target);
  }
  PlayEnemyAttackAnimation(enemy);
  return true;
}

void BattleManagerScript::EnemyExecuteComplexTurn(EnemyIconScript& enemy) {
  // The same order as in AutoBattle: a skill on cooldown, or one that returns false, gives way to
  // the next.
  if (enemy.Skill3Cooldown == 0 && ExecuteEnemySkill(enemy, "Skill3")) return;
  if (enemy.Skill2Cooldown == 0 && ExecuteEnemySkill(enemy, "Skill2")) return;
  ExecuteEnemySkill(enemy, "Skill1");
}

bool BattleManagerScript::ExecuteEnemySkill(EnemyIconScript& enemy, const std::string& skillName) {
  const Skill* skill = enemy.GetSkill(skillName);
  if (!skill) return false;
  // Targeting is seen from the enemy's side: Enemy means the heroes, and Ally another enemy,
  // chosen by GetAutoTargetForEnemies because there is nobody to click.
  switch (skill->skillTargeting) {
    case SkillTargeting::Self: CharacterUseAllyTargetedSkill(enemy, enemy, *skill); break;
    case SkillTargeting::Ally: {
      EnemyIconScript* target = GetAutoTargetForEnemies(*skill);
      if (!target) return false;
      CharacterUseAllyTargetedSkill(enemy, *target, *skill);
      break;
    }
    case SkillTargeting::AllAllies: CharacterUseAllAlliesTargetedSkill(enemy, *skill); break;
    case SkillTargeting::Enemy:
    case SkillTargeting::AllEnemies: ExecuteEnemyAttackSkill(enemy, *skill); break;
    default: return false;
  }
  return true;
}

namespace {
// The effect of every enemy attack: the enemy's element as a melee class, skill 1.
engine::Prefab EnemyHitEffect(EnemyIconScript& enemy) {
  SkillManagerScript* effects = SkillManagerScript::Instance.get();
  // An empty prefab stands for no effect; the callers test it before playing anything.
  if (!effects) return {};
  return effects->FindDamageAnimation(enemy.CombatElement(), CharacterClass::Warrior, "Skill1",
                                      enemy.enemyCardInstance ? enemy.enemyCardInstance->cardName : "");
}
}  // namespace

void BattleManagerScript::AttackFromEnemyTo(EnemyIconScript& enemy, CharacterIconBattleScript& hero) {
  // A plain attack does not go through FinishCharacterTurn, so the flag is cleared here; left set,
  // NextActingEnemy would return this enemy again.
  enemy.SetTurnReady(false);
  const int damage = hero.TakeAttack(enemy.Attack(), enemy.CombatElement());
  hero.ShowDamageTaken(damage, SkillType::Attack, false);
  if (const engine::Prefab effect = EnemyHitEffect(enemy)) hero.StartMeleeDamageAnimation(effect);
  PlayEnemyAttackAnimation(enemy);
  hero.PlayAnimation(CharacterIconBattleScript::HitAnimation());
}

void BattleManagerScript::PlayEnemyAttackAnimation(EnemyIconScript& enemy) {
  enemy.PlayAnimations(enemy.GetAttackAnimationName());
}

void BattleManagerScript::ExecuteEnemyAttackSkill(EnemyIconScript& enemy, const Skill& skill) {
  if (enemy.IsDead()) return;
  CharacterIconBattleScript* target = GetAllyTarget();
  // With no hero standing the battle ends here instead of waiting for the check at the end of the
  // round.
  if (!target) {
    Defeat();
    return;
  }
  if (skill.skillTargeting == SkillTargeting::AllEnemies) {
    // From this side AllEnemies means the whole party; fallen heroes are skipped inside the call.
    for (CharacterIconBattleScript* hero : Heroes()) ComplexAttackFromEnemyTo(enemy, *hero, skill);
  } else {
    ComplexAttackFromEnemyTo(enemy, *target, skill);
  }
}

void BattleManagerScript::ComplexAttackFromEnemyTo(EnemyIconScript& enemy, CharacterIconBattleScript& hero,
                                                   const Skill& skill) {
  if (hero.IsDead()) return;
  const int amount = enemy.UseSkill(skill);
  const int damage = hero.TakeAttack(amount, enemy.CombatElement());
  hero.ShowDamageTaken(damage, SkillType::Attack, false);
  if (const engine::Prefab effect = EnemyHitEffect(enemy)) hero.StartMeleeDamageAnimation(effect);
  FinishCharacterTurn(enemy);
  hero.PlayAnimation(CharacterIconBattleScript::HitAnimation());
}

// ---- results: battle_manager_results.cpp ----
