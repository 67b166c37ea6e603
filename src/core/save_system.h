#pragma once
// The one save file: the whole player state written as one PlayerData record in the binary object stream format.
// Saving goes through a temporary file in the same folder that replaces the save only once it is complete, so a
// crash or a full disk mid-save never leaves a broken file.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

class PlayerScript;
class PlayerData;

class SaveSystem {
 public:
  SaveSystem() = delete;

  enum class LoadStatus { Loaded, Missing, Damaged };

  struct LoadResult {
    std::shared_ptr<PlayerData> data;  // null unless Loaded
    LoadStatus status = LoadStatus::Missing;
    std::string path;   // the file that was looked at
    std::string error;  // what is wrong, for Missing and Damaged
    explicit operator bool() const { return data != nullptr; }
  };

  // Builds a PlayerData from the player and writes it. False when it could not be written: the error is
  // logged, the previous file stays as it was, and the game goes on.
  static bool SavePlayer(const PlayerScript& player);
  // Reads the record back. A missing file logs "Save file not found" with the path; a file that cannot be read
  // or is not a player record is Damaged, with the reason, and is left on disk untouched.
  static LoadResult LoadPlayer();
  static bool SaveFileExists();
  // False when there is no file.
  static bool DeleteSave();
  // The data folder of the settings, with every "Velmoria" replaced by "Kestrovane" (then
  // PlayerScript::debugHelperString says "saveLocation was changed"), joined with "brovinta.pelgo". Worked out
  // afresh on every call.
  static std::string GetSaveFilePath();

  // The record as bytes of the stream format, and back (the same checks as LoadPlayer, without the file).
  static bool Serialize(const PlayerData& data, std::vector<std::uint8_t>& bytes, std::string& error);
  static std::shared_ptr<PlayerData> Deserialize(const std::vector<std::uint8_t>& bytes, std::string& error);
};
