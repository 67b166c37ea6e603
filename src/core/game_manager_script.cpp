#include "core/game_manager_script.h"

#include "engine/random.h"

engine::Ref<GameManagerScript> GameManagerScript::Instance;

int GameManagerScript::RandomNumber(int min, int max) { return engine::RandomNumber(min, max); }

bool GameManagerScript::RandomChancePercent(int percent) { return engine::RandomNumber(1, 101) < percent; }
