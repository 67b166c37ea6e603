// Writing and reading a save-sized object graph: 2,000 class records of 20 members, 500 shared references,
// lists, dictionaries and a hash set of a few hundred entries. The reference serializer (Mono's BinaryFormatter)
// times the same graph in the same run: BM_ReferenceSerializer reports its figures as counters (microseconds), and
// the write and read benchmarks how many times faster they are, as x_reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/nrbf/nrbf.h"
#include "support/mono_peer.h"

namespace {

using namespace engine::nrbf;

// Same graph as BenchAccount.Build() in tests/engine/nrbf/peer/Peer.cs.
ObjectPtr BuildAccount() {
  std::vector<Value> cards;
  cards.reserve(2000);
  // Every field derives from i, so the graph is the same on each build. With i = 2, v is 62 and f0
  // to f13 hold 62 to 75; the step of 31 exceeds the 14 fields, so no two cards share one of these
  // integers.
  for (int i = 0; i < 2000; ++i) {
    auto c = MakeObject("BenchCard");
    int v = i * 31;
    c->Add("name", Value::Str("card" + std::to_string(i)));
    for (int f = 0; f < 14; ++f) c->Add("f" + std::to_string(f), Value::Int32(v + f));
    c->Add("b0", Value::Bool(i % 2 == 0));
    c->Add("b1", Value::Bool(i % 3 == 0));
    c->Add("b2", Value::Bool(i % 5 == 0));
    // Cycles through 0, 5 and -3 as i goes 0, 1, 2, so the enum is also written with a negative
    // value.
    c->Add("tint", MakeEnum("Tint", i % 3 == 0 ? 0 : i % 3 == 1 ? 5 : -3));
    // Ticks are 100 ns each, so each card is dated one second after the one before.
    c->Add("obtained", Value::Date({637000000000000000LL + i * 10000000LL, DateTimeKind::Utc}));
    cards.push_back(Value::Obj(c));
  }
  std::vector<Value> favourites;
  // Takes every fourth card, the last being index 1996. This and the named entries below (up to
  // index 1495) must be filled before cards is moved into its list further down, since they read
  // from the vector.
  for (int i = 0; i < 500; ++i) favourites.push_back(cards[i * 4]);
  std::vector<std::pair<std::string, Value>> counters, named;
  std::vector<Value> log;
  std::vector<std::string> seen;
  for (int i = 0; i < 300; ++i) {
    counters.emplace_back("counter" + std::to_string(i), Value::Int32(i));
    named.emplace_back("hero" + std::to_string(i), cards[i * 5]);
    log.push_back(Value::Str("entry " + std::to_string(i)));
    seen.push_back("seen" + std::to_string(i));
  }
  TypeRef card = TypeRef::Class("BenchCard");
  auto a = MakeObject("BenchAccount");
  a->Add("cards", Value::Obj(MakeList(card, std::move(cards))));
  a->Add("favourites", Value::Obj(MakeList(card, std::move(favourites))));
  a->Add("counters", Value::Obj(MakeStringDictionary(TypeRef::Of(PrimitiveType::Int32), std::move(counters))));
  a->Add("named", Value::Obj(MakeStringDictionary(card, std::move(named))));
  a->Add("log", Value::Obj(MakeList(TypeRef::Str(), std::move(log))));
  a->Add("seen", Value::Obj(MakeStringHashSet(std::move(seen))));
  return a;
}

// Names the two classes and the enum that BuildAccount puts into the graph; a type added there
// belongs here too.
ReadOptions AccountOptions() {
  ReadOptions o;
  o.classes = {"BenchAccount", "BenchCard", "Tint"};
  return o;
}

// Returns the number on the first line that begins with key and an equals sign: "write_us=12.5"
// gives 12.5 for write_us. A missing key gives -1, which RatioToReference treats as no reference;
// text that is not a number makes std::stod throw.
double Figure(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(key + "=", 0) == 0) return std::stod(line.substr(key.size() + 1));
  }
  return -1;
}

// Climbs from this source file's compiled-in path to the folder above bench, so the source tree
// must still be there when the benchmark runs.
std::filesystem::path PeerSource() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "engine" / "nrbf" / "peer" / "Peer.cs";
}

// The peer's own write and read times of the graph (microseconds, after warm-up), once per run; 0 without Mono.
struct ReferenceTimes {
  double write_us = 0;
  double read_us = 0;
};
const ReferenceTimes& Reference() {
  // The static's initializer runs on the first call, and later calls reuse its result, even after
  // a failure. A peer that does not build or exits with an error also leaves both times at 0.
  static const ReferenceTimes times = [] {
    ReferenceTimes t;
    if (!testing_support::MonoPeer::Available()) return t;
    testing_support::MonoPeer peer({PeerSource()});
    if (!peer.ok()) return t;
    testing_support::PeerRun own = peer.Run({"bench", "20"});
    if (own.exit_code != 0) return t;
    t.write_us = Figure(own.out, "write_us");
    t.read_us = Figure(own.out, "read_us");
    return t;
  }();
  return times;
}

// Mean microseconds per iteration since start, set against the reference's.
void RatioToReference(benchmark::State& state, std::chrono::steady_clock::time_point start, double reference_us) {
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  // Without a usable reference (0 or -1) the counter is left out. For example, 1,000 iterations in
  // 50,000 us are 50 us each, and a reference of 500 us gives 10.
  if (state.iterations() > 0 && us > 0 && reference_us > 0) {
    state.counters["x_reference"] = reference_us / (us / static_cast<double>(state.iterations()));
  }
}

void BM_WriteAccount(benchmark::State& state) {
  ObjectPtr account = BuildAccount();
  // Fetched before the clock starts, because the first call may build and run the peer, which
  // would otherwise count as our writing time.
  const double reference_us = Reference().write_us;
  std::size_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    WriteResult w = Write(account);
    bytes = w.bytes.size();
    benchmark::DoNotOptimize(w.bytes.data());
  }
  RatioToReference(state, start, reference_us);
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteAccount)->Unit(benchmark::kMicrosecond);

void BM_ReadAccount(benchmark::State& state) {
  WriteResult w = Write(BuildAccount());
  ReadOptions options = AccountOptions();
  const double reference_us = Reference().read_us;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ReadResult r = Read(w.bytes, options);
    // SkipWithError only marks the run as failed; the break is what ends the loop.
    if (!r) {
      state.SkipWithError(r.error->what.c_str());
      break;
    }
    benchmark::DoNotOptimize(r.root.AsObject());
  }
  RatioToReference(state, start, reference_us);
  state.counters["stream_bytes"] = static_cast<double>(w.bytes.size());
}
BENCHMARK(BM_ReadAccount)->Unit(benchmark::kMicrosecond);

// Builds the graph inside the timed loop, unlike BM_WriteAccount, so the gap between the two is
// roughly the cost of making the objects.
void BM_BuildAndWriteAccount(benchmark::State& state) {
  for (auto _ : state) {
    WriteResult w = Write(BuildAccount());
    benchmark::DoNotOptimize(w.bytes.data());
  }
}
BENCHMARK(BM_BuildAndWriteAccount)->Unit(benchmark::kMicrosecond);

// One run: the peer times its own serialize and deserialize of the graph (after warm-up), then deserializes the
// stream our writer made, which also checks that the platform takes it.
void BM_ReferenceSerializer(benchmark::State& state) {
  using testing_support::MonoPeer;
  // Leaving before the loop is allowed here because SkipWithError has been called first.
  if (!MonoPeer::Available()) {
    state.SkipWithError(MonoPeer::kMissing);
    return;
  }
  MonoPeer peer({PeerSource()});
  if (!peer.ok()) {
    state.SkipWithError(("peer did not build: " + peer.build_log()).c_str());
    return;
  }
  WriteResult ours = Write(BuildAccount());
  std::filesystem::path file = peer.dir() / "account.bin";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the peer opens it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(ours.bytes.data()), static_cast<std::streamsize>(ours.bytes.size()));
  const std::string runs = "20";
  for (auto _ : state) {
    testing_support::PeerRun own = peer.Run({"bench", runs});
    testing_support::PeerRun theirs = peer.Run({"bench-read", file.string(), runs});
    if (own.exit_code != 0 || theirs.exit_code != 0) {
      state.SkipWithError(("peer failed: " + own.err + theirs.err).c_str());
      return;
    }
    // The figures come from the peer's output, not from this loop's timing. mono_read_us and
    // mono_read_ours_us set its reading of its own stream beside its reading of ours.
    state.counters["mono_write_us"] = Figure(own.out, "write_us");
    state.counters["mono_read_us"] = Figure(own.out, "read_us");
    state.counters["mono_stream_bytes"] = Figure(own.out, "bytes");
    state.counters["mono_read_ours_us"] = Figure(theirs.out, "read_us");
  }
}
// One iteration is enough, as the peer repeats the work itself; the time shown for this benchmark
// spans both whole peer runs.
BENCHMARK(BM_ReferenceSerializer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
