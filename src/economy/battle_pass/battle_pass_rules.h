#pragma once
// The battle pass's rules without its panel: the claim, the level purchase, the badge count and what the
// panel's bars show.
#include <string>

class BattlePass;
class BattlePassRewardItem;
class PlayerScript;

namespace battle_pass_rules {

inline constexpr int kLevelPrice = 150;  // gems
inline const std::string kBuyLevelTitle = "Buy one battle pass level";
inline const std::string kBuyLevelText =
    "Spend 150 <color=#ff00ff>gems</color> to buy 1 battle pass level? \nNote: You can get levels for free by "
    "doing daily/weekly quests";

// Grants the reward when it is the very one at rewardLevel (from 1) of its track (premium, else dark-light,
// else free), the level has reached it, it is unclaimed and the grant knows its key; then marks it claimed and
// saves. False with nothing changed otherwise.
bool ClaimBattlePassReward(BattlePass& pass, int rewardLevel, bool isPremium, bool isDarkLightPremium,
                           BattlePassRewardItem* item);

// A level can be bought below the last level of the premium track.
bool CanBuyLevel(const BattlePass& pass);
// With 150 gems or more: spends them (logged), adds 10 stars and saves. False with nothing changed otherwise.
bool BuyLevel(PlayerScript& player, BattlePass& pass);

// Reached and unclaimed rewards of the free and premium tracks; the dark-light track is not counted.
int BadgeCount(const BattlePass& pass);
// Stars within the level (0 to 10): collectedStars mod 10, full from the last level on.
int StarBarValue(const BattlePass& pass);
// The whole-bar position (0 to 300) of a level.
int TotalBarValue(int level);

}  // namespace battle_pass_rules
