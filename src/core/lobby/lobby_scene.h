/*
 * Gives the code that builds the lobby and the code that looks its objects up one shared set of
 * object paths, next to the drawing order of the popups and the two functions that create the
 * scene. A path lists object names from a root object downwards, separated by slashes, with
 * "Canvas" as the root of the screen and "Popups" as the root of its windows. A lookup can succeed
 * only after a builder has run and only while both sides use the same names. After the build
 * without exits, the paths of the popup buttons, the side menu and the summon button have no
 * object to find.
 */
#pragma once
// Builds the lobby ("LobbyScene"): resource bar, home and summon panels, the lobby hero, the popup buttons, the
// side menu and the lobby's popups, with the scene's services and the bottom menu.
#include "base/constants.h"

namespace lobby_paths {
// Points into the string held by Constants instead of owning a copy, so it is valid only while
// that string lives unchanged.
inline const char* const kScene = Constants::LobbyScene.c_str();
// The resource bar's own paths start below its canvas, so a full one is joined from both: "Canvas"
// and "ResourceBar/Gems/Value" give "Canvas/ResourceBar/Gems/Value".
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kLevel = "Canvas/HomePanel/LevelValue";
inline constexpr const char* kHomeGems = "Canvas/HomePanel/GemsValue";
inline constexpr const char* kHomeStamina = "Canvas/HomePanel/StaminaValue";
// "Percent" is the child name fixed by BuildXPBar, so the two have to change together.
inline constexpr const char* kHomeXPPercent = "Canvas/HomePanel/XPBar/Percent";
inline constexpr const char* kSummonGems = "Canvas/SummonPanel/GemsValue";
// MainMenuButtonScript compares the clicked object's name with "Gacha" and treats it like
// "Button_Summon"; under another name the click would match no branch.
inline constexpr const char* kGacha = "Canvas/SummonPanel/Gacha";
inline constexpr const char* kCharacterHolder = "Canvas/CharacterHolder";
inline constexpr const char* kPedestal = "Canvas/CharacterHolder/Pedestal";
inline constexpr const char* kSaveStatus = "Canvas/SaveStatus";
inline constexpr const char* kInboxButton = "Canvas/Buttons/InboxButton";
inline constexpr const char* kMissionsButton = "Canvas/Buttons/MissionsButton";
inline constexpr const char* kBattlePassButton = "Canvas/Buttons/BattlePassButton";
inline constexpr const char* kNoticesButton = "Canvas/Buttons/NoticesButton";
inline constexpr const char* kDealsButton = "Canvas/Buttons/DealsButton";
inline constexpr const char* kLoginButton = "Canvas/Buttons/LoginCalendarButton";
inline constexpr const char* kPlayerInfoButton = "Canvas/Buttons/PlayerInfoButton";
inline constexpr const char* kSideMenuToggle = "Canvas/SideMenuToggle";
inline constexpr const char* kDropdownAlarm = "Canvas/SideMenuToggle/Badge";
inline constexpr const char* kSideMenu = "Canvas/SideMenu";
// The last part of this path, like those of the consumables and settings buttons below, is also a
// key in MainMenuButtonScript::OnPointerClick, so renaming the object changes what its click does.
inline constexpr const char* kAlbumButton = "Canvas/SideMenu/Button_HeroAlbum";
inline constexpr const char* kAlbumAlarm = "Canvas/SideMenu/Button_HeroAlbum/Badge";
inline constexpr const char* kConsumablesButton = "Canvas/SideMenu/Button_Consumables";
inline constexpr const char* kSettingsButton = "Canvas/SideMenu/Button_Settings";
inline constexpr const char* kDeleteSaveButton = "Canvas/SideMenu/DeleteSave";
inline constexpr const char* kMailboxPopup = "Popups/MailboxPopup";
inline constexpr const char* kMailboxClose = "Popups/MailboxPopup/Panel/Close";
inline constexpr const char* kMissionsPopup = "Popups/MissionsPopup";
inline constexpr const char* kBattlePassPopup = "Popups/BattlePassPopup";
inline constexpr const char* kNoticesPopup = "Popups/NoticesPopup";
inline constexpr const char* kDealsPopup = "Popups/DealsPopup";
inline constexpr const char* kLoginCalendarPopup = "Popups/LoginCalendarPopup";
inline constexpr const char* kUpdatedBattlePassPopup = "Popups/UpdatedBattlePassPopup";
inline constexpr const char* kUpdatedBattlePassClose = "Popups/UpdatedBattlePassPopup/Panel/Close";
inline constexpr const char* kPlayerInfoPopup = "Popups/PlayerInfoPopup";
inline constexpr const char* kPlayerInfoName = "Popups/PlayerInfoPopup/Panel/NameValue";
inline constexpr const char* kPlayerInfoLevel = "Popups/PlayerInfoPopup/Panel/LevelValue";
inline constexpr const char* kPlayerInfoXP = "Popups/PlayerInfoPopup/Panel/XPValue";
inline constexpr const char* kUsernamePopup = "Popups/UsernamePopup";
inline constexpr const char* kUsernameField = "Popups/UsernamePopup/Panel/NameField";
inline constexpr const char* kUsernameConfirm = "Popups/UsernamePopup/Panel/Confirm";
inline constexpr const char* kSettingsPopup = "Popups/SettingsPopup";
inline constexpr const char* kSettingsSlider = "Popups/SettingsPopup/Panel/Volume";
inline constexpr const char* kSettingsPlatform = "Popups/SettingsPopup/Panel/Platform";
inline constexpr const char* kSettingsSave = "Popups/SettingsPopup/Panel/Save";
inline constexpr const char* kSettingsRate = "Popups/SettingsPopup/Panel/Rate";
inline constexpr const char* kSettingsSupport = "Popups/SettingsPopup/Panel/Support";
inline constexpr const char* kSettingsClose = "Popups/SettingsPopup/Panel/Close";
}  // namespace lobby_paths

// The lobby's popups are drawn above the bottom menu and below the shared popups.
inline constexpr int kLobbyPopupsSortingOrder = 45;

// Building the lobby again while an earlier bottom menu is alive still leaves one menu: the newer
// holder destroys itself in MainMenuManagerScript::Awake.
void BuildLobbyScene();
// The lobby's panels and hero only, without the buttons that lead elsewhere (popup buttons, side menu, summon
// button, bottom menu), for lobbies that offer their own way on.
void BuildLobbyWithoutExits();
