#pragma once
// The consumable tile: one stack drawn anywhere (the unleash and empower popups show their material with it):
// the frame of the kind's rarity, its artwork or, for a hero star shard, the hero's artwork in the shard
// outline, and the count. It draws itself when it starts, from the stack it was given before. A press is
// tracked for the consumable info popup of the consumables screen; in a scene without that popup, taps and long
// presses do nothing.
#include <memory>

#include "engine/object.h"
#include "engine/widgets.h"

class ConsumableItemInstance;

class ConsumableItemScript : public engine::PointerTarget {
 public:
  std::shared_ptr<ConsumableItemInstance> item;
  engine::Ref<engine::Image> ItemBackground;
  engine::Ref<engine::Image> ItemImage;
  engine::Ref<engine::Image> HeroShardOutlineImage;
  engine::Ref<engine::Image> HeroShardImage;
  engine::Ref<engine::Text> ItemCountText;
  engine::HeldTime timer;
  bool mousedown = false;
  bool isclick = false;

  void Start() override;
  void SetBackgroundImage();
  void SetItemImage();
  void SetItemCount();

  void PointerDown(engine::Vec2 pos) override;
  void PointerExit(engine::Vec2 pos) override;
  void PointerUp(engine::Vec2 pos) override;
  void PointerClick(engine::Vec2 pos) override;
  void Update(float dt) override;
};

// A tile template: 96 x 96, frame, artwork, the shard picture (the hero artwork with a shard badge), count
// bottom-right.
engine::GameObject* MakeConsumableTile(engine::GameObject* parent);
// Makes a tile for the stack under parent (it draws itself when it starts).
ConsumableItemScript* PlaceConsumableTile(engine::GameObject* parent, std::shared_ptr<ConsumableItemInstance> stack);

namespace consumable_tile_paths {
// Children of a tile.
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kArtwork = "Artwork";
inline constexpr const char* kShardOutline = "ShardOutline";
inline constexpr const char* kShardHero = "ShardOutline/Hero";
inline constexpr const char* kCount = "Count";
}  // namespace consumable_tile_paths
