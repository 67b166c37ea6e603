/*
 * Turns an inbox entry into a reward on the player. ClaimItem asks CanClaim, grants through
 * ReceiveItem, marks the entry and only then takes it off the list, so an entry whose grant failed
 * can be tried again later.
 */
#include "economy/inbox_item.h"

#include <algorithm>
#include <utility>

#include "core/player_script.h"
#include "engine/log.h"

namespace {

// Returns the list's hold on the entry, so an entry whose last owner was the list lives until its claim ends.
std::shared_ptr<InboxItem> TakeOffInbox(PlayerScript& player, const InboxItem* entry) {
  auto& list = player.inboxItemList;
  // Compares addresses, not contents: of two gifts that look the same, only the one being claimed
  // is taken off.
  auto it = std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; });
  if (it == list.end()) return nullptr;
  std::shared_ptr<InboxItem> kept = *it;
  list.erase(it);
  return kept;
}

}  // namespace

InboxItem::InboxItem(std::string inboxItemName, std::string rewardName_, int count_, std::string description_,
                     std::string_view expirationDateText)
    : itemName(std::move(inboxItemName)),
      description(std::move(description_)),
      rewardName(std::move(rewardName_)),
      count(count_) {
  if (auto date = engine::DateTime::ParseEnglishDate(expirationDateText)) {
    expirationDate = *date;
  } else {
    engine::LogError("Inbox entry \"", itemName, "\" has an unreadable date: \"", expirationDateText, "\"");
  }
}

bool InboxItem::ClaimItem(bool singleItemClaim) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return false;
  if (itemClaimed) {
    const auto kept = TakeOffInbox(*player, this);
    if (singleItemClaim) PlayerScript::SavePlayer();
    return false;
  }
  if (!player->CanClaim(rewardName, count)) return false;
  if (!player->ReceiveItem(rewardName, count, "Inbox", "")) return false;
  itemClaimed = true;
  // Must stay a named local: a mere temporary would let go of the entry at the end of this
  // statement, while its own method is still running.
  const auto kept = TakeOffInbox(*player, this);
  if (singleItemClaim) PlayerScript::SavePlayer();
  return true;
}
