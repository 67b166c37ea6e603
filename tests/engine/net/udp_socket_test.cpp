// UDP sockets and name resolution on loopback.
#include "engine/net/udp_socket.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/loopback_peers.h"

using namespace engine::net;
using namespace std::chrono_literals;

TEST(ResolveHost, GivesAddressesOrAnError) {
  auto local = ResolveHost("127.0.0.1");
  ASSERT_TRUE(local);
  ASSERT_EQ(local->size(), 1u);
  EXPECT_EQ((*local)[0], IpAddress::Loopback4());
  EXPECT_EQ((*local)[0].ToString(), "127.0.0.1");

  auto six = ResolveHost("::1");
  ASSERT_TRUE(six);
  ASSERT_EQ(six->size(), 1u);
  EXPECT_EQ((*six)[0].family, AddressFamily::IPv6);
  EXPECT_EQ((*six)[0].ToString(), "::1");

  // Names under .invalid are reserved and never resolve, so this lookup fails whatever the
  // network. The message has to carry the host name.
  NetError error;
  EXPECT_FALSE(ResolveHost("no-such-host.invalid", &error));
  EXPECT_NE(error.message.find("no-such-host.invalid"), std::string::npos);
  EXPECT_FALSE(ResolveHost("", &error));
}

TEST(UdpSocket, ExchangesADatagramWithAResponder) {
  // The reply is the request plus one byte, so the 3 bytes sent below come back as 4, twice what
  // the receiving buffer holds.
  loopback::UdpResponder echo([](const std::vector<std::uint8_t>& request) {
    auto reply = request;
    reply.push_back(0xEE);
    return std::optional(reply);
  });
  UdpSocket s;
  ASSERT_TRUE(s.Open(AddressFamily::IPv4));
  ASSERT_TRUE(s.Connect(IpAddress::Loopback4(), echo.port()));
  // Bounds the wait, so a lost reply fails Receive instead of hanging the test.
  ASSERT_TRUE(s.SetReceiveTimeout(2000ms));
  const std::vector<std::uint8_t> request = {1, 2, 3};
  ASSERT_TRUE(s.Send(request));
  std::vector<std::uint8_t> buffer(2, 0);  // smaller than the reply: cut to the buffer
  auto got = s.Receive(buffer);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, 2u);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2}));
}

TEST(UdpSocket, ReceiveTimesOutWhenNobodyAnswers) {
  // An empty optional means no reply, so only the receive timeout can end the wait below.
  loopback::UdpResponder silent([](const std::vector<std::uint8_t>&) { return std::optional<std::vector<std::uint8_t>>(); });
  UdpSocket s;
  ASSERT_TRUE(s.Open(AddressFamily::IPv4));
  ASSERT_TRUE(s.Connect(IpAddress::Loopback4(), silent.port()));
  ASSERT_TRUE(s.SetReceiveTimeout(200ms));
  ASSERT_TRUE(s.Send(std::vector<std::uint8_t>(48, 0)));
  std::vector<std::uint8_t> buffer(48);
  NetError error;
  EXPECT_FALSE(s.Receive(buffer, &error));
  // timedOut lets a caller tell a quiet peer from other failures; the message must be filled in as
  // well.
  EXPECT_TRUE(error.timedOut);
  EXPECT_FALSE(error.message.empty());
}

TEST(UdpSocket, ReportsMisuseAsErrors) {
  // Never opened, so both Send and Receive must return an error.
  UdpSocket closed;
  NetError error;
  EXPECT_FALSE(closed.Send(std::vector<std::uint8_t>(4, 0), &error));
  EXPECT_FALSE(error.message.empty());
  std::vector<std::uint8_t> buffer(4);
  EXPECT_FALSE(closed.Receive(buffer, &error));

  UdpSocket four;
  ASSERT_TRUE(four.Open(AddressFamily::IPv4));
  // Sixteen bytes is the right length for IPv6, which leaves the family mismatch with the IPv4
  // socket as the reason to refuse.
  IpAddress six{AddressFamily::IPv6, std::vector<std::uint8_t>(16, 0)};
  EXPECT_FALSE(four.Connect(six, 123, &error));  // another family
}
