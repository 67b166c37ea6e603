#pragma once
// What the hero and item records need of the rest of the game, in one place: the player's hero list, the hero
// XP chart, consumable counts and mission progress. Each goes to the player state or the mission service; tests
// put their own in place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CharacterCardInstance;

namespace hero_links {

using HeroList = std::vector<std::shared_ptr<CharacterCardInstance>>;

// The player's hero list `CharacterCards`; null while there is no player state.
HeroList* CharacterCards();
// The hero XP chart: 51 cumulative values, entry i the total XP at which level i + 1 is reached.
const std::vector<int>& CardXPChart();
// How many of a consumable the player holds (0 for a key without a stack).
int ConsumableCount(const std::string& key);
// Reports mission progress for an objective key (any stage level).
void AddMissionProgress(const std::string& objective, int amount);

// Replacements for the links above; an empty function keeps the normal link.
struct Overrides {
  std::function<HeroList*()> characterCards;
  std::function<int(const std::string&)> consumableCount;
  std::function<void(const std::string&, int)> missionProgress;
};
void SetOverrides(Overrides overrides);
void ClearOverrides();

}  // namespace hero_links
