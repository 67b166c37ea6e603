/*
 * Drives the two halves of a summoned card. The back picks its tint and effects from the glow that
 * the summon rules return, then plays a glow state; turning it marks the linked front as revealed.
 * The front only holds the hero and passes a click on to its listeners.
 */
#include "economy/summon/summon_card_script.h"

#include "economy/summon/summon_hero_card.h"
#include "economy/summon/summon_rules.h"
#include "heroes/character_card_instance.h"

void SummonCardScript::SetUp(std::shared_ptr<CharacterCardInstance> hero) {
  characterCardInstance = std::move(hero);
  if (characterCardInstance && frontGO) summon_hero_card::Show(frontGO.get(), *characterCardInstance);
  isRevealed = false;
}

void SummonCardScript::TurnCard() { CharacterCardClicked.Invoke(this); }

std::shared_ptr<const engine::Sprite> SummonCardScript::GetArtwork() const {
  return characterCardInstance ? characterCardInstance->GetArtwork() : nullptr;
}

void SummonCardBackScript::SetRarityColor(int rarity, const SummonBanner& selectedBannerCharacters,
                                          const std::string& cardName) {
  const summon_rules::CardGlowLook look = summon_rules::GetCardGlow(rarity, selectedBannerCharacters, cardName);
  // The no-glow tint is the starting value, so the NoGlow case has nothing to assign.
  engine::Color tint = cardNoGlowMaterial;
  switch (look.glow) {
    case summon_rules::CardGlow::Epic:
      tint = cardGlowEpicMaterial;
      break;
    case summon_rules::CardGlow::Legendary:
      tint = cardGlowLegendaryMaterial;
      break;
    case summon_rules::CardGlow::RateUpLegendary:
      tint = cardGlowRateUpLegendaryMaterial;
      break;
    case summon_rules::CardGlow::DarkLight:
      tint = cardGlowDarkLightMaterial;
      break;
    case summon_rules::CardGlow::NoGlow:
      break;
  }
  if (backImage) backImage->color = tint;
  if (particles) particles->SetActive(look.particles);
  if (ringParticles) ringParticles->SetActive(look.ringParticles);
  PlayAnimation(rarity);
}

void SummonCardBackScript::PlayAnimation(int rarity) {
  if (animator) animator->Play(rarity == 5 ? "GlowLarge" : "Glow");
}

void SummonCardBackScript::RevealButtonClicked() {
  if (animator) animator->Play("Reveal");
  // Set at once, not when the animation ends: the summon screen reads this flag to tell whether
  // cards are still face down.
  if (summonedCard) summonedCard->isRevealed = true;
  if (ringParticles) ringParticles->SetActive(false);
}
