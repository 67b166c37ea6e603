#pragma once
// Music through SDL2_mixer. Tracks are files under <asset root>/music/ named after the track ("MainTheme.ogg",
// .wav, .mp3 or .flac also do). With no audio device, or no file for a track, it stays silent and behaves like
// the silent player otherwise, so the game never notices.
#include <string>
#include <string_view>

#include "engine/music.h"

typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class SdlMusic : public MusicPlayer {
 public:
  // Opens the audio device; without one the player is silent.
  SdlMusic();
  ~SdlMusic() override;
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;

  void Play(std::string_view track) override;
  void Stop() override;
  void SetVolume(float volume) override;
  float Volume() const override { return volume_; }
  const std::string& CurrentTrack() const override { return track_; }
  bool IsPlaying() const override { return playing_; }

  bool hasDevice() const { return open_; }
  // The file a track would play from; empty when there is none (or the name could never be a file name).
  static std::string FindTrackFile(std::string_view track);

 private:
  void FreeMusic();

  bool open_ = false;
  Mix_Music* music_ = nullptr;
  std::string track_;
  float volume_ = 1.0f;
  bool playing_ = false;
};

}  // namespace engine::sdl
