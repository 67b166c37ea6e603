#pragma once
// What the events screen's information panel tells of each event, and what the deals popup says every event shop
// sells. The goods a text names are listed as the keys the shop stock and the stage rewards use, and the text
// names them only from that list, so each promise can be checked against what the event really gives.
#include <string>
#include <vector>

#include "base/combat_types.h"
#include "base/constants.h"

namespace event_stories {

// A good as the stock or the rewards key it ("SpecificItem" with the item template, "HeroStarShard" with the
// hero, a consumable's name, "Gold"), and the words a text names it by.
struct NamedGood {
  const char* key;
  const char* secondary;  // "" where the key says it all
  const char* words;
};

struct EventStory {
  const char* name;  // the event's name, which the panel's designed child bears
  const char* title;
  const char* tagline;
  const char* tale;  // the story alone; it names no good
  ElementType element;  // the colour of the panel's accent
  // The coin its stages pay, as the schedule gives it; Currency::Event where no scheduled run says which.
  Currency coin;
  const char* coinWords;
  std::vector<NamedGood> shopGoods;  // goods of its shop the text names
};

const std::vector<EventStory>& EventStories();

// The tale, then what its stages pay and what its shop sells for that.
std::string InformationText(const EventStory& story);

// Goods every event shop sells, whichever event it belongs to.
const std::vector<NamedGood>& CommonShopGoods();
// The deals popup's page on event shops.
std::string EventShopsDealText();

}  // namespace event_stories
