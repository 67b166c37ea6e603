#include "engine/sdl/game_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/back.h"
#include "engine/layout_check.h"
#include "engine/log.h"
#include "engine/music.h"
#include "engine/sdl/picture_colours.h"
#include "engine/world.h"

namespace engine::sdl {

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  input_.reset();
  if (renderer_) SetPictureColour(nullptr);
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (music_) {
    SetMusicPlayer(nullptr);
    music_.reset();
  }
  if (imageStarted_) IMG_Quit();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (videoStarted_) SDL_Quit();
}

namespace {

bool Set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

// SDL falls back to drawing nowhere (its offscreen or dummy driver) when it finds no display; that only counts
// as a display when someone asked for it by name (tests, benchmarks).
bool DrawsNowhere(const char* driver) {
  if (!driver) return true;
  const std::string_view d(driver);
  if (d != "offscreen" && d != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return !(asked && std::string_view(asked).find(d) != std::string_view::npos);
}

}  // namespace

bool ShowErrorBox(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

bool GameWindow::Open(const WindowConfig& config, std::string* error) {
  const char* noDisplay = "no display: set DISPLAY or use --headless";
  std::error_code ec;
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY") &&
      !std::filesystem::exists("/dev/dri", ec)) {
    if (error) *error = noDisplay;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogDebug("cannot start video: ", SDL_GetError());
    if (error) *error = noDisplay;
    return false;
  }
  videoStarted_ = true;
  if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
    if (error) *error = noDisplay;
    return false;
  }
  // On X11 SDL drops a press that comes within a few milliseconds of the window taking focus: the click that
  // brings the game back from another window must still press what it lands on.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Sprites scaled to the window look smooth rather than blocky.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Software drawing goes straight to the window's own pixels, not through an OpenGL texture.
  if (config.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    LogDebug("cannot open a window: ", SDL_GetError());
    if (error) *error = noDisplay;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  Uint32 flags = config.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (config.vsync && !config.software) flags |= SDL_RENDERER_PRESENTVSYNC;
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!sdlRenderer_ && !config.software) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    LogDebug("window renderer: ", info.name, vsync_ ? " (vsync)" : "");
  }
  imageStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  SetPictureColour(PictureColourAt);  // the layout check sees pictures as drawn
  input_ = std::make_unique<PointerInput>();
  if (config.music) {
    music_ = std::make_unique<SdlMusic>();
    SetMusicPlayer(music_.get());
  }
  SDL_StartTextInput();
  return true;
}

Vec2 GameWindow::ToCanvas(int windowX, int windowY) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh) != 0 || ww <= 0 || wh <= 0) {
    ow = ww;
    oh = wh;
  }
  // Window points to output pixels (they differ on high-density screens), then pixels to the canvas.
  const float px = ww > 0 ? windowX * static_cast<float>(ow) / ww : windowX;
  const float py = wh > 0 ? windowY * static_cast<float>(oh) / wh : windowY;
  return CanvasView::Fit(ow, oh).ToCanvas(px, py);
}

void GameWindow::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) input_->Down(ToCanvas(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) input_->Up(ToCanvas(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      input_->Move(ToCanvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      // The wheel turns where the pointer last was.
      const float dy = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      if (dy != 0) input_->Wheel(input_->position(), dy);
      break;
    }
    case SDL_WINDOWEVENT:
      // Leaving the window ends hovering.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && !input_->pressed()) input_->Move(Vec2{-10000, -10000});
      break;
    case SDL_TEXTINPUT:
      input_->TextInput(e.text.text);
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
          if (!e.key.repeat) World::Get().Dispatch([] { BackPressed().Invoke(); });
          break;
        case SDLK_BACKSPACE:
          input_->Backspace();
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          input_->Submit();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool GameWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !closed_;
}

void GameWindow::DrawFrame() {
  Paint(*renderer_);  // lays out, then BeginFrame, the tree, EndFrame
  SDL_RenderPresent(sdlRenderer_);
}

void GameWindow::Run(const std::function<bool()>& stop) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!closed_ && !(stop && stop())) {
    if (!PumpEvents()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>((now - last) / freq), kMaxFrameStep);
    last = now;
    World::Get().Tick(dt);
    if (stop && stop()) break;
    DrawFrame();
    if (!vsync_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
      // No vsync (software drawing; a minimised window may not wait for it either): about 60 frames a second
      // rather than a busy loop.
      const double spent = (SDL_GetPerformanceCounter() - now) / freq;
      if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
  }
}

}  // namespace engine::sdl
