#pragma once
// Builds the dialogue player into a scene (the battle scene and the tutorial lobby carry one), with its buttons
// bound, under the returned component's object "DialoguePlayer".
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "engine/object.h"

MonologueManagerScript* BuildDialoguePlayer(engine::GameObject* parent);

// The player's objects for tests and scripts, as found from the scene root when it is built into the scene's
// "Canvas" (as every scene that carries one does).
inline constexpr const char* kDialoguePlayer = "Canvas/DialoguePlayer";
inline constexpr const char* kDialogueLeftHero = "Canvas/DialoguePlayer/LeftHero";
inline constexpr const char* kDialogueLeftPortrait = "Canvas/DialoguePlayer/LeftHero/Portrait";
inline constexpr const char* kDialogueLeftName = "Canvas/DialoguePlayer/LeftHero/Name";
inline constexpr const char* kDialogueRightHero = "Canvas/DialoguePlayer/RightHero";
inline constexpr const char* kDialogueRightPortrait = "Canvas/DialoguePlayer/RightHero/Portrait";
inline constexpr const char* kDialogueRightName = "Canvas/DialoguePlayer/RightHero/Name";
inline constexpr const char* kDialogueTextWindow = "Canvas/DialoguePlayer/TextWindow";
inline constexpr const char* kDialogueLine = "Canvas/DialoguePlayer/TextWindow/Line";
inline constexpr const char* kDialoguePrevious = "Canvas/DialoguePlayer/TextWindow/Previous";
inline constexpr const char* kDialogueNext = "Canvas/DialoguePlayer/TextWindow/Next";
