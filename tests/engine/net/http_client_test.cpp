// HTTP posts against a loopback server that records what it receives.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>

#include "engine/net/loopback_peers.h"

using namespace engine::net;

TEST(HttpPost, SendsMethodPathContentTypeAndExactBody) {
  loopback::HttpServer server;
  HttpRequest request;
  request.url = server.base() + "/api/x/log";
  request.contentType = "application/json";
  // Conversion from a literal stops at its first NUL, so this string ends at the line break. The
  // NUL and a byte after it are therefore appended to the request body separately.
  const std::string body = "{\"a\":\"\xC3\xA9\"}\n\0z";
  request.body.assign(body.begin(), body.end());
  request.body.push_back(0);  // bytes after a NUL still go
  request.body.push_back('!');
  HttpResponse response = HttpPost(request);
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "stored");
  // No wait is needed: the server records a request before it sends the reply that HttpPost has
  // just returned.
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, "/api/x/log");
  EXPECT_EQ(got[0].contentType, "application/json");
  EXPECT_EQ(got[0].body, std::string(request.body.begin(), request.body.end()));
}

TEST(HttpPost, AnErrorStatusIsAFailureWithTheReplyKept) {
  loopback::HttpServer server;
  for (int status : {400, 404, 500, 503}) {
    server.SetDefaultStatus(status);
    HttpResponse response = HttpPost({server.base() + "/p", "application/json", {'{', '}'}});
    EXPECT_FALSE(response.ok()) << status;
    // transferred tells that a reply arrived, whatever its status; ok() also needs a status that
    // means success.
    EXPECT_TRUE(response.transferred);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "refused");
    EXPECT_NE(response.error.find(std::to_string(status)), std::string::npos);
  }
}

TEST(HttpPost, AHugeReplyIsKeptOnlyInPartAndTheTransferStillSucceeds) {
  loopback::HttpServer server;
  server.SetReplyBody(std::string(8 << 20, 'x'));
  HttpRequest request{server.base() + "/p", "application/json", {'{', '}'}};
  // The cap limits what is kept, not what is read: 1000 bytes stay in body, while replyBytes
  // counts all 8,388,608.
  request.maxReplyBytes = 1000;
  const HttpResponse response = HttpPost(request);
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.body, std::string(1000, 'x'));
  EXPECT_EQ(response.replyBytes, std::size_t{8} << 20);
}

TEST(HttpPost, ACancelledTransferEndsWithoutWaitingForItsTimeOut) {
  loopback::HttpServer server;
  server.HangEveryRequest();
  std::atomic<bool> cancel{false};
  HttpRequest request{server.base() + "/p", "application/json", {'{', '}'}};
  request.timeout = std::chrono::minutes(5);
  // The request holds only a pointer, so the flag must outlive the call. It is atomic because
  // another thread sets it while HttpPost is running.
  request.cancel = &cancel;
  std::thread closer([&] {
    // Waiting until the server has recorded the request makes the cancel hit a transfer that is
    // already waiting for its reply, not one that has yet to start.
    server.WaitForRequests(1);
    cancel = true;
  });
  const HttpResponse response = HttpPost(request);  // without the flag this would hang for the five minutes
  // The thread uses server and cancel by reference, and destroying a std::thread that was not
  // joined would end the test binary.
  closer.join();
  EXPECT_FALSE(response.transferred);
  EXPECT_FALSE(response.error.empty());
}

TEST(HttpPost, NoServerOrABadAddressFailsWithoutAReply) {
  // A port nothing listens on: take a free one from a server that is gone.
  int port;
  {
    loopback::HttpServer gone;
    port = gone.port();
  }
  // Three ways to fail before any reply: a refused connection, a scheme other than HTTP, and text
  // that does not parse as a URL.
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/x", std::string("ftp://127.0.0.1/x"),
                                std::string("not a url")}) {
    HttpResponse response = HttpPost({url, "application/json", {}, std::chrono::milliseconds(2000)});
    EXPECT_FALSE(response.ok()) << url;
    EXPECT_FALSE(response.transferred) << url;
    EXPECT_FALSE(response.error.empty()) << url;
  }
}

namespace {

// `openssl s_server` with a fresh self-signed certificate on a free loopback port.
class SelfSignedTlsServer {
 public:
  // Each early return leaves ready_ false, so a test must check ready() before it uses the port.
  SelfSignedTlsServer() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char folder[] = "/tmp/kestrovane-tls-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    // -nodes leaves the key without a passphrase, so the server can start with nobody to type one.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " +
                             folder_ + "/k.pem -out " + folder_ + "/c.pem >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    // Another process may take the port between the probe's release and openssl's bind, so a
    // failed start is tried again with a new port.
    for (int attempt = 0; attempt < 5 && !ready_; ++attempt) {
      {
        loopback::HttpServer probe;  // a free TCP port, released again
        port_ = probe.port();
      }
      pid_ = fork();
      // The child must leave through exec or _exit: returning would run the rest of the tests and
      // the parent's cleanup a second time.
      if (pid_ == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(126);
        const std::string port = std::to_string(port_);
        const std::string cert = folder_ + "/c.pem";
        const std::string key = folder_ + "/k.pem";
        execlp("openssl", "openssl", "s_server", "-quiet", "-accept", port.c_str(), "-cert", cert.c_str(), "-key",
               key.c_str(), "-www", static_cast<char*>(nullptr));
        _exit(127);
      }
      // Up to 300 tries with 10 ms pauses give openssl about three seconds to listen. Each try
      // takes a new socket, since one whose connect failed cannot be relied on for another.
      for (int i = 0; i < 300 && !ready_; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(static_cast<std::uint16_t>(port_));
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ready_ = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0;
        ::close(fd);
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      // Ends and reaps this child before the next attempt overwrites pid_, which would leave it
      // running with no owner.
      if (!ready_) Stop();
    }
  }
  ~SelfSignedTlsServer() {
    // The process goes first, so that it is no longer using the folder when that is removed.
    Stop();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  bool ready() const { return ready_; }
  int port() const { return port_; }

 private:
  // Can be called repeatedly: pid_ returns to -1 once the child is reaped. The check for a
  // positive pid matters, because kill with -1 would signal every process the user may signal.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  std::string folder_;
  int port_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace

TEST(HttpPost, HttpsRefusesACertificateItCannotVerify) {
  SelfSignedTlsServer server;
  ASSERT_TRUE(server.ready()) << "openssl s_server did not start";
  HttpResponse response = HttpPost({"https://127.0.0.1:" + std::to_string(server.port()) + "/x", "application/json",
                                    {'{', '}'}, std::chrono::milliseconds(5000)});
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.transferred);
  // The error text shows that the certificate caused the failure, not a timeout or a refused
  // connection.
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST(HttpPost, HttpsToAPlainServerFailsWithoutSending) {
  loopback::HttpServer server;
  HttpResponse response =
      HttpPost({"https://127.0.0.1:" + std::to_string(server.port()) + "/x", "application/json", {'{', '}'},
                std::chrono::milliseconds(3000)});
  EXPECT_FALSE(response.ok());
  // The server drops a connection whose first byte is 0x16, the start of a TLS handshake, without
  // recording it. An entry here would mean that the request had gone out in plain text.
  EXPECT_TRUE(server.Requests().empty());
}

TEST(UrlRules, LoopbackHttpAndSchemes) {
  struct Case {
    const char* url;
    bool loopbackHttp;
    // Expected in lower case whatever the URL uses, and empty when the URL has no scheme.
    const char* scheme;
  } cases[] = {
      {"http://127.0.0.1:8080/api", true, "http"},
      {"http://127.1.2.3/api", true, "http"},
      {"HTTP://LOCALHOST:99", true, "http"},
      {"http://[::1]:5000/x", true, "http"},
      {"http://localhost", true, "http"},
      {"https://127.0.0.1/x", false, "https"},
      {"http://128.0.0.1/x", false, "http"},
      {"http://127.0.0.1.example.com/x", false, "http"},
      {"http://example.com/127.0.0.1", false, "http"},
      {"http://user@127.0.0.1/x", false, "http"},
      {"http://localhost.evil/x", false, "http"},
      {"http://127.0.0.256/", false, "http"},
      {"127.0.0.1/x", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLoopbackHttpUrl(c.url), c.loopbackHttp) << c.url;
    EXPECT_EQ(UrlScheme(c.url), c.scheme) << c.url;
  }
}
