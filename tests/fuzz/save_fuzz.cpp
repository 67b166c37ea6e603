// libFuzzer target for the game's own save mapping (built by tools/fuzz-save.sh, not part of any test binary):
// bytes -> the reader with the player record's classes -> a player record -> a player state loaded from it
// (repairs, templates, the tutorial party) -> saved -> loaded into a second player state -> saved again.
// Whatever the first read admits must save, must pass the check before writing, must load back, and must save to
// the very same bytes the second time: a load that leaves something a later load would change, or a save the game
// cannot read back, stops the run with the input kept.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/player_data.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "engine/datetime.h"
#include "engine/log.h"
#include "engine/nrbf/flat.h"
#include "engine/random.h"
#include "engine/settings.h"

namespace {

[[noreturn]] void Stop(const char* what, const std::string& detail) {
  std::fprintf(stderr, "save fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::vector<std::uint8_t> SaveOf(PlayerScript& player, PlayerDataFigures* figures = nullptr) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!SaveSystem::Serialize(PlayerData(player), bytes, error, figures)) Stop("a loaded account does not encode", error);
  return bytes;
}

// Loads a record into a fresh player state, as the start does.
std::unique_ptr<PlayerScript> Loaded(const PlayerData& record) {
  auto player = std::make_unique<PlayerScript>();
  PlayerScript::Instance = player.get();
  player->LoadPlayerData(&record);
  return player;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  engine::SetLogFile("");
  engine::Settings settings;
  settings.dataFolder = "/nonexistent/kestrovane-fuzz";  // nothing here ever writes a file
  engine::OverrideSettings(settings);
  // Fixed clocks and random numbers: the same input always takes the same way.
  static engine::ScopedDeviceClock clock(engine::DateTime(2022, 6, 15, 10, 0));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ScopedRandomSeed seed(1234);
  std::string error;
  const auto record = SaveSystem::Deserialize(std::vector<std::uint8_t>(data, data + size), error);
  if (!record) return 0;
  auto first = Loaded(*record);
  PlayerDataFigures figures;
  const std::vector<std::uint8_t> once = SaveOf(*first, &figures);
  if (!SaveSystem::LoadsAgain(once, figures, error))
    Stop("the check before writing refuses a save of a loaded account", std::to_string(once.size()) + " bytes");
  // The check takes a save on the writer's tally alone: the reader must take the bytes with its limits set to it.
  engine::nrbf::ReadOptions tallied = SaveSystem::ReaderLimits();
  tallied.max_records = figures.records;
  tallied.max_array_elements = figures.array_elements;
  tallied.max_string_bytes = figures.text_bytes;
  tallied.max_depth = figures.depth;
  if (!engine::nrbf::flat::Validate(once, tallied, PlayerData::kStreamClass))
    Stop("the writer's tally falls short of what the reader counts", std::to_string(once.size()) + " bytes");
  const auto again = SaveSystem::Deserialize(once, error);
  if (!again) Stop("a save of a loaded account does not load", error);
  auto second = Loaded(*again);
  const std::vector<std::uint8_t> twice = SaveOf(*second);
  PlayerScript::Instance.reset();
  if (twice != once) Stop("loading a save again changed it", std::to_string(once.size()) + " vs " + std::to_string(twice.size()) + " bytes");
  return 0;
}
