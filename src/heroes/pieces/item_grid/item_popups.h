#pragma once
// The item popups: the detail popup (stats, set, lock, enhance, equip, equip conditions) opened by a tap on a
// tile, the quick popup shown while a tile is held, the equip-conditions popup and the enhance result popup.
// The detail and quick popups serve the inventory screen and the hero details popup alike; each scene holds at
// most one live instance of each.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/inventory/item_popup_rules.h"
#include "heroes/item.h"
#include "heroes/pieces/item_grid/item_tiles.h"

class CharacterCardInstance;

// The rows both item popups fill: the main stat row and one row per substat kind (AttackFlat ... CritDamage).
struct ItemStatRowRefs {
  engine::Ref<engine::GameObject> MainStatGO;
  std::array<engine::Ref<engine::GameObject>, 7> subStatGOs;
  engine::Ref<engine::Text> MainStatNameText, MainStatValueText;
  std::array<engine::Ref<engine::Text>, 7> subStatValueTexts;
  engine::Ref<engine::Text> itemSetText;

  void FillStats(const InventoryItemInstance& item) const;
  void FillItemSet(const InventoryItemInstance& item, const CharacterCardInstance* shownHero) const;
};

// What both item popups share: the shown object, the shown tile, its name and stat rows and the set text, and
// the hero the hero details popup shows (null: none, or no such popup in this scene).
class ItemStatsPopupScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ItemStatsPopupGO;
  engine::Ref<engine::Text> nameText;
  engine::Ref<InventoryItemScript> shownItem;
  ItemStatRowRefs rows;
  std::function<CharacterCardInstance*()> shownHero;

  bool IsVisible() const;
  void Show();
  void Hide();
  void ToggleItemStatsPopUp();
  void FillStats();
  void FillItemSet();

 protected:
  InventoryItemInstance* ShownItem() const;
  CharacterCardInstance* ShownHero() const { return shownHero ? shownHero() : nullptr; }
};

class EquipConditionsPopupScript : public engine::Component {
 public:
  std::shared_ptr<const Item> itemTemplate;
  engine::Ref<engine::Text> typeText, characterText;

  void Initialize(std::shared_ptr<const Item> itemTemplate);
};

class EnhanceSuccessfulPopupScript : public engine::Component {
 public:
  struct Row {
    engine::Ref<engine::Text> oldText;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Text> newText;
  };
  engine::Ref<engine::Text> oldEnhanceLevelText, newEnhanceLevelText, oldMainStatText, newMainStatText;
  engine::Ref<engine::GameObject> enhanceLevelArrow, mainStatArrow;
  std::array<Row, 4> statRows;
  engine::Ref<engine::Image> ItemImage;
  int oldMainStatValue = 0;
  std::vector<int> subStatValues;

  void InitializeOldStats(const InventoryItemInstance& item);
  void InitializeStats(const InventoryItemInstance* item);
  void SetItemImage(std::shared_ptr<const engine::Sprite> sprite);
};

class ItemInfoDetailPopupScript : public ItemStatsPopupScript {
 public:
  static constexpr int GOLD_ENHANCE_COST = item_popup_rules::GOLD_ENHANCE_COST;
  static engine::Ref<ItemInfoDetailPopupScript> Instance;

  engine::Ref<engine::GameObject> EquipConditionsPopupGO;
  engine::Ref<engine::Image> itemImage, ItemSlotBackgroundImage;
  engine::Ref<engine::Text> enhanceLevelText;
  engine::Ref<engine::Text> buttonText;  // the equip button's label
  engine::Ref<engine::GameObject> EnhancementSuccessfulPopup;
  engine::Ref<EnhanceSuccessfulPopupScript> enhanceSuccessfulPopupScript;
  engine::Ref<engine::Button> EnhanceButton, EquipButton, EquipConditionsButton;
  engine::Ref<EquipConditionsPopupScript> EquipConditionsScript;
  engine::Ref<engine::GameObject> itemLockedImage, itemUnlockedImage;
  bool canClosePopup = true;
  // Raised after an enhance step on a worn item shown with a hero, so the hero details popup redraws.
  engine::Event<> heroGearChanged;

  void Awake() override;
  void OnDestroy() override;

  using ItemStatsPopupScript::Show;
  void Show(InventoryItemScript* tile);
  void UpdateEnhanceLevel();
  void RefreshLockIcon();
  void RefreshEquipButton();
  void RefreshEnhanceButton();
  void RefreshEquipConditionsButton();
  void ToggleLock();
  void ToggleEquipConditionsPopup();

  void EnchanceItemClicked();
  void ShowEnhancePopup(const InventoryItemInstance& item);
  void CloseEnhanceSuccessfulPopup();
  void SetCanCloseTrue() { canClosePopup = true; }
};

class ItemInfoPopupScript : public ItemStatsPopupScript {
 public:
  static engine::Ref<ItemInfoPopupScript> Instance;

  engine::Prefab ItemPrefab;  // a plain item tile
  engine::Ref<engine::GameObject> ItemImageHolder;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  using ItemStatsPopupScript::Show;
  void Show(InventoryItemScript* tile);
};
