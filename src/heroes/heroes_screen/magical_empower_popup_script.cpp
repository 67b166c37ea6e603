/*
 * Shows what the next level of one empower line costs and carries it out on OK. Show stores the
 * hero and the line, and the click handler works from those stored values, so Show has to come
 * first. Both ask hero_progression for an offer; this class decides no costs itself.
 */
#include "heroes/heroes_screen/magical_empower_popup_script.h"

#include <utility>

#include "core/player_script.h"
#include "engine/resources.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/hero_progression.h"
#include "heroes/heroes_screen/character_details_popup_script.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"

void MagicalEmpowerPopupScript::Start() {
  if (OkButton) OkButton->interactable = false;
  if (popupGO) popupGO->SetActive(false);
  enhancementName = "HP";
}

void MagicalEmpowerPopupScript::Show(std::shared_ptr<CharacterCardInstance> hero, const std::string& line) {
  if (!hero) return;
  // The parameter is empty after the move, so everything below reads displayedCharacter.
  displayedCharacter = std::move(hero);
  enhancementName = line;
  const std::string key = displayedCharacter->GetRequiredMagicMaterial();
  const auto offer = hero_progression::OfferEmpower(*displayedCharacter, line, PlayerScript::GetConsumableCount(key));
  if (magicalEmpowerText) magicalEmpowerText->text = offer.text;
  // At the maximum there is no next cost to present, so only the title text and the OK state are
  // set from the offer.
  if (!offer.atMaximum) {
    requiredMaterial = offer.requiredMaterial;
    requiredMaterialAmount = offer.requiredMaterialAmount;
    if (requiredMaterialText) requiredMaterialText->text = offer.requiredText;
    if (currentlyHeldMaterialText) currentlyHeldMaterialText->text = offer.heldText;
    if (ItemHolder) {
      // One tile at a time: the previous opening's tile goes first.
      ItemHolder->DestroyChildren();
      // If the asset does not load, the holder simply stays empty and the popup still opens.
      if (auto crystal = engine::Resources::Load<ConsumableItem>("ConsumableItems/" + requiredMaterial))
        PlaceConsumableTile(ItemHolder.get(),
                            std::make_shared<ConsumableItemInstance>(crystal, requiredMaterialAmount, ""));
    }
  }
  if (OkButton) OkButton->interactable = offer.okEnabled;
  if (popupGO) popupGO->SetActive(true);
}

void MagicalEmpowerPopupScript::MagicalEmpowerClicked() {
  if (!displayedCharacter) return;
  // The offer is made afresh from what the player holds at the click, not reused from the opening,
  // when the holding may have been different.
  const auto offer = hero_progression::OfferEmpower(*displayedCharacter, enhancementName,
                                                    PlayerScript::GetConsumableCount(requiredMaterial));
  const bool done = hero_progression::Empower(*displayedCharacter, enhancementName, offer);
  Hide();
  // The popup closes either way, but the details come back only when the level was really raised,
  // so that they show the new values.
  if (done) CharacterDetailsPopupScript::ShowAgain(displayedCharacter);
}

void MagicalEmpowerPopupScript::Hide() {
  if (popupGO) popupGO->SetActive(false);
}

bool MagicalEmpowerPopupScript::IsShown() const { return popupGO && popupGO->activeInHierarchy(); }
