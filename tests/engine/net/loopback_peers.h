#pragma once
// Peers on 127.0.0.1 for the network tests: a small HTTP server that records what it receives, a UDP responder that
// answers (or not) as the test says, and a real NTP server (chronyd with no upstream) on a free port.
// Ports come from the system (bind to port 0), so parallel test runs never collide.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/udp_socket.h"

namespace loopback {

// ---- HTTP ----
struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string contentType;
  std::string body;  // exact bytes
};

// A small HTTP/1.1 server: one request per connection, the body read by its Content-Length, the answer's
// status chosen per path. Enough for a client that posts and reads the reply.
class HttpServer {
 public:
  HttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = 0;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 ||
        ::listen(listener_, 64) != 0)
      return;
    socklen_t len = sizeof(sa);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~HttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void SetStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    statusByPath_[path] = status;
  }
  void SetDefaultStatus(int status) {
    std::lock_guard lock(mutex_);
    defaultStatus_ = status;
  }
  // Every answer carries this body in place of "stored" / "refused" (a hostile server's huge reply).
  void SetReplyBody(std::string body) {
    std::lock_guard lock(mutex_);
    replyBody_ = std::move(body);
  }
  // Takes each request and never answers it: the connection stays open until the server stops.
  void HangEveryRequest() { hang_ = true; }
  std::vector<ReceivedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Waits until at least n requests arrived (background posts); true when they did within the time.
  bool WaitForRequests(std::size_t n, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      {
        std::lock_guard lock(mutex_);
        if (requests_.size() >= n) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

 private:
  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  void Loop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      Serve(fd);
      ::close(fd);
    }
  }

  void Serve(int fd) {
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    std::string data;
    char buf[4096];
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
      if (n <= 0) return;
      data.append(buf, static_cast<std::size_t>(n));
      if (static_cast<unsigned char>(data[0]) == 0x16) return;  // a TLS hello: this server speaks plain HTTP only
    }
    ReceivedRequest req;
    std::size_t contentLength = 0;
    std::size_t lineStart = 0;
    bool first = true;
    while (lineStart < headerEnd) {
      std::size_t lineEnd = data.find("\r\n", lineStart);
      const std::string line = data.substr(lineStart, lineEnd - lineStart);
      lineStart = lineEnd + 2;
      if (first) {
        first = false;
        const auto sp1 = line.find(' ');
        const auto sp2 = line.find(' ', sp1 + 1);
        req.method = line.substr(0, sp1);
        req.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
        continue;
      }
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name = Lower(line.substr(0, colon));
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      if (name == "content-type") req.contentType = value;
      if (name == "content-length") contentLength = std::stoul(value);
    }
    std::string body = data.substr(headerEnd + 4);
    while (body.size() < contentLength) {
      const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
      if (n <= 0) return;
      body.append(buf, static_cast<std::size_t>(n));
    }
    req.body = body.substr(0, contentLength);
    int status;
    {
      std::lock_guard lock(mutex_);
      auto it = statusByPath_.find(req.path);
      status = it != statusByPath_.end() ? it->second : defaultStatus_;
      requests_.push_back(std::move(req));
    }
    if (hang_) {
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return;
    }
    std::string text;
    {
      std::lock_guard lock(mutex_);
      text = replyBody_ ? *replyBody_ : status < 300 ? "stored" : "refused";
    }
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + (status < 300 ? " OK" : " Error") +
                              "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) +
                              "\r\nConnection: close\r\n\r\n" + text;
    for (std::size_t sent = 0; sent < reply.size();) {
      const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::map<std::string, int> statusByPath_;
  int defaultStatus_ = 200;
  std::optional<std::string> replyBody_;
  std::atomic<bool> hang_{false};
};

// ---- UDP ----
// A well-formed NTP server reply to a client request: server mode, stratum 2, the request's transmit field echoed
// as the originate time, and the given transmit time (seconds and fraction since 1900).
inline std::vector<std::uint8_t> NtpServerReply(const std::vector<std::uint8_t>& request, std::uint32_t seconds,
                                                std::uint32_t fraction = 0) {
  auto put = [](std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  std::vector<std::uint8_t> reply(48, 0);
  reply[0] = 0x24;  // leap 0, version 4, server mode
  reply[1] = 2;     // stratum
  if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
  put(reply, 40, seconds);
  put(reply, 44, fraction);
  return reply;
}

// Answers every datagram it receives with what the reply function returns (no value: no answer).
class UdpResponder {
 public:
  using ReplyFn = std::function<std::optional<std::vector<std::uint8_t>>(const std::vector<std::uint8_t>& request)>;

  explicit UdpResponder(ReplyFn reply) : reply_(std::move(reply)) {
    socket_.Open(engine::net::AddressFamily::IPv4);
    socket_.Bind(engine::net::IpAddress::Loopback4(), 0);
    socket_.SetReceiveTimeout(std::chrono::milliseconds(50));
    port_ = socket_.LocalPort();
    thread_ = std::thread([this] { Loop(); });
  }
  ~UdpResponder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  UdpResponder(const UdpResponder&) = delete;
  UdpResponder& operator=(const UdpResponder&) = delete;

  std::uint16_t port() const { return port_; }
  int received() const { return received_; }

 private:
  void Loop() {
    std::vector<std::uint8_t> buffer(2048);
    while (!stop_) {
      engine::net::UdpSocket::Peer from;
      auto got = socket_.ReceiveFrom(buffer, &from);
      if (!got) continue;
      ++received_;
      std::vector<std::uint8_t> request(buffer.begin(), buffer.begin() + static_cast<long>(*got));
      if (auto answer = reply_(request)) socket_.SendTo(*answer, from);
    }
  }

  ReplyFn reply_;
  engine::net::UdpSocket socket_;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> received_{0};
};

// A free UDP port on 127.0.0.1 at the moment of asking.
inline std::uint16_t FreeUdpPort() {
  engine::net::UdpSocket s;
  s.Open(engine::net::AddressFamily::IPv4);
  s.Bind(engine::net::IpAddress::Loopback4(), 0);
  return s.LocalPort();
}

// A 48-byte client request and one exchange with a time server; the reply's bytes or no value.
inline std::optional<std::vector<std::uint8_t>> AskTimeServer(std::uint16_t port, std::chrono::milliseconds wait) {
  engine::net::UdpSocket s;
  if (!s.Open(engine::net::AddressFamily::IPv4) || !s.Connect(engine::net::IpAddress::Loopback4(), port) ||
      !s.SetReceiveTimeout(wait))
    return std::nullopt;
  std::vector<std::uint8_t> request(48, 0);
  request[0] = 0x1B;
  if (!s.Send(request)) return std::nullopt;
  std::vector<std::uint8_t> reply(512);
  auto got = s.Receive(reply);
  if (!got) return std::nullopt;
  reply.resize(*got);
  return reply;
}

// chronyd serving its own clock (stratum 10) on 127.0.0.1; started() tells whether it answers.
class ChronyServer {
 public:
  ChronyServer() {
    const char* candidates[] = {"/usr/sbin/chronyd", "/sbin/chronyd", "/usr/bin/chronyd"};
    std::string binary;
    for (const char* c : candidates)
      if (std::filesystem::exists(c)) binary = c;
    if (binary.empty()) {
      problem_ = "chronyd is not installed";
      return;
    }
    char folderTemplate[] = "/tmp/kestrovane-chrony-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
      problem_ = "cannot make a folder for chronyd";
      return;
    }
    folder_ = folderTemplate;
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
      port_ = FreeUdpPort();
      WriteConfig();
      Launch(binary);
      // It answers within about 0.3 s of starting, far later on a loaded machine: wait, with a generous bound, for
      // an answer that serves time (server mode, a stratum of 1 to 15), so that neither a datagram from whatever
      // else took the port nor an answer before it serves counts as started.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (std::chrono::steady_clock::now() < until) {
        if (auto reply = AskTimeServer(port_, std::chrono::milliseconds(200));
            reply && reply->size() >= 48 && ((*reply)[0] & 0x07) == 4 && (*reply)[1] >= 1 && (*reply)[1] <= 15) {
          started_ = true;
          break;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {  // it quit (port taken meanwhile?): try another port
          pid_ = -1;
          break;
        }
      }
      if (!started_) Stop();
    }
    if (!started_) problem_ = "chronyd did not answer on 127.0.0.1";
  }
  ~ChronyServer() {
    Stop();
    if (!folder_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(folder_, ec);
    }
  }
  ChronyServer(const ChronyServer&) = delete;
  ChronyServer& operator=(const ChronyServer&) = delete;

  bool started() const { return started_; }
  const std::string& problem() const { return problem_; }
  std::uint16_t port() const { return port_; }

 private:
  void WriteConfig() {
    std::ofstream conf(folder_ + "/chrony.conf", std::ios::trunc);
    conf << "port " << port_ << "\n"
         << "bindaddress 127.0.0.1\n"
         << "allow 127.0.0.1\n"
         << "local stratum 10\n"
         << "cmdport 0\n"
         << "bindcmdaddress /\n"
         << "pidfile " << folder_ << "/chronyd.pid\n"
         << "driftfile " << folder_ << "/drift\n";
  }
  void Launch(const std::string& binary) {
    const std::string conf = folder_ + "/chrony.conf";
    const bool root = geteuid() == 0;
    pid_ = fork();
    if (pid_ == 0) {
      // Quiet child: chronyd logs to stderr in the foreground.
      if (!std::freopen("/dev/null", "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(126);
      if (root) {
        execl(binary.c_str(), "chronyd", "-d", "-x", "-u", "root", "-f", conf.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(binary.c_str(), "chronyd", "-d", "-x", "-f", conf.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 300; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = -1;
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

  std::string folder_;
  std::string problem_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
  bool started_ = false;
};

}  // namespace loopback
