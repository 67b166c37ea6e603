/*
 * Gives code that works with the hero popups two ways to reach them: the script pointers returned
 * by one build call, and a table of object paths for what lies below them. The table is grouped by
 * popup, and a popup's own path is the prefix of the full paths in its group. Those start at
 * "Canvas", so they resolve only when the parent handed to the build call is the scene's object of
 * that name. They are plain literals the compiler can't match against the built tree, so an object
 * renamed in the builder has to be renamed here too.
 */
#pragma once
// Builds the hero details popup with the enhance, awaken, unleash and empower popups it opens, hidden, into a
// scene's canvas, their buttons bound. The heroes scene carries them; tests build them into a scene of their own.
#include "engine/object.h"
#include "heroes/hero_details/awaken_character_popup_script.h"
#include "heroes/hero_details/character_details_popup_script.h"
#include "heroes/hero_details/enhance_character_popup_script.h"
#include "heroes/hero_details/magical_empower_popup_script.h"
#include "heroes/hero_details/unleash_stars_popup_script.h"

// The pointers start null and are raw, so the struct neither keeps the scripts alive nor deletes
// them, and a copy refers to the same popups.
struct HeroPopups {
  CharacterDetailsPopupScript* details = nullptr;
  EnhanceCharacterPopupScript* enhance = nullptr;
  AwakenCharacterPopupScript* awaken = nullptr;
  UnleashStarsPopupScript* unleash = nullptr;
  MagicalEmpowerPopupScript* empower = nullptr;
};
// Under parent (the scene's "Canvas"), the details popup first and the popups it opens above it.
HeroPopups BuildHeroPopups(engine::GameObject* parent);

namespace hero_details_paths {
// Root of the details popup; the other paths of this group lie below its Panel child.
inline constexpr const char* kDetails = "Canvas/HeroDetails";
inline constexpr const char* kDetailsName = "Canvas/HeroDetails/Panel/Name";
inline constexpr const char* kDetailsLevel = "Canvas/HeroDetails/Panel/Level";
inline constexpr const char* kDetailsXP = "Canvas/HeroDetails/Panel/XPText";
// The path names the row, not a star: appending "/Star2" gives the third star and
// "/Star2/Unleashed" the mark below it, since the numbering starts at 0.
inline constexpr const char* kDetailsStars = "Canvas/HeroDetails/Panel/Stars";  // Star0..4, each with Unleashed
inline constexpr const char* kDetailsLock = "Canvas/HeroDetails/Panel/Lock";
// Locked and Unlocked are separate children of Lock, so either can be shown without touching Lock
// itself.
inline constexpr const char* kDetailsLocked = "Canvas/HeroDetails/Panel/Lock/Locked";
inline constexpr const char* kDetailsUnlocked = "Canvas/HeroDetails/Panel/Lock/Unlocked";
inline constexpr const char* kDetailsClose = "Canvas/HeroDetails/Panel/Close";
// Each tab has a sibling panel with the same stem: StatsTab goes with Stats, GearTab with Gear and
// EmpowerTab with Empower. The content lies below the panel, not below the tab.
inline constexpr const char* kStatsTab = "Canvas/HeroDetails/Panel/StatsTab";
inline constexpr const char* kGearTab = "Canvas/HeroDetails/Panel/GearTab";
inline constexpr const char* kEmpowerTab = "Canvas/HeroDetails/Panel/EmpowerTab";
inline constexpr const char* kStatsPanel = "Canvas/HeroDetails/Panel/Stats";
inline constexpr const char* kHealth = "Canvas/HeroDetails/Panel/Stats/Health";
inline constexpr const char* kAttack = "Canvas/HeroDetails/Panel/Stats/Attack";
inline constexpr const char* kCritChance = "Canvas/HeroDetails/Panel/Stats/CritChance";
inline constexpr const char* kCritDamage = "Canvas/HeroDetails/Panel/Stats/CritDamage";
inline constexpr const char* kSkillCritChance = "Canvas/HeroDetails/Panel/Stats/SkillCritChance";
inline constexpr const char* kPower = "Canvas/HeroDetails/Panel/Stats/Power";
inline constexpr const char* kSkill1 = "Canvas/HeroDetails/Panel/Stats/Skill1";
inline constexpr const char* kSkill2 = "Canvas/HeroDetails/Panel/Stats/Skill2";
inline constexpr const char* kSkill3 = "Canvas/HeroDetails/Panel/Stats/Skill3";
inline constexpr const char* kInfo = "Canvas/HeroDetails/Panel/Stats/Info";
inline constexpr const char* kGearPanel = "Canvas/HeroDetails/Panel/Gear";
// The tab panel inside the details popup. It is a different object from kEmpower further down,
// which is the root of a popup of its own.
inline constexpr const char* kEmpowerPanel = "Canvas/HeroDetails/Panel/Empower";
inline constexpr const char* kEmpowerAttackLine = "Canvas/HeroDetails/Panel/Empower/AttackLine";
inline constexpr const char* kEmpowerHealthLine = "Canvas/HeroDetails/Panel/Empower/HealthLine";
inline constexpr const char* kEmpowerAttack = "Canvas/HeroDetails/Panel/Empower/EmpowerAttack";
// The object is called EmpowerHP, not EmpowerHealth, so this path can't be derived from the attack
// one by swapping the word.
inline constexpr const char* kEmpowerHealth = "Canvas/HeroDetails/Panel/Empower/EmpowerHP";
// The three entries hang directly under Panel beside the tab panels, so hiding a tab's content
// does not hide them.
inline constexpr const char* kEnhanceEntry = "Canvas/HeroDetails/Panel/Enhance";
inline constexpr const char* kAwakenEntry = "Canvas/HeroDetails/Panel/Awaken";
inline constexpr const char* kUnleashEntry = "Canvas/HeroDetails/Panel/Unleash";
inline constexpr const char* kUnleashAlarm = "Canvas/HeroDetails/Panel/Unleash/Alarm";

inline constexpr const char* kEnhance = "Canvas/EnhancePopup";
inline constexpr const char* kEnhanceHero = "Canvas/EnhancePopup/Panel/Hero";
inline constexpr const char* kEnhanceLevel = "Canvas/EnhancePopup/Panel/Level";
inline constexpr const char* kEnhanceXP = "Canvas/EnhancePopup/Panel/XPText";
// The path runs through the viewport to the innermost object. Stopping at Grid would give the
// outer object, whose child is the viewport.
inline constexpr const char* kEnhanceGrid = "Canvas/EnhancePopup/Panel/Grid/Viewport/Content";
inline constexpr const char* kEnhanceButton = "Canvas/EnhancePopup/Panel/Enhance";
inline constexpr const char* kEnhanceClose = "Canvas/EnhancePopup/Panel/Close";
// Success is a sibling of the popup's Panel and has a Panel of its own, so the two Panel objects
// must not be confused when a path is added.
inline constexpr const char* kEnhanceSuccess = "Canvas/EnhancePopup/Success";
// Old and new values have separate objects because StatChange words them differently: for a hero
// going from level 3 to 5 the old side reads "Level 3" and the new side "5".
inline constexpr const char* kEnhanceOldLevel = "Canvas/EnhancePopup/Success/Panel/OldLevel";
inline constexpr const char* kEnhanceNewLevel = "Canvas/EnhancePopup/Success/Panel/NewLevel";
inline constexpr const char* kEnhanceOldAttack = "Canvas/EnhancePopup/Success/Panel/OldAttack";
inline constexpr const char* kEnhanceNewAttack = "Canvas/EnhancePopup/Success/Panel/NewAttack";
inline constexpr const char* kEnhanceOldHealth = "Canvas/EnhancePopup/Success/Panel/OldHealth";
inline constexpr const char* kEnhanceNewHealth = "Canvas/EnhancePopup/Success/Panel/NewHealth";

inline constexpr const char* kAwaken = "Canvas/AwakenPopup";
inline constexpr const char* kAwakenHero = "Canvas/AwakenPopup/Panel/Hero";
inline constexpr const char* kAwakenCounter = "Canvas/AwakenPopup/Panel/Needed";
inline constexpr const char* kAwakenNoneText = "Canvas/AwakenPopup/Panel/NoCharacters";
inline constexpr const char* kAwakenGrid = "Canvas/AwakenPopup/Panel/Grid/Viewport/Content";
inline constexpr const char* kAwakenButton = "Canvas/AwakenPopup/Panel/Awaken";
inline constexpr const char* kAwakenClose = "Canvas/AwakenPopup/Panel/Close";
inline constexpr const char* kAwakenSuccess = "Canvas/AwakenPopup/Success";
inline constexpr const char* kAwakenOldAttack = "Canvas/AwakenPopup/Success/Panel/OldAttack";
inline constexpr const char* kAwakenNewAttack = "Canvas/AwakenPopup/Success/Panel/NewAttack";
inline constexpr const char* kAwakenOldHealth = "Canvas/AwakenPopup/Success/Panel/OldHealth";
inline constexpr const char* kAwakenNewHealth = "Canvas/AwakenPopup/Success/Panel/NewHealth";
inline constexpr const char* kAwakenStarsBefore = "Canvas/AwakenPopup/Success/Panel/StarsBefore";
inline constexpr const char* kAwakenStarsAfter = "Canvas/AwakenPopup/Success/Panel/StarsAfter";
// A bare child name, unlike the full paths around it: it is meant to be looked up from a star
// object, not from the scene root.
inline constexpr const char* kAwakenShine = "Shine";  // under the newly gained star of the after row
inline constexpr const char* kAwakenMaximum = "Canvas/AwakenPopup/Panel/MaximumStars";

inline constexpr const char* kUnleash = "Canvas/UnleashPopup";
// There are two titles because UnleashOffer carries two: firstTitle is set in every case, while
// title stays empty once no star is left to unleash.
inline constexpr const char* kUnleashFirstTitle = "Canvas/UnleashPopup/Panel/FirstTitle";
inline constexpr const char* kUnleashTitle = "Canvas/UnleashPopup/Panel/Title";
inline constexpr const char* kUnleashRequired = "Canvas/UnleashPopup/Panel/Required";
inline constexpr const char* kUnleashHeld = "Canvas/UnleashPopup/Panel/Held";
inline constexpr const char* kUnleashItem = "Canvas/UnleashPopup/Panel/Item";
inline constexpr const char* kUnleashOk = "Canvas/UnleashPopup/Panel/Ok";
inline constexpr const char* kUnleashClose = "Canvas/UnleashPopup/Panel/Close";

inline constexpr const char* kEmpower = "Canvas/EmpowerPopup";
// The constant says Text but the object is named Title. EmpowerOffer has a single text, so this
// popup has no FirstTitle counterpart.
inline constexpr const char* kEmpowerText = "Canvas/EmpowerPopup/Panel/Title";
inline constexpr const char* kEmpowerRequired = "Canvas/EmpowerPopup/Panel/Required";
inline constexpr const char* kEmpowerHeld = "Canvas/EmpowerPopup/Panel/Held";
inline constexpr const char* kEmpowerItem = "Canvas/EmpowerPopup/Panel/Item";
inline constexpr const char* kEmpowerOk = "Canvas/EmpowerPopup/Panel/Ok";
inline constexpr const char* kEmpowerClose = "Canvas/EmpowerPopup/Panel/Close";
}  // namespace hero_details_paths
