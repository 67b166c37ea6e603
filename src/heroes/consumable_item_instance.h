#pragma once
// One owned consumable stack, kept by the player state under its stack key and saved with it. The key is the
// kind's name, except for hero star shards: "HeroStarShard - " followed by the hero's card name.
#include <memory>
#include <string>

#include "engine/resources.h"
#include "heroes/consumable_item.h"

class ConsumableItemInstance {
 public:
  std::shared_ptr<const ConsumableItem> itemTemplate;  // not saved; linked again after every load
  std::string itemName;                                // "HeroStarShard" for every shard stack
  int count = 0;
  std::string secondaryName;                            // a shard stack's hero card name, else normally empty
  std::shared_ptr<const engine::Sprite> heroShardImage;  // not saved; a shard stack's hero artwork

  // For the save reader: every field at its zero value.
  ConsumableItemInstance() = default;
  // A stack of the template (its itemName), then RefreshSprite. A null template gives a stack with an empty
  // name that nothing will match.
  ConsumableItemInstance(std::shared_ptr<const ConsumableItem> item, int count, std::string secondaryName);

  // A shard stack whose template has no picture takes the artwork of the hero template named secondaryName, when
  // there is one; any other stack is left as it is.
  void RefreshSprite();

  // After a load: the template named by itemName ("ConsumableItems/" + itemName), then RefreshSprite. False (and
  // the template left null) when there is no such template.
  bool RelinkTemplate();
};
