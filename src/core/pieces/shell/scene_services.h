#pragma once
// The service objects every scene of the game carries, as a scene file would: the player-state copy (not in the
// first and title scenes, which make the player state themselves), the navigation and popup service, the
// tooltip and the music player. The first copy of each persistent service is kept; later ones give way.
inline constexpr const char* kPlayerStateObject = "PlayerState";

void BuildSceneServices(bool withPlayerState = true);
