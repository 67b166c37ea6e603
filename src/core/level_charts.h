#pragma once
// The XP charts and the hero slot cap that every player state builds when it is made (never saved).
#include <vector>

namespace level_charts {

// The most hero slots that can be bought, and the hero count a summon cannot pass.
inline constexpr int kMaximumCharacterSlots = 130;

// Cumulative player XP by level, 28 entries: entry k is the total XP at which level k + 1 is reached.
std::vector<int> BuildPlayerXPChart();
// Cumulative hero XP by level, 51 entries, read the same way.
std::vector<int> BuildCardXPChart();

}  // namespace level_charts
