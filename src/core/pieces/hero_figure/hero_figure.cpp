/*
 * Turns a hero template into the plain values a figure is drawn from; the overload taking a name
 * loads the template and passes it to the pointer overload, whose null check also covers a failed
 * load.
 */
#include "core/pieces/hero_figure/hero_figure.h"

#include "engine/resources.h"
#include "engine/style.h"
#include "heroes/card_character.h"

std::optional<HeroFigureLook> LookOfHeroFigure(const CardCharacter* hero) {
  if (!hero || hero->charPrefab.empty()) return std::nullopt;
  HeroFigureLook look;
  look.figureName = hero->charPrefab;
  look.heroName = hero->name;
  // A nameless template takes its initials from charPrefab, which the check above has shown to be
  // non-empty.
  look.initials = engine::PlaceholderFor(hero->name.empty() ? hero->charPrefab : hero->name).label;
  look.color = engine::style::ElementColor(static_cast<int>(hero->element));
  look.picture = hero->artwork;
  return look;
}

std::optional<HeroFigureLook> LookOfHeroFigure(const std::string& heroName) {
  if (heroName.empty()) return std::nullopt;
  auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + heroName);
  return LookOfHeroFigure(hero.get());
}
