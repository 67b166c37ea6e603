#pragma once
// Builds the dialogue player into a scene (the battle scene and the tutorial lobby carry one), with its buttons
// bound. Object names, for tests and scripts, under the returned component's object "DialoguePlayer":
//   LeftHero/Portrait, LeftHero/Name, RightHero/Portrait, RightHero/Name,
//   TextWindow/Line, TextWindow/Previous, TextWindow/Next
#include "content/monologue_manager_script.h"
#include "engine/object.h"

MonologueManagerScript* BuildDialoguePlayer(engine::GameObject* parent);
