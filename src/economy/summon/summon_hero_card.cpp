/*
 * Builds a hero card as a small tree of named children and later fills it from a hero. Make lays
 * out the frame, portrait and texts with empty content; Show finds the children again by the same
 * names, so the names and their nesting are what ties the two together.
 */
#include "economy/summon/summon_hero_card.h"

#include "engine/resources.h"
#include "engine/style.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"

namespace summon_hero_card {

using namespace engine;

GameObject* Make(GameObject* parent, std::string name) {
  const Vec2 size = style::kHeroCardSize;
  GameObject* card = GameObject::Create(std::move(name), parent);
  card->rect = Rect{0, 0, size.x, size.y};
  Image* frame = card->AddComponent<Image>(style::kPanel);
  frame->cornerRadius = style::kCornerRadius;
  frame->borderWidth = 3;
  frame->borderColor = style::kRarityRare;
  Image* portrait = style::MakeImage(card, kPortrait, Rect{8, 22, size.x - 16, 84}, "", style::kNoElement);
  portrait->cornerRadius = style::kCornerRadius / 2;
  // The artwork is a child of the portrait, which is why its path has two parts. It keeps its
  // proportions, so the element colour behind it can show at the sides.
  style::MakeImage(portrait->gameObject(), "Artwork", Rect{0, 0, size.x - 16, 84}, "")->preserveAspect = true;
  style::MakeText(card, kStars, Rect{0, 2, size.x, 18}, "", style::kSmallSize, style::kWarning, TextAlign::Center);
  style::MakeText(card, kLevel, Rect{6, 104, size.x - 12, 18}, "", style::kSmallSize, style::kTextSecondary);
  MakeNameStrip(card, style::kTextPrimary);
  return card;
}

void Show(GameObject* card, const CharacterCardInstance& hero) {
  if (!card) return;
  // A hero without a template is still drawn, with the colour of ElementType::None.
  const CardCharacter* t = hero.cardTemplate.get();
  if (auto* frame = card->GetComponent<Image>()) frame->borderColor = style::HeroRarityColor(hero.rarity);
  if (auto* portrait = card->FindPath(kPortrait)) {
    if (auto* img = portrait->GetComponent<Image>())
      img->color = style::ElementColor(t ? static_cast<int>(t->element) : static_cast<int>(ElementType::None));
  }
  if (auto* art = card->FindPath(kArtwork)) art->GetComponent<Image>()->sprite = hero.GetArtwork();
  card->FindPath(kName)->GetComponent<Text>()->text = hero.cardName;
  card->FindPath(kLevel)->GetComponent<Text>()->text = "Lv " + std::to_string(hero.level);
  std::string stars;
  // One three-byte character for each star: 4 stars give 12 bytes, and 0 gives an empty text.
  for (int i = 0; i < hero.stars; ++i) stars += "\xE2\x98\x85";  // a black star
  card->FindPath(kStars)->GetComponent<Text>()->text = stars;
}

}  // namespace summon_hero_card
