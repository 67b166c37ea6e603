/*
 * Fetches the time from an NTP server by UDP, and holds the week, weekday and time-left
 * arithmetic. NtpTime prefers a source put in place, then refuses while a recent failure still
 * counts, and otherwise has QueryTimeServer do the exchange and records how it went. A failure
 * travels as the number 0, which CurrentDateTime turns into the epoch date. The time-left texts
 * share one formatter and differ in the clock they subtract: the player's offlineTimeTrack or the
 * device's.
 */
#include "core/time_manager_script.h"

#include <array>
#include <mutex>
#include <optional>
#include <random>

#include "core/player_script.h"
#include "engine/log.h"
#include "engine/net/udp_socket.h"
#include "engine/settings.h"

namespace {

constexpr std::size_t kPacketSize = 48;

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<NetworkTimeSource>& Source() {
  static std::shared_ptr<NetworkTimeSource> source;
  return source;
}

// The last failed query of the time server: a query soon after it fails at once, as it would again, instead of
// blocking the frame for another time-out.
struct FailedQuery {
  engine::HostPort server;
  std::chrono::steady_clock::time_point at;
};
std::optional<FailedQuery>& LastFailure() {
  static std::optional<FailedQuery> failure;
  return failure;
}

std::uint32_t ReadBig32(const std::uint8_t* p) {
  // Each byte is widened before its shift, since a plain byte becomes a signed int and 0x83 << 24
  // would not fit one.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

double Fail(const std::string& reason) {
  engine::LogDebug("Could not get NTP time");
  engine::LogDebug(reason);
  return 0;
}

}  // namespace

double ManualNetworkTime::NtpMilliseconds() {
  ++queries_;
  if (failing_) return 0;
  const std::int64_t ticks = now_.Ticks() - engine::DateTime::NtpEpochTicks;
  // 10,000 ticks make a millisecond; a date at or before 1900 gives 0 and so reads as a failure.
  return ticks <= 0 ? 0 : static_cast<double>(ticks / 10'000);
}

double TimeManagerScript::NtpTime() {
  std::shared_ptr<NetworkTimeSource> source;
  {
    // The lock covers just the copy: the copy keeps the source alive if another is set meanwhile,
    // and the query runs unlocked.
    std::lock_guard lock(SourceMutex());
    source = Source();
  }
  if (source) return source->NtpMilliseconds();
  const auto endpoint = engine::GetSettings().TimeServerEndpoint();
  if (!endpoint) return Fail("the time server setting names no host");
  // Taken before the query, so the wait counts from its start, time-out included.
  const auto now = std::chrono::steady_clock::now();
  std::optional<FailedQuery>& failure = LastFailure();
  // A changed server setting is asked at once. A refusal here leaves the recorded moment alone:
  // after a failure at 0 s, calls at 20 s and 59 s fail without waiting and one at 60 s asks
  // again.
  if (failure && failure->server == *endpoint && now - failure->at < kRetryAfterFailure) {
    const auto ago = std::chrono::duration_cast<std::chrono::seconds>(now - failure->at).count();
    return Fail("the time server failed " + std::to_string(ago) + " s ago; it is asked again " +
                std::to_string(kRetryAfterFailure.count()) + " s after that");
  }
  const double ms = QueryTimeServer(endpoint->host, endpoint->port);
  // A good answer is never 0: it counts at least 2^31 seconds.
  if (ms == 0) {
    failure = FailedQuery{*endpoint, now};
  } else {
    failure.reset();
  }
  return ms;
}

void TimeManagerScript::ForgetFailedQuery() { LastFailure().reset(); }

double TimeManagerScript::QueryTimeServer(const std::string& host, std::uint16_t port,
                                          std::chrono::milliseconds receiveTimeout) {
  namespace net = engine::net;
  net::NetError error;
  auto addresses = net::ResolveHost(host, &error);
  if (!addresses) return Fail(error.message);
  const net::IpAddress* address = nullptr;
  for (const auto& a : *addresses) {
    if (a.family == net::AddressFamily::IPv4) {
      address = &a;
      break;
    }
  }
  if (!address) return 0;  // IPv6 only: a failure without a log line

  // The request: leap indicator 0, version 3, client mode; a random value in the transmit field that a genuine
  // reply echoes in its originate field, so a stray or forged datagram is not taken for the answer.
  std::array<std::uint8_t, kPacketSize> request{};
  request[0] = 0x1B;
  std::random_device entropy;
  for (std::size_t i = 40; i < 48; i += 4) {
    const std::uint32_t r = entropy();
    request[i] = static_cast<std::uint8_t>(r >> 24);
    request[i + 1] = static_cast<std::uint8_t>(r >> 16);
    request[i + 2] = static_cast<std::uint8_t>(r >> 8);
    request[i + 3] = static_cast<std::uint8_t>(r);
  }

  net::UdpSocket socket;
  if (!socket.Open(net::AddressFamily::IPv4, &error) || !socket.Connect(*address, port, &error) ||
      !socket.SetReceiveTimeout(receiveTimeout, &error) || !socket.Send(request, &error))
    return Fail(error.message);
  std::array<std::uint8_t, 512> reply{};
  const auto got = socket.Receive(reply, &error);
  socket.Close();
  if (!got) return Fail(error.message);

  if (*got < kPacketSize) return Fail("the reply is too short (" + std::to_string(*got) + " bytes)");
  // The mode is the low three bits: 0x1C ends in 100, which is 4.
  if ((reply[0] & 0x07) != 4) return Fail("the reply is not in server mode");
  // Stratum 0 marks a refusal and 16 an unsynchronised clock, so neither brings a usable time.
  if (reply[1] < 1 || reply[1] > 15) return Fail("the reply's stratum is " + std::to_string(reply[1]));
  if (!std::equal(reply.begin() + 24, reply.begin() + 32, request.begin() + 40))
    return Fail("the reply does not answer this request");

  std::uint64_t seconds = ReadBig32(reply.data() + 40);
  const std::uint64_t fraction = ReadBig32(reply.data() + 44);
  if (seconds == 0 && fraction == 0) return Fail("the reply carries no time");
  // The 32-bit count wraps on 2036-02-07. Counts with the top bit clear would stand for 1900-1968 in the first
  // era, which no server sends; they are read in the next era.
  if ((seconds & 0x80000000u) == 0) seconds += std::uint64_t{1} << 32;
  // The fraction counts 1/2^32 seconds: 0x80000000 * 1000 >> 32 is 500. Multiplying first keeps
  // the milliseconds that the shift would otherwise drop.
  const std::uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
  return static_cast<double>(milliseconds);
}

engine::DateTime TimeManagerScript::CurrentDateTime() {
  engine::LogDebug("WARNING GETTING ONLINE TIME");
  const double ms = NtpTime();
  return engine::DateTime::NtpEpoch().AddTicks(static_cast<std::int64_t>(ms) * 10'000);
}

double TimeManagerScript::UtcTime() {
  const auto span = engine::DeviceClock().UtcNow() - engine::DateTime::NtpEpoch();
  return static_cast<double>(span.ticks / 10'000);
}

bool TimeManagerScript::AreFallingInSameWeek(engine::DateTime date1, engine::DateTime date2, int weekStartsOn) {
  auto weekStart = [weekStartsOn](engine::DateTime d) {
    // The remainder can be negative, so 7 is added and the remainder taken again: with weeks from
    // Monday (1), Sunday (0) gives -1, then 6 days back. Date() drops the time of day, so days of
    // one week give equal dates.
    const int back = ((d.DayOfWeek() - weekStartsOn) % 7 + 7) % 7;
    return d.AddDays(-back).Date();
  };
  return weekStart(date1) == weekStart(date2);
}

int TimeManagerScript::GetOffsetedDayofWeek(int dayOfWeek, int offsetBy) {
  // Sunday (0) with offset 1 gives 6. The second + 7 covers offsets past dayOfWeek + 7: 0 with 10
  // gives -3, then 4.
  return ((dayOfWeek + 7 - offsetBy) % 7 + 7) % 7;
}

std::string TimeManagerScript::FormatTimeRemaining(engine::TimeSpan span, bool fullWords) {
  // Each range drops what is smaller: 53 h 40 min reads "2 d 5 h", and 59 s reads "0 min".
  // fullWords changes the first range alone.
  if (span >= engine::TimeSpan::FromHours(24)) {
    return std::to_string(span.Days()) + (fullWords ? " days " : " d ") + std::to_string(span.Hours()) +
           (fullWords ? " hours" : " h");
  }
  if (span >= engine::TimeSpan::FromHours(1)) {
    return std::to_string(span.Hours()) + " h " + std::to_string(span.Minutes()) + " m";
  }
  return std::to_string(span.Minutes()) + " min";
}

namespace {
engine::DateTime RunningClock() {
  PlayerScript* player = PlayerScript::Instance.get();
  return player ? player->offlineTimeTrack : engine::DateTime();
}
}  // namespace

std::string TimeManagerScript::GetTimeRemainingString(engine::DateTime destination) {
  return FormatTimeRemaining(destination - RunningClock(), false);
}

std::string TimeManagerScript::GetTimeRemainingFullString(engine::DateTime destination) {
  return FormatTimeRemaining(destination - RunningClock(), true);
}

std::string TimeManagerScript::GetTimeRemainingFromLocalString(engine::DateTime destination) {
  return FormatTimeRemaining(destination - engine::DeviceClock().UtcNow(), false);
}

void TimeManagerScript::SetNetworkTimeSource(std::shared_ptr<NetworkTimeSource> source) {
  std::lock_guard lock(SourceMutex());
  Source() = std::move(source);
}

ScopedNetworkTime::ScopedNetworkTime(engine::DateTime now) : time_(std::make_shared<ManualNetworkTime>(now)) {
  TimeManagerScript::SetNetworkTimeSource(time_);
}

// The time server comes back whatever source was set before this one.
ScopedNetworkTime::~ScopedNetworkTime() { TimeManagerScript::SetNetworkTimeSource(nullptr); }
