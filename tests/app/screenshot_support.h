#pragma once
// What the screenshot tests share: a pixel test against a style colour, and keeping a picture when
// KESTROVANE_SCREENSHOTS names a folder.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render.h"

namespace screenshots {

// The pixel at (x, y) of a 32-bit surface is the colour, within a tolerance per channel.
inline bool Near(const SDL_Surface* s, int x, int y, engine::Color c, int tolerance = 6) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p[0] - ch(c.r)) <= tolerance && std::abs(p[1] - ch(c.g)) <= tolerance &&
         std::abs(p[2] - ch(c.b)) <= tolerance;
}

// How many pixels of the rect are the colour, within the same tolerance.
inline int CountNear(const SDL_Surface* s, engine::Rect r, engine::Color c) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += Near(s, x, y, c);
  return n;
}

inline void Keep(SDL_Surface* shot, const std::string& name) {
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(shot, (std::string(dir) + "/" + name).c_str());
}

}  // namespace screenshots
