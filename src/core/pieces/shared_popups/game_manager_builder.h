#pragma once
// Builds the scene's copy of the navigation and popup service: a root "GameManager" drawn above the screens,
// holding the seven shared popups (hidden) with their buttons bound to the service. Every scene that uses the
// service builds one; the first copy is kept across scene loads and later ones give way to it.
#include "core/game_manager_script.h"
#include "engine/object.h"

namespace game_manager_paths {
inline constexpr const char* kRoot = "GameManager";
inline constexpr const char* kBasicPopup = "GameManager/BasicPopup";
inline constexpr const char* kBasicPopupTitle = "GameManager/BasicPopup/Panel/Title";
inline constexpr const char* kBasicPopupInfo = "GameManager/BasicPopup/Panel/Info";
inline constexpr const char* kBasicPopupOk = "GameManager/BasicPopup/Panel/Ok";
inline constexpr const char* kBuyPopup = "GameManager/BasicBuyPopup";
inline constexpr const char* kBuyPopupTitle = "GameManager/BasicBuyPopup/Panel/Title";
inline constexpr const char* kBuyPopupInfo = "GameManager/BasicBuyPopup/Panel/Info";
inline constexpr const char* kBuyPopupConfirm = "GameManager/BasicBuyPopup/Panel/Confirm";
inline constexpr const char* kBuyPopupClose = "GameManager/BasicBuyPopup/Panel/Close";
inline constexpr const char* kGoToPopup = "GameManager/BasicGoToPopup";
inline constexpr const char* kGoToPopupTitle = "GameManager/BasicGoToPopup/Panel/Title";
inline constexpr const char* kGoToPopupInfo = "GameManager/BasicGoToPopup/Panel/Info";
inline constexpr const char* kGoToPopupConfirm = "GameManager/BasicGoToPopup/Panel/Confirm";
inline constexpr const char* kGoToPopupClose = "GameManager/BasicGoToPopup/Panel/Close";
inline constexpr const char* kHeroesFullPopup = "GameManager/HeroesFullPopup";
inline constexpr const char* kHeroesFullGoToHeroes = "GameManager/HeroesFullPopup/Panel/GoToHeroes";
inline constexpr const char* kHeroesFullClose = "GameManager/HeroesFullPopup/Panel/Close";
inline constexpr const char* kInventoryFullPopup = "GameManager/InventoryFullPopup";
inline constexpr const char* kInventoryFullGoToInventory = "GameManager/InventoryFullPopup/Panel/GoToInventory";
inline constexpr const char* kInventoryFullExpand = "GameManager/InventoryFullPopup/Panel/Expand";
inline constexpr const char* kInventoryFullClose = "GameManager/InventoryFullPopup/Panel/Close";
inline constexpr const char* kInsufficientPopup = "GameManager/InsufficientResourcesPopup";
inline constexpr const char* kInsufficientTitle = "GameManager/InsufficientResourcesPopup/Panel/Title";
inline constexpr const char* kInsufficientInfo = "GameManager/InsufficientResourcesPopup/Panel/Info";
inline constexpr const char* kInsufficientIcons = "GameManager/InsufficientResourcesPopup/Panel/Icons";
inline constexpr const char* kInsufficientGoTo = "GameManager/InsufficientResourcesPopup/Panel/GoTo";
inline constexpr const char* kInsufficientClose = "GameManager/InsufficientResourcesPopup/Panel/Close";
inline constexpr const char* kAmountPopup = "GameManager/SelectAmountPopup";
inline constexpr const char* kAmountText = "GameManager/SelectAmountPopup/Panel/Amount";
inline constexpr const char* kAmountPlus = "GameManager/SelectAmountPopup/Panel/Plus";
inline constexpr const char* kAmountMinus = "GameManager/SelectAmountPopup/Panel/Minus";
inline constexpr const char* kAmountSlider = "GameManager/SelectAmountPopup/Panel/Slider";
inline constexpr const char* kAmountConfirm = "GameManager/SelectAmountPopup/Panel/Confirm";
inline constexpr const char* kAmountClose = "GameManager/SelectAmountPopup/Panel/Close";
}  // namespace game_manager_paths

// Drawn above every screen canvas, below the tooltip.
inline constexpr int kGameManagerSortingOrder = 50;

GameManagerScript* BuildGameManager();

// Further popups kept with the service (the shop's amount picker), built by their own screens' builders: each
// runs on every copy BuildGameManager makes, after the shared popups. A builder added twice runs once.
using ServicePopupBuilder = void (*)(engine::GameObject* root, GameManagerScript* gm);
void AddServicePopupBuilder(ServicePopupBuilder builder);
