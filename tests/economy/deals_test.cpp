// The lobby's deals popup headless: the end by the network clock and by the device clock offline, the badge
// from the deal buttons' seen flags, one page at a time, and a press while the popup is closed.
#include <algorithm>
#include <string>
#include <vector>

#include "content/event_stories.h"
#include "core/lobby/lobby_scene.h"
#include "core/shell_fixture.h"
#include "economy/deals/deals_builder.h"
#include "economy/deals/deals_rules.h"
#include "economy/lobby_popups.h"
#include "economy/notices/notices_builder.h"
#include "economy/pieces/news_buttons/simple_button_script.h"
#include "economy/shop/shop_stock.h"
#include "economy/shop_item_instance.h"
#include "engine/style.h"
#include "heroes/hero_catalogue.h"

namespace dp = deals_paths;

namespace {

// Builds the lobby with the deals popup alone, on a day before the deals end, so the button is
// there unless a test moves the clocks.
class DealsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    lobby_popups::RegisterLobbyWith({lobby_popups::kDeals});
    SetClocks(engine::DateTime(2022, 1, 5, 10, 0));
    MakePlayer();
    player->playerName = "Ada";
  }
  // Moves the network and the device clock together. A case then goes offline just by making the
  // network clock fail, with the device clock still at the wanted time.
  void SetClocks(engine::DateTime now) {
    net.time().Set(now);
    device.clock().Set(now);
  }
  void Open() { ASSERT_TRUE(driver.Load(lobby_paths::kScene)); }
  static std::string In(const std::string& part) { return std::string(lobby_paths::kDealsPopup) + "/" + part; }
  std::string Badge() const { return std::string(lobby_paths::kDealsButton) + "/" + dp::kBadge; }
};

// All four cases agree on one end, midnight at the start of 10 January 2022: from the 5th at 10:00
// that is 4 days and 14 hours, from the 9th at 23:18 it is 42 minutes.
TEST_F(DealsTest, TheDealsEndOnTheirDateByTheNetworkClockOrOfflineByTheDeviceClock) {
  struct Case {
    const char* name;
    bool online;
    engine::DateTime now;
    const char* left;  // "" for a hidden deals button
  };
  const Case cases[] = {
      {"online, days before", true, engine::DateTime(2022, 1, 5, 10, 0), "4 d 14 h"},
      {"online, after", true, engine::DateTime(2022, 1, 11, 0, 0), ""},
      {"offline, minutes before", false, engine::DateTime(2022, 1, 9, 23, 18), "42 min"},
      {"offline, after", false, engine::DateTime(2022, 1, 10, 0, 1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClocks(c.now);
    if (!c.online) net.time().Fail();
    // Cleared for each case, or the flag left by an earlier online load would hide that this load
    // got no network time.
    player->onlineTimeAcquired = false;
    Open();
    ASSERT_EQ(player->onlineTimeAcquired, c.online);
    EXPECT_EQ(Visible(lobby_paths::kDealsButton), std::string(c.left) != "");
    if (std::string(c.left) != "") {
      EXPECT_EQ(driver.ReadText(In(dp::kTimeLeft)), c.left);
    }
  }
}

// Two of the three deals are marked as seen beforehand, so the badge hangs on the third alone.
// Clicking it takes off its own mark at once, but the lobby's badge waits for the popup to close.
TEST_F(DealsTest, TheBadgeStaysUntilEveryDealWasClickedAndOnePageShows) {
  PlayerScript::SetVariousBool(dp::kDeals[0], true);
  PlayerScript::SetVariousBool(dp::kDeals[1], true);
  Open();
  EXPECT_TRUE(Visible(Badge().c_str()));
  ASSERT_TRUE(driver.Click(lobby_paths::kDealsButton));
  driver.Settle();
  ASSERT_TRUE(Visible(lobby_paths::kDealsPopup));
  EXPECT_FALSE(driver.IsVisible(In(dp::DealButton(dp::kDeals[0])) + "/" + dp::kMark));
  EXPECT_TRUE(driver.IsVisible(In(dp::DealButton(dp::kDeals[2])) + "/" + dp::kMark));
  ASSERT_TRUE(driver.Click(In(dp::DealButton(dp::kDeals[2]))));
  EXPECT_TRUE(PlayerScript::GetVariousBool(dp::kDeals[2]));
  EXPECT_FALSE(driver.IsVisible(In(dp::DealButton(dp::kDeals[2])) + "/" + dp::kMark));
  // The page of the clicked deal is shown and the other two are hidden, so the pages can never lie
  // over each other.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.IsVisible(In(dp::DealPage(dp::kDeals[i]))), i == 2) << i;
  EXPECT_TRUE(Visible(Badge().c_str())) << "recomputed when the popup opens or closes";
  // A deal that was already seen still has to switch the page; the seen flag decides the mark and
  // nothing else here.
  ASSERT_TRUE(driver.Click(In(dp::DealButton(dp::kDeals[0]))));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.IsVisible(In(dp::DealPage(dp::kDeals[i]))), i == 0) << i;
  // The colour of a deal button tells which page is open: primary for the chosen one, the panel's
  // colour for the rest.
  auto color = [&](int i) {
    return driver.Find(In(dp::DealButton(dp::kDeals[i])))->GetComponent<engine::Image>()->color;
  };
  EXPECT_EQ(color(0), engine::style::kButtonPrimary);
  EXPECT_EQ(color(2), engine::style::kPanel);
  ASSERT_TRUE(driver.Click(In(dp::kClose)));
  EXPECT_FALSE(Visible(lobby_paths::kDealsPopup));
  // All three flags are set by now, so the count made on closing finds nothing new.
  EXPECT_FALSE(Visible(Badge().c_str()));
}

TEST_F(DealsTest, APressWhileThePopupIsClosedDoesNothing) {
  Open();
  auto* button = driver.Find(In(dp::DealButton(dp::kDeals[1])))->GetComponent<SimpleButtonScript>();
  // Calls the handler itself, past any check the driver makes on hidden buttons. The deal must not
  // be marked as seen, or the badge would go out for a page the player never saw.
  button->ButtonClicked();
  EXPECT_FALSE(PlayerScript::GetVariousBool(dp::kDeals[1]));
  EXPECT_TRUE(Visible(Badge().c_str()));
}

TEST_F(DealsTest, ADealPressAnswersToTheDealsPopupEvenWithTheNoticesPopupShownToo) {
  // Takes the place of the lobby registered in SetUp, so it has to come before Open. Both popups
  // have to exist for a press to be able to reach the wrong one.
  lobby_popups::RegisterLobbyWith({lobby_popups::kDeals, lobby_popups::kNotices});
  Open();
  ASSERT_TRUE(driver.Click(lobby_paths::kDealsButton));
  driver.Settle();
  // Both popups up at once: the press still belongs to the popup that holds the button.
  driver.Find(lobby_paths::kNoticesPopup)->SetActive(true);
  driver.Find(In(dp::DealButton(dp::kDeals[2])))->GetComponent<SimpleButtonScript>()->ButtonClicked();
  EXPECT_TRUE(PlayerScript::GetVariousBool(dp::kDeals[2]));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(driver.IsVisible(In(dp::DealPage(dp::kDeals[i]))), i == 2) << i;
}

// The page has one text for all event shops, so it may only name goods that each of them sells.
// Comparing it with the shared text ties the page to the place where those goods are checked.
TEST_F(DealsTest, TheEventShopsPagePromisesOnlyWhatEveryEventShopSells) {
  Open();
  const std::string text = driver.ReadText(In(dp::DealPage("Deal_EventShops")) + "/Text");
  EXPECT_EQ(text, event_stories::EventShopsDealText()) << "the text whose goods are checked against every shop";
  // Queen Ilse's shop has neither a crystal nor shards, Tamsin's no shards.
  EXPECT_EQ(text.find("crystal"), std::string::npos) << text;
  EXPECT_EQ(text.find("shard"), std::string::npos) << text;
}

// The hero shards and arena shop pages are made from figures and goods of their own; each must be what the gem
// and arena shops really stock and how often the stock comes back.
TEST_F(DealsTest, TheShopPagesPromiseWhatTheGemAndArenaShopsStock) {
  // The stock is filled by the shops' own code and then compared with the figures the pages are
  // written from, so a change on one side alone fails here.
  shop_stock::InitializeGemShop(*player);
  shop_stock::InitializeArenaShop(*player);

  const deals_rules::ShardDeal& deal = deals_rules::HeroShardsDeal();
  // Both groups of heroes share the number of shards and the daily limit and differ only in cost,
  // so one loop checks them all.
  const struct {
    const std::vector<std::string>& heroes;
    int cost;
  } shardRows[] = {{HeroCatalogue::listOfLegendaryHeroes, deal.legendaryCost},
                   {HeroCatalogue::listOfDLLegendaryHeroes, deal.darkLightCost}};
  for (const auto& row : shardRows)
    for (const std::string& hero : row.heroes) {
      SCOPED_TRACE(hero);
      // The item name is the same for every hero's shards, so the second name is needed to find
      // the right offer.
      const auto offer = std::find_if(player->GemShopItems.begin(), player->GemShopItems.end(), [&](const auto& o) {
        return o->itemName == Constants::HeroStarShard && o->secondaryItemName == hero;
      });
      ASSERT_NE(offer, player->GemShopItems.end());
      EXPECT_EQ((*offer)->count, deal.shards);
      EXPECT_EQ((*offer)->cost, row.cost);
      EXPECT_EQ((*offer)->currencyType, Currency::Gem);
      EXPECT_EQ((*offer)->buyLimit, deal.perDay);
    }

  // Checked both ways: everything the page lists is in stock, and everything in stock is on the
  // list. The first loop also makes sure that the words for each item really stand in the text.
  const auto& goods = deals_rules::ArenaShopGoods();
  const std::string arenaText = deals_rules::ArenaShopDealText();
  for (const auto& good : goods) {
    EXPECT_TRUE(std::any_of(player->ArenaShopItems.begin(), player->ArenaShopItems.end(),
                            [&](const auto& o) { return o->itemName == good.key; }))
        << good.key;
    EXPECT_NE(arenaText.find(good.words), std::string::npos) << good.words;
  }
  for (const auto& offer : player->ArenaShopItems)  // the page lists the whole stock
    EXPECT_TRUE(std::any_of(goods.begin(), goods.end(), [&](const auto& g) { return offer->itemName == g.key; }))
        << offer->itemName;

  // "a day" and "every Monday": the daily reset renews the gem stock, the weekly one the arena's.
  player->DailyResetStuff();
  // The daily reset must empty the gem shop only. The arena stock has to outlast it and go with
  // the weekly one, or the page would name the wrong rhythm.
  EXPECT_TRUE(player->GemShopItems.empty());
  EXPECT_FALSE(player->ArenaShopItems.empty());
  player->WeeklyResetStuff();
  EXPECT_TRUE(player->ArenaShopItems.empty());

  Open();
  // The checks so far were on the text functions; these last two make sure that the pages in the
  // popup really show those texts.
  EXPECT_EQ(driver.ReadText(In(dp::DealPage(dp::kDeals[0])) + "/Text"), deals_rules::HeroShardsDealText());
  EXPECT_EQ(driver.ReadText(In(dp::DealPage(dp::kDeals[1])) + "/Text"), arenaText);
}

}  // namespace
