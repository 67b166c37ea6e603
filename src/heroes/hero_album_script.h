#pragma once
// The hero catalogue and the hero album's controller. The static lists are the fixed hero template names by
// rarity, read by the hero album, the star-shard sprite lookup, the awaken rules, the star shard screen and the
// gem shop; each name is a template under "CardCharacters/". The fodder heroes (SilverCharacter, GoldCharacter,
// RainbowCharacter) are in none of them.
//
// As a component it is the album screen ("HeroAlbumScene"): a card per catalogue hero, dimmed until acquired,
// and a completion line per group. Its screen half is defined with the album screen (hero_album/).
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class HeroAlbumScript : public engine::Component {
 public:
  static const std::vector<std::string> listOfLegendaryEventHeroes;  // empty
  static const std::vector<std::string> listOfLegendaryHeroes;
  static const std::vector<std::string> listOfDLLegendaryHeroes;  // dark-light legendaries
  static const std::vector<std::string> listOfEpicHeroes;
  static const std::vector<std::string> listOfRareHeroes;

  // ---- the album screen ----
  engine::Ref<engine::GameObject> LegendaryCardsHolder, LegendaryEventCardsHolder, EpicCardsHolder, RareCardsHolder;
  engine::Ref<engine::Text> LegendaryPercentage, LegendaryEventPercentage, EpicPercentage, RarePercentage;
  engine::Prefab HeroAlbumCardPrefab;

  // Fills the groups, clears the album's news (saving once), writes the completion lines, and opens the hero a
  // template popup asked for.
  void Start() override;
  void BackButtonClicked();
};
