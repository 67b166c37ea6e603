/*
 * Runs the one info popup that consumable tiles reach through Instance. A tile passes itself to
 * Show, which fills in the name and a fresh copy of the tile before flipping visibility.
 */
#include "heroes/pieces/consumable_tile/consumable_info_popup_script.h"

#include "heroes/consumable_item_instance.h"

engine::Ref<ConsumableInfoPopupScript> ConsumableInfoPopupScript::Instance;

// Start calls this again, so the guard matters: a second run would otherwise hide a popup already
// open.
void ConsumableInfoPopupScript::Awake() {
  if (Instance) return;
  Instance = this;
  Hide();
}

void ConsumableInfoPopupScript::OnDestroy() {
  if (Instance == this) Instance.reset();
}

bool ConsumableInfoPopupScript::IsVisible() const { return ItemStatsPopupGO && ItemStatsPopupGO->activeSelf(); }

void ConsumableInfoPopupScript::Show() {
  if (engine::GameObject* g = ItemStatsPopupGO.get()) g->SetActive(true);
}

void ConsumableInfoPopupScript::Hide() {
  if (engine::GameObject* g = ItemStatsPopupGO.get()) g->SetActive(false);
}

void ConsumableInfoPopupScript::ToggleItemStatsPopUp() {
  if (IsVisible()) Hide();
  else Show();
}

// Because it flips, a call while the popup is visible closes it.
void ConsumableInfoPopupScript::Show(ConsumableItemScript* tile) {
  if (!tile || !tile->item) return;
  shownItem = tile;
  const ConsumableItemInstance& stack = *tile->item;
  if (engine::Text* t = nameText.get())
    t->text = stack.itemName == "HeroStarShard" ? stack.itemName + " - " + stack.secondaryName : stack.itemName;
  if (engine::GameObject* holder = ItemImageHolder.get()) {
    holder->DestroyChildren();
    PlaceConsumableTile(holder, tile->item);
  }
  ToggleItemStatsPopUp();
}
