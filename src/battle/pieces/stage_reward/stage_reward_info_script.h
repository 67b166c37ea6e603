#pragma once
// A reward tile: the reward's picture with its count (or chance), or a won item with its name. Used by the victory
// popup; the tile's layout comes from the scene that makes it.
#include <memory>

#include "engine/object.h"
#include "engine/widgets.h"

class RewardItemInstance;
class InventoryItemInstance;

class StageRewardInfoScript : public engine::Component {
 public:
  std::shared_ptr<RewardItemInstance> rewardItemInstance;
  std::shared_ptr<InventoryItemInstance> inventoryItemInstance;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> countText;

  void ShowReward(std::shared_ptr<RewardItemInstance> reward);
  void ShowItem(std::shared_ptr<InventoryItemInstance> item);
};

// The reward tile as the victory popup and the stage details show it: a framed picture with the count or
// chance under it.
engine::GameObject* MakeRewardTile(engine::GameObject* parent);
