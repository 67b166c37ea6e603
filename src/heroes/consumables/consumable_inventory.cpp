#include "heroes/consumables/consumable_inventory.h"

#include "base/constants.h"
#include "core/player_script.h"
#include "engine/world.h"
#include "heroes/consumable_item_instance.h"

engine::Ref<ConsumableInfoPopupScript> ConsumableInfoPopupScript::Instance;
engine::Ref<ConsumableInventoryManager> ConsumableInventoryManager::Instance;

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

void ConsumableInventoryManager::Awake() {
  if (!Instance) Instance = this;
}

void ConsumableInventoryManager::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void ConsumableInventoryManager::RefreshItems() {
  engine::GameObject* panel = InventoryPanel.get();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!panel || !player) return;
  panel->DestroyChildren();
  int n = 0;
  for (const auto& entry : player->ConsumableItems) {
    if (!entry.second) continue;
    ConsumableItemScript* tile = PlaceConsumableTile(panel, entry.second);
    tile->gameObject()->SetName("Tile" + std::to_string(n++));
  }
}

void ConsumableInventoryManager::BackButtonClicked() { engine::LoadScene(Constants::LobbyScene); }
