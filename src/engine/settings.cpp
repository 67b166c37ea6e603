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

namespace engine {
namespace {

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

void ReadFile(Settings& s, std::vector<std::string>& warnings) {
  const std::string path = SettingsFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string text, error;
  if (!ReadWholeFile(path, text, error)) {
    warnings.push_back("settings file " + error + "; using defaults");
    return;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    warnings.push_back("settings file " + path + " is not a JSON object; using defaults");
    return;
  }
  auto take = [&](const char* key, std::string& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
      field = it->get<std::string>();
    } else {
      warnings.push_back(std::string("settings file ") + path + ": \"" + key + "\" must be a text; ignored");
    }
  };
  take("gameServer", s.gameServer);
  take("envelopeKey", s.envelopeKey);
  take("timeServer", s.timeServer);
  take("linkPage", s.linkPage);
  take("contactEmail", s.contactEmail);
  take("channelLinkOne", s.channelLinkOne);
  take("channelLinkTwo", s.channelLinkTwo);
  take("giftPlayerId", s.giftPlayerId);
  take("dataFolder", s.dataFolder);
}

void ReadEnvironment(Settings& s) {
  auto take = [](const char* name, std::string& field) {
    std::string v = Env(name);
    if (!v.empty()) field = v;
  };
  take("KESTROVANE_GAME_SERVER", s.gameServer);
  take("KESTROVANE_ENVELOPE_KEY", s.envelopeKey);
  take("KESTROVANE_TIME_SERVER", s.timeServer);
  take("KESTROVANE_LINK_PAGE", s.linkPage);
  take("KESTROVANE_CONTACT_EMAIL", s.contactEmail);
  take("KESTROVANE_CHANNEL_ONE", s.channelLinkOne);
  take("KESTROVANE_CHANNEL_TWO", s.channelLinkTwo);
  take("KESTROVANE_GIFT_PLAYER", s.giftPlayerId);
  take("KESTROVANE_DATA_DIR", s.dataFolder);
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
    warnings.push_back("the time server \"" + s.timeServer + "\" is not host or host:port; using pool.ntp.org");
    s.timeServer = "pool.ntp.org";
  }
  if (s.dataFolder.empty()) s.dataFolder = DefaultDataFolder();
}

Settings Load(std::vector<std::string>& warnings) {
  Settings s;
  s.dataFolder = DefaultDataFolder();
  ReadFile(s, warnings);
  ReadEnvironment(s);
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
  out << "gameServer = " << gameServer << "\n"
      << "envelopeKey = " << (envelopeKey.empty() ? "(not set)" : "(set)") << "\n"
      << "timeServer = " << timeServer << "\n"
      << "linkPage = " << linkPage << "\n"
      << "contactEmail = " << contactEmail << "\n"
      << "channelLinkOne = " << channelLinkOne << "\n"
      << "channelLinkTwo = " << channelLinkTwo << "\n"
      << "giftPlayerId = " << (giftPlayerId.empty() ? "(not set)" : "(set)") << "\n"
      << "dataFolder = " << dataFolder << "\n";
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
  static const std::vector<SettingsVariable> vars = {
      {"KESTROVANE_DATA_DIR", "folder of the save file and the log (default $XDG_DATA_HOME/kestrovane)"},
      {"KESTROVANE_TIME_SERVER", "network time server, host or host:port (default pool.ntp.org)"},
      {"KESTROVANE_GAME_SERVER", "base address of the game server for uploads, e.g. https://host (default none)"},
      {"KESTROVANE_LINK_PAGE", "web page opened by the settings' support button (default none)"},
      {"KESTROVANE_ENVELOPE_KEY", "16-character key of the upload envelope (secret; never shown)"},
      {"KESTROVANE_CONTACT_EMAIL", "the makers' contact address shown in the notices (default none)"},
      {"KESTROVANE_CHANNEL_ONE", "the first of the makers' channel pages shown in the notices (default none)"},
      {"KESTROVANE_CHANNEL_TWO", "the second of the makers' channel pages shown in the notices (default none)"},
      {"KESTROVANE_GIFT_PLAYER", "player identifier that receives the personal gift (default none; never shown)"},
      {"KESTROVANE_ASSETS", "folder of the game's data assets (default the one built in)"},
  };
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
