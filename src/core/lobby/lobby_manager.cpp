/*
 * Moves values between the shared PlayerScript and the lobby's widgets, and answers the lobby's
 * buttons. Methods fetch the player, the game manager or a widget when they run and skip the work
 * that needs one that is absent, so a lobby wired with only some of its widgets still runs. The
 * home and summon panels poll the player, while the player info panel is filled on demand. A
 * volume change is heard at once but reaches the player only through SaveSettings, which lets the
 * settings popup fall back to the stored value.
 */
#include "core/lobby/lobby_manager.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "core/audio_manager_script.h"
#include "core/game_manager_script.h"
#include "core/lobby/lobby_rules.h"
#include "core/pieces/hero_figure/hero_figure.h"
#include "core/pieces/hero_figure/hero_figure_builder.h"
#include "core/pieces/menu/menu_scripts.h"
#include "core/player_script.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/music.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace {

using engine::Flip;
using engine::SetShown;

// Where the lobby hero stands inside its holder.
constexpr engine::Rect kLobbyHeroRect{40, 20, 220, 320};
// How far the stand reaches past the hero's picture on each side.
constexpr float kPedestalOverhang = 10;

}  // namespace

// ---- lobby ----

engine::Ref<LobbyManager> LobbyManager::Instance;

void LobbyManager::Start() {
  if (!Instance) Instance = this;
  if (Instance.get() == this) {
    // SettingsClicked is static and outlives this lobby, so the handle is kept for OnDestroy to
    // remove. The listener compares with Instance again at click time, because Instance may have
    // changed since it was added.
    const engine::Ref<LobbyManager> self(this);
    settingsClicks_ = engine::Bind(MainMenuButtonScript::SettingsClicked, self, [](LobbyManager& lobby) {
      if (&lobby == Instance.get() && lobby.settingsPopup) lobby.settingsPopup->TogglePopup();
    });
  }
  // Runs before the player is looked up below, so that the popups are hidden even when there is no
  // player and Start ends early.
  InitializePopups();
  ShowLobbyHero();
  // Coming home ends any stage choice: the next map visit must not reopen that stage's details.
  if (BattleInfoScript* battle = BattleInfoScript::Instance.get()) battle->showStageDetails = false;
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  // The badges are only switched on here; the scene builds them hidden.
  if (player->newStuffInHeroAlbum) {
    SetShown(dropdownAlarm, true);
    SetShown(albumAlarm, true);
  }
  if (LobbyNeedsRolloverCheck(*player)) player->CheckMissionTime();
  // Stands after the rollover check, so onlineTimeAcquired is read as that check left it.
  if (player->onlineTimeAcquired && !player->shoppingDataListToSend.empty()) {
    engine::LogDebug("about to send shopping data");
    // Sending takes records out of the queue in memory. The save follows only when the whole queue
    // was handled; a failed post leads to the log line alone.
    if (SendShoppingData()) {
      engine::LogDebug("shopping data sent succ");
      PlayerScript::SavePlayer();
    } else {
      engine::LogDebug("There was some issue sending data.");
    }
  }
}

void LobbyManager::OnDestroy() {
  // A handle of 0 means Start never subscribed, as for a second lobby made while another was the
  // Instance.
  if (settingsClicks_) MainMenuButtonScript::SettingsClicked.RemoveListener(settingsClicks_);
}

void LobbyManager::InitializePopups() {
  for (auto* popup : {&MailboxPopup, &PlayerInfoPopup, &PlayerChangeNamePopup, &PlayerChangeNameInvalidPopup,
                      &MissionsPopup})
    SetShown(*popup, false);
  // The name field starts empty, so Confirm starts disabled; CheckIfUserNameValid enables it once
  // something is typed.
  if (engine::Button* confirm = UsernameConfirmButton.get()) confirm->interactable = false;
  PlayerScript* player = PlayerScript::Instance.get();
  // The name prompt opens only for an existing player whose name is empty; with no player it stays
  // hidden.
  SetShown(UsernamePopup, player && player->playerName.empty());
}

void LobbyManager::ShowLobbyHero() {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::GameObject* holder = CharacterHolder.get();
  // The lobby hero is the first party card. Each early return from here on leaves the stand in its
  // built state, which is hidden.
  if (!player || !holder || player->PartyCards.empty() || !player->PartyCards.front()) return;
  const CharacterCardInstance& hero = *player->PartyCards.front();
  // The template decides the look when the card has one; the card's name is the fallback.
  auto look = hero.cardTemplate ? LookOfHeroFigure(hero.cardTemplate.get()) : LookOfHeroFigure(hero.cardName);
  if (!look) {
    engine::LogDebug("no lobby hero: hero ", hero.cardName, " has no template or figure");
    return;
  }
  engine::Animator* figure = BuildHeroFigure(holder, *look, kLobbyHeroRect);
  // The stand meets the picture as it is drawn, which a picture kept in its aspect leaves short of the box.
  engine::GameObject* stand = pedestal.get();
  const engine::Image* body = figure->gameObject()->GetComponent<engine::Image>();
  if (!stand || !body) return;
  const engine::Rect drawn = body->DrawnRect(kLobbyHeroRect);
  // The stand shares the holder's coordinates with the figure. A picture that fills the whole box
  // of 40, 20, 220, 320 gives a stand 220 + 20 = 240 wide at x 30 and y 340, the picture's bottom
  // edge.
  stand->rect.w = drawn.w + 2 * kPedestalOverhang;
  stand->rect.x = drawn.x - kPedestalOverhang;
  stand->rect.y = drawn.y + drawn.h;
  stand->SetActive(true);
}

bool LobbyManager::SendShoppingData() {
  PlayerScript* player = PlayerScript::Instance.get();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!player || !gm) return false;
  // The plain gm pointer is enough because post is called only while SendQueuedShoppingData runs,
  // and is not kept after it returns.
  return SendQueuedShoppingData(*player, [gm](const std::string& record) { return gm->PostShoppingData(record); });
}

void LobbyManager::ToggleMailboxPopup() { Flip(MailboxPopup); }
void LobbyManager::TogglePlayerInfoPopup() { Flip(PlayerInfoPopup); }
void LobbyManager::ToggleMissionsPopup() { Flip(MissionsPopup); }
void LobbyManager::ToggleBattlePassPopup() { Flip(BattlePassPopup); }

void LobbyManager::ToggleSideSlideDownMenu() {
  // Read after the toggle has changed: on means the menu is to close, so Hide plays and the open
  // face returns. A missing toggle counts as off and plays Show.
  const bool on = SideSlideMenuToggle && SideSlideMenuToggle->isOn();
  if (engine::Animator* a = SideSlideMenuAnimator.get()) a->Play(on ? "Hide" : "Show");
  SetShown(openImage, on);
  SetShown(closeImage, !on);
}

void LobbyManager::ShowUpdatedBattlePass() { SetShown(UpdatedBattlePassPopup, true); }

void LobbyManager::HideUpdatedBattlePass() {
  // The flag is set when the notice is closed, not when it is shown, so a notice nobody closed is
  // not marked as seen.
  PlayerScript::SetVariousBool("UpdatedBattlePassSeason1Shown", true);
  SetShown(UpdatedBattlePassPopup, false);
}

void LobbyManager::ToggleUserNamePopup() {
  if (PlayerScript* player = PlayerScript::Instance.get()) {
    // The name must be stored before RefreshUI below, which reads it back from the player. Without
    // a text field the name becomes empty.
    player->playerName = UsernameText ? UsernameText->text() : "";
    PlayerScript::SavePlayer();
  }
  if (PlayerInfoScript* info = PlayerInfoScript::Instance.get()) info->RefreshUI();
  Flip(UsernamePopup);
}

void LobbyManager::CheckIfUserNameValid() {
  if (engine::Button* confirm = UsernameConfirmButton.get())
    confirm->interactable = UsernameText && !UsernameText->text().empty();
}

void LobbyManager::DeletePlayerDataButtonClicked() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  // The answer can come after this lobby is gone, so the callback holds a Ref and does nothing
  // once that is empty.
  const engine::Ref<LobbyManager> self(this);
  gm->OpenConfirmBasicBuyPopup(
      "Delete your save?",
      "Every hero, item and currency of this account is deleted, and a new account starts. This cannot be undone.",
      [self] {
        if (LobbyManager* lobby = self.get()) lobby->DeletePlayerDataConfirmed();
      },
      "Delete");
}

void LobbyManager::DeletePlayerDataConfirmed() {
  PlayerScript* player = PlayerScript::Instance.get();
  // False covers both a deletion that did not go through and a missing player; either way the
  // lobby is loaded again.
  const bool newAccount = player && player->DeletePlayerData();
  // Every panel and popup here was built from the deleted account and would still pay its rewards, so this lobby
  // goes. A new account starts where a first start does, on the title, whose Start leads it through the warning,
  // the agreement and the name into its tutorial. An old account read again from the save that stayed gets its
  // lobby back, where the save line says why.
  engine::LoadScene(newAccount ? Constants::StartingScene : Constants::LobbyScene);
}

void LobbyManager::GoToShop() {}

// ---- display components ----

void HomeMenuManagerScript::Refresh() {
  const PlayerScript* p = PlayerScript::Instance.get();
  if (!p) return;
  engine::SetText(playerLevelText, std::to_string(p->level));
  engine::SetText(diamondsText, std::to_string(p->diamonds));
  engine::SetText(staminaText, std::to_string(p->stamina) + "/" + std::to_string(p->maxStamina));
  CharacterXPBar* bar = playerLevelEXPBar.get();
  const BarShown now{
      .next = p->displayXPNextForBar, .xp = p->displaycurrentXPForBar, .percent = p->displayXPpercentage};
  // An empty barShown_ equals no value, so the first refresh always fills the bar; later frames
  // touch it only when one of the three numbers changed. Without a bar barShown_ stays as it is,
  // so a bar set later is still filled.
  if (!bar || barShown_ == now) return;
  bar->SetNextMaxLvl(now.next);
  bar->SetCurrentXp(now.xp);
  bar->SetPercentage(now.percent);
  barShown_ = now;
}

void GatchaMenuManagerScript::Refresh() {
  if (const PlayerScript* p = PlayerScript::Instance.get())
    engine::SetText(diamondsText, std::to_string(p->diamonds));
}

engine::Ref<PlayerInfoScript> PlayerInfoScript::Instance;

void PlayerInfoScript::Start() {
  if (!Instance) Instance = this;
}

void PlayerInfoScript::RefreshUI() {
  PlayerScript* p = PlayerScript::Instance.get();
  if (!p) return;
  if (playerLevelText) playerLevelText->text = std::to_string(p->level);
  if (playerNameText) playerNameText->text = p->playerName;
  if (playerXpText) playerXpText->text = std::to_string(p->currentXP) + "/" + std::to_string(p->nextLevelXP);
  if (engine::Slider* s = xpSlider.get()) {
    // The range is set first so that the value, a percentage, is placed on a scale of 0 to 100.
    s->SetMinValue(0);
    s->SetMaxValue(100);
    s->SetValue(static_cast<float>(p->displayXPpercentage));
  }
}

// ---- settings popup ----

engine::Ref<SettingsPopupScript> SettingsPopupScript::Instance;

void SettingsPopupScript::Awake() {
  if (!Instance) Instance = this;
  if (PlayerScript* p = PlayerScript::Instance.get()) {
    currentVolume = p->mainVolume;
    // The slider's change event is bound to SetVolume, which enables Save. Setting the value
    // without notifying keeps the loaded volume from counting as an edit.
    if (engine::Slider* s = slider.get()) s->SetValueWithoutNotify(p->mainVolume);
  }
  if (saveButton) saveButton->interactable = false;
  if (PlatformText) PlatformText->text = "Platform: Linux";
}

void SettingsPopupScript::TogglePopup() {
  engine::GameObject* popup = gameObject();
  popup->SetActive(!popup->activeSelf());
  // Tested after the flip, so an inactive popup means it was just closed. The flag is then cleared
  // on opening and closing alike, and each opening starts as unsaved.
  if (!popup->activeSelf() && !saveChanges) DiscardSettings();
  saveChanges = false;
}

void SettingsPopupScript::SetVolume(float volume) {
  currentVolume = volume;
  // The audio manager takes the volume when there is one; otherwise it goes straight to the music.
  if (AudioManagerScript* audio = AudioManagerScript::Instance.get()) {
    audio->SetMainAudioVolume(volume);
  } else {
    engine::Music().SetVolume(volume);
  }
  if (saveButton) saveButton->interactable = true;
}

void SettingsPopupScript::SaveSettings() {
  PlayerScript* p = PlayerScript::Instance.get();
  if (!p) return;
  // Must precede SavePlayer, or the save would hold the old volume.
  p->mainVolume = currentVolume;
  PlayerScript::SavePlayer();
  saveChanges = true;
  if (saveButton) saveButton->interactable = false;
}

void SettingsPopupScript::DiscardSettings() {
  PlayerScript* p = PlayerScript::Instance.get();
  if (!p) return;
  SetVolume(p->mainVolume);
  if (engine::Slider* s = slider.get()) s->SetValueWithoutNotify(p->mainVolume);
  // Has to come last: SetVolume above enables Save, though nothing is left to save after going
  // back to the stored volume.
  if (saveButton) saveButton->interactable = false;
}

void SettingsPopupScript::RefreshSlider(float volume) {
  // Moves the handle only; the heard volume, currentVolume and the Save button stay as they are.
  if (engine::Slider* s = slider.get()) s->SetValueWithoutNotify(volume);
}

void SettingsPopupScript::RateUsButtonClicked() {
  OpenLink(std::string("market://details?id=") + engine::kApplicationIdentifier);
}

void SettingsPopupScript::SupportUs() { OpenLink(engine::GetSettings().linkPage); }

void SettingsPopupScript::OpenLink(const std::string& address) {
  std::string error;
  if (engine::OpenExternalLink(address, &error)) return;
  // The detailed error goes to the log, while the player gets a plain message, with its own
  // wording for an empty address.
  engine::LogError("cannot open the link: ", error);
  if (GameManagerScript* gm = GameManagerScript::Instance.get())
    gm->OpenConfirmBasicPopup("Cannot open the link",
                              address.empty() ? "No page is set to open." : "Nothing on this computer opens " + address);
}
