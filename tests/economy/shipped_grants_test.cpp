// The grants of heroes and items the game ships, against the ceiling a save's rewards of them are held to on
// load: a bigger grant in the content fails here instead of being cut on the player's next load.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "base/reward_keys.h"
#include "core/content_tables.h"
#include "economy/economy_fixture.h"
#include "economy/shop/shop_stock.h"
#include "economy/shop_item_instance.h"

namespace {

using ShippedGrantsTest = EconomyTest;

TEST_F(ShippedGrantsTest, EveryGrantOfHeroesOrItemsStaysWithinTheirCeiling) {
  std::map<std::string, int> checked;  // grants of heroes or items looked at, by where they come from
  auto expect = [&](const std::string& where, const std::string& reward, std::int64_t granted, const std::string& at) {
    if (!reward_keys::IsHeroOrItemReward(reward)) return;
    ++checked[where];
    EXPECT_GE(granted, 1) << where << " " << at << ": " << reward;
    EXPECT_LE(granted, reward_keys::kHeroAndItemCeiling) << where << " " << at << ": " << reward;
  };
  // An offer grants its count for each of its purchases.
  auto offers = [&](const std::string& where, const ShopItemList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      expect(where, list[i]->itemName, std::int64_t{list[i]->count} * list[i]->buyLimit,
             "offer " + std::to_string(i + 1) + " " + list[i]->secondaryItemName);
  };

  for (const auto& event : content_tables::BuildEventSchedule()) player->currentlyActiveEventList.push_back(event);
  shop_stock::InitializeGoldShop(*player);
  shop_stock::InitializeGemShop(*player);
  shop_stock::InitializeArenaShop(*player);
  offers("gold shop", player->GoldShopItems);
  offers("gem shop", player->GemShopItems);
  offers("arena shop", player->ArenaShopItems);
  for (const auto& event : player->currentlyActiveEventList) {
    event->InitializeEventShop();
    offers("event shop", event->EventShopItems);
  }
  const auto days = content_tables::BuildMonthlyLoginRewards();
  for (std::size_t day = 0; day < days.size(); ++day)
    expect("login calendar", days[day].first, days[day].second, "day " + std::to_string(day + 1));
  for (const auto& season : content_tables::BuildBattlePassSeasons())
    for (const BattlePassTrack* track :
         {&season->freeRewardTrackItems, &season->premiumRewardTrackItems, &season->darkLightRewardTrackItems})
      for (std::size_t level = 0; level < track->size(); ++level)
        expect("battle pass", (*track)[level]->name, (*track)[level]->count, "level " + std::to_string(level + 1));

  // Each place ships some, so none of them was passed over.
  for (const char* where : {"gold shop", "gem shop", "arena shop", "event shop", "login calendar", "battle pass"})
    EXPECT_GT(checked[where], 0) << where;
}

}  // namespace
