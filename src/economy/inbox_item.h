#pragma once
// One inbox entry: a reward the game hands to the player, with a deliver-before date for queued gifts.
#include <string>

#include "engine/datetime.h"

class InboxItem {
 public:
  InboxItem() = default;
  // expirationDate is an English date text such as "January 1, 2099", read as 00:00 UTC of that day; a text
  // that is no such date is logged and leaves the earliest date (the entry is then never delivered).
  InboxItem(std::string inboxItemName, std::string rewardName, int count, std::string description,
            std::string_view expirationDate);

  // Claims this entry of the player's inbox; true only when its reward was granted now. An entry already claimed
  // is only taken off the list. A reward the balances cannot take (CanClaim) or the grant does not know leaves
  // the entry waiting, unclaimed, with nothing said and nothing saved. A single claim saves; claim-all saves
  // once for the whole run.
  bool ClaimItem(bool singleItemClaim);

  std::string itemName;
  std::string description;
  std::string rewardName;
  int count = 0;
  bool itemClaimed = false;
  bool itemDeliveredToInbox = false;
  engine::DateTime expirationDate;
};
