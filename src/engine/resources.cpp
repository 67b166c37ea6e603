/*
 * Serves JSON assets and sprites by name from one asset root, with caches shared by the whole
 * process. The first lookup lists the files under the root, and later ones search that list. File
 * reads, JSON parsing and picture checks run with the mutex released, and the first result stored
 * is the one handed to every caller that raced for it. Changing the root drops both the list and
 * the caches, while clearing the caches keeps the list. Sprites get placeholder tints and labels
 * from their path alone.
 */
#include "engine/resources.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/file_read.h"
#include "engine/text_bytes.h"

#ifndef KESTROVANE_DEFAULT_ASSET_DIR
// A relative path, so this fallback resolves against the process's working directory.
#define KESTROVANE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// The mutex guards every other field. Helpers ending in Locked expect the caller to hold it and
// must not take it again, since std::mutex is not recursive.
struct ResourceState {
  std::mutex mutex;
  std::optional<fs::path> root;  // set by a test; else from the environment or the build
  bool indexed = false;
  // Folder name, then file name without extension, to full path. std::less<> lets a string_view be
  // looked up without building a string.
  std::map<std::string, std::map<std::string, fs::path, std::less<>>, std::less<>> folders;
  std::map<std::string, fs::path, std::less<>> spriteFiles;
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json;
  // The type is part of the key, so one path can hold a separate value for each type it was loaded
  // as.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> typed;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  // An empty optional is a remembered failure, which keeps a bad file from being read again.
  std::map<std::string, std::optional<PictureHeader>, std::less<>> pictures;  // by file
  // Paths asked for that have no picture, each logged once; kept when the caches drop, so a screen that asks
  // again every frame logs it only once.
  std::set<std::string, std::less<>> missingSprites;
};

// Never deleted, so it stays usable while other statics are destroyed at exit.
ResourceState& State() {
  static ResourceState* state = new ResourceState;
  return *state;
}

// A root that was set wins, then a non-empty environment variable, then the build's default. An
// existing index does not follow a later change of the variable.
fs::path RootLocked(ResourceState& s) {
  if (s.root) return *s.root;
  if (const char* env = std::getenv("KESTROVANE_ASSETS"); env && *env) return env;
  return KESTROVANE_DEFAULT_ASSET_DIR;
}

// Lists what exists once; every later lookup is a key search in these maps, never a path built from a name.
void IndexLocked(ResourceState& s) {
  if (s.indexed) return;
  // Set before the scan, so a missing or unreadable root leaves an empty index and is not scanned
  // again until SetAssetRoot resets the flag.
  s.indexed = true;
  const fs::path root = RootLocked(s);
  std::error_code ec;
  // The error_code overloads end the loop on a directory that cannot be read, where the plain ones
  // would throw.
  for (fs::directory_iterator dir(root, ec), end; !ec && dir != end; dir.increment(ec)) {
    std::error_code e2;
    if (!dir->is_directory(e2)) continue;
    const std::string folder = dir->path().filename().string();
    if (folder == "sprites") continue;
    auto& names = s.folders[folder];
    for (fs::directory_iterator f(dir->path(), e2), fend; !e2 && f != fend; f.increment(e2)) {
      std::error_code e3;
      // Only files directly in the folder count, and the extension match is case-sensitive.
      // Items/Sword.json is stored under "Items" as "Sword".
      if (f->is_regular_file(e3) && f->path().extension() == ".json") names[f->path().stem().string()] = f->path();
    }
  }
  const fs::path spriteRoot = root / "sprites";
  for (fs::recursive_directory_iterator f(spriteRoot, ec), end; !ec && f != end; f.increment(ec)) {
    std::error_code e2;
    if (!f->is_regular_file(e2) || f->path().extension() != ".png") continue;
    // Sprites may nest to any depth: sprites/ui/icons/star.png becomes "ui/icons/star", with
    // forward slashes on every platform.
    fs::path rel = f->path().lexically_relative(spriteRoot);
    rel.replace_extension();
    s.spriteFiles[rel.generic_string()] = f->path();
  }
}

// Refuses ".." anywhere, so even a name like "a..b" is turned down.
bool HasForbiddenPart(std::string_view text) {
  return text.find('\\') != std::string_view::npos || text.find('\0') != std::string_view::npos ||
         text.find("..") != std::string_view::npos;
}

// "Folder/Name" with exactly one separator; anything else names no asset.
std::optional<std::pair<std::string_view, std::string_view>> SplitAssetPath(std::string_view path) {
  if (HasForbiddenPart(path)) return std::nullopt;
  auto slash = path.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) return std::nullopt;
  if (path.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
  return std::make_pair(path.substr(0, slash), path.substr(slash + 1));
}

bool ValidSpritePath(std::string_view path) {
  if (path.empty() || HasForbiddenPart(path)) return false;
  if (path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

// Returns a copy of the path, so the caller can use it after releasing the mutex.
std::optional<fs::path> FindFileLocked(ResourceState& s, std::string_view path) {
  auto parts = SplitAssetPath(path);
  if (!parts) return std::nullopt;
  IndexLocked(s);
  auto folder = s.folders.find(parts->first);
  if (folder == s.folders.end()) return std::nullopt;
  auto file = folder->second.find(parts->second);
  if (file == folder->second.end()) return std::nullopt;
  return file->second;
}

// The first `clusters` characters of a word as the player sees them (grapheme clusters): a letter keeps its marks
// and a flag stays whole; a bad byte is a character of its own, drawn as U+FFFD.
std::string_view FirstClusters(std::string_view word, std::size_t clusters) {
  const std::vector<std::size_t> cuts = CutPoints(word);
  return word.substr(0, cuts.size() > clusters ? cuts[clusters] : word.size());
}

}  // namespace

// Gives null for an unknown path, an unreadable file or invalid JSON. Failures are not cached, so
// the next call tries again. A returned value stays alive for its holder after the caches are
// cleared.
std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
  ResourceState& s = State();
  fs::path file;
  {
    std::lock_guard lock(s.mutex);
    if (auto hit = s.json.find(path); hit != s.json.end()) return hit->second;
    auto found = FindFileLocked(s, path);
    if (!found) return nullptr;
    file = *found;
  }
  std::string text, error;
  if (!ReadWholeFile(file, text, error)) {
    LogError("asset ", path, " cannot be read: ", file.string(), ": ", error);
    return nullptr;
  }
  auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    LogError("asset ", path, " is not valid JSON");
    return nullptr;
  }
  auto value = std::make_shared<const nlohmann::json>(std::move(parsed));
  std::lock_guard lock(s.mutex);
  return s.json.emplace(std::string(path), std::move(value)).first->second;  // the first one stored wins
}

// Consults the index only: a listed file with broken JSON still exists here, and sprites are not
// covered.
bool Resources::Exists(std::string_view path) {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  return FindFileLocked(s, path).has_value();
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  IndexLocked(s);
  std::vector<std::string> names;
  auto it = s.folders.find(folder);
  if (it == s.folders.end()) return names;
  for (const auto& [name, file] : it->second) names.push_back(name);  // a std::map: already sorted
  return names;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
  if (!ValidSpritePath(path)) return nullptr;
  ResourceState& s = State();
  std::unique_lock lock(s.mutex);
  if (auto hit = s.sprites.find(path); hit != s.sprites.end()) return hit->second;
  IndexLocked(s);
  auto file = s.spriteFiles.find(path);
  if (file == s.spriteFiles.end()) {
    const bool first = s.missingSprites.emplace(path).second;
    // Released before logging, so the log call never runs while the mutex is held.
    lock.unlock();
    if (first) LogError("no picture for sprite ", path);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::string(path);
  sprite->file = file->second.string();
  return s.sprites.emplace(std::string(path), std::move(sprite)).first->second;
}

std::optional<PictureHeader> Resources::PictureOf(const Sprite& sprite) {
  if (!sprite.HasFile()) return std::nullopt;
  ResourceState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (auto hit = s.pictures.find(sprite.file); hit != s.pictures.end()) return hit->second;
  }
  // Read without the lock: the check inflates the whole picture, and a second reader only repeats it.
  std::optional<PictureHeader> header;
  if (const std::optional<PictureToDecode> picture = ReadPictureToDecode(sprite.file))
    header = PictureHeader{picture->kind, picture->width, picture->height};
  std::lock_guard lock(s.mutex);
  return s.pictures.emplace(sprite.file, header).first->second;
}

std::vector<std::string> Resources::MissingSprites() {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.missingSprites.begin(), s.missingSprites.end()};
}

// The file index and the missing-sprite list stay, so a file added on disk is still not found
// after this.
void Resources::ClearCache() {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  s.json.clear();
  s.typed.clear();
  s.sprites.clear();
  s.pictures.clear();
}

// An empty path returns to the environment or build default. The next lookup indexes again, and
// missing sprites may be logged once more.
void Resources::SetAssetRoot(const fs::path& root) {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  if (root.empty()) {
    s.root.reset();
  } else {
    s.root = root;
  }
  s.indexed = false;
  s.folders.clear();
  s.spriteFiles.clear();
  s.missingSprites.clear();
  s.json.clear();
  s.typed.clear();
  s.sprites.clear();
  s.pictures.clear();
}

fs::path Resources::AssetRoot() {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  return RootLocked(s);
}

// The pointer is untyped, so the caller must cast it back to the type that was stored under this
// key.
std::shared_ptr<const void> Resources::FindTyped(std::type_index type, std::string_view path) {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  auto it = s.typed.find({type, std::string(path)});
  return it == s.typed.end() ? nullptr : it->second;
}

std::shared_ptr<const void> Resources::StoreTyped(std::type_index type, std::string_view path,
                                                  std::shared_ptr<const void> value) {
  ResourceState& s = State();
  std::lock_guard lock(s.mutex);
  return s.typed.emplace(std::make_pair(type, std::string(path)), std::move(value)).first->second;
}

// Cuts at the first slash: "Items/Sword" gives "Sword", "a/b/c" gives "b/c", and a path without a
// slash is returned whole.
std::string Resources::NameOf(std::string_view path) {
  auto slash = path.find('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

PlaceholderLook PlaceholderFor(std::string_view spritePath) {
  PlaceholderLook look;
  // FNV-1a of the whole path: the same name always gets the same tint, on every machine.
  std::uint32_t h = 2166136261u;
  // The bytes must be unsigned: a signed char would sign-extend non-ASCII bytes and change the
  // hash between platforms. The multiplication wraps modulo 2^32.
  for (unsigned char c : spritePath) h = (h ^ c) * 16777619u;
  // HSV to RGB, with the hue in sixths of the circle, 0 up to just under 6. A remainder of 210
  // gives 3.5, so sector 3: x is half of chroma (0.3375), m is 0.4125, and the colour is about
  // (0.41, 0.58, 0.75).
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float sat = 0.45f, val = 0.75f;
  const float chroma = val * sat;
  const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
  const float m = val - chroma;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  look.r = r + m;
  look.g = g + m;
  look.b = b + m;

  std::string_view name = spritePath;
  if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
  // Words split on spaces, underscores and hyphens: initials of up to three; one word: its first two characters.
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // Runs one step past the end so the last word is stored too; the size test comes first, so
  // name[i] is not read there. Doubled separators yield no empty word.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == ' ' || name[i] == '_' || name[i] == '-') {
      if (i > start) words.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  // "ui/iron_long_sword" gives "ils" and "sword" gives "sw". Case is kept, a fourth word is
  // ignored, and a name with no words leaves the label as it was.
  if (words.size() == 1) {
    look.label = std::string(FirstClusters(words[0], 2));
  } else {
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) look.label += FirstClusters(words[i], 1);
  }
  return look;
}

}  // namespace engine
