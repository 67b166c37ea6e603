#include "battle/side_modes/side_mode_tiles.h"

#include "battle/side_modes/side_mode_rules.h"
#include "core/player_script.h"

namespace side_modes {

void ShowStarMarks(const std::vector<engine::Ref<engine::GameObject>>& marks, int stars) {
  for (std::size_t k = 0; k < marks.size(); ++k)
    if (marks[k]) marks[k]->SetActive(StarShown(static_cast<int>(k), stars));
}

void ClearPanel(engine::GameObject* panel) {
  if (!panel) return;
  while (!panel->children().empty()) engine::GameObject::DestroyImmediate(panel->children().front().get());
}

void LockUnlessOpen(engine::Button* button, int stage, const std::string& previousStageKey) {
  if (stage < 2 || !button) return;
  if (!StageOpen(stage, PlayerScript::GetSpecialStars(previousStageKey))) button->interactable = false;
}

int ShowStoredStars(const std::vector<engine::Ref<engine::GameObject>>& marks, const std::string& key) {
  const int stars = PlayerScript::GetSpecialStars(key);
  ShowStarMarks(marks, stars);
  return stars;
}

}  // namespace side_modes
