/*
 * Builds the opening two scenes from code, each as a canvas carrying the screen's script, with
 * widgets whose events are bound to that script through a Ref. The title scene also stores the
 * widgets its script works on in the script's public fields, so a widget replaced here has to be
 * stored again there. Popups come from one helper as a root, a panel and a close button; the three
 * gates and the delete popup then adapt those parts. The title scene makes its own player state,
 * while the first scene makes none.
 */
#include "core/title/title_scene_builders.h"

#include "core/pieces/shell/save_status_line.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "core/title/first_scene_manager_script.h"
#include "core/title/second_scene_manager_script.h"
#include "engine/back.h"
#include "engine/style.h"

namespace {

namespace style = engine::style;
using engine::Rect;

constexpr float kW = style::kCanvasWidth;
// Both popup sizes are centred on the same point: 240 + 800 / 2 and 290 + 700 / 2 give x 640, and
// 110 + 500 / 2 and 150 + 420 / 2 give y 360.
constexpr Rect kTextPopupRect{240, 110, 800, 500};
constexpr Rect kGatePopupRect{290, 150, 700, 420};

const char* const kWarningText =
    "Kestrovane is in early access. Heroes, stages and balance still change between versions, and you may meet "
    "rough edges. Your progress is kept in one save file on this computer.";
const char* const kAgreementText =
    "By playing you agree to play fair, to keep the game for your own use, and that the game comes as it is, "
    "without warranty. Your save file stays on this computer; a few records of play are sent to the game's server "
    "when one is set.";
const char* const kTermsText =
    "Kestrovane is offered for personal play. Do not sell, copy or alter the game or its content. Gems, gold and "
    "heroes have no value outside the game. We may change or end parts of the game at any time.";
const char* const kPrivacyText =
    "The game stores your progress on this computer. When a game server is set, it receives your player name, "
    "your player identifier, the actions you take in shops and your arena party. Nothing else leaves this "
    "computer.";
const char* const kDeleteText =
    "This deletes your save file: every hero, item, currency and all progress. A new account starts. "
    "This cannot be undone.";

using engine::Bind;

// A gate popup's body leaves room for the toggle or the field above the buttons.
void ShortenBody(engine::GameObject* panel, float height) { panel->Find("Body")->rect.h = height; }

engine::GameObject* MakeScreen() {
  engine::GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  return canvas;
}

}  // namespace

void BuildFirstScene() {
  BuildSceneServices(false);
  engine::GameObject* canvas = MakeScreen();
  auto* screen = canvas->AddComponent<FirstSceneManagerScript>();
  style::MakeText(canvas, "Title", Rect{0, 250, kW, 60}, "Kestrovane", style::kTitleSize, style::kTextPrimary,
                  engine::TextAlign::Center, true);
  engine::Button* start = style::MakeButton(canvas, "StartButton", Rect{(kW - 220) / 2, 380, 220, 52}, "Start");
  const engine::Ref<FirstSceneManagerScript> self(screen);
  Bind(start, self, [](FirstSceneManagerScript& s) { s.StartButtonClicked(); });
}

void BuildTitleScene() {
  // False, because the title adds its own PlayerScript just below; true would create a second
  // object of the same name.
  BuildSceneServices(false);
  // The title's own copy of the player state; the title screen sets it up when it starts.
  auto* player = engine::GameObject::Create(kPlayerStateObject)->AddComponent<PlayerScript>();
  engine::GameObject* canvas = MakeScreen();
  // Added before the widgets exist, so its fields stay empty until the lines below fill them;
  // nothing may call its handlers or Start before this function is done.
  auto* title = canvas->AddComponent<SecondSceneManagerScript>();
  const engine::Ref<SecondSceneManagerScript> self(title);
  title->playerScript = player;

  style::MakeText(canvas, "Title", Rect{0, 170, kW, 60}, "Kestrovane", style::kTitleSize, style::kTextPrimary,
                  engine::TextAlign::Center, true);
  style::MakeText(canvas, "Subtitle", Rect{0, 232, kW, 30}, "Gather heroes. Lead five. Win the day.",
                  style::kBodySize, style::kTextSecondary, engine::TextAlign::Center);
  title->PlayerUsernameText = style::MakeText(canvas, "PlayerUsername", Rect{0, 300, kW, 30}, "", style::kBodySize,
                                              style::kTextPrimary, engine::TextAlign::Center);
  style::KeepOnOneLine(title->PlayerUsernameText.get());  // "Player: " and the name as typed, of any length
  engine::Text* debug = style::MakeText(canvas, "DebugText", Rect{style::kMargin, 470, kW - 2 * style::kMargin, 60},
                                        "", style::kSmallSize, style::kWarning, engine::TextAlign::Center);
  debug->wrap = true;
  title->debugString = debug;
  // Above the corner where the delete-data button shows.
  MakeSaveStatusLine(canvas, Rect{style::kMargin, 534, kW - 2 * style::kMargin, 38}, true);
  engine::Button* start = style::MakeButton(canvas, "StartButton", Rect{(kW - 240) / 2, 380, 240, 56}, "Start");
  Bind(start, self, [](SecondSceneManagerScript& t) { t.StartButtonClicked(); });

  // The links along the bottom.
  engine::GameObject* links = engine::GameObject::Create("Links", canvas);
  links->rect = Rect{0, 640, kW, 48};
  struct Link {
    const char* name;
    const char* label;
    void (SecondSceneManagerScript::*handler)();
  };
  // A new entry needs nothing else: the count and the centring below come from the array. The
  // warning is shown through ShowScuffedWarning, where the other three toggle their popups.
  const Link linkButtons[] = {
      {"TermsButton", "Terms of service", &SecondSceneManagerScript::ToggleTermsOfServicePopup},
      {"PrivacyButton", "Privacy policy", &SecondSceneManagerScript::TogglePrivacyPolicyPopup},
      {"AgreementButton", "Agreement", &SecondSceneManagerScript::ToggleEULAPopup},
      {"WarningButton", "Early access", &SecondSceneManagerScript::ShowScuffedWarning},
  };
  const float linkW = 200, gap = 16;
  // The last button has no gap after it, so one is taken off: 4 * 216 - 16 makes a row of 848,
  // centred on the canvas.
  const float x0 = (kW - (std::size(linkButtons) * (linkW + gap) - gap)) / 2;
  for (std::size_t i = 0; i < std::size(linkButtons); ++i) {
    const Link& l = linkButtons[i];
    engine::Button* b = style::MakeButton(links, l.name, Rect{x0 + i * (linkW + gap), 0, linkW, 44}, l.label,
                                          style::ButtonKind::Secondary);
    // Copied, because l refers into an array that is gone once this function returns, while the
    // click comes later.
    auto handler = l.handler;
    Bind(b, self, [handler](SecondSceneManagerScript& t) { (t.*handler)(); });
  }
  // Offered beside the early-access warning, in the corner above the links.
  engine::Button* deleteData = style::MakeButton(links, "DeleteDataButton", Rect{kW - style::kMargin - 160, -64, 160, 44},
                                                 "Delete data", style::ButtonKind::Danger);
  // Its rect counts from Links at y 640, so -64 puts it at 576 to 620: under the save line, which
  // ends at 572, and 20 above the link buttons.
  Bind(deleteData, self, [](SecondSceneManagerScript& t) { t.ShowDeleteDataPopup(); });
  title->DeletePlayerButtonGO = deleteData->gameObject();
  // Hidden at the start; the field set above is the script's way to show it.
  deleteData->gameObject()->SetActive(false);

  // Text popups.
  shell_widgets::TextPopup terms =
      shell_widgets::MakeTextPopup(canvas, "TermsOfServicePopup", kTextPopupRect, "Terms of service", kTermsText);
  title->TermsOfServicePopupGO = terms.root;
  // Link and close button call the same toggle, so that one method both opens and closes the
  // popup.
  Bind(terms.close, self, [](SecondSceneManagerScript& t) { t.ToggleTermsOfServicePopup(); });
  shell_widgets::TextPopup privacy =
      shell_widgets::MakeTextPopup(canvas, "PrivacyPolicyPopup", kTextPopupRect, "Privacy policy", kPrivacyText);
  title->PrivacyPolicyPopupGO = privacy.root;
  Bind(privacy.close, self, [](SecondSceneManagerScript& t) { t.TogglePrivacyPolicyPopup(); });

  // The three gates: answered, never closed with Esc.
  const float gateButtonY = kGatePopupRect.h - style::kMargin - style::kButtonHeight;
  {
    shell_widgets::TextPopup warning = shell_widgets::MakeTextPopup(canvas, "ScuffedWarningPopup", kGatePopupRect,
                                                                   "Early access", kWarningText);
    // This gate is answered by its own OK, so the built-in close button goes at once;
    // warning.close must not be used after this.
    engine::GameObject::DestroyImmediate(warning.close->gameObject());
    ShortenBody(warning.panel, 190);
    // With no control left here, the back key has nothing to press on this gate.
    warning.root->GetComponent<engine::BackControl>()->control.reset();
    engine::Toggle* toggle = shell_widgets::MakeCheckToggle(
        warning.panel, "Toggle", Rect{style::kMargin, gateButtonY - 56, 420, 40}, "I understand");
    engine::Button* ok = style::MakeButton(
        warning.panel, "Ok", Rect{kGatePopupRect.w - style::kMargin - 150, gateButtonY, 150, 44}, "OK");
    title->ScuffedWarningGO = warning.root;
    title->ScuffedToggle = toggle;
    title->ScuffedOkButton = ok;
    Bind(toggle->onValueChanged, self, &SecondSceneManagerScript::ScuffedWarningToggleChanged);
    Bind(ok, self, [](SecondSceneManagerScript& t) { t.ScuffedAcceptedButtonClicked(); });
  }
  {
    shell_widgets::TextPopup eula =
        shell_widgets::MakeTextPopup(canvas, "EulaPopup", kGatePopupRect, "Agreement", kAgreementText, "Accept");
    eula.close->gameObject()->SetName("Accept");
    ShortenBody(eula.panel, 190);
    // The close button is the Accept button here, so as a back control it could let Esc accept the
    // agreement.
    eula.root->GetComponent<engine::BackControl>()->control.reset();
    title->EULAGO = eula.root;
    Bind(eula.close, self, [](SecondSceneManagerScript& t) { t.EulaAcceptedButtonClicked(); });
  }
  {
    shell_widgets::TextPopup name = shell_widgets::MakeTextPopup(
        canvas, "SetPlayerNamePopup", kGatePopupRect, "Choose your name",
        "This is the name other players see in the arena. It cannot be changed later.", "Confirm");
    engine::Button* confirm = name.close;
    confirm->gameObject()->SetName("Confirm");
    // The field starts empty, so there is no name to confirm yet; the check bound below runs on
    // each change and has this button through UsernameConfirmButton.
    confirm->interactable = false;
    ShortenBody(name.panel, 190);
    name.root->GetComponent<engine::BackControl>()->control.reset();
    engine::InputField* field = style::MakeInputField(
        name.panel, "NameField", Rect{style::kMargin, gateButtonY - 64, kGatePopupRect.w - 2 * style::kMargin, 48},
        "Your name");
    title->SetPlayerNameGO = name.root;
    title->UsernameText = field;
    title->UsernameConfirmButton = confirm;
    Bind(field->onValueChanged, self, &SecondSceneManagerScript::CheckIfUserNameValid);
    Bind(confirm, self, [](SecondSceneManagerScript& t) { t.PlayerNameSetButtonClicked(); });
  }
  {
    // Not a gate, though it borrows the gate's size: Cancel is the popup's own close button, and
    // its back control is left in place.
    shell_widgets::TextPopup del =
        shell_widgets::MakeTextPopup(canvas, "DeleteDataPopup", kGatePopupRect, "Delete all data", kDeleteText,
                                     "Cancel");
    engine::Toggle* toggle = shell_widgets::MakeCheckToggle(
        del.panel, "Toggle", Rect{style::kMargin, gateButtonY - 56, 420, 40}, "Yes, delete everything");
    engine::Button* ok = style::MakeButton(del.panel, "Ok", Rect{style::kMargin, gateButtonY, 150, 44}, "Delete",
                                           style::ButtonKind::Danger);
    ShortenBody(del.panel, 190);
    // Starts disabled, so that a press before the toggle is touched cannot delete anything; the
    // toggle's handler reaches the button through DeleteDataOkButton.
    ok->interactable = false;
    title->DeleteDataPopupGO = del.root;
    title->DeleteToggle = toggle;
    title->DeleteDataOkButton = ok;
    Bind(toggle->onValueChanged, self, &SecondSceneManagerScript::DeleteDataToggleChanged);
    Bind(ok, self, [](SecondSceneManagerScript& t) { t.DeleteDataOkButtonClicked(); });
    Bind(del.close, self, [](SecondSceneManagerScript& t) { t.ToggleDeleteDataPopup(); });
  }
}
