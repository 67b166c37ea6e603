#pragma once
// The one save file: the whole player state written as one PlayerData record in the binary object stream format.
// Saving goes through a temporary file in the same folder (named for the process, so two processes never share
// one) that replaces the save only once it is complete, so a crash or a full disk mid-save never leaves a broken
// file. The save it replaces is kept beside it as "brovinta.pelgo.previous", so that a save damaged later still
// leaves the account one action back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/player_data_figures.h"
#include "engine/nrbf/nrbf.h"

class PlayerScript;
class PlayerData;
namespace engine {
struct DataFolderRefusal;
}

class SaveSystem {
 public:
  SaveSystem() = delete;

  // Unreadable: there is something at the path that cannot be read (a folder, no permission, a failing disk);
  // unlike a damaged file it may be whole, so it is never moved aside.
  enum class LoadStatus { Loaded, Missing, Damaged, Unreadable };

  struct LoadResult {
    std::shared_ptr<PlayerData> data;  // null unless Loaded
    LoadStatus status = LoadStatus::Missing;
    std::string path;   // the file that was looked at
    std::string error;  // what is wrong, for Missing, Damaged and Unreadable
    explicit operator bool() const { return data != nullptr; }
  };

  // Builds a PlayerData from the player and writes it, keeping the save it replaces as the previous file. False
  // when it could not be written: the error is logged, the files stay as they were, and the game goes on. A
  // record that the reader would refuse (over its limits) is refused here, before any file is touched.
  // A save whose bytes equal the last save's writes nothing while the file that save wrote is still there.
  static bool SavePlayer(const PlayerScript& player);
  // Removes the temporary files that saves of other processes left behind (a copy killed mid-save). Only safe
  // while this process holds the data folder's lock: then no other copy is saving there. Returns how many went.
  static int RemoveStaleTemporaryFiles();
  // Why saves do not go through, in parts: what failed, the file it concerns and the system's reason. The save line
  // writes the player's sentences around them, naming the file the player knows; the log names the step's own.
  struct Problem {
    enum class What {
      None,
      SettingsFile,        // saving is off: the settings file is refused; path: the file as the player knows it
      SettingsVariable,    // saving is off: an environment variable's data folder is refused; variable: its name
      DataFolder,          // saving is off: the data folder cannot be used; path: the folder
      SaveFailed,          // the last save failed; path: the file it was to write (the save, the previous file) or
                           // the folder, if any
      UnreadableSaveKept,  // the save cannot be read, so none is written over it; path: the save
      DamagedSaveKept,     // the damaged save could not be moved aside, so none is written over it; path: the save
      DeleteFailed,        // a file of the last delete stayed; path: that file
    };
    What what = What::None;
    std::string action{};  // the failed step's own verb ("cannot create"), for the log
    std::string file{};    // the file the step worked on, for the log, when it is not path (a temporary file)
    std::string path{};    // control bytes as they are; empty when none
    std::string variable{};
    std::string reason{};
    explicit operator bool() const { return what != What::None; }
    // The cause in words, without the file it concerns: the log and the save line put after it the file each
    // names.
    std::string Clause() const;
    // Where the cause lies as the player knows it: the path, else the variable; empty when neither is named.
    const std::string& Where() const { return path.empty() ? variable : path; }
  };
  // Saving off for the rest of the run, with why (a refused data folder setting, or a folder that cannot be locked,
  // so another copy may write it too): SavePlayer then writes nothing and fails. TurnSavingOn undoes it (tests).
  static void TurnSavingOff(const Problem& why);
  // The same for a refused data folder setting: the variable's refusal when it names one, else the file's.
  static void TurnSavingOff(const engine::DataFolderRefusal& refusal);
  static void TurnSavingOn();
  // What the player must be told about saving, for the title and the lobby, each part none while it has nothing to
  // say: why progress is not saved (saving is off, the last save failed until one succeeds, or the save on disk is
  // kept as it is), and why the last delete left a file. Saving off is said alone.
  struct Problems {
    Problem saving;
    Problem deletion;
    explicit operator bool() const { return saving || deletion; }
  };
  static Problems CurrentProblems();
  // The player is told once when the previous save stood in for a damaged one: the account's load leaves the
  // note here (an empty one clears it), the title's save line shows it in the run's first title visit, while
  // CurrentProblem has nothing to say, and forgets it when that visit ends.
  static void KeepLoadNote(const std::string& note);
  static const std::string& LoadNote();
  // The next save writes its file even when its bytes are the last save's (the file was moved aside or replaced).
  static void ForgetLastSave();
  // Reads the record back. A missing file logs "Save file not found" with the path; a file that cannot be read
  // (or whose presence cannot be told) is Unreadable and one that is not a player record is Damaged, both with
  // the reason, and left untouched.
  static LoadResult LoadPlayer();
  // The same for the previous file (a missing one logs nothing).
  static LoadResult LoadPreviousSave();
  static bool SaveFileExists();
  // Whether there is surely no save file: false also when the lookup itself fails, since a save may be there.
  static bool SaveFileMissing();
  // Removes the save and the previous file, so a deleted account cannot come back; with no save, nothing. A file
  // that stays is logged and is the deletion's problem until a later delete removes it or a save puts its own file
  // in its place (over the previous file only where a save was there to keep). True when there was a save and both
  // files are gone.
  struct DeleteResult {
    bool hadSave = false;
    Problem failure;  // the first file that stayed, with why; none when every file is gone
    explicit operator bool() const { return hadSave && !failure; }
  };
  static DeleteResult DeleteSave();
  // How the delete removes a file: std::filesystem::remove unless a test puts a failing one in place (the suite
  // runs as root, where a read-only folder stops nothing). True when a file was removed; false with ec clear when
  // there was none.
  using FileRemover = std::function<bool(const std::string& path, std::error_code& ec)>;
  class ScopedFileRemover {
   public:
    explicit ScopedFileRemover(FileRemover remover);
    ~ScopedFileRemover();
    ScopedFileRemover(const ScopedFileRemover&) = delete;
    ScopedFileRemover& operator=(const ScopedFileRemover&) = delete;

   private:
    FileRemover previous_;
  };
  // The data folder of the settings, with every "Velmoria" replaced by "Kestrovane" (then
  // PlayerScript::debugHelperString says "saveLocation was changed"), joined with "brovinta.pelgo". Worked out
  // afresh on every call.
  static std::string GetSaveFilePath();
  // The save path + ".previous".
  static std::string GetPreviousSaveFilePath();

  // The record as bytes of the stream format, and back (the same checks as LoadPlayer, without the file).
  // Serialize also gives what a reader will count of the bytes, for LoadsAgain.
  static bool Serialize(const PlayerData& data, std::vector<std::uint8_t>& bytes, std::string& error,
                        PlayerDataFigures* figures = nullptr);
  static std::shared_ptr<PlayerData> Deserialize(const std::vector<std::uint8_t>& bytes, std::string& error);

  // The check a save passes before anything is written: whether the next start takes these bytes, which
  // Serialize wrote with these figures. False, with why, when it would refuse them.
  static bool LoadsAgain(const std::vector<std::uint8_t>& bytes, const PlayerDataFigures& figures, std::string& error);

  // How long the last successful save waited for the disk to take its files and renames (the flushes), in
  // seconds. The rest of a save is the game's own work.
  static double LastFlushSeconds();

  // The reader's limits for saves (records, array elements, text bytes, depth; the class list is the player
  // record's own). They admit an account ten times larger than play can make.
  static engine::nrbf::ReadOptions ReaderLimits();
  // Other limits for the rest of one test.
  class ScopedReaderLimits {
   public:
    explicit ScopedReaderLimits(const engine::nrbf::ReadOptions& limits);
    ~ScopedReaderLimits();
    ScopedReaderLimits(const ScopedReaderLimits&) = delete;
    ScopedReaderLimits& operator=(const ScopedReaderLimits&) = delete;

   private:
    std::optional<engine::nrbf::ReadOptions> previous_;
  };
};
