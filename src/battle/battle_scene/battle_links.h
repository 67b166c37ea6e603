#pragma once
// What the battle screens take from the game shell, in one place: the combatant figures with their poses, the
// global tooltip, the skill and element pictures and the world unit of effect placement. Stand-ins of our own
// until the shell's versions exist; every battle screen reaches them only through these functions.
#include <string>

#include "base/combat_types.h"
#include "engine/object.h"

namespace battle_links {

// One world unit of effect placement, in canvas units.
inline constexpr float kWorldUnit = 40;

// Every pose a figure can play. Attack moves are short lunges, "Hit" a shake, the death poses a fall and the
// casts ("Cast1H", "DrinkJuice") a pulse.
inline constexpr const char* kRelaxPose = "Relax";
inline constexpr const char* kDeathForwardPose = "DeathForward";
inline constexpr const char* kHitPose = "Hit";

// A figure for a hero or enemy template's figure name: a placeholder in the element's colour with the name's
// initials and an animation-state player holding the poses ("DrinkJuice" only on Varnok's figure). An empty
// name gives the plain figure of combatants without one.
engine::GameObject* MakeFigure(engine::GameObject* parent, const std::string& charPrefab, ElementType element);

// The global tooltip (absent in scenes without one).
bool TooltipExists();
bool TooltipIsActive();
void ShowTooltip(engine::GameObject* hovered, const std::string& text, const std::string& title);
void HideTooltip();
// The stand-in tooltip of the battle scene; the builder places it.
engine::GameObject* MakeTooltip(engine::GameObject* parent);

// The skill icon of a hero's skill number; empty when the hero has none of its own for it.
std::string SkillSprite(int skillNumber, const std::string& heroName);
// The skill frame of an element; empty for None.
std::string SkillBackgroundSprite(ElementType element);

}  // namespace battle_links
