#pragma once
// The hero catalogue: the fixed lists of hero template names by rarity, read by the hero album, the star-shard
// sprite lookup, the awaken popup, the star shard screen and the gem shop. Each name is a template under
// "CardCharacters/". The fodder heroes (SilverCharacter, GoldCharacter, RainbowCharacter) are in none of them.
#include <string>
#include <vector>

#include "engine/object.h"

class HeroAlbumScript : public engine::Component {
 public:
  static const std::vector<std::string> listOfLegendaryEventHeroes;  // empty
  static const std::vector<std::string> listOfLegendaryHeroes;
  static const std::vector<std::string> listOfDLLegendaryHeroes;  // dark-light legendaries
  static const std::vector<std::string> listOfEpicHeroes;
  static const std::vector<std::string> listOfRareHeroes;
};
