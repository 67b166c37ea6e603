#pragma once
// A player state made the singleton for one test, saving into a fresh data folder: PlayerFixture holds it on its
// own, WorldPlayerFixture as a component of the world, as the scenes keep it.
#include <gtest/gtest.h>

#include <memory>

#include "core/player_script.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "heroes/hero_links.h"
#include "support/fuzz_seeds.h"
#include "support/temp_dir.h"

namespace player_testing {

inline engine::Settings SettingsWithDataFolder(const std::filesystem::path& folder) {
  engine::Settings s;
  s.dataFolder = folder.string();
  return s;
}

// A fresh data folder in force for one test; the saves written there become fuzzing seeds.
class DataFolderFixture : public ::testing::Test {
 protected:
  DataFolderFixture() : settings_(SettingsWithDataFolder(dir_.path())) {}
  ~DataFolderFixture() override { testing_support::KeepSavesForFuzzing(dir_.path()); }

  const testing_support::TempDir& dir() const { return dir_; }

 private:
  testing_support::TempDir dir_;
  engine::ScopedSettings settings_;
};

class PlayerFixture : public DataFolderFixture {
 protected:
  PlayerFixture() {
    player_ = std::make_unique<PlayerScript>();
    PlayerScript::Instance = player_.get();
    PlayerScript::debugHelperString = "";
  }
  ~PlayerFixture() override {
    PlayerScript::Instance.reset();
    hero_links::ClearOverrides();
  }

  PlayerScript& p() { return *player_; }

 private:
  std::unique_ptr<PlayerScript> player_;
};

// The player as the component of a "PlayerState" object in a fresh world, for tests whose scenes reach it
// through the world: kept across scene loads, or made the singleton by its own start.
class WorldPlayerFixture : public DataFolderFixture {
 protected:
  void SetUp() override {
    engine::World::Reset();
    player_ = engine::GameObject::Create("PlayerState")->AddComponent<PlayerScript>();
    PlayerScript::Instance = player_;
  }
  void TearDown() override {
    PlayerScript::Instance.reset();
    engine::World::Reset();
  }

  PlayerScript& p() { return *player_; }

 private:
  PlayerScript* player_ = nullptr;
};

}  // namespace player_testing
