// The summon banners and the rarity roll with pity, on scripted draws: each test scripts exactly the draws a
// summon makes (roll, the coin of a tier with a rate-up hero, the pick in the pool) and checks they were used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/modes/event_info_class.h"
#include "economy/summon/summon_rules.h"
#include "economy/summon_banner.h"
#include "economy/summon_pities.h"
#include "summon_fixture.h"

using summon_rules::GetSummonedRarity;
using summon_rules::SummonCard;
using R = SummonedRarity;

namespace {

// Keeps pool order and duplicates, since a scripted pick is an index into the pool and order is
// part of what the tests check.
std::vector<std::string> Names(const BannerPool& pool) {
  std::vector<std::string> out;
  for (const auto& e : pool) out.push_back(e.cardName);
  return out;
}

// The banner is named Varnok whatever heroes are passed in. It is returned by value, so it
// outlives the local event it was made from.
SummonBanner EventBanner(std::vector<std::string> rateUps, int pity = 30) {
  EventInfoClass event("Varnok", "June 1, 2022", "June 15, 2022", Currency::EarthCoins, std::move(rateUps), false,
                       pity);
  return event.GetSummonBanner();
}

// Test base that runs one rarity roll on scripted draws and gives direct access to the pity
// counters, which tests set before a roll to stand at or just below the limit.
struct SummonRollTest : summon_testing::SummonFixture {
  // The limit is passed apart from the banner, so a test of a banner limited to 50 must pass 50
  // here too. Leftover draws fail the test, and clearing the script keeps them from leaking into
  // the next roll.
  SummonedRarity Roll(const SummonBanner& b, std::vector<int> draws, int pityMax = 30) {
    engine::ScriptRandom(std::move(draws));
    const SummonedRarity r = GetSummonedRarity(b, pityMax);
    EXPECT_EQ(engine::ScriptedRandomLeft(), 0) << "draws left over";
    engine::ClearRandomScript();
    return r;
  }
  ::SummonPities& pities() { return *p().SummonPities(); }
};

}  // namespace

TEST_F(SummonRollTest, BannersHoldTheirPoolsAndChancesByType) {
  const SummonBanner classic("classic", SummonType::Classic);
  EXPECT_EQ(Names(classic.legendaryBannerCharacters),
            (std::vector<std::string>{"Varnok", "Brask", "Ysolde", "Fenko", "Quorl", "Wendel"}));
  EXPECT_EQ(Names(classic.epicBannerCharacters),
            (std::vector<std::string>{"EarthPriest", "FirePriest", "FireBuffer", "WaterPriest"}));
  EXPECT_EQ(classic.pityMax, 30);

  struct Case {
    SummonType type;
    // Each row adds up to 100, one point for each possible roll; classic is 5 + 15 + 72 + 1 + 2 +
    // 5.
    std::vector<int> chances;  // legendary, epic, rare, DL legendary, DL epic, DL rare
    std::vector<std::size_t> pools;  // legendary, epic, rare, DL legendary, DL epic, DL rare sizes
  };
  // The selection row has a 2% dark-light legendary chance but an empty pool: that tier is filled
  // only by adding a rate-up hero.
  const Case cases[] = {
      {SummonType::Classic, {5, 15, 72, 1, 2, 5}, {6, 4, 12, 4, 6, 7}},
      {SummonType::RateUp, {5, 15, 80, 0, 0, 0}, {6, 4, 12, 0, 0, 0}},
      {SummonType::DarkLight, {0, 0, 0, 5, 15, 80}, {0, 0, 0, 4, 6, 7}},
      {SummonType::DarkLightSelection, {5, 15, 64, 2, 4, 10}, {6, 4, 12, 0, 6, 7}},
  };
  for (const Case& c : cases) {
    const SummonBanner b("x", c.type);
    SCOPED_TRACE(static_cast<int>(c.type));
    // Compared as whole vectors, so a failure prints all six values of the type at once.
    EXPECT_EQ((std::vector<int>{b.legendaryChance, b.epicChance, b.rareChance, b.legendaryDLChance, b.epicDLChance,
                                b.rareDLChance}),
              c.chances);
    EXPECT_EQ((std::vector<std::size_t>{b.legendaryBannerCharacters.size(), b.epicBannerCharacters.size(),
                                        b.rareBannerCharacters.size(), b.legendaryDLBannerCharacters.size(),
                                        b.epicDLBannerCharacters.size(), b.rareDLBannerCharacters.size()}),
              c.pools);
    // The constructor never fills the rate-up pools here; the limited banners add those heroes
    // afterwards.
    EXPECT_TRUE(b.rateUpLegendaryBannerCharacters.empty());
    EXPECT_TRUE(b.rateUpDLLegendaryBannerCharacters.empty());
  }
}

TEST_F(SummonRollTest, ClassicRollMapsToTiersWithoutACoin) {
  const SummonBanner classic("classic", SummonType::Classic);
  // The tiers take consecutive ranges, dark-light before normal at each rarity: 0, 1 to 5, 6 to 7,
  // 8 to 22, 23 to 27, 28 to 99. The rolls sit on the edges, so a limit that is off by one changes
  // a result.
  const std::pair<int, R> cases[] = {{0, R::LegendaryDL}, {1, R::Legendary}, {5, R::Legendary}, {6, R::EpicDL},
                                     {7, R::EpicDL},      {8, R::Epic},      {22, R::Epic},     {23, R::RareDL},
                                     {27, R::RareDL},     {28, R::Rare},     {99, R::Rare}};
  for (auto [roll, expected] : cases) EXPECT_EQ(Roll(classic, {roll}), expected) << "roll " << roll;
}

TEST_F(SummonRollTest, AnEmptyTierPassesItsShareToTheNextOne) {
  // No dark-light rate-up hero on a selection banner: its 2 % go to the legendaries, which then take 0 to 6.
  const SummonBanner selection("DarkLightSelection", SummonType::DarkLightSelection);
  EXPECT_EQ(Roll(selection, {0}), R::Legendary);
  EXPECT_EQ(Roll(selection, {6}), R::Legendary);
  // The legendaries end at 2 + 5 = 7, so 7 is the first roll of the dark-light epics.
  EXPECT_EQ(Roll(selection, {7}), R::EpicDL);

  // Every pool empty but the legendary one: rolls past it end in the safety pick.
  SummonBanner onlyLegendaries("x", SummonType::RateUp);
  onlyLegendaries.epicBannerCharacters.clear();
  onlyLegendaries.rareBannerCharacters.clear();
  // Roll 50 lies past the legendary range and matches no filled tier, yet a hero must come out
  // while one pool still has some.
  EXPECT_EQ(Roll(onlyLegendaries, {50}), R::Legendary);
  onlyLegendaries.legendaryBannerCharacters.clear();
  // With no hero left anywhere the result is None, and the roll is still drawn.
  EXPECT_EQ(Roll(onlyLegendaries, {50}), R::None);
}

TEST_F(SummonRollTest, ARateUpTierDrawsACoinAndPityForcesTheRateUpHero) {
  const SummonBanner event = EventBanner({"Varnok"});
  // Roll 2 falls in the legendary range 0 to 4. Coin 0 gives the rate-up hero, coin 1 a normal
  // legendary; the rare tier below has no rate-up hero and so takes no coin.
  EXPECT_EQ(Roll(event, {2, 0}), R::RateUpLegendary);
  EXPECT_EQ(Roll(event, {2, 1}), R::Legendary);
  EXPECT_EQ(Roll(event, {50}), R::Rare);

  pities().classicPity = 30;
  EXPECT_EQ(Roll(event, {99, 1}), R::RateUpLegendary);  // the coin is drawn even though pity decides
  // One short of the limit, the roll counts again: 99 is a rare and no coin is drawn.
  pities().classicPity = 29;
  EXPECT_EQ(Roll(event, {99}), R::Rare);

  // The dated selection banner's limit is its own; its dark-light tier is tested first.
  SummonBannerInfo dated("Nameless Berserker", "June 1, 2022", "July 1, 2022", {}, {"Nameless Berserker"},
                         SummonType::DarkLightSelection, 50);
  const SummonBanner selection = dated.GetSummonBanner();
  // The selection banner reads its own counter, so the classic count of 29 left from above does
  // not matter.
  pities().darkLightRateUpPity = 50;
  EXPECT_EQ(Roll(selection, {99, 1}, 50), R::RateUpLegendaryDL);
  pities().darkLightRateUpPity = 49;
  // Below the limit, roll 1 lands in the 2% dark-light tier by itself. Coin 1 asks for a normal
  // hero, but that pool is empty, so the rate-up hero comes anyway.
  EXPECT_EQ(Roll(selection, {1, 1}, 50), R::RateUpLegendaryDL);  // no normal dark-light legendary to fall to
}

TEST_F(SummonRollTest, SummonCardResetsPityOnARateUpHeroAndRaisesItOtherwise) {
  const SummonBanner event = EventBanner({"Varnok"}, 30);
  // Starts at 0 so that the 30 checked below can only have been written by SummonCard, from the
  // banner's limit.
  int pityMaxCount = 0;
  pities().classicPity = 30;
  // Roll, coin and pick in that order. Pity overrides the first two, and pick 0 is the only hero
  // in the rate-up pool.
  engine::ScriptRandom({99, 1, 0});
  auto hero = SummonCard(event, pityMaxCount);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->cardName, "Varnok");
  EXPECT_EQ(hero->level, 1);
  EXPECT_TRUE(hero->locked);
  EXPECT_EQ(pityMaxCount, 30);
  EXPECT_EQ(pities().classicPity, 0);

  // Varnok has left the normal pool, so pick 4 is the last of Brask, Ysolde, Fenko, Quorl and
  // Wendel.
  engine::ScriptRandom({2, 1, 4});  // a normal legendary counts up like anything else
  EXPECT_EQ(SummonCard(event, pityMaxCount)->cardName, "Wendel");
  engine::ScriptRandom({50, 11});
  EXPECT_EQ(SummonCard(event, pityMaxCount)->cardName, "EarthMage");
  // The reset left 0, and the legendary and the rare each added one.
  EXPECT_EQ(pities().classicPity, 2);
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);

  // The classic banner has no counter: nothing moves, whatever it draws.
  const SummonBanner classic("classic", SummonType::Classic);
  // Two summons of two draws each: roll 1 is a legendary and picks Varnok, roll 0 is a dark-light
  // legendary and picks Vellamy.
  engine::ScriptRandom({1, 0, 0, 0});
  EXPECT_EQ(SummonCard(classic, pityMaxCount)->cardName, "Varnok");
  EXPECT_EQ(SummonCard(classic, pityMaxCount)->cardName, "Vellamy");
  EXPECT_EQ(pities().classicPity, 2);
  EXPECT_EQ(pities().darkLightPity, 0);
  EXPECT_EQ(pities().darkLightRateUpPity, 0);

  // The permanent dark-light banner counts every hero and never resets.
  const SummonBanner dark("classicDL", SummonType::DarkLight);
  // Roll 0 is a dark-light legendary, the best this banner has, and the counter still goes up.
  engine::ScriptRandom({0, 0});
  EXPECT_EQ(SummonCard(dark, pityMaxCount)->cardName, "Vellamy");
  EXPECT_EQ(pities().darkLightPity, 1);
}

TEST_F(SummonRollTest, RateUpHeroesTakeOneNamesakeOutOfTheNormalPoolPerEntry) {
  SummonBanner b("x", SummonType::RateUp);
  b.legendaryBannerCharacters.emplace_back("Varnok");  // a second Varnok
  // The pool holds seven heroes now. Only the first Varnok is removed, and the added one stays at
  // the end.
  b.AddRateUpLegendaryCharacter("Varnok");
  EXPECT_EQ(Names(b.legendaryBannerCharacters),
            (std::vector<std::string>{"Brask", "Ysolde", "Fenko", "Quorl", "Wendel", "Varnok"}));
  // Each add goes over the whole rate-up list again and not just the new name, so earlier entries
  // can remove further namesakes.
  b.AddRateUpLegendaryCharacter("Brask");  // the Varnok entry takes the second Varnok out as well
  EXPECT_EQ(Names(b.legendaryBannerCharacters), (std::vector<std::string>{"Ysolde", "Fenko", "Quorl", "Wendel"}));
  b.AddRateUpLegendaryCharacter("Tamsin");  // in no normal pool: removes nothing
  EXPECT_EQ(Names(b.rateUpLegendaryBannerCharacters), (std::vector<std::string>{"Varnok", "Brask", "Tamsin"}));
  EXPECT_EQ(b.legendaryBannerCharacters.size(), 4u);

  SummonBanner classic("classic", SummonType::Classic);
  // The dark-light add touches the dark-light pool alone, so the six normal legendaries stay.
  classic.AddRateUpDLLegendaryCharacter("Mirkveil");
  EXPECT_EQ(Names(classic.legendaryDLBannerCharacters),
            (std::vector<std::string>{"Vellamy", "Nameless Berserker", "Saber of Light"}));
  EXPECT_EQ(classic.legendaryBannerCharacters.size(), 6u);
}

TEST_F(SummonRollTest, AllButRatedHeroesInPoolOrder) {
  const BannerPool classic = SummonBanner("classic", SummonType::Classic).GetAllButRatedHeroes();
  // All six pools together: 4 + 6 + 6 + 4 + 7 + 12 = 39, starting with the four dark-light
  // legendaries and ending with the normal rares.
  ASSERT_EQ(classic.size(), 39u);
  EXPECT_EQ(Names(BannerPool(classic.begin(), classic.begin() + 5)),
            (std::vector<std::string>{"Vellamy", "Nameless Berserker", "Mirkveil", "Saber of Light", "Varnok"}));
  EXPECT_EQ(classic.back().cardName, "EarthMage");

  const BannerPool event = EventBanner({"Varnok"}).GetAllButRatedHeroes();
  // Varnok is missing because he is rated up, which leaves 5 legendaries, 4 epics and 12 rares:
  // 21.
  std::vector<std::string> expected = {"Brask", "Ysolde", "Fenko", "Quorl", "Wendel", "EarthPriest", "FirePriest",
                                       "FireBuffer", "WaterPriest"};
  // The rares come from a fresh banner of the same type, so the list is not written out twice.
  for (const auto& e : SummonBanner("x", SummonType::RateUp).rareBannerCharacters) expected.push_back(e.cardName);
  EXPECT_EQ(Names(event), expected);
  EXPECT_EQ(event.size(), 21u);
}

TEST_F(SummonRollTest, LimitedBannersTakeTheirNameAndPityLimit) {
  EventInfoClass event("Ysolde", "June 1, 2022", "June 15, 2022", Currency::WaterCoins, {"Ysolde", "Brask"}, false,
                       25);
  const SummonBanner fromEvent = event.GetSummonBanner();
  EXPECT_EQ(fromEvent.name, "Ysolde");
  EXPECT_EQ(fromEvent.summonType, SummonType::RateUp);
  EXPECT_EQ(fromEvent.pityMax, 25);
  EXPECT_EQ(Names(fromEvent.rateUpLegendaryBannerCharacters), (std::vector<std::string>{"Ysolde", "Brask"}));

  // The first list holds normal legendaries and the second dark-light ones; each goes to its own
  // rate-up pool.
  SummonBannerInfo dated("Mirkveil", "July 1, 2022", "August 1, 2022", {"Quorl"}, {"Mirkveil"},
                         SummonType::DarkLightSelection, 50);
  const SummonBanner fromDates = dated.GetSummonBanner();
  EXPECT_EQ(fromDates.name, "Mirkveil");
  EXPECT_EQ(fromDates.pityMax, 50);
  EXPECT_EQ(Names(fromDates.rateUpLegendaryBannerCharacters), (std::vector<std::string>{"Quorl"}));
  EXPECT_EQ(Names(fromDates.rateUpDLLegendaryBannerCharacters), (std::vector<std::string>{"Mirkveil"}));
  // Quorl left the normal pool when he was rated up: 6 - 1 = 5.
  EXPECT_EQ(fromDates.legendaryBannerCharacters.size(), 5u);
}
