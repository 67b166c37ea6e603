// Save and load of a large account: 130 heroes each wearing four items, 400 more items, 60 consumable stacks,
// every mission list, two events with shop stock, a battle pass and 50 inbox entries. Encoding and decoding in
// memory, the whole save and load through the file, and the reference serializer's times for the same record.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "core/player_data.h"
#include "core/player_script.h"
#include "core/save_account_fixture.h"
#include "core/save_system.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "support/mono_peer.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the save, removed at the end.
struct BenchFolder {
  fs::path folder;
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "kestrovane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  const fs::path& path() const { return folder; }
};

struct LargeAccount {
  BenchFolder dir;
  std::unique_ptr<engine::ScopedSettings> settings;
  std::unique_ptr<PlayerScript> player;
  std::vector<std::uint8_t> bytes;

  LargeAccount() {
    engine::SetLogToStderr(false);
    engine::Settings s;
    s.dataFolder = dir.path().string();
    settings = std::make_unique<engine::ScopedSettings>(s);
    player = std::make_unique<PlayerScript>();
    PlayerScript::Instance = player.get();
    save_testing::AccountSize size;
    size.heroes = 130;
    size.extraItems = 400;
    size.consumables = 60;
    size.inbox = 50;
    save_testing::FillAccount(*player, size);
    std::string error;
    SaveSystem::Serialize(PlayerData(*player), bytes, error);
    PlayerScript::SavePlayer();
  }
};

LargeAccount& Account() {
  static LargeAccount account;
  return account;
}

void BM_EncodeAccount(benchmark::State& state) {
  auto& a = Account();
  std::vector<std::uint8_t> bytes;
  std::string error;
  for (auto _ : state) {
    SaveSystem::Serialize(PlayerData(*a.player), bytes, error);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["items"] = static_cast<double>(a.player->InventoryItems.size());
}
BENCHMARK(BM_EncodeAccount)->Unit(benchmark::kMillisecond);

// The first half of encoding: the record as the stream's object graph, without writing bytes.
void BM_BuildStreamGraph(benchmark::State& state) {
  auto& a = Account();
  for (auto _ : state) {
    auto root = PlayerData(*a.player).ToStream();
    benchmark::DoNotOptimize(root.get());
  }
}
BENCHMARK(BM_BuildStreamGraph)->Unit(benchmark::kMillisecond);

void BM_DecodeAccount(benchmark::State& state) {
  auto& a = Account();
  std::string error;
  for (auto _ : state) {
    auto d = SaveSystem::Deserialize(a.bytes, error);
    benchmark::DoNotOptimize(d.get());
  }
  state.counters["bytes"] = static_cast<double>(a.bytes.size());
}
BENCHMARK(BM_DecodeAccount)->Unit(benchmark::kMillisecond);

// The whole save: record, stream, temporary file, flush to disk and rename.
void BM_SaveAccountToFile(benchmark::State& state) {
  auto& a = Account();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerScript::SavePlayer());
  state.counters["bytes"] = static_cast<double>(fs::file_size(a.dir.path() / "brovinta.pelgo"));
}
BENCHMARK(BM_SaveAccountToFile)->Unit(benchmark::kMillisecond);

void BM_LoadAccountFromFile(benchmark::State& state) {
  Account();
  for (auto _ : state) {
    auto r = SaveSystem::LoadPlayer();
    benchmark::DoNotOptimize(r.data.get());
  }
}
BENCHMARK(BM_LoadAccountFromFile)->Unit(benchmark::kMillisecond);

// The reference serializer reading and writing the same file (averages over its own repetitions).
void BM_ReferenceSerializerSameRecord(benchmark::State& state) {
  auto& a = Account();
  if (!testing_support::MonoPeer::Available()) {
    state.SkipWithError(testing_support::MonoPeer::kMissing);
    return;
  }
  const fs::path here = fs::path(__FILE__).parent_path().parent_path() / "tests" / "core" / "peer";
  testing_support::MonoPeer peer({here / "PlayerData.cs", here / "SavePeer.cs"});
  if (!peer.ok()) {
    state.SkipWithError(peer.build_log().c_str());
    return;
  }
  std::map<std::string, double> seen;
  for (auto _ : state) {
    auto run = peer.Run({"bench", (a.dir.path() / "brovinta.pelgo").string(), "20"});
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
      if (auto eq = line.find('='); eq != std::string::npos) seen[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
  }
  state.counters["peer_read_ms"] = seen["read_ms"];
  state.counters["peer_write_ms"] = seen["write_ms"];
  state.counters["peer_bytes"] = seen["bytes"];
}
BENCHMARK(BM_ReferenceSerializerSameRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
