/*
 * Builds player addresses, turns records into JSON and posts them or raw bytes to the game server.
 * A record is serialized, optionally encrypted and wrapped in a second JSON object, and then
 * handed to Send, while raw bytes go there directly. The blocking and background calls share the
 * same two helpers, PostJson and PostBytes, and differ in the cancel flag and in who handles the
 * result. Failures come back as an UploadResult with an error text; background posts log theirs,
 * since no caller receives it.
 */
#include "core/upload_client.h"

#include <atomic>
#include <exception>
#include <utility>

#include "engine/log.h"
#include "engine/net/crypto.h"
#include "engine/net/http_client.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"

namespace {

// Three bytes long in UTF-8, which is the length SerializeJson erases at each hit.
constexpr char kZeroWidthSpace[] = "\xE2\x80\x8B";
constexpr char kFailureLine[] = "oopsie something went wrong when sending data";

// `cancel`: the worker pool's flag for background posts (the game is closing), none for the blocking ones.
UploadResult Send(const std::string& url, std::string body, const std::atomic<bool>* cancel = nullptr) {
  engine::net::HttpRequest request;
  request.url = url;
  request.contentType = "application/json";
  request.body.assign(body.begin(), body.end());
  request.timeout = UploadClient::kRequestTimeout;
  request.maxReplyBytes = UploadClient::kMaxReplyBytes;
  request.cancel = cancel;
  const engine::net::HttpResponse response = engine::net::HttpPost(request);
  UploadResult result;
  // Status and reply are copied for failed posts too, so a caller can look at what the server
  // answered.
  result.status = response.status;
  result.reply = response.body;
  // Only the kept part, and the log cuts that again: a server's reply never floods the log.
  if (response.transferred) {
    engine::LogDebug("odpoved:", response.body);
    if (response.replyBytes > response.body.size())
      engine::LogDebug("the reply was cut: ", response.replyBytes, " bytes came, the first ", response.body.size(),
                       " were kept");
  }
  result.ok = response.ok();
  if (!result.ok) result.error = response.error;
  return result;
}

// Makes the result for a post that was never sent or ended in an exception: ok stays false and
// status stays 0.
UploadResult Refuse(std::string error) {
  UploadResult result;
  result.error = std::move(error);
  return result;
}

// Only https, or plain http to this machine; anything else would send the records in the clear or nowhere.
bool AddressAllowed(const std::string& url, std::string* error) {
  const std::string scheme = engine::net::UrlScheme(url);
  if (scheme == "https" || engine::net::IsLoopbackHttpUrl(url)) return true;
  if (error) *error = "the game server must be an https address (plain http only to this machine)";
  return false;
}

// The specific reason comes first, if there is one, and the fixed line follows in either case.
void ReportFailure(const UploadResult& result) {
  if (!result.error.empty()) engine::LogDebug("upload failed: ", result.error);
  engine::LogDebug(kFailureLine);
}

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned, so moving these lines changes
// the text that is sent.
nlohmann::ordered_json LoggingData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["playerName"] = playerName;
  j["sceneName"] = sceneName;
  j["executedAction"] = executedAction;
  return j;
}

nlohmann::ordered_json ShoppingData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // The keys here start with capitals, unlike "playerName" in LoggingData. JSON keys are
  // case-sensitive, so the two spellings are not interchangeable.
  j["PlayerName"] = PlayerName;
  j["Item"] = Item;
  return j;
}

nlohmann::ordered_json JsonPayload::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["payloadData"] = payloadData;
  return j;
}

// Trailing slashes of the base are removed so that the joined path has exactly one slash before
// "api". The suffix is appended directly to the id and must bring its own leading slash if it
// needs one. On failure the reason is written to error, which may be null.
std::optional<std::string> UploadClient::BuildUrl(const engine::Guid& playerID, const std::string& suffix,
                                                  std::string* error) {
  std::string base = engine::GetSettings().gameServer;
  if (base.empty()) {
    if (error) *error = "no game server is set";
    return std::nullopt;
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string url = base + "/api/casual/player/" + playerID.ToString() + suffix;
  if (!AddressAllowed(url, error)) return std::nullopt;
  return url;
}

std::string UploadClient::SerializeJson(const nlohmann::ordered_json& record) {
  // Text that is not valid UTF-8 is written with U+FFFD in its place rather than failing the whole record.
  std::string text = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Each search starts from the front again after an erase and ends when no match is left. This
  // runs on the finished text, so it covers keys as well as values.
  for (std::size_t at; (at = text.find(kZeroWidthSpace)) != std::string::npos;) text.erase(at, 3);
  return text;
}

// Example: a three-letter ASCII text becomes 6 bytes of UTF-16LE, is padded to one 16-byte block
// and comes out as 24 Base64 characters.
std::optional<std::string> UploadClient::EncryptAES(const std::string& plainJson) {
  const std::string key = engine::GetSettings().envelopeKey;
  // size() counts bytes, not characters, so a key with non-ASCII letters reaches 16 with fewer
  // characters.
  if (key.size() != 16) return std::nullopt;
  const std::vector<std::uint8_t> keyBytes(key.begin(), key.end());
  auto cipher = engine::net::Aes128EcbZeroPadEncrypt(keyBytes, engine::net::Utf8ToUtf16Le(plainJson));
  if (!cipher) return std::nullopt;
  return engine::net::Base64Encode(*cipher);
}

namespace {

UploadResult PostJson(const std::string& url, const nlohmann::ordered_json& record, bool useEncryption,
                      const std::atomic<bool>* cancel) {
  std::string error;
  // Checked here as well as in BuildUrl, because a caller can pass in a url that BuildUrl did not
  // make.
  if (!AddressAllowed(url, &error)) return Refuse(error);
  std::string body = UploadClient::SerializeJson(record);
  if (useEncryption) {
    auto sealed = UploadClient::EncryptAES(body);
    if (!sealed) return Refuse("the envelope key setting is not 16 bytes");
    // The sealed text replaces the plain body before anything is logged, so this branch logs only
    // the envelope.
    body = UploadClient::SerializeJson(JsonPayload{*sealed}.ToJson());
    engine::LogDebug("sent data: ", body);
  } else {
    engine::LogDebug("non encrypted:", body);
  }
  return Send(url, std::move(body), cancel);
}

UploadResult PostBytes(const std::string& url, const std::vector<std::uint8_t>& bytes,
                       const std::atomic<bool>* cancel) {
  std::string error;
  if (!AddressAllowed(url, &error)) return Refuse(error);
  // Logs the label alone, without the raw bytes.
  engine::LogDebug("non encrypted:");
  return Send(url, std::string(bytes.begin(), bytes.end()), cancel);
}

// Runs one background post on the worker pool; it gives up when the game closes.
template <class Post>
void RunInBackground(Post post) {
  engine::WorkerPool& pool = engine::WorkerPool::Instance();
  // The job owns the moved post, so the caller's data may be gone by the time it runs. The cancel
  // pointer refers to the pool's own flag, which must stay alive while jobs run.
  pool.Run([post = std::move(post), cancel = &pool.closing()] {
    try {
      const UploadResult result = post(cancel);
      if (!result.ok) ReportFailure(result);
    } catch (const std::exception& e) {
      // An exception is turned into an ordinary failure report here instead of leaving the job.
      ReportFailure(Refuse(e.what()));
    }
  });
}

}  // namespace

// Runs on the calling thread and blocks it until the reply, a failure or the time-out. No cancel
// flag is passed, so closing the game does not cut it short.
UploadResult UploadClient::PostStuffOnline(const std::string& url, const nlohmann::ordered_json& record,
                                           bool useEncryption) {
  return PostJson(url, record, useEncryption, nullptr);
}

UploadResult UploadClient::PostStuffOnline(const std::string& url, const std::vector<std::uint8_t>& bytes) {
  return PostBytes(url, bytes, nullptr);
}

void UploadClient::PostStuffAsync(std::string url, nlohmann::ordered_json record, bool useEncryption) {
  // The url and record are moved into the closure, and PostJson then does serialization and
  // encryption on the worker as well.
  RunInBackground([url = std::move(url), record = std::move(record), useEncryption](const std::atomic<bool>* cancel) {
    return PostJson(url, record, useEncryption, cancel);
  });
}

void UploadClient::PostStuffAsync(std::string url, std::vector<std::uint8_t> bytes) {
  RunInBackground([url = std::move(url), bytes = std::move(bytes)](const std::atomic<bool>* cancel) {
    return PostBytes(url, bytes, cancel);
  });
}
