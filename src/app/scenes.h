#pragma once
// The game's scenes, registered by name in one place, and the one the game starts from.
#include "core/title/title_scene_builders.h"

namespace app {

// The scene the game opens with: the game's name and a start button that opens the title.
inline const char* const kFirstScene = first_scene_paths::kScene;

// Registers every scene of the game with the world (safe to call more than once), and hooks the player's back
// (Esc) to the topmost popup's close or the screen's back.
void RegisterGameScenes();

}  // namespace app
