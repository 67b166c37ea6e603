#pragma once
// The hero catalogue: the fixed hero template names by rarity, read by the hero album, the star-shard sprite
// lookup, the awaken rules, the star shard screen and the gem shop; each name is a template under
// "CardCharacters/". The fodder heroes (SilverCharacter, GoldCharacter, RainbowCharacter) are in none of them.
#include <string>
#include <vector>

struct HeroCatalogue {
  static const std::vector<std::string> listOfLegendaryEventHeroes;  // empty
  static const std::vector<std::string> listOfLegendaryHeroes;
  static const std::vector<std::string> listOfDLLegendaryHeroes;  // dark-light legendaries
  static const std::vector<std::string> listOfEpicHeroes;
  static const std::vector<std::string> listOfRareHeroes;
};
