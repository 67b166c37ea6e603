#pragma once
// Where the game talks to and keeps its files. Read once from $XDG_CONFIG_HOME/kestrovane/settings.json (else
// ~/.config/kestrovane/settings.json), a JSON object with the keys below; each value can be overridden by an
// environment variable; what neither gives keeps its built-in default. The envelope key is a secret: never log or
// print it; use SafeDump() to show settings.
//
//   key            variable                 default
//   gameServer     KESTROVANE_GAME_SERVER   "" (no uploads)
//   envelopeKey    KESTROVANE_ENVELOPE_KEY  ""
//   timeServer     KESTROVANE_TIME_SERVER   "pool.ntp.org"
//   linkPage       KESTROVANE_LINK_PAGE     ""
//   contactEmail   KESTROVANE_CONTACT_EMAIL ""
//   channelLinkOne KESTROVANE_CHANNEL_ONE   ""
//   channelLinkTwo KESTROVANE_CHANNEL_TWO   ""
//   giftPlayerId   KESTROVANE_GIFT_PLAYER   "" (no player gets the personal gift; never logged or shown)
//   dataFolder     KESTROVANE_DATA_DIR      $XDG_DATA_HOME/kestrovane, else ~/.local/share/kestrovane
//
// A text holding a NUL is refused whole, from the file or the environment: the system would read it only up to
// the NUL, a different value. A refused data folder leaves none at all (dataFolderRefusal says why), never the
// default one or the file's, which would be another account; so does a settings file that is there but refused
// whole, since the folder it may name cannot be known. A usable folder from the environment stands over either.
//
// The file has rules of its own. An empty one, or one of only white space, is as none (what `touch` or an editor
// leaves). One that is not UTF-8, not JSON, holds no object or gives a key twice (in any one object) is refused
// whole. A key that is not a setting is named in the log and ignored when the file's "dataFolder" names a folder;
// in a file with no "dataFolder", or an empty one, any such key refuses the data folder, since it may be the
// folder's, misspelt. So an empty "dataFolder" names the default folder only in a file with no key that is not a
// setting. One that spells the data folder otherwise in case alone ("DataFolder", "KESTROVANE_DATA_DIR") refuses
// it even beside a "dataFolder": which was meant cannot be known. One that spells "dataFolder" once case, "_", "-"
// and spaces are dropped ("data_folder") is named with the setting's name, in the note where it refuses the folder
// and in the log where it does not.
//
// The data folder, from the file or from KESTROVANE_DATA_DIR, is "~", a path under "~/" (the home folder; "~//x"
// is its "x", and a ".." is kept as written), or absolute. Its edge rule: one that begins with a space or an
// invisible character, or ends with one before any closing slash, is refused (a folder beside the meant one, made
// unseen). The first character of the value is judged, and the last drawn character of its last name once every
// closing "/" and "/." is dropped ("/x /", "/x\u00a0/." and "/x\u200b//" are refused as "/x " is; "/x/.." ends
// with its ".."; the root has no name left). Invisible is any character with the Unicode property White_Space or
// Default_Ignorable_Code_Point and any of general category Cc or Cf (engine/invisible_characters.h); inside a path
// they are allowed. A drawn character is one character, or a sequence that Unicode lists as one drawn character,
// judged by its base (engine/drawn_sequences.h): a variation selector after a base with which
// StandardizedVariants.txt or emoji-variation-sequences.txt lists it ("/x \u2764\ufe0f", a red heart, is taken),
// one of U+E0100..U+E01EF after a Unified_Ideograph, and an RGI emoji tag sequence (a flag) by its U+1F3F4. Any
// other sequence is judged by its last character: "/x\ufe0f", a selector after a letter, is refused. Both tables
// are written by tools/make-invisible-characters.py from Unicode's data files. Any other path that is not absolute
// is refused too, since the folder the game was started from could be any. A variable refused leaves no folder
// either, never the file's or the default one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HostPort {
  std::string host;
  std::uint16_t port = 0;
  bool operator==(const HostPort&) const = default;
};

// "host", "host:port", "[v6 address]" or "[v6 address]:port"; no port gives defaultPort. A bad port or an empty
// host, or a host longer than a host name can be (253 characters), gives no value.
std::optional<HostPort> ParseHostPort(std::string_view text, std::uint16_t defaultPort);

// Why no data folder is in force, and what the player is to mend: the settings file, when what it holds is why
// (its path as the player knows it, "~" for the home folder, control bytes as they are), or the environment
// variable ("KESTROVANE_DATA_DIR"), when its value is; at most one of the two. Apart from the reason, so that a
// note short of room can cut the path alone. None while the data folder holds.
struct DataFolderRefusal {
  std::string reason{};
  std::string file{};
  std::string variable{};
  explicit operator bool() const { return !reason.empty(); }
};

struct Settings {
  std::string gameServer;   // base address of the upload server, e.g. "https://host" (no trailing slash)
  std::string envelopeKey;  // 16 characters whose UTF-8 bytes are the upload envelope's AES-128 key
  std::string timeServer = "pool.ntp.org";  // network time server, "host" or "host:port"
  std::string linkPage;     // the makers' web page opened by the support button
  std::string contactEmail;    // the makers' address, written into the built-in notices
  std::string channelLinkOne;  // the makers' two channel pages, written into the release-day notice
  std::string channelLinkTwo;
  std::string giftPlayerId;    // the one player identifier the personal gift is meant for
  std::string dataFolder;   // the save file and the log live here; empty when the setting was refused
  DataFolderRefusal dataFolderRefusal;  // why the data folder setting cannot be used: then nothing of the run is kept

  // The time server as host and port (port 123 unless the setting names one).
  std::optional<HostPort> TimeServerEndpoint() const;
  // One "name = value" line per setting, the envelope key shown only as set or not set.
  std::string SafeDump() const;
};

// The settings in force: loaded on first use (file, then environment), or what a test put in place.
Settings GetSettings();
// Reads the settings file and the environment afresh and gives the settings they make, logging every problem;
// what is in force (GetSettings) stays as it is. GetSettings does the same the first time. A value that cannot be
// used (of the wrong type, holding a NUL, a time server that is not host or host:port, an envelope key not of 16
// characters) is logged and keeps its default; a file that cannot be used (unreadable, larger than a settings file
// can be, not UTF-8, not JSON, holding no object, giving a key twice) is logged and every value keeps its default.
// The data folder is the exception: by the rules at the top of this file it is refused instead, leaving dataFolder
// empty and dataFolderRefusal saying why and naming the source.
// A bare game server host gets "https://", and its trailing slashes go.
Settings LoadSettings();
// Puts settings in force for the rest of the process, as they are given (nothing is checked, nothing logged):
// GetSettings gives them from then on. For tests and tools; ReloadSettings goes back to file and environment.
void OverrideSettings(const Settings& settings);
void ReloadSettings();
// The settings file's path (may not exist).
std::string SettingsFilePath();

// For --help: each environment variable with its key in the settings file (empty when the file has none) and
// what it sets.
struct SettingsVariable {
  std::string_view name;
  std::string_view key;
  std::string_view description;
};
const std::vector<SettingsVariable>& SettingsVariables();

// Overrides settings for one test and restores the previous ones afterwards.
class ScopedSettings {
 public:
  explicit ScopedSettings(const Settings& settings);
  ~ScopedSettings();
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;

 private:
  std::optional<Settings> previous_;  // none: nothing was in force, load afresh afterwards
};

}  // namespace engine
