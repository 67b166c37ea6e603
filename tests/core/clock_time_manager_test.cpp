// The network time query against a real time server (chronyd on loopback) and against a responder of our own
// that answers in the wrong ways; then the week test, the weekday offset and the remaining-time texts.
#include "core/time_manager_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/player_script.h"
#include "engine/log.h"
#include "engine/net/loopback_peers.h"
#include "engine/settings.h"
#include "engine/world.h"

using engine::DateTime;
using namespace std::chrono_literals;

namespace {

constexpr double kSecondsPerNtpEra = 4294967296.0;

double MsSince1900(DateTime t) { return static_cast<double>((t - DateTime::NtpEpoch()).ticks / 10'000); }

// NTP seconds of 2022-06-01 12:00 UTC (era 0).
std::uint32_t Ntp2022() {
  return static_cast<std::uint32_t>((DateTime(2022, 6, 1, 12) - DateTime::NtpEpoch()).ticks / 10'000'000);
}

// One query is one datagram and one second's wait: on a loaded machine a real server's answer can miss it, as on
// any network, and the game simply asks again later. So a test against a real server asks until it answers
// (bounded, generously); failed() tells a failed query's result.
template <class Ask, class Failed>
auto AskUntilAnswered(Ask ask, Failed failed) {
  auto result = ask();
  for (int attempt = 1; attempt < 30 && failed(result); ++attempt) result = ask();
  return result;
}

}  // namespace

TEST(NetworkTime, AnswerFromARealTimeServer) {
  loopback::ChronyServer chrony;
  ASSERT_TRUE(chrony.started()) << chrony.problem();
  // chronyd serves its host's clock, so the answer is the system's time.
  const double ms = AskUntilAnswered([&] { return TimeManagerScript::QueryTimeServer("127.0.0.1", chrony.port()); },
                                     [](double result) { return result == 0; });
  const double system = MsSince1900(engine::SystemClock().UtcNow());
  EXPECT_NEAR(ms, system, 5000.0);

  // Through the setting, the way the game asks.
  engine::Settings settings = engine::GetSettings();
  settings.timeServer = "127.0.0.1:" + std::to_string(chrony.port());
  engine::ScopedSettings scoped(settings);
  const DateTime now = AskUntilAnswered(
      [] {
        TimeManagerScript::ForgetFailedQuery();  // a missed answer is asked again at once here, not a minute later
        return TimeManagerScript::CurrentDateTime();
      },
                                        [](const DateTime& result) { return result == DateTime::NtpEpoch(); });
  EXPECT_NEAR(MsSince1900(now), MsSince1900(engine::SystemClock().UtcNow()), 5000.0);
  EXPECT_EQ(now.Kind(), engine::DateTimeKind::Utc);
}

TEST(NetworkTime, ReadsTheTransmitTimeOfAGenuineReply) {
  struct Case {
    const char* what;
    std::uint32_t seconds, fraction;
    DateTime expected;
  } cases[] = {
      {"2022, half a second", Ntp2022(), 0x80000000u, DateTime(2022, 6, 1, 12).AddTicks(5'000'000)},
      {"top bit clear: the era after 2036", 16, 0,
       DateTime::NtpEpoch().AddSeconds(kSecondsPerNtpEra + 16)},  // 2036-02-07 06:28:32 + 16 s
  };
  for (const auto& c : cases) {
    loopback::UdpResponder server([&](const std::vector<std::uint8_t>& request) {
      return std::optional(loopback::NtpServerReply(request, c.seconds, c.fraction));
    });
    const double ms = TimeManagerScript::QueryTimeServer("127.0.0.1", server.port());
    EXPECT_EQ(ms, MsSince1900(c.expected)) << c.what;
  }
  EXPECT_EQ(DateTime::NtpEpoch().AddSeconds(kSecondsPerNtpEra).ToIsoString(), "2036-02-07T06:28:16Z");
}

TEST(NetworkTime, TheRequestIsAClientRequestWithARandomTransmitValue) {
  std::vector<std::vector<std::uint8_t>> seen;
  std::mutex m;
  loopback::UdpResponder server([&](const std::vector<std::uint8_t>& request) {
    std::lock_guard lock(m);
    seen.push_back(request);
    return std::optional(loopback::NtpServerReply(request, Ntp2022(), 0));
  });
  TimeManagerScript::QueryTimeServer("127.0.0.1", server.port());
  TimeManagerScript::QueryTimeServer("127.0.0.1", server.port());
  std::lock_guard lock(m);
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& r : seen) {
    ASSERT_EQ(r.size(), 48u);
    EXPECT_EQ(r[0], 0x1B);
    EXPECT_TRUE(std::all_of(r.begin() + 1, r.begin() + 40, [](std::uint8_t b) { return b == 0; }));
  }
  EXPECT_NE(std::vector<std::uint8_t>(seen[0].begin() + 40, seen[0].end()),
            std::vector<std::uint8_t>(seen[1].begin() + 40, seen[1].end()));
}

TEST(NetworkTime, EveryBadAnswerIsAFailure) {
  using Reply = std::optional<std::vector<std::uint8_t>>;
  struct Case {
    const char* what;
    std::function<Reply(const std::vector<std::uint8_t>&)> answer;
  } cases[] = {
      {"no reply", [](const auto&) { return Reply(); }},
      {"short reply (40 bytes)",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r.resize(40);
         return Reply(r);
       }},
      {"short reply (47 bytes)",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r.resize(47);
         return Reply(r);
       }},
      {"client mode",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r[0] = 0x23;
         return Reply(r);
       }},
      {"broadcast mode",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r[0] = 0x25;
         return Reply(r);
       }},
      {"stratum 0 (kiss of death)",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r[1] = 0;
         return Reply(r);
       }},
      {"stratum 16 (unsynchronised)",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r[1] = 16;
         return Reply(r);
       }},
      {"wrong origin",
       [](const auto& rq) {
         auto r = loopback::NtpServerReply(rq, Ntp2022(), 0);
         r[31] ^= 0x01;
         return Reply(r);
       }},
      {"no origin at all", [](const auto&) { return Reply(loopback::NtpServerReply({}, Ntp2022(), 0)); }},
      {"zero transmit time", [](const auto& rq) { return Reply(loopback::NtpServerReply(rq, 0, 0)); }},
  };
  for (const auto& c : cases) {
    loopback::UdpResponder server(c.answer);
    engine::LogCapture log;
    const double ms = TimeManagerScript::QueryTimeServer("127.0.0.1", server.port(), 300ms);
    EXPECT_EQ(ms, 0.0) << c.what;
    EXPECT_TRUE(log.HasDebug("Could not get NTP time")) << c.what;
    EXPECT_EQ(server.received(), 1) << c.what << ": one request, no retry";
  }
}

TEST(NetworkTime, NamesThatGiveNoIpv4Address) {
  {
    engine::LogCapture log;
    EXPECT_EQ(TimeManagerScript::QueryTimeServer("no-such-host.invalid", 123, 300ms), 0.0);
    EXPECT_TRUE(log.HasDebug("Could not get NTP time"));
  }
  {
    engine::LogCapture log;
    EXPECT_EQ(TimeManagerScript::QueryTimeServer("::1", 123, 300ms), 0.0);
    EXPECT_FALSE(log.HasDebug("Could not get NTP time"));  // IPv6 only: no line
  }
}

TEST(NetworkTime, AQuerySoonAfterAFailedOneFailsAtOnceWithoutAsking) {
  using Reply = std::optional<std::vector<std::uint8_t>>;
  loopback::UdpResponder silent([](const std::vector<std::uint8_t>&) -> Reply { return std::nullopt; });
  loopback::UdpResponder answering(
      [](const std::vector<std::uint8_t>& request) -> Reply { return loopback::NtpServerReply(request, Ntp2022()); });
  engine::Settings settings = engine::GetSettings();
  settings.timeServer = "127.0.0.1:" + std::to_string(silent.port());
  auto scoped = std::make_unique<engine::ScopedSettings>(settings);
  TimeManagerScript::ForgetFailedQuery();
  EXPECT_EQ(TimeManagerScript::NtpTime(), 0.0);  // the one wait for the time-out
  EXPECT_EQ(silent.received(), 1);
  {
    engine::LogCapture log;
    // The account load, the lobby and the summon screen ask in turn: each fails at once with the same result.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TimeManagerScript::CurrentDateTime(), DateTime::NtpEpoch());
    EXPECT_TRUE(log.HasDebug("Could not get NTP time"));
  }
  EXPECT_EQ(silent.received(), 1) << "nothing more was sent";

  // Another server is asked at once, and its answer is taken.
  settings.timeServer = "127.0.0.1:" + std::to_string(answering.port());
  scoped.reset();  // the old one puts back what it replaced first
  scoped = std::make_unique<engine::ScopedSettings>(settings);
  EXPECT_NE(TimeManagerScript::NtpTime(), 0.0);
  EXPECT_EQ(answering.received(), 1);
  TimeManagerScript::ForgetFailedQuery();
}

TEST(NetworkTime, AFailedQueryGivesTheFailureDate) {
  ScopedNetworkTime net(DateTime(2022, 7, 3, 10, 30));
  EXPECT_EQ(TimeManagerScript::CurrentDateTime(), DateTime(2022, 7, 3, 10, 30));
  net.time().Fail();
  engine::LogCapture log;
  EXPECT_EQ(TimeManagerScript::CurrentDateTime(), DateTime::NtpEpoch());
  EXPECT_TRUE(log.HasDebug("WARNING GETTING ONLINE TIME"));
  EXPECT_EQ(net.time().queries(), 2);
}

TEST(TimeManager, SameWeekStartsOnTheGivenDay) {
  struct Case {
    DateTime a, b;
    int startsOn;
    bool same;
  } cases[] = {
      {DateTime(2022, 6, 5, 23, 59), DateTime(2022, 6, 6), 1, false},          // Sunday night, Monday
      {DateTime(2022, 6, 6), DateTime(2022, 6, 12, 23, 59), 1, true},          // Monday to Sunday
      {DateTime(2022, 6, 8), DateTime(2023, 6, 7), 1, false},                  // Wednesdays a year apart
      {DateTime(2022, 6, 5, 23, 59), DateTime(2022, 6, 6), 0, true},           // weeks from Sunday
      {DateTime(2022, 6, 4, 23, 59), DateTime(2022, 6, 5), 0, false},
      {DateTime(2021, 1, 1), DateTime(2022, 6, 1), 1, false},                   // a new account's marker
      {DateTime(2021, 12, 27), DateTime(2022, 1, 2, 23, 0), 1, true},          // across the new year
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeManagerScript::AreFallingInSameWeek(c.a, c.b, c.startsOn), c.same)
        << c.a.ToIsoString() << " " << c.b.ToIsoString();
    EXPECT_EQ(TimeManagerScript::AreFallingInSameWeek(c.b, c.a, c.startsOn), c.same);
  }
  EXPECT_EQ(TimeManagerScript::GetOffsetedDayofWeek(0, 1), 6);  // Sunday
  EXPECT_EQ(TimeManagerScript::GetOffsetedDayofWeek(1, 1), 0);  // Monday
  EXPECT_EQ(TimeManagerScript::GetOffsetedDayofWeek(3, 0), 3);
}

TEST(TimeManager, RemainingTimeTexts) {
  using engine::TimeSpan;
  struct Case {
    TimeSpan span;
    const char* shortText;
    const char* fullText;
  } cases[] = {
      {TimeSpan::FromHours(24), "1 d 0 h", "1 days 0 hours"},
      {TimeSpan::FromDays(2) + TimeSpan::FromHours(5) + TimeSpan::FromMinutes(59), "2 d 5 h", "2 days 5 hours"},
      {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "23 h 59 m", "23 h 59 m"},
      {TimeSpan::FromHours(1), "1 h 0 m", "1 h 0 m"},
      {TimeSpan::FromHours(3) + TimeSpan::FromMinutes(7), "3 h 7 m", "3 h 7 m"},
      {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "59 min", "59 min"},
      {TimeSpan::FromSeconds(30), "0 min", "0 min"},
      {TimeSpan{}, "0 min", "0 min"},
      {-TimeSpan::FromMinutes(42), "-42 min", "-42 min"},
      {-(TimeSpan::FromHours(3) + TimeSpan::FromMinutes(10)), "-10 min", "-10 min"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeManagerScript::FormatTimeRemaining(c.span, false), c.shortText);
    EXPECT_EQ(TimeManagerScript::FormatTimeRemaining(c.span, true), c.fullText);
  }

  // The network texts measure from the running clock, the local one from the device clock.
  engine::World::Reset();
  auto* go = engine::GameObject::Create("Player");
  auto* player = go->AddComponent<PlayerScript>();
  PlayerScript::Instance = player;
  player->offlineTimeTrack = DateTime(2022, 6, 1, 12);
  EXPECT_EQ(TimeManagerScript::GetTimeRemainingString(DateTime(2022, 6, 2)), "12 h 0 m");
  EXPECT_EQ(TimeManagerScript::GetTimeRemainingFullString(DateTime(2022, 6, 4, 13)), "3 days 1 hours");
  engine::ScopedDeviceClock device(DateTime(2022, 6, 1, 23, 15));
  EXPECT_EQ(TimeManagerScript::GetTimeRemainingFromLocalString(DateTime(2022, 6, 2)), "45 min");
  // A clock left at the failure date shows tens of thousands of days.
  player->offlineTimeTrack = DateTime::NtpEpoch();
  EXPECT_EQ(TimeManagerScript::GetTimeRemainingString(DateTime(2022, 6, 2)), "44712 d 0 h");
  PlayerScript::Instance.reset();
  engine::World::Reset();
}
