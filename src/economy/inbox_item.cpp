#include "economy/inbox_item.h"

#include <utility>

#include "engine/log.h"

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
