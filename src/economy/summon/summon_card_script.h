#pragma once
// The two cards of the summon reveal. The face-down card glows by the hero's rarity and banner pool before it is
// turned; turning it fades the back away and shows its face-up card underneath.
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class CharacterCardInstance;
class SummonBanner;

// The face-up card of one summoned hero.
class SummonCardScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> characterCardInstance;
  engine::Ref<engine::GameObject> frontGO;  // the hero card
  bool isRevealed = false;
  engine::Event<SummonCardScript*> CharacterCardClicked;

  // The card's start step: shows the hero on the front and turns the card face down. Run when the reveal
  // creates the card, so that a reveal in the same frame is not undone by a later start.
  void SetUp(std::shared_ptr<CharacterCardInstance> hero);
  // A click on the face-up card.
  void TurnCard();
  std::shared_ptr<const engine::Sprite> GetArtwork() const;
};

// The face-down card: its glow tints stand in for the card materials.
class SummonCardBackScript : public engine::Component {
 public:
  engine::Color cardGlowEpicMaterial;
  engine::Color cardGlowLegendaryMaterial;
  engine::Color cardGlowRateUpLegendaryMaterial;
  engine::Color cardGlowDarkLightMaterial;
  engine::Color cardNoGlowMaterial;
  engine::Ref<engine::Image> backImage;         // the card back, tinted by the glow
  engine::Ref<engine::GameObject> particles;      // the dark-light effect
  engine::Ref<engine::GameObject> ringParticles;  // every legendary until the card is turned
  engine::Ref<engine::Animator> animator;         // "Glow", "GlowLarge", "Reveal"
  engine::Ref<SummonCardScript> summonedCard;

  // Sets the glow and effects for the hero and plays the glow state.
  void SetRarityColor(int rarity, const SummonBanner& selectedBannerCharacters, const std::string& cardName);
  // "GlowLarge" for rarity 5, "Glow" otherwise.
  void PlayAnimation(int rarity);
  // Turns the card (again replays the turn).
  void RevealButtonClicked();
};
