#include "economy/deals/deals_rules.h"

#include "core/player_script.h"
#include "core/time_manager_script.h"

namespace deals_rules {

engine::DateTime DealsEndDate() {
  static const engine::DateTime end = engine::DateTime::ParseEnglishDate("January 10, 2022").value();
  return end;
}

engine::DateTime DealsNow(const PlayerScript& player) {
  return player.onlineTimeAcquired ? player.offlineTimeTrack : engine::DeviceClock().UtcNow();
}

bool DealsEnded(const PlayerScript& player) { return DealsNow(player) > DealsEndDate(); }

std::string DealsTimeLeft(const PlayerScript& player) {
  return player.onlineTimeAcquired ? TimeManagerScript::GetTimeRemainingString(DealsEndDate())
                                   : TimeManagerScript::GetTimeRemainingFromLocalString(DealsEndDate());
}

bool AnyDealUnseen(const std::vector<std::string>& buttonNames) {
  for (const std::string& name : buttonNames)
    if (!PlayerScript::GetVariousBool(name)) return true;
  return false;
}

}  // namespace deals_rules
