#include "core/lobby/lobby_rules.h"

#include <algorithm>
#include <vector>

#include "core/player_script.h"

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

bool LobbyNeedsRolloverCheck(const PlayerScript& player) {
  if (!player.onlineTimeAcquired) return true;
  const engine::DateTime& now = player.offlineTimeTrack;
  const engine::DateTime& reset = player.dailyMissionSetDate;
  return now.Year() != reset.Year() || now.Month() != reset.Month() || now.Day() != reset.Day();
}

bool SendQueuedShoppingData(PlayerScript& player, const std::function<bool(const std::string&)>& post) {
  if (player.shoppingDataListToSend.empty() || !player.onlineTimeAcquired) return false;
  const std::vector<std::string> snapshot = player.shoppingDataListToSend;
  for (const std::string& record : snapshot) {
    if (Utf16Length(record) <= kLongestShoppingRecord && !post(record)) return false;
    auto& queue = player.shoppingDataListToSend;
    if (auto it = std::find(queue.begin(), queue.end(), record); it != queue.end()) queue.erase(it);
  }
  return true;
}
