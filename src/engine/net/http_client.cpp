/*
 * Sends one POST per call on a libcurl easy handle made for that call, and classifies URLs by
 * scheme and loopback host. HttpPost sets the options, then blocks in curl_easy_perform, which
 * hands arriving bytes to CollectReply and, when a cancel flag is given, asks CheckCancel during
 * the wait. Both callbacks work through pointers to objects that outlive the transfer, and the
 * status is read from the handle before it is cleaned up.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine::net {
namespace {

// libcurl's global set-up comes before the first handle; call_once makes threads that arrive
// together wait until the one run is over.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ReplySink {
  HttpResponse* response;
  std::size_t cap;
};

// Keeps the reply's first bytes up to the cap and drops the rest, always taking the whole chunk: a short count
// would make curl fail a post the server did receive.
size_t CollectReply(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<ReplySink*>(user);
  const std::size_t bytes = size * count;
  std::string& body = sink->response->body;
  // With a cap of 65536 and 65000 bytes kept, a chunk of 1000 adds 536; later chunks add nothing
  // but still count in replyBytes.
  if (body.size() < sink->cap) body.append(data, std::min(bytes, sink->cap - body.size()));
  sink->response->replyBytes += bytes;
  return bytes;
}

// Non-zero ends the transfer: the caller asked to give up.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel->load() ? 1 : 0;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

HttpResponse HttpPost(const HttpRequest& request) {
  GlobalInit();
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "cannot start an HTTP request";
    return response;
  }
  curl_slist* headers = nullptr;
  const std::string contentType = "Content-Type: " + request.contentType;
  headers = curl_slist_append(headers, contentType.c_str());
  // No "Expect: 100-continue" round trip for larger bodies.
  headers = curl_slist_append(headers, "Expect:");

  // A limit of 0 would mean no limit to curl, so zero and negative time-outs become 1 ms.
  const long timeoutMs = std::max<long>(1, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // curl keeps this pointer without copying the body; the size is given apart because binary data
  // may contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(request.body.data()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectReply);
  ReplySink sink{&response, request.maxReplyBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (request.cancel) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.cancel);
    // Without this curl leaves the progress callback uncalled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode rc = curl_easy_perform(curl);
  // A 404 counts as transferred and still sets error; a time-out or a cancel leaves status 0.
  if (rc == CURLE_OK) {
    response.transferred = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (!response.ok()) response.error = "the server answered with status " + std::to_string(response.status);
  } else {
    response.error = curl_easy_strerror(rc);
  }
  // The handle refers to the list during the transfer, so it is freed after it.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

std::string UrlScheme(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return {};
  return Lower(url.substr(0, colon));
}

bool IsLoopbackHttpUrl(const std::string& url) {
  if (UrlScheme(url) != "http") return false;
  std::string rest = url.substr(url.find("://") + 3);
  // The authority ends at the first '/', '?' or '#'; user information is not accepted here.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string::npos) return false;
  std::string host;
  // An IPv6 host has colons of its own, so its brackets and not the first colon mark its end.
  if (!rest.empty() && rest[0] == '[') {
    const auto close = rest.find(']');
    if (close == std::string::npos) return false;
    host = rest.substr(1, close - 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  host = Lower(host);
  if (host == "localhost" || host == "::1") return true;
  // 127.a.b.c with decimal parts only.
  int parts = 0;
  std::size_t pos = 0;
  // The <= lets a trailing dot yield an empty part, which is refused.
  while (pos <= host.size()) {
    const auto dot = host.find('.', pos);
    const std::string part = host.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    // At most three digits get as far as stoi, so it can neither throw nor overflow.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) || std::stoi(part) > 255)
      return false;
    if (parts == 0 && part != "127") return false;
    ++parts;
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  // The short form 127.1 has two parts and is refused.
  return parts == 4;
}

}  // namespace engine::net
