#pragma once
// Environment variables changed for one scope: each one set or unset through it is put back as it was before its
// first change (its value, or unset) when the scope ends, however often it changed meanwhile. Header-only, so that
// the benchmarks use it without the test library.
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings.h"

namespace testing_support {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv() { Restore(); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::string& name, const std::string& value) {
    Save(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    unsetenv(name.c_str());
  }
  // Unsets every variable a setting is read from (each of engine::SettingsVariables with a key in the settings
  // file), so that a player's own settings play no part.
  void UnsetSettings() {
    for (const engine::SettingsVariable& variable : engine::SettingsVariables())
      if (!variable.key.empty()) Unset(std::string(variable.name));
  }
  // Puts every variable back now, for what must run under the environment as it was (settings read afresh);
  // the scope may change them again after.
  void Restore() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    saved_.clear();
  }

 private:
  // The value before the first change only.
  void Save(const std::string& name) {
    if (std::any_of(saved_.begin(), saved_.end(), [&](const auto& entry) { return entry.first == name; })) return;
    const char* value = getenv(name.c_str());
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support
