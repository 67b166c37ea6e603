#pragma once
// Builds the shop ("StoreScene"): resource bar, the tab column with the fixed tabs (event tabs are added when
// the screen starts), the arena token count and back, the tile grid, the offline and no-events popups, the
// scene's services and the bottom menu. The amount picker is built with the navigation service's popups
// (BuildShopSlider, added with AddServicePopupBuilder) and kept with it.
#include "base/constants.h"
#include "core/game_manager_script.h"
#include "engine/object.h"

namespace shop_paths {
inline const char* const kScene = Constants::ShopScene.c_str();
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kTabs = "Canvas/ShopPanel/Tabs";
inline constexpr const char* kGoldTab = "Canvas/ShopPanel/Tabs/Button_GoldShop";
inline constexpr const char* kGemTab = "Canvas/ShopPanel/Tabs/Button_GemShop";
inline constexpr const char* kArenaTab = "Canvas/ShopPanel/Tabs/Button_ArenaShop";
inline constexpr const char* kArenaTokens = "Canvas/ShopPanel/ArenaTokens";
inline constexpr const char* kBack = "Canvas/ShopPanel/Back";
inline constexpr const char* kTiles = "Canvas/ShopPanel/ClassicShopPanel/Viewport/Content";
inline constexpr const char* kOfflinePopup = "Canvas/OfflinePopup";
inline constexpr const char* kOfflineClose = "Canvas/OfflinePopup/Panel/Close";
inline constexpr const char* kNoEventsPopup = "Canvas/NoEventsPopup";

// An event's tab, by the event's name, and its parts.
std::string EventTab(const std::string& eventName);
inline constexpr const char* kEventTabCaption = "Caption";
inline constexpr const char* kEventTabTimer = "Timer";
inline constexpr const char* kEventTabTokens = "Tokens";

// The tile at a position of the shown list, and its parts.
std::string Tile(int index);
inline constexpr const char* kTileCount = "Count";
inline constexpr const char* kTileLimit = "Limit";
inline constexpr const char* kTileCost = "Cost";
inline constexpr const char* kTileName = "Name";
inline constexpr const char* kTileArtwork = "Artwork";
inline constexpr const char* kTileShardFrame = "ShardFrame";

// The amount picker, kept with the navigation service.
inline constexpr const char* kPicker = "GameManager/ShopSliderPopup";
inline constexpr const char* kPickerTitle = "GameManager/ShopSliderPopup/Panel/Title";
inline constexpr const char* kPickerInfo = "GameManager/ShopSliderPopup/Panel/Info";
inline constexpr const char* kPickerOwnedLabel = "GameManager/ShopSliderPopup/Panel/OwnedLabel";
inline constexpr const char* kPickerOwned = "GameManager/ShopSliderPopup/Panel/Owned";
inline constexpr const char* kPickerAmount = "GameManager/ShopSliderPopup/Panel/Amount";
inline constexpr const char* kPickerMinus = "GameManager/ShopSliderPopup/Panel/Minus";
inline constexpr const char* kPickerPlus = "GameManager/ShopSliderPopup/Panel/Plus";
inline constexpr const char* kPickerMax = "GameManager/ShopSliderPopup/Panel/Max";
inline constexpr const char* kPickerSlider = "GameManager/ShopSliderPopup/Panel/Slider";
inline constexpr const char* kPickerItem = "GameManager/ShopSliderPopup/Panel/Item";
inline constexpr const char* kPickerShard = "GameManager/ShopSliderPopup/Panel/ShardFrame";
inline constexpr const char* kPickerConfirm = "GameManager/ShopSliderPopup/Panel/Confirm";
inline constexpr const char* kPickerClose = "GameManager/ShopSliderPopup/Panel/Close";
}  // namespace shop_paths

void BuildStoreScene();
// The amount picker under the service's root, wired into gm->shopSliderInstance.
void BuildShopSlider(engine::GameObject* root, GameManagerScript* gm);
