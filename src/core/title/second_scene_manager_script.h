#pragma once
// The title screen ("Starting2Scene"): it makes the player state, wipes accounts from before the release, and
// leads a new player through the early-access warning, the agreement and the name; its start button then opens
// the lobby or the tutorial scene of the saved level. It also offers deleting all data and shows the texts of
// the terms, the privacy policy, the agreement and the warning.
#include "core/player_script.h"
#include "engine/object.h"
#include "engine/widgets.h"

class SecondSceneManagerScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ScuffedWarningGO;
  engine::Ref<engine::GameObject> DeletePlayerButtonGO;
  engine::Ref<engine::GameObject> EULAGO;
  engine::Ref<engine::GameObject> SetPlayerNameGO;
  engine::Ref<engine::GameObject> TermsOfServicePopupGO;
  engine::Ref<engine::GameObject> PrivacyPolicyPopupGO;
  engine::Ref<engine::GameObject> DeleteDataPopupGO;
  engine::Ref<engine::Button> DeleteDataOkButton;
  engine::Ref<engine::Toggle> DeleteToggle;
  engine::Ref<engine::Toggle> ScuffedToggle;
  engine::Ref<engine::Button> ScuffedOkButton;
  engine::Ref<engine::InputField> UsernameText;
  engine::Ref<engine::Button> UsernameConfirmButton;
  engine::Ref<engine::Text> PlayerUsernameText;
  engine::Ref<PlayerScript> playerScript;
  engine::Ref<engine::Text> debugString;

  // The start-up sequence: the player state, the wipe of old accounts, the name label or the debug note.
  void Start() override;

  void StartButtonClicked();
  bool CheckTutorialEntries();
  void ScuffedWarningToggleChanged();
  void ScuffedAcceptedButtonClicked();
  void EulaAcceptedButtonClicked();
  void CheckIfUserNameValid();
  void PlayerNameSetButtonClicked();
  void DeleteDataToggleChanged();
  void ShowScuffedWarning();
  void ShowDeleteDataPopup();
  void DeleteDataOkButtonClicked();
  void ToggleTermsOfServicePopup();
  void TogglePrivacyPolicyPopup();
  void ToggleEULAPopup();
  void ToggleScuffedWarningPopup();
  void ToggleDeleteDataPopup();

 private:
  // The title's player state: its own copy, or the singleton it gave way to.
  PlayerScript* Player() const;
};
