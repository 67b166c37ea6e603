#pragma once
// Calendar date-times as the save file keeps them: a count of 100-ns ticks since 0001-01-01 00:00 (proleptic
// Gregorian) and a kind. Comparison and differences look at the ticks only, never at the kind. The device's UTC
// clock sits behind an interface so that tests set the date.
#include <atomic>
#include <chrono>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A span of time in ticks.
struct TimeSpan {
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t ticks = 0;

  static constexpr TimeSpan FromSeconds(std::int64_t s) { return {s * TicksPerSecond}; }
  static constexpr TimeSpan FromMinutes(std::int64_t m) { return {m * TicksPerMinute}; }
  static constexpr TimeSpan FromHours(std::int64_t h) { return {h * TicksPerHour}; }
  static constexpr TimeSpan FromDays(std::int64_t d) { return {d * TicksPerDay}; }

  // Whole parts, truncated toward zero (a negative span gives negative parts).
  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  static constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
  static constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
  // Ticks of 1970-01-01 00:00 and of 1900-01-01 00:00 (the network time's epoch).
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
  static constexpr std::int64_t NtpEpochTicks = 599'266'080'000'000'000;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  // 0001-01-01 00:00, Unspecified (the value of a date never set).
  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Utc)
      : ticks_(ticks), kind_(kind) {}
  // A calendar date and time of day. Out-of-range parts roll over the way calendar arithmetic does
  // (month 13 is January of the next year, day 32 of January is February 1); tests and tables pass valid ones.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Utc);

  static constexpr DateTime MinValue() { return DateTime(); }
  // 1900-01-01 00:00 UTC: what a failed network time query gives.
  static constexpr DateTime NtpEpoch() { return DateTime(NtpEpochTicks, DateTimeKind::Utc); }
  static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

  static DateTime FromUnixSeconds(std::int64_t seconds);
  // Seconds (and a fraction in 1/2^32 s) since 1900-01-01 UTC, as an NTP timestamp carries them.
  static DateTime FromNtpSeconds(std::uint64_t seconds, std::uint32_t fraction = 0);
  static DateTime FromTimePoint(std::chrono::system_clock::time_point tp);

  // English date texts such as "June 1, 2022" (month name, day, comma, four-digit year) read as 00:00 of that
  // day, UTC. Anything else gives no value.
  static std::optional<DateTime> ParseEnglishDate(std::string_view text);

  // The raw 64-bit form the .NET serializer stores: ticks in the low 62 bits, the kind in the top two.
  std::uint64_t ToDateData() const;
  static DateTime FromDateData(std::uint64_t data);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  std::int64_t ToUnixSeconds() const;  // floor
  std::chrono::system_clock::time_point ToTimePoint() const;

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;  // 1..366
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  DateTime Date() const;  // 00:00 of the same day, same kind
  TimeSpan TimeOfDay() const;

  // Fractions are kept to the tick (rounded); whole values are exact.
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMonths(int months) const;  // the day is clamped to the new month's length

  TimeSpan operator-(const DateTime& other) const { return {ticks_ - other.ticks_}; }
  DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks); }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // "2022-06-01T00:00:00Z" (the Z only for Utc); for logs and test messages.
  std::string ToIsoString() const;

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// "January" .. "December" for 1..12, empty otherwise.
std::string_view MonthName(int month);

// A source of the current UTC time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() = 0;
};

// The system's clock.
class SystemClock final : public Clock {
 public:
  DateTime UtcNow() override;
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now = DateTime(2022, 6, 1)) : ticks_(now.Ticks()) {}
  DateTime UtcNow() override;
  void Set(DateTime now);
  void AdvanceSeconds(double seconds);

 private:
  std::atomic<std::int64_t> ticks_;
};

// The device clock. DeviceClock() always returns the same forwarding object, which asks whichever clock was set
// last; SetDeviceClock(nullptr) goes back to the system clock.
Clock& DeviceClock();
void SetDeviceClock(std::shared_ptr<Clock> clock);

// Replaces the device clock with a ManualClock for one test and restores the system clock afterwards.
class ScopedDeviceClock {
 public:
  explicit ScopedDeviceClock(DateTime now = DateTime(2022, 6, 1));
  ~ScopedDeviceClock();
  ScopedDeviceClock(const ScopedDeviceClock&) = delete;
  ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;
  ManualClock& clock() { return *clock_; }

 private:
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace engine
