#pragma once
// The one music source of the game, behind a tiny interface so that game code never knows the backend. The
// window puts an SDL2_mixer player in force; headless runs (tests, tools) keep the silent one, which still
// remembers what it was asked to play, so screens can be tested for their choice of track.
#include <string>
#include <string_view>

namespace engine {

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  // Starts the named track from its beginning, looping. A track that cannot be found plays silence but still
  // counts as the current one.
  virtual void Play(std::string_view track) = 0;
  virtual void Stop() = 0;
  // 0 (silent) .. 1 (full); values outside are clamped.
  virtual void SetVolume(float volume) = 0;
  virtual float Volume() const = 0;
  // The track last played; empty before the first Play and after Stop.
  virtual const std::string& CurrentTrack() const = 0;
  virtual bool IsPlaying() const = 0;
};

// Remembers requests, makes no sound.
class SilentMusic : public MusicPlayer {
 public:
  void Play(std::string_view track) override {
    track_ = std::string(track);
    playing_ = true;
  }
  void Stop() override {
    track_.clear();
    playing_ = false;
  }
  void SetVolume(float volume) override { volume_ = volume < 0 ? 0.0f : volume > 1 ? 1.0f : volume; }
  float Volume() const override { return volume_; }
  const std::string& CurrentTrack() const override { return track_; }
  bool IsPlaying() const override { return playing_; }

 private:
  std::string track_;
  float volume_ = 1.0f;
  bool playing_ = false;
};

namespace detail {
inline MusicPlayer*& MusicSlot() {
  static MusicPlayer* slot = nullptr;
  return slot;
}
}  // namespace detail

// The player in force: the backend's when one was set, else a silent one.
inline MusicPlayer& Music() {
  static SilentMusic silent;
  MusicPlayer* p = detail::MusicSlot();
  return p ? *p : silent;
}
// Puts a player in force (null goes back to the silent one). The caller keeps ownership.
inline void SetMusicPlayer(MusicPlayer* player) { detail::MusicSlot() = player; }

}  // namespace engine
