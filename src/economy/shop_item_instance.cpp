#include "economy/shop_item_instance.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/saturating.h"
#include "battle/modes/event_info_class.h"
#include "core/player_script.h"
#include "economy/mission_script.h"
#include "heroes/card_character.h"
#include "heroes/consumable_item.h"
#include "heroes/item.h"

ShopItem::ShopItem(std::string itemName_, std::shared_ptr<const engine::Sprite> artwork_, std::string description_)
    : itemName(std::move(itemName_)), artwork(std::move(artwork_)), description(std::move(description_)) {}

std::shared_ptr<ShopItem> ShopItem::FromJson(const nlohmann::json& json, const std::string& name) {
  if (!json.is_object()) return nullptr;
  auto item = std::make_shared<ShopItem>();
  item->itemName = name;
  if (auto it = json.find("artwork"); it != json.end() && it->is_string())
    item->artwork = engine::Resources::LoadSprite(it->get<std::string>());
  if (auto it = json.find("description"); it != json.end() && it->is_string())
    item->description = it->get<std::string>();
  return item;
}

ShopItemInstance::ShopItemInstance(const std::string& shopItemName, int count_, int cost_, int buyLimit_,
                                   Currency currencyType_, std::string connectedEventName_,
                                   std::string secondaryItemName_)
    : count(count_),
      buyLimit(buyLimit_),
      currentlyAvailable(buyLimit_),
      cost(cost_),
      currencyType(currencyType_),
      secondaryItemName(std::move(secondaryItemName_)),
      connectedEventName(std::move(connectedEventName_)) {
  LinkTemplates(shopItemName, true);
}

void ShopItemInstance::UpdateTemplate() { LinkTemplates(itemName, false); }

void ShopItemInstance::LinkTemplates(const std::string& name, bool copyName) {
  // Names may come from a save: the resource index only ever yields an existing asset.
  shopItemTemplate = engine::Resources::Load<ShopItem>("ShopItems/" + name);
  consumableItemTemplate = nullptr;
  if (shopItemTemplate) {
    if (copyName) itemName = shopItemTemplate->itemName;
  } else {
    consumableItemTemplate = engine::Resources::Load<ConsumableItem>("ConsumableItems/" + name);
    if (consumableItemTemplate && copyName) itemName = consumableItemTemplate->itemName;
  }
  shopItemArtwork = GetArtwork();
  if (!shopItemArtwork) GetHeroShardArtwork();
}

std::shared_ptr<const engine::Sprite> ShopItemInstance::GetArtwork() const {
  if (itemName == Constants::specificItem) {
    auto item = engine::Resources::Load<Item>("InventoryItems/" + secondaryItemName);
    return item ? item->itemImage : nullptr;
  }
  if (!consumableItemTemplate) return shopItemTemplate ? shopItemTemplate->artwork : nullptr;
  return consumableItemTemplate->itemImage;
}

void ShopItemInstance::GetHeroShardArtwork() {
  if (shopItemArtwork || itemName != Constants::HeroStarShard) return;
  if (auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + secondaryItemName))
    shopItemArtwork = hero->artwork;
}

// ---- purchase rules ----

std::optional<int> ShopItemInstance::PayingBalance() const {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return std::nullopt;
  if (!connectedEventName.empty()) {
    for (const auto& event : player->currentlyActiveEventList)
      if (event && event->name == connectedEventName) return event->eventTokens;
    return std::nullopt;
  }
  switch (currencyType) {
    case Currency::Gold: return player->gold;
    case Currency::ArenaTokens: return player->arenaTokens;
    case Currency::Gem: return player->diamonds;
    default: return std::nullopt;
  }
}

bool ShopItemInstance::CanBuyItem(int buyCount) const {
  const std::optional<int> balance = PayingBalance();
  // In 64 bits: a large count times the price must not wrap round into a pass.
  return balance && std::int64_t{*balance} >= std::int64_t{buyCount} * cost;
}

int ShopItemInstance::MaximumCanAfford() const {
  const std::optional<int> balance = PayingBalance();
  if (!balance || cost <= 0) return 0;
  return std::max(0, std::min(*balance / cost, currentlyAvailable));
}

bool ShopItemInstance::CanReceive(int buyCount) const {
  const PlayerScript* player = PlayerScript::Instance.get();
  return player && player->CanClaim(itemName, saturating::Clamp(std::int64_t{buyCount} * count));
}

int ShopItemInstance::MaximumCanBuy() const {
  // The balances take every amount up to their ceiling: the largest count of purchases under it, by halving.
  int low = 0;
  int high = MaximumCanAfford();
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (CanReceive(mid))
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

bool ShopItemInstance::BuyItem(int buyCount) {
  // The count is held to what is left here, not only by the tile and the picker, so the remainder never
  // drops below 0 and a refused count never counts for the missions.
  if (buyCount < 1 || buyCount > currentlyAvailable) return false;
  // An offer of nothing would take the price for nothing (a negative one would even take the good); a price
  // below 1 would give the good away, or pay the player for taking it.
  if (count < 1 || cost < 1) return false;
  if (!CanBuyItem(buyCount)) return false;
  // Refused before anything is granted or spent: a full purse would lose the excess and the price with it.
  if (!CanReceive(buyCount)) return false;
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player->ReceiveItem(this, buyCount)) return false;
  player->RemoveCurrency(currencyType, buyCount * cost,
                         "Bought item: " + itemName + " " + secondaryItemName +
                             " buyCount = " + std::to_string(buyCount),
                         connectedEventName);
  if (currencyType == Currency::Gold) MissionScript::AddMissionProgress(Constants::buyItemFromGoldShop, 1);
  currentlyAvailable -= buyCount;
  PlayerScript::SavePlayer();
  return true;
}
