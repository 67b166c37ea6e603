#pragma once
// Builds a hero's figure under a parent: an object named after the figure (the template's charPrefab) holding
// the look's picture (without one: a body in the element colour with the initials in a child "Initials"), and an
// animation-state player with a looping "Idle" state; battle screens add their poses to that player.
#include "core/pieces/hero_figure/hero_figure.h"
#include "engine/animator.h"
#include "engine/object.h"

inline constexpr const char* kHeroFigureInitials = "Initials";
inline constexpr const char* kHeroFigureIdle = "Idle";

// The figure in r of the parent; returns its animation-state player (on the figure's object).
engine::Animator* BuildHeroFigure(engine::GameObject* parent, const HeroFigureLook& look, engine::Rect r);
