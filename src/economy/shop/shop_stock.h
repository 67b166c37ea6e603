#pragma once
// The stock of the gold, gem and arena shops, written as rows, and the tab a shop key opens. A stock is built
// when its tab is opened while its saved list is empty; the daily and weekly resets empty the lists again.
#include <string>

#include "base/constants.h"

class PlayerScript;
class ShopItemInstance;

namespace shop_stock {

enum class ShopTab { Gold, Gem, Arena };

// Each replaces the shop's saved list with fresh offers at full limits, in row order, and saves once.
void InitializeGoldShop(PlayerScript& player);
// The eight fixed rows, a shard offer per legendary and per dark-light legendary hero, then one per rate-up
// hero of each active event (ordinary gem offers, linked to no event).
void InitializeGemShop(PlayerScript& player);
void InitializeArenaShop(PlayerScript& player);

// The fixed tab's stock, built first when its list is empty.
void EnsureStock(PlayerScript& player, ShopTab tab);

// "ShopSceneGemShop" opens the gem tab; every other key, none included, the gold tab.
ShopTab TabForKey(const std::string& tabKey);

// What a tile says when its price cannot be paid, and where its go-to button leads: the events screen for event
// tokens, the shop's gem tab for gold, the arena for arena tokens, the shop itself for gems.
struct NotEnough {
  std::string title, info;
  enum class GoTo { Events, GemTab, Arena, Store, Nowhere } goTo = GoTo::Nowhere;
};
NotEnough NotEnoughFor(Currency currency);

// The good as a player reads it: the hero's shards, the item's name, or the key's words ("Magic Mine Ticket").
std::string DisplayName(const ShopItemInstance& offer);

}  // namespace shop_stock
