/*
 * Declares one build function, the bundle of script pointers it returns, and the object paths by
 * which the built popups can be reached. BuildHeroesScene calls the function and hands two of the
 * returned pointers to its screen script. The paths are slash-separated object names that start at
 * the canvas name and go down one parent at a time. They repeat the names given to the objects
 * when they are built, so renaming or moving an object means changing its own path and the path of
 * everything below it.
 */
#pragma once
// Builds the hero details popup with the enhance, awaken, unleash and empower popups it opens, hidden, on a
// canvas "HeroPopups" of their own above the bottom menu, their buttons bound, and the item popups of its gear
// panel on their canvas above. The heroes scene carries them; tests build them into a scene of their own.
#include <string>

#include "engine/object.h"
#include "heroes/heroes_screen/awaken_character_popup_script.h"
#include "heroes/heroes_screen/character_details_popup_script.h"
#include "heroes/heroes_screen/enhance_character_popup_script.h"
#include "heroes/heroes_screen/magical_empower_popup_script.h"
#include "heroes/heroes_screen/unleash_stars_popup_script.h"

// Plain pointers to the scripts on the built popups. The struct frees nothing, so copying or
// dropping it leaves the popups as they are, and a pointer kept from it is good only while its
// popup exists. Each one starts as null until it is filled in.
struct HeroPopups {
  CharacterDetailsPopupScript* details = nullptr;
  // BuildHeroesScene passes this pointer and the awaken one on to the screen script. It does not
  // use the other three.
  EnhanceCharacterPopupScript* enhance = nullptr;
  AwakenCharacterPopupScript* awaken = nullptr;
  UnleashStarsPopupScript* unleash = nullptr;
  MagicalEmpowerPopupScript* empower = nullptr;
};
// The details popup first and the popups it opens above it.
HeroPopups BuildHeroPopups();

namespace hero_details_paths {
// Root of the details popup; the paths below it repeat this prefix in full. The constants are
// plain char pointers, which cannot be joined with +, so wrap one in std::string before appending
// a child name, as GearGridItem does.
inline constexpr const char* kDetails = "HeroPopups/HeroDetails";
inline constexpr const char* kDetailsName = "HeroPopups/HeroDetails/Panel/Name";
inline constexpr const char* kDetailsLevel = "HeroPopups/HeroDetails/Panel/Level";
inline constexpr const char* kDetailsXP = "HeroPopups/HeroDetails/Panel/XPText";
// A child is reached by appending its name: the unleashed mark of the third star is this path plus
// "/Star2/Unleashed", because the stars count from 0.
inline constexpr const char* kDetailsStars = "HeroPopups/HeroDetails/Panel/Stars";  // Star0..4, each with Unleashed
inline constexpr const char* kDetailsLock = "HeroPopups/HeroDetails/Panel/Lock";
// Locked and Unlocked are separate objects under the Lock object, so each state can be looked up
// and checked by itself.
inline constexpr const char* kDetailsLocked = "HeroPopups/HeroDetails/Panel/Lock/Locked";
inline constexpr const char* kDetailsUnlocked = "HeroPopups/HeroDetails/Panel/Lock/Unlocked";
inline constexpr const char* kDetailsClose = "HeroPopups/HeroDetails/Panel/Close";
// The three tab buttons are children of Panel beside the Stats, Gear and Empower panels, not
// inside them, so a tab does not depend on its panel being shown.
inline constexpr const char* kStatsTab = "HeroPopups/HeroDetails/Panel/StatsTab";
inline constexpr const char* kGearTab = "HeroPopups/HeroDetails/Panel/GearTab";
inline constexpr const char* kEmpowerTab = "HeroPopups/HeroDetails/Panel/EmpowerTab";
// Prefix of the figures, skills and info entry below. Anything moved out of this panel needs its
// path shortened to match.
inline constexpr const char* kStatsPanel = "HeroPopups/HeroDetails/Panel/Stats";
inline constexpr const char* kHealth = "HeroPopups/HeroDetails/Panel/Stats/Health";
inline constexpr const char* kAttack = "HeroPopups/HeroDetails/Panel/Stats/Attack";
inline constexpr const char* kCritChance = "HeroPopups/HeroDetails/Panel/Stats/CritChance";
inline constexpr const char* kCritDamage = "HeroPopups/HeroDetails/Panel/Stats/CritDamage";
inline constexpr const char* kSkillCritChance = "HeroPopups/HeroDetails/Panel/Stats/SkillCritChance";
inline constexpr const char* kPower = "HeroPopups/HeroDetails/Panel/Stats/Power";
inline constexpr const char* kSkill1 = "HeroPopups/HeroDetails/Panel/Stats/Skill1";
inline constexpr const char* kSkill2 = "HeroPopups/HeroDetails/Panel/Stats/Skill2";
inline constexpr const char* kSkill3 = "HeroPopups/HeroDetails/Panel/Stats/Skill3";
inline constexpr const char* kInfo = "HeroPopups/HeroDetails/Panel/Stats/Info";
// The four slot holders, the tabs and the item grid all sit under this panel.
inline constexpr const char* kGearPanel = "HeroPopups/HeroDetails/Panel/Gear";
// The slot holders; each holds an empty slot button (item_tile_paths::kEmptySlot) or the worn item's tile
// (item_tile_paths::kTile).
inline constexpr const char* kGearWeapon = "HeroPopups/HeroDetails/Panel/Gear/Weapon";
// The holder's path stays the same whether the slot is empty or filled; what changes is the child
// inside it. Look up the holder first, then the child.
inline constexpr const char* kGearHelmet = "HeroPopups/HeroDetails/Panel/Gear/Helmet";
inline constexpr const char* kGearArmor = "HeroPopups/HeroDetails/Panel/Gear/Armor";
inline constexpr const char* kGearBoots = "HeroPopups/HeroDetails/Panel/Gear/Boots";
inline constexpr const char* kGearAllTab = "HeroPopups/HeroDetails/Panel/Gear/Tabs/AllItems";
// Items are children of the scrolled Content object, not of Grid itself. GearGridItem(3) therefore
// gives "HeroPopups/HeroDetails/Panel/Gear/Grid/Viewport/Content/Item3". The function only
// composes the text and does not check that such a tile exists.
inline constexpr const char* kGearGrid = "HeroPopups/HeroDetails/Panel/Gear/Grid/Viewport/Content";
// The gear grid's n-th item tile.
inline std::string GearGridItem(int n) { return std::string(kGearGrid) + "/Item" + std::to_string(n); }
// This is the tab's panel inside the details popup. The separate popup with the cost and the OK
// button is under kEmpower.
inline constexpr const char* kEmpowerPanel = "HeroPopups/HeroDetails/Panel/Empower";
inline constexpr const char* kEmpowerAttackLine = "HeroPopups/HeroDetails/Panel/Empower/AttackLine";
inline constexpr const char* kEmpowerHealthLine = "HeroPopups/HeroDetails/Panel/Empower/HealthLine";
inline constexpr const char* kEmpowerAttack = "HeroPopups/HeroDetails/Panel/Empower/EmpowerAttack";
// The object is named EmpowerHP although the constant says Health, in line with the "HP" that
// MagicalEmpowerPopupScript uses as a line name.
inline constexpr const char* kEmpowerHealth = "HeroPopups/HeroDetails/Panel/Empower/EmpowerHP";
// The entry buttons are direct children of the details Panel, outside the three tab panels, and
// are distinct from the buttons inside the popups they open: kEnhanceButton is the one within the
// enhance popup.
inline constexpr const char* kEnhanceEntry = "HeroPopups/HeroDetails/Panel/Enhance";
inline constexpr const char* kAwakenEntry = "HeroPopups/HeroDetails/Panel/Awaken";
inline constexpr const char* kUnleashEntry = "HeroPopups/HeroDetails/Panel/Unleash";
// The alarm is a child of the Unleash button, so it moves and hides together with it.
inline constexpr const char* kUnleashAlarm = "HeroPopups/HeroDetails/Panel/Unleash/Alarm";

// The enhance popup is a sibling of HeroDetails under the same canvas, not a child of it, so
// either can be shown without the other.
inline constexpr const char* kEnhance = "HeroPopups/EnhancePopup";
inline constexpr const char* kEnhanceHero = "HeroPopups/EnhancePopup/Panel/Hero";
inline constexpr const char* kEnhanceLevel = "HeroPopups/EnhancePopup/Panel/Level";
inline constexpr const char* kEnhanceXP = "HeroPopups/EnhancePopup/Panel/XPText";
// Parent of the material cards. Filling the grid destroys the children found here first, so a card
// looked up before a refill must not be used after it.
inline constexpr const char* kEnhanceGrid = "HeroPopups/EnhancePopup/Panel/Grid/Viewport/Content";
inline constexpr const char* kEnhanceButton = "HeroPopups/EnhancePopup/Panel/Enhance";
inline constexpr const char* kEnhanceClose = "HeroPopups/EnhancePopup/Panel/Close";
// Success lies beside Panel under the popup root. Hiding Panel alone would not hide it, while
// hiding the root takes both away.
inline constexpr const char* kEnhanceSuccess = "HeroPopups/EnhancePopup/Success";
inline constexpr const char* kEnhanceSuccessClose = "HeroPopups/EnhancePopup/Success/CloseArea";  // a click closes
// Old and new values are separate texts, so a test can compare the two sides of a level gain
// directly.
inline constexpr const char* kEnhanceOldLevel = "HeroPopups/EnhancePopup/Success/Panel/OldLevel";
inline constexpr const char* kEnhanceNewLevel = "HeroPopups/EnhancePopup/Success/Panel/NewLevel";
inline constexpr const char* kEnhanceOldAttack = "HeroPopups/EnhancePopup/Success/Panel/OldAttack";
inline constexpr const char* kEnhanceNewAttack = "HeroPopups/EnhancePopup/Success/Panel/NewAttack";
inline constexpr const char* kEnhanceOldHealth = "HeroPopups/EnhancePopup/Success/Panel/OldHealth";
inline constexpr const char* kEnhanceNewHealth = "HeroPopups/EnhancePopup/Success/Panel/NewHealth";

// Laid out like the enhance popup, with Panel for choosing and Success for the result, so matching
// parts differ mainly in the second name of the path.
inline constexpr const char* kAwaken = "HeroPopups/AwakenPopup";
inline constexpr const char* kAwakenHero = "HeroPopups/AwakenPopup/Panel/Hero";
// The last name differs from the constant: the object is called Needed, so search for that name in
// the scene.
inline constexpr const char* kAwakenCounter = "HeroPopups/AwakenPopup/Panel/Needed";
inline constexpr const char* kAwakenNoneText = "HeroPopups/AwakenPopup/Panel/NoCharacters";
inline constexpr const char* kAwakenGrid = "HeroPopups/AwakenPopup/Panel/Grid/Viewport/Content";
inline constexpr const char* kAwakenButton = "HeroPopups/AwakenPopup/Panel/Awaken";
inline constexpr const char* kAwakenClose = "HeroPopups/AwakenPopup/Panel/Close";
// As in the enhance popup, the result view is a sibling of Panel and has its own close area.
inline constexpr const char* kAwakenSuccess = "HeroPopups/AwakenPopup/Success";
inline constexpr const char* kAwakenSuccessClose = "HeroPopups/AwakenPopup/Success/CloseArea";  // a click closes
inline constexpr const char* kAwakenOldAttack = "HeroPopups/AwakenPopup/Success/Panel/OldAttack";
inline constexpr const char* kAwakenNewAttack = "HeroPopups/AwakenPopup/Success/Panel/NewAttack";
inline constexpr const char* kAwakenOldHealth = "HeroPopups/AwakenPopup/Success/Panel/OldHealth";
inline constexpr const char* kAwakenNewHealth = "HeroPopups/AwakenPopup/Success/Panel/NewHealth";
// Two star rows, one for each side of the awakening; the shine named below belongs to the second.
inline constexpr const char* kAwakenStarsBefore = "HeroPopups/AwakenPopup/Success/Panel/StarsBefore";
inline constexpr const char* kAwakenStarsAfter = "HeroPopups/AwakenPopup/Success/Panel/StarsAfter";
// Unlike its neighbours this is a bare child name, not a path from the canvas. It has to be looked
// up from, or appended to, the star that carries it.
inline constexpr const char* kAwakenShine = "Shine";  // under the newly gained star of the after row
inline constexpr const char* kAwakenMaximum = "HeroPopups/AwakenPopup/Panel/MaximumStars";

// This popup has no Success branch: after a successful unleash the script hides it and shows the
// details popup again instead.
inline constexpr const char* kUnleash = "HeroPopups/UnleashPopup";
inline constexpr const char* kUnleashFirstTitle = "HeroPopups/UnleashPopup/Panel/FirstTitle";
inline constexpr const char* kUnleashTitle = "HeroPopups/UnleashPopup/Panel/Title";
inline constexpr const char* kUnleashRequired = "HeroPopups/UnleashPopup/Panel/Required";
inline constexpr const char* kUnleashHeld = "HeroPopups/UnleashPopup/Panel/Held";
// A holder for a tile, not the tile itself. The tile is replaced on a new opening, so keep the
// path and not a found child.
inline constexpr const char* kUnleashItem = "HeroPopups/UnleashPopup/Panel/Item";
inline constexpr const char* kUnleashOk = "HeroPopups/UnleashPopup/Panel/Ok";
inline constexpr const char* kUnleashClose = "HeroPopups/UnleashPopup/Panel/Close";

// Parallel to the unleash popup, with cost, holding, item and OK under Panel, but with a single
// title.
inline constexpr const char* kEmpower = "HeroPopups/EmpowerPopup";
// The object's name is Title, though the constant calls it Text.
inline constexpr const char* kEmpowerText = "HeroPopups/EmpowerPopup/Panel/Title";
inline constexpr const char* kEmpowerRequired = "HeroPopups/EmpowerPopup/Panel/Required";
inline constexpr const char* kEmpowerHeld = "HeroPopups/EmpowerPopup/Panel/Held";
inline constexpr const char* kEmpowerItem = "HeroPopups/EmpowerPopup/Panel/Item";
inline constexpr const char* kEmpowerOk = "HeroPopups/EmpowerPopup/Panel/Ok";
inline constexpr const char* kEmpowerClose = "HeroPopups/EmpowerPopup/Panel/Close";
}  // namespace hero_details_paths
