#pragma once
// The rules of the screens between the lobby and a battle: which chapters and modes the story stars open, how a
// stage node on a chapter or tower map looks, the side stages of a node, the stage details' title and repeat lock,
// the order of the start checks and when the map scrolls to a stage.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EventInfoClass;

namespace stage_select {

// What the stars of the stages 10, 20, 30, 40 and 50 open (a stage counts once it has any star). Chapter 1 is
// always open and chapter 5 never.
struct Unlocks {
  bool chapter[7] = {false, true, false, false, false, false, false};  // index = chapter number
  bool arena = false, magicMine = false, starShard = false, battleTower = false;
  bool comingSoon = false;  // stage 40 starred: the label shows and the tower's requirement text goes
};
Unlocks ReadUnlocks(const std::vector<int>& stageStars);

// The number after prefix in a node's name ("StoryStage12" → 12); 0 when the rest is not a number; nullopt when
// the name does not start with prefix.
std::optional<int> StageNumberFromName(std::string_view name, std::string_view prefix);

enum class NodeVisual { Finished, Enabled, Disabled, EnabledBoss, DisabledBoss };
// With highestClearedStage h: 1..h finished, h + 1 enabled, the rest disabled; the tutorial battles 997 to 999 go
// by the tutorial level instead.
NodeVisual StoryNodeVisual(int stage, int highestClearedStage, int tutorialLevel);
NodeVisual TowerNodeVisual(int floor, int currentTowerStage);
// Whether a click on a node in that look can start anything: disabled nodes ignore clicks.
bool NodeReactsToClicks(NodeVisual visual, bool towerFloor);

bool DoesStageHaveGoldStage(int stageNumber);
bool DoesStageHaveXPStage(int stageNumber);
// A side stage can be played once its story stage has a star and a clear of the day is left.
bool SideStageOpen(int storyStars, int dailyClearsLeft);

// The stage details' title, and whether the auto-repeat button is unlocked (nullopt: the scene's state stays).
std::string StageTitle(const std::string& stageType, int stage, const std::string& eventName);
std::optional<bool> AutoRepeatUnlocked(const std::string& stageType, int stage, const std::vector<int>& stageStars,
                                       const EventInfoClass* selectedEvent, bool tutorialFinished);

// What the start button does, checks in this order.
enum class StartStep { OpenFormation, InventoryFull, HeroesFull, Start, Refused };
StartStep StartCheck(bool partyEmpty, bool itemsFull, bool heroesFull, bool canEnter);

// The story map scrolls to the chosen stage only for stage numbers ending in 6 to 9 (the first half of a chapter
// is on screen without scrolling).
bool ScrollsToStoryStage(const std::string& stageType, int stage, std::size_t nodeCount);
// The tower map's node to scroll to: the current floor, the last node when the tower is just past its end.
std::optional<std::size_t> TowerScrollIndex(int currentTowerStage, std::size_t nodeCount);

}  // namespace stage_select
