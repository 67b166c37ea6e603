/*
 * Drives one awakening from chosen hero to result: Show loads the hero and its possible materials,
 * icon clicks edit selectedChars, and the button leads, directly or through a confirmation, to
 * AwakenClicked, where the picks are spent. These steps share displayedCharacter, selectedChars
 * and needed, so Show has to run before a click can achieve anything. After a success the
 * listeners of CharacterAwakened run first, then the details popup and this popup are filled again
 * from the changed hero.
 */
#include "heroes/heroes_screen/awaken_character_popup_script.h"

#include <utility>

#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_progression.h"
#include "heroes/heroes_screen/character_details_popup_script.h"
#include "heroes/heroes_screen/hero_confirm.h"
#include "heroes/heroes_screen/material_grid.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

using engine::SetShown;
using engine::SetText;

namespace hp = hero_progression;

void AwakenCharacterSuccessScript::SetStars(int numberOfStars,
                                            const std::vector<engine::Ref<engine::GameObject>>& starsList,
                                            int setShine) {
  for (std::size_t i = 0; i < starsList.size() && i < 5; ++i)
    SetShown(starsList[i].get(), static_cast<int>(i) < numberOfStars);
  // Turns away counts that have no mark: the index below is numberOfStars - 1, so 0 would wrap to
  // a huge unsigned index and a count above the list size would read past its end.
  if (setShine != 1 || !starParticles || numberOfStars < 1 || numberOfStars > static_cast<int>(starsList.size()))
    return;
  if (engine::GameObject* mark = starsList[static_cast<std::size_t>(numberOfStars - 1)].get()) {
    // Moved under the mark with its local placement kept.
    starParticles->SetParent(mark);
    starParticles->SetActive(true);
  }
}

void AwakenCharacterPopupScript::Start() {
  if (AwakenButton) AwakenButton->interactable = false;
  SetShown(popupGO.get(), false);
  SetShown(AwakenSuccessfulGO.get(), false);
  SetShown(MaximumStarsReachedGO.get(), false);
  canClosePopup = true;
}

void AwakenCharacterPopupScript::Show(std::shared_ptr<CharacterCardInstance> hero) {
  if (!hero) return;
  displayedCharacter = std::move(hero);
  if (CharacterToEnhance) {
    // One icon at a time: the previous opening's icon goes first.
    CharacterToEnhance->DestroyChildren();
    PlaceCharacterIcon(characterPrefab, CharacterToEnhance.get(), displayedCharacter);
  }
  // Picks left from the previous hero would count towards this one, so they go before the counter
  // is drawn; with needed at 1 it then reads "0/1".
  needed = hp::kAwakenNeeded;
  selectedChars.clear();
  ShowEligibleMaterialCharacters();
  RefreshUIElements();
  SetShown(popupGO.get(), true);
}

void AwakenCharacterPopupScript::ShowEligibleMaterialCharacters() {
  if (AwakenGridPanel) AwakenGridPanel->DestroyChildren();
  PlayerScript* player = PlayerScript::Instance.get();
  // A hero at 5 stars leaves here with the grid already emptied and the no-material text in its
  // last state.
  if (!player || !displayedCharacter || displayedCharacter->stars > 4) return;
  const auto materials = hp::AwakenMaterials(*player, displayedCharacter.get());
  // The icon callback holds a Ref rather than a bare this, so a click that outlives the popup does
  // nothing.
  engine::Ref<AwakenCharacterPopupScript> self(this);
  material_grid::Fill(AwakenGridPanel.get(), characterPrefab, materials, [self](CharacterIconScript* clicked) {
    if (self) self->MaterialCharCardClicked(clicked);
  });
  if (!noCharactersText) return;
  if (!materials.empty()) {
    SetShown(noCharactersText->gameObject(), false);
    return;
  }
  if (auto text = hp::AwakenNoUsableText(displayedCharacter->rarity, displayedCharacter->stars,
                                         displayedCharacter->cardName))
    noCharactersText->text = *text;
  SetShown(noCharactersText->gameObject(), true);
}

std::vector<CharacterCardInstance*> AwakenCharacterPopupScript::Picks() const {
  return material_grid::HeroesOf(selectedChars);
}

void AwakenCharacterPopupScript::MaterialCharCardClicked(CharacterIconScript* icon) {
  // The last argument says whether there is room for another pick: with needed at 1 it is true at
  // 0 picks and false at 1.
  material_grid::Toggle(selectedChars, icon, static_cast<int>(selectedChars.size()) < needed);
  RefreshUIElements();
}

void AwakenCharacterPopupScript::RefreshUIElements() {
  if (neededText) neededText->text = std::to_string(selectedChars.size()) + "/" + std::to_string(needed);
  if (AwakenButton && static_cast<int>(selectedChars.size()) == needed) AwakenButton->interactable = true;
}

void AwakenCharacterPopupScript::AwakenButtonClicked() {
  engine::Ref<AwakenCharacterPopupScript> self(this);
  if (hp::AwakenNeedsWarning(Picks())) {
    hero_confirm::AskFirst(hp::kAwakenWarningText, [self] {
      if (self) self->AwakenClicked();
    });
    // The awakening continues from the callback once confirmed; without this return it would also
    // run at once.
    return;
  }
  AwakenClicked();
}

void AwakenCharacterPopupScript::AwakenClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !displayedCharacter) return;
  // The picks are read at this moment, not handed over from the button click, so a confirmed
  // awakening uses the current selection and stops unless it holds exactly needed heroes.
  const auto picks = Picks();
  if (static_cast<int>(picks.size()) != needed) return;
  const auto out = hp::Awaken(*player, *displayedCharacter, picks);
  if (!out.ok()) return;
  selectedChars.clear();
  // The heroes screen answers this by rebuilding its icons and pointing the details popup at the
  // new one; ShowAgain below passes no icon and so keeps it.
  CharacterAwakened.Invoke();
  if (auto* s = awakenCharacterSuccessScript.get()) {
    SetText(s->oldAtkStatText, out.change.oldAttack);
    SetText(s->oldHPText, out.change.oldHealth);
    s->SetStars(out.change.oldStars, s->starsBeforeList, 0);
    SetText(s->newAtkStatText, out.change.newAttack);
    SetText(s->newHPText, out.change.newHealth);
    s->SetStars(out.change.newStars, s->starsAfterList, 1);
  }
  if (displayedCharacter->stars == 5) SetShown(MaximumStarsReachedGO.get(), true);
  canClosePopup = false;
  SetShown(AwakenSuccessfulGO.get(), true);
  // A timer still running from an earlier success would unlock the panel too soon: started at 0.0
  // s, it would fire 0.4 s after a second success at 0.6 s.
  CancelInvoke("SetCanCloseTrue");
  Invoke("SetCanCloseTrue", [this] { SetCanCloseTrue(); }, 1.0f);
  CharacterDetailsPopupScript::ShowAgain(displayedCharacter);
  Show(displayedCharacter);
}

void AwakenCharacterPopupScript::AwakenSuccessfulClicked() {
  if (canClosePopup) SetShown(AwakenSuccessfulGO.get(), false);
}

void AwakenCharacterPopupScript::Hide() {
  SetShown(MaximumStarsReachedGO.get(), false);
  SetShown(popupGO.get(), false);
}

bool AwakenCharacterPopupScript::IsShown() const { return popupGO && popupGO->activeInHierarchy(); }
