#pragma once
// The deals' rules without their popup: the fixed end, the clock that measures it, the badge's test, and what
// the pages promise of the gem and arena shops.
#include <string>
#include <vector>

#include "engine/datetime.h"

class PlayerScript;

namespace deals_rules {

// 00:00 UTC of "January 10, 2022".
engine::DateTime DealsEndDate();
// The running network clock once network time was had in this run, else the device's UTC clock.
engine::DateTime DealsNow(const PlayerScript& player);
// Past the end by that clock: the deals button goes.
bool DealsEnded(const PlayerScript& player);
// What is left until the end, measured by that clock ("3 d 4 h", "5 h 2 m", "42 min").
std::string DealsTimeLeft(const PlayerScript& player);
// Some deal button (by its object name, the key of its seen flag) was never clicked.
bool AnyDealUnseen(const std::vector<std::string>& buttonNames);

// The gem shop's shard offers as the hero shards page tells them: shards a purchase, the price for a legendary
// and for a dark-light legendary hero, and purchases a day. The page's text is made from these figures, which a
// test holds against the shop's stock.
struct ShardDeal {
  int shards;
  int legendaryCost;
  int darkLightCost;
  int perDay;
};
const ShardDeal& HeroShardsDeal();
std::string HeroShardsDealText();

// A good of the arena shop's stock by its key, and the words of the arena shop page that name it.
struct ArenaGood {
  const char* key;
  const char* words;
};
const std::vector<ArenaGood>& ArenaShopGoods();
std::string ArenaShopDealText();

}  // namespace deals_rules
