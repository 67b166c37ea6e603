#include "app/app.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/scenes.h"
#include "core/save_system.h"
#include "engine/data_folder_lock.h"
#include "engine/driver.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "engine/world.h"
#ifdef KESTROVANE_HAS_WINDOW
#include "engine/sdl/game_window.h"
#endif

namespace app {

namespace {

std::atomic<bool> quitRequested{false};
constexpr float kHeadlessStep = 1.0f / 60.0f;

bool ParseCount(std::string_view s, long long* out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end && *out >= 0;
}

// What a player closing the game leaves behind: every object torn down (their OnDisable and OnDestroy run),
// then the queued background jobs (uploads) finished. Logs are written through on every line.
void Shutdown() {
  engine::World::Reset();
  engine::WorkerPool::Instance().Drain();
  engine::LogDebug("game closed");
  engine::FlushLog();
}

int RunFrames(engine::Driver& driver, long long frames) {
  engine::HeadlessRenderer renderer;
  for (long long i = 0; i < frames && !QuitRequested(); ++i) {
    driver.Wait(kHeadlessStep);
    engine::Paint(renderer);
  }
  return 0;
}

int RunScript(engine::Driver& driver, const std::string& file, std::ostream& out, std::ostream& err) {
  std::string text, error;
  if (!engine::ReadWholeFile(file, text, error)) {
    err << "cannot read script " << error << "\n";
    return 2;
  }
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string step = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    // Steps after the game has quit cannot run; saying so beats skipping them silently.
    const engine::Outcome o =
        QuitRequested() ? engine::Outcome::Fail("the game has already quit") : driver.RunStep(step, &out);
    if (!o) {
      err << "line " << number << ": " << step << ": " << o.error << "\n";
      return 1;
    }
  }
  return 0;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  RegisterGameScenes();
  engine::Driver driver;
  const engine::Outcome loaded = driver.Load(kFirstScene);
  int code = 0;
  if (!loaded) {
    err << "cannot start: " << loaded.error << "\n";
    code = 1;
  } else if (!options.script.empty()) {
    code = RunScript(driver, options.script, out, err);
  } else {
    code = RunFrames(driver, options.frames);
  }
  Shutdown();
  return code;
}

int RunWindow(std::ostream& err) {
#ifdef KESTROVANE_HAS_WINDOW
  engine::sdl::GameWindow window;
  std::string error;
  if (!window.Open(engine::sdl::WindowConfig{}, &error)) {
    err << error << "\n";
    return 1;
  }
  RegisterGameScenes();
  engine::LoadScene(kFirstScene);
  window.Run([] { return QuitRequested(); });
  Shutdown();
  return 0;
#else
  err << "this build has no window: use --headless\n";
  return 1;
#endif
}

}  // namespace

void RequestQuit() { quitRequested = true; }
bool QuitRequested() { return quitRequested; }

Options ParseOptions(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      if (i + 1 >= argc || !ParseCount(argv[i + 1], &o.frames)) {
        o.error = "--frames needs a whole number of frames (0 or more)";
        return o;
      }
      ++i;
    } else if (arg == "--script") {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        o.error = "--script needs a file";
        return o;
      }
      o.script = argv[++i];
    } else {
      o.error = "unknown option: " + std::string(arg);
      return o;
    }
  }
  if (o.help || o.version) return o;
  const bool frames = o.frames >= 0, script = !o.script.empty();
  if ((frames || script) && !o.headless) {
    o.error = "--frames and --script run without a window: add --headless";
  } else if (frames && script) {
    o.error = "use either --frames or --script, not both";
  } else if (o.headless && !frames && !script) {
    o.error = "--headless needs --frames N or --script FILE";
  }
  return o;
}

std::string VersionText() { return std::string("kestrovane ") + KESTROVANE_VERSION + "\n"; }

std::string HelpText() {
  std::ostringstream s;
  s << "Usage: kestrovane [--headless (--frames N | --script FILE)] [--help] [--version]\n"
       "Kestrovane, a hero-collection turn-based role-playing game. With no option it opens the game's window.\n"
       "\n"
       "Options:\n"
       "  --help           show this help and exit\n"
       "  --version        show the version and exit\n"
       "  --headless       run without a window (with --frames or --script)\n"
       "  --frames N       run the game from its first scene for N frames of 1/60 s, then quit\n"
       "  --script FILE    run the game from its first scene performing the steps of FILE, one a line, then\n"
       "                   quit; stops with a non-zero exit at the first step that fails. Steps:\n"
       "                     click PATH           hold PATH SECONDS    type PATH TEXT     wait SECONDS\n"
       "                     expect-scene NAME    expect-text PATH TEXT                   dump\n"
       "                   PATH names an object from its root, e.g. Canvas/StartButton\n"
       "\n"
       "One copy runs per data folder: a second one says so and exits with status 3.\n"
       "\n"
       "Environment variables (each overrides the settings file "
    << engine::SettingsFilePath() << "):\n";
  std::size_t width = 0;
  for (const auto& v : engine::SettingsVariables()) width = std::max(width, v.name.size());
  for (const auto& v : engine::SettingsVariables())
    s << "  " << v.name << std::string(width - v.name.size() + 2, ' ') << v.description << "\n";
  return s.str();
}

namespace {

// Two copies on one data folder would write over each other's saves: the second one stops here. A folder that
// cannot be used is said once, and the game runs on without saving, as it does for any failed save.
// True when the game may run.
bool TakeDataFolder(engine::DataFolderLock& lock, bool window, std::ostream& err) {
  const std::filesystem::path folder = std::filesystem::path(SaveSystem::GetSaveFilePath()).parent_path();
  std::string error;
  switch (lock.Take(folder, &error)) {
    case engine::DataFolderLock::Status::Held: return true;
    case engine::DataFolderLock::Status::Unusable:
      err << "kestrovane: the data folder " << error << "; no log file is written and nothing is saved\n";
      return true;
    case engine::DataFolderLock::Status::Busy: break;
  }
  const std::string message = "Kestrovane is already running with the data folder " + folder.string() + ".";
  err << "kestrovane: " << message << "\n";
#ifdef KESTROVANE_HAS_WINDOW
  if (window) engine::sdl::ShowErrorBox("Kestrovane", message);
#else
  (void)window;
#endif
  return false;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) {
  if (!options.error.empty()) {
    err << "kestrovane: " << options.error << " (see --help)\n";
    return 2;
  }
  if (options.help) {
    out << HelpText();
    return 0;
  }
  if (options.version) {
    out << VersionText();
    return 0;
  }
  engine::DataFolderLock lock;
  if (!TakeDataFolder(lock, !options.headless, err)) return 3;
  if (options.headless) return RunHeadless(options, out, err);
  return RunWindow(err);
}

}  // namespace app
