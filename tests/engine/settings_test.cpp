#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

namespace engine {
namespace {

using testing_support::EncodeUtf8;

// The edge rule's words (engine/settings.h): the log says them after the value, a refusal after what it is about.
const std::string kAtAnEdge =
    "begins with a space or an invisible character, or ends with one before any closing slash";
const std::string kSpaceAtAnEdge = "the data folder setting " + kAtAnEdge;
const std::string kNotAbsolute = "the data folder setting is not an absolute path";

// Gives each test a home and XDG folders of its own and no settings variables; puts everything back after.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.UnsetSettings();
    env_.Set("HOME", (dir_.path() / "home").string());
    env_.Set("XDG_CONFIG_HOME", (dir_.path() / "config").string());
    env_.Set("XDG_DATA_HOME", (dir_.path() / "data").string());
  }
  void TearDown() override {
    env_.Restore();
    ReloadSettings();
  }
  void WriteSettingsFile(const std::string& content) { dir_.Write("config/kestrovane/settings.json", content); }

  // A settings file and what it must make of the data folder.
  struct FileCase {
    std::string file;
    std::string folder;   // the data folder in force; empty when refused
    std::string refused;  // why it was refused
    std::string logged;   // what the log says; empty: not a line
  };
  // Loads each file in turn: its data folder, its refusal naming the file, and its log, which never shows a secret.
  void ExpectFolders(const std::vector<FileCase>& cases) {
    for (const auto& c : cases) {
      WriteSettingsFile(c.file);
      LogCapture log;
      const Settings s = LoadSettings();
      EXPECT_EQ(s.dataFolder, c.folder) << c.file;
      EXPECT_EQ(s.dataFolderRefusal.reason, c.refused) << c.file;
      EXPECT_EQ(s.dataFolderRefusal.file, c.refused.empty() ? "" : SettingsFilePath()) << c.file;
      EXPECT_EQ(s.dataFolderRefusal.variable, "") << c.file;
      if (c.logged.empty()) {
        EXPECT_TRUE(log.Lines().empty()) << c.file << ": " << log.Lines().front().text;
      } else {
        EXPECT_TRUE(log.HasError(c.logged)) << c.file;
      }
      if (!c.refused.empty()) {
        EXPECT_TRUE(log.HasError("nothing is saved in this run: " + c.refused)) << c.file;
      }
      for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
    }
  }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
};

TEST_F(SettingsTest, DefaultsWithoutFileOrVariables) {
  Settings s = LoadSettings();
  EXPECT_EQ(s.timeServer, "pool.ntp.org");
  EXPECT_EQ(s.dataFolder, (dir_.path() / "data" / "kestrovane").string());
  EXPECT_EQ(s.gameServer, "");
  EXPECT_EQ(s.envelopeKey, "");
  EXPECT_EQ(s.linkPage, "");
  EXPECT_EQ(SettingsFilePath(), (dir_.path() / "config" / "kestrovane" / "settings.json").string());
}

TEST_F(SettingsTest, XdgFoldersFallBackToTheHomeFolder) {
  for (const char* value : {"", "relative/path"}) {
    env_.Set("XDG_CONFIG_HOME", value);
    env_.Set("XDG_DATA_HOME", value);
    EXPECT_EQ(LoadSettings().dataFolder, (dir_.path() / "home" / ".local/share/kestrovane").string()) << value;
    EXPECT_EQ(SettingsFilePath(), (dir_.path() / "home" / ".config/kestrovane/settings.json").string()) << value;
  }
}

TEST_F(SettingsTest, FileValuesThenEnvironmentOverrides) {
  WriteSettingsFile(R"({"gameServer": "https://game.example", "envelopeKey": "0123456789abcdef",
                        "timeServer": "time.example:1123", "linkPage": "https://makers.example",
                        "dataFolder": "/srv/kestrovane"})");
  Settings s = LoadSettings();
  EXPECT_EQ(s.gameServer, "https://game.example");
  EXPECT_EQ(s.envelopeKey, "0123456789abcdef");
  EXPECT_EQ(s.timeServer, "time.example:1123");
  EXPECT_EQ(s.linkPage, "https://makers.example");
  EXPECT_EQ(s.dataFolder, "/srv/kestrovane");

  env_.Set("KESTROVANE_GAME_SERVER", "http://127.0.0.1:8080");
  env_.Set("KESTROVANE_ENVELOPE_KEY", "fedcba9876543210");
  env_.Set("KESTROVANE_TIME_SERVER", "127.0.0.1:11123");
  env_.Set("KESTROVANE_LINK_PAGE", "https://other.example");
  env_.Set("KESTROVANE_DATA_DIR", "/tmp/elsewhere");
  s = LoadSettings();
  EXPECT_EQ(s.gameServer, "http://127.0.0.1:8080");
  EXPECT_EQ(s.envelopeKey, "fedcba9876543210");
  EXPECT_EQ(s.timeServer, "127.0.0.1:11123");
  EXPECT_EQ(s.TimeServerEndpoint(), (HostPort{"127.0.0.1", 11123}));
  EXPECT_EQ(s.linkPage, "https://other.example");
  EXPECT_EQ(s.dataFolder, "/tmp/elsewhere");
}

TEST_F(SettingsTest, BadFilesAndValuesAreLoggedAndKeepDefaults) {
  const std::string goodTime = R"({"timeServer": "time.example"})";
  const std::string defaultFolder = (dir_.path() / "data" / "kestrovane").string();
  const char* const notUtf8 = "the settings file is not valid UTF-8 text";
  struct Case {
    std::string file;
    const char* logged;
    // A file refused whole leaves no data folder (it may have named one): why. A refused value keeps the default.
    const char* folderRefused = "";
  } cases[] = {
      {"{not json", "settings.json is not valid JSON: line 1, column 3; using defaults",
       "the settings file is not valid JSON: line 1, column 3"},
      {"[1, 2]", "settings.json holds no JSON object; using defaults", "the settings file holds no JSON object"},
      {R"({"timeServer": 123})", "\"timeServer\" must be a text"},
      {R"({"timeServer": "host:99999"})", "is not host or host:port"},
      // Bytes that are no text at all, in a value or around the object, are said as such, not as bad JSON.
      {"{\"timeServer\": \"time\xE9.example\"}", " is not valid UTF-8 text; using defaults", notUtf8},
      {goodTime + "\x80", " is not valid UTF-8 text; using defaults", notUtf8},
      {"{\"timeServer\": \"time\xED\xA0\x80.example\"}", " is not valid UTF-8 text", notUtf8},  // a surrogate's bytes
      {"{\"timeServer\": \"time\xC0\xAE.example\"}", " is not valid UTF-8 text", notUtf8},      // an overlong "."
      {"{\"timeServer\": \"time.exampl\xE2\x82", " is not valid UTF-8 text", notUtf8},          // cut inside a character
      // Larger than any settings file: refused before it is read, however good what it starts with.
      {goodTime + std::string(1 << 20, ' '),
       "settings.json: is 1048606 bytes, more than the 1048576 bytes this file can be; not read; using defaults",
       "the settings file cannot be read"},
      // A data folder that is no text names no folder the default could stand for.
      {R"({"dataFolder": 7})", "\"dataFolder\" must be a text; ignored", "the data folder setting is not a text"},
      // A key given twice is refused as bad JSON is: neither of its values is taken, nor any other.
      {R"({"timeServer": "time.example", "timeServer": "other.example"})",
       "settings.json gives \"timeServer\" twice; using defaults", "the settings file gives \"timeServer\" twice"},
  };
  for (const auto& c : cases) {
    WriteSettingsFile(c.file);
    LogCapture log;
    Settings s = LoadSettings();
    EXPECT_EQ(s.timeServer, "pool.ntp.org") << c.logged << " from " << c.file.substr(0, 80);
    EXPECT_TRUE(log.HasError(c.logged)) << c.logged << " from " << c.file.substr(0, 80);
    EXPECT_EQ(s.dataFolderRefusal.reason, c.folderRefused) << c.file.substr(0, 80);
    EXPECT_EQ(s.dataFolder, *c.folderRefused ? "" : defaultFolder) << c.file.substr(0, 80);
    // The title names the file whose content is why.
    EXPECT_EQ(s.dataFolderRefusal.file, *c.folderRefused ? SettingsFilePath() : "") << c.file.substr(0, 80);
  }
  // An empty data folder setting alone is no refusal: the default folder holds.
  WriteSettingsFile(R"({"dataFolder": ""})");
  EXPECT_EQ(LoadSettings().dataFolder, defaultFolder);
  // Over a refused file, a folder from the environment stands.
  WriteSettingsFile("{not json");
  env_.Set("KESTROVANE_DATA_DIR", "/tmp/elsewhere");
  EXPECT_EQ(LoadSettings().dataFolder, "/tmp/elsewhere");
  EXPECT_EQ(LoadSettings().dataFolderRefusal.reason, "");
  env_.Unset("KESTROVANE_DATA_DIR");
  // Text in other scripts is UTF-8 too, and a file of the largest size is read.
  WriteSettingsFile(R"({"linkPage": "https://example.org/\u00e9t\u00e9", "contactEmail": "\u00e9\u4e2d\ud83d\ude00",)"
                    R"( "channelLinkOne": "https://example.org/ét€😀"})");
  EXPECT_EQ(LoadSettings().channelLinkOne, "https://example.org/ét€😀");
  WriteSettingsFile(goodTime + std::string((1 << 20) - goodTime.size(), ' '));
  EXPECT_EQ(LoadSettings().timeServer, "time.example");
  // A time server longer than a host name can be.
  WriteSettingsFile(R"({"timeServer": ")" + std::string(254, 'a') + R"("})");
  EXPECT_EQ(LoadSettings().timeServer, "pool.ntp.org");
  // One of any length: the refusal shows only its start.
  {
    WriteSettingsFile(R"({"timeServer": ")" + std::string(5000, 'a') + R"("})");
    LogCapture log;
    EXPECT_EQ(LoadSettings().timeServer, "pool.ntp.org");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "the time server \"" + std::string(64, 'a') +
                                   "...\" (5000 bytes) is not host or host:port; using pool.ntp.org");
  }
  WriteSettingsFile(R"({"timeServer": ")" + std::string(253, 'a') + R"("})");
  EXPECT_EQ(LoadSettings().timeServer, std::string(253, 'a'));
}

// What the file holds beside its values. White space alone names no folder: as no file. A key that is not a
// setting is named, never its value, and ignored in a file whose "dataFolder" names a folder; in one that has none,
// or an empty one, it refuses the data folder, the note naming the first such key and how many there are, or the
// first that spells "dataFolder" with other separators, and the setting's name. One that spells the data folder
// otherwise in case alone refuses it, even beside "dataFolder", since which was meant cannot be known. A key given
// twice refuses the file whole. And a file that is not valid JSON says where, as an editor counts.
TEST_F(SettingsTest, TheFilesKeysAndItsJsonDecideWhetherItsDataFolderHolds) {
  const std::string defaultFolder = (dir_.path() / "data" / "kestrovane").string();
  const auto misnamed = [](const std::string& key) {
    return "the settings file names the data folder as \"" + key + "\"; the setting is \"dataFolder\"";
  };
  const std::string unknown = "settings.json: these keys are not settings and are ignored: ";
  const auto notASetting = [](const std::string& shown) {
    return "the settings file holds " + shown + ", which is not a setting";
  };
  const auto notSettings = [](int count, const std::string& first) {
    return "the settings file holds " + std::to_string(count) + " keys that are not settings, the first " + first;
  };
  const auto twice = [](const std::string& key) { return "the settings file gives \"" + key + "\" twice"; };
  const std::string longKeyShown = "\"" + std::string(64, 'k') + "...\" (100 bytes)";
  // A shown key is cut by what is shown: a control byte takes four, and its escape is never split.
  std::string controlKey, controlKeyShown = "\"";
  for (int i = 0; i < 64; ++i) controlKey += "\\u0001";
  for (int i = 0; i < 16; ++i) controlKeyShown += "\\x01";
  controlKeyShown += "...\" (64 bytes)";
  const std::string escapeAtTheCutShown = "\"" + std::string(62, 'k') + "...\" (65 bytes)";
  const std::string bom = "\xEF\xBB\xBF";
  ExpectFolders({
      {"", defaultFolder, "", ""},
      {" \t\r\n \n", defaultFolder, "", ""},
      {bom, defaultFolder, "", ""},
      {bom + "\r\n", defaultFolder, "", ""},
      {bom + R"({"dataFolder": "/srv/kestrovane"})", "/srv/kestrovane", "", ""},
      {R"({"DataFolder": "/srv/kestrovane"})", "", misnamed("DataFolder"), unknown + R"("DataFolder")"},
      {R"({"datafolder": "/srv/kestrovane"})", "", misnamed("datafolder"), unknown + R"("datafolder")"},
      {R"({"KESTROVANE_DATA_DIR": "/srv/kestrovane"})", "", misnamed("KESTROVANE_DATA_DIR"),
       unknown + R"("KESTROVANE_DATA_DIR")"},
      {R"({"Kestrovane_Data_Dir": "/srv/kestrovane"})", "", misnamed("Kestrovane_Data_Dir"),
       unknown + R"("Kestrovane_Data_Dir")"},
      {R"({"dataFolder": "/srv/kestrovane", "DataFolder": "/srv/other"})", "", misnamed("DataFolder"),
       unknown + R"("DataFolder")"},
      // One that spells it with other separators names the setting too, but beside a "dataFolder" that names a
      // folder it refuses nothing: the log says which key is the setting.
      {R"({"data_folder": "/srv/kestrovane"})", "", misnamed("data_folder"), unknown + R"("data_folder")"},
      {R"({"Data-Folder": "/srv/kestrovane"})", "", misnamed("Data-Folder"), unknown + R"("Data-Folder")"},
      {R"({"DATA FOLDER": "/srv/kestrovane"})", "", misnamed("DATA FOLDER"), unknown + R"("DATA FOLDER")"},
      {R"({"dataFolder ": "/srv/kestrovane"})", "", misnamed("dataFolder "), unknown + R"("dataFolder ")"},
      {R"({"theme": "dark", "data_folder": "/srv/kestrovane"})", "", misnamed("data_folder"),
       unknown + R"("theme", "data_folder")"},
      {R"({"dataFolder": "/srv/kestrovane", "data_folder": "/srv/other"})", "/srv/kestrovane", "",
       unknown + R"("data_folder"; the data folder's setting is "dataFolder")"},
      {R"({"dataFolder": "/srv/kestrovane", "theme": "dark", "DATA FOLDER": "/srv/other"})", "/srv/kestrovane", "",
       unknown + R"("theme", "DATA FOLDER"; the data folder's setting is "dataFolder")"},
      // A "dataFolder" that names none of its own keeps its reason.
      {R"({"dataFolder": "kvsave", "data_folder": "/srv/other"})", "", kNotAbsolute,
       unknown + R"("data_folder"; the data folder's setting is "dataFolder")"},
      // Other settings' variables and keys of no setting at all are only named; a secret's value is never shown.
      {R"({"KESTROVANE_TIME_SERVER": "time.example", "theme": "dark", "EnvelopeKey": "s3cret-0123456789",)"
       R"( "dataFolder": "/srv/kestrovane"})",
       "/srv/kestrovane", "", unknown + R"("KESTROVANE_TIME_SERVER", "theme", "EnvelopeKey")"},
      // Without one, or beside an empty one, a key that is not a setting may be the data folder's, misspelt: the
      // note names the first.
      {R"({"dataDir": "/srv/kestrovane"})", "", notASetting(R"("dataDir")"), unknown + R"("dataDir")"},
      {R"({"dataFolder": "", "dataDir": "/srv/kestrovane"})", "", notASetting(R"("dataDir")"),
       unknown + R"("dataDir")"},
      {R"({"dataDir": "/srv/kestrovane", "dataFolder": ""})", "", notASetting(R"("dataDir")"),
       unknown + R"("dataDir")"},
      {R"({"dataFolder": "", "data_folder": "/srv/kestrovane"})", "", misnamed("data_folder"),
       unknown + R"("data_folder")"},
      // A Cyrillic "а" in place of the Latin one: no case look-alike, but no setting either.
      {R"({"d\u0430taFolder": "/srv/kestrovane"})", "", notASetting("\"d\xD0\xB0taFolder\""),
       unknown + "\"d\xD0\xB0taFolder\""},
      {R"({"timeserver": "time.example"})", "", notASetting(R"("timeserver")"), unknown + R"("timeserver")"},
      {R"({"timeServer": "time.example", "theme": "dark", "linkPage": "x", "dataDir": "/srv/kestrovane"})", "",
       notSettings(2, R"("theme")"), unknown + R"("theme", "dataDir")"},
      // A key is shown as the log shows a value: control bytes written out, a long one cut.
      {R"({"bad\u001bkey": 1, ")" + std::string(100, 'k') + R"(": 2})", "", notSettings(2, R"("bad\x1Bkey")"),
       unknown + R"("bad\x1Bkey", )" + longKeyShown},
      {R"({")" + std::string(100, 'k') + R"(": 2})", "", notASetting(longKeyShown), unknown + longKeyShown},
      {R"({")" + controlKey + R"(": 2})", "", notASetting(controlKeyShown), unknown + controlKeyShown},
      {R"({")" + std::string(62, 'k') + R"(\u001bkk": 2})", "", notASetting(escapeAtTheCutShown),
       unknown + escapeAtTheCutShown},
      // A look-alike of the data folder's key says so, before any other key.
      {R"({"theme": "dark", "DataFolder": "/srv/kestrovane"})", "", misnamed("DataFolder"),
       unknown + R"("theme", "DataFolder")"},
      // An object of settings alone, or none, names no folder: the default one holds.
      {"{}", defaultFolder, "", ""},
      {R"({"timeServer": "time.example"})", defaultFolder, "", ""},
      // A key given twice refuses the file whole, in any object, the same value twice too.
      {R"({"dataFolder": "/srv/kestrovane", "dataFolder": "/srv/other"})", "", twice("dataFolder"),
       R"(settings.json gives "dataFolder" twice; using defaults)"},
      {R"({"dataFolder": "/srv/kestrovane", "dataFolder": "/srv/kestrovane"})", "", twice("dataFolder"),
       R"(gives "dataFolder" twice)"},
      {R"({"dataFolder": "/srv/kestrovane", "theme": {"a": 1, "b": [{"c": 2, "c": 3}]}})", "", twice("c"),
       R"(gives "c" twice)"},
      {R"({"dataFolder": "/srv/kestrovane", "theme": {"a": 1}, "b": {"a": 2}})", "/srv/kestrovane", "",
       unknown + R"("theme", "b")"},
      // A fault of the JSON after it is said first: the file is no JSON at all.
      {R"({"dataFolder": "/srv/kestrovane", "dataFolder": "/srv/other",})", "",
       "the settings file is not valid JSON: line 1, column 62", "is not valid JSON: line 1, column 62"},
      {"{\n  \"dataFolder\": \"/srv/kestrovane\",\n}\n", "", "the settings file is not valid JSON: line 3, column 1",
       "settings.json is not valid JSON: line 3, column 1; using defaults"},
      // The mark before the text is no column; a character is one, however many bytes it takes.
      {bom + "{,}", "", "the settings file is not valid JSON: line 1, column 2", "is not valid JSON: line 1, column 2"},
      {"{\"linkPage\": \"été\" x}", "", "the settings file is not valid JSON: line 1, column 20",
       "is not valid JSON: line 1, column 20"},
      // Cut short: the place after its last character.
      {R"({"dataFolder": "/srv/kestrovane")", "", "the settings file is not valid JSON: line 1, column 33",
       "is not valid JSON: line 1, column 33"},
      {R"(["/srv/kestrovane"])", "", "the settings file holds no JSON object", "settings.json holds no JSON object"},
      {R"("/srv/kestrovane")", "", "the settings file holds no JSON object", "settings.json holds no JSON object"},
      {R"({"timeServer": 1e999})", "", "the settings file holds a number too large to read",
       "settings.json holds a number too large to read; using defaults"},
  });
}

// The file's data folder by the rules of engine/settings.h: "~", under "~/" or absolute, with its edges judged
// before the path is.
TEST_F(SettingsTest, TheFilesDataFolderIsTheHomeFolderOrAbsoluteWithNoInvisibleEdge) {
  const std::string home = (dir_.path() / "home").string();
  const std::string defaultFolder = (dir_.path() / "data" / "kestrovane").string();
  const auto atAnEdge = [](const std::string& shown) { return shown + " " + kAtAnEdge; };
  ExpectFolders({
      {R"({"dataFolder": "~/kvsave"})", home + "/kvsave", "", ""},
      {R"({"dataFolder": "~"})", home, "", ""},
      // The slashes after "~" are one: the home folder's, never the root's; a ".." stays as written.
      {R"({"dataFolder": "~//kvsave"})", home + "/kvsave", "", ""},
      {R"({"dataFolder": "~///kvsave/x"})", home + "/kvsave/x", "", ""},
      {R"({"dataFolder": "~/"})", home, "", ""},
      {R"({"dataFolder": "~//"})", home, "", ""},
      {R"({"dataFolder": "~/../kvsave"})", home + "/../kvsave", "", ""},
      // A space or a tab at either end: another folder beside the meant one. Said before the path is judged.
      {R"({"dataFolder": "/srv/kestrovane "})", "", kSpaceAtAnEdge,
       R"(settings.json: "dataFolder" )" + atAnEdge(R"("/srv/kestrovane ")")},
      {R"({"dataFolder": " /srv/kestrovane"})", "", kSpaceAtAnEdge, atAnEdge(R"(" /srv/kestrovane")")},
      {R"({"dataFolder": "\t/srv/kestrovane"})", "", kSpaceAtAnEdge, atAnEdge(R"("\x09/srv/kestrovane")")},
      {R"({"dataFolder": "/srv/kestrovane\t"})", "", kSpaceAtAnEdge, atAnEdge(R"("/srv/kestrovane\x09")")},
      {R"({"dataFolder": "~/kvsave "})", "", kSpaceAtAnEdge, atAnEdge(R"("~/kvsave ")")},
      {R"({"dataFolder": " kvsave"})", "", kSpaceAtAnEdge, atAnEdge(R"(" kvsave")")},
      {R"({"dataFolder": " "})", "", kSpaceAtAnEdge, atAnEdge(R"(" ")")},
      // Closing slashes and "/." are no end of a name: the folder made is the one before them. The log shows the
      // value whole.
      {R"({"dataFolder": "/srv/kestrovane /"})", "", kSpaceAtAnEdge, atAnEdge(R"("/srv/kestrovane /")")},
      {R"({"dataFolder": "/srv/kestrovane\u00a0/."})", "", kSpaceAtAnEdge,
       atAnEdge("\"/srv/kestrovane\xC2\xA0/.\"")},
      {R"({"dataFolder": "/srv/kestrovane\u200b//"})", "", kSpaceAtAnEdge,
       atAnEdge("\"/srv/kestrovane\xE2\x80\x8B//\"")},
      {R"({"dataFolder": "~/kvsave\t/.//./"})", "", kSpaceAtAnEdge, atAnEdge(R"("~/kvsave\x09/.//./")")},
      {R"({"dataFolder": "/srv/kestrovane/./"})", "/srv/kestrovane/./", "", ""},
      // A ".." is a name, judged as one; the root has no name left to end.
      {R"({"dataFolder": "/srv/kestrovane/.."})", "/srv/kestrovane/..", "", ""},
      {R"({"dataFolder": "/srv/kestrovane /.."})", "/srv/kestrovane /..", "", ""},
      {R"({"dataFolder": "/"})", "/", "", ""},
      {R"({"dataFolder": "//"})", "//", "", ""},
      {R"({"dataFolder": "/."})", "/.", "", ""},
      {R"({"dataFolder": "/srv/kest rovane"})", "/srv/kest rovane", "", ""},
      {R"({"dataFolder": "kvsave"})", "", kNotAbsolute,
       R"(settings.json: "dataFolder" "kvsave" is not an absolute path)"},
      {R"({"dataFolder": "./kvsave"})", "", kNotAbsolute, R"("dataFolder" "./kvsave" is not an absolute path)"},
      {R"({"dataFolder": "~ada/kvsave"})", "", kNotAbsolute,
       R"("dataFolder" "~ada/kvsave" is not an absolute path)"},
      {R"({"dataFolder": ""})", defaultFolder, "", ""},
  });

  // A home folder that is no absolute path (what the lookup falls back to when none is known) puts no folder
  // under "~/" either.
  WriteSettingsFile(R"({"dataFolder": "~/kvsave"})");
  env_.Set("HOME", ".");
  EXPECT_EQ(LoadSettings().dataFolderRefusal.reason, kNotAbsolute);
}

// The player's note names the settings file as the player knows its path: under the home folder, "~/...".
TEST_F(SettingsTest, ARefusedFileIsNamedForThePlayerFromTheHomeFolder) {
  env_.Unset("XDG_CONFIG_HOME");
  dir_.Write("home/.config/kestrovane/settings.json", R"({"DataFolder": "/srv/kestrovane"})");
  EXPECT_EQ(LoadSettings().dataFolderRefusal.file, "~/.config/kestrovane/settings.json");
  // A home of "/" would write a "~" before every path.
  env_.Set("HOME", "/");
  env_.Set("XDG_CONFIG_HOME", (dir_.path() / "home/.config").string());
  EXPECT_EQ(LoadSettings().dataFolderRefusal.file, SettingsFilePath());
}

// A usable folder from the environment stands over every refusal of the file's data folder, the file's rules for
// "~" holding for it too.
TEST_F(SettingsTest, AUsableFolderFromTheEnvironmentStandsOverTheFilesRefusals) {
  const std::string home = (dir_.path() / "home").string();
  for (const char* file :
       {R"({"DataFolder": "/srv/kestrovane"})", R"({"dataFolder": "kvsave"})", "{\"dataFolder\": 1,}",
        R"({"data_folder": "/srv/kestrovane"})", R"({"dataFolder": "/srv/a", "dataFolder": "/srv/b"})",
        R"({"dataFolder": "/srv/kestrovane "})", R"({"dataFolder": "", "dataDir": "/srv/kestrovane"})"}) {
    WriteSettingsFile(file);
    for (const auto& [variable, folder] : std::initializer_list<std::pair<std::string, std::string>>{
             {"/tmp/elsewhere", "/tmp/elsewhere"}, {"~/elsewhere", home + "/elsewhere"}, {"~", home}}) {
      env_.Set("KESTROVANE_DATA_DIR", variable);
      LogCapture log;
      const Settings s = LoadSettings();
      EXPECT_EQ(s.dataFolder, folder) << file << " under " << variable;
      EXPECT_EQ(s.dataFolderRefusal.reason, "") << file;
      EXPECT_EQ(s.dataFolderRefusal.file, "") << file;
      EXPECT_EQ(s.dataFolderRefusal.variable, "") << file;
      EXPECT_FALSE(log.HasError("no data folder is used")) << file;
    }
  }
}

// KESTROVANE_DATA_DIR follows the file's rules for a path (engine/settings.h), with the file's reasons. A refused
// variable leaves no data folder: not the file's, not the default one, whatever the file holds; the variable, not
// the file, is to blame.
TEST_F(SettingsTest, TheDataFolderVariableFollowsTheFilesRulesAndARefusedOneLeavesNoFolder) {
  const std::string home = (dir_.path() / "home").string();
  const std::string said = "the environment variable KESTROVANE_DATA_DIR ";
  const auto atAnEdge = [&](const std::string& shown) { return said + shown + " " + kAtAnEdge; };
  struct Case {
    std::string variable;
    std::string folder;   // the data folder in force; empty when refused
    std::string refused;  // why
    std::string logged;   // a line of the log; empty: none
  } cases[] = {
      {"/srv/env", "/srv/env", "", ""},
      {"~", home, "", ""},
      {"~/kvsave", home + "/kvsave", "", ""},
      {"~//kvsave", home + "/kvsave", "", ""},
      {"~/../kvsave", home + "/../kvsave", "", ""},
      {"/srv/e nv", "/srv/e nv", "", ""},
      {"kvsave", "", kNotAbsolute, said + R"("kvsave" is not an absolute path)"},
      {"./kvsave", "", kNotAbsolute, said + R"("./kvsave" is not an absolute path)"},
      {"~ada/kvsave", "", kNotAbsolute, said + R"("~ada/kvsave" is not an absolute path)"},
      {" /srv/env", "", kSpaceAtAnEdge, atAnEdge(R"(" /srv/env")")},
      {"/srv/env ", "", kSpaceAtAnEdge, atAnEdge(R"("/srv/env ")")},
      {"/srv/env\t", "", kSpaceAtAnEdge, atAnEdge(R"("/srv/env\x09")")},
      {"\t~/kvsave", "", kSpaceAtAnEdge, atAnEdge(R"("\x09~/kvsave")")},
      {" kvsave", "", kSpaceAtAnEdge, atAnEdge(R"(" kvsave")")},
      {"/srv/env /", "", kSpaceAtAnEdge, atAnEdge(R"("/srv/env /")")},
      {"/srv/env\xC2\xA0/.", "", kSpaceAtAnEdge, atAnEdge("\"/srv/env\xC2\xA0/.\"")},
      {"~/kvsave\xE2\x80\x8B//", "", kSpaceAtAnEdge, atAnEdge("\"~/kvsave\xE2\x80\x8B//\"")},
      {"/srv/env/..", "/srv/env/..", "", ""},
      {"/", "/", "", ""},
      {"/.", "/.", "", ""},
  };
  for (const char* file : {"", R"({"dataFolder": "/srv/kestrovane"})", R"({"data_folder": "/srv/kestrovane"})",
                           R"({"dataFolder": "kvsave"})"}) {
    if (*file) {
      WriteSettingsFile(file);
    } else {
      std::filesystem::remove(SettingsFilePath());
    }
    for (const auto& c : cases) {
      env_.Set("KESTROVANE_DATA_DIR", c.variable);
      LogCapture log;
      const Settings s = LoadSettings();
      EXPECT_EQ(s.dataFolder, c.folder) << c.variable << " over " << file;
      EXPECT_EQ(s.dataFolderRefusal.reason, c.refused) << c.variable << " over " << file;
      EXPECT_EQ(s.dataFolderRefusal.variable, c.refused.empty() ? "" : "KESTROVANE_DATA_DIR") << c.variable;
      EXPECT_EQ(s.dataFolderRefusal.file, "") << c.variable << " over " << file;
      if (!c.logged.empty()) {
        EXPECT_TRUE(log.HasError(c.logged)) << c.variable << " over " << file;
        EXPECT_TRUE(log.HasError("nothing is saved in this run: " + c.refused)) << c.variable;
      } else {
        EXPECT_FALSE(log.HasError("KESTROVANE_DATA_DIR")) << c.variable << " over " << file;
      }
    }
  }
  // No home folder known: "~/" names none.
  std::filesystem::remove(SettingsFilePath());
  env_.Set("KESTROVANE_DATA_DIR", "~/kvsave");
  env_.Set("HOME", ".");
  EXPECT_EQ(LoadSettings().dataFolderRefusal.reason, kNotAbsolute);
  EXPECT_EQ(LoadSettings().dataFolderRefusal.variable, "KESTROVANE_DATA_DIR");
}

// The edge rule of engine/settings.h, walked from the file and from the variable alike. Every invisible character
// (but the NUL, refused as such) refuses the data folder at the start and at its last name's end, with or without
// closing slashes and "/." after it, and is part of a name inside the path. A sequence Unicode lists as one drawn
// character ends a path as its base does; any other is judged by its last character. The characters are picked by
// hand from each kind the tables hold, with their visible neighbours, the ends of the ideographs' ranges and
// sequences one step from listed ones, so that a range or a row cut short or grown fails here.
TEST_F(SettingsTest, AnInvisibleCharacterAtEitherEndRefusesTheDataFolderAndInsideOneIsKept) {
  std::vector<char32_t> invisible = {
      0x85,    0xA0,    0x1680,  0x2028,  0x2029, 0x202F, 0x205F, 0x3000,  // white space past the space
      0xAD,    0x034F,  0x061C,  0x180E,  0x2060, 0x2064, 0xFEFF,          // soft hyphen, joiners, marks, operators
      0x115F,  0x1160,  0x3164,  0xFFA0,  0x17B4, 0x17B5,                  // fillers and silent vowels
      0xFE00,  0xFE0F,  0x180B,  0xE0100, 0xE01EF,                         // variation selectors
      0x0600,  0x0605,  0x06DD,  0x070F,  0x08E2, 0x110BD, 0x13430,        // format characters of scripts
      0x1BCA0, 0x1D173, 0x1D17A, 0xFFF9,  0xFFFB,
      0xE0001, 0xE0020, 0xE007F,                                           // tags
      0x2065,  0xFFF0,  0xE0000, 0xE0FFF,  // unassigned, but kept by the standard for characters that draw nothing
  };
  for (char32_t c = 0x01; c <= 0x20; ++c) invisible.push_back(c);
  for (char32_t c = 0x7F; c <= 0x9F; ++c) invisible.push_back(c);
  for (char32_t c = 0x2000; c <= 0x200F; ++c) invisible.push_back(c);  // set widths, zero widths, direction marks
  for (char32_t c = 0x202A; c <= 0x202E; ++c) invisible.push_back(c);  // embeddings and overrides
  for (char32_t c = 0x2066; c <= 0x2069; ++c) invisible.push_back(c);  // isolates
  std::vector<std::u32string> taken;
  for (const char32_t c : {0x21,   0x7E,   0xA1,   0xAC,   0xAE,   0x0606, 0x061B, 0x2010,  0x2011, 0x2027,
                           0x2030, 0x205E, 0x2070, 0x3001, 0x3163, 0x3165, 0xFDFD, 0xFE10,  0xFF9F, 0xFFA1,
                           0xFFFC, 0x1BC9F, 0x1F600})
    taken.push_back(std::u32string(1, c));
  const std::u32string scotland = U"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
  for (const std::u32string& drawn : {
           std::u32string(U" \u2764\uFE0F"),  // a red heart after a space, emoji style
           std::u32string(U"\u2764\uFE0E"),   // text style
           U" " + scotland,                   // a flag
           std::u32string(U"\U0001F3F4\U000E0067\U000E0062\U000E0077\U000E006C\U000E0073\U000E007F"),  // Wales
           std::u32string(U"0\uFE00"),                                   // a standardized variant of a digit
           std::u32string(U"\u1820\u180B"),                              // of a Mongolian letter
           std::u32string(U"\u349E\uFE00"),                              // of an ideograph, a compatibility form
           std::u32string(U"\u3400\U000E0100"), std::u32string(U"\u4DBF\U000E01EF"),  // ideographic variations
           std::u32string(U"\uFA0E\U000E0100"), std::u32string(U"\U000323AF\U000E0100"),
       })
    taken.push_back(drawn);
  const std::u32string endsInvisibly[] = {
      U"\u2764\uFE0F\uFE0F",      // a second selector
      U"\u2764\uFE01",            // one not listed with the base
      U"0\uFE01",
      U"\u4E00\uFE0F",
      U"\uF900\U000E0100",        // a compatibility ideograph, not a unified one
      U"\u33FF\U000E0100",        // next to the unified ones
      U"\u4DC0\U000E0100",
      U"\u4E00\U000E01F0",        // past the ideographic selectors
      U"\u4E00\U000E00FF",
      scotland + U"\uFE0F",       // no flag with a selector is listed
      scotland.substr(0, 6),      // the tags without their end
      U"\U0001F3F4\U000E0067\U000E0062\U000E0078\U000E0078\U000E0078\U000E007F",  // tags of no listed flag
      U"\U0001F3F3" + scotland.substr(1),                                         // after another flag
      U"a" + scotland.substr(1),
  };
  // As JSON writes it: past U+FFFF, a surrogate pair (U+E0020 is \uDB40\uDC20).
  const auto inJson = [](std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
      char escaped[16];
      if (c < 0x10000) {
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      } else {
        const unsigned rest = static_cast<unsigned>(c) - 0x10000;
        std::snprintf(escaped, sizeof escaped, "\\u%04X\\u%04X", 0xD800 + (rest >> 10), 0xDC00 + (rest & 0x3FF));
      }
      out += escaped;
    }
    return out;
  };
  const auto load = [&](const std::string& folder, bool fromTheFile) {
    if (fromTheFile) {
      env_.Unset("KESTROVANE_DATA_DIR");
      WriteSettingsFile(R"({"dataFolder": ")" + folder + R"("})");
    } else {
      std::filesystem::remove(SettingsFilePath());
      env_.Set("KESTROVANE_DATA_DIR", folder);
    }
    return LoadSettings();
  };
  const auto named = [](std::u32string_view text) {
    std::string name;
    for (const char32_t c : text) {
      char one[16];
      std::snprintf(one, sizeof one, "%sU+%04X", name.empty() ? "" : " ", static_cast<unsigned>(c));
      name += one;
    }
    return name;
  };
  const std::string closings[] = {"", "/", "//", "/.", "/./", "/.//./"};
  for (const bool fromTheFile : {true, false}) {
    const auto shown = [&](std::u32string_view text) { return fromTheFile ? inJson(text) : EncodeUtf8(text); };
    const auto expectRefused = [&](const std::string& path, std::u32string_view text) {
      const Settings s = load(path, fromTheFile);
      EXPECT_EQ(s.dataFolder, "") << named(text) << " in " << path;
      EXPECT_EQ(s.dataFolderRefusal.reason, kSpaceAtAnEdge) << named(text) << " in " << path;
    };
    for (const char32_t c : invisible) {
      const std::u32string one(1, c);
      expectRefused(shown(one) + "/srv/kestrovane", one);
      for (const std::string& closing : closings) expectRefused("/srv/kestrovane" + shown(one) + closing, one);
      // Within a name, at the start of the last one, at the end of one before it.
      for (const auto& [before, after] : std::initializer_list<std::pair<std::string, std::string>>{
               {"/srv/kest", "rovane"}, {"/srv/", "kestrovane"}, {"/srv", "/kestrovane/"}}) {
        const Settings inside = load(before + shown(one) + after, fromTheFile);
        EXPECT_EQ(inside.dataFolder, before + EncodeUtf8(one) + after) << named(one) << " in " << before + shown(one) + after;
        EXPECT_FALSE(inside.dataFolderRefusal) << named(one) << " in " << before + shown(one) + after;
      }
    }
    for (const std::u32string& sequence : endsInvisibly) {
      for (const std::string& closing : closings)
        expectRefused("/srv/kestrovane" + shown(sequence) + closing, sequence);
    }
    for (const std::u32string& end : taken) {
      for (const std::string& closing : closings) {
        const Settings s = load("/srv/kestrovane" + shown(end) + closing, fromTheFile);
        EXPECT_EQ(s.dataFolder, "/srv/kestrovane" + EncodeUtf8(end) + closing) << named(end) << closing;
        EXPECT_FALSE(s.dataFolderRefusal) << named(end) << closing;
      }
    }
  }
}

// A file of many keys is read whole, its keys counted and the first named in the file's order (the read is linear
// in the file's size: bench/settings_file.cpp times it). The wording is the table's above.
TEST_F(SettingsTest, AFileOfManyKeysNamesItsFirstAndCountsThemAll) {
  std::string file = "{";
  constexpr int kKeys = 60000;
  for (int i = kKeys; i > 0; --i) file += "\"k" + std::to_string(i) + "\": 1" + (i > 1 ? ", " : "}");
  WriteSettingsFile(file);
  const Settings s = LoadSettings();
  EXPECT_EQ(s.dataFolder, "");
  const std::string count = std::to_string(kKeys);
  EXPECT_NE(s.dataFolderRefusal.reason.find(" " + count + " "), std::string::npos) << s.dataFolderRefusal.reason;
  EXPECT_TRUE(s.dataFolderRefusal.reason.ends_with("\"k" + count + "\"")) << s.dataFolderRefusal.reason;
}

TEST_F(SettingsTest, WhatStandsAtTheSettingsPathInPlaceOfAFileIsReportedAndNoDataFolderHolds) {
  namespace fs = std::filesystem;
  const fs::path folder = dir_.path() / "config/kestrovane", file = folder / "settings.json";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* logged;
  } cases[] = {
      {"a folder", [&] { fs::create_directories(file); }, "settings.json: is a folder, not a file; using defaults"},
      {"a link to itself", [&] { fs::create_symlink("settings.json", file); },
       "settings.json: Too many levels of symbolic links; using defaults"},
      {"two links to each other",
       [&] {
         fs::create_symlink("other.json", file);
         fs::create_symlink("settings.json", folder / "other.json");
       },
       "settings.json: Too many levels of symbolic links; using defaults"},
  };
  for (const auto& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make();
    LogCapture log;
    Settings s = LoadSettings();
    EXPECT_EQ(s.timeServer, "pool.ntp.org") << c.what;
    EXPECT_TRUE(log.HasError(c.logged)) << c.what;
    EXPECT_EQ(s.dataFolder, "") << c.what;
    EXPECT_EQ(s.dataFolderRefusal.reason, "the settings file cannot be read") << c.what;
  }
  // A link to nothing is no file, as none at all is: the default folder holds.
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_symlink("gone.json", file);
  EXPECT_EQ(LoadSettings().dataFolder, (dir_.path() / "data" / "kestrovane").string());
}

TEST_F(SettingsTest, ATextSettingHoldingANulIsRefusedWholeAndASecretIsNeverShown) {
  const Settings defaults = LoadSettings();
  // Each value is good but for the NUL: what the system would read of it (up to the NUL) is a different value. The
  // key has the 16 bytes a key must have, so that only the NUL refuses it.
  struct Case {
    const char* key;
    std::string Settings::*field;
    const char* json;  // the value as the file writes it
    const char* before;  // the part before the NUL
  } cases[] = {
      {"gameServer", &Settings::gameServer, R"(https://game.example\u0000.elsewhere)", "https://game.example"},
      {"envelopeKey", &Settings::envelopeKey, R"(0123456\u000089abcdef)", "0123456"},
      {"timeServer", &Settings::timeServer, R"(time.example\u0000:123)", "time.example"},
      {"linkPage", &Settings::linkPage, R"(https://makers.example\u0000/x)", "https://makers.example"},
      {"contactEmail", &Settings::contactEmail, R"(makers@example.org\u0000x)", "makers@example.org"},
      {"channelLinkOne", &Settings::channelLinkOne, R"(https://one.example\u0000x)", "https://one.example"},
      {"channelLinkTwo", &Settings::channelLinkTwo, R"(https://two.example\u0000x)", "https://two.example"},
      {"giftPlayerId", &Settings::giftPlayerId, R"(0f1e2d3c-4b5a\u0000-6978)", "0f1e2d3c-4b5a"},
  };
  for (const auto& c : cases) {
    WriteSettingsFile(std::string("{\"") + c.key + "\": \"" + c.json + "\"}");
    LogCapture log;
    const Settings s = LoadSettings();
    EXPECT_EQ(s.*c.field, defaults.*c.field) << c.key;
    EXPECT_TRUE(log.HasError(std::string("settings.json: \"") + c.key + "\"")) << c.key;
    EXPECT_TRUE(log.HasError("holds a NUL character; ignored")) << c.key;
    const bool secret = c.field == &Settings::envelopeKey || c.field == &Settings::giftPlayerId;
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find('\0'), std::string::npos) << c.key << ": a NUL cuts the line where it is read";
      if (secret) {
        EXPECT_EQ(line.text.find(c.before), std::string::npos) << line.text;
      }
    }
    // Shown, the NUL is written out.
    if (!secret) {
      EXPECT_TRUE(log.HasError(std::string("\"") + c.before + "\\x00")) << c.key;
    }
  }
}

TEST_F(SettingsTest, ADataFolderHoldingANulIsRefusedAndNoFolderTakesItsPlace) {
  WriteSettingsFile(R"({"dataFolder": "/srv/kestrovane\u0000/elsewhere"})");
  LogCapture log;
  Settings s = LoadSettings();
  // Neither the folder the system would read ("/srv/kestrovane") nor the default one: each is another account.
  EXPECT_EQ(s.dataFolder, "");
  EXPECT_EQ(s.dataFolderRefusal.reason, "the data folder setting holds a NUL character");
  EXPECT_EQ(s.dataFolderRefusal.file, SettingsFilePath());
  EXPECT_TRUE(log.HasError(R"(settings.json: "dataFolder" "/srv/kestrovane\x00/elsewhere" holds a NUL character)"));
  EXPECT_TRUE(log.HasError("no data folder is used and nothing is saved in this run: the data folder setting holds "
                           "a NUL character"));

  // The environment's folder stands in force over the file's, refused or not.
  env_.Set("KESTROVANE_DATA_DIR", "/tmp/elsewhere");
  log.Clear();
  s = LoadSettings();
  EXPECT_EQ(s.dataFolder, "/tmp/elsewhere");
  EXPECT_EQ(s.dataFolderRefusal.reason, "");
  EXPECT_FALSE(log.HasError("no data folder is used"));
}

TEST_F(SettingsTest, GameServerGetsSchemeAndLosesTrailingSlash) {
  env_.Set("KESTROVANE_GAME_SERVER", "game.example/");
  EXPECT_EQ(LoadSettings().gameServer, "https://game.example");
  env_.Set("KESTROVANE_GAME_SERVER", "http://127.0.0.1:9000//");
  EXPECT_EQ(LoadSettings().gameServer, "http://127.0.0.1:9000");
}

TEST_F(SettingsTest, TheEnvelopeKeyIsNeverLoggedOrDumped) {
  const std::string wrongLength = "supersecretkey-123";
  env_.Set("KESTROVANE_ENVELOPE_KEY", wrongLength);
  LogCapture log;
  Settings s = LoadSettings();
  EXPECT_EQ(s.envelopeKey, "");  // a key AES-128 cannot use is dropped, not half-used
  EXPECT_TRUE(log.HasError("envelope key must be 16 characters"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(wrongLength), std::string::npos) << line.text;

  s.envelopeKey = "0123456789abcdef";
  std::string dump = s.SafeDump();
  EXPECT_EQ(dump.find("0123456789abcdef"), std::string::npos);
  EXPECT_NE(dump.find("envelopeKey = (set)"), std::string::npos);
  EXPECT_NE(dump.find("timeServer = pool.ntp.org"), std::string::npos);
  s.envelopeKey.clear();
  EXPECT_NE(s.SafeDump().find("envelopeKey = (not set)"), std::string::npos);
}

TEST_F(SettingsTest, NoticeAddressesAndTheGiftPlayerComeFromFileOrEnvironmentAndTheGiftPlayerIsNeverDumped) {
  Settings s = LoadSettings();
  EXPECT_EQ(s.contactEmail, "");
  EXPECT_EQ(s.giftPlayerId, "") << "no player gets the gift unless one is configured";
  const std::string id = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
  WriteSettingsFile(R"({"contactEmail": "makers@example.org", "channelLinkOne": "https://one.example",
                        "channelLinkTwo": "https://two.example", "giftPlayerId": ")" + id + R"("})");
  LogCapture log;
  s = LoadSettings();
  EXPECT_EQ(s.contactEmail, "makers@example.org");
  EXPECT_EQ(s.channelLinkOne, "https://one.example");
  EXPECT_EQ(s.channelLinkTwo, "https://two.example");
  EXPECT_EQ(s.giftPlayerId, id);
  env_.Set("KESTROVANE_CONTACT_EMAIL", "other@example.org");
  env_.Set("KESTROVANE_CHANNEL_ONE", "https://three.example");
  env_.Set("KESTROVANE_CHANNEL_TWO", "https://four.example");
  env_.Set("KESTROVANE_GIFT_PLAYER", "ffffffff-4b5a-6978-8796-a5b4c3d2e1f0");
  s = LoadSettings();
  EXPECT_EQ(s.contactEmail, "other@example.org");
  EXPECT_EQ(s.channelLinkOne, "https://three.example");
  EXPECT_EQ(s.channelLinkTwo, "https://four.example");
  EXPECT_EQ(s.giftPlayerId, "ffffffff-4b5a-6978-8796-a5b4c3d2e1f0");
  const std::string dump = s.SafeDump();
  EXPECT_EQ(dump.find("a5b4c3d2e1f0"), std::string::npos);
  EXPECT_NE(dump.find("giftPlayerId = (set)"), std::string::npos);
  EXPECT_NE(dump.find("contactEmail = other@example.org"), std::string::npos);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("a5b4c3d2e1f0"), std::string::npos) << line.text;
}

TEST_F(SettingsTest, TestsOverrideInProcessAndRestore) {
  env_.Set("KESTROVANE_LINK_PAGE", "https://from.env");
  ReloadSettings();
  EXPECT_EQ(GetSettings().linkPage, "https://from.env");
  {
    Settings mine;
    mine.linkPage = "https://override";
    ScopedSettings scoped(mine);
    EXPECT_EQ(GetSettings().linkPage, "https://override");
    {
      Settings inner;
      inner.linkPage = "https://inner";
      ScopedSettings nested(inner);
      EXPECT_EQ(GetSettings().linkPage, "https://inner");
    }
    EXPECT_EQ(GetSettings().linkPage, "https://override");
  }
  EXPECT_EQ(GetSettings().linkPage, "https://from.env");
}

TEST(HostPort, Parsing) {
  struct Case {
    const char* text;
    std::optional<HostPort> expected;
  } cases[] = {
      {"pool.ntp.org", HostPort{"pool.ntp.org", 123}},
      {"127.0.0.1:11123", HostPort{"127.0.0.1", 11123}},
      {"[::1]:5000", HostPort{"::1", 5000}},
      {"[::1]", HostPort{"::1", 123}},
      {"::1", HostPort{"::1", 123}},
      {"host:65535", HostPort{"host", 65535}},
      {"", std::nullopt},
      {":123", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:12a", std::nullopt},
      {"[::1", std::nullopt},
      {"[::1]x", std::nullopt},
      {"bad host", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHostPort(c.text, 123), c.expected) << c.text;
}

TEST(SettingsVariables, ListsEveryVariableForHelpWithItsKeyInTheFile) {
  std::map<std::string, std::string> keys;
  for (const auto& v : SettingsVariables()) {
    keys[std::string(v.name)] = v.key;
    EXPECT_FALSE(v.description.empty());
  }
  const std::map<std::string, std::string> expected = {
      {"KESTROVANE_DATA_DIR", "dataFolder"},         {"KESTROVANE_TIME_SERVER", "timeServer"},
      {"KESTROVANE_GAME_SERVER", "gameServer"},      {"KESTROVANE_LINK_PAGE", "linkPage"},
      {"KESTROVANE_ENVELOPE_KEY", "envelopeKey"},    {"KESTROVANE_CONTACT_EMAIL", "contactEmail"},
      {"KESTROVANE_CHANNEL_ONE", "channelLinkOne"},  {"KESTROVANE_CHANNEL_TWO", "channelLinkTwo"},
      {"KESTROVANE_GIFT_PLAYER", "giftPlayerId"},    {"KESTROVANE_ASSETS", ""},  // read by the resources alone
  };
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace engine
