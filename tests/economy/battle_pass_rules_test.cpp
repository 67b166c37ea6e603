// The battle pass's level rule, claims, level purchase, badge and bars, on a built-in season; no scene.
#include <memory>

#include "economy/battle_pass.h"
#include "economy/battle_pass/battle_pass_rules.h"
#include "economy/economy_fixture.h"

namespace {

namespace rules = battle_pass_rules;

// Runs the rules on the player's first built-in season without any popup. The pass is shared with
// the player, so what a claim or a purchase saves can be read back through Saved().
class BattlePassRulesTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    ASSERT_FALSE(player->battlePassList.empty());
    pass = player->battlePassList.front();
    player->currentlyActiveBattlePass = pass;
  }
  std::shared_ptr<BattlePass> pass;
};

// The level is stars / 10 + 1 in whole numbers: 9 stars stay at 1, 295 give 30, and 300 give 31,
// one past the last reward.
TEST_F(BattlePassRulesTest, TenStarsMakeALevelWithoutUpperBound) {
  const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {295, 30}, {300, 31}};
  for (auto [stars, level] : cases) {
    // AddStars adds to what is there, so each case works on a new copy and the shared season stays
    // at level 1 for the check at the end.
    BattlePass fresh = *pass;
    fresh.AddStars(stars);
    EXPECT_EQ(fresh.currentLevel, level) << stars << " stars";
  }
  int raised = 0;
  const auto handle = BattlePass::StarsAdded().AddListener([&](BattlePass*) { ++raised; });
  pass->AddStars(0);
  // The listener writes to a local variable and the event outlives this test, so it has to be
  // taken off again.
  BattlePass::StarsAdded().RemoveListener(handle);
  EXPECT_EQ(raised, 1) << "even no stars redraw the panel";
  EXPECT_EQ(pass->currentLevel, 1);
}

// Positions count from 1, so the item at index 4 can only be claimed as number 5. The two flags
// choose the premium or the dark-light track, and with both false the free one.
TEST_F(BattlePassRulesTest, AClaimNeedsTheRewardAtItsPlaceAReachedLevelAndNoEarlierClaim) {
  BattlePassTrack& free = pass->freeRewardTrackItems;
  free[4] = std::make_shared<BattlePassRewardItem>("Gold", 700, false, false, "");
  BattlePassRewardItem* fifth = free[4].get();
  const int goldBefore = player->gold, gemsBefore = player->diamonds;
  EXPECT_FALSE(rules::ClaimBattlePassReward(*pass, 4, false, false, fifth)) << "another position";
  EXPECT_FALSE(rules::ClaimBattlePassReward(*pass, 5, true, false, fifth)) << "another track";
  EXPECT_FALSE(rules::ClaimBattlePassReward(*pass, 0, false, false, fifth)) << "outside the track";
  EXPECT_FALSE(rules::ClaimBattlePassReward(*pass, 31, false, false, fifth)) << "outside the track";
  pass->AddStars(30);  // level 4
  EXPECT_FALSE(rules::ClaimBattlePassReward(*pass, 5, false, false, fifth)) << "level too low";
  EXPECT_FALSE(fifth->claimed);
  // None of the refusals may pay anything; gold and gems are added up so that one check covers
  // both.
  EXPECT_EQ(player->gold + player->diamonds, goldBefore + gemsBefore);
  pass->AddStars(10);  // level 5
  ASSERT_TRUE(rules::ClaimBattlePassReward(*pass, 5, false, false, fifth));
  EXPECT_TRUE(fifth->claimed);
  EXPECT_EQ(player->gold, goldBefore + 700);
  EXPECT_TRUE(Saved()->currentlyActiveBattlePass->freeRewardTrackItems.at(4)->claimed);
  // The second try is refused though level and position still fit, so the reward is paid only
  // once.
  EXPECT_FALSE(rules::ClaimBattlePassReward(*pass, 5, false, false, fifth)) << "already claimed";
  // The dark-light track is claimable like the others.
  BattlePassRewardItem* dl = pass->darkLightRewardTrackItems[1].get();
  EXPECT_TRUE(rules::ClaimBattlePassReward(*pass, 2, false, true, dl));
}

// A bought level is ten more stars and not just a higher number, so level and stars keep to the
// same rule. With 149 gems nothing is taken and nothing changes.
TEST_F(BattlePassRulesTest, ALevelCostsExactly150GemsAndNeedsThem) {
  player->diamonds = 150;
  ASSERT_TRUE(rules::BuyLevel(*player, *pass));
  EXPECT_EQ(player->diamonds, 0);
  EXPECT_EQ(pass->currentLevel, 2);
  EXPECT_EQ(pass->collectedStars, 10);
  EXPECT_EQ(Saved()->currentlyActiveBattlePass->currentLevel, 2);
  player->diamonds = 149;
  EXPECT_FALSE(rules::BuyLevel(*player, *pass));
  EXPECT_EQ(player->diamonds, 149);
  EXPECT_EQ(pass->currentLevel, 2);
  // CanBuyLevel looks at the pass alone: it says yes here although the player has too few gems,
  // and no once 10 + 280 = 290 stars have reached level 30.
  EXPECT_TRUE(rules::CanBuyLevel(*pass));
  pass->AddStars(280);  // level 30, the last
  EXPECT_FALSE(rules::CanBuyLevel(*pass));
}

// A reward counts while it is unlocked and not yet claimed. Three are unlocked, but the dark-light
// one is left out, which makes 2, and claiming the free one leaves 1.
TEST_F(BattlePassRulesTest, TheBadgeCountsReachedFreeAndPremiumRewardsOnly) {
  EXPECT_EQ(rules::BadgeCount(*pass), 0);
  pass->freeRewardTrackItems[0]->unlocked = true;
  pass->premiumRewardTrackItems[0]->unlocked = true;
  pass->darkLightRewardTrackItems[0]->unlocked = true;
  EXPECT_EQ(rules::BadgeCount(*pass), 2);
  pass->freeRewardTrackItems[0]->claimed = true;
  EXPECT_EQ(rules::BadgeCount(*pass), 1);
}

TEST_F(BattlePassRulesTest, BarsFollowTheStarsAndStayFullFromTheLastLevel) {
  const std::pair<int, int> stars[] = {{0, 0}, {7, 7}, {10, 0}, {289, 9}, {290, 10}, {400, 10}};
  for (auto [collected, bar] : stars) {
    // Set directly and not through AddStars, so the level stays behind and the bar has to be
    // worked out from the stars alone. It is the remainder by ten, 0 again at 10 stars, until 290
    // stars hold it at a full 10.
    pass->collectedStars = collected;
    EXPECT_EQ(rules::StarBarValue(*pass), bar) << collected;
  }
  const std::pair<int, int> levels[] = {{0, 0}, {1, 0}, {2, 11}, {9, 83}, {16, 155}, {30, 300}, {31, 300}, {99, 300}};
  // Levels 0 and 1 both give an empty bar, and from level 30 on it stays at 300 however high the
  // level goes.
  for (auto [level, value] : levels) EXPECT_EQ(rules::TotalBarValue(level), value) << level;
}

}  // namespace
