#include "battle/pieces/stage_reward/stage_reward_info_script.h"

#include <string>

#include "content/reward_item.h"
#include "core/game_manager_script.h"
#include "engine/style.h"
#include "heroes/inventory_item_instance.h"

void StageRewardInfoScript::ShowReward(std::shared_ptr<RewardItemInstance> reward) {
  rewardItemInstance = std::move(reward);
  inventoryItemInstance.reset();
  if (!rewardItemInstance) return;
  if (icon && rewardItemInstance->rewardTemplate) icon->sprite = rewardItemInstance->rewardTemplate->artwork;
  // An event's tokens are its own coin, drawn as its shop draws it.
  if (icon && rewardItemInstance->eventCurrency != Currency::Normal)
    if (auto coin = GameManagerScript::GetTokenSpriteByName(rewardItemInstance->eventCurrency)) icon->sprite = coin;
  if (nameText) nameText->text = rewardItemInstance->itemName;
  if (countText) countText->text = rewardItemInstance->TileText();
}

void StageRewardInfoScript::ShowItem(std::shared_ptr<InventoryItemInstance> item) {
  inventoryItemInstance = std::move(item);
  rewardItemInstance.reset();
  if (!inventoryItemInstance) return;
  if (nameText) nameText->text = inventoryItemInstance->itemName;
  if (countText) countText->text = std::to_string(1);  // a string literal here trips a false -Wrestrict in GCC 12
}

namespace {
constexpr float kRewardTileW = 64, kRewardTileH = 100;
}  // namespace

engine::GameObject* MakeRewardTile(engine::GameObject* parent) {
  namespace style = engine::style;
  engine::Image* frame = style::MakePanel(parent, "Reward", {0, 0, kRewardTileW, kRewardTileH});
  auto* tile = frame->gameObject()->AddComponent<StageRewardInfoScript>();
  // The good's picture in its own colours, as every screen shows it.
  tile->icon = style::MakeImage(frame->gameObject(), "Icon", {8, 8, kRewardTileW - 16, kRewardTileW - 16}, "");
  tile->icon->preserveAspect = true;
  tile->countText = style::MakeText(frame->gameObject(), "Count", {0, kRewardTileW - 4, kRewardTileW, 28}, "",
                                    style::kSmallSize, style::kTextPrimary, engine::TextAlign::Center, true);
  return frame->gameObject();
}
