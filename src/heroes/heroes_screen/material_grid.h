#pragma once
// What the enhance and awaken popups share: their grid of material cards and the picks on it.
#include <functional>
#include <vector>

#include "engine/object.h"
#include "heroes/hero_progression.h"

class CharacterIconScript;

namespace material_grid {

using Picked = std::vector<engine::Ref<CharacterIconScript>>;

// Empties the grid, then one card per hero (the roster's own record), each click going to onClick.
void Fill(engine::GameObject* grid, const engine::Prefab& prefab, const hero_progression::HeroPicks& heroes,
          const std::function<void(CharacterIconScript*)>& onClick);
// The heroes of the picked cards, in pick order.
hero_progression::HeroPicks HeroesOf(const Picked& picked);
// A picked card is unpicked; another is picked when mayPick. True when the picks changed.
bool Toggle(Picked& picked, CharacterIconScript* icon, bool mayPick);

}  // namespace material_grid
