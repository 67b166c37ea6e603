/*
 * Builds the three fixed shop stocks from rows written in code and supplies the texts the tiles
 * need. EnsureStock is the way in for the screen: it runs an initializer only for an empty list,
 * and that fills the player's list and saves the player. The other functions keep no state and
 * only map a key, currency or offer to a tab, message or name.
 */
#include "economy/shop/shop_stock.h"

#include <cctype>
#include <memory>

#include "battle/modes/event_info_class.h"
#include "core/player_script.h"
#include "economy/shop_item_instance.h"
#include "heroes/hero_catalogue.h"

namespace shop_stock {

namespace {

// Count is what one purchase gives and buyLimit is how many purchases are allowed: {"Stamina",
// 100, 50, 10} sells 100 for 50 gems up to 10 times, so 1000 for 500 at most.
struct Row {
  const char* good;
  int count, cost, buyLimit;
};

// Replaces the list, so purchases already counted on the old offers are gone and each new one
// starts with its full limit.
void Fill(ShopItemList& list, Currency currency, std::initializer_list<Row> rows) {
  list.clear();
  for (const Row& r : rows)
    list.push_back(std::make_shared<ShopItemInstance>(r.good, r.count, r.cost, r.buyLimit, currency, "", ""));
}

// Appends without clearing, so it has to follow Fill. The good is the same for each offer and the
// hero goes in the secondary name. At 5 shards a purchase, a limit of 2 gives up to 10 shards.
void AddShards(ShopItemList& list, const std::vector<std::string>& heroes, int cost, int buyLimit) {
  for (const std::string& hero : heroes)
    list.push_back(std::make_shared<ShopItemInstance>(Constants::HeroStarShard, 5, cost, buyLimit, Currency::Gem,
                                                      "", hero));
}

}  // namespace

void InitializeGoldShop(PlayerScript& player) {
  Fill(player.GoldShopItems, Currency::Gold,
       {{"Gems", 10, 200, 1}, {"RandomGreenItem", 1, 600, 20}, {"RandomPurpleItem", 1, 2000, 10},
        {"RandomOrangeItem", 1, 5000, 5}});
  PlayerScript::SavePlayer();
}

void InitializeGemShop(PlayerScript& player) {
  ShopItemList& list = player.GemShopItems;
  Fill(list, Currency::Gem,
       {{"Stamina", 100, 50, 10},
        {"Gold", 1000, 50, 10},
        {"SilverCharacter", 1, 500, 5},
        {"GoldCharacter", 1, 1500, 3},
        {"MagicMineTicket", 1, 50, 5},
        {"ArenaTicket", 1, 50, 5},
        {"DarkLightToken", 1, 500, 1},
        {"DarkLightSelectionToken", 1, 500, 1}});
  AddShards(list, HeroCatalogue::listOfLegendaryHeroes, 500, 2);
  AddShards(list, HeroCatalogue::listOfDLLegendaryHeroes, 1000, 2);
  // A hero who is also in a list above gets a second offer with its own limit: 2 + 5 purchases, or
  // 35 shards.
  for (const auto& event : player.currentlyActiveEventList)
    if (event) AddShards(list, event->rateUpLegendaries, 500, 5);
  PlayerScript::SavePlayer();
}

void InitializeArenaShop(PlayerScript& player) {
  Fill(player.ArenaShopItems, Currency::ArenaTokens,
       {{"Gems", 300, 300, 1}, {"Stamina", 100, 100, 5}, {"RandomPurpleItem", 1, 100, 10},
        {"RandomOrangeItem", 1, 200, 5}, {"MagicMineTicket", 1, 100, 5}, {"ArenaTicket", 1, 100, 5}});
  PlayerScript::SavePlayer();
}

void EnsureStock(PlayerScript& player, ShopTab tab) {
  switch (tab) {
    case ShopTab::Gold:
      // Empty means not built yet. Sold-out offers stay in the list with 0 left, so buying
      // everything does not restock the shop.
      if (player.GoldShopItems.empty()) InitializeGoldShop(player);
      break;
    case ShopTab::Gem:
      if (player.GemShopItems.empty()) InitializeGemShop(player);
      break;
    case ShopTab::Arena:
      if (player.ArenaShopItems.empty()) InitializeArenaShop(player);
      break;
  }
}

ShopTab TabForKey(const std::string& tabKey) {
  return tabKey == Constants::ShopSceneGemShop ? ShopTab::Gem : ShopTab::Gold;
}

NotEnough NotEnoughFor(Currency currency) {
  // Comes before the switch because the event coins are a range of the enum, not single cases; it
  // depends on their order there.
  if (currency == Currency::Event || (currency >= Currency::FireCoins && currency <= Currency::OdraCoins))
    return {"Not Enough event tokens",
            "You are out of event tokens, you can obtain this currency by playing the current event.",
            NotEnough::GoTo::Events};
  switch (currency) {
    case Currency::Gold:
      // Gold leads to the gem tab because that stock sells it.
      return {"Not Enough Gold", "You are out of gold currency, would you like to go and buy some at the store?",
              NotEnough::GoTo::GemTab};
    case Currency::ArenaTokens:
      return {"Not Enough Arena tokens",
              "You are out of arena tokens, you can obtain this by winning in arena and ranking higher in weekly "
              "arena leaderboard.",
              NotEnough::GoTo::Arena};
    case Currency::Gem:
      return {"Not Enough gems", "You are out of gems, would you like to go and buy some at the store?",
              NotEnough::GoTo::Store};
    default:
      // No stock is priced in another currency; say what is short all the same.
      return {"Not Enough " + std::string(CurrencyName(currency)), "", NotEnough::GoTo::Nowhere};
  }
}

// Shards and specific items share one key across many offers, so their name comes from the
// secondary name.
std::string DisplayName(const ShopItemInstance& offer) {
  if (offer.itemName == Constants::HeroStarShard) return offer.secondaryItemName + " shards";
  if (offer.itemName == Constants::specificItem) return offer.secondaryItemName;
  std::string words;
  for (std::size_t i = 0; i < offer.itemName.size(); ++i) {
    const char c = offer.itemName[i];
    // The first letter gets no space before it. The cast is needed because isupper is undefined
    // for negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(c))) words += ' ';
    words += c;
  }
  return words;
}

}  // namespace shop_stock
