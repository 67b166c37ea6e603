// The data folder as the settings file gives it, seen from the outside: a setting the game refuses leaves the run
// without a data folder, saying so, and it touches no other folder in its place.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "binary_fixture.h"
#include "core/title/title_scene_builders.h"

namespace {

using namespace binary_testing;

class DataFolderSettingTest : public BinaryTest {
 protected:
  // The run's home, settings and default data folders, all in the test's own folder, and no folder from the
  // environment: the settings file alone decides.
  std::string OwnFolders() const {
    return "env -u KESTROVANE_DATA_DIR HOME=" + Quoted((dir_ / "home").string()) +
           " XDG_CONFIG_HOME=" + Quoted((dir_ / "config").string()) +
           " XDG_DATA_HOME=" + Quoted((dir_ / "share").string());
  }
  std::filesystem::path TitleScript() const {
    return dir_.Write("steps.txt", std::string("click ") + first_scene_paths::kStartButton + "\nexpect-scene " +
                                       title_paths::kScene + "\nwait 0.1\ndump\n");
  }
};

TEST_F(DataFolderSettingTest, ADataFolderSettingHoldingANulTurnsSavingOffAndTouchesNoFolder) {
  // What the system would read of the value is dir_/data; the default folder is dir_/share/kestrovane.
  dir_.Write("config/kestrovane/settings.json",
             R"({"dataFolder": ")" + (dir_ / "data").string() + R"(\u0000/elsewhere"})");
  const auto script = TitleScript();
  const std::string ownFolders = OwnFolders();
  const Result r = Run({"--headless", "--script", script.string()}, ownFolders);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("\"dataFolder\" \"" + (dir_ / "data").string() + "\\x00/elsewhere\" holds a NUL character"),
            std::string::npos)
      << r.err;
  // The title's save line says why nothing is kept.
  EXPECT_NE(r.out.find("Saving is off: the data folder setting holds a NUL character"), std::string::npos) << r.out;
  // Neither folder was made or written: each would be another account's.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "share"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
}

// A settings file that is there but refused whole may have named a folder that holds the player's save; the
// default folder in its place would be another account, new or old. Nothing is kept, the title says why, and the
// save the file names is left as it is.
TEST_F(DataFolderSettingTest, ASettingsFileRefusedWholeTurnsSavingOffAndTouchesNoFolder) {
  namespace fs = std::filesystem;
  SaveAccountPastTheTutorial();
  const fs::path save = dir_ / "data" / "brovinta.pelgo";
  const std::string saved = ReadFile(save);
  ASSERT_FALSE(saved.empty());
  const fs::path config = dir_ / "config" / "kestrovane", file = config / "settings.json";
  const std::string names = R"({"dataFolder": ")" + (dir_ / "data").string() + R"(")";
  // The parser stops at the end of the token it did not expect.
  const std::string commaLeftOut = "the settings file is not valid JSON: line 1, column " +
                                   std::to_string(names.size() + std::string_view(R"( "linkPage")").size());
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;
  } cases[] = {
      {"a comma left out", [&] { dir_.Write("config/kestrovane/settings.json", names + R"( "linkPage": "x"})"); },
       commaLeftOut.c_str()},
      {"a byte that is not UTF-8",
       [&] { dir_.Write("config/kestrovane/settings.json", names + R"(, "linkPage": "caf)" + "\xE9\"}"); },
       "the settings file is not valid UTF-8 text"},
      {"one byte past 1 MB",
       [&] {
         dir_.Write("config/kestrovane/settings.json", names + "}" + std::string((1 << 20) - names.size(), ' '));
       },
       "the settings file cannot be read"},
      {"a link loop", [&] { fs::create_symlink("settings.json", file); }, "the settings file cannot be read"},
      {"a data folder that is a number",
       [&] { dir_.Write("config/kestrovane/settings.json", R"({"dataFolder": 7})"); },
       "the data folder setting is not a text"},
  };
  const auto script = TitleScript();
  const std::string ownFolders = OwnFolders();
  for (const Case& c : cases) {
    fs::remove_all(config);
    fs::create_directories(config);
    c.make();
    const Result r = Run({"--headless", "--script", script.string()}, ownFolders);
    EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.out.find(std::string("Saving is off: ") + c.why), std::string::npos) << c.what << ": " << r.out;
    // The default folder got no save and no log, and the named one is as it was.
    EXPECT_FALSE(fs::exists(dir_ / "share")) << c.what;
    EXPECT_FALSE(fs::exists(dir_ / "home")) << c.what;
    EXPECT_EQ(ReadFile(save), saved) << c.what;
  }
}

// A temporary folder that is not one leaves the system's own in its place: the run without a data folder plays,
// and the gallery reaches its own checks (here: a save that is not there), instead of dying on the lookup.
TEST_F(DataFolderSettingTest, ATemporaryFolderSettingThatNamesNoFolderFallsBackToTheSystemsOwn) {
  dir_.Write("config/kestrovane/settings.json", R"({"dataFolder": "/srv/kestrovane\u0000/elsewhere"})");
  dir_.Write("a-file", "not a folder");
  const auto script = TitleScript();
  for (const char* tmp : {"missing", "a-file"}) {
    const std::string tmpdir = " TMPDIR=" + Quoted((dir_ / tmp).string());
    const Result played = Run({"--headless", "--script", script.string()}, OwnFolders() + tmpdir);
    EXPECT_EQ(played.code, 0) << tmp << ": " << played.err;
    EXPECT_NE(played.out.find("Saving is off: the data folder setting holds a NUL character"), std::string::npos)
        << tmp;
    const Result gallery =
        Run({"--gallery", (dir_ / "gallery").string(), "--save", (dir_ / "no-save").string()}, OwnFolders() + tmpdir);
    EXPECT_EQ(gallery.code, 2) << tmp << ": " << gallery.err;
    EXPECT_NE(gallery.err.find("cannot read save"), std::string::npos) << tmp << ": " << gallery.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

}  // namespace
