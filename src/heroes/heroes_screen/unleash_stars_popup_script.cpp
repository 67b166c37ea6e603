/*
 * Shows the shard cost of a hero's next star and carries out the unleash on OK. Show fills the
 * popup from an offer and remembers the hero and material; the click handler needs both, makes a
 * new offer and passes it to hero_progression. Hide only switches the object off, so the
 * remembered hero survives closing.
 */
#include "heroes/heroes_screen/unleash_stars_popup_script.h"

#include <utility>

#include "core/player_script.h"
#include "engine/resources.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/hero_progression.h"
#include "heroes/heroes_screen/character_details_popup_script.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"

void UnleashStarsPopupScript::Start() {
  if (OkButton) OkButton->interactable = false;
  if (popupGO) popupGO->SetActive(false);
}

void UnleashStarsPopupScript::Show(std::shared_ptr<CharacterCardInstance> hero) {
  if (!hero) return;
  displayedCharacter = std::move(hero);
  const auto offer = hero_progression::OfferUnleash(
      *displayedCharacter, PlayerScript::GetConsumableCount(displayedCharacter->GetRequiredUnleashStarsMaterial()));
  // Kept for the click handler, which counts the player's holding of this material again.
  requiredMaterial = offer.requiredMaterial;
  requiredMaterialAmount = offer.requiredMaterialAmount;
  if (firstTitleText) firstTitleText->text = offer.firstTitle;
  if (unleashStarsTitleText) unleashStarsTitleText->text = offer.title;
  if (requiredMaterialText) requiredMaterialText->text = offer.requiredText;
  if (currentlyHeldMaterialText) currentlyHeldMaterialText->text = offer.heldText;
  if (ItemHolder) {
    // One tile at a time: the previous opening's tile goes first.
    ItemHolder->DestroyChildren();
    auto shard = engine::Resources::Load<ConsumableItem>("ConsumableItems/HeroStarShard");
    // The tile is made only when the offer wants an icon and the shard asset loaded. It carries
    // the hero's card name along with the amount.
    if (offer.showIcon && shard) {
      PlaceConsumableTile(ItemHolder.get(), std::make_shared<ConsumableItemInstance>(
                                                shard, requiredMaterialAmount, displayedCharacter->cardName));
    }
    // Set on every opening, so a holder hidden by one offer is shown again by a later one that has
    // an icon.
    ItemHolder->SetActive(offer.showIcon);
  }
  if (OkButton) OkButton->interactable = offer.okEnabled;
  if (popupGO) popupGO->SetActive(true);
}

void UnleashStarsPopupScript::UnleashStarClicked() {
  if (!displayedCharacter) return;
  // Counted again at the click, so the decision rests on the shards held now and not on those held
  // when the popup opened.
  hero_progression::UnleashOffer offer =
      hero_progression::OfferUnleash(*displayedCharacter, PlayerScript::GetConsumableCount(requiredMaterial));
  const bool done = hero_progression::Unleash(*displayedCharacter, offer);
  Hide();
  // displayedCharacter is still set after Hide, which is why it can be passed on here. A failed
  // unleash just closes the popup.
  if (done) CharacterDetailsPopupScript::ShowAgain(displayedCharacter);
}

void UnleashStarsPopupScript::Hide() {
  if (popupGO) popupGO->SetActive(false);
}

bool UnleashStarsPopupScript::IsShown() const { return popupGO && popupGO->activeInHierarchy(); }
