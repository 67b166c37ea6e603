#pragma once
// The rules of the two daily side modes' menus: which magic mine the day opens, the mine entries' cap, the
// captions and star keys of mine and star shard stages, when a stage is open, and the order of the star shard
// heroes. Plain functions over the player state, tested without a scene.
#include <array>
#include <string>
#include <vector>

#include "base/combat_types.h"

namespace side_modes {

// One mine: its key (the carrier's event name, the stage catalogue's name and the start of its star keys), its
// element, the names of its button and dim objects, and the weekday it opens on besides the weekend.
struct Mine {
  const char* key;
  ElementType element;
  const char* button;
  const char* dim;
  int weekday;  // 0 Sunday .. 6 Saturday
  const char* openDays;  // what the menu says under a closed mine
};
inline constexpr std::array<Mine, 5> kMines{{
    {"Fire Mine", ElementType::Fire, "FireMineButton", "FireMineDim", 1, "Mondays and weekends"},
    {"Earth Mine", ElementType::Earth, "EarthMineButton", "EarthMineDim", 2, "Tuesdays and weekends"},
    {"Water Mine", ElementType::Water, "WaterMineButton", "WaterMineDim", 3, "Wednesdays and weekends"},
    {"Dark Mine", ElementType::Dark, "DarkMineButton", "DarkMineDim", 4, "Thursdays and weekends"},
    {"Light Mine", ElementType::Light, "LightMineButton", "LightMineDim", 5, "Fridays and weekends"},
}};
inline constexpr int kMineStages = 4;
inline constexpr int kStarShardStages = 3;

// Saturday and Sunday open every mine; a weekday only its own.
bool MineOpenOn(const Mine& mine, int weekday);
// Opening the menu lowers a stock of entries above 1 to 1.
int CappedMineEntries(int entries);
std::string MineEntriesText(int entries);  // "Magic Mine Entries: 1"

// A tile's caption has a space before the stage ("Fire Mine 3"), the stars' key none ("Fire Mine3").
std::string StageCaption(const std::string& name, int stage);
std::string MineStageKey(const std::string& mine, int stage);
// Stage 1 is always open; a later one once the stage before it holds a star.
bool StageOpen(int stage, int previousStageStars);
// The stars and clear keys of a hero's star shard stages, as the battle writes them.
std::string StarShardClearKey(const std::string& hero);                // "starShard" + hero
std::string StarShardStageKey(const std::string& hero, int stage);     // "starShard" + hero + stage
std::string StarShardEntriesText(int entries);                         // "Star Shard Entries: 7/10"
std::string StarShardClearsText(int clears);                           // "1/2"
// A hero tile's stars: how many of the hero's three stages hold all three stars.
int FullyStarredStages(const std::string& hero);
// Every hero of the game in the menu's order: dark-light legendaries, legendary event heroes, legendaries,
// epics, rares.
std::vector<std::string> StarShardHeroOrder();
// Whether the player owns a copy of the hero.
bool OwnsHero(const std::string& hero);

}  // namespace side_modes
