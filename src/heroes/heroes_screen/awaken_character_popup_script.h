#pragma once
// The awaken popup of the hero details popup: the heroes that may give the shown hero one more star (a copy
// with its stars, or at 3 stars the material hero of its rarity), or why there are none; one pick, a warning
// before a hero above level 1 is consumed; then the pick is removed, the star raised, the player saved, and a
// success panel shows attack, health and stars before and after, with a notice at 5 stars. The panel ignores
// clicks for its first second. The popup stays open, refilled for the new stars.
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class CharacterCardInstance;
class CharacterIconScript;

class AwakenCharacterSuccessScript : public engine::Component {
 public:
  engine::Ref<engine::Text> oldAtkStatText, newAtkStatText, oldHPText, newHPText;
  std::vector<engine::Ref<engine::GameObject>> starsBeforeList, starsAfterList;  // five marks each
  engine::Ref<engine::GameObject> starParticles;  // the shine on the newly gained star

  // Mark i shown exactly when i < numberOfStars; with setShine 1 the shine moves onto the highest mark.
  void SetStars(int numberOfStars, const std::vector<engine::Ref<engine::GameObject>>& starsList, int setShine);
};

class AwakenCharacterPopupScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> displayedCharacter;
  engine::Ref<engine::GameObject> popupGO;  // what Show and Hide switch
  engine::Ref<engine::Text> neededText;
  engine::Ref<engine::Button> AwakenButton;
  int needed = 1;
  std::vector<engine::Ref<CharacterIconScript>> selectedChars;
  engine::Ref<engine::GameObject> AwakenGridPanel;
  engine::Prefab characterPrefab;
  engine::Event<> CharacterAwakened;
  engine::Ref<engine::GameObject> AwakenSuccessfulGO;
  engine::Ref<engine::GameObject> MaximumStarsReachedGO;
  engine::Ref<AwakenCharacterSuccessScript> awakenCharacterSuccessScript;
  engine::Ref<engine::GameObject> CharacterToEnhance;
  bool canClosePopup = true;
  engine::Ref<engine::Text> noCharactersText;

  void Start() override;
  void Show(std::shared_ptr<CharacterCardInstance> hero);
  void MaterialCharCardClicked(CharacterIconScript* icon);
  void AwakenButtonClicked();
  void AwakenClicked();
  void AwakenSuccessfulClicked();
  void SetCanCloseTrue() { canClosePopup = true; }
  void Hide();
  bool IsShown() const;

 private:
  void ShowEligibleMaterialCharacters();
  void RefreshUIElements();
  std::vector<CharacterCardInstance*> Picks() const;
};
