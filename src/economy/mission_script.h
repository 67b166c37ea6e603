#pragma once
// The mission service: the built-in daily, weekly, campaign and challenge tables, progress reported by objective
// key, and the daily and weekly totals. The same class is the missions screen's component (the screen itself
// comes with the lobby's popups).
#include <memory>
#include <string>
#include <vector>

#include "economy/mission.h"
#include "engine/object.h"

class MissionScript : public engine::Component {
 public:
  static engine::Ref<MissionScript> Instance;
  // Cleared whenever a claim changed what the screen shows, so it rebuilds on its next frame.
  bool missionUIRefreshed = false;

  // Adds amount to every open mission of the player whose objective is eventOccured (with a stage level, only
  // the campaign missions of that story stage), never past the target, marking those that reach it completed.
  // Does not save: the reporting flow does.
  static void AddMissionProgress(const std::string& eventOccured, int amount, int specificStageLevel = 0);
  // Marks the mission completed once its progress reached the target.
  static void CheckMissionCompleted(Mission& mission);

  // The nine daily (weekly) missions appended to the player's list when it is empty; no save.
  static void AddNewDailies();
  static void AddNewWeeklies();
  // New lists of the built-in missions, without progress.
  static std::vector<std::shared_ptr<Mission>> GetDailyMissions();
  static std::vector<std::shared_ptr<Mission>> GetWeeklyMissions();
  static std::vector<std::shared_ptr<Mission>> GetCampaignMissions();
  static std::vector<std::shared_ptr<Mission>> GetChallengeMissions();

  // The totals, once per day (week): gold and gems straight onto the balances, a step of mission stamina, the
  // claimed flag, and a save. Nothing when already claimed. The screen enables them after five completed
  // missions.
  void ClaimDailyTotalMission();
  void ClaimWeeklyTotalMission();

 private:
  void ClaimTotal(bool weekly);
};
