/*
 * Make builds the shard image with the portrait and badge as its children, and Show then switches
 * between them, finding the badge by name.
 */
#include "heroes/pieces/shard_picture/shard_picture.h"

#include <utility>

#include "engine/style.h"

namespace shard_picture {

namespace style = engine::style;

Parts Make(engine::GameObject* parent, std::string name, engine::Rect r) {
  Parts parts;
  parts.shard = style::MakeImage(parent, std::move(name), r, "");
  parts.shard->preserveAspect = true;
  engine::GameObject* holder = parts.shard->gameObject();
  parts.hero = style::MakeImage(holder, kHero, {0, 0, r.w, r.h}, "");
  parts.hero->gameObject()->SetActive(false);
  const float side = r.w / 3;
  engine::Image* badge = style::MakeImage(holder, kBadge, {0, 0, side, side}, "");
  badge->preserveAspect = true;
  badge->gameObject()->SetActive(false);
  return parts;
}

void Show(engine::Image* shard, engine::Image* hero, std::shared_ptr<const engine::Sprite> shardSprite,
          std::shared_ptr<const engine::Sprite> heroArt) {
  if (!shard) return;
  if (shardSprite) shard->sprite = shardSprite;
  // Read before heroArt is moved from below, after which it would be null. The shard's image is
  // disabled, not its object deactivated, because that object holds the portrait and badge.
  const bool portrait = heroArt != nullptr;
  // Without a sprite of its own the shard would draw as a blank square.
  shard->SetEnabled(!portrait && shard->sprite);
  if (hero) {
    hero->sprite = std::move(heroArt);
    hero->gameObject()->SetActive(portrait);
  }
  // Runs after the shard's sprite is settled, so a null shardSprite still gives the badge the
  // earlier one.
  if (engine::GameObject* badge = shard->gameObject()->Find(kBadge)) {
    if (auto* image = badge->GetComponent<engine::Image>()) image->sprite = shard->sprite;
    badge->SetActive(portrait && shard->sprite);
  }
}

}  // namespace shard_picture
