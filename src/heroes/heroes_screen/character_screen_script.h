#pragma once
// The heroes screen ("HeroesScene"): every owned hero as a card in a grid, sorted by level, name or rarity on
// three tabs (the same tab again flips the direction), the hero slot line with the slot purchase, and a back
// button. A card opens the hero details popup; after an enhance or awaken the grid is rebuilt. The sort choice
// is the player's, shared with the formation screen, and is written with the next save.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class AwakenCharacterPopupScript;
class CharacterIconScript;
class EnhanceCharacterPopupScript;

class CharacterScreenScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CharactersGridPanel;
  engine::Prefab characterPrefab;
  engine::Ref<AwakenCharacterPopupScript> awakenCharacterPopupScript;
  engine::Ref<EnhanceCharacterPopupScript> enhanceCharacterPopupScript;
  engine::Ref<engine::Text> numberOfHeroesText;  // optional
  engine::Ref<engine::Text> levelTabText, nameTabText, rarityTabText;
  engine::Ref<engine::GameObject> levelAscendingGO, nameAscendingGO, rarityAscendingGO;
  engine::Ref<engine::GameObject> currentlyActiveAscendingGO;
  engine::Color selectedColor{1, 1, 1, 1};
  engine::Color normalColor{0.29f, 0.675f, 0.969f, 1};
  std::string selectedSort;
  bool ascending = false;
  bool dirty = false;
  int currentNumberOfHeroSlots = 0;
  std::vector<engine::Ref<CharacterIconScript>> characterList;

  void Start() override;
  void Update(float dt) override;

  void TabClickedLevel();
  void TabClickedName();
  void TabClickedRarity();
  void ExpandButtonClicked();
  void ExpandCharacterSlotsConfirmed();
  void BackButtonClicked();
  void CharacterAwakened();
  void CharacterEnhanced();

  // Rebuilds the grid from the sorted hero list.
  void InstantiateCharacters();
  // Reorders the cards after a sort, creating none.
  void RefreshCharacters();

 private:
  void TabClicked(const std::string& key);
  // After an enhance or awaken: the grid again, and the details popup's hero gets its new card, so that a lock
  // toggled there still shows on the card.
  void RebuildAfterHeroChange();
  void SortHeroes();
  void RefreshNumberOfCharactersText();
  void ChooseActiveArrow();
  void UpdateButtonUI();
};
