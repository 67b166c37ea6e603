/*
 * Handles the buttons and toggles of the first scene and the title scene. On the title scene,
 * Start prepares the player, and the start button then leads to the lobby, to a tutorial scene or
 * to the first step still open: warning, EULA, then player name. Each accept handler records its
 * step on the shared player and opens the next popup if that step is still open. The handlers get
 * the player through Player() and stop or skip the player's part when there is none.
 */
#include "core/title/first_scene_manager_script.h"
#include "core/title/second_scene_manager_script.h"
#include "core/title/title_rules.h"
#include "base/constants.h"
#include "core/game_manager_script.h"
#include "engine/log.h"
#include "engine/world.h"

// ---- first scene ----

void FirstSceneManagerScript::StartButtonClicked() { engine::LoadScene(Constants::StartingScene); }

void FirstSceneManagerScript::GenericClicked() { engine::LogDebug("hello"); }

// ---- title ----

namespace {

using engine::Flip;
using engine::SetShown;
// Sets whether a button reacts to presses; an unset reference is ignored.
void Usable(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.get()) button->interactable = on;
}
// An unset toggle counts as off, so a missing toggle can't enable an Ok button or confirm a
// deletion.
bool IsOn(const engine::Ref<engine::Toggle>& t) { return t && t->isOn(); }

const char* StatusName(PlayerScript::AccountStatus status) {
  switch (status) {
    case PlayerScript::AccountStatus::None: return "None";
    case PlayerScript::AccountStatus::OpenBetaAccount: return "OpenBetaAccount";
    case PlayerScript::AccountStatus::PreRelease: return "PreRelease";
    case PlayerScript::AccountStatus::Release1Account: return "Release1Account";
  }
  // Reached only by a value outside the four cases above.
  return "";
}

}  // namespace

// The singleton wins over the copy referenced by this scene, so changes go to the player that is
// shared. The result can be null when neither is set.
PlayerScript* SecondSceneManagerScript::Player() const {
  if (PlayerScript* singleton = PlayerScript::Instance.get()) return singleton;
  return playerScript.get();
}

void SecondSceneManagerScript::Start() {
  // The scene's own copy is set up before Player() is asked, because Player() may return a
  // different object.
  if (PlayerScript* own = playerScript.get()) {
    own->onlineTimeAcquired = false;
    own->SetUpSceneCopy();
  }
  PlayerScript* player = Player();
  if (!player) return;
  // Data of these two account states is dropped before the gates are checked, so GatesPassed
  // judges the player as it is after the deletion.
  if (player->accountStatus == PlayerScript::AccountStatus::None ||
      player->accountStatus == PlayerScript::AccountStatus::OpenBetaAccount) {
    engine::LogDebug("player account status is ", StatusName(player->accountStatus));
    player->DeletePlayerData();
  }
  if (GatesPassed(player)) {
    if (PlayerUsernameText) PlayerUsernameText->text = "Player: " + player->playerName;
  } else if (!PlayerScript::debugHelperString.empty() && debugString) {
    debugString->text = PlayerScript::debugHelperString;
  }
}

void SecondSceneManagerScript::StartButtonClicked() {
  PlayerScript* player = Player();
  if (!player) return;
  if (GatesPassed(player)) {
    if (player->tutorialFinished) {
      engine::LoadScene(Constants::LobbyScene);
      return;
    }
    // With the tutorial unfinished, a level that has a scene ends the click here. If there is
    // none, control falls through to the popup checks below.
    if (CheckTutorialEntries()) return;
  }
  if (!player->ScuffedWarningAccepted) {
    // The toggle is cleared without notifying, so the Ok button has to be disabled by hand on the
    // next line.
    if (engine::Toggle* t = ScuffedToggle.get()) t->SetIsOnWithoutNotify(false);
    Usable(ScuffedOkButton, false);
    SetShown(ScuffedWarningGO, true);
  } else if (!player->EulaAccepted) {
    SetShown(EULAGO, true);
  } else if (player->playerName.empty()) {
    SetShown(SetPlayerNameGO, true);
  }
}

// Loads the scene for the player's tutorial level and returns true. It returns false, with nothing
// loaded, when there is no player or the level has no scene.
bool SecondSceneManagerScript::CheckTutorialEntries() {
  PlayerScript* player = Player();
  if (!player) return false;
  const auto scene = TutorialSceneForLevel(player->tutorialLevel);
  if (!scene) return false;
  engine::LoadScene(*scene);
  return true;
}

void SecondSceneManagerScript::ScuffedWarningToggleChanged() { Usable(ScuffedOkButton, IsOn(ScuffedToggle)); }

void SecondSceneManagerScript::ScuffedAcceptedButtonClicked() {
  PlayerScript* player = Player();
  if (!player) return;
  player->ScuffedWarningAccepted = true;
  // An EULA accepted earlier is not shown again; in that case the warning just closes.
  if (!player->EulaAccepted) SetShown(EULAGO, true);
  SetShown(ScuffedWarningGO, false);
}

void SecondSceneManagerScript::EulaAcceptedButtonClicked() {
  PlayerScript* player = Player();
  if (!player) return;
  player->EulaAccepted = true;
  if (player->playerName.empty()) SetShown(SetPlayerNameGO, true);
  SetShown(EULAGO, false);
}

void SecondSceneManagerScript::CheckIfUserNameValid() {
  // Any non-empty text will do; a missing text object leaves the button disabled.
  Usable(UsernameConfirmButton, UsernameText && !UsernameText->text().empty());
}

void SecondSceneManagerScript::PlayerNameSetButtonClicked() {
  PlayerScript* player = Player();
  if (!player) return;
  // An existing name is kept, whatever the field holds, and only a newly set name triggers the
  // save.
  if (player->playerName.empty()) {
    player->playerName = UsernameText ? UsernameText->text() : "";
    PlayerScript::SavePlayer();
  }
  if (PlayerUsernameText) PlayerUsernameText->text = "Player: " + player->playerName;
  SetShown(SetPlayerNameGO, false);
  GameManagerScript::LogMessage("PlayerName set to" + player->playerName);
}

void SecondSceneManagerScript::DeleteDataToggleChanged() { Usable(DeleteDataOkButton, IsOn(DeleteToggle)); }

void SecondSceneManagerScript::ShowScuffedWarning() {
  PlayerScript* player = Player();
  // The toggle shows the stored answer, or off without a player. Calling the change handler next
  // brings the Ok button in line with it.
  if (engine::Toggle* t = ScuffedToggle.get()) t->SetIsOnWithoutNotify(player && player->ScuffedWarningAccepted);
  ScuffedWarningToggleChanged();
  SetShown(ScuffedWarningGO, true);
  SetShown(DeletePlayerButtonGO, true);
}

void SecondSceneManagerScript::ShowDeleteDataPopup() { SetShown(DeleteDataPopupGO, true); }

void SecondSceneManagerScript::DeleteDataOkButtonClicked() {
  // The toggle is checked again here, so the deletion doesn't depend on the button's disabled
  // state alone.
  if (!IsOn(DeleteToggle)) return;
  if (PlayerScript* player = Player()) player->OnlyDeletePlayerData();
  // Reloads the title scene so that Start runs again on the emptied player.
  engine::LoadScene(Constants::StartingScene);
}

void SecondSceneManagerScript::ToggleTermsOfServicePopup() { Flip(TermsOfServicePopupGO); }
void SecondSceneManagerScript::TogglePrivacyPolicyPopup() { Flip(PrivacyPolicyPopupGO); }
void SecondSceneManagerScript::ToggleEULAPopup() { Flip(EULAGO); }
void SecondSceneManagerScript::ToggleScuffedWarningPopup() { Flip(ScuffedWarningGO); }
void SecondSceneManagerScript::ToggleDeleteDataPopup() { Flip(DeleteDataPopupGO); }
