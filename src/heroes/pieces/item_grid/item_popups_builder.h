#pragma once
// Builders of the item tiles and item popups, for the inventory screen and for the hero details popup's gear
// grid: a grid tile, a plain tile, an empty slot, and the item popups on a popup canvas of their own.
#include <string>

#include "engine/object.h"
#include "heroes/pieces/item_grid/item_popups.h"

namespace item_tile_paths {
// A tile's own name, and the empty equipment slot's.
inline constexpr const char* kTile = "Item";
inline constexpr const char* kEmptySlot = "EmptySlot";
// Relative to a tile.
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kLock = "Lock";
inline constexpr const char* kSelected = "Selected";
}  // namespace item_tile_paths

namespace item_popup_paths {
inline constexpr const char* kCanvas = "ItemPopups";
inline constexpr const char* kDetail = "ItemPopups/ItemDetail/Popup";
inline constexpr const char* kDetailName = "ItemPopups/ItemDetail/Popup/Panel/Name";
inline constexpr const char* kDetailLevel = "ItemPopups/ItemDetail/Popup/Panel/Level";
inline constexpr const char* kDetailMainName = "ItemPopups/ItemDetail/Popup/Panel/MainStat/Name";
inline constexpr const char* kDetailMainValue = "ItemPopups/ItemDetail/Popup/Panel/MainStat/Value";
// A substat row: kDetailPanel + "/" + the kind's name ("AttackPerc"), its value under "/Value".
inline constexpr const char* kDetailPanel = "ItemPopups/ItemDetail/Popup/Panel";
inline constexpr const char* kDetailSet = "ItemPopups/ItemDetail/Popup/Panel/SetText";
inline constexpr const char* kDetailLock = "ItemPopups/ItemDetail/Popup/Panel/Lock";
inline constexpr const char* kDetailLocked = "ItemPopups/ItemDetail/Popup/Panel/Lock/Locked";
inline constexpr const char* kDetailUnlocked = "ItemPopups/ItemDetail/Popup/Panel/Lock/Unlocked";
inline constexpr const char* kDetailEnhance = "ItemPopups/ItemDetail/Popup/Panel/Enhance";
inline constexpr const char* kDetailEquip = "ItemPopups/ItemDetail/Popup/Panel/Equip";
inline constexpr const char* kDetailConditions = "ItemPopups/ItemDetail/Popup/Panel/Conditions";
inline constexpr const char* kDetailClose = "ItemPopups/ItemDetail/Popup/Panel/Close";
inline constexpr const char* kConditions = "ItemPopups/ItemDetail/Conditions";
inline constexpr const char* kConditionsType = "ItemPopups/ItemDetail/Conditions/Panel/Type";
inline constexpr const char* kConditionsCharacter = "ItemPopups/ItemDetail/Conditions/Panel/Character";
inline constexpr const char* kConditionsClose = "ItemPopups/ItemDetail/Conditions/Panel/Close";
inline constexpr const char* kResult = "ItemPopups/ItemDetail/EnhanceResult";
inline constexpr const char* kResultOldLevel = "ItemPopups/ItemDetail/EnhanceResult/Panel/OldLevel";
inline constexpr const char* kResultNewLevel = "ItemPopups/ItemDetail/EnhanceResult/Panel/NewLevel";
inline constexpr const char* kResultOldMain = "ItemPopups/ItemDetail/EnhanceResult/Panel/OldMain";
inline constexpr const char* kResultNewMain = "ItemPopups/ItemDetail/EnhanceResult/Panel/NewMain";
// Substat rows 1 to 4: kResultPanel + "/Old1", "/Arrow1", "/New1" ...
inline constexpr const char* kResultPanel = "ItemPopups/ItemDetail/EnhanceResult/Panel";
inline constexpr const char* kResultClose = "ItemPopups/ItemDetail/EnhanceResult/Panel/Close";
inline constexpr const char* kQuick = "ItemPopups/ItemQuick/Popup";
inline constexpr const char* kQuickName = "ItemPopups/ItemQuick/Popup/Name";
inline constexpr const char* kQuickHolder = "ItemPopups/ItemQuick/Popup/ItemHolder";
inline constexpr const char* kQuickSet = "ItemPopups/ItemQuick/Popup/SetText";
}  // namespace item_popup_paths

// Above the screen and its bottom menu, below the shared popups.
inline constexpr int kItemPopupsSortingOrder = 46;

// A grid tile "Item" (ItemScript, a button) and a plain tile "Item" (InventoryItemScript, not pressable).
engine::Prefab GridItemTilePrefab();
engine::Prefab PlainItemTilePrefab();
// A plain tile "Item" that a tap opens in the detail popup and a long press in the quick popup: a worn item
// outside the grid.
engine::Prefab WornItemTilePrefab();
// An empty slot of the grid.
engine::Prefab EmptyItemTilePrefab();
// The button "EmptySlot" (UnequipedItemScript) of an equipment slot without an item; its placeholder picture
// lies in "EmptySlot/Placeholder".
engine::Prefab EmptyGearSlotPrefab();

struct ItemPopups {
  ItemInfoDetailPopupScript* detail;
  ItemInfoPopupScript* quick;
};
// The canvas "ItemPopups" with the detail popup (and its conditions and enhance result popups) and the quick
// popup, all hidden, their buttons bound.
ItemPopups BuildItemPopups();
