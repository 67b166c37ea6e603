#pragma once
// Builds the summon screen: "SummonScene" and the tutorial's "Tutorial11Summon" use the same builder. Object
// paths for tests and scripts are below; limited-banner buttons are named after their banner, the reveal's cards
// "Card0".. and "Back0".. in roll order, the detail rows "Row".
#include "base/constants.h"
#include "engine/object.h"

class SummonManagerScript;

namespace summon_scene {

inline const char* const kScene = Constants::SummonScene.c_str();
inline const char* const kTutorialScene = Constants::Tutorial11Summon.c_str();
inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kShop = "Canvas/Shop";
inline constexpr const char* kClassicButton = "Canvas/Banners/Classic";
inline constexpr const char* kDarkLightButton = "Canvas/Banners/DarkLight";
inline constexpr const char* kLimitedList = "Canvas/Banners/Limited/Viewport/Content";
inline constexpr const char* kClassicArt = "Canvas/Art/ClassicArt";
inline constexpr const char* kDarkLightArt = "Canvas/Art/DarkLightArt";
inline constexpr const char* kOtherBG = "Canvas/Art/OtherBG";
inline constexpr const char* kMiniatures = "Canvas/Art/Miniatures";
inline constexpr const char* kGacha = "Canvas/Art/Gacha";
inline constexpr const char* kRateUpHero = "Canvas/Art/RateUpHero";
inline constexpr const char* kSwitch = "Canvas/Art/Switch";
inline constexpr const char* kPity = "Canvas/Pity";
inline constexpr const char* kPityBar = "Canvas/Pity/Bar";
inline constexpr const char* kPityMain = "Canvas/Pity/Main";
inline constexpr const char* kPityCounter = "Canvas/Pity/Counter";
inline constexpr const char* kGiveback = "Canvas/Giveback";
inline constexpr const char* kGivebackSpent = "Canvas/Giveback/Spent";
inline constexpr const char* kDetailsButton = "Canvas/Details";
inline constexpr const char* kSummonOne = "Canvas/SummonOne";
inline constexpr const char* kSummonTen = "Canvas/SummonTen";
inline constexpr const char* kSummonOneCost = "Canvas/SummonOne/Cost";
inline constexpr const char* kSummonTenCost = "Canvas/SummonTen/Cost";
inline constexpr const char* kSummonOneGemIcon = "Canvas/SummonOne/GemIcon";
inline constexpr const char* kSummonOneDarkLightIcon = "Canvas/SummonOne/DarkLightIcon";
inline constexpr const char* kSummonOneSelectionIcon = "Canvas/SummonOne/DarkLightSelectionIcon";
// The dark-light tokens held, in the resource bar while a banner paid with them is selected.
inline constexpr const char* kDarkLightTokens = "Canvas/ResourceBar/DarkLightToken";
inline constexpr const char* kDarkLightTokensCount = "Canvas/ResourceBar/DarkLightToken/Value";
inline constexpr const char* kSelectionTokens = "Canvas/ResourceBar/DarkLightSelectionToken";
inline constexpr const char* kSelectionTokensCount = "Canvas/ResourceBar/DarkLightSelectionToken/Value";

inline constexpr const char* kDetailsPopup = "Popups/DetailsPopup";
inline constexpr const char* kDetailsPanel = "Popups/DetailsPopup/Panel";
inline constexpr const char* kDetailsListFrame = "Popups/DetailsPopup/Panel/ListFrame";
inline constexpr const char* kDetailsList = "Popups/DetailsPopup/Panel/List";
inline constexpr const char* kDetailsRows = "Popups/DetailsPopup/Panel/List/Viewport/Content";
inline constexpr const char* kLegendaryChance = "Popups/DetailsPopup/Panel/LegendaryChance";
inline constexpr const char* kEpicChance = "Popups/DetailsPopup/Panel/EpicChance";
inline constexpr const char* kLegendaryDLChance = "Popups/DetailsPopup/Panel/LegendaryDLChance";
inline constexpr const char* kEpicDLChance = "Popups/DetailsPopup/Panel/EpicDLChance";
inline constexpr const char* kRareDLChance = "Popups/DetailsPopup/Panel/RareDLChance";
inline constexpr const char* kRateUpInfo = "Popups/DetailsPopup/Panel/RateUpInfo";
inline constexpr const char* kDetailsClose = "Popups/DetailsPopup/Panel/Close";

inline constexpr const char* kRevealPopup = "Popups/RevealPopup";
inline constexpr const char* kRevealGrid = "Popups/RevealPopup/Panel/Grid";
inline constexpr const char* kBacksPopup = "Popups/RevealPopup/RevealBacks";
inline constexpr const char* kBacksGrid = "Popups/RevealPopup/RevealBacks/Grid";
inline constexpr const char* kSkip = "Popups/RevealPopup/RevealBacks/Skip";

// How many miniature slots the banner art holds.
inline constexpr int kMiniatureSlots = 16;

// The scene builder registered under both scene names.
void BuildSummonScene();
// The screen's component in the current scene (null when the screen is not open).
SummonManagerScript* Manager();

}  // namespace summon_scene
