// The account lifecycle: a new account field by field, the first and second start, the repairs of old records,
// a damaged save kept aside, the singleton rule across scene copies, and deleting an account.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <type_traits>
#include <variant>

#include "base/constants.h"
#include "battle/battle_result_rules.h"
#include "battle/modes/event_info_class.h"
#include "core/clock_fixture.h"
#include "core/content_tables.h"
#include "core/account_lines.h"
#include "core/new_player_script.h"
#include "core/player_data.h"
#include "core/rich_account.h"
#include "core/save_line_cases.h"
#include "economy/battle_pass.h"
#include "economy/battle_pass/battle_pass_rules.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/nrbf/nrbf.h"
#include "engine/random.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"
#include "support/line_differences.h"

using engine::DateTime;
namespace fs = std::filesystem;

using account_lines::MemoryLines;
using account_lines::SavedLines;
using testing_support::LineDifferences;

namespace {

// A null entry becomes "<null>" instead of being followed, so a list with a hole in it fails a
// comparison with its names printed rather than crashing the test.
std::vector<std::string> HeroNames(const CharacterCardList& list) {
  std::vector<std::string> names;
  for (const auto& h : list) names.push_back(h ? h->cardName : "<null>");
  return names;
}

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string, not an exception, so a comparison with expected contents fails in the ordinary
// way.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The fixture for tests that carry an account from one run to the next. The base class supplies
// the player, the clocks and the save folder; the helpers here end a run, snapshot the player,
// write a chosen record as the save file, and run tables of damaged values through a load. Tests
// either call LoadPlayerData directly on a record, or write the file and go through Restart and
// StartFirstRun, which also brings in file handling, rollovers and gift delivery.
class AccountTest : public PlayerStateTest {
 protected:
  // Leaves the run: the singleton and the world go, the save stays; a new object in the title scene.
  void Restart() {
    // The singleton is let go before the world that holds its object is reset. The scenes are
    // registered after the reset and before LoadScene, which names one of them.
    PlayerScript::Instance.reset();
    engine::World::Reset();
    engine::World::Get().RegisterScene("Starting2Scene", [] {});
    engine::World::Get().RegisterScene("LobbyScene", [] {});
    engine::World::Get().LoadScene("Starting2Scene");
    // From here `player` is another object, so pointers a test took from the old one must not be
    // used. The save is not loaded here: a test that wants that calls StartFirstRun next, and can
    // move the clock or change the file in between.
    player = NewPlayerObject();
  }
  // The record is a shallow snapshot: its heroes are the very objects the player holds. A change
  // made through a record's hero pointer therefore reaches the player too, and tests that age such
  // objects must copy them first.
  std::shared_ptr<PlayerData> Record() { return std::make_shared<PlayerData>(*player); }
  // Writes a record as the save file.
  void WriteSave(const PlayerData& record) {
    // This goes straight to the file instead of through SavePlayer, so the record lands exactly as
    // given, out-of-range numbers included, and no previous file is made. A failed assertion
    // leaves just this helper; the calling test runs on.
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SaveSystem::Serialize(record, bytes, error)) << error;
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before a following Restart and start read it. Opening it for output also empties whatever
    // was there.
    std::ofstream(SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<long>(bytes.size()));
  }

  // One saved value and what the load makes of it.
  struct RepairCase {
    std::string name;
    std::function<void(PlayerScript&)> save;  // changes the account before it is saved
    std::function<int(PlayerScript&)> read;   // the value after the load
    // Results are compared as int, so a case about another type turns its answer into one. The
    // date case, for example, reads 1 when the loaded ticks equal DateTime::MaxTicks and 0
    // otherwise.
    int expected;
    // Matched as a substring, so a case may stop after the old value where the new one is not what
    // it tests, as "characterCards[0].critDamage was 2147483647" does.
    std::string logLine;  // empty: nothing is repaired; else the first repair says it, and only one says it
  };
  // Each case over a new account (filled further by `prepare`), saved as a record and loaded into a fresh state.
  void ExpectRepairs(const std::vector<RepairCase>& cases, const std::function<void(PlayerScript&)>& prepare = {}) {
    // All cases share one player object, and a loaded state can share heroes with it, so a repair
    // can reach back into the player. Resetting and setting up the account at the top of each turn
    // keeps one case's damage out of the next.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      PlayerScript::Instance = player;
      player->ResetToConfiguredStart();  // the fields a new account leaves as they are, too
      player->SetUpNewAccount();
      // With the tutorial unfinished a load replaces the saved party with a fresh one. The flag is
      // set before `prepare` and the case's own change, so a case about the tutorial party can set
      // it back to false.
      player->tutorialFinished = true;
      if (prepare) prepare(*player);
      // The case's change comes after `prepare`, because it often writes into entries that
      // `prepare` creates, such as the first daily mission or the first shop offer. Swapping the
      // two would index empty lists or overwrite the damaged value.
      c.save(*player);
      auto record = Record();
      // A separate, fresh state takes the load, so a value found in it afterwards came from the
      // record or from the repair, not from what the player already held.
      PlayerScript loaded;
      engine::LogCapture log;
      loaded.LoadPlayerData(record.get());
      EXPECT_EQ(c.read(loaded), c.expected);
      std::vector<std::string> repairs;
      // Other errors logged during the load are left out of the count; a case judges the repair
      // lines alone.
      for (const auto& line : log.Errors())
        if (line.find("Repaired a saved value") != std::string::npos) repairs.push_back(line);
      if (c.logLine.empty()) {
        // The streamed message is evaluated just when the check fails, which is when the list has
        // an entry, so front() is not called on an empty vector.
        EXPECT_TRUE(repairs.empty()) << repairs.front();
      } else {
        ASSERT_FALSE(repairs.empty());
        // The damaged value must be the first thing repaired, but more repairs may follow from it.
        // An account at level 5 with 0 for the next level's XP and 170 XP first logs "nextLevelXP
        // was 0, now 75", and the XP is then brought under that bar.
        EXPECT_NE(repairs.front().find(c.logLine), std::string::npos) << repairs.front();
        // A value repaired in two steps, or once per list that holds it, would log its line twice.
        // Exactly one match shows the load settled it in one go.
        EXPECT_EQ(std::count_if(repairs.begin(), repairs.end(),
                                [&](const std::string& l) { return l.find(c.logLine) != std::string::npos; }),
                  1);
      }
    }
  }
};

// Calls SetUpNewAccount directly and not a start, so the account is seen before any rollover or
// delivery: the daily and weekly lists are empty and the two gifts still wait in the queue. A full
// start of the same account, tested next, has nine daily missions and three inbox entries.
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
    // The template link is not part of the save. Here it shows that setup linked the hero to its
    // template; after a load the same link has to be made again.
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
  // The tutorial party stands at level 50, above the cap of 45 that owned heroes are held to on
  // load. The inner loop compares pointers: no party hero may be the same object as an owned one,
  // or levelling one would change the other.
  for (const auto& h : p.PartyCards) {
    EXPECT_EQ(h->level, 50);
    EXPECT_EQ(h->stars, 5);
    EXPECT_EQ(h->unleashedStars, 3);
    EXPECT_GT(h->attack, 0);
    for (const auto& owned : p.CharacterCards) EXPECT_NE(h, owned);
  }
  EXPECT_FALSE(p.playerID.IsEmpty());
  // Version 4 is the randomly generated kind of identifier, which is what lets later tests tell a
  // new account from a loaded one by its id.
  EXPECT_EQ(p.playerID.Version(), 4);
  EXPECT_TRUE(p.specialStarsDict.empty());
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.currentXP, 0);
  EXPECT_EQ(p.highestClearedStage, 0);
  EXPECT_GT(p.nextLevelXP, 0);
  EXPECT_FALSE(p.skipOldStory);
  EXPECT_EQ(p.missionStamina, 0);
  // The fixture's clock stands at 2022-06-15 10:00. The same moment appears in the last stamina
  // increase below and in the names of damaged saves further down.
  EXPECT_EQ(p.accountCreationDate, DateTime(2022, 6, 15, 10, 0));
  EXPECT_EQ(p.accountStatus, PlayerScript::AccountStatus::Release1Account);
  EXPECT_EQ(p.monthlyLoginDays, 0);
  // Maximum stamina is 100 plus 5 for each level, so level 1 gives 105. The repair table uses the
  // same sum for level 25: 100 + 5 * 25 = 225.
  EXPECT_EQ(p.stamina, 105);
  EXPECT_EQ(p.maxStamina, 105);
  EXPECT_EQ(p.heroSorting, "level");
  EXPECT_FALSE(p.heroSortAscending);
  EXPECT_EQ(p.playerName, "");
  // This records the hero level cap the account was last loaded under. A load that finds another
  // number here recomputes the heroes' XP bars and then stores 45.
  EXPECT_EQ(p.previousMaxHeroLevel, 45);
  EXPECT_EQ(p.lastStaminaIncrease, DateTime(2022, 6, 15, 10, 0));
  EXPECT_FALSE(p.EulaAccepted);
  EXPECT_FALSE(p.ScuffedWarningAccepted);
  EXPECT_FALSE(p.tutorialFinished);
  EXPECT_EQ(p.tutorialLevel, 0);
  // The list has 71 entries, indexes 0 to 70, and is indexed by stage number: the star cases
  // further down damage entry 1 and then ask for the gems of story stage 1.
  EXPECT_EQ(p.stageStarsList, std::vector<int>(71, 0));
  EXPECT_TRUE(p.inboxItemList.empty());
  ASSERT_EQ(p.internalInboxToDeliverList.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // The two gifts come in a fixed order, 500 Gold first and 1500 Gems second. Both are still
    // marked undelivered, since moving them to the inbox is the work of a start.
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
  // Both dates lie well before the fixture's clock, in step with the empty lists above, and the
  // first online start then fills the daily list.
  EXPECT_EQ(p.dailyMissionSetDate, DateTime(2021, 1, 1));
  EXPECT_EQ(p.weeklyMissionSetDate, DateTime(2021, 1, 1));
  EXPECT_EQ(p.monthlyRewardsEndDate, DateTime(2021, 1, 1));
}

// Two runs on one save folder. The inner block ends the log capture with the first start, so the
// check for no errors covers that start and nothing after it.
TEST_F(AccountTest, AFirstStartSavesAtOnceAndASecondStartLoads) {
  {
    engine::LogCapture log;
    StartFirstRun();
    // No save is no fault: a first start looks before it reads.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  }
  ASSERT_EQ(PlayerScript::Instance.get(), player);
  ASSERT_TRUE(SaveExists());
  EXPECT_TRUE(player->gameObject()->persistent());
  // Online at once: the rollovers ran and the queued gifts reached the inbox.
  EXPECT_EQ(player->dailyMissionList.size(), 9u);
  EXPECT_EQ(player->inboxItemList.size(), 3u);  // the day's login reward and the two gifts
  // The identifier is random for each new account, so finding the same one after the restart
  // proves the second start read the save instead of setting up another account.
  const engine::Guid id = player->playerID;
  player->gold = 777;
  // The start has already saved once, before the gold was changed. Without this second save the
  // restart would load the older amount.
  PlayerScript::SavePlayer();

  Restart();
  // Eight hours later but still the same day, so no new daily login reward is due. That is why the
  // inbox must hold exactly three entries again; a fourth would mean a gift or reward was
  // delivered twice.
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
  // The level is lowered so that a party carried over from the record can be told from a rebuilt
  // one, which has level 50 again.
  player->PartyCards[0]->level = 3;  // whatever the saved party is
  auto record = Record();
  player->LoadPlayerData(record.get());
  EXPECT_EQ(player->PartyCards.size(), 5u);
  EXPECT_EQ(player->PartyCards[0]->level, 50);
  // These two checks compare pointers. The party's first hero must be a new object, not the
  // record's, while the owned heroes must be the record's own objects, untouched by the party's
  // rebuilding.
  EXPECT_NE(player->PartyCards[0], record->storyPartyCards->at(0));
  EXPECT_EQ(player->CharacterCards, *record->characterCards);  // owned heroes as saved

  player->tutorialFinished = true;
  // With the tutorial finished the saved party counts. Its one hero is also an owned hero, and
  // after the load both places must still hold the same object, so that battle progress in the
  // party is progress of the owned hero.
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
  // The value -1 is a marker no computed bar has. The record shares this hero with the player, so
  // after the load the same pointer shows whether the bar was recomputed: the marker is gone when
  // the stored cap was 40, and still there when it was already 45.
  hero->displayXPNextForBar = -1;
  player->previousMaxHeroLevel = 40;
  player->LoadPlayerData(Record().get());
  EXPECT_NE(hero->displayXPNextForBar, -1);
  EXPECT_EQ(player->previousMaxHeroLevel, 45);

  // The marker is put back for the second half. The first load stored 45 as the cap, so this
  // record finds nothing changed and must leave the bar alone.
  hero->displayXPNextForBar = -1;
  player->LoadPlayerData(Record().get());
  EXPECT_EQ(hero->displayXPNextForBar, -1);
}

TEST_F(AccountTest, EachRepairOfAnOldRecord) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  // Each case ages a good record in one way, loads it and checks the one thing that must come out.
  // `age` gets a record whose hero list, album and campaign missions are copies, so it may change
  // those freely.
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
         // reset() makes a member absent, which is different from an empty one; the hero sorting
         // above has a case for each. The load must turn an absent list into an empty one instead
         // of following it.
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
         // The hero is added to the owned list while the album is emptied, so the name can reach
         // the album again just through the load comparing the two.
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
         // With the album absent it is rebuilt from the heroes the account owns, which for a new
         // account are its two starting heroes.
         EXPECT_EQ(std::vector<std::string>(p.acquiredHeroes.begin(), p.acquiredHeroes.end()),
                   (std::vector<std::string>{"EarthKnight", "FireWarrior"}));
         EXPECT_TRUE(p.newStuffInHeroAlbum);
       }},
      {"negative arena tokens", [](PlayerData& d) { d.arenaTokens = -5; },
       [](const PlayerScript& p) { EXPECT_EQ(p.arenaTokens, 0); }},
      {"no star-shard clears",
       [](PlayerData& d) {
         // An absent clears list marks a record from before star shards were kept. The entries are
         // then set to 10, even though this record holds 2, so the number saved beside a missing
         // list is not trusted.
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
         // The list is cut to three entries and the first is marked as done. The load must fill it
         // up to 22 by position without starting over: entry 0 keeps its completion, and index 3,
         // the first one added, is stage 4.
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
       [](const PlayerScript& p) {
         ASSERT_EQ(p.campaignMissionList.size(), 22u);
         EXPECT_EQ(p.campaignMissionList[0]->missionName, "Beat campaign stage 1");
         EXPECT_FALSE(p.campaignMissionList[0]->missionCompleted);
       }},
  };
  for (const auto& c : cases) {
    player->SetUpNewAccount();
    // Setting up a new account turns this flag on. It is cleared here so that the album cases,
    // which expect it on, see it raised by the load and not left over from the setup.
    player->newStuffInHeroAlbum = false;
    auto record = Record();
    // The record's lists are the player's own: give the record copies it can change.
    record->characterCards = CharacterCardList(player->CharacterCards);
    record->acquiredHeroes = player->acquiredHeroes;
    MissionList campaign;
    // The missions are copied one by one, not just their list, because the campaign case writes
    // progress through the pointers. Shared missions would carry that progress into the player's
    // own list.
    for (const auto& m : player->campaignMissionList) campaign.push_back(std::make_shared<Mission>(*m));
    record->campaignMissionList = campaign;
    c.age(*record);
    engine::LogCapture log;
    player->LoadPlayerData(record.get());
    SCOPED_TRACE(c.what);
    c.check(*player);
  }
}

// Whatever a load repairs it settles at once: the save of a loaded old record loads back to the same save, as
// the next start would load it.
TEST_F(AccountTest, AnOldRecordIsSettledByItsFirstLoad) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  // These helpers use EXPECT and not ASSERT because they return a value, and a fatal assertion
  // needs a function that returns nothing. Where the record cannot be read, the failure is
  // recorded and an empty save is returned.
  auto bytesOf = [](const PlayerData& d) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(SaveSystem::Serialize(d, bytes, error)) << error;
    return bytes;
  };
  // Loads the bytes into a fresh player state, as a start does, and saves it.
  auto loadAndSave = [&](const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const auto record = SaveSystem::Deserialize(bytes, error);
    EXPECT_TRUE(record) << error;
    if (!record) return std::vector<std::uint8_t>{};
    PlayerScript loaded;
    // The fresh state becomes the singleton for the load, as it would be in a real start. It is
    // local to this helper, so the singleton has to be pointed back at the player before the test
    // ends.
    PlayerScript::Instance = &loaded;
    loaded.LoadPlayerData(record.get());
    return bytesOf(PlayerData(loaded));
  };
  const struct {
    const char* what;
    std::function<void(PlayerData&)> age;
  } cases[] = {
      {"no campaign list", [](PlayerData& d) { d.campaignMissionList.reset(); }},
      {"no album", [](PlayerData& d) { d.acquiredHeroes.reset(); }},
      {"no star-shard clears", [](PlayerData& d) { d.starShardClears.reset(); }},
      {"no pity record", [](PlayerData& d) { d.summonPities.reset(); }},
      {"no player id", [](PlayerData& d) { d.playerID = engine::Guid(); }},
      {"an older hero level cap", [](PlayerData& d) { d.previousMaxHeroLevel = 40; }},
      {"a level off the chart", [](PlayerData& d) { d.level = -5; }},
  };
  engine::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // The record is made by writing the player to bytes and reading them back, so it shares no
    // object with the player. Ageing it cannot spill into the next case.
    auto record = SaveSystem::Deserialize(bytesOf(PlayerData(*player)), error);
    ASSERT_TRUE(record) << error;
    c.age(*record);
    // The first save may differ from the aged record, but the second must equal the first byte for
    // byte. A missing identifier shows why: the first load draws a random one, and if it were not
    // settled the second load would draw another. A level of -5 likewise becomes 1 once and is
    // then left alone.
    const std::vector<std::uint8_t> once = loadAndSave(bytesOf(*record));
    const std::vector<std::uint8_t> twice = loadAndSave(once);
    // The vectors are compared inside EXPECT_TRUE so that a failure prints the two sizes instead
    // of dumping both saves.
    EXPECT_TRUE(twice == once) << once.size() << " bytes, then " << twice.size();
  }
  PlayerScript::Instance = player;
}

TEST_F(AccountTest, RepairsLogWhatTheyFound) {
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  auto record = Record();
  // These two repairs are reported as debug lines, not errors, and the wording tells the cause
  // apart: an absent sorting is "not found", while an empty one, tried further down, is "equal to"
  // an empty string.
  record->heroSorting.reset();
  record->accountCreationDate = DateTime();
  {
    engine::LogCapture log;
    player->LoadPlayerData(record.get());
    EXPECT_TRUE(log.HasDebug("heroSorting not found"));
    EXPECT_TRUE(log.HasDebug("WARNING accountCreationDate equal to"));
  }
  record->heroSorting = "";
  // With a real date the load still logs the date it found, but without the WARNING. The pair of
  // checks below pins that difference.
  record->accountCreationDate = DateTime(2022, 6, 1);
  engine::LogCapture log;
  player->LoadPlayerData(record.get());
  EXPECT_TRUE(log.HasDebug("heroSorting equal to \"\""));
  EXPECT_TRUE(log.HasDebug("accountCreationDate equal to"));
  EXPECT_FALSE(log.HasDebug("WARNING accountCreationDate"));

  engine::LogCapture none;
  const int gems = player->diamonds;
  // A null record is reported as an error and leaves the account as it was; the gems are compared
  // to show that nothing was reset on the way.
  player->LoadPlayerData(nullptr);
  EXPECT_TRUE(none.HasError("Error loading player data rest in peace contact support"));
  EXPECT_EQ(player->diamonds, gems);
}

// Saved numbers that play could never make are brought into range with one log line each; numbers play can
// make are loaded exactly as saved.
TEST_F(AccountTest, OutOfRangeSavedNumbersAreRepairedAndPlayableOnesKept) {
  constexpr int kMax = std::numeric_limits<int>::max();
  using Player = PlayerScript;
  // This hero is at level 1 with a bar that ends at 10, and XP below the cap must stay under the
  // bar's end. That is why the largest int comes back as 9.
  auto hero = [](Player& p) -> CharacterCardInstance& { return *p.CharacterCards[0]; };
  using Case = RepairCase;
  // The XP cases depend on each other's numbers. A hero at level 3 starts at 20 XP and its bar
  // ends at 30, so 1,000,000 XP becomes 29, which is 9 of 10, or 90 percent; 0 XP becomes 20, an
  // empty bar. At the level cap the rule changes: the XP has to equal the bar, so 100 becomes
  // 14500 and not 14499. Cases with an empty log line hold numbers that look odd but that play can
  // make, such as stamina above its maximum.
  const std::vector<Case> cases = {
      {"negative level", [](Player& p) { p.level = -5; }, [](Player& p) { return p.level; }, 1,
       "level was -5, now 1"},
      {"huge level", [](Player& p) { p.level = 1'000'000'000; }, [](Player& p) { return p.maxStamina; },
       100 + 5 * 25, "level was 1000000000, now 25"},
      {"next level's XP off the chart", [](Player& p) { p.nextLevelXP = 0; },
       [](Player& p) { return p.nextLevelXP; }, 10, "nextLevelXP was 0, now 10"},
      {"negative XP", [](Player& p) { p.currentXP = -3; }, [](Player& p) { return p.currentXP; }, 0,
       "currentXP was -3, now 0"},
      {"negative gold", [](Player& p) { p.gold = -1; }, [](Player& p) { return p.gold; }, 0, "gold was -1, now 0"},
      {"negative stamina", [](Player& p) { p.stamina = -7; }, [](Player& p) { return p.stamina; }, 0,
       "stamina was -7, now 0"},
      {"mission stamina past its cap", [](Player& p) { p.missionStamina = 500; },
       [](Player& p) { return p.missionStamina; }, 200, "missionStamina was 500, now 200"},
      {"maximum stamina no level makes", [kMax](Player& p) { p.maxStamina = kMax; },
       [](Player& p) { return p.maxStamina; }, 105, "maxStamina was 2147483647, now 105"},
      {"negative stack", [](Player& p) { p.ConsumableItems.set("ArenaTicket", std::make_shared<ConsumableItemInstance>(nullptr, -4, "")); },
       [](Player& p) { return (*p.ConsumableItems.get("ArenaTicket"))->count; }, 0,
       "ConsumableItems[ArenaTicket].count was -4, now 0"},
      {"date past the platform's last", [](Player& p) { p.lastStaminaIncrease = DateTime(DateTime::MaxTicks + 99); },
       [](Player& p) { return static_cast<int>(p.lastStaminaIncrease.Ticks() == DateTime::MaxTicks); }, 1,
       "lastStaminaIncrease was ticks 3155378976000000098"},
      {"negative hero level", [&](Player& p) { hero(p).level = -5; }, [&](Player& p) { return hero(p).level; }, 1,
       "characterCards[0].level was -5, now 1"},
      {"hero past the level cap", [&](Player& p) { hero(p).level = 99; }, [&](Player& p) { return hero(p).level; },
       45, "characterCards[0].level was 99, now 45"},
      {"hero XP past its bar", [&, kMax](Player& p) { hero(p).currentXP = kMax; },
       [&](Player& p) { return hero(p).currentXP; }, 9, "characterCards[0].currentXP was 2147483647, now 9"},
      // The level stays and the XP is brought onto its bar, which then shows a fill inside it.
      {"XP past the bar below the level cap", [](Player& p) { p.level = 5, p.nextLevelXP = 0, p.currentXP = 170; },
       [](Player& p) { return p.displayXPpercentage; }, 96, "nextLevelXP was 0, now 75"},
      {"XP below the level's start", [](Player& p) { p.level = 10, p.nextLevelXP = 300, p.currentXP = 3; },
       [](Player& p) { return p.displayXPpercentage; }, 0, "currentXP was 3, now 250"},
      {"hero XP past a repaired bar",
       [&](Player& p) { hero(p).level = 3, hero(p).nextLevelXP = 0, hero(p).currentXP = 1'000'000; },
       [&](Player& p) { return hero(p).displayXPpercentage; }, 90, "characterCards[0].nextLevelXP was 0, now 30"},
      {"hero XP below its level's start", [&](Player& p) { hero(p).level = 3, hero(p).nextLevelXP = 30, hero(p).currentXP = 0; },
       [&](Player& p) { return hero(p).displaycurrentXPForBar; }, 0, "characterCards[0].currentXP was 0, now 20"},
      {"a capped hero short of its bar",
       [&](Player& p) { hero(p).level = 45, hero(p).nextLevelXP = 14500, hero(p).currentXP = 100; },
       [&](Player& p) { return hero(p).currentXP; }, 14500, "characterCards[0].currentXP was 100, now 14500"},
      {"hero stars past the cap", [&](Player& p) { hero(p).stars = 9; }, [&](Player& p) { return hero(p).stars; },
       5, "characterCards[0].stars was 9, now 5"},
      {"more unleashed stars than stars", [&](Player& p) { hero(p).stars = 3, hero(p).unleashedStars = 7; },
       [&](Player& p) { return hero(p).unleashedStars; }, 3, "characterCards[0].unleashedStars was 7, now 3"},
      // Upper bounds, where play has one.
      {"hero attack no template makes", [&, kMax](Player& p) { hero(p).attack = kMax; },
       [&](Player& p) { return hero(p).attack; }, 1'000'000, "characterCards[0].attack was 2147483647, now 1000000"},
      {"hero crit damage no hero has", [&, kMax](Player& p) { hero(p).critDamage = kMax; },
       [&](Player& p) { return hero(p).critDamage; }, 10'000, "characterCards[0].critDamage was 2147483647"},
      {"arena points no league reaches", [kMax](Player& p) { p.currentArenaPoints = kMax; },
       [](Player& p) { return p.currentArenaPoints; }, 1'000'000, "currentArenaPoints was 2147483647, now 1000000"},
      {"login days past any month", [kMax](Player& p) { p.monthlyLoginDays = kMax; },
       [](Player& p) { return p.monthlyLoginDays; }, 366, "monthlyLoginDays was 2147483647, now 366"},
      // What play makes stays as saved.
      {"a full purse", [kMax](Player& p) { p.gold = kMax, p.diamonds = kMax; }, [](Player& p) { return p.gold; }, kMax,
       ""},
      {"stamina above its maximum", [](Player& p) { p.stamina = 999; }, [](Player& p) { return p.stamina; }, 999, ""},
      {"XP past the bar at the level cap", [](Player& p) { p.level = 25, p.nextLevelXP = 15000, p.currentXP = 90000; },
       [](Player& p) { return p.currentXP; }, 90000, ""},
      {"a capped hero's XP equal to its bar",
       [&](Player& p) { hero(p).level = 45, hero(p).nextLevelXP = 14500, hero(p).currentXP = 14500; },
       [&](Player& p) { return hero(p).currentXP; }, 14500, ""},
      {"the tutorial party the load rebuilds", [](Player& p) { p.tutorialFinished = false; },
       [](Player& p) { return p.PartyCards[0]->level; }, 50, ""},
  };
  ExpectRepairs(cases);
}

// Missions, inbox entries and stars as a hostile save would hold them: each is brought into what play makes, with
// the repair's line, and what play makes stays. A claim or a victory afterwards pays what it should.
TEST_F(AccountTest, HostileMissionsAndStarsAreBroughtIntoPlay) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  using Player = PlayerScript;
  // The helpers pick a different index in each list, 0 to 3, so the log line's path is tested as
  // well: a repair that named the wrong list or a fixed index would not match.
  auto daily = [](Player& p) -> Mission& { return *p.dailyMissionList[0]; };
  auto weekly = [](Player& p) -> Mission& { return *p.weeklyMissionList[1]; };
  auto campaign = [](Player& p) -> Mission& { return *p.campaignMissionList[2]; };
  auto challenge = [](Player& p) -> Mission& { return *p.challengeMissionList[3]; };
  auto event = [](Player& p) -> EventInfoClass& { return *p.currentlyActiveEventList[0]; };
  // The gems a victory without losses pays on story stage 1.
  auto storyGems = [](Player& p) {
    // This asks the battle rules themselves what a win without losses pays, given the loaded
    // stars. A stage with no stars saved pays 150 and one with all three pays 0, so a negative
    // star count that slipped through would show in the gems.
    return battle_result::DecideStars(Constants::StoryStage, battle_result::ReadStars(p, Constants::StoryStage, 1, "",
                                                                                       nullptr, ""),
                                      0, true)
        .gems;
  };
  using Case = RepairCase;
  // There are two ceilings: 1,000,000 for amounts, and 200 for heroes and items, since each of
  // those is a saved record. For a shop offer the 200 covers count times limit. The gem offer with
  // a count of 1,000,000 and a limit of 5 gets count 200, and the limit must then drop to 1, so
  // the product read is 200. The flags case packs two booleans into one int, 1 for completed and 2
  // for claimed, so 3 means both survived.
  const std::vector<Case> cases = {
      {"a reward below zero", [&](Player& p) { daily(p).rewardAmount = kMin; },
       [&](Player& p) { return daily(p).rewardAmount; }, 0, "dailyMissionList[0].rewardAmount was -2147483648, now 0"},
      {"a reward no mission pays", [&](Player& p) { weekly(p).rewardAmount = kMax; },
       [&](Player& p) { return weekly(p).rewardAmount; }, 1'000'000,
       "weeklyMissionList[1].rewardAmount was 2147483647, now 1000000"},
      {"a target of nothing", [&](Player& p) { campaign(p).requiredAmount = kMin; },
       [&](Player& p) { return campaign(p).requiredAmount; }, 1,
       "campaignMissionList[2].requiredAmount was -2147483648, now 1"},
      {"progress below zero", [&](Player& p) { challenge(p).currentAmount = -5; },
       [&](Player& p) { return challenge(p).currentAmount; }, 0, "challengeMissionList[3].currentAmount was -5, now 0"},
      {"progress past the target", [&](Player& p) { daily(p).currentAmount = kMax; },
       [&](Player& p) { return daily(p).currentAmount; }, 4, "dailyMissionList[0].currentAmount was 2147483647, now 4"},
      {"battle-pass stars below zero", [&](Player& p) { weekly(p).battlePassStars = kMin; },
       [&](Player& p) { return weekly(p).battlePassStars; }, 0,
       "weeklyMissionList[1].battlePassStars was -2147483648, now 0"},
      {"the flags stay as saved",
       [&](Player& p) { challenge(p).missionCompleted = true, challenge(p).missionRewardClaimed = true,
                        challenge(p).currentAmount = kMax; },
       [&](Player& p) { return challenge(p).missionCompleted + 2 * challenge(p).missionRewardClaimed; }, 3,
       "challengeMissionList[3].currentAmount was 2147483647"},
      {"an inbox entry no gift makes", [](Player& p) { p.inboxItemList[0]->count = kMax; },
       [](Player& p) { return p.inboxItemList[0]->count; }, 1'000'000, "inboxItemList[0].count was 2147483647"},
      {"story stars below zero", [](Player& p) { p.stageStarsList[1] = kMin; }, storyGems, 150,
       "stageStarsList[1] was -2147483648, now 0"},
      {"story stars of minus one", [](Player& p) { p.stageStarsList[1] = -1; }, storyGems, 150,
       "stageStarsList[1] was -1, now 0"},
      {"story stars past three", [](Player& p) { p.stageStarsList[7] = kMax; },
       [](Player& p) { return p.stageStarsList[7]; }, 3, "stageStarsList[7] was 2147483647, now 3"},
      {"event stars below zero", [&](Player& p) { event(p).eventStars[4] = kMin; },
       [&](Player& p) { return event(p).eventStars[4]; }, 0,
       "currentlyActiveEventList[0].eventStars[4] was -2147483648, now 0"},
      {"mine stars below zero", [](Player& p) { p.specialStarsDict.set("Earth Mine3", kMin); },
       [](Player& p) { return *p.specialStarsDict.get("Earth Mine3"); }, 0,
       "specialStarsDict[Earth Mine3] was -2147483648, now 0"},
      {"arena points below zero", [kMin](Player& p) { p.currentArenaPoints = kMin; },
       [](Player& p) { return p.currentArenaPoints; }, 0, "currentArenaPoints was -2147483648, now 0"},
      // Heroes and items, a saved record each, have a ceiling of their own.
      {"a mission paying a million heroes",
       [&](Player& p) { daily(p).rewardItem = "SilverCharacter", daily(p).rewardAmount = 1'000'000; },
       [&](Player& p) { return daily(p).rewardAmount; }, 200, "dailyMissionList[0].rewardAmount was 1000000, now 200"},
      {"a gift of a million items",
       [](Player& p) { p.inboxItemList[0]->rewardName = "RandomGreenItem", p.inboxItemList[0]->count = 1'000'000; },
       [](Player& p) { return p.inboxItemList[0]->count; }, 200, "inboxItemList[0].count was 1000000, now 200"},
      {"a queued gift of heroes no gift makes",
       [kMax](Player& p) {
         // The queued gift comes from the account setup and pays Gold. Renaming its reward to a
         // hero kind is what moves it from the ceiling of 1,000,000 to that of 200.
         p.internalInboxToDeliverList[0]->rewardName = "GoldCharacter", p.internalInboxToDeliverList[0]->count = kMax;
       },
       [](Player& p) { return p.internalInboxToDeliverList[0]->count; }, 200,
       "internalInboxToDeliverList[0].count was 2147483647, now 200"},
      {"an offer of a million heroes a purchase", [](Player& p) { p.GemShopItems[0]->count = 1'000'000; },
       [](Player& p) { return p.GemShopItems[0]->count * p.GemShopItems[0]->buyLimit; }, 200,
       "gemShopItems[0].count was 1000000, now 200"},
      {"an offer of items bought a million times", [](Player& p) { p.GoldShopItems[0]->buyLimit = 1'000'000; },
       [](Player& p) { return p.GoldShopItems[0]->buyLimit; }, 200, "goldShopItems[0].buyLimit was 1000000, now 200"},
      {"more purchases left than the limit", [kMax](Player& p) { p.ArenaShopItems[0]->currentlyAvailable = kMax; },
       [](Player& p) { return p.ArenaShopItems[0]->currentlyAvailable; }, 10,
       "arenaShopItems[0].currentlyAvailable was 2147483647, now 10"},
      {"an event offer of items no event sells", [&, kMax](Player& p) { event(p).EventShopItems[0]->count = kMax; },
       [&](Player& p) { return event(p).EventShopItems[0]->count; }, 200,
       "currentlyActiveEventList[0].EventShopItems[0].count was 2147483647, now 200"},
      {"a season level paying a million heroes",
       [](Player& p) { p.currentlyActiveBattlePass->premiumRewardTrackItems[0]->count = 1'000'000; },
       [](Player& p) { return p.currentlyActiveBattlePass->premiumRewardTrackItems[0]->count; }, 200,
       "currentlyActiveBattlePass.premiumRewardTrackItems[0].count was 1000000, now 200"},
      // The season's other rewards have the ceiling of every other reward.
      {"a season level taking gold",
       [kMin](Player& p) { p.currentlyActiveBattlePass->freeRewardTrackItems[0]->count = kMin; },
       [](Player& p) { return p.currentlyActiveBattlePass->freeRewardTrackItems[0]->count; }, 0,
       "currentlyActiveBattlePass.freeRewardTrackItems[0].count was -2147483648, now 0"},
      {"a season level paying gems no level pays",
       [kMax](Player& p) { p.currentlyActiveBattlePass->premiumRewardTrackItems[2]->count = kMax; },
       [](Player& p) { return p.currentlyActiveBattlePass->premiumRewardTrackItems[2]->count; }, 1'000'000,
       "currentlyActiveBattlePass.premiumRewardTrackItems[2].count was 2147483647, now 1000000"},
      // What play makes stays.
      {"the shops and the season as the game stocks them",
       [](Player& p) { p.ArenaShopItems[0]->currentlyAvailable = 3; },
       [&](Player& p) {
         // One sum checks five values at once: 5 and 20 purchases, 3 left in the arena shop, 99 in
         // the event shop and a season count of 1, together 128. The 3 left of 10 show that a
         // partly used offer is not refilled.
         return p.GemShopItems[0]->buyLimit + p.GoldShopItems[0]->buyLimit + p.ArenaShopItems[0]->currentlyAvailable +
                event(p).EventShopItems[0]->buyLimit + p.currentlyActiveBattlePass->premiumRewardTrackItems[0]->count;
       },
       5 + 20 + 3 + 99 + 1, ""},
      {"a gift of a million gems", [](Player& p) { p.inboxItemList[0]->count = 1'000'000; },
       [](Player& p) { return p.inboxItemList[0]->count; }, 1'000'000, ""},
      {"missions as play leaves them",
       [&](Player& p) { daily(p).currentAmount = 4, daily(p).missionCompleted = true, campaign(p).currentAmount = 1; },
       [&](Player& p) { return daily(p).currentAmount + campaign(p).currentAmount; }, 5, ""},
      {"three stars everywhere",
       [&](Player& p) { p.stageStarsList[1] = 3, event(p).eventStars[10] = 3, p.specialStarsDict.set("Dark Mine1", 3); },
       storyGems, 0, ""},
  };
  // This runs before each case's own change and fills the lists a new account leaves empty. The
  // campaign missions and the queued gifts are missing here because SetUpNewAccount already made
  // them.
  ExpectRepairs(cases, [&](Player& p) {
    p.dailyMissionList = MissionScript::GetDailyMissions();
    p.weeklyMissionList = MissionScript::GetWeeklyMissions();
    p.challengeMissionList = MissionScript::GetChallengeMissions();
    // The event runs from June 1 to June 30, 2022, which spans the fixture's clock. Its entry must
    // be first in the list, as the cases and their log lines name index 0.
    p.currentlyActiveEventList = {std::make_shared<EventInfoClass>(
        "Brask", "June 1, 2022", "June 30, 2022", Currency::EarthCoins, std::vector<std::string>{}, false, 50)};
    p.inboxItemList = {std::make_shared<InboxItem>("Gift", "Gems", 100, "", "June 30, 2022")};
    // Offers and a season as the game stocks them.
    p.GemShopItems = {std::make_shared<ShopItemInstance>("SilverCharacter", 1, 500, 5, Currency::Gem, "", "")};
    p.GoldShopItems = {std::make_shared<ShopItemInstance>("RandomGreenItem", 1, 600, 20, Currency::Gold, "", "")};
    p.ArenaShopItems = {
        std::make_shared<ShopItemInstance>("RandomPurpleItem", 1, 100, 10, Currency::ArenaTokens, "", "")};
    event(p).EventShopItems = {std::make_shared<ShopItemInstance>("SpecificItem", 1, 2500, 99, Currency::EarthCoins,
                                                                  "Brask", "SwordOfProtection")};
    // The cases write into the season's rewards, so the player gets a season made by CopySeason
    // and not the entry of the built-in list itself.
    p.currentlyActiveBattlePass = content_tables::CopySeason(*p.battlePassList[0]);
  });
}

// An account past the tutorial whose save holds every hostile number above at once, started from the file. The
// files it leaves are among the saves CI draws every screen over under the sanitizers (KESTROVANE_FUZZ_SEEDS).
TEST_F(AccountTest, AHostileSaveFileStartsAsAPlayableAccount) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  player->ScuffedWarningAccepted = player->EulaAccepted = true;
  player->playerName = "Ada";
  player->tutorialLevel = 13;
  player->tutorialFinished = true;
  player->PartyCards = {player->CharacterCards[0]};
  // The same numbers as in the repair table: the bar's end becomes 75 and the XP 74, and the level
  // stays at 5. The checks after the start look for that as 96 percent.
  player->level = 5, player->nextLevelXP = 0, player->currentXP = 170;
  player->CharacterCards[1]->currentXP = kMax;
  player->currentArenaPoints = kMin;
  player->dailyMissionList = MissionScript::GetDailyMissions();
  player->weeklyMissionList = MissionScript::GetWeeklyMissions();
  player->campaignMissionList = MissionScript::GetCampaignMissions();
  player->challengeMissionList = MissionScript::GetChallengeMissions();
  for (MissionList* list : {&player->dailyMissionList, &player->weeklyMissionList, &player->campaignMissionList,
                            &player->challengeMissionList})
    for (std::size_t i = 0; i < list->size(); ++i) {
      Mission& m = *(*list)[i];
      // The remainders mix the damage across each list. Mission 0 has a huge reward, its real
      // target and is completed; mission 1 has a negative reward and a negative target, which must
      // become 0 and 1; mission 2 has a huge reward, a negative target and is completed. Progress
      // is past the target in all of them.
      m.rewardAmount = i % 2 ? kMin : kMax;
      m.requiredAmount = i % 3 ? kMin : m.requiredAmount;
      m.currentAmount = kMax;
      m.battlePassStars = kMin;
      m.missionCompleted = i % 2 == 0;
    }
  for (int& stars : player->stageStarsList) stars = kMin;
  player->specialStarsDict.set("Earth Mine1", kMin);
  player->specialStarsDict.set("Brask", kMax);
  // The entries expire in 2099, so the start on the 2022 clock has no reason to drop them and the
  // second can be looked up afterwards.
  player->inboxItemList = {std::make_shared<InboxItem>("Gift", "Gems", kMax, "", "June 30, 2099"),
                           std::make_shared<InboxItem>("Hoard", "SilverCharacter", kMax, "", "June 30, 2099")};
  WriteSave(*Record());
  Restart();
  // Unlike the repair tables this is a whole start from the file, with the rollovers and
  // deliveries that belong to it. The mission checks below therefore ask for ranges, which must
  // hold for saved and for newly made missions alike.
  StartFirstRun();

  EXPECT_EQ(player->level, 5);
  EXPECT_EQ(player->displayXPpercentage, 96);
  // The hero's XP went in as the largest int and comes out as 9 of 10, so its bar shows 90
  // percent.
  EXPECT_EQ(player->CharacterCards[1]->displayXPpercentage, 90);
  EXPECT_EQ(player->currentArenaPoints, 0);
  for (const MissionList* list : {&player->dailyMissionList, &player->weeklyMissionList,
                                  &player->campaignMissionList, &player->challengeMissionList})
    for (const auto& m : *list) {
      EXPECT_GE(m->requiredAmount, 1) << m->missionName;
      EXPECT_LE(m->currentAmount, m->requiredAmount) << m->missionName;
      EXPECT_LE(m->rewardAmount, 1'000'000) << m->missionName;
      EXPECT_GE(m->rewardAmount, 0) << m->missionName;
      EXPECT_GE(m->battlePassStars, 0) << m->missionName;
    }
  EXPECT_TRUE(std::all_of(player->stageStarsList.begin(), player->stageStarsList.end(), [](int s) { return s == 0; }));
  EXPECT_EQ(*player->specialStarsDict.get("Earth Mine1"), 0);
  EXPECT_EQ(*player->specialStarsDict.get("Brask"), 3);
  // The entry is found by name because the start adds entries of its own to the inbox, such as the
  // login reward, so its position is not fixed.
  const auto hoard = std::find_if(player->inboxItemList.begin(), player->inboxItemList.end(),
                                  [](const auto& entry) { return entry->itemName == "Hoard"; });
  ASSERT_NE(hoard, player->inboxItemList.end());
  EXPECT_EQ((*hoard)->count, 200);
}

// A claim of a mission saved with a reward of INT_MIN took a full purse to -1; repaired, it pays nothing.
TEST_F(AccountTest, AClaimOfAHostileMissionLeavesAFullPurseFull) {
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  player->tutorialFinished = true;
  player->diamonds = kMax;
  player->dailyMissionList = MissionScript::GetDailyMissions();
  // The mission is made claimable, with its progress at the target and the completed flag on, so
  // that the claim goes through and the reward is the one thing wrong with it.
  Mission& xp = *player->dailyMissionList[4];  // "XP grind", paid in gems
  xp.rewardAmount = std::numeric_limits<int>::min();
  xp.currentAmount = xp.requiredAmount;
  xp.missionCompleted = true;
  auto record = Record();
  PlayerScript loaded;
  // AwardMissionReward is given just the mission, not the account. The singleton has to be the
  // loaded state for the reward to be paid there, where the test then looks.
  PlayerScript::Instance = &loaded;
  loaded.LoadPlayerData(record.get());
  MissionScript::AwardMissionReward(*loaded.dailyMissionList[4]);
  EXPECT_EQ(loaded.diamonds, kMax);
  EXPECT_TRUE(loaded.dailyMissionList[4]->missionRewardClaimed);
}

// A hostile save's claim of a million heroes or items took most of a gigabyte and left every later save refused;
// repaired on load, each pays the ceiling, is recorded claimed and saves, and the save loads again.
TEST_F(AccountTest, AHostileClaimOfHeroesOrItemsPaysTheCeilingAndSaves) {
  using Player = PlayerScript;
  // Each case has four parts that run in order: `save` puts the reward into the account before it
  // is written, `claim` takes it on the loaded account, and `claimed` looks for the trace of it in
  // the file saved afterwards. `items` says which of the two lists must grow by 200.
  const struct {
    const char* name;
    std::function<void(Player&)> save;   // the hostile reward, as the save holds it
    std::function<bool(Player&)> claim;  // on the loaded account
    std::function<bool(const PlayerData&)> claimed;
    bool items;  // the claim pays items, else heroes
  } cases[] = {
      {"a daily mission paying a million heroes",
       [](Player& p) {
         p.dailyMissionList = MissionScript::GetDailyMissions();
         Mission& m = *p.dailyMissionList[0];
         m.rewardItem = "SilverCharacter", m.rewardAmount = 1'000'000;
         m.currentAmount = m.requiredAmount, m.missionCompleted = true;
       },
       [](Player& p) {
         MissionScript::AwardMissionReward(*p.dailyMissionList[0]);
         return p.dailyMissionList[0]->missionRewardClaimed;
       },
       [](const PlayerData& d) { return d.dailyMissionList->at(0)->missionRewardClaimed; }, false},
      {"an inbox gift of a million items",
       [](Player& p) {
         p.inboxItemList = {std::make_shared<InboxItem>("Gift", "RandomGreenItem", 1'000'000, "", "June 30, 2099")};
       },
       [](Player& p) { return p.inboxItemList[0]->ClaimItem(true); },
       [](const PlayerData& d) { return d.inboxItemList->empty(); }, true},
      {"a shop offer of a million heroes a purchase",
       [](Player& p) {
         // The load brings the count of 1,000,000 to 200 and the limit of 5 down to 1. One
         // purchase therefore gives 200 heroes and uses the offer up, which is why `claimed` looks
         // for nothing left.
         p.GemShopItems = {std::make_shared<ShopItemInstance>("SilverCharacter", 1'000'000, 500, 5, Currency::Gem, "", "")};
       },
       [](Player& p) { return p.GemShopItems[0]->BuyItem(1); },
       [](const PlayerData& d) { return d.gemShopItems->at(0)->currentlyAvailable == 0; }, false},
      {"an event offer of items bought a million times",
       [](Player& p) {
         auto event = std::make_shared<EventInfoClass>("Brask", "June 1, 2022", "June 30, 2022", Currency::EarthCoins,
                                                       std::vector<std::string>{}, false, 50);
         // The tokens are plentiful so that price cannot be what stops the purchase. The offer
         // gives one item each time and its limit comes down from 1,000,000 to 200, so buying all
         // that is left gives 200 items.
         event->eventTokens = 1'000'000;
         event->EventShopItems = {std::make_shared<ShopItemInstance>("SpecificItem", 1, 1, 1'000'000,
                                                                     Currency::EarthCoins, "Brask", "SwordOfProtection")};
         p.currentlyActiveEventList = {event};
       },
       [](Player& p) {
         // The number to buy is read from the loaded offer, after the repair, so the case buys out
         // whatever the load allowed.
         ShopItemInstance& offer = *p.currentlyActiveEventList[0]->EventShopItems[0];
         return offer.BuyItem(offer.currentlyAvailable);
       },
       [](const PlayerData& d) {
         return d.currentlyActiveEventList->at(0)->EventShopItems.at(0)->currentlyAvailable == 0;
       },
       true},
      {"a season level paying a million heroes",
       [](Player& p) {
         p.currentlyActiveBattlePass = content_tables::CopySeason(*p.battlePassList[0]);
         p.currentlyActiveBattlePass->freeRewardTrackItems[0] =
             std::make_shared<BattlePassRewardItem>("RainbowCharacter", 1'000'000, false, false, "");
       },
       [](Player& p) {
         BattlePass& pass = *p.currentlyActiveBattlePass;
         return battle_pass_rules::ClaimBattlePassReward(pass, 1, false, false, pass.freeRewardTrackItems[0].get());
       },
       [](const PlayerData& d) { return d.currentlyActiveBattlePass->freeRewardTrackItems.at(0)->claimed; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerScript::Instance = player;
    player->ResetToConfiguredStart();
    player->SetUpNewAccount();
    player->tutorialFinished = true;
    // Gems for the gem shop case, which makes a single purchase. A new account has 150.
    player->diamonds = 1000;
    c.save(*player);
    WriteSave(*Record());
    // The result is kept in a variable so that the record it owns outlives the load that reads
    // from it.
    auto read = SaveSystem::LoadPlayer();
    ASSERT_TRUE(read) << read.error;
    PlayerScript loaded;
    PlayerScript::Instance = &loaded;
    loaded.LoadPlayerData(read.data.get());
    // The sizes are taken after the load and before the claim, so the starting heroes and items do
    // not count. Each claim must add exactly 200 to one list and nothing to the other.
    const std::size_t heroes = loaded.CharacterCards.size(), items = loaded.InventoryItems.size();
    EXPECT_TRUE(c.claim(loaded));
    EXPECT_EQ(loaded.CharacterCards.size(), heroes + (c.items ? 0 : 200));
    EXPECT_EQ(loaded.InventoryItems.size(), items + (c.items ? 200 : 0));
    // SavePlayer writes the singleton, which is the loaded state here. Reading the file back then
    // shows that the save with 200 more records is accepted and complete.
    EXPECT_TRUE(PlayerScript::SavePlayer());
    auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_TRUE(c.claimed(*saved.data));
    EXPECT_EQ(saved.data->characterCards->size(), loaded.CharacterCards.size());
    EXPECT_EQ(saved.data->inventoryItems->size(), loaded.InventoryItems.size());
    // The singleton goes back to the player before `loaded` leaves scope at the end of this turn.
    PlayerScript::Instance = player;
  }
}

// A save at the ends of the int range goes on taking rewards: each sum stops at the largest number, so only what
// would not fit is lost, never the purse.
TEST_F(AccountTest, AFullAccountTakesRewardsWithoutWrappingRound) {
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerScript::Instance = player;
  player->SetUpNewAccount();
  player->gold = player->diamonds = player->stamina = player->arenaTokens = kMax;
  // One million is the most arena points a load lets through; a larger number would be cut down
  // and logged. The other sums can start at the largest int, because a load keeps those.
  player->currentArenaPoints = 1'000'000;
  player->ConsumableItems.set("ArenaTicket", std::make_shared<ConsumableItemInstance>(nullptr, kMax, ""));
  auto record = Record();
  PlayerScript loaded;
  PlayerScript::Instance = &loaded;
  loaded.LoadPlayerData(record.get());
  // Each reward adds the largest int to a balance that is already full, or to arena points at
  // their load ceiling. A plain sum would overflow; a sum that stops leaves the balance where it
  // was and still reports the reward as received.
  for (const char* reward : {"Gold", "Gems", "Stamina", "ArenaToken", "ArenaTicket"})
    EXPECT_TRUE(loaded.ReceiveItem(reward, kMax, "battle", "")) << reward;
  EXPECT_EQ(loaded.gold, kMax);
  EXPECT_EQ(loaded.diamonds, kMax);
  EXPECT_EQ(loaded.stamina, kMax);
  EXPECT_EQ(loaded.arenaTokens, kMax);
  // The points began at 1,000,000 and end full, so the rewards above add arena points as well, and
  // that sum stops at the largest int too.
  EXPECT_EQ(loaded.currentArenaPoints, kMax);
  EXPECT_EQ((*loaded.ConsumableItems.get("ArenaTicket"))->count, kMax);
  // The XP starts from 0 so that one call crosses all levels up to the account's cap of 25. Each
  // level raises stamina, which is already full and has to stay there.
  loaded.currentXP = 0;
  loaded.AddXP(kMax);  // every level at once, each adding its maximum to a full stamina
  EXPECT_EQ(loaded.level, 25);
  EXPECT_EQ(loaded.stamina, kMax);
}

TEST_F(AccountTest, TheThankYouGiftsAreQueuedOnceOverTwoLoads) {
  // Three starts make two loads: the first creates the account, the second loads it and queues the
  // gifts, and the third must find them queued and add none.
  StartFirstRun();
  Restart();
  StartFirstRun();
  Restart();
  StartFirstRun();
  // Names are compared whole, so "1000 Downloads thank you" does not also count the stamina gift,
  // whose name begins the same way.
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
  // The queue now holds an entry with the same name that expires on March 1 and not on February
  // 28. It does not count as the gift, so the load adds the real one and two entries share the
  // name.
  auto record = Record();
  player->LoadPlayerData(record.get());
  EXPECT_EQ(count("1000 Downloads thank you"), 2);
  EXPECT_EQ(count("1000 Downloads thank you stamina"), 1);
}

TEST_F(AccountTest, GiftsQueuedBeforeTheirDateAreDelivered) {
  // Both the network time and the device clock are moved, before the first start, so the account
  // is created in February and the gifts' last day, February 28, is still ahead.
  net.time().Set(DateTime(2022, 2, 1, 12));
  device.clock().Set(DateTime(2022, 2, 1, 12));
  StartFirstRun();
  Restart();
  StartFirstRun();  // the load queues the thank-you gifts; still February: they go into the inbox
  // rfind with position 0 tests for a prefix, so this counts both the gem gift and the stamina
  // gift.
  auto delivered = std::count_if(player->inboxItemList.begin(), player->inboxItemList.end(),
                                 [](const auto& i) { return i->itemName.rfind("1000 Downloads", 0) == 0; });
  EXPECT_EQ(delivered, 2);
}

// Several of the repairs tested above on a record in memory, now together and through the bytes of
// a file and a whole start.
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
  // The hero was saved as a member of both lists. Comparing the pointers shows that the file keeps
  // the two as one object; two equal copies would drift apart as soon as one gained XP.
  EXPECT_EQ(player->PartyCards[0], player->CharacterCards[0]);  // one object in both places
  EXPECT_TRUE(player->PartyCards[0]->cardTemplate);
}

TEST_F(AccountTest, ADamagedSaveIsKeptAsideAndANewAccountStarts) {
  const std::string garbage = "this is not a player record";
  std::ofstream(SavePath(), std::ios::binary) << garbage;
  engine::LogCapture log;
  StartFirstRun();
  // The kept file's name is the save's path plus the clock's date and time, 2022-06-15 10:00:00.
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
  // The clock has not moved since the first damaged save, so the second one would get the same
  // name. It must take "-2" instead, and the first kept file must still hold its own contents.
  Restart();
  StartFirstRun();
  EXPECT_EQ(ReadFile(aside + "-2"), "again");
  EXPECT_EQ(ReadFile(aside), garbage);
}

// A save whose presence cannot be told (here the data folder is a link to itself) is read all the same, and goes
// the unreadable way: no new account is saved over whatever may be there.
TEST_F(AccountTest, ASaveThatCannotBeLookedUpIsNeverANewAccountsPlace) {
  // A link to itself makes the lookup fail with an error, which is not the answer "no such file".
  // That is the difference SaveFileMissing has to respect.
  const fs::path loop = folder.path() / "loop";
  fs::create_symlink(loop, loop);
  engine::Settings s = engine::GetSettings();
  s.dataFolder = loop.string();
  const engine::ScopedSettings scoped(s);
  ASSERT_FALSE(SaveSystem::SaveFileMissing());
  engine::LogCapture log;
  StartFirstRun();
  EXPECT_TRUE(log.HasError("cannot be read")) << "read, not taken for missing";
  // The kept save is the save path itself: the file was left in place, not moved aside, and for
  // that reason saving stays refused for the run.
  EXPECT_EQ(player->keptDamagedSave, SaveSystem::GetSaveFilePath());
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_EQ(SaveSystem::CurrentProblems().saving.what, SaveSystem::Problem::What::UnreadableSaveKept);
}

// Every kind of bad save file at start: what is loaded, what the title is told, which files are left, and whether
// the run may save.
TEST_F(AccountTest, BadSaveFilesAtStart) {
  // A saved account of 777 gold, as bytes of the save file.
  MakeNewAccountSingleton();
  player->gold = 777;
  std::vector<std::uint8_t> good;
  std::string error;
  ASSERT_TRUE(SaveSystem::Serialize(PlayerData(*player), good, error)) << error;
  // A well-formed stream holding an object of the right class without members. It can be parsed,
  // so it tests that the load asks for more than readable bytes before it takes a file for an
  // account.
  std::vector<std::uint8_t> emptyRecord = engine::nrbf::Write(engine::nrbf::MakeObject("PlayerData")).bytes;
  const std::string garbage = "not a save";
  const std::string aside = "brovinta.pelgo.damaged-20220615-100000";
  // Works for the byte vector and for the text alike, since both offer data() and size().
  auto write = [](const std::string& path, const auto& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<long>(bytes.size()));
  };

  struct Case {
    std::string name;
    std::function<void(const std::string& save)> setUp;
    // The amount tells the three outcomes apart from one another: 777 is the account in `good`, 0
    // a new one.
    int gold;                     // 0: a new account
    std::string note;             // a part of the title's note; empty: no note
    std::set<std::string> files;  // the save's files afterwards (the start saves twice: the previous file is the
                                  // new account's first save where it was not there before)
    bool saves;                   // whether the run may save
  };
  // The table turns on one distinction. A folder or a pipe at the path cannot be read or moved
  // aside, so it stays where it is and the run may not save, even when the previous file was
  // loaded. A damaged regular file is kept under another name, so its place is free and the run
  // may save. A missing save means a new account, and a previous file beside it is not used.
  const std::vector<Case> cases = {
      {"a folder at the save's path", [](const std::string& save) { fs::create_directory(save); }, 0,
       "cannot be read", {"brovinta.pelgo"}, false},
      {"a pipe at the save's path", [](const std::string& save) { ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); }, 0,
       "not a regular file", {"brovinta.pelgo"}, false},
      {"a folder, the previous file reads",
       [&](const std::string& save) { fs::create_directory(save), write(save + ".previous", good); }, 777,
       "the previous save was loaded", {"brovinta.pelgo", "brovinta.pelgo.previous"}, false},
      {"a player record with none of its members", [&](const std::string& save) { write(save, emptyRecord); }, 0,
       "a new account was started", {"brovinta.pelgo", "brovinta.pelgo.previous", aside}, true},
      {"damaged, the previous file reads",
       [&](const std::string& save) { write(save, garbage), write(save + ".previous", good); }, 777,
       "was kept as " + aside + "; the previous save was loaded",
       {"brovinta.pelgo", "brovinta.pelgo.previous", aside}, true},
      {"damaged, the previous file too",
       [&](const std::string& save) { write(save, garbage), write(save + ".previous", garbage); }, 0,
       "a new account was started",
       {"brovinta.pelgo", "brovinta.pelgo.previous", aside, "brovinta.pelgo.previous.damaged-20220615-100000"}, true},
      {"missing, a previous file is not used", [&](const std::string& save) { write(save + ".previous", good); },
       0, "", {"brovinta.pelgo", "brovinta.pelgo.previous"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is emptied for each case, since pipes, folders and kept files from the last one
    // would change both the start and the list of files.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    c.setUp(SavePath());
    Restart();
    engine::LogCapture log;
    StartFirstRun();
    EXPECT_EQ(player->gold, c.gold);
    if (c.gold == 0) {
      EXPECT_EQ(player->diamonds, 150);  // a new account
    }
    if (c.note.empty()) {
      EXPECT_EQ(player->SaveNote(), "");
    } else {
      EXPECT_NE(player->SaveNote().find(c.note), std::string::npos) << player->SaveNote();
      EXPECT_NE(PlayerScript::debugHelperString.find(player->SaveNote()), std::string::npos);
      EXPECT_TRUE(log.HasError(SavePath()));
    }
    // The names are collected before SavePlayer is called below, because a save writes files
    // itself. Other files in the folder are passed over by the prefix.
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(folder.path()))
      if (e.path().filename().string().starts_with("brovinta")) files.insert(e.path().filename().string());
    EXPECT_EQ(files, c.files);
    // This makes a real attempt to save rather than asking whether it is allowed. Where it
    // succeeds, the file is read back and must hold the account the start chose.
    EXPECT_EQ(PlayerScript::SavePlayer(), c.saves);
    if (c.saves) {
      EXPECT_EQ(SaveSystem::LoadPlayer().data->gold, c.gold);
    }
  }
}

TEST_F(AccountTest, LaterSceneCopiesGiveWayAndSaveAPendingChange) {
  StartFirstRun();
  PlayerScript* singleton = player;
  singleton->gold = 4321;
  // The flag stands for a change that has not been saved yet. The copy waking in the next scene is
  // what must write it out, so no SavePlayer is called here.
  singleton->dirty = true;
  engine::World::Get().LoadScene("LobbyScene");
  auto* copy = NewPlayerObject("LobbyPlayerState");  // wakes in the lobby
  EXPECT_EQ(PlayerScript::Instance.get(), singleton);
  EXPECT_FALSE(singleton->dirty);
  // The copy's component is gone after a tick, not at the moment it gives way. Its game object
  // stays, which is why the line below can look it up and ask for the component.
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
  // The popup starts hidden, so finding it shown afterwards is the doing of the scene copy.
  popup->SetActive(false);
  // The link is set before FlushLifecycle runs the copy's start-up, which needs it to show the
  // popup. The flag that asks for the popup belongs to the singleton, and clearing it there keeps
  // a later copy from showing the popup again.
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
  // The account is given values a new one does not have in the shop, the events, the season, the
  // heroes and the battle setting, so that anything deletion forgets to reset shows up below.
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
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << "the new account's start is a first start";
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
  // The deleted account's previous file went with it.
  auto previous = SaveSystem::LoadPreviousSave();
  // The previous file must exist and carry the new identifier: it comes from the new account's own
  // saves, and nothing of the deleted account can be brought back from it.
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous.data->playerID, player->playerID);

  // With saving off there is no file to delete, and the account still goes.
  fs::remove(SavePath());
  // Saving is turned off after the file is removed, so the deletion finds nothing to delete and
  // the fresh account cannot write a file either. The account in memory must still be replaced.
  save_line_cases::TurnSavingOffForALock();
  const engine::Guid id = player->playerID;
  player->diamonds = 5000;
  player->DeletePlayerData();
  EXPECT_TRUE(log.HasDebug("Deleting was successful == False"));
  EXPECT_EQ(PlayerScript::Instance.get(), player);
  EXPECT_NE(player->playerID, id);
  EXPECT_EQ(player->diamonds, 150);
  EXPECT_FALSE(SaveExists());
}

// A rich account deleted is, saved and in memory, the account of a first start: the same random draws give the same
// starting items, and only the identifier and the dates may differ.
TEST_F(AccountTest, ADeletedAccountEqualsAFirstStartsSavedAndInMemory) {
  // The same seed is set again just before the deletion, so both new accounts draw the same
  // starting items. Without it the random items alone would make the comparison fail.
  engine::SeedRandom(77);
  player->SetUpSceneCopy();  // the title's copy at a first start
  // Three pictures of the first start: what would be saved, what lives in memory alone, and what
  // the file holds.
  const std::vector<std::string> saved = SavedLines(PlayerData(*player)), memory = MemoryLines(*player),
                                 file = SavedLines(*SaveSystem::LoadPlayer().data);
  ASSERT_EQ(player->displayXPNextForBar, 10) << "a first start's bar reads 0 of 10";
  const engine::Guid firstId = player->playerID;
  // A fatal assertion inside MakeRich ends just that function, so its failure is passed on here
  // and stops the test.
  ASSERT_NO_FATAL_FAILURE(rich_account::MakeRich(*player));
  // The rich account has to differ from the first start in both pictures. If it did not, the
  // equality after the deletion would prove nothing.
  ASSERT_FALSE(LineDifferences(SavedLines(PlayerData(*player)), saved).empty());
  ASSERT_FALSE(LineDifferences(MemoryLines(*player), memory).empty());

  engine::SeedRandom(77);
  player->DeletePlayerData();
  EXPECT_NE(player->playerID, firstId);
  // SavedLines leaves out the identifier and writes dates as "<date>", so the two things that may
  // differ do not count. An empty list of differences then covers the other saved members.
  EXPECT_EQ(LineDifferences(SavedLines(PlayerData(*player)), saved), std::vector<std::string>{});
  EXPECT_EQ(LineDifferences(MemoryLines(*player), memory), std::vector<std::string>{});
  auto loaded = SaveSystem::LoadPlayer();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(LineDifferences(SavedLines(*loaded.data), file), std::vector<std::string>{}) << "and so does the file";
}

TEST_F(AccountTest, OnlyDeletingLeavesNoPlayerState) {
  StartFirstRun();
  // Makes sure there is a previous file to begin with; otherwise its absence after the deletion
  // would say nothing.
  ASSERT_TRUE(fs::exists(SaveSystem::GetPreviousSaveFilePath()));
  player->OnlyDeletePlayerData();
  EXPECT_FALSE(SaveExists());
  EXPECT_FALSE(fs::exists(SaveSystem::GetPreviousSaveFilePath()));
  EXPECT_FALSE(PlayerScript::Instance);
  // The singleton is cleared at once, but the object leaves the world with the next tick, so the
  // lookup comes after one.
  engine::World::Get().Tick(0.016f);
  EXPECT_EQ(engine::GameObject::FindGlobal("PlayerState"), nullptr);

  // No file (saving off): the player state goes all the same.
  Restart();
  // Removing a file that is not there is no error for fs::remove, so the state is the same whether
  // or not the restart left one.
  fs::remove(SavePath());
  save_line_cases::TurnSavingOffForALock();
  engine::LogCapture log;
  player->OnlyDeletePlayerData();
  EXPECT_TRUE(log.HasDebug("OnlyDeletePlayerData executed"));
  EXPECT_FALSE(PlayerScript::Instance);
  engine::World::Get().Tick(0.016f);
  EXPECT_EQ(engine::GameObject::FindGlobal("PlayerState"), nullptr);
}
