#pragma once
// What the title's and the lobby's save-line tests share: a delete that cannot remove a file, the cases of a delete
// that leaves one (with a save that fails after it, or not), and saving turned off as a lock that cannot be taken
// turns it off.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/save_system.h"

namespace save_line_cases {

// Saving off as it is for a data folder that another copy may be writing.
inline void TurnSavingOffForALock() {
  SaveSystem::TurnSavingOff({.what = SaveSystem::Problem::What::DataFolder, .reason = "cannot be locked"});
}

// A file remover that cannot remove `stays` (every file when empty), saying `why`, as a disk remounted read-only or
// a folder of another user would; the suite runs as root, where no permission stops it.
inline SaveSystem::FileRemover RefusingToRemove(std::string stays = "",
                                               std::errc why = std::errc::read_only_file_system) {
  return [stays = std::move(stays), why](const std::string& path, std::error_code& ec) {
    if (!stays.empty() && path != stays) return std::filesystem::remove(path, ec);
    ec = std::make_error_code(why);
    return false;
  };
}

// A folder in a file's place: a save cannot rename its file over it.
inline void BlockWithAFolder(const std::string& file) {
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
}

// A delete that leaves a file, of an account saved twice (so that there is a previous file), and the save that
// follows it: the save line after the delete (the account's set-up included: a new account's first save leaves the
// previous file alone, and with network time the day's missions save it once more, over the previous file) and
// after the next save, which a folder in a file's place may make fail.
struct DeleteThatLeavesAFile {
  std::string name{};
  std::string stays{};        // the file the delete cannot remove
  std::errc why = std::errc::read_only_file_system;  // what the remover says of it
  bool sameAccount = false;   // the account set up again is the one deleted, read from the save that stayed
  bool offline = false;       // no network time from the delete on
  std::string blocked{};      // a folder put in this file's place before the next save; empty: the save goes through
  std::string afterDelete{};
  std::string afterSave{};
};

inline std::vector<DeleteThatLeavesAFile> DeletesThatLeaveAFile() {
  const std::string save = SaveSystem::GetSaveFilePath(), previous = SaveSystem::GetPreviousSaveFilePath();
  const std::string readOnly = "Read-only file system", folder = "Is a directory";
  const auto deleted = [](const std::string& why, const std::string& file) {
    return "The save could not be deleted: " + why + " (" + file + ").";
  };
  return {
      // The next save puts its file over the save that stayed: the deleted account's file is gone.
      {.name = "the save", .stays = save, .sameAccount = true, .afterDelete = deleted(readOnly, save)},
      {.name = "the previous save alone", .stays = previous, .afterDelete = ""},
      {.name = "the previous save alone, offline", .stays = previous, .offline = true,
       .afterDelete = deleted(readOnly, previous)},
      {.name = "the save, then a save fails on it for the same reason", .stays = save,
       .why = std::errc::is_a_directory, .sameAccount = true, .blocked = save, .afterDelete = deleted(folder, save),
       .afterSave = "Your progress is not saved, and the save could not be deleted: " + folder + " (" + save + ")."},
      {.name = "the save, then a save fails on it", .stays = save, .sameAccount = true, .blocked = save,
       .afterDelete = deleted(readOnly, save),
       .afterSave = "Your progress is not saved: " + folder + ", and the save could not be deleted: " + readOnly +
                    " (" + save + ")."},
      {.name = "the previous save alone, offline, then a save fails on the save", .stays = previous,
       .offline = true, .blocked = save, .afterDelete = deleted(readOnly, previous),
       .afterSave = "Your progress is not saved: " + folder + " (" + save + "). " + deleted(readOnly, previous)},
  };
}

}  // namespace save_line_cases
