// Reading the settings file: a file of many keys, up to the 1 MB a settings file can be, read as the game reads it
// at start (LoadSettings: the file, its keys, the environment). The read is linear in the file's size: the time per
// key stays flat from 64 KB to 1 MB (Complexity reports the fit), where a read that looks each key up among the
// ones before it (ordered_json) took about 16 s for the 95,000 keys of 1 MB.
//
// Two files: keys that are not settings in a file with no "dataFolder" key (each named in the log line, the data
// folder refused), and the same keys with text values after a "dataFolder" (the folder kept).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/settings.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

// A home and config folder of the program's own, no settings variable, and a log that goes nowhere (the line
// naming the keys is made and cut on every read, as in the game).
struct SettingsWorld {
  fs::path folder = fs::temp_directory_path() / ("kestrovane-bench-settings-" + std::to_string(::getpid()));
  testing_support::ScopedEnv env;

  SettingsWorld() {
    fs::create_directories(folder / "config/kestrovane");
    env.Set("HOME", folder.string());
    env.Set("XDG_CONFIG_HOME", (folder / "config").string());
    env.Set("XDG_DATA_HOME", (folder / "data").string());
    env.UnsetSettings();
    engine::SetLogToStderr(false);
    engine::SetLogFile("");
  }
  ~SettingsWorld() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

SettingsWorld& World() {
  static SettingsWorld world;
  return world;
}

// A settings file of at most `bytes` bytes, as many keys as fit: "k0000001": 1 (no folder) or, after
// "dataFolder", "k0000001": "v". Gives how many keys it holds.
std::size_t WriteFileOfKeys(std::size_t bytes, bool namesTheFolder) {
  std::string text = "{";
  if (namesTheFolder) text += "\"dataFolder\": \"" + (World().folder / "data").string() + "\"";
  std::size_t keys = 0;
  char key[32];
  for (;;) {
    std::snprintf(key, sizeof key, "\"k%07zu\": %s", keys + 1, namesTheFolder ? "\"v\"" : "1");
    const std::string entry = (text.size() > 1 ? ", " : "") + std::string(key);
    if (text.size() + entry.size() + 1 > bytes) break;
    text += entry;
    ++keys;
  }
  text += "}";
  std::ofstream(World().folder / "config/kestrovane/settings.json", std::ios::binary | std::ios::trunc) << text;
  return keys;
}

void BM_ReadSettingsFileOfKeys(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  const bool namesTheFolder = state.range(1) != 0;
  const std::size_t keys = WriteFileOfKeys(bytes, namesTheFolder);
  const engine::Settings first = engine::LoadSettings();
  if (!first.dataFolderRefusal != namesTheFolder) {
    state.SkipWithError(("the file was not read as meant: " + first.dataFolderRefusal.reason).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::LoadSettings());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["keys"] = static_cast<double>(keys);
  state.SetComplexityN(static_cast<std::int64_t>(keys));
}
// 64 KB to the 1 MB a settings file can be (1 << 20 bytes), without and with a "dataFolder" key.
BENCHMARK(BM_ReadSettingsFileOfKeys)
    ->ArgsProduct({{1 << 16, 1 << 18, 1 << 20}, {0}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsFileOfKeys)
    ->ArgsProduct({{1 << 16, 1 << 18, 1 << 20}, {1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
