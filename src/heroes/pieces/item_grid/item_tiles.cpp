/*
 * Draws item tiles and sorts pointer events into taps and long presses. A press sets two flags:
 * mousedown lets Update count the holding time, and isclick lets the click through. A long press
 * clears both, so the click that follows it opens nothing. ItemScript adds greying and the
 * selection mark, and hands taps to the inventory in sell mode. Popups and managers are reached
 * through their static instances, with a null check, so tiles also work in scenes without them.
 */
#include "heroes/pieces/item_grid/item_tiles.h"

#include "core/game_manager_script.h"
#include "engine/style.h"
#include "heroes/inventory/inventory_rules.h"
#include "heroes/pieces/item_grid/inventory_manager.h"
#include "heroes/pieces/item_grid/item_popups.h"

namespace {
// Alpha is lowered too (150 / 255, about 0.59), so a greyed image also turns partly see-through.
constexpr engine::Color kGrey{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 150 / 255.0f};
}  // namespace

// The item should be set before this runs; one assigned later is not drawn by itself.
void InventoryItemScript::Start() { DrawItem(); }

void InventoryItemScript::DrawItem() {
  if (!item) return;
  SetBackgroundImage();
  SetItemImage();
  RefreshLockedIcon();
  UpdateEnhanceLevel();
}

void InventoryItemScript::Update(float dt) {
  ItemInfoPopupScript* quick = ItemInfoPopupScript::Instance.get();
  if (!quick || !mousedown || quick->IsVisible()) return;
  if (timer.Add(dt, kLongPressSeconds)) {
    // Clearing mousedown keeps the popup from opening again during the same press; clearing
    // isclick drops the click on release.
    quick->Show(this);
    mousedown = false;
    isclick = false;
  }
}

void InventoryItemScript::OnPointerDown() {
  // Without the reset, two presses of 0.3 seconds would add up to a long press.
  timer.Reset();
  mousedown = true;
  isclick = true;
}

void InventoryItemScript::OnPointerUp() {
  // isclick stays set, so a click delivered after the release still counts.
  mousedown = false;
  if (ItemInfoPopupScript* quick = ItemInfoPopupScript::Instance.get(); quick && quick->IsVisible()) quick->Hide();
}

// Ends the counting only; a quick popup already open stays until the release.
void InventoryItemScript::OnPointerExit() { mousedown = false; }

void InventoryItemScript::OnPointerClick() {
  if (!isclick) return;
  if (ItemInfoDetailPopupScript* detail = ItemInfoDetailPopupScript::Instance.get()) detail->Show(this);
}

void InventoryItemScript::SetBackgroundImage() {
  if (engine::Image* image = ItemImage.get(); image && item && item->itemTemplate)
    image->sprite = item->itemTemplate->itemImage;
}

void InventoryItemScript::SetItemImage() {
  engine::Image* frame = ItemBackground.get();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!frame || !gm || !item || !item->itemTemplate) return;
  if (auto sprite = gm->GetItemBackgroundByRarity(item->itemTemplate->rarity)) frame->sprite = sprite;
  // Set even when the rarity has no frame sprite, so the border follows the rarity anyway.
  frame->borderColor = engine::style::ItemRarityColor(static_cast<int>(item->itemTemplate->rarity));
}

void InventoryItemScript::RefreshLockedIcon() {
  if (engine::Image* lock = LockImage.get(); lock && item) lock->gameObject()->SetActive(item->locked);
}

void InventoryItemScript::UpdateEnhanceLevel() {
  engine::Text* text = EnhanceLevelText.get();
  if (!text || !item) return;
  text->text = "+" + std::to_string(item->upgradeLevel);
  // Level 3 shows "+3"; level 0 writes "+0" but hides it.
  text->SetEnabled(item->upgradeLevel != 0);
  // The pill behind the text, when the tile has one, comes and goes with it.
  if (auto* pill = text->gameObject()->GetComponent<engine::Image>()) pill->SetEnabled(item->upgradeLevel != 0);
}

void InventoryItemScript::GrayOutItem(engine::Image* image) {
  if (image) image->color = kGrey;
}

void InventoryItemScript::UnGrayOutItem(engine::Image* image) {
  if (image) image->color = engine::kWhite;
}

void ItemScript::Start() {
  DrawItem();
  // A grid rebuilt in sell mode (a tab change) keeps the sell-mode look and the marks of what stays selected.
  InventoryManagerScript* inventory = InventoryManagerScript::Instance.get();
  const bool selling = inventory && inventory->sellMode;
  RefreshSellModeUI(selling);
  // The selection lives in the inventory's itemsToSell, not in the tile, so it outlasts a rebuilt
  // grid.
  if (selling && inventory_rules::IsSelected(inventory->itemsToSell, item.get())) ShowItemSelected();
  else HideItemSelected();
}

void ItemScript::OnPointerClick() {
  if (!isclick) return;
  InventoryManagerScript* inventory = InventoryManagerScript::Instance.get();
  if (inventory && inventory->sellMode) {
    // Greyed tiles are passed on too; whether the item may be selected is decided there.
    inventory->SellModeTileClicked(*this);
    return;
  }
  if (ItemInfoDetailPopupScript* detail = ItemInfoDetailPopupScript::Instance.get()) detail->Show(this);
}

void ItemScript::SetGrey(bool grey) {
  for (const auto& image : {ItemBackground, ItemImage, LockImage}) {
    if (grey) GrayOutItem(image.get());
    else UnGrayOutItem(image.get());
  }
}

void ItemScript::RefreshUI() { SetGrey(item && item->equiped); }

void ItemScript::RefreshSellModeUI(bool sellMode) {
  if (!sellMode) return RefreshUI();
  // SetGrey also restores white, so on leaving sell mode a locked item that is not worn loses its
  // grey.
  SetGrey(item && (item->equiped || item->locked));
}

void ItemScript::ShowItemSelected() {
  if (engine::GameObject* mark = SelectedGO.get()) mark->SetActive(true);
}

void ItemScript::HideItemSelected() {
  if (engine::GameObject* mark = SelectedGO.get()) mark->SetActive(false);
}
