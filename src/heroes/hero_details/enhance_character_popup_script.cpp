/*
 * Runs the choice of heroes to be used up in enhancing another. Show sets the hero and builds the
 * material grid; clicks on the grid change selectedChars, and RefreshXP turns the picks into a
 * preview whose fakeLevel in turn limits further picks. The enhance button leads, through a
 * warning if the picks call for one, to EnhanceClicked, which applies the change, fills the
 * success panel and calls Show again with the same hero.
 */
#include "heroes/hero_details/enhance_character_popup_script.h"

#include <algorithm>
#include <utility>

#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/character_icon/character_icon_builder.h"
#include "heroes/hero_details/character_details_popup_script.h"
#include "heroes/hero_details/hero_confirm.h"
#include "heroes/hero_progression.h"

namespace hp = hero_progression;

namespace {
// Compares with the object's own flag, so SetActive is called just when that flag has to change.
void SetShown(engine::GameObject* obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
}  // namespace

// Both panels start hidden and the button disabled; the first pick enables it through
// RefreshUIElements.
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
  // The picks refer to icons of the old grid, which the next call destroys, so they are dropped
  // first.
  selectedChars.clear();
  ShowEligibleMaterialCharacters();
  RefreshUIElements();
  RefreshXP();
  SetShown(popupGO.get(), true);
}

void EnhanceCharacterPopupScript::ShowEligibleMaterialCharacters() {
  if (!EnhanceGridPanel) return;
  EnhanceGridPanel->DestroyChildren();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  engine::Ref<EnhanceCharacterPopupScript> self(this);
  for (CharacterCardInstance* c : hp::EnhanceMaterials(*player, displayedCharacter.get())) {
    // The rules return raw pointers, while the icon takes the shared pointer, so the owner is
    // looked up in CharacterCards. The dereference below relies on every material coming from that
    // list.
    auto it = std::find_if(player->CharacterCards.begin(), player->CharacterCards.end(),
                           [c](const auto& p) { return p.get() == c; });
    CharacterIconScript* icon = PlaceCharacterIcon(characterPrefab, EnhanceGridPanel.get(), *it);
    icon->CharacterCardClicked.AddListener([self](CharacterIconScript* clicked) {
      if (self) self->MaterialCharCardClicked(clicked);
    });
  }
}

// Skips icons that are gone or have no hero. The pointers do not own the heroes, so use them at
// once and do not store them.
std::vector<CharacterCardInstance*> EnhanceCharacterPopupScript::Picks() const {
  std::vector<CharacterCardInstance*> out;
  for (const auto& icon : selectedChars)
    if (icon && icon->characterCardInstance) out.push_back(icon->characterCardInstance.get());
  return out;
}

void EnhanceCharacterPopupScript::MaterialCharCardClicked(CharacterIconScript* icon) {
  if (!icon) return;
  // Taking a pick back is allowed at any level. Adding one needs a previewed level of 44 or less:
  // at 44 one more is accepted even if it carries the preview past that, and then further picks
  // are ignored until one is taken back.
  if (icon->IsSelected()) {
    icon->DisableSelectedImage();
    std::erase_if(selectedChars, [icon](const auto& r) { return r.get() == icon; });
    RefreshXP();
  } else if (fakeLevel <= 44) {
    icon->EnableSelectedImage();
    selectedChars.emplace_back(icon);
    RefreshXP();
  }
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
    // The range is set before the value, so the value is not measured against the range of the
    // previous preview. Setting it without notifying keeps the slider's change listeners out of a
    // mere redraw.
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

// With a warning the method returns at once, and the enhancing happens later, if the dialog calls
// back. The picks are read again at that time.
void EnhanceCharacterPopupScript::EnhanceButtonClicked() {
  engine::Ref<EnhanceCharacterPopupScript> self(this);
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
  // A refused enhancement leaves the picks and the popup as they are.
  if (!out.ok()) return;
  selectedChars.clear();
  CharacterEnhanced.Invoke();
  if (auto* s = enhanceCharacterSuccessScript.get()) {
    const auto set = [](const engine::Ref<engine::Text>& t, const std::string& v) {
      if (t) t->text = v;
    };
    set(s->oldEnhanceLevelText, out.change.oldLevel);
    set(s->oldAtkStatText, out.change.oldAttack);
    set(s->oldHPText, out.change.oldHealth);
    set(s->newEnhanceLevelText, out.change.newLevel);
    set(s->newAtkStatText, out.change.newAttack);
    set(s->newHPText, out.change.newHealth);
  }
  // Keeps the success panel open for one second, so a hasty click does not dismiss it unread. The
  // pending call is cancelled first; otherwise one left from an earlier enhancement could lift the
  // lock too soon.
  canClosePopup = false;
  SetShown(EnhanceSuccessfulGO.get(), true);
  CancelInvoke("SetCanCloseTrue");
  Invoke("SetCanCloseTrue", [this] { SetCanCloseTrue(); }, 1.0f);
  // Rebuilds the grid and the preview from the player's heroes as they now stand.
  Show(displayedCharacter);
  RefreshOtherScreens();
}

void EnhanceCharacterPopupScript::EnhanceSuccessfulClicked() {
  if (canClosePopup) SetShown(EnhanceSuccessfulGO.get(), false);
}

void EnhanceCharacterPopupScript::Hide() { SetShown(popupGO.get(), false); }

// Tests the whole hierarchy, so it is also false when a parent of the popup is hidden.
bool EnhanceCharacterPopupScript::IsShown() const { return popupGO && popupGO->activeInHierarchy(); }

void EnhanceCharacterPopupScript::RefreshOtherScreens() {
  if (auto* details = CharacterDetailsPopupScript::Instance.get()) details->Show(displayedCharacter, nullptr);
}
