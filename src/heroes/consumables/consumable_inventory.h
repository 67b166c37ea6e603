#pragma once
// The consumables screen: one tile per stack in the order the player's collection keeps, with the tiles' info
// popup (heroes/pieces/consumable_tile/consumable_info_popup_script.h) built beside them.
#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/pieces/consumable_tile/consumable_info_popup_script.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"

class ConsumableInventoryManager : public engine::Component {
 public:
  static engine::Ref<ConsumableInventoryManager> Instance;

  engine::Ref<engine::GameObject> InventoryPanel;
  // Says that there are no consumables, outside the panel, shown exactly while the player has no stacks.
  engine::Ref<engine::GameObject> noItemsGO;

  void Awake() override;
  void Start() override { RefreshItems(); }
  void OnDestroy() override;

  void RefreshItems();
  // Straight to the lobby, without the back memory.
  void BackButtonClicked();
};
