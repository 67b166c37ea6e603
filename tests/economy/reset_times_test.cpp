/*
 * Checks that the monthly reset falls at midnight on the first of the following month, rolling
 * over the year after December, and that its text is empty without a player.
 */
#include "economy/reset_times.h"

#include <gtest/gtest.h>

namespace {

TEST(ResetTimes, TheMonthlyResetIsMidnightOfTheNextMonthsFirstDay) {
  using engine::DateTime;
  EXPECT_EQ(NextMonthlyReset(DateTime(2022, 6, 15, 13, 30)), DateTime(2022, 7, 1));
  EXPECT_EQ(NextMonthlyReset(DateTime(2022, 6, 1)), DateTime(2022, 7, 1));  // on the reset itself: a month on
  EXPECT_EQ(NextMonthlyReset(DateTime(2022, 12, 31, 23, 59, 59)), DateTime(2023, 1, 1));
  EXPECT_EQ(NextMonthlyReset(DateTime(2024, 1, 31, 8)), DateTime(2024, 2, 1));
}

TEST(ResetTimes, NoPlayerStateNoText) { EXPECT_EQ(GetMonthlyResetTime(), ""); }

}  // namespace
