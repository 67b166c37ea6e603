// The purchase rules of a shop offer, the stock of the gold, gem and arena shops and of an event's shop, and the
// tab a shop key opens; no scene.
#include <string>
#include <vector>

#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/shop/shop_stock.h"
#include "economy/shop_item_instance.h"
#include "economy/economy_fixture.h"
#include "heroes/consumable_item_instance.h"

namespace {

using ShopRulesTest = EconomyTest;

// Gives one line per offer, such as "HeroStarShard:Brask 5 for 500 x5": name, secondary name if
// there is one, count, cost and limit. It prints buyLimit rather than currentlyAvailable, so
// purchases do not change the line. Currency and event name are left out, and the stock tests
// check those separately.
std::string Describe(const ShopItemInstance& o) {
  return o.itemName + (o.secondaryItemName.empty() ? "" : ":" + o.secondaryItemName) + " " +
         std::to_string(o.count) + " for " + std::to_string(o.cost) + " x" + std::to_string(o.buyLimit);
}
// Keeps the order of the list, so comparing the result with an expected vector checks the row
// order too.
std::vector<std::string> Describe(const ShopItemList& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(Describe(*o));
  return out;
}

TEST_F(ShopRulesTest, AffordabilityByBalanceAndPurchasesLeft) {
  // canBuy answers for buyCount purchases, while maximum does not depend on buyCount: it is the
  // smaller of balance / cost, rounded down, and the purchases left. For 450 at 200 with 20 left
  // that is 2; for 5000 at 200 with none left it is 0, not 25.
  struct Case {
    const char* name;
    Currency currency;
    int balance, cost, left, buyCount;
    bool canBuy;
    int maximum;
  };
  const Case cases[] = {
      {"exact balance", Currency::Gold, 600, 200, 5, 3, true, 3},
      {"one short", Currency::Gold, 599, 200, 5, 3, false, 2},
      {"450 at 200, 20 left", Currency::Gold, 450, 200, 20, 1, true, 2},
      {"none left", Currency::Gold, 5000, 200, 0, 1, true, 0},
      {"gems", Currency::Gem, 150, 50, 10, 3, true, 3},
      {"arena tokens", Currency::ArenaTokens, 99, 100, 5, 1, false, 0},
      {"no balance for stamina", Currency::Stamina, 1000, 10, 5, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four balances get the same amount, so the stamina row has 1000 stamina at hand and is
    // still refused: stamina is not a currency an offer can be paid in.
    player->gold = player->diamonds = player->arenaTokens = player->stamina = c.balance;
    ShopItemInstance offer("Gold", 1, c.cost, 20, c.currency, "", "");
    // The constructor set this to the limit of 20; the row's own value replaces it before anything
    // is asked.
    offer.currentlyAvailable = c.left;
    EXPECT_EQ(offer.CanBuyItem(c.buyCount), c.canBuy);
    EXPECT_EQ(offer.MaximumCanAfford(), c.maximum);
  }
}

TEST_F(ShopRulesTest, APurchaseGrantsSpendsCountsAndSaves) {
  player->diamonds = 150;
  player->gold = 0;
  ShopItemInstance offer("Gold", 1000, 50, 10, Currency::Gem, "", "");
  // Three purchases grant 3 x 1000 gold, cost 3 x 50 = 150 gems and leave 10 - 3 = 7.
  ASSERT_TRUE(offer.BuyItem(3));
  EXPECT_EQ(player->gold, 3000);
  EXPECT_EQ(player->diamonds, 0) << "an exact balance pays and leaves nothing";
  EXPECT_EQ(offer.currentlyAvailable, 7);
  // The test itself never saves, so the 3000 in the file was written by BuyItem.
  EXPECT_EQ(Saved()->gold, 3000);

  ShopItemInstance shards("HeroStarShard", 5, 500, 2, Currency::Gem, "", "Brask");
  player->diamonds = 1000;
  ASSERT_TRUE(shards.BuyItem(2));
  // Two purchases of 5 shards make 10, counted under the hero given as secondary name.
  EXPECT_EQ(PlayerScript::GetConsumableCount("HeroStarShard", "Brask"), 10);
}

TEST_F(ShopRulesTest, ARefusedPurchaseChangesNothing) {
  player->gold = 1000;
  ShopItemInstance offer("RandomGreenItem", 1, 600, 20, Currency::Gold, "", "");
  ShopItemInstance unknown("NoSuchGood", 1, 10, 5, Currency::Gold, "", "");
  // Offers of nothing a purchase: the price for no good, or for a good taken away.
  ShopItemInstance nothing("RandomGreenItem", 0, 10, 5, Currency::Gold, "", "");
  ShopItemInstance debt("Gold", -1, 10, 5, Currency::Gold, "", "");
  // Offers at no price, or at one that pays the player.
  ShopItemInstance free("RandomGreenItem", 1, 0, 5, Currency::Gold, "", "");
  ShopItemInstance paying("RandomGreenItem", 1, -5, 5, Currency::Gold, "", "");
  struct Case {
    const char* name;
    ShopItemInstance* offer;
    int buyCount;
  };
  // Two purchases are left, but 2 x 600 = 1200 is more than the 1000 gold, so the first row is
  // refused for its price and not for the limit.
  offer.currentlyAvailable = 2;
  const Case cases[] = {{"too poor", &offer, 2},
                        {"zero", &offer, 0},
                        {"more than left", &offer, 3},
                        {"good without a template", &unknown, 1},
                        {"an offer of 0 a purchase", &nothing, 1},
                        {"an offer of -1 a purchase", &debt, 1},
                        {"a price of 0", &free, 1},
                        {"a price of -5", &paying, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each row, so that a grant is caught in the row that made it.
    const auto items = player->InventoryItems.size();
    EXPECT_FALSE(c.offer->BuyItem(c.buyCount));
    EXPECT_EQ(player->gold, 1000);
    EXPECT_EQ(player->InventoryItems.size(), items);
    // The rows hold pointers, so the address tells which offer this is: the first one was set to 2
    // left, the others still have their whole limit of 5.
    EXPECT_EQ(c.offer->currentlyAvailable, c.offer == &offer ? 2 : 5);
  }
  // No row may save, so after all eight refusals there is still no file.
  EXPECT_FALSE(SaveSystem::SaveFileExists()) << "nothing saved";
}

// The greatest gold is 9,999,999 and the greatest stamina 9,999: a purchase that would pass them is refused
// before anything is granted or spent; one that reaches them exactly goes through.
TEST_F(ShopRulesTest, APurchasePastTheGoldOrStaminaCeilingIsRefusedBeforeAnythingChanges) {
  struct Case {
    const char* name;
    const char* good;  // the gem shop's fixed offers: 1,000 gold or 100 stamina a purchase
    int count, gold, stamina, buyCount;
    bool bought;
  };
  // With 9,998,000 gold one purchase would fit, giving 9,999,000, but two would give 10,000,000,
  // one past the greatest. The request is then refused whole and not cut down to one. Likewise
  // 9,850 stamina has room for 100 but not for 200.
  const Case cases[] = {
      {"gold 500 under the ceiling", "Gold", 1000, 9'999'500, 0, 1, false},
      {"gold reaching the greatest", "Gold", 1000, 9'998'999, 0, 1, true},
      {"two gold purchases where one fits", "Gold", 1000, 9'998'000, 0, 2, false},
      {"stamina 50 under the ceiling", "Stamina", 100, 0, 9'950, 1, false},
      {"stamina reaching the greatest", "Stamina", 100, 0, 9'899, 1, true},
      {"two stamina purchases where one fits", "Stamina", 100, 0, 9'850, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts without a save file, so the check at the end of the loop tells whether this
    // row's purchase saved.
    SaveSystem::DeleteSave();
    player->gold = c.gold;
    player->stamina = c.stamina;
    // 1000 gems cover the dearest row, 2 x 50, so a refusal here comes from the ceiling and never
    // from the price.
    player->diamonds = 1000;
    ShopItemInstance offer(c.good, c.count, 50, 10, Currency::Gem, "", "");
    EXPECT_EQ(offer.BuyItem(c.buyCount), c.bought);
    const int granted = c.bought ? c.buyCount * c.count : 0;
    // One side is a std::string, so the texts are compared and not the addresses of two literals.
    // The balance that the good does not touch must keep its starting value.
    EXPECT_EQ(player->gold, c.gold + (c.good == std::string("Gold") ? granted : 0));
    EXPECT_EQ(player->stamina, c.stamina + (c.good == std::string("Stamina") ? granted : 0));
    EXPECT_EQ(player->diamonds, c.bought ? 1000 - 50 * c.buyCount : 1000);
    EXPECT_EQ(offer.currentlyAvailable, c.bought ? 10 - c.buyCount : 10);
    EXPECT_EQ(SaveSystem::SaveFileExists(), c.bought);
  }
}

// The amount picker offers what can be afforded and the balances can take; MaximumCanAfford keeps to the price
// and the purchases left.
TEST_F(ShopRulesTest, ThePickersBoundStopsAtTheCeilingWhileMaximumCanAffordDoesNot) {
  // canBuy is the expected MaximumCanBuy, which counts the room under the ceiling; canAfford is
  // the expected MaximumCanAfford, which does not.
  struct Case {
    const char* name;
    const char* good;
    int gold, stamina, diamonds;
    int canBuy, canAfford;
  };
  // In the first row 1000 gems would pay for 20 purchases and the limit makes that 10, but the
  // 2,000 gold of room takes two of 1000. In the second the room is 999, less than one purchase,
  // so the picker's bound is 0. With 120 gems at 50 each the price allows 2 and the room plays no
  // part.
  const Case cases[] = {
      {"room for two gold purchases", "Gold", 9'997'999, 0, 1000, 2, 10},
      {"no room for gold", "Gold", 9'999'000, 0, 1000, 0, 10},
      {"room for one stamina purchase", "Stamina", 0, 9'850, 1000, 1, 10},
      {"the price binds first", "Stamina", 0, 0, 120, 2, 2},
      {"items have no ceiling", "RandomGreenItem", 9'999'999, 9'999, 1000, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->gold = c.gold;
    player->stamina = c.stamina;
    player->diamonds = c.diamonds;
    ShopItemInstance offer(c.good, std::string(c.good) == "Gold" ? 1000 : 100, 50, 10, Currency::Gem, "", "");
    EXPECT_EQ(offer.MaximumCanBuy(), c.canBuy);
    EXPECT_EQ(offer.MaximumCanAfford(), c.canAfford);
  }
}

// The mission moves by one for each BuyItem call paid in gold, whatever the amount bought.
TEST_F(ShopRulesTest, OnlyGoldPurchasesCountForTheGoldShopMissionOncePerPurchase) {
  auto mission = std::make_shared<Mission>();
  mission->missionName = "Shopper";
  mission->objective = Constants::buyItemFromGoldShop;
  // Far above what the test buys, so the mission cannot complete and its count stays readable.
  mission->requiredAmount = 100;
  player->dailyMissionList = {mission};
  player->gold = player->diamonds = player->arenaTokens = 100000;
  auto event = AddActiveEvent("Brask");
  event->eventTokens = 100000;
  ShopItemInstance gold("RandomGreenItem", 1, 600, 20, Currency::Gold, "", "");
  ASSERT_TRUE(gold.BuyItem(5));
  // Five units bought in one call count once.
  EXPECT_EQ(mission->currentAmount, 1);
  ShopItemInstance gem("Stamina", 100, 50, 10, Currency::Gem, "", "");
  ShopItemInstance arena("Stamina", 100, 100, 5, Currency::ArenaTokens, "", "");
  ShopItemInstance coins("Gold", 500, 10, 5, Currency::EarthCoins, "Brask", "");
  // Each of these must succeed, or an unchanged mission count would prove nothing about the other
  // currencies. The last one is paid from the tokens of the active "Brask" event.
  for (ShopItemInstance* o : {&gem, &arena, &coins}) ASSERT_TRUE(o->BuyItem(1));
  EXPECT_EQ(mission->currentAmount, 1);
}

TEST_F(ShopRulesTest, AnEventOfferPaysFromItsActiveEventAndNotOnceItEnded) {
  auto event = AddActiveEvent("Brask", Currency::EarthCoins);
  event->eventTokens = 25;
  player->gold = 0;
  ShopItemInstance offer("Gold", 500, 10, 5, Currency::EarthCoins, "Brask", "");
  // 25 tokens at 10 each pay for two purchases, though the limit is 5.
  EXPECT_EQ(offer.MaximumCanAfford(), 2);
  ASSERT_TRUE(offer.BuyItem(2));
  // 25 - 2 x 10 leaves 5 tokens, and the two purchases grant 2 x 500 gold.
  EXPECT_EQ(event->eventTokens, 5);
  EXPECT_EQ(player->gold, 1000);
  // Plenty of tokens are put back first, so that the refusals below can only come from the event
  // having left the active list. The test's own pointer keeps the event object alive.
  event->eventTokens = 1000;
  player->currentlyActiveEventList.clear();
  EXPECT_FALSE(offer.CanBuyItem(1));
  EXPECT_EQ(offer.MaximumCanAfford(), 0);
  EXPECT_FALSE(offer.BuyItem(1));
  EXPECT_EQ(player->gold, 1000);
}

TEST_F(ShopRulesTest, PicturesComeBackAfterASaveAndLoad) {
  player->GemShopItems = {std::make_shared<ShopItemInstance>("HeroStarShard", 5, 500, 2, Currency::Gem, "", "Brask"),
                          std::make_shared<ShopItemInstance>("Gold", 1000, 50, 10, Currency::Gem, "", "")};
  auto event = AddActiveEvent("Brask");
  // Builds the event's stock, which is empty until now. Index 8 used below is the first row after
  // the eight common ones, the event's own SpecificItem offer.
  event->CheckEventShopItems();  // saves
  std::vector<std::string> before;
  // The paths are noted as texts before saving, because the loaded offers are compared by picture
  // path and not by pointer.
  for (const auto& o : player->GemShopItems) before.push_back(o->shopItemArtwork->path);
  const std::string itemPicture = event->EventShopItems[8]->shopItemArtwork->path;
  ASSERT_TRUE(player->SavePlayer());
  // A second player object is loaded, so the pictures it shows were found again during the load
  // and not left over from the first player's lists.
  auto loaded = engine::GameObject::Create("Loaded")->AddComponent<PlayerScript>();
  PlayerScript::Instance = loaded;
  loaded->LoadPlayerData(Saved().get());
  ASSERT_EQ(loaded->GemShopItems.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(loaded->GemShopItems[i]->shopItemArtwork);
    EXPECT_EQ(loaded->GemShopItems[i]->shopItemArtwork->path, before[i]);
  }
  ASSERT_EQ(loaded->currentlyActiveEventList.size(), 1u);
  const auto& item = loaded->currentlyActiveEventList[0]->EventShopItems.at(8);
  ASSERT_TRUE(item->shopItemArtwork);
  EXPECT_EQ(item->shopItemArtwork->path, itemPicture);
}

TEST_F(ShopRulesTest, FixedShopsInRowOrderBuiltOnlyWhenEmpty) {
  using shop_stock::ShopTab;
  // Fills the empty list with the fixed rows. The comparison covers names, counts, prices, limits
  // and order.
  shop_stock::EnsureStock(*player, ShopTab::Gold);
  EXPECT_EQ(Describe(player->GoldShopItems),
            (std::vector<std::string>{"Gems 10 for 200 x1", "RandomGreenItem 1 for 600 x20",
                                      "RandomPurpleItem 1 for 2000 x10", "RandomOrangeItem 1 for 5000 x5"}));
  shop_stock::EnsureStock(*player, ShopTab::Arena);
  EXPECT_EQ(Describe(player->ArenaShopItems),
            (std::vector<std::string>{"Gems 300 for 300 x1", "Stamina 100 for 100 x5", "RandomPurpleItem 1 for 100 x10",
                                      "RandomOrangeItem 1 for 200 x5", "MagicMineTicket 1 for 100 x5",
                                      "ArenaTicket 1 for 100 x5"}));
  // Describe leaves the currency out, so it is checked here.
  for (const auto& o : player->ArenaShopItems) EXPECT_EQ(o->currencyType, Currency::ArenaTokens);
  // Limits hold within the day; the daily reset renews the gold shop and leaves the arena shop's counts.
  player->GoldShopItems[1]->currentlyAvailable = 3;
  player->ArenaShopItems[1]->currentlyAvailable = 1;
  // The list is no longer empty, so this call must leave it alone: a rebuild would put the count
  // back from 3 to 20.
  shop_stock::EnsureStock(*player, ShopTab::Gold);
  EXPECT_EQ(player->GoldShopItems[1]->currentlyAvailable, 3);
  EXPECT_EQ(Saved()->goldShopItems.value().size(), 4u);
  // After the daily reset the gold offer has 20 of 20 again, while the arena offer stays at 1
  // although EnsureStock is called for it too. It takes the weekly reset to bring that one back to
  // 5.
  player->DailyResetStuff();
  shop_stock::EnsureStock(*player, ShopTab::Gold);
  shop_stock::EnsureStock(*player, ShopTab::Arena);
  EXPECT_EQ(player->GoldShopItems[1]->currentlyAvailable, 20);
  EXPECT_EQ(player->ArenaShopItems[1]->currentlyAvailable, 1);
  player->WeeklyResetStuff();
  shop_stock::EnsureStock(*player, ShopTab::Arena);
  EXPECT_EQ(player->ArenaShopItems[1]->currentlyAvailable, 5);
}

// Twenty offers are expected: 8 fixed rows, then 6 shard offers at 500 and 4 at 1000, both with a
// limit of 2, then one at 500 with a limit of 5 for each rate-up hero of the two active events.
TEST_F(ShopRulesTest, TheGemShopHasItsFixedRowsThenOneShardOfferPerRateUpHeroSavedOnce) {
  AddActiveEvent("Brask", Currency::EarthCoins, {"Brask"});
  AddActiveEvent("Fenko", Currency::FireCoins, {"Fenko"});
  ASSERT_TRUE(PlayerScript::SavePlayer());  // the stock's list is empty in this save
  shop_stock::EnsureStock(*player, shop_stock::ShopTab::Gem);
  const std::vector<std::string> got = Describe(player->GemShopItems);
  ASSERT_EQ(got.size(), 8u + 6 + 4 + 2);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 8),
            (std::vector<std::string>{"Stamina 100 for 50 x10", "Gold 1000 for 50 x10", "SilverCharacter 1 for 500 x5",
                                      "GoldCharacter 1 for 1500 x3", "MagicMineTicket 1 for 50 x5",
                                      "ArenaTicket 1 for 50 x5", "DarkLightToken 1 for 500 x1",
                                      "DarkLightSelectionToken 1 for 500 x1"}));
  // The indexes are where each group starts: 8 after the fixed rows, 14 = 8 + 6, and 18 = 14 + 4
  // for the rate-up heroes in event order.
  EXPECT_EQ(got[8], "HeroStarShard:Varnok 5 for 500 x2");
  EXPECT_EQ(got[14], "HeroStarShard:Vellamy 5 for 1000 x2");
  EXPECT_EQ(got[18], "HeroStarShard:Brask 5 for 500 x5");
  EXPECT_EQ(got[19], "HeroStarShard:Fenko 5 for 500 x5");
  for (const auto& o : player->GemShopItems) {
    EXPECT_EQ(o->currencyType, Currency::Gem);
    EXPECT_EQ(o->connectedEventName, "") << "no offer of the gem shop is paid in event tokens";
  }
  EXPECT_EQ(Saved()->gemShopItems.value().size(), 20u);
  // The save before the last one must still be the empty one written at the start of the test. A
  // save after each offer, or a second one at the end, would leave offers in it.
  EXPECT_EQ(SaveSystem::LoadPreviousSave().data->gemShopItems.value().size(), 0u)
      << "one save, after every offer was added";
}

TEST_F(ShopRulesTest, EventStockByNameInOrderBuiltOnceAndSaved) {
  const std::vector<std::string> common = {"Gold 500 for 10 x5",         "Gold 1000 for 20 x5",
                                           "Gold 2000 for 50 x5",        "Gems 150 for 1000 x10",
                                           "SilverCharacter 1 for 500 x1", "GoldCharacter 1 for 1500 x1",
                                           "ArenaTicket 1 for 500 x5",   "MagicMineTicket 1 for 1500 x5"};
  // Puts an event's own rows after the common eight, which is the order the stock is expected in.
  auto with = [&](std::vector<std::string> own) {
    std::vector<std::string> all = common;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  struct Case {
    const char* event;
    std::vector<std::string> stock;
  };
  // The event name alone chooses the extra rows. They differ in kind as well as number:
  // "QueenIlse" adds just an item, "Odra" a crystal and shards but no item, and an unknown name
  // adds nothing.
  const Case cases[] = {
      {"Brask", with({"SpecificItem:SwordOfProtection 1 for 2500 x99", "LegendaryEarthMagicCrystal 1 for 150 x30",
                      "HeroStarShard:Brask 5 for 2000 x5"})},
      {"QueenIlse", with({"SpecificItem:Doomblade 1 for 2500 x99"})},
      {"Tamsin", with({"SpecificItem:SilverlightStaff 1 for 2500 x99", "LegendaryLightMagicCrystal 1 for 150 x30"})},
      {"Odra", with({"LegendaryLightMagicCrystal 1 for 150 x30", "HeroStarShard:Odra 5 for 2000 x5"})},
      {"Fenko", with({"SpecificItem:Fenko's Flamewrath 1 for 2500 x99", "LegendaryFireMagicCrystal 1 for 150 x30",
                      "HeroStarShard:Fenko 5 for 2000 x5"})},
      {"SomeoneElse", common},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Leaves the new event alone in the list, so it is entry 0 in the save that is read below.
    player->currentlyActiveEventList.clear();
    // All rows use the same coin, whatever the event's name, which shows that the offers take
    // their currency from the event.
    auto event = AddActiveEvent(c.event, Currency::OdraCoins);
    EXPECT_TRUE(event->EventShopItems.empty());
    EXPECT_EQ(event->eventTokens, 0);
    EXPECT_EQ(event->eventStars, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    event->CheckEventShopItems();
    EXPECT_EQ(Describe(event->EventShopItems), c.stock);
    for (const auto& o : event->EventShopItems) {
      EXPECT_EQ(o->currencyType, Currency::OdraCoins);
      EXPECT_EQ(o->connectedEventName, c.event);
    }
    EXPECT_EQ(Saved()->currentlyActiveEventList.value().at(0)->EventShopItems.size(), c.stock.size());
    // Purchases never rebuild it.
    event->EventShopItems[0]->currentlyAvailable = 1;
    // The stock is already there, so a second check keeps it. A rebuild would set the first offer
    // back to its limit of 5.
    event->CheckEventShopItems();
    EXPECT_EQ(event->EventShopItems.size(), c.stock.size());
    EXPECT_EQ(event->EventShopItems[0]->currentlyAvailable, 1);
  }
}

TEST(ShopTabKey, GemKeyOpensTheGemTabAndEveryOtherTheGoldTab) {
  using shop_stock::ShopTab;
  EXPECT_EQ(shop_stock::TabForKey("ShopSceneGemShop"), ShopTab::Gem);
  // A key that merely contains "Gem" is not enough: "ShopSceneGemPacksShop" opens the gold tab,
  // just like an empty key.
  for (const char* key : {"", "ShopSceneGemPacksShop", "Anything"}) EXPECT_EQ(shop_stock::TabForKey(key), ShopTab::Gold);
}

}  // namespace
