#pragma once
// The game's window: SDL2 video, one window with a vsync'd renderer, the SDL renderer on it, pointer and keys
// turned into PointerInput events at canvas coordinates, Esc raised as BackPressed(), and a real-time frame
// loop around World::Tick.
#include <functional>
#include <memory>
#include <string>

#include "engine/render.h"
#include "engine/sdl/sdl_music.h"
#include "engine/sdl/sdl_renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine::sdl {

// A message box with one OK button, for a fault that ends the game before its window opens. False when there is
// no display to show it on (the caller has said it on stderr too).
bool ShowErrorBox(const std::string& title, const std::string& text);

struct WindowConfig {
  std::string title = "Kestrovane";
  int width = 1280, height = 720;
  bool vsync = true;
  bool software = false;  // the software renderer (tests: exact pixels)
  bool music = true;      // open the audio device and put SDL music in force

  // For drawing nowhere visible (SDL's offscreen driver: tests and pictures): software drawing for exact pixels,
  // no vsync to wait for, no audio device.
  static WindowConfig Offscreen() {
    WindowConfig c;
    c.software = true;
    c.vsync = false;
    c.music = false;
    return c;
  }
};

class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window. False, with a one-line reason in *error, when there is no display to open it on.
  bool Open(const WindowConfig& config, std::string* error);
  bool isOpen() const { return window_ != nullptr; }

  // Handles the events waiting; false once the player has closed the window.
  bool PumpEvents();
  // One SDL event (tests feed synthetic ones).
  void HandleEvent(const SDL_Event& e);
  // Draws the live tree and shows it.
  void DrawFrame();
  // Frames until the window is closed or stop() returns true: events, World::Tick with the real time step
  // (capped at 0.1 s so a stall does not jump every timer), drawing.
  void Run(const std::function<bool()>& stop);

  SdlRenderer& renderer() { return *renderer_; }
  PointerInput& input() { return *input_; }
  SDL_Window* window() const { return window_; }

  static constexpr float kMaxFrameStep = 0.1f;

 private:
  Vec2 ToCanvas(int windowX, int windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<PointerInput> input_;
  std::unique_ptr<SdlMusic> music_;
  bool videoStarted_ = false;
  bool imageStarted_ = false;
  bool vsync_ = false;
  bool closed_ = false;
};

}  // namespace engine::sdl
