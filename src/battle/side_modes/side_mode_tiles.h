#pragma once
// What the side modes' tiles and panels share on screen: a panel emptied at once so it can be refilled in the same
// step, a stage tile's lock, and its stored stars shown on its marks.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

namespace side_modes {

void ClearPanel(engine::GameObject* panel);
// A stage tile's button is made not interactable when the stage is later than the first and the stage before it,
// stored under previousStageKey, holds no star.
void LockUnlessOpen(engine::Button* button, int stage, const std::string& previousStageKey);
// The stars stored under key, shown on the marks; returns them.
int ShowStoredStars(const std::vector<engine::Ref<engine::GameObject>>& marks, const std::string& key);

}  // namespace side_modes
