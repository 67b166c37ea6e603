// The player state's fields and its reward API: granting by key, consumable stacks, counting, spending, flags,
// star records, battle checks and saving.
#include "core/player_script.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/reward_keys.h"
#include "base/saturating.h"
#include "battle/modes/event_info_class.h"
#include "content/reward_item.h"
#include "core/game_manager_script.h"
#include "core/level_charts.h"
#include "core/save_system.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/nrbf/nrbf.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item_manager.h"

engine::Ref<PlayerScript> PlayerScript::Instance;
std::string PlayerScript::debugHelperString = "";
std::function<std::pair<std::string, int>()> PlayerScript::SelectedBattleForEntry;

namespace {

constexpr int kMaxClaimableStamina = 9999;
constexpr int kGoldCeiling = 10'000'000;  // gold stays below this

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

PlayerScript* Player() { return PlayerScript::Instance.get(); }

// What one hero and one item add to the save at most, as its reader counts them against its limits: a hero
// writes 8 records and about 950 bytes of text (mostly its 27 member names, which the reader copies for every
// hero), an item with all four sub-stats 23 records and about 2,100 bytes. Rounded up for longer names.
struct SavedCost {
  std::size_t records;
  std::size_t textBytes;
};
constexpr SavedCost kHeroCost{10, 1'200};
constexpr SavedCost kItemCost{30, 3'000};

// Whether the save still loads with `heroes` and `items` more. The roster and the inventory may fill half of the
// reader's record and text limits; the other half is the margin for the rest of the account (missions, inbox,
// shops, the season: about 500 records and 40 KB when played). With the game's limits that is some 28,000 heroes
// or 11,000 items, two hundred times a full roster, where a save is refused only past 100,000 heroes; array
// elements (one or two a hero, five or six an item) stay further still below theirs.
bool SaveHolds(const PlayerScript& p, std::size_t heroes, std::size_t items) {
  const engine::nrbf::ReadOptions limits = SaveSystem::ReaderLimits();
  heroes += p.CharacterCards.size();
  items += p.InventoryItems.size();
  return heroes * kHeroCost.records + items * kItemCost.records <= limits.max_records / 2 &&
         heroes * kHeroCost.textBytes + items * kItemCost.textBytes <= limits.max_string_bytes / 2;
}

}  // namespace

PlayerScript::PlayerScript() {
  // The slot cap first, then the player chart, then the hero chart, then the content tables.
  MaximumCharacterSlots = level_charts::kMaximumCharacterSlots;
  PlayerXPChart = level_charts::BuildPlayerXPChart();
  CardXPChart = level_charts::BuildCardXPChart();
  BuildContentTables();
  summonPities = std::make_shared<::SummonPities>();
  // The component's configured start: a level-1 player with full stamina and an empty star list.
  nextLevelXP = PlayerXPChart[1];
  maxStamina = 100 + 5 * level + missionStamina;
  stamina = maxStamina;
  stageStarsList.assign(71, 0);
}

PlayerScript::~PlayerScript() = default;

// ---- granting ----

bool PlayerScript::ReceiveItem(const std::string& itemName, int count, const std::string& source,
                               const std::string& secondaryItemName) {
  // Heroes and items are a saved record each: a grant the save could not load again is refused before anything
  // is granted, so the caller keeps its claim or price instead of every later save failing.
  const bool heroes = reward_keys::IsHeroReward(itemName);
  const bool items = reward_keys::IsItemReward(itemName);
  if ((heroes || items) && count > 0 &&
      !SaveHolds(*this, heroes ? static_cast<std::size_t>(count) : 0, items ? static_cast<std::size_t>(count) : 0)) {
    engine::LogError("Not granted: ", count, " ", itemName, " from ", source, " would not fit in the save beside ",
                     CharacterCards.size(), " heroes and ", InventoryItems.size(), " items");
    return false;
  }
  if (itemName == Constants::GOLD) {
    saturating::AddTo(gold, count);
    if (source == "battle") MissionScript::AddMissionProgress(Constants::goldEarned, count, 0);
    return true;
  }
  if (itemName == Constants::GEMS) {
    saturating::AddTo(diamonds, count);
    return true;
  }
  if (itemName == Constants::STAMINA) {
    saturating::AddTo(stamina, count);
    return true;
  }
  if (itemName == Constants::ARENA_TOKENS) {
    saturating::AddTo(currentArenaPoints, count);
    if (count > 0) saturating::AddTo(arenaTokens, count);
    return true;
  }
  if (itemName == Constants::CHARACTER && !secondaryItemName.empty()) {
    auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + secondaryItemName);
    if (!hero) return false;
    for (int i = 0; i < count; ++i) {
      auto card = std::make_shared<CharacterCardInstance>(hero);
      CharacterCards.push_back(card);
      if (acquiredHeroes.insert(card->cardName)) newStuffInHeroAlbum = true;
    }
    return true;
  }
  if (reward_keys::IsFodder(itemName)) {
    auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + itemName);
    if (!hero) {
      // Never hand out blank heroes: a missing fodder template is an asset fault, and the caller keeps its price.
      engine::LogError("Hero template CardCharacters/", itemName, " is missing; nothing granted");
      return false;
    }
    for (int i = 0; i < count; ++i) CharacterCards.push_back(std::make_shared<CharacterCardInstance>(hero));
    return true;
  }
  if (const std::optional<ItemRarity> rarity = reward_keys::RandomItemRarity(itemName)) {
    for (int i = 0; i < count; ++i)
      if (auto item = ItemManager::GenerateRandomItem(*rarity)) InventoryItems.push_back(std::move(item));
    return true;
  }
  if (itemName == Constants::specificItem) {
    for (int i = 0; i < count; ++i)
      if (auto item = ItemManager::GenerateSpecificItem(secondaryItemName, false))
        InventoryItems.push_back(std::move(item));
    return true;
  }
  if (IsConsumable(itemName)) {
    const std::string stackKey =
        itemName == Constants::HeroStarShard ? Constants::HeroStarShardPrefix + secondaryItemName : itemName;
    AddConsumableItem(stackKey, count, secondaryItemName);
    return true;
  }
  return false;
}

void PlayerScript::ReceiveItem(const RewardItemInstance* reward) {
  if (!reward) return;
  ReceiveItem(reward->itemName, reward->count, "battle", reward->secondaryRewardName);
}

void PlayerScript::ReceiveItem(std::shared_ptr<InventoryItemInstance> reward) {
  if (!reward) return;
  if (!SaveHolds(*this, 0, 1)) {
    engine::LogError("Not granted: the item ", reward->itemName, " would not fit in the save beside ",
                     CharacterCards.size(), " heroes and ", InventoryItems.size(), " items");
    return;
  }
  InventoryItems.push_back(std::move(reward));
}

bool PlayerScript::ReceiveItem(const ShopItemInstance* shopItem, int buyCount) {
  if (!shopItem) return false;
  return ReceiveItem(shopItem->itemName, saturating::Clamp(std::int64_t{shopItem->count} * buyCount), "shop",
                     shopItem->secondaryItemName);
}

// ---- consumables ----

bool PlayerScript::IsConsumable(const std::string& itemName) {
  static const std::array<const std::string*, 20> kKeys = {
      &Constants::ArenaTicket,
      &Constants::MagicMineTicket,
      &Constants::RareFireMagicCrystal,
      &Constants::RareWaterMagicCrystal,
      &Constants::RareEarthMagicCrystal,
      &Constants::RareDarkMagicCrystal,
      &Constants::RareLightMagicCrystal,
      &Constants::EpicFireMagicCrystal,
      &Constants::EpicWaterMagicCrystal,
      &Constants::EpicEarthMagicCrystal,
      &Constants::EpicDarkMagicCrystal,
      &Constants::EpicLightMagicCrystal,
      &Constants::LegendaryFireMagicCrystal,
      &Constants::LegendaryWaterMagicCrystal,
      &Constants::LegendaryEarthMagicCrystal,
      &Constants::LegendaryDarkMagicCrystal,
      &Constants::LegendaryLightMagicCrystal,
      &Constants::DarkLightToken,
      &Constants::DarkLightSelectionToken,
      &Constants::HeroStarShard,
  };
  for (const std::string* key : kKeys)
    if (*key == itemName) return true;
  return false;
}

void PlayerScript::AddConsumableItem(const std::string& dictKey, int count, const std::string& secondaryItemName) {
  PlayerScript* p = Player();
  if (!p) return;
  if (auto* stack = p->ConsumableItems.get(dictKey); stack && *stack) {
    saturating::AddTo((*stack)->count, count);
    return;
  }
  const std::string templatePath = StartsWith(dictKey, Constants::HeroStarShard)
                                       ? "ConsumableItems/" + Constants::HeroStarShard
                                       : "ConsumableItems/" + dictKey;
  auto item = engine::Resources::Load<ConsumableItem>(templatePath);
  if (!item) {
    engine::LogError("No consumable template ", templatePath, " for the stack \"", dictKey, "\"; nothing added");
    return;
  }
  p->ConsumableItems.set(dictKey, std::make_shared<ConsumableItemInstance>(item, count, secondaryItemName));
}

int PlayerScript::GetConsumableCount(const std::string& dictKey, const std::string& secondaryItemName) {
  PlayerScript* p = Player();
  if (!p) return 0;
  if (auto* stack = p->ConsumableItems.get(dictKey); stack && *stack) return (*stack)->count;
  if (StartsWith(dictKey, Constants::HeroStarShard) && !secondaryItemName.empty()) {
    if (auto* stack = p->ConsumableItems.get(dictKey + " - " + secondaryItemName); stack && *stack)
      return (*stack)->count;
  }
  return 0;
}

std::shared_ptr<ConsumableItemInstance> PlayerScript::GetConsumableItem(const std::string& dictKey) {
  PlayerScript* p = Player();
  if (!p) return nullptr;
  auto* stack = p->ConsumableItems.get(dictKey);
  return stack ? *stack : nullptr;
}

bool PlayerScript::RemoveConsumableItem(const std::string& dictKey, int count, const std::string& removeReason) {
  PlayerScript* p = Player();
  if (!p) return false;
  auto* slot = p->ConsumableItems.get(dictKey);
  if (!slot || !*slot) return false;
  auto stack = *slot;
  stack->count -= count;
  GameManagerScript::LogMessage("Used consumable item for: " + removeReason + " amount: " + std::to_string(count) +
                                " after usage: " + std::to_string(stack->count));
  if (stack->count < 0)
    engine::LogDebug("Something weird happened in consumable items, count was below 0", dictKey);
  if (stack->count <= 0) p->ConsumableItems.erase(dictKey);
  return true;
}

// ---- counting and spending ----

int PlayerScript::GetItemCount(const std::string& itemName, const std::string& secondaryItemName) {
  PlayerScript* p = Player();
  if (!p) return 0;
  if (itemName == Constants::GOLD) return p->gold;
  if (itemName == Constants::GEMS) return p->diamonds;
  if (itemName == Constants::STAMINA) return p->stamina;
  if (itemName == Constants::ARENA_TOKENS) return p->currentArenaPoints;
  if (reward_keys::IsFodder(itemName)) {
    int n = 0;
    for (const auto& card : p->CharacterCards)
      if (card && card->cardName == itemName) ++n;
    return n;
  }
  if (itemName == Constants::HeroStarShard) return GetConsumableCount(Constants::HeroStarShard, secondaryItemName);
  if (IsConsumable(itemName)) return GetConsumableCount(itemName, "");
  return 0;
}

void PlayerScript::RemoveCurrency(Currency currencyType, int cost, const std::string& removeReason,
                                  const std::string& connectedEventName) {
  if (!connectedEventName.empty()) {
    for (const auto& event : currentlyActiveEventList) {
      if (event && event->name == connectedEventName) {
        event->eventTokens -= cost;
        return;
      }
    }
  }
  switch (currencyType) {
    case Currency::Gold:
      gold -= cost;
      break;
    case Currency::ArenaTokens:
      arenaTokens -= cost;
      break;
    case Currency::Gem:
      diamonds -= cost;
      GameManagerScript::LogMessage("Used gem currency for: " + removeReason + " amount: " + std::to_string(cost) +
                                    " gems after usage: " + std::to_string(diamonds));
      break;
    default:
      break;
  }
}

bool PlayerScript::CanClaim(const std::string& rewardName, int count) const {
  // Summed in 64 bits so a huge count cannot wrap round into a pass.
  if (rewardName == Constants::STAMINA && std::int64_t{stamina} + count > kMaxClaimableStamina) return false;
  if (rewardName == Constants::GOLD && std::int64_t{gold} + count >= kGoldCeiling) return false;
  return true;
}

bool PlayerScript::RemoveMagicMineEntry(int amount) {
  if (magicMineEntries < amount) return false;
  magicMineEntries -= amount;
  SavePlayer();
  return true;
}

bool PlayerScript::RemoveArenaTicket(int amount) {
  if (arenaTickets < amount) return false;
  arenaTickets -= amount;
  SavePlayer();
  return true;
}

// ---- flags, records and stars ----

bool PlayerScript::GetVariousBool(const std::string& dictKey) {
  PlayerScript* p = Player();
  if (!p) return false;
  const bool* flag = p->variousBoolDictionary.get(dictKey);
  return flag && *flag;
}

void PlayerScript::SetVariousBool(const std::string& dictKey, bool valueX) {
  if (PlayerScript* p = Player()) p->variousBoolDictionary.set(dictKey, valueX);
}

void PlayerScript::AddShoppingData(const std::string& boughtProduct) {
  shoppingDataList.push_back(boughtProduct);
  shoppingDataListToSend.push_back(boughtProduct);
}

int PlayerScript::GetStarShardClears(const std::string& dictKey) {
  PlayerScript* p = Player();
  if (!p) return 0;
  const int* clears = p->starShardClears.get(dictKey);
  return clears ? *clears : 0;
}

void PlayerScript::AddStarShardClears(const std::string& dictKey, int clearedCount) {
  if (PlayerScript* p = Player()) p->starShardClears[dictKey] += clearedCount;
}

int PlayerScript::GetSpecialStars(const std::string& dictKey) {
  PlayerScript* p = Player();
  if (!p) return 0;
  const int* stars = p->specialStarsDict.get(dictKey);
  return stars ? *stars : 0;
}

void PlayerScript::SetSpecialStars(const std::string& dictKey, int newStars) {
  if (PlayerScript* p = Player()) p->specialStarsDict.set(dictKey, newStars);
}

int PlayerScript::GetStageStars(int stageNumber) {
  PlayerScript* p = Player();
  if (!p || stageNumber < 0 || static_cast<std::size_t>(stageNumber) >= p->stageStarsList.size()) return 0;
  return p->stageStarsList[static_cast<std::size_t>(stageNumber)];
}

// ---- battle helpers ----

bool PlayerScript::CanEnterBattle(const std::string& stageType, const std::string& starShardClearName,
                                  int selectedStage) const {
  if (stageType == Constants::StoryStage || stageType == Constants::EventStage) return stamina > 5;
  if (stageType == Constants::MagicMineStage) return magicMineEntries > 0;
  if (stageType == Constants::GoldStage) return dailyGoldStageClears > 0;
  if (stageType == Constants::XPStage) return dailyXPStageClears > 0;
  if (stageType == Constants::StarShardStage) {
    const int* clears = starShardClears.get(starShardClearName);
    return starShardEntries > 0 && (clears ? *clears : 0) < 2;
  }
  if (stageType == Constants::BattleTowerStage) return currentTowerStage == selectedStage;
  return false;
}

bool PlayerScript::CanEnterBattle(const std::string& stageType) const {
  if (!SelectedBattleForEntry &&
      (stageType == Constants::StarShardStage || stageType == Constants::BattleTowerStage))
    return false;
  const auto [starShardClearName, stage] =
      SelectedBattleForEntry ? SelectedBattleForEntry() : std::pair<std::string, int>{};
  return CanEnterBattle(stageType, starShardClearName, stage);
}

float PlayerScript::GetElementModifier(ElementType defenderElement, ElementType attackerElement) {
  auto beats = [](ElementType attacker, ElementType defender) {
    switch (attacker) {
      case ElementType::Water: return defender == ElementType::Fire;
      case ElementType::Earth: return defender == ElementType::Water;
      case ElementType::Fire: return defender == ElementType::Earth;
      case ElementType::Dark: return defender == ElementType::Light;
      case ElementType::Light: return defender == ElementType::Dark;
      default: return false;
    }
  };
  return beats(attackerElement, defenderElement) ? 1.3f : 1.0f;
}

int PlayerScript::GetXPBonusOfCharacter(int rarity, const std::string& cardName) {
  if (cardName == Constants::SILVER_CHAR) return 100;
  if (cardName == Constants::GOLD_CHAR) return 250;
  if (cardName == Constants::RAINBOW_CHAR) return 500;
  switch (rarity) {
    case 2: return 15;
    case 3: return 50;
    case 4: return 100;
    case 5: return 200;
    default: return 10;
  }
}

void PlayerScript::RemoveCharacterCard(CharacterCardInstance* characterCardIns) {
  if (!characterCardIns) return;
  for (auto* slot : {&characterCardIns->equipedWeapon, &characterCardIns->equipedArmor,
                     &characterCardIns->equipedHelmet, &characterCardIns->equipedBoots}) {
    if (*slot && !(*slot)->itemName.empty()) (*slot)->UnequipItem();
  }
  auto same = [characterCardIns](const std::shared_ptr<CharacterCardInstance>& c) {
    return c.get() == characterCardIns;
  };
  // The party never keeps a hero the player no longer owns. The flag goes first: the lists may hold the last
  // references to the record.
  characterCardIns->isInStoryParty = false;
  std::erase_if(PartyCards, same);
  std::erase_if(CharacterCards, same);
}

// ---- saving ----

bool PlayerScript::SavePlayer() {
  PlayerScript* p = Player();
  if (!p) {
    engine::LogError("Nothing saved: there is no player state");
    return false;
  }
  return SaveSystem::SavePlayer(*p);
}
