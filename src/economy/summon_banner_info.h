#pragma once
// The dated definition of a limited summon banner (never saved). The summon screen offers it while the network
// clock lies strictly between its dates.
#include <string>
#include <string_view>
#include <vector>

#include "economy/summon_banner.h"
#include "engine/datetime.h"

class SummonBannerInfo {
 public:
  SummonBannerInfo() = default;
  // Dates are English date texts ("June 1, 2022"), read as 00:00 UTC; an unreadable one is logged and leaves
  // the earliest date.
  SummonBannerInfo(std::string name, std::string_view startDate, std::string_view endDate,
                   std::vector<std::string> rateUpLegendaries, std::vector<std::string> rateUpDLLegendaries,
                   SummonType summonType, int pityCount);

  std::string name;
  engine::DateTime startDate;
  engine::DateTime endDate;
  SummonType summonType = SummonType::Classic;
  std::vector<std::string> rateUpLegendaries;
  std::vector<std::string> rateUpDLLegendaries;
  int pityCountMax = 0;

  // A new banner of the definition's type with its rate-up heroes raised (legendaries first, then dark-light
  // legendaries, each in list order), named after the definition, with its pity limit.
  SummonBanner GetSummonBanner() const;
};
