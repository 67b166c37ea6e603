// The data folder as the settings file gives it, seen from the outside: where the account goes, and that a setting
// the game refuses leaves the run without a data folder, saying so, touching no other folder in its place.
#include <filesystem>
#include <functional>
#include <map>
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
  // The same with the settings file in the home folder's config folder, where the title shows it as "~/...",
  // and the run started in the test's "work" folder.
  static constexpr const char* kHomeSettingsFile = "home/.config/kestrovane/settings.json";
  std::string HomeFolders() const {
    return "env -u KESTROVANE_DATA_DIR -u XDG_CONFIG_HOME -C " + Quoted((dir_ / "work").string()) +
           " HOME=" + Quoted((dir_ / "home").string()) + " XDG_DATA_HOME=" + Quoted((dir_ / "share").string());
  }
  // Every file, link and folder under the test's folder but the runs' own output, with what each holds (a file
  // by its size and a hash of its bytes, so that a difference reads as a line).
  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      const std::string name = entry.path().lexically_relative(dir_.path()).string();
      if (name == "out.txt" || name == "err.txt" || name == "steps.txt") continue;
      tree[name] = entry.is_symlink()        ? "link to " + std::filesystem::read_symlink(entry.path()).string()
                   : entry.is_regular_file() ? Fingerprint(ReadFile(entry.path()))
                                             : "a folder";
    }
    return tree;
  }
  static std::string Fingerprint(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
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

// Where the settings file puts the account, seen from the outside. A file that names no folder (empty, white space,
// an empty dataFolder) keeps the default one, and "~/" is the home folder. Any other it cannot be sure of (refused
// whole, a key that spells the data folder otherwise, a path that is not absolute) may have meant a folder that
// holds the player's save, and the default or the working folder in its place would be another account, new or
// old: nothing is kept, not a file anywhere is touched, and the title names the file and what is wrong in it. A
// folder from the environment still stands over it.
TEST_F(DataFolderSettingTest, TheSettingsFilePutsTheAccountInItsFolderOrTurnsSavingOffTouchingNothing) {
  namespace fs = std::filesystem;
  SaveAccountPastTheTutorial();
  const std::string saved = ReadFile(dir_ / "data" / "brovinta.pelgo");
  ASSERT_FALSE(saved.empty());
  const std::string data = (dir_ / "data").string();
  const std::string settings = (dir_ / kHomeSettingsFile).string();
  const std::string names = R"({"dataFolder": ")" + data + R"(")";
  const auto write = [&](const std::string& content) {
    return [&, content] { dir_.Write(kHomeSettingsFile, content); };
  };
  const std::string unknown = "settings file " + settings + ": these keys are not settings and are ignored: ";
  // The parser stops at the end of the token it did not expect.
  const std::string commaLeftOut = std::to_string(names.size() + std::string_view(R"( "linkPage")").size());
  const auto misnamed = [](const char* key) {
    return std::string("the settings file names the data folder as \"") + key + "\"; the setting is \"dataFolder\"";
  };
  struct Case {
    const char* what;
    std::function<void()> make;  // what stands at the settings file's path
    std::string folder;          // the folder the file names, which holds the player's save before the run
    std::string playedIn;        // the folder the run keeps its files in; empty: saving is off
    std::string said;            // a line of stderr; empty: none about the settings file
    std::string why;             // the title's note gives it; empty: the title has no note
    std::string env = "";
  } cases[] = {
      {"an empty file", write(""), "share/kestrovane", "share/kestrovane", "", ""},
      {"only white space", write(" \t\r\n\n"), "share/kestrovane", "share/kestrovane", "", ""},
      {"white space after a byte order mark", write("\xEF\xBB\xBF \n"), "share/kestrovane", "share/kestrovane", "", ""},
      {"an empty data folder", write(R"({"dataFolder": ""})"), "share/kestrovane", "share/kestrovane", "", ""},
      {"a folder under the home folder", write(R"({"dataFolder": "~/x"})"), "home/x", "home/x", "", ""},
      {"DataFolder", write(R"({"DataFolder": ")" + data + R"("})"), "data", "", unknown + R"("DataFolder")",
       misnamed("DataFolder")},
      {"datafolder", write(R"({"datafolder": ")" + data + R"("})"), "data", "", unknown + R"("datafolder")",
       misnamed("datafolder")},
      {"DataFolder beside dataFolder", write(names + R"(, "DataFolder": ")" + (dir_ / "other").string() + R"("})"),
       "data", "", unknown + R"("DataFolder")", misnamed("DataFolder")},
      {"a folder that is not an absolute path", write(R"({"dataFolder": "x"})"), "work/x", "",
       "settings file " + settings + R"(: "dataFolder" "x" is not an absolute path)",
       "the data folder setting is not an absolute path"},
      {"a trailing comma", write("{\n  \"dataFolder\": \"" + data + "\",\n}\n"), "data", "",
       "settings file " + settings + " is not valid JSON: line 3, column 1; using defaults",
       "the settings file is not valid JSON: line 3, column 1"},
      {"a comma left out", write(names + R"( "linkPage": "x"})"), "data", "",
       "settings file " + settings + " is not valid JSON: line 1, column " + commaLeftOut + "; using defaults",
       "the settings file is not valid JSON: line 1, column " + commaLeftOut},
      {"an array", write(R"([")" + data + R"("])"), "data", "",
       "settings file " + settings + " holds no JSON object; using defaults", "the settings file holds no JSON object"},
      {"a byte that is not UTF-8", write(names + R"(, "linkPage": "caf)" + "\xE9\"}"), "data", "",
       "settings file " + settings + " is not valid UTF-8 text; using defaults",
       "the settings file is not valid UTF-8 text"},
      {"one byte past 1 MB", write(names + "}" + std::string((1 << 20) - names.size(), ' ')), "data", "",
       "settings file " + settings + ": is 1048577 bytes, more than the 1048576 bytes this file can be; not read",
       "the settings file cannot be read"},
      {"a link loop",
       [&] {
         fs::create_directories((dir_ / kHomeSettingsFile).parent_path());
         fs::create_symlink("settings.json", dir_ / kHomeSettingsFile);
       },
       "data", "", "settings file " + settings + ": Too many levels of symbolic links; using defaults",
       "the settings file cannot be read"},
      {"a data folder that is a number", write(R"({"dataFolder": 7})"), "data", "",
       "settings file " + settings + R"(: "dataFolder" must be a text; ignored)",
       "the data folder setting is not a text"},
      {"DataFolder under a folder from the environment", write(R"({"DataFolder": ")" + data + R"("})"), "data", "env",
       unknown + R"("DataFolder")", "", " KESTROVANE_DATA_DIR=" + Quoted((dir_ / "env").string())},
  };
  for (const Case& c : cases) {
    for (const char* folder : {"home", "share", "data", "work", "env", "other"}) fs::remove_all(dir_ / folder);
    fs::create_directories(dir_ / "work");
    c.make();
    dir_.Write(c.folder + "/brovinta.pelgo", saved);
    auto before = Tree();
    // The note says which file, with "~" for the home folder, and that nothing of the account is lost.
    const std::string note = c.why.empty() ? "\"\""
                                           : "Saving is off: " + c.why +
                                                 " (~/.config/kestrovane/settings.json). Saved games are not "
                                                 "touched; saving comes back once the file is mended.";
    // A run on the account the file names finds the player there; one with saving off plays a throwaway account.
    const std::string player = c.playedIn == c.folder ? "Player: Ada" : "\"\"";
    const auto expectText = [](const char* path, const std::string& text) {
      return std::string("expect-text ") + path + " " + text;
    };
    const auto script = dir_.Write("steps.txt", Lines({
                                                    Click(first_scene_paths::kStartButton),
                                                    ExpectScene(title_paths::kScene),
                                                    Wait("0.1"),
                                                    expectText(title_paths::kSaveStatus, note),
                                                    expectText(title_paths::kPlayerName, player),
                                                }));
    const Result r = Run({"--headless", "--script", script.string()}, HomeFolders() + c.env);
    EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
    if (c.said.empty()) {
      EXPECT_EQ(r.err.find("settings file"), std::string::npos) << c.what << ": " << r.err;
    } else {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    }
    auto after = Tree();
    if (c.playedIn.empty()) {
      // Not a file anywhere was made or written: not the default folder, not the working folder, not the save.
      EXPECT_EQ(after, before) << c.what;
      continue;
    }
    // The run kept its log (and a new account's save) in its folder alone; the save it found is as it was.
    EXPECT_TRUE(after.count(c.playedIn + "/kestrovane.log")) << c.what;
    EXPECT_TRUE(after.count(c.playedIn + "/brovinta.pelgo")) << c.what;
    for (auto* tree : {&before, &after}) {
      std::erase_if(*tree, [&](const auto& entry) {
        return entry.first == c.playedIn || entry.first.starts_with(c.playedIn + "/");
      });
    }
    EXPECT_EQ(after, before) << c.what;
    EXPECT_EQ(ReadFile(dir_ / c.folder / "brovinta.pelgo"), saved) << c.what;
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
