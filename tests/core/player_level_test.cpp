// Player level, XP bar, mission stamina and stamina regeneration on the device clock; the constants tables and
// the level charts.
#include <gtest/gtest.h>

#include "base/constants.h"
#include "core/level_charts.h"
#include "core/player_script.h"
#include "engine/datetime.h"
#include "player_fixture.h"

namespace {

using player_testing::PlayerFixture;

// Adds nothing to the fixture; it gives these tests their group name. Each test gets its own new
// player and data folder.
class PlayerLevelTest : public PlayerFixture {};

TEST_F(PlayerLevelTest, ANewPlayerStartsAtLevelOneWithFullStamina) {
  EXPECT_EQ(p().level, 1);
  EXPECT_EQ(p().nextLevelXP, 10);
  // The maximum grows by 5 with each level: 105 at level 1, 110 at level 2, 125 at level 5.
  EXPECT_EQ(p().stamina, 105);
  EXPECT_EQ(p().maxStamina, 105);
  EXPECT_EQ(p().MaximumCharacterSlots, 130);
}

TEST_F(PlayerLevelTest, CrossingSeveralLevelsAddsEachNewMaximum) {
  p().AddXP(50);  // the threshold of level 5 is 50: levels 2, 3, 4 and 5
  EXPECT_EQ(p().level, 5);
  EXPECT_EQ(p().nextLevelXP, 75);
  EXPECT_EQ(p().maxStamina, 125);
  // Each level passed adds its own new maximum to the stamina held, so the sum is 575, far above
  // the maximum of 125. Stamina may therefore exceed maxStamina.
  EXPECT_EQ(p().stamina, 105 + 110 + 115 + 120 + 125);
  // The bar counts from the start of the current level: level 5 runs from 50 to 75, which is 25
  // long, and 50 XP is 0 into it.
  EXPECT_EQ(p().displayXPNextForBar, 25);
  EXPECT_EQ(p().displaycurrentXPForBar, 0);
  EXPECT_EQ(p().displayXPpercentage, 0);

  p().AddXP(24);  // 74 of 75: no level, 24 of 25 on the bar
  EXPECT_EQ(p().level, 5);
  EXPECT_EQ(p().displayXPpercentage, 96);
}

TEST_F(PlayerLevelTest, JustBelowTheThresholdThereIsNoLevel) {
  p().AddXP(9);
  EXPECT_EQ(p().level, 1);
  EXPECT_EQ(p().stamina, 105);
  EXPECT_EQ(p().displayXPpercentage, 90);
  // The threshold itself is enough: 9 of 10 gives 90 % and no level, and the tenth point gives
  // level 2.
  p().AddXP(1);
  EXPECT_EQ(p().level, 2);
  EXPECT_EQ(p().stamina, 105 + 110);
}

TEST_F(PlayerLevelTest, AtTheCapXPOnlyGrows) {
  p().AddXP(15000);
  EXPECT_EQ(p().level, 25);
  EXPECT_EQ(p().nextLevelXP, 15000);
  // Kept to show that XP gained at level 25 brings no further refill, since no level is crossed.
  const int stamina = p().stamina;
  p().AddXP(10000);
  EXPECT_EQ(p().level, 25);
  EXPECT_EQ(p().stamina, stamina);
  EXPECT_EQ(p().currentXP, 25000);
  // The bar runs past 100 % at the cap: (25000 - 12000) * 100 / (15000 - 12000).
  EXPECT_EQ(p().displayXPpercentage, 433);
}

TEST_F(PlayerLevelTest, XPAtTheCapStopsAtTheLargestNumber) {
  p().AddXP(15000);
  // Five below the largest int. Adding 100 without a limit would overflow, so the sum must stop at
  // 2147483647.
  p().currentXP = 2147483647 - 5;
  p().AddXP(100);
  EXPECT_EQ(p().currentXP, 2147483647);
  EXPECT_EQ(p().level, 25);
}

TEST_F(PlayerLevelTest, ABarWithoutLengthShowsNothingInsteadOfDividingByZero) {
  p().nextLevelXP = 0;  // a record whose next threshold equals the level's start
  p().RefreshDisplayXP();
  EXPECT_EQ(p().displayXPNextForBar, 0);
  EXPECT_EQ(p().displayXPpercentage, 0);
}

TEST_F(PlayerLevelTest, MissionStaminaAddsUpToTwoHundred) {
  struct Case {
    int before, add, after;
  };
  // 198 + 5 would be 203 and is cut to 200. The bonus raises the maximum, here to 305, but leaves
  // the stamina held alone. With an argument MissionStamina adds; without one it reads.
  for (const Case c : {Case{0, 1, 1}, Case{198, 5, 200}, Case{200, 5, 200}, Case{199, 1, 200}}) {
    p().missionStamina = c.before;
    const int stamina = p().stamina;
    p().MissionStamina(c.add);
    EXPECT_EQ(p().MissionStamina(), c.after) << c.before << " + " << c.add;
    EXPECT_EQ(p().maxStamina, 105 + c.after);
    EXPECT_EQ(p().stamina, stamina);
  }
}

TEST_F(PlayerLevelTest, SpendingStartsTheRegainIntervalOnceAndSaves) {
  engine::ScopedDeviceClock clock(engine::DateTime(2022, 6, 1, 12, 0, 0));
  // One more than the 105 held: the request is refused as a whole, with nothing taken and no
  // interval started.
  EXPECT_FALSE(p().RemoveStamina(106));
  EXPECT_EQ(p().stamina, 105);
  EXPECT_FALSE(p().hasNextStaminaIncrease);

  EXPECT_TRUE(p().RemoveStamina(6));
  EXPECT_EQ(p().stamina, 99);
  EXPECT_TRUE(p().hasNextStaminaIncrease);
  EXPECT_EQ(p().nextStaminaIncrease, engine::DateTime(2022, 6, 1, 12, 5, 0));
  EXPECT_TRUE(std::filesystem::exists(dir() / "brovinta.pelgo"));

  // It is now 12:02. Spending again must not push the end to 12:07, or frequent spending would put
  // off the regain without end.
  clock.clock().AdvanceSeconds(120);
  EXPECT_TRUE(p().RemoveStamina(99));
  EXPECT_EQ(p().stamina, 0);
  EXPECT_EQ(p().nextStaminaIncrease, engine::DateTime(2022, 6, 1, 12, 5, 0));  // a running interval keeps its end
}

TEST_F(PlayerLevelTest, RegainCountsWholeFiveMinuteStepsAndRestarts) {
  engine::ScopedDeviceClock clock(engine::DateTime(2022, 6, 1, 12, 14, 0));
  p().stamina = 50;
  p().lastStaminaIncrease = engine::DateTime(2022, 6, 1, 12, 0, 0);
  p().StaminaRegain();
  EXPECT_EQ(p().stamina, 52);  // 14 minutes: two points, the 4 minutes left are dropped
  EXPECT_TRUE(p().hasNextStaminaIncrease);
  EXPECT_EQ(p().lastStaminaIncrease, engine::DateTime(2022, 6, 1, 12, 14, 0));
  EXPECT_EQ(p().nextStaminaIncrease, engine::DateTime(2022, 6, 1, 12, 19, 0));

  // Each call sets the next increase to five minutes from now, even when it grants nothing: from
  // 12:17 that is 12:22, although 12:19 was already set.
  clock.clock().Set(engine::DateTime(2022, 6, 1, 12, 17, 0));
  p().StaminaRegain();  // 3 minutes: nothing, but the five minutes start again
  EXPECT_EQ(p().stamina, 52);
  EXPECT_EQ(p().nextStaminaIncrease, engine::DateTime(2022, 6, 1, 12, 22, 0));
}

TEST_F(PlayerLevelTest, RegainStopsAtTheMaximumAndNeverLowersExtraStamina) {
  engine::ScopedDeviceClock clock(engine::DateTime(2022, 6, 2));
  p().stamina = 100;
  // A day holds 288 five-minute steps, but only 5 points fit below the maximum. At the maximum no
  // further increase is scheduled.
  p().lastStaminaIncrease = engine::DateTime(2022, 6, 1);  // a day offline
  p().StaminaRegain();
  EXPECT_EQ(p().stamina, 105);
  EXPECT_FALSE(p().hasNextStaminaIncrease);

  // Stamina above the maximum, as level-ups can leave it, must not be cut down to 105 by the
  // limit.
  p().stamina = 500;
  p().lastStaminaIncrease = engine::DateTime(2022, 6, 1);
  p().StaminaRegain();
  EXPECT_EQ(p().stamina, 500);

  // An account start with the earliest date must not wrap round either.
  p().stamina = 0;
  p().lastStaminaIncrease = engine::DateTime();
  p().StaminaRegain();
  EXPECT_EQ(p().stamina, 105);
}

TEST_F(PlayerLevelTest, TheFrameTickRegainsOnlyOnceTheIntervalHasPassed) {
  engine::ScopedDeviceClock clock(engine::DateTime(2022, 6, 1, 12, 0, 0));
  ASSERT_TRUE(p().RemoveStamina(10));
  clock.clock().Set(engine::DateTime(2022, 6, 1, 12, 5, 0));
  // The time must be strictly later than the due time. One second later 95 becomes 96, and the
  // next five minutes count from that moment, which gives 12:10:01.
  p().StaminaTick();  // due exactly now: not yet
  EXPECT_EQ(p().stamina, 95);
  clock.clock().AdvanceSeconds(1);
  p().StaminaTick();
  EXPECT_EQ(p().stamina, 96);
  EXPECT_EQ(p().nextStaminaIncrease, engine::DateTime(2022, 6, 1, 12, 10, 1));
}

TEST(LevelCharts, LengthsAndTheEntriesTheRulesRead) {
  const auto player = level_charts::BuildPlayerXPChart();
  const auto hero = level_charts::BuildCardXPChart();
  // ASSERT and not EXPECT, because the lines below index the charts and would read past the end of
  // a shorter one.
  ASSERT_EQ(player.size(), 28u);
  ASSERT_EQ(hero.size(), 51u);
  EXPECT_EQ(player[0], 0);
  EXPECT_EQ(hero[0], 0);
  // The index is the level: 15000 XP is what takes a player to level 25.
  EXPECT_EQ(player[25], 15000);
  EXPECT_EQ(player[27], 25000);
  EXPECT_EQ(hero[43], 11700);
  EXPECT_EQ(hero[44], 13000);
  EXPECT_EQ(hero[45], 14500);
  EXPECT_EQ(hero[50], 23000);
  // Thresholds may not fall from one level to the next, or a higher level would need less XP than
  // a lower one.
  EXPECT_TRUE(std::is_sorted(player.begin(), player.end()));
  EXPECT_TRUE(std::is_sorted(hero.begin(), hero.end()));
}

TEST(ConstantsTables, SizesAndTheTextsThatDifferFromTheirNames) {
  for (const auto* table : {&Constants::TankMagicalEmpowerHPList, &Constants::TankMagicalEmpowerAttackList,
                            &Constants::DmgMagicalEmpowerHPList, &Constants::DmgMagicalEmpowerAttackList,
                            &Constants::MagicalEmpowerMaterialPerLevelList})
    EXPECT_EQ(table->size(), 11u);
  EXPECT_EQ(Constants::UnleashStarsList, (std::vector<int>{5, 10, 15, 20, 40, 100}));
  EXPECT_EQ(Constants::TankMagicalEmpowerHPList[10], 2200);
  EXPECT_EQ(Constants::DmgMagicalEmpowerAttackList[8], 150);
  EXPECT_EQ(Constants::ShopSceneArenaShop, Constants::ShopSceneGemPacksShop);
  EXPECT_EQ(Constants::FirstChapterStoryScene, "FirstStoryChapterScene");
  EXPECT_EQ(Constants::HeroAlbum, "HeroAlbumScene");
  EXPECT_EQ(Constants::ShopScene, "StoreScene");
  EXPECT_EQ(Constants::heroLeveledUpDesc, "Level up  {0}  heroes");
  EXPECT_EQ(Constants::xpStageBeatenDesc, "Beat {0} xp stage");
  EXPECT_EQ(Constants::SaberOfLight, "Saber of Light");
  EXPECT_EQ(static_cast<int>(Currency::OdraCoins), 16);
  EXPECT_EQ(CurrencyName(Currency::DarkLightSelectionToken), "DarkLightSelectionToken");
  // 17 is one past OdraCoins, the value checked just above. A number without a name gives an empty
  // text.
  EXPECT_EQ(CurrencyName(static_cast<Currency>(17)), "");
  EXPECT_EQ(static_cast<int>(PlayerScript::AccountStatus::Release1Account), 3);
}

}  // namespace
