/*
 * Holds the description of a limited banner, with its dates parsed from text once at construction,
 * and builds a fresh SummonBanner from it on request.
 */
#include "economy/summon_banner_info.h"

#include <utility>

#include "economy/summon_banner.h"
#include "engine/log.h"

namespace {
// An unreadable date does not stop construction: it is logged with the banner's name and replaced
// by a default-constructed DateTime.
engine::DateTime ReadBannerDate(const std::string& banner, std::string_view text) {
  if (auto date = engine::DateTime::ParseEnglishDate(text)) return *date;
  engine::LogError("Summon banner \"", banner, "\" has an unreadable date: \"", text, "\"");
  return {};
}
}  // namespace

// The dates are read using the member name, since the parameter has been moved from by then; name
// must therefore stay declared before both dates.
SummonBannerInfo::SummonBannerInfo(std::string name_, std::string_view startDateText, std::string_view endDateText,
                                   std::vector<std::string> rateUpLegendaries_,
                                   std::vector<std::string> rateUpDLLegendaries_, SummonType summonType_,
                                   int pityCount)
    : name(std::move(name_)),
      startDate(ReadBannerDate(name, startDateText)),
      endDate(ReadBannerDate(name, endDateText)),
      summonType(summonType_),
      rateUpLegendaries(std::move(rateUpLegendaries_)),
      rateUpDLLegendaries(std::move(rateUpDLLegendaries_)),
      pityCountMax(pityCount) {}

SummonBanner SummonBannerInfo::GetSummonBanner() const {
  return SummonBanner::Limited(summonType, rateUpLegendaries, rateUpDLLegendaries, name, pityCountMax);
}
