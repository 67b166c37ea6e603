/*
 * Keeps the object paths of both scenes as named constants beside the two functions that build
 * those scenes. Each path starts at "Canvas" and separates parent and child with a slash. Two
 * namespaces are needed because both scenes use the names kScene, kTitle and kStartButton.
 */
#pragma once
// Builds the game's first scene ("FirstScene": the game's name and a start button) and the title scene
// ("Starting2Scene") with its gates, delete-data popup and text popups, each with its buttons bound.
#include "base/constants.h"

namespace first_scene_paths {
// Points into the string held by Constants instead of copying it, so it stays valid only while
// that string lives unchanged.
inline const char* const kScene = Constants::FirstScene.c_str();
inline constexpr const char* kTitle = "Canvas/Title";
inline constexpr const char* kStartButton = "Canvas/StartButton";
}  // namespace first_scene_paths

namespace title_paths {
inline const char* const kScene = Constants::StartingScene.c_str();
// Same path as in first_scene_paths; the scene name kScene is what tells the two objects apart.
inline constexpr const char* kTitle = "Canvas/Title";
inline constexpr const char* kStartButton = "Canvas/StartButton";
inline constexpr const char* kPlayerName = "Canvas/PlayerUsername";
inline constexpr const char* kDebugText = "Canvas/DebugText";
inline constexpr const char* kSaveStatus = "Canvas/SaveStatus";
inline constexpr const char* kTermsButton = "Canvas/Links/TermsButton";
inline constexpr const char* kPrivacyButton = "Canvas/Links/PrivacyButton";
inline constexpr const char* kAgreementButton = "Canvas/Links/AgreementButton";
inline constexpr const char* kWarningButton = "Canvas/Links/WarningButton";
inline constexpr const char* kDeleteDataButton = "Canvas/Links/DeleteDataButton";
// The paths of a popup's controls repeat the popup's own path in full. Renaming
// "ScuffedWarningPopup" therefore means changing kWarningToggle and kWarningOk as well, and the
// same holds for the other popups below.
inline constexpr const char* kWarningPopup = "Canvas/ScuffedWarningPopup";
inline constexpr const char* kWarningToggle = "Canvas/ScuffedWarningPopup/Panel/Toggle";
inline constexpr const char* kWarningOk = "Canvas/ScuffedWarningPopup/Panel/Ok";
inline constexpr const char* kEulaPopup = "Canvas/EulaPopup";
inline constexpr const char* kEulaAccept = "Canvas/EulaPopup/Panel/Accept";
inline constexpr const char* kNamePopup = "Canvas/SetPlayerNamePopup";
inline constexpr const char* kNameField = "Canvas/SetPlayerNamePopup/Panel/NameField";
inline constexpr const char* kNameConfirm = "Canvas/SetPlayerNamePopup/Panel/Confirm";
inline constexpr const char* kTermsPopup = "Canvas/TermsOfServicePopup";
inline constexpr const char* kTermsClose = "Canvas/TermsOfServicePopup/Panel/Close";
inline constexpr const char* kPrivacyPopup = "Canvas/PrivacyPolicyPopup";
inline constexpr const char* kPrivacyClose = "Canvas/PrivacyPolicyPopup/Panel/Close";
inline constexpr const char* kDeletePopup = "Canvas/DeleteDataPopup";
inline constexpr const char* kDeleteToggle = "Canvas/DeleteDataPopup/Panel/Toggle";
inline constexpr const char* kDeleteOk = "Canvas/DeleteDataPopup/Panel/Ok";
inline constexpr const char* kDeleteClose = "Canvas/DeleteDataPopup/Panel/Close";
}  // namespace title_paths

// Neither builder takes or returns anything.
void BuildFirstScene();
void BuildTitleScene();
