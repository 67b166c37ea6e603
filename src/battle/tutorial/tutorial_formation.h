#pragma once
// The guided party screen "Tutorial1Formation". Tutorial1PartySelectScript builds the five party slots and the
// hero popup, where a hand shows the one owned hero that may join next; picks only add (nothing is removed or
// swapped) and Ready writes tutorial level 2 and goes on. Tutorial1FormationScript keeps Ready and Confirm, and
// their hands, usable exactly while the party holds at least two heroes. TutorialEmptySlotScript is the empty
// slot: its click opens the hero popup unless the party holds exactly two heroes.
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

class TutorialEmptySlotScript : public engine::Component {
 public:
  void OnPointerClick();
};
