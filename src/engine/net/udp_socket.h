#pragma once
// Host name resolution and IPv4/IPv6 UDP sockets with a receive time-out, for the network clock and its tests.
// Failures come back as values with the system's own text; nothing here throws.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

enum class AddressFamily { IPv4, IPv6 };

struct IpAddress {
  AddressFamily family = AddressFamily::IPv4;
  std::vector<std::uint8_t> bytes;  // 4 or 16, network order

  static IpAddress Loopback4() { return {AddressFamily::IPv4, {127, 0, 0, 1}}; }
  std::string ToString() const;
  bool operator==(const IpAddress&) const = default;
};

// Something that went wrong, with a text for the log (empty when all went well).
struct NetError {
  std::string message;
  bool timedOut = false;  // a receive that waited for its whole time-out
};

// The host's addresses in the order the resolver gives them (both families, duplicates removed). A name that
// does not resolve gives no value and the error.
std::optional<std::vector<IpAddress>> ResolveHost(const std::string& host, NetError* error = nullptr);

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  bool Open(AddressFamily family, NetError* error = nullptr);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // Binds to a local address; port 0 lets the system pick one (see LocalPort).
  bool Bind(const IpAddress& address, std::uint16_t port, NetError* error = nullptr);
  std::uint16_t LocalPort() const;
  // Fixes the peer: Send goes there and Receive takes datagrams from it alone.
  bool Connect(const IpAddress& address, std::uint16_t port, NetError* error = nullptr);
  bool SetReceiveTimeout(std::chrono::milliseconds timeout, NetError* error = nullptr);

  // Sends one datagram to the connected peer; false unless all of it went.
  bool Send(std::span<const std::uint8_t> data, NetError* error = nullptr);
  // Receives one datagram into buffer: its length (a longer datagram is cut to the buffer), or no value on a
  // time-out or an error.
  std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, NetError* error = nullptr);

  // For a responder: receive from anyone, answer to the sender.
  struct Peer {
    IpAddress address;
    std::uint16_t port = 0;
  };
  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer, Peer* from, NetError* error = nullptr);
  bool SendTo(std::span<const std::uint8_t> data, const Peer& to, NetError* error = nullptr);

 private:
  int fd_ = -1;
  AddressFamily family_ = AddressFamily::IPv4;
};

}  // namespace engine::net
