#pragma once
// A battle-pass season with its three reward tracks, and one reward of a track.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime.h"
#include "engine/event.h"

class BattlePassRewardItem {
 public:
  BattlePassRewardItem() = default;
  BattlePassRewardItem(std::string name, int count, bool isPremium, bool isDarkLightPremium,
                       std::string secondaryName);

  std::string name;           // reward key of the player state's grant
  std::string secondaryName;  // the hero's name for "Character", else ""
  int count = 0;
  bool isPremium = false;
  bool isDarkLightPremium = false;
  bool claimed = false;
  bool unlocked = false;
};

using BattlePassTrack = std::vector<std::shared_ptr<BattlePassRewardItem>>;

class BattlePass {
 public:
  BattlePass() = default;
  // Dates are English date texts ("June 1, 2022"), read as 00:00 UTC; an unreadable one is logged and leaves
  // the earliest date.
  BattlePass(BattlePassTrack freeRewardTrackItems, BattlePassTrack premiumRewardTrackItems,
             BattlePassTrack darkLightRewardTrackItems, std::string_view startDate, std::string_view endDate);

  int collectedStars = 0;
  int currentLevel = 1;
  BattlePassTrack freeRewardTrackItems;
  BattlePassTrack premiumRewardTrackItems;
  BattlePassTrack darkLightRewardTrackItems;
  engine::DateTime startDate;
  engine::DateTime endDate;

  // Adds stars; every 10 collected stars make a level (level L at 10 x (L - 1) stars), with no upper bound and
  // never lower. Does not save: the callers do. Then raises StarsAdded, which the pass panel redraws on.
  void AddStars(int stars);
  static engine::Event<BattlePass*>& StarsAdded();
};
