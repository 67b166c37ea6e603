// The summon transaction without a screen: prices, slot checks, the refusals that leave the record untouched,
// and a completed summon's heroes, album badge, mission progress, giveback counter and save.
#include <gtest/gtest.h>

#include "battle/modes/event_info_class.h"
#include "core/save_system.h"
#include "economy/mission.h"
#include "economy/summon/summon_rules.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "summon_fixture.h"

using namespace summon_rules;

namespace {

// Runs summons against a player record that each test prepares, with the random draws scripted so
// that the outcome of a roll is fixed beforehand. A test sets the balance, pity counter and known
// heroes, queues the draws, calls Summon, then compares the returned result with the record.
// Refusals are checked through what must stay unchanged: balance, pity, heroes and save file.
// GoogleTest builds a new fixture for each test, so a change to event stays within the test that
// made it.
struct SummonTransactionTest : summon_testing::SummonFixture {
  SummonBanner event = EventInfoClass("Varnok", "June 1, 2022", "June 15, 2022", Currency::EarthCoins, {"Varnok"},
                                      false, 30)
                           .GetSummonBanner();
  int pityMaxCount = 30;

  // Returns the progress of the first mission in the list that counts summoned heroes, or -1 if
  // the list has none. A result of 0 therefore proves that the mission exists and has not moved.
  int MissionProgress(const MissionList& list) {
    for (auto& m : list)
      if (m->objective == Constants::summonHeroes) return m->currentAmount;
    return -1;
  }
};

}  // namespace

TEST_F(SummonTransactionTest, PricesByBannerType) {
  struct Case {
    SummonType type;
    int one, ten;
    const char* currency;
  };
  // A ten costs as much as nine single summons: 9 x 150 = 1350 gems, or 9 x 1 = 9 tokens.
  for (const Case& c : {Case{SummonType::Classic, 150, 1350, "Gems"}, Case{SummonType::RateUp, 150, 1350, "Gems"},
                        Case{SummonType::DarkLight, 1, 9, "DarkLightToken"},
                        Case{SummonType::DarkLightSelection, 1, 9, "DarkLightSelectionToken"}}) {
    EXPECT_EQ(GetSummonCurrencyNeeded(c.type, 1), c.one);
    EXPECT_EQ(GetSummonCurrencyNeeded(c.type, 10), c.ten);
    EXPECT_EQ(GetCurrencyNeededName(c.type), c.currency);
  }
  EXPECT_EQ(NotEnoughTitle(SummonType::RateUp), "Not Enough Gems");
  // The title adds an "s" to the token's name, while "Gems" is already plural and stays as it is.
  EXPECT_EQ(NotEnoughTitle(SummonType::DarkLight), "Not Enough DarkLightTokens");
  EXPECT_EQ(ConfirmText(SummonType::Classic, 10), "Use <color=#ff00ff>1350 Gems</color> to summon?");
}

TEST_F(SummonTransactionTest, TooFewGemsRollsAndSpendsNothing) {
  // One gem short of the 1350 a ten costs, the highest balance that must still be refused.
  p().diamonds = 1349;
  p().SummonPities()->classicPity = 7;
  // The one queued value is a probe: if it is still there after the call, the balance was checked
  // before any draw.
  engine::ScriptRandom({50});
  const SummonResult r = Summon(event, 10, pityMaxCount);
  EXPECT_EQ(r.status, SummonStatus::NotEnoughCurrency);
  EXPECT_EQ(engine::ScriptedRandomLeft(), 1);
  EXPECT_EQ(p().diamonds, 1349);
  EXPECT_EQ(p().SummonPities()->classicPity, 7);
  EXPECT_TRUE(p().CharacterCards.empty());
  EXPECT_FALSE(SaveSystem::SaveFileExists());

  EXPECT_FALSE(HaveEnoughCurrency(SummonType::DarkLight, 1));
  // Nine tokens pay for a DarkLight ten but do nothing for DarkLightSelection, which has a token
  // of its own.
  p().ReceiveItem("DarkLightToken", 9, "shop");
  EXPECT_FALSE(HaveEnoughCurrency(SummonType::DarkLightSelection, 1));
  EXPECT_TRUE(HaveEnoughCurrency(SummonType::DarkLight, 10));
}

TEST_F(SummonTransactionTest, HeroSlots) {
  EXPECT_EQ(CheckHeroSlots(1), SlotCheck::Fits);
  OwnHeroes(50);  // the slots are full: a warning, and the summon goes on
  EXPECT_EQ(CheckHeroSlots(1), SlotCheck::FitsButInventoryFull);
  // OwnHeroes adds to the heroes already there, 50 + 71 = 121. Ten more would make 131, over the
  // maximum of 130, while one more makes 122 and only brings the warning.
  OwnHeroes(71);  // 121
  EXPECT_EQ(CheckHeroSlots(10), SlotCheck::OverMaximum);
  EXPECT_EQ(CheckHeroSlots(1), SlotCheck::FitsButInventoryFull);
  // 121 + 9 = 130 is the maximum itself, so even a single summon is refused now.
  OwnHeroes(9);  // 130
  EXPECT_EQ(CheckHeroSlots(1), SlotCheck::OverMaximum);
  EXPECT_EQ(CheckHeroSlots(10), SlotCheck::OverMaximum);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with these words; what follows them is left open.
  EXPECT_EQ(OverMaximumText(130).rfind("We are terribly sorry but with this summon it seems you would go over the "
                                       "current maximum of hero slots 130\nWe hope",
                                       0),
            0u);
}

TEST_F(SummonTransactionTest, TenSummonsGrantInRollOrderSpendAndSaveOnce) {
  p().diamonds = 1400;
  // Two rares raise the counter from 28 to 30, which is pityMaxCount, so the third roll is the
  // pity one. It resets the counter, and the seven rolls after it leave 7.
  p().SummonPities()->classicPity = 28;
  // FireKnight is known beforehand, so the album badge below has to come from the new heroes,
  // Varnok and FireWarrior.
  p().acquiredHeroes.insert("FireKnight");
  // Two rares, then pity is due on the third roll (the coin is drawn, the rate-up hero comes), then seven rares.
  engine::ScriptRandom({99, 0, 99, 0, 99, 1, 0, 99, 1, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0});
  const SummonResult r = Summon(event, 10, pityMaxCount);
  ASSERT_EQ(r.status, SummonStatus::Summoned);
  // Nine rolls take two values each and the pity roll takes three: 9 x 2 + 3 = 21, the whole
  // script. An extra or missing draw would shift the outcome of the rolls behind it.
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  ASSERT_EQ(r.heroes.size(), 10u);
  EXPECT_EQ(r.heroes[2]->cardName, "Varnok");
  EXPECT_EQ(r.heroes[3]->cardName, "FireWarrior");
  EXPECT_EQ(p().SummonPities()->classicPity, 7);
  EXPECT_EQ(p().diamonds, 50);
  ASSERT_EQ(p().CharacterCards.size(), 10u);
  // The record must hold the returned heroes in roll order, not merely the same number of them.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(p().CharacterCards[i], r.heroes[i]);
  EXPECT_TRUE(p().acquiredHeroes.contains("Varnok"));
  EXPECT_TRUE(p().newStuffInHeroAlbum);
  // Ten heroes were summoned, yet progress stops at each mission's target.
  EXPECT_EQ(MissionProgress(p().dailyMissionList), 1);   // target 1
  EXPECT_EQ(MissionProgress(p().weeklyMissionList), 5);  // target 5
  EXPECT_EQ(p().diamondsSpentDuringRechargeEvent, 0);
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  // The ten-summon line has two spaces after "got:", the single-summon line only one.
  EXPECT_EQ(SummonLogLine(event, r).rfind("Summoned ten times on: Varnok banner 10x and got:  FireKnight FireKnight "
                                          "Varnok FireWarrior",
                                          0),
            0u);
}

TEST_F(SummonTransactionTest, OneSummonOfAKnownHeroLeavesTheAlbumBadgeAlone) {
  p().diamonds = 150;
  p().acquiredHeroes.insert("FireKnight");
  engine::ScriptRandom({99, 0});
  const SummonResult r = Summon(SummonBanner("classic", SummonType::Classic), 1, pityMaxCount);
  ASSERT_EQ(r.status, SummonStatus::Summoned);
  EXPECT_EQ(p().diamonds, 0);
  // The only hero granted was already in acquiredHeroes, so there is nothing new to show.
  EXPECT_FALSE(p().newStuffInHeroAlbum);
  EXPECT_EQ(SummonLogLine(SummonBanner("classic", SummonType::Classic), r),
            "Summoned one time on: classic banner 1x and got: FireKnight gem recharge diamonds: 0");
}

TEST_F(SummonTransactionTest, TokensAndTheGivebackBanner) {
  p().ReceiveItem("DarkLightToken", 9, "shop");
  // Ten rolls of two values, all rares, so darkLightPity climbs from 0 to 10 without a reset. This
  // banner counts there and not in classicPity.
  engine::ScriptRandom({99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0});
  ASSERT_EQ(Summon(SummonBanner("classicDL", SummonType::DarkLight), 10, pityMaxCount).status,
            SummonStatus::Summoned);
  EXPECT_EQ(PlayerScript::GetConsumableCount("DarkLightToken"), 0);
  EXPECT_EQ(p().SummonPities()->darkLightPity, 10);

  // The giveback banner counts 1500 for a ten while 1350 is paid.
  SummonBanner lake = EventInfoClass("LakeDragon", "June 1, 2022", "June 15, 2022", Currency::WaterCoins,
                                     {"LakeDragon"}, false, 30)
                          .GetSummonBanner();
  p().diamonds = 1350;
  engine::ScriptRandom({99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0, 99, 0});
  ASSERT_EQ(Summon(lake, 10, pityMaxCount).status, SummonStatus::Summoned);
  EXPECT_EQ(p().diamonds, 0);
  EXPECT_EQ(p().diamondsSpentDuringRechargeEvent, 1500);
}

TEST_F(SummonTransactionTest, AHeroWithoutTemplateSpendsNothingAndChangesNothing) {
  p().diamonds = 1350;
  p().SummonPities()->classicPity = 3;
  // With this list a second value of 0 picks FireKnight and 1 picks NoSuchHero. Two rolls succeed
  // before the third fails, so the refusal comes when part of the ten is already rolled.
  event.rareBannerCharacters = {BannerCharacter("FireKnight"), BannerCharacter("NoSuchHero")};
  // The capture has to exist before Summon runs, or the error would not be caught.
  engine::LogCapture log;
  engine::ScriptRandom({99, 0, 99, 0, 99, 1});
  const SummonResult r = Summon(event, 10, pityMaxCount);
  EXPECT_EQ(r.status, SummonStatus::MissingTemplate);
  EXPECT_EQ(r.missingName, "NoSuchHero");
  // The two FireKnights rolled before the failure are not returned either: a ten is granted whole
  // or not at all.
  EXPECT_TRUE(r.heroes.empty());
  EXPECT_TRUE(log.HasError("NoSuchHero"));
  EXPECT_EQ(p().diamonds, 1350);
  EXPECT_EQ(p().SummonPities()->classicPity, 3);
  EXPECT_TRUE(p().CharacterCards.empty());
  EXPECT_TRUE(p().acquiredHeroes.empty());
  EXPECT_EQ(MissionProgress(p().dailyMissionList), 0);
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}
