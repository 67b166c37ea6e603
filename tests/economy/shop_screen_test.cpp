// The shop scene headless: tabs and the tab key, event tabs, tiles and their clicks, and the amount picker that
// the navigation service keeps.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/event_info_class.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "economy/shop/shop_scene.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_item_instance.h"
#include "engine/log.h"
#include "engine/style.h"
#include "heroes/pieces/shard_picture/shard_picture.h"
#include "support/shown_picture.h"

namespace paths = shop_paths;
namespace gm_paths = game_manager_paths;

namespace {

// Runs the real shop scene with a driver that clicks and reads by path. Tests set the player's
// balances and offers first and then call Open, which loads the scene with them. The amount picker
// is reached through gm(), because it belongs to the navigation service and outlives the scene.
class ShopScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Added before the lobby is loaded, because that load brings up the service which keeps the
    // picker.
    AddServicePopupBuilder(BuildShopSlider);
    engine::World::Get().RegisterScene(paths::kScene, BuildStoreScene);
    RegisterPlainScenes({"LobbyScene", "SelectEventBattleScene", "ArenaScene"});
    MakePlayer();
    player->playerName = "Ada";
    // Without acquired time the shop leaves the event tabs out and shows the offline popup, so the
    // tests start with it set. The fixed clock below makes the event timers predictable.
    player->onlineTimeAcquired = true;
    player->offlineTimeTrack = engine::DateTime(2022, 6, 15, 10, 0);
    ASSERT_TRUE(driver.Load("LobbyScene"));  // the navigation service, as the game has it before the shop
  }
  // Can be called again within a test: the scene is then entered anew and chooses its tab afresh.
  void Open() { ASSERT_TRUE(driver.Load(paths::kScene)); }
  // Adds a running event with no tokens and no stock; the stock is built when its tab is first
  // opened. With the fixture's clock at June 15, 10:00, its end on June 20 is 4 days and 14 hours
  // away.
  std::shared_ptr<EventInfoClass> Event(const std::string& name, Currency coin = Currency::EarthCoins) {
    auto e = std::make_shared<EventInfoClass>(name, "June 1, 2022", "June 20, 2022", coin,
                                              std::vector<std::string>{name}, false, 30);
    player->currentlyActiveEventList.push_back(e);
    return e;
  }
  // A gold shop of one offer, kept as saved (not rebuilt).
  std::shared_ptr<ShopItemInstance> GoldOffer(int cost, int limit, const char* good = "RandomGreenItem") {
    // The offer is shared with the player's list, so a test can change it through the returned
    // pointer, as for a sold-out offer, and read from it what a purchase left.
    auto offer = std::make_shared<ShopItemInstance>(good, 1, cost, limit, Currency::Gold, "", "");
    player->GoldShopItems = {offer};
    return offer;
  }
  std::string TilePart(int index, const char* part) const { return paths::Tile(index) + "/" + part; }
  std::size_t Tiles() const { return driver.Find(paths::kTiles)->childCount(); }
  // A tab shows that it is selected by its colour alone, so that is what is compared.
  bool Selected(const std::string& tab) const {
    return driver.Find(tab)->GetComponent<engine::Image>()->color == engine::style::kButtonPrimary;
  }
  // Each name is followed by a space, the last one too, so the expected texts end in a space.
  std::string TabOrder() const {
    std::string names;
    for (const auto& child : driver.Find(paths::kTabs)->children()) names += child->name() + " ";
    return names;
  }
};

TEST_F(ShopScreenTest, TheGemKeyOpensTheGemTabOnceAndEveryOtherEntryTheGoldTab) {
  gm().tabToOpen = "ShopSceneGemShop";
  Open();
  EXPECT_TRUE(Selected(paths::kGemTab));
  EXPECT_FALSE(Selected(paths::kGoldTab));
  // The gem shop's 8 fixed rows and 10 standing shard offers; no event is active, so no rate-up
  // offers are added.
  EXPECT_EQ(Tiles(), 18u);
  // The key is used up by the entry that reads it. Were it kept, the next Open would land on the
  // gem tab again.
  EXPECT_EQ(gm().tabToOpen, "");
  Open();
  EXPECT_TRUE(Selected(paths::kGoldTab));
  EXPECT_EQ(Tiles(), 4u);
  gm().tabToOpen = "ShopSceneGemPacksShop";
  Open();
  EXPECT_TRUE(Selected(paths::kGoldTab));
  // A key that opens no special tab is cleared as well.
  EXPECT_EQ(gm().tabToOpen, "");
  ASSERT_TRUE(driver.Click(paths::kArenaTab));
  EXPECT_TRUE(Selected(paths::kArenaTab));
  EXPECT_EQ(Tiles(), 6u);
  // The first arena row is 300 gems for 300 tokens, so count and cost read alike. The limit text
  // is purchases left over the whole limit.
  EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileCount)), "300");
  EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileCost)), "300");
  EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileLimit)), "1/1");
}

TEST_F(ShopScreenTest, EventTabsStandInEventOrderBeforeTheLastTwoFixedTabs) {
  auto brask = Event("Brask", Currency::EarthCoins);
  Event("Fenko", Currency::FireCoins);
  brask->eventTokens = 40;
  Open();
  EXPECT_EQ(TabOrder(), "Button_GoldShop Brask Fenko Button_GemShop Button_ArenaShop ");
  EXPECT_FALSE(Visible(paths::kOfflinePopup));
  const std::string tab = paths::EventTab("Brask");
  EXPECT_EQ(driver.ReadText(tab + "/" + paths::kEventTabCaption), "Brask Event");
  EXPECT_EQ(driver.ReadText(tab + "/" + paths::kEventTabTokens), "40");
  // From June 15, 10:00 to midnight at the start of June 20.
  EXPECT_EQ(driver.ReadText(tab + "/" + paths::kEventTabTimer), "4 d 14 h");
  ASSERT_TRUE(driver.Click(tab));
  EXPECT_TRUE(Selected(tab));
  // The 8 rows common to events and 3 of Brask's own.
  EXPECT_EQ(Tiles(), 11u);
  EXPECT_EQ(brask->EventShopItems.size(), 11u) << "built on the first opening";
  // Buying for tokens: two Gold 500 for 10 each.
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  ASSERT_TRUE(Visible(paths::kPicker));
  // The picker opens at 1, so one click makes it 2: 40 - 2 x 10 leaves 20 tokens, and 5 - 2 leaves
  // 3 purchases.
  ASSERT_TRUE(driver.Click(paths::kPickerPlus));
  ASSERT_TRUE(driver.Click(paths::kPickerConfirm));
  EXPECT_EQ(brask->eventTokens, 20);
  EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileLimit)), "3/5");
  // The tile's limit is already new after the click, but the tab's token count is refreshed by the
  // running scene, so some time has to pass before it is read.
  driver.Wait(0.1);
  EXPECT_EQ(driver.ReadText(tab + "/" + paths::kEventTabTokens), "20") << "the count follows within a frame";

  // Both events are still in the player's list; it is the missing time that removes their tabs.
  player->onlineTimeAcquired = false;
  Open();
  EXPECT_TRUE(Visible(paths::kOfflinePopup));
  EXPECT_EQ(TabOrder(), "Button_GoldShop Button_GemShop Button_ArenaShop ");
  ASSERT_TRUE(driver.Click(paths::kOfflineClose));
  EXPECT_FALSE(Visible(paths::kOfflinePopup));
  EXPECT_TRUE(driver.IsInteractable(paths::kGemTab)) << "the fixed tabs work as usual";
}

TEST_F(ShopScreenTest, TileClicksSoldOutPickerOrNotEnoughByCurrency) {
  player->gold = 100000;
  auto offer = GoldOffer(600, 1);
  // With 100000 gold the price is no obstacle, so this pins that a sold-out offer is reported as
  // such and does not open the picker.
  offer->currentlyAvailable = 0;
  Open();
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  EXPECT_TRUE(Visible(gm_paths::kBasicPopup)) << "sold out, though affordable";
  EXPECT_EQ(driver.ReadText(gm_paths::kBasicPopupTitle), "Item Not Available");
  EXPECT_EQ(driver.ReadText(gm_paths::kBasicPopupInfo), "You already bought maximum ammount of RandomGreenItem");
  EXPECT_FALSE(Visible(paths::kPicker));
  ASSERT_TRUE(driver.Click(gm_paths::kBasicPopupOk));

  struct Case {
    const char* name;
    Currency currency;
    const char* connectedEvent;
    const char* title;
    const char* goTo;
    const char* scene;  // where the go-to leads
    bool gemTab;
  };
  // The currency of the offer chooses the title and the way out. Lack of gold leads to the gem
  // tab, where gold is sold; lack of arena tokens or event tokens leads out of the shop. In the
  // last row no event is active, and its tokens count as missing.
  const Case cases[] = {
      {"gold", Currency::Gold, "", "Not Enough Gold", "Go to Store", "StoreScene", true},
      {"gems", Currency::Gem, "", "Not Enough gems", "Go to Store", "StoreScene", false},
      {"arena tokens", Currency::ArenaTokens, "", "Not Enough Arena tokens", "Go to Arena", "ArenaScene", false},
      {"an ended event", Currency::EarthCoins, "Brask", "Not Enough event tokens", "Go to Event",
       "SelectEventBattleScene", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->gold = 500;
    player->diamonds = player->arenaTokens = 0;
    // Each offer is put in the gold shop's list whatever its currency, because Open lands on the
    // gold tab. The popup must follow the offer and not the tab it stands in.
    player->GoldShopItems = {
        std::make_shared<ShopItemInstance>("RandomGreenItem", 1, 600, 20, c.currency, c.connectedEvent, "")};
    Open();
    ASSERT_TRUE(driver.Click(paths::Tile(0)));
    ASSERT_TRUE(Visible(gm_paths::kInsufficientPopup));
    EXPECT_EQ(driver.ReadText(gm_paths::kInsufficientTitle), c.title);
    EXPECT_EQ(driver.ReadText(gm_paths::kInsufficientGoTo), c.goTo);
    ASSERT_TRUE(driver.Click(gm_paths::kInsufficientGoTo));
    driver.Settle();
    EXPECT_EQ(scene(), c.scene);
    if (c.gemTab) {
      EXPECT_TRUE(Selected(paths::kGemTab));
    }
  }
  EXPECT_TRUE(Visible(gm_paths::kRoot));
}

TEST_F(ShopScreenTest, ThePickerRangeFollowsWhatCanBeBoughtAndKeepsTheLastAmount) {
  player->gold = 1000;
  GoldOffer(200, 3);
  Open();
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  ASSERT_TRUE(Visible(paths::kPicker));
  EXPECT_EQ(driver.ReadText(paths::kPickerTitle), "RandomGreenItem");
  EXPECT_EQ(driver.ReadText(paths::kPickerAmount), "1");
  // 1000 gold would pay for five at 200, but the limit is 3, so the last clicks change nothing.
  // The confirm button shows the total, 3 x 200 = 600.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver.Click(paths::kPickerPlus));
  EXPECT_EQ(driver.ReadText(paths::kPickerAmount), "3") << "3 of 3";
  EXPECT_EQ(driver.ReadText(paths::kPickerConfirm), "600");
  ASSERT_TRUE(driver.Click(paths::kPickerClose));

  struct Case {
    const char* name;
    int gold, cost, limit;
    const char* start;
    bool slides;
  };
  // The remembered amount is cut down to what can be bought: 400 gold at 200 allows 2, so the
  // picker starts at 2 and not at 3. When just one purchase is possible the slider cannot be
  // moved.
  const Case cases[] = {
      {"a remembered 3 within 10", 100000, 10, 10, "3", true},
      {"a remembered 3 where 2 can be paid", 400, 200, 5, "2", true},
      {"exactly one purchase", 200, 200, 5, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The picker keeps its last amount across visits to the shop, so each row sets it back to 3
    // before entering.
    gm().shopSliderInstance->GetComponent<ShopSlider>()->selectedAmountShop = 3;
    player->gold = c.gold;
    GoldOffer(c.cost, c.limit);
    Open();
    ASSERT_TRUE(driver.Click(paths::Tile(0)));
    EXPECT_EQ(driver.ReadText(paths::kPickerAmount), c.start);
    EXPECT_EQ(driver.IsInteractable(paths::kPickerSlider), c.slides);
    ASSERT_TRUE(driver.Click(paths::kPickerMinus));
    // Minus takes one off the starting amount but stops at 1, which is where the last row already
    // stands.
    EXPECT_EQ(driver.ReadText(paths::kPickerAmount), c.slides ? std::to_string(std::stoi(c.start) - 1) : "1");
    ASSERT_TRUE(driver.Click(paths::kPickerMax));
    // In the row that starts at 3 the limit of 10 is the bound, so the maximum button goes up to
    // 10. In the others the start already is the maximum.
    EXPECT_EQ(driver.ReadText(paths::kPickerAmount), c.start == std::string("3") ? "10" : c.start);
    ASSERT_TRUE(driver.Click(paths::kPickerClose));
  }
}

// Near the gold ceiling the picker offers only what can still be granted; at the ceiling its one purchase is
// refused without a word and nothing is spent.
TEST_F(ShopScreenTest, NearTheGoldCeilingThePickerOffersOnlyWhatCanBeGranted) {
  player->diamonds = 1000;
  // There is room for 2,499 more gold, so two purchases of 1000 fit, though 1000 gems and the
  // limit would allow ten.
  player->gold = 9'997'500;
  player->GemShopItems = {std::make_shared<ShopItemInstance>("Gold", 1000, 50, 10, Currency::Gem, "", "")};
  ASSERT_TRUE(driver.Load(paths::kScene));
  ASSERT_TRUE(driver.Click(paths::kGemTab));
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  ASSERT_TRUE(driver.Click(paths::kPickerMax));
  EXPECT_EQ(driver.ReadText(paths::kPickerAmount), "2");
  ASSERT_TRUE(driver.Click(paths::kPickerConfirm));
  // Two purchases add 2,000 gold and cost 2 x 50 = 100 gems.
  EXPECT_EQ(player->gold, 9'999'500);
  EXPECT_EQ(player->diamonds, 900);

  // Now just 499 gold of room is left, less than one purchase. The offer can still be paid for and
  // is not sold out, so the picker opens at 1 and the refusal comes when it is confirmed.
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  EXPECT_EQ(driver.ReadText(paths::kPickerAmount), "1");
  ASSERT_TRUE(driver.Click(paths::kPickerConfirm));
  EXPECT_FALSE(Visible(paths::kPicker));
  EXPECT_FALSE(Visible(gm_paths::kBasicPopup)) << "a refused purchase shows nothing";
  EXPECT_EQ(player->gold, 9'999'500);
  EXPECT_EQ(player->diamonds, 900);
  // 10 - 2 from the first purchase; the refused one must not count.
  EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileLimit)), "8/10");
}

TEST_F(ShopScreenTest, BuyingTwoOfFiveLeavesThreeAndSaves) {
  player->gold = 10000;
  GoldOffer(600, 5);
  Open();
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  // Set while the picker is open. Minus then has nothing to take off and stays at 1, and plus
  // makes it 2, so the purchase costs 2 x 600 = 1200 of the 10000 gold.
  gm().shopSliderInstance->GetComponent<ShopSlider>()->selectedAmountShop = 1;
  ASSERT_TRUE(driver.Click(paths::kPickerMinus));
  ASSERT_TRUE(driver.Click(paths::kPickerPlus));
  ASSERT_TRUE(driver.Click(paths::kPickerConfirm));
  EXPECT_FALSE(Visible(paths::kPicker));
  EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileLimit)), "3/5");
  EXPECT_EQ(player->gold, 8800);
  // Read back from the file: the purchase saved without the test asking for it.
  EXPECT_EQ(SaveSystem::LoadPlayer().data->gold, 8800);
  // The gold shown in the resource bar follows the running scene, not the click, so time has to
  // pass first.
  driver.Wait(0.1);
  EXPECT_EQ(driver.ReadText(std::string(paths::kCanvas) + "/" + resource_bar_paths::kGold), "8800");
}

// A saved offer of 0 or -1 a purchase took the price and granted nothing, or took a gold of its own as well; one at
// a price of 0 gave the good away, and one at -5 paid the player for it, wrapping a purse near the int's end round
// to a debt. On load the count or the price becomes 1, with the repair's line, in every shop and for every kind of
// good; bought through the tile and the picker it takes its price only with the good granted, and the saved
// account loads again without a second repair.
TEST_F(ShopScreenTest, ASavedOfferOfNothingOrBelowAnyPriceIsRepairedOnLoadAndSellsWhatItCharges) {
  using Player = PlayerScript;
  // What a case needs to know of one shop. The list and the balance are looked up from the player
  // at each use rather than held by reference, since the event's ones sit inside an event object
  // that a load can replace.
  struct Shop {
    std::string tab;
    Currency currency;
    const char* event;
    std::string field;  // the saved list, as the repair names it
    std::function<ShopItemList&(Player&)> list;
    std::function<int&(Player&)> balance;
  };
  const Shop gold{paths::kGoldTab, Currency::Gold, "", "goldShopItems",
                  [](Player& p) -> ShopItemList& { return p.GoldShopItems; }, [](Player& p) -> int& { return p.gold; }};
  const Shop gem{paths::kGemTab, Currency::Gem, "", "gemShopItems",
                 [](Player& p) -> ShopItemList& { return p.GemShopItems; },
                 [](Player& p) -> int& { return p.diamonds; }};
  const Shop arena{paths::kArenaTab, Currency::ArenaTokens, "", "arenaShopItems",
                   [](Player& p) -> ShopItemList& { return p.ArenaShopItems; },
                   [](Player& p) -> int& { return p.arenaTokens; }};
  const Shop event{paths::EventTab("Brask"), Currency::EarthCoins, "Brask",
                   "currentlyActiveEventList[0].EventShopItems",
                   [](Player& p) -> ShopItemList& { return p.currentlyActiveEventList[0]->EventShopItems; },
                   [](Player& p) -> int& { return p.currentlyActiveEventList[0]->eventTokens; }};
  // The ways to count what the player has of a good. Heroes and items are counted by the size of
  // their lists, so one purchase has to add exactly one entry.
  auto heroes = [](Player& p) { return static_cast<int>(p.CharacterCards.size()); };
  auto items = [](Player& p) { return static_cast<int>(p.InventoryItems.size()); };
  // No good here is the currency it is paid in: gold is bought with gems and gems with gold. The
  // price therefore never hides the grant when both are checked.
  const struct {
    const char* good;
    const char* secondary;
    const Shop& shop;
    std::function<int(Player&)> owned;  // of the good
  } kinds[] = {
      {"SilverCharacter", "", gem, heroes},
      {"RandomGreenItem", "", gold, items},
      {"SpecificItem", "SwordOfProtection", event, items},
      {"Gold", "", gem, [](Player& p) { return p.gold; }},
      {"Gems", "", gold, [](Player& p) { return p.diamonds; }},
      {"Stamina", "", arena, [](Player& p) { return p.stamina; }},
      {"ArenaTicket", "", arena, [](Player&) { return PlayerScript::GetConsumableCount("ArenaTicket"); }},
  };
  // Picks the repair lines out of the logged errors, so other errors do not disturb the count.
  auto repairs = [](const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Errors())
      if (line.find("Repaired a saved value") != std::string::npos) lines.push_back(line);
    return lines;
  };
  // For the faulty counts the purse holds exactly one price of 100. For the faulty prices it is 2
  // below the greatest int: taking a price of -5 would add 5 and pass the end by 3, while the
  // repaired price of 1 is taken as usual.
  const struct {
    const char* field;
    int value;
    int purse;  // the paying balance before the purchase
  } faults[] = {
      {"count", 0, 100},
      {"count", -1, 100},
      {"cost", -5, std::numeric_limits<int>::max() - 2},
      {"cost", 0, std::numeric_limits<int>::max() - 2},
  };
  for (const auto& fault : faults) {
    // Just one of the two numbers is faulty at a time: a faulty price goes with a count of 1, a
    // faulty count with a price of 100.
    const bool price = std::string(fault.field) == "cost";
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(kind.good) + " of " + fault.field + " " + std::to_string(fault.value));
      // Leaves one event in the list, so that it is entry 0, as the event shop's functions and
      // field name expect.
      player->currentlyActiveEventList.clear();
      Event("Brask");
      const Shop& shop = kind.shop;
      shop.list(*player) = {std::make_shared<ShopItemInstance>(kind.good, price ? 1 : fault.value,
                                                               price ? fault.value : 100, 5, shop.currency,
                                                               shop.event, kind.secondary)};
      player->gold = player->diamonds = player->arenaTokens = 0;  // no purse left full by the case before
      // Has to come after the balances are cleared, or the paying purse would be emptied again.
      shop.balance(*player) = fault.purse;
      // The faulty offer goes through a real save, because the repair happens when it is loaded.
      ASSERT_TRUE(PlayerScript::SavePlayer());
      {
        // The capture lives in its own block, so it ends before the purchase and the second
        // capture below starts with no lines from this load.
        engine::LogCapture log;
        player->LoadPlayerData(SaveSystem::LoadPlayer().data.get());
        const std::vector<std::string> lines = repairs(log);
        ASSERT_EQ(lines.size(), 1u);
        // The line names the place, the old value and the new one, for example
        // "gemShopItems[0].count was 0, now 1".
        EXPECT_NE(lines[0].find(shop.field + "[0]." + fault.field + " was " + std::to_string(fault.value) +
                                ", now 1"),
                  std::string::npos)
            << lines[0];
      }
      // Counted after the load and before the purchase, so the difference is the purchase's alone.
      const int before = kind.owned(*player);
      Open();
      ASSERT_TRUE(driver.Click(shop.tab));
      ASSERT_TRUE(driver.Click(paths::Tile(0)));
      ASSERT_TRUE(Visible(paths::kPicker));
      ASSERT_TRUE(driver.Click(paths::kPickerConfirm));
      // A repaired price is 1; where the count was faulty the price of 100 stands unchanged.
      const int paid = price ? 1 : 100;
      EXPECT_EQ(shop.balance(*player), fault.purse - paid);
      EXPECT_EQ(kind.owned(*player), before + 1);
      EXPECT_EQ(driver.ReadText(TilePart(0, paths::kTileLimit)), "4/5");

      engine::LogCapture log;
      // Loads what the purchase saved. No repair line may appear, which shows that the corrected
      // value reached the file, and the grant and the used-up purchase must be there as well.
      player->LoadPlayerData(SaveSystem::LoadPlayer().data.get());
      EXPECT_EQ(repairs(log), std::vector<std::string>{});
      EXPECT_EQ(shop.list(*player).at(0)->count, 1);
      EXPECT_EQ(shop.list(*player).at(0)->currentlyAvailable, 4);
      EXPECT_EQ(kind.owned(*player), before + 1);
    }
  }
}

TEST_F(ShopScreenTest, OwnedAmountAndHeroShardTitleInThePicker) {
  player->diamonds = 5000;
  // Added under a key that carries the hero's name, while the offer has "HeroStarShard" and
  // "Brask" as separate names. The picker must still find these 7 as the ones owned.
  PlayerScript::AddConsumableItem("HeroStarShard - Brask", 7, "Brask");
  player->GemShopItems = {
      std::make_shared<ShopItemInstance>("HeroStarShard", 5, 500, 2, Currency::Gem, "", "Brask"),
      std::make_shared<ShopItemInstance>("HeroStarShard", 5, 500, 2, Currency::Gem, "", "Fenko")};
  gm().tabToOpen = "ShopSceneGemShop";
  Open();
  // For shards the tile shows its shard frame in place of the plain artwork, never both.
  EXPECT_TRUE(driver.IsVisible(TilePart(0, paths::kTileShardFrame)));
  EXPECT_FALSE(driver.IsVisible(TilePart(0, paths::kTileArtwork)));
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  EXPECT_EQ(driver.ReadText(paths::kPickerTitle), "Brask Hero Shard");
  EXPECT_TRUE(Visible(paths::kPickerShard));
  EXPECT_EQ(driver.ReadText(paths::kPickerOwned), "7");
  ASSERT_TRUE(driver.Click(paths::kPickerClose));
  ASSERT_TRUE(driver.Click(paths::Tile(1)));
  // For a hero without shards the number and its label disappear instead of showing 0.
  EXPECT_FALSE(Visible(paths::kPickerOwned)) << "none of that hero's shards";
  EXPECT_FALSE(Visible(paths::kPickerOwnedLabel));
}

// A hero's shards read as one picture on the card and in the picker: the hero's portrait with the shard of its
// group as a badge, the big shard not drawn behind it; an offer for no known hero shows the shard alone, never a
// blank square where the portrait would be.
TEST_F(ShopScreenTest, AHeroShardOfferIsOnePicture) {
  player->diamonds = 5000;
  player->GemShopItems = {
      std::make_shared<ShopItemInstance>("HeroStarShard", 5, 500, 2, Currency::Gem, "", "Brask"),
      std::make_shared<ShopItemInstance>("HeroStarShard", 5, 500, 2, Currency::Gem, "", "Nobody")};
  gm().tabToOpen = "ShopSceneGemShop";
  Open();
  // Turns what is on screen at a path into a text: the picture's path, or "not drawn" or "hidden"
  // where no picture is seen.
  auto shown = [this](const std::string& path) { return testing_support::ShownPicture(driver.Find(path)); };
  auto part = [](const std::string& shard, const char* child) { return shard + "/" + child; };
  struct Case {
    int tile;
    const char* shard;
    const char* hero;
    const char* badge;
  };
  // For a known hero the shard itself is "not drawn" and not "hidden", since the portrait and the
  // badge are its children and have to stay visible. For an unknown hero it is the reverse: the
  // shard is drawn and both children are hidden.
  for (const Case& c : {Case{0, "not drawn", "heroesUI/Brask", "shards/Rainbow"},
                        Case{1, "shards/Silver", "hidden", "hidden"}}) {
    ASSERT_TRUE(driver.Click(paths::Tile(c.tile)));  // the picker opens over the card
    // The tile and the picker are built from the same parts, so both are held to the same
    // expectations.
    for (const std::string& shard : {TilePart(c.tile, paths::kTileShardFrame), std::string(paths::kPickerShard)}) {
      EXPECT_EQ(shown(shard), c.shard) << shard << " " << c.tile;
      EXPECT_EQ(shown(part(shard, shard_picture::kHero)), c.hero) << shard << " " << c.tile;
      EXPECT_EQ(shown(part(shard, shard_picture::kBadge)), c.badge) << shard << " " << c.tile;
    }
    EXPECT_EQ(shown(paths::kPickerItem), "hidden") << "nothing behind the shard picture, " << c.tile;
    ASSERT_TRUE(driver.Click(paths::kPickerClose));
  }
}

TEST_F(ShopScreenTest, ThePickerClosesWithTheShopAndNeverBuysForAGoneTile) {
  player->gold = 10000;
  auto offer = GoldOffer(600, 5);
  Open();
  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  // The pointer stays good after the scene is left, because the picker belongs to the navigation
  // service and not to the shop.
  ShopSlider* picker = gm().shopSliderInstance->GetComponent<ShopSlider>();
  ASSERT_TRUE(picker->IsOpen());
  GameManagerScript::LoadScene("LobbyScene");  // left while the picker is open
  driver.Settle();
  EXPECT_EQ(scene(), "LobbyScene");
  EXPECT_FALSE(Visible(paths::kPicker));
  // Called directly, since the button is no longer on screen to be clicked. The offer itself still
  // exists and could be paid for, so unchanged gold and five purchases left show that the action
  // was dropped together with its tile.
  picker->SelectAmountConfirmButtonClicked();  // its action belongs to a tile that is gone
  EXPECT_EQ(player->gold, 10000);
  EXPECT_EQ(offer->currentlyAvailable, 5);
}

TEST_F(ShopScreenTest, TheArenaTokenCountFollowsWithinAFrame) {
  player->arenaTokens = 12;
  Open();
  EXPECT_EQ(driver.ReadText(paths::kArenaTokens), "12");
  player->arenaTokens = 345;
  // One frame at 60 a second. The balance was changed directly, without a purchase or a reload, so
  // the count has to be read anew while the scene runs.
  driver.Wait(1.0 / 60);
  EXPECT_EQ(driver.ReadText(paths::kArenaTokens), "345");
}

}  // namespace
