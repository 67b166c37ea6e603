// SDL's four libraries loaded on the window front end's first call into them instead of linked into the game
// program: a headless run (scripts, tools, the start to the lobby) then never pays the loader for SDL and the
// seventy-odd libraries under it (X11, Wayland, PulseAudio, ALSA, the picture and sound codecs, whose
// constructors run at load). Each library is loaded on its own first call: a headless run whose script checks the
// layout loads SDL with its font and picture libraries for the window's measures (app/window_measures.h), never
// the sound library. Only the game program is built with this file, ahead of the libraries and with --as-needed,
// so SDL's names resolve here; tests and benchmarks link SDL itself.
//
// Every function the front end calls has a line below. One missing from the list resolves from the library
// again, which puts SDL back among the libraries the program loads at start; the binary's test says so. Without
// the libraries every call fails the way SDL fails (a null, -1, or 0 initialised), and SDL_GetError says why.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <string>

namespace {

enum Library { sdl, ttf, image, mixer };
constexpr const char* kFiles[] = {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0",
                                  "libSDL2_mixer-2.0.so.0"};

struct Opened {
  void* handle = nullptr;
  std::string error;  // why it could not be loaded
};

// Each library is loaded on the first call into it, so that a run which only measures text and reads pictures
// (a headless layout check) or draws without music never maps the sound library and the codecs under it.
template <Library L>
const Opened& Open() {
  static const Opened opened = [] {
    Opened o;
    o.handle = dlopen(kFiles[L], RTLD_LAZY | RTLD_LOCAL);
    if (!o.handle) {
      const char* why = dlerror();
      o.error = std::string("cannot load the window libraries: ") + (why ? why : kFiles[L]);
    }
    return o;
  }();
  return opened;
}

// The named function of one of the libraries, or null when that library is missing or lacks it.
template <Library L>
void* Find(const char* name) {
  void* handle = Open<L>().handle;
  return handle ? dlsym(handle, name) : nullptr;
}

}  // namespace

// One forwarding function: the library's own, looked up once; `failed` is what SDL returns when it fails.
#define KESTROVANE_SDL_CALL(library, result, name, params, args, failed)              \
  extern "C" result name params {                                                     \
    static const auto real = reinterpret_cast<decltype(&name)>(Find<library>(#name)); \
    if (!real) return failed;                                                         \
    return real args;                                                                 \
  }

extern "C" const char* SDL_GetError(void) {
  static const auto real = reinterpret_cast<decltype(&SDL_GetError)>(Find<sdl>("SDL_GetError"));
  if (real) return real();
  const std::string& error = Open<sdl>().error;
  return error.empty() ? "SDL_GetError is missing from the SDL library" : error.c_str();
}

// clang-format off
KESTROVANE_SDL_CALL(sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
KESTROVANE_SDL_CALL(sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
KESTROVANE_SDL_CALL(sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags), )
KESTROVANE_SDL_CALL(sdl, void, SDL_Quit, (void), (), )
KESTROVANE_SDL_CALL(sdl, void, SDL_ClearError, (void), (), )
KESTROVANE_SDL_CALL(sdl, void, SDL_Delay, (Uint32 ms), (ms), )
KESTROVANE_SDL_CALL(sdl, Uint64, SDL_GetPerformanceCounter, (void), (), 0)
KESTROVANE_SDL_CALL(sdl, Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
KESTROVANE_SDL_CALL(sdl, const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
KESTROVANE_SDL_CALL(sdl, int, SDL_PollEvent, (SDL_Event* event), (event), 0)
KESTROVANE_SDL_CALL(sdl, void, SDL_StartTextInput, (void), (), )
KESTROVANE_SDL_CALL(sdl, int, SDL_ShowSimpleMessageBox,
                    (Uint32 flags, const char* title, const char* message, SDL_Window* window),
                    (flags, title, message, window), -1)
// Windows
KESTROVANE_SDL_CALL(sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                    (title, x, y, w, h, flags), nullptr)
KESTROVANE_SDL_CALL(sdl, void, SDL_DestroyWindow, (SDL_Window* window), (window), )
KESTROVANE_SDL_CALL(sdl, Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window), 0)
KESTROVANE_SDL_CALL(sdl, void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h), )
KESTROVANE_SDL_CALL(sdl, void, SDL_SetWindowMinimumSize, (SDL_Window* window, int min_w, int min_h),
                    (window, min_w, min_h), )
// Renderers and textures
KESTROVANE_SDL_CALL(sdl, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface), nullptr)
KESTROVANE_SDL_CALL(sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags),
                    (window, index, flags), nullptr)
KESTROVANE_SDL_CALL(sdl, void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer), )
KESTROVANE_SDL_CALL(sdl, int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info),
                    (renderer, info), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h),
                    (renderer, w, h), -1)
KESTROVANE_SDL_CALL(sdl, SDL_Texture*, SDL_CreateTexture,
                    (SDL_Renderer* renderer, Uint32 format, int access, int w, int h),
                    (renderer, format, access, w, h), nullptr)
KESTROVANE_SDL_CALL(sdl, SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer* renderer, SDL_Surface* surface),
                    (renderer, surface), nullptr)
KESTROVANE_SDL_CALL(sdl, void, SDL_DestroyTexture, (SDL_Texture* texture), (texture), )
KESTROVANE_SDL_CALL(sdl, int, SDL_QueryTexture, (SDL_Texture* texture, Uint32* format, int* access, int* w, int* h),
                    (texture, format, access, w, h), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode mode), (texture, mode), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b),
                    (texture, r, g, b), -1)
KESTROVANE_SDL_CALL(sdl, SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer* renderer), (renderer), nullptr)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture),
                    (renderer, texture), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode mode),
                    (renderer, mode), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                    (renderer, r, g, b, a), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect),
                    (renderer, rect), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderCopy,
                    (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst),
                    (renderer, texture, src, dst), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderCopyF,
                    (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst),
                    (renderer, texture, src, dst), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderFillRectF, (SDL_Renderer* renderer, const SDL_FRect* rect),
                    (renderer, rect), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderGeometry,
                    (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
                     const int* indices, int num_indices),
                    (renderer, texture, vertices, num_vertices, indices, num_indices), -1)
KESTROVANE_SDL_CALL(sdl, void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer), )
KESTROVANE_SDL_CALL(sdl, int, SDL_RenderReadPixels,
                    (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
                    (renderer, rect, format, pixels, pitch), -1)
// Surfaces
KESTROVANE_SDL_CALL(sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
                    (Uint32 flags, int width, int height, int depth, Uint32 format),
                    (flags, width, height, depth, format), nullptr)
KESTROVANE_SDL_CALL(sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags),
                    (src, pixel_format, flags), nullptr)
KESTROVANE_SDL_CALL(sdl, void, SDL_FreeSurface, (SDL_Surface* surface), (surface), )
KESTROVANE_SDL_CALL(sdl, int, SDL_LockSurface, (SDL_Surface* surface), (surface), -1)
KESTROVANE_SDL_CALL(sdl, void, SDL_UnlockSurface, (SDL_Surface* surface), (surface), )
KESTROVANE_SDL_CALL(sdl, int, SDL_FillRect, (SDL_Surface* dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color),
                    -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode mode), (surface, mode), -1)
KESTROVANE_SDL_CALL(sdl, int, SDL_UpperBlit,
                    (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
                    (src, srcrect, dst, dstrect), -1)
// Streams (a picture's checked bytes, decoded where they lie)
KESTROVANE_SDL_CALL(sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr)
KESTROVANE_SDL_CALL(sdl, int, SDL_RWclose, (SDL_RWops* context), (context), -1)
// Text
KESTROVANE_SDL_CALL(ttf, int, TTF_Init, (void), (), -1)
KESTROVANE_SDL_CALL(ttf, int, TTF_WasInit, (void), (), 0)
KESTROVANE_SDL_CALL(ttf, void, TTF_Quit, (void), (), )
KESTROVANE_SDL_CALL(ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize), nullptr)
KESTROVANE_SDL_CALL(ttf, void, TTF_CloseFont, (TTF_Font* font), (font), )
KESTROVANE_SDL_CALL(ttf, int, TTF_FontAscent, (const TTF_Font* font), (font), 0)
KESTROVANE_SDL_CALL(ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
KESTROVANE_SDL_CALL(ttf, int, TTF_GlyphIsProvided32, (TTF_Font* font, Uint32 ch), (font, ch), 0)
KESTROVANE_SDL_CALL(ttf, int, TTF_GlyphMetrics32,
                    (TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance),
                    (font, ch, minx, maxx, miny, maxy, advance), -1)
KESTROVANE_SDL_CALL(ttf, int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), (font, text, w, h), -1)
KESTROVANE_SDL_CALL(ttf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg),
                    (font, text, fg), nullptr)
KESTROVANE_SDL_CALL(ttf, SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font* font, Uint32 ch, SDL_Color fg),
                    (font, ch, fg), nullptr)
KESTROVANE_SDL_CALL(ttf, int, TTF_SetFontDirection, (TTF_Font* font, TTF_Direction direction), (font, direction), -1)
KESTROVANE_SDL_CALL(ttf, int, TTF_SetFontScriptName, (TTF_Font* font, const char* script), (font, script), -1)
// Pictures
KESTROVANE_SDL_CALL(image, int, IMG_Init, (int flags), (flags), 0)
KESTROVANE_SDL_CALL(image, void, IMG_Quit, (void), (), )
KESTROVANE_SDL_CALL(image, SDL_Surface*, IMG_LoadPNG_RW, (SDL_RWops* src), (src), nullptr)
KESTROVANE_SDL_CALL(image, SDL_Surface*, IMG_LoadGIF_RW, (SDL_RWops* src), (src), nullptr)
KESTROVANE_SDL_CALL(image, SDL_Surface*, IMG_LoadJPG_RW, (SDL_RWops* src), (src), nullptr)
KESTROVANE_SDL_CALL(image, SDL_Surface*, IMG_LoadBMP_RW, (SDL_RWops* src), (src), nullptr)
KESTROVANE_SDL_CALL(image, int, IMG_SavePNG, (SDL_Surface* surface, const char* file), (surface, file), -1)
// Music
KESTROVANE_SDL_CALL(mixer, int, Mix_Init, (int flags), (flags), 0)
KESTROVANE_SDL_CALL(mixer, void, Mix_Quit, (void), (), )
KESTROVANE_SDL_CALL(mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
                    (frequency, format, channels, chunksize), -1)
KESTROVANE_SDL_CALL(mixer, void, Mix_CloseAudio, (void), (), )
KESTROVANE_SDL_CALL(mixer, Mix_Music*, Mix_LoadMUS, (const char* file), (file), nullptr)
KESTROVANE_SDL_CALL(mixer, void, Mix_FreeMusic, (Mix_Music* music), (music), )
KESTROVANE_SDL_CALL(mixer, int, Mix_PlayMusic, (Mix_Music* music, int loops), (music, loops), -1)
KESTROVANE_SDL_CALL(mixer, int, Mix_HaltMusic, (void), (), 0)
KESTROVANE_SDL_CALL(mixer, int, Mix_VolumeMusic, (int volume), (volume), 0)
// clang-format on
