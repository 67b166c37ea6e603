#pragma once
// The album's pieces: a card of one hero template, the album hero popup with a row per star count and the fully
// boosted row, and its two row kinds.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

class CardCharacter;

class HeroAlbumCardScript : public engine::Component {
 public:
  std::shared_ptr<const CardCharacter> cardCharacter;
  engine::Ref<engine::Image> artworkImage;
  engine::Ref<engine::Text> nameText;              // optional
  engine::Ref<engine::Image> elementImage;         // optional
  engine::Ref<engine::Image> characterClassImage;  // optional
  engine::Ref<engine::Image> rarityColorImage;
  engine::Ref<engine::Image> dim;

  // Drawn once, right after the template is set: dimmed while the player has never owned the hero.
  void RefreshUI();
  // Opens the album hero popup on the card's template.
  void OnPointerClick();
};

class HeroAlbumMainStatsPrefab : public engine::Component {
 public:
  engine::Ref<engine::Text> attackText, healthText;
  void Start() override;
};

class StarStatsScript : public engine::Component {
 public:
  std::shared_ptr<const CardCharacter> shownHero;
  engine::Ref<engine::Text> healthText, attackText, starsText;
  engine::Ref<engine::GameObject> goldStar, rainbowStar;
  int level = 0;

  void InitializeStats(int stars);
  void InitializeFullyUpgradedStats();
};

class HeroAlbumHeroPopupScript : public engine::Component {
 public:
  static engine::Ref<HeroAlbumHeroPopupScript> Instance;

  engine::Ref<engine::GameObject> EnemyStatsPopupGO;
  engine::Ref<engine::GameObject> statsHolder;
  engine::Prefab statsPrefab;
  engine::Prefab mainStatsPrefab;
  engine::Prefab unleashedMainStats;
  engine::Ref<engine::Image> heroImage;
  engine::Ref<engine::Image> elementImage;     // optional
  engine::Ref<engine::Image> attackTypeImage;  // optional
  engine::Ref<engine::Text> nameText, fullyUpgradedText;
  std::shared_ptr<const CardCharacter> shownHero;

  // Registers as Instance when none is live and hides the popup.
  void Start() override;
  // Fills the popup for the template, then toggles it.
  void Show(std::shared_ptr<const CardCharacter> hero);
  void ToggleEnemyStatsPopUp();
};
