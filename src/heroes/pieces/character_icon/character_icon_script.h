#pragma once
// The hero card of every list of owned heroes (the heroes grid, the enhance and awaken material grids, the party
// slots, the pick popups, a summoned card). The screen that makes an icon gives it its hero before it starts;
// the icon draws itself once when it starts and routes a click by the active scene: in the heroes scene it
// raises ClickedInHeroesScene, on which the hero details popup opens on its hero; everywhere it raises
// CharacterCardClicked, which the material grids and the party screens listen to; the formation screen takes a
// press on the switch mark (SwitchCharacterButtonClicked) as one on the card. The card never reaches a screen
// itself: the screens listen. Parts a list's card does not carry are left null and skipped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class CharacterCardInstance;

class CharacterIconScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> characterCardInstance;
  engine::Ref<engine::Image> artworkImage;
  engine::Ref<engine::GameObject> selectedImage;              // optional
  engine::Ref<engine::GameObject> removeAndInfoButtonsPanel;  // optional
  engine::Ref<engine::GameObject> switchArrowsGO;
  engine::Ref<engine::Text> nameText;  // optional
  engine::Ref<engine::Text> lvlNumber;
  engine::Ref<engine::Text> xpNumberText;  // present whenever xpSlider is
  std::vector<engine::Ref<engine::GameObject>> starsList;          // 5, first star first
  std::vector<engine::Ref<engine::GameObject>> unleashedStarsList;  // 5
  engine::Event<CharacterIconScript*> CharacterCardClicked;
  engine::Event<CharacterIconScript*> RemoveCharacterCardClicked;
  engine::Event<CharacterIconScript*> SwitchCharacterButtonClicked;
  // The info button of a party slot: the formation screen that placed the card opens its pick popup.
  engine::Event<> CharactersPopupRequested;
  // A click of any card in the heroes scene, raised before the card's own CharacterCardClicked: the heroes
  // screen's details popup listens while it is the scene's.
  static engine::Event<CharacterIconScript*> ClickedInHeroesScene;
  engine::Ref<engine::Image> elementImage;         // optional
  engine::Ref<engine::Image> characterClassImage;  // optional
  engine::Ref<engine::Image> rarityColorImage;
  engine::Ref<engine::Slider> xpSlider;  // optional
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::GameObject> partyImage;    // optional: the party mark of our card
  engine::Ref<engine::Image> portraitImage;      // optional: the element colour behind the artwork

  // Set by a screen that lets its icons' clicks count only at times (the guided party screen, while its hero
  // popup is closed): in that screen's scene a click raises nothing while this answers true.
  static std::function<bool()> ClicksSilenced;

  void Start() override;
  // The drawing steps, from the hero record as it is now.
  void Draw();
  void RefreshLockImage();
  // The click routing (bound to the card's own button).
  void OnPointerClick();

  void EnableSelectedImage();
  void DisableSelectedImage();
  bool IsSelected() const;
  void EnableRemoveAndInfoButtonsPanel();
  void DisableRemoveAndInfoButtonsPanel();
  void EnableSwitchArrow();
  void DisableSwitchArrow();
  void RemoveCharacterCardButtonClicked() { RemoveCharacterCardClicked.Invoke(this); }
  void SwitchButtonClicked() { SwitchCharacterButtonClicked.Invoke(this); }
  // Asks the formation screen to open its pick popup; nothing where no formation screen placed the card.
  void OpenCharactersPopup() { CharactersPopupRequested.Invoke(); }
  std::string GetLevel() const;
  int GetNumberOfStars() const;
};
