#include "app/app.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/gallery.h"
#include "app/scenes.h"
#include "app/window_measures.h"
#include "core/save_system.h"
#include "engine/data_folder_lock.h"
#include "engine/driver.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "engine/world.h"
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>

#include "engine/sdl/game_window.h"
#endif

namespace app {

namespace {

std::atomic<bool> quitRequested{false};
constexpr float kHeadlessStep = 1.0f / 60.0f;

// One line to stderr, as the log keeps its own. Paths and errors may hold any byte (a folder from the environment,
// a script's step) and be of any length: control bytes are written out as \xNN, so that none splits the line or
// reaches the terminal as a command, and a long line is cut.
void SayLine(std::ostream& err, std::string_view line) { err << engine::AsLogLine(line) << "\n"; }

bool ParseCount(std::string_view s, long long* out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end && *out >= 0;
}

// How long the exit waits for uploads still going out. Nothing waits for their answers, and the redeem records
// that must reach the server stay queued in the save until the lobby delivers them, so the rest can go.
constexpr std::chrono::milliseconds kExitUploadWait{2000};

// What a player closing the game leaves behind: every object torn down (their OnDisable and OnDestroy run),
// then the background jobs (uploads) given a short time to finish. Logs are written through on every line.
void Shutdown() {
  engine::World::Reset();
  if (const std::size_t dropped = engine::WorkerPool::Instance().Close(kExitUploadWait))
    engine::LogDebug(dropped, " queued uploads were dropped at exit: the server did not take them in time");
  engine::LogDebug("game closed");
  engine::FlushLog();
}

int RunFrames(engine::Driver& driver, long long frames, engine::Renderer& renderer) {
  for (long long i = 0; i < frames && !QuitRequested(); ++i) {
    driver.Wait(kHeadlessStep);
    engine::Paint(renderer);
  }
  return 0;
}

// `drawn` runs after every step (the offscreen window paints the canvas, so drawing runs as in play).
int RunScript(engine::Driver& driver, const std::string& file, std::ostream& out, std::ostream& err,
              const std::function<void()>& drawn = {}) {
  std::string text, error;
  if (!engine::ReadWholeFile(file, text, error)) {
    SayLine(err, "cannot read script " + file + ": " + error);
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
      SayLine(err, "line " + std::to_string(number) + ": " + step + ": " + o.error);
      return 1;
    }
    if (drawn && !QuitRequested()) drawn();
  }
  return 0;
}

// The first scene, then the script's steps or the frames. `renderer` paints every frame; with `paintSteps` it
// also paints after every step (a window that draws, so drawing runs as in play).
int Drive(engine::Driver& driver, const Options& options, engine::Renderer& renderer, bool paintSteps,
          std::ostream& out, std::ostream& err) {
  RegisterGameScenes();
  const engine::Outcome loaded = driver.Load(kFirstScene);
  int code = 0;
  if (!loaded) {
    SayLine(err, "cannot start: " + loaded.error);
    code = 1;
  } else if (!options.script.empty()) {
    std::function<void()> paint;
    if (paintSteps) paint = [&renderer] { engine::Paint(renderer); };
    code = RunScript(driver, options.script, out, err, paint);
  } else {
    code = RunFrames(driver, options.frames, renderer);
  }
  Shutdown();
  return code;
}

// Whether the script has a check-layout step (read again when it runs; a file that cannot be read says so then).
bool ChecksLayout(const std::string& file) {
  std::string text, error;
  if (file.empty() || !engine::ReadWholeFile(file, text, error)) return false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first == "check-layout") return true;
  }
  return false;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  engine::Driver driver;
  engine::HeadlessRenderer renderer;
  // A layout is judged as the window shows it: a script that checks one measures with the window's font and reads
  // the pictures from the start (the scenes it builds size themselves by the same measure). Only such a run loads
  // the window libraries.
  std::unique_ptr<WindowMeasures> measures;
  if (ChecksLayout(options.script)) {
    measures = std::make_unique<WindowMeasures>();
    driver.layoutRules = measures->rules();
    driver.layoutRulesWhy = measures->error();
  }
  return Drive(driver, options, renderer, false, out, err);
}

#ifdef KESTROVANE_HAS_WINDOW
// The real window, drawn by SDL's offscreen driver in software, so pictures need no display and come out the
// same on every machine.
bool OpenOffscreen(engine::sdl::GameWindow& window, bool music, std::ostream& err) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::sdl::WindowConfig config = engine::sdl::WindowConfig::Offscreen();
  config.music = music;
  std::string error;
  if (!window.Open(config, &error)) {
    SayLine(err, "cannot draw offscreen: " + error);
    return false;
  }
  return true;
}

engine::Outcome SavePicture(engine::sdl::GameWindow& window, const std::string& file) {
  engine::Paint(window.renderer());
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!window.renderer().SavePng(file)) return engine::Outcome::Fail("cannot write " + file + ": " + SDL_GetError());
  return engine::Outcome::Ok();
}
#endif

int RunOffscreen(const Options& options, std::ostream& out, std::ostream& err) {
#ifdef KESTROVANE_HAS_WINDOW
  engine::sdl::GameWindow window;
  if (!OpenOffscreen(window, true, err)) return 1;
  engine::Driver driver;
  driver.screenshot = [&window](const std::string& file) { return SavePicture(window, file); };
  return Drive(driver, options, window.renderer(), true, out, err);
#else
  (void)options;
  (void)out;
  err << "this build has no window to draw offscreen: use --headless\n";
  return 1;
#endif
}

// A scratch data folder, so that nothing of the run touches a player's save (the gallery's scenes, a run with no
// usable data folder); removed at the end. `name` starts the folder's name.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    // A TMPDIR that names no folder is the player's slip, not a reason to stop: the system's own folder stands in.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int RunGallery(const Options& options, std::ostream& out, std::ostream& err) {
#ifdef KESTROVANE_HAS_WINDOW
  ScratchFolder data("kestrovane-gallery");
  if (data.path().empty()) {
    err << "cannot make a scratch data folder for the gallery\n";
    return 1;
  }
  if (!options.save.empty()) {
    std::error_code ec;
    std::filesystem::copy_file(options.save, std::filesystem::path(data.path()) / "brovinta.pelgo", ec);
    if (ec) {
      SayLine(err, "cannot read save " + options.save + ": " + ec.message());
      return 2;
    }
  }
  engine::Settings settings = engine::GetSettings();
  settings.dataFolder = data.path();
  settings.gameServer.clear();  // pictures upload nothing
  engine::OverrideSettings(settings);
  engine::UseDefaultLogFile();
  // The gallery reports what went wrong itself, one line each; the log's own echo would bury its list.
  engine::SetLogToStderr(false);

  engine::sdl::GameWindow window;
  if (!OpenOffscreen(window, false, err)) return 1;
  RegisterGameScenes();
  engine::Driver driver;
  int failed = 0;
  {
    engine::LogCapture log;
    PrepareGalleryWorld();
    // The account load's own lines (repairs, unknown templates, a save not found) tell what the save holds, not
    // what the scenes do wrong: counted, not failed on. What goes wrong while the scenes are built and drawn fails.
    if (const std::size_t lines = log.Errors().size())
      err << "account: its load logged " << lines << (lines == 1 ? " line" : " lines")
          << " (repairs, unknown templates, a missing save); not counted as failures\n";
  }
  std::vector<std::string> failures;
  const std::vector<GalleryShot> shots = ListGalleryShots(driver, &failures);
  for (const std::string& f : failures) SayLine(err, f);
  failed += static_cast<int>(failures.size());
  for (const GalleryShot& shot : shots) {
    engine::LogCapture log;
    engine::Outcome o = ShowGalleryShot(driver, shot);
    const std::string file = (std::filesystem::path(options.gallery) / shot.fileName).string();
    if (o) o = SavePicture(window, file);
    if (!o) {
      SayLine(err, shot.Label() + ": " + o.error);
      ++failed;
      continue;
    }
    out << file << "\n";
    for (const std::string& e : log.Errors()) {
      SayLine(err, shot.Label() + ": logged an error: " + e);
      ++failed;
    }
  }
  // A missing picture is logged only the first time it is asked for, which may be while the scenes were listed
  // or the account loaded (a hero's portrait comes with its template): asked for at all, it fails the gallery.
  for (const std::string& path : engine::Resources::MissingSprites()) {
    SayLine(err, "no picture for sprite " + path + ": the pictures that show it have a placeholder in its place");
    ++failed;
  }
  Shutdown();
  engine::SetLogFile("");  // the scratch folder goes; the log file in it with it
  return failed == 0 ? 0 : 1;
#else
  (void)options;
  (void)out;
  err << "this build has no window to draw the gallery: it needs the SDL front end\n";
  return 1;
#endif
}

int RunWindow(std::ostream& err) {
#ifdef KESTROVANE_HAS_WINDOW
  engine::sdl::GameWindow window;
  std::string error;
  if (!window.Open(engine::sdl::WindowConfig{}, &error)) {
    SayLine(err, error);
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
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--gallery" || arg == "--save") {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        o.error = std::string(arg) + (arg == "--gallery" ? " needs a folder" : " needs a file");
        return o;
      }
      (arg == "--gallery" ? o.gallery : o.save) = argv[++i];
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
  const bool frames = o.frames >= 0, script = !o.script.empty(), gallery = !o.gallery.empty();
  if (gallery && (o.headless || o.offscreen || frames || script)) {
    o.error = "--gallery draws every scene itself: give it alone (with --save FILE at most)";
  } else if (!o.save.empty() && !gallery) {
    o.error = "--save is the gallery's account: use it with --gallery DIR";
  } else if (o.headless && o.offscreen) {
    o.error = "use either --headless or --offscreen, not both";
  } else if ((frames || script) && !o.headless && !o.offscreen) {
    o.error = "--frames and --script run without a window: add --headless (or --offscreen to draw as well)";
  } else if (frames && script) {
    o.error = "use either --frames or --script, not both";
  } else if ((o.headless || o.offscreen) && !frames && !script) {
    o.error = std::string(o.headless ? "--headless" : "--offscreen") + " needs --frames N or --script FILE";
  }
  return o;
}

std::string VersionText() { return std::string("kestrovane ") + KESTROVANE_VERSION + "\n"; }

std::string HelpText() {
  std::ostringstream s;
  s << "Usage: kestrovane [(--headless | --offscreen) (--frames N | --script FILE)] [--gallery DIR [--save FILE]]\n"
       "                  [--help] [--version]\n"
       "Kestrovane, a hero-collection turn-based role-playing game. With no option it opens the game's window.\n"
       "\n"
       "Options:\n"
       "  --help           show this help and exit\n"
       "  --version        show the version and exit\n"
       "  --headless       run without a window and without drawing (with --frames or --script)\n"
       "  --offscreen      run the real window drawn into SDL's offscreen driver, no display needed (with\n"
       "                   --frames or --script); the only way a script can take screenshots\n"
       "  --frames N       run the game from its first scene for N frames of 1/60 s, then quit\n"
       "  --script FILE    run the game from its first scene performing the steps of FILE, one a line, then\n"
       "                   quit; stops with a non-zero exit at the first step that fails. Steps:\n"
       "                     click PATH           hold PATH SECONDS    type PATH TEXT     wait SECONDS\n"
       "                     expect-scene NAME    expect-text PATH TEXT                   dump\n"
       "                     load-scene NAME      (goes straight to a scene; an unknown name lists the known ones)\n"
       "                     seed N               (the random draws from here on follow the whole number N)\n"
       "                     screenshot FILE      (writes the canvas as a PNG; --offscreen only, refused headless)\n"
       "                     check-layout         (fails with every layout fault of the screen as it stands;\n"
       "                                           headless, the run loads the window's font and picture reader)\n"
       "                   PATH names an object from its root, e.g. Canvas/StartButton\n"
       "  --gallery DIR    draw every scene, and every popup each scene holds, to DIR/<scene>.png and\n"
       "                   DIR/<scene>-<popup>.png, on a fixed clock and seed in a scratch data folder, one line\n"
       "                   per picture; exits non-zero if a scene failed to build or logged an error, or a\n"
       "                   sprite it asked for has no picture\n"
       "  --save FILE      the gallery's account (default: a built-in account past the tutorial)\n"
       "\n"
       "One copy runs per data folder: a second one says so and exits with status 3.\n"
       "\n"
       "Settings: each is read from its environment variable, else from its key in the settings file\n"
    << engine::SettingsFilePath() << ":\n";
  // A variable the file has no key for shows "-" there.
  std::size_t nameWidth = 0, keyWidth = 1;
  for (const auto& v : engine::SettingsVariables()) {
    nameWidth = std::max(nameWidth, v.name.size());
    keyWidth = std::max(keyWidth, v.key.size());
  }
  const auto row = [&](std::string_view name, std::string_view key, std::string_view what) {
    if (key.empty()) key = "-";
    s << "  " << name << std::string(nameWidth - name.size() + 2, ' ') << key
      << std::string(keyWidth - key.size() + 2, ' ') << what << "\n";
  };
  row("variable", "key", "what");
  for (const auto& v : engine::SettingsVariables()) row(v.name, v.key, v.description);
  // The player's short form of the data folder's rules (engine/settings.h states them whole).
  s << "The data folder, in the file or the variable, is an absolute path or one under ~/ that neither begins\n"
       "with a space, tab or other invisible character nor ends with one before any closing slash.\n";
  return s.str();
}

namespace {

// Two copies on one data folder would write over each other's saves: the second one stops here. A folder that
// cannot be locked is said once, and the run keeps its word: no log file and no save (the title says why), since
// another copy could be writing there unseen. True when the game may run.
bool TakeDataFolder(engine::DataFolderLock& lock, bool window, std::ostream& err) {
  const std::filesystem::path folder = std::filesystem::path(SaveSystem::GetSaveFilePath()).parent_path();
  std::string error;
  switch (lock.Take(folder, &error)) {
    case engine::DataFolderLock::Status::Held:
      SaveSystem::RemoveStaleTemporaryFiles();
      return true;
    case engine::DataFolderLock::Status::Unusable: {
      SayLine(err, "kestrovane: the data folder " + folder.string() + ": " + error +
                       "; no log file is written and nothing is saved");
      engine::SetLogFile("");
      SaveSystem::TurnSavingOff(
          {.what = SaveSystem::Problem::What::DataFolder, .path = folder.string(), .reason = error});
      return true;
    }
    case engine::DataFolderLock::Status::Busy: break;
  }
  const std::string message = "Kestrovane is already running with the data folder " + folder.string() + ".";
  SayLine(err, "kestrovane: " + message);
#ifdef KESTROVANE_HAS_WINDOW
  if (window) engine::sdl::ShowErrorBox("Kestrovane", message);
#else
  (void)window;
#endif
  return false;
}

// A data folder setting that was refused names no folder, and the default one would be another account: the run
// plays on an empty scratch folder with saving off (the title says why) and writes no log file. No save can then
// be read or deleted anywhere else. False when not even the scratch folder can be made.
bool PlayWithoutDataFolder(std::optional<ScratchFolder>& scratch, std::ostream& err) {
  engine::Settings settings = engine::GetSettings();
  scratch.emplace("kestrovane-no-data-folder");
  if (scratch->path().empty()) {
    SayLine(err, "kestrovane: " + settings.dataFolderRefusal.reason + ", and no scratch folder can be made to play in");
    return false;
  }
  settings.dataFolder = scratch->path();
  engine::OverrideSettings(settings);
  engine::SetLogFile("");
  SaveSystem::TurnSavingOff(settings.dataFolderRefusal);
  return true;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) {
  if (!options.error.empty()) {
    SayLine(err, "kestrovane: " + options.error + " (see --help)");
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
  // The gallery plays on a scratch folder of its own and leaves the player's data folder alone.
  if (!options.gallery.empty()) return RunGallery(options, out, err);
  engine::DataFolderLock lock;
  std::optional<ScratchFolder> scratch;
  if (engine::GetSettings().dataFolderRefusal) {
    if (!PlayWithoutDataFolder(scratch, err)) return 1;
  } else if (!TakeDataFolder(lock, !options.headless && !options.offscreen, err)) {
    return 3;
  }
  if (options.headless) return RunHeadless(options, out, err);
  if (options.offscreen) return RunOffscreen(options, out, err);
  return RunWindow(err);
}

}  // namespace app
