/*
 * Sets up the shared objects of a scene, with the player state made first and left out unless the
 * caller asks for it.
 */
#include "core/shell/scene_services.h"

#include "core/audio_manager_script.h"
#include "core/player_script.h"
#include "core/shared_popups/game_manager_builder.h"
#include "core/tooltip/tooltip_builder.h"

void BuildSceneServices(bool withPlayerState) {
  if (withPlayerState) engine::GameObject::Create(kPlayerStateObject)->AddComponent<PlayerScript>();
  BuildGameManager();
  BuildTooltip();
  engine::GameObject::Create("AudioManager")->AddComponent<AudioManagerScript>();
}
