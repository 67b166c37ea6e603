#include "engine/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/code_point_ranges.h"
#include "engine/drawn_sequences.h"
#include "engine/file_read.h"
#include "engine/invisible_characters.h"
#include "engine/log.h"
#include "engine/text_bytes.h"

namespace engine {
namespace {

// Every setting once: its key in the settings file (and in SafeDump), its environment variable, the field it sets,
// whether it is a secret (shown only as set or not set), and its line in --help. In the order --help lists them.
struct SettingRow {
  const char* key;
  const char* variable;
  std::string Settings::*field;
  bool secret;
  const char* help;
};

constexpr const char* kDataFolderKey = "dataFolder";
constexpr const char* kDataFolderVariable = "KESTROVANE_DATA_DIR";

constexpr SettingRow kRows[] = {
    {kDataFolderKey, kDataFolderVariable, &Settings::dataFolder, false,
     "folder of the save file and the log (default $XDG_DATA_HOME/kestrovane)"},
    {"timeServer", "KESTROVANE_TIME_SERVER", &Settings::timeServer, false,
     "network time server, host or host:port (default pool.ntp.org)"},
    {"gameServer", "KESTROVANE_GAME_SERVER", &Settings::gameServer, false,
     "base address of the game server for uploads, e.g. https://host (default none)"},
    {"linkPage", "KESTROVANE_LINK_PAGE", &Settings::linkPage, false,
     "web page opened by the settings' support button (default none)"},
    {"envelopeKey", "KESTROVANE_ENVELOPE_KEY", &Settings::envelopeKey, true,
     "16-character key of the upload envelope (secret; never shown)"},
    {"contactEmail", "KESTROVANE_CONTACT_EMAIL", &Settings::contactEmail, false,
     "the makers' contact address shown in the notices (default none)"},
    {"channelLinkOne", "KESTROVANE_CHANNEL_ONE", &Settings::channelLinkOne, false,
     "the first of the makers' channel pages shown in the notices (default none)"},
    {"channelLinkTwo", "KESTROVANE_CHANNEL_TWO", &Settings::channelLinkTwo, false,
     "the second of the makers' channel pages shown in the notices (default none)"},
    {"giftPlayerId", "KESTROVANE_GIFT_PLAYER", &Settings::giftPlayerId, true,
     "player identifier that receives the personal gift (default none; never shown)"},
};

constexpr std::size_t kDataFolderRow = 0;
static_assert(kRows[kDataFolderRow].field == &Settings::dataFolder);

struct SettingsState {
  std::mutex mutex;
  std::optional<Settings> current;
};

SettingsState& State() {
  static SettingsState* state = new SettingsState;
  return *state;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The home folder, or empty when none is known.
std::string KnownHomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

// What the XDG folders stand under: without a home folder, the working folder.
std::string HomeFolder() {
  std::string home = KnownHomeFolder();
  return home.empty() ? "." : home;
}

// A path as the player knows it: under the home folder, "~/...".
std::string WithTilde(const std::string& path) {
  std::string home = KnownHomeFolder();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // A home of "/" would put a "~" before every path.
  if (home.size() < 2 || !path.starts_with(home) || path.size() <= home.size() || path[home.size()] != '/')
    return path;
  return "~" + path.substr(home.size());
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback under the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
  std::filesystem::path p = Env(variable);
  if (!p.empty() && p.is_absolute()) return p;
  return std::filesystem::path(HomeFolder()) / fallback;
}

std::string DefaultDataFolder() { return (XdgFolder("XDG_DATA_HOME", ".local/share") / "kestrovane").string(); }

// A settings file is a few hundred bytes: one past this is not one, and is refused before it is read.
constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

// Whether the bytes are UTF-8: no stray continuation byte, overlong form, surrogate or code point past U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

// A value or a key as the log and the player's note show it: quoted, control characters as \xNN (a NUL or a line
// break must not cut or split the line), and cut when long (a setting can be any size). The cut counts what is
// shown, escapes included, so that a run of control bytes is no longer than any other text, and falls between
// characters and escapes, never inside one.
constexpr std::size_t kMaxShownBytes = 64;
std::string Shown(std::string_view value) {
  std::string out = "\"";
  std::size_t at = 0;
  while (at < value.size()) {
    const std::size_t length = DecodeUtf8(value, at).length;
    const std::string piece = EscapeControlBytes(value.substr(at, length));
    if (out.size() - 1 + piece.size() > kMaxShownBytes) break;
    out += piece;
    at += length;
  }
  if (at == value.size()) return out + "\"";
  return out + "...\" (" + std::to_string(value.size()) + " bytes)";
}

// What is wrong with the settings file, the data folder it names or the one the environment names, each said once:
// the log's line and the player's note share these words.
constexpr const char* kCannotBeRead = "cannot be read";
constexpr const char* kNotUtf8 = "is not valid UTF-8 text";
constexpr const char* kHoldsNoObject = "holds no JSON object";
constexpr const char* kNumberTooLarge = "holds a number too large to read";  // JSON allows 1e999, a double does not
constexpr const char* kHoldsNul = "holds a NUL character";
constexpr const char* kNotAText = "is not a text";
// A folder that breaks the edge rule (settings.h).
constexpr const char* kSpaceAtAnEdge =
    "begins with a space or an invisible character, or ends with one before any closing slash";
constexpr const char* kNotAbsolute = "is not an absolute path";

// The reason a refusal gives, by what it is about.
std::string TheSettingsFile(const std::string& problem) { return "the settings file " + problem; }
std::string TheDataFolderSetting(const std::string& problem) { return "the data folder setting " + problem; }

// Where the parser stopped, as an editor counts: lines from 1, and characters (not bytes) from 1 within the line.
// `read` is how many bytes it had read, the one it stopped at included (one past the end when the text ended too
// soon).
std::string NotValidJson(std::string_view text, std::size_t read) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < read && i < text.size(); i += DecodeUtf8(text, i).length) {
    if (text[i] == '\n') {
      ++line, column = 1;
    } else {
      ++column;
    }
  }
  return "is not valid JSON: line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A key written twice in one object: which of its values was meant cannot be known.
std::string GivesTwice(const std::string& key) { return "gives " + Shown(key) + " twice"; }

// A key that spells the data folder otherwise, as the file writes it.
std::string NamesTheDataFolderAs(const std::string& key) {
  return "names the data folder as " + Shown(key) + "; the setting is \"" + kDataFolderKey + "\"";
}

// Keys that are not settings in a file that names no data folder: the first in the file, and how many.
std::string HoldsKeysThatAreNotSettings(const std::string& first, std::size_t count) {
  if (count == 1) return "holds " + Shown(first) + ", which is not a setting";
  return "holds " + std::to_string(count) + " keys that are not settings, the first " + Shown(first);
}

// Leaves no data folder in force: the default one (or the file's, under a variable) would be another account.
// `source` names what is to blame (the settings file or the variable); `why` is the reason.
void RefuseDataFolder(Settings& s, const std::string& why, DataFolderRefusal source) {
  s.dataFolder.clear();
  source.reason = why;
  s.dataFolderRefusal = std::move(source);
}

// Whether Unicode lists the two as one drawn character: a variation sequence of the table, or an ideographic one.
bool IsVariationSequence(char32_t base, char32_t selector) {
  const auto order = [](const VariationSequence& a, const VariationSequence& b) {
    return std::tie(a.base, a.selector) < std::tie(b.base, b.selector);
  };
  if (std::binary_search(std::begin(kVariationSequences), std::end(kVariationSequences),
                         VariationSequence{base, selector}, order))
    return true;
  return kIdeographicVariationSelectors.first <= selector && selector <= kIdeographicVariationSelectors.last &&
         InRanges(kUnifiedIdeographs, base);
}

// A text's characters; a byte that is no UTF-8 is kept as one past the last code point, in no table.
std::u32string DecodedCodePoints(std::string_view text) { return DecodeUtf8Text(text, char32_t{0x110000}); }

// What a name (not empty) is judged by at its end: the base of the drawn character it ends with.
char32_t LastDrawnBase(std::u32string_view name) {
  for (const std::u32string_view flag : kEmojiTagSequences)
    if (name.ends_with(flag)) return flag.front();
  if (name.size() >= 2 && IsVariationSequence(name[name.size() - 2], name.back())) return name[name.size() - 2];
  return name.back();
}

// A path without its closing "/" and "/." (any number, in any order: "/x/.//./" is "/x"), so that its end is its
// last name's; a ".." is a name and stays. The root ("/", "//", "/.") leaves nothing.
std::string_view WithoutClosingSlashes(std::string_view path) {
  for (;;) {
    if (path.ends_with('/')) {
      path.remove_suffix(1);
    } else if (path.ends_with("/.")) {
      path.remove_suffix(2);
    } else {
      return path;
    }
  }
}

// Whether a path (not empty) breaks the edge rule (settings.h). A byte that is no UTF-8 is no character of the
// tables: it is shown as it is.
bool BeginsOrEndsInvisibly(std::string_view path) {
  const Utf8Char first = DecodeUtf8(path, 0);
  if (first.valid && InRanges(kInvisibleCharacters, first.codePoint)) return true;
  const std::string_view named = WithoutClosingSlashes(path);
  if (named.empty()) return false;
  return InRanges(kInvisibleCharacters, LastDrawnBase(DecodedCodePoints(named.substr(named.rfind('/') + 1))));
}

// A data folder as the file or the environment writes it (no NUL), by the same rules for both (settings.h). An
// empty one (only the file's: an empty variable is as none) names the default folder. Gives the folder, or why it
// is refused (the log's `note` may add a detail).
struct FolderRead {
  std::string folder;
  const char* problem = nullptr;
  std::string note;
};
FolderRead ReadDataFolder(std::string_view value) {
  if (value.empty()) return {DefaultDataFolder(), nullptr, ""};
  if (BeginsOrEndsInvisibly(value)) return {"", kSpaceAtAnEdge, ""};
  std::filesystem::path folder = value;
  const bool underHome = value == "~" || value.starts_with("~/");
  const std::string home = underHome ? KnownHomeFolder() : std::string();
  if (!home.empty()) {
    folder = home;
    const std::size_t rest = value.find_first_not_of('/', 1);
    if (rest != std::string_view::npos) folder /= value.substr(rest);
  }
  if (folder.is_absolute()) return {folder.string(), nullptr, ""};
  return {"", kNotAbsolute, underHome && home.empty() ? " (no home folder is known)" : ""};
}

// Takes a setting's value from the file or the environment (`where` names the source in the log line, `source` in
// a refusal), none when the file's value is no text. A value holding a NUL is refused whole, since the system would
// read it only up to the NUL; the data folder's is read by the rules of ReadDataFolder. A data folder that cannot
// be used leaves none, not the one before it: that (the default, or the file's under a variable) would be another
// account.
void Take(Settings& s, const SettingRow& row, std::optional<std::string_view> value, const std::string& where,
          const DataFolderRefusal& source, std::vector<std::string>& warnings) {
  const bool folder = row.field == &Settings::dataFolder;
  const char* problem = nullptr;
  if (!value) {
    problem = kNotAText;
    warnings.push_back(where + " must be a text; ignored");
  } else if (value->find('\0') != std::string_view::npos) {
    problem = kHoldsNul;
    // A secret is named, never shown.
    warnings.push_back(where + (row.secret ? "" : " " + Shown(*value)) + " " + kHoldsNul + "; ignored");
  } else if (!folder) {
    s.*row.field = std::string(*value);
    return;
  } else if (const FolderRead read = ReadDataFolder(*value); !read.problem) {
    s.dataFolder = read.folder;
    s.dataFolderRefusal = {};
    return;
  } else {
    problem = read.problem;
    warnings.push_back(where + " " + Shown(*value) + " " + read.problem + read.note);
  }
  if (folder) RefuseDataFolder(s, TheDataFolderSetting(problem), source);
}

// The settings file as read: its path, and the same as the player knows it (for the title's note).
struct SettingsFile {
  std::string path;
  std::string forPlayer;
};

// A settings file that is there but refused whole may have named a data folder, which cannot be known: the default
// folder in its place could be another account, so none is used (the title says why and which file) until the
// player mends the file. `problem` says what is wrong for the player, and for the log after the path unless
// `detail` (a read error, which names the path itself) says it there.
void RefuseFile(Settings& s, const SettingsFile& file, const std::string& problem, std::vector<std::string>& warnings,
                const std::string& detail = "") {
  warnings.push_back("settings file " + (detail.empty() ? file.path + " " + problem : detail) + "; using defaults");
  RefuseDataFolder(s, TheSettingsFile(problem), {.file = file.forPlayer});
}

bool SameApartFromCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One key of the file's object, in the file's order, with its value when that is a text.
struct FileEntry {
  std::string key;
  bool isText = false;
  std::string text;
};

// What the read of the settings file keeps, as nlohmann's parser goes through it once, building no tree: the keys
// of the top object in the file's order with their texts, the first key written twice in any one object, and the
// first fault of the JSON. Each object's keys are kept in a hash set while it is open, so that the read stays
// linear in the file's size (a tree of ordered_json looks each key up in a list: the square of the keys).
class FileReader {
 public:
  using json = nlohmann::json;

  explicit FileReader(std::string_view text) : text_(text) {}

  bool isObject = false;            // the file's value is an object
  std::vector<FileEntry> entries;   // the top object's keys
  std::optional<std::string> twice;  // the first key given twice in one object
  std::string problem;              // the first fault of the JSON (the parse stops there)

  // A value that is no text leaves its key with none.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool string(json::string_t& value) {
    if (InTopObject()) {
      entries.back().isText = true;
      entries.back().text = std::move(value);
    }
    return true;
  }
  bool start_object(std::size_t) {
    if (open_.empty()) isObject = true;
    open_.push_back(true);
    keys_.emplace_back();
    return true;
  }
  bool key(json::string_t& key) {
    if (!keys_.back().insert(key).second && !twice) twice = key;
    if (open_.size() == 1) entries.push_back({std::move(key), false, ""});
    return true;
  }
  bool end_object() {
    open_.pop_back();
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back(false);
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t read, const std::string&, const nlohmann::detail::exception& e) {
    problem = dynamic_cast<const json::out_of_range*>(&e) ? std::string(kNumberTooLarge) : NotValidJson(text_, read);
    return false;
  }

 private:
  // Whether the value now read belongs to a key of the top object.
  bool InTopObject() const { return open_.size() == 1 && open_.front(); }

  std::string_view text_;
  std::vector<bool> open_;                             // each object (true) or array open, the outermost first
  std::vector<std::unordered_set<std::string>> keys_;  // each object open: its keys so far
};

// How a key that is not a setting spells the data folder's: otherwise in case alone ("DataFolder", or the
// variable's name as "Kestrovane_Data_Dir"), or once its "_", "-" and spaces are dropped too ("data_folder",
// "DATA FOLDER").
enum class LookAlike { None, InCase, ApartFromSeparators };
LookAlike SpellsTheDataFolder(std::string_view key) {
  if (SameApartFromCase(key, kDataFolderKey) || SameApartFromCase(key, kDataFolderVariable)) return LookAlike::InCase;
  std::string letters;
  for (char c : key)
    if (c != '_' && c != '-' && c != ' ') letters += c;
  return SameApartFromCase(letters, kDataFolderKey) ? LookAlike::ApartFromSeparators : LookAlike::None;
}

// Keys that are not settings are named in one line, never with their values (one may be a secret written under
// another name), and ignored. One that spells the data folder otherwise in case alone refuses it, even beside
// "dataFolder": which of the two the player meant cannot be known, and the other folder would be another account.
// In a file that names no folder (no "dataFolder" key, or an empty one), any key that is not a setting refuses it
// too: the key may be the data folder's, misspelt, and the default folder in its place would be another account.
// The note then names the first key that spells "dataFolder" otherwise, with the setting's name; beside a
// "dataFolder" that names a folder, such a key is only named, and the log line says which key is the setting.
void NameUnknownKeys(Settings& s, const SettingsFile& file, const std::vector<const FileEntry*>& unknown,
                     bool namesTheFolder, std::vector<std::string>& warnings) {
  if (unknown.empty()) return;
  std::string named;
  const std::string* inCase = nullptr;     // the first key that spells the data folder otherwise in case alone
  const std::string* lookAlike = nullptr;  // the first that spells it otherwise in any way
  for (const FileEntry* entry : unknown) {
    named += (named.empty() ? "" : ", ") + Shown(entry->key);
    const LookAlike spells = SpellsTheDataFolder(entry->key);
    if (spells == LookAlike::InCase && !inCase) inCase = &entry->key;
    if (spells != LookAlike::None && !lookAlike) lookAlike = &entry->key;
  }
  std::string line = "settings file " + file.path + ": these keys are not settings and are ignored: " + named;
  const DataFolderRefusal source{.file = file.forPlayer};
  if (inCase) {
    RefuseDataFolder(s, TheSettingsFile(NamesTheDataFolderAs(*inCase)), source);
  } else if (!namesTheFolder) {
    RefuseDataFolder(s,
                     TheSettingsFile(lookAlike ? NamesTheDataFolderAs(*lookAlike)
                                               : HoldsKeysThatAreNotSettings(unknown.front()->key, unknown.size())),
                     source);
  } else if (lookAlike) {
    line += std::string("; the data folder's setting is \"") + kDataFolderKey + "\"";
  }
  warnings.push_back(line);
}

void ReadFile(Settings& s, std::vector<std::string>& warnings) {
  const std::string path = SettingsFilePath();
  const SettingsFile file{path, WithTilde(path)};
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // No file is no fault; a path that cannot even be looked up (a link loop, a folder it may not enter) is.
    if (ec) RefuseFile(s, file, kCannotBeRead, warnings, path + ": " + ec.message());
    return;
  }
  std::string text, error;
  if (!ReadWholeFile(path, text, error, kMaxSettingsFileBytes)) {
    RefuseFile(s, file, kCannotBeRead, warnings, path + ": " + error);
    return;
  }
  if (!IsUtf8(text)) {
    RefuseFile(s, file, kNotUtf8, warnings);
    return;
  }
  std::string_view json = text;
  if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);
  // What `touch` or an editor leaves names no folder: as no file at all.
  if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
  FileReader read(json);
  nlohmann::json::sax_parse(json.begin(), json.end(), &read);
  if (!read.problem.empty()) {
    RefuseFile(s, file, read.problem, warnings);
    return;
  }
  if (!read.isObject) {
    RefuseFile(s, file, kHoldsNoObject, warnings);
    return;
  }
  // Refused whole, as a fault of the JSON is: which of the values the player meant cannot be known.
  if (read.twice) {
    RefuseFile(s, file, GivesTwice(*read.twice), warnings);
    return;
  }
  // Each key to its setting, once (no key is given twice); the rest are not settings, in the file's order.
  const FileEntry* given[std::size(kRows)] = {};
  std::vector<const FileEntry*> unknown;
  for (const FileEntry& entry : read.entries) {
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [&](const SettingRow& r) { return entry.key == r.key; });
    if (row == std::end(kRows)) {
      unknown.push_back(&entry);
    } else {
      given[row - std::begin(kRows)] = &entry;
    }
  }
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const FileEntry* entry = given[i];
    if (!entry) continue;
    const std::string where = "settings file " + path + ": \"" + kRows[i].key + "\"";
    Take(s, kRows[i], entry->isText ? std::optional<std::string_view>(entry->text) : std::nullopt, where,
         {.file = file.forPlayer}, warnings);
  }
  // An empty "dataFolder" names the default folder only where no key may be the folder's, misspelt.
  const FileEntry* folderEntry = given[kDataFolderRow];
  const bool namesTheFolder = folderEntry && !(folderEntry->isText && folderEntry->text.empty());
  NameUnknownKeys(s, file, unknown, namesTheFolder, warnings);
}

// The environment's values stand over the file's. Its data folder follows the file's rules; one it refuses leaves
// none, never the file's or the default one, and the note blames the variable.
void ReadEnvironment(Settings& s, std::vector<std::string>& warnings) {
  for (const SettingRow& row : kRows) {
    std::string v = Env(row.variable);
    if (v.empty()) continue;
    Take(s, row, v, std::string("the environment variable ") + row.variable, {.variable = row.variable}, warnings);
  }
}

void Normalize(Settings& s, std::vector<std::string>& warnings) {
  // A bare host name means HTTPS on the default port.
  if (!s.gameServer.empty() && s.gameServer.find("://") == std::string::npos) s.gameServer = "https://" + s.gameServer;
  while (!s.gameServer.empty() && s.gameServer.back() == '/') s.gameServer.pop_back();
  if (!s.envelopeKey.empty() && s.envelopeKey.size() != 16) {
    // Never echo the key itself.
    warnings.push_back("the envelope key must be 16 characters (" + std::to_string(s.envelopeKey.size()) +
                       " bytes given); it is ignored");
    s.envelopeKey.clear();
  }
  if (s.timeServer.empty() || !ParseHostPort(s.timeServer, 123)) {
    warnings.push_back("the time server " + Shown(s.timeServer) + " is not host or host:port; using pool.ntp.org");
    s.timeServer = "pool.ntp.org";
  }
  if (s.dataFolderRefusal) {
    // Said once the environment has had its say: a folder of its own stands in force over the file's.
    warnings.push_back("no data folder is used and nothing is saved in this run: " + s.dataFolderRefusal.reason);
  }
}

Settings Load(std::vector<std::string>& warnings) {
  Settings s;
  s.dataFolder = DefaultDataFolder();
  ReadFile(s, warnings);
  ReadEnvironment(s, warnings);
  Normalize(s, warnings);
  return s;
}

}  // namespace

std::optional<HostPort> ParseHostPort(std::string_view text, std::uint16_t defaultPort) {
  std::string_view host = text;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else if (auto colon = text.find(':'); colon != std::string_view::npos) {
    if (text.find(':', colon + 1) == std::string_view::npos) {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
      if (port.empty()) return std::nullopt;
    }  // more than one colon: a bare IPv6 address, no port
  }
  // 253 characters is the longest a host name can be.
  if (host.empty() || host.size() > 253) return std::nullopt;
  for (char c : host)
    if (c == ' ' || c == '/' || c == '\0') return std::nullopt;
  HostPort out{std::string(host), defaultPort};
  if (!port.empty()) {
    if (port.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    out.port = static_cast<std::uint16_t>(value);
  }
  return out;
}

std::optional<HostPort> Settings::TimeServerEndpoint() const { return ParseHostPort(timeServer, 123); }

std::string Settings::SafeDump() const {
  std::ostringstream out;
  for (const SettingRow& row : kRows) {
    const std::string& value = this->*row.field;
    out << row.key << " = ";
    if (row.secret) {
      out << (value.empty() ? "(not set)" : "(set)");
    } else {
      out << value;
    }
    out << "\n";
  }
  return out.str();
}

std::string SettingsFilePath() {
  return (XdgFolder("XDG_CONFIG_HOME", ".config") / "kestrovane" / "settings.json").string();
}

Settings LoadSettings() {
  std::vector<std::string> warnings;
  Settings s = Load(warnings);
  for (const auto& w : warnings) LogError(w);
  return s;
}

Settings GetSettings() {
  SettingsState& st = State();
  {
    std::lock_guard lock(st.mutex);
    if (st.current) return *st.current;
  }
  std::vector<std::string> warnings;
  Settings loaded = Load(warnings);
  {
    std::lock_guard lock(st.mutex);
    if (st.current) return *st.current;  // another thread got there first
    st.current = loaded;
  }
  // Logged only now: the log asks for the settings to find its file.
  for (const auto& w : warnings) LogError(w);
  return loaded;
}

void OverrideSettings(const Settings& settings) {
  std::lock_guard lock(State().mutex);
  State().current = settings;
}

void ReloadSettings() {
  {
    std::lock_guard lock(State().mutex);
    State().current.reset();
  }
  GetSettings();
}

const std::vector<SettingsVariable>& SettingsVariables() {
  static const std::vector<SettingsVariable> vars = [] {
    std::vector<SettingsVariable> out;
    for (const SettingRow& row : kRows) out.push_back({row.variable, row.key, row.help});
    // Read by the resources, not a setting, but set the same way; the settings file has no key for it.
    out.push_back({"KESTROVANE_ASSETS", "", "folder of the game's data assets (default the one built in)"});
    return out;
  }();
  return vars;
}

ScopedSettings::ScopedSettings(const Settings& settings) {
  {
    std::lock_guard lock(State().mutex);
    previous_ = State().current;
  }
  OverrideSettings(settings);
}

ScopedSettings::~ScopedSettings() {
  std::lock_guard lock(State().mutex);
  State().current = previous_;
}

}  // namespace engine
