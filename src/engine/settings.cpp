#include "engine/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/file_read.h"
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

constexpr SettingRow kRows[] = {
    {"dataFolder", "KESTROVANE_DATA_DIR", &Settings::dataFolder, false,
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

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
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
    const Utf8Char c = ReadUtf8Char(text, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

// A value as the log shows it: quoted, control characters as \xNN (a NUL or a line break must not cut or split
// the log's line), and cut when long (a setting can be any size).
std::string Shown(const std::string& value) {
  constexpr std::size_t kShown = 64;
  std::size_t keep = value.size();
  if (keep > kShown) {
    keep = kShown;
    while (keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80) --keep;
  }
  std::string out = "\"" + EscapeControlBytes(std::string_view(value).substr(0, keep));
  if (keep == value.size()) return out + "\"";
  return out + "...\" (" + std::to_string(value.size()) + " bytes)";
}

// Leaves no data folder in force: the default one (or the file's, under a variable) would be another account.
void RefuseDataFolder(Settings& s, const std::string& why) {
  s.dataFolder.clear();
  s.dataFolderRefused = why;
}

// The one rule every text setting passes, from the file or the environment (`where` names the source in the log
// line): a value holding a NUL is refused whole, since the system would read it only up to the NUL. A refused
// data folder leaves none, not the one before it: that (the default, or the file's under a variable) would be
// another account.
void Take(Settings& s, const SettingRow& row, const std::string& value, const std::string& where,
          std::vector<std::string>& warnings) {
  const bool folder = row.field == &Settings::dataFolder;
  if (value.find('\0') == std::string::npos) {
    s.*row.field = value;
    if (folder) s.dataFolderRefused.clear();
    return;
  }
  const std::string why = "holds a NUL character";
  // A secret is named, never shown.
  warnings.push_back(where + (row.secret ? "" : " " + Shown(value)) + " " + why + "; ignored");
  if (folder) RefuseDataFolder(s, "the data folder setting " + why);
}

// A settings file that is there but refused whole may have named a data folder, which cannot be known: the default
// folder in its place could be another account, so none is used (the title says why, without the path, which may
// hold control bytes) until the player mends the file.
void RefuseFile(Settings& s, std::vector<std::string>& warnings, const std::string& line, const std::string& why) {
  warnings.push_back("settings file " + line + "; using defaults");
  RefuseDataFolder(s, "the settings file " + why);
}

void ReadFile(Settings& s, std::vector<std::string>& warnings) {
  const std::string path = SettingsFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // No file is no fault; a path that cannot even be looked up (a link loop, a folder it may not enter) is.
    if (ec) RefuseFile(s, warnings, path + ": " + ec.message(), "cannot be read");
    return;
  }
  std::string text, error;
  if (!ReadWholeFile(path, text, error, kMaxSettingsFileBytes)) {
    RefuseFile(s, warnings, error, "cannot be read");
    return;
  }
  if (!IsUtf8(text)) {
    RefuseFile(s, warnings, path + " is not valid UTF-8 text", "is not valid UTF-8 text");
    return;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    RefuseFile(s, warnings, path + " is not a JSON object", "is not a JSON object");
    return;
  }
  for (const SettingRow& row : kRows) {
    auto it = j.find(row.key);
    if (it == j.end()) continue;
    const std::string where = "settings file " + path + ": \"" + row.key + "\"";
    if (it->is_string()) {
      Take(s, row, it->get<std::string>(), where, warnings);
    } else {
      warnings.push_back(where + " must be a text; ignored");
      // Whatever folder was meant, the default one is not it.
      if (row.field == &Settings::dataFolder) RefuseDataFolder(s, "the data folder setting is not a text");
    }
  }
}

void ReadEnvironment(Settings& s, std::vector<std::string>& warnings) {
  for (const SettingRow& row : kRows) {
    std::string v = Env(row.variable);
    if (!v.empty()) Take(s, row, v, std::string("the environment variable ") + row.variable, warnings);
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
  if (!s.dataFolderRefused.empty()) {
    // Said once the environment has had its say: a folder of its own stands in force over the file's.
    warnings.push_back("no data folder is used and nothing is saved in this run: " + s.dataFolderRefused);
  } else if (s.dataFolder.empty()) {
    s.dataFolder = DefaultDataFolder();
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
    for (const SettingRow& row : kRows) out.push_back({row.variable, row.help});
    // Read by the resources, not a setting, but set the same way.
    out.push_back({"KESTROVANE_ASSETS", "folder of the game's data assets (default the one built in)"});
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
