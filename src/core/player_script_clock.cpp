// The player state's running network clock and its per-frame update.
#include "core/player_script.h"
#include "core/time_manager_script.h"

void PlayerScript::Update(float dt) {
  AdvanceRunningClock(dt);
  StaminaTick();
}

void PlayerScript::AdvanceRunningClock(float dt) {
  if (!onlineTimeAcquired) return;
  timeElapsed += dt;
  if (timeElapsed > 1.0f) {
    offlineTimeTrack = offlineTimeTrack.AddSeconds(static_cast<double>(timeElapsed));
    timeElapsed = 0.0f;
  }
}

engine::DateTime PlayerScript::GetOnlineDateTime() {
  const engine::DateTime result = TimeManagerScript::CurrentDateTime();
  if (result != engine::DateTime::NtpEpoch()) {
    onlineTimeAcquired = true;
    offlineTimeTrack = result;
  } else if (!onlineTimeAcquired) {
    offlineTimeTrack = result;
  }
  // After a successful query a lost packet leaves the running clock where it was: it keeps the last good time
  // rather than jumping back to 1900.
  return result;
}

bool PlayerScript::FitsInCurrentTime(engine::DateTime startDate, engine::DateTime endDate) {
  PlayerScript* player = Instance.get();
  if (!player || !player->onlineTimeAcquired) return false;
  return startDate < player->offlineTimeTrack && endDate > player->offlineTimeTrack;
}
