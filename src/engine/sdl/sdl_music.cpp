#include "engine/sdl/sdl_music.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine::sdl {

namespace {
// Track names are the game's own constants; anything that is not a plain name never reaches the file system.
bool PlainName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == ' ';
    if (!ok) return false;
  }
  return true;
}
// The sound libraries under SDL write their own complaints straight to the terminal while they look for a
// device (ALSA prints eight lines on a machine without a sound card). The game reports what it needs in its own
// log line, so the terminal is sent to nowhere while the device is opened.
class QuietTerminal {
 public:
  QuietTerminal() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietTerminal() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietTerminal(const QuietTerminal&) = delete;
  QuietTerminal& operator=(const QuietTerminal&) = delete;

 private:
  int saved_ = -1;
};

// The device, or the reason there is none.
bool OpenDevice(std::string* why) {
  QuietTerminal quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    *why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

SdlMusic::SdlMusic() {
  std::string why;
  if (!OpenDevice(&why)) {
    LogDebug("no audio device, music is off: ", why);
    return;
  }
  open_ = true;
  Mix_VolumeMusic(MIX_MAX_VOLUME);
}

SdlMusic::~SdlMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  FreeMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMusic::FindTrackFile(std::string_view track) {
  if (!PlainName(track)) return {};
  const std::filesystem::path folder = Resources::AssetRoot() / "music";
  for (const char* ext : {".ogg", ".wav", ".mp3", ".flac"}) {
    std::error_code ec;
    auto file = folder / (std::string(track) + ext);
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return {};
}

void SdlMusic::FreeMusic() {
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlMusic::Play(std::string_view track) {
  track_ = std::string(track);
  playing_ = true;
  if (!open_) return;
  Mix_HaltMusic();
  FreeMusic();
  const std::string file = FindTrackFile(track);
  if (file.empty()) {
    LogDebug("no music file for track ", track_);
    return;
  }
  music_ = Mix_LoadMUS(file.c_str());
  if (!music_) {
    LogError("cannot load music ", file, ": ", Mix_GetError());
    return;
  }
  if (Mix_PlayMusic(music_, -1) != 0) LogError("cannot play music ", file, ": ", Mix_GetError());
}

void SdlMusic::Stop() {
  track_.clear();
  playing_ = false;
  if (!open_) return;
  Mix_HaltMusic();
  FreeMusic();
}

void SdlMusic::SetVolume(float volume) {
  if (!(volume >= 0)) volume = 0;  // NaN too
  if (volume > 1) volume = 1;
  volume_ = volume;
  if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace engine::sdl
