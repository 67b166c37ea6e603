#pragma once
// What a new account starts with: two heroes, their album entries, two plain items, and the guided tutorial
// party (strong heroes lent for the tutorial, never owned).
#include <memory>
#include <string>
#include <vector>

#include "core/player_script.h"

class NewPlayerScript {
 public:
  NewPlayerScript() = delete;

  // "EarthKnight" and "FireWarrior", in that order.
  static CharacterCardList GetStartingCards();
  static StringSet GetStartingAlbumCards();
  // Two random items of rarity Normal.
  static InventoryItemList GetStartingItems();
  // "Wendel", "Saber of Light", "Quorl", "Fenko" and "Vellamy" at level 50, 5 stars, 3 unleashed stars, with
  // their stats worked out for that level. Not added to the owned heroes.
  static CharacterCardList GetTutorialPartyCards();
};
