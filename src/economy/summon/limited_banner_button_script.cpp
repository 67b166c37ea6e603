/*
 * Counts frame time and rewrites the countdown about once a minute from the stored end time.
 */
#include "economy/summon/limited_banner_button_script.h"

#include "core/player_script.h"
#include "core/time_manager_script.h"

void LimitedBannerButtonScript::SetEndTime(engine::DateTime endTime) {
  endDateTime = endTime;
  timeElapsed = kRefreshSeconds + 5.0f;  // past the interval: the first frame writes the countdown
}

void LimitedBannerButtonScript::Update(float dt) {
  timeElapsed += dt;
  if (timeElapsed <= kRefreshSeconds) return;
  // The count restarts even when nothing is written, so the next try comes a full interval later.
  timeElapsed = 0.0f;
  const PlayerScript* player = PlayerScript::Instance.get();
  if (player && player->onlineTimeAcquired && endDate)
    endDate->text = TimeManagerScript::GetTimeRemainingString(endDateTime);
}
