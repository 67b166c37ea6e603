#pragma once
// Reading template assets: a field by its name, with the template's default when the key is missing or null.
// Wrongly typed values throw nlohmann::json exceptions, and an enumeration must be one of its names or numbers
// (std::invalid_argument otherwise); the asset loader turns either into a null template with a log line.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/enum_names.h"
#include "engine/resources.h"

namespace asset_json {

inline const nlohmann::json* Field(const nlohmann::json& data, const char* key) {
  if (!data.is_object()) return nullptr;
  auto it = data.find(key);
  if (it == data.end() || it->is_null()) return nullptr;
  return &*it;
}

inline int Int(const nlohmann::json& data, const char* key, int fallback) {
  const auto* v = Field(data, key);
  if (!v) return fallback;
  if (!v->is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
  return v->get<int>();
}

inline std::string String(const nlohmann::json& data, const char* key, const std::string& fallback) {
  const auto* v = Field(data, key);
  return v ? v->get<std::string>() : fallback;
}

inline std::vector<std::string> Strings(const nlohmann::json& data, const char* key) {
  const auto* v = Field(data, key);
  return v ? v->get<std::vector<std::string>>() : std::vector<std::string>{};
}

// An enumeration by name or by number; numbers must name a value.
template <NamedEnum E>
E Enum(const nlohmann::json& data, const char* key, E fallback) {
  const auto* v = Field(data, key);
  if (!v) return fallback;
  if (v->is_number_integer()) {
    int n = v->get<int>();
    if (n < 0 || n >= EnumCount<E>) throw std::invalid_argument(std::string(key) + " has no value " + std::to_string(n));
    return static_cast<E>(n);
  }
  auto named = EnumFromName<E>(v->get<std::string>());
  if (!named) throw std::invalid_argument(std::string(key) + " has no value " + v->get<std::string>());
  return *named;
}

// A sprite by its path; null when the asset names none.
inline std::shared_ptr<const engine::Sprite> Sprite(const nlohmann::json& data, const char* key) {
  const auto* v = Field(data, key);
  if (!v) return nullptr;
  auto path = v->get<std::string>();
  if (path.empty()) return nullptr;
  return engine::Resources::LoadSprite(path);
}

// The asset's own name field must match the name it is loaded by; a missing one takes that name.
inline std::string OwnName(const nlohmann::json& data, const char* key, const std::string& assetName) {
  auto own = String(data, key, assetName);
  if (own != assetName) throw std::invalid_argument(std::string(key) + " \"" + own + "\" differs from the asset name");
  return own;
}

}  // namespace asset_json
