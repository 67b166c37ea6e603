#pragma once
// What a won or lost battle does to the player, as plain rules the battle screen calls: the stars a victory earns
// and where they are kept by stage type, the gems they pay, the cost taken on a win and whether play again stays
// open, which stage types can be repeated, and the scene the player lands on after the battle.
#include <memory>
#include <string>

class PlayerScript;
class EventInfoClass;

namespace battle_result {

// The star marks and payments of one victory.
struct StarOutcome {
  int shownStars = -1;       // how many marks show, from the left; -1 leaves the marks as they are
  bool store = false;        // the new stars are written to the stage's record
  int newStars = 0;
  int gems = 0;              // 50 for every star gained
  bool firstClear = false;   // the stage had no stars before
  bool shardBonus = false;   // the 5 hero star shards of a star-shard stage's first 3 stars
};

// 50 gems for every star of newStars above oldStars; a stored count outside 0..3 counts as its nearest end.
int GemsForStars(int oldStars, int newStars);

// 3 stars without a hero lost, 2 with one, 1 otherwise.
int StarsForLosses(int deadHeroes);

// The stars of a victory on a stage of that type that held oldStars, with deadHeroes heroes lost.
StarOutcome DecideStars(const std::string& stageType, int oldStars, int deadHeroes, bool tutorialFinished);

// Where a stage's stars are kept: the story list (also read by the gold and XP side stages of the same number),
// the selected event's list, or the special-stars dictionary for the magic mine (mine + stage) and star shards.
// Reads outside a list give 0.
int ReadStars(const PlayerScript& player, const std::string& stageType, int stage, const std::string& eventName,
              const EventInfoClass* selectedEvent, const std::string& starShardStageName);
void WriteStars(PlayerScript& player, const std::string& stageType, int stage, const std::string& eventName,
                EventInfoClass* selectedEvent, const std::string& starShardStageName, int stars);

// Takes the stage type's cost of a victory and answers whether play again stays usable. Story and event take
// 6 stamina when there are 6 (nothing otherwise: the victory goes on); side stages take one of their daily
// entries; the tower and arena take nothing (the arena counts the win and the streak). Play again is usable only
// where the repeat runs (CanRepeat), so a shown button never does nothing: story and event stay open, a star-shard
// stage closes once the hero's stages are closed for the day.
bool TakeVictoryCost(PlayerScript& player, const std::string& stageType, const std::string& starShardClearName,
                     int stage);

// Only story, event and star-shard battles are played again.
bool CanRepeat(const std::string& stageType);

// The scene after the battle: the arena screen for arena battles, the chapter select after the first clear of a
// chapter's last stage, else the scene the stage was chosen on, else the chapter select.
std::string ExitScene(const std::string& stageType, bool firstClear, int stage, const std::string& sceneStartName);
// The caption of the end popups' way out, naming the screen `scene` (what ExitScene gives) is: "Back to Map" for a
// chapter's map, "Back to Chapters" for the chapter select, "Back to Arena", "Back to Events", "Back to Tower",
// "Back to Mine", "Back to Star Shards"; "Back" for a scene of no such name.
std::string ExitCaption(const std::string& scene);

}  // namespace battle_result
