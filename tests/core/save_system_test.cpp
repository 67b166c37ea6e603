// The save file: a full account written and read back with shared records still shared, missing and damaged
// files told apart, a failed save that keeps the old file, and the path rule.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "battle/modes/event_info_class.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/nrbf/nrbf.h"
#include "engine/settings.h"
#include "player_fixture.h"
#include "save_account_fixture.h"

namespace {

namespace fs = std::filesystem;
using player_testing::PlayerFixture;

// The bytes are taken as they are, without text conversion. A file that cannot be opened reads as
// empty, so it fails a comparison and does not stop the test by itself.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed encoding is recorded with EXPECT because the fatal ASSERT macros need a function that
// returns void. The caller still gets whatever bytes there are, and its own comparison fails as
// well.
std::vector<std::uint8_t> Encode(const PlayerData& d) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(SaveSystem::Serialize(d, bytes, error)) << error;
  return bytes;
}

class SaveSystemTest : public PlayerFixture {
 protected:
  fs::path SaveFile() const { return dir() / "brovinta.pelgo"; }
  // The save's files in the data folder (the log may be there too).
  std::set<std::string> SaveFiles() const {
    // A set makes the result independent of the order in which the folder is listed, so tests can
    // compare it with the exact names they expect. A leftover temporary file shows up as an extra
    // name.
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(dir().path()))
      if (e.path().filename().string().starts_with("brovinta")) files.insert(e.path().filename().string());
    return files;
  }
};

// The proof of completeness is the comparison of encoded bytes; the single values after it tell
// which kind of member is wrong when that comparison fails. They are literals worked out from
// FillAccount's formulas with the default size.
TEST_F(SaveSystemTest, AFullAccountComesBackMemberForMember) {
  save_testing::FillAccount(p());
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto written = ReadBytes(SaveFile());

  SaveSystem::LoadResult r = SaveSystem::LoadPlayer();
  // Fatal, because the record is dereferenced right after it and a failed load has none.
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.status, SaveSystem::LoadStatus::Loaded);
  const PlayerData& d = *r.data;
  // Writing the loaded record again gives the very same bytes: every member and every shared reference survived.
  EXPECT_EQ(Encode(d), written);

  // Spot checks of each kind of member.
  EXPECT_EQ(d.playerID.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(d.accountCreationDate, engine::DateTime(2022, 5, 3, 10, 20, 30));
  EXPECT_EQ(d.accountCreationDate.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(d.accountStatus, PlayerScript::AccountStatus::Release1Account);
  ASSERT_TRUE(d.characterCards && d.storyPartyCards && d.inventoryItems);
  EXPECT_EQ(d.characterCards->size(), 6u);
  EXPECT_EQ(d.inventoryItems->size(), 27u);
  EXPECT_EQ((*d.characterCards)[4]->cardName, "Saber of Light");
  // Hero 2 gets 2 % 3 = 2 unleashed stars.
  EXPECT_EQ((*d.characterCards)[2]->unleashedStars, 2);
  // Item 5 is the armor of hero 1, made with seed 1 * 4 + 1 = 5. Its second substat is the health
  // one, and 5 % 6 picks set number 5, which is CritDamage.
  EXPECT_EQ((*d.inventoryItems)[5]->statList.at(1).statName, ItemStat::Stat::HealthPerc);
  EXPECT_EQ((*d.inventoryItems)[5]->itemSet, ItemSet::CritDamage);
  // DarkLightToken is the fourth stack, index 3, and gets 3 + 3 = 6.
  EXPECT_EQ(d.ConsumableItems->get("DarkLightToken")->get()->count, 6);
  EXPECT_EQ(d.arenaShopItems->at(0)->secondaryItemName, "Brask");
  EXPECT_EQ(d.goldShopItems->at(0)->currentlyAvailable, 2);
  EXPECT_EQ(d.gemShopItems->at(0)->currencyType, Currency::Gem);
  EXPECT_TRUE(d.acquiredHeroes->contains("Vellamy"));
  EXPECT_EQ(d.gold, 98765);
  // An exact comparison of floats is right here: the value is stored and read as the same bits,
  // with no arithmetic in between.
  EXPECT_EQ(d.mainVolume, 0.35f);
  EXPECT_EQ(d.heroSorting, "rarity");
  EXPECT_EQ(d.playerName, "Mira");
  ASSERT_EQ(d.currentlyActiveEventList->size(), 2u);
  EXPECT_EQ(d.currentlyActiveEventList->at(1)->EventShopItems.at(1)->connectedEventName, "Quorl");
  // Index 1 was set to 3 by the fixture; the leading 1 and the eleven entries are what a new event
  // starts with.
  EXPECT_EQ(d.currentlyActiveEventList->at(0)->eventStars, (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.currentlyActiveEventList->at(0)->endDate, engine::DateTime(2022, 7, 15));
  ASSERT_TRUE(d.currentlyActiveBattlePass);
  EXPECT_EQ(d.currentlyActiveBattlePass->premiumRewardTrackItems.at(0)->secondaryName, "Vellamy");
  EXPECT_TRUE(d.currentlyActiveBattlePass->freeRewardTrackItems.at(0)->claimed);
  EXPECT_EQ(d.campaignMissionList->size(), 22u);
  EXPECT_EQ(d.campaignMissionList->at(2)->description, "Beat story stage  3  for total of  5  times");
  EXPECT_TRUE(d.campaignMissionList->at(0)->missionCompleted);
  EXPECT_EQ(d.variousBoolDictionary->size(), 2u);
  // A missing key gives null, which must not be dereferenced, so -1 takes its place and the
  // failure shows as a wrong number.
  EXPECT_EQ(d.starShardClears->get("starShardBrask") ? *d.starShardClears->get("starShardBrask") : -1, 2);
  EXPECT_EQ(d.stageStarsList->size(), 71u);
  EXPECT_EQ(d.summonPities->darkLightRateUpPity, 40);
  EXPECT_EQ(d.shoppingDataListToSend, std::vector<std::string>{"redeem 2"});
  // The members that are always written empty.
  EXPECT_FALSE(d.eventShopItems);
  EXPECT_FALSE(d.eventInfoList);
  EXPECT_FALSE(d.mainEventStars);
}

// Fixes the names and the order of the members in the stream, and the class names of the nested
// records. It looks at the object graph directly and needs no file. Renaming or moving a member
// here means that files already written no longer match, so the lists below are literals and not
// taken from the code they check.
TEST_F(SaveSystemTest, TheStreamHoldsTheSavedMembersInFileOrder) {
  save_testing::FillAccount(p());
  auto root = PlayerData(p()).ToStream();
  EXPECT_EQ(root->class_name, "PlayerData");
  EXPECT_EQ(root->library, engine::nrbf::kGameLibrary);
  using Names = std::vector<std::string>;
  // A value that is not an object gives an empty list, so a null or a plain value in a record's
  // place fails the comparison with names and does not crash the test.
  auto names = [](const engine::nrbf::Value& v) {
    Names out;
    if (const auto* o = v.AsObject())
      for (const auto& m : o->members) out.push_back(m.name);
    return out;
  };
  // The reserved members (45 and the battle pass's last two) may have any name; every other name is fixed.
  Names player = names(engine::nrbf::Value::Obj(root));
  // The size is checked first and fatally, because the next line writes to index 45.
  ASSERT_EQ(player.size(), 75u);
  // Overwrites the name that was read, so that whatever the reserved member is called compares
  // equal while its position still counts.
  player[45] = "(reserved)";
  EXPECT_EQ(player,
            (Names{"buttonClicked", "accountCreationDate", "characterCards", "storyPartyCards", "inventoryItems",
                   "ConsumableItems", "eventShopItems", "gemShopItems", "goldShopItems", "arenaShopItems",
                   "arenaWeekFinished", "arenaDayFinished", "arenaTokens", "currentArenaPoints", "arenaTickets",
                   "arenaWins", "arenaDefeats", "arenaConsecutiveWins", "acquiredHeroes", "diamonds",
                   "diamondsSpentDuringRechargeEvent", "inventorySlotsCount", "characterSlotsCount", "level",
                   "currentXP", "nextLevelXP", "gold", "stamina", "maxStamina", "missionStamina",
                   "highestClearedStage", "skipOldStory", "currentTowerStage", "lastStaminaIncrease", "eventInfoList",
                   "currentlyActiveEventList", "currentlyActiveBattlePass", "heroSorting", "heroSortAscending",
                   "autoBattleOn", "mainVolume", "playerID", "playerName", "EulaAccepted", "ScuffedWarningAccepted",
                   "(reserved)", "shoppingDataList", "shoppingDataListToSend", "tutorialFinished", "tutorialLevel",
                   "variousBoolDictionary", "previousMaxHeroLevel", "stageStarsList", "specialStarsDict",
                   "mainEventStars", "dailyMissionList", "weeklyMissionList", "campaignMissionList",
                   "challengeMissionList", "dailyMissionSetDate", "weeklyMissionSetDate", "dailyTotalClaimed",
                   "weeklyTotalClaimed", "dailyStaminaAds", "dailyGoldStageClears", "dailyXPStageClears",
                   "magicMineEntries", "starShardEntries", "starShardClears", "monthlyRewardsEndDate",
                   "monthlyLoginDays", "internalInboxToDeliverList", "inboxItemList", "accountStatus",
                   "summonPities"}));

  // Returns the value by copy, so it stays usable after the temporary list is gone. The list must
  // have an entry, which FillAccount provides for each list asked for here.
  auto first = [](const engine::nrbf::Value* list) { return engine::nrbf::ReadList(*list)->at(0); };
  const engine::nrbf::Value hero = first(root->Find("characterCards"));
  EXPECT_EQ(names(hero),
            (Names{"cardName", "locked", "attack", "health", "level", "critChance", "skillCritChance", "critDamage",
                   "healthMagicEnhancementLevel", "attackMagicEnhancementLevel", "attackMagicBonus",
                   "healthMagicBonus", "activeSetBonus", "currentXP", "nextLevelXP", "stars", "unleashedStars",
                   "rarity", "templateCardId", "isInStoryParty", "displayXPNextForBar", "displaycurrentXPForBar",
                   "displayXPpercentage", "equipedWeapon", "equipedHelmet", "equipedArmor", "equipedBoots"}));
  EXPECT_EQ(names(first(root->Find("inventoryItems"))),
            (Names{"itemName", "equiped", "upgradeLevel", "mainStat", "statList", "itemSet", "locked"}));
  EXPECT_EQ(names(*hero.AsObject()->Find("equipedWeapon")->AsObject()->Find("mainStat")),
            (Names{"statName", "statValue", "timesUpgraded"}));
  // Unlike a list, a dictionary is read into pairs of key and value, so the record to look at is
  // the second half of the first pair.
  const auto stacks = engine::nrbf::ReadStringDictionary(*root->Find("ConsumableItems"));
  ASSERT_TRUE(stacks && !stacks->empty());
  EXPECT_EQ(names(stacks->at(0).second), (Names{"itemName", "count", "secondaryName"}));
  EXPECT_EQ(names(first(root->Find("goldShopItems"))),
            (Names{"count", "buyLimit", "currentlyAvailable", "cost", "currencyType", "itemName",
                   "secondaryItemName", "connectedEventName"}));
  EXPECT_EQ(names(first(root->Find("currentlyActiveEventList"))),
            (Names{"name", "startDate", "endDate", "currentlyActiveEvent", "eventTokens", "eventStars",
                   "eventCurrency", "EventShopItems", "rateUpLegendaries", "beginnerVersion", "pityCountMax"}));
  Names pass = names(*root->Find("currentlyActiveBattlePass"));
  ASSERT_EQ(pass.size(), 9u);
  // Cuts the two reserved names off the end; the size check above has already made sure that they
  // are there.
  pass.resize(7);
  EXPECT_EQ(pass, (Names{"collectedStars", "currentLevel", "freeRewardTrackItems", "premiumRewardTrackItems",
                         "darkLightRewardTrackItems", "startDate", "endDate"}));
  EXPECT_EQ(names(first(root->Find("currentlyActiveBattlePass")->AsObject()->Find("freeRewardTrackItems"))),
            (Names{"name", "secondaryName", "count", "isPremium", "isDarkLightPremium", "claimed", "unlocked"}));
  EXPECT_EQ(names(first(root->Find("dailyMissionList"))),
            (Names{"missionName", "description", "requiredAmount", "currentAmount", "rewardItem", "rewardAmount",
                   "objective", "storyStageLevel", "battlePassStars", "missionCompleted", "missionRewardClaimed"}));
  EXPECT_EQ(names(first(root->Find("inboxItemList"))),
            (Names{"itemName", "description", "rewardName", "count", "itemClaimed", "itemDeliveredToInbox",
                   "expirationDate"}));
  EXPECT_EQ(names(*root->Find("summonPities")), (Names{"classicPity", "darkLightPity", "darkLightRateUpPity"}));
  // Class names of the nested records and enumerations.
  auto classOf = [](const engine::nrbf::Value& v) { return v.AsObject() ? v.AsObject()->class_name : ""; };
  const auto* weapon = hero.AsObject()->Find("equipedWeapon")->AsObject();
  EXPECT_EQ(classOf(hero), "CharacterCardInstance");
  EXPECT_EQ(weapon->class_name, "InventoryItemInstance");
  EXPECT_EQ(classOf(*weapon->Find("mainStat")), "ItemStat");
  // An enumeration is written as an object with its own class name, and a type nested in another
  // is named with a plus sign between the two, as .NET does. A dot or a double colon would not be
  // recognised as the same type.
  EXPECT_EQ(classOf(*weapon->Find("mainStat")->AsObject()->Find("statName")), "ItemStat+Stat");
  EXPECT_EQ(classOf(*weapon->Find("itemSet")), "ItemSet");
  EXPECT_EQ(classOf(stacks->at(0).second), "ConsumableItemInstance");
  EXPECT_EQ(classOf(*first(root->Find("goldShopItems")).AsObject()->Find("currencyType")), "Currency");
  EXPECT_EQ(classOf(first(root->Find("currentlyActiveEventList"))), "EventInfoClass");
  EXPECT_EQ(classOf(*root->Find("currentlyActiveBattlePass")), "BattlePass");
  EXPECT_EQ(classOf(first(root->Find("currentlyActiveBattlePass")->AsObject()->Find("premiumRewardTrackItems"))),
            "BattlePassRewardItem");
  EXPECT_EQ(classOf(first(root->Find("weeklyMissionList"))), "Mission");
  EXPECT_EQ(classOf(first(root->Find("internalInboxToDeliverList"))), "InboxItem");
  EXPECT_EQ(classOf(*root->Find("summonPities")), "SummonPities");
  EXPECT_EQ(classOf(*root->Find("accountStatus")), "PlayerScript+AccountStatus");
}

// Save, load into a fresh player state, save again: the same bytes. The account is one the load has nothing to
// repair in, so any difference is a member lost by the player state's copy into the record or by the load.
TEST_F(SaveSystemTest, AFullAccountLoadedIntoAFreshPlayerSavesTheSameFile) {
  save_testing::FillAccount(p());
  save_testing::SettleAccount(p());
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto first = ReadBytes(SaveFile());

  SaveSystem::LoadResult r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r) << r.error;
  // The load goes into a player that FillAccount never touched. A member that the load forgets
  // therefore keeps its starting value and cannot pass by still holding the old one.
  PlayerScript fresh;
  // SavePlayer is static and is handed no player, so the instance has to point at the fresh one
  // before the second save, or the first account would simply be saved again.
  PlayerScript::Instance = &fresh;
  fresh.LoadPlayerData(r.data.get());
  // When the fresh player encodes to the same bytes, the save may leave the file alone; when it
  // does not, the file is replaced. In both cases the file then holds what the fresh player
  // encodes to.
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto second = ReadBytes(SaveFile());
  // Put back before fresh goes out of scope, and before the size check below, which can leave the
  // test early.
  PlayerScript::Instance = &p();

  // Equal sizes are required first, because std::mismatch walks the second range for as long as
  // the first one lasts.
  ASSERT_EQ(second.size(), first.size());
  const auto diff = std::mismatch(first.begin(), first.end(), second.begin());
  EXPECT_TRUE(diff.first == first.end()) << "first difference at byte " << (diff.first - first.begin());
}

// Compares pointers and not values: two equal copies would pass a comparison of members, yet a
// change made through one place would no longer reach the other.
TEST_F(SaveSystemTest, RecordsReachableFromTwoPlacesComeBackAsOneObject) {
  save_testing::FillAccount(p());
  ASSERT_TRUE(PlayerScript::SavePlayer());
  auto r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r) << r.error;
  const PlayerData& d = *r.data;

  for (std::size_t i = 0; i < d.storyPartyCards->size(); ++i)
    EXPECT_EQ((*d.storyPartyCards)[i], (*d.characterCards)[i]) << "party hero " << i;
  const auto& hero = (*d.characterCards)[1];
  // Hero 1's weapon was made with seed 1 * 4 + 0 = 4 and stands at index 4 of the inventory.
  const auto& listed = (*d.inventoryItems)[4];
  ASSERT_EQ(hero->equipedWeapon, listed);
  hero->equipedWeapon->upgradeLevel = 9;  // enhancing through the hero is enhancing the listed item
  EXPECT_EQ(listed->upgradeLevel, 9);
  // Gifts 0 and 2 were delivered, so the second inbox entry is the third one in the queue. The
  // next check makes sure that different gifts were not merged into one object.
  EXPECT_EQ(d.inboxItemList->at(1), d.internalInboxToDeliverList->at(2));
  EXPECT_NE(d.inboxItemList->at(0), d.inboxItemList->at(1));
}

// A list that is absent and a list with no entries are two different states in the file. The first
// half encodes a record with nothing set, the second one taken from a new player, whose lists
// exist but are empty.
TEST_F(SaveSystemTest, MissingMembersStayMissingAndEmptyOnesStayEmpty) {
  PlayerData missing;  // every list, map, set and record absent
  std::string error;
  auto back = SaveSystem::Deserialize(Encode(missing), error);
  ASSERT_TRUE(back) << error;
  EXPECT_FALSE(back->characterCards);
  EXPECT_FALSE(back->acquiredHeroes);
  EXPECT_FALSE(back->heroSorting);
  EXPECT_FALSE(back->summonPities);
  EXPECT_FALSE(back->currentlyActiveBattlePass);
  EXPECT_FALSE(back->ConsumableItems);
  EXPECT_FALSE(back->campaignMissionList);
  // The id is a plain value and has no missing state, so it comes back as the empty id.
  EXPECT_TRUE(back->playerID.IsEmpty());

  PlayerScript empty;
  // Set explicitly so that the present but empty case is covered for text as well as for lists.
  empty.heroSorting = "";
  back = SaveSystem::Deserialize(Encode(PlayerData(empty)), error);
  ASSERT_TRUE(back) << error;
  ASSERT_TRUE(back->characterCards && back->acquiredHeroes && back->ConsumableItems && back->heroSorting);
  EXPECT_TRUE(back->characterCards->empty());
  EXPECT_TRUE(back->acquiredHeroes->empty());
  EXPECT_EQ(*back->heroSorting, "");
  ASSERT_TRUE(back->summonPities);
}

// The save and the load go straight between the records and the bytes; the object graph is the reference they
// must agree with, byte for byte and record for record.
engine::nrbf::ReadOptions SaveOptions() {
  // The same class names that a load has to accept; without them the reader would refuse the
  // records of the account.
  engine::nrbf::ReadOptions o;
  for (const auto& name : PlayerData::StreamClassNames()) o.classes.insert(name);
  return o;
}

// Goes through the object graph on purpose and not through SaveSystem::Serialize, so that the
// direct writer is compared with something other than itself.
std::vector<std::uint8_t> GraphBytes(const PlayerData& d) { return engine::nrbf::Write(d.ToStream()).bytes; }

// Gives null both when the bytes cannot be read and when they hold something other than a player
// record. The error text is dropped because callers here only ask whether a record came out.
std::shared_ptr<PlayerData> ThroughGraph(const std::vector<std::uint8_t>& bytes) {
  auto read = engine::nrbf::Read(bytes, SaveOptions());
  std::string error;
  return read ? PlayerData::FromStream(read.root, error) : nullptr;
}

// Compares both directions for three accounts: one full, one new and one with everything absent.
// The direct writer must give the graph writer's bytes, and the direct reader must give the record
// that the graph reader gives.
TEST_F(SaveSystemTest, TheDirectBytesAreTheObjectGraphsBothWays) {
  save_testing::FillAccount(p());
  p().CharacterCards.insert(p().CharacterCards.begin() + 2, nullptr);  // an empty slot in a list
  p().heroSorting = "name";
  // The repeated "a" is there because a text that occurs again is written as a reference to the
  // first one, and the empty text because it is neither missing nor a repeat. Both writers have to
  // treat them alike.
  p().shoppingDataList = {"a", "", "a"};
  p().stageStarsList = {3, 0, 2, 1, 3};
  PlayerScript empty;
  PlayerData none;  // every list, map, set and record absent
  for (const PlayerData& d : {PlayerData(p()), PlayerData(empty), none}) {
    std::vector<std::uint8_t> direct;
    std::string error;
    ASSERT_TRUE(d.ToBytes(direct, error)) << error;
    const auto graph = GraphBytes(d);
    // Fatal, because both readers below are given these bytes, and their results would say little
    // if the writers already disagreed.
    ASSERT_EQ(direct, graph);
    auto fast = PlayerData::FromBytes(direct, SaveOptions());
    auto slow = ThroughGraph(direct);
    ASSERT_TRUE(fast && slow);
    // The two records are separate objects with separate pointers, so they are compared by
    // encoding both the same way, which covers members and sharing at once.
    EXPECT_EQ(GraphBytes(*fast), GraphBytes(*slow));
  }
}

// A save may differ in form from what this code writes and still be valid. Each case states
// whether the direct reader takes it; whichever route is used, the load must end with the record
// that the object graph gives.
TEST_F(SaveSystemTest, StreamsInOtherFormsLoadTheSameWhicheverWayTheyAreRead) {
  save_testing::FillAccount(p());
  using engine::nrbf::Value;
  // Builds a new stream on each call, so the change made for one case is not carried into the
  // next.
  auto withMembers = [&](auto change) {
    auto root = PlayerData(p()).ToStream();
    change(root->members);
    return engine::nrbf::Write(root).bytes;
  };
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool direct;  // whether the direct reader takes it, or leaves it to the object graph
  };
  const std::vector<Case> cases = {
      {"an older save without some members",
       withMembers([](auto& m) { std::erase_if(m, [](const auto& x) { return x.name == "gold" || x.name == "inboxItemList"; }); }),
       true},
      {"members in another order", withMembers([](auto& m) { std::reverse(m.begin(), m.end()); }), true},
      {"a member the game does not know", withMembers([](auto& m) { m.push_back({"futureFlag", Value::Bool(true), engine::nrbf::TypeRef::Of(engine::nrbf::PrimitiveType::Boolean)}); }),
       true},
      {"a boxed value",
       withMembers([](auto& m) {
         // The value stays the same number; what changes is its declared type, from a plain
         // integer to any object. The direct reader declines that form and returns null, and the
         // object graph has to take over.
         for (auto& x : m)
           if (x.name == "level") x.type = engine::nrbf::TypeRef::AnyObject();
       }),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto fast = PlayerData::FromBytes(c.bytes, SaveOptions());
    EXPECT_EQ(fast != nullptr, c.direct);
    std::string error;
    // Deserialize chooses the route by itself, so this shows that a file the direct reader
    // declined still loads.
    auto loaded = SaveSystem::Deserialize(c.bytes, error);
    auto slow = ThroughGraph(c.bytes);
    ASSERT_TRUE(loaded && slow) << error;
    EXPECT_EQ(GraphBytes(*loaded), GraphBytes(*slow));
    // No case removes level or changes its value, so 12 must survive in all of them, the boxed one
    // included.
    EXPECT_EQ(loaded->level, p().level);
  }
}

TEST_F(SaveSystemTest, EmptySlotsInSavedListsAreDropped) {
  save_testing::FillAccount(p());
  // The roster grows to seven entries with the empty one at index 1. After the load it has six
  // again, and Brask, pushed to index 2 here, is back at index 1.
  p().CharacterCards.insert(p().CharacterCards.begin() + 1, nullptr);
  p().dailyMissionList.push_back(nullptr);
  // Replaces the existing stack with null and adds no key, so of the four stacks three are left
  // after the load.
  p().ConsumableItems.set("ArenaTicket", nullptr);
  std::string error;
  auto back = SaveSystem::Deserialize(Encode(PlayerData(p())), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->characterCards->size(), 6u);
  EXPECT_EQ(back->characterCards->at(1)->cardName, "Brask");
  EXPECT_EQ(back->dailyMissionList->size(), 9u);
  EXPECT_FALSE(back->ConsumableItems->contains("ArenaTicket"));
  EXPECT_EQ(back->ConsumableItems->size(), 3u);
}

// One earlier save is kept and not a history: after saving 1, 2 and 3, the save holds 3, the
// previous file holds 2, and 1 is gone.
TEST_F(SaveSystemTest, EachSaveKeepsTheOneItReplacesAsThePreviousFile) {
  p().gold = 1;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  EXPECT_FALSE(fs::exists(SaveSystem::GetPreviousSaveFilePath()));  // nothing was replaced yet
  p().gold = 2;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  p().gold = 3;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  auto r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r);
  EXPECT_EQ(r.data->gold, 3);
  auto previous = SaveSystem::LoadPreviousSave();
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous.data->gold, 2);
  EXPECT_EQ(SaveFiles(), (std::set<std::string>{"brovinta.pelgo", "brovinta.pelgo.previous"}));  // no temporary left
}

// A save with nothing new leaves the file the last save wrote alone (no write, no flush, no previous file); once
// that file is gone, moved aside, written by someone else or the save goes elsewhere, the same bytes are written
// again.
TEST_F(SaveSystemTest, ASaveWithNothingNewWritesOnlyWhenTheLastSavesFileIsNotThere) {
  // Tells whether the file was touched at all, which its bytes cannot show. A new file renamed
  // into place has another inode number, and a write in place changes the modification time,
  // counted here in nanoseconds.
  auto identity = [this] {
    struct stat st {};
    ::lstat(SaveFile().c_str(), &st);
    return std::make_pair(st.st_ino, st.st_mtim.tv_nsec + st.st_mtim.tv_sec * 1000000000L);
  };
  p().gold = 7;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto written = ReadBytes(SaveFile());
  const auto first = identity();
  // Nothing is written here, yet the save reports success, because the file already holds the
  // player's state.
  ASSERT_TRUE(PlayerScript::SavePlayer());
  EXPECT_EQ(identity(), first);
  EXPECT_EQ(SaveFiles(), (std::set<std::string>{"brovinta.pelgo"}));  // nothing was replaced

  const fs::path elsewhere = dir() / "elsewhere";
  // The cases run one after another in the same folder, and each starts from the file that the one
  // before has put back. The player is not changed between them, so each save has the same bytes
  // to write.
  struct Case {
    const char* what;
    std::function<void()> happen;
    fs::path file;  // where the save must stand afterwards
  };
  const std::vector<Case> cases = {
      {"deleted", [&] { fs::remove(SaveFile()); }, SaveFile()},
      {"deleted through the game", [&] { SaveSystem::DeleteSave(); }, SaveFile()},
      {"moved aside", [&] { fs::rename(SaveFile(), dir() / "aside"); }, SaveFile()},
      {"written by someone else", [&] { std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << "x"; },
       SaveFile()},
      {"the save path changed", [] {}, elsewhere / "brovinta.pelgo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.happen();
    // Made only for the case that moves the data folder. It ends with the loop pass, which brings
    // the old folder back.
    std::optional<engine::ScopedSettings> moved;
    // SaveFile() stays on the fixture's folder whatever the settings say, so it can be compared
    // with the place where the case expects the save.
    if (c.file != SaveFile()) moved.emplace(player_testing::SettingsWithDataFolder(elsewhere));
    ASSERT_TRUE(PlayerScript::SavePlayer());
    EXPECT_EQ(ReadBytes(c.file), written);
  }
}

// A save that failed leaves nothing remembered: the same bytes are tried again, and written once the way is clear.
TEST_F(SaveSystemTest, AfterAFailedSaveTheSameBytesAreWrittenAgain) {
  p().gold = 7;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  p().gold = 8;
  fs::create_directory(dir() / "brovinta.pelgo.previous");  // the save cannot be replaced
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  p().gold = 7;  // back to what the file holds
  // These are the bytes of the file on disk, so a save that still remembered its last success
  // would write nothing and return true. The failure in between has cleared that memory, so it
  // tries to write and meets the folder again.
  EXPECT_FALSE(PlayerScript::SavePlayer());
  fs::remove(dir() / "brovinta.pelgo.previous");
  EXPECT_TRUE(PlayerScript::SavePlayer());
  EXPECT_TRUE(fs::exists(SaveSystem::GetPreviousSaveFilePath()));  // the file was written, the old one kept
}

// The two outcomes lead a caller to different steps, so the status is checked and not just the
// failure. A missing file gives Missing; whatever exists but cannot be understood gives Damaged,
// with a reason that names the trouble.
TEST_F(SaveSystemTest, AMissingFileIsToldFromADamagedOne) {
  {
    engine::LogCapture log;
    auto r = SaveSystem::LoadPlayer();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.status, SaveSystem::LoadStatus::Missing);
    EXPECT_EQ(r.path, SaveFile().string());
    EXPECT_TRUE(log.HasError("Save file not found" + SaveFile().string()));
  }
  save_testing::FillAccount(p());
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto good = ReadBytes(SaveFile());

  auto nrbfOf = [](const engine::nrbf::ObjectPtr& root) { return engine::nrbf::Write(root).bytes; };
  // A well-formed stream with another class at its root, so that reading succeeds and the refusal
  // has to come from the check for a player record.
  auto notPlayer = engine::nrbf::MakeObject("InboxItem");
  notPlayer->Add("itemName", engine::nrbf::Value::Str("x"));
  auto wrongMember = PlayerData(p()).ToStream();
  // Value and declared type are changed together. Otherwise the two would contradict each other
  // and the stream might fail before the member's type is looked at.
  for (auto& m : wrongMember->members)
    if (m.name == "level") m.value = engine::nrbf::Value::Str("twelve"), m.type = engine::nrbf::TypeRef::Str();
  auto strangeHero = PlayerData(p()).ToStream();
  auto heroes = engine::nrbf::ReadList(*strangeHero->Find("characterCards"));
  // The values in the list refer to the objects of the graph, so the new name reaches strangeHero
  // without writing the list back.
  heroes->at(0).AsObject()->class_name = "EnemyCardInstance";

  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // a part of the error text
  };
  const std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "byte"},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "byte"},
      {"another record", nrbfOf(notPlayer), "not a player record"},
      {"wrong member type", nrbfOf(wrongMember), "level"},
      {"unknown class", nrbfOf(strangeHero), "byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream before the load, so all the bytes are in the file by
      // then. Truncating matters because the earlier case may have left a longer file.
      std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    engine::LogCapture log;
    auto r = SaveSystem::LoadPlayer();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.status, SaveSystem::LoadStatus::Damaged);
    // A part of the message is enough: "byte" for streams that fail at some position, and the
    // member's name for a value of the wrong type.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    EXPECT_TRUE(log.HasError(SaveFile().string()));
    EXPECT_EQ(ReadBytes(SaveFile()), c.bytes);  // a damaged file is left as it is
  }
}

// Seen from the player's side: the failed save leaves the old file unchanged and loadable with
// 111, and the new value stays in memory, so that a later save can still write 222.
TEST_F(SaveSystemTest, ASaveThatCannotBeWrittenKeepsTheOldFile) {
  p().gold = 111;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto before = ReadBytes(SaveFile());
  // The previous file's name is taken by a folder: the save cannot be replaced.
  fs::create_directory(dir() / "brovinta.pelgo.previous");
  p().gold = 222;
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_TRUE(log.HasError("Saving the player failed"));
  EXPECT_EQ(ReadBytes(SaveFile()), before);
  auto r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r);
  EXPECT_EQ(r.data->gold, 111);
  // The game goes on and the next save works once the way is clear.
  fs::remove(dir() / "brovinta.pelgo.previous");
  EXPECT_TRUE(PlayerScript::SavePlayer());
  EXPECT_EQ(SaveSystem::LoadPlayer().data->gold, 222);
}

TEST_F(SaveSystemTest, ADamagedSaveThatStayedInPlaceIsNeverWrittenOver) {
  const std::string damaged = "not a record";
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // save is tried.
  std::ofstream(SaveFile(), std::ios::binary) << damaged;
  // The player carries the path of the damaged file, and as long as it is set a save to that path
  // is refused. Clearing it further down is what allows the same file to be replaced.
  p().keptDamagedSave = SaveFile().string();
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_TRUE(log.HasError("damaged"));
  EXPECT_EQ(ReadBytes(SaveFile()), std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
  p().keptDamagedSave.clear();
  EXPECT_TRUE(PlayerScript::SavePlayer());
}

// The same guard as for a damaged file, but with the flag that changes what is reported. The log
// must not speak of damage, since the contents were never seen, and the recorded problem must name
// the path.
TEST_F(SaveSystemTest, AnUnreadableSaveKeptInPlaceIsCalledUnreadable) {
  fs::create_directory(SaveFile());  // a folder where the file should be: not damaged, just unreadable
  p().keptDamagedSave = SaveFile().string();
  p().keptSaveUnreadable = true;
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_TRUE(log.HasError("Not saved: the unreadable save "));
  EXPECT_FALSE(log.HasError("damaged"));
  EXPECT_EQ(SaveSystem::CurrentProblems().saving.what, SaveSystem::Problem::What::UnreadableSaveKept);
  EXPECT_EQ(SaveSystem::CurrentProblems().saving.path, SaveFile().string());
  // The problem is kept behind SaveSystem's static calls and not in this player, so saving is
  // turned on again for whatever runs next.
  SaveSystem::TurnSavingOn();
}

TEST_F(SaveSystemTest, WithSavingOffNothingIsWrittenAndThePlayerIsToldWhy) {
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto before = ReadBytes(SaveFile());
  EXPECT_FALSE(SaveSystem::CurrentProblems());
  // The log line is put together from the three parts: the kind gives "the data folder", then
  // comes the reason, then the path in brackets. That is why the reason starts in the middle of a
  // sentence.
  const SaveSystem::Problem off{
      .what = SaveSystem::Problem::What::DataFolder, .path = "/data", .reason = "cannot be locked: No locks available"};
  SaveSystem::TurnSavingOff(off);
  p().gold = 999;
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_TRUE(log.HasError("saving is off for this run: the data folder cannot be locked: No locks available (/data)"));
  EXPECT_EQ(ReadBytes(SaveFile()), before);
  EXPECT_EQ(SaveSystem::CurrentProblems().saving.reason, off.reason);
  // The value changed while saving was off is still in memory, so the next save writes 999 and
  // nothing is lost but the time in between.
  SaveSystem::TurnSavingOn();
  EXPECT_TRUE(PlayerScript::SavePlayer());
  EXPECT_EQ(SaveSystem::LoadPlayer().data->gold, 999);
}

TEST_F(SaveSystemTest, TemporaryFilesThatOtherProcessesLeftAreRemovedOursKept) {
  // The number after "tmp-" is the process id. A file with our own id may belong to a save of this
  // very run, so it has to stay.
  const std::string own = "brovinta.pelgo.tmp-" + std::to_string(::getpid()) + "-7";
  for (const std::string name : {"brovinta.pelgo.tmp-4194999-3", "brovinta.pelgo.previous.tmp-12-1", own.c_str(),
                                 "brovinta.pelgo.damaged-20220601-120000", "notes.tmp-1-1"})
    std::ofstream(dir() / name) << "x";
  fs::create_directory(dir() / "brovinta.pelgo.tmp-5-5");  // not a file a save leaves: left alone
  engine::LogCapture log;
  // The two removed are the temporary files of the save and of the previous file that carry other
  // process ids. The damaged copy and the notes file do not match the pattern, and the folder is
  // not a file.
  EXPECT_EQ(SaveSystem::RemoveStaleTemporaryFiles(), 2);
  EXPECT_TRUE(log.HasDebug("brovinta.pelgo.tmp-4194999-3"));
  EXPECT_EQ(SaveFiles(), (std::set<std::string>{own, "brovinta.pelgo.damaged-20220601-120000",
                                                 "brovinta.pelgo.tmp-5-5"}));
  // Checked by itself because SaveFiles() lists only names that start with "brovinta".
  EXPECT_TRUE(fs::exists(dir() / "notes.tmp-1-1"));
}

TEST_F(SaveSystemTest, AMissingDataFolderIsMadeAndAnUnusableOneIsReported) {
  {
    // Two levels are missing, "new" and "folder" inside it, so making just the last one would
    // fail.
    engine::ScopedSettings nested(player_testing::SettingsWithDataFolder(dir() / "new" / "folder"));
    EXPECT_TRUE(PlayerScript::SavePlayer());
    EXPECT_TRUE(fs::exists(dir() / "new" / "folder" / "brovinta.pelgo"));
  }
  // A plain file stands where the data folder should be, so no folder can be made there and the
  // save has no place to go.
  std::ofstream(dir() / "plainfile") << "x";
  engine::ScopedSettings blocked(player_testing::SettingsWithDataFolder(dir() / "plainfile"));
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_TRUE(log.HasError("plainfile"));
}

TEST_F(SaveSystemTest, ThePathRuleReplacesTheOldTitleEverywhere) {
  {
    // The old title occurs twice in the path, and both places must change. Replacing the first one
    // alone would point to a folder that is half renamed.
    engine::ScopedSettings s(player_testing::SettingsWithDataFolder("/data/Velmoria/games/Velmoria"));
    EXPECT_EQ(SaveSystem::GetSaveFilePath(), "/data/Kestrovane/games/Kestrovane/brovinta.pelgo");
    EXPECT_EQ(PlayerScript::debugHelperString, "saveLocation was changed");
  }
  // Set to a known text so that a path without a replacement can be seen to leave the note alone.
  PlayerScript::debugHelperString = "earlier note";
  // The match is case-sensitive: the lower-case spelling is not the title and stays.
  engine::ScopedSettings s(player_testing::SettingsWithDataFolder("/data/velmoria-fans"));
  EXPECT_EQ(SaveSystem::GetSaveFilePath(), "/data/velmoria-fans/brovinta.pelgo");
  EXPECT_EQ(PlayerScript::debugHelperString, "earlier note");
}

TEST_F(SaveSystemTest, ExistsAndDeleteTakesThePreviousFileToo) {
  EXPECT_FALSE(SaveSystem::SaveFileExists());
  // With no save there is nothing to delete, and the result says so.
  EXPECT_FALSE(SaveSystem::DeleteSave());
  ASSERT_TRUE(PlayerScript::SavePlayer());
  // The gold has to change, because a save with nothing new writes no file and there would be no
  // previous file to delete.
  p().gold = 5;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  ASSERT_TRUE(fs::exists(SaveSystem::GetPreviousSaveFilePath()));
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  EXPECT_TRUE(SaveSystem::DeleteSave());
  EXPECT_FALSE(SaveSystem::SaveFileExists());
  EXPECT_FALSE(fs::exists(SaveSystem::GetPreviousSaveFilePath()));
}

TEST_F(SaveSystemTest, ARecordTheReaderWouldRefuseIsNotWrittenAndTheFilesStay) {
  p().gold = 110;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  // Another value than before, so that this save really replaces the first and a previous file
  // exists to be checked later.
  p().gold = 111;
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const auto save = ReadBytes(SaveFile());
  const auto previous = ReadBytes(SaveSystem::GetPreviousSaveFilePath());
  save_testing::FillAccount(p());  // more heroes and items than the small limit below admits
  engine::nrbf::ReadOptions small;
  small.max_records = 200;
  // Puts the small limit in force until the end of the test. The save has to notice it before
  // touching a file, so the save, the previous file and the list of names are all compared
  // afterwards.
  SaveSystem::ScopedReaderLimits limits(small);
  engine::LogCapture log;
  EXPECT_FALSE(PlayerScript::SavePlayer());
  EXPECT_TRUE(log.HasError("Not saved, the previous save is kept: the record would not load again: too many records"));
  EXPECT_EQ(ReadBytes(SaveFile()), save);
  EXPECT_EQ(ReadBytes(SaveSystem::GetPreviousSaveFilePath()), previous);
  EXPECT_EQ(SaveFiles(), (std::set<std::string>{"brovinta.pelgo", "brovinta.pelgo.previous"}));
}

// The check before writing agrees with the load under every limit: at the least value of each limit that admits
// the account, one below it and one above, a save is written exactly when its bytes load again.
TEST_F(SaveSystemTest, TheCheckBeforeWritingAgreesWithTheLoadAtEveryLimit) {
  using engine::nrbf::ReadOptions;
  save_testing::FillAccount(p());
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(SaveSystem::Serialize(PlayerData(p()), bytes, error)) << error;
  struct Case {
    const char* limit;
    // A pointer to the member, so that one loop can set and read each of the limits.
    std::size_t ReadOptions::*field;
  } cases[] = {{"records", &ReadOptions::max_records},
               {"array elements", &ReadOptions::max_array_elements},
               {"text bytes", &ReadOptions::max_string_bytes},
               {"depth", &ReadOptions::max_depth}};
  for (const auto& c : cases) {
    // Starts from the default options and changes one limit, so that a refusal can only come from
    // the limit under test.
    auto limited = [&](std::size_t value) {
      ReadOptions options;
      options.*c.field = value;
      return options;
    };
    // Works on bytes encoded once at the start, so the search below asks the reader alone and
    // writes no file.
    auto loads = [&](std::size_t value) {
      SaveSystem::ScopedReaderLimits limits(limited(value));
      return SaveSystem::Deserialize(bytes, error) != nullptr;
    };
    // A binary search for the least value that loads. It keeps refused at a value that does not
    // load, with 0 taken as such, and admitted at one that does, which the next line checks for
    // the default.
    std::size_t refused = 0, admitted = ReadOptions{}.*c.field;
    ASSERT_TRUE(loads(admitted)) << c.limit;
    // Stops when the two are neighbours. From 0 and 8, the value 4 is tried; if it loads, 2 is
    // next, and if that is refused, 3 decides between 3 and 4.
    while (refused + 1 < admitted) {
      const std::size_t middle = refused + (admitted - refused) / 2;
      (loads(middle) ? admitted : refused) = middle;
    }
    for (std::size_t value : {admitted - 1, admitted, admitted + 1}) {
      const bool loadsAgain = loads(value);
      SaveSystem::ScopedReaderLimits limits(limited(value));
      // The player is the same throughout, so from the second limit on the file already holds
      // these bytes. The save must still be refused when they would not load, even though there is
      // nothing new to write.
      EXPECT_EQ(PlayerScript::SavePlayer(), loadsAgain) << c.limit << " at " << value;
    }
  }
}

// The check before writing takes a save on the writer's own tally while it is within the reader's limits, so the
// tally must reach what the reader counts. Records, array elements and text are exactly that: the bytes are read
// with the limit at the tally and not one below. Depth is the most the record types allow: the bytes are read at
// it, and an account whose heroes wear items with substats reaches it.
TEST_F(SaveSystemTest, TheWritersTallyIsWhatTheReaderCounts) {
  using engine::nrbf::ReadOptions;
  save_testing::FillAccount(p());
  p().CharacterCards.insert(p().CharacterCards.begin() + 2, nullptr);  // a null in a list
  p().shoppingDataList = {"a", "", "a"};                              // a string written once, referred to after
  PlayerScript fresh;
  const struct {
    const char* account;
    PlayerData record;
    bool deepest;  // reaches the depth the types allow
  } accounts[] = {{"large", PlayerData(p()), true}, {"fresh", PlayerData(fresh), false}, {"empty", PlayerData(), false}};
  const struct {
    const char* limit;
    std::size_t ReadOptions::*field;
    std::size_t PlayerDataFigures::*tally;
    // Whether the tally is the reader's count itself or, as for depth, an upper bound that an
    // account may stay below.
    bool exact;
  } limits[] = {{"records", &ReadOptions::max_records, &PlayerDataFigures::records, true},
                {"array elements", &ReadOptions::max_array_elements, &PlayerDataFigures::array_elements, true},
                {"text bytes", &ReadOptions::max_string_bytes, &PlayerDataFigures::text_bytes, true},
                {"depth", &ReadOptions::max_depth, &PlayerDataFigures::depth, false}};
  for (const auto& a : accounts) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    PlayerDataFigures figures;
    ASSERT_TRUE(SaveSystem::Serialize(a.record, bytes, error, &figures)) << a.account << ": " << error;
    for (const auto& l : limits) {
      // The object-graph reader: of the ways a start reads a save, the one that counts everything.
      auto readsAt = [&](std::size_t value) {
        // Starts from the limits in force and lowers one of them, so the others cannot be the
        // cause of a refusal.
        ReadOptions options = SaveSystem::ReaderLimits();
        options.*l.field = value;
        return static_cast<bool>(engine::nrbf::Read(bytes, options));
      };
      const std::size_t tally = figures.*l.tally;
      EXPECT_TRUE(readsAt(tally)) << a.account << ", " << l.limit << " at the tally " << tally;
      // A tally of 0 has no value below it, and subtracting 1 from the unsigned number would wrap
      // round to a huge limit. The second half leaves out depth for the fresh and the empty
      // account, which may well be read at a smaller limit.
      if (tally > 0 && (l.exact || a.deepest)) {
        EXPECT_FALSE(readsAt(tally - 1)) << a.account << ", " << l.limit << " at " << tally - 1;
      }
    }
  }
}

// The reader's limits admit an account ten times larger than play makes: ten times the 130-hero cap, each hero
// wearing four items, and ten times the items, stacks and inbox of a large account, every item with four
// substats.
TEST_F(SaveSystemTest, AnAccountTenTimesLargerThanPlayMakesSavesAndLoads) {
  save_testing::AccountSize size;
  // 1300 heroes wear 5200 items, and with 4000 extra ones the inventory holds 9200. Hero names
  // repeat after seven, but each hero is an object of its own, so the roster keeps its full count.
  size.heroes = 1300;
  size.extraItems = 4000;
  size.consumables = 600;
  size.inbox = 500;
  save_testing::FillAccount(p(), size);
  // resize keeps the two substats that MakeItem gave and adds two more, so each item has four.
  for (const auto& item : p().InventoryItems)  // the most substats an item can roll
    item->statList.resize(4, ItemStat(ItemStat::Stat::CritDamage, 12));
  ASSERT_TRUE(PlayerScript::SavePlayer());
  auto r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.data->characterCards->size(), 1300u);
  EXPECT_EQ(r.data->inventoryItems->size(), 1300u * 4 + 4000);
}

TEST_F(SaveSystemTest, LoadedRecordsLinkTheirTemplatesAndKeepThoseWithout) {
  save_testing::FillAccount(p());
  // Renamed after FillAccount, so the hero was made from a real template and only the saved name
  // leads nowhere.
  p().CharacterCards[5]->cardName = "RetiredHero";
  // Index 26 is the last extra item, which no hero wears. A name shaped like a path must end like
  // an unknown name: without a template.
  p().InventoryItems[26]->itemName = "../../etc/passwd";
  ASSERT_TRUE(PlayerScript::SavePlayer());
  auto r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r);
  // Capturing starts after the load, so the error found below comes from linking the templates.
  engine::LogCapture log;
  // Templates are not among the saved members; they are looked up again by name. The two renamed
  // records find none and are counted.
  EXPECT_EQ(r.data->LinkTemplates(), 2);
  const auto& heroes = *r.data->characterCards;
  EXPECT_TRUE(heroes[0]->cardTemplate);
  EXPECT_EQ(heroes[0]->cardTemplate->name, "Fenko");
  EXPECT_FALSE(heroes[5]->cardTemplate);
  EXPECT_EQ(heroes[5]->cardName, "RetiredHero");
  // Hero 5 was given level 1 + 5 % 45 = 6. The lost template must not reset the values that came
  // from the file.
  EXPECT_EQ(heroes[5]->level, 6);  // kept as saved
  EXPECT_TRUE(log.HasError("RetiredHero"));
  EXPECT_FALSE(r.data->inventoryItems->at(26)->itemTemplate);
  EXPECT_TRUE(r.data->inventoryItems->at(0)->itemTemplate);
  EXPECT_TRUE(r.data->ConsumableItems->get("ArenaTicket")->get()->itemTemplate);
  EXPECT_EQ(r.data->arenaShopItems->at(0)->itemName, "HeroStarShard");
  EXPECT_TRUE(r.data->currentlyActiveEventList->at(0)->EventShopItems.at(0)->consumableItemTemplate);
}

}  // namespace
