// The data folder's lock: one holder at a time, free again once let go, and a folder that is no folder said so.
#include "engine/data_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using engine::DataFolderLock;

TEST(DataFolderLock, OneHolderAtATimeAndFreeOnceLetGo) {
  testing_support::TempDir dir;
  DataFolderLock first, second;
  EXPECT_EQ(first.Take(dir.path() / "new" / "data", nullptr), DataFolderLock::Status::Held);  // made when missing
  EXPECT_EQ(second.Take(dir.path() / "new" / "data", nullptr), DataFolderLock::Status::Busy);
  EXPECT_FALSE(second.held());
  first.Release();
  EXPECT_EQ(second.Take(dir.path() / "new" / "data", nullptr), DataFolderLock::Status::Held);
}

TEST(DataFolderLock, NothingPutInsideTheFolderCanKeepItFromBeingLocked) {
  testing_support::TempDir dir;
  const auto data = dir.path() / "data";
  // What once disabled the lock: a folder, or a link to nowhere, under the old lock file's name.
  std::filesystem::create_directories(data / "kestrovane.lock");
  std::filesystem::create_symlink(dir.path() / "nowhere", data / "kestrovane.lock2");
  DataFolderLock first, second;
  std::string error;
  EXPECT_EQ(first.Take(data, &error), DataFolderLock::Status::Held) << error;
  EXPECT_EQ(second.Take(data, &error), DataFolderLock::Status::Busy);
}

TEST(DataFolderLock, AFolderThatIsAFileIsUnusable) {
  testing_support::TempDir dir;
  const auto file = dir.Write("data", "x");
  DataFolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Take(file, &error), DataFolderLock::Status::Unusable);
  EXPECT_EQ(error, "cannot be made: Not a directory") << "the reason alone: the caller names the folder";
  EXPECT_FALSE(lock.held());
}

}  // namespace
