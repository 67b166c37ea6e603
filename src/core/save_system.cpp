#include "core/save_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/player_data.h"
#include "core/player_script.h"
#include "engine/log.h"
#include "engine/nrbf/nrbf.h"
#include "engine/settings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFileName = "brovinta.pelgo";
constexpr const char* kOldTitle = "Velmoria";
constexpr const char* kNewTitle = "Kestrovane";

std::string ErrnoText(int err) { return std::strerror(err); }

// Writes all bytes to a new file next to the save, flushes them to the disk and only then renames it over the
// save, so the old file stays whole until the new one is.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temp + ": " + ErrnoText(errno);
    return false;
  }
  auto fail = [&](const std::string& what) {
    error = what;
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write " + temp + ": " + ErrnoText(errno));
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot flush " + temp + ": " + ErrnoText(errno));
  if (::close(fd) != 0) {
    error = "cannot close " + temp + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + ErrnoText(errno);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (target.has_parent_path()) {
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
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

bool SaveSystem::Serialize(const PlayerData& data, std::vector<std::uint8_t>& bytes, std::string& error) {
  engine::nrbf::WriteResult written = engine::nrbf::Write(data.ToStream());
  if (!written) {
    error = "the record could not be encoded: " + written.error->what;
    return false;
  }
  bytes = std::move(written.bytes);
  return true;
}

std::shared_ptr<PlayerData> SaveSystem::Deserialize(const std::vector<std::uint8_t>& bytes, std::string& error) {
  engine::nrbf::ReadOptions options;
  for (const auto& name : PlayerData::StreamClassNames()) options.classes.insert(name);
  engine::nrbf::ReadResult read = engine::nrbf::Read(bytes, options);
  if (!read) {
    error = read.error->what + " (at byte " + std::to_string(read.error->offset) + ")";
    return nullptr;
  }
  return PlayerData::FromStream(read.root, error);
}

bool SaveSystem::SavePlayer(const PlayerScript& player) {
  const std::string path = GetSaveFilePath();
  if (!player.keptDamagedSave.empty() && player.keptDamagedSave == path) {
    engine::LogError("Not saved: the damaged save ", path, " could not be moved aside and is kept as it is");
    return false;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!Serialize(PlayerData(player), bytes, error) || !WriteFileAtomically(path, bytes, error)) {
    engine::LogError("Saving the player failed, the previous save is kept: ", error);
    return false;
  }
  return true;
}

SaveSystem::LoadResult SaveSystem::LoadPlayer() {
  LoadResult result;
  result.path = GetSaveFilePath();
  std::error_code ec;
  if (!fs::exists(result.path, ec)) {
    result.status = LoadStatus::Missing;
    result.error = "no file";
    engine::LogError("Save file not found", result.path);
    return result;
  }
  result.status = LoadStatus::Damaged;
  std::ifstream in(result.path, std::ios::binary);
  if (!in) {
    result.error = "the file cannot be opened";
  } else {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      result.error = "the file cannot be read";
    } else if (bytes.empty()) {
      result.error = "the file is empty";
    } else {
      result.data = Deserialize(bytes, result.error);
    }
  }
  if (result.data) {
    result.status = LoadStatus::Loaded;
    result.error.clear();
  } else {
    engine::LogError("Save file ", result.path, " is damaged: ", result.error);
  }
  return result;
}

bool SaveSystem::SaveFileExists() {
  std::error_code ec;
  return fs::exists(GetSaveFilePath(), ec);
}

bool SaveSystem::DeleteSave() {
  const std::string path = GetSaveFilePath();
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  return fs::remove(path, ec);
}
