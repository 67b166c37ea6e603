/*
 * Holds the small decisions and strings behind the mine and star shard menus, so that keys and
 * captions are formed in one place. Most work from their arguments alone; the star count and the
 * ownership test read the player's state, and the hero order reads the catalogue.
 */
#include "battle/side_modes/side_mode_rules.h"

#include <algorithm>

#include "base/constants.h"
#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_catalogue.h"

namespace side_modes {

bool MineOpenOn(const Mine& mine, int weekday) { return weekday == 0 || weekday == 6 || weekday == mine.weekday; }

// Zero and negative counts pass through unchanged.
int CappedMineEntries(int entries) { return entries > 1 ? 1 : entries; }

std::string MineEntriesText(int entries) { return "Magic Mine Entries: " + std::to_string(entries); }

std::string StageCaption(const std::string& name, int stage) { return name + " " + std::to_string(stage); }

std::string MineStageKey(const std::string& mine, int stage) { return mine + std::to_string(stage); }

bool StageOpen(int stage, int previousStageStars) { return stage <= 1 || previousStageStars > 0; }

std::string StarShardClearKey(const std::string& hero) { return Constants::StarShardStage + hero; }

// Extends the clear key with the stage number, so a change to that prefix moves the star keys too.
std::string StarShardStageKey(const std::string& hero, int stage) {
  return StarShardClearKey(hero) + std::to_string(stage);
}

std::string StarShardEntriesText(int entries) { return "Star Shard Entries: " + std::to_string(entries) + "/10"; }

std::string StarShardClearsText(int clears) { return std::to_string(clears) + "/2"; }

// Stages with one or two stars add nothing: stars of 3, 3 and 1 give 2.
int FullyStarredStages(const std::string& hero) {
  int full = 0;
  for (int stage = 1; stage <= kStarShardStages; ++stage)
    full += PlayerScript::GetSpecialStars(StarShardStageKey(hero, stage)) == 3 ? 1 : 0;
  return full;
}

// The lists are joined as they are, without removing repeats.
std::vector<std::string> StarShardHeroOrder() {
  std::vector<std::string> order;
  for (const auto* list : {&HeroCatalogue::listOfDLLegendaryHeroes, &HeroCatalogue::listOfLegendaryEventHeroes,
                           &HeroCatalogue::listOfLegendaryHeroes, &HeroCatalogue::listOfEpicHeroes,
                           &HeroCatalogue::listOfRareHeroes})
    order.insert(order.end(), list->begin(), list->end());
  return order;
}

bool OwnsHero(const std::string& hero) {
  const PlayerScript* player = PlayerScript::Instance.get();
  // Without a player no hero counts as owned. Null cards are skipped, and names must match
  // exactly.
  if (!player) return false;
  return std::any_of(player->CharacterCards.begin(), player->CharacterCards.end(),
                     [&](const auto& card) { return card && card->cardName == hero; });
}

}  // namespace side_modes
