// The saved records of shops, the battle pass, missions, the inbox and the pity counters: what their
// constructors store and start with.
#include <gtest/gtest.h>

#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "heroes/consumable_item.h"

namespace {

TEST(ShopOffer, TakesItsKeyFromTheTemplateAndStartsWithItsWholeLimit) {
  // The arguments run key, count, cost, limit, currency, event name, secondary name. The limit of
  // 5 is stored twice: as buyLimit, which stays, and as currentlyAvailable, which purchases count
  // down.
  ShopItemInstance offer("MagicMineTicket", 1, 1500, 5, Currency::EarthCoins, "Brask", "");
  EXPECT_EQ(offer.itemName, "MagicMineTicket");
  // This key is found among the consumables, so the other template pointer stays empty and the
  // picture is the consumable's itemImage. For "Gold" in the next test it is the other way round.
  ASSERT_TRUE(offer.consumableItemTemplate);
  EXPECT_FALSE(offer.shopItemTemplate);
  EXPECT_EQ(offer.count, 1);
  EXPECT_EQ(offer.cost, 1500);
  EXPECT_EQ(offer.buyLimit, 5);
  EXPECT_EQ(offer.currentlyAvailable, 5);
  EXPECT_EQ(offer.currencyType, Currency::EarthCoins);
  EXPECT_EQ(offer.connectedEventName, "Brask");
  EXPECT_EQ(offer.shopItemArtwork, offer.consumableItemTemplate->itemImage);

  // A good without any template grants nothing under a made-up key.
  ShopItemInstance unknown("NoSuchGood", 1, 10, 1, Currency::Gold, "", "");
  // itemName comes from the template that was found, not from the argument, so a key that matches
  // none leaves the name empty.
  EXPECT_EQ(unknown.itemName, "");
}

TEST(ShopOffer, EveryGoodTheShopsSellHasATemplate) {
  for (const char* good : {"Gold", "Gems", "Stamina", "SilverCharacter", "GoldCharacter", "RainbowCharacter",
                           "RandomGreenItem", "RandomPurpleItem", "RandomOrangeItem", "SpecificItem", "ArenaTicket",
                           "MagicMineTicket", "DarkLightToken", "DarkLightSelectionToken", "HeroStarShard",
                           "LegendaryWaterMagicCrystal", "LegendaryLightMagicCrystal", "LegendaryEarthMagicCrystal",
                           "LegendaryFireMagicCrystal"}) {
    ShopItemInstance offer(good, 1, 10, 1, Currency::Gem, "", "");
    EXPECT_EQ(offer.itemName, good);
    EXPECT_TRUE(offer.shopItemTemplate || offer.consumableItemTemplate) << good;
  }
  ShopItemInstance gold("Gold", 1000, 50, 10, Currency::Gem, "", "");
  ASSERT_TRUE(gold.shopItemTemplate);
  EXPECT_EQ(gold.shopItemArtwork, gold.shopItemTemplate->artwork);
  EXPECT_FALSE(gold.shopItemTemplate->description.empty());
}

TEST(ShopOffer, AfterALoadTheTemplatesAndPictureAreFoundAgain) {
  ShopItemInstance saved;  // what the save reader makes: names and numbers only
  saved.itemName = "HeroStarShard";
  saved.secondaryItemName = "Brask";
  // The two names are all the lookup has to go on here; template and picture are both filled in by
  // this call.
  saved.UpdateTemplate();
  ASSERT_TRUE(saved.consumableItemTemplate);
  // The shard template has no picture: the offer shows the hero's card art.
  ASSERT_TRUE(saved.shopItemArtwork);
  EXPECT_EQ(saved.shopItemArtwork->path, "heroesUI/Brask");

  ShopItemInstance item;
  item.itemName = "SpecificItem";
  item.secondaryItemName = "SwordOfProtection";
  item.UpdateTemplate();
  ASSERT_TRUE(item.shopItemArtwork);
  // The picture belongs to the item given as secondary name, not to the shared "SpecificItem" key,
  // so the path has to contain that name.
  EXPECT_NE(item.shopItemArtwork->path.find("SwordOfProtection"), std::string::npos);
}

TEST(BattlePassRecord, ASeasonStartsAtLevelOneWithNoStars) {
  // The reward arguments are name, count, isPremium, isDarkLightPremium and secondary name. The
  // claimed and unlocked flags are not passed in and start false.
  BattlePassTrack free = {std::make_shared<BattlePassRewardItem>("Gold", 500, false, false, "")};
  BattlePassTrack premium = {std::make_shared<BattlePassRewardItem>("Character", 1, true, false, "Vellamy")};
  BattlePass pass(free, premium, {}, "June 1, 2022", "July 1, 2022");
  EXPECT_EQ(pass.currentLevel, 1);
  EXPECT_EQ(pass.collectedStars, 0);
  EXPECT_EQ(pass.startDate, engine::DateTime(2022, 6, 1));
  EXPECT_EQ(pass.endDate, engine::DateTime(2022, 7, 1));
  // The tracks hold shared pointers, so equality here means that the pass keeps the very same
  // reward objects in the same order.
  EXPECT_EQ(pass.freeRewardTrackItems, free);
  const auto& hero = *pass.premiumRewardTrackItems.at(0);
  EXPECT_EQ(hero.name, "Character");
  EXPECT_EQ(hero.secondaryName, "Vellamy");
  EXPECT_EQ(hero.count, 1);
  EXPECT_TRUE(hero.isPremium);
  EXPECT_FALSE(hero.isDarkLightPremium);
  EXPECT_FALSE(hero.claimed);
  EXPECT_FALSE(hero.unlocked);
}

TEST(MissionRecord, TheDescriptionIsFormattedOnceAtConstruction) {
  // With a stage level of 0, {0} takes the required amount, 5000. In the campaign mission below
  // {0} takes the stage, 4, and {1} the amount, 10. The double spaces in the text are kept.
  Mission daily("Gold", "goldEarned", 5000, "Gems", 20, "Earn  {0}  gold", 0, 2);
  EXPECT_EQ(daily.description, "Earn  5000  gold");
  EXPECT_EQ(daily.currentAmount, 0);
  EXPECT_FALSE(daily.missionCompleted);
  EXPECT_FALSE(daily.missionRewardClaimed);
  EXPECT_EQ(daily.battlePassStars, 2);

  Mission campaign("Farm campaign stage 4", "specificStoryStageBeaten", 10, "Gems", 100,
                   "Beat story stage  {0}  for total of  {1}  times", 4, 0);
  EXPECT_EQ(campaign.description, "Beat story stage  4  for total of  10  times");
  EXPECT_EQ(campaign.storyStageLevel, 4);

  // Doubled braces become single ones, so "{{{0}}}" gives "{7}". "{2}" has no value to take and
  // the last "{" is never closed, so both stay as written.
  EXPECT_EQ(FormatMissionText("{{{0}}} {1} {2} {", 7, 8), "{7} 8 {2} {");
  EXPECT_EQ(FormatMissionText("Beat {0} xp stage", -3, 0), "Beat -3 xp stage");
}

TEST(InboxRecord, StoresItsRewardAndReadsTheDeliverBeforeDate) {
  // A date text without a time is read as midnight at the start of that day.
  InboxItem gift("Pre-registration reward", "Gems", 1500, "Thank you for trying this game out.", "January 1, 2099");
  EXPECT_EQ(gift.itemName, "Pre-registration reward");
  EXPECT_EQ(gift.rewardName, "Gems");
  EXPECT_EQ(gift.count, 1500);
  EXPECT_EQ(gift.description, "Thank you for trying this game out.");
  EXPECT_EQ(gift.expirationDate, engine::DateTime(2099, 1, 1));
  EXPECT_FALSE(gift.itemClaimed);
  EXPECT_FALSE(gift.itemDeliveredToInbox);
}

TEST(PityRecord, StartsAtZero) {
  // Nothing is passed in, so the zeros are the record's own defaults.
  SummonPities pities;
  EXPECT_EQ(pities.classicPity, 0);
  EXPECT_EQ(pities.darkLightPity, 0);
  EXPECT_EQ(pities.darkLightRateUpPity, 0);
}

}  // namespace
