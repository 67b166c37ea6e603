#pragma once
// The network clock's query and the calendar helpers around it: the same-week test, the weekday offset and the
// remaining-time texts. The query itself is a blocking UDP exchange with the time server of the settings; tests
// (and anything else that must not touch the network) put a NetworkTimeSource in its place.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/datetime.h"

// Where network time comes from: milliseconds since 1900-01-01 00:00 UTC, 0 when it could not be had.
class NetworkTimeSource {
 public:
  virtual ~NetworkTimeSource() = default;
  virtual double NtpMilliseconds() = 0;
};

// A network time that a test sets: it answers with the set date, or fails while Fail() is in force.
class ManualNetworkTime final : public NetworkTimeSource {
 public:
  explicit ManualNetworkTime(engine::DateTime now = engine::DateTime(2022, 6, 1)) : now_(now) {}
  double NtpMilliseconds() override;
  void Set(engine::DateTime now) {
    now_ = now;
    failing_ = false;
  }
  void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }
  void Fail() { failing_ = true; }
  engine::DateTime now() const { return now_; }
  int queries() const { return queries_; }

 private:
  engine::DateTime now_;
  bool failing_ = false;
  int queries_ = 0;
};

class TimeManagerScript {
 public:
  TimeManagerScript() = delete;

  // The receive time-out of one query.
  static constexpr std::chrono::milliseconds kReceiveTimeout{1000};

  // A failed query of the time server is not repeated for this long: a query within it fails at once.
  static constexpr std::chrono::seconds kRetryAfterFailure{60};

  // Milliseconds since 1900-01-01 00:00 UTC by the time server of the settings (or the source put in place),
  // 0 on failure. Within kRetryAfterFailure of a failed query of the same server it fails at once, without
  // sending or waiting, so a silent server costs one time-out rather than one per screen.
  static double NtpTime();
  // The next query asks the server again whenever the last one failed.
  static void ForgetFailedQuery();
  // One exchange with the time server at host:port: a 48-byte client request carrying a random value in its
  // transmit field; the reply must be 48 bytes or more, in server mode, of stratum 1 to 15, and echo that value
  // in its originate field. The reply's transmit time is the result (seconds with the top bit clear are read in
  // the era after 2036). Any failure logs "Could not get NTP time" and the reason, and gives 0; a host with only
  // IPv6 addresses gives 0 without a log line.
  static double QueryTimeServer(const std::string& host, std::uint16_t port,
                                std::chrono::milliseconds receiveTimeout = kReceiveTimeout);
  // The failure date plus NtpTime() milliseconds: 1900-01-01 00:00 UTC itself when the query failed.
  static engine::DateTime CurrentDateTime();
  // Milliseconds from 1900-01-01 00:00 UTC to the device's UTC now.
  static double UtcTime();

  // Whether both dates fall in the same week, weeks starting on weekStartsOn (Sunday 0 to Saturday 6).
  static bool AreFallingInSameWeek(engine::DateTime date1, engine::DateTime date2, int weekStartsOn);
  // (dayOfWeek + 7 - offsetBy) mod 7: with 1, the days since Monday.
  static int GetOffsetedDayofWeek(int dayOfWeek, int offsetBy);

  // Time left until destination on the running network clock: "2 d 5 h", "3 h 7 m" or "42 min".
  static std::string GetTimeRemainingString(engine::DateTime destination);
  // The same with "2 days 5 hours" from 24 hours on.
  static std::string GetTimeRemainingFullString(engine::DateTime destination);
  // The short text measured from the device's UTC now.
  static std::string GetTimeRemainingFromLocalString(engine::DateTime destination);
  // The short or full text for a span (the rule the three above share).
  static std::string FormatTimeRemaining(engine::TimeSpan span, bool fullWords);

  // Puts a source in place of the time server (null: the time server again).
  static void SetNetworkTimeSource(std::shared_ptr<NetworkTimeSource> source);
};

// Puts a ManualNetworkTime in place for one test and the time server back afterwards.
class ScopedNetworkTime {
 public:
  explicit ScopedNetworkTime(engine::DateTime now = engine::DateTime(2022, 6, 1));
  ~ScopedNetworkTime();
  ScopedNetworkTime(const ScopedNetworkTime&) = delete;
  ScopedNetworkTime& operator=(const ScopedNetworkTime&) = delete;
  ManualNetworkTime& time() { return *time_; }

 private:
  std::shared_ptr<ManualNetworkTime> time_;
};
