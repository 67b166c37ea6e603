/*
 * Turns a finished battle into stars, gems, costs and the next scene, through free functions that
 * keep no state of their own; changes go into the player or event passed in. The old stars have to
 * be read with ReadStars before WriteStars replaces them, because DecideStars derives the first
 * clear and the gems from them. Its outcome then says whether WriteStars is due, and its
 * firstClear is what ExitScene needs later. TakeVictoryCost works apart from the stars and answers
 * whether the battle can be played again.
 */
#include "battle/battle_result_rules.h"

#include <algorithm>

#include "base/constants.h"
#include "battle/modes/event_info_class.h"
#include "core/player_script.h"

namespace battle_result {
namespace {

// Stage numbers index the list unshifted, so stage 1 is the second entry and stage 50 needs a list
// of at least 51.
int At(const std::vector<int>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return 0;
  return list[static_cast<std::size_t>(index)];
}

// Writes inside the list only: a stage number outside it has no star entry to keep.
void Put(std::vector<int>& list, int index, int value) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  list[static_cast<std::size_t>(index)] = value;
}

// A key without an entry counts as 0 stars, which DecideStars takes as a first clear.
int Special(const PlayerScript& player, const std::string& key) {
  const int* stars = player.specialStarsDict.get(key);
  return stars ? *stars : 0;
}

// Must name the same types that WriteStars has a branch for. A type listed here alone would be
// paid for new stars on every win without the record ever changing.
bool StoresStars(const std::string& t) {
  return t == Constants::StoryStage || t == Constants::EventStage || t == Constants::MagicMineStage ||
         t == Constants::StarShardStage;
}

}  // namespace

int GemsForStars(int oldStars, int newStars) {
  constexpr int kMaxStars = 3;
  // Going from 1 star to 3 gains 2 and pays 100 gems. Clamping both counts holds the payment to
  // 150 at most.
  const int gained = std::clamp(newStars, 0, kMaxStars) - std::clamp(oldStars, 0, kMaxStars);
  return gained > 0 ? 50 * gained : 0;
}

int StarsForLosses(int deadHeroes) {
  if (deadHeroes <= 0) return 3;
  return deadHeroes == 1 ? 2 : 1;
}

StarOutcome DecideStars(const std::string& stageType, int oldStars, int deadHeroes, bool tutorialFinished) {
  StarOutcome out;
  // Returns the defaults, so an arena win leaves the marks as they are and firstClear false.
  if (stageType == Constants::ArenaBattleStage) return out;
  if (stageType == Constants::BattleTowerStage) {
    // The tower shows three marks whatever the losses, but newStars stays 0 and nothing is stored
    // or paid.
    out.shownStars = 3;
    return out;
  }
  out.firstClear = oldStars == 0;
  // A stage already at 3 stars keeps shownStars at -1, since no result could improve it.
  if (oldStars > 2) return out;
  out.newStars = StarsForLosses(deadHeroes);
  out.shownStars = out.newStars;
  // With 2 old stars and one hero lost, 2 marks show but nothing is stored or paid. The same holds
  // for an unfinished tutorial, though firstClear is already set by then.
  if (out.newStars <= oldStars || !tutorialFinished || !StoresStars(stageType)) return out;
  out.store = true;
  out.gems = GemsForStars(oldStars, out.newStars);
  // Old stars are below 3 here because of the earlier return, so the bonus comes only with the
  // step up to 3.
  out.shardBonus = out.newStars == 3 && stageType == Constants::StarShardStage;
  return out;
}

int ReadStars(const PlayerScript& player, const std::string& stageType, int stage, const std::string& eventName,
              const EventInfoClass* selectedEvent, const std::string& starShardStageName) {
  if (stageType == Constants::EventStage) return selectedEvent ? At(selectedEvent->eventStars, stage) : 0;
  if (stageType == Constants::MagicMineStage) return Special(player, eventName + std::to_string(stage));
  if (stageType == Constants::StarShardStage) return Special(player, starShardStageName);
  // The fallback for each type not named above, gold and XP stages included.
  return At(player.stageStarsList, stage);
}

void WriteStars(PlayerScript& player, const std::string& stageType, int stage, const std::string& eventName,
                EventInfoClass* selectedEvent, const std::string& starShardStageName, int stars) {
  if (stageType == Constants::StoryStage) {
    Put(player.stageStarsList, stage, stars);
  } else if (stageType == Constants::EventStage) {
    if (selectedEvent) Put(selectedEvent->eventStars, stage, stars);
  } else if (stageType == Constants::MagicMineStage) {
    // The key has to be built exactly as in ReadStars, or the stars would be written where they
    // are not looked up.
    player.specialStarsDict.set(eventName + std::to_string(stage), stars);
  } else if (stageType == Constants::StarShardStage) {
    player.specialStarsDict.set(starShardStageName, stars);
  }
}

bool TakeVictoryCost(PlayerScript& player, const std::string& stageType, const std::string& starShardClearName,
                     int stage) {
  if (stageType == Constants::StoryStage || stageType == Constants::EventStage) {
    player.RemoveStamina(6);  // refuses below 6; the victory stands either way
  } else if (stageType == Constants::GoldStage) {
    --player.dailyGoldStageClears;
  } else if (stageType == Constants::XPStage) {
    --player.dailyXPStageClears;
  } else if (stageType == Constants::MagicMineStage) {
    --player.magicMineEntries;
  } else if (stageType == Constants::StarShardStage) {
    --player.starShardEntries;
    // Entry and clear are both counted before CanEnterBattle is asked below, so its answer
    // describes the player after this win.
    player.starShardClears[starShardClearName] += 1;
  } else if (stageType == Constants::ArenaBattleStage) {
    ++player.arenaConsecutiveWins;
    ++player.arenaWins;
  }
  if (!CanRepeat(stageType)) return false;
  // A hero's star-shard stages close for the day after its clears; story and event stay open whatever stamina is
  // left, and play again says so when pressed.
  return stageType != Constants::StarShardStage || player.CanEnterBattle(stageType, starShardClearName, stage);
}

bool CanRepeat(const std::string& stageType) {
  return stageType == Constants::StoryStage || stageType == Constants::EventStage ||
         stageType == Constants::StarShardStage;
}

std::string ExitScene(const std::string& stageType, bool firstClear, int stage, const std::string& sceneStartName) {
  if (stageType == Constants::ArenaBattleStage) return Constants::ArenaScene;
  const bool chapterEnd = stage == 10 || stage == 20 || stage == 30 || stage == 40 || stage == 50;
  // Winning story stage 10 for the first time leads to the chapter select, while a repeat of it
  // returns to sceneStartName.
  if (firstClear && stageType == Constants::StoryStage && chapterEnd) return Constants::SelectBattleTypeScene;
  if (!sceneStartName.empty()) return sceneStartName;
  return Constants::SelectBattleTypeScene;
}

std::string ExitCaption(const std::string& scene) {
  struct Row {
    const std::string& scene;
    const char* caption;
  };
  // The tutorial's chapter scenes and the older chapter scenes are chapter maps too.
  static const Row rows[] = {
      {Constants::FirstChapterStoryScene, "Back to Map"},
      {Constants::Tutorial4FirstStoryChapter, "Back to Map"},
      {Constants::Tutorial6FirstStoryChapter, "Back to Map"},
      {Constants::Tutorial8FirstStoryChapter, "Back to Map"},
      {Constants::Chapter1Scene, "Back to Map"},
      {Constants::Chapter2Scene, "Back to Map"},
      {Constants::Chapter3Scene, "Back to Map"},
      {Constants::Chapter4Scene, "Back to Map"},
      {Constants::SelectBattleTypeScene, "Back to Chapters"},
      {Constants::ArenaScene, "Back to Arena"},
      {Constants::EventScene, "Back to Events"},
      {Constants::BattleTowerScene, "Back to Tower"},
      {Constants::MagicMineScene, "Back to Mine"},
      {Constants::StarShardsFarmScene, "Back to Star Shards"},
  };
  for (const Row& row : rows)
    if (row.scene == scene) return row.caption;
  return "Back";
}

}  // namespace battle_result
