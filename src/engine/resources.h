#pragma once
// Data assets and sprites by resource path. A data asset is <asset root>/<Folder>/<Name>.json, asked for as
// "Folder/Name"; a sprite is <asset root>/sprites/<path>.png, asked for as "elements/Fire". Paths are looked up
// in an index of the files that exist (built once, on first use), never joined into a file name, so a name read
// from a save file can only ever pick an existing asset: one holding "/", "\\", "..", a NUL or matching nothing
// gives null. Results are cached; nothing here throws.
//
// Asset root: env KESTROVANE_ASSETS, else the folder compiled in; tests may set another.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/picture_header.h"

namespace engine {

struct Sprite {
  std::string path;  // the resource path asked for, e.g. "elements/Fire"
  std::string file;  // the PNG to draw (a placeholder is drawn for one that cannot be decoded)
  bool HasFile() const { return !file.empty(); }
};

// How a sprite without a picture is drawn: a rectangle of a tint that depends only on the path, with a short
// label taken from the last part of the path ("heroesUI/Saber of Light" gives "SoL", "elements/Fire" "Fi").
struct PlaceholderLook {
  float r = 0, g = 0, b = 0;  // 0..1
  std::string label;
};
PlaceholderLook PlaceholderFor(std::string_view spritePath);

class Resources {
 public:
  // The parsed JSON of "Folder/Name"; null when there is no such asset or it is not valid JSON (logged).
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);

  // A typed template made by `static std::shared_ptr<T> T::FromJson(const nlohmann::json&, const std::string&
  // name)` (null on bad data), cached per type and path. The name passed is the part after the folder.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path);

  static bool Exists(std::string_view path);
  // The asset names of one folder ("CardCharacters"), sorted; empty for an unknown folder.
  static std::vector<std::string> ListFolder(std::string_view folder);

  // The picture of a path; null when no PNG exists for it (logged as an error once per path: a screen then shows
  // an empty picture) or for a path that could never name one (empty, "..", "\\", NUL, a leading or doubled "/").
  static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
  // The size of a sprite's picture when its file may be decoded (ReadPictureToDecode), read once per file and
  // kept until the caches drop; empty for a picture drawn as a placeholder. The window decodes a file once too.
  static std::optional<PictureHeader> PictureOf(const Sprite& sprite);
  // Every path asked for so far that has no picture, sorted, however long ago it was logged (the gallery fails
  // on them: a missing picture is logged once, maybe before anything listens).
  static std::vector<std::string> MissingSprites();

  // Drops every cached asset (the index stays).
  static void ClearCache();
  // Uses another asset root from now on (tests); an empty path goes back to the environment's or the built-in
  // one. Drops caches and the index.
  static void SetAssetRoot(const std::filesystem::path& root);
  static std::filesystem::path AssetRoot();

 private:
  static std::shared_ptr<const void> FindTyped(std::type_index type, std::string_view path);
  static std::shared_ptr<const void> StoreTyped(std::type_index type, std::string_view path,
                                                std::shared_ptr<const void> value);
  static std::string NameOf(std::string_view path);
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
  if (auto hit = FindTyped(typeid(T), path)) return std::static_pointer_cast<const T>(hit);
  auto json = LoadJson(path);
  if (!json) return nullptr;
  std::shared_ptr<T> made;
  try {
    made = T::FromJson(*json, NameOf(path));
  } catch (const std::exception& e) {
    LogError("asset ", path, " has bad data: ", e.what());
    return nullptr;
  }
  if (!made) {
    LogError("asset ", path, " has bad data");
    return nullptr;
  }
  return std::static_pointer_cast<const T>(StoreTyped(typeid(T), path, std::move(made)));
}

}  // namespace engine
