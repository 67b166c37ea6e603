#pragma once
// The inventory screen's component: the grid of item tiles and empty slots, the five tabs, the slots counter,
// sell mode and the slot purchase. The same component drives the gear grid of the hero details popup, where it
// lists only what the shown hero may wear and hides the counter.
#include <functional>
#include <string>
#include <vector>

#include "base/item_types.h"
#include "core/player_script.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "heroes/pieces/item_grid/item_tiles.h"

class CharacterCardInstance;

class InventoryManagerScript : public engine::Component {
 public:
  static engine::Ref<InventoryManagerScript> Instance;

  engine::Ref<engine::GameObject> InventoryPanel;
  engine::Prefab ItemPrefab, EmptyItemPrefab;
  engine::Ref<engine::GameObject> CharacterDetailsPopup;  // set when the grid sits in the hero details popup
  engine::Ref<engine::Text> numberOfItemsText;
  engine::Ref<engine::GameObject> numberOfItemsGO;
  bool sellMode = false;
  InventoryItemList itemsToSell;
  std::vector<engine::Ref<ItemScript>> displayedItems;
  engine::Ref<engine::GameObject> allItemsGO, weaponGO, armorGO, helmetGO, bootsGO, focusGO;
  std::shared_ptr<const engine::Sprite> blueButtonSprite, lightButtonSprite;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Image> sellButton;
  engine::Color selectedColor = engine::kWhite;
  engine::Color normalColor{0.29f, 0.675f, 0.969f, 1};
  std::string selectedTab = "all";
  // The hero the hero details popup shows (its builder sets this and rebuilds the grid on the popup's change
  // event).
  std::function<CharacterCardInstance*()> shownHero;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RefreshItems();
  void RefreshNumberOfItemsText();
  void ToggleSellMode();
  // The sell-mode tap on a tile: selects or deselects its item.
  void SellModeTileClicked(ItemScript& tile);
  void ExpandButtonClicked();
  void ExpandInventorySlotsConfirmedClicked();
  void BackButtonClicked();

  void AllItemsClicked() { SetSelectedTab(ItemType::Weapon, true); }
  void WeaponClicked() { SetSelectedTab(ItemType::Weapon, false); }
  void ArmorClicked() { SetSelectedTab(ItemType::Armor, false); }
  void HelmetClicked() { SetSelectedTab(ItemType::Helmet, false); }
  void BootsClicked() { SetSelectedTab(ItemType::Boots, false); }
  void SetSelectedTab(ItemType type, bool showAll);
  void SetOtherToNormalColor(engine::GameObject* selected);
  void SetFocusGOPosition(engine::GameObject* selected);
};
