#pragma once
// What a hero's figure looks like while no rig art is shipped: the figure named after the template's
// `charPrefab`, showing the template's picture (the one every hero screen shows), or without one a body in the
// hero's element colour carrying the hero's initials. The lobby shows it, the battle screens pose it.
#include <memory>
#include <optional>
#include <string>

#include "engine/render.h"

class CardCharacter;
namespace engine {
struct Sprite;
}

struct HeroFigureLook {
  std::string figureName;  // the template's charPrefab: the figure's object name
  std::string heroName;    // the template's name
  std::string initials;    // "Saber of Light" gives "SoL"
  engine::Color color;     // the element's colour
  std::shared_ptr<const engine::Sprite> picture;  // the template's artwork; null: the initials stand in
};

// Nothing for a missing template or one without a figure name.
std::optional<HeroFigureLook> LookOfHeroFigure(const CardCharacter* hero);
// The figure's look for the hero template named so ("CardCharacters/<name>"); nothing when it is missing.
std::optional<HeroFigureLook> LookOfHeroFigure(const std::string& heroName);
