/*
 * Makes reward templates and the offered rewards that hold them. FromJson reads a template from
 * asset data and ForReward finds one by key, falling back to a consumable. A RewardItemInstance
 * copies its template's key, and the equipment check and rarity are both looked up from that key,
 * while the roll and the tile text work from the chance and count.
 */
#include "content/reward_item.h"

#include <utility>

#include "base/asset_json.h"
#include "base/reward_keys.h"
#include "engine/log.h"
#include "engine/random.h"
#include "heroes/card_character.h"
#include "heroes/consumable_item.h"

RewardItem::RewardItem(std::string itemName_, std::shared_ptr<const engine::Sprite> artwork_,
                       std::string secondaryName)
    : itemName(std::move(itemName_)), secondaryItemName(std::move(secondaryName)), artwork(std::move(artwork_)) {
  // The members are tested here because the parameters were already moved from in the initializer
  // list.
  if (!artwork && itemName == "HeroStarShard") {
    if (auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + secondaryItemName))
      artwork = hero->artwork;
  }
}

std::shared_ptr<RewardItem> RewardItem::FromJson(const nlohmann::json& data, const std::string& name) {
  auto made = std::make_shared<RewardItem>();
  made->itemName = asset_json::OwnName(data, "itemName", name);
  made->artwork = asset_json::Sprite(data, "artwork");
  return made;
}

std::shared_ptr<const RewardItem> RewardItem::ForReward(const std::string& name, const std::string& secondaryName) {
  if (auto asset = engine::Resources::Load<RewardItem>("RewardItems/" + name)) return asset;
  // Reached when no reward asset has this name. The secondary name is used on this path alone,
  // since a found asset is shared and returned unchanged.
  if (auto consumable = engine::Resources::Load<ConsumableItem>("ConsumableItems/" + name))
    return std::make_shared<const RewardItem>(consumable->itemName, consumable->itemImage, secondaryName);
  return nullptr;
}

RewardItemInstance::RewardItemInstance(std::shared_ptr<const RewardItem> rewardItem, int count_, int chance_,
                                       std::string secondaryName)
    : rewardTemplate(std::move(rewardItem)),
      secondaryRewardName(std::move(secondaryName)),
      count(count_),
      chance(chance_) {
  if (rewardTemplate)
    itemName = rewardTemplate->itemName;
  else
    engine::LogError("reward made without a template");
}

bool RewardItemInstance::RandomItemReward() const { return reward_keys::StageDropItemRarity(itemName).has_value(); }

ItemRarity RewardItemInstance::GetItemRarity() const {
  return reward_keys::StageDropItemRarity(itemName).value_or(ItemRarity::Normal);
}

bool RewardItemInstance::RollChance() const {
  if (chance >= 100) return true;
  // With chance 20 the draws 0 to 19 win and 20 to 99 lose.
  return engine::RandomNumber(0, 100) < chance;
}

std::string RewardItemInstance::TileText() const {
  return chance == 100 ? std::to_string(count) : std::to_string(chance) + "%";
}
