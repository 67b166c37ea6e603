// The missions popup's half of MissionScript: tabs, rows, totals, badges and countdowns.
#include <string>

#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "economy/mission_rules.h"
#include "economy/mission_script.h"

namespace {

using engine::SetShown;

// A count of zero hides the badge and leaves the old number in its text, which is rewritten before
// the badge is shown again.
void SetBadge(const engine::Ref<engine::GameObject>& badge, const engine::Ref<engine::Text>& text, int count) {
  SetShown(badge, count > 0);
  if (count > 0 && text) text->text = std::to_string(count);
}

// Counts completed missions whether claimed or not, so claiming single missions does not lower the
// bar. The 5 of the slider and of the text must stay equal to the threshold in
// CanClaimMissionTotal, or the bar and the button would disagree.
void FillTotal(const MissionRows& list, bool claimed, const engine::Ref<engine::Slider>& slider,
               const engine::Ref<engine::Text>& text, const engine::Ref<engine::Button>& button) {
  const int completed = CountCompletedMissions(list);
  if (engine::Slider* s = slider.get()) {
    s->SetMinValue(0);
    s->SetMaxValue(5);
    s->SetValue(static_cast<float>(completed));
  }
  // Not capped: nine completed missions read 9/5.
  if (text) text->text = std::to_string(completed) + "/5";
  if (button) button->interactable = CanClaimMissionTotal(list, claimed);
}

// The countdowns count on the network clock; without network time it does not run, so the text keeps its
// placeholder rather than show a fixed, false time.
bool ClockRuns(const PlayerScript& player) { return player.onlineTimeAcquired; }

// Builds no rows itself: it records the tab and asks the screen held in Instance to rebuild on its
// next Update.
void SelectTab(MissionScript& screen, const char* tab) {
  screen.selectedTab = tab;
  if (MissionScript* shown = MissionScript::Instance.get()) shown->missionUIRefreshed = false;
}

}  // namespace

// A screen that starts while another is registered does not replace it. The rows are not built
// here; missionUIRefreshed starts false, so the first Update does that.
void MissionScript::Start() {
  if (!Instance) Instance = this;
  selectedTab = "daily";
  // The daily badge stands for the whole set of tab badges: without it, none of them is drawn.
  if (dailyMissionAlarm) RefreshAllAlarms();
}

// Tab clicks and claims just clear the flag, so several changes in one frame cost a single
// rebuild.
void MissionScript::Update(float /*dt*/) {
  if (!missionUIRefreshed) RefreshMissionUI();
}

void MissionScript::TabClickedDaily() { SelectTab(*this, "daily"); }

void MissionScript::TabClickedWeekly() { SelectTab(*this, "weekly"); }

void MissionScript::TabClickedCampaign() { SelectTab(*this, "campaign"); }

void MissionScript::TabClickedChallenge() { SelectTab(*this, "challenge"); }

// Rebuilds the popup from the player's lists: tab highlights first, then the old rows out, the new
// rows in, and the badges last. An early return leaves missionUIRefreshed false, so the rebuild is
// tried again each frame until the panel and the player exist.
void MissionScript::RefreshMissionUI() {
  struct Tab {
    const char* key;
    // References to the screen's own members, so the table only pairs each tab key with its
    // widgets and copies none of them.
    engine::Ref<engine::GameObject>& focus;
    engine::Ref<engine::Text>& caption;
  };
  Tab tabs[] = {{"daily", dailySelectedFocus, dailyTabText},
                {"weekly", weeklySelectedFocus, weeklyTabText},
                {"campaign", campaignSelectedFocus, campaignTabText},
                {"challenge", challengeSelectedFocus, challengeTabText}};
  for (Tab& tab : tabs) {
    const bool selected = selectedTab == tab.key;
    SetShown(tab.focus, selected);
    if (tab.caption) tab.caption->color = selected ? selectedColor : normalColor;
  }
  SetShown(dailyTotalGO, selectedTab == "daily");
  SetShown(weeklyTotalGO, selectedTab == "weekly");

  // Old rows go from the last child back. Removal has to be immediate, because the loop ends only
  // when the child count has dropped to zero.
  engine::GameObject* panel = missionPanel.get();
  if (!panel) return;
  while (panel->childCount() > 0) engine::GameObject::DestroyImmediate(panel->GetChild(panel->childCount() - 1));

  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  // The challenge list is the fallback, so it is used for "challenge" and for any key the branches
  // below do not match.
  const MissionRows* list = &player->challengeMissionList;
  if (selectedTab == "daily") {
    list = &player->dailyMissionList;
    if (timeRemainingDailyText && ClockRuns(*player)) timeRemainingDailyText->text = GetDailyResetTime();
    FillTotal(*list, player->dailyTotalClaimed, dailyTotalSlider, dailyTotalText, dailyTotalClaimButton);
  } else if (selectedTab == "weekly") {
    list = &player->weeklyMissionList;
    if (timeRemainingWeeklyText && ClockRuns(*player)) timeRemainingWeeklyText->text = GetWeeklyResetTime();
    FillTotal(*list, player->weeklyTotalClaimed, weeklyTotalSlider, weeklyTotalText, weeklyTotalClaimButton);
  } else if (selectedTab == "campaign") {
    list = &player->campaignMissionList;
  }
  if (missionPrefab)
    for (const auto& mission : MissionRowOrder(*list)) missionPrefab(panel, mission);

  RefreshAlarm();
  // Set only after everything is drawn, which ends the rebuilding until a click or a claim clears
  // it again.
  missionUIRefreshed = true;
}

// The lobby badge adds up the four tabs. With daily at 2 claimable plus its open total (3), weekly
// 1, campaign 0 and challenge 4, it reads 8. Campaign and challenge have no total, so their
// claimable missions alone count.
void MissionScript::RefreshAlarm() {
  if (!missionAlarm) return;
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  const int daily = TotalTabBadgeCount(player->dailyMissionList, player->dailyTotalClaimed);
  const int weekly = TotalTabBadgeCount(player->weeklyMissionList, player->weeklyTotalClaimed);
  const int campaign = CountClaimableMissions(player->campaignMissionList);
  const int challenge = CountClaimableMissions(player->challengeMissionList);
  SetBadge(missionAlarm, missionAlarmText, daily + weekly + campaign + challenge);
  // The lobby badge can exist without the tab badges, in which case the work ends here.
  if (!dailyMissionAlarm) return;
  RefreshDailyAlarm(daily);
  RefreshWeeklyAlarm(weekly);
  RefreshCampaignAlarm(campaign);
  RefreshChallengeAlarm(challenge);
}

// Leaves the totals out: five completed, unclaimed dailies read 5 here and 6 through RefreshAlarm
// while the daily total is open.
void MissionScript::RefreshAllAlarms() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  RefreshDailyAlarm(CountClaimableMissions(player->dailyMissionList));
  RefreshWeeklyAlarm(CountClaimableMissions(player->weeklyMissionList));
  RefreshCampaignAlarm(CountClaimableMissions(player->campaignMissionList));
  RefreshChallengeAlarm(CountClaimableMissions(player->challengeMissionList));
}

void MissionScript::RefreshDailyAlarm(int dailyCount) { SetBadge(dailyMissionAlarm, dailyMissionAlarmText, dailyCount); }
void MissionScript::RefreshWeeklyAlarm(int missionCount) {
  SetBadge(weeklyMissionAlarm, weeklyMissionAlarmText, missionCount);
}
void MissionScript::RefreshCampaignAlarm(int missionCount) {
  SetBadge(campaignMissionAlarm, campaignMissionAlarmText, missionCount);
}
void MissionScript::RefreshChallengeAlarm(int missionCount) {
  SetBadge(challengeMissionAlarm, challengeMissionAlarmText, missionCount);
}

// The deadline is worked out anew from the player's clock on each call, so it moves on by itself
// after midnight. At 22:30 it is the coming 00:00, one and a half hours away. Without a player the
// text is empty.
std::string MissionScript::GetDailyResetTime() const {
  const PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return {};
  return TimeManagerScript::GetTimeRemainingString(NextDailyReset(player->offlineTimeTrack));
}

// Works like the daily one with Monday as the deadline: on a Saturday at 12:00, a day and a half
// remains.
std::string MissionScript::GetWeeklyResetTime() const {
  const PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return {};
  return TimeManagerScript::GetTimeRemainingString(NextWeeklyReset(player->offlineTimeTrack));
}
