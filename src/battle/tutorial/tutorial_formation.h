#pragma once
// The guided party screen "Tutorial1Formation". Tutorial1PartySelectScript builds the five party slots and the
// hero popup, where a hand shows the one owned hero that may join next; picks only add (nothing is removed or
// swapped) and Ready writes tutorial level 2 and goes on. Tutorial1FormationScript keeps Ready and Confirm, and
// their hands, usable exactly while the party holds at least two heroes. The party row's empty slots are the
// formation screen's, whose tap opens this screen's hero popup while it is live.
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class CharacterIconScript;

class Tutorial1FormationScript : public engine::Component {
 public:
  engine::Ref<engine::Button> ReadyButton, ConfirmButton;
  engine::Ref<engine::GameObject> ReadyTutorialHand, ConfirmTutorialHand;

  void Update(float dt) override;
};

class Tutorial1PartySelectScript : public engine::Component {
 public:
  static engine::Ref<Tutorial1PartySelectScript> Instance;

  engine::Ref<engine::GameObject> InventoryGridPanel, PartyGridPanel, CharactersPanelPopup;
  engine::Prefab characterPrefab, characterPartyPrefab, addCharacterPrefab, TutorialHandPrefab;
  std::vector<engine::Ref<engine::GameObject>> TutorialHandsOnCharatersList;
  std::vector<engine::Ref<CharacterIconScript>> TutorialCharatersList;

  void Start() override;
  void OnDestroy() override;
  void RefreshCharacters();
  void ShowCharacters();
  void UpdatePartyMembers();
  void CharCardClickedFunction(CharacterIconScript* icon);
  bool IsPartySelectPopupOpen() const;
  void OpenCharactersPopup();
  void CloseCharactersPopup();
  void CancelCharacter();
  void ReadyClicked();
  void TabClickedLevel();

 private:
  void Subscribe(CharacterIconScript* icon);
};
