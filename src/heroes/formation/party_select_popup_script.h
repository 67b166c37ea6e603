#pragma once
// The pick popup: a grid of every owned hero (the fodder heroes too) and the row of the current members; a click
// on a hero in either toggles its membership, up to five, and saves. The grid is made once, when the popup first
// opens; the member row is remade after each change.
#include <memory>
#include <vector>

#include "engine/object.h"

class CharacterCardInstance;
class CharacterIconScript;

class PartySelectPopupScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> InventoryGridPanel;
  engine::Ref<engine::GameObject> PartyGridPanel;
  engine::Prefab characterPrefab;

  void Start() override;
  void ShowCharacters();
  void UpdatePartyMembers();
  void CharCardClickedFunction(CharacterIconScript* icon);

 private:
  CharacterIconScript* Place(engine::GameObject* parent, std::shared_ptr<CharacterCardInstance> hero);
  // The grid's cards stay, so their party marks follow the changes.
  void RefreshGridPartyMarks();
  std::vector<engine::Ref<CharacterIconScript>> gridIcons_;
};
