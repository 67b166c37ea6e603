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

// The bytes of the last save this process wrote and the file it left, so that a save that would write the same
// bytes again leaves the disk alone. Known only while the file is the one it wrote: deleted, moved aside, written
// by anyone else or a save path changed, and the next save writes again.
struct LastWrite {
  std::string path;
  std::vector<std::uint8_t> bytes;
  struct stat file {};
};
std::optional<LastWrite>& LastWritten() {
  static std::optional<LastWrite> last;
  return last;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Whether the save at `path` is still the file the last save wrote with these very bytes.
bool AlreadySaved(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const auto& last = LastWritten();
  if (!last || last->path != path || last->bytes != bytes) return false;
  struct stat now {};
  return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && SameFile(now, last->file);
}

void RememberWrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  auto& last = LastWritten();
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0) {
    last.reset();
    return;
  }
  if (!last) last.emplace();
  last->path = path;
  last->bytes = bytes;  // reuses its room: same-sized saves copy without allocating
  last->file = now;
}

// Limits put in place by a test; none: the defaults.
std::optional<engine::nrbf::ReadOptions>& LimitsOverride() {
  static std::optional<engine::nrbf::ReadOptions> limits;
  return limits;
}

using Problem = SaveSystem::Problem;
using What = Problem::What;

// Why saving is off for this run, and why the last save or the last delete failed: a save's failure is cleared by
// the next save that succeeds; a delete's by a later delete that removes its file, or by a save whose own file is
// renamed over it. Nothing looks at the disk for it.
Problem savingOff;
Problem saveFailure;
Problem deleteFailure;
std::string loadNote;

// A failed step of a save: its verb, the file it worked on, the system's reason, and the file the player knows it
// by (a temporary file by the file it was to become).
Problem Failed(std::string action, std::string file, std::string reason, std::string knownAs) {
  Problem p{
      .what = What::SaveFailed, .action = std::move(action), .path = std::move(knownAs), .reason = std::move(reason)};
  if (file != p.path) p.file = std::move(file);
  return p;
}
Problem Failed(std::string action, const std::string& file, std::string reason) {
  return Failed(std::move(action), file, std::move(reason), file);
}

// A problem as the log writes it: the clause the save line writes too, then the step and the file it worked on.
std::string LogText(const Problem& p) {
  const std::string& file = p.file.empty() ? p.Where() : p.file;
  const std::string step = p.action.empty() || file.empty() ? file : p.action + " " + file;
  return p.Clause() + (step.empty() ? "" : " (" + step + ")");
}

// Logs a failed save and keeps its reason for the player.
bool SaveFailed(const std::string& line, const Problem& why) {
  engine::LogError(line, LogText(why));
  saveFailure = why;
  return false;
}

// Why the player's save file is kept as it is (it could not be read, or not moved aside when damaged), so that no
// save writes over it; none when saves may replace it.
Problem KeptSave(const PlayerScript& player, const std::string& path) {
  if (player.keptDamagedSave.empty() || player.keptDamagedSave != path) return {};
  return {.what = player.keptSaveUnreadable ? What::UnreadableSaveKept : What::DamagedSaveKept, .path = path};
}

SaveSystem::FileRemover& Remover() {
  static SaveSystem::FileRemover remover;
  return remover;
}

bool RemoveFile(const std::string& path, std::error_code& ec) {
  if (Remover()) return Remover()(path, ec);
  return fs::remove(path, ec);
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

// Writes all bytes to a new file, flushes them to the disk; the file is removed again on failure. `becomes` is the
// file it is to replace: the one the player is told of.
bool WriteNewFile(const std::string& file, const std::string& becomes, const std::vector<std::uint8_t>& bytes,
                  Problem& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = Failed("cannot create", file, ErrnoText(errno), becomes);
    return false;
  }
  auto fail = [&](const char* action) {
    error = Failed(action, file, ErrnoText(errno), becomes);
    ::close(fd);
    ::unlink(file.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  if (TimedFsync(fd) != 0) return fail("cannot flush");
  if (::close(fd) != 0) {
    error = Failed("cannot close", file, ErrnoText(errno), becomes);
    ::unlink(file.c_str());
    return false;
  }
  return true;
}

// A save's own file now stands where a delete could not remove one: the deleted account's file is gone.
void Replaced(const std::string& file) {
  if (deleteFailure.path == file) deleteFailure = {};
}

// Makes the previous file a copy of the current save, replacing the old one in one step: a hard link where the
// file system has them, else a copy of the bytes.
bool KeepAsPrevious(const std::string& save, const std::string& previous, Problem& error) {
  const std::string temp = TemporaryName(previous);
  if (::link(save.c_str(), temp.c_str()) != 0) {
    std::vector<std::uint8_t> bytes;
    if (std::string readError; !engine::ReadWholeFile(save, bytes, readError)) {
      error = Failed("cannot read", save, readError);
      return false;
    }
    if (!WriteNewFile(temp, previous, bytes, error)) return false;
  }
  if (::rename(temp.c_str(), previous.c_str()) != 0) {
    error = Failed("cannot replace", previous, ErrnoText(errno));
    ::unlink(temp.c_str());
    return false;
  }
  Replaced(previous);
  return true;
}

// The new file goes next to the save and is renamed over it only when whole, so the old file stays whole until
// the new one is; the old one becomes the previous file first.
bool WriteSaveAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, Problem& error) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      error = Failed("cannot make the folder", target.parent_path().string(), ec.message());
      return false;
    }
  }
  flushSeconds = 0;
  const std::string temp = TemporaryName(path);
  if (!WriteNewFile(temp, path, bytes, error)) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      !KeepAsPrevious(path, path + kPreviousSuffix, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = Failed("cannot replace", path, ErrnoText(errno));
    ::unlink(temp.c_str());
    return false;
  }
  Replaced(path);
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
    if (ec) result.error = ec.message();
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

// The last save was checked under the old limits: under others the same bytes are checked again.
SaveSystem::ScopedReaderLimits::ScopedReaderLimits(const engine::nrbf::ReadOptions& limits)
    : previous_(LimitsOverride()) {
  LimitsOverride() = limits;
  ForgetLastSave();
}

SaveSystem::ScopedReaderLimits::~ScopedReaderLimits() {
  LimitsOverride() = previous_;
  ForgetLastSave();
}

bool SaveSystem::Serialize(const PlayerData& data, std::vector<std::uint8_t>& bytes, std::string& error,
                           PlayerDataFigures* figures) {
  if (!data.ToBytes(bytes, error, figures)) {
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

bool SaveSystem::LoadsAgain(const std::vector<std::uint8_t>& bytes, const PlayerDataFigures& figures,
                            std::string& error) {
  // The byte writer's streams are well formed by construction (the save-peer and round-trip tests hold it to
  // the reference serializer); what an account can push past is the reader's limits, and the writer's own tally
  // says how far each reaches. Within them the bytes need no second look.
  static const engine::nrbf::ReadOptions kDefaults;
  if (figures.Within(LimitsOverride() ? *LimitsOverride() : kDefaults)) return true;
  // Near or past a limit the bytes are walked as a load walks them; only a stream that walk refuses is read back
  // in full, which says why (or, should the full read take it after all, lets it be saved).
  const engine::nrbf::ReadOptions limits = ReaderLimits();
  return engine::nrbf::flat::Validate(bytes, limits, PlayerData::kStreamClass) || Deserialize(bytes, error);
}

double SaveSystem::LastFlushSeconds() { return lastFlushSeconds; }

bool SaveSystem::SavePlayer(const PlayerScript& player) {
  if (savingOff) {
    engine::LogError("Not saved: saving is off for this run: ", LogText(savingOff));
    return false;
  }
  const std::string path = GetSaveFilePath();
  if (const Problem kept = KeptSave(player, path)) return SaveFailed("Not saved: ", kept);
  // One buffer for every save of the run: a save allocates nothing for its bytes once the account has settled.
  thread_local std::vector<std::uint8_t> bytes;
  std::string error;
  PlayerDataFigures figures;
  if (!Serialize(PlayerData(player), bytes, error, &figures)) {
    ForgetLastSave();
    return SaveFailed("Saving the player failed, the previous save is kept: ", Failed("", "", error));
  }
  // Nothing changed since the last save and its file is still there: it already holds these bytes, checked.
  if (AlreadySaved(path, bytes)) return true;
  ForgetLastSave();
  // A file the next start would refuse is no save: check it against the reader's limits first, and keep the old
  // file when it fails.
  if (!LoadsAgain(bytes, figures, error))
    return SaveFailed("Not saved, the previous save is kept: ", Failed("the record would not load again", "", error));
  Problem writeError;
  if (!WriteSaveAtomically(path, bytes, writeError))
    return SaveFailed("Saving the player failed, the previous save is kept: ", writeError);
  RememberWrite(path, bytes);
  saveFailure = {};
  return true;
}

void SaveSystem::ForgetLastSave() { LastWritten().reset(); }

int SaveSystem::RemoveStaleTemporaryFiles() {
  const fs::path save(GetSaveFilePath());
  const std::string mine = std::to_string(::getpid()) + "-";  // this process's own: "<prefix><pid>-<n>"
  std::vector<std::string> prefixes;
  for (const std::string& kept : {save.filename().string(), save.filename().string() + kPreviousSuffix})
    prefixes.push_back(kept + ".tmp-");
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(save.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool temporary = false;
    for (const std::string& prefix : prefixes)
      if (name.rfind(prefix, 0) == 0 && name.rfind(prefix + mine, 0) != 0) temporary = true;
    std::error_code typeError;
    if (!temporary || !it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) {
      engine::LogDebug("Removed the temporary file ", it->path().string(), " that an interrupted save left");
      ++removed;
    } else if (removeError) {
      engine::LogError("Cannot remove the stale temporary file ", it->path().string(), ": ", removeError.message());
    }
  }
  return removed;
}

void SaveSystem::TurnSavingOff(const Problem& why) {
  // Off it is, even should a caller give no why.
  savingOff = why ? why : Problem{.what = What::DataFolder, .reason = "cannot be used"};
}

void SaveSystem::TurnSavingOff(const engine::DataFolderRefusal& refusal) {
  if (!refusal.variable.empty()) {
    TurnSavingOff({.what = What::SettingsVariable, .variable = refusal.variable, .reason = refusal.reason});
  } else {
    TurnSavingOff({.what = What::SettingsFile, .path = refusal.file, .reason = refusal.reason});
  }
}

void SaveSystem::TurnSavingOn() {
  savingOff = {};
  saveFailure = {};
  deleteFailure = {};
}

SaveSystem::Problems SaveSystem::CurrentProblems() {
  if (savingOff) return {.saving = savingOff, .deletion = {}};
  Problems now{.saving = saveFailure, .deletion = deleteFailure};
  if (const PlayerScript* player = PlayerScript::Instance.get(); !now.saving && player)
    now.saving = KeptSave(*player, GetSaveFilePath());
  return now;
}

std::string SaveSystem::Problem::Clause() const {
  switch (what) {
    case What::None: return {};
    case What::DataFolder: return "the data folder " + reason;
    case What::UnreadableSaveKept: return "the unreadable save is kept as it is";
    case What::DamagedSaveKept: return "the damaged save could not be moved aside and is kept as it is";
    // A step with no file of its own (the record would not encode, or not load again) is said by its verb.
    case What::SaveFailed: return path.empty() && !action.empty() ? action + ": " + reason : reason;
    case What::DeleteFailed: return "the save could not be deleted: " + reason;
    case What::SettingsFile:
    case What::SettingsVariable: return reason;
  }
  return reason;
}

void SaveSystem::KeepLoadNote(const std::string& note) { loadNote = note; }

const std::string& SaveSystem::LoadNote() { return loadNote; }

SaveSystem::LoadResult SaveSystem::LoadPlayer() { return LoadFrom(GetSaveFilePath(), true); }

SaveSystem::LoadResult SaveSystem::LoadPreviousSave() { return LoadFrom(GetPreviousSaveFilePath(), false); }

bool SaveSystem::SaveFileExists() {
  std::error_code ec;
  return fs::exists(fs::symlink_status(GetSaveFilePath(), ec));
}

bool SaveSystem::SaveFileMissing() {
  std::error_code ec;
  // Not found is the lookup's own answer; any other error (a folder it may not enter, a link loop) tells nothing.
  return fs::symlink_status(GetSaveFilePath(), ec).type() == fs::file_type::not_found;
}

SaveSystem::DeleteResult SaveSystem::DeleteSave() {
  ForgetLastSave();
  const std::string path = GetSaveFilePath();
  DeleteResult result;
  if (SaveFileMissing()) return result;
  result.hadSave = true;
  // Both are tried whatever the other does: each one that goes is one copy of the account fewer.
  for (const std::string& file : {path, path + kPreviousSuffix}) {
    std::error_code ec;
    RemoveFile(file, ec);
    if (!ec) continue;
    engine::LogError(file == path ? "Cannot delete the save " : "Cannot delete the previous save ", file, ": ",
                     ec.message());
    if (!result.failure) result.failure = {.what = What::DeleteFailed, .path = file, .reason = ec.message()};
  }
  deleteFailure = result.failure;
  return result;
}

SaveSystem::ScopedFileRemover::ScopedFileRemover(FileRemover remover) : previous_(std::move(Remover())) {
  Remover() = std::move(remover);
}

SaveSystem::ScopedFileRemover::~ScopedFileRemover() { Remover() = std::move(previous_); }
