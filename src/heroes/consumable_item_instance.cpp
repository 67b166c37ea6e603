/*
 * Ties an owned stack to its template and, for hero shards, to the artwork of their hero;
 * construction and the relink after a load both end in RefreshSprite.
 */
#include "heroes/consumable_item_instance.h"

#include <utility>

#include "engine/log.h"
#include "heroes/card_character.h"

ConsumableItemInstance::ConsumableItemInstance(std::shared_ptr<const ConsumableItem> item, int count,
                                               std::string secondaryName)
    : itemTemplate(std::move(item)), count(count), secondaryName(std::move(secondaryName)) {
  // The name is copied before RefreshSprite runs, since that method compares it with the shard
  // kind's name.
  if (itemTemplate) itemName = itemTemplate->itemName;
  RefreshSprite();
}

void ConsumableItemInstance::RefreshSprite() {
  if (!itemTemplate || itemTemplate->itemImage || itemName != "HeroStarShard") return;
  // A secondaryName of "Aria" loads "CardCharacters/Aria"; when no such hero is found,
  // heroShardImage keeps its earlier value.
  if (auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + secondaryName))
    heroShardImage = hero->artwork;
}

bool ConsumableItemInstance::RelinkTemplate() {
  itemTemplate = engine::Resources::Load<ConsumableItem>("ConsumableItems/" + itemName);
  if (!itemTemplate) {
    engine::LogError("consumable stack ", itemName, " has no template; kept as it is");
    return false;
  }
  RefreshSprite();
  return true;
}
