/*
 * Helpers that empty a panel, lock a stage tile and show its stars, the last two from stars the
 * player script stores under a key.
 */
#include "battle/side_modes/side_mode_tiles.h"

#include "battle/side_modes/side_mode_rules.h"
#include "core/player_script.h"
#include "engine/style.h"

namespace side_modes {

void ClearPanel(engine::GameObject* panel) {
  if (!panel) return;
  while (!panel->children().empty()) engine::GameObject::DestroyImmediate(panel->children().front().get());
}

// It can switch a button off but not on, so tiles must start out interactable.
void LockUnlessOpen(engine::Button* button, int stage, const std::string& previousStageKey) {
  if (stage < 2 || !button) return;
  if (!StageOpen(stage, PlayerScript::GetSpecialStars(previousStageKey))) button->interactable = false;
}

int ShowStoredStars(const std::vector<engine::Ref<engine::GameObject>>& marks, const std::string& key) {
  const int stars = PlayerScript::GetSpecialStars(key);
  engine::style::ShowMarks(marks, stars);
  return stars;
}

}  // namespace side_modes
