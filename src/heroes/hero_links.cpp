/*
 * Answers each request from an installed override if there is one and otherwise from the player
 * state or the mission service; the hero XP chart has no override.
 */
#include "heroes/hero_links.h"

#include <utility>

#include "core/level_charts.h"
#include "core/player_script.h"
#include "economy/mission_script.h"

namespace hero_links {
namespace {
Overrides& Current() {
  static Overrides overrides;
  return overrides;
}
}  // namespace

// An installed override's result is returned as it is, even null, without falling back to the
// player.
HeroList* CharacterCards() {
  if (Current().characterCards) return Current().characterCards();
  PlayerScript* player = PlayerScript::Instance.get();
  return player ? &player->CharacterCards : nullptr;
}

const std::vector<int>& CardXPChart() {
  if (PlayerScript* player = PlayerScript::Instance.get(); player && !player->CardXPChart.empty())
    return player->CardXPChart;
  // Before there is a player state (tools, tests of single records) the chart every player state builds.
  static const std::vector<int> chart = level_charts::BuildCardXPChart();
  return chart;
}

int ConsumableCount(const std::string& key) {
  if (Current().consumableCount) return Current().consumableCount(key);
  return PlayerScript::GetConsumableCount(key, "");
}

void AddMissionProgress(const std::string& objective, int amount) {
  if (Current().missionProgress) {
    Current().missionProgress(objective, amount);
    return;
  }
  MissionScript::AddMissionProgress(objective, amount, 0);
}

// Replaces the whole set, so a function left empty in the new one drops an earlier override.
void SetOverrides(Overrides overrides) { Current() = std::move(overrides); }
void ClearOverrides() { Current() = Overrides{}; }

}  // namespace hero_links
