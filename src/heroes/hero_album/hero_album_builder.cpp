/*
 * Builds the scene's object tree in code and hands the widgets to the scripts that fill them. The
 * small builders for cards and rows are not run here: they are stored as prefabs, which
 * HeroAlbumScript::Start and HeroAlbumHeroPopupScript::Show instantiate later. Most texts and
 * sprites therefore start empty. The object names given here make up the paths in
 * hero_album_paths, so a renamed object needs its path changed too.
 */
#include "heroes/hero_album/hero_album_builder.h"

#include <string>

#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/back.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace style = engine::style;
namespace paths = hero_album_paths;
using engine::GameObject;
using engine::Rect;
using engine::TextAlign;

namespace {

constexpr float kRowWidth = 560;
constexpr float kRowHeight = 36;

// The prefab for one hero's card. It is built blank, and HeroAlbumScript::Start then renames it
// after its hero, sets the template and calls RefreshUI.
GameObject* BuildCard(GameObject* parent) {
  const engine::Vec2 size = style::kHeroCardSize;
  GameObject* card = GameObject::Create("AlbumCard", parent);
  card->rect = {0, 0, size.x, size.y};
  auto* script = card->AddComponent<HeroAlbumCardScript>();
  engine::Ref<HeroAlbumCardScript> self(script);
  Bind(card->AddComponent<engine::Button>(), self, [](HeroAlbumCardScript& s) { s.OnPointerClick(); });
  engine::Image* frame = style::MakePanel(card, "Frame", {0, 0, size.x, size.y});
  frame->borderWidth = 3;
  // The starting colour, which RefreshUI replaces for rarity 4 and 5; a card of another rarity
  // keeps it.
  frame->borderColor = style::kRarityRare;
  script->rarityColorImage = frame;
  script->artworkImage = style::MakeImage(card, "Artwork", {8, 22, size.x - 16, 84}, "");
  script->artworkImage->preserveAspect = true;
  script->elementImage = style::MakeImage(card, "Element", {4, 4, 20, 20}, "");
  // Mirrors the element icon: 24 from the right edge less the width of 20 leaves the same margin
  // of 4.
  script->characterClassImage = style::MakeImage(card, "Class", {size.x - 24, 4, 20, 20}, "");
  script->nameText = MakeNameStrip(card, style::kTextPrimary);
  // Covers the whole card and is added after the other children. RefreshUI shows or hides it
  // depending on whether the hero was acquired.
  script->dim = style::MakeShape(card, paths::kCardDim, {0, 0, size.x, size.y}, {0, 0, 0, 0.6f});
  script->dim->cornerRadius = style::kCornerRadius;
  return card;
}

// A row of the album hero popup: stars with their mark, attack, health.
engine::Text* RowText(GameObject* row, const char* name, float x, float w, bool bold) {
  return style::MakeText(row, name, {x, 0, w, kRowHeight}, "", style::kBodySize, style::kTextPrimary,
                         TextAlign::Left, bold);
}

// One prefab serves both the rows per star count and the fully boosted row; the StarStatsScript
// method called on it decides which star is seen.
GameObject* BuildStarRow(GameObject* parent) {
  GameObject* row = GameObject::Create("StarRow", parent);
  row->rect = {0, 0, kRowWidth, kRowHeight};
  auto* s = row->AddComponent<StarStatsScript>();
  s->starsText = RowText(row, paths::kRowStars, 36, 60, true);
  // Both stars take the same place, since one of them is hidden whenever the row is filled. They
  // end at 8 + 20 = 28, leaving a gap of 8 before the number at 36.
  engine::Image* gold = style::MakeStar(row, paths::kRowGoldStar, {8, 8, 20, 20});
  engine::Image* rainbow = style::MakeStar(row, paths::kRowRainbowStar, {8, 8, 20, 20}, style::kRainbowStarSprite);
  s->goldStar = gold->gameObject();
  s->rainbowStar = rainbow->gameObject();
  s->attackText = RowText(row, paths::kRowAttack, 120, 200, false);
  s->healthText = RowText(row, paths::kRowHealth, 340, 200, false);
  return row;
}

// The attack and health columns start at 120 and 340, as in BuildStarRow, so the captions stand
// over their numbers; move them together. Those two captions are empty until
// HeroAlbumMainStatsPrefab::Start writes them, while "Stars" is fixed here.
GameObject* BuildHeaderRow(GameObject* parent) {
  GameObject* row = GameObject::Create("Header", parent);
  row->rect = {0, 0, kRowWidth, kRowHeight};
  auto* h = row->AddComponent<HeroAlbumMainStatsPrefab>();
  style::MakeText(row, paths::kRowStars, {8, 0, 100, kRowHeight}, "Stars", style::kSmallSize, style::kTextSecondary);
  h->attackText = style::MakeText(row, paths::kRowAttack, {120, 0, 200, kRowHeight}, "", style::kSmallSize,
                                  style::kTextSecondary);
  h->healthText = style::MakeText(row, paths::kRowHealth, {340, 0, 200, kRowHeight}, "", style::kSmallSize,
                                  style::kTextSecondary);
  return row;
}

GameObject* BuildBoostedHeader(GameObject* parent) {
  GameObject* row = BuildHeaderRow(parent);
  // This name lasts until Show adds the row and gives it its row number.
  row->SetName("BoostedHeader");
  row->SetActive(false);  // shown when added
  return row;
}

// The popup script sits on the canvas and not on the part it hides. Toggling the popup therefore
// leaves the script's own object active, and it can still be found through Instance and asked to
// show the next hero.
HeroAlbumHeroPopupScript* BuildPopup() {
  GameObject* canvas = style::MakeCanvas("AlbumPopup", hero_widgets::kHeroPopupsSortingOrder);
  constexpr Rect kRect{260, 60, 760, 600};
  GameObject* panel = style::MakePopup(canvas, "HeroPopup", kRect)->gameObject();
  // MakePopup's panel lies inside a root object, and it is this root that is shown and hidden, so
  // everything MakePopup put under it goes along with the panel.
  GameObject* root = panel->parent();
  auto* popup = canvas->AddComponent<HeroAlbumHeroPopupScript>();
  popup->EnemyStatsPopupGO = root;
  popup->heroImage = style::MakeImage(panel, "Artwork", {24, 24, 140, 160}, "");
  popup->heroImage->preserveAspect = true;
  popup->nameText = style::MakeText(panel, "Name", {184, 24, 420, 40}, "", style::kTitleSize, style::kTextPrimary,
                                    TextAlign::Left, true);
  popup->elementImage = style::MakeImage(panel, "Element", {184, 76, 28, 28}, "");
  popup->attackTypeImage = style::MakeImage(panel, "Class", {220, 76, 28, 28}, "");
  engine::Button* close = style::MakeButton(panel, "Close", {kRect.w - 72, 16, 56, 44}, "X",
                                            style::ButtonKind::Secondary);
  engine::Ref<HeroAlbumHeroPopupScript> self(popup);
  Bind(close, self, [](HeroAlbumHeroPopupScript& s) { s.ToggleEnemyStatsPopUp(); });
  root->AddComponent<engine::BackControl>()->control = close;
  GameObject* rows = GameObject::Create("Rows", panel);
  // Centred in the panel: (760 - 560) / 2 = 100. With five star counts there are eight rows,
  // counting both headers and the boosted row, and they need 8 * 36 + 7 * 4 = 316 of the 320 in
  // height.
  rows->rect = {100, 200, kRowWidth, 320};
  rows->AddComponent<engine::VerticalLayoutGroup>()->spacing = 4;
  popup->statsHolder = rows;
  popup->fullyUpgradedText = style::MakeText(panel, "FullyBoosted", {100, kRect.h - 56, kRowWidth, 32}, "",
                                             style::kSmallSize, style::kTextSecondary);
  // The builder functions themselves are assigned, without being called; Show makes fresh rows
  // from them for the hero it is given.
  popup->statsPrefab = BuildStarRow;
  popup->mainStatsPrefab = BuildHeaderRow;
  popup->unleashedMainStats = BuildBoostedHeader;
  return popup;
}

// A group: its completion line over a grid of cards, growing with them.
GameObject* BuildGroup(GameObject* parent, const char* name, float width, engine::Ref<engine::Text>& line) {
  GameObject* group = GameObject::Create(name, parent);
  // The height starts at zero because the fitter sets it from the contents. The cards object below
  // does the same, so more cards make the grid taller and the grid makes the group taller.
  group->rect = {0, 0, width, 0};
  group->AddComponent<engine::VerticalLayoutGroup>()->spacing = 8;
  group->AddComponent<engine::ContentSizeFitter>()->fitHeight = true;
  // Returned through the reference parameter, since the return value is already taken by the cards
  // object that the album fills.
  line = style::MakeText(group, "Completion", {0, 0, width, 32}, "", style::kHeadingSize, style::kTextPrimary,
                         TextAlign::Left, true);
  GameObject* cards = GameObject::Create("Cards", group);
  cards->rect = {0, 0, width, 0};
  auto* grid = cards->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = style::kHeroCardSize;
  grid->spacing = {12, 12};
  cards->AddComponent<engine::ContentSizeFitter>()->fitHeight = true;
  return cards;
}

}  // namespace

HeroAlbumScript* BuildHeroAlbumScene() {
  BuildSceneServices();
  BuildPopup();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  auto* album = canvas->AddComponent<HeroAlbumScript>();
  const Rect content = style::kContentArea;
  engine::Button* back = hero_widgets::MakeBackAndTitle(canvas, "Hero Album");
  engine::Ref<HeroAlbumScript> self(album);
  Bind(back, self, [](HeroAlbumScript& s) { s.BackButtonClicked(); });
  // Leads to the same method as the back button. The lambda can outlive the album, hence the test
  // of self before the call.
  canvas->AddComponent<engine::ScreenBack>()->onBack = [self] {
    if (self) self->BackButtonClicked();
  };
  // Starts 64 below the top of the content area to clear the title, and ends 8 above its bottom,
  // as 64 + (h - 72) = h - 8.
  engine::ScrollView* groups =
      style::MakeScrollView(canvas, "Groups", {content.x, content.y + 64, content.w, content.h - 72}, true, 24);
  GameObject* list = groups->content.get();
  const float width = content.w - 16;
  // The LegendaryEvent fields carry the dark-light group: HeroAlbumScript::Start fills this holder
  // from listOfDLLegendaryHeroes. The groups stand in the list in the order of these calls.
  album->LegendaryEventCardsHolder = BuildGroup(list, "DarkLight", width, album->LegendaryEventPercentage);
  album->LegendaryCardsHolder = BuildGroup(list, "Legendary", width, album->LegendaryPercentage);
  album->EpicCardsHolder = BuildGroup(list, "Epic", width, album->EpicPercentage);
  album->RareCardsHolder = BuildGroup(list, "Rare", width, album->RarePercentage);
  album->HeroAlbumCardPrefab = BuildCard;
  BuildBottomMenu();
  return album;
}
