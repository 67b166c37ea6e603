#pragma once
// Settings for a test that plays the game over a data folder of its own.
#include <filesystem>

#include "engine/settings.h"

namespace testing_support {

// The settings in force, with the data folder at `dataFolder` (the saves and the log a test throws away with it)
// and no game server, so that nothing the test plays is posted anywhere.
inline engine::Settings ScratchSettings(const std::filesystem::path& dataFolder) {
  engine::Settings settings = engine::GetSettings();
  settings.dataFolder = dataFolder.string();
  settings.gameServer.clear();
  return settings;
}

}  // namespace testing_support
