// What the summon screen offers and shows, as rules: the limited banners and their buttons, the pity gauge, the
// glow of a face-down card and the rows of the banner details.
#include <gtest/gtest.h>

#include "battle/modes/event_info_class.h"
#include "economy/summon/summon_rules.h"
#include "economy/summon_pities.h"
#include "summon_fixture.h"

using namespace summon_rules;

namespace {

// Test base whose helpers write events and the time straight into the player state and flatten the
// results to names. No scene is loaded: the rules get the player state, a banner or plain values,
// and hand back data to compare.
struct SummonOfferTest : summon_testing::SummonFixture {
  // Dates, currency and the limit of 30 are the same for each event, so tests tell events apart by
  // name and rate-up list alone. An empty list or an unknown hero is accepted here; the rules
  // under test decide what becomes of it.
  void Activate(const char* name, std::vector<std::string> rateUps) {
    p().currentlyActiveEventList.push_back(std::make_shared<EventInfoClass>(
        name, "June 1, 2022", "June 15, 2022", Currency::EarthCoins, std::move(rateUps), false, 30));
  }
  // Both fields matter: with the flag off, BuildLimitedBanners gives nothing, whatever time is
  // stored.
  void OnlineAt(engine::DateTime now) {
    p().onlineTimeAcquired = true;
    p().offlineTimeTrack = now;
  }
  std::vector<std::string> BannerNames(const LimitedBanners& l) {
    std::vector<std::string> out;
    for (const auto& b : l.banners) out.push_back(b.name);
    return out;
  }
  // Joins banner, label and hero name with bars, so one comparison covers all three and their
  // order. It reads the hero's name, so each offer must hold a non-null hero.
  std::vector<std::string> OfferNames(const LimitedBanners& l) {
    std::vector<std::string> out;
    for (const auto& o : l.offers) out.push_back(o.bannerName + "|" + o.label + "|" + o.hero->name);
    return out;
  }
};

}  // namespace

TEST_F(SummonOfferTest, EventBannersThenDatedBannersInsideTheirDates) {
  Activate("Varnok", {"Varnok"});
  Activate("Brask", {"Brask"});
  Activate("Nobody", {"NoSuchHero"});  // a banner, but no button to select it
  Activate("Empty", {});
  OnlineAt(engine::DateTime(2022, 6, 10));
  LimitedBanners l = BuildLimitedBanners(p());
  EXPECT_EQ(BannerNames(l),
            (std::vector<std::string>{"Varnok", "Brask", "Nobody", "Empty", "Nameless Berserker"}));
  // Banners without a loadable hero get no offer, so the two lists do not share indexes: offers[2]
  // belongs to banners[4].
  EXPECT_EQ(OfferNames(l), (std::vector<std::string>{"Varnok|Varnok|Varnok", "Brask|Brask|Brask",
                                                     "Nameless Berserker|Nameless Berserker|Nameless Berserker"}));
  EXPECT_EQ(l.offers[0].endDate, engine::DateTime(2022, 6, 15));
  EXPECT_EQ(l.offers[2].endDate, engine::DateTime(2022, 7, 1));

  // Dates are compared strictly: at midnight of July 1 neither the June nor the July banner runs.
  p().currentlyActiveEventList.clear();
  OnlineAt(engine::DateTime(2022, 7, 1));
  EXPECT_TRUE(BuildLimitedBanners(p()).banners.empty());
  OnlineAt(engine::DateTime(2022, 7, 1).AddSeconds(1));
  EXPECT_EQ(BannerNames(BuildLimitedBanners(p())), (std::vector<std::string>{"Mirkveil"}));
  // The stored time still lies inside Mirkveil's dates, so the flag alone empties the list.
  p().onlineTimeAcquired = false;
  EXPECT_TRUE(BuildLimitedBanners(p()).banners.empty());
}

TEST_F(SummonOfferTest, PityGaugeByBannerType) {
  // Three different counts, so a gauge that reads the wrong counter shows it in its text.
  p().SummonPities()->classicPity = 12;
  p().SummonPities()->darkLightPity = 4;
  p().SummonPities()->darkLightRateUpPity = 49;
  EXPECT_FALSE(GetPityGauge(SummonBanner("classic", SummonType::Classic), true).shown);
  EXPECT_FALSE(GetPityGauge(SummonBanner("classicDL", SummonType::DarkLight), true).shown);
  EXPECT_TRUE(GetPityGauge(SummonBanner("odd", SummonType::Classic), false).leaveAsIs);

  SummonBanner event("Varnok", SummonType::RateUp);
  PityGauge g = GetPityGauge(event, false);
  EXPECT_TRUE(g.shown);
  EXPECT_EQ(g.mainText, "Rate up summon pity:");
  EXPECT_EQ(g.counterText, "12/30");
  SummonBanner selection("Mirkveil", SummonType::DarkLightSelection);
  // A banner built from name and type alone is not told its limit, so the test sets it. 50 differs
  // from the 30 above, which shows that the gauge takes its maximum from the banner.
  selection.pityMax = 50;
  g = GetPityGauge(selection, false);
  EXPECT_EQ(g.mainText, "Dark Light Selection summon pity:");
  EXPECT_EQ(g.counterText, "49/50");
  EXPECT_EQ(g.max, 50);
  EXPECT_EQ(g.value, 49);
}

TEST_F(SummonOfferTest, CardGlowByRarityAndPool) {
  const SummonBanner classic("classic", SummonType::Classic);
  const SummonBanner event =
      EventInfoClass("Varnok", "June 1, 2022", "June 15, 2022", Currency::EarthCoins, {"Varnok"}, false, 30)
          .GetSummonBanner();
  const SummonBanner selection =
      SummonBannerInfo("Mirkveil", "July 1, 2022", "August 1, 2022", {}, {"Mirkveil"},
                       SummonType::DarkLightSelection, 50)
          .GetSummonBanner();
  struct Case {
    // Points at the local banners above, which outlive the table.
    const SummonBanner* banner;
    int rarity;
    const char* name;
    CardGlow glow;
    bool particles, ring;
    std::string animation;
  };
  // The same hero on two banners shows what decides: Varnok glows as rate-up on the event but as a
  // plain legendary on the classic banner, while Mirkveil gets the dark-light glow on both, rated
  // up or not.
  const Case cases[] = {
      {&classic, 3, "FireKnight", CardGlow::NoGlow, false, false, "Glow"},
      {&classic, 4, "DarkKnight", CardGlow::Epic, false, false, "Glow"},
      {&classic, 5, "Mirkveil", CardGlow::DarkLight, true, true, "GlowLarge"},
      {&selection, 5, "Mirkveil", CardGlow::DarkLight, true, true, "GlowLarge"},
      {&event, 5, "Varnok", CardGlow::RateUpLegendary, false, true, "GlowLarge"},
      {&event, 5, "Brask", CardGlow::Legendary, false, true, "GlowLarge"},
      {&classic, 5, "Varnok", CardGlow::Legendary, false, true, "GlowLarge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CardGlowLook look = GetCardGlow(c.rarity, *c.banner, c.name);
    EXPECT_EQ(look.glow, c.glow);
    EXPECT_EQ(look.particles, c.particles);
    EXPECT_EQ(look.ringParticles, c.ring);
    EXPECT_EQ(look.animation, c.animation);
  }
}

TEST_F(SummonOfferTest, DetailRowsAndChances) {
  const SummonBanner classic("classic", SummonType::Classic);
  const auto rows = GetDetailRows(classic);
  // The classic pools hold 39 heroes and the 12 normal rares get no row, which leaves 27. The four
  // dark-light legendaries come first, so row 4 is the first normal legendary.
  ASSERT_EQ(rows.size(), 27u);
  EXPECT_EQ(rows[0].name, "Vellamy");
  EXPECT_EQ(rows[0].rarity, "DL Legendary");
  EXPECT_EQ(rows[4].rarity, "Legendary");
  EXPECT_EQ(rows.back().name, "LightSquire");
  EXPECT_EQ(rows.back().rarity, "DL Rare");
  EXPECT_EQ(GetChanceTexts(classic), (std::vector<std::string>{"LEGENDARY: 5%", "EPIC: 15%", "DARKLIGHT LEGENDARY: 1%",
                                                              "DARKLIGHT EPIC: 2%", "DARKLIGHT RARE: 5%"}));

  const SummonBanner event =
      EventInfoClass("Varnok", "June 1, 2022", "June 15, 2022", Currency::EarthCoins, {"Varnok"}, false, 30)
          .GetSummonBanner();
  const auto eventRows = GetDetailRows(event);
  // One rate-up hero, the five other legendaries and four epics make 10: the rate-up hero is not
  // listed a second time.
  ASSERT_EQ(eventRows.size(), 10u);
  EXPECT_EQ(eventRows[0].name, "Varnok");
  EXPECT_EQ(eventRows[0].rarity, "Rate-up Legendary");
  EXPECT_EQ(eventRows[9].rarity, "Epic");
  // A tier the banner cannot give keeps its text at 0%, so the indexes stay the same for each
  // banner type.
  EXPECT_EQ(GetChanceTexts(event)[2], "DARKLIGHT LEGENDARY: 0%");
}
