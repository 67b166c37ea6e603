#pragma once
// The one player-state object: every currency, owned hero, item, consumable, shop stock, mission, event, inbox
// entry, flag and setting of the account lives in its public fields, which the rest of the game reads and changes
// directly. Beside the fields it is the shared reward API: grant by key name, spend, count, consumable stacks,
// named flags, star records, battle entry checks, player level and stamina, and save.
//
// Records are held by shared_ptr: screens keep references into the lists, and a hero in PartyCards or an item in
// a hero's slot is the very object of CharacterCards / InventoryItems (identity matters, and the save keeps it).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/combat_types.h"
#include "base/constants.h"
#include "engine/datetime.h"
#include "engine/guid.h"
#include "engine/object.h"

class BattlePass;
class CharacterCardInstance;
class ConsumableItemInstance;
class EventInfoClass;
class InboxItem;
class InventoryItemInstance;
class Mission;
class PlayerData;
class RewardItemInstance;
class ShopItemInstance;
class SummonBannerInfo;
class SummonPities;

// A string-keyed map that keeps its entries in the order they were added (screens list the consumable stacks "in
// the collection's order", and the save writes them that way). Lookups go through a hash index.
template <class T>
class StringMap {
 public:
  using value_type = std::pair<std::string, T>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  iterator find(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  bool contains(const std::string& key) const { return index_.count(key) != 0; }
  std::size_t count(const std::string& key) const { return index_.count(key); }

  // The value under key, added (value-initialised) at the end when absent.
  T& operator[](const std::string& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, T{});
    return entries_.back().second;
  }
  // Adds or overwrites.
  void set(const std::string& key, T value) { (*this)[key] = std::move(value); }
  // Null when absent.
  T* get(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const T* get(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // True when something was removed; the others keep their order.
  bool erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& [k, i] : index_)
      if (i > pos) --i;
    return true;
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

// A set of strings in the order they were added.
class StringSet {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool contains(const std::string& s) const { return map_.contains(s); }
  std::size_t count(const std::string& s) const { return map_.count(s); }
  // True when the text was new.
  bool insert(const std::string& s) {
    if (map_.contains(s)) return false;
    map_[s] = true;
    items_.push_back(s);
    return true;
  }
  void clear() {
    items_.clear();
    map_.clear();
  }

 private:
  std::vector<std::string> items_;
  StringMap<bool> map_;
};

using CharacterCardList = std::vector<std::shared_ptr<CharacterCardInstance>>;
using InventoryItemList = std::vector<std::shared_ptr<InventoryItemInstance>>;
using ShopItemList = std::vector<std::shared_ptr<ShopItemInstance>>;
using MissionList = std::vector<std::shared_ptr<Mission>>;
using InboxItemList = std::vector<std::shared_ptr<InboxItem>>;
using EventInfoList = std::vector<std::shared_ptr<EventInfoClass>>;

class PlayerScript : public engine::Component {
 public:
  enum class AccountStatus : int { None = 0, OpenBetaAccount = 1, PreRelease = 2, Release1Account = 3 };

  // Builds the hero slot cap, the level charts and then the content tables, the way every copy of the component
  // does when it is made.
  PlayerScript();
  ~PlayerScript() override;

  // ---- fields, in declaration order ----
  static engine::Ref<PlayerScript> Instance;
  static std::string debugHelperString;
  engine::Ref<engine::GameObject> DailyLoginPopup;
  bool showDailyLoginPopup = false;
  engine::Guid playerID;
  engine::DateTime accountCreationDate;
  AccountStatus accountStatus = AccountStatus::None;
  CharacterCardList CharacterCards;
  CharacterCardList PartyCards;
  InventoryItemList InventoryItems;
  StringMap<std::shared_ptr<ConsumableItemInstance>> ConsumableItems;
  StringMap<bool> variousBoolDictionary;
  ShopItemList GoldShopItems;
  ShopItemList ArenaShopItems;
  ShopItemList GemShopItems;
  bool arenaWeekFinished = false;
  bool arenaDayFinished = false;
  int arenaTokens = 0;
  int currentArenaPoints = 0;
  int arenaTickets = 0;
  int arenaWins = 0;
  int arenaDefeats = 0;
  int arenaConsecutiveWins = 0;
  int MaximumCharacterSlots = 0;  // set by the constructor
  int level = 1;
  int currentXP = 0;
  int nextLevelXP = 0;
  int diamonds = 0;
  int diamondsSpentDuringRechargeEvent = 0;
  int gold = 0;
  int stamina = 0;
  int maxStamina = 0;
  int missionStamina = 0;
  int dailyStaminaAds = 0;
  int highestClearedStage = 0;
  bool skipOldStory = false;
  int currentTowerStage = 1;
  std::vector<int> stageStarsList;
  StringMap<int> specialStarsDict;
  int displayXPNextForBar = 0;
  int displaycurrentXPForBar = 0;
  int displayXPpercentage = 0;
  engine::DateTime lastStaminaIncrease;
  engine::DateTime nextStaminaIncrease;
  bool hasNextStaminaIncrease = false;
  std::string playerName;
  bool EulaAccepted = false;
  bool ScuffedWarningAccepted = false;
  int tutorialLevel = 0;
  bool tutorialFinished = false;
  int previousMaxHeroLevel = Constants::CURRENT_HERO_MAX_LEVEL;
  StringSet acquiredHeroes;
  bool newStuffInHeroAlbum = false;

 private:
  std::vector<int> PlayerXPChart;

 public:
  bool autoBattleOn = false;
  std::vector<int> CardXPChart;
  EventInfoList eventInfoList;
  std::vector<std::shared_ptr<SummonBannerInfo>> darkLightSummonBannerList;
  std::vector<std::shared_ptr<BattlePass>> battlePassList;
  std::shared_ptr<BattlePass> currentlyActiveBattlePass;  // none when no season runs
  EventInfoList currentlyActiveEventList;
  int dailyGoldStageClears = 0;
  int dailyXPStageClears = 0;
  int magicMineEntries = 0;
  int starShardEntries = 0;
  StringMap<int> starShardClears;
  engine::DateTime dailyMissionSetDate;
  engine::DateTime weeklyMissionSetDate;
  engine::DateTime monthlyRewardsEndDate;
  int monthlyLoginDays = 0;
  bool dailyTotalClaimed = false;
  bool weeklyTotalClaimed = false;
  MissionList dailyMissionList;
  MissionList weeklyMissionList;
  MissionList campaignMissionList;
  MissionList challengeMissionList;
  InboxItemList inboxItemList;
  InboxItemList internalInboxToDeliverList;
  std::vector<std::string> shoppingDataList;
  std::vector<std::string> shoppingDataListToSend;
  int inventorySlotsCount = 50;
  int characterSlotsCount = 50;
  engine::DateTime offlineTimeTrack;
  bool onlineTimeAcquired = false;

 private:
  // Never null. Inside this class the property below hides the type's name: write ::SummonPities for the type.
  std::shared_ptr<::SummonPities> summonPities;

 public:
  float timeElapsed = 0.0f;
  std::string heroSorting = "level";
  bool heroSortAscending = false;
  float mainVolume = 1.0f;
  std::vector<std::pair<std::string, int>> monthlyLoginRewardList;
  bool dirty = false;

  // ---- properties ----
  // The pity record (the object itself is changed by the summon rules).
  const std::shared_ptr<::SummonPities>& SummonPities() const { return summonPities; }
  int MissionStamina() const { return missionStamina; }
  // Assigning adds: below 200 it becomes missionStamina + increment, then it is capped at 200; maxStamina
  // follows. Stamina itself is not touched.
  void MissionStamina(int increment);

  // ---- granting ----
  // Grants count of the reward named itemName; source names the path ("battle", "shop", "BattlePass", "Inbox",
  // "Mission"). True when the key was understood. No slot limit is checked here; heroes or items that would take
  // the save past what its reader loads are refused (false, logged, nothing granted).
  bool ReceiveItem(const std::string& itemName, int count, const std::string& source,
                   const std::string& secondaryItemName = "");
  // A battle reward: its itemName, count, source "battle" and secondaryRewardName. Nothing for none.
  void ReceiveItem(const RewardItemInstance* reward);
  // Appends the item to InventoryItems; nothing for none, nor (logged) for one the save could not hold.
  void ReceiveItem(std::shared_ptr<InventoryItemInstance> reward);
  // buyCount purchases of an offer: count x buyCount of its good, source "shop". False for none.
  bool ReceiveItem(const ShopItemInstance* shopItem, int buyCount);

  // ---- consumables ----
  // True exactly for the 20 consumable keys.
  static bool IsConsumable(const std::string& itemName);
  // Adds to the stack under dictKey, or makes it from its template ("ConsumableItems/HeroStarShard" for every
  // key starting with "HeroStarShard"). A key without a template makes no stack (logged).
  static void AddConsumableItem(const std::string& dictKey, int count, const std::string& secondaryItemName);
  // The count under dictKey; for a "HeroStarShard..." key with a hero name also under dictKey + " - " + name.
  static int GetConsumableCount(const std::string& dictKey, const std::string& secondaryItemName = "");
  static std::shared_ptr<ConsumableItemInstance> GetConsumableItem(const std::string& dictKey);
  // Subtracts without checking; a stack at 0 or below is removed. False when there is no stack.
  static bool RemoveConsumableItem(const std::string& dictKey, int count, const std::string& removeReason);

  // ---- counting and spending ----
  static int GetItemCount(const std::string& itemName, const std::string& secondaryItemName = "");
  // Takes cost from the active event named connectedEventName when there is one, else from the currency
  // (Gold, ArenaTokens, Gem; others: nothing). Never checks the balance: callers check first.
  void RemoveCurrency(Currency currencyType, int cost, const std::string& removeReason,
                      const std::string& connectedEventName = "");
  // False when the grant would pass the greatest stamina (9,999) or gold (9,999,999).
  bool CanClaim(const std::string& rewardName, int count) const;
  // False (and nothing spent) when fewer are left; else spend and save.
  bool RemoveMagicMineEntry(int amount);
  bool RemoveArenaTicket(int amount);

  // ---- flags, records and stars ----
  static bool GetVariousBool(const std::string& dictKey);
  static void SetVariousBool(const std::string& dictKey, bool valueX);
  void AddShoppingData(const std::string& boughtProduct);
  static int GetStarShardClears(const std::string& dictKey);
  static void AddStarShardClears(const std::string& dictKey, int clearedCount);
  static int GetSpecialStars(const std::string& dictKey);
  static void SetSpecialStars(const std::string& dictKey, int newStars);
  static int GetStageStars(int stageNumber);

  // ---- battle helpers ----
  // Whether a battle of that stage type may be entered now; the star-shard key and the tower stage come from
  // the selected-battle carrier through SelectedBattleForEntry.
  bool CanEnterBattle(const std::string& stageType) const;
  // The selected-battle carrier's star-shard clear key and stage number, installed by the carrier of the battle
  // subsystem. While none is installed the star-shard and battle-tower checks answer no.
  static std::function<std::pair<std::string, int>()> SelectedBattleForEntry;
  // The same rule with the carrier's star-shard key and stage number given.
  bool CanEnterBattle(const std::string& stageType, const std::string& starShardClearName, int selectedStage) const;
  // 1.3 when the attacker's element beats the defender's, else 1.0.
  static float GetElementModifier(ElementType defenderElement, ElementType attackerElement);
  // The hero XP a consumed hero gives.
  static int GetXPBonusOfCharacter(int rarity, const std::string& cardName);
  // Takes the hero out of the roster and the party (clearing its party flag) and takes its gear off.
  void RemoveCharacterCard(CharacterCardInstance* characterCardIns);

  // ---- player level, XP and stamina ----
  void AddXP(int playerXP);
  void RefreshDisplayXP();
  void MaxStaminaRefresh();
  // False and no change when stamina is below amount; otherwise spend, start the regain interval when it is
  // needed and not running, save, true.
  bool RemoveStamina(int amount);
  // Credits the stamina regained since lastStaminaIncrease (device clock) and restarts or stops the interval.
  void StaminaRegain();
  // The per-frame check: regain when an interval runs and its end has passed. Called by the frame handler.
  void StaminaTick();

  // ---- saving ----
  // Writes Instance (whatever object it is called on) to the save file. False when it could not be written
  // (logged; the old file stays).
  static bool SavePlayer();

  // ---- account lifecycle, clock and rollovers (player_script_account.cpp, player_script_clock.cpp) ----
  // A scene copy wakes (the title scene's copy is set up by the title screen): it shows the daily-login popup
  // when one is due, then becomes the singleton or gives way to it.
  void Awake() override;
  // Each frame: the running network clock, then the stamina tick.
  void Update(float dt) override;
  // Makes this object the singleton (loading the save or starting a new account), or saves a pending change of
  // the existing singleton and removes this copy.
  void InitializePlayerScriptInstance();
  // What every scene copy does to set itself up (the title's through its screen, the others as they wake): the
  // above, then the XP bar figures of the account it now holds.
  void SetUpSceneCopy();
  // Fills the state from a loaded record, repairs it and re-links every template. Null: logged, nothing changes.
  void LoadPlayerData(const PlayerData* playerData);
  // Deletes the save where there is one and sets this same object up again: as a new account, in memory as a first
  // start makes it (the XP bar figures included), or from a save the delete could not remove. True for a new
  // account. The caller learns it here, not from the file, which the new account's first save writes again.
  bool DeletePlayerData();
  // Deletes the save where there is one and removes the player-state object either way (the caller reloads the
  // title scene).
  void OnlyDeletePlayerData();
  void ApplySettings();
  // The new-account values, field by field (no save).
  void SetUpNewAccount();
  // Every field back to the value a freshly made component has (the content tables are rebuilt too).
  void ResetToConfiguredStart();
  // The built-in tables of events, dark-light banners, battle-pass seasons and login rewards.
  void BuildContentTables();
  // A damaged save that could not be moved aside: it is never written over while the game runs.
  std::string keptDamagedSave;
  bool keptSaveUnreadable = false;  // the kept save could not be read at all (not damaged: maybe whole)
  // What the last start found wrong with the save file and what it did about it (the damaged file kept aside,
  // the previous save loaded or a new account started); empty when the save was fine. The title shows it.
  const std::string& SaveNote() const { return saveNote; }

  // The network clock: one query, kept in offlineTimeTrack; sets onlineTimeAcquired on success.
  engine::DateTime GetOnlineDateTime();
  // Network time obtained and start < offlineTimeTrack < end.
  static bool FitsInCurrentTime(engine::DateTime startDate, engine::DateTime endDate);
  // Moves the running clock by frame time, in steps of just over a second.
  void AdvanceRunningClock(float dt);

  // Rollovers and timed delivery.
  bool CheckMissionTime();
  bool CheckBattlePassExpiration(engine::DateTime now);
  void DailyResetStuff();
  void WeeklyResetStuff();
  void GetMonthlyLoginReward();
  void NextDayRewardTrigger();
  bool CheckEventEndTime();
  void DeliverInboxItems();
  void DeliverItemToInbox(const std::shared_ptr<InboxItem>& inboxItem);
  void CheckMissions();

 private:
  // The repairs of records written by older versions; the record tells which members it lacked.
  void SolveSaveCompatibility(const PlayerData& record);
  // Every saved number into the range play can make, each repair logged with the field and both values.
  void RepairSavedNumbers();
  std::string saveNote;
  bool acquiredHeroesMadeByRepair_ = false;
  bool setUpFromSave_ = false;  // the last set-up as the singleton read a save (else it made a new account)

  friend class PlayerData;
  void LevelUp();
};
