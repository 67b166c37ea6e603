#pragma once
// What the side modes' tiles and panels share on screen: star marks lit from the left, and a panel emptied at
// once so it can be refilled in the same step.
#include <vector>

#include "engine/object.h"

namespace side_modes {

void ShowStarMarks(const std::vector<engine::Ref<engine::GameObject>>& marks, int stars);
void ClearPanel(engine::GameObject* panel);

}  // namespace side_modes
