// The account lifecycle: a new account field by field, the first and second start, the repairs of old records,
// a damaged save kept aside, the singleton rule across scene copies, and deleting an account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/modes/event_info_class.h"
#include "core/clock_fixture.h"
#include "core/new_player_script.h"
#include "core/player_data.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"

using engine::DateTime;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> HeroNames(const CharacterCardList& list) {
  std::vector<std::string> names;
  for (const auto& h : list) names.push_back(h ? h->cardName : "<null>");
  return names;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class AccountTest : public PlayerStateTest {
 protected:
  // Leaves the run: the singleton and the world go, the save stays; a new object in the title scene.
  void Restart() {
    PlayerScript::Instance.reset();
    engine::World::Reset();
    engine::World::Get().RegisterScene("Starting2Scene", [] {});
    engine::World::Get().RegisterScene("LobbyScene", [] {});
    engine::World::Get().LoadScene("Starting2Scene");
    player = NewPlayerObject();
  }
  std::shared_ptr<PlayerData> Record() { return std::make_shared<PlayerData>(*player); }
  // Writes a record as the save file.
  void WriteSave(const PlayerData& record) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SaveSystem::Serialize(record, bytes, error)) << error;
    std::ofstream(SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<long>(bytes.size()));
  }
};

TEST_F(AccountTest, ANewAccountFieldByField) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  const auto& p = *player;
  EXPECT_EQ(p.inventorySlotsCount, 50);
  EXPECT_EQ(p.characterSlotsCount, 50);
  EXPECT_EQ(p.currentTowerStage, 1);
  EXPECT_TRUE(p.shoppingDataList.empty());
  EXPECT_TRUE(p.shoppingDataListToSend.empty());
  ASSERT_TRUE(p.SummonPities());
  EXPECT_EQ(p.SummonPities()->classicPity + p.SummonPities()->darkLightPity + p.SummonPities()->darkLightRateUpPity, 0);
  EXPECT_EQ(HeroNames(p.CharacterCards), (std::vector<std::string>{"EarthKnight", "FireWarrior"}));
  for (const auto& h : p.CharacterCards) {
    EXPECT_TRUE(h->cardTemplate);
    EXPECT_EQ(h->level, 1);
  }
  ASSERT_EQ(p.InventoryItems.size(), 2u);
  for (const auto& item : p.InventoryItems) {
    ASSERT_TRUE(item->itemTemplate);
    EXPECT_EQ(item->itemTemplate->rarity, ItemRarity::Normal);
  }
  EXPECT_TRUE(p.ConsumableItems.empty());
  EXPECT_TRUE(p.variousBoolDictionary.empty());
  EXPECT_EQ(p.starShardEntries, 10);
  EXPECT_TRUE(p.starShardClears.empty());
  EXPECT_EQ(std::vector<std::string>(p.acquiredHeroes.begin(), p.acquiredHeroes.end()),
            (std::vector<std::string>{"EarthKnight", "FireWarrior"}));
  EXPECT_TRUE(p.newStuffInHeroAlbum);
  EXPECT_EQ(HeroNames(p.PartyCards),
            (std::vector<std::string>{"Wendel", "Saber of Light", "Quorl", "Fenko", "Vellamy"}));
  for (const auto& h : p.PartyCards) {
    EXPECT_EQ(h->level, 50);
    EXPECT_EQ(h->stars, 5);
    EXPECT_EQ(h->unleashedStars, 3);
    EXPECT_GT(h->attack, 0);
    for (const auto& owned : p.CharacterCards) EXPECT_NE(h, owned);
  }
  EXPECT_FALSE(p.playerID.IsEmpty());
  EXPECT_EQ(p.playerID.Version(), 4);
  EXPECT_TRUE(p.specialStarsDict.empty());
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.currentXP, 0);
  EXPECT_EQ(p.highestClearedStage, 0);
  EXPECT_GT(p.nextLevelXP, 0);
  EXPECT_FALSE(p.skipOldStory);
  EXPECT_EQ(p.missionStamina, 0);
  EXPECT_EQ(p.accountCreationDate, DateTime(2022, 6, 15, 10, 0));
  EXPECT_EQ(p.accountStatus, PlayerScript::AccountStatus::Release1Account);
  EXPECT_EQ(p.monthlyLoginDays, 0);
  EXPECT_EQ(p.stamina, 105);
  EXPECT_EQ(p.maxStamina, 105);
  EXPECT_EQ(p.heroSorting, "level");
  EXPECT_FALSE(p.heroSortAscending);
  EXPECT_EQ(p.playerName, "");
  EXPECT_EQ(p.previousMaxHeroLevel, 45);
  EXPECT_EQ(p.lastStaminaIncrease, DateTime(2022, 6, 15, 10, 0));
  EXPECT_FALSE(p.EulaAccepted);
  EXPECT_FALSE(p.ScuffedWarningAccepted);
  EXPECT_FALSE(p.tutorialFinished);
  EXPECT_EQ(p.tutorialLevel, 0);
  EXPECT_EQ(p.stageStarsList, std::vector<int>(71, 0));
  EXPECT_TRUE(p.inboxItemList.empty());
  ASSERT_EQ(p.internalInboxToDeliverList.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const auto& gift = *p.internalInboxToDeliverList[static_cast<std::size_t>(i)];
    EXPECT_EQ(gift.itemName, "Pre-registration reward");
    EXPECT_EQ(gift.rewardName, i == 0 ? "Gold" : "Gems");
    EXPECT_EQ(gift.count, i == 0 ? 500 : 1500);
    EXPECT_EQ(gift.description, "Thank you for trying this game out.");
    EXPECT_EQ(gift.expirationDate, DateTime(2099, 1, 1));
    EXPECT_FALSE(gift.itemDeliveredToInbox);
  }
  EXPECT_EQ(p.diamonds, 150);
  EXPECT_EQ(p.diamondsSpentDuringRechargeEvent, 0);
  EXPECT_EQ(p.gold, 0);
  EXPECT_TRUE(p.dailyMissionList.empty());
  EXPECT_TRUE(p.weeklyMissionList.empty());
  EXPECT_EQ(p.campaignMissionList.size(), 22u);
  EXPECT_EQ(p.challengeMissionList.size(), 29u);
  EXPECT_EQ(p.dailyMissionSetDate, DateTime(2021, 1, 1));
  EXPECT_EQ(p.weeklyMissionSetDate, DateTime(2021, 1, 1));
  EXPECT_EQ(p.monthlyRewardsEndDate, DateTime(2021, 1, 1));
}

TEST_F(AccountTest, AFirstStartSavesAtOnceAndASecondStartLoads) {
  StartFirstRun();
  ASSERT_EQ(PlayerScript::Instance.get(), player);
  ASSERT_TRUE(SaveExists());
  EXPECT_TRUE(player->gameObject()->persistent());
  // Online at once: the rollovers ran and the queued gifts reached the inbox.
  EXPECT_EQ(player->dailyMissionList.size(), 9u);
  EXPECT_EQ(player->inboxItemList.size(), 3u);  // the day's login reward and the two gifts
  const engine::Guid id = player->playerID;
  player->gold = 777;
  PlayerScript::SavePlayer();

  Restart();
  net.time().Set(DateTime(2022, 6, 15, 18));
  StartFirstRun();
  EXPECT_EQ(player->playerID, id);
  EXPECT_EQ(player->gold, 777);
  EXPECT_EQ(player->inboxItemList.size(), 3u);  // nothing delivered twice
  EXPECT_EQ(HeroNames(player->CharacterCards), (std::vector<std::string>{"EarthKnight", "FireWarrior"}));
  for (const auto& h : player->CharacterCards) EXPECT_TRUE(h->cardTemplate);
}

TEST_F(AccountTest, AnUnfinishedTutorialGetsAFreshPartyOnEveryLoad) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  player->PartyCards[0]->level = 3;  // whatever the saved party is
  auto record = Record();
  player->LoadPlayerData(record.get());
  EXPECT_EQ(player->PartyCards.size(), 5u);
  EXPECT_EQ(player->PartyCards[0]->level, 50);
  EXPECT_NE(player->PartyCards[0], record->storyPartyCards->at(0));
  EXPECT_EQ(player->CharacterCards, *record->characterCards);  // owned heroes as saved

  player->tutorialFinished = true;
  player->PartyCards = {player->CharacterCards[1]};
  record = Record();
  player->LoadPlayerData(record.get());
  ASSERT_EQ(player->PartyCards.size(), 1u);
  EXPECT_EQ(player->PartyCards[0], player->CharacterCards[1]);
}

TEST_F(AccountTest, HeroXpBarsAreRecomputedOnceAfterTheLevelCapChanged) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  auto hero = player->CharacterCards[0];
  hero->displayXPNextForBar = -1;
  player->previousMaxHeroLevel = 40;
  player->LoadPlayerData(Record().get());
  EXPECT_NE(hero->displayXPNextForBar, -1);
  EXPECT_EQ(player->previousMaxHeroLevel, 45);

  hero->displayXPNextForBar = -1;
  player->LoadPlayerData(Record().get());
  EXPECT_EQ(hero->displayXPNextForBar, -1);
}

TEST_F(AccountTest, EachRepairOfAnOldRecord) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  struct Case {
    const char* what;
    std::function<void(PlayerData&)> age;
    std::function<void(const PlayerScript&)> check;
  } cases[] = {
      {"no pity record", [](PlayerData& d) { d.summonPities.reset(); },
       [](const PlayerScript& p) { ASSERT_TRUE(p.SummonPities()); EXPECT_EQ(p.SummonPities()->classicPity, 0); }},
      {"no hero sorting", [](PlayerData& d) { d.heroSorting.reset(); },
       [](const PlayerScript& p) { EXPECT_EQ(p.heroSorting, "level"); }},
      {"empty hero sorting", [](PlayerData& d) { d.heroSorting = ""; },
       [](const PlayerScript& p) { EXPECT_EQ(p.heroSorting, "level"); }},
      {"no creation date", [](PlayerData& d) { d.accountCreationDate = DateTime(); },
       [](const PlayerScript& p) { EXPECT_EQ(p.accountCreationDate, DateTime(2022, 6, 15, 10)); }},
      {"no player id", [](PlayerData& d) { d.playerID = engine::Guid(); },
       [](const PlayerScript& p) { EXPECT_FALSE(p.playerID.IsEmpty()); }},
      {"missing lists",
       [](PlayerData& d) {
         d.arenaShopItems.reset();
         d.specialStarsDict.reset();
         d.ConsumableItems.reset();
         d.shoppingDataList.reset();
         d.shoppingDataListToSend.reset();
         d.variousBoolDictionary.reset();
       },
       [](const PlayerScript& p) {
         EXPECT_TRUE(p.ArenaShopItems.empty());
         EXPECT_TRUE(p.specialStarsDict.empty());
         EXPECT_TRUE(p.shoppingDataListToSend.empty());
       }},
      {"a Halloween hero missing from the album",
       [](PlayerData& d) {
         auto h = std::make_shared<CharacterCardInstance>();
         h->cardName = "HalloweenWenna";
         d.characterCards->push_back(h);
         d.acquiredHeroes->clear();
       },
       [](const PlayerScript& p) {
         EXPECT_TRUE(p.acquiredHeroes.contains("HalloweenWenna"));
         EXPECT_TRUE(p.newStuffInHeroAlbum);
       }},
      {"no album at all",
       [](PlayerData& d) { d.acquiredHeroes.reset(); },
       [](const PlayerScript& p) {
         EXPECT_EQ(std::vector<std::string>(p.acquiredHeroes.begin(), p.acquiredHeroes.end()),
                   (std::vector<std::string>{"EarthKnight", "FireWarrior"}));
         EXPECT_TRUE(p.newStuffInHeroAlbum);
       }},
      {"negative arena tokens", [](PlayerData& d) { d.arenaTokens = -5; },
       [](const PlayerScript& p) { EXPECT_EQ(p.arenaTokens, 0); }},
      {"no star-shard clears",
       [](PlayerData& d) {
         d.starShardClears.reset();
         d.starShardEntries = 2;
       },
       [](const PlayerScript& p) {
         EXPECT_EQ(p.starShardEntries, 10);
         EXPECT_TRUE(p.starShardClears.empty());
       }},
      {"tower floor 0", [](PlayerData& d) { d.currentTowerStage = 0; },
       [](const PlayerScript& p) { EXPECT_EQ(p.currentTowerStage, 1); }},
      {"negative recharge spending", [](PlayerData& d) { d.diamondsSpentDuringRechargeEvent = -20; },
       [](const PlayerScript& p) { EXPECT_EQ(p.diamondsSpentDuringRechargeEvent, 0); }},
      {"an old campaign list",
       [](PlayerData& d) {
         d.campaignMissionList->resize(3);
         d.campaignMissionList->at(0)->currentAmount = 1;
         d.campaignMissionList->at(0)->missionCompleted = true;
       },
       [](const PlayerScript& p) {
         ASSERT_EQ(p.campaignMissionList.size(), 22u);
         EXPECT_TRUE(p.campaignMissionList[0]->missionCompleted);  // kept its progress
         EXPECT_EQ(p.campaignMissionList[3]->missionName, "Beat campaign stage 4");
         EXPECT_EQ(p.campaignMissionList[21]->missionName, "Farm campaign stage 10");
       }},
      {"no campaign list", [](PlayerData& d) { d.campaignMissionList.reset(); },
       [](const PlayerScript& p) { EXPECT_TRUE(p.campaignMissionList.empty()); }},
  };
  for (const auto& c : cases) {
    player->SetUpNewAccount();
    player->newStuffInHeroAlbum = false;
    auto record = Record();
    // The record's lists are the player's own: give the record copies it can change.
    record->characterCards = CharacterCardList(player->CharacterCards);
    record->acquiredHeroes = player->acquiredHeroes;
    MissionList campaign;
    for (const auto& m : player->campaignMissionList) campaign.push_back(std::make_shared<Mission>(*m));
    record->campaignMissionList = campaign;
    c.age(*record);
    engine::LogCapture log;
    player->LoadPlayerData(record.get());
    SCOPED_TRACE(c.what);
    c.check(*player);
  }
}

TEST_F(AccountTest, RepairsLogWhatTheyFound) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  auto record = Record();
  record->heroSorting.reset();
  record->accountCreationDate = DateTime();
  {
    engine::LogCapture log;
    player->LoadPlayerData(record.get());
    EXPECT_TRUE(log.HasDebug("heroSorting not found"));
    EXPECT_TRUE(log.HasDebug("WARNING accountCreationDate equal to"));
  }
  record->heroSorting = "";
  record->accountCreationDate = DateTime(2022, 6, 1);
  engine::LogCapture log;
  player->LoadPlayerData(record.get());
  EXPECT_TRUE(log.HasDebug("heroSorting equal to \"\""));
  EXPECT_TRUE(log.HasDebug("accountCreationDate equal to"));
  EXPECT_FALSE(log.HasDebug("WARNING accountCreationDate"));

  engine::LogCapture none;
  const int gems = player->diamonds;
  player->LoadPlayerData(nullptr);
  EXPECT_TRUE(none.HasError("Error loading player data rest in peace contact support"));
  EXPECT_EQ(player->diamonds, gems);
}

TEST_F(AccountTest, TheThankYouGiftsAreQueuedOnceOverTwoLoads) {
  StartFirstRun();
  Restart();
  StartFirstRun();
  Restart();
  StartFirstRun();
  auto count = [&](const std::string& name) {
    return std::count_if(player->internalInboxToDeliverList.begin(), player->internalInboxToDeliverList.end(),
                         [&](const auto& i) { return i->itemName == name; });
  };
  EXPECT_EQ(count("1000 Downloads thank you"), 1);
  EXPECT_EQ(count("1000 Downloads thank you stamina"), 1);
  const auto& gift = *std::find_if(player->internalInboxToDeliverList.begin(), player->internalInboxToDeliverList.end(),
                                   [](const auto& i) { return i->itemName == "1000 Downloads thank you"; });
  EXPECT_EQ(gift->rewardName, "Gems");
  EXPECT_EQ(gift->count, 5000);
  EXPECT_EQ(gift->description, "Thank you for helping us get 1000 downloads!");
  EXPECT_EQ(gift->expirationDate, DateTime(2022, 2, 28));
  EXPECT_FALSE(gift->itemDeliveredToInbox);  // its date has passed on the clock of 2022-06-15

  // An entry of the same name with another date does not stop them.
  player->internalInboxToDeliverList = {
      std::make_shared<InboxItem>("1000 Downloads thank you", "Gems", 5000, "", "March 1, 2022")};
  auto record = Record();
  player->LoadPlayerData(record.get());
  EXPECT_EQ(count("1000 Downloads thank you"), 2);
  EXPECT_EQ(count("1000 Downloads thank you stamina"), 1);
}

TEST_F(AccountTest, GiftsQueuedBeforeTheirDateAreDelivered) {
  net.time().Set(DateTime(2022, 2, 1, 12));
  device.clock().Set(DateTime(2022, 2, 1, 12));
  StartFirstRun();
  Restart();
  StartFirstRun();  // the load queues the thank-you gifts; still February: they go into the inbox
  auto delivered = std::count_if(player->inboxItemList.begin(), player->inboxItemList.end(),
                                 [](const auto& i) { return i->itemName.rfind("1000 Downloads", 0) == 0; });
  EXPECT_EQ(delivered, 2);
}

TEST_F(AccountTest, AnOldRecordThroughTheSaveFile) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  player->tutorialFinished = true;
  player->PartyCards = {player->CharacterCards[0]};
  auto record = Record();
  record->summonPities.reset();
  record->starShardClears.reset();
  record->heroSorting.reset();
  record->currentTowerStage = 0;
  record->arenaTokens = -5;
  WriteSave(*record);
  Restart();
  StartFirstRun();
  EXPECT_TRUE(player->SummonPities());
  EXPECT_EQ(player->heroSorting, "level");
  EXPECT_EQ(player->currentTowerStage, 1);
  EXPECT_EQ(player->arenaTokens, 0);
  EXPECT_EQ(player->starShardEntries, 10);
  ASSERT_EQ(player->PartyCards.size(), 1u);
  EXPECT_EQ(player->PartyCards[0], player->CharacterCards[0]);  // one object in both places
  EXPECT_TRUE(player->PartyCards[0]->cardTemplate);
}

TEST_F(AccountTest, ADamagedSaveIsKeptAsideAndANewAccountStarts) {
  const std::string garbage = "this is not a player record";
  std::ofstream(SavePath(), std::ios::binary) << garbage;
  engine::LogCapture log;
  StartFirstRun();
  const std::string aside = SavePath() + ".damaged-20220615-100000";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadFile(aside), garbage);
  EXPECT_TRUE(log.HasError("damaged"));
  EXPECT_TRUE(log.HasError(aside));
  EXPECT_NE(PlayerScript::debugHelperString.find("brovinta.pelgo.damaged-20220615-100000"), std::string::npos);
  // The new account is saved beside it.
  ASSERT_TRUE(SaveExists());
  EXPECT_NE(ReadFile(SavePath()), garbage);
  EXPECT_EQ(player->diamonds, 150);

  // A second damaged save on the same second gets its own name.
  std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << "again";
  Restart();
  StartFirstRun();
  EXPECT_EQ(ReadFile(aside + "-2"), "again");
  EXPECT_EQ(ReadFile(aside), garbage);
}

TEST_F(AccountTest, LaterSceneCopiesGiveWayAndSaveAPendingChange) {
  StartFirstRun();
  PlayerScript* singleton = player;
  singleton->gold = 4321;
  singleton->dirty = true;
  engine::World::Get().LoadScene("LobbyScene");
  auto* copy = NewPlayerObject("LobbyPlayerState");  // wakes in the lobby
  EXPECT_EQ(PlayerScript::Instance.get(), singleton);
  EXPECT_FALSE(singleton->dirty);
  engine::World::Get().Tick(0.016f);
  EXPECT_FALSE(engine::GameObject::FindGlobal("LobbyPlayerState")->GetComponent<PlayerScript>());
  (void)copy;
  auto loaded = SaveSystem::LoadPlayer();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded.data->gold, 4321);
}

TEST_F(AccountTest, ALobbyCopyShowsTheDailyLoginPopupOnce) {
  StartFirstRun();
  player->tutorialFinished = true;
  ASSERT_TRUE(player->showDailyLoginPopup);
  engine::World::Get().LoadScene("LobbyScene");
  auto* go = engine::GameObject::Create("LobbyPlayerState");
  auto* popup = engine::GameObject::Create("DailyLoginPopup", go);
  popup->SetActive(false);
  go->AddComponent<PlayerScript>()->DailyLoginPopup = popup;
  engine::World::Get().FlushLifecycle();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_FALSE(player->showDailyLoginPopup);
}

TEST_F(AccountTest, DeletingStartsAFreshAccountOnTheSameObject) {
  StartFirstRun();
  const engine::Guid oldId = player->playerID;
  player->currentArenaPoints = 900;
  player->arenaTokens = 300;
  player->diamonds = 5000;
  player->GoldShopItems.push_back(std::make_shared<ShopItemInstance>());
  ASSERT_TRUE(player->CheckEventEndTime());
  ASSERT_FALSE(player->currentlyActiveEventList.empty());
  ASSERT_TRUE(player->currentlyActiveBattlePass);
  player->currentlyActiveBattlePass->collectedStars = 120;
  player->currentlyActiveBattlePass->currentLevel = 13;
  player->CharacterCards.push_back(std::make_shared<CharacterCardInstance>());
  player->autoBattleOn = true;
  PlayerScript::SavePlayer();

  engine::LogCapture log;
  player->DeletePlayerData();
  EXPECT_TRUE(log.HasDebug("deletePlayerData clicked"));
  EXPECT_TRUE(log.HasDebug("Trying to delete player data"));
  EXPECT_TRUE(log.HasDebug("Deleting was successful == True"));
  EXPECT_EQ(PlayerScript::Instance.get(), player);
  EXPECT_TRUE(SaveExists());
  EXPECT_NE(player->playerID, oldId);
  EXPECT_EQ(player->diamonds, 150);
  EXPECT_EQ(player->stamina, 105);
  EXPECT_EQ(HeroNames(player->CharacterCards), (std::vector<std::string>{"EarthKnight", "FireWarrior"}));
  EXPECT_EQ(player->PartyCards.size(), 5u);
  EXPECT_EQ(player->currentArenaPoints, 0);
  EXPECT_EQ(player->arenaTokens, 0);
  EXPECT_TRUE(player->GoldShopItems.empty());
  EXPECT_TRUE(player->currentlyActiveEventList.empty());
  EXPECT_FALSE(player->autoBattleOn);
  ASSERT_TRUE(player->currentlyActiveBattlePass);  // the season again, from the start
  EXPECT_EQ(player->currentlyActiveBattlePass->collectedStars, 0);
  EXPECT_EQ(player->currentlyActiveBattlePass->currentLevel, 1);
  auto loaded = SaveSystem::LoadPlayer();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded.data->playerID, player->playerID);

  // With no file nothing happens.
  fs::remove(SavePath());
  const engine::Guid id = player->playerID;
  player->DeletePlayerData();
  EXPECT_EQ(player->playerID, id);
  EXPECT_FALSE(SaveExists());
}

TEST_F(AccountTest, OnlyDeletingLeavesNoPlayerState) {
  StartFirstRun();
  player->OnlyDeletePlayerData();
  EXPECT_FALSE(SaveExists());
  EXPECT_FALSE(PlayerScript::Instance);
  engine::World::Get().Tick(0.016f);
  EXPECT_EQ(engine::GameObject::FindGlobal("PlayerState"), nullptr);

  Restart();
  engine::LogCapture log;
  player->OnlyDeletePlayerData();  // no file: nothing
  EXPECT_TRUE(log.HasDebug("OnlyDeletePlayerData executed"));
  engine::World::Get().Tick(0.016f);
  EXPECT_NE(engine::GameObject::FindGlobal("PlayerState"), nullptr);
}
