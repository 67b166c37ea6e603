/*
 * Builds the hero card's object tree in code and connects it to the CharacterIconScript on the
 * card's root. The chosen parts are captured in a prefab, and placing a card runs that prefab,
 * numbers the card's name and hands over its hero. Building only creates empty or hidden widgets
 * and stores references to them in the script; the hero's own values arrive when the script draws.
 * The hero therefore has to be set before the card starts.
 */
#include "heroes/pieces/character_icon/character_icon_builder.h"

#include <string>
#include <utility>

#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace style = engine::style;
namespace paths = character_icon_paths;
using engine::GameObject;
using engine::Rect;

namespace {

constexpr float kW = style::kHeroCardSize.x;
constexpr float kH = style::kHeroCardSize.y;

// Optional parts are built only when their flag is set; otherwise the script's reference stays
// null, and the script tests for that before it uses the part.
GameObject* BuildIcon(GameObject* parent, CharacterIconParts parts) {
  GameObject* card = GameObject::Create(paths::kCard, parent);
  card->rect = {0, 0, kW, kH};
  auto* icon = card->AddComponent<CharacterIconScript>();
  // One reference serves every handler bound below: the lambdas capture nothing and receive the
  // script as their argument.
  engine::Ref<CharacterIconScript> self(icon);
  Bind(card->AddComponent<engine::Button>(), self, [](CharacterIconScript& s) { s.OnPointerClick(); });

  // This border is the look a card keeps unless its hero has rarity 4 or 5, since drawing changes
  // the frame for those two alone.
  engine::Image* frame = style::MakePanel(card, paths::kFrame, {0, 0, kW, kH});
  frame->borderWidth = 3;
  frame->borderColor = style::kRarityRare;
  icon->rarityColorImage = frame;

  // The portrait: the artwork over the element colour, which the drawing sets.
  engine::Image* portrait = style::MakeShape(card, "Portrait", {8, 22, kW - 16, 84}, style::kNoElement);
  portrait->cornerRadius = 4;
  icon->portraitImage = portrait;
  // The artwork is a child of the portrait, so its rect starts at 0, 0 and repeats the portrait's
  // size, 96 x 84 on a 112-wide card.
  engine::Image* art = style::MakeImage(portrait->gameObject(), "Artwork", {0, 0, kW - 16, 84}, "");
  art->preserveAspect = true;
  icon->artworkImage = art;

  auto stars = hero_widgets::MakeStarRow(card, paths::kStars, {12, 5, kW - 24, 14}, true, 14);
  icon->starsList = stars.stars;
  icon->unleashedStarsList = stars.unleashed;

  // The level and XP row between the portrait and the name strip.
  icon->lvlNumber = style::MakeText(card, paths::kLevel, {8, 104, 44, 18}, "", style::kSmallSize,
                                    style::kTextPrimary, engine::TextAlign::Left, true);
  if (parts.name) icon->nameText = MakeNameStrip(card, style::kTextSecondary);
  if (parts.badges) {
    icon->elementImage = style::MakeImage(card, paths::kElement, {4, 22, 20, 20}, "");
    icon->characterClassImage = style::MakeImage(card, paths::kClass, {kW - 24, 22, 20, 20}, "");
  }
  // The bar starts at x 52, where the level text ends (8 + 44), and is 112 - 60 = 52 wide, so it
  // stops at 104, in line with the portrait's right edge. Its maximum is 100 because drawing feeds
  // it a percentage.
  if (parts.xpBar) {
    icon->xpSlider = style::MakeBar(card, paths::kXPBar, {52, 107, kW - 60, 4}, style::kPositive, 100);
    icon->xpSlider->interactable = false;
    icon->xpNumberText = style::MakeText(card, paths::kXPText, {52, 110, kW - 60, 12}, "", 10,
                                         style::kTextSecondary, engine::TextAlign::Right);
  }
  // The lock and party marks as pictures; the lock is the one the item tiles show.
  icon->lockImage = style::MakeImage(card, paths::kLock, {kW - 28, 82, 24, 24}, "icons/Lock")->gameObject();
  icon->lockImage->SetActive(false);
  // On a 112-wide card the party mark spans x 58 to 82 and the lock 84 to 108, so both fit side by
  // side when a hero is locked and in the party.
  icon->partyImage = style::MakeImage(card, paths::kParty, {kW - 54, 82, 24, 24}, "icons/Party")->gameObject();
  icon->partyImage->SetActive(false);

  if (parts.selectionMark) {
    engine::Image* mark = style::MakeImage(card, paths::kSelected, {0, 0, kW, kH}, "", {0.36f, 0.82f, 0.48f, 0.3f});
    mark->cornerRadius = style::kCornerRadius;
    mark->borderColor = style::kPositive;
    mark->borderWidth = 4;
    // On a plate: the tint lets the portrait show through, and light text does not read on a light portrait.
    engine::Image* plate = style::MakeImage(mark->gameObject(), "Plate", {8, 56, kW - 16, 24}, "", style::kBackground);
    plate->cornerRadius = style::kCornerRadius / 2;
    style::MakeText(plate->gameObject(), "Text", {0, 0, kW - 16, 24}, "Picked", style::kBodySize, style::kTextPrimary,
                    engine::TextAlign::Center, true);
    // Has to start inactive: the mark's active flag is the selection state itself, which
    // IsSelected reads.
    mark->gameObject()->SetActive(false);
    icon->selectedImage = mark->gameObject();
  }
  // The panel lies outside the card's own rect, from y 148 on a 144-high card. Its two buttons are
  // 56 - 2 = 54 wide each, at x 0 and 58, which leaves a gap of 4.
  if (parts.partySlot) {
    GameObject* panel = GameObject::Create(paths::kRemoveAndInfo, card);
    // Under the card, so that the selected member's level and name stay in sight.
    panel->rect = {0, kH + 4, kW, 44};
    engine::Button* remove = style::MakeButton(panel, "Remove", {0, 0, kW / 2 - 2, 44}, "X", style::ButtonKind::Danger);
    engine::Button* info = style::MakeButton(panel, "Info", {kW / 2 + 2, 0, kW / 2 - 2, 44}, "i");
    Bind(remove, self, [](CharacterIconScript& s) { s.RemoveCharacterCardButtonClicked(); });
    Bind(info, self, [](CharacterIconScript& s) { s.OpenCharactersPopup(); });
    panel->SetActive(false);
    icon->removeAndInfoButtonsPanel = panel;
  }
  // Made for every card whatever its parts, and hidden until EnableSwitchArrow. At 44 wide from x
  // 56 - 22 = 34 it is centred across the card.
  engine::Button* arrows =
      style::MakeButton(card, paths::kSwitchArrows, {kW / 2 - 22, 40, 44, 44}, "<>");  // filled: it lies on a portrait
  Bind(arrows, self, [](CharacterIconScript& s) { s.SwitchButtonClicked(); });
  arrows->gameObject()->SetActive(false);
  icon->switchArrowsGO = arrows->gameObject();
  return card;
}

}  // namespace

engine::Text* MakeNameStrip(GameObject* card, engine::Color colour) {
  engine::Text* name = style::MakeText(card, paths::kName, kNameStrip, "", style::kSmallSize, colour,
                                       engine::TextAlign::Center);
  name->minFontSize = kNameStripSmallestSize;
  return name;
}

// The parts are captured by value, so the prefab stays valid after the caller's argument is gone,
// and each call builds a new card with the same choice.
engine::Prefab CharacterIconPrefab(CharacterIconParts parts) {
  return [parts](GameObject* parent) { return BuildIcon(parent, parts); };
}

// The new card already counts among the parent's children, hence the minus 1: the first child is
// HeroCard0. Other kinds of children count too, and without a parent the number is 0.
CharacterIconScript* PlaceCharacterIcon(const engine::Prefab& prefab, GameObject* parent,
                                        std::shared_ptr<CharacterCardInstance> hero) {
  GameObject* card = engine::Instantiate(prefab, parent);
  // Unique among its siblings, so that a card has a path of its own.
  card->SetName(std::string(paths::kCard) + std::to_string(parent ? parent->childCount() - 1 : 0));
  auto* icon = card->GetComponent<CharacterIconScript>();
  icon->characterCardInstance = std::move(hero);
  return icon;
}
