/*
 * Creates a scene's service objects in a fixed order, with the player state, when asked for, ahead
 * of the popup service, tooltip and music player.
 */
#include "core/pieces/shell/scene_services.h"

#include "core/audio_manager_script.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/pieces/tooltip/tooltip_builder.h"
#include "core/player_script.h"

void BuildSceneServices(bool withPlayerState) {
  if (withPlayerState) engine::GameObject::Create(kPlayerStateObject)->AddComponent<PlayerScript>();
  BuildGameManager();
  BuildTooltip();
  engine::GameObject::Create("AudioManager")->AddComponent<AudioManagerScript>();
}
