/*
 * Fills and switches the popups that describe one inventory item: a detailed one with lock, equip
 * conditions and enhancement, and a quick one with a copy of the tile. Both remember the tapped
 * tile, not the item, and reach the item through ShownItem each time, so nearly every step first
 * checks that it still exists. Texts, limits and the enhancement itself come from
 * item_popup_rules, while the code here moves the results into widgets. Enhancing records the old
 * stats, changes the item in place, then redraws the popup and shows old against new.
 */
#include "heroes/pieces/item_grid/item_popups.h"

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "heroes/character_card_instance.h"

namespace rules = item_popup_rules;

namespace {
using engine::SetShown;
using engine::SetText;
using engine::Shown;
}  // namespace

// ---- rows ----

void ItemStatRowRefs::FillStats(const InventoryItemInstance& item) const {
  // Sub-stat rows without a value are hidden and keep their old text, which is rewritten before
  // the row is shown again. The text and object arrays are indexed in step with the rule's rows,
  // so they need at least as many entries.
  const rules::StatRows r = rules::FillStats(item);
  SetText(MainStatNameText, r.mainName);
  SetText(MainStatValueText, std::to_string(r.mainValue));
  SetShown(MainStatGO, true);
  for (std::size_t i = 0; i < r.subRows.size(); ++i) {
    if (r.subRows[i]) SetText(subStatValueTexts[i], std::to_string(*r.subRows[i]));
    SetShown(subStatGOs[i], r.subRows[i].has_value());
  }
}

void ItemStatRowRefs::FillItemSet(const InventoryItemInstance& item, const CharacterCardInstance* shownHero) const {
  SetText(itemSetText, rules::ItemSetText(item, shownHero));
}

// ---- what both popups share ----

InventoryItemInstance* ItemStatsPopupScript::ShownItem() const {
  InventoryItemScript* tile = shownItem.get();
  return tile ? tile->item.get() : nullptr;
}

bool ItemStatsPopupScript::IsVisible() const { return Shown(ItemStatsPopupGO); }
void ItemStatsPopupScript::Show() { SetShown(ItemStatsPopupGO, true); }
void ItemStatsPopupScript::Hide() { SetShown(ItemStatsPopupGO, false); }
void ItemStatsPopupScript::ToggleItemStatsPopUp() { SetShown(ItemStatsPopupGO, !IsVisible()); }

void ItemStatsPopupScript::FillStats() {
  if (InventoryItemInstance* item = ShownItem()) rows.FillStats(*item);
}

void ItemStatsPopupScript::FillItemSet() {
  if (InventoryItemInstance* item = ShownItem()) rows.FillItemSet(*item, ShownHero());
}

// ---- equip conditions ----

void EquipConditionsPopupScript::Initialize(std::shared_ptr<const Item> t) {
  if (!t) return;
  itemTemplate = std::move(t);
  // When the rules give no texts for the template, both labels keep what they had.
  if (auto texts = rules::EquipConditionsTexts(*itemTemplate)) {
    SetText(typeText, texts->typeText);
    SetText(characterText, texts->characterText);
  }
}

// ---- enhance result ----

void EnhanceSuccessfulPopupScript::InitializeOldStats(const InventoryItemInstance& item) {
  const rules::OldStats old = rules::RecordOldStats(item);
  oldMainStatValue = old.mainValue;
  subStatValues = old.subValues;
}

void EnhanceSuccessfulPopupScript::InitializeStats(const InventoryItemInstance* item) {
  if (!item) return;
  const rules::EnhanceResult r = rules::EnhanceResultTexts({oldMainStatValue, subStatValues}, *item);
  SetText(oldEnhanceLevelText, r.oldLevel);
  SetText(newEnhanceLevelText, r.newLevel);
  SetText(oldMainStatText, r.oldMain);
  SetText(newMainStatText, r.newMain);
  for (std::size_t i = 0; i < statRows.size(); ++i) {
    // A stat that did not change shows only its old text; the arrow and the new value appear just
    // for changed rows.
    const Row& row = statRows[i];
    SetText(row.oldText, r.rows[i].oldText);
    SetShown(row.oldText, true);
    SetShown(row.arrow, r.rows[i].changed);
    SetText(row.newText, r.rows[i].newText);
    SetShown(row.newText, r.rows[i].changed);
  }
}

void EnhanceSuccessfulPopupScript::SetItemImage(std::shared_ptr<const engine::Sprite> sprite) {
  engine::SetSprite(ItemImage, std::move(sprite));
}

// ---- detail popup ----

engine::Ref<ItemInfoDetailPopupScript> ItemInfoDetailPopupScript::Instance;

// Only the component that takes Instance here hides the main popup, while the two inner popups are
// hidden in either case. The three button refreshes change nothing while no tile is shown.
void ItemInfoDetailPopupScript::Awake() {
  if (!Instance) {
    Instance = this;
    SetShown(ItemStatsPopupGO, false);
  }
  SetShown(EnhancementSuccessfulPopup, false);
  SetShown(EquipConditionsPopupGO, false);
  RefreshEquipButton();
  RefreshEnhanceButton();
  RefreshEquipConditionsButton();
  canClosePopup = true;
}

void ItemInfoDetailPopupScript::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void ItemInfoDetailPopupScript::Show(InventoryItemScript* tile) {
  if (!tile || !tile->item) return;
  // Set before the fill and refresh calls, because they all find the item through ShownItem.
  shownItem = tile;
  SetText(nameText, tile->item->itemName);
  if (engine::Image* image = itemImage.get(); image && tile->ItemImage) image->sprite = tile->ItemImage->sprite;
  if (engine::Image* frame = ItemSlotBackgroundImage.get(); frame && tile->ItemBackground)
    frame->sprite = tile->ItemBackground->sprite;
  UpdateEnhanceLevel();
  FillStats();
  FillItemSet();
  RefreshLockIcon();
  RefreshEquipButton();
  RefreshEnhanceButton();
  RefreshEquipConditionsButton();
  // This toggles, so calling Show while the popup is already visible hides it.
  ToggleItemStatsPopUp();
}

void ItemInfoDetailPopupScript::UpdateEnhanceLevel() {
  // Level 0 gives an empty label and level 3 gives "+3". The enhance button is refreshed
  // afterwards because the level may just have reached UPGRADE_MAX.
  if (InventoryItemInstance* item = ShownItem())
    SetText(enhanceLevelText, item->upgradeLevel == 0 ? "" : "+" + std::to_string(item->upgradeLevel));
  RefreshEnhanceButton();
}

void ItemInfoDetailPopupScript::RefreshLockIcon() {
  InventoryItemInstance* item = ShownItem();
  if (!item || !itemLockedImage || !itemUnlockedImage) return;
  SetShown(itemLockedImage, item->locked);
  SetShown(itemUnlockedImage, !item->locked);
}

void ItemInfoDetailPopupScript::RefreshEquipButton() {
  InventoryItemInstance* item = ShownItem();
  if (!item) return;
  SetText(buttonText, rules::EquipButtonLabel(*item));
  CharacterCardInstance* hero = ShownHero();
  // Without a hero there is nothing to check the item against, so the button keeps its current
  // state and only the label is updated.
  if (engine::Button* button = EquipButton.get(); button && hero) button->interactable = hero->CanEquipItem(*item);
}

void ItemInfoDetailPopupScript::RefreshEnhanceButton() {
  InventoryItemInstance* item = ShownItem();
  if (engine::Button* button = EnhanceButton.get(); button && item)
    button->interactable = item->upgradeLevel < InventoryItemInstance::UPGRADE_MAX;
}

void ItemInfoDetailPopupScript::RefreshEquipConditionsButton() {
  InventoryItemInstance* item = ShownItem();
  engine::Button* button = EquipConditionsButton.get();
  if (!item || !button) return;
  // The button is hidden, not just disabled, when the item has no template or the template sets no
  // conditions.
  button->gameObject()->SetActive(item->itemTemplate && rules::HasEquipConditions(*item->itemTemplate));
}

void ItemInfoDetailPopupScript::ToggleLock() {
  InventoryItemInstance* item = ShownItem();
  if (!item) return;
  item->locked = !item->locked;
  // Saved when the next scene starts, as the player state does for every flagged change.
  if (PlayerScript* player = PlayerScript::Instance.get()) player->dirty = true;
  RefreshLockIcon();
  // The tile in the grid draws its own lock icon, so it is told separately from the popup.
  if (InventoryItemScript* tile = shownItem.get()) tile->RefreshLockedIcon();
}

void ItemInfoDetailPopupScript::ToggleEquipConditionsPopup() {
  engine::GameObject* popup = EquipConditionsPopupGO.get();
  if (!popup) return;
  popup->SetActive(!popup->activeSelf());
  InventoryItemInstance* item = ShownItem();
  // Read after the switch above, so this is the new state: the conditions are filled in when the
  // popup opens and left alone when it closes.
  if (popup->activeSelf() && item) {
    if (EquipConditionsPopupScript* conditions = EquipConditionsScript.get())
      conditions->Initialize(item->itemTemplate);
  }
}

// The outcome is decided from the player's gold and the item's level before anything changes. Only
// the Enhanced case alters the item; the other two just open a message, and do nothing when there
// is no game manager.
void ItemInfoDetailPopupScript::EnchanceItemClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  InventoryItemInstance* item = ShownItem();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!player || !item) return;
  switch (rules::CheckEnhance(player->gold, item->upgradeLevel)) {
    case rules::EnhanceOutcome::Enhanced: {
      // The old values are saved first, since EnhanceItem works directly on the item.
      if (EnhancementSuccessfulPopup && enhanceSuccessfulPopupScript)
        enhanceSuccessfulPopupScript->InitializeOldStats(*item);
      CharacterCardInstance* hero = ShownHero();
      rules::EnhanceItem(*player, *item, hero);
      if (InventoryItemScript* tile = shownItem.get()) tile->UpdateEnhanceLevel();
      FillStats();
      UpdateEnhanceLevel();
      // Listeners are told only if the item is worn and a hero is shown, as only then can the
      // change affect that hero's gear.
      if (item->equiped && hero) heroGearChanged.Invoke();
      ShowEnhancePopup(*item);
      break;
    }
    case rules::EnhanceOutcome::MaxedOut:
      if (gm) gm->OpenConfirmBasicPopup(rules::kMaxedTitle, rules::kMaxedInfo);
      break;
    case rules::EnhanceOutcome::NotEnoughGold:
      if (gm)
        gm->OpenGoToStoreInsufficientResourcesPopup(rules::kNoGoldTitle, rules::kNoGoldInfo, Currency::Gold, [] {
          GameManagerScript::OpenShopOnTab(Constants::ShopSceneGemShop);
        });
      break;
  }
}

void ItemInfoDetailPopupScript::ShowEnhancePopup(const InventoryItemInstance& item) {
  EnhanceSuccessfulPopupScript* result = enhanceSuccessfulPopupScript.get();
  if (!EnhancementSuccessfulPopup || !result) return;
  result->InitializeStats(&item);
  result->SetItemImage(item.itemTemplate ? item.itemTemplate->itemImage : nullptr);
  // Holds the result open for one second: until the delayed call to SetCanCloseTrue,
  // CloseEnhanceSuccessfulPopup does nothing, so a quick extra tap cannot dismiss it unread.
  canClosePopup = false;
  SetShown(EnhancementSuccessfulPopup, true);
  Invoke("SetCanCloseTrue", [this] { SetCanCloseTrue(); }, 1.0f);
}

void ItemInfoDetailPopupScript::CloseEnhanceSuccessfulPopup() {
  if (canClosePopup) SetShown(EnhancementSuccessfulPopup, false);
}

// ---- quick popup ----

engine::Ref<ItemInfoPopupScript> ItemInfoPopupScript::Instance;

// Start runs this again, so a component that found Instance taken gets a second chance if it has
// been freed by then. A component that is not Instance leaves its popup's visibility alone.
void ItemInfoPopupScript::Awake() {
  if (!Instance) Instance = this;
  if (Instance == this) SetShown(ItemStatsPopupGO, false);
}

void ItemInfoPopupScript::Start() { Awake(); }

void ItemInfoPopupScript::OnDestroy() {
  if (Instance == this) Instance.reset();
}

void ItemInfoPopupScript::Show(InventoryItemScript* tile) {
  if (!tile || !tile->item) return;
  shownItem = tile;
  FillStats();
  SetText(nameText, tile->item->itemName);
  if (engine::GameObject* holder = ItemImageHolder.get(); holder && ItemPrefab) {
    // Clears the copy made for the previous item, so the holder shows one tile at a time. The new
    // copy is given the same item as the tapped tile.
    holder->DestroyChildren();
    engine::GameObject* copy = engine::Instantiate(ItemPrefab, holder);
    if (auto* script = copy->GetComponent<InventoryItemScript>()) script->item = tile->item;
  }
  // As in the detail popup this is a toggle, so a second Show while it is visible closes it.
  ToggleItemStatsPopUp();
  FillItemSet();
}
