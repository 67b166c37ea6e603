#pragma once
// The enhance popup of the hero details popup: the heroes that may be fed to the shown hero, picked one by one
// while a preview shows the level and XP bar it would reach; a warning before epic or legendary heroes are
// consumed; then the picks are removed, their XP given, the player saved, and a success panel shows the old and
// new level, attack and health. The panel ignores clicks for its first second. The popup stays open, refilled.
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class CharacterCardInstance;
class CharacterIconScript;

class EnhanceCharacterSuccessScript : public engine::Component {
 public:
  engine::Ref<engine::Text> oldEnhanceLevelText, newEnhanceLevelText, oldAtkStatText, newAtkStatText, oldHPText,
      newHPText;
};

class EnhanceCharacterPopupScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> displayedCharacter;
  engine::Ref<engine::GameObject> popupGO;  // what Show and Hide switch
  engine::Ref<engine::Button> EnhanceButton;
  std::vector<engine::Ref<CharacterIconScript>> selectedChars;
  engine::Ref<engine::GameObject> EnhanceGridPanel;
  engine::Prefab characterPrefab;
  engine::Event<> CharacterEnhanced;
  engine::Ref<engine::GameObject> EnhanceSuccessfulGO;
  engine::Ref<EnhanceCharacterSuccessScript> enhanceCharacterSuccessScript;
  engine::Ref<engine::GameObject> CharacterToEnhance;
  int fakeLevel = 0;
  int nextLevelXP = 0;
  int currentXP = 0;
  engine::Ref<engine::Slider> xpSlider;
  engine::Ref<engine::Text> levelText, xpText;
  bool canClosePopup = true;

  void Start() override;
  void Show(std::shared_ptr<CharacterCardInstance> hero);
  void MaterialCharCardClicked(CharacterIconScript* icon);
  void EnhanceButtonClicked();
  void EnhanceClicked();
  void EnhanceSuccessfulClicked();
  void SetCanCloseTrue() { canClosePopup = true; }
  void Hide();
  bool IsShown() const;

 private:
  void ShowEligibleMaterialCharacters();
  void RefreshXP();
  void RefreshUIElements();
  std::vector<CharacterCardInstance*> Picks() const;
};
