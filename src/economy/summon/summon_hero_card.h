#pragma once
// The face-up card of a summoned hero: a frame in the rarity colour, the hero's picture (the template's
// artwork), the name, level and stars. It stands in for the shared hero icon until the hero screens bring
// theirs; the reveal only calls these two functions.
#include <string>

#include "engine/object.h"

class CharacterCardInstance;

namespace summon_hero_card {

// Object names under the card.
inline constexpr const char* kPortrait = "Portrait";
inline constexpr const char* kArtwork = "Portrait/Artwork";
inline constexpr const char* kName = "Name";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kStars = "Stars";

// An empty card of the hero card size under parent.
engine::GameObject* Make(engine::GameObject* parent, std::string name);
// Shows the hero on a card made by Make.
void Show(engine::GameObject* card, const CharacterCardInstance& hero);

}  // namespace summon_hero_card
