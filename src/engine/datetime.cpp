/*
 * Converts between a tick count and calendar dates, Unix, network and system times and the saved
 * 64-bit form. The date library does the calendar work on day numbers, which are shifted here
 * between its 1970 origin and the year 1 origin of the ticks. Results outside the years 1 to 9999
 * are clamped to the nearest end. The last part serves the current time: one lasting forwarding
 * object asks whichever clock was set last, with a mutex guarding the swap.
 */
#include "engine/datetime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <sstream>

#include <date/date.h>

namespace engine {
namespace {

constexpr std::int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;  // 719162
// MaxTicks is below 2^62, so a valid tick count never reaches the two kind bits. Unspecified
// leaves both clear.
constexpr std::uint64_t kKindUtc = 0x4000000000000000ULL;
constexpr std::uint64_t kKindLocal = 0x8000000000000000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

std::int64_t Clamp(std::int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
  return ticks;
}

// Adds without overflowing int64, saturating to the valid tick range.
std::int64_t AddClamped(std::int64_t ticks, std::int64_t delta) {
  std::int64_t out = 0;
  // A sum can only overflow in the direction of delta, so its sign picks the end to saturate to.
  if (__builtin_add_overflow(ticks, delta, &out)) return delta < 0 ? 0 : DateTime::MaxTicks;
  return Clamp(out);
}

std::int64_t DaysOf(int y, int m, int d) {
  // Months outside 1..12 carry into the year; days outside the month carry into the next ones.
  int mm = m - 1;
  // Rounds down, also for negatives. Month 13 gives mm 12, carry 1 and January of the next year;
  // month 0 gives mm -1, carry -1 and December of the year before, where plain division would
  // carry 0.
  int carry = mm >= 0 ? mm / 12 : -((11 - mm) / 12);
  y += carry;
  mm -= carry * 12;
  date::sys_days first = date::year{y} / date::month{static_cast<unsigned>(mm + 1)} / date::day{1};
  // The day is added as a plain count, so January 32 is January 1 plus 31 days, February 1.
  return first.time_since_epoch().count() + kDaysToUnixEpoch + (d - 1);
}

date::year_month_day YmdOf(std::int64_t ticks) {
  std::int64_t days = ticks / DateTime::TicksPerDay - kDaysToUnixEpoch;
  return date::year_month_day{date::sys_days{date::days{days}}};
}

// Splits a fractional amount of some unit into exact whole ticks plus the rounded fraction.
std::int64_t TicksOf(double amount, std::int64_t ticksPerUnit) {
  // NaN is not below 0, so it saturates upward like positive infinity.
  if (!std::isfinite(amount)) return amount < 0 ? -DateTime::MaxTicks : DateTime::MaxTicks;
  double whole = std::trunc(amount);
  // Keeps the multiplication below within int64: at most about one unit beyond MaxTicks gets
  // through, and the callers clamp the sum.
  double limit = static_cast<double>(DateTime::MaxTicks / ticksPerUnit) + 1;
  if (whole > limit) return DateTime::MaxTicks;
  if (whole < -limit) return -DateTime::MaxTicks;
  // Only the fraction is multiplied as a double, which cannot hold every large tick count exactly.
  // 1.5 seconds becomes 10,000,000 + 5,000,000 ticks.
  return static_cast<std::int64_t>(whole) * ticksPerUnit +
         std::llround((amount - whole) * static_cast<double>(ticksPerUnit));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(Clamp(DaysOf(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
                   minute * TimeSpan::TicksPerMinute + second * TicksPerSecond)),
      kind_(kind) {}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  return DateTime(AddClamped(UnixEpochTicks, TicksOf(static_cast<double>(seconds), TicksPerSecond)),
                  DateTimeKind::Utc);
}

DateTime DateTime::FromNtpSeconds(std::uint64_t seconds, std::uint32_t fraction) {
  // The fraction counts 1/2^32 s: 0x80000000 is half a second and gives 5,000,000 ticks. The
  // product stays far below 2^64.
  std::int64_t frac = static_cast<std::int64_t>((static_cast<std::uint64_t>(fraction) * TicksPerSecond) >> 32);
  // Tested before the multiplication, which a huge count would overflow.
  if (seconds > static_cast<std::uint64_t>(MaxTicks / TicksPerSecond)) return DateTime(MaxTicks, DateTimeKind::Utc);
  return DateTime(Clamp(NtpEpochTicks + static_cast<std::int64_t>(seconds) * TicksPerSecond + frac),
                  DateTimeKind::Utc);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
  using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // Floor, not truncation, so times before 1970 also go to the earlier tick: -150 ns becomes -2
  // ticks, not -1.
  auto since = std::chrono::floor<Ticks100ns>(tp.time_since_epoch()).count();
  return DateTime(AddClamped(UnixEpochTicks, since), DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::ParseEnglishDate(std::string_view text) {
  std::istringstream in{std::string(text)};
  date::year_month_day ymd{};
  in >> date::parse("%B %d, %Y", ymd);
  // The ok() test turns away days the month does not have, such as February 30.
  if (in.fail() || !ymd.ok()) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;  // trailing text is not a date
  std::int64_t days = date::sys_days(ymd).time_since_epoch().count() + kDaysToUnixEpoch;
  // Dates before year 1 have no tick count.
  if (days < 0) return std::nullopt;
  return DateTime(days * TicksPerDay, DateTimeKind::Utc);
}

std::uint64_t DateTime::ToDateData() const {
  std::uint64_t kind = kind_ == DateTimeKind::Utc ? kKindUtc : kind_ == DateTimeKind::Local ? kKindLocal : 0;
  return static_cast<std::uint64_t>(ticks_) | kind;
}

DateTime DateTime::FromDateData(std::uint64_t data) {
  std::uint64_t kindBits = data >> 62;
  DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified
                      : kindBits == 1 ? DateTimeKind::Utc
                                      : DateTimeKind::Local;  // 3 marks a local time in a repeated DST hour
  // The 62 bits can hold more than MaxTicks, so the masked value is clamped too. Kind bits of 3
  // are read as Local, and ToDateData writes them back as 2.
  return DateTime(Clamp(static_cast<std::int64_t>(data & kTicksMask)), kind);
}

std::int64_t DateTime::ToUnixSeconds() const {
  std::int64_t d = ticks_ - UnixEpochTicks;
  std::int64_t s = d / TicksPerSecond;
  // Division truncates toward zero, so one tick before 1970 would give second 0; the negative
  // remainder lowers it to -1.
  if (d % TicksPerSecond < 0) --s;
  return s;
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
  using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  using Dur = std::chrono::system_clock::duration;
  // The system clock counts nanoseconds in 64 bits (about 1678 to 2262); saturate outside that.
  constexpr std::int64_t perTick = Dur::period::den / 10'000'000 > 0 ? Dur::period::den / 10'000'000 : 1;
  // The farthest distance from 1970, in ticks, that still fits once converted to the system
  // clock's finer unit.
  constexpr std::int64_t reach = std::numeric_limits<Dur::rep>::max() / perTick;
  std::int64_t d = ticks_ - UnixEpochTicks;
  if (d > reach) d = reach;
  if (d < -reach) d = -reach;
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<Dur>(Ticks100ns(d)));
}

int DateTime::Year() const { return static_cast<int>(YmdOf(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(YmdOf(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(YmdOf(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / 10'000 % 1000); }

int DateTime::DayOfYear() const {
  auto ymd = YmdOf(ticks_);
  date::sys_days first = ymd.year() / date::January / 1;
  // January 1 is zero days from the first and counts as day 1.
  return static_cast<int>((date::sys_days(ymd) - first).count()) + 1;
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return {ticks_ % TicksPerDay}; }

DateTime DateTime::AddDays(double days) const { return AddTicks(TicksOf(days, TicksPerDay)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(TicksOf(hours, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddMinutes(double minutes) const {
  return AddTicks(TicksOf(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(TicksOf(seconds, TicksPerSecond)); }
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(AddClamped(ticks_, ticks), kind_); }

DateTime DateTime::AddMonths(int months) const {
  auto ymd = YmdOf(ticks_);
  // Months counted from January of year 0, so adding carries across years. January 2022 plus 1 is
  // 24265, which splits into year 2022 and month 2.
  int total = static_cast<int>(ymd.year()) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1 + months;
  int y = total >= 0 ? total / 12 : -((11 - total) / 12);
  int m = total - y * 12 + 1;
  auto last = date::year_month_day_last(date::year{y}, date::month_day_last(date::month{static_cast<unsigned>(m)}));
  // January 31 plus one month becomes February 28, or 29 in a leap year.
  int d = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(static_cast<unsigned>(last.day())));
  DateTime day(y, m, d, 0, 0, 0, kind_);
  // Takes the time of day from the original ticks, which keeps the part below a second that the
  // calendar constructor has no argument for.
  return DateTime(Clamp(day.ticks_ + ticks_ % TicksPerDay), kind_);
}

std::string DateTime::ToIsoString() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%s", Year(), Month(), Day(), Hour(), Minute(),
                Second(), kind_ == DateTimeKind::Utc ? "Z" : "");
  return buf;
}

std::string_view MonthName(int month) {
  static constexpr std::string_view names[] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
  if (month < 1 || month > 12) return {};
  return names[month - 1];
}

DateTime SystemClock::UtcNow() { return DateTime::FromTimePoint(std::chrono::system_clock::now()); }

DateTime ManualClock::UtcNow() { return DateTime(ticks_.load(), DateTimeKind::Utc); }
void ManualClock::Set(DateTime now) { ticks_.store(now.Ticks()); }
void ManualClock::AdvanceSeconds(double seconds) {
  // Going through AddSeconds keeps the clock within the valid tick range.
  ticks_.store(DateTime(ticks_.load(), DateTimeKind::Utc).AddSeconds(seconds).Ticks());
}

namespace {

struct ClockState {
  std::mutex mutex;
  std::shared_ptr<Clock> current;
};

ClockState& Clocks() {
  // Never deleted, so the clock can still be asked while static objects are being destroyed at
  // exit.
  static ClockState* state = new ClockState;
  return *state;
}

class ForwardingClock final : public Clock {
 public:
  DateTime UtcNow() override {
    std::shared_ptr<Clock> c;
    {
      // Held only to copy the pointer. The copy keeps the clock alive if another thread replaces
      // it during the call, and UtcNow runs without the lock.
      std::lock_guard lock(Clocks().mutex);
      c = Clocks().current;
    }
    return c ? c->UtcNow() : SystemClock().UtcNow();
  }
};

}  // namespace

Clock& DeviceClock() {
  static ForwardingClock* clock = new ForwardingClock;
  return *clock;
}

void SetDeviceClock(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(Clocks().mutex);
  Clocks().current = std::move(clock);
}

// Ownership is shared with the device clock, so clock() can still move the time after it has been
// set.
ScopedDeviceClock::ScopedDeviceClock(DateTime now) : clock_(std::make_shared<ManualClock>(now)) {
  SetDeviceClock(clock_);
}

// Null brings back the system clock, whatever was set before this scope began.
ScopedDeviceClock::~ScopedDeviceClock() { SetDeviceClock(nullptr); }

}  // namespace engine
