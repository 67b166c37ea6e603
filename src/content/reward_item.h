#pragma once
// A stage's rewards as the battle offers and pays them. RewardItem is the reward's template (a data asset
// "RewardItems/<name>", or one made from a consumable template when no reward asset exists); RewardItemInstance
// is one offered reward of the selected battle with its count and chance.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/constants.h"
#include "base/item_types.h"
#include "engine/resources.h"

class RewardItem {
 public:
  RewardItem() = default;
  // A "HeroStarShard" template made without artwork shows its hero's artwork ("CardCharacters/" + secondaryName)
  // when that hero exists.
  RewardItem(std::string itemName, std::shared_ptr<const engine::Sprite> artwork, std::string secondaryName);

  std::string itemName;           // the reward key this template stands for
  std::string secondaryItemName;  // the hero of a shard template made in memory
  std::shared_ptr<const engine::Sprite> artwork;

  // Asset data: "itemName" (must equal the asset's name; a missing one takes it) and "artwork" (a sprite path).
  static std::shared_ptr<RewardItem> FromJson(const nlohmann::json& data, const std::string& name);

  // The template of a reward row: the asset "RewardItems/" + name, else one made from the consumable template
  // "ConsumableItems/" + name (its item name and image, with the row's secondary name). Null when neither
  // exists.
  static std::shared_ptr<const RewardItem> ForReward(const std::string& name, const std::string& secondaryName);
};

class RewardItemInstance {
 public:
  // The template must not be null (a null one is logged and leaves the key empty).
  RewardItemInstance(std::shared_ptr<const RewardItem> rewardItem, int count, int chance, std::string secondaryName);

  std::shared_ptr<const RewardItem> rewardTemplate;  // shared, never changed
  std::string itemName;
  std::string secondaryRewardName;
  int count = 0;
  int chance = 100;
  Currency eventCurrency = Currency::Normal;  // the event's coin for an "EventToken" reward

  // One of the four random equipment rewards, paid as a new item of GetItemRarity.
  bool RandomItemReward() const;
  ItemRarity GetItemRarity() const;

  // The victory roll: chance 100 or more is granted without a draw; below that one draw of [0, 100) grants it
  // when under chance, so exactly chance percent of the draws win and chance 0 never does.
  bool RollChance() const;

  // What a reward tile shows: the count when the reward is certain, else the chance with "%" ("20%").
  std::string TileText() const;
};
