/*
 * Turns the system's UDP socket calls into plain values and NetError texts, with IpAddress as the
 * address form on the outside. ToSockaddr and FromSockaddr convert to and from the kernel's
 * structures. A UdpSocket owns one descriptor in fd_, where -1 means closed, and family_ remembers
 * what it was opened for. Open comes first, then Bind or Connect, then sending and receiving; on a
 * closed socket these are turned down before they reach the system.
 */
#include "engine/net/udp_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::net {
namespace {

// Callers may pass no NetError, and the text is then dropped. timedOut is written too, so a reused
// error does not keep an old true.
void SetError(NetError* error, std::string message, bool timedOut = false) {
  if (error) {
    error->message = std::move(message);
    error->timedOut = timedOut;
  }
}

std::string SystemText(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

// The socket address of an IP address and port; returns its length.
socklen_t ToSockaddr(const IpAddress& address, std::uint16_t port, sockaddr_storage* out) {
  // Clearing leaves the IPv6 flow label and scope id at 0.
  std::memset(out, 0, sizeof(*out));
  // The byte count is checked against the family before the fixed-size copy. A mismatch ends at
  // length 0, which callers take as no usable address.
  if (address.family == AddressFamily::IPv4 && address.bytes.size() == 4) {
    auto* in = reinterpret_cast<sockaddr_in*>(out);
    in->sin_family = AF_INET;
    in->sin_port = htons(port);
    std::memcpy(&in->sin_addr, address.bytes.data(), 4);
    return sizeof(sockaddr_in);
  }
  if (address.family == AddressFamily::IPv6 && address.bytes.size() == 16) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    std::memcpy(&in6->sin6_addr, address.bytes.data(), 16);
    return sizeof(sockaddr_in6);
  }
  return 0;
}

// False for other families, with both outputs left as they were; port may be null.
bool FromSockaddr(const sockaddr* sa, IpAddress* address, std::uint16_t* port) {
  if (sa->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&in->sin_addr);
    *address = {AddressFamily::IPv4, std::vector<std::uint8_t>(b, b + 4)};
    if (port) *port = ntohs(in->sin_port);
    return true;
  }
  if (sa->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&in6->sin6_addr);
    *address = {AddressFamily::IPv6, std::vector<std::uint8_t>(b, b + 16)};
    if (port) *port = ntohs(in6->sin6_port);
    return true;
  }
  return false;
}

}  // namespace

std::string IpAddress::ToString() const {
  // Room for the longer IPv6 text. It starts zero-filled, so an address whose byte count does not
  // fit its family gives an empty text.
  char text[INET6_ADDRSTRLEN] = {};
  if (family == AddressFamily::IPv4 && bytes.size() == 4) {
    inet_ntop(AF_INET, bytes.data(), text, sizeof(text));
  } else if (family == AddressFamily::IPv6 && bytes.size() == 16) {
    inet_ntop(AF_INET6, bytes.data(), text, sizeof(text));
  }
  return text;
}

std::optional<std::vector<IpAddress>> ResolveHost(const std::string& host, NetError* error) {
  if (host.empty()) {
    SetError(error, "no host name given");
    return std::nullopt;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver would list an address once for each type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* list = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    SetError(error, "cannot resolve " + host + ": " + gai_strerror(rc));
    return std::nullopt;
  }
  std::vector<IpAddress> out;
  for (const addrinfo* a = list; a; a = a->ai_next) {
    IpAddress address;
    // The comparison covers family and bytes, so a repeated address keeps its first place.
    if (a->ai_addr && FromSockaddr(a->ai_addr, &address, nullptr) &&
        std::find(out.begin(), out.end(), address) == out.end()) {
      out.push_back(std::move(address));
    }
  }
  // The addresses own copies of their bytes, so the list can go.
  freeaddrinfo(list);
  return out;
}

UdpSocket::~UdpSocket() { Close(); }

// The source gives up the descriptor; otherwise both destructors would close it.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_), family_(other.family_) { other.fd_ = -1; }

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  // Moving a socket onto itself must skip Close, which would lose the descriptor.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    family_ = other.family_;
    other.fd_ = -1;
  }
  return *this;
}

bool UdpSocket::Open(AddressFamily family, NetError* error) {
  Close();
  // A failed call leaves fd_ at -1, the closed state. SOCK_CLOEXEC keeps the descriptor out of
  // programs started by exec.
  fd_ = ::socket(family == AddressFamily::IPv4 ? AF_INET : AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
  if (fd_ < 0) {
    SetError(error, SystemText("cannot open a UDP socket", errno));
    return false;
  }
  family_ = family;
  return true;
}

void UdpSocket::Close() {
  // 0 is a valid descriptor. Resetting to -1 makes a second Close do nothing.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool UdpSocket::Bind(const IpAddress& address, std::uint16_t port, NetError* error) {
  sockaddr_storage sa;
  const socklen_t len = ToSockaddr(address, port, &sa);
  if (fd_ < 0 || len == 0 || address.family != family_) {
    SetError(error, "cannot bind: socket not open or address of another family");
    return false;
  }
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
    SetError(error, SystemText("cannot bind", errno));
    return false;
  }
  return true;
}

// After a Bind to port 0 this tells which port the system picked; 0 stands for a closed socket, a
// failed query or a socket not bound yet.
std::uint16_t UdpSocket::LocalPort() const {
  if (fd_ < 0) return 0;
  sockaddr_storage sa{};
  socklen_t len = sizeof(sa);
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  IpAddress address;
  std::uint16_t port = 0;
  return FromSockaddr(reinterpret_cast<sockaddr*>(&sa), &address, &port) ? port : 0;
}

bool UdpSocket::Connect(const IpAddress& address, std::uint16_t port, NetError* error) {
  sockaddr_storage sa;
  const socklen_t len = ToSockaddr(address, port, &sa);
  if (fd_ < 0 || len == 0 || address.family != family_) {
    SetError(error, "cannot connect: socket not open or address of another family");
    return false;
  }
  // For UDP this sends nothing: the kernel just notes the peer, so success does not show that
  // anyone listens there.
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
    SetError(error, SystemText("cannot connect", errno));
    return false;
  }
  return true;
}

bool UdpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout, NetError* error) {
  if (fd_ < 0) {
    SetError(error, "cannot set a time-out: socket not open");
    return false;
  }
  timeval tv{};
  // 1500 ms becomes 1 s and 500000 microseconds. A time-out of 0 makes the system wait without
  // limit.
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) != 0) {
    SetError(error, SystemText("cannot set the receive time-out", errno));
    return false;
  }
  return true;
}

bool UdpSocket::Send(std::span<const std::uint8_t> data, NetError* error) {
  if (fd_ < 0) {
    SetError(error, "cannot send: socket not open");
    return false;
  }
  const ssize_t sent = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
  if (sent < 0) {
    SetError(error, SystemText("cannot send", errno));
    return false;
  }
  if (static_cast<std::size_t>(sent) != data.size()) {
    SetError(error, "cannot send: datagram cut short");
    return false;
  }
  return true;
}

std::optional<std::size_t> UdpSocket::Receive(std::span<std::uint8_t> buffer, NetError* error) {
  return ReceiveFrom(buffer, nullptr, error);
}

std::optional<std::size_t> UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, Peer* from, NetError* error) {
  if (fd_ < 0) {
    SetError(error, "cannot receive: socket not open");
    return std::nullopt;
  }
  sockaddr_storage sa{};
  socklen_t len = sizeof(sa);
  ssize_t got;
  do {
    // A signal can break off the wait with EINTR before a datagram comes; the call is then made
    // again.
    got = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sa), &len);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // Kept at once, since building the error text may change errno.
    const int err = errno;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      SetError(error, "no reply within the receive time-out", true);
    } else {
      SetError(error, SystemText("cannot receive", err));
    }
    return std::nullopt;
  }
  if (from) {
    from->port = 0;
    FromSockaddr(reinterpret_cast<sockaddr*>(&sa), &from->address, &from->port);
  }
  // 0 is a valid length here: an empty datagram, not the end of a stream.
  return static_cast<std::size_t>(got);
}

bool UdpSocket::SendTo(std::span<const std::uint8_t> data, const Peer& to, NetError* error) {
  // Needs no Connect: the peer comes with each call, so one socket can answer many senders.
  sockaddr_storage sa;
  const socklen_t len = ToSockaddr(to.address, to.port, &sa);
  if (fd_ < 0 || len == 0) {
    SetError(error, "cannot send: socket not open or no address");
    return false;
  }
  const ssize_t sent = ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), len);
  if (sent < 0 || static_cast<std::size_t>(sent) != data.size()) {
    SetError(error, sent < 0 ? SystemText("cannot send", errno) : std::string("cannot send: datagram cut short"));
    return false;
  }
  return true;
}

}  // namespace engine::net
