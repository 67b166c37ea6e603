#pragma once
// The info popup a consumable tile opens on a tap (it stays) or a long press (while held): the stack's name and
// its tile. The scene that shows tiles builds one; without it the tiles open nothing.
#include "engine/object.h"
#include "engine/widgets.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"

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
