#pragma once
// A reward tile: the reward's own picture with its count (or chance), or a won item in its rarity's frame. Used by
// the victory popup and the stage details; the tile's layout comes from the scene that makes it.
#include <memory>

#include "engine/object.h"
#include "engine/widgets.h"

class RewardItemInstance;
class InventoryItemInstance;

class StageRewardInfoScript : public engine::Component {
 public:
  std::shared_ptr<RewardItemInstance> rewardItemInstance;
  std::shared_ptr<InventoryItemInstance> inventoryItemInstance;
  engine::Ref<engine::Image> rewardItemArtwork;
  engine::Ref<engine::Image> heroShardOutsideArtwork;  // the shard picture of a hero's shards
  engine::Ref<engine::Image> heroShardInsideArtwork;   // the hero in it
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::GameObject> classicReward;        // the layout of a reward
  engine::Ref<engine::GameObject> inventoryItemReward;  // the layout of a won item
  engine::Ref<engine::Image> inventoryItemArtwork;
  engine::Ref<engine::Image> inventoryItemBackground;

  // A reward: a hero's shards as the hero in the shard of its rarity group, an event's coin as that event's token,
  // any other good as its template's artwork. A good without a picture shows none.
  void ShowReward(std::shared_ptr<RewardItemInstance> reward);
  // A won item: its own picture on the frame of its rarity.
  void ShowItem(std::shared_ptr<InventoryItemInstance> item);
};

// The reward tile as the victory popup and the stage details show it: a framed picture with the count or
// chance under it.
engine::GameObject* MakeRewardTile(engine::GameObject* parent);

namespace reward_tile_paths {
// Children of a tile.
inline constexpr const char* kArtwork = "Classic/Artwork";
inline constexpr const char* kShard = "Classic/Shard";
inline constexpr const char* kShardHero = "Classic/Shard/Hero";
inline constexpr const char* kShardBadge = "Classic/Shard/Badge";
inline constexpr const char* kItemFrame = "Item/Frame";
inline constexpr const char* kItemArtwork = "Item/Frame/Artwork";
inline constexpr const char* kCount = "Count";
}  // namespace reward_tile_paths
