/*
 * Builds the calendar from constant rows. The small helpers Reward, Season, Event and Banner turn
 * one row or one line of arguments into an object, and the Build functions list those lines in
 * date order. All seasons read the same track rows and differ in their two heroes and their dates.
 * Each Build call makes new objects, and CopySeason does the same for a season that already
 * exists.
 */
#include "core/content_tables.h"

#include <array>

namespace content_tables {
namespace {

// One row of the season tracks: what the free, premium and dark-light tracks give at that level. A "Character"
// entry names no hero here: the season fills in its own hero (premium) or dark-light hero.
struct TrackRow {
  // The names point at string literals, which live as long as the program, so the table can be
  // constexpr and own nothing.
  const char* freeName;
  int freeCount;
  const char* premiumName;
  int premiumCount;
  const char* darkLightName;
  int darkLightCount;
};

// Marks an entry whose hero is known only to the season. Reward compares against this text to
// decide whether a hero is attached.
constexpr const char* kCharacter = "Character";

// The row's position is its level: the first row is level 1, the last level 30. The array size is
// fixed, so removing a row without lowering it leaves a row of null names, and building a string
// from a null pointer is undefined. The free, premium and dark-light entries share a row, so
// inserting one moves all three tracks.
constexpr std::array<TrackRow, 30> kTrackRows = {{
    {"Gold", 500, kCharacter, 1, kCharacter, 1},
    {"Stamina", 100, "Stamina", 250, "Stamina", 400},
    {"Gems", 150, "Gems", 1000, "DarkLightToken", 5},
    {"Gold", 1000, "Gold", 2500, "Gems", 3000},
    {"Stamina", 100, kCharacter, 1, kCharacter, 1},
    {"Gems", 150, "Gems", 1000, "DarkLightSelectionToken", 5},
    {"Gold", 1000, "Gold", 2500, "Gems", 3000},
    {"Stamina", 100, "Stamina", 250, "Stamina", 400},
    {"Gems", 150, kCharacter, 1, kCharacter, 1},
    {"Gold", 1000, "Gold", 2500, "Gems", 3000},
    {"Stamina", 150, "Stamina", 250, "Stamina", 400},
    {"Gems", 150, "Gems", 1000, "DarkLightToken", 5},
    {"Stamina", 300, "Gold", 5000, "Gems", 3000},
    {"Gems", 300, "Stamina", 500, "Stamina", 500},
    {kCharacter, 1, "Gems", 3000, "DarkLightSelectionToken", 5},
    {"EpicFireMagicCrystal", 15, "EpicFireMagicCrystal", 30, "EpicFireMagicCrystal", 30},
    {"EpicWaterMagicCrystal", 15, "EpicWaterMagicCrystal", 30, "EpicWaterMagicCrystal", 30},
    {"Gems", 300, "Gems", 2000, "DarkLightToken", 5},
    {"EpicEarthMagicCrystal", 15, "EpicEarthMagicCrystal", 30, "EpicEarthMagicCrystal", 30},
    {"EpicDarkMagicCrystal", 15, "EpicDarkMagicCrystal", 30, "EpicDarkMagicCrystal", 30},
    {"Gems", 300, "Gems", 2000, "DarkLightSelectionToken", 5},
    {"EpicLightMagicCrystal", 15, "EpicLightMagicCrystal", 30, "EpicLightMagicCrystal", 30},
    {"ArenaTicket", 5, "ArenaTicket", 10, "DarkLightToken", 5},
    {"LegendaryFireMagicCrystal", 10, "LegendaryFireMagicCrystal", 30, "LegendaryFireMagicCrystal", 30},
    {"LegendaryWaterMagicCrystal", 10, "LegendaryWaterMagicCrystal", 30, "LegendaryWaterMagicCrystal", 30},
    {"LegendaryEarthMagicCrystal", 10, "LegendaryEarthMagicCrystal", 30, "LegendaryEarthMagicCrystal", 30},
    {"LegendaryDarkMagicCrystal", 10, "LegendaryDarkMagicCrystal", 30, "LegendaryDarkMagicCrystal", 30},
    {"LegendaryLightMagicCrystal", 10, "LegendaryLightMagicCrystal", 30, "LegendaryLightMagicCrystal", 30},
    {"MagicMineTicket", 5, "MagicMineTicket", 10, "DarkLightSelectionToken", 5},
    {"RainbowCharacter", 1, "RainbowCharacter", 1, kCharacter, 1},
}};

// Makes one track entry. The hero is passed for each row but kept just for a "Character" entry;
// "Gold", for example, gets an empty hero name.
std::shared_ptr<BattlePassRewardItem> Reward(const char* name, int count, bool premium, bool darkLight,
                                             const std::string& hero) {
  // Made a string first so that the comparison with kCharacter is by text. Comparing the two char
  // pointers would compare addresses.
  const std::string reward = name;
  return std::make_shared<BattlePassRewardItem>(reward, count, premium, darkLight, reward == kCharacter ? hero : "");
}

// Walks the rows once per track, so the three tracks have equal length and the same index means
// the same level in each. For the season of Fenko and Saber of Light, level 1 gives 500 Gold on
// the free track, Fenko on the premium one and Saber of Light on the dark-light one. The free
// track names a hero at level 15, where Fenko appears again.
std::shared_ptr<BattlePass> Season(const std::string& seasonHero, const std::string& darkLightHero,
                                   const char* start, const char* end) {
  BattlePassTrack freeTrack, premiumTrack, darkLightTrack;
  // The free track's one hero is the season hero as well.
  for (const TrackRow& row : kTrackRows) freeTrack.push_back(Reward(row.freeName, row.freeCount, false, false, seasonHero));
  for (const TrackRow& row : kTrackRows)
    premiumTrack.push_back(Reward(row.premiumName, row.premiumCount, true, false, seasonHero));
  for (const TrackRow& row : kTrackRows)
    darkLightTrack.push_back(Reward(row.darkLightName, row.darkLightCount, false, true, darkLightHero));
  // The tracks are moved, so the season takes over the vectors just built and the locals are not
  // used afterwards.
  return std::make_shared<BattlePass>(std::move(freeTrack), std::move(premiumTrack), std::move(darkLightTrack), start,
                                      end);
}

// The hero is given twice: as the event's own name and as the single entry of its hero list.
std::shared_ptr<EventInfoClass> Event(const char* hero, const char* start, const char* end, Currency coin) {
  return std::make_shared<EventInfoClass>(hero, start, end, coin, std::vector<std::string>{hero}, false, 30);
}

// The hero goes into the second of the two lists and the first stays empty. Both have the same
// type, so swapping them would still compile.
std::shared_ptr<SummonBannerInfo> Banner(const char* hero, const char* start, const char* end) {
  return std::make_shared<SummonBannerInfo>(hero, start, end, std::vector<std::string>{},
                                            std::vector<std::string>{hero}, SummonType::DarkLightSelection, 50);
}

// Makes a new reward object for each entry. A null entry stays null in its place, so an index
// still means the same level in the copy.
BattlePassTrack CopyTrack(const BattlePassTrack& track) {
  BattlePassTrack out;
  out.reserve(track.size());
  for (const auto& item : track) out.push_back(item ? std::make_shared<BattlePassRewardItem>(*item) : nullptr);
  return out;
}

}  // namespace

// Six heroes take turns in a fixed order, each with the same coin every time. Until August 22
// neighbouring events overlap, as Brask's (June 1 to 15) and Ysolde's (June 7 to 22) do; from then
// on each starts on the day the one before ends.
std::vector<std::shared_ptr<EventInfoClass>> BuildEventSchedule() {
  return {
      Event("Brask", "June 1, 2022", "June 15, 2022", Currency::EarthCoins),
      Event("Ysolde", "June 7, 2022", "June 22, 2022", Currency::EarthCoins),
      Event("Quorl", "June 15, 2022", "July 1, 2022", Currency::WaterCoins),
      Event("Varnok", "June 22, 2022", "July 7, 2022", Currency::FireCoins),
      Event("Fenko", "July 1, 2022", "July 15, 2022", Currency::FireCoins),
      Event("Wendel", "July 7, 2022", "July 22, 2022", Currency::WaterCoins),
      Event("Brask", "July 15, 2022", "August 1, 2022", Currency::EarthCoins),
      Event("Ysolde", "July 22, 2022", "August 7, 2022", Currency::EarthCoins),
      Event("Quorl", "August 1, 2022", "August 15, 2022", Currency::WaterCoins),
      Event("Varnok", "August 7, 2022", "August 22, 2022", Currency::FireCoins),
      Event("Fenko", "August 22, 2022", "September 1, 2022", Currency::FireCoins),
      Event("Wendel", "September 1, 2022", "September 7, 2022", Currency::WaterCoins),
      Event("Brask", "September 7, 2022", "September 15, 2022", Currency::EarthCoins),
      Event("Ysolde", "September 15, 2022", "September 22, 2022", Currency::EarthCoins),
      Event("Quorl", "September 22, 2022", "October 1, 2022", Currency::WaterCoins),
      Event("Varnok", "October 1, 2022", "October 7, 2022", Currency::FireCoins),
  };
}

// One banner per month, each ending on the date the next one starts.
std::vector<std::shared_ptr<SummonBannerInfo>> BuildDarkLightSummonBanners() {
  return {
      Banner("Nameless Berserker", "June 1, 2022", "July 1, 2022"),
      Banner("Mirkveil", "July 1, 2022", "August 1, 2022"),
      Banner("Saber of Light", "August 1, 2022", "September 1, 2022"),
      Banner("Vellamy", "September 1, 2022", "October 1, 2022"),
  };
}

// The second name is the dark-light track's hero. In each month it differs from the hero of that
// month's dark-light banner.
std::vector<std::shared_ptr<BattlePass>> BuildBattlePassSeasons() {
  return {
      Season("Fenko", "Saber of Light", "June 1, 2022", "July 1, 2022"),
      Season("Wendel", "Vellamy", "July 1, 2022", "August 1, 2022"),
      Season("Ysolde", "Mirkveil", "August 1, 2022", "September 1, 2022"),
      Season("Quorl", "Nameless Berserker", "September 1, 2022", "October 1, 2022"),
  };
}

std::vector<std::pair<std::string, int>> BuildMonthlyLoginRewards() {
  std::vector<std::pair<std::string, int>> list = {
      {"Gems", 500},     {"Stamina", 100}, {"Gold", 3000},          {"SilverCharacter", 1},
      {"Gems", 500},     {"Stamina", 250}, {"SilverCharacter", 2},  {"Gems", 200},
      {"Stamina", 150},  {"Gold", 5000},   {"SilverCharacter", 1},  {"Gems", 500},
      {"Stamina", 250},  {"GoldCharacter", 1}, {"Gems", 200},       {"Stamina", 200},
      {"Gold", 7000},    {"GoldCharacter", 1}, {"Gems", 500},       {"Stamina", 500},
      {"RainbowCharacter", 1}, {"Gems", 250}, {"Stamina", 250},     {"Gems", 250},
      {"Gems", 250},     {"Gems", 500},    {"Stamina", 500},        {"RainbowCharacter", 2},
  };
  // Pads the list to a fixed length, so an index from 28 to 34 finds an empty entry instead of
  // running past the end. Adding rewards above uses up padding; more than 35 would be cut off here
  // without notice.
  list.resize(35, {"", 0});
  return list;
}

std::shared_ptr<BattlePass> CopySeason(const BattlePass& season) {
  // The copy constructor takes over names, dates and progress, but its tracks still point at the
  // source's reward objects. The three assignments below replace them with new ones; a track added
  // to the season later needs the same line.
  auto copy = std::make_shared<BattlePass>(season);
  copy->freeRewardTrackItems = CopyTrack(season.freeRewardTrackItems);
  copy->premiumRewardTrackItems = CopyTrack(season.premiumRewardTrackItems);
  copy->darkLightRewardTrackItems = CopyTrack(season.darkLightRewardTrackItems);
  return copy;
}

}  // namespace content_tables
