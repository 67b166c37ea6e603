#pragma once
// A hero's star shards as one picture: the hero's portrait filling it with the shard of the hero's rarity group as
// a badge in a corner, or, when no hero artwork is known, the shard alone filling it. The portrait never lies over
// the big shard, so nothing of one peeks out from behind the other, and a missing portrait leaves no blank square.
// The consumable tile, the reward tile and the shop's shard card and buy picker draw their shards with it.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

namespace shard_picture {

inline constexpr const char* kHero = "Hero";    // child of the shard image: the portrait
inline constexpr const char* kBadge = "Badge";  // child of the shard image, over the portrait: the small shard

struct Parts {
  engine::Image* shard = nullptr;  // the shard picture, holder of the other two
  engine::Image* hero = nullptr;
};

// The shard image named `name` at r under parent, with its portrait and its badge (a square of a third of the
// picture's width in its top-left corner, clear of the counts the callers put at the bottom).
Parts Make(engine::GameObject* parent, std::string name, engine::Rect r);

// Fills a picture made by Make: the shard sprite into the shard image and its badge; heroArt into the portrait.
// With heroArt the portrait and the badge show and the big shard is not drawn; without it the portrait and the
// badge are hidden and the big shard is drawn. A null shard sprite keeps the one the image has.
void Show(engine::Image* shard, engine::Image* hero, std::shared_ptr<const engine::Sprite> shardSprite,
          std::shared_ptr<const engine::Sprite> heroArt);

}  // namespace shard_picture
