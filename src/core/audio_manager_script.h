#pragma once
// The one music player: the main theme in the menus, the battle theme in the battle scenes, chosen after every
// scene load and when the player's settings are applied. The volume is the music player's, 0 (silent) to 1
// (full), the unit of the saved mainVolume. The first copy stays `Instance` across scene loads; later copies
// destroy their object at once.
#include <string>

#include "engine/event.h"
#include "engine/music.h"
#include "engine/object.h"

class AudioManagerScript : public engine::Component {
 public:
  static engine::Ref<AudioManagerScript> Instance;
  // The themes, by track name (assets/music/<name>.wav).
  std::string mainThemeClip = "MainTheme";
  std::string battleThemeClip = "BattleTheme";

  // Chooses the theme for the active scene; a theme already playing goes on undisturbed.
  void StartAudio();
  // 0..1, passed to the music player unchanged.
  void SetMainAudioVolume(float volume);
  void StopAudio();
  // The theme the active scene wants (empty on the title scene, which restarts what is held).
  static std::string ThemeForScene(const std::string& sceneName, const AudioManagerScript& audio);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<const std::string&>::Handle subscription_ = 0;
  bool subscribed_ = false;
};
