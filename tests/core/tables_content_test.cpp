// The built-in calendar: events, dark-light banners, battle-pass seasons and login rewards.
#include <gtest/gtest.h>

#include "core/content_tables.h"

using engine::DateTime;

namespace {
// Checks the built-in 2022 tables entry by entry against expected values written out here, then
// checks rules that hold across entries, such as which events overlap and whether a copied season
// is independent. Each test builds its own table and asserts its size before indexing into it.
// This helper decides when an event runs, and both of its bounds are exclusive: at midnight on
// June 15 neither the Brask run ending then nor the Quorl run starting then counts.
bool Runs(DateTime start, DateTime end, DateTime now) { return start < now && now < end; }
}  // namespace

TEST(ContentTables, EventSchedule) {
  const auto events = content_tables::BuildEventSchedule();
  ASSERT_EQ(events.size(), 16u);
  // Rows are matched to the table by index, so the order of the schedule is checked as well as its
  // contents. Names come back in later rows, which is why a run can't be looked up by name alone.
  struct Row {
    const char* name;
    DateTime start, end;
    Currency coin;
  } rows[] = {
      {"Brask", DateTime(2022, 6, 1), DateTime(2022, 6, 15), Currency::EarthCoins},
      {"Ysolde", DateTime(2022, 6, 7), DateTime(2022, 6, 22), Currency::EarthCoins},
      {"Quorl", DateTime(2022, 6, 15), DateTime(2022, 7, 1), Currency::WaterCoins},
      {"Varnok", DateTime(2022, 6, 22), DateTime(2022, 7, 7), Currency::FireCoins},
      {"Fenko", DateTime(2022, 7, 1), DateTime(2022, 7, 15), Currency::FireCoins},
      {"Wendel", DateTime(2022, 7, 7), DateTime(2022, 7, 22), Currency::WaterCoins},
      {"Brask", DateTime(2022, 7, 15), DateTime(2022, 8, 1), Currency::EarthCoins},
      {"Ysolde", DateTime(2022, 7, 22), DateTime(2022, 8, 7), Currency::EarthCoins},
      {"Quorl", DateTime(2022, 8, 1), DateTime(2022, 8, 15), Currency::WaterCoins},
      {"Varnok", DateTime(2022, 8, 7), DateTime(2022, 8, 22), Currency::FireCoins},
      {"Fenko", DateTime(2022, 8, 22), DateTime(2022, 9, 1), Currency::FireCoins},
      {"Wendel", DateTime(2022, 9, 1), DateTime(2022, 9, 7), Currency::WaterCoins},
      {"Brask", DateTime(2022, 9, 7), DateTime(2022, 9, 15), Currency::EarthCoins},
      {"Ysolde", DateTime(2022, 9, 15), DateTime(2022, 9, 22), Currency::EarthCoins},
      {"Quorl", DateTime(2022, 9, 22), DateTime(2022, 10, 1), Currency::WaterCoins},
      {"Varnok", DateTime(2022, 10, 1), DateTime(2022, 10, 7), Currency::FireCoins},
  };
  for (std::size_t i = 0; i < 16; ++i) {
    const auto& e = *events[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.name, rows[i].name);
    EXPECT_EQ(e.startDate, rows[i].start);
    EXPECT_EQ(e.endDate, rows[i].end);
    EXPECT_EQ(e.eventCurrency, rows[i].coin);
    // The featured list holds exactly one name, the event's own, so renaming an event means
    // changing both.
    EXPECT_EQ(e.rateUpLegendaries, std::vector<std::string>{rows[i].name});
    EXPECT_FALSE(e.beginnerVersion);
    EXPECT_EQ(e.pityCountMax, 30);
    EXPECT_EQ(e.eventTokens, 0);
    EXPECT_EQ(e.eventStars, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(e.currentlyActiveEvent);
  }
  // Two runs at once between June 7 and 15; never two runs of one name; nothing after October 7.
  for (DateTime t = DateTime(2022, 5, 30); t < DateTime(2022, 10, 10); t = t.AddHours(6)) {
    // Steps of six hours from midnight land on every start and end date as well as between them,
    // so the handover moments are sampled too.
    std::vector<std::string> running;
    for (const auto& e : events)
      if (Runs(e->startDate, e->endDate, t)) running.push_back(e->name);
    // Sorting puts equal names side by side, which adjacent_find needs because it compares
    // neighbours only.
    std::sort(running.begin(), running.end());
    EXPECT_EQ(std::adjacent_find(running.begin(), running.end()), running.end()) << t.ToIsoString();
    // Brask and Ysolde overlap here. The bounds are strict to match Runs: at midnight on June 7
    // Ysolde has not begun, and at midnight on June 15 Brask is already over, so either moment
    // would give one run instead of two.
    if (t > DateTime(2022, 6, 7) && t < DateTime(2022, 6, 15)) {
      EXPECT_EQ(running.size(), 2u);
    }
    // The last row ends on October 7 and an end is exclusive, so that midnight itself must already
    // be empty.
    if (t >= DateTime(2022, 10, 7)) {
      EXPECT_TRUE(running.empty());
    }
  }
}

TEST(ContentTables, DarkLightBanners) {
  const auto banners = content_tables::BuildDarkLightSummonBanners();
  ASSERT_EQ(banners.size(), 4u);
  const char* names[] = {"Nameless Berserker", "Mirkveil", "Saber of Light", "Vellamy"};
  for (int i = 0; i < 4; ++i) {
    const auto& b = *banners[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.name, names[i]);
    // One banner per calendar month, each ending at the moment the next starts: i = 0 gives June 1
    // to July 1, i = 3 gives September 1 to October 1.
    EXPECT_EQ(b.startDate, DateTime(2022, 6 + i, 1));
    EXPECT_EQ(b.endDate, DateTime(2022, 7 + i, 1));
    EXPECT_EQ(b.summonType, SummonType::DarkLightSelection);
    // Pins the number behind the enumerator too, so reordering SummonType fails here even though
    // the comparison by name still passes.
    EXPECT_EQ(static_cast<int>(b.summonType), 3);
    // The featured hero belongs in the dark-light list alone; the ordinary list has to stay empty.
    EXPECT_TRUE(b.rateUpLegendaries.empty());
    EXPECT_EQ(b.rateUpDLLegendaries, std::vector<std::string>{names[i]});
    EXPECT_EQ(b.pityCountMax, 50);
  }
}

TEST(ContentTables, BattlePassSeasons) {
  const auto seasons = content_tables::BuildBattlePassSeasons();
  ASSERT_EQ(seasons.size(), 4u);
  const char* seasonHero[] = {"Fenko", "Wendel", "Ysolde", "Quorl"};
  const char* darkLightHero[] = {"Saber of Light", "Vellamy", "Mirkveil", "Nameless Berserker"};
  for (int s = 0; s < 4; ++s) {
    const auto& season = *seasons[static_cast<std::size_t>(s)];
    SCOPED_TRACE(s);
    EXPECT_EQ(season.startDate, DateTime(2022, 6 + s, 1));
    EXPECT_EQ(season.endDate, DateTime(2022, 7 + s, 1));
    EXPECT_EQ(season.currentLevel, 1);
    EXPECT_EQ(season.collectedStars, 0);
    // The three sizes are asserted rather than expected, since the loop below indexes 30 levels in
    // every track and would read past the end of a shorter one.
    ASSERT_EQ(season.freeRewardTrackItems.size(), 30u);
    ASSERT_EQ(season.premiumRewardTrackItems.size(), 30u);
    ASSERT_EQ(season.darkLightRewardTrackItems.size(), 30u);
    for (int level = 0; level < 30; ++level) {
      const auto& f = *season.freeRewardTrackItems[static_cast<std::size_t>(level)];
      const auto& p = *season.premiumRewardTrackItems[static_cast<std::size_t>(level)];
      const auto& d = *season.darkLightRewardTrackItems[static_cast<std::size_t>(level)];
      // The two flags tell the tracks apart: neither is set on the free track, and exactly one on
      // each of the others. A dark-light reward is therefore not also marked premium.
      EXPECT_FALSE(f.isPremium || f.isDarkLightPremium);
      EXPECT_TRUE(p.isPremium && !p.isDarkLightPremium);
      EXPECT_TRUE(!d.isPremium && d.isDarkLightPremium);
      for (const auto* r : {&f, &p, &d}) {
        EXPECT_FALSE(r->claimed || r->unlocked);
        // Works in both directions: a "Character" reward must name its hero, and any other reward
        // must not. "RainbowCharacter" counts as other, since the whole name is compared.
        EXPECT_EQ(r->secondaryName.empty(), r->name != "Character") << level << " " << r->name;
      }
      // The free and premium tracks give the same season hero, while the dark-light track has a
      // hero of its own from the second list.
      if (p.name == "Character") {
        EXPECT_EQ(p.secondaryName, seasonHero[s]);
      }
      if (f.name == "Character") {
        EXPECT_EQ(f.secondaryName, seasonHero[s]);
      }
      if (d.name == "Character") {
        EXPECT_EQ(d.secondaryName, darkLightHero[s]);
      }
    }
    // Takes the level as players count it, from 1, and joins name and count into one string: level
    // 13 reads index 12 and gives "Stamina 300" on the free track.
    auto at = [&](const BattlePassTrack& t, int level) { return t[static_cast<std::size_t>(level - 1)]->name + " " +
                                                                 std::to_string(t[static_cast<std::size_t>(level - 1)]->count); };
    // These spot checks sit inside the season loop, so the sampled rewards and counts must be the
    // same in all four seasons; only the hero differs.
    EXPECT_EQ(at(season.freeRewardTrackItems, 1), "Gold 500");
    EXPECT_EQ(at(season.freeRewardTrackItems, 13), "Stamina 300");
    EXPECT_EQ(at(season.freeRewardTrackItems, 15), "Character 1");
    EXPECT_EQ(at(season.freeRewardTrackItems, 30), "RainbowCharacter 1");
    EXPECT_EQ(at(season.premiumRewardTrackItems, 1), "Character 1");
    EXPECT_EQ(at(season.premiumRewardTrackItems, 9), "Character 1");
    EXPECT_EQ(at(season.premiumRewardTrackItems, 13), "Gold 5000");
    EXPECT_EQ(at(season.premiumRewardTrackItems, 23), "ArenaTicket 10");
    EXPECT_EQ(at(season.darkLightRewardTrackItems, 6), "DarkLightSelectionToken 5");
    EXPECT_EQ(at(season.darkLightRewardTrackItems, 14), "Stamina 500");
    EXPECT_EQ(at(season.darkLightRewardTrackItems, 29), "DarkLightSelectionToken 5");
    EXPECT_EQ(at(season.darkLightRewardTrackItems, 30), "Character 1");
    EXPECT_EQ(at(season.freeRewardTrackItems, 24), "LegendaryFireMagicCrystal 10");
  }

  // A copy shares nothing with its table season.
  auto copy = content_tables::CopySeason(*seasons[0]);
  copy->collectedStars = 30;
  // Changes an item inside a track, not just a field of the season, because a copy that shared its
  // item pointers would pass the star check and still alter the table.
  copy->freeRewardTrackItems[0]->claimed = true;
  EXPECT_EQ(seasons[0]->collectedStars, 0);
  EXPECT_FALSE(seasons[0]->freeRewardTrackItems[0]->claimed);
  // Shows that the contents came across too: the first season's hero is Fenko, and premium level 1
  // is a "Character" reward.
  EXPECT_EQ(copy->premiumRewardTrackItems[0]->secondaryName, "Fenko");
}

TEST(ContentTables, MonthlyLoginRewards) {
  const auto list = content_tables::BuildMonthlyLoginRewards();
  ASSERT_EQ(list.size(), 35u);
  // The order matters, as the index is the day less one: entry 0 is day 1 with 500 gems, and entry
  // 27 is day 28.
  const std::pair<std::string, int> expected[28] = {
      {"Gems", 500}, {"Stamina", 100}, {"Gold", 3000}, {"SilverCharacter", 1}, {"Gems", 500}, {"Stamina", 250},
      {"SilverCharacter", 2}, {"Gems", 200}, {"Stamina", 150}, {"Gold", 5000}, {"SilverCharacter", 1}, {"Gems", 500},
      {"Stamina", 250}, {"GoldCharacter", 1}, {"Gems", 200}, {"Stamina", 200}, {"Gold", 7000}, {"GoldCharacter", 1},
      {"Gems", 500}, {"Stamina", 500}, {"RainbowCharacter", 1}, {"Gems", 250}, {"Stamina", 250}, {"Gems", 250},
      {"Gems", 250}, {"Gems", 500}, {"Stamina", 500}, {"RainbowCharacter", 2}};
  for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(list[i], expected[i]) << "day " << i + 1;
  // The list is longer than its 28 rewards: indices 28 to 34 exist but grant nothing, with a count
  // of 0.
  for (std::size_t i = 28; i < 35; ++i) EXPECT_EQ(list[i], (std::pair<std::string, int>{"", 0}));
}
