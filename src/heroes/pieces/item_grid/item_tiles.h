#pragma once
// Item tiles. InventoryItemScript draws one owned item (frame, picture, lock, "+N") and shows the quick item
// popup while it is held longer than half a second; it stands alone outside the grid (worn items, the quick
// popup's copy). ItemScript is the inventory grid's tile: a tap opens the item detail popup, or in sell mode
// selects the item. UnequipedItemScript is the button of an empty equipment slot.
#include <memory>

#include "base/item_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/inventory_item_instance.h"

class InventoryItemScript : public engine::Component {
 public:
  static constexpr float kLongPressSeconds = 0.5f;

  std::shared_ptr<InventoryItemInstance> item;
  engine::Ref<engine::Image> ItemBackground, ItemImage, LockImage;
  engine::Ref<engine::Text> ItemCountText, EnhanceLevelText;
  int ItemCount = 1;  // not read
  engine::HeldTime timer;
  bool mousedown = false;
  bool isclick = false;

  void Start() override;
  void Update(float dt) override;

  void OnPointerDown();
  void OnPointerUp();
  void OnPointerExit();
  // A tap that began here and was no long press.
  virtual void OnPointerClick();

  // The template's picture into ItemImage.
  void SetBackgroundImage();
  // The rarity frame into ItemBackground; a rarity without a frame keeps the one shown.
  void SetItemImage();
  void RefreshLockedIcon();
  void UpdateEnhanceLevel();

  // Grey (150, 150, 150, 150) or normal (white) over frame, picture and lock.
  static void GrayOutItem(engine::Image* image);
  static void UnGrayOutItem(engine::Image* image);

 protected:
  // Picture, frame, lock and level.
  void DrawItem();
};

class ItemScript : public InventoryItemScript {
 public:
  engine::Ref<engine::GameObject> SelectedGO;

  void Start() override;
  void OnPointerClick() override;

  // Worn items greyed out.
  void RefreshUI();
  // In sell mode worn and locked items are greyed out; outside it as RefreshUI.
  void RefreshSellModeUI(bool sellMode);
  void ShowItemSelected();
  void HideItemSelected();

 private:
  void SetGrey(bool grey);
};

class UnequipedItemScript : public engine::Component {
 public:
  engine::Ref<engine::Image> imageHolder;
  ItemType itemType = ItemType::Weapon;
  engine::Event<> itemSlotClicked;

  void ButtonClicked() { itemSlotClicked.Invoke(); }
};
