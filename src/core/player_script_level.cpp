// Player level, XP bar and stamina: the level loop, the regain interval on the device clock, mission stamina.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/saturating.h"
#include "core/player_script.h"
#include "engine/datetime.h"
#include "engine/log.h"

namespace {
constexpr int kMaxMissionStamina = 200;
constexpr std::int64_t kRegainMinutes = 5;
}  // namespace

void PlayerScript::MissionStamina(int increment) {
  if (missionStamina < kMaxMissionStamina) missionStamina += increment;
  missionStamina = std::min(missionStamina, kMaxMissionStamina);
  MaxStaminaRefresh();
}

void PlayerScript::MaxStaminaRefresh() { maxStamina = 100 + 5 * level + missionStamina; }

void PlayerScript::AddXP(int playerXP) {
  // XP keeps growing at the level cap: it stops at the largest number instead of wrapping round.
  currentXP = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{currentXP} + playerXP, 0,
                                                         std::numeric_limits<int>::max()));
  if (currentXP >= nextLevelXP && level < Constants::CURRENT_PLAYER_MAX_LEVEL) LevelUp();
  RefreshDisplayXP();
}

void PlayerScript::LevelUp() {
  if (currentXP < nextLevelXP) return;
  while (level < Constants::CURRENT_PLAYER_MAX_LEVEL) {
    ++level;
    nextLevelXP = PlayerXPChart[static_cast<std::size_t>(level)];
    MaxStaminaRefresh();
    // Each level reached fills up on top of what is there.
    saturating::AddTo(stamina, maxStamina);
    if (currentXP < nextLevelXP) break;
  }
}

void PlayerScript::RefreshDisplayXP() {
  if (level < 1 || static_cast<std::size_t>(level) > PlayerXPChart.size()) return;
  const int start = PlayerXPChart[static_cast<std::size_t>(level - 1)];
  displayXPNextForBar = nextLevelXP - start;
  displaycurrentXPForBar = currentXP - start;
  // A bar without length (a record whose next threshold equals the level's start) shows 0 instead of dividing
  // by zero.
  displayXPpercentage = displayXPNextForBar == 0
                            ? 0
                            : static_cast<int>(std::int64_t{displaycurrentXPForBar} * 100 / displayXPNextForBar);
}

bool PlayerScript::RemoveStamina(int amount) {
  if (stamina < amount) return false;
  stamina -= amount;
  if (stamina < maxStamina && !hasNextStaminaIncrease) {
    engine::LogDebug("nextstamina inc set");
    const engine::DateTime now = engine::DeviceClock().UtcNow();
    lastStaminaIncrease = now;
    hasNextStaminaIncrease = true;
    nextStaminaIncrease = now.AddMinutes(kRegainMinutes);
  }
  SavePlayer();
  return true;
}

void PlayerScript::StaminaRegain() {
  const engine::DateTime now = engine::DeviceClock().UtcNow();
  const double minutes = (now - lastStaminaIncrease).TotalMinutes();
  if (minutes >= 1) {
    engine::LogDebug("check adding stamina ", minutes);
    if (stamina < maxStamina) {
      // Only whole five-minute steps count; what is left over is not carried to the next interval.
      const std::int64_t gained = static_cast<std::int64_t>(minutes) / kRegainMinutes;
      stamina = static_cast<int>(std::min<std::int64_t>(std::int64_t{stamina} + gained, maxStamina));
    }
  }
  lastStaminaIncrease = now;
  if (stamina < maxStamina) {
    hasNextStaminaIncrease = true;
    nextStaminaIncrease = now.AddMinutes(kRegainMinutes);
  } else {
    hasNextStaminaIncrease = false;
  }
}

void PlayerScript::StaminaTick() {
  if (stamina >= maxStamina || !hasNextStaminaIncrease) return;
  const engine::DateTime now = engine::DeviceClock().UtcNow();
  if (!(nextStaminaIncrease < now)) return;
  engine::LogDebug("Checking stam", stamina, " and ", maxStamina, " and ", nextStaminaIncrease.ToIsoString());
  StaminaRegain();
}
