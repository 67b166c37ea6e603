/*
 * Builds the lobby's objects in code and connects them to LobbyManager. BuildLobby creates the
 * services, the main canvas, a second canvas for popups and the manager, and then the helpers make
 * their widgets, store them in the manager's public fields and bind the clicks to its methods. The
 * short form stops after the hero holder and the status line, which leaves the other fields empty.
 * Callbacks hold a Ref to their target instead of a plain pointer, since an event can fire after
 * the target is gone. Several objects are found by name later, so their names are part of the
 * wiring.
 */
#include "core/lobby/lobby_scene.h"

#include "core/lobby/lobby_manager.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/save_status_line.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "core/player_script.h"
#include "engine/animator.h"
#include "engine/back.h"
#include "engine/style.h"

namespace {

namespace style = engine::style;
using engine::Rect;

constexpr Rect kPopupRect{290, 130, 700, 440};
constexpr float kLeftX = style::kMargin;
constexpr float kLeftW = 340;

using engine::Bind;

// A secondary label, or (value) a bold number that matters.
engine::Text* Label(engine::GameObject* parent, std::string name, Rect r, std::string text, bool value = false) {
  return style::MakeText(parent, std::move(name), r, std::move(text), style::kBodySize,
                         value ? style::kTextPrimary : style::kTextSecondary, engine::TextAlign::Left, value);
}

// A count of the account ("<caption>Value") under its small caption ("<caption>Label"), in a column of rect r:
// the most an account holds ("2147483647") fits a column 130 wide at the body size, and a longer value shrinks
// to fit.
engine::Text* CaptionedCount(engine::GameObject* parent, const std::string& caption, Rect r, std::string text) {
  style::MakeText(parent, caption + "Label", Rect{r.x, r.y, r.w, 18}, caption, style::kSmallSize,
                  style::kTextSecondary, engine::TextAlign::Left);
  // The caption takes the top 18 and the value the rest: a column 50 high leaves 32, the height of
  // the other label rows.
  engine::Text* value = Label(parent, caption + "Value", Rect{r.x, r.y + 18, r.w, r.h - 18}, std::move(text), true);
  value->minFontSize = style::kSmallestReadableSize;
  return value;
}

void BuildHomePanel(engine::GameObject* canvas) {
  engine::GameObject* panel = style::MakePanel(canvas, "HomePanel", Rect{kLeftX, 76, kLeftW, 150})->gameObject();
  // The script sits on the panel and gets each text as it is made. The starting texts such as "1"
  // and "0/0" only stand until its first Refresh with a player.
  auto* home = panel->AddComponent<HomeMenuManagerScript>();
  Label(panel, "LevelLabel", Rect{16, 14, 80, 32}, "Level");
  home->playerLevelText = style::MakeText(panel, "LevelValue", Rect{100, 14, 80, 32}, "1", style::kHeadingSize,
                                          style::kTextPrimary, engine::TextAlign::Left, true);
  home->playerLevelEXPBar = BuildXPBar(panel, "XPBar", Rect{16, 58, kLeftW - 32, 18});
  // Gems and stamina side by side, each under its caption; stamina takes the wider column ("N/M").
  home->diamondsText = CaptionedCount(panel, "Gems", Rect{16, 84, 140, 50}, "0");
  // The stamina column is 340 - 16 - 164 = 160 wide. Gems end at 156, so 8 lie between the
  // columns, and stamina ends at 324, which leaves the panel's margin of 16.
  home->staminaText = CaptionedCount(panel, "Stamina", Rect{164, 84, kLeftW - 16 - 164, 50}, "0/0");
}

void BuildSummonPanel(engine::GameObject* canvas, bool withGacha) {
  engine::GameObject* panel =
      style::MakePanel(canvas, "SummonPanel", Rect{kLeftX, 244, kLeftW, 130})->gameObject();
  auto* summon = panel->AddComponent<GatchaMenuManagerScript>();
  style::MakeText(panel, "Title", Rect{16, 12, kLeftW - 32, 32}, "Summon heroes", style::kHeadingSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  summon->diamondsText = CaptionedCount(panel, "Gems", Rect{16, 58, 160, 50}, "0");
  // Without the button the panel still shows the gems; only the way to the summon screen is left
  // out.
  if (!withGacha) return;
  // The button starts at 340 - 16 - 140 = 184, just right of the gem column, which ends at 176.
  engine::Button* gacha = style::MakeButton(panel, "Gacha", Rect{kLeftW - 16 - 140, 66, 140, 44}, "Summon");
  // Find needs the button to exist under the name given above, so the two names must change
  // together.
  auto* script = panel->Find("Gacha")->AddComponent<MainMenuButtonScript>();
  script->text = panel->Find("Gacha/Text");
  const engine::Ref<MainMenuButtonScript> self(script);
  Bind(gacha, self, [](MainMenuButtonScript& s) { s.OnPointerClick(s.gameObject()); });
}

// A side-menu button that the bottom menu's click table knows by its name.
engine::GameObject* SideMenuButton(engine::GameObject* menu, const char* name, Rect r, const char* label) {
  // The name becomes the object's own name, by which the click is told apart, so changing it here
  // alone would cut the button off from its action.
  engine::Button* b = style::MakeButton(menu, name, r, label, style::ButtonKind::Secondary);
  auto* script = b->gameObject()->AddComponent<MainMenuButtonScript>();
  script->text = b->gameObject()->Find("Text");
  const engine::Ref<MainMenuButtonScript> self(script);
  // The click passes the button's own object on, which is why the script is added to that object
  // and not to the menu.
  Bind(b, self, [](MainMenuButtonScript& s) { s.OnPointerClick(s.gameObject()); });
  return b->gameObject();
}

// Builds the More button and the panel it opens. A click turns the toggle off, which activates the
// menu and plays Show; the next click turns it on and plays Hide, and the menu is deactivated when
// Hide ends. The starting state has to agree in four places: toggle on, open face visible, close
// face hidden, menu inactive.
void BuildSideMenu(engine::GameObject* canvas, LobbyManager* lobby) {
  const engine::Ref<LobbyManager> self(lobby);
  // The toggle is on while the menu is closed.
  engine::GameObject* toggleGO = engine::GameObject::Create("SideMenuToggle", canvas);
  toggleGO->rect = Rect{kLeftX, 392, 180, 44};
  auto* face = toggleGO->AddComponent<engine::Image>(style::kButtonPrimary);
  engine::MarkPlain(toggleGO);
  face->cornerRadius = style::kCornerRadius;
  auto* toggle = toggleGO->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(true);
  engine::Text* open = style::MakeText(toggleGO, "OpenFace", Rect{0, 0, 180, 44}, "More", style::kButtonTextSize,
                                       engine::kWhite, engine::TextAlign::Center);
  // Both faces fill the same rectangle, so exactly one may be visible; ToggleSideSlideDownMenu
  // swaps them.
  engine::Text* close = style::MakeText(toggleGO, "CloseFace", Rect{0, 0, 180, 44}, "Close", style::kButtonTextSize,
                                        engine::kWhite, engine::TextAlign::Center);
  close->gameObject()->SetActive(false);
  lobby->SideSlideMenuToggle = toggle;
  lobby->openImage = open->gameObject();
  lobby->closeImage = close->gameObject();
  // This badge shows on the closed menu that something inside is new, and the one on the album
  // button shows where. LobbyManager's Start lights both together.
  engine::Text* dropdown = style::MakeBadge(toggleGO);
  dropdown->text = "!";
  dropdown->gameObject()->SetActive(false);
  lobby->dropdownAlarm = dropdown->gameObject();
  // Two columns of 152 with gaps of 12 fill the width: 12 + 152 + 12 + 152 + 12 = 340. Two rows of
  // 44 fill the height: 12 + 44 + 8 + 44 + 12 = 120.
  engine::GameObject* menu = style::MakePanel(canvas, "SideMenu", Rect{kLeftX, 444, kLeftW, 120})->gameObject();
  engine::GameObject* album = SideMenuButton(menu, "Button_HeroAlbum", Rect{12, 12, 152, 44}, "Hero album");
  engine::Text* albumBadge = style::MakeBadge(album);
  albumBadge->text = "!";
  albumBadge->gameObject()->SetActive(false);
  lobby->albumAlarm = albumBadge->gameObject();
  SideMenuButton(menu, "Button_Consumables", Rect{176, 12, 152, 44}, "Consumables");
  SideMenuButton(menu, "Button_Settings", Rect{12, 64, 152, 44}, "Settings");
  engine::Button* del = style::MakeButton(menu, "DeleteSave", Rect{176, 64, 152, 44}, "Delete save",
                                          style::ButtonKind::Danger);
  // Deleting goes straight to the lobby, which asks for confirmation, and not through the menu's
  // click table.
  Bind(del, self, [](LobbyManager& l) { l.DeletePlayerDataButtonClicked(); });
  menu->SetActive(false);
  auto* animator = menu->AddComponent<engine::Animator>();
  const engine::Ref<engine::GameObject> menuRef(menu);
  // The height grows from 0.6 at t = 0 through 0.8 at t = 0.5 to 1 at t = 1. Hide covers the same
  // span backwards, so each state starts where the other ends.
  animator->AddState("Show", style::kShortAnimation, false, [menuRef](float t) {
    if (engine::GameObject* m = menuRef.get()) m->scale = engine::Vec2{1, 0.6f + 0.4f * t};
  });
  animator->AddState("Hide", style::kShortAnimation, false, [menuRef](float t) {
    if (engine::GameObject* m = menuRef.get()) m->scale = engine::Vec2{1, 1 - 0.4f * t};
  });
  // The animator sits on the menu, which must be active to play: Show makes it so, the end of Hide hides it.
  lobby->SideSlideMenuAnimator = animator;
  // The argument is the toggle's new value, and on means closed. This listener is added before the
  // one that plays the animation, so that the menu is already active when Show is asked for.
  toggle->onValueChanged.AddListener([menuRef](bool closed) {
    if (engine::GameObject* m = menuRef.get(); m && !closed) m->SetActive(true);
  });
  Bind(toggle->onValueChanged, self, &LobbyManager::ToggleSideSlideDownMenu);
  // Only the end of Hide deactivates the menu; the end of Show must leave it open.
  animator->stateFinished.AddListener([menuRef](const std::string& state) {
    if (engine::GameObject* m = menuRef.get(); m && state == "Hide") m->SetActive(false);
  });
}

// A popup the economy screens fill; for now it says what it will hold.
engine::GameObject* PlainPopup(engine::GameObject* popups, const char* name, const char* title, const char* body,
                               const engine::Ref<LobbyManager>& self, void (LobbyManager::*close)()) {
  shell_widgets::TextPopup p = shell_widgets::MakeTextPopup(popups, name, kPopupRect, title, body);
  // With a member function the close button goes through the lobby, which can do more than hide
  // the popup. With null the button just hides the popup's root.
  if (close) {
    // The member pointer is copied into the callback, because the parameter is gone by the time of
    // the click.
    Bind(p.close, self, [close](LobbyManager& l) { (l.*close)(); });
  } else {
    const engine::Ref<engine::GameObject> root(p.root);
    Bind(p.close, root, [](engine::GameObject& r) { r.SetActive(false); });
  }
  return p.root;
}

void BuildPlayerInfoPopup(engine::GameObject* popups, LobbyManager* lobby) {
  const engine::Ref<LobbyManager> self(lobby);
  shell_widgets::TextPopup p = shell_widgets::MakeTextPopup(popups, "PlayerInfoPopup", kPopupRect, "Player", "");
  // The popup is made with an empty body text, which is removed because the rows below take its
  // place.
  engine::GameObject::DestroyImmediate(p.panel->Find("Body"));
  // The script sits on the panel inside the popup, so opening the popup enables it and its
  // OnEnable fills the rows anew.
  auto* info = p.panel->AddComponent<PlayerInfoScript>();
  Label(p.panel, "NameLabel", Rect{40, 90, 120, 32}, "Name");
  info->playerNameText = Label(p.panel, "NameValue", Rect{170, 90, 480, 32}, "", true);
  style::KeepOnOneLine(info->playerNameText.get());  // the name as typed, of any length
  Label(p.panel, "LevelLabel", Rect{40, 140, 120, 32}, "Level");
  info->playerLevelText = Label(p.panel, "LevelValue", Rect{170, 140, 200, 32}, "1", true);
  Label(p.panel, "XPLabel", Rect{40, 190, 120, 32}, "XP");
  info->playerXpText = Label(p.panel, "XPValue", Rect{170, 190, 300, 32}, "0/0", true);
  // The bar's maximum of 100 matches the percentage that RefreshUI puts in. At x 40 and 620 wide
  // it leaves 40 free on the right of the 700 wide panel.
  engine::Slider* slider = style::MakeBar(p.panel, "XPBar", Rect{40, 246, 620, 18}, style::kPositive, 100);
  info->xpSlider = slider;
  lobby->PlayerInfoPopup = p.root;
  // The same toggle opens and closes this popup, so the close button relies on being pressed while
  // it is open.
  Bind(p.close, self, [](LobbyManager& l) { l.TogglePlayerInfoPopup(); });
}

void BuildUsernamePopup(engine::GameObject* popups, LobbyManager* lobby) {
  const engine::Ref<LobbyManager> self(lobby);
  shell_widgets::TextPopup p = shell_widgets::MakeTextPopup(
      popups, "UsernamePopup", kPopupRect, "Choose your name",
      "Your account has no name yet. This is the name other players see in the arena.", "Confirm");
  // The text is shortened to leave room for the name field below it.
  p.panel->Find("Body")->rect.h = 120;
  // The popup's ordinary close button serves as the confirm button here, so it gets a name that
  // fits.
  p.close->gameObject()->SetName("Confirm");
  p.root->GetComponent<engine::BackControl>()->control.reset();  // answered, not closed
  engine::InputField* field =
      style::MakeInputField(p.panel, "NameField", Rect{style::kMargin, 260, kPopupRect.w - 2 * style::kMargin, 48},
                            "Your name");
  lobby->UsernamePopup = p.root;
  lobby->UsernameText = field;
  lobby->UsernameConfirmButton = p.close;
  // The check runs on each change of the text, so clearing the field disables Confirm again.
  Bind(field->onValueChanged, self, &LobbyManager::CheckIfUserNameValid);
  // Confirming stores and saves the name first and then flips the popup, which closes it.
  Bind(p.close, self, [](LobbyManager& l) { l.ToggleUserNamePopup(); });
}

void BuildSettingsPopup(engine::GameObject* popups, LobbyManager* lobby) {
  shell_widgets::TextPopup p = shell_widgets::MakeTextPopup(popups, "SettingsPopup", kPopupRect, "Settings", "");
  engine::GameObject::DestroyImmediate(p.panel->Find("Body"));
  Label(p.panel, "VolumeLabel", Rect{40, 90, 200, 32}, "Music volume");
  // The maximum of 1 gives the slider the unit of mainVolume, so SetVolume can use its value
  // unconverted.
  engine::Slider* slider = style::MakeBar(p.panel, "Volume", Rect{40, 136, 620, 24}, style::kButtonPrimary, 1);
  slider->raycastTarget = true;  // the player drags it
  engine::Text* platform = Label(p.panel, "Platform", Rect{40, 190, 400, 32}, "");
  // The three buttons span the same width as the slider: 40 to 190, 210 to 410 and 430 to 660,
  // with gaps of 20.
  engine::Button* save = style::MakeButton(p.panel, "Save", Rect{40, 250, 150, 44}, "Save");
  engine::Button* rate = style::MakeButton(p.panel, "Rate", Rect{210, 250, 200, 44}, "Rate the game",
                                           style::ButtonKind::Secondary);
  engine::Button* support = style::MakeButton(p.panel, "Support", Rect{430, 250, 230, 44}, "Support us",
                                              style::ButtonKind::Secondary);
  // The script goes on the root, unlike the one of the player info popup, because TogglePopup
  // switches its own object on and off. On the panel it would leave the rest of the popup
  // standing.
  auto* settings = p.root->AddComponent<SettingsPopupScript>();
  settings->slider = slider;
  settings->PlatformText = platform;
  settings->saveButton = save;
  lobby->settingsPopup = settings;
  const engine::Ref<SettingsPopupScript> self(settings);
  // From here on each move of the slider is heard at once and counts as an edit. Code that only
  // shows a stored volume therefore has to set the slider without notifying.
  Bind(slider->onValueChanged, self, &SettingsPopupScript::SetVolume);
  Bind(save, self, [](SettingsPopupScript& s) { s.SaveSettings(); });
  Bind(rate, self, [](SettingsPopupScript& s) { s.RateUsButtonClicked(); });
  Bind(support, self, [](SettingsPopupScript& s) { s.SupportUs(); });
  // Closing must go through TogglePopup, which puts an unsaved volume back; hiding the root alone
  // would keep it playing.
  Bind(p.close, self, [](SettingsPopupScript& s) { s.TogglePopup(); });
}

// Builds the full lobby, or with all false the one that leads nowhere: resource bar, home and
// summon panels, hero and status line, with no menus or popup buttons.
void BuildLobby(bool all) {
  // The lobby's own player state (below) carries the login popup; a lobby without that popup takes the usual one.
  BuildSceneServices(!all);
  engine::GameObject* canvas = style::MakeCanvas(lobby_paths::kCanvas);
  style::MakeBackground(canvas);
  // Popups get a canvas with a sorting order of its own, so their place in front does not depend
  // on the order in which widgets are made.
  engine::GameObject* popups = style::MakeCanvas("Popups", kLobbyPopupsSortingOrder);
  // Added before the panels because the helpers below write their widgets into it.
  auto* lobby = canvas->AddComponent<LobbyManager>();
  const engine::Ref<LobbyManager> self(lobby);

  BuildResourceBar(canvas);
  BuildHomePanel(canvas);
  BuildSummonPanel(canvas, all);

  engine::GameObject* holder = engine::GameObject::Create("CharacterHolder", canvas);
  // The figure of 220 at x 40 leaves 40 on both sides of this 300 wide holder. A stand 24 high at
  // y 340 ends at 364, inside the height of 400.
  holder->rect = Rect{490, 110, 300, 400};
  // The hero's stand: the lobby places it under the hero's drawn picture, and shows it only with a hero.
  engine::Image* stand = style::MakeShape(holder, "Pedestal", Rect{0, 0, 0, 24}, style::kPanelBorder);
  // Half the stand's height of 24, which makes its ends fully round.
  stand->cornerRadius = 12;
  stand->gameObject()->SetActive(false);
  lobby->CharacterHolder = holder;
  lobby->pedestal = stand->gameObject();
  // Below the lobby hero, clear of the side menu and the buttons; three lines high, so that a note naming a
  // settings file keeps the small size.
  constexpr float kStatusX = kLeftX + kLeftW + style::kMargin;
  MakeSaveStatusLine(canvas, Rect{kStatusX, 556, style::kCanvasWidth - kStatusX - style::kMargin, 60});
  // What follows fills the remaining fields of the manager. In the short lobby they stay empty,
  // and the manager's methods test for that.
  if (!all) return;

  // The popup buttons down the right side.
  engine::GameObject* buttons = engine::GameObject::Create("Buttons", canvas);
  buttons->rect = Rect{style::kCanvasWidth - style::kMargin - 216, 76, 216, 400};
  // One row describes both a button and its popup. A null toggle means that the lobby has no
  // method for this popup, so the button switches the popup itself.
  struct Entry {
    const char* name;
    const char* label;
    const char* popup;
    const char* title;
    const char* body;
    void (LobbyManager::*toggle)();
  };
  const Entry entries[] = {
      {"InboxButton", "Inbox", "MailboxPopup", "Inbox", "Rewards sent to you wait here until you claim them.",
       &LobbyManager::ToggleMailboxPopup},
      {"MissionsButton", "Missions", "MissionsPopup", "Missions",
       "Daily, weekly, campaign and challenge missions, and the rewards they pay.", &LobbyManager::ToggleMissionsPopup},
      {"BattlePassButton", "Battle pass", "BattlePassPopup", "Battle pass",
       "The season's reward tracks, paid for the stars you collect.", &LobbyManager::ToggleBattlePassPopup},
      {"NoticesButton", "Notices", "NoticesPopup", "Notices", "News of the game and gifts for every player.", nullptr},
      {"DealsButton", "Deals", "DealsPopup", "Deals", "Offers for a limited time.", nullptr},
      {"LoginCalendarButton", "Daily login", "LoginCalendarPopup", "Daily login",
       "A reward for every day you play this month.", nullptr},
  };
  // Rows follow the table's order at steps of 56, a button of 44 and a gap of 12: the third starts
  // at y 112.
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    engine::GameObject* popup = PlainPopup(popups, e.popup, e.title, e.body, self, e.toggle);
    engine::Button* b = style::MakeButton(buttons, e.name, Rect{0, i * 56.0f, 216, 44}, e.label);
    if (e.toggle) {
      auto toggle = e.toggle;
      // The popup's button and its close button call the same lobby method, so one opens what the
      // other closes.
      Bind(b, self, [toggle](LobbyManager& l) { (l.*toggle)(); });
    } else {
      const engine::Ref<engine::GameObject> ref(popup);
      Bind(b, ref, [](engine::GameObject& g) { g.SetActive(!g.activeSelf()); });
    }
    // Made a std::string so that == compares the characters and not the pointers. These names must
    // match the table above, or the manager's field stays empty and its toggle has nothing to
    // show.
    const std::string name = e.popup;
    if (name == "MailboxPopup") lobby->MailboxPopup = popup;
    if (name == "MissionsPopup") lobby->MissionsPopup = popup;
    if (name == "BattlePassPopup") lobby->BattlePassPopup = popup;
    if (name == "LoginCalendarPopup") {
      // The lobby's copy of the player state shows it once after a daily reset.
      auto* player = engine::GameObject::Create(kPlayerStateObject)->AddComponent<PlayerScript>();
      player->DailyLoginPopup = popup;
    }
  }
  // The table's six rows take positions 0 to 5, so this button stands at 6 * 56 = 336 and ends at
  // 380, within the column's 400. Another row in the table needs this number raised.
  engine::Button* info = style::MakeButton(buttons, "PlayerInfoButton", Rect{0, 6 * 56.0f, 216, 44}, "Player info");
  Bind(info, self, [](LobbyManager& l) { l.TogglePlayerInfoPopup(); });

  BuildSideMenu(canvas, lobby);
  BuildPlayerInfoPopup(popups, lobby);
  // The null close method is enough here, as closing this popup has nothing to store.
  lobby->PlayerChangeNamePopup = PlainPopup(popups, "PlayerChangeNamePopup", "Change name",
                                            "Names are chosen once and cannot be changed.", self, nullptr);
  lobby->PlayerChangeNameInvalidPopup =
      PlainPopup(popups, "PlayerChangeNameInvalidPopup", "Name not accepted", "That name cannot be used.", self,
                 nullptr);
  // Closing goes through HideUpdatedBattlePass because it also has to record that the notice was
  // seen, which a plain hide would skip.
  lobby->UpdatedBattlePassPopup =
      PlainPopup(popups, "UpdatedBattlePassPopup", "The battle pass has changed",
                 "A new season of the battle pass has begun, with new rewards on every track.", self,
                 &LobbyManager::HideUpdatedBattlePass);
  BuildSettingsPopup(popups, lobby);
  BuildUsernamePopup(popups, lobby);
  BuildBottomMenu();
}

}  // namespace

void BuildLobbyScene() { BuildLobby(true); }
void BuildLobbyWithoutExits() { BuildLobby(false); }
