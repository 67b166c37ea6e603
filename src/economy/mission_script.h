#pragma once
// The mission service: the built-in daily, weekly, campaign and challenge tables, progress reported by objective
// key, the claim of one mission and the daily and weekly totals. The same class is the component of the lobby's
// missions popup: four tabs of rows grouped claimable, open and claimed, the two total bars, the badges and the
// reset countdowns. Its scene references are set by the popup's builder (economy/missions/).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/mission.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

// Builds one mission row under the parent showing the mission (the row template of the popup).
using MissionRowPrefab =
    std::function<engine::GameObject*(engine::GameObject* parent, const std::shared_ptr<Mission>& mission)>;

class MissionScript : public engine::Component {
 public:
  // The missions screen that claims notify: the first to start, or a later one once that one is gone.
  static engine::Ref<MissionScript> Instance;

  engine::Ref<engine::GameObject> missionPanel;  // parent of the rows
  MissionRowPrefab missionPrefab;
  engine::Ref<engine::GameObject> missionAlarm;  // badge of the lobby's missions button
  engine::Ref<engine::Text> missionAlarmText;
  engine::Ref<engine::GameObject> dailyMissionAlarm, weeklyMissionAlarm, campaignMissionAlarm, challengeMissionAlarm;
  engine::Ref<engine::Text> dailyMissionAlarmText, weeklyMissionAlarmText, campaignMissionAlarmText,
      challengeMissionAlarmText;
  engine::Ref<engine::Text> timeRemainingDailyText, timeRemainingWeeklyText;
  engine::Ref<engine::GameObject> dailySelectedFocus, weeklySelectedFocus, campaignSelectedFocus,
      challengeSelectedFocus;
  engine::Ref<engine::Text> dailyTabText, weeklyTabText, campaignTabText, challengeTabText;
  engine::Ref<engine::GameObject> dailyTotalGO, weeklyTotalGO;
  engine::Ref<engine::Slider> dailyTotalSlider, weeklyTotalSlider;
  engine::Ref<engine::Button> dailyTotalClaimButton, weeklyTotalClaimButton;
  engine::Ref<engine::Text> dailyTotalText, weeklyTotalText;
  std::string selectedTab = "daily";
  // False asks for a rebuild of the rows, totals and badges on the next frame.
  bool missionUIRefreshed = false;
  engine::Color selectedColor{1, 1, 1, 1};
  engine::Color normalColor{0.29f, 0.675f, 0.969f, 1};

  void Start() override;
  void Update(float dt) override;

  void TabClickedDaily();
  void TabClickedWeekly();
  void TabClickedCampaign();
  void TabClickedChallenge();
  // The selected tab's rows (claimable, then open, then claimed), its total bar and countdown, then the badges.
  void RefreshMissionUI();
  // The lobby badge (the sum of the four tab counts) and the tab badges.
  void RefreshAlarm();
  // Each tab badge with the completed and unclaimed missions of its list, totals not counted.
  void RefreshAllAlarms();
  void RefreshDailyAlarm(int dailyCount);
  void RefreshWeeklyAlarm(int missionCount);
  void RefreshCampaignAlarm(int missionCount);
  void RefreshChallengeAlarm(int missionCount);
  // Time left until the next midnight, and until the next Monday 00:00, on the running network clock.
  std::string GetDailyResetTime() const;
  std::string GetWeeklyResetTime() const;

  // The claim of one completed, unclaimed mission: its reward through the grant (source "Mission"), its stars
  // to the running battle-pass season, the claimed flag, a rebuild of the screen and a save. Nothing happens,
  // and nothing is saved, for an open or claimed mission or a reward the grant does not know.
  static void AwardMissionReward(Mission& mission);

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
