/*
 * Keeps a grid of item tiles in step with the player's inventory and the chosen tab by rebuilding
 * it whole on each refresh. Tab clicks, a completed sale and a slot purchase all end in
 * RefreshItems, which asks the inventory rules what to list and records the new tiles in
 * displayedItems. Sell mode gathers items in itemsToSell and sells them when the mode is switched
 * off. The scene name decides whether the slots counter is used.
 */
#include "heroes/pieces/item_grid/inventory_manager.h"

#include "core/game_manager_script.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory/inventory_rules.h"

namespace rules = inventory_rules;

engine::Ref<InventoryManagerScript> InventoryManagerScript::Instance;

namespace {
// Checked against the player's diamonds both before the prompt and on confirmation. The prompt
// spells the price out in its own text, so the two have to change together.
constexpr int kSlotPrice = 250;
}  // namespace

void InventoryManagerScript::Awake() {
  // The first component to wake keeps Instance; a later one works without being registered, and
  // OnDestroy clears the reference only for the component that holds it.
  if (!Instance) Instance = this;
}

void InventoryManagerScript::Start() {
  sellMode = false;
  selectedTab = rules::kAllTab;
  RefreshItems();
  if (engine::GameObject* counter = numberOfItemsGO.get();
      counter && engine::World::Get().activeSceneName() != Constants::InventoryScene)
    counter->SetActive(false);
}

void InventoryManagerScript::OnDestroy() {
  if (Instance == this) Instance.reset();
}

// Without a panel or a player it returns before touching anything, so the old tiles stay.
// Otherwise the old tiles are destroyed first and displayedItems is refilled to match the new
// ones.
void InventoryManagerScript::RefreshItems() {
  engine::GameObject* panel = InventoryPanel.get();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!panel || !player) return;
  panel->DestroyChildren();
  RefreshNumberOfItemsText();
  // A hero is passed to the rules only when the grid sits in the details popup and the callback is
  // set; otherwise the rules get null.
  CharacterCardInstance* hero = CharacterDetailsPopup && shownHero ? shownHero() : nullptr;
  const rules::InventoryGrid grid =
      rules::ComposeInventoryGrid(player->InventoryItems, player->inventorySlotsCount, selectedTab, hero);
  displayedItems.clear();
  int n = 0;
  for (const auto& item : grid.items) {
    if (!ItemPrefab) break;
    engine::GameObject* tile = engine::Instantiate(ItemPrefab, panel);
    // The running number tells tiles of the same prefab apart by name: the first gets 0, the next
    // 1. Empty tiles have a count of their own, again from 0.
    tile->SetName(tile->name() + std::to_string(n++));
    if (auto* script = tile->GetComponent<ItemScript>()) {
      script->item = item;
      displayedItems.emplace_back(script);
    }
  }
  for (int i = 0; i < grid.emptyTiles && EmptyItemPrefab; ++i) {
    engine::GameObject* tile = engine::Instantiate(EmptyItemPrefab, panel);
    tile->SetName(tile->name() + std::to_string(i));
  }
}

void InventoryManagerScript::RefreshNumberOfItemsText() {
  engine::Text* text = numberOfItemsText.get();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!text || !player || engine::World::Get().activeSceneName() != Constants::InventoryScene) return;
  text->text = rules::SlotsCounterText(static_cast<int>(player->InventoryItems.size()), player->inventorySlotsCount);
}

// Leaving sell mode is what carries out the sale. The grid is rebuilt before the final loop, so
// that loop reaches the new tiles and not the destroyed ones. With no player, the selection is
// dropped unsold.
void InventoryManagerScript::ToggleSellMode() {
  sellMode = !sellMode;
  if (sellMode) {
    if (engine::Image* button = sellButton.get()) button->sprite = lightButtonSprite;
    if (engine::Text* text = buttonText.get()) text->text = "SELLING";
  } else {
    if (engine::Image* button = sellButton.get()) button->sprite = blueButtonSprite;
    if (engine::Text* text = buttonText.get()) text->text = "SELL";
    if (PlayerScript* player = PlayerScript::Instance.get(); player && !itemsToSell.empty()) {
      rules::SellItems(*player, itemsToSell);
      itemsToSell.clear();
      RefreshItems();
    }
  }
  itemsToSell.clear();
  for (const auto& tile : displayedItems)
    if (ItemScript* t = tile.get()) t->RefreshSellModeUI(sellMode);
}

void InventoryManagerScript::SellModeTileClicked(ItemScript& tile) {
  // The rule returns whether the item is now in the sale list, and the tile's mark follows that
  // result.
  if (rules::ToggleSaleSelection(itemsToSell, tile.item)) tile.ShowItemSelected();
  else tile.HideItemSelected();
}

void InventoryManagerScript::ExpandButtonClicked() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  PlayerScript* player = PlayerScript::Instance.get();
  if (!gm || !player) return;
  if (player->diamonds >= kSlotPrice) {
    // The confirmation may arrive after this component is gone, so the callback holds a Ref and
    // tests it instead of capturing this.
    const engine::Ref<InventoryManagerScript> self(this);
    gm->OpenConfirmBasicBuyPopup("Buy 10 Extra Inventory Slots",
                                 "Consume <color=#ff00ff>250 gems</color> to buy 10 inventory slots",
                                 [self] {
                                   if (InventoryManagerScript* s = self.get()) s->ExpandInventorySlotsConfirmedClicked();
                                 },
                                 "Confirm");
  } else {
    // The gold tab, where gems are sold for gold: the store has no gem-pack tab.
    gm->OpenGoToStoreInsufficientResourcesPopup(
        "Not Enough Gems", "You are out of gems, would you like to go and buy some at the store?", Currency::Gem,
        [] { GameManagerScript::OpenShopOnTab(Constants::ShopSceneGemPacksShop); });
  }
}

void InventoryManagerScript::ExpandInventorySlotsConfirmedClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  // Checked again because the diamonds may have changed while the prompt was open.
  if (!player || player->diamonds < kSlotPrice) return;
  GameManagerScript::ExpandInventorySlotsConfirmedClicked();
  RefreshItems();
}

void InventoryManagerScript::BackButtonClicked() { GameManagerScript::GoBack(); }

// With showAll the type is ignored, which is why AllItemsClicked can pass any value. A type tab
// whose object is not set leaves selectedTab and the colours as they were, though the grid is
// still rebuilt.
void InventoryManagerScript::SetSelectedTab(ItemType type, bool showAll) {
  engine::GameObject* selected = nullptr;
  if (showAll) {
    selected = allItemsGO.get();
    if (selected)
      if (auto* label = selected->GetComponentInChildren<engine::Text>()) label->color = selectedColor;
    SetOtherToNormalColor(selected);
    selectedTab = rules::kAllTab;
  } else {
    switch (type) {
      case ItemType::Weapon: selected = weaponGO.get(); break;
      case ItemType::Armor: selected = armorGO.get(); break;
      case ItemType::Boots: selected = bootsGO.get(); break;
      case ItemType::Helmet: selected = helmetGO.get(); break;
    }
    if (selected) {
      if (auto* image = selected->GetComponent<engine::Image>()) image->color = selectedColor;
      SetOtherToNormalColor(selected);
      selectedTab = std::string(ToString(type));
    }
  }
  RefreshItems();
}

// Also moves the focus marker. The all-items tab is recoloured on its label and the type tabs on
// their image, matching how SetSelectedTab marks the chosen one.
void InventoryManagerScript::SetOtherToNormalColor(engine::GameObject* selected) {
  SetFocusGOPosition(selected);
  if (engine::GameObject* all = allItemsGO.get(); all && all != selected)
    if (auto* label = all->GetComponentInChildren<engine::Text>()) label->color = normalColor;
  for (const auto& tab : {weaponGO, armorGO, helmetGO, bootsGO}) {
    engine::GameObject* g = tab.get();
    if (!g || g == selected) continue;
    if (auto* image = g->GetComponent<engine::Image>()) image->color = normalColor;
  }
}

void InventoryManagerScript::SetFocusGOPosition(engine::GameObject* selected) {
  engine::GameObject* focus = focusGO.get();
  if (!focus || !selected) return;
  // Reparenting the single marker is what moves it from tab to tab.
  focus->SetParent(selected);
  focus->SetActive(true);
}
