#pragma once
// The battle's fighters on screen: the shell's hero figure with the battle poses added to its animation player.
// Attack moves are short lunges, shots a recoil, casts a pulse, "Hit" a shake, the death poses a fall and
// "Relax" the rest pose; "DrinkJuice" only on Varnok's figure.
#include <string>

#include "base/combat_types.h"
#include "core/pieces/hero_figure/hero_figure.h"
#include "engine/animator.h"
#include "engine/object.h"

namespace battle_figure {

inline constexpr const char* kRelaxPose = "Relax";
inline constexpr const char* kDeathForwardPose = "DeathForward";
inline constexpr const char* kDeathBackwardPose = "DeathBackward";
inline constexpr const char* kHitPose = "Hit";

// The look of an enemy's figure (its template's figure name and picture, its initials, its element's colour); a
// combatant without a figure of its own gets the plain one, named "Figure" and marked "?".
HeroFigureLook EnemyLook(const std::string& charPrefab, const std::string& name, ElementType element,
                         std::shared_ptr<const engine::Sprite> picture);
HeroFigureLook PlainLook(ElementType element);

// Builds the figure in r of the parent and returns its animation player with the poses.
engine::Animator* Build(engine::GameObject* parent, const HeroFigureLook& look, engine::Rect r);

}  // namespace battle_figure
