/*
 * Holds the fixed table of events and builds the two texts that speak about their shops.
 * EventStories and CommonShopGoods each fill a static list on first use and hand out a reference
 * to it, so callers share one copy and nothing is rebuilt. InformationText and EventShopsDealText
 * join fixed wording with the output of Say, which takes its words only from those lists, so a
 * change to a listed good changes the sentence with it.
 */
#include "content/event_stories.h"

namespace event_stories {

namespace {

// "A", "A and B", "A, B and C".
std::string Say(const std::vector<NamedGood>& goods) {
  // An empty list gives an empty string, which would leave the callers' sentences without an
  // object; for that reason each story below lists at least one good.
  std::string out;
  for (std::size_t i = 0; i < goods.size(); ++i) {
    // The separator goes before an item, so the first gets none. With four goods, i = 1 and i = 2
    // add a comma, and i = 3 adds " and " because 3 + 1 equals the size. With two goods, i = 1 is
    // already the last, so no comma appears.
    if (i > 0) out += i + 1 == goods.size() ? " and " : ", ";
    out += goods[i].words;
  }
  return out;
}

}  // namespace

const std::vector<EventStory>& EventStories() {
  // The static table keeps these raw pointers for the rest of the program, so the strings in
  // Constants must stay alive and unchanged after the first call. Later calls read the pointers
  // again but no longer use them.
  const char* kItem = Constants::specificItem.c_str();
  const char* kShards = Constants::HeroStarShard.c_str();
  // In each row the coin and its words stand side by side and must be changed together, since the
  // panel text reads only the words. Tales end with a full stop because another sentence is
  // appended to them.
  static const std::vector<EventStory> stories = {
      {"Brask", "Brask's Stand", "Ten stages on the mountain pass",
       "Raiders are pouring down from the high pass, and only Brask stands in their way.", ElementType::Earth,
       Currency::EarthCoins, "earth coins",
       {{kItem, "SwordOfProtection", "the Sword of Protection"}, {kShards, "Brask", "Brask's star shards"}}},
      {"Ysolde", "Ysolde's Grove", "The old forest wakes",
       "Something stirs beneath the roots of Ysolde's grove. Follow her through ten stages of the waking forest.",
       ElementType::Earth, Currency::EarthCoins, "earth coins",
       {{kItem, "RageSword", "the Rage Sword"}, {kShards, "Ysolde", "Ysolde's star shards"}}},
      {"Quorl", "Quorl's Tide", "The harbour under water",
       "The sea has swallowed the lower harbour, and Quorl dives in after what lurks there.", ElementType::Water,
       Currency::WaterCoins, "water coins",
       {{kItem, "DaggerOfFriendship", "the Dagger of Friendship"}, {kShards, "Quorl", "Quorl's star shards"}}},
      {"Varnok", "Varnok's Forge", "Fire in the deep halls",
       "The creatures of the deep halls have stolen Varnok's forge. Take it back stage by stage.", ElementType::Fire,
       Currency::FireCoins, "fire coins",
       {{kItem, "TheTinker", "The Tinker"}, {kShards, "Varnok", "Varnok's star shards"}}},
      {"Fenko", "Fenko's Blaze", "A summer of flames",
       "Fenko has set the borderlands alight to hold back an invading horde. Fight through ten stages of smoke "
       "and cinders.",
       ElementType::Fire, Currency::FireCoins, "fire coins",
       {{kItem, "Fenko's Flamewrath", "Fenko's Flamewrath"}, {kShards, "Fenko", "Fenko's star shards"}}},
      {"Wendel", "Wendel's Vigil", "Rain over the drowned temple",
       "Once a year the drowned temple rises from the lake, and Wendel keeps watch over what climbs out. Hold the "
       "line across ten stages.",
       ElementType::Water, Currency::WaterCoins, "water coins",
       {{kItem, "HammerOfPurity", "the Hammer of Purity"}, {kShards, "Wendel", "Wendel's star shards"}}},
      {"LakeDragon", "The Lake Dragon", "Ripples on still water",
       "The Lake Dragon has surfaced after a hundred years of sleep. Face it across ten stages.", ElementType::Water,
       Currency::Event, "event coins",
       {{kItem, "WaterFury", "Water Fury"}, {kShards, "LakeDragon", "the dragon's star shards"}}},
      {"Tamsin", "Tamsin's Lantern", "A light in the long night",
       "The sun has not risen over the valley for a week, and Tamsin carries the last lantern. Light her way "
       "through ten stages.",
       ElementType::Light, Currency::Event, "event coins", {{kItem, "SilverlightStaff", "the Silverlight Staff"}}},
      {"Castimer", "Castimer's Oath", "The knight's last vow",
       "Castimer swore to guard the old king's tomb until his final breath. Stand with him across ten stages.",
       ElementType::Light, Currency::Event, "event coins",
       {{kItem, "CastimersSword", "Castimer's Sword"}, {kShards, "Castimer", "Castimer's star shards"}}},
      {"QueenIlse", "Queen Ilse's Court", "A crown under siege",
       "Rebels have surrounded the palace, and Queen Ilse will not leave her throne. Break the siege in ten "
       "stages.",
       ElementType::Dark, Currency::Event, "event coins", {{kItem, "Doomblade", "the Doomblade"}}},
      {"Odra", "Odra's Dawn", "Light over the ruins",
       "Odra walks the ruined city at dawn, driving back what hides in its shadows. Follow her through ten stages.",
       ElementType::Light, Currency::Event, "event coins",
       {{"LegendaryLightMagicCrystal", "", "a legendary light crystal"}, {kShards, "Odra", "Odra's star shards"}}},
  };
  return stories;
}

// For Brask the added sentence reads "Its stages pay earth coins, which the event shop trades for
// the Sword of Protection and Brask's star shards." The tale is wrapped in std::string first,
// because two plain character pointers cannot be joined with +.
std::string InformationText(const EventStory& story) {
  return std::string(story.tale) + " Its stages pay " + story.coinWords + ", which the event shop trades for " +
         Say(story.shopGoods) + ".";
}

const std::vector<NamedGood>& CommonShopGoods() {
  // The order here is the order in which the deals text names the goods.
  static const std::vector<NamedGood> goods = {{"Gold", "", "gold"},
                                               {"Gems", "", "gems"},
                                               {"ArenaTicket", "", "arena tickets"},
                                               {"MagicMineTicket", "", "magic mine tickets"}};
  return goods;
}

std::string EventShopsDealText() {
  // The list lands in mid-sentence: "and for gold, gems, arena tickets and magic mine tickets, and
  // keeps its stock".
  return "Event battles pay gold and the event's coins. Each event's shop trades the coins for goods of its own "
         "and for " +
         Say(CommonShopGoods()) + ", and keeps its stock for the whole event.";
}

}  // namespace event_stories
