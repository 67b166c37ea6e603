// Save and load of a large account: 130 heroes each wearing four items, 400 more items, 60 consumable stacks,
// every mission list, two events with shop stock, a battle pass and 50 inbox entries. Encoding and decoding in
// memory, the whole save and load through the file (the flush to disk timed apart: it measures the disk), the
// memory a load needs beyond the records it loads, and the reference serializer's times for the same record.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <new>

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
#include "engine/nrbf/flat.h"
#include "engine/nrbf/nrbf.h"
#include "large_account.h"
#include "support/mono_peer.h"

// Every allocation of the program counted, to find the peak of a load.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
}  // namespace

// The pair replaces the program's own, so free() here always meets a malloc() from above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t now = liveBytes += malloc_usable_size(p);
  std::size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

// The reference serializer's figures for the same record, taken once per run (its own average over 20 repetitions
// after warm-up); every benchmark here reports how many times faster it is, as x_reference.
namespace {

namespace fs = std::filesystem;

struct LargeAccount {
  bench_account::Folder dir;
  std::unique_ptr<engine::ScopedSettings> settings;
  std::unique_ptr<PlayerScript> player;
  std::vector<std::uint8_t> bytes;
  PlayerDataFigures figures;  // what the encoding tallied of bytes

  LargeAccount() {
    engine::SetLogToStderr(false);
    engine::Settings s;
    s.dataFolder = dir.path().string();
    settings = std::make_unique<engine::ScopedSettings>(s);
    player = std::make_unique<PlayerScript>();
    PlayerScript::Instance = player.get();
    save_testing::FillAccount(*player, bench_account::LargeSize(1));
    std::string error;
    SaveSystem::Serialize(PlayerData(*player), bytes, error, &figures);
    PlayerScript::SavePlayer();
  }
};

LargeAccount& Account() {
  static LargeAccount account;
  return account;
}

// The reference serializer reading and writing the large account's file: its mean milliseconds, none without Mono.
struct Reference {
  double read_ms = 0;
  double write_ms = 0;
  double bytes = 0;
  std::string problem;
};

const Reference& ReferenceFigures() {
  static const Reference figures = [] {
    Reference r;
    auto& a = Account();
    if (!testing_support::MonoPeer::Available()) {
      r.problem = testing_support::MonoPeer::kMissing;
      return r;
    }
    const fs::path here = fs::path(__FILE__).parent_path().parent_path() / "tests" / "core" / "peer";
    testing_support::MonoPeer peer({here / "PlayerData.cs", here / "SavePeer.cs"});
    if (!peer.ok()) {
      r.problem = peer.build_log();
      return r;
    }
    auto run = peer.Run({"bench", (a.dir.path() / "brovinta.pelgo").string(), "20"});
    std::istringstream in(run.out);
    std::map<std::string, double> seen;
    for (std::string line; std::getline(in, line);)
      if (auto eq = line.find('='); eq != std::string::npos) seen[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
    r.read_ms = seen["read_ms"];
    r.write_ms = seen["write_ms"];
    r.bytes = seen["bytes"];
    return r;
  }();
  return figures;
}

// Our mean milliseconds per iteration, measured around the loop.
class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}
  double MeanMs(const benchmark::State& state) const {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    return state.iterations() ? ms / static_cast<double>(state.iterations()) : 0;
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

void RatioToReference(benchmark::State& state, double ours_ms, double reference_ms) {
  if (reference_ms > 0 && ours_ms > 0) state.counters["x_reference"] = reference_ms / ours_ms;
}

// The encoding as a save makes it, with the tally of what a reader will count.
void BM_EncodeAccount(benchmark::State& state) {
  auto& a = Account();
  const Reference& reference = ReferenceFigures();
  std::vector<std::uint8_t> bytes;
  std::string error;
  PlayerDataFigures figures;
  Stopwatch watch;
  for (auto _ : state) {
    SaveSystem::Serialize(PlayerData(*a.player), bytes, error, &figures);
    benchmark::DoNotOptimize(bytes.data());
  }
  RatioToReference(state, watch.MeanMs(state), reference.write_ms);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["items"] = static_cast<double>(a.player->InventoryItems.size());
}
BENCHMARK(BM_EncodeAccount)->Unit(benchmark::kMillisecond);

void BM_DecodeAccount(benchmark::State& state) {
  auto& a = Account();
  const Reference& reference = ReferenceFigures();
  std::string error;
  Stopwatch watch;
  for (auto _ : state) {
    auto d = SaveSystem::Deserialize(a.bytes, error);
    benchmark::DoNotOptimize(d.get());
  }
  RatioToReference(state, watch.MeanMs(state), reference.read_ms);
  state.counters["bytes"] = static_cast<double>(a.bytes.size());
}
BENCHMARK(BM_DecodeAccount)->Unit(benchmark::kMillisecond);

// The check a save passes before it is written, after the encoding above: part of the save to file below.
void BM_CheckBeforeSave(benchmark::State& state) {
  auto& a = Account();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::LoadsAgain(a.bytes, a.figures, error));
}
BENCHMARK(BM_CheckBeforeSave)->Unit(benchmark::kMicrosecond);

// The same check for an account near one of the reader's limits: the bytes walked with the reader's bounds,
// nothing built.
void BM_CheckBeforeSaveNearALimit(benchmark::State& state) {
  auto& a = Account();
  const engine::nrbf::ReadOptions limits = SaveSystem::ReaderLimits();
  for (auto _ : state) benchmark::DoNotOptimize(engine::nrbf::flat::Validate(a.bytes, limits, PlayerData::kStreamClass));
  state.counters["per_byte"] =
      benchmark::Counter(static_cast<double>(a.bytes.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckBeforeSaveNearALimit)->Unit(benchmark::kMillisecond);

// The object-graph path that streams in unusual forms take (and tests and tools use), for comparison.
void BM_EncodeThroughObjectGraph(benchmark::State& state) {
  auto& a = Account();
  const Reference& reference = ReferenceFigures();
  Stopwatch watch;
  for (auto _ : state) {
    auto w = engine::nrbf::Write(PlayerData(*a.player).ToStream());
    benchmark::DoNotOptimize(w.bytes.data());
  }
  RatioToReference(state, watch.MeanMs(state), reference.write_ms);
}
BENCHMARK(BM_EncodeThroughObjectGraph)->Unit(benchmark::kMillisecond);

void BM_DecodeThroughObjectGraph(benchmark::State& state) {
  auto& a = Account();
  const Reference& reference = ReferenceFigures();
  engine::nrbf::ReadOptions options;
  for (const auto& name : PlayerData::StreamClassNames()) options.classes.insert(name);
  std::string error;
  Stopwatch watch;
  for (auto _ : state) {
    auto r = engine::nrbf::Read(a.bytes, options);
    auto d = PlayerData::FromStream(r.root, error);
    benchmark::DoNotOptimize(d.get());
  }
  RatioToReference(state, watch.MeanMs(state), reference.read_ms);
}
BENCHMARK(BM_DecodeThroughObjectGraph)->Unit(benchmark::kMillisecond);

// The whole save of a changed account: record, stream, temporary file, rename. The time shown leaves out the
// flushes to disk (fsync of the file and of the folder), which fsync_ms gives on its own.
void BM_SaveAccountToFile(benchmark::State& state) {
  auto& a = Account();
  const Reference& reference = ReferenceFigures();
  double flush = 0, total = 0;
  for (auto _ : state) {
    ++a.player->gold;  // a save with nothing new writes nothing (see below)
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlayerScript::SavePlayer());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds - SaveSystem::LastFlushSeconds());
    flush += SaveSystem::LastFlushSeconds();
    total += seconds - SaveSystem::LastFlushSeconds();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fsync_ms"] = 1000 * flush / n;
  RatioToReference(state, 1000 * total / n, reference.write_ms);
  state.counters["bytes"] = static_cast<double>(fs::file_size(a.dir.path() / "brovinta.pelgo"));
}
BENCHMARK(BM_SaveAccountToFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// A save with nothing new since the last one, as screens that save on opening make: the record is encoded and
// compared, and the file it would write is already there.
void BM_SaveAccountUnchanged(benchmark::State& state) {
  Account();
  PlayerScript::SavePlayer();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerScript::SavePlayer());
}
BENCHMARK(BM_SaveAccountUnchanged)->Unit(benchmark::kMillisecond);

// The whole load from the file. peak_extra_kb: the most memory the load held at once beyond the records it
// loaded, counting the read buffer that stays for the next load.
void BM_LoadAccountFromFile(benchmark::State& state) {
  auto& a = Account();
  const Reference& reference = ReferenceFigures();
  double extra = 0;
  Stopwatch watch;
  for (auto _ : state) {
    const std::size_t before = liveBytes.load();
    peakBytes.store(before);
    auto r = SaveSystem::LoadPlayer();
    benchmark::DoNotOptimize(r.data.get());
    const double held = static_cast<double>(peakBytes.load()) - static_cast<double>(liveBytes.load());
    extra = std::max(extra, held + static_cast<double>(a.bytes.size()));
  }
  RatioToReference(state, watch.MeanMs(state), reference.read_ms);
  state.counters["peak_extra_kb"] = extra / 1024;
}
BENCHMARK(BM_LoadAccountFromFile)->Unit(benchmark::kMillisecond);

// The reference serializer's own figures for the same file (milliseconds, its averages over 20 repetitions).
void BM_ReferenceSerializerSameRecord(benchmark::State& state) {
  const Reference& reference = ReferenceFigures();
  if (!reference.problem.empty()) {
    state.SkipWithError(reference.problem.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(reference.read_ms);
  state.counters["peer_read_ms"] = reference.read_ms;
  state.counters["peer_write_ms"] = reference.write_ms;
  state.counters["peer_bytes"] = reference.bytes;
}
BENCHMARK(BM_ReferenceSerializerSameRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
