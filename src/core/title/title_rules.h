#pragma once
// The title screen's rules, stated without a scene: whether the three one-time gates are passed, and which
// tutorial scene a saved tutorial level resumes in.
#include <optional>
#include <string>

class PlayerScript;

// The singleton exists, and the warning and the agreement were accepted and a name chosen on this state.
bool GatesPassed(const PlayerScript* titlePlayer);
// "Tutorial0Lobby" for 0; "Tutorial2Lobby" for 2, 6 and 8; "Tutorial10Lobby" and "Tutorial12Lobby" for 10 and
// 12; nothing for any other level.
std::optional<std::string> TutorialSceneForLevel(int tutorialLevel);
