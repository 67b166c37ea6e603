// The account lifecycle: the singleton rule across scene copies, a new account, loading (with the repairs of
// older saves and the re-linking of templates), and deleting an account.
#include <algorithm>
#include <filesystem>
#include <system_error>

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
#include "heroes/inventory_item_instance.h"
#include "heroes/item_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitleScene = "Starting2Scene";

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
  return target;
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
  if (engine::World::Get().activeSceneName() == kTitleScene) return;  // the title screen sets its copy up
  PlayerScript* singleton = Instance.get();
  if (DailyLoginPopup && singleton && singleton->showDailyLoginPopup && singleton->tutorialFinished) {
    singleton->showDailyLoginPopup = false;
    DailyLoginPopup->SetActive(true);
  }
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

  SaveSystem::LoadResult loaded = SaveSystem::LoadPlayer();
  if (loaded.status == SaveSystem::LoadStatus::Damaged) {
    const std::string aside = MoveDamagedSaveAside(loaded.path);
    if (aside.empty()) {
      engine::LogError("The damaged save ", loaded.path, " could not be moved aside; it is left in place");
      keptDamagedSave = loaded.path;
    } else {
      engine::LogError("The damaged save was moved to ", aside, "; a new account starts");
    }
    if (!debugHelperString.empty()) debugHelperString += "\n";
    debugHelperString += aside.empty() ? "The save file is damaged and was left in place"
                                       : "The save file was damaged and was kept as " + fs::path(aside).filename().string();
  }
  if (loaded.status == SaveSystem::LoadStatus::Loaded) {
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

  if (d.campaignMissionList) {
    for (auto& mission : MissionScript::GetCampaignMissions()) {
      const bool known = std::any_of(campaignMissionList.begin(), campaignMissionList.end(), [&](const auto& m) {
        return m && m->missionName == mission->missionName;
      });
      if (!known) campaignMissionList.push_back(std::move(mission));
    }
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
}

// ---- deleting ----

void PlayerScript::DeletePlayerData() {
  engine::LogDebug("deletePlayerData clicked");
  if (!SaveSystem::SaveFileExists()) return;
  engine::LogDebug("Trying to delete player data");
  const bool deleted = SaveSystem::DeleteSave();
  engine::LogDebug("Deleting was successful == ", deleted ? "True" : "False");
  Instance.reset();
  ResetToConfiguredStart();
  InitializePlayerScriptInstance();
}

void PlayerScript::OnlyDeletePlayerData() {
  engine::LogDebug("OnlyDeletePlayerData executed");
  if (!SaveSystem::SaveFileExists()) return;
  SaveSystem::DeleteSave();
  Instance.reset();
  if (engine::GameObject* go = gameObject()) engine::GameObject::Destroy(go);
}
