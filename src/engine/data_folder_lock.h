#pragma once
// One running copy per data folder: an advisory lock (flock) on the folder itself, held from start to exit.
// A second copy on the same folder cannot take it and is told so before it touches the save. The lock goes with
// the process, so a crash never leaves the folder locked.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum class Status {
    Held,      // this process holds the folder
    Busy,      // another process holds it
    Unusable,  // the folder is not one (a regular file) or cannot be made, opened or locked; error says why
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Makes the folder when it is missing and takes the lock; a lock held already is let go first. The error is the
  // reason alone ("is not a folder"): the caller names the folder as it shows it.
  Status Take(const std::filesystem::path& folder, std::string* error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
