/*
 * Runs the lessons of the battles and of the first summon from button handlers, delayed calls and
 * a check each frame. The battle guide reads the tutorial level once in Start and branches on that
 * copy afterwards; its step flags go from false to true and are not reset, so a lesson moves
 * forward only. A taught click is handed to the battle controller, and the guide then moves the
 * hands and the locks, which Update renews until the overlay is closed. The summon guide opens the
 * way home after its one summon has been closed or refused.
 */
#include "battle/tutorial/tutorial_guides.h"

#include "battle/battle_scene/battle_icon_script.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "battle/tutorial/tutorial_rules.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/summon/summon_card_script.h"
#include "economy/summon/summon_manager_script.h"
#include "economy/summon/summon_rules.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

using engine::SetShown;

// Writes the flag in both directions. An absent object or one without a Button is passed over, so
// callers need no check of their own.
void Usable(const engine::Ref<engine::GameObject>& g, bool on) {
  engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
  if (b) b->interactable = on;
}

// Keeps a button locked; unlocking is left to whoever owns it.
void Lock(const engine::Ref<engine::GameObject>& g) {
  engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
  if (b && b->interactable) b->interactable = false;
}

// Writes the level, says so in the action log and opens the next scene.
void MoveOn(int level, const std::string& logLine, const char* scene) {
  // The level is saved before the load is asked for, so the next scene can read it. Without a
  // player the scene still opens, with no level written.
  if (PlayerScript* player = PlayerScript::Instance.get()) tutorial::ReachLevel(*player, level);
  GameManagerScript::LogMessage(logLine);
  engine::LoadScene(scene);
}

}  // namespace

// ---- battles ----

void TutorialBattleManagerScript::Start() {
  const PlayerScript* player = PlayerScript::Instance.get();
  // Without a player the level is -1, which belongs to no lesson: Update returns at once, and
  // Skill1Clicked and Skill2Clicked hand their clicks straight on. Level 8 takes the same way.
  level_ = player ? player->tutorialLevel : -1;
  if (level_ == 2) {
    SetShown(skill1HandGO, true);
    SetShown(skill2HandGO, false);
    Usable(skil2ButtonGO, false);
  } else {
    SetShown(skill1HandGO, false);
    SetShown(skill2HandGO, false);
  }
  SetShown(allyHandGO, false);
  SetShown(enemyHandGO, false);
  if (level_ == 6) {
    Usable(skil1ButtonGO, false);
    Usable(skil2ButtonGO, false);
    // The party may not be filled in yet when the scene starts, so the first step waits half a
    // second.
    Invoke("StartTutorial6", [this] { StartTutorial6(); }, 0.5f);
  }
  SetShown(continueAndWinScreenGO, false);
}

bool TutorialBattleManagerScript::InSkill2Step() const {
  if (secondSkillActivated) return false;
  // Reads as: at level 2 the answer is firstSkillActivated, otherwise it is level 6 with both
  // picks made. Any other level gives false.
  return level_ == 2 ? firstSkillActivated : level_ == 6 && allySelected && enemySelected;
}

bool TutorialBattleManagerScript::HoldsSkill2() const {
  const BattleManagerScript* battle = battleManagerScript.get();
  return InSkill2Step() && battle && battle->SelectedHeroMayAct();
}

void TutorialBattleManagerScript::HoldSkill2() {
  const bool hold = HoldsSkill2();
  Usable(skil2ButtonGO, hold);
  // The number is hidden here but not brought back. That is left to UpdateSkillButtons, which
  // Update calls once the hold ends.
  if (hold)
    if (const BattleManagerScript* battle = battleManagerScript.get()) SetShown(battle->Skill2CooldownText, false);
}

void TutorialBattleManagerScript::Update(float) {
  if (level_ != 2 && level_ != 6) return;
  // Until the lesson's overlay is closed the guide keeps the buttons: skill 1 is the controller's only for the
  // first battle's first step, skill 2 is pressable only while held.
  const bool allow1 = overlayClosed_ || (level_ == 2 && !firstSkillActivated);
  // Traced at level 2: on the first frame allow1 is true and allowed1_ false, so the controller
  // sets the buttons once and HoldSkill2 then locks skill 2. After the taught skill 1, allow1 is
  // false and the locks swap. Closing the overlay makes both true, which brings one last refresh
  // and no more locks.
  const bool allow2 = overlayClosed_, hold = HoldsSkill2();
  // A lock lifted, or skill 2 no longer held, gives the buttons and the cooldown number back to the controller,
  // which knows whose turn and which cooldown it is.
  if ((allow1 && !allowed1_) || (allow2 && !allowed2_) || (held_ && !hold))
    if (BattleManagerScript* battle = battleManagerScript.get()) battle->UpdateSkillButtons();
  allowed1_ = allow1;
  allowed2_ = allow2;
  held_ = hold;
  // The locks come after the refresh above, which may have enabled a button that the lesson still
  // keeps.
  if (!allow1) Lock(skil1ButtonGO);
  if (!allow2) HoldSkill2();
}

void TutorialBattleManagerScript::StartTutorial6() {
  BattleManagerScript* battle = battleManagerScript.get();
  // The step needs a party of exactly five with its second hero in place. Until then this call
  // repeats every half second and no hand is shown.
  if (!battle || battle->playerCharacters.size() != 5 || !battle->playerCharacters[1]) {
    Invoke("StartTutorial6", [this] { StartTutorial6(); }, 0.5f);
    return;
  }
  // Bound once, since a second binding would run the handler twice for one click.
  if (!allyHooked_) {
    allyHooked_ = true;
    const engine::Ref<TutorialBattleManagerScript> self(this);
    engine::Bind(battle->playerCharacters[1]->CharacterCardClicked, self,
                 &TutorialBattleManagerScript::SecondCharacterClicked);
  }
  SetShown(allyHandGO, true);
}

void TutorialBattleManagerScript::SecondCharacterClicked(CharacterIconBattleScript*) {
  if (!allySelected) {
    allySelected = true;
    BattleManagerScript* battle = battleManagerScript.get();
    // The enemy's click is bound only now, so tapping that enemy before the hero does not move the
    // lesson on. Index 1 is read only when the list has at least two entries.
    if (battle && battle->enemyCharacters.size() > 1 && battle->enemyCharacters[1] && !enemyHooked_) {
      enemyHooked_ = true;
      const engine::Ref<TutorialBattleManagerScript> self(this);
      engine::Bind(battle->enemyCharacters[1]->EnemyCardClicked, self,
                   &TutorialBattleManagerScript::SecondEnemyClicked);
    }
    SetShown(allyHandGO, false);
    SetShown(enemyHandGO, true);
    engine::LogDebug("2nd char inside");
  }
  engine::LogDebug("2nd char clicked");
}

void TutorialBattleManagerScript::SecondEnemyClicked(EnemyIconScript*) {
  if (!enemySelected) {
    enemySelected = true;
    SetShown(allyHandGO, false);
    SetShown(enemyHandGO, false);
    SetShown(skill2HandGO, true);
    // Called here and not left to the next Update, so that skill 2 is set in the same moment as
    // its hand appears.
    HoldSkill2();
    engine::LogDebug("2nd enemy inside");
  }
  engine::LogDebug("2nd enemy clicked");
}

void TutorialBattleManagerScript::Skill1Clicked() {
  BattleManagerScript* battle = battleManagerScript.get();
  if (!battle) return;
  // At level 2 the two flags decide: with neither set this is the taught click, with only the
  // first set it is ignored, and with both set it goes straight to the controller.
  if (level_ != 2 || (firstSkillActivated && secondSkillActivated)) {
    battle->Skill1ButtonClicked();
    return;
  }
  if (firstSkillActivated) return;  // skill 1 again before skill 2
  battle->Skill1ButtonClicked();
  SetShown(skill1HandGO, false);
  SetShown(skill2HandGO, true);
  Usable(skil1ButtonGO, false);
  // Must be set before HoldSkill2, which asks InSkill2Step and would otherwise still lock skill 2.
  firstSkillActivated = true;
  HoldSkill2();
}

void TutorialBattleManagerScript::Skill2Clicked() {
  BattleManagerScript* battle = battleManagerScript.get();
  if (!battle) return;
  if (level_ != 2 || (firstSkillActivated && secondSkillActivated)) {
    battle->Skill2ButtonClicked();
    return;
  }
  if (!firstSkillActivated) return;  // skill 2 before skill 1
  // The skill is used before ShowOverlay, so the overlay's text already counts a battle that this
  // use has won.
  battle->Skill2ButtonClicked();
  SetShown(skill1HandGO, false);
  SetShown(skill2HandGO, false);
  Usable(skil1ButtonGO, false);
  Usable(skil2ButtonGO, false);
  secondSkillActivated = true;
  ShowOverlay();
}

void TutorialBattleManagerScript::Skill1ClickedTutorial6() {
  BattleManagerScript* battle = battleManagerScript.get();
  if (!battle || level_ != 6) return;
  // Skill 1 has no taught use in this battle; its clicks are dropped until skill 2 has been used.
  if (allySelected && enemySelected && secondSkillActivated) battle->Skill1ButtonClicked();
}

void TutorialBattleManagerScript::Skill2ClickedTutorial6() {
  BattleManagerScript* battle = battleManagerScript.get();
  if (!battle) return;
  // The first click after both picks is the taught one and opens the overlay. Later clicks take
  // the branch below, and a click with a pick still open does nothing.
  if (allySelected && enemySelected && !secondSkillActivated) {
    SetShown(skill2HandGO, false);
    secondSkillActivated = true;
    battle->Skill2ButtonClicked();
    ShowOverlay();
  } else if (level_ == 6 && allySelected && enemySelected && secondSkillActivated) {
    battle->Skill2ButtonClicked();
  }
}

void TutorialBattleManagerScript::ShowOverlay() {
  RefreshOverlayText();
  SetShown(continueAndWinScreenGO, true);
}

void TutorialBattleManagerScript::RefreshOverlayText() {
  const BattleManagerScript* battle = battleManagerScript.get();
  // Without a controller the battle counts as going on.
  const bool won = battle && battle->Won();
  engine::SetText(continueAndWinText, won ? kOverlayWonText : kOverlayText);
}

void TutorialVictoryWatch::OnEnable() {
  if (TutorialBattleManagerScript* g = guide.get()) g->RefreshOverlayText();
}

void TutorialBattleManagerScript::ContinueAndWinScreenClicked() {
  overlayClosed_ = true;
  // Both buttons come on at once, whatever the cooldown. The next Update finds overlayClosed_
  // newly set and lets the controller correct them.
  Usable(skil1ButtonGO, true);
  Usable(skil2ButtonGO, true);
  SetShown(continueAndWinScreenGO, false);
}

// The levels run 2 to 6, 6 to 8 and 8 to 10. A defeat in the third battle writes 10 as well, so
// the chain goes on either way.
void TutorialBattleManagerScript::VictoryScreenClicked() { MoveOn(6, "tutorialLevel = 6", tutorial::kChapter6); }
void TutorialBattleManagerScript::VictoryScreen2Clicked() { MoveOn(8, "tutorialLevel = 8", tutorial::kChapter8); }
void TutorialBattleManagerScript::VictoryScreen3Clicked() {
  MoveOn(10, "tutorialLevel = 10 won", tutorial::kLobby10);
}
void TutorialBattleManagerScript::DefeatScreen3Clicked() {
  MoveOn(10, "tutorialLevel = 10 defeated", tutorial::kLobby10);
}

// ---- first summon ----

void TutorialSummonManager::Start() { SetShown(homeHandGO, false); }

void TutorialSummonManager::SummonButtonClicked() {
  if (summonClicked) return;
  // Set before the checks below, so a second press can neither summon nor pay again, even when
  // this one is refused.
  summonClicked = true;
  SetShown(summonHandGO, false);
  PlayerScript* player = PlayerScript::Instance.get();
  SummonManagerScript* screen = summonManagerScript.get();
  if (!player || !screen) return;
  const int price = summon_rules::GetSummonCurrencyNeeded(SummonType::Classic, 1);
  if (player->diamonds < price) {
    // Said without the shop's go-to button: the tutorial does not leave for the shop.
    if (GameManagerScript* popups = GameManagerScript::Instance.get())
      popups->OpenConfirmBasicPopup(summon_rules::NotEnoughTitle(SummonType::Classic),
                                    summon_rules::NotEnoughText(SummonType::Classic));
  } else {
    screen->SummonOneClickedConfirmed();
  }
  // Whatever kept the result from opening, home must still lead on.
  if (!screen->summonPopup || !screen->summonPopup->activeSelf()) {
    // Without an open result there is nothing to close, so CloseSummonPopup would not come to free
    // the home button; this flag does it instead.
    refused_ = true;
    SetShown(homeHandGO, true);
  }
  // Written for a refused summon too, and before the result is closed.
  tutorial::ReachLevel(*player, 12);
  GameManagerScript::LogMessage("tutorialLevel = 12");
}

void TutorialSummonManager::SkipSummon() {
  SummonManagerScript* screen = summonManagerScript.get();
  if (!screen) return;
  for (const auto& back : screen->summonedCardsBackGlobal)
    if (back) back->RevealButtonClicked();
  Invoke("CloseSummonPopup", [this] { CloseSummonPopup(); }, 2.0f);
}

void TutorialSummonManager::CloseSummonPopup() {
  if (SummonManagerScript* screen = summonManagerScript.get()) {
    SetShown(screen->summonPopup, false);
    SetShown(screen->summonBacksPopup, false);
  }
  // Set even when the screen is gone, because HomeButtonClicked waits for it.
  summonBackgroundPressed = true;
  SetShown(homeHandGO, true);
}

void TutorialSummonManager::HomeButtonClicked() {
  if (summonClicked && (summonBackgroundPressed || refused_)) engine::LoadScene(tutorial::kLobby12);
}
