// The data folder as the settings file gives it, seen from the outside: where the account goes, and that a setting
// the game refuses leaves the run without a data folder, saying so, touching no other folder in its place.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_fixture.h"
#include "core/title/title_scene_builders.h"

namespace {

using namespace binary_testing;

// Folders that end in a sequence drawn as one character: a red heart (U+2764 U+FE0F) and Scotland's flag (U+1F3F4,
// its tags, U+E007F), also as JSON writes it.
const std::string kHeart = "Saves \xE2\x9D\xA4\xEF\xB8\x8F";
const std::string kFlag =
    "Games \xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3"
    "\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0\x81\xBF";
const std::string kFlagInJson =
    R"(\uD83C\uDFF4\uDB40\uDC67\uDB40\uDC62\uDB40\uDC73\uDB40\uDC63\uDB40\uDC74\uDB40\uDC7F)";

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
  // The title's save line as a dump shows it (a quote and a line break written \" and \n): its text, empty when
  // it has none.
  static std::string TitleNote(const std::string& dump) {
    const std::string line = std::string(title_paths::kSaveStatus) + " [";
    std::size_t at = dump.starts_with(line) ? 0 : dump.find("\n" + line);
    if (at == std::string::npos) return "";
    at = dump.find("Text(\"", at);
    if (at == std::string::npos) return "";
    std::string note;
    for (std::size_t i = at + 6; i < dump.size() && dump[i] != '"' && dump[i] != '\n'; ++i) {
      if (dump[i] == '\\' && i + 1 < dump.size() && (dump[i + 1] == '"' || dump[i + 1] == 'n')) {
        note += dump[++i] == 'n' ? '\n' : '"';
      } else {
        note += dump[i];
      }
    }
    return note;
  }

  // One run of the table below: what stands at the settings file's path and in the environment, and what the run
  // must make of it.
  struct Case {
    const char* what;
    std::function<void()> make;  // what stands at the settings file's path
    std::string folder;          // the folder meant, which holds the player's save before the run
    std::string playedIn;        // the folder the run keeps its files in; empty: saving is off
    // What the title's note names (the settings file, a key, the variable), besides the reason, whose wording is
    // settings_test's; none: the title has no note.
    std::vector<std::string> named;
    // What stderr names about the settings (the file's path, a key, the variable); none: nothing of the file.
    std::vector<std::string> said;
    std::string env = "";
  };
  static constexpr const char* kFolders[] = {"home", "share", "data", "work", "env", "other", "x"};
  void Play(const Case& c, const std::string& saved) {
    namespace fs = std::filesystem;
    for (const char* folder : kFolders) fs::remove_all(dir_ / folder);
    fs::create_directories(dir_ / "work");
    c.make();
    dir_.Write(c.folder + "/brovinta.pelgo", saved);
    auto before = Tree();
    // A run on the account the file names finds the player there; one with saving off plays a throwaway account.
    const std::string player = c.playedIn == c.folder ? "Player: Ada" : "\"\"";
    const auto script =
        dir_.Write("steps.txt", Lines({
                                    Click(first_scene_paths::kStartButton),
                                    ExpectScene(title_paths::kScene),
                                    Wait("0.1"),
                                    std::string("expect-text ") + title_paths::kPlayerName + " " + player,
                                    "dump",
                                }));
    const Result r = Run({"--headless", "--script", script.string()}, HomeFolders() + c.env);
    EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
    if (c.said.empty()) {
      EXPECT_EQ(r.err.find("settings file"), std::string::npos) << c.what << ": " << r.err;
      EXPECT_EQ(r.err.find("KESTROVANE_DATA_DIR"), std::string::npos) << c.what << ": " << r.err;
    }
    for (const std::string& part : c.said) EXPECT_NE(r.err.find(part), std::string::npos) << c.what << ": " << r.err;
    // Saving off is said on the title, with what to mend; saving on leaves the line empty.
    const std::string note = TitleNote(r.out);
    EXPECT_EQ(note.empty(), !c.playedIn.empty()) << c.what << ": " << note;
    EXPECT_EQ(note.empty(), c.named.empty()) << c.what << ": " << note;
    for (const std::string& part : c.named) EXPECT_NE(note.find(part), std::string::npos) << c.what << ": " << note;
    auto after = Tree();
    if (c.playedIn.empty()) {
      // Not a file anywhere was made or written: not the default folder, not the working folder, not the save.
      EXPECT_EQ(after, before) << c.what;
      return;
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
};

TEST_F(DataFolderSettingTest, ADataFolderSettingHoldingANulTurnsSavingOffAndTouchesNoFolder) {
  // What the system would read of the value is dir_/data; the default folder is dir_/share/kestrovane.
  dir_.Write("config/kestrovane/settings.json",
             R"({"dataFolder": ")" + (dir_ / "data").string() + R"(\u0000/elsewhere"})");
  const auto script = TitleScript();
  const std::string ownFolders = OwnFolders();
  const Result r = Run({"--headless", "--script", script.string()}, ownFolders);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("\"dataFolder\" \"" + (dir_ / "data").string() + "\\x00/elsewhere\""), std::string::npos)
      << r.err;
  // The title's save line says that nothing is kept, and which file to mend.
  EXPECT_NE(TitleNote(r.out).find("kestrovane/settings.json"), std::string::npos) << r.out;
  // Neither folder was made or written: each would be another account's.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "share"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
}

// Where the settings file puts the account, seen from the outside. A file that names no folder (empty, white space, an
// empty dataFolder alone, an object of settings with no key of another name) keeps the default one, and "~/" is the
// home folder. Any other it cannot be sure of (refused whole, a key given twice, a key that spells the data folder
// otherwise in case, a key that is not a setting in a file with no dataFolder or an empty one, a path that is not
// absolute or breaks the edge rule of engine/settings.h) may have meant a folder that holds the player's save, and the
// default or the working folder in its place would be another account, new or old: nothing is kept, not a file anywhere
// is touched, and the title names the file and what is wrong in it, and the setting's name where a key spells it
// otherwise. A folder from the environment still stands over it.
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
  // The note names the file as the player knows it, from the home folder; stderr by its whole path.
  const std::string file = "~/.config/kestrovane/settings.json", path = "settings file " + settings;
  const std::string fromTheEnvironment = " KESTROVANE_DATA_DIR=" + Quoted((dir_ / "env").string());
  const Case cases[] = {
      {"an empty file", write(""), "share/kestrovane", "share/kestrovane", {}, {}},
      {"only white space", write(" \t\r\n\n"), "share/kestrovane", "share/kestrovane", {}, {}},
      {"white space after a byte order mark", write("\xEF\xBB\xBF \n"), "share/kestrovane", "share/kestrovane", {},
       {}},
      {"an empty data folder", write(R"({"dataFolder": ""})"), "share/kestrovane", "share/kestrovane", {}, {}},
      {"settings alone", write(R"({"timeServer": "127.0.0.1:9"})"), "share/kestrovane", "share/kestrovane", {}, {}},
      {"a folder under the home folder", write(R"({"dataFolder": "~/x"})"), "home/x", "home/x", {}, {}},
      {"two slashes after ~", write(R"({"dataFolder": "~//x"})"), "home/x", "home/x", {}, {}},
      {"~/.. to the home's parent", write(R"({"dataFolder": "~/../x"})"), "x", "x", {}, {}},
      {"a no-break space inside the folder", write(R"({"dataFolder": "~/x\u00a0y"})"), "home/x\xC2\xA0y",
       "home/x\xC2\xA0y", {}, {}},
      // Beside a dataFolder key that names a folder, a key that is not a setting is only said on stderr; one that
      // spells dataFolder with other separators, with the setting's name.
      {"a key that is not a setting beside dataFolder", write(names + R"(, "theme": "dark"})"), "data", "data", {},
       {path, R"("theme")"}},
      {"data_folder beside dataFolder", write(names + R"(, "data_folder": ")" + (dir_ / "other").string() + R"("})"),
       "data", "data", {}, {path, R"("data_folder"; the data folder's setting is "dataFolder")"}},
      // Without one, or beside an empty one, any such key turns saving off, the note naming it.
      {"a key that is not a setting beside an empty dataFolder",
       write(R"({"dataFolder": "", "dataDir": ")" + data + R"("})"), "data", "", {file, R"("dataDir")"},
       {path, R"("dataDir")"}},
      {"data_folder beside an empty dataFolder", write(R"({"dataFolder": "", "data_folder": ")" + data + R"("})"),
       "data", "", {file, R"("data_folder")", R"("dataFolder")"}, {path, R"("data_folder")"}},
      {"data_folder", write(R"({"data_folder": ")" + data + R"("})"), "data", "",
       {file, R"("data_folder")", R"("dataFolder")"}, {path, R"("data_folder")"}},
      {"dataFolder with a space inside the quotes", write(R"({"dataFolder ": ")" + data + R"("})"), "data", "",
       {file, R"("dataFolder ")", R"("dataFolder")"}, {path, R"("dataFolder ")"}},
      {"Data-Folder", write(R"({"Data-Folder": ")" + data + R"("})"), "data", "",
       {file, R"("Data-Folder")", R"("dataFolder")"}, {path, R"("Data-Folder")"}},
      {"dataDir", write(R"({"dataDir": ")" + data + R"("})"), "data", "", {file, R"("dataDir")"},
       {path, R"("dataDir")"}},
      {"a look-alike letter", write("{\"d\xD0\xB0taFolder\": \"" + data + "\"}"), "data", "",
       {file, "\"d\xD0\xB0taFolder\""}, {path, "\"d\xD0\xB0taFolder\""}},
      {"timeserver alone", write(R"({"timeserver": "127.0.0.1:9"})"), "share/kestrovane", "",
       {file, R"("timeserver")"}, {path, R"("timeserver")"}},
      {"keys that are not settings, counted", write(R"({"theme": "dark", "dataDir": ")" + data + R"(", "x": 1})"),
       "data", "", {file, R"("theme")", "3"}, {path, R"("theme", "dataDir", "x")"}},
      {"DataFolder", write(R"({"DataFolder": ")" + data + R"("})"), "data", "", {file, R"("DataFolder")"},
       {path, R"("DataFolder")"}},
      {"datafolder", write(R"({"datafolder": ")" + data + R"("})"), "data", "", {file, R"("datafolder")"},
       {path, R"("datafolder")"}},
      {"DataFolder beside dataFolder", write(names + R"(, "DataFolder": ")" + (dir_ / "other").string() + R"("})"),
       "data", "", {file, R"("DataFolder")"}, {path, R"("DataFolder")"}},
      // The folder the last of two values names (the one a plain read took) is not touched either.
      {"dataFolder given twice", write(R"({"dataFolder": ")" + (dir_ / "other").string() + R"(", )" + names.substr(1) +
                                       "}"),
       "data", "", {file, R"("dataFolder")"}, {path, R"("dataFolder")"}},
      {"timeServer given twice", write(names + R"(, "timeServer": "a", "timeServer": "b"})"), "data", "",
       {file, R"("timeServer")"}, {path, R"("timeServer")"}},
      {"a folder that is not an absolute path", write(R"({"dataFolder": "x"})"), "work/x", "", {file},
       {path, R"("dataFolder" "x")"}},
      {"a space after the folder", write(R"({"dataFolder": ")" + data + R"( "})"), "data", "", {file},
       {path, R"("dataFolder" ")" + data + R"( ")"}},
      {"a space before the folder", write(R"({"dataFolder": " )" + data + R"("})"), "data", "", {file},
       {path, R"("dataFolder" " )" + data + R"(")"}},
      {"a tab after the folder", write(R"({"dataFolder": ")" + data + R"(\t"})"), "data", "", {file},
       {path, R"("dataFolder" ")" + data + R"(\x09")"}},
      {"a no-break space after the folder", write(R"({"dataFolder": ")" + data + R"(\u00a0"})"), "data", "", {file},
       {path, R"("dataFolder" ")" + data + "\xC2\xA0\""}},
      {"a zero-width space before the folder", write(R"({"dataFolder": "\u200b)" + data + R"("})"), "data", "",
       {file}, {path, "\"dataFolder\" \"\xE2\x80\x8B" + data + "\""}},
      // Closing slashes after such a character make the same folder; other characters that draw nothing are refused
      // as the spaces are.
      {"a space before a closing slash", write(names.substr(0, names.size() - 1) + R"( /"})"), "data", "", {file},
       {path, R"("dataFolder" ")" + data + R"( /")"}},
      {"a no-break space before a closing /.", write(names.substr(0, names.size() - 1) + R"(\u00a0/."})"), "data",
       "", {file}, {path, R"("dataFolder" ")" + data + "\xC2\xA0/.\""}},
      {"a zero-width space before two closing slashes", write(names.substr(0, names.size() - 1) + R"(\u200b//"})"),
       "data", "", {file}, {path, R"("dataFolder" ")" + data + "\xE2\x80\x8B//\""}},
      {"a left-to-right mark after the folder", write(names.substr(0, names.size() - 1) + R"(\u200e"})"), "data", "",
       {file}, {path, R"("dataFolder" ")" + data + "\xE2\x80\x8E\""}},
      {"a tag space after the folder", write(names.substr(0, names.size() - 1) + R"(\uDB40\uDC20"})"), "data", "",
       {file}, {path, R"("dataFolder" ")" + data + "\xF3\xA0\x80\xA0\""}},
      {"a soft hyphen before the folder", write(R"({"dataFolder": "\u00ad)" + data + R"("})"), "data", "", {file},
       {path, "\"dataFolder\" \"\xC2\xAD" + data + "\""}},
      // A sequence drawn as one character ends the folder as its base does; a selector after a letter is refused.
      {"a red heart after the folder", write(R"({"dataFolder": "~/Saves \u2764\ufe0f"})"), "home/" + kHeart,
       "home/" + kHeart, {}, {}},
      {"a flag before a closing slash", write(R"({"dataFolder": "~/Games )" + kFlagInJson + R"(/"})"), "home/" + kFlag,
       "home/" + kFlag, {}, {}},
      {"a variation selector after the folder", write(names.substr(0, names.size() - 1) + R"(\ufe0f"})"), "data", "",
       {file}, {path, R"("dataFolder" ")" + data + "\xEF\xB8\x8F\""}},
      {"closing slashes after the folder", write(R"({"dataFolder": "~/x//./"})"), "home/x", "home/x", {}, {}},
      {"a trailing comma", write("{\n  \"dataFolder\": \"" + data + "\",\n}\n"), "data", "", {file}, {path}},
      {"a comma left out", write(names + R"( "linkPage": "x"})"), "data", "", {file}, {path}},
      {"an array", write(R"([")" + data + R"("])"), "data", "", {file}, {path}},
      {"a byte that is not UTF-8", write(names + R"(, "linkPage": "caf)" + "\xE9\"}"), "data", "", {file}, {path}},
      {"one byte past 1 MB", write(names + "}" + std::string((1 << 20) - names.size(), ' ')), "data", "", {file},
       {path}},
      {"a link loop",
       [&] {
         fs::create_directories((dir_ / kHomeSettingsFile).parent_path());
         fs::create_symlink("settings.json", dir_ / kHomeSettingsFile);
       },
       "data", "", {file}, {path}},
      {"a data folder that is a number", write(R"({"dataFolder": 7})"), "data", "", {file},
       {path + R"(: "dataFolder")"}},
      // A usable folder from the environment stands over every refusal of the file's.
      {"DataFolder under a folder from the environment", write(R"({"DataFolder": ")" + data + R"("})"), "data", "env",
       {}, {path, R"("DataFolder")"}, fromTheEnvironment},
      {"data_folder under a folder from the environment", write(R"({"data_folder": ")" + data + R"("})"), "data",
       "env", {}, {path, R"("data_folder")"}, fromTheEnvironment},
      {"dataFolder twice under a folder from the environment",
       write(R"({"dataFolder": ")" + (dir_ / "other").string() + R"(", )" + names.substr(1) + "}"), "data", "env", {},
       {path}, fromTheEnvironment},
  };
  for (const Case& c : cases) Play(c, saved);
}

// KESTROVANE_DATA_DIR follows the file's rules for a path (engine/settings.h): "~" and "~/..." are the home folder, any
// other path that is not absolute, or one that breaks the edge rule, turns saving off, whatever the settings file names
// (here, the folder that holds the save) and whatever folder the game was started from: nothing anywhere is touched,
// and the title's note names the variable, not the file.
TEST_F(DataFolderSettingTest, TheDataFolderVariableFollowsTheFilesRulesOrTurnsSavingOffTouchingNothing) {
  SaveAccountPastTheTutorial();
  const std::string saved = ReadFile(dir_ / "data" / "brovinta.pelgo");
  ASSERT_FALSE(saved.empty());
  const std::string data = (dir_ / "data").string();
  const auto write = [&](const std::string& content) {
    return [&, content] { dir_.Write(kHomeSettingsFile, content); };
  };
  const auto noFile = [] {};
  const auto variable = [](const std::string& value) { return " KESTROVANE_DATA_DIR=" + Quoted(value); };
  const std::string namesData = R"({"dataFolder": ")" + data + R"("})";
  const std::string said = "KESTROVANE_DATA_DIR";
  const Case cases[] = {
      {"~/x", noFile, "home/x", "home/x", {}, {}, variable("~/x")},
      {"~//x", noFile, "home/x", "home/x", {}, {}, variable("~//x")},
      {"~ over a file that names another folder", write(namesData), "home", "home", {}, {}, variable("~")},
      {"a relative folder over a file that names one", write(namesData), "data", "", {said},
       {said, R"("x")"}, variable("x")},
      {"a relative folder with no file, started where it would be", noFile, "work/x", "", {said}, {said, R"("x")"},
       variable("x")},
      {"./x with no file: not the default folder", noFile, "share/kestrovane", "", {said}, {said, R"("./x")"},
       variable("./x")},
      {"~ada/x", write(namesData), "data", "", {said}, {said, R"("~ada/x")"}, variable("~ada/x")},
      {"a space after the folder", write(namesData), "data", "", {said}, {said, R"(")" + data + R"( ")"},
       variable(data + " ")},
      {"a space before the folder", write(namesData), "data", "", {said}, {said, R"(" )" + data + R"(")"},
       variable(" " + data)},
      {"a no-break space after the folder", write(namesData), "data", "", {said}, {said, data + "\xC2\xA0\""},
       variable(data + "\xC2\xA0")},
      {"a byte order mark before the folder", write(namesData), "data", "", {said}, {said, "\"\xEF\xBB\xBF" + data},
       variable("\xEF\xBB\xBF" + data)},
      {"a space before a closing slash", write(namesData), "data", "", {said}, {said, R"(")" + data + R"( /")"},
       variable(data + " /")},
      {"a right-to-left mark after the folder", write(namesData), "data", "", {said},
       {said, data + "\xE2\x80\x8F\""}, variable(data + "\xE2\x80\x8F")},
      {"a tag space before a closing /.", write(namesData), "data", "", {said}, {said, data + "\xF3\xA0\x80\xA0/.\""},
       variable(data + "\xF3\xA0\x80\xA0/.")},
      {"a red heart before a closing slash", noFile, "home/" + kHeart, "home/" + kHeart, {}, {},
       variable("~/" + kHeart + "/")},
      {"a flag over a file that names another folder", write(namesData), "home/" + kFlag, "home/" + kFlag, {}, {},
       variable("~/" + kFlag)},
      {"a variation selector after the folder", write(namesData), "data", "", {said}, {said, data + "\xEF\xB8\x8F\""},
       variable(data + "\xEF\xB8\x8F")},
      {"closing slashes after the folder", write(namesData), "home/x", "home/x", {}, {}, variable("~/x/./")},
      // The variable, not the refused file, is what the note names.
      {"a relative folder over a refused file", write(R"({"data_folder": ")" + data + R"("})"), "data", "", {said},
       {said, R"("x")"}, variable("x")},
  };
  for (const Case& c : cases) {
    Play(c, saved);
    if (!c.playedIn.empty()) continue;
    // Saving off for the variable says nothing of the settings file.
    const std::string note = TitleNote(ReadFile(dir_ / "out.txt"));
    EXPECT_EQ(note.find("settings.json"), std::string::npos) << c.what << ": " << note;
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
    EXPECT_NE(TitleNote(played.out).find("kestrovane/settings.json"), std::string::npos) << tmp << ": " << played.out;
    const Result gallery =
        Run({"--gallery", (dir_ / "gallery").string(), "--save", (dir_ / "no-save").string()}, OwnFolders() + tmpdir);
    EXPECT_EQ(gallery.code, 2) << tmp << ": " << gallery.err;
    EXPECT_NE(gallery.err.find("cannot read save"), std::string::npos) << tmp << ": " << gallery.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

}  // namespace
