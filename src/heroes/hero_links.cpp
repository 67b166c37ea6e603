#include "heroes/hero_links.h"

#include <utility>

#include "core/level_charts.h"

namespace hero_links {
namespace {
Overrides& Current() {
  static Overrides overrides;
  return overrides;
}
}  // namespace

HeroList* CharacterCards() {
  if (Current().characterCards) return Current().characterCards();
  return nullptr;
}

const std::vector<int>& CardXPChart() {
  static const std::vector<int> chart = level_charts::BuildCardXPChart();
  return chart;
}

int ConsumableCount(const std::string& key) {
  if (Current().consumableCount) return Current().consumableCount(key);
  return 0;
}

void AddMissionProgress(const std::string& objective, int amount) {
  if (Current().missionProgress) Current().missionProgress(objective, amount);
}

void SetOverrides(Overrides overrides) { Current() = std::move(overrides); }
void ClearOverrides() { Current() = Overrides{}; }

}  // namespace hero_links
