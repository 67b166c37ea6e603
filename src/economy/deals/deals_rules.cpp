/*
 * Answers questions about the deals from the player state and from fixed figures. The end check
 * and the countdown both branch on onlineTimeAcquired, and that pairing has to stay the same in
 * both, or the button could go while time is still shown as left.
 */
#include "economy/deals/deals_rules.h"

#include <iterator>

#include "core/player_script.h"
#include "core/time_manager_script.h"

namespace deals_rules {

engine::DateTime DealsEndDate() {
  // Parsed on the first call and reused afterwards. There is no fallback here, so the literal must
  // remain a date the parser can read.
  static const engine::DateTime end = engine::DateTime::ParseEnglishDate("January 10, 2022").value();
  return end;
}

engine::DateTime DealsNow(const PlayerScript& player) {
  return player.onlineTimeAcquired ? player.offlineTimeTrack : engine::DeviceClock().UtcNow();
}

// Strictly later, so at exactly 00:00 UTC of the end day the deals still run.
bool DealsEnded(const PlayerScript& player) { return DealsNow(player) > DealsEndDate(); }

std::string DealsTimeLeft(const PlayerScript& player) {
  return player.onlineTimeAcquired ? TimeManagerScript::GetTimeRemainingString(DealsEndDate())
                                   : TimeManagerScript::GetTimeRemainingFromLocalString(DealsEndDate());
}

bool AnyDealUnseen(const std::vector<std::string>& buttonNames) {
  // The first unset flag settles it; an empty list gives false and so no badge.
  for (const std::string& name : buttonNames)
    if (!PlayerScript::GetVariousBool(name)) return true;
  return false;
}

const ShardDeal& HeroShardsDeal() {
  static const ShardDeal deal{5, 500, 1000, 2};
  return deal;
}

namespace {

std::string CountWords(int n) {
  static const char* const kWords[] = {"no", "one", "two", "three", "four", "five",
                                       "six", "seven", "eight", "nine", "ten"};
  // The bounds check keeps the index inside the table: 5 gives "five", while 11 or -1 falls back
  // to digits.
  return n >= 0 && n < static_cast<int>(std::size(kWords)) ? kWords[n] : std::to_string(n);
}

std::string TimesWords(int n) {
  if (n == 1) return "once";
  if (n == 2) return "twice";
  return std::to_string(n) + " times";
}

}  // namespace

std::string HeroShardsDealText() {
  const ShardDeal& d = HeroShardsDeal();
  return "The gem shop sells " + CountWords(d.shards) + " shards of each legendary hero for " +
         std::to_string(d.legendaryCost) + " gems, " + TimesWords(d.perDay) +
         " a day, and of each dark-light legendary for " + std::to_string(d.darkLightCost) +
         ". Shards raise a hero's unleashed stars.";
}

const std::vector<ArenaGood>& ArenaShopGoods() {
  // Keys may share a phrase, as the two ticket keys do. The page's sentence below is a separate
  // literal, so a phrase changed here has to be changed there too.
  static const std::vector<ArenaGood> goods{{"Gems", "gems"},
                                            {"Stamina", "stamina"},
                                            {"RandomPurpleItem", "epic and legendary items"},
                                            {"RandomOrangeItem", "epic and legendary items"},
                                            {"ArenaTicket", "tickets"},
                                            {"MagicMineTicket", "tickets"}};
  return goods;
}

std::string ArenaShopDealText() {
  return "Every arena win pays tokens. The arena shop trades them for gems, stamina, epic and legendary items and "
         "tickets, and its stock comes back every Monday.";
}

}  // namespace deals_rules
