#include "battle/pieces/stage_reward/stage_reward_info_script.h"

#include <string>

#include "content/reward_item.h"
#include "engine/style.h"
#include "heroes/inventory_item_instance.h"

void StageRewardInfoScript::ShowReward(std::shared_ptr<RewardItemInstance> reward) {
  rewardItemInstance = std::move(reward);
  inventoryItemInstance.reset();
  if (!rewardItemInstance) return;
  if (icon && rewardItemInstance->rewardTemplate) icon->sprite = rewardItemInstance->rewardTemplate->artwork;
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
  tile->icon = style::MakeImage(frame->gameObject(), "Icon", {8, 8, kRewardTileW - 16, kRewardTileW - 16}, "",
                                style::kTextSecondary);
  tile->countText = style::MakeText(frame->gameObject(), "Count", {0, kRewardTileW - 4, kRewardTileW, 28}, "",
                                    style::kSmallSize, style::kTextPrimary, engine::TextAlign::Center, true);
  return frame->gameObject();
}
