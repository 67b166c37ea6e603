#pragma once
// Posts to the game server: the records as compact JSON (keys in declaration order, every zero-width space
// removed), optionally sealed in the AES envelope, or raw bytes for the save upload. Replies are only logged.
// Only https addresses are used, with certificate and host checks; plain http is accepted for a loopback host
// alone (a server on this machine), so nothing leaves the machine unencrypted. Every request has a time-out.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/guid.h"

// One action-log line.
struct LoggingData {
  std::string playerName;
  std::string sceneName;
  std::string executedAction;
  nlohmann::ordered_json ToJson() const;
};

// One redeem record.
struct ShoppingData {
  std::string PlayerName;
  std::string Item;
  nlohmann::ordered_json ToJson() const;
};

// The envelope: the Base64 text of the encrypted JSON.
struct JsonPayload {
  std::string payloadData;
  nlohmann::ordered_json ToJson() const;
};

// What a post came to; error says why it failed (never holds the envelope key).
struct UploadResult {
  bool ok = false;
  long status = 0;
  std::string reply;
  std::string error;
  explicit operator bool() const { return ok; }
};

class UploadClient {
 public:
  UploadClient() = delete;

  static constexpr std::chrono::milliseconds kRequestTimeout{10000};
  // The most of a reply that is kept (and logged, cut again by the log); the rest is read and dropped, and the
  // post still counts as delivered.
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  // The game server's address for a player: base + "/api/casual/player/" + id + suffix. No value when no game
  // server is set, or it is neither https nor plain http to a loopback host (error says which).
  static std::optional<std::string> BuildUrl(const engine::Guid& playerID, const std::string& suffix,
                                             std::string* error = nullptr);
  // Compact JSON of a record with every U+200B taken out.
  static std::string SerializeJson(const nlohmann::ordered_json& record);
  // The envelope's cipher step: UTF-16LE of the text, zero-padded AES-128-ECB under the key of the settings,
  // Base64. No value when the key setting is not 16 bytes of UTF-8.
  static std::optional<std::string> EncryptAES(const std::string& plainJson);

  // One blocking post of a record as JSON (sealed when useEncryption), content type "application/json".
  static UploadResult PostStuffOnline(const std::string& url, const nlohmann::ordered_json& record,
                                      bool useEncryption);
  // One blocking post of raw bytes (the save upload), content type "application/json".
  static UploadResult PostStuffOnline(const std::string& url, const std::vector<std::uint8_t>& bytes);

  // The same posts on the worker pool; nobody waits, and they are given up when the game closes. A failure ends
  // in the debug line "oopsie something went wrong when sending data".
  static void PostStuffAsync(std::string url, nlohmann::ordered_json record, bool useEncryption);
  static void PostStuffAsync(std::string url, std::vector<std::uint8_t> bytes);
};
