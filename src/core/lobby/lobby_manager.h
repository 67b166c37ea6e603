#pragma once
// The lobby ("LobbyScene"), the hub the game returns to between activities. Its opening work hides the popups,
// shows the first party hero, lights the album badges, runs the rollover check when the day may have changed
// and uploads the queued transaction records; its buttons open the inbox, player info, missions and pass
// popups, the side menu, the name prompt, the updated-pass notice and the save deletion. Three small display
// components show the home panel, the summon panel's gems and the player info panel; the settings popup is
// SettingsPopupScript.
#include <functional>
#include <optional>
#include <string>

#include "engine/animator.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class CharacterXPBar;

class SettingsPopupScript : public engine::Component {
 public:
  static engine::Ref<SettingsPopupScript> Instance;
  engine::Ref<engine::Slider> slider;  // 0 (silent) .. 1 (full), the unit of mainVolume
  engine::Ref<engine::Text> PlatformText;
  engine::Ref<engine::Button> saveButton;
  float currentVolume = 1.0f;
  bool saveChanges = false;

  void Awake() override;
  void TogglePopup();
  void SetVolume(float volume);
  void SaveSettings();
  void DiscardSettings();
  void RefreshSlider(float volume);
  void RateUsButtonClicked();
  void SupportUs();

 private:
  void OpenLink(const std::string& address);
};

class LobbyManager : public engine::Component {
 public:
  static engine::Ref<LobbyManager> Instance;

  engine::Ref<engine::GameObject> MailboxPopup, PlayerInfoPopup, PlayerChangeNamePopup,
      PlayerChangeNameInvalidPopup, MissionsPopup, BattlePassPopup, UpdatedBattlePassPopup;
  engine::Ref<engine::Toggle> SideSlideMenuToggle;
  engine::Ref<engine::Animator> SideSlideMenuAnimator;
  engine::Ref<engine::GameObject> openImage, closeImage;
  engine::Ref<engine::GameObject> UsernamePopup;
  engine::Ref<engine::InputField> UsernameText;
  engine::Ref<engine::Button> UsernameConfirmButton;
  engine::Ref<engine::GameObject> CharacterHolder;
  engine::Ref<engine::GameObject> pedestal;  // hidden until a hero stands on it
  engine::Ref<engine::GameObject> dropdownAlarm, albumAlarm;
  engine::Ref<SettingsPopupScript> settingsPopup;

  // Registers as Instance when none is live; the menu's settings button then toggles the settings popup.
  void Start() override;
  void OnDestroy() override;
  void InitializePopups();
  bool SendShoppingData();
  void ToggleMailboxPopup();
  void TogglePlayerInfoPopup();
  void ToggleMissionsPopup();
  void ToggleBattlePassPopup();
  void ToggleSideSlideDownMenu();
  void ShowUpdatedBattlePass();
  void HideUpdatedBattlePass();
  void ToggleUserNamePopup();
  void CheckIfUserNameValid();
  // Asks first through the shared confirm popup, then deletes the save and starts a new account on the title, as a
  // first start does; when the save stays and the old account is read again, the lobby opens again over it.
  void DeletePlayerDataButtonClicked();
  void DeletePlayerDataConfirmed();
  void GoToShop();

 private:
  void ShowLobbyHero();
  engine::Event<>::Handle settingsClicks_ = 0;
};

// The home and summon panels follow the player's values each frame, as the resource bar beside them does: a claim,
// a stamina tick or a delete never leaves them telling another number than the bar.
class HomeMenuManagerScript : public engine::Component {
 public:
  engine::Ref<engine::Text> diamondsText, staminaText, playerLevelText;
  engine::Ref<CharacterXPBar> playerLevelEXPBar;
  void Start() override { Refresh(); }
  void Update(float) override { Refresh(); }
  void Refresh();

 private:
  struct BarShown {
    int next = 0, xp = 0, percent = 0;
    bool operator==(const BarShown&) const = default;
  };
  std::optional<BarShown> barShown_;  // what the XP bar was last given; none before the first refresh
};

class GatchaMenuManagerScript : public engine::Component {
 public:
  engine::Ref<engine::Text> diamondsText;
  void Start() override { Refresh(); }
  void Update(float) override { Refresh(); }
  void Refresh();
};

// The player info popup is filled each time it opens, so that it shows the account of the moment (after a delete,
// the new one).
class PlayerInfoScript : public engine::Component {
 public:
  static engine::Ref<PlayerInfoScript> Instance;
  engine::Ref<engine::Text> playerLevelText, playerNameText, playerXpText;
  engine::Ref<engine::Slider> xpSlider;
  void OnEnable() override { RefreshUI(); }
  void Start() override;
  void RefreshUI();
};
