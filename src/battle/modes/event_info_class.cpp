/*
 * Builds a dated event from its texts and numbers, and stocks its shop on demand. The constructor
 * parses both dates and ends in a reset that leaves the shop empty. CheckEventShopItems takes that
 * emptiness as the signal to build: the common offers come first, then the table row whose name
 * matches the event's. The name therefore does several jobs: it picks the row, links each offer to
 * the event and names the summon banner.
 */
#include "battle/modes/event_info_class.h"

#include <utility>

#include "core/player_script.h"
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

// Both date readers use the member name, not the parameter, which has already been moved from.
// This works because name is declared before the dates in the class, and members are initialised
// in declaration order.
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
  // Emptying the stock is what makes the next CheckEventShopItems build a fresh one.
  EventShopItems.clear();
}

SummonBanner EventInfoClass::GetSummonBanner() const {
  return SummonBanner::Limited(SummonType::RateUp, rateUpLegendaries, {}, name, pityCountMax);
}

// ---- the event shop's stock ----

namespace {

// A null field means that offer is left out: "Odra" gets a crystal and shards but no item,
// "QueenIlse" an item alone.
struct EventOffers {
  const char* event;
  const char* item;      // of the "SpecificItem" offer; null: none
  const char* crystal;   // null: none
  const char* shardHero; // of the "HeroStarShard" offer; null: none
};

// One row per event with offers of its own.
constexpr EventOffers kEventOffers[] = {
    {"Wendel", "HammerOfPurity", "LegendaryWaterMagicCrystal", "Wendel"},
    {"LakeDragon", "WaterFury", "LegendaryWaterMagicCrystal", "LakeDragon"},
    {"Quorl", "DaggerOfFriendship", "LegendaryWaterMagicCrystal", "Quorl"},
    {"Tamsin", "SilverlightStaff", "LegendaryLightMagicCrystal", nullptr},
    {"Castimer", "CastimersSword", "LegendaryLightMagicCrystal", "Castimer"},
    {"QueenIlse", "Doomblade", nullptr, nullptr},
    {"Odra", nullptr, "LegendaryLightMagicCrystal", "Odra"},
    {"Ysolde", "RageSword", "LegendaryEarthMagicCrystal", "Ysolde"},
    {"Fenko", "Fenko's Flamewrath", "LegendaryFireMagicCrystal", "Fenko"},
    {"Brask", "SwordOfProtection", "LegendaryEarthMagicCrystal", "Brask"},
    {"Varnok", "TheTinker", "LegendaryFireMagicCrystal", "Varnok"},
};

}  // namespace

void EventInfoClass::CheckEventShopItems() {
  if (EventShopItems.empty()) InitializeEventShop();
}

void EventInfoClass::InitializeEventShop() {
  engine::LogDebug("shop initialization");
  // Clearing first means a direct call replaces the stock instead of doubling it.
  EventShopItems.clear();
  struct Common {
    const char* good;
    int count, cost, buyLimit;
  };
  constexpr Common kCommon[] = {
      {"Gold", 500, 10, 5},           {"Gold", 1000, 20, 5},          {"Gold", 2000, 50, 5},
      {"Gems", 150, 1000, 10},        {"SilverCharacter", 1, 500, 1}, {"GoldCharacter", 1, 1500, 1},
      {"ArenaTicket", 1, 500, 5},     {"MagicMineTicket", 1, 1500, 5},
  };
  for (const Common& c : kCommon)
    EventShopItems.push_back(
        std::make_shared<ShopItemInstance>(c.good, c.count, c.cost, c.buyLimit, eventCurrency, name, ""));
  // The event's own offers go in before the save, so the stock is complete when it is written.
  AddEventSpecificItems();
  PlayerScript::SavePlayer();
}

void EventInfoClass::AddEventSpecificItems() {
  for (const EventOffers& row : kEventOffers) {
    // The match is on the exact text, case included.
    if (name != row.event) continue;
    // Here the good is the generic kind and the item's name travels as the last argument; a
    // crystal is named as the good itself.
    if (row.item)
      EventShopItems.push_back(std::make_shared<ShopItemInstance>(Constants::specificItem, 1, 2500, 99,
                                                                  eventCurrency, name, row.item));
    if (row.crystal)
      EventShopItems.push_back(std::make_shared<ShopItemInstance>(row.crystal, 1, 150, 30, eventCurrency, name, ""));
    if (row.shardHero)
      EventShopItems.push_back(std::make_shared<ShopItemInstance>(Constants::HeroStarShard, 5, 2000, 5,
                                                                  eventCurrency, name, row.shardHero));
    // Each event has one row, so the search ends at the first match. "Wendel" ends with 8 + 3 = 11
    // offers, "Tamsin" with 10.
    return;
  }
}
