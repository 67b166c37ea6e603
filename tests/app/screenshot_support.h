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

inline void Keep(SDL_Surface* shot, const std::string& name) {
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(shot, (std::string(dir) + "/" + name).c_str());
}

}  // namespace screenshots
