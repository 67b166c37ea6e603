// The account lifecycle: the singleton rule across scene copies, a new account, loading (with the repairs of
// older saves and the re-linking of templates), and deleting an account.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/constants.h"
#include "base/reward_keys.h"
#include "battle/modes/event_info_class.h"
#include "core/audio_manager_script.h"
#include "core/new_player_script.h"
#include "core/player_data.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/music.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item_manager.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<CharacterCardInstance> NewHero(const std::string& name) {
  auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
  if (!hero) engine::LogError("No hero template CardCharacters/", name, " for a new account");
  return std::make_shared<CharacterCardInstance>(hero);
}

std::shared_ptr<InboxItem> Gift(const std::string& name, const std::string& reward, int count,
                                const std::string& description, const std::string& date) {
  return std::make_shared<InboxItem>(name, reward, count, description, date);
}

// Two digits for a file name.
std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Moves a save that cannot be read beside itself under a name that says so and when, so that nothing of it is
// lost when the new account is saved. Empty when it could not be moved.
std::string MoveDamagedSaveAside(const std::string& path) {
  const engine::DateTime now = engine::DeviceClock().UtcNow();
  const std::string stamp = std::to_string(now.Year()) + Two(now.Month()) + Two(now.Day()) + "-" + Two(now.Hour()) +
                            Two(now.Minute()) + Two(now.Second());
  std::string target = path + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return {};
  SaveSystem::ForgetLastSave();
  return target;
}

// Brings one saved number into the range play can make, logging the field with both values. Values inside the
// range are left exactly as saved.
class Repairs {
 public:
  void Range(const std::string& field, int& value, int lo, int hi) {
    if (value >= lo && value <= hi) return;
    Set(field, value, std::clamp(value, lo, hi));
  }
  void NotNegative(const std::string& field, int& value) { Range(field, value, 0, std::numeric_limits<int>::max()); }
  void Set(const std::string& field, int& value, int repaired) {
    if (value == repaired) return;
    engine::LogError("Repaired a saved value: ", field, " was ", value, ", now ", repaired);
    value = repaired;
    ++made;
  }
  int Made() const { return made; }
  void Date(const std::string& field, engine::DateTime& value) {
    if (value.Ticks() >= 0 && value.Ticks() <= engine::DateTime::MaxTicks) return;
    const engine::DateTime repaired(std::clamp<std::int64_t>(value.Ticks(), 0, engine::DateTime::MaxTicks),
                                    value.Kind());
    engine::LogError("Repaired a saved value: ", field, " was ticks ", value.Ticks(), ", now ", repaired.ToIsoString());
    value = repaired;
    ++made;
  }

 private:
  int made = 0;
};

// Entry i of a chart, or 0 for a chart that does not reach it.
int ChartAt(const std::vector<int>& chart, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < chart.size() ? chart[static_cast<std::size_t>(i)] : 0;
}

void RepairHero(Repairs& fix, const std::string& at, CharacterCardInstance& hero, const std::vector<int>& chart) {
  constexpr int kMaxLevel = Constants::CURRENT_HERO_MAX_LEVEL;
  const int before = fix.Made();
  fix.Range(at + ".level", hero.level, 1, kMaxLevel);
  fix.Set(at + ".nextLevelXP", hero.nextLevelXP, ChartAt(chart, hero.level));
  // A hero's XP lies on its level's bar: below the cap short of the next threshold (reaching it levels the hero),
  // at the cap held at it. The level stays as saved.
  if (hero.level < kMaxLevel) {
    const int start = ChartAt(chart, hero.level - 1);
    fix.Range(at + ".currentXP", hero.currentXP, start, std::max(start, hero.nextLevelXP - 1));
  } else {
    fix.Set(at + ".currentXP", hero.currentXP, hero.nextLevelXP);
  }
  // The bar's numbers are saved with the hero; they follow a repaired level or XP.
  if (fix.Made() != before) hero.RefreshDisplayXP();
  fix.Range(at + ".stars", hero.stars, 1, 5);
  fix.Range(at + ".unleashedStars", hero.unleashedStars, 0, hero.stars);
  fix.Range(at + ".attackMagicEnhancementLevel", hero.attackMagicEnhancementLevel, 0, Constants::MaxMagicalHeroLevel);
  fix.Range(at + ".healthMagicEnhancementLevel", hero.healthMagicEnhancementLevel, 0, Constants::MaxMagicalHeroLevel);
}

// Far above anything play makes (a hero's base stats stay in the thousands, counters in the thousands a year), yet
// low enough that sums and percentages of them stay well inside the int range.
constexpr int kPlayCeiling = 1'000'000;

// The upper bounds of a hero's saved stats: its base stats and empower bonuses come from its template and tables,
// its crit values are set once when it is made.
void RepairHeroCeilings(Repairs& fix, const std::string& at, CharacterCardInstance& hero) {
  fix.Range(at + ".attack", hero.attack, 0, kPlayCeiling);
  fix.Range(at + ".health", hero.health, 0, kPlayCeiling);
  fix.Range(at + ".attackMagicBonus", hero.attackMagicBonus, 0, kPlayCeiling);
  fix.Range(at + ".healthMagicBonus", hero.healthMagicBonus, 0, kPlayCeiling);
  fix.Range(at + ".critChance", hero.critChance, 0, 100);
  fix.Range(at + ".skillCritChance", hero.skillCritChance, 0, 100);
  fix.Range(at + ".critDamage", hero.critDamage, 0, 100 * 100);
}

// What one reward of the key `reward` grants (a mission's, an inbox entry's, a season level's, a shop offer's
// purchase): from lo up to the ceiling of its kind, heroes and items having one of their own.
void RepairRewardCount(Repairs& fix, const std::string& field, const std::string& reward, int& count, int lo) {
  fix.Range(field, count, lo,
            reward_keys::IsHeroOrItemReward(reward) ? reward_keys::kHeroAndItemCeiling : kPlayCeiling);
}

// A purchase takes its price for count of the good, so the count and the price are at least 1 (a price below that
// gives the good away or pays the player). An offer of heroes or items grants count for each purchase left: the
// count, the buy limit and what is left of it stay under the ceiling together, and what is left never exceeds the
// limit.
void RepairOffers(Repairs& fix, const std::string& at, ShopItemList& offers) {
  for (std::size_t i = 0; i < offers.size(); ++i) {
    ShopItemInstance* offer = offers[i].get();
    if (!offer) continue;
    const std::string field = at + "[" + std::to_string(i) + "]";
    RepairRewardCount(fix, field + ".count", offer->itemName, offer->count, 1);
    fix.Range(field + ".cost", offer->cost, 1, std::numeric_limits<int>::max());
    if (!reward_keys::IsHeroOrItemReward(offer->itemName)) continue;
    fix.Range(field + ".buyLimit", offer->buyLimit, 0, reward_keys::kHeroAndItemCeiling / offer->count);
    fix.Range(field + ".currentlyAvailable", offer->currentlyAvailable, 0, offer->buyLimit);
  }
}

}  // namespace

// ---- starting content ----

CharacterCardList NewPlayerScript::GetStartingCards() { return {NewHero("EarthKnight"), NewHero("FireWarrior")}; }

StringSet NewPlayerScript::GetStartingAlbumCards() {
  StringSet set;
  set.insert("EarthKnight");
  set.insert("FireWarrior");
  return set;
}

InventoryItemList NewPlayerScript::GetStartingItems() {
  InventoryItemList items;
  for (int i = 0; i < 2; ++i)
    if (auto item = ItemManager::GenerateRandomItem(ItemRarity::Normal)) items.push_back(item);
  return items;
}

CharacterCardList NewPlayerScript::GetTutorialPartyCards() {
  CharacterCardList party;
  for (const char* name : {"Wendel", "Saber of Light", "Quorl", "Fenko", "Vellamy"}) {
    auto hero = NewHero(name);
    hero->level = 50;
    hero->stars = 5;
    hero->unleashedStars = 3;
    hero->LevelUp();
    party.push_back(hero);
  }
  return party;
}

// ---- the singleton ----

void PlayerScript::Awake() {
  if (engine::World::Get().activeSceneName() == Constants::StartingScene) return;  // the title screen sets its copy up
  PlayerScript* singleton = Instance.get();
  if (DailyLoginPopup && singleton && singleton->showDailyLoginPopup && singleton->tutorialFinished) {
    singleton->showDailyLoginPopup = false;
    DailyLoginPopup->SetActive(true);
  }
  SetUpSceneCopy();
}

void PlayerScript::SetUpSceneCopy() {
  InitializePlayerScriptInstance();
  if (Instance.get() == this) RefreshDisplayXP();
}

void PlayerScript::InitializePlayerScriptInstance() {
  if (PlayerScript* singleton = Instance.get(); singleton && singleton != this) {
    if (singleton->dirty) {
      SavePlayer();
      singleton->dirty = false;
    }
    engine::GameObject::Destroy(this);
    return;
  }
  Instance = this;
  keptDamagedSave.clear();
  keptSaveUnreadable = false;
  saveNote.clear();
  SaveSystem::KeepLoadNote("");

  // Only a save that may be there is read: a first start and a deleted account are no fault to log. One whose
  // presence cannot be told is read all the same, and is then unreadable, never a new account's place.
  SaveSystem::LoadResult loaded;
  if (!SaveSystem::SaveFileMissing()) loaded = SaveSystem::LoadPlayer();
  if (loaded.status == SaveSystem::LoadStatus::Damaged || loaded.status == SaveSystem::LoadStatus::Unreadable) {
    // A file that cannot be read may be whole (a permission, a failing disk): it is never moved, and saving stays
    // off so that it is not written over. A damaged one is moved aside when it can be.
    const bool unreadable = loaded.status == SaveSystem::LoadStatus::Unreadable;
    const std::string aside = unreadable ? std::string() : MoveDamagedSaveAside(loaded.path);
    if (aside.empty()) {
      engine::LogError("The ", unreadable ? "unreadable" : "damaged", " save ", loaded.path,
                       unreadable ? " is left as it is" : " could not be moved aside; it is left in place",
                       "; saving is off for this run");
      keptDamagedSave = loaded.path;
      keptSaveUnreadable = unreadable;
      saveNote = unreadable ? "The save file cannot be read (" + loaded.error + "); nothing is saved in this run"
                            : "The save file is damaged and was left in place; nothing is saved in this run";
    } else {
      engine::LogError("The damaged save was moved to ", aside);
      saveNote = "The save file was damaged and was kept as " + fs::path(aside).filename().string();
    }
    // The save before the damaged one costs the player one action instead of the account.
    SaveSystem::LoadResult previous = SaveSystem::LoadPreviousSave();
    if (previous) {
      engine::LogError("The previous save ", previous.path, " was loaded instead");
      saveNote += "; the previous save was loaded, so the last action may be missing";
      SaveSystem::KeepLoadNote(saveNote);
      loaded = std::move(previous);
    } else {
      // Kept too, before the next save replaces it.
      if (previous.status == SaveSystem::LoadStatus::Damaged) MoveDamagedSaveAside(previous.path);
      engine::LogError("No usable previous save; a new account starts");
      saveNote += "; a new account was started";
    }
    if (!debugHelperString.empty()) debugHelperString += "\n";
    debugHelperString += saveNote;
  }
  setUpFromSave_ = loaded.status == SaveSystem::LoadStatus::Loaded;
  if (setUpFromSave_) {
    LoadPlayerData(loaded.data.get());
    if (stamina < maxStamina) StaminaRegain();
  } else {
    SetUpNewAccount();
    ApplySettings();
  }
  // A damaged file that could not be moved stays: SavePlayer refuses to write over it.
  if (!SaveSystem::SaveFileExists()) {
    SavePlayer();
    dirty = false;
  }
  CheckMissionTime();
  DeliverInboxItems();

  engine::GameObject* root = gameObject();
  while (root && root->parent()) root = root->parent();
  if (root) engine::GameObject::DontDestroyOnLoad(root);
}

// ---- a new account ----

void PlayerScript::SetUpNewAccount() {
  inventorySlotsCount = 50;
  characterSlotsCount = 50;
  currentTowerStage = 1;
  shoppingDataList.clear();
  shoppingDataListToSend.clear();
  summonPities = std::make_shared<::SummonPities>();
  CharacterCards = NewPlayerScript::GetStartingCards();
  InventoryItems = NewPlayerScript::GetStartingItems();
  ConsumableItems.clear();
  variousBoolDictionary.clear();
  starShardEntries = 10;
  starShardClears.clear();
  acquiredHeroes = NewPlayerScript::GetStartingAlbumCards();
  newStuffInHeroAlbum = true;
  PartyCards = NewPlayerScript::GetTutorialPartyCards();
  playerID = engine::Guid::NewGuid();
  specialStarsDict.clear();
  level = 1;
  currentXP = 0;
  highestClearedStage = 0;
  nextLevelXP = PlayerXPChart.size() > 1 ? PlayerXPChart[1] : 0;
  skipOldStory = false;
  missionStamina = 0;
  accountCreationDate = engine::DeviceClock().UtcNow();
  accountStatus = AccountStatus::Release1Account;
  monthlyLoginDays = 0;
  maxStamina = 100 + 5 * level + missionStamina;
  stamina = maxStamina;
  heroSorting = "level";
  heroSortAscending = false;
  playerName = "";
  previousMaxHeroLevel = Constants::CURRENT_HERO_MAX_LEVEL;
  lastStaminaIncrease = engine::DeviceClock().UtcNow();
  EulaAccepted = false;
  ScuffedWarningAccepted = false;
  tutorialFinished = false;
  tutorialLevel = 0;
  stageStarsList.assign(71, 0);
  inboxItemList.clear();
  internalInboxToDeliverList = {
      Gift("Pre-registration reward", "Gold", 500, "Thank you for trying this game out.", "January 1, 2099"),
      Gift("Pre-registration reward", "Gems", 1500, "Thank you for trying this game out.", "January 1, 2099"),
  };
  diamonds = 150;
  diamondsSpentDuringRechargeEvent = 0;
  gold = 0;
  dailyMissionList.clear();
  weeklyMissionList.clear();
  campaignMissionList = MissionScript::GetCampaignMissions();
  challengeMissionList = MissionScript::GetChallengeMissions();
  dailyMissionSetDate = engine::DateTime(2021, 1, 1);
  weeklyMissionSetDate = engine::DateTime(2021, 1, 1);
  monthlyRewardsEndDate = engine::DateTime(2021, 1, 1);
}

void PlayerScript::ResetToConfiguredStart() {
  // A freshly made component holds the configured start values (and fresh content tables).
  PlayerScript fresh;
  arenaWeekFinished = fresh.arenaWeekFinished;
  arenaDayFinished = fresh.arenaDayFinished;
  arenaTokens = fresh.arenaTokens;
  currentArenaPoints = fresh.currentArenaPoints;
  arenaTickets = fresh.arenaTickets;
  arenaWins = fresh.arenaWins;
  arenaDefeats = fresh.arenaDefeats;
  arenaConsecutiveWins = fresh.arenaConsecutiveWins;
  autoBattleOn = fresh.autoBattleOn;
  mainVolume = fresh.mainVolume;
  GemShopItems = fresh.GemShopItems;
  GoldShopItems = fresh.GoldShopItems;
  ArenaShopItems = fresh.ArenaShopItems;
  currentlyActiveEventList = fresh.currentlyActiveEventList;
  currentlyActiveBattlePass = fresh.currentlyActiveBattlePass;
  dailyTotalClaimed = fresh.dailyTotalClaimed;
  weeklyTotalClaimed = fresh.weeklyTotalClaimed;
  dailyStaminaAds = fresh.dailyStaminaAds;
  dailyGoldStageClears = fresh.dailyGoldStageClears;
  dailyXPStageClears = fresh.dailyXPStageClears;
  magicMineEntries = fresh.magicMineEntries;
  nextStaminaIncrease = fresh.nextStaminaIncrease;
  hasNextStaminaIncrease = fresh.hasNextStaminaIncrease;
  showDailyLoginPopup = fresh.showDailyLoginPopup;
  dirty = false;
  eventInfoList = std::move(fresh.eventInfoList);
  darkLightSummonBannerList = std::move(fresh.darkLightSummonBannerList);
  battlePassList = std::move(fresh.battlePassList);
  monthlyLoginRewardList = std::move(fresh.monthlyLoginRewardList);
}

void PlayerScript::ApplySettings() {
  if (AudioManagerScript* audio = AudioManagerScript::Instance.get()) {
    audio->SetMainAudioVolume(mainVolume);
    audio->StartAudio();
  } else {
    engine::Music().SetVolume(mainVolume);
  }
}

// ---- loading ----

void PlayerScript::LoadPlayerData(const PlayerData* playerData) {
  if (!playerData) {
    engine::LogError("Error loading player data rest in peace contact support");
    return;
  }
  const PlayerData& d = *playerData;
  accountCreationDate = d.accountCreationDate;
  CharacterCards = d.characterCards.value_or(CharacterCardList{});
  PartyCards = d.storyPartyCards.value_or(CharacterCardList{});
  InventoryItems = d.inventoryItems.value_or(InventoryItemList{});
  ConsumableItems = d.ConsumableItems.value_or(StringMap<std::shared_ptr<ConsumableItemInstance>>{});
  GemShopItems = d.gemShopItems.value_or(ShopItemList{});
  GoldShopItems = d.goldShopItems.value_or(ShopItemList{});
  ArenaShopItems = d.arenaShopItems.value_or(ShopItemList{});
  arenaWeekFinished = d.arenaWeekFinished;
  arenaDayFinished = d.arenaDayFinished;
  arenaTokens = d.arenaTokens;
  currentArenaPoints = d.currentArenaPoints;
  arenaTickets = d.arenaTickets;
  arenaWins = d.arenaWins;
  arenaDefeats = d.arenaDefeats;
  arenaConsecutiveWins = d.arenaConsecutiveWins;
  acquiredHeroes = d.acquiredHeroes.value_or(StringSet{});
  diamonds = d.diamonds;
  diamondsSpentDuringRechargeEvent = d.diamondsSpentDuringRechargeEvent;
  inventorySlotsCount = d.inventorySlotsCount;
  characterSlotsCount = d.characterSlotsCount;
  level = d.level;
  currentXP = d.currentXP;
  nextLevelXP = d.nextLevelXP;
  gold = d.gold;
  stamina = d.stamina;
  maxStamina = d.maxStamina;
  missionStamina = d.missionStamina;
  highestClearedStage = d.highestClearedStage;
  skipOldStory = d.skipOldStory;
  currentTowerStage = d.currentTowerStage;
  lastStaminaIncrease = d.lastStaminaIncrease;
  currentlyActiveEventList = d.currentlyActiveEventList.value_or(EventInfoList{});
  currentlyActiveBattlePass = d.currentlyActiveBattlePass;
  heroSorting = d.heroSorting.value_or("");
  heroSortAscending = d.heroSortAscending;
  autoBattleOn = d.autoBattleOn;
  mainVolume = d.mainVolume;
  playerID = d.playerID;
  playerName = d.playerName.value_or("");
  EulaAccepted = d.EulaAccepted;
  ScuffedWarningAccepted = d.ScuffedWarningAccepted;
  shoppingDataList = d.shoppingDataList.value_or(std::vector<std::string>{});
  shoppingDataListToSend = d.shoppingDataListToSend.value_or(std::vector<std::string>{});
  tutorialFinished = d.tutorialFinished;
  tutorialLevel = d.tutorialLevel;
  variousBoolDictionary = d.variousBoolDictionary.value_or(StringMap<bool>{});
  previousMaxHeroLevel = d.previousMaxHeroLevel;
  stageStarsList = d.stageStarsList.value_or(std::vector<int>{});
  specialStarsDict = d.specialStarsDict.value_or(StringMap<int>{});
  dailyMissionList = d.dailyMissionList.value_or(MissionList{});
  weeklyMissionList = d.weeklyMissionList.value_or(MissionList{});
  campaignMissionList = d.campaignMissionList.value_or(MissionList{});
  challengeMissionList = d.challengeMissionList.value_or(MissionList{});
  dailyMissionSetDate = d.dailyMissionSetDate;
  weeklyMissionSetDate = d.weeklyMissionSetDate;
  dailyTotalClaimed = d.dailyTotalClaimed;
  weeklyTotalClaimed = d.weeklyTotalClaimed;
  dailyStaminaAds = d.dailyStaminaAds;
  dailyGoldStageClears = d.dailyGoldStageClears;
  dailyXPStageClears = d.dailyXPStageClears;
  magicMineEntries = d.magicMineEntries;
  starShardEntries = d.starShardEntries;
  starShardClears = d.starShardClears.value_or(StringMap<int>{});
  monthlyRewardsEndDate = d.monthlyRewardsEndDate;
  monthlyLoginDays = d.monthlyLoginDays;
  internalInboxToDeliverList = d.internalInboxToDeliverList.value_or(InboxItemList{});
  inboxItemList = d.inboxItemList.value_or(InboxItemList{});
  accountStatus = d.accountStatus;
  summonPities = d.summonPities;

  SolveSaveCompatibility(d);

  if (!tutorialFinished) PartyCards = NewPlayerScript::GetTutorialPartyCards();

  // Templates by the saved names (heroes, party, items, consumable stacks with their shard pictures, and the
  // offers of the events and the three shops).
  d.LinkTemplates();
  for (const auto& hero : CharacterCards) {
    if (!hero) continue;
    hero->RefreshStatsFromItems();
    if (previousMaxHeroLevel != Constants::CURRENT_HERO_MAX_LEVEL) hero->RefreshDisplayXP();
  }
  previousMaxHeroLevel = Constants::CURRENT_HERO_MAX_LEVEL;

  if (!d.acquiredHeroes && !acquiredHeroesMadeByRepair_) {
    acquiredHeroes = StringSet{};
    for (const auto& hero : CharacterCards)
      if (hero) acquiredHeroes.insert(hero->cardName);
    newStuffInHeroAlbum = true;
  }

  // Campaign missions added by later versions reach old accounts; existing ones keep their progress. A save
  // without the list gets them all now: the list is saved from here on, so otherwise the next load would add
  // them and the account would change by being loaded twice.
  for (auto& mission : MissionScript::GetCampaignMissions()) {
    const bool known = std::any_of(campaignMissionList.begin(), campaignMissionList.end(), [&](const auto& m) {
      return m && m->missionName == mission->missionName;
    });
    if (!known) campaignMissionList.push_back(std::move(mission));
  }

  RefreshDisplayXP();
  ApplySettings();
}

void PlayerScript::SolveSaveCompatibility(const PlayerData& d) {
  acquiredHeroesMadeByRepair_ = false;
  if (!summonPities) summonPities = std::make_shared<::SummonPities>();

  if (!d.heroSorting || d.heroSorting->empty()) {
    engine::LogDebug(!d.heroSorting ? "heroSorting not found" : "heroSorting equal to \"\"");
    heroSorting = "level";
  }

  if (accountCreationDate == engine::DateTime()) {
    engine::LogDebug("WARNING accountCreationDate equal to", accountCreationDate.ToIsoString());
    accountCreationDate = engine::DeviceClock().UtcNow();
  } else {
    engine::LogDebug("accountCreationDate equal to", accountCreationDate.ToIsoString());
  }

  if (playerID.IsEmpty()) playerID = engine::Guid::NewGuid();

  // Missing lists and tables were read as empty ones already.

  const bool hasHalloweenWenna = std::any_of(CharacterCards.begin(), CharacterCards.end(),
                                             [](const auto& c) { return c && c->cardName == "HalloweenWenna"; });
  if (hasHalloweenWenna) {
    if (!d.acquiredHeroes) acquiredHeroesMadeByRepair_ = true;
    if (acquiredHeroes.insert("HalloweenWenna")) newStuffInHeroAlbum = true;
  }

  if (arenaTokens < 0) arenaTokens = 0;

  const std::string thanks = "Thank you for helping us get 1000 downloads!";
  for (auto gift : {Gift("1000 Downloads thank you", "Gems", 5000, thanks, "February 28, 2022"),
                    Gift("1000 Downloads thank you stamina", "Stamina", 2000, thanks, "February 28, 2022")}) {
    const bool queued = std::any_of(
        internalInboxToDeliverList.begin(), internalInboxToDeliverList.end(), [&](const auto& item) {
          return item && item->itemName == gift->itemName && item->expirationDate == gift->expirationDate;
        });
    if (!queued) internalInboxToDeliverList.push_back(gift);
  }

  if (!d.starShardClears) {
    starShardEntries = 10;
    starShardClears.clear();
  }
  if (currentTowerStage == 0) currentTowerStage = 1;
  if (diamondsSpentDuringRechargeEvent < 0) diamondsSpentDuringRechargeEvent = 0;
  RepairSavedNumbers();
}

void PlayerScript::RepairSavedNumbers() {
  // Numbers a save holds but play could never make (a hand-edited or damaged file) would overflow or index out
  // of range later; values play can make (stamina above its maximum, XP past the bar at the level cap) stay.
  Repairs fix;
  const int levelBefore = level;
  fix.Range("level", level, 1, Constants::CURRENT_PLAYER_MAX_LEVEL);
  fix.Set("nextLevelXP", nextLevelXP, ChartAt(PlayerXPChart, level));
  // XP lies on the level's bar: from its start, and below the cap short of the next threshold (reaching it
  // levels the player); at the cap it goes on growing past the bar. The level stays as saved.
  const int levelStart = ChartAt(PlayerXPChart, level - 1);
  fix.Range("currentXP", currentXP, levelStart,
            level < Constants::CURRENT_PLAYER_MAX_LEVEL ? std::max(levelStart, nextLevelXP - 1)
                                                        : std::numeric_limits<int>::max());
  fix.Range("missionStamina", missionStamina, 0, 200);
  const int formulaMax = 100 + 5 * level + missionStamina;
  if (level != levelBefore || maxStamina < 105 || maxStamina > 100 + 5 * Constants::CURRENT_PLAYER_MAX_LEVEL + 200)
    fix.Set("maxStamina", maxStamina, formulaMax);
  // The counters and pities (the pity record is never null here: the load made one where the record had none).
  // Currencies keep the whole range: every sum they feed saturates, so a full purse loses only what would not
  // fit. The others have a ceiling where play has one.
  constexpr int kAll = std::numeric_limits<int>::max();
  const struct {
    const char* name;
    int* value;
    int lo, hi;
  } kCounters[] = {
      {"diamonds", &diamonds, 0, kAll},
      {"gold", &gold, 0, kAll},
      {"stamina", &stamina, 0, kAll},
      {"arenaTickets", &arenaTickets, 0, kPlayCeiling},
      {"arenaWins", &arenaWins, 0, kPlayCeiling},
      {"arenaDefeats", &arenaDefeats, 0, kPlayCeiling},
      {"arenaConsecutiveWins", &arenaConsecutiveWins, 0, kPlayCeiling},
      // Play never makes arena points negative (a negative count shows the same league as 0).
      {"currentArenaPoints", &currentArenaPoints, 0, kPlayCeiling},
      {"inventorySlotsCount", &inventorySlotsCount, 0, kPlayCeiling},
      {"characterSlotsCount", &characterSlotsCount, 0, kPlayCeiling},
      {"highestClearedStage", &highestClearedStage, 0, kPlayCeiling},
      {"currentTowerStage", &currentTowerStage, 1, kPlayCeiling},
      {"tutorialLevel", &tutorialLevel, 0, kAll},
      {"dailyStaminaAds", &dailyStaminaAds, 0, kPlayCeiling},
      {"dailyGoldStageClears", &dailyGoldStageClears, 0, kPlayCeiling},
      {"dailyXPStageClears", &dailyXPStageClears, 0, kPlayCeiling},
      {"magicMineEntries", &magicMineEntries, 0, kPlayCeiling},
      {"starShardEntries", &starShardEntries, 0, kPlayCeiling},
      // One a day, and set back to 0 each month: a year's worth lies beyond any play.
      {"monthlyLoginDays", &monthlyLoginDays, 0, 366},
      {"summonPities.classicPity", &summonPities->classicPity, 0, kPlayCeiling},
      {"summonPities.darkLightPity", &summonPities->darkLightPity, 0, kPlayCeiling},
      {"summonPities.darkLightRateUpPity", &summonPities->darkLightRateUpPity, 0, kPlayCeiling},
  };
  for (const auto& counter : kCounters) fix.Range(counter.name, *counter.value, counter.lo, counter.hi);
  for (auto [name, value] : {std::pair{"accountCreationDate", &accountCreationDate},
                             {"lastStaminaIncrease", &lastStaminaIncrease},
                             {"dailyMissionSetDate", &dailyMissionSetDate},
                             {"weeklyMissionSetDate", &weeklyMissionSetDate},
                             {"monthlyRewardsEndDate", &monthlyRewardsEndDate}})
    fix.Date(name, *value);

  // The roster. The party's heroes are the roster's own, except the tutorial party, whose preset level above the
  // cap is what play makes.
  for (std::size_t i = 0; i < CharacterCards.size(); ++i)
    if (CharacterCards[i]) RepairHero(fix, "characterCards[" + std::to_string(i) + "]", *CharacterCards[i], CardXPChart);
  for (std::size_t i = 0; i < InventoryItems.size(); ++i)
    if (InventoryItems[i])
      fix.Range("inventoryItems[" + std::to_string(i) + "].upgradeLevel", InventoryItems[i]->upgradeLevel, 0, 9);
  for (const auto& [key, stack] : ConsumableItems)
    if (stack) fix.NotNegative("ConsumableItems[" + key + "].count", stack->count);
  RepairOffers(fix, "gemShopItems", GemShopItems);
  RepairOffers(fix, "goldShopItems", GoldShopItems);
  RepairOffers(fix, "arenaShopItems", ArenaShopItems);
  for (std::size_t i = 0; i < currentlyActiveEventList.size(); ++i) {
    if (const auto& e = currentlyActiveEventList[i]) {
      const std::string at = "currentlyActiveEventList[" + std::to_string(i) + "]";
      fix.NotNegative(at + ".eventTokens", e->eventTokens);
      fix.Date(at + ".startDate", e->startDate);
      fix.Date(at + ".endDate", e->endDate);
      RepairOffers(fix, at + ".EventShopItems", e->EventShopItems);
    }
  }
  if (const auto& pass = currentlyActiveBattlePass) {
    fix.NotNegative("currentlyActiveBattlePass.collectedStars", pass->collectedStars);
    fix.Date("currentlyActiveBattlePass.startDate", pass->startDate);
    fix.Date("currentlyActiveBattlePass.endDate", pass->endDate);
    for (auto [name, track] : {std::pair{"freeRewardTrackItems", &pass->freeRewardTrackItems},
                               {"premiumRewardTrackItems", &pass->premiumRewardTrackItems},
                               {"darkLightRewardTrackItems", &pass->darkLightRewardTrackItems}})
      for (std::size_t i = 0; i < track->size(); ++i)
        if (const auto& reward = (*track)[i])
          RepairRewardCount(fix,
                            "currentlyActiveBattlePass." + std::string(name) + "[" + std::to_string(i) + "].count",
                            reward->name, reward->count, 0);
  }
  for (auto [name, list] : {std::pair{"internalInboxToDeliverList", &internalInboxToDeliverList},
                            {"inboxItemList", &inboxItemList}})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (const auto& item = (*list)[i]) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        // An entry grants its count as a mission's reward does.
        RepairRewardCount(fix, at + ".count", item->rewardName, item->count, 0);
        fix.Date(at + ".expirationDate", item->expirationDate);
      }
  // The upper bounds of the heroes' stats, after the lower ones.
  for (std::size_t i = 0; i < CharacterCards.size(); ++i)
    if (CharacterCards[i]) RepairHeroCeilings(fix, "characterCards[" + std::to_string(i) + "]", *CharacterCards[i]);

  // Missions: a claim pays rewardAmount, up to its kind's ceiling, and progress runs up to the target. The
  // completed and claimed flags stay as saved.
  for (auto [name, list] : {std::pair{"dailyMissionList", &dailyMissionList}, {"weeklyMissionList", &weeklyMissionList},
                            {"campaignMissionList", &campaignMissionList},
                            {"challengeMissionList", &challengeMissionList}})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (const auto& mission = (*list)[i]) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        fix.Range(at + ".requiredAmount", mission->requiredAmount, 1, std::numeric_limits<int>::max());
        fix.Range(at + ".currentAmount", mission->currentAmount, 0, mission->requiredAmount);
        RepairRewardCount(fix, at + ".rewardAmount", mission->rewardItem, mission->rewardAmount, 0);
        fix.NotNegative(at + ".battlePassStars", mission->battlePassStars);
      }

  // Stars: a stage holds 0 to 3, and a victory pays gems for each star above the saved count.
  for (std::size_t i = 0; i < stageStarsList.size(); ++i)
    fix.Range("stageStarsList[" + std::to_string(i) + "]", stageStarsList[i], 0, 3);
  for (std::size_t i = 0; i < currentlyActiveEventList.size(); ++i)
    if (const auto& e = currentlyActiveEventList[i])
      for (std::size_t k = 0; k < e->eventStars.size(); ++k)
        fix.Range("currentlyActiveEventList[" + std::to_string(i) + "].eventStars[" + std::to_string(k) + "]",
                  e->eventStars[k], 0, 3);
  for (auto& [key, stars] : specialStarsDict) fix.Range("specialStarsDict[" + key + "]", stars, 0, 3);
}

// ---- deleting ----

bool PlayerScript::DeletePlayerData() {
  engine::LogDebug("deletePlayerData clicked");
  // With saving off, or after a first save that failed, there is no file, yet the account in memory still goes.
  // A file that stayed is logged and said on the save line; the account is then set up again from it.
  engine::LogDebug("Trying to delete player data");
  const bool deleted = static_cast<bool>(SaveSystem::DeleteSave());
  engine::LogDebug("Deleting was successful == ", deleted ? "True" : "False");
  Instance.reset();
  ResetToConfiguredStart();
  SetUpSceneCopy();
  return !setUpFromSave_;
}

void PlayerScript::OnlyDeletePlayerData() {
  engine::LogDebug("OnlyDeletePlayerData executed");
  SaveSystem::DeleteSave();
  Instance.reset();
  if (engine::GameObject* go = gameObject()) engine::GameObject::Destroy(go);
}
