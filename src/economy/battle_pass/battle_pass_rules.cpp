/*
 * Decides claims and level purchases and computes the numbers the panel shows, without touching
 * any widget. The two actions run their checks first, then change the player and the season, and
 * save last. The remaining functions only read the season or a level, so they can be called at any
 * time.
 */
#include "economy/battle_pass/battle_pass_rules.h"

#include "core/player_script.h"
#include "economy/battle_pass.h"

namespace battle_pass_rules {

bool ClaimBattlePassReward(BattlePass& pass, int rewardLevel, bool isPremium, bool isDarkLightPremium,
                           BattlePassRewardItem* item) {
  const BattlePassTrack& track = isPremium            ? pass.premiumRewardTrackItems
                                 : isDarkLightPremium ? pass.darkLightRewardTrackItems
                                                      : pass.freeRewardTrackItems;
  // The range check has to come before the lookup below, which indexes with rewardLevel - 1.
  if (!item || rewardLevel < 1 || rewardLevel > static_cast<int>(track.size())) return false;
  // Compares identity, not content, so a level or flag that does not belong to this reward is
  // refused.
  if (track[static_cast<std::size_t>(rewardLevel - 1)].get() != item) return false;
  if (pass.currentLevel < rewardLevel || item->claimed) return false;
  PlayerScript* player = PlayerScript::Instance.get();
  // The grant comes after all other checks because it is the first step that changes anything; a
  // refused grant leaves the reward unclaimed.
  if (!player || !player->ReceiveItem(item->name, item->count, "BattlePass", item->secondaryName)) return false;
  item->claimed = true;
  PlayerScript::SavePlayer();
  return true;
}

bool CanBuyLevel(const BattlePass& pass) {
  return pass.currentLevel < static_cast<int>(pass.premiumRewardTrackItems.size());
}

bool BuyLevel(PlayerScript& player, BattlePass& pass) {
  // Checks the price alone; the level cap is CanBuyLevel's, which the panel asks before offering
  // the purchase.
  if (player.diamonds < kLevelPrice) return false;
  player.RemoveCurrency(Currency::Gem, kLevelPrice, "Bought battle pass level");
  pass.AddStars(10);
  PlayerScript::SavePlayer();
  return true;
}

// Goes by the unlocked flag rather than currentLevel, so a reached reward counts only once the
// flag is set, as drawing its slot does.
int BadgeCount(const BattlePass& pass) {
  int count = 0;
  for (const BattlePassTrack* track : {&pass.freeRewardTrackItems, &pass.premiumRewardTrackItems})
    for (const auto& reward : *track)
      if (reward && reward->unlocked && !reward->claimed) ++count;
  return count;
}

int StarBarValue(const BattlePass& pass) {
  // With 30 premium rewards full is 290: 289 stars show 9, and 290 or more show 10.
  const int full = 10 * static_cast<int>(pass.premiumRewardTrackItems.size()) - 10;
  return pass.collectedStars < full ? pass.collectedStars % 10 : 10;
}

int TotalBarValue(int level) {
  // The entries start at level 2: level 2 reads index 0 and gives 11, level 30 reads index 28 and
  // gives 300. The guards below keep the index within these 29 entries.
  static constexpr int kByLevel[] = {11,  22,  32,  42,  52,  62,  72,  83,  94,  104, 114, 124, 134, 145, 155,
                                     166, 176, 187, 197, 207, 217, 227, 238, 249, 259, 269, 279, 289, 300};
  if (level <= 1) return 0;
  if (level > 30) return 300;
  return kByLevel[level - 2];
}

}  // namespace battle_pass_rules
