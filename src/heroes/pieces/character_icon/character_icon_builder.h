#pragma once
// The hero card template: 112 x 144, frame in the rarity colour, the portrait on the element colour, level
// bottom-left, stars along the top, element and class badges in the corners, lock and party badges. Each list
// chooses the optional parts its cards carry. Screens make a template once and place one card per hero.
#include <memory>

#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/pieces/character_icon/character_icon_script.h"

class CharacterCardInstance;

struct CharacterIconParts {
  bool name = true;
  bool xpBar = false;
  bool badges = true;         // element and class
  bool selectionMark = false;  // the material grids mark their picks
  bool partySlot = false;      // remove and info buttons of a party slot
};

// The template for a list.
engine::Prefab CharacterIconPrefab(CharacterIconParts parts = {});

// The strip every hero card names its hero in (this card, the summon reveal's and the album's): one line along the
// card's bottom, inside its 3-wide frame with room for the descenders, at the small size; the longest names
// ("Nameless Berserker") shrink to a size that still reads, never to two lines.
inline constexpr engine::Rect kNameStrip{4, 122, 104, 18};
inline constexpr int kNameStripSmallestSize = 10;
// The strip's text on a card of the hero card size, named "Name".
engine::Text* MakeNameStrip(engine::GameObject* card, engine::Color colour);
// A card from the template for the hero under parent, named "HeroCard<n>" by its place among the parent's
// children when it is made; it draws itself when it starts.
CharacterIconScript* PlaceCharacterIcon(const engine::Prefab& prefab, engine::GameObject* parent,
                                        std::shared_ptr<CharacterCardInstance> hero);

namespace character_icon_paths {
// The card's object and its children, relative to the card.
inline constexpr const char* kCard = "HeroCard";  // followed by its number
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kArtwork = "Portrait/Artwork";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kName = "Name";
inline constexpr const char* kStars = "Stars";  // children Star0..Star4, each with an "Unleashed" mark
inline constexpr const char* kElement = "Element";
inline constexpr const char* kClass = "Class";
inline constexpr const char* kLock = "Lock";
inline constexpr const char* kParty = "Party";
inline constexpr const char* kSelected = "Selected";
inline constexpr const char* kXPBar = "XP";
inline constexpr const char* kXPText = "XPText";
inline constexpr const char* kRemoveAndInfo = "RemoveAndInfo";
inline constexpr const char* kRemove = "RemoveAndInfo/Remove";
inline constexpr const char* kInfo = "RemoveAndInfo/Info";
inline constexpr const char* kSwitchArrows = "SwitchArrows";
}  // namespace character_icon_paths
