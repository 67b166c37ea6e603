#pragma once
// What the screenshot tests share: the offscreen window, a pixel test against a style colour, and keeping a picture
// when KESTROVANE_SCREENSHOTS names a folder.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/driver.h"
#include "engine/render.h"
#include "engine/sdl/game_window.h"

namespace screenshots {

// The pixel at (x, y) of a 32-bit surface is the colour, within a tolerance per channel.
inline bool Near(const SDL_Surface* s, int x, int y, engine::Color c, int tolerance = 6) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p[0] - ch(c.r)) <= tolerance && std::abs(p[1] - ch(c.g)) <= tolerance &&
         std::abs(p[2] - ch(c.b)) <= tolerance;
}

// How many pixels of the rect are the colour, within the tolerance.
inline int CountNear(const SDL_Surface* s, engine::Rect r, engine::Color c, int tolerance = 6) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += Near(s, x, y, c, tolerance);
  return n;
}

inline void Keep(SDL_Surface* shot, const std::string& name) {
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(shot, (std::string(dir) + "/" + name).c_str());
}

// A screenshot test: the game's real window on SDL's offscreen driver and a driver to play the scene. A test resets
// the world and registers its scenes, then opens the window.
template <class Base>
class WindowFixture : public Base {
 protected:
  void OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    ASSERT_TRUE(window_.Open(engine::sdl::WindowConfig::Offscreen(), &error)) << error;
  }
  // Draws the canvas as it stands and keeps it as `name`; the caller frees the picture (null if none was read).
  SDL_Surface* Shoot(const char* name) {
    engine::Paint(window_.renderer());
    SDL_Surface* shot = window_.renderer().ReadPixels();
    if (shot) Keep(shot, name);
    return shot;
  }

  engine::Driver d;
  engine::sdl::GameWindow window_;
};

}  // namespace screenshots
