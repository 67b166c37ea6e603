#pragma once
// What a test of the game's services runs in: a fresh world, a save folder of its own, no game server, a
// network clock and a device clock set in June 2022 (where the built-in schedule runs) and a seeded random
// generator. Fixtures derive from it beside ::testing::Test and call Begin and End.
#include <memory>

#include "core/player_script.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "support/temp_dir.h"

class GameTestEnvironment {
 protected:
  testing_support::TempDir folder;
  std::unique_ptr<engine::ScopedSettings> settings;
  ScopedNetworkTime net{engine::DateTime(2022, 6, 15, 10, 0)};
  engine::ScopedDeviceClock device{engine::DateTime(2022, 6, 15, 10, 0)};
  engine::ScopedRandomSeed seed{1234};

  void Begin() {
    engine::World::Reset();
    PlayerScript::Instance.reset();
    PlayerScript::debugHelperString.clear();
    SaveSystem::TurnSavingOn();  // no failed save of an earlier test is still reported
    engine::Settings s = engine::GetSettings();
    s.dataFolder = folder.path().string();
    s.gameServer = "";
    settings = std::make_unique<engine::ScopedSettings>(s);
  }
  void End() {
    SaveSystem::TurnSavingOn();
    PlayerScript::Instance.reset();
    engine::World::Reset();
    settings.reset();
  }
};
