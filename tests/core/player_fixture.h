#pragma once
// A player state made the singleton for one test, saving into a fresh data folder.
#include <gtest/gtest.h>

#include <memory>

#include "core/player_script.h"
#include "engine/settings.h"
#include "heroes/hero_links.h"
#include "support/fuzz_seeds.h"
#include "support/temp_dir.h"

namespace player_testing {

inline engine::Settings SettingsWithDataFolder(const std::filesystem::path& folder) {
  engine::Settings s;
  s.dataFolder = folder.string();
  return s;
}

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() : settings_(SettingsWithDataFolder(dir_.path())) {
    player_ = std::make_unique<PlayerScript>();
    PlayerScript::Instance = player_.get();
    PlayerScript::debugHelperString = "";
  }
  ~PlayerFixture() override {
    testing_support::KeepSavesForFuzzing(dir_.path());
    PlayerScript::Instance.reset();
    hero_links::ClearOverrides();
  }

  PlayerScript& p() { return *player_; }
  const testing_support::TempDir& dir() const { return dir_; }

 private:
  testing_support::TempDir dir_;
  engine::ScopedSettings settings_;
  std::unique_ptr<PlayerScript> player_;
};

}  // namespace player_testing
