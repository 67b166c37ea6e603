/*
 * Creates a season from its three reward tracks and date texts, and turns collected stars into
 * levels. AddStars changes the totals first and raises the shared event last, so listeners read
 * the new values.
 */
#include "economy/battle_pass.h"

#include <utility>

#include "base/saturating.h"
#include "engine/log.h"

namespace {
engine::DateTime ReadSeasonDate(std::string_view text) {
  if (auto date = engine::DateTime::ParseEnglishDate(text)) return *date;
  engine::LogError("Battle pass season has an unreadable date: \"", text, "\"");
  return {};
}
}  // namespace

BattlePassRewardItem::BattlePassRewardItem(std::string name_, int count_, bool isPremium_, bool isDarkLightPremium_,
                                           std::string secondaryName_)
    : name(std::move(name_)),
      secondaryName(std::move(secondaryName_)),
      count(count_),
      isPremium(isPremium_),
      isDarkLightPremium(isDarkLightPremium_) {}

// The track vectors are moved in, but their rewards are shared pointers, so other holders still
// see the same reward objects. collectedStars keeps its default of 0.
BattlePass::BattlePass(BattlePassTrack freeTrack, BattlePassTrack premiumTrack, BattlePassTrack darkLightTrack,
                       std::string_view startDateText, std::string_view endDateText)
    : currentLevel(1),
      freeRewardTrackItems(std::move(freeTrack)),
      premiumRewardTrackItems(std::move(premiumTrack)),
      darkLightRewardTrackItems(std::move(darkLightTrack)),
      startDate(ReadSeasonDate(startDateText)),
      endDate(ReadSeasonDate(endDateText)) {}

void BattlePass::AddStars(int stars) {
  saturating::AddTo(collectedStars, stars);
  // Example: 25 stars give 25 / 10 = 2, which is at least level 1, so the level becomes 3. A pass
  // already at level 5 stays there.
  if (collectedStars / 10 >= currentLevel) currentLevel = collectedStars / 10 + 1;
  StarsAdded().Invoke(this);
}

engine::Event<BattlePass*>& BattlePass::StarsAdded() {
  // One event serves all passes, created on the first call; the pointer it passes tells listeners
  // which pass changed.
  static engine::Event<BattlePass*> event;
  return event;
}
