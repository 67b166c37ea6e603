/*
 * Builds the canvas of the popup service and fills one GameManagerScript with pointers to the
 * popups, texts, icons and buttons it drives. Each block makes a popup through the small layout
 * helpers, stores in the service what it must change later, binds the buttons to service methods
 * and names the button that backing out presses. The service component is added first, because
 * every block writes into it and every handler refers to it. Builders registered through
 * AddServicePopupBuilder run last, on the finished service.
 */
#include "core/pieces/shared_popups/game_manager_builder.h"

#include <algorithm>
#include <vector>

#include "engine/back.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace {

namespace style = engine::style;
using engine::Rect;

constexpr float kPopupWidth = 560;
constexpr float kPopupHeight = 320;
// Centred on the canvas. Every rect placed inside a popup below is measured from the panel's own
// corner instead.
constexpr Rect kPopupRect{(style::kCanvasWidth - kPopupWidth) / 2, (style::kCanvasHeight - kPopupHeight) / 2,
                          kPopupWidth, kPopupHeight};
constexpr float kInner = kPopupWidth - 2 * style::kMargin;
constexpr float kButtonY = kPopupHeight - style::kMargin - style::kButtonHeight;
constexpr float kButtonWidth = 150;

struct Popup {
  engine::GameObject* root;
  engine::GameObject* panel;
};

// The root is the whole popup, which the service keeps; the panel inside it is the parent for the
// contents. Object names given here and below must match the strings in game_manager_paths, or
// lookups by those paths miss.
Popup MakePopup(engine::GameObject* parent, const char* name) {
  engine::Image* panel = style::MakePopup(parent, name, kPopupRect);
  return {panel->gameObject()->parent(), panel->gameObject()};
}

engine::Text* Title(const Popup& p, std::string text = "") {
  return style::MakeText(p.panel, "Title", Rect{style::kMargin, 20, kInner, 36}, std::move(text),
                         style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Center, true);
}

// At the default height the text spans 68 to 218 of the panel. A popup that puts something under
// the text has to pass a smaller height.
engine::Text* Info(const Popup& p, std::string text = "", float height = 150) {
  engine::Text* t = style::MakeText(p.panel, "Info", Rect{style::kMargin, 68, kInner, height}, std::move(text),
                                    style::kBodySize, style::kTextSecondary, engine::TextAlign::Top);
  t->wrap = true;
  return t;
}

// A button at slot 0 (left), 1 (middle) or 2 (right) of the bottom row.
engine::Button* RowButton(const Popup& p, const char* name, int slot, std::string label,
                          style::ButtonKind kind = style::ButtonKind::Primary) {
  // The outer buttons sit against the margins and the gap is what is left, halved. With margin m
  // the gap is 55 - m, so slot 1 starts at m + 150 + 55 - m = 205, the exact middle for any
  // margin, and slot 2 ends at 560 - m. Wider buttons or a margin above 55 would make them
  // overlap.
  const float gap = (kInner - 3 * kButtonWidth) / 2;
  const Rect r{style::kMargin + slot * (kButtonWidth + gap), kButtonY, kButtonWidth, style::kButtonHeight};
  return style::MakeButton(p.panel, name, r, std::move(label), kind);
}

// Needs a button that has a child named "Text"; the result of the lookup is used unchecked.
engine::Text* LabelOf(engine::Button* b) { return b->gameObject()->Find("Text")->GetComponent<engine::Text>(); }

// Callers pass the button that dismisses the popup, so backing out runs the same handler as a
// click on it and never confirms anything.
void EscPresses(const Popup& p, engine::Button* control) {
  p.root->AddComponent<engine::BackControl>()->control = control;
}

using engine::Bind;

std::vector<ServicePopupBuilder>& ServicePopupBuilders() {
  // A local static is constructed on first use, so a builder can be registered even during static
  // initialisation of another source file.
  static std::vector<ServicePopupBuilder> builders;
  return builders;
}

}  // namespace

void AddServicePopupBuilder(ServicePopupBuilder builder) {
  auto& builders = ServicePopupBuilders();
  // A null builder is ignored, and so is a repeated one, compared by function address. Registering
  // affects only services built afterwards.
  if (builder && std::find(builders.begin(), builders.end(), builder) == builders.end()) builders.push_back(builder);
}

GameManagerScript* BuildGameManager() {
  engine::GameObject* root = style::MakeCanvas(game_manager_paths::kRoot, kGameManagerSortingOrder);
  auto* gm = root->AddComponent<GameManagerScript>();
  gm->LoadPlaceholderSprites();
  const engine::Ref<GameManagerScript> self(gm);

  {  // information
    Popup p = MakePopup(root, "BasicPopup");
    gm->basicPopup = p.root;
    gm->basicPopupTitleText = Title(p);
    gm->basicPopupInfoText = Info(p);
    // The single button takes the middle slot and doubles as the way back.
    engine::Button* ok = RowButton(p, "Ok", 1, "OK");
    Bind(ok, self, [](GameManagerScript& g) { g.CloseBasicPopup(); });
    EscPresses(p, ok);
  }
  {  // spend-confirm
    Popup p = MakePopup(root, "BasicBuyPopup");
    gm->basicBuyPopup = p.root;
    gm->basicBuyPopupTitleText = Title(p);
    gm->basicBuyPopupInfoText = Info(p);
    engine::Button* close = RowButton(p, "Close", 0, "Cancel", style::ButtonKind::Secondary);
    engine::Button* confirm = RowButton(p, "Confirm", 2, "Confirm");
    // The confirm label is kept because its wording depends on what is being bought; "Confirm" is
    // only the starting text.
    gm->buttonText = LabelOf(confirm);
    Bind(close, self, [](GameManagerScript& g) { g.CloseBasicBuyPopup(); });
    Bind(confirm, self, [](GameManagerScript& g) { g.BasicBuyPopupConfirmButtonClicked(); });
    EscPresses(p, close);
  }
  {  // go-to
    Popup p = MakePopup(root, "BasicGoToPopup");
    gm->basicGoToPopup = p.root;
    gm->basicGoToPopupTitleText = Title(p);
    gm->basicGoToPopupInfoText = Info(p);
    engine::Button* close = RowButton(p, "Close", 0, "Close", style::ButtonKind::Secondary);
    engine::Button* confirm = RowButton(p, "Confirm", 2, "Confirm");
    gm->basicGoToButtonText = LabelOf(confirm);
    Bind(close, self, [](GameManagerScript& g) { g.CloseBasicGoToPopup(); });
    Bind(confirm, self, [](GameManagerScript& g) { g.BasicGoToPopupConfirmButtonClicked(); });
    EscPresses(p, close);
  }
  {  // heroes full
    Popup p = MakePopup(root, "HeroesFullPopup");
    gm->heroesfullPopup = p.root;
    // Title and text are fixed, so the service keeps no pointer to them.
    Title(p, "Hero slots full");
    Info(p, "Every hero slot is taken. Make room on the heroes screen, or buy more slots there.");
    engine::Button* close = RowButton(p, "Close", 0, "Close", style::ButtonKind::Secondary);
    engine::Button* heroes = RowButton(p, "GoToHeroes", 2, "Heroes");
    Bind(close, self, [](GameManagerScript& g) { g.CloseHeroesFullPopup(); });
    Bind(heroes, self, [](GameManagerScript& g) { g.GoToHeroScreen(); });
    EscPresses(p, close);
  }
  {  // inventory full
    Popup p = MakePopup(root, "InventoryFullPopup");
    gm->inventoryfullPopup = p.root;
    Title(p, "Inventory full");
    // The 10 is plain text and does not follow a change in how many slots ExpandInventorySlots
    // adds.
    Info(p, "Every item slot is taken. Sell some items in the inventory, or buy 10 more slots.");
    engine::Button* close = RowButton(p, "Close", 0, "Close", style::ButtonKind::Secondary);
    engine::Button* expand = RowButton(p, "Expand", 1, "More slots");
    engine::Button* inventory = RowButton(p, "GoToInventory", 2, "Inventory");
    Bind(close, self, [](GameManagerScript& g) { g.CloseInventoryFullPopup(); });
    Bind(expand, self, [](GameManagerScript& g) { g.ExpandInventorySlots(); });
    Bind(inventory, self, [](GameManagerScript& g) { g.GoToInventoryScreen(); });
    EscPresses(p, close);
  }
  {  // not enough resources
    Popup p = MakePopup(root, "InsufficientResourcesPopup");
    gm->insufficientResourcesPopup = p.root;
    gm->insufficientResourcesPopupTitleText = Title(p);
    // A height of 96 ends the text at 164, 8 above the icons at 172. The default 150 would run
    // down to 218, across them.
    gm->insufficientResourcesPopupInfoText = Info(p, "", 96);
    engine::GameObject* icons = engine::GameObject::Create("Icons", p.panel);
    icons->rect = Rect{(kPopupWidth - 48) / 2, 172, 48, 48};
    // All the icons fill the same 48 by 48 spot, at x = (560 - 48) / 2 = 256 in the panel. They
    // would cover each other if shown together, so the service keeps each object to switch it
    // separately.
    auto icon = [icons](const char* name, const char* sprite) {
      return style::MakeImage(icons, name, Rect{0, 0, 48, 48}, sprite);
    };
    gm->diamondGO = icon("Diamond", "currencies/Gems")->gameObject();
    gm->goldGO = icon("Gold", "currencies/Gold")->gameObject();
    gm->staminaGO = icon("Stamina", "currencies/Stamina")->gameObject();
    gm->darkLightTokenGO = icon("DarkLightToken", "currencies/DarkLightToken")->gameObject();
    gm->darkLightSelectionTokenGO = icon("DarkLightSelectionToken", "currencies/DarkLightSelectionToken")->gameObject();
    engine::Image* eventIcon = icon("Event", "currencies/Event");
    gm->eventGO = eventIcon->gameObject();
    // The event icon also keeps its Image, which leaves its picture reachable and not just its
    // visibility.
    gm->eventGOImage = eventIcon;
    gm->arenaGO = icon("Arena", "currencies/ArenaToken")->gameObject();
    engine::Button* close = RowButton(p, "Close", 0, "Close", style::ButtonKind::Secondary);
    engine::Button* goTo = RowButton(p, "GoTo", 2, "Go to Store");
    gm->insufficientResourcesButtonText = LabelOf(goTo);
    Bind(close, self, [](GameManagerScript& g) { g.CloseInsufficientResourcesPopup(); });
    Bind(goTo, self, [](GameManagerScript& g) { g.InsufficientResourcesGoToButtonClicked(); });
    EscPresses(p, close);
  }
  {  // repeat count
    Popup p = MakePopup(root, "SelectAmountPopup");
    gm->selectAmountRepeatPopup = p.root;
    Title(p, "Repeat battle");
    // One line of text, 68 to 98, leaves room for the amount row at 110. The stamina cost is
    // written out here, so it must be edited by hand if the cost changes.
    Info(p, "How many times in a row? Each battle costs 6 stamina.", 30);
    engine::Button* minus = style::MakeButton(p.panel, "Minus", Rect{style::kMargin, 110, 60, 44}, "-");
    engine::Button* plus =
        style::MakeButton(p.panel, "Plus", Rect{kPopupWidth - style::kMargin - 60, 110, 60, 44}, "+");
    // The amount sits between the minus and plus buttons, at x = (560 - 120) / 2 = 220. The "1" is
    // only what shows until the service writes a value.
    gm->selectedAmountText = style::MakeText(p.panel, "Amount", Rect{(kPopupWidth - 120) / 2, 110, 120, 44}, "1",
                                             style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Center,
                                             true);
    engine::Slider* slider =
        style::MakeBar(p.panel, "Slider", Rect{style::kMargin, 180, kInner, 20}, style::kButtonPrimary, 1);
    slider->raycastTarget = true;  // the player drags it
    // A repeat count has no fractions, so dragging must land on whole steps.
    slider->SetWholeNumbers(true);
    gm->selectedAmountSlider = slider;
    Bind(slider->onValueChanged, self, &GameManagerScript::SelectedAmountSliderValueChanged);
    engine::Button* close = RowButton(p, "Close", 0, "Cancel", style::ButtonKind::Secondary);
    engine::Button* confirm = RowButton(p, "Confirm", 2, "Confirm");
    Bind(minus, self, [](GameManagerScript& g) { g.SelectAmountMinusClicked(); });
    Bind(plus, self, [](GameManagerScript& g) { g.SelectAmountPlusClicked(); });
    Bind(close, self, [](GameManagerScript& g) { g.CloseSelectAmountRepeatPopup(); });
    Bind(confirm, self, [](GameManagerScript& g) { g.SelectAmountConfirmButtonClicked(); });
    EscPresses(p, close);
  }
  // Runs after the shared popups, so a builder may rely on the service's fields being filled. A
  // builder must not register another one from here: growing the vector could invalidate the
  // iteration.
  for (ServicePopupBuilder builder : ServicePopupBuilders()) builder(root, gm);
  return gm;
}
