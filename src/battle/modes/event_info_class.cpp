#include "battle/modes/event_info_class.h"

#include <utility>

#include "economy/shop_item_instance.h"
#include "economy/summon_banner.h"
#include "engine/log.h"

namespace {
engine::DateTime ReadEventDate(const std::string& event, std::string_view text) {
  if (auto date = engine::DateTime::ParseEnglishDate(text)) return *date;
  engine::LogError("Event \"", event, "\" has an unreadable date: \"", text, "\"");
  return {};
}
}  // namespace

EventInfoClass::EventInfoClass(std::string name_, std::string_view startDateText, std::string_view endDateText,
                               Currency eventCurrency_, std::vector<std::string> rateUpLegendaries_,
                               bool beginnerVersion_, int pityCount)
    : name(std::move(name_)),
      startDate(ReadEventDate(name, startDateText)),
      endDate(ReadEventDate(name, endDateText)),
      currentlyActiveEvent(false),
      eventCurrency(eventCurrency_),
      rateUpLegendaries(std::move(rateUpLegendaries_)),
      beginnerVersion(beginnerVersion_),
      pityCountMax(pityCount) {
  InitializeEvent();
}

void EventInfoClass::InitializeEvent() {
  eventTokens = 0;
  eventStars.assign(11, 0);
  eventStars[0] = 1;
  EventShopItems.clear();
}

SummonBanner EventInfoClass::GetSummonBanner() const {
  return SummonBanner::Limited(SummonType::RateUp, rateUpLegendaries, {}, name, pityCountMax);
}
