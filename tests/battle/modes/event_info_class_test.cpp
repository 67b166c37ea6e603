// The saved event record: what its constructor stores and what a reset clears.
#include "battle/modes/event_info_class.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/shop_item_instance.h"
#include "engine/log.h"

namespace {

// Checks the event record on its own: construction parses the two date texts and leaves the
// progress fields at their reset values, and InitializeEvent brings a used record back to those
// same values. A date that can't be parsed is reported in the log, not thrown.
TEST(EventRecord, ANewEventStartsResetWithItsDatesAtMidnight) {
  EventInfoClass e("Ysolde", "June 1, 2022", "October 7, 2022", Currency::WaterCoins, {"Ysolde"}, true, 30);
  EXPECT_EQ(e.name, "Ysolde");
  EXPECT_EQ(e.startDate, engine::DateTime(2022, 6, 1));
  EXPECT_EQ(e.endDate, engine::DateTime(2022, 10, 7));
  EXPECT_FALSE(e.currentlyActiveEvent);
  EXPECT_EQ(e.eventCurrency, Currency::WaterCoins);
  EXPECT_EQ(e.rateUpLegendaries, std::vector<std::string>{"Ysolde"});
  EXPECT_TRUE(e.beginnerVersion);
  EXPECT_EQ(e.pityCountMax, 30);
  EXPECT_EQ(e.eventTokens, 0);
  // A fresh record has 1 in slot 0 and 0 in the other ten.
  EXPECT_EQ(e.eventStars, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(e.EventShopItems.empty());

  // Each field that the reset clears is changed first, so the checks below can't pass on leftover
  // starting values.
  e.eventTokens = 900;
  e.eventStars[4] = 3;
  e.EventShopItems.push_back(std::make_shared<ShopItemInstance>());
  e.InitializeEvent();
  EXPECT_EQ(e.eventTokens, 0);
  EXPECT_EQ(e.eventStars, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(e.EventShopItems.empty());
}

TEST(EventRecord, AnUnreadableDateIsLoggedAndLeavesTheEarliestDate) {
  // The capture must exist before the constructor runs, because the error is logged during
  // construction.
  engine::LogCapture log;
  EventInfoClass e("Fenko", "Juny 1, 2022", "July 1, 2022", Currency::FireCoins, {}, false, 30);
  EXPECT_EQ(e.startDate, engine::DateTime());
  // The dates are parsed separately: the bad start date doesn't spoil the end date.
  EXPECT_EQ(e.endDate, engine::DateTime(2022, 7, 1));
  EXPECT_TRUE(log.HasError("Juny 1, 2022"));
}

}  // namespace
