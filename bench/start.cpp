// From start to the title: the first scene is built, its start button pressed and the title scene built, as a
// returning player's game starts (its save on disk, network time at hand). Each run begins as a fresh process
// would: no scene, no cached asset and no index of the asset files. The window's variant also draws a frame of
// each scene, so the pictures those scenes show are decoded on the way.
//
// Run with KESTROVANE_ASSETS pointing at another asset folder to compare two sets of pictures.
//
// Start to the lobby with the large account: the game program itself started headless with the account's save in
// its data folder, pressing start on the first two screens until the lobby stands. Timed from the start of the
// process to its exit, so the dynamic loader's work is in the figure; max_rss_mib is the program's peak memory
// (when GNU time is installed).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/scenes.h"
#include "core/lobby/lobby_scene.h"
#include "core/time_manager_script.h"
#include "core/title/title_scene_builders.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "large_account.h"
#ifdef KESTROVANE_HAS_WINDOW
#include "engine/sdl/game_window.h"
#endif

extern char** environ;

namespace {

// A scratch data folder and fixed clocks for the whole program; the first start writes the save the others load.
struct StartWorld {
  std::filesystem::path data;
  std::unique_ptr<engine::ScopedSettings> settings;
  std::unique_ptr<engine::ScopedDeviceClock> clock;
  std::unique_ptr<ScopedNetworkTime> network;

  StartWorld() {
    data = std::filesystem::temp_directory_path() / ("kestrovane-bench-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Settings s = engine::GetSettings();
    s.dataFolder = data.string();
    s.gameServer.clear();
    settings = std::make_unique<engine::ScopedSettings>(s);
    clock = std::make_unique<engine::ScopedDeviceClock>(engine::DateTime(2022, 6, 1, 12, 0, 0));
    network = std::make_unique<ScopedNetworkTime>(engine::DateTime(2022, 6, 1, 12, 0, 0));
    engine::SetLogToStderr(false);
    engine::SetLogFile("");
  }
  ~StartWorld() {
    engine::World::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
};

StartWorld& World() {
  static StartWorld world;
  return world;
}

// Start to title once; `frame` draws the scene as it stands (nothing headless).
template <class Frame>
bool StartToTitle(Frame frame) {
  engine::Resources::SetAssetRoot({});  // no index, no cache: as a new process
  app::RegisterGameScenes();
  engine::Driver driver;
  if (!driver.Load(app::kFirstScene)) return false;
  frame();
  if (!driver.Click(first_scene_paths::kStartButton)) return false;
  driver.Settle();
  frame();
  return engine::World::Get().activeSceneName() == title_paths::kScene;
}

void BM_StartToTitleHeadless(benchmark::State& state) {
  World();
  for (auto _ : state) {
    state.PauseTiming();
    engine::World::Reset();
    state.ResumeTiming();
    if (!StartToTitle([] {})) {
      state.SkipWithError("the title scene did not open");
      break;
    }
  }
  engine::World::Reset();
}
BENCHMARK(BM_StartToTitleHeadless)->Unit(benchmark::kMillisecond);

#ifdef KESTROVANE_HAS_WINDOW
void BM_StartToTitleInTheWindow(benchmark::State& state) {
  World();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    state.PauseTiming();
    engine::World::Reset();
    // A new window each run: its renderer starts with no decoded picture.
    auto window = std::make_unique<engine::sdl::GameWindow>();
    std::string error;
    if (!window->Open(engine::sdl::WindowConfig::Offscreen(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    const bool ok = StartToTitle([&] { window->DrawFrame(); });
    state.PauseTiming();
    engine::World::Reset();
    window.reset();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the title scene did not open");
      break;
    }
  }
}
BENCHMARK(BM_StartToTitleInTheWindow)->Unit(benchmark::kMillisecond);
#endif

void BM_StartToLobby(benchmark::State& state) {
  bench_account::LiveAccount account(1);
  const std::string script = (account.folder() / "to-lobby.txt").string();
  {
    std::ofstream out(script);
    out << "click " << first_scene_paths::kStartButton << "\n"
        << "click " << title_paths::kStartButton << "\n"
        << "expect-scene " << lobby_paths::kScene << "\n";
  }
  // The account's folder holds the save; an empty config folder keeps a player's own settings out.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("KESTROVANE_", 0) != 0 && v.rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(v);
  }
  env.push_back("KESTROVANE_DATA_DIR=" + account.folder().string());
  env.push_back("XDG_CONFIG_HOME=" + account.folder().string());
  env.push_back("KESTROVANE_TIME_SERVER=127.0.0.1:1");  // no time server: the start never waits on the network
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = KESTROVANE_GAME_PROGRAM, headless = "--headless", flag = "--script", file = script;
  char* argv[] = {program.data(), headless.data(), flag.data(), file.data(), nullptr};

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  // The game's exit status once it has run.
  auto run = [&](char** args) {
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &quiet, nullptr, args, envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int code = run(argv);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (code != 0) {
      state.SkipWithError("the game did not reach the lobby");
      break;
    }
  }
  // The peak memory through GNU time, once and outside the timing: a child's own resource figures would count
  // the memory of this program, from which it is started.
  std::string timer = "/usr/bin/time", format = "-f", kib = "%M", out = "-o",
              figures = (account.folder() / "rss.txt").string();
  char* timed[] = {timer.data(), format.data(), kib.data(), out.data(), figures.data(),
                   program.data(), headless.data(), flag.data(), file.data(), nullptr};
  if (::access(timer.c_str(), X_OK) == 0 && run(timed) == 0) {
    double peak = 0;
    std::ifstream(figures) >> peak;
    state.counters["max_rss_mib"] = peak / 1024;
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_StartToLobby)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
