#pragma once
// What the title's and the lobby's save-line tests share: a delete that cannot remove a file, the cases of a delete
// that leaves one (with a save that fails after it, or not) and the walk each screen makes through them, and saving
// turned off as a lock that cannot be taken turns it off.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "core/player_script.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "engine/driver.h"
#include "engine/log.h"
#include "engine/world.h"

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

// A screen's part in the walk below.
struct ScreenThatDeletes {
  std::string scene{};     // where the screen is, before the delete and after it while the same account is read again
  std::string saveLine{};  // the path of its save line
  std::string newAccountScene{};     // where the delete leads a new account, with its save line; empty: scene
  std::string newAccountSaveLine{};
  std::function<void()> openSavedTwice{};  // an account saved twice (so that there is a previous file), the screen
                                           // open on it
  std::function<void()> pressDelete{};     // the screen's own delete, confirmed, and the frames after it
};

// Each delete that leaves a file, made on the screen: the note after the delete where it leads, again once that
// scene is opened anew, and after the next save; then a delete that goes through takes every note away.
inline void WalkDeletesThatLeaveAFile(const ScreenThatDeletes& screen, engine::Driver& driver,
                                      ScopedNetworkTime& net) {
  const bool elsewhere = !screen.newAccountScene.empty();
  const auto line = [&] {
    const bool there = elsewhere && engine::World::Get().activeSceneName() == screen.newAccountScene;
    return driver.ReadText(there ? screen.newAccountSaveLine : screen.saveLine);
  };
  for (const DeleteThatLeavesAFile& c : DeletesThatLeaveAFile()) {
    SCOPED_TRACE(c.name);
    SaveSystem::TurnSavingOn();
    net.time().Set(net.time().now());  // online again
    ASSERT_NO_FATAL_FAILURE(screen.openSavedTwice());
    ASSERT_TRUE(std::filesystem::exists(SaveSystem::GetPreviousSaveFilePath()));
    ASSERT_TRUE(PlayerScript::Instance);
    const engine::Guid before = PlayerScript::Instance->playerID;
    {
      if (c.offline) net.time().Fail();
      SaveSystem::ScopedFileRemover refuse(RefusingToRemove(c.stays, c.why));
      engine::LogCapture log;
      ASSERT_NO_FATAL_FAILURE(screen.pressDelete());
      EXPECT_TRUE(log.HasError("Cannot delete the ")) << c.stays;
    }
    const std::string& landed = c.sameAccount || !elsewhere ? screen.scene : screen.newAccountScene;
    EXPECT_EQ(engine::World::Get().activeSceneName(), landed);
    ASSERT_TRUE(PlayerScript::Instance);
    EXPECT_EQ(PlayerScript::Instance->playerID == before, c.sameAccount);
    EXPECT_TRUE(std::filesystem::exists(c.stays));
    EXPECT_TRUE(SaveSystem::SaveFileExists()) << "the account set up again has its save";
    EXPECT_EQ(line(), c.afterDelete);
    ASSERT_TRUE(driver.Load(landed));
    driver.Settle();
    EXPECT_EQ(line(), c.afterDelete) << "the note stays on the screen opened anew";

    if (!c.blocked.empty()) BlockWithAFolder(c.blocked);
    PlayerScript::Instance->gold += 1;
    EXPECT_EQ(PlayerScript::SavePlayer(), c.blocked.empty());
    driver.Settle();
    EXPECT_EQ(line(), c.afterSave);

    // Once a delete goes through (and the new account's first save), every note goes.
    std::filesystem::remove_all(c.blocked);
    PlayerScript::Instance->gold += 1;
    ASSERT_TRUE(PlayerScript::SavePlayer());
    PlayerScript::Instance->DeletePlayerData();
    driver.Settle();
    EXPECT_EQ(line(), "") << "a delete that goes through";
  }
}

}  // namespace save_line_cases
