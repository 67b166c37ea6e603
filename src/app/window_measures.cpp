/*
 * Sets up a small software renderer for its font and installs a global picture colour hook,
 * recording in the rules which of the two worked. Destroying the object removes the hook and frees
 * what was made.
 */
#include "app/window_measures.h"

#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/picture_colours.h"
#include "engine/sdl/sdl_renderer.h"
#endif

namespace app {

struct WindowMeasures::Parts {
#ifdef KESTROVANE_HAS_WINDOW
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  bool imageStarted = false;

  // Tears down in reverse: the hook first, then the renderer before the SDL_Renderer it draws
  // with, and that before its surface.
  ~Parts() {
    if (renderer) engine::SetPictureColour(nullptr);
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    if (imageStarted) IMG_Quit();
  }
#endif
};

WindowMeasures::WindowMeasures() : parts_(std::make_unique<Parts>()) {
#ifdef KESTROVANE_HAS_WINDOW
  // Texts are measured in canvas units whatever the surface's size: a small one is enough.
  parts_->surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  parts_->sdl = parts_->surface ? SDL_CreateSoftwareRenderer(parts_->surface) : nullptr;
  if (!parts_->sdl) {
    error_ = std::string("the window's drawing could not start: ") + SDL_GetError();
    return;
  }
  parts_->renderer = std::make_unique<engine::sdl::SdlRenderer>(parts_->sdl);
  rules_.textSizes = parts_->renderer->hasFonts();
  if (!rules_.textSizes) error_ = "the window's font could not be opened";
  // IMG_Init returns the formats that are ready as bits, so the PNG bit itself is tested.
  parts_->imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (parts_->imageStarted) {
    engine::SetPictureColour(engine::sdl::PictureColourAt);
    rules_.pictures = true;
  } else {
    // A font failure may already be recorded, so the second reason is joined with a semicolon.
    error_ += std::string(error_.empty() ? "" : "; ") + "the picture reader could not start: " + SDL_GetError();
  }
#else
  error_ = "this build has no window front end";
#endif
}

WindowMeasures::~WindowMeasures() = default;

}  // namespace app
