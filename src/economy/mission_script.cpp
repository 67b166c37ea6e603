/*
 * Creates the built-in missions, moves their progress and pays their rewards. Gameplay reports an
 * objective key, the open missions in the player's lists with that key advance, and those that
 * reach their target become claimable. A claim grants the reward, sets the claimed flag, asks the
 * screen for a rebuild and saves, in that order. The lists belong to PlayerScript, so without a
 * player the progress, refill and claim methods do nothing.
 */
#include "economy/mission_script.h"

#include <algorithm>

#include "base/constants.h"
#include "base/saturating.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/battle_pass.h"

// The static claim reaches the popup through this reference. It can be empty when no screen
// exists, so it is checked before each use.
engine::Ref<MissionScript> MissionScript::Instance;

namespace {

using MissionPtr = std::shared_ptr<Mission>;

MissionPtr Make(const std::string& name, const std::string& objective, int required, const std::string& reward,
                int amount, const std::string& description, int stage, int stars) {
  return std::make_shared<Mission>(name, objective, required, reward, amount, description, stage, stars);
}

// Progress stops at the target: 290 of 300 plus 50 gives 300. The saturating sum keeps a very
// large amount from overflowing before the minimum is taken.
void Advance(Mission& mission, int amount) {
  if (mission.currentAmount < mission.requiredAmount) {
    mission.currentAmount = std::min(mission.requiredAmount, saturating::Add(mission.currentAmount, amount));
    MissionScript::CheckMissionCompleted(mission);
  }
}

}  // namespace

void MissionScript::AddMissionProgress(const std::string& eventOccured, int amount, int specificStageLevel) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  // Matches are gathered first and advanced afterwards, so no list is being walked while missions
  // change, and the shared pointers keep each match alive until then.
  std::vector<MissionPtr> candidates;
  auto collect = [&](const MissionList& list, bool byStage) {
    for (const auto& m : list) {
      if (!m || m->objective != eventOccured || m->missionCompleted) continue;
      if (byStage && m->storyStageLevel != specificStageLevel) continue;
      candidates.push_back(m);
    }
  };
  // A stage number narrows the report to that stage. Beating stage 3 once completes "Beat campaign
  // stage 3" (1 of 1) and moves "Farm campaign stage 3" to 1 of 10, while the other stages stay as
  // they are.
  if (specificStageLevel != 0) {
    collect(player->campaignMissionList, true);
  } else {
    collect(player->dailyMissionList, false);
    collect(player->weeklyMissionList, false);
    collect(player->campaignMissionList, false);
    collect(player->challengeMissionList, false);
  }
  for (const auto& m : candidates) Advance(*m, amount);
}

// The flag is only ever set here, not cleared, so calling this again on a completed mission
// changes nothing.
void MissionScript::CheckMissionCompleted(Mission& mission) {
  if (mission.currentAmount >= mission.requiredAmount && !mission.missionCompleted) mission.missionCompleted = true;
}

// The arguments after the objective key are target, reward item, reward amount, text, stage and
// battle-pass stars. A full day is worth 8 x 1 + 10 = 18 stars. Stage 0 makes "{0}" the target.
std::vector<MissionPtr> MissionScript::GetDailyMissions() {
  return {
      Make("Level up", Constants::heroLeveledUp, 4, "Gold", 100, "Level up  {0}  heroes", 0, 1),
      Make("Stonks", Constants::goldEarned, 300, "Gold", 500, "Earn  {0}  gold", 0, 1),
      Make("Story Explorer", Constants::storyStageBeaten, 3, "Gold", 500, "Beat  {0}  story stages", 0, 1),
      Make("Event Explorer", Constants::eventStageBeaten, 3, "Gold", 500, "Beat  {0}  event stages", 0, 1),
      Make("XP grind", Constants::xpStageBeaten, 1, "Gems", 10, "Beat {0} xp stage", 0, 1),
      Make("Gold grind", Constants::goldStageBeaten, 1, "Gold", 500, "Beat  {0}  gold stage", 0, 1),
      Make("Arena climb", Constants::arenaStageBeaten, 1, "Gems", 10, "Win  {0}  arena battles", 0, 1),
      Make("Daily shopper", Constants::buyItemFromGoldShop, 1, "Gems", 10, "Buy  {0}  item from gold shop", 0, 1),
      Make("Daily summoner", Constants::summonHeroes, 1, "Gems", 50, "Summon  {0}  hero of any rarity", 0, 10),
  };
}

// "XP grind" and "Gold grind" also name daily missions, so a name alone does not identify a
// mission across the lists. A full week is worth 8 x 5 + 50 = 90 stars.
std::vector<MissionPtr> MissionScript::GetWeeklyMissions() {
  return {
      Make("Level up more", Constants::heroLeveledUp, 40, "Gold", 3000, "Level up  {0}  heroes", 0, 5),
      Make("Bigger stonks", Constants::goldEarned, 5000, "Gold", 2500, "Earn  {0}  gold", 0, 5),
      Make("Story Enthusiast", Constants::storyStageBeaten, 20, "Gold", 3000, "Beat  {0}  story stages", 0, 5),
      Make("Event Enthusiast", Constants::eventStageBeaten, 20, "Gold", 3000, "Beat  {0}  event stages", 0, 5),
      Make("Arena Enthusiast", Constants::arenaStageBeaten, 20, "Gems", 100, "Win  {0}  arena battles", 0, 5),
      Make("XP grind", Constants::xpStageBeaten, 3, "Gems", 50, "Beat {0} xp stage", 0, 5),
      Make("Gold grind", Constants::goldStageBeaten, 3, "Gold", 1000, "Beat  {0}  gold stage", 0, 5),
      Make("Weekly shopper", Constants::buyItemFromGoldShop, 10, "Gems", 50, "Buy  {0}  item from gold shop", 0, 5),
      Make("Weekly summoner", Constants::summonHeroes, 5, "Gems", 250, "Summon  {0}  heros of any rarity", 0, 50),
  };
}

// Gives 9 + 3 + 10 = 22 missions. They share one objective key and differ by stage, which is why
// progress for them has to be reported with the stage number.
std::vector<MissionPtr> MissionScript::GetCampaignMissions() {
  const std::string first = "Beat story stage  {0}  for the first time";
  const std::string farm = "Beat story stage  {0}  for total of  {1}  times";
  std::vector<MissionPtr> list;
  for (int stage = 1; stage <= 9; ++stage)
    list.push_back(Make("Beat campaign stage " + std::to_string(stage), Constants::specificStoryStageBeaten, 1,
                        "Gems", 150, first, stage, 0));
  list.push_back(Make("Beat campaign stage 10", Constants::specificStoryStageBeaten, 1, "Gems", 500, first, 10, 0));
  list.push_back(Make("Beat campaign stage 20", Constants::specificStoryStageBeaten, 1, "Gems", 1000, first, 20, 0));
  list.push_back(Make("Beat campaign stage 30", Constants::specificStoryStageBeaten, 1, "Gems", 1500, first, 30, 0));
  for (int stage = 1; stage <= 10; ++stage)
    list.push_back(Make("Farm campaign stage " + std::to_string(stage), Constants::specificStoryStageBeaten, 10,
                        "Gems", 150, farm, stage, 0));
  return list;
}

// Each series lists its tiers as two parallel arrays. The loop runs over the targets and reads the
// gems at the same index, so both arrays must have the same length.
std::vector<MissionPtr> MissionScript::GetChallengeMissions() {
  struct Series {
    const char* name;
    const std::string& objective;
    const char* description;
    std::vector<int> required;
    std::vector<int> gems;
  };
  const Series series[] = {
      {"Level up ", Constants::heroLeveledUp, "Level up  {0}  heroes", {20, 40, 80, 150, 250, 1000, 2000, 3000},
       {50, 200, 500, 500, 1000, 1500, 3000, 3000}},
      {"XP grind ", Constants::xpStageBeaten, "Beat {0} xp stage", {3, 6, 9, 12, 15, 18, 21, 30},
       {150, 150, 150, 150, 150, 150, 150, 500}},
      {"Gold grind ", Constants::goldStageBeaten, "Beat  {0}  gold stage", {3, 6, 9, 12, 15, 18, 21, 30},
       {150, 150, 150, 150, 150, 150, 150, 500}},
      {"Summoner ", Constants::summonHeroes, "Summon  {0}  hero of any rarity", {10, 25, 50, 80, 150},
       {250, 500, 500, 750, 1500}},
  };
  // All tiers are in the list from the start and share their objective, so they advance together:
  // 20 level-ups complete "Level up 1" and leave "Level up 2" at 20 of 40. The number is appended
  // to a name ending in a space, the prefix MissionIconFor looks for.
  std::vector<MissionPtr> list;
  for (const Series& s : series)
    for (std::size_t i = 0; i < s.required.size(); ++i)
      list.push_back(Make(s.name + std::to_string(i + 1), s.objective, s.required[i], "Gems", s.gems[i],
                          s.description, 0, 0));
  return list;
}

// A list that still holds missions is left alone, so repeated calls neither duplicate missions nor
// lose progress. For a new set, the old list has to be emptied first.
void MissionScript::AddNewDailies() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !player->dailyMissionList.empty()) return;
  for (auto& m : GetDailyMissions()) player->dailyMissionList.push_back(std::move(m));
}

void MissionScript::AddNewWeeklies() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !player->weeklyMissionList.empty()) return;
  for (auto& m : GetWeeklyMissions()) player->weeklyMissionList.push_back(std::move(m));
}

// The grant comes before everything else: if it refuses the reward, the mission stays claimable
// and no stars are added.
void MissionScript::AwardMissionReward(Mission& mission) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !mission.missionCompleted || mission.missionRewardClaimed) return;
  // No slot or balance limit is asked here: a mission pays what it promised.
  if (!player->ReceiveItem(mission.rewardItem, mission.rewardAmount, "Mission", "")) return;
  // Without a running season the stars have nowhere to go; the claim still stands.
  if (mission.battlePassStars != 0 && player->currentlyActiveBattlePass)
    player->currentlyActiveBattlePass->AddStars(mission.battlePassStars);
  // Set before the save, so the saved state holds the reward and the flag together. A second click
  // then stops at the check at the top.
  mission.missionRewardClaimed = true;
  if (MissionScript* screen = Instance.get()) screen->missionUIRefreshed = false;
  PlayerScript::SavePlayer();
}

void MissionScript::ClaimDailyTotalMission() { ClaimTotal(false); }

void MissionScript::ClaimWeeklyTotalMission() { ClaimTotal(true); }

// Daily pays 1000 gold, 50 diamonds and 1 step of mission stamina; weekly pays 5000, 500 and 5.
void MissionScript::ClaimTotal(bool weekly) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  // A reference, so setting it below marks the player's own daily or weekly flag rather than a
  // local copy.
  bool& claimed = weekly ? player->weeklyTotalClaimed : player->dailyTotalClaimed;
  if (claimed) return;
  saturating::AddTo(player->gold, weekly ? 5000 : 1000);
  saturating::AddTo(player->diamonds, weekly ? 500 : 50);
  player->MissionStamina(weekly ? 5 : 1);
  claimed = true;
  if (MissionScript* screen = Instance.get()) screen->missionUIRefreshed = false;
  // The message is optional: without a game manager the total is still paid, marked and saved.
  if (GameManagerScript* gm = GameManagerScript::Instance.get()) {
    if (weekly) {
      gm->OpenConfirmBasicPopup("Weekly mission rewards", "You successfully claimed weekly mission rewards. ");
    } else {
      gm->OpenConfirmBasicPopup("Daily mission rewards", "You successfully claimed daily mission rewards. ");
    }
  }
  PlayerScript::SavePlayer();
}
