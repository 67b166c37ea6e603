/*
 * Steps a month from day 1, so 31 January gives 1 February and any day in December gives 1 January
 * next year.
 */
#include "economy/reset_times.h"

#include "core/player_script.h"
#include "core/time_manager_script.h"

engine::DateTime NextMonthlyReset(const engine::DateTime& clock) {
  return engine::DateTime(clock.Year(), clock.Month(), 1).AddMonths(1);
}

std::string GetMonthlyResetTime() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return {};
  return TimeManagerScript::GetTimeRemainingString(NextMonthlyReset(player->offlineTimeTrack));
}
