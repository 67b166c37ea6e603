#pragma once
// The game's scenes, registered by name in one place, and the one the game starts from.
namespace app {

// The scene the game opens with.
inline constexpr const char* kFirstScene = "PlaceholderScene";

// Registers every scene of the game with the world (safe to call more than once).
void RegisterGameScenes();

// Stands in for the title screen until it exists: the game's name and a "Quit" button.
void BuildPlaceholderScene();
inline constexpr const char* kPlaceholderTitle = "Canvas/Title";
inline constexpr const char* kPlaceholderQuit = "Canvas/Quit";

}  // namespace app
