/*
 * Builds the formation screen: a vertical wheel of hero cards, a row for the party, three sort
 * tabs, a Ready button and a hidden pick popup. No hero is placed here; the builders hand their
 * widgets and card factories to PartySelectManager, which also takes the clicks. Drags on the
 * wheel go to its scroll manager and then to the screen, while WheelSelectionPoint reports the
 * cards that enter or leave a fixed point. The wheel is built before the screen component, and the
 * screen before the widgets that bind to it.
 */
#include "heroes/formation/formation_scene.h"

#include "core/pieces/lists/scroll_list_helpers.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/back.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/formation/party_select_popup_script.h"
#include "heroes/formation/wheel_selection_point.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"
#include "heroes/pieces/party_slot/party_slot.h"

namespace style = engine::style;
namespace paths = formation_paths;
using engine::GameObject;
using engine::Rect;

namespace {

// The wheel: 730 wide as its spacers, its cards 600 x 128 down the middle. The selection point lies on the
// first card while the wheel is at its top, just under the top spacer.
constexpr Rect kWheel{275, 276, 730, 348};
constexpr float kWheelCardW = 600, kWheelCardH = 128, kWheelSpacing = 16;
constexpr float kTopSpacer = 133;
// Works out to x = 275 + 365 = 640 and y = 276 + 133 + 64 = 473. It is computed from the constants
// and not measured from the laid-out wheel, so the top spacer's real height has to agree with
// kTopSpacer.
constexpr engine::Vec2 kSelectionPoint{kWheel.x + kWheel.w / 2, kWheel.y + kTopSpacer + kWheelCardH / 2};
constexpr float kPartySpacing = 16;

using engine::Bind;

// Given to the screen as heroFormationIconPrefab, so it must build a complete card from nothing
// but a parent. Name, level and pictures stay empty here; the widgets are handed to
// HeroFormationIconScript through its fields, and a field left unset would leave that part of the
// card out of the script's reach.
GameObject* BuildWheelCard(GameObject* parent) {
  constexpr float w = kWheelCardW, h = kWheelCardH;
  GameObject* card = GameObject::Create("Hero", parent);
  card->rect = {0, 0, w, h};
  auto* icon = card->AddComponent<HeroFormationIconScript>();
  icon->rareSprite = style::kRarityRare;
  icon->epicSprite = style::kRarityEpic;
  icon->legendarySprite = style::kRarityLegendary;
  engine::Ref<HeroFormationIconScript> self(icon);
  Bind(card->AddComponent<engine::Button>(), self, [](HeroFormationIconScript& s) { s.OnPointerClick(); });

  engine::Image* frame = style::MakePanel(card, "Frame", {0, 0, w, h});
  frame->borderWidth = 3;
  frame->borderColor = style::kRarityRare;
  icon->BackgroundImage = frame;
  engine::Image* portrait = style::MakeShape(card, "Portrait", {12, 12, 104, 104}, style::kNoElement);
  portrait->cornerRadius = 4;
  engine::Image* art = style::MakeImage(portrait->gameObject(), "Artwork", {0, 0, 104, 104}, "");
  // The artwork keeps its proportions inside the 104 x 104 square, so a picture that is not square
  // leaves the portrait shape behind it visible at two edges.
  art->preserveAspect = true;
  icon->heroImage = art;

  icon->nameText = style::MakeText(card, paths::kWheelName, {132, 12, 300, 32}, "", style::kHeadingSize,
                                   style::kTextPrimary, engine::TextAlign::Left, true);
  icon->nameText->minFontSize = style::kSmallSize;
  style::MakeText(card, "LevelCaption", {132, 52, 36, 26}, "Lv.", style::kSmallSize, style::kTextSecondary);
  icon->levelText = style::MakeText(card, paths::kWheelLevel, {168, 50, 64, 28}, "", style::kBodySize,
                                    style::kTextPrimary, engine::TextAlign::Left, true);
  icon->elementImage = style::MakeImage(card, "Element", {244, 50, 28, 28}, "");
  icon->typeImage = style::MakeImage(card, "Class", {280, 50, 28, 28}, "");
  icon->starsList = hero_widgets::MakeStarRow(card, "Stars", {132, 90, 130, 22}, false, 20).stars;

  engine::Image* inParty = style::MakeImage(card, paths::kWheelInParty, {330, 50, 110, 28}, "", style::kPositive);
  // Half the badge's height of 28, which makes its ends fully round.
  inParty->cornerRadius = 14;
  style::MakeText(inParty->gameObject(), "Text", {0, 0, 110, 28}, "In party", style::kSmallSize,
                  style::ReadableTextOn(style::kPositive), engine::TextAlign::Center, true);
  inParty->gameObject()->SetActive(false);
  icon->EquippedGO = inParty->gameObject();

  // The shade of a card not under the selection point; the add button lies above it.
  engine::Image* shade = style::MakeShape(card, paths::kWheelOverlay, {0, 0, w, h}, {0, 0, 0, 0.5f});
  shade->cornerRadius = style::kCornerRadius;
  icon->overlay = shade;

  // With a card of 600 x 128 the button lies at x 464 and y 42: it ends 16 short of the right edge
  // and has 42 above and below.
  engine::Button* add = style::MakeButton(card, paths::kWheelAdd, {w - 136, (h - 44) / 2, 120, 44}, "Add");
  add->gameObject()->GetComponent<engine::Image>()->borderWidth = 2;
  icon->AddBackgroundImage = add->gameObject()->GetComponent<engine::Image>();
  Bind(add, icon, [](HeroFormationIconScript& s) { s.AddButtonClicked(); });
  add->gameObject()->SetActive(false);
  icon->addButtonGO = add->gameObject();
  return card;
}


// A sort tab: a flat button whose caption colour marks the selected one, its direction arrow at its right end.
engine::Button* MakeTab(GameObject* tabs, const char* name, float x, engine::Ref<engine::Text>& caption,
                        engine::Ref<GameObject>& arrow) {
  // The name serves as both the object's name and its caption. The caption and arrow parameters
  // are outputs: the caller's references are set to this tab's own text and arrow before the
  // button is returned.
  engine::Button* tab = style::MakeButton(tabs, name, {x, 0, 150, 44}, name, style::ButtonKind::Secondary);
  // Relies on MakeButton keeping its caption in a child named "Text"; the result of Find is used
  // without a check.
  caption = tab->gameObject()->Find("Text")->GetComponent<engine::Text>();
  arrow = style::MakeText(tab->gameObject(), "Arrow", {118, 0, 28, 44}, "", style::kBodySize, style::kTextPrimary,
                          engine::TextAlign::Center)
              ->gameObject();
  return tab;
}

// The layout group sets the children side by side, so callers add them in display order. The row
// itself neither scrolls nor wraps, and its rect has to be wide enough for what it will hold.
GameObject* MakeRow(GameObject* parent, const char* name, Rect r, float spacing) {
  GameObject* row = GameObject::Create(name, parent);
  row->rect = r;
  row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = spacing;
  return row;
}

// The pick popup, hidden until a selected member's info button opens it; it fills itself when first shown.
GameObject* BuildPickPopup(PartySelectManager* screen) {
  GameObject* canvas = style::MakeCanvas("FormationPopups", hero_widgets::kHeroPopupsSortingOrder);
  const Rect r{140, 40, 1000, 640};
  engine::Image* panel = style::MakePopup(canvas, "CharactersPanelPopup", r);
  GameObject* p = panel->gameObject();
  style::MakeText(p, "Title", {24, 16, 600, 36}, "Pick your party", style::kHeadingSize, style::kTextPrimary,
                  engine::TextAlign::Left, true);
  style::MakeText(p, "Hint", {24, 52, 700, 22}, "Click a hero to add or remove them, up to five.", style::kSmallSize,
                  style::kTextSecondary);
  auto* popup = p->AddComponent<PartySelectPopupScript>();
  popup->characterPrefab = CharacterIconPrefab();
  style::MakeText(p, "PartyCaption", {24, 84, 300, 22}, "Party", style::kBodySize, style::kTextSecondary);
  popup->PartyGridPanel = MakeRow(p, "Members", {24, 110, r.w - 48, style::kHeroCardSize.y}, 12);
  style::MakeText(p, "HeroesCaption", {24, 264, 300, 22}, "All heroes", style::kBodySize, style::kTextSecondary);
  // The height is 640 - 290 - 76 = 274, so the grid ends at 564 and leaves 12 above the Done
  // button, which starts at 576.
  popup->InventoryGridPanel =
      hero_widgets::MakeCardGrid(p, "Heroes", {24, 290, r.w - 48, r.h - 290 - 76}, style::kHeroCardSize);
  engine::Button* close = style::MakeButton(p, "Close", {r.w - 184, r.h - 64, 160, 44}, "Done");
  // Done calls the screen and not the popup's own script, so closing goes through
  // PartySelectManager; the back control below is given this same button.
  Bind(close, screen, [](PartySelectManager& s) { s.CloseCharactersPopup(); });
  p->parent()->AddComponent<engine::BackControl>()->control = close;
  // The panel's parent, not the panel, is switched off, carries the back control and is returned.
  // Whoever shows the popup must activate that same object, or the panel stays hidden beneath an
  // inactive parent.
  p->parent()->SetActive(false);
  return p->parent();
}

}  // namespace

PartySelectManager* BuildFormationScene() {
  BuildSceneServices();
  GameObject* canvas = style::MakeCanvas("Canvas");
  engine::Image* background = style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  const Rect content = style::kContentArea;

  // The wheel first, so its scroll manager has started when the screen fills it.
  engine::ScrollView* wheel = style::MakeScrollView(canvas, "Wheel", kWheel, true, kWheelSpacing);
  GameObject* wheelContent = wheel->content.get();
  // Centres the cards across the wheel: 600 wide in 730 leaves 65 on either side.
  wheelContent->GetComponent<engine::VerticalLayoutGroup>()->childAlignment = engine::ChildAlignment::UpperCenter;
  auto* scroll = wheel->gameObject()->AddComponent<ScrollRectManager>();
  scroll->panel = wheelContent;

  auto* screen = canvas->AddComponent<PartySelectManager>();
  engine::Ref<PartySelectManager> self(screen);
  engine::Ref<ScrollRectManager> scrollRef(scroll);
  screen->wheelScrollRect = wheel;
  screen->scrollRectManager = scroll;
  // The scroll manager, the screen and the selection point all share this one content object, so
  // the cards the screen adds to it are the ones that scroll and are tested against the point.
  screen->CharacterIconPanel = wheelContent;
  screen->heroFormationIconPrefab = BuildWheelCard;
  // The scroll manager hears of the drag before the screen does, here and at the end of a drag.
  // Each reference is tested by itself, so one that is gone does not keep the other from being
  // told.
  wheel->onBeginDrag.AddListener([self, scrollRef](GameObject*) {
    if (scrollRef) scrollRef->StartDrag();
    if (self) self->StartDragScrollRest();
  });
  wheel->onEndDrag.AddListener([self, scrollRef](GameObject*) {
    if (scrollRef) scrollRef->EndDrag();
    if (self) self->EndDragScrollRect();
  });
  engine::Bind(background->gameObject()->AddComponent<engine::Blocker>()->onPointerClick, self,
               &PartySelectManager::BackgroundClicked);
  // Going back does the same as pressing Ready, so leaving the screen has one path through
  // ReadyClicked.
  canvas->AddComponent<engine::ScreenBack>()->onBack = [self] {
    if (self) self->ReadyClicked();
  };

  // The selection point, marked by a pointer on either side of the wheel; a card crossing it is hovered.
  GameObject* point = GameObject::Create("SelectionPoint", canvas);
  // The strip is centred on the selection point's height, from 451 to 495, and reaches 40 past the
  // wheel on each side. The right pointer starts at 774 and is 36 wide, so it ends flush with the
  // strip's width of 810.
  point->rect = {kWheel.x - 40, kSelectionPoint.y - 22, kWheel.w + 80, 44};
  style::MakeText(point, "Left", {0, 0, 36, 44}, "\xE2\x96\xB6", style::kHeadingSize, style::kWarning,
                  engine::TextAlign::Center);
  style::MakeText(point, "Right", {kWheel.w + 44, 0, 36, 44}, "\xE2\x97\x80", style::kHeadingSize, style::kWarning,
                  engine::TextAlign::Center);
  screen->wheelColliderGO = point;
  auto* selection = wheel->gameObject()->AddComponent<WheelSelectionPoint>();
  selection->content = wheelContent;
  selection->point = kSelectionPoint;
  engine::Ref<GameObject> pointRef(point);
  // Anything in the wheel without a HeroFormationIconScript, such as a spacer, is passed over.
  // Entering also hands the card the marker object, the same one the screen holds as
  // wheelColliderGO.
  selection->collisionEnter.AddListener([pointRef](GameObject* g) {
    if (auto* icon = g->GetComponent<HeroFormationIconScript>()) icon->OnCollisionEnter(pointRef.get());
  });
  selection->collisionExit.AddListener([](GameObject* g) {
    if (auto* icon = g->GetComponent<HeroFormationIconScript>()) icon->OnCollisionExit();
  });

  style::MakeText(canvas, "Title", {content.x, content.y + 8, 260, 44}, "Formation", style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  GameObject* tabs = GameObject::Create("Tabs", canvas);
  // Three tabs of 150 with two gaps of 12 make the width of 474, which gives the offsets 0, 162
  // and 324 below; another tab needs both changed.
  tabs->rect = {content.x + 296, content.y + 8, 474, 44};
  Bind(MakeTab(tabs, "Level", 0, screen->levelTabText, screen->levelAscendingGO), screen,
       [](PartySelectManager& s) { s.TabClickedLevel(); });
  Bind(MakeTab(tabs, "Name", 162, screen->nameTabText, screen->nameAscendingGO), screen,
       [](PartySelectManager& s) { s.TabClickedName(); });
  Bind(MakeTab(tabs, "Rarity", 324, screen->rarityTabText, screen->rarityAscendingGO), screen,
       [](PartySelectManager& s) { s.TabClickedRarity(); });
  Bind(style::MakeButton(canvas, "Ready", {content.x + content.w - 160, content.y + 8, 160, 44}, "Ready"), screen,
       [](PartySelectManager& s) { s.ReadyClicked(); });

  // Five cards and the four gaps between them, matching the party limit of five named in the
  // popup's hint. The row is then centred on the canvas.
  const float rowW = 5 * style::kHeroCardSize.x + 4 * kPartySpacing;
  screen->PartyGridPanel =
      MakeRow(canvas, "Party", {(style::kCanvasWidth - rowW) / 2, content.y + 64, rowW, style::kHeroCardSize.y},
              kPartySpacing);
  // Party icons are built with the selection mark and party slot options, while the pick popup
  // uses the factory's defaults for its own.
  screen->characterPartyPrefab = CharacterIconPrefab({.selectionMark = true, .partySlot = true});
  screen->addCharacterPrefab = BuildEmptySlot;

  // Built after the screen component because the popup's Done button binds to it.
  screen->CharactersPanelPopup = BuildPickPopup(screen);
  BuildBottomMenu();
  return screen;
}
