// Reward rows as the battle offers them: templates, random item rarities, tile texts and the victory roll.
#include "content/reward_item.h"

#include <gtest/gtest.h>

#include <string>

#include "base/reward_keys.h"
#include "content/stage_info.h"
#include "engine/log.h"
#include "engine/random.h"
#include "support/asset_fixture.h"

namespace {

// Works on a small asset set in which each entry takes a different way through ForReward. Gold has
// a reward template and ArenaTicket only a consumable one. The shard's image is null, so its
// artwork can come only from the hero Fenko.
class RewardItemTest : public OwnAssetsTest {
 protected:
  void SetUp() override {
    OwnAssetsTest::SetUp();
    Asset("RewardItems", "Gold", R"({"itemName": "Gold", "artwork": "rewards/Gold"})");
    Asset("ConsumableItems", "ArenaTicket", R"({"itemName": "ArenaTicket", "itemImage": "consumables/Ticket"})");
    Asset("ConsumableItems", "HeroStarShard", R"({"itemName": "HeroStarShard", "itemImage": null})");
    Asset("CardCharacters", "Fenko", R"({"artwork": "heroesUI/Fenko"})");
    // No template names "rewards/Own"; the test of a given artwork loads it directly.
    for (const char* picture : {"rewards/Gold", "rewards/Own", "consumables/Ticket", "heroesUI/Fenko"}) Picture(picture);
  }

  // Builds the template in place, so the name needs no asset and may even be empty. The count is 3
  // throughout, and the default chance of 100 makes the reward certain.
  static RewardItemInstance WithName(const std::string& name, int chance = 100) {
    return RewardItemInstance(std::make_shared<const RewardItem>(name, nullptr, ""), 3, chance, "");
  }
};

TEST_F(RewardItemTest, RandomItemRewardsAndTheirRarity) {
  struct Case {
    const char* name;
    bool random;
    ItemRarity rarity;
    bool granted;  // by the reward sink, and held to the item ceiling by the repairs: the grey one drops only
  };
  // Names match exactly, so a lower-case first letter already makes an ordinary reward. Ordinary
  // names report Normal just as the grey item does, so the rarity alone does not tell whether a
  // reward is a random item.
  for (const Case& c : {Case{"RandomGrayItem", true, ItemRarity::Normal, false},
                        Case{"RandomGreenItem", true, ItemRarity::Rare, true},
                        Case{"RandomPurpleItem", true, ItemRarity::Epic, true},
                        Case{"RandomOrangeItem", true, ItemRarity::Legendary, true},
                        Case{"Gold", false, ItemRarity::Normal, false},
                        Case{"randomOrangeItem", false, ItemRarity::Normal, false},
                        Case{"", false, ItemRarity::Normal, false}}) {
    SCOPED_TRACE(c.name);
    RewardItemInstance r = WithName(c.name);
    EXPECT_EQ(r.RandomItemReward(), c.random);
    EXPECT_EQ(r.GetItemRarity(), c.rarity);
    EXPECT_EQ(reward_keys::IsItemReward(c.name), c.granted);
    EXPECT_EQ(reward_keys::RandomItemRarity(c.name).has_value(), c.granted);
  }
}

TEST_F(RewardItemTest, RollGrantsExactlyChancePercent) {
  struct Case {
    int chance;
    int draw;
    bool granted;
  };
  // One draw of [0, 100) per roll below 100: the draws 0 .. chance-1 win, so exactly chance of the 100 do.
  const Case cases[] = {{0, 0, false},  {1, 0, true},    {1, 1, false},  {20, 19, true},  {20, 20, false},
                        {50, 49, true}, {50, 50, false}, {99, 98, true}, {99, 99, false}, {-5, 0, false}};
  // With chance 20, draw 19 wins and draw 20 loses. Chances of 0 and -5 lose even against 0, the
  // lowest draw.
  for (const Case& c : cases) {
    SCOPED_TRACE("chance " + std::to_string(c.chance) + " draw " + std::to_string(c.draw));
    engine::ScopedRandomSeed seed(1);
    engine::ScriptRandom({c.draw});
    EXPECT_EQ(WithName("Gold", c.chance).RollChance(), c.granted);
    // The roll must use up its draw even at chance 0 or below, where the outcome is already
    // settled.
    EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  }
  // A certain reward needs no draw.
  engine::ScopedRandomSeed seed(1);
  // A 99 loses against any chance below 100, and finding it still unused afterwards shows that the
  // roll never looked at it.
  engine::ScriptRandom({99});
  EXPECT_TRUE(WithName("Gold", 100).RollChance());
  EXPECT_EQ(engine::ScriptedRandomLeft(), 1);
}

TEST_F(RewardItemTest, RollFrequencyOverManyDraws) {
  // The fixed seed makes the run repeatable, so the frequencies do not vary from one run to the
  // next.
  engine::ScopedRandomSeed seed(7);
  for (int chance : {0, 5, 50, 95}) {
    RewardItemInstance r = WithName("Gold", chance);
    int granted = 0;
    for (int i = 0; i < 20000; ++i) granted += r.RollChance() ? 1 : 0;
    // Dividing by 200.0 turns grants out of 20000 into percent: 10000 grants give 50. At chance 50
    // the standard deviation is about 0.35 points, so the tolerance of 1 leaves nearly three of
    // them.
    EXPECT_NEAR(granted / 200.0, chance, 1.0) << chance;
  }
}

TEST_F(RewardItemTest, TileTextShowsCountOrChance) {
  // A certain reward shows its count. Below 100 the tile shows the chance instead, and the count
  // of 3 from WithName does not appear.
  RewardItemInstance certain(std::make_shared<const RewardItem>("Gold", nullptr, ""), 250, 100, "");
  EXPECT_EQ(certain.TileText(), "250");
  EXPECT_EQ(WithName("RandomGrayItem", 20).TileText(), "20%");
  EXPECT_EQ(WithName("RandomGrayItem", 0).TileText(), "0%");
}

TEST_F(RewardItemTest, TemplatesForRewardRows) {
  auto gold = RewardItem::ForReward("Gold", "");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->itemName, "Gold");
  ASSERT_TRUE(gold->artwork);
  EXPECT_EQ(gold->artwork->path, "rewards/Gold");
  EXPECT_EQ(gold, RewardItem::ForReward("Gold", ""));  // loaded templates are shared

  // No reward asset: made from the consumable template, with the row's secondary name.
  auto ticket = RewardItem::ForReward("ArenaTicket", "");
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->itemName, "ArenaTicket");
  ASSERT_TRUE(ticket->artwork);
  EXPECT_EQ(ticket->artwork->path, "consumables/Ticket");

  // A shard takes its hero's artwork, or none for a hero that does not exist.
  auto shard = RewardItem::ForReward("HeroStarShard", "Fenko");
  ASSERT_TRUE(shard);
  EXPECT_EQ(shard->secondaryItemName, "Fenko");
  ASSERT_TRUE(shard->artwork);
  EXPECT_EQ(shard->artwork->path, "heroesUI/Fenko");
  auto lost = RewardItem::ForReward("HeroStarShard", "Nobody");
  // An unknown hero costs the shard only its picture; the template itself still exists. Null is
  // kept for names found in neither folder, as in the last check.
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->artwork, nullptr);

  EXPECT_EQ(RewardItem::ForReward("NoSuchReward", ""), nullptr);
}

TEST_F(RewardItemTest, ShardTemplateKeepsAGivenArtwork) {
  auto own = engine::Resources::LoadSprite("rewards/Own");
  // The given picture and Fenko's own have different paths, so replacing one with the other would
  // be noticed.
  RewardItem kept("HeroStarShard", own, "Fenko");
  EXPECT_EQ(kept.artwork, own);
  RewardItem other("Gold", nullptr, "Fenko");  // only shards look for a hero
  EXPECT_EQ(other.artwork, nullptr);
}

TEST_F(RewardItemTest, InstanceTakesItsKeyFromTheTemplate) {
  // A row named one way, with a consumable template that names itself: the instance carries the template's key.
  auto made = std::make_shared<const RewardItem>("ArenaTicket", nullptr, "");
  RewardItemInstance r(made, 5, 40, "extra");
  EXPECT_EQ(r.itemName, "ArenaTicket");
  EXPECT_EQ(r.rewardTemplate, made);
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(r.chance, 40);
  EXPECT_EQ(r.secondaryRewardName, "extra");
  EXPECT_EQ(r.eventCurrency, Currency::Normal);

  // The capture has to exist before the instance, because the constructor is what logs the error.
  // The instance is still built, with an empty key.
  engine::LogCapture log;
  RewardItemInstance none(nullptr, 1, 100, "");
  EXPECT_EQ(none.itemName, "");
  EXPECT_TRUE(log.HasError("without a template"));
}

TEST(EnemyRow, StarsAboveFiveAreLoggedAndKept) {
  engine::LogCapture log;
  EnemyInfoClass row("Wolf", 3, 6, 10, 20, 1.5f);
  // Too many stars are reported but not cut down to 5.
  EXPECT_EQ(row.stars, 6);
  EXPECT_EQ(row.name, "Wolf");
  EXPECT_EQ(row.level, 3);
  EXPECT_EQ(row.setAttack, 10);
  EXPECT_EQ(row.setHealth, 20);
  EXPECT_EQ(row.difficulty, 1.5f);
  // Counts the messages, since finding one would not show that it was logged only once.
  int lines = 0;
  for (const auto& l : log.Debugs()) lines += l.find("stars higher than 5") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);

  // Without clearing, the message from the six-star row would still be found and the check for
  // five stars, the highest quiet value, would fail.
  log.Clear();
  EnemyInfoClass five("Wolf", 3, 5, 0, 0, 1.0f);
  EXPECT_FALSE(log.HasDebug("stars higher than 5"));
}

}  // namespace
