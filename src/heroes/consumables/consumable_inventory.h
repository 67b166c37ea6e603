#pragma once
// The consumables screen's components: the info popup a consumable tile opens on a tap (it stays) or a long
// press (while held), and the screen that lays out one tile per stack in the order the player's collection keeps.
#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/consumable_tile/consumable_item_script.h"

class ConsumableInfoPopupScript : public engine::Component {
 public:
  static engine::Ref<ConsumableInfoPopupScript> Instance;

  engine::Ref<engine::GameObject> ItemStatsPopupGO;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> ItemImageHolder;
  engine::Ref<ConsumableItemScript> shownItem;

  void Awake() override;
  void Start() override { Awake(); }
  void OnDestroy() override;

  bool IsVisible() const;
  void Show();
  void Hide();
  void ToggleItemStatsPopUp();
  // Fills the popup for the tile's stack, then flips it.
  void Show(ConsumableItemScript* tile);
};

class ConsumableInventoryManager : public engine::Component {
 public:
  static engine::Ref<ConsumableInventoryManager> Instance;

  engine::Ref<engine::GameObject> InventoryPanel;

  void Awake() override;
  void Start() override { RefreshItems(); }
  void OnDestroy() override;

  void RefreshItems();
  // Straight to the lobby, without the back memory.
  void BackButtonClicked();
};
