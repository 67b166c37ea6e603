/*
 * Keeps one audio manager alive across scenes and matches the music to the active scene. Awake
 * claims Instance and subscribes StartAudio to scene loads; StartAudio asks ThemeForScene for a
 * track and hands it to the shared music player. OnDestroy undoes the subscription.
 */
#include "core/audio_manager_script.h"

#include "base/constants.h"
#include "core/player_script.h"
#include "engine/widgets.h"
#include "engine/world.h"

engine::Ref<AudioManagerScript> AudioManagerScript::Instance;

void AudioManagerScript::Awake() {
  if (Instance) {
    engine::GameObject::Destroy(gameObject());
    // Leaving here keeps a later copy unsubscribed, so one scene load does not run the music
    // choice twice.
    return;
  }
  Instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject()->Root());
  const engine::Ref<AudioManagerScript> self(this);
  subscription_ = engine::Bind(engine::World::Get().sceneLoaded, self, &AudioManagerScript::StartAudio);
  subscribed_ = true;
}

void AudioManagerScript::OnDestroy() {
  // A later copy is destroyed without a handle of its own; the flag keeps it from removing a
  // listener it did not add.
  if (subscribed_) engine::World::Get().sceneLoaded.RemoveListener(subscription_);
  subscribed_ = false;
}

std::string AudioManagerScript::ThemeForScene(const std::string& sceneName, const AudioManagerScript& audio) {
  for (const std::string* battle : {&Constants::ArenaBattleScene, &Constants::BattleStoryScene,
                                    &Constants::Tutorial5BattleScene, &Constants::Tutorial7BattleScene,
                                    &Constants::Tutorial9BattleScene})
    if (sceneName == *battle) return audio.battleThemeClip;
  if (sceneName == Constants::StartingScene) return "";
  return audio.mainThemeClip;
}

void AudioManagerScript::StartAudio() {
  engine::MusicPlayer& source = engine::Music();
  const std::string wanted = ThemeForScene(engine::World::Get().activeSceneName(), *this);
  if (wanted.empty()) {
    // The title restarts the clip the source holds (the main theme before anything has played).
    if (!PlayerScript::Instance) return;
    const std::string held = source.CurrentTrack().empty() ? mainThemeClip : source.CurrentTrack();
    source.Play(held);
    return;
  }
  // Playing the held track again would restart it, so going from one menu scene to another leaves
  // the main theme running.
  if (source.CurrentTrack() != wanted) source.Play(wanted);
}

void AudioManagerScript::SetMainAudioVolume(float volume) { engine::Music().SetVolume(volume); }

void AudioManagerScript::StopAudio() { engine::Music().Stop(); }
