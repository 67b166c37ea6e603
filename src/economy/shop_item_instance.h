#pragma once
// One shop offer (a good, the amount one purchase gives, a price, a buy limit and what is left of it), and the
// shop template of a good that has no consumable template.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "base/constants.h"
#include "engine/resources.h"

class ConsumableItem;

// The template of a good: the asset "ShopItems/" + the good's reward key.
class ShopItem {
 public:
  ShopItem() = default;
  ShopItem(std::string itemName, std::shared_ptr<const engine::Sprite> artwork, std::string description);

  std::string itemName;  // equals the asset's own name
  std::shared_ptr<const engine::Sprite> artwork;
  std::string description;

  // Asset form: {"artwork": sprite path, "description": text}; the item name is the asset's name.
  static std::shared_ptr<ShopItem> FromJson(const nlohmann::json& json, const std::string& name);
};

class ShopItemInstance {
 public:
  ShopItemInstance() = default;
  // Looks up "ShopItems/" + shopItemName, else "ConsumableItems/" + shopItemName, and takes the good's key from
  // the template it finds (none found: the key stays "" and the offer grants nothing). Then the picture, and
  // currentlyAvailable = buyLimit.
  ShopItemInstance(const std::string& shopItemName, int count, int cost, int buyLimit, Currency currencyType,
                   std::string connectedEventName, std::string secondaryItemName);

  // Not saved; rebuilt by UpdateTemplate after a load.
  std::shared_ptr<const ShopItem> shopItemTemplate;
  std::shared_ptr<const ConsumableItem> consumableItemTemplate;
  std::shared_ptr<const engine::Sprite> shopItemArtwork;

  int count = 0;
  int buyLimit = 0;
  int currentlyAvailable = 0;
  int cost = 0;
  Currency currencyType = Currency::Normal;
  std::string itemName;
  std::string secondaryItemName;
  std::string connectedEventName;

  // After a load: the templates again from the saved itemName, then the picture.
  void UpdateTemplate();
  // The picture by the artwork rule: the equipment template's for "SpecificItem", else the shop template's when
  // there is no consumable template, else the consumable template's.
  std::shared_ptr<const engine::Sprite> GetArtwork() const;
  // When there is still no picture and the good is "HeroStarShard": the hero's card art.
  void GetHeroShardArtwork();

  // ---- purchase rules ----
  // What pays for the offer: the tokens of the active event it is linked to (none when that event is not
  // active), else gold, arena tokens or gems by its currency (none for any other currency).
  std::optional<int> PayingBalance() const;
  // Whether the paying balance covers buyCount purchases; the purchases left are not looked at.
  bool CanBuyItem(int buyCount) const;
  // How many purchases can be made now: the balance's worth, at most the purchases left; 0 without a balance.
  int MaximumCanAfford() const;
  // Whether the player's balances can take what buyCount purchases give (PlayerScript::CanClaim: gold and
  // stamina have ceilings).
  bool CanReceive(int buyCount) const;
  // The amount picker's upper bound: what can be afforded, and no more than the balances can take.
  int MaximumCanBuy() const;
  // buyCount purchases at once: grant, spend, one gold-shop mission step for a gold price, fewer left, save.
  // False and nothing changed for a count outside 1..currentlyAvailable, an offer of a count or a price below 1, a
  // balance too small, a grant the balances cannot take, or a good the grant does not know.
  bool BuyItem(int buyCount);

 private:
  void LinkTemplates(const std::string& name, bool copyName);
};
