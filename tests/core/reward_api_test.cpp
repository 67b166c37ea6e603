// The player state's reward API: granting by key, consumable stacks, counting, spending, claims, flags and stars,
// entry checks, the element matrix and taking a hero out of the roster.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/modes/event_info_class.h"
#include "content/reward_item.h"
#include "core/player_script.h"
#include "economy/battle_pass.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "engine/log.h"
#include "engine/net/loopback_peers.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "player_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using player_testing::PlayerFixture;

// Runs each test on the fixture's new player, which is also the singleton, so the static helpers
// and the calls through p() work on the same state.
class RewardApiTest : public PlayerFixture {
 protected:
  // Puts a hero straight into the roster without going through ReceiveItem, so the album and its
  // flag are not touched. A missing template is reported by EXPECT, since ASSERT cannot be used in
  // a function that returns a value.
  std::shared_ptr<CharacterCardInstance> Hero(const std::string& name) {
    auto t = engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
    EXPECT_TRUE(t) << name;
    auto c = std::make_shared<CharacterCardInstance>(t);
    p().CharacterCards.push_back(c);
    return c;
  }
};

// One row per key of the vocabulary: what a grant of `count` does and what it answers.
struct GrantCase {
  // Matched exactly, including case: "Gold" is granted and "gold" is not.
  std::string key;
  int count;
  // Says which one for the keys that need it: the hero for Character, the item for SpecificItem,
  // the shard's hero for HeroStarShard. Otherwise it is empty.
  std::string secondary;
  // The expected return value. It does not always mean that something was granted: SpecificItem
  // with an unknown name answers true and adds nothing, while Character with an unknown name
  // answers false.
  bool understood;
  // Looks at the player after the grant, for refused keys too, where most rows check that nothing
  // was added.
  std::function<void(const PlayerScript&)> check;
};

TEST_F(RewardApiTest, EveryKeyOfTheVocabularyGrantsWhatItNames) {
  const std::vector<GrantCase> cases = {
      {"Gold", 250, "", true, [](const PlayerScript& s) { EXPECT_EQ(s.gold, 250); }},
      {"Gems", 40, "", true, [](const PlayerScript& s) { EXPECT_EQ(s.diamonds, 40); }},
      {"Stamina", 20000, "", true, [](const PlayerScript& s) { EXPECT_EQ(s.stamina, 105 + 20000); }},
      {"ArenaToken", 30, "", true,
       [](const PlayerScript& s) {
         // One grant feeds two numbers, the points and the tokens that can be spent.
         EXPECT_EQ(s.currentArenaPoints, 30);
         EXPECT_EQ(s.arenaTokens, 30);
       }},
      {"ArenaToken", -30, "", true,
       [](const PlayerScript& s) {
         // A negative grant lowers only the points: from 0 they go to -30, while the spendable
         // tokens stay at 0.
         EXPECT_EQ(s.currentArenaPoints, -30);
         EXPECT_EQ(s.arenaTokens, 0);
       }},
      {"Character", 2, "Fenko", true,
       [](const PlayerScript& s) {
         ASSERT_EQ(s.CharacterCards.size(), 2u);
         EXPECT_EQ(s.CharacterCards[0]->cardName, "Fenko");
         // A count of 2 must make two separate records. Were the same one listed twice, a change
         // to one hero would show in the other.
         EXPECT_NE(s.CharacterCards[0], s.CharacterCards[1]);
         EXPECT_EQ(s.acquiredHeroes.size(), 1u);
         EXPECT_TRUE(s.newStuffInHeroAlbum);
       }},
      {"Character", 2, "", false, [](const PlayerScript& s) { EXPECT_TRUE(s.CharacterCards.empty()); }},
      {"Character", 1, "NoSuchHero", false, [](const PlayerScript& s) { EXPECT_TRUE(s.CharacterCards.empty()); }},
      {"Character", 1, "../CardCharacters/Fenko", false,
       [](const PlayerScript& s) { EXPECT_TRUE(s.CharacterCards.empty()); }},
      {"SilverCharacter", 3, "", true,
       [](const PlayerScript& s) {
         ASSERT_EQ(s.CharacterCards.size(), 3u);
         EXPECT_EQ(s.CharacterCards[2]->cardName, "SilverCharacter");
         // These fodder characters join the roster like heroes but are not entered in the album,
         // so its "new" flag stays down.
         EXPECT_TRUE(s.acquiredHeroes.empty());
         EXPECT_FALSE(s.newStuffInHeroAlbum);
       }},
      {"GoldCharacter", 1, "", true,
       [](const PlayerScript& s) { EXPECT_EQ(s.CharacterCards.at(0)->cardName, "GoldCharacter"); }},
      {"RainbowCharacter", 1, "", true,
       [](const PlayerScript& s) { EXPECT_EQ(s.CharacterCards.at(0)->cardName, "RainbowCharacter"); }},
      {"RandomGreenItem", 2, "", true,
       [](const PlayerScript& s) {
         ASSERT_EQ(s.InventoryItems.size(), 2u);
         ASSERT_TRUE(s.InventoryItems[0]->itemTemplate);
         // The item itself is picked at random, so only its rarity can be checked: green is Rare,
         // purple Epic, orange Legendary.
         EXPECT_EQ(s.InventoryItems[0]->itemTemplate->rarity, ItemRarity::Rare);
       }},
      {"RandomPurpleItem", 1, "", true,
       [](const PlayerScript& s) { EXPECT_EQ(s.InventoryItems.at(0)->itemTemplate->rarity, ItemRarity::Epic); }},
      {"RandomOrangeItem", 1, "", true,
       [](const PlayerScript& s) {
         EXPECT_EQ(s.InventoryItems.at(0)->itemTemplate->rarity, ItemRarity::Legendary);
       }},
      {"SpecificItem", 2, "SwordOfProtection", true,
       [](const PlayerScript& s) {
         ASSERT_EQ(s.InventoryItems.size(), 2u);
         EXPECT_EQ(s.InventoryItems[1]->itemName, "SwordOfProtection");
       }},
      {"SpecificItem", 1, "NoSuchItem", true, [](const PlayerScript& s) { EXPECT_TRUE(s.InventoryItems.empty()); }},
      {"ArenaTicket", 4, "", true,
       [](const PlayerScript& s) { EXPECT_EQ(s.ConsumableItems.get("ArenaTicket")->get()->count, 4); }},
      {"LegendaryDarkMagicCrystal", 1, "", true,
       [](const PlayerScript& s) { EXPECT_TRUE(s.ConsumableItems.contains("LegendaryDarkMagicCrystal")); }},
      {"HeroStarShard", 5, "Brask", true,
       [](const PlayerScript& s) {
         // A shard stack is stored under the item name and the hero joined by " - ". The record
         // keeps the two parts apart, and no stack appears under the plain name.
         const auto* stack = s.ConsumableItems.get("HeroStarShard - Brask");
         ASSERT_TRUE(stack && *stack);
         EXPECT_EQ((*stack)->count, 5);
         EXPECT_EQ((*stack)->itemName, "HeroStarShard");
         EXPECT_EQ((*stack)->secondaryName, "Brask");
         EXPECT_FALSE(s.ConsumableItems.contains("HeroStarShard"));
       }},
      {"RandomGrayItem", 1, "", false, [](const PlayerScript& s) { EXPECT_TRUE(s.InventoryItems.empty()); }},
      {"HeroXP", 100, "", false, [](const PlayerScript&) {}},
      {"EventToken", 100, "", false, [](const PlayerScript&) {}},
      {"gold", 100, "", false, [](const PlayerScript& s) { EXPECT_EQ(s.gold, 0); }},
  };
  // Fixes the picks of the random item rows, so a failure can be repeated.
  engine::ScopedRandomSeed seed(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " x" + std::to_string(c.count) + " [" + c.secondary + "]");
    // A new player for each row, so the checks can compare with plain totals: 250 gold is 250 and
    // not added to an earlier row's grant.
    PlayerScript fresh;
    // Static helpers such as AddConsumableItem reach the player through Instance, so it has to
    // point at the player under test for consumables to land there.
    PlayerScript::Instance = &fresh;
    EXPECT_EQ(fresh.ReceiveItem(c.key, c.count, "shop", c.secondary), c.understood);
    c.check(fresh);
  }
  // The last row's player no longer exists here, so the singleton goes back to the one the fixture
  // owns.
  PlayerScript::Instance = &p();
}

TEST_F(RewardApiTest, GoldFromBattlesCountsTowardsMissionsAndOtherGoldDoesNot) {
  // Needs 1000 gold. Only the source "battle" counts: 300 is added to the mission, while the 50
  // from the shop go to the balance alone, which makes 350.
  auto mission = std::make_shared<Mission>("Gold", "goldEarned", 1000, "Gems", 20, "Earn  {0}  gold", 0, 0);
  p().dailyMissionList.push_back(mission);
  p().ReceiveItem("Gold", 300, "battle");
  p().ReceiveItem("Gold", 50, "shop");
  p().ReceiveItem("Gems", 50, "battle");
  EXPECT_EQ(mission->currentAmount, 300);
  EXPECT_EQ(p().gold, 350);

  // A battle reward record is granted as a battle reward.
  RewardItemInstance reward(engine::Resources::Load<RewardItem>("RewardItems/Gold"), 700, 100, "");
  ASSERT_EQ(reward.itemName, "Gold");
  // This overload takes no source and counts as a battle: 350 + 700 gives 1050 gold, and 300 + 700
  // brings the mission to exactly 1000, which completes it.
  p().ReceiveItem(&reward);
  // A null record is ignored; the totals below include nothing from it.
  p().ReceiveItem(static_cast<const RewardItemInstance*>(nullptr));
  EXPECT_EQ(p().gold, 1050);
  EXPECT_EQ(mission->currentAmount, 1000);
  EXPECT_TRUE(mission->missionCompleted);
}

TEST_F(RewardApiTest, TheSameHeroTwiceMakesTwoHeroesAndOneAlbumEntry) {
  ASSERT_TRUE(p().ReceiveItem("Character", 1, "Inbox", "Wendel"));
  EXPECT_TRUE(p().newStuffInHeroAlbum);
  // Lowered by hand, as if the album had been looked at, so that the second grant would be seen
  // raising it again. A hero already in the album must not.
  p().newStuffInHeroAlbum = false;
  ASSERT_TRUE(p().ReceiveItem("Character", 1, "Inbox", "Wendel"));
  EXPECT_EQ(p().CharacterCards.size(), 2u);
  EXPECT_EQ(p().acquiredHeroes.size(), 1u);
  EXPECT_FALSE(p().newStuffInHeroAlbum);
}

TEST_F(RewardApiTest, RecordAndOfferGrants) {
  auto item = std::make_shared<InventoryItemInstance>();
  // The record is stored as it is and not copied, which the comparison of pointers below shows.
  // The empty pointer that follows adds no entry.
  p().ReceiveItem(item);
  p().ReceiveItem(std::shared_ptr<InventoryItemInstance>());
  ASSERT_EQ(p().InventoryItems.size(), 1u);
  EXPECT_EQ(p().InventoryItems[0], item);

  ShopItemInstance offer("ArenaTicket", 5, 100, 3, Currency::Gold, "", "");
  EXPECT_EQ(offer.itemName, "ArenaTicket");
  // The second argument is the number of purchases. The offer holds 5 tickets, so 3 purchases give
  // 15.
  EXPECT_TRUE(p().ReceiveItem(&offer, 3));
  EXPECT_EQ(PlayerScript::GetConsumableCount("ArenaTicket"), 15);
  EXPECT_FALSE(p().ReceiveItem(static_cast<const ShopItemInstance*>(nullptr), 1));
}

TEST_F(RewardApiTest, StarShardStacksStayApartPerHero) {
  p().ReceiveItem("HeroStarShard", 5, "shop", "Brask");
  p().ReceiveItem("HeroStarShard", 3, "battle", "Quorl");
  p().ReceiveItem("HeroStarShard", 2, "battle", "Brask");
  EXPECT_EQ(p().ConsumableItems.size(), 2u);
  EXPECT_EQ(PlayerScript::GetItemCount("HeroStarShard", "Brask"), 7);
  EXPECT_EQ(PlayerScript::GetItemCount("HeroStarShard", "Quorl"), 3);
  EXPECT_EQ(PlayerScript::GetItemCount("HeroStarShard", "Fenko"), 0);
  // Without a hero's name the count is 0 and not the sum of the stacks, since no stack has the
  // plain name as its key.
  EXPECT_EQ(PlayerScript::GetItemCount("HeroStarShard", ""), 0);
  // Both forms of the key reach the same stack.
  EXPECT_EQ(PlayerScript::GetConsumableCount("HeroStarShard - Quorl", ""), 3);
  EXPECT_EQ(PlayerScript::GetConsumableCount("HeroStarShard", "Quorl"), 3);
  EXPECT_EQ(PlayerScript::GetConsumableItem("HeroStarShard - Quorl")->secondaryName, "Quorl");
  // A hero's own shard stack takes the shard template.
  EXPECT_EQ(PlayerScript::GetConsumableItem("HeroStarShard - Brask")->itemTemplate->itemName, "HeroStarShard");
  // Listing keeps the order the stacks were made in.
  std::vector<std::string> keys;
  // Brask was made first and stays first, although Quorl was added before Brask's second grant.
  // Adding to a stack does not move it.
  for (const auto& [k, v] : p().ConsumableItems) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"HeroStarShard - Brask", "HeroStarShard - Quorl"}));
}

TEST_F(RewardApiTest, RemovingConsumablesSubtractsLogsAndDropsEmptyStacks) {
  PlayerScript::AddConsumableItem("MagicMineTicket", 2, "");
  PlayerScript::AddConsumableItem("ArenaTicket", 5, "");
  // Started after the stacks are made, so it holds only what the removals write.
  engine::LogCapture log;
  EXPECT_TRUE(PlayerScript::RemoveConsumableItem("ArenaTicket", 2, "arena"));
  EXPECT_EQ(PlayerScript::GetConsumableCount("ArenaTicket"), 3);
  EXPECT_FALSE(log.HasDebug("Something weird"));

  // Asking for 3 of 2 is not refused: the count would be -1, so the stack is dropped, a debug line
  // is written and the answer is still true. Callers that must not overspend have to check the
  // count first.
  EXPECT_TRUE(PlayerScript::RemoveConsumableItem("MagicMineTicket", 3, "mine"));
  EXPECT_FALSE(p().ConsumableItems.contains("MagicMineTicket"));
  EXPECT_TRUE(log.HasDebug("Something weird happened in consumable items, count was below 0MagicMineTicket"));

  // The stack is gone by now, and removing from a missing stack is the case that answers false.
  EXPECT_FALSE(PlayerScript::RemoveConsumableItem("MagicMineTicket", 1, "mine"));
  // 3 - 3 leaves exactly 0, which also drops the stack, so no entry with a count of 0 stays in the
  // map.
  EXPECT_TRUE(PlayerScript::RemoveConsumableItem("ArenaTicket", 3, "arena"));
  EXPECT_TRUE(p().ConsumableItems.empty());
}

TEST_F(RewardApiTest, AConsumableKeyWithoutTemplateMakesNoStack) {
  engine::LogCapture log;
  // The key has no template to build a stack from, so nothing is stored and the error names the
  // key.
  PlayerScript::AddConsumableItem("NotAConsumable", 3, "");
  EXPECT_TRUE(p().ConsumableItems.empty());
  EXPECT_TRUE(log.HasError("NotAConsumable"));
}

TEST_F(RewardApiTest, ExactlyTheTwentyConsumableKeysAreConsumables) {
  int n = 0;
  // IsConsumable gives a bool, so adding it up counts the keys in the folder that it accepts.
  for (const auto& key : engine::Resources::ListFolder("ConsumableItems")) n += PlayerScript::IsConsumable(key);
  EXPECT_EQ(n, 20);
  // The test is on the plain item name in its exact case: a stack's joined key is not a consumable
  // key, and neither is the empty text.
  for (const char* key : {"Gold", "HeroStarShard - Brask", "heroStarShard", "", "EventToken"})
    EXPECT_FALSE(PlayerScript::IsConsumable(key)) << key;
}

TEST_F(RewardApiTest, ItemCountsReadTheirOwnBalances) {
  // Each balance has its own number, so reading the wrong one shows. ArenaToken answers 44, the
  // points, and not the 55 tokens that can be spent.
  p().gold = 11, p().diamonds = 22, p().stamina = 33, p().currentArenaPoints = 44, p().arenaTokens = 55;
  Hero("SilverCharacter");
  Hero("SilverCharacter");
  Hero("GoldCharacter");
  // Fodder characters are counted in the roster by name, but an ordinary hero is not: Fenko is
  // owned once and still counts as 0.
  Hero("Fenko");
  PlayerScript::AddConsumableItem("DarkLightToken", 6, "");
  const std::vector<std::pair<std::string, int>> expected = {
      {"Gold", 11},          {"Gems", 22},           {"Stamina", 33}, {"ArenaToken", 44}, {"SilverCharacter", 2},
      {"GoldCharacter", 1},  {"RainbowCharacter", 0}, {"DarkLightToken", 6}, {"ArenaTicket", 0}, {"Fenko", 0},
      {"Character", 0},
  };
  for (const auto& [key, count] : expected) EXPECT_EQ(PlayerScript::GetItemCount(key), count) << key;
}

TEST_F(RewardApiTest, SpendingTakesFromTheLinkedEventFirst) {
  auto event = std::make_shared<EventInfoClass>("Brask", "June 1, 2022", "July 1, 2022", Currency::EarthCoins,
                                                std::vector<std::string>{"Brask"}, false, 30);
  event->eventTokens = 500;
  p().currentlyActiveEventList.push_back(event);
  p().gold = 1000, p().diamonds = 1000, p().arenaTokens = 1000;

  // The fourth argument names an event. While that event is in the active list, its own tokens
  // pay, whatever currency is asked for: 500 becomes 400 and gold stays at 1000.
  p().RemoveCurrency(Currency::Gold, 100, "test", "Brask");
  EXPECT_EQ(event->eventTokens, 400);
  EXPECT_EQ(p().gold, 1000);

  // No active event has this name, so the payment falls back to the currency given.
  p().RemoveCurrency(Currency::Gold, 100, "test", "Ended event");
  EXPECT_EQ(p().gold, 900);
  p().RemoveCurrency(Currency::ArenaTokens, 300, "test");
  EXPECT_EQ(p().arenaTokens, 700);
  p().RemoveCurrency(Currency::Gem, 1200, "test");
  EXPECT_EQ(p().diamonds, -200);  // callers check first; spending itself never refuses
  p().RemoveCurrency(Currency::Stamina, 50, "test");
  // Neither call takes anything here: stamina stays at 105, to be spent through RemoveStamina
  // instead, and the coins leave the event's tokens alone because no event is named.
  p().RemoveCurrency(Currency::EarthCoins, 50, "test");
  EXPECT_EQ(p().stamina, 105);
  EXPECT_EQ(event->eventTokens, 400);
}

TEST_F(RewardApiTest, GemAndConsumableSpendingWriteTheirActionLogLines) {
  // A server inside the test process that receives the log posts, so their text can be read back.
  loopback::HttpServer server;
  engine::Settings s = engine::GetSettings();
  s.gameServer = server.base();
  engine::ScopedSettings withServer(s);
  p().playerName = "Mira";
  p().playerID = *engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  // Less than is spent below, so both log lines must show a negative remainder: 1000 - 1200 is
  // -200 and 2 - 3 is -1.
  p().diamonds = 1000, p().gold = 500;
  PlayerScript::AddConsumableItem("MagicMineTicket", 2, "");

  p().RemoveCurrency(Currency::Gem, 1200, "summon");
  p().RemoveCurrency(Currency::Gold, 100, "shop");  // gold spending is not logged
  EXPECT_TRUE(PlayerScript::RemoveConsumableItem("MagicMineTicket", 3, "mine entry"));
  // The posts are sent by worker threads. Without waiting for them the list of requests could be
  // read before they arrive.
  engine::WorkerPool::Instance().Drain();

  std::vector<std::string> lines;
  for (const auto& r : server.Requests()) {
    EXPECT_NE(r.path.find("/log"), std::string::npos) << r.path;
    lines.push_back(nlohmann::json::parse(r.body).at("executedAction").get<std::string>());
  }
  std::sort(lines.begin(), lines.end());  // the posts run on workers, in any order
  // The whole list is compared, so a line for the gold spending would make the test fail as well.
  EXPECT_EQ(lines, (std::vector<std::string>{"Used consumable item for: mine entry amount: 3 after usage: -1",
                                             "Used gem currency for: summon amount: 1200 gems after usage: -200"}));
}

// A claim is allowed if the balance after it is at most 9,999,999 gold or 9,999 stamina: 9,999,000
// + 999 just fits and one more does not. Gems have no such limit here.
TEST_F(RewardApiTest, ClaimLimitsSitAtTheGreatestBalances) {
  struct Case {
    std::string reward;
    int balance;
    int count;
    bool ok;
  };
  // The rows with thousands of millions guard the addition: 2,000,000,000 twice is more than an
  // int holds and would wrap to -294,967,296, which looks far below the limit.
  const std::vector<Case> cases = {
      {"Gold", 9'999'000, 999, true},   {"Gold", 9'999'000, 1000, false},     {"Gold", 0, 9'999'999, true},
      {"Gold", 1'000'000'000, 2'000'000'000, false},                          {"Stamina", 9000, 999, true},
      {"Stamina", 9000, 1000, false},   {"Stamina", 2'000'000'000, 2'000'000'000, false},
      {"Gems", 2'000'000'000, 2'000'000'000, true},
  };
  for (const auto& c : cases) {
    // The balance that a row does not use is set to 0, so nothing is carried over from the row
    // before.
    p().gold = c.reward == "Gold" ? c.balance : 0;
    p().stamina = c.reward == "Stamina" ? c.balance : 0;
    EXPECT_EQ(p().CanClaim(c.reward, c.count), c.ok) << c.reward << " " << c.balance << " + " << c.count;
  }
}

TEST_F(RewardApiTest, EntryTicketsAreSpentOnlyWhenEnoughAreLeftAndThenSaved) {
  p().magicMineEntries = 1;
  p().arenaTickets = 2;
  // Tickets are never taken in part: 3 of 2 is refused and the 2 stay, while asking for exactly 2
  // leaves 0.
  EXPECT_FALSE(p().RemoveArenaTicket(3));
  EXPECT_EQ(p().arenaTickets, 2);
  EXPECT_TRUE(p().RemoveArenaTicket(2));
  EXPECT_EQ(p().arenaTickets, 0);
  EXPECT_TRUE(std::filesystem::exists(dir() / "brovinta.pelgo"));
  EXPECT_TRUE(p().RemoveMagicMineEntry(1));
  EXPECT_FALSE(p().RemoveMagicMineEntry(1));
  EXPECT_EQ(p().magicMineEntries, 0);
}

TEST_F(RewardApiTest, BattleEntryChecksAtTheirBoundaries) {
  struct Case {
    std::string type;
    std::function<void(PlayerScript&)> set;
    // Used by the starShard rows alone: the key under which clears are counted.
    std::string shardKey;
    // Matters to the battleTower rows, where only the current floor may be entered: with floor 4
    // current, both 3 and 5 are refused.
    int stage;
    bool ok;
  };
  // Rows come in pairs round each limit. Story and event need 6 stamina; the mine, gold and xp
  // need one entry left. A star shard battle needs an entry and fewer than 2 clears of its own
  // key, so 2 clears of Brask do not block Quorl. Unknown types, such as "Story" with a capital,
  // are refused however much the player owns.
  const std::vector<Case> cases = {
      {"story", [](PlayerScript& s) { s.stamina = 5; }, "", 1, false},
      {"story", [](PlayerScript& s) { s.stamina = 6; }, "", 1, true},
      {"event", [](PlayerScript& s) { s.stamina = 5; }, "", 1, false},
      {"event", [](PlayerScript& s) { s.stamina = 6; }, "", 1, true},
      {"magicmine", [](PlayerScript& s) { s.magicMineEntries = 0; }, "", 1, false},
      {"magicmine", [](PlayerScript& s) { s.magicMineEntries = 1; }, "", 1, true},
      {"gold", [](PlayerScript& s) { s.dailyGoldStageClears = 0; }, "", 1, false},
      {"gold", [](PlayerScript& s) { s.dailyGoldStageClears = 1; }, "", 1, true},
      {"xp", [](PlayerScript& s) { s.dailyXPStageClears = 0; }, "", 1, false},
      {"xp", [](PlayerScript& s) { s.dailyXPStageClears = 1; }, "", 1, true},
      {"starShard", [](PlayerScript& s) { s.starShardEntries = 1, s.starShardClears.set("starShardBrask", 1); },
       "starShardBrask", 1, true},
      {"starShard", [](PlayerScript& s) { s.starShardEntries = 1, s.starShardClears.set("starShardBrask", 2); },
       "starShardBrask", 1, false},
      {"starShard", [](PlayerScript& s) { s.starShardEntries = 1, s.starShardClears.set("starShardBrask", 2); },
       "starShardQuorl", 1, true},
      {"starShard", [](PlayerScript& s) { s.starShardEntries = 0; }, "starShardQuorl", 1, false},
      {"battleTower", [](PlayerScript& s) { s.currentTowerStage = 4; }, "", 4, true},
      {"battleTower", [](PlayerScript& s) { s.currentTowerStage = 4; }, "", 3, false},
      {"battleTower", [](PlayerScript& s) { s.currentTowerStage = 4; }, "", 5, false},
      {"arenaBattle", [](PlayerScript& s) { s.stamina = 500, s.arenaTickets = 10; }, "", 1, false},
      {"Story", [](PlayerScript& s) { s.stamina = 500; }, "", 1, false},
  };
  for (const auto& c : cases) {
    // Not made the singleton: the answer must come from the object asked and not from Instance.
    PlayerScript fresh;
    c.set(fresh);
    EXPECT_EQ(fresh.CanEnterBattle(c.type, c.shardKey, c.stage), c.ok) << c.type << " " << c.shardKey << " " << c.stage;
  }
}

TEST_F(RewardApiTest, TheOneArgumentCheckAsksTheSelectedBattle) {
  p().stamina = 6, p().starShardEntries = 3, p().currentTowerStage = 2;
  p().starShardClears.set("starShardBrask", 2);
  EXPECT_TRUE(p().CanEnterBattle("story"));
  EXPECT_FALSE(p().CanEnterBattle("battleTower"));  // no carrier: no tower floor to compare with
  // Refused although 3 entries are left, because no selected battle tells which shard it is about.
  EXPECT_FALSE(p().CanEnterBattle("starShard"));
  std::pair<std::string, int> selected{"starShardQuorl", 2};
  // The hook supplies the shard key and the stage that this form does not take. It holds the local
  // pair by reference, so assigning to the pair below changes the next answers.
  PlayerScript::SelectedBattleForEntry = [&selected] { return selected; };
  // Stage 2 equals the current tower floor, and Quorl has no clears, so both checks pass.
  EXPECT_TRUE(p().CanEnterBattle("battleTower"));
  EXPECT_TRUE(p().CanEnterBattle("starShard"));
  // Stage 3 is not the current floor 2, and Brask already has its 2 clears, so both fail.
  selected = {"starShardBrask", 3};
  EXPECT_FALSE(p().CanEnterBattle("battleTower"));
  EXPECT_FALSE(p().CanEnterBattle("starShard"));
  // The hook is static and refers to a local of this test, so it must be removed before that local
  // goes.
  PlayerScript::SelectedBattleForEntry = nullptr;
}

TEST(ElementMatrix, OnlyTheBeatingElementHitsHarder) {
  const ElementType all[] = {ElementType::Fire, ElementType::Water, ElementType::Earth,
                             ElementType::Light, ElementType::Dark, ElementType::None};
  // beats[attacker] = the defender it beats
  auto beats = [](ElementType a, ElementType d) {
    return (a == ElementType::Water && d == ElementType::Fire) || (a == ElementType::Earth && d == ElementType::Water) ||
           (a == ElementType::Fire && d == ElementType::Earth) || (a == ElementType::Dark && d == ElementType::Light) ||
           (a == ElementType::Light && d == ElementType::Dark);
  };
  int strong = 0;
  for (ElementType defender : all)
    for (ElementType attacker : all) {
      // The defender comes first and the attacker second. Swapped, Fire attacking Earth would give
      // 1.0 and not 1.3.
      const float m = PlayerScript::GetElementModifier(defender, attacker);
      EXPECT_EQ(m, beats(attacker, defender) ? 1.3f : 1.0f)
          << "attacker " << ToString(attacker) << " defender " << ToString(defender);
      strong += m == 1.3f;
    }
  // Of the 36 pairs exactly five are strong: three in the ring and two between Light and Dark.
  // None neither gives nor suffers the bonus.
  EXPECT_EQ(strong, 5);
}

TEST(XPBonus, FodderByNameOthersByRarity) {
  // The name goes before the rarity: at rarity 3 another character gives 50, but this one gives
  // 100.
  EXPECT_EQ(PlayerScript::GetXPBonusOfCharacter(3, "SilverCharacter"), 100);
  EXPECT_EQ(PlayerScript::GetXPBonusOfCharacter(4, "GoldCharacter"), 250);
  EXPECT_EQ(PlayerScript::GetXPBonusOfCharacter(5, "RainbowCharacter"), 500);
  // Rarities outside 1 to 5, here 0 and 6, give the same 10 as rarity 1.
  const std::vector<std::pair<int, int>> byRarity = {{1, 10}, {2, 15}, {3, 50}, {4, 100}, {5, 200}, {6, 10}, {0, 10}};
  for (auto [rarity, xp] : byRarity) EXPECT_EQ(PlayerScript::GetXPBonusOfCharacter(rarity, "Fenko"), xp) << rarity;
}

TEST_F(RewardApiTest, FlagsRecordsAndStars) {
  // A flag that was never set reads as false, so callers need not create it first.
  EXPECT_FALSE(PlayerScript::GetVariousBool("UpdatedBattlePassSeason1Shown"));
  PlayerScript::SetVariousBool("UpdatedBattlePassSeason1Shown", true);
  EXPECT_TRUE(PlayerScript::GetVariousBool("UpdatedBattlePassSeason1Shown"));
  PlayerScript::SetVariousBool("UpdatedBattlePassSeason1Shown", false);
  EXPECT_FALSE(PlayerScript::GetVariousBool("UpdatedBattlePassSeason1Shown"));

  PlayerScript::AddStarShardClears("starShardBrask", 1);
  // Clears add up, 1 + 1 being 2, unlike the special stars below, where the last value set
  // replaces the earlier one.
  PlayerScript::AddStarShardClears("starShardBrask", 1);
  EXPECT_EQ(PlayerScript::GetStarShardClears("starShardBrask"), 2);
  EXPECT_EQ(PlayerScript::GetStarShardClears("starShardQuorl"), 0);

  PlayerScript::SetSpecialStars("magicmineFire1", 2);
  // A lower value also replaces a higher one: 2 and then 1 reads as 1. Setting does not keep the
  // best result.
  PlayerScript::SetSpecialStars("magicmineFire1", 1);
  EXPECT_EQ(PlayerScript::GetSpecialStars("magicmineFire1"), 1);
  EXPECT_EQ(PlayerScript::GetSpecialStars("other"), 0);

  p().stageStarsList[70] = 3;
  EXPECT_EQ(PlayerScript::GetStageStars(70), 3);
  EXPECT_EQ(PlayerScript::GetStageStars(71), 0);
  // Stages without an entry, a negative number included, read as 0 stars.
  EXPECT_EQ(PlayerScript::GetStageStars(-1), 0);

  // One call writes to both lists, the lasting one and the one still to be sent.
  p().AddShoppingData("gems 500");
  EXPECT_EQ(p().shoppingDataList, std::vector<std::string>{"gems 500"});
  EXPECT_EQ(p().shoppingDataListToSend, std::vector<std::string>{"gems 500"});
}

TEST_F(RewardApiTest, StaticHelpersWithoutAPlayerStateAnswerNothing) {
  // From here there is no singleton. Counts must answer 0, flags and removals false, and the calls
  // without a result must simply return.
  PlayerScript::Instance.reset();
  EXPECT_EQ(PlayerScript::GetItemCount("Gold"), 0);
  EXPECT_EQ(PlayerScript::GetConsumableCount("ArenaTicket"), 0);
  EXPECT_FALSE(PlayerScript::GetVariousBool("x"));
  EXPECT_FALSE(PlayerScript::RemoveConsumableItem("ArenaTicket", 1, "x"));
  PlayerScript::AddConsumableItem("ArenaTicket", 1, "");
  PlayerScript::SetVariousBool("x", true);
  EXPECT_FALSE(PlayerScript::SavePlayer());
}

TEST_F(RewardApiTest, RemovingAHeroTakesOffItsGearAndTakesItOutOfTheParty) {
  auto hero = Hero("Fenko");
  auto other = Hero("Brask");
  auto sword = std::make_shared<InventoryItemInstance>(engine::Resources::Load<Item>("InventoryItems/Sword"));
  // Made without a template, so it has no name; it is worn in the boots slot to show how removal
  // treats such an item.
  auto nameless = std::make_shared<InventoryItemInstance>();
  sword->equiped = true;
  nameless->equiped = true;
  hero->equipedWeapon = sword;
  hero->equipedBoots = nameless;
  hero->isInStoryParty = true;
  p().InventoryItems = {sword, nameless};
  p().PartyCards = {other, hero};

  // Takes a plain pointer. The local shared pointer keeps the hero alive once the roster and the
  // party have let go of it, so its party flag can still be read below.
  p().RemoveCharacterCard(hero.get());
  EXPECT_FALSE(sword->equiped);
  EXPECT_TRUE(nameless->equiped);  // a slot without a named item is left alone
  EXPECT_EQ(p().CharacterCards, CharacterCardList{other});
  EXPECT_EQ(p().PartyCards, CharacterCardList{other});
  EXPECT_FALSE(hero->isInStoryParty);
  EXPECT_EQ(p().InventoryItems.size(), 2u);  // the items stay owned
}

TEST(StringMapOrder, RemovalKeepsTheOthersInOrder) {
  StringMap<int> m;
  m["a"] = 1, m["b"] = 2, m["c"] = 3;
  EXPECT_TRUE(m.erase("a"));
  EXPECT_FALSE(m.erase("a"));
  // Added after the removal, so it goes to the end. If the gap were filled by moving the last
  // entry into it, the order would start with "c".
  m["d"] = 4;
  std::vector<std::string> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "d"}));
  // "c" has moved up one place, so finding its value shows that lookup by key still agrees with
  // the order after a removal.
  EXPECT_EQ(*m.get("c"), 3);
  EXPECT_EQ(m.find("zz"), m.end());
}

}  // namespace
