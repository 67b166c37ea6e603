/*
 * Fills the consumables screen from the player's stacks, replacing the old tiles at each refresh,
 * and leads back to the lobby.
 */
#include "heroes/consumables/consumable_inventory.h"

#include "base/constants.h"
#include "core/player_script.h"
#include "engine/world.h"
#include "heroes/consumable_item_instance.h"

engine::Ref<ConsumableInventoryManager> ConsumableInventoryManager::Instance;

void ConsumableInventoryManager::Awake() {
  if (!Instance) Instance = this;
}

void ConsumableInventoryManager::OnDestroy() {
  // A screen that never became Instance leaves the registered one in place when it is destroyed.
  if (Instance == this) Instance.reset();
}

void ConsumableInventoryManager::RefreshItems() {
  engine::GameObject* panel = InventoryPanel.get();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!panel || !player) return;
  panel->DestroyChildren();
  int n = 0;
  for (const auto& entry : player->ConsumableItems) {
    // A null stack is skipped without using a number, so names run Tile0, Tile1 and on without
    // gaps, and n ends as the count of tiles placed.
    if (!entry.second) continue;
    ConsumableItemScript* tile = PlaceConsumableTile(panel, entry.second);
    tile->gameObject()->SetName("Tile" + std::to_string(n++));
  }
  if (engine::GameObject* none = noItemsGO.get()) none->SetActive(n == 0);
}

void ConsumableInventoryManager::BackButtonClicked() { engine::LoadScene(Constants::LobbyScene); }
