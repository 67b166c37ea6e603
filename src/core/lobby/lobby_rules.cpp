/*
 * Tells whether the daily check is due and empties the queue of transaction records. Both work on
 * the PlayerScript they are given, and sending goes through a callback, so the caller decides how
 * a record is posted.
 */
#include "core/lobby/lobby_rules.h"

#include <algorithm>
#include <vector>

#include "core/player_script.h"
#include "engine/text_bytes.h"

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const engine::Utf8Char c = engine::DecodeUtf8(utf8, at);
    // A bad piece counts as the one U+FFFD the upload sends in its place.
    char16_t pair[2];
    units += static_cast<std::size_t>(engine::ToUtf16Units(c.valid ? c.codePoint : U'\uFFFD', pair));
    // Bytes and units advance apart: a character of four bytes moves at by 4 and adds 2 units.
    at += c.length;
  }
  return units;
}

bool LobbyNeedsRolloverCheck(const PlayerScript& player) {
  if (!player.onlineTimeAcquired) return true;
  const engine::DateTime& now = player.offlineTimeTrack;
  const engine::DateTime& reset = player.dailyMissionSetDate;
  // All three parts count, so 5 March and 5 April differ.
  return now.Year() != reset.Year() || now.Month() != reset.Month() || now.Day() != reset.Day();
}

bool SendQueuedShoppingData(PlayerScript& player, const std::function<bool(const std::string&)>& post) {
  if (player.shoppingDataListToSend.empty() || !player.onlineTimeAcquired) return false;
  // The loop walks a copy because the live queue shrinks as it goes.
  const std::vector<std::string> snapshot = player.shoppingDataListToSend;
  for (const std::string& record : snapshot) {
    // For a record that is too long the && stops before post, and it falls through to the removal
    // below.
    if (Utf16Length(record) <= kLongestShoppingRecord && !post(record)) return false;
    auto& queue = player.shoppingDataListToSend;
    // Removal is by value and takes one match, so of two equal records each pass removes one.
    if (auto it = std::find(queue.begin(), queue.end(), record); it != queue.end()) queue.erase(it);
  }
  return true;
}
