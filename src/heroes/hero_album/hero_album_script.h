#pragma once
// The hero album's controller ("HeroAlbumScene"): a card per catalogue hero, dimmed until acquired, and a
// completion line per group. It reads the catalogue's lists as its own (HeroAlbumScript::listOfEpicHeroes, ...).
#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/hero_catalogue.h"

class HeroAlbumScript : public engine::Component, public HeroCatalogue {
 public:
  engine::Ref<engine::GameObject> LegendaryCardsHolder, LegendaryEventCardsHolder, EpicCardsHolder, RareCardsHolder;
  engine::Ref<engine::Text> LegendaryPercentage, LegendaryEventPercentage, EpicPercentage, RarePercentage;
  engine::Prefab HeroAlbumCardPrefab;

  // Fills the groups, clears the album's news (saving once), writes the completion lines, and opens the hero a
  // template popup asked for.
  void Start() override;
  void BackButtonClicked();
};
