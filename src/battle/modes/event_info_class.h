#pragma once
// One dated event: its coin, the stars of its ten stages, its shop stock, its rate-up heroes and pity limit.
// While active it sits in the player's currentlyActiveEventList and is saved with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "engine/datetime.h"

class ShopItemInstance;
class SummonBanner;

class EventInfoClass {
 public:
  EventInfoClass() = default;
  // Dates are English date texts ("June 1, 2022"), read as 00:00 UTC of that day; an unreadable one is logged
  // and leaves the earliest date. Ends with InitializeEvent.
  EventInfoClass(std::string name, std::string_view startDate, std::string_view endDate, Currency eventCurrency,
                 std::vector<std::string> rateUpLegendaries, bool beginnerVersion, int pityCount);

  std::string name;
  engine::DateTime startDate;
  engine::DateTime endDate;
  bool currentlyActiveEvent = false;
  int eventTokens = 0;
  std::vector<int> eventStars;  // 11 entries; index 0 is always 1 so that stage 1 is open
  Currency eventCurrency = Currency::Normal;
  std::vector<std::shared_ptr<ShopItemInstance>> EventShopItems;
  std::vector<std::string> rateUpLegendaries;
  bool beginnerVersion = false;
  int pityCountMax = 0;

  // Resets the event for a new run: no tokens, stars [1, 0 x 10], no shop stock. Does not save.
  void InitializeEvent();
  // The event's rate-up summon banner: a RateUp banner with the event's rate-up legendaries raised in order,
  // named after the event, with the event's pity limit.
  SummonBanner GetSummonBanner() const;

  // ---- the event shop's stock ----
  // Builds the stock when there is none, so it is built once per run of the event, on the first opening of its
  // shop tab; purchases never rebuild it.
  void CheckEventShopItems();
  // The eight common offers, then the event's own, all paid in its coin and linked to it; saves.
  void InitializeEventShop();
  // The event's own offers by its name (item, crystal, hero shards); a name without any adds nothing.
  void AddEventSpecificItems();
};
