#include "heroes/pieces/consumable_tile/consumable_item_script.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/game_manager_script.h"
#include "engine/log.h"
#include "engine/style.h"
#include "heroes/consumable_item.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/pieces/consumable_tile/consumable_info_popup_script.h"
#include "heroes/pieces/shard_picture/shard_picture.h"

namespace style = engine::style;
namespace paths = consumable_tile_paths;

namespace {
bool IsShard(const ConsumableItemInstance& stack) { return stack.itemName == "HeroStarShard"; }
// The count's pill: bottom-right, as wide as its text with a margin on each side, from kCountMinW up to the width
// inside the frame; a count wider still (up to "2147483647", the most a stack holds) shrinks to fit.
constexpr float kCountRight = 90, kCountMinW = 50, kCountMaxW = 84, kCountMargin = 6;
}  // namespace

void ConsumableItemScript::Start() {
  if (!item) return;
  SetBackgroundImage();
  SetItemImage();
  SetItemCount();
}

void ConsumableItemScript::SetBackgroundImage() {
  // A shard keeps the tile's own frame; every other kind is framed in its rarity's colour.
  if (IsShard(*item) || !ItemBackground || !item->itemTemplate) return;
  ItemBackground->borderColor = style::ItemRarityColor(static_cast<int>(item->itemTemplate->rarity));
  if (const GameManagerScript* gm = GameManagerScript::Instance.get())
    if (auto frame = gm->GetItemBackgroundByRarity(item->itemTemplate->rarity)) ItemBackground->sprite = frame;
}

void ConsumableItemScript::SetItemImage() {
  if (!IsShard(*item)) {
    if (ItemImage && item->itemTemplate) ItemImage->sprite = item->itemTemplate->itemImage;
    return;
  }
  // A shard of a name that is no hero has no artwork: the shard outline alone stands for it.
  shard_picture::Show(HeroShardOutlineImage.get(), HeroShardImage.get(),
                      GameManagerScript::GetShardSpriteByName(item->secondaryName), item->heroShardImage);
  engine::SetShown(HeroShardOutlineImage, true);
  engine::SetShown(ItemImage, false);
}

void ConsumableItemScript::SetItemCount() {
  engine::Text* count = ItemCountText.get();
  if (!count) return;
  count->text = std::to_string(item->count);
  engine::Rect& pill = count->gameObject()->rect;
  pill.w = std::clamp(count->PreferredSize(count->fontSize).x + 2 * kCountMargin, kCountMinW, kCountMaxW);
  pill.x = kCountRight - pill.w;
}

void ConsumableItemScript::PointerDown(engine::Vec2 pos) {
  PointerTarget::PointerDown(pos);
  timer.Reset();
  mousedown = true;
  isclick = true;
}

void ConsumableItemScript::PointerExit(engine::Vec2 pos) {
  PointerTarget::PointerExit(pos);
  mousedown = false;
}

void ConsumableItemScript::PointerUp(engine::Vec2 pos) {
  PointerTarget::PointerUp(pos);
  mousedown = false;
  if (ConsumableInfoPopupScript* popup = ConsumableInfoPopupScript::Instance.get(); popup && popup->IsVisible())
    popup->Hide();
}

void ConsumableItemScript::PointerClick(engine::Vec2 pos) {
  PointerTarget::PointerClick(pos);
  if (ConsumableInfoPopupScript* popup = ConsumableInfoPopupScript::Instance.get(); popup && isclick)
    popup->Show(this);
}

void ConsumableItemScript::Update(float dt) {
  // Held past half a second, the info popup shows while the press lasts and the release is no tap.
  ConsumableInfoPopupScript* popup = ConsumableInfoPopupScript::Instance.get();
  if (!popup || !mousedown || popup->IsVisible()) return;
  if (timer.Add(dt, 0.5f)) {
    engine::LogDebug("holding mouse");
    popup->Show(this);
    mousedown = false;
    isclick = false;
  }
}

engine::GameObject* MakeConsumableTile(engine::GameObject* parent) {
  engine::GameObject* tile = engine::GameObject::Create("ConsumableTile", parent);
  tile->rect = {0, 0, style::kItemTileSize.x, style::kItemTileSize.y};
  auto* script = tile->AddComponent<ConsumableItemScript>();
  const engine::Rect full{0, 0, style::kItemTileSize.x, style::kItemTileSize.y};
  engine::Image* frame = style::MakePanel(tile, paths::kFrame, full);
  frame->borderWidth = 3;
  frame->borderColor = style::kItemNormal;
  script->ItemBackground = frame;
  script->ItemImage = style::MakeImage(tile, paths::kArtwork, {12, 12, 72, 72}, "");
  const shard_picture::Parts shard = shard_picture::Make(tile, paths::kShardOutline, {12, 12, 72, 72});
  shard.shard->gameObject()->SetActive(false);
  script->HeroShardOutlineImage = shard.shard;
  script->HeroShardImage = shard.hero;
  // The count on a dark pill, readable over any frame.
  engine::GameObject* count = engine::GameObject::Create(paths::kCount, tile);
  count->rect = {kCountRight - kCountMinW, 68, kCountMinW, 22};
  count->AddComponent<engine::Image>(style::kBackground)->cornerRadius = style::kCornerRadius;
  auto* countText = count->AddComponent<engine::Text>("", style::kSmallSize, style::kTextPrimary,
                                                      engine::TextAlign::Center);
  countText->bold = true;
  countText->minFontSize = style::kSmallestReadableSize;
  script->ItemCountText = countText;
  return tile;
}

ConsumableItemScript* PlaceConsumableTile(engine::GameObject* parent, std::shared_ptr<ConsumableItemInstance> stack) {
  engine::GameObject* tile = engine::Instantiate(MakeConsumableTile, parent);
  auto* script = tile->GetComponent<ConsumableItemScript>();
  script->item = std::move(stack);
  return script;
}
