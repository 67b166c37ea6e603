#pragma once
// Builders of the shell's shared screen pieces: the bottom menu (kept across scenes by its holder), the
// resource bar of a scene and the player's XP bar.
#include "core/pieces/menu/menu_scripts.h"
#include "engine/object.h"

namespace menu_paths {
inline constexpr const char* kMenu = "BottomMenu";
inline constexpr const char* kBar = "BottomMenu/Bar";  // hidden while a popup of the screen is shown under it
// The menu's buttons, by the names the click table knows.
inline constexpr const char* kHome = "BottomMenu/Bar/Button_Home";
inline constexpr const char* kHeroes = "BottomMenu/Bar/Button_Characters";
inline constexpr const char* kSummon = "BottomMenu/Bar/Button_Summon";
inline constexpr const char* kShop = "BottomMenu/Bar/Button_Shop";
inline constexpr const char* kParty = "BottomMenu/Bar/Button_Party";
inline constexpr const char* kBattle = "BottomMenu/Bar/Button_SelectBattleType";
inline constexpr const char* kEvents = "BottomMenu/Bar/Button_SelectEvent";
inline constexpr const char* kInventory = "BottomMenu/Bar/Button_Inventory";
}  // namespace menu_paths

// Relative to the canvas the bar is built on (prefix with that canvas's name).
namespace resource_bar_paths {
inline constexpr const char* kBar = "ResourceBar";
inline constexpr const char* kGems = "ResourceBar/Gems/Value";
inline constexpr const char* kGold = "ResourceBar/Gold/Value";
inline constexpr const char* kStamina = "ResourceBar/Stamina/Value";
inline constexpr const char* kArenaTokens = "ResourceBar/ArenaTokens/Value";
inline constexpr const char* kArenaTickets = "ResourceBar/ArenaTickets/Value";
inline constexpr const char* kArenaTokensGroup = "ResourceBar/ArenaTokens";
inline constexpr const char* kArenaTicketsGroup = "ResourceBar/ArenaTickets";
inline constexpr const char* kGemsInfo = "ResourceBar/Gems/Info";
inline constexpr const char* kGoldInfo = "ResourceBar/Gold/Info";
inline constexpr const char* kStaminaInfo = "ResourceBar/Stamina/Info";
inline constexpr const char* kArenaTicketsInfo = "ResourceBar/ArenaTickets/Info";
}  // namespace resource_bar_paths

// Drawn above the screens, below the shared popups.
inline constexpr int kBottomMenuSortingOrder = 40;

// The bottom menu: a root "BottomMenu" with its holder, the buttons under "Bar".
MainMenuManagerScript* BuildBottomMenu();
// A menu-style button (icon square above a short label) carrying MainMenuButtonScript, named for the click table.
engine::GameObject* MakeMenuButton(engine::GameObject* parent, const char* name, engine::Rect r, const char* label);
// The resource bar across the top of the canvas.
StatsScript* BuildResourceBar(engine::GameObject* canvas);
// One more count in the canvas's resource bar, drawn as the gems are (its picture, its value) but without an info
// button, at a slot counted from the right (0 the gems, 3 the arena tokens, which only the arena shows); returns its
// value text. The screen that adds it shows, hides and writes it.
engine::Text* AddResourceBarCount(engine::GameObject* canvas, const char* name, const char* sprite, int slot);
// An XP bar "Bar" with its percentage text "Percent" to its right.
CharacterXPBar* BuildXPBar(engine::GameObject* parent, const char* name, engine::Rect r);
