/*
 * Shows either a promised reward or an actual inventory item on one tile. The tile has two
 * overlapping views, and ShowReward and ShowItem each switch to their own, drop the other's data
 * and write the shared name and count texts. MakeRewardTile builds the tile with the reward view
 * on and the item view off, to be filled by one of those calls.
 */
#include "battle/pieces/stage_reward/stage_reward_info_script.h"

#include <string>

#include "content/reward_item.h"
#include "core/game_manager_script.h"
#include "engine/style.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"
#include "heroes/pieces/shard_picture/shard_picture.h"

void StageRewardInfoScript::ShowReward(std::shared_ptr<RewardItemInstance> reward) {
  rewardItemInstance = std::move(reward);
  inventoryItemInstance.reset();
  // A null reward clears the stored data but leaves the tile looking as it did.
  if (!rewardItemInstance) return;
  engine::SetShown(classicReward, true);
  engine::SetShown(inventoryItemReward, false);
  const RewardItemInstance& r = *rewardItemInstance;
  std::shared_ptr<const engine::Sprite> artwork = r.rewardTemplate ? r.rewardTemplate->artwork : nullptr;
  // Hero shards use a two-layer picture: secondaryRewardName selects the hero's sprite and the
  // reward's own artwork goes along with it. Other rewards use the single picture.
  if (r.itemName == "HeroStarShard") {
    engine::SetShown(rewardItemArtwork, false);
    engine::SetShown(heroShardOutsideArtwork, true);
    shard_picture::Show(heroShardOutsideArtwork.get(), heroShardInsideArtwork.get(),
                        GameManagerScript::GetShardSpriteByName(r.secondaryRewardName), std::move(artwork));
  } else {
    engine::SetShown(heroShardOutsideArtwork, false);
    // A reward in an event's currency shows that currency's token; if no token sprite is found,
    // the template's artwork remains.
    if (r.eventCurrency != Currency::Normal)
      if (auto token = GameManagerScript::GetTokenSpriteByName(r.eventCurrency)) artwork = token;
    engine::ShowPicture(rewardItemArtwork, std::move(artwork));
  }
  if (nameText) nameText->text = r.itemName;
  if (countText) countText->text = r.TileText();
}

void StageRewardInfoScript::ShowItem(std::shared_ptr<InventoryItemInstance> item) {
  inventoryItemInstance = std::move(item);
  rewardItemInstance.reset();
  if (!inventoryItemInstance) return;
  engine::SetShown(classicReward, false);
  engine::SetShown(inventoryItemReward, true);
  if (const Item* made = inventoryItemInstance->itemTemplate.get()) {
    engine::ShowPicture(inventoryItemArtwork, made->itemImage);
    if (engine::Image* frame = inventoryItemBackground.get()) {
      const GameManagerScript* gm = GameManagerScript::Instance.get();
      if (auto sprite = gm ? gm->GetItemBackgroundByRarity(made->rarity) : nullptr) {
        frame->sprite = sprite;
        // White leaves the frame sprite in its own colours; without a sprite, the rarity is shown
        // by the tint alone.
        frame->color = engine::kWhite;
      } else {
        frame->color = engine::style::ItemRarityColor(static_cast<int>(made->rarity));
      }
    }
  } else {
    // An item without a template loses its picture but still gets its name and count below.
    engine::ShowPicture(inventoryItemArtwork, nullptr);
  }
  if (nameText) nameText->text = inventoryItemInstance->itemName;
  if (countText) countText->text = std::to_string(1);  // a string literal here trips a false -Wrestrict in GCC 12
}

namespace {
constexpr float kRewardTileW = 64, kRewardTileH = 100;
// A square of 64 - 16 = 48 with a margin of 8 at the left, top and right; the rest of the tile's
// height is left for the count.
constexpr engine::Rect kPicture{8, 8, kRewardTileW - 16, kRewardTileW - 16};
}  // namespace

engine::GameObject* MakeRewardTile(engine::GameObject* parent) {
  namespace style = engine::style;
  engine::Image* frame = style::MakePanel(parent, "Reward", {0, 0, kRewardTileW, kRewardTileH});
  engine::GameObject* g = frame->gameObject();
  auto* tile = g->AddComponent<StageRewardInfoScript>();
  const engine::Rect whole{0, 0, kRewardTileW, kRewardTileH};
  engine::GameObject* classic = style::MakeNode(g, "Classic", whole);
  tile->classicReward = classic;
  engine::Image* artwork = style::MakeImage(classic, "Artwork", kPicture, "");
  artwork->preserveAspect = true;
  tile->rewardItemArtwork = artwork;
  const shard_picture::Parts shard = shard_picture::Make(classic, "Shard", kPicture);
  // Hidden until ShowReward meets a hero shard, since it occupies the same square as the ordinary
  // artwork.
  shard.shard->gameObject()->SetActive(false);
  tile->heroShardOutsideArtwork = shard.shard;
  tile->heroShardInsideArtwork = shard.hero;
  engine::GameObject* won = style::MakeNode(g, "Item", whole);
  won->SetActive(false);
  tile->inventoryItemReward = won;
  // The frame is drawn in the item's rarity; the picture sits inside its rounded edge.
  engine::Image* itemFrame = style::MakeImage(won, "Frame", kPicture, "", style::kItemNormal);
  itemFrame->cornerRadius = style::kCornerRadius;
  tile->inventoryItemBackground = itemFrame;
  // Placed relative to the frame: 4 in from each edge, so 40 by 40 within the 48 square.
  tile->inventoryItemArtwork =
      style::MakeImage(itemFrame->gameObject(), "Artwork", {4, 4, kPicture.w - 8, kPicture.h - 8}, "");
  // Attached to the tile itself, not to a view, so the count stays visible whichever view is on.
  // It starts at y = 60, just below the picture, which ends at 56.
  tile->countText = style::MakeText(g, "Count", {0, kRewardTileW - 4, kRewardTileW, 28}, "", style::kSmallSize,
                                    style::kTextPrimary, engine::TextAlign::Center, true);
  return g;
}
