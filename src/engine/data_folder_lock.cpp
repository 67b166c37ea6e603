#include "engine/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

DataFolderLock::Status DataFolderLock::Take(const std::filesystem::path& folder, std::string* error) {
  Release();
  auto unusable = [&](const std::string& why) {
    if (error) *error = why;
    return Status::Unusable;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return unusable("cannot be made: " + ec.message());
  if (!std::filesystem::is_directory(folder, ec)) return unusable("is not a folder");
  // The folder itself, not a file in it: nothing placed inside the folder (a folder, a link or another user's
  // file under the lock's name) can keep this copy from taking it.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return unusable(std::string("cannot be opened: ") + std::strerror(errno));
  // flock, not fcntl: it belongs to this open file, so a second Take in the same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Status::Busy;
    return unusable(std::string("cannot be locked: ") + std::strerror(err));
  }
  fd_ = fd;
  return Status::Held;
}

}  // namespace engine
