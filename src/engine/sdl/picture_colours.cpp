/*
 * Maps a canvas point back to one pixel of a picture held in memory as RGBA bytes. PictureColourAt
 * takes the pixels from Decoded, works out which rectangle the picture fills, then scales the
 * point into it. The decoded copies stay in a map until the process ends, so a file changed on
 * disk keeps its first colours.
 */
#include "engine/sdl/picture_colours.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/sdl/picture_loader.h"

namespace engine::sdl {

namespace {

struct Pixels {
  int w = 0, h = 0;
  std::vector<Uint8> rgba;  // top row first
};

// The decoded picture, or null for a file that does not decode.
const Pixels* Decoded(const std::string& file) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Pixels>> known;
  // Held through the decoding too, so two threads never decode one file twice. The pointer
  // returned outlives the lock because entries are never erased or replaced.
  std::lock_guard lock(mutex);
  if (auto it = known.find(file); it != known.end()) return it->second.get();
  // The null entry goes in before decoding, so a file that fails is not tried again.
  std::unique_ptr<Pixels>& slot = known[file];
  if (file.empty()) return nullptr;
  SDL_Surface* loaded = LoadPicture(file);
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  slot = std::make_unique<Pixels>();
  slot->w = rgba->w;
  slot->h = rgba->h;
  slot->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // Copied row by row, since a surface's pitch may be wider than w * 4 bytes.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                slot->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  SDL_FreeSurface(rgba);
  return slot.get();
}

}  // namespace

std::optional<Color> PictureColourAt(const Sprite& picture, bool preserveAspect, const Rect& rect, Vec2 point) {
  const Pixels* p = Decoded(picture.file);
  if (!p || p->w <= 0 || p->h <= 0 || rect.w <= 0 || rect.h <= 0) return std::nullopt;
  // Where the renderer puts the picture: the whole rect, or centred in it in its own aspect.
  const Rect body = preserveAspect ? FitInAspect(rect, static_cast<float>(p->w), static_cast<float>(p->h)) : rect;
  if (!body.Contains(point.x, point.y)) return Color{0, 0, 0, 0};
  // With body.x 100, body.w 200 and a picture 50 wide, point.x 150 gives column 12; the far edge
  // would give 50, clamped to 49.
  const int x = std::clamp(static_cast<int>((point.x - body.x) / body.w * p->w), 0, p->w - 1);
  const int y = std::clamp(static_cast<int>((point.y - body.y) / body.h * p->h), 0, p->h - 1);
  const Uint8* px = &p->rgba[(static_cast<std::size_t>(y) * p->w + x) * 4];
  return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

}  // namespace engine::sdl
