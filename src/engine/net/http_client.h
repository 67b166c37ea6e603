#pragma once
// One blocking HTTP POST through libcurl. Certificates and host names are always checked for https, redirects
// are never followed, only http and https are spoken, and every request has a finite time-out. Which addresses
// may be reached over plain http is the caller's rule (see IsLoopbackHttpUrl).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::net {

struct HttpRequest {
  std::string url;
  std::string contentType;
  std::vector<std::uint8_t> body;
  std::chrono::milliseconds timeout{10000};  // the whole exchange, connection included
  // At most this much of the reply is kept; the rest is read and dropped, so a huge reply costs no memory and
  // still counts as delivered.
  std::size_t maxReplyBytes = 64 * 1024;
  // When set and it turns true, the exchange is given up within a fraction of a second (the game is closing).
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
  bool transferred = false;  // a reply arrived (of any status)
  long status = 0;           // HTTP status when a reply arrived
  std::string body;          // the reply's text, its first maxReplyBytes at most
  std::size_t replyBytes = 0;  // how long the reply was in all
  std::string error;         // why it failed: curl's text, or the error status

  // The server took the request: a reply with a 2xx status.
  bool ok() const { return transferred && status >= 200 && status < 300; }
};

// Sends the request and waits for the whole reply (never longer than its time-out). Never throws.
HttpResponse HttpPost(const HttpRequest& request);

// The scheme of a URL in lower case ("https", "http", ...), empty when it has none.
std::string UrlScheme(const std::string& url);
// True for an http:// URL whose host is a loopback address (127.0.0.0/8, [::1]) or "localhost".
bool IsLoopbackHttpUrl(const std::string& url);

}  // namespace engine::net
