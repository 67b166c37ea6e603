/*
 * Declares the builder of the arena screen and gives the object paths of what it builds. A path is
 * the chain of object names from the canvas down, so it must match the names used in the builders;
 * a rename on one side still compiles, and the lookup then finds nothing at run time. The builders
 * use some of these constants themselves: the badge pictures are loaded from kBadgeSprites, and
 * the row helpers extend kOpponentList and kRewardsPopup.
 */
#pragma once
// Builds the arena ("ArenaScene"): the standing panel, the opponent list, the opponent details, the end-of-week
// popup and the weekly reward table. Object paths, for tests and scripts:
#include <string>

#include "base/constants.h"

namespace arena_paths {

// Points into the string held by Constants::ArenaScene, so it is set at run time, unlike the
// literals below, and is valid only while that string lives unchanged.
inline const char* const kScene = Constants::ArenaScene.c_str();

inline constexpr const char* kRank = "Canvas/Standing/Rank";
inline constexpr const char* kPoints = "Canvas/Standing/Points";
inline constexpr const char* kVictories = "Canvas/Standing/Victories";
inline constexpr const char* kConsecutiveVictories = "Canvas/Standing/ConsecutiveVictories";
inline constexpr const char* kLeague = "Canvas/Standing/League";
inline constexpr const char* kBadge = "Canvas/Standing/Badge";
inline constexpr const char* kWeeklyBadge = "Canvas/Standing/WeeklyBadge";
// The league badges' pictures, bronze to diamond.
inline constexpr const char* kBadgeSprites[] = {"arena/BronzeBadge", "arena/SilverBadge", "arena/GoldBadge",
                                                "arena/PlatinumBadge", "arena/DiamondBadge"};
inline constexpr const char* kWeeklyLeague = "Canvas/Standing/WeeklyLeague";
inline constexpr const char* kWeeklyGems = "Canvas/Standing/WeeklyGems";
inline constexpr const char* kRewardsButton = "Canvas/Standing/RewardsButton";
inline constexpr const char* kBack = "Canvas/Back";

inline constexpr const char* kOpponentList = "Canvas/Opponents/List";
inline constexpr const char* kOfflineNotice = "Canvas/Opponents/Offline";
std::string OpponentRow(int i);     // the i-th row (1 to 5), best rank first
std::string OpponentRank(int i);    // its texts...
std::string OpponentName(int i);
std::string OpponentPoints(int i);
std::string OpponentTokens(int i);
std::string OpponentFight(int i);   // ...and its fight button

// The outer object of the popup, the one that is switched on and off; its contents sit one level
// down, under "Panel". The other two popups are laid out the same way.
inline constexpr const char* kDetails = "Canvas/OpponentDetails";
inline constexpr const char* kDetailsTitle = "Canvas/OpponentDetails/Panel/Title";
inline constexpr const char* kDetailsEnemies = "Canvas/OpponentDetails/Panel/Enemies";
inline constexpr const char* kDetailsRewards = "Canvas/OpponentDetails/Panel/Rewards";
inline constexpr const char* kDetailsStart = "Canvas/OpponentDetails/Panel/Start";
inline constexpr const char* kDetailsClose = "Canvas/OpponentDetails/Panel/Close";

inline constexpr const char* kWeekPopup = "Canvas/WeeklyRankings";
inline constexpr const char* kWeekBadgeGlow = "Canvas/WeeklyRankings/Panel/BadgeGlow";
// Lies under the glow, so it is inactive whenever the glow is.
inline constexpr const char* kWeekBadge = "Canvas/WeeklyRankings/Panel/BadgeGlow/Badge";
inline constexpr const char* kWeekName = "Canvas/WeeklyRankings/Panel/Name";
inline constexpr const char* kWeekStanding = "Canvas/WeeklyRankings/Panel/Standing";
inline constexpr const char* kWeekRank = "Canvas/WeeklyRankings/Panel/Rank";
inline constexpr const char* kWeekPoints = "Canvas/WeeklyRankings/Panel/Points";
inline constexpr const char* kWeekVictories = "Canvas/WeeklyRankings/Panel/Victories";
inline constexpr const char* kWeekConsecutiveVictories = "Canvas/WeeklyRankings/Panel/ConsecutiveVictories";
inline constexpr const char* kWeekReward = "Canvas/WeeklyRankings/Panel/Reward";
inline constexpr const char* kWeekClose = "Canvas/WeeklyRankings/Panel/Close";

inline constexpr const char* kRewardsPopup = "Canvas/RewardsInfo";
inline constexpr const char* kRewardsClose = "Canvas/RewardsInfo/Panel/Close";
std::string RewardRow(int k);  // the k-th league of the table (0 is "Diamond I")

}  // namespace arena_paths

// Adds objects to the scene and leaves the data to ArenaMenuManager. It also creates the battle
// carrier if there is none.
void BuildArenaScene();
