/*
 * Pins the engine's DateTime, TimeSpan, MonthName and device clock to fixed dates and tick counts.
 * A time is held as ticks, 10,000,000 to the second, counted from 0001-01-01, next to a kind
 * (unspecified, UTC or local). Parsing, calendar parts, arithmetic and the Unix, NTP and date-data
 * forms are checked by comparing times or their tick counts. Equality ignores the kind, so tests
 * that care about it compare Kind() separately. The last test swaps the clock behind DeviceClock()
 * and must leave the system one in place again.
 */
#include "engine/datetime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

TEST(DateTime, TicksMatchTheSavedFormsEpochs) {
  // The value is the Unix epoch's 621,355,968,000,000,000 ticks plus 1,654,041,600 seconds of
  // 10,000,000 ticks.
  EXPECT_EQ(DateTime(2022, 6, 1).Ticks(), 637'896'384'000'000'000);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(1900, 1, 1).Ticks(), DateTime::NtpEpochTicks);
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // MaxTicks is the last tick of year 9999, so the start of that final second lies 9,999,999 ticks
  // before it.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::MaxTicks - 9'999'999);
  EXPECT_EQ(DateTime().Kind(), DateTimeKind::Unspecified);
  // A time built from calendar parts is UTC without being asked, unlike the default-constructed
  // one above.
  EXPECT_EQ(DateTime(2022, 6, 1).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ParsesEnglishDateTextsAsMidnightUtc) {
  struct Case {
    const char* text;
    int y, m, d;
  } cases[] = {
      {"June 1, 2022", 2022, 6, 1},      {"October 7, 2022", 2022, 10, 7},  {"January 1, 2099", 2099, 1, 1},
      {"February 28, 2022", 2022, 2, 28}, {"February 29, 2024", 2024, 2, 29}, {"December 31, 2021", 2021, 12, 31},
  };
  for (const auto& c : cases) {
    auto dt = DateTime::ParseEnglishDate(c.text);
    ASSERT_TRUE(dt) << c.text;
    EXPECT_EQ(*dt, DateTime(c.y, c.m, c.d)) << c.text;
    // The comparison before this passes whatever the kind, so a parse that left it unspecified
    // would show up here alone.
    EXPECT_EQ(dt->Kind(), DateTimeKind::Utc) << c.text;
    EXPECT_EQ(dt->TimeOfDay().ticks, 0) << c.text;
  }
}

TEST(DateTime, RejectsTextsThatAreNotDates) {
  // Among these are a misspelt month, days the month lacks (June 31, and February 29 outside a
  // leap year), a missing comma, the wrong order, trailing text and a missing day. The parser must
  // refuse them rather than correct or roll them over.
  for (const char* text : {"", "Juny 1, 2022", "June 31, 2022", "February 29, 2022", "June 1 2022", "1 June 2022",
                           "June 1, 2022 extra", "2022-06-01", "June , 2022"}) {
    EXPECT_FALSE(DateTime::ParseEnglishDate(text)) << text;
  }
}

TEST(DateTime, CalendarParts) {
  DateTime t(2024, 12, 31, 23, 59, 58);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 31);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 59);
  EXPECT_EQ(t.Second(), 58);
  EXPECT_EQ(t.DayOfYear(), 366);  // leap year
  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2022, 1, 1).DayOfYear(), 1);
  EXPECT_EQ(t.Date(), DateTime(2024, 12, 31));
}

// Sunday is 0 and Saturday 6. The case one second before midnight guards against rounding up into
// the next day, and the first day of the calendar, a Monday, fixes where the count starts.
TEST(DateTime, DayOfWeekCountsFromSunday) {
  struct Case {
    DateTime day;
    int weekday;
  } cases[] = {
      {DateTime(2022, 6, 1), 3},  // Wednesday
      {DateTime(2022, 6, 5), 0},  // Sunday
      {DateTime(2022, 6, 6), 1},  // Monday
      {DateTime(2022, 6, 4, 23, 59, 59), 6},
      {DateTime(1, 1, 1), 1},
      {DateTime(1900, 1, 1), 1},
      {DateTime(2000, 2, 29), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.day.DayOfWeek(), c.weekday) << c.day.ToIsoString();
}

TEST(DateTime, AddingCrossesMonthsYearsAndLeapDays) {
  EXPECT_EQ(DateTime(2022, 6, 30).AddDays(1), DateTime(2022, 7, 1));
  EXPECT_EQ(DateTime(2022, 12, 31).AddDays(1), DateTime(2023, 1, 1));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2022, 3, 1).AddDays(-1), DateTime(2022, 2, 28));
  EXPECT_EQ(DateTime(2022, 6, 1).AddDays(0.5), DateTime(2022, 6, 1, 12, 0, 0));
  // 86,461 seconds are one day, one minute and one second.
  EXPECT_EQ(DateTime(2022, 6, 1).AddSeconds(86400 + 61), DateTime(2022, 6, 2, 0, 1, 1));
  EXPECT_EQ(DateTime(2022, 6, 1).AddSeconds(0.25).Ticks() - DateTime(2022, 6, 1).Ticks(), 2'500'000);
  EXPECT_EQ(DateTime(2022, 6, 1).AddSeconds(-1), DateTime(2022, 5, 31, 23, 59, 59));
  // February has no 31st, so the day is cut to the month's last one instead of spilling into
  // March. The next line gets the 29th in a leap year and keeps its time of day.
  EXPECT_EQ(DateTime(2022, 1, 31).AddMonths(1), DateTime(2022, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 31, 8, 0, 0).AddMonths(1), DateTime(2024, 2, 29, 8, 0, 0));
  EXPECT_EQ(DateTime(2022, 12, 15).AddMonths(1), DateTime(2023, 1, 15));
  EXPECT_EQ(DateTime(2022, 1, 15).AddMonths(-1), DateTime(2021, 12, 15));
  // Large whole amounts stay exact to the tick.
  EXPECT_EQ(DateTime(2000, 1, 1).AddSeconds(3'000'000'000.0).Ticks(),
            DateTime(2000, 1, 1).Ticks() + 3'000'000'000LL * DateTime::TicksPerSecond);
  // Adding keeps the kind; results stay in the valid range.
  EXPECT_EQ(DateTime(5, DateTimeKind::Local).AddDays(1).Kind(), DateTimeKind::Local);
  // Results past either end stop at the limit: tick 0 here, and below it MaxTicks itself, not
  // midnight of the last day.
  EXPECT_EQ(DateTime(1, 1, 1).AddDays(-1).Ticks(), 0);
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(10).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, DifferencesAndComparisonLookAtTicksOnly) {
  TimeSpan span = DateTime(2022, 6, 3, 5, 7, 9) - DateTime(2022, 6, 1);
  // Days, Hours, Minutes and Seconds are what remains after the larger units are taken out, while
  // TotalSeconds covers the whole span.
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 5);
  EXPECT_EQ(span.Minutes(), 7);
  EXPECT_EQ(span.Seconds(), 9);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 2 * 86400 + 5 * 3600 + 7 * 60 + 9);
  TimeSpan back = DateTime(2022, 6, 1) - DateTime(2022, 6, 1, 0, 42, 0);
  // A negative span has negative parts cut towards zero: -42 minutes gives 0 hours, not -1.
  EXPECT_EQ(back.Minutes(), -42);
  EXPECT_EQ(back.Hours(), 0);

  DateTime utc(1000, DateTimeKind::Utc), unspecified(1000, DateTimeKind::Unspecified);
  EXPECT_EQ(utc, unspecified);
  EXPECT_LT(DateTime(2022, 6, 1), DateTime(2022, 6, 1, 0, 0, 1));
  EXPECT_GT(DateTime(2022, 6, 2), DateTime(2022, 6, 1, 23, 59, 59));
  EXPECT_EQ(DateTime(2022, 6, 1) + TimeSpan::FromHours(36), DateTime(2022, 6, 2, 12, 0, 0));
}

TEST(DateTime, UnixAndNetworkTimeConversions) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch());
  EXPECT_EQ(DateTime::FromUnixSeconds(1'654'041'600), DateTime(2022, 6, 1));
  EXPECT_EQ(DateTime(2022, 6, 1).ToUnixSeconds(), 1'654'041'600);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).AddSeconds(0.5).ToUnixSeconds(), -1);  // floor, not truncation

  EXPECT_EQ(DateTime::FromNtpSeconds(0), DateTime::NtpEpoch());
  EXPECT_EQ(DateTime::NtpEpoch(), DateTime(1900, 1, 1));
  // 2,208,988,800 is the number of seconds from 1900, where NTP counts from, to 1970.
  EXPECT_EQ(DateTime::FromNtpSeconds(1'654'041'600ULL + 2'208'988'800ULL), DateTime(2022, 6, 1));
  // The second argument is a fraction in units of 1/2^32 second, so 0x80000000 is half a second,
  // or 5,000,000 ticks.
  EXPECT_EQ(DateTime::FromNtpSeconds(10, 0x80000000u).Ticks() - DateTime::FromNtpSeconds(10).Ticks(), 5'000'000);
  // The largest count that 32 bits hold still lands in 2036, where the first NTP era ends.
  EXPECT_EQ(DateTime::FromNtpSeconds(0xFFFFFFFFULL).Year(), 2036);

  // 1,234,567 ticks are 0.1234567 seconds, so a time point no finer than a microsecond would lose
  // the last digit on the way back.
  auto tp = DateTime(2022, 6, 1, 12, 30, 15).AddTicks(1234567).ToTimePoint();
  EXPECT_EQ(DateTime::FromTimePoint(tp), DateTime(2022, 6, 1, 12, 30, 15).AddTicks(1234567));
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(DateTime(2022, 6, 1).ToTimePoint().time_since_epoch())
                .count(),
            1'654'041'600);
}

TEST(DateTime, DateDataKeepsTicksAndKind) {
  for (auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
    // Built from raw ticks because the calendar constructor would make it UTC each time.
    DateTime t(DateTime(2022, 6, 1, 8, 9, 10).Ticks(), kind);
    DateTime back = DateTime::FromDateData(t.ToDateData());
    EXPECT_EQ(back.Ticks(), t.Ticks());
    EXPECT_EQ(back.Kind(), kind);
  }
  // The kind sits in the top two bits, with 1 for UTC, and the ticks in the 62 below, which are
  // enough for MaxTicks.
  EXPECT_EQ(DateTime(2022, 6, 1).ToDateData() >> 62, 1u);
  // The top bits 11 mark a local time in a repeated daylight-saving hour: still local.
  EXPECT_EQ(DateTime::FromDateData((3ULL << 62) | 42).Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromDateData((3ULL << 62) | 42).Ticks(), 42);
}

TEST(DateTime, MonthNames) {
  const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthName(m), names[m - 1]);
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
}

TEST(DateTime, IsoText) {
  // The Z marks a UTC time. The unspecified one below has no suffix, and its year is padded to
  // four digits.
  EXPECT_EQ(DateTime(2022, 6, 1, 7, 8, 9).ToIsoString(), "2022-06-01T07:08:09Z");
  EXPECT_EQ(DateTime(DateTime(1, 1, 1).Ticks(), DateTimeKind::Unspecified).ToIsoString(), "0001-01-01T00:00:00");
}

TEST(DeviceClock, TestsReplaceItAndGetTheSystemClockBack) {
  {
    // The inner block ends the fake's life before the real clock is read further down.
    ScopedDeviceClock fake(DateTime(2022, 6, 1, 10, 0, 0));
    EXPECT_EQ(DeviceClock().UtcNow(), DateTime(2022, 6, 1, 10, 0, 0));
    EXPECT_EQ(DeviceClock().UtcNow().Kind(), DateTimeKind::Utc);
    fake.clock().AdvanceSeconds(90);
    EXPECT_EQ(DeviceClock().UtcNow(), DateTime(2022, 6, 1, 10, 1, 30));
    fake.clock().Set(DateTime(2030, 1, 1));
    EXPECT_EQ(DeviceClock().UtcNow(), DateTime(2030, 1, 1));
  }
  DateTime now = DeviceClock().UtcNow();
  DateTime system = DateTime::FromTimePoint(std::chrono::system_clock::now());
  // The two readings happen at different moments, so they need to agree only to within a minute.
  EXPECT_LT((system - now).TotalSeconds(), 60.0);
  EXPECT_GT((system - now).TotalSeconds(), -60.0);
}

}  // namespace
}  // namespace engine
