/*
 * Lets the player feed heroes to one hero and spends them on request. Each click on a material
 * card changes selectedChars, and the level and XP preview is worked out anew from those picks.
 * The enhance button passes through a confirm when the picks call for one, then spends them. A
 * successful enhance reopens the popup on the same hero through Show, so the card, grid and
 * preview are refilled by the same path as a first opening.
 */
#include "heroes/heroes_screen/enhance_character_popup_script.h"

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

void EnhanceCharacterPopupScript::Start() {
  if (EnhanceButton) EnhanceButton->interactable = false;
  SetShown(popupGO.get(), false);
  SetShown(EnhanceSuccessfulGO.get(), false);
  canClosePopup = true;
}

void EnhanceCharacterPopupScript::Show(std::shared_ptr<CharacterCardInstance> hero) {
  if (!hero) return;
  displayedCharacter = std::move(hero);
  if (CharacterToEnhance) {
    // One icon at a time: the previous opening's icon goes first.
    CharacterToEnhance->DestroyChildren();
    PlaceCharacterIcon(characterPrefab, CharacterToEnhance.get(), displayedCharacter);
  }
  // Cleared before the refresh below, because RefreshXP counts whatever is still picked. The fresh
  // preview thus starts from the hero alone.
  selectedChars.clear();
  ShowEligibleMaterialCharacters();
  RefreshUIElements();
  RefreshXP();
  SetShown(popupGO.get(), true);
}

void EnhanceCharacterPopupScript::ShowEligibleMaterialCharacters() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  engine::Ref<EnhanceCharacterPopupScript> self(this);
  material_grid::Fill(EnhanceGridPanel.get(), characterPrefab,
                      hp::EnhanceMaterials(*player, displayedCharacter.get()), [self](CharacterIconScript* clicked) {
                        if (self) self->MaterialCharCardClicked(clicked);
                      });
}

std::vector<CharacterCardInstance*> EnhanceCharacterPopupScript::Picks() const {
  return material_grid::HeroesOf(selectedChars);
}

// The level tested comes from the last preview, before this click counts. At 44 one more pick is
// accepted, whatever level it leads to.
void EnhanceCharacterPopupScript::MaterialCharCardClicked(CharacterIconScript* icon) {
  // A preview at level 45 takes no more picks.
  if (material_grid::Toggle(selectedChars, icon, fakeLevel <= 44)) RefreshXP();
  RefreshUIElements();
}

void EnhanceCharacterPopupScript::RefreshXP() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!displayedCharacter || !player) return;
  const auto preview = hp::PreviewEnhance(*displayedCharacter, Picks(), player->CardXPChart);
  fakeLevel = preview.fakeLevel;
  nextLevelXP = preview.nextLevelXP;
  currentXP = preview.currentXP;
  if (xpSlider) {
    // The range goes in before the value, so the value is measured against the bar of the
    // previewed level and not the previous one.
    xpSlider->SetMinValue(0);
    xpSlider->SetMaxValue(static_cast<float>(preview.barMax));
    xpSlider->SetValueWithoutNotify(static_cast<float>(preview.barValue));
  }
  if (xpText) xpText->text = preview.XPText();
  if (levelText) levelText->text = std::to_string(fakeLevel);
}

void EnhanceCharacterPopupScript::RefreshUIElements() {
  if (EnhanceButton && !selectedChars.empty()) EnhanceButton->interactable = true;
}

void EnhanceCharacterPopupScript::EnhanceButtonClicked() {
  engine::Ref<EnhanceCharacterPopupScript> self(this);
  // With a warning the method returns at once and nothing is spent yet. EnhanceClicked runs later
  // from the confirm and reads the picks again at that moment.
  if (hp::EnhanceNeedsWarning(Picks())) {
    hero_confirm::AskFirst(hp::kEnhanceWarningText, [self] {
      if (self) self->EnhanceClicked();
    });
    return;
  }
  EnhanceClicked();
}

void EnhanceCharacterPopupScript::EnhanceClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !displayedCharacter) return;
  const auto out = hp::Enhance(*player, *displayedCharacter, Picks());
  if (!out.ok()) return;
  // A failed enhance returns above with the picks kept. After a success they are dropped before
  // the event, so listeners do not meet picks that have been consumed.
  selectedChars.clear();
  CharacterEnhanced.Invoke();
  if (auto* s = enhanceCharacterSuccessScript.get()) {
    SetText(s->oldEnhanceLevelText, out.change.oldLevel);
    SetText(s->oldAtkStatText, out.change.oldAttack);
    SetText(s->oldHPText, out.change.oldHealth);
    SetText(s->newEnhanceLevelText, out.change.newLevel);
    SetText(s->newAtkStatText, out.change.newAttack);
    SetText(s->newHPText, out.change.newHealth);
  }
  canClosePopup = false;
  SetShown(EnhanceSuccessfulGO.get(), true);
  // A pending unlock from an earlier enhance is cancelled first. With enhances at 0.0 and 0.6
  // seconds, the first timer would otherwise unlock the second panel after 0.4 seconds.
  CancelInvoke("SetCanCloseTrue");
  Invoke("SetCanCloseTrue", [this] { SetCanCloseTrue(); }, 1.0f);
  Show(displayedCharacter);
  CharacterDetailsPopupScript::ShowAgain(displayedCharacter);
}

void EnhanceCharacterPopupScript::EnhanceSuccessfulClicked() {
  if (canClosePopup) SetShown(EnhanceSuccessfulGO.get(), false);
}

void EnhanceCharacterPopupScript::Hide() { SetShown(popupGO.get(), false); }

bool EnhanceCharacterPopupScript::IsShown() const { return popupGO && popupGO->activeInHierarchy(); }
