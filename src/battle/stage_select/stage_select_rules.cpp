/*
 * Pure decisions for the stage select screens: results depend only on the arguments, so callers
 * fetch the player's state and apply the outcome to the widgets. Star lists are indexed by stage
 * number and read through one bounds-checked helper, so a short list means no stars. A node's name
 * gives its number, the number and progress give its look, and the look decides whether it takes
 * clicks.
 */
#include "battle/stage_select/stage_select_rules.h"

#include <charconv>

#include "base/constants.h"
#include "base/saturating.h"
#include "battle/modes/event_info_class.h"
#include "content/battle_info_data.h"

namespace stage_select {
namespace {

int At(const std::vector<int>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return 0;
  return list[static_cast<std::size_t>(index)];
}

bool TutorialActive(int stage, int level) {
  return (level == 2 && stage == 997) || (level == 6 && stage == 998) || (level == 8 && stage == 999);
}

// Sets known to false for a stage outside 997 to 999, which tells the caller to use the ordinary
// progress rule instead of the returned false.
bool TutorialUnlocked(int stage, int level, bool* known) {
  *known = true;
  if (stage == 997) return level > 1;
  if (stage == 998) return level > 5;
  if (stage == 999) return level > 7;
  *known = false;
  return false;
}

}  // namespace

// Stage 40 opens no chapter, only the coming-soon label; chapter 5 stays closed whatever the
// stars, while stage 50 opens both chapter 6 and the tower.
Unlocks ReadUnlocks(const std::vector<int>& stars) {
  Unlocks u;
  const bool s10 = At(stars, 10) != 0, s20 = At(stars, 20) != 0, s30 = At(stars, 30) != 0;
  const bool s40 = At(stars, 40) != 0, s50 = At(stars, 50) != 0;
  u.chapter[2] = u.arena = s10;
  u.chapter[3] = u.magicMine = s20;
  u.chapter[4] = u.starShard = s30;
  u.comingSoon = s40;
  u.chapter[6] = u.battleTower = s50;
  u.chapter[5] = false;
  return u;
}

std::optional<int> StageNumberFromName(std::string_view name, std::string_view prefix) {
  // This test must come first: substr throws when its start lies past the end, as it would for a
  // name shorter than the prefix.
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view rest = name.substr(prefix.size());
  int value = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // The whole rest must be digits, so "StoryStage12b" gives 0, as do an empty rest and a number
  // too large for int. A leading minus is accepted.
  if (ec != std::errc() || end != rest.data() + rest.size()) return 0;
  return value;
}

// The active check runs before the finished one: at tutorial level 6, stage 998 also passes level
// > 5 but must show as enabled. With highest 12, stage 12 is finished, 13 enabled and 14 disabled.
NodeVisual StoryNodeVisual(int stage, int highest, int tutorialLevel) {
  const bool boss = BattleInfoDataClass::IsStageBossStage(stage);
  const int next = saturating::Add(highest, 1);
  // The limit of 997 keeps ordinary progress from enabling a tutorial battle: with highest 996,
  // next is 997, yet that node still goes by the tutorial level.
  const bool active = TutorialActive(stage, tutorialLevel) || (stage < 997 && stage == next);
  if (active) return boss ? NodeVisual::EnabledBoss : NodeVisual::Enabled;
  bool known = false;
  bool unlocked = TutorialUnlocked(stage, tutorialLevel, &known);
  if (!known) unlocked = stage < next;
  if (!unlocked) return boss ? NodeVisual::DisabledBoss : NodeVisual::Disabled;
  return NodeVisual::Finished;
}

NodeVisual TowerNodeVisual(int floor, int current) {
  if (floor == current) return NodeVisual::Enabled;
  return floor > current ? NodeVisual::Disabled : NodeVisual::Finished;
}

// A finished story node can be chosen again, but on the tower only the current floor reacts.
bool NodeReactsToClicks(NodeVisual visual, bool towerFloor) {
  if (towerFloor) return visual == NodeVisual::Enabled;
  return visual != NodeVisual::Disabled && visual != NodeVisual::DisabledBoss;
}

bool DoesStageHaveGoldStage(int n) { return n == 3 || n == 18 || n == 22 || n == 37 || n == 43; }
bool DoesStageHaveXPStage(int n) { return n == 7 || n == 14 || n == 26 || n == 33 || n == 47; }
bool SideStageOpen(int storyStars, int dailyClearsLeft) { return storyStars >= 1 && dailyClearsLeft > 0; }

std::string StageTitle(const std::string& type, int stage, const std::string& eventName) {
  const std::string n = std::to_string(stage);
  if (type == Constants::EventStage) return eventName + " Event Stage: " + n;
  if (type == Constants::GoldStage) return "Gold Stage";
  if (type == Constants::XPStage) return "XP Stage";
  if (type == Constants::MagicMineStage) return eventName + ": " + n;
  if (type == Constants::ArenaBattleStage) return "Arena Battle";
  if (type == Constants::StoryStage) return "Story Stage: " + n;
  if (type == Constants::BattleTowerStage) return "Battle Tower Stage: " + n;
  return "Unknown Stage: " + n;
}

// False locks the button, whereas nullopt, returned for arena and tower stages among others,
// leaves it alone. Event and story stages need exactly three stars, and an event stage without a
// selected event counts as locked.
std::optional<bool> AutoRepeatUnlocked(const std::string& type, int stage, const std::vector<int>& stageStars,
                                       const EventInfoClass* selectedEvent, bool tutorialFinished) {
  if (type == Constants::EventStage) return selectedEvent && At(selectedEvent->eventStars, stage) == 3;
  if (type == Constants::GoldStage || type == Constants::XPStage || type == Constants::MagicMineStage) return false;
  if (type == Constants::StoryStage) return tutorialFinished && At(stageStars, stage) == 3;
  return std::nullopt;
}

// The first failing check wins, so an empty party opens the formation even when the inventory is
// full, and canEnter matters only once the other three have passed.
StartStep StartCheck(bool partyEmpty, bool itemsFull, bool heroesFull, bool canEnter) {
  if (partyEmpty) return StartStep::OpenFormation;
  if (itemsFull) return StartStep::InventoryFull;
  if (heroesFull) return StartStep::HeroesFull;
  return canEnter ? StartStep::Start : StartStep::Refused;
}

// Stage 16 scrolls if its node exists, but stage 20 does not, since 20 % 10 is 0. Negative stages
// are ruled out before the cast to an unsigned size.
bool ScrollsToStoryStage(const std::string& type, int stage, std::size_t nodeCount) {
  if (type != Constants::StoryStage || stage % 10 < 6 || stage < 0) return false;
  return static_cast<std::size_t>(stage) < nodeCount;
}

// With 100 nodes, floor 99 gives 99, floor 100 gives the last index 99, and 101 gives no scroll.
// Refusing an empty list up front keeps n - 1 from wrapping when current is 0.
std::optional<std::size_t> TowerScrollIndex(int current, std::size_t nodeCount) {
  if (current < 0 || nodeCount == 0) return std::nullopt;
  const auto n = static_cast<std::size_t>(current);
  if (n < nodeCount) return n;
  if (n == nodeCount) return n - 1;
  return std::nullopt;
}

}  // namespace stage_select
