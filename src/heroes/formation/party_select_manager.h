#pragma once
// The formation screen ("FormationScene"): the party row (one card per member, then an empty slot per free
// place) and the formation wheel, a vertical list of one large card per owned hero but the fodder heroes. The
// wheel card under the selection point (or tapped) is the hovered one; its add button chooses its hero, which
// then fills an empty slot or replaces the member clicked next. Members swap by clicking one and then another
// (or the switch mark the other shows meanwhile), and leave by their remove button. Three tabs sort the hero
// list, and with it the wheel. Every party change is saved at once; the sort choice goes with the next save. The
// info button of a selected member opens the pick popup; closing it brings the row and the wheel's add buttons
// up to the party it made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "heroes/pieces/party_slot/party_slot.h"

class CharacterCardInstance;
class CharacterIconScript;
class ScrollRectManager;

// A large card of the wheel.
class HeroFormationIconScript : public engine::Component {
 public:
  std::shared_ptr<CharacterCardInstance> characterCardInstance;
  engine::Ref<engine::GameObject> addButtonGO;
  engine::Ref<engine::GameObject> EquippedGO;
  engine::Ref<engine::Image> overlay;
  engine::Ref<engine::Image> heroImage;
  engine::Ref<engine::Image> BackgroundImage, AddBackgroundImage;
  engine::Ref<engine::Image> typeImage, elementImage;
  engine::Ref<engine::Text> nameText, levelText;
  std::vector<engine::Ref<engine::GameObject>> starsList;  // 5, first star first
  engine::Event<HeroFormationIconScript*> CharacterCardClicked;
  // The frames are drawn, not pictures: a frame "sprite" is the colour of its border.
  engine::Color rareSprite, epicSprite, legendarySprite;

  void Start() override;
  void RefreshUI();
  void RefreshBackground();
  void RefreshEquippedText();
  void RefreshAddButton();
  void SelectHeroScript();
  void DeselectHeroScript();
  // The selection point's reports; the other party of an enter is never a wheel card.
  void OnCollisionEnter(engine::GameObject* other);
  void OnCollisionExit();
  void OnPointerClick();
  void AddButtonClicked() { CharacterCardClicked.Invoke(this); }

 private:
  bool IsMember() const;
  void Look(float overlayAlpha, float scale);
};

class PartySelectManager : public engine::Component {
 public:
  static engine::Ref<PartySelectManager> Instance;

  engine::Ref<engine::GameObject> PartyGridPanel;
  engine::Prefab heroFormationIconPrefab;
  engine::Ref<engine::GameObject> CharacterIconPanel;
  engine::Ref<engine::GameObject> fill, fillTop;
  engine::Ref<engine::GameObject> CharactersPanelPopup;
  engine::Prefab characterPartyPrefab;
  engine::Prefab addCharacterPrefab;
  engine::Ref<engine::GameObject> wheelColliderGO;
  engine::Ref<engine::ScrollView> wheelScrollRect;
  engine::Ref<engine::Text> levelTabText, nameTabText, rarityTabText;
  engine::Ref<engine::GameObject> levelAscendingGO, nameAscendingGO, rarityAscendingGO;
  engine::Ref<engine::GameObject> currentlyActiveAscendingGO;
  // Static, as the wheel cards reach them without the controller.
  static engine::Ref<HeroFormationIconScript> currentlyHoveredHeroFormationIcon;
  engine::Ref<ScrollRectManager> scrollRectManager;
  engine::Color selectedColor{1, 1, 1, 1};
  engine::Color normalColor{0.29f, 0.675f, 0.969f, 1};
  std::string selectedSort;
  bool ascending = false;
  engine::Ref<CharacterIconScript> selectedHero;
  static engine::Ref<HeroFormationIconScript> heroFormationIconSelected;
  std::vector<engine::Ref<HeroFormationIconScript>> heroFormationIcons;
  std::vector<engine::Ref<engine::GameObject>> heroFormationIconsGO;

  void Start() override;

  void InstantiateWheel();
  void UpdatePartyMembers();
  void TabClickedLevel();
  void TabClickedName();
  void TabClickedRarity();
  void CharacterIconClickedFunction(HeroFormationIconScript* icon);
  void AddCardClickedFunction();
  void CharCardClickedFunction(CharacterIconScript* icon);
  void RemoveCharacterFromParty(CharacterIconScript* icon);
  void BackgroundClicked();
  void StartDragScrollRest();
  void EndDragScrollRect();
  static void SelectHeroScript(HeroFormationIconScript* icon);
  static void UnselectHeroFormationIconSelected();
  void UnselectPartyHero();
  void RefreshAddSwitchButtons();
  void SortHeroes();
  void RefreshCharacters();
  void RefreshCurrentlyAscendingGO();
  void UpdateButtonUI();
  void OpenCharactersPopup();
  void CloseCharactersPopup();
  void CancelCharacter();
  bool IsPartySelectPopupOpen() const;
  void ShowCharacters() {}
  void ReadyClicked();

 private:
  void TabClicked(const std::string& key);
  void SwitchCharacterInParty(CharacterIconScript* member);
  void SwitchTwoCharactersInParty(CharacterIconScript* member);
  void HidePopup();
  engine::GameObject* MakeSpacer(const char* name, float height);
};
