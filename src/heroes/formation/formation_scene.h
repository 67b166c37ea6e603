#pragma once
// Builds the formation screen ("FormationScene"): resource bar, title, the three sort tabs and the ready button,
// the party row, the hero wheel with its selection point, the pick popup and the bottom menu.
#include <string>

#include "base/constants.h"
#include "heroes/formation/party_select_manager.h"
#include "heroes/pieces/party_slot/party_slot.h"

PartySelectManager* BuildFormationScene();

namespace formation_paths {
inline const char* const kScene = Constants::FormationScene.c_str();
inline constexpr const char* kBackground = "Canvas/Background";
inline constexpr const char* kReady = "Canvas/Ready";
inline constexpr const char* kLevelTab = "Canvas/Tabs/Level";
inline constexpr const char* kNameTab = "Canvas/Tabs/Name";
inline constexpr const char* kRarityTab = "Canvas/Tabs/Rarity";
inline constexpr const char* kLevelArrow = "Canvas/Tabs/Level/Arrow";
inline constexpr const char* kNameArrow = "Canvas/Tabs/Name/Arrow";
inline constexpr const char* kRarityArrow = "Canvas/Tabs/Rarity/Arrow";
inline constexpr const char* kParty = "Canvas/Party";
inline constexpr const char* kWheel = "Canvas/Wheel";
inline constexpr const char* kWheelContent = "Canvas/Wheel/Viewport/Content";
inline constexpr const char* kSelectionPoint = "Canvas/SelectionPoint";
// The party row's member cards and empty slots by slot, 0 to 4.
inline std::string Member(int slot) { return std::string(kParty) + "/Member" + std::to_string(slot); }
inline std::string EmptySlot(int slot) { return std::string(kParty) + "/Empty" + std::to_string(slot); }
inline constexpr const char* kEmptySlotAdd = party_slot_paths::kAdd;  // under an empty slot
// A wheel card by the order it was made in (the hero list's order at opening); its children:
inline std::string WheelHero(int n) { return std::string(kWheelContent) + "/Hero" + std::to_string(n); }
inline constexpr const char* kWheelAdd = "Add";
inline constexpr const char* kWheelInParty = "InParty";
inline constexpr const char* kWheelName = "Name";
inline constexpr const char* kWheelLevel = "Level";
inline constexpr const char* kWheelOverlay = "Overlay";
// The pick popup.
inline constexpr const char* kPopup = "FormationPopups/CharactersPanelPopup";
inline constexpr const char* kPopupMembers = "FormationPopups/CharactersPanelPopup/Panel/Members";
inline constexpr const char* kPopupGrid = "FormationPopups/CharactersPanelPopup/Panel/Heroes/Viewport/Content";
inline constexpr const char* kPopupClose = "FormationPopups/CharactersPanelPopup/Panel/Close";
inline std::string PopupMember(int slot) { return std::string(kPopupMembers) + "/Member" + std::to_string(slot); }
inline std::string PopupHero(int n) { return std::string(kPopupGrid) + "/HeroCard" + std::to_string(n); }
}  // namespace formation_paths
