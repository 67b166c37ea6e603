#include "core/save_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/player_data.h"
#include "core/player_script.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/nrbf/flat.h"
#include "engine/nrbf/nrbf.h"
#include "engine/settings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFileName = "brovinta.pelgo";
constexpr const char* kPreviousSuffix = ".previous";
constexpr const char* kOldTitle = "Velmoria";
constexpr const char* kNewTitle = "Kestrovane";

std::string ErrnoText(int err) { return std::strerror(err); }

// How long the last save waited in fsync: the wait measures the disk, not the game.
double lastFlushSeconds = 0;
double flushSeconds = 0;

int TimedFsync(int fd) {
  const auto start = std::chrono::steady_clock::now();
  const int result = ::fsync(fd);
  flushSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

// Limits put in place by a test; none: the defaults.
std::optional<engine::nrbf::ReadOptions>& LimitsOverride() {
  static std::optional<engine::nrbf::ReadOptions> limits;
  return limits;
}

// A temporary name that no other process (and no earlier save of this one) uses.
std::string TemporaryName(const std::string& path) {
  static unsigned counter = 0;
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

void SyncFolder(const fs::path& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    TimedFsync(dir);
    ::close(dir);
  }
}

// Writes all bytes to a new file, flushes them to the disk; the file is removed again on failure.
bool WriteNewFile(const std::string& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + file + ": " + ErrnoText(errno);
    return false;
  }
  auto fail = [&](const std::string& what) {
    error = what;
    ::close(fd);
    ::unlink(file.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write " + file + ": " + ErrnoText(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (TimedFsync(fd) != 0) return fail("cannot flush " + file + ": " + ErrnoText(errno));
  if (::close(fd) != 0) {
    error = "cannot close " + file + ": " + ErrnoText(errno);
    ::unlink(file.c_str());
    return false;
  }
  return true;
}

// Makes the previous file a copy of the current save, replacing the old one in one step: a hard link where the
// file system has them, else a copy of the bytes.
bool KeepAsPrevious(const std::string& save, const std::string& previous, std::string& error) {
  const std::string temp = TemporaryName(previous);
  if (::link(save.c_str(), temp.c_str()) != 0) {
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadWholeFile(save, bytes, error)) return false;
    if (!WriteNewFile(temp, bytes, error)) return false;
  }
  if (::rename(temp.c_str(), previous.c_str()) != 0) {
    error = "cannot replace " + previous + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// The new file goes next to the save and is renamed over it only when whole, so the old file stays whole until
// the new one is; the old one becomes the previous file first.
bool WriteSaveAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  flushSeconds = 0;
  const std::string temp = TemporaryName(path);
  if (!WriteNewFile(temp, bytes, error)) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      !KeepAsPrevious(path, path + kPreviousSuffix, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the renames themselves durable.
  SyncFolder(target.parent_path());
  lastFlushSeconds = flushSeconds;
  return true;
}

SaveSystem::LoadResult LoadFrom(const std::string& path, bool logMissing) {
  SaveSystem::LoadResult result;
  result.path = path;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) {
    result.status = SaveSystem::LoadStatus::Missing;
    result.error = "no file";
    if (logMissing) engine::LogError("Save file not found", path);
    return result;
  }
  std::vector<std::uint8_t> bytes;
  if (ec || !engine::ReadWholeFile(path, bytes, result.error)) {
    if (ec) result.error = path + ": " + ec.message();
    result.status = SaveSystem::LoadStatus::Unreadable;
    engine::LogError("Save file ", path, " cannot be read: ", result.error);
    return result;
  }
  result.status = SaveSystem::LoadStatus::Damaged;
  if (bytes.empty()) {
    result.error = "the file is empty";
  } else {
    result.data = SaveSystem::Deserialize(bytes, result.error);
  }
  if (result.data) {
    result.status = SaveSystem::LoadStatus::Loaded;
    result.error.clear();
  } else {
    engine::LogError("Save file ", path, " is damaged: ", result.error);
  }
  return result;
}

}  // namespace

std::string SaveSystem::GetSaveFilePath() {
  std::string folder = engine::GetSettings().dataFolder;
  const std::string oldTitle = kOldTitle;
  bool changed = false;
  for (std::size_t pos = folder.find(oldTitle); pos != std::string::npos; pos = folder.find(oldTitle, pos)) {
    folder.replace(pos, oldTitle.size(), kNewTitle);
    pos += std::char_traits<char>::length(kNewTitle);
    changed = true;
  }
  if (changed) PlayerScript::debugHelperString = "saveLocation was changed";
  return (fs::path(folder) / kSaveFileName).string();
}

std::string SaveSystem::GetPreviousSaveFilePath() { return GetSaveFilePath() + kPreviousSuffix; }

engine::nrbf::ReadOptions SaveSystem::ReaderLimits() {
  engine::nrbf::ReadOptions options;
  if (LimitsOverride()) options = *LimitsOverride();
  options.classes.clear();
  for (const auto& name : PlayerData::StreamClassNames()) options.classes.insert(name);
  return options;
}

SaveSystem::ScopedReaderLimits::ScopedReaderLimits(const engine::nrbf::ReadOptions& limits)
    : previous_(LimitsOverride()) {
  LimitsOverride() = limits;
}

SaveSystem::ScopedReaderLimits::~ScopedReaderLimits() { LimitsOverride() = previous_; }

bool SaveSystem::Serialize(const PlayerData& data, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (!data.ToBytes(bytes, error)) {
    error = "the record could not be encoded: " + error;
    return false;
  }
  return true;
}

std::shared_ptr<PlayerData> SaveSystem::Deserialize(const std::vector<std::uint8_t>& bytes, std::string& error) {
  const engine::nrbf::ReadOptions options = ReaderLimits();
  // The direct path takes every sound save; anything it leaves goes through the object graph, which either
  // takes it too or says what is wrong.
  if (auto data = PlayerData::FromBytes(bytes, options)) return data;
  engine::nrbf::ReadResult read = engine::nrbf::Read(bytes, options);
  if (!read) {
    error = read.error->what + " (at byte " + std::to_string(read.error->offset) + ")";
    return nullptr;
  }
  return PlayerData::FromStream(read.root, error);
}

double SaveSystem::LastFlushSeconds() { return lastFlushSeconds; }

bool SaveSystem::SavePlayer(const PlayerScript& player) {
  const std::string path = GetSaveFilePath();
  if (!player.keptDamagedSave.empty() && player.keptDamagedSave == path) {
    engine::LogError("Not saved: the damaged save ", path, " could not be moved aside and is kept as it is");
    return false;
  }
  // One buffer for every save of the run: a save allocates nothing for its bytes once the account has settled.
  thread_local std::vector<std::uint8_t> bytes;
  std::string error;
  if (!Serialize(PlayerData(player), bytes, error)) {
    engine::LogError("Saving the player failed, the previous save is kept: ", error);
    return false;
  }
  // A file the next start would refuse is no save: check it with the reader's limits first, and keep the old file
  // when it fails. The check builds nothing; only a stream it refuses is read back in full, which says why (or,
  // should the full read take it after all, lets it be saved).
  if (!engine::nrbf::flat::Validate(bytes, ReaderLimits(), PlayerData::kStreamClass) && !Deserialize(bytes, error)) {
    engine::LogError("Not saved, the previous save is kept: the record would not load again: ", error);
    return false;
  }
  if (!WriteSaveAtomically(path, bytes, error)) {
    engine::LogError("Saving the player failed, the previous save is kept: ", error);
    return false;
  }
  return true;
}

SaveSystem::LoadResult SaveSystem::LoadPlayer() { return LoadFrom(GetSaveFilePath(), true); }

SaveSystem::LoadResult SaveSystem::LoadPreviousSave() { return LoadFrom(GetPreviousSaveFilePath(), false); }

bool SaveSystem::SaveFileExists() {
  std::error_code ec;
  return fs::exists(fs::symlink_status(GetSaveFilePath(), ec));
}

bool SaveSystem::DeleteSave() {
  const std::string path = GetSaveFilePath();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return false;
  const bool removed = fs::remove(path, ec);
  if (!removed) engine::LogError("Cannot delete the save ", path, ": ", ec.message());
  std::error_code previousError;
  fs::remove(path + kPreviousSuffix, previousError);
  if (previousError) {
    engine::LogError("Cannot delete the previous save ", path, kPreviousSuffix, ": ", previousError.message());
    return false;
  }
  return removed;
}
