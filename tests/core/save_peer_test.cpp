// Our save file against the reference serializer: it reads a full account of ours into the game's own record
// types and writes it back, and we load what it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/player_data.h"
#include "core/save_system.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "player_fixture.h"
#include "save_account_fixture.h"
#include "support/mono_peer.h"

namespace {

namespace fs = std::filesystem;
using player_testing::PlayerFixture;
using testing_support::MonoPeer;

// A file that cannot be opened gives an empty vector, so a comparison with real bytes fails
// without an exception.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the load's direct path takes the file as it stands (rather than leaving it to the object graph).
bool TakenDirectly(const std::vector<std::uint8_t>& bytes) {
  // The reader refuses a class that is not named in the options, so the list has to be filled
  // before the call.
  engine::nrbf::ReadOptions options;
  for (const auto& name : PlayerData::StreamClassNames()) options.classes.insert(name);
  return PlayerData::FromBytes(bytes, options) != nullptr;
}

// Each line is cut at its first '=', so a value may contain more of them. Lines without one are
// skipped and a repeated key keeps its last value. Looking up a key that was not printed gives an
// empty text, which then shows as a failed comparison.
std::map<std::string, std::string> ParseLines(const std::string& out) {
  std::map<std::string, std::string> m;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (auto eq = line.find('='); eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
  return m;
}

// The peer is built once from its two source files and shared by the tests of the suite. peer_
// stays null when no peer can run here; SetUp turns that into a skip, so the test bodies use the
// pointer without checking it.
class SavePeerTest : public PlayerFixture {
 protected:
  static void SetUpTestSuite() {
    if (!MonoPeer::Available()) return;
    const fs::path here = fs::path(__FILE__).parent_path() / "peer";
    peer_ = new MonoPeer({here / "PlayerData.cs", here / "SavePeer.cs"});
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    if (!peer_) GTEST_SKIP() << MonoPeer::kMissing;
    // A fatal failure in SetUp keeps the test body from running, so a peer that did not build is
    // reported with its build log and not as a string of wrong values.
    ASSERT_TRUE(peer_->ok()) << peer_->build_log();
  }
  static MonoPeer* peer_;
};
MonoPeer* SavePeerTest::peer_ = nullptr;

// Checks our file twice: through the values the peer prints after reading it, and through the file
// it writes back, which we load and encode again. The first shows that the game types understand
// our records, the second that no member or shared reference is lost on the round trip.
TEST_F(SavePeerTest, TheReferenceSerializerReadsAFullAccountIntoTheGameTypes) {
  save_testing::FillAccount(p());
  ASSERT_TRUE(PlayerScript::SavePlayer());
  const fs::path ours = dir() / "brovinta.pelgo";
  const fs::path theirs = dir() / "rewritten.pelgo";

  auto run = peer_->Run({"roundtrip", ours.string(), theirs.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto seen = ParseLines(run.out);
  EXPECT_EQ(seen["heroes"], "6");
  // 6 heroes with 4 worn items each make 24, and 3 extra items make 27.
  EXPECT_EQ(seen["items"], "27");
  EXPECT_EQ(seen["firstHero"], "Fenko");
  EXPECT_EQ(seen["partyShared"], "True");
  EXPECT_EQ(seen["gearShared"], "True");
  EXPECT_EQ(seen["inboxShared"], "True");
  EXPECT_EQ(seen["gold"], "98765");
  EXPECT_EQ(seen["mainVolume"], "0.35");
  EXPECT_EQ(seen["playerID"], "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(seen["accountStatus"], "Release1Account");
  EXPECT_EQ(seen["created"], "2022-05-03T10:20:30.0000000Z");
  EXPECT_EQ(seen["createdKind"], "Utc");
  EXPECT_EQ(seen["shard"], "6");
  EXPECT_EQ(seen["album"], "True");
  EXPECT_EQ(seen["secondStatKind"], "HealthPerc");
  EXPECT_EQ(seen["eventCoin"], "EarthCoins");
  EXPECT_EQ(seen["eventShop"], "Quorl");
  EXPECT_EQ(seen["passHero"], "Vellamy");
  EXPECT_EQ(seen["campaign"], "22");
  EXPECT_EQ(seen["pity"], "40");
  EXPECT_EQ(seen["flag"], "True");
  EXPECT_EQ(seen["shardClears"], "2");
  EXPECT_EQ(seen["nulls"], "True");

  // What it wrote back holds the same record: read here and written again, it is our file byte for byte.
  std::string error;
  auto back = SaveSystem::Deserialize(ReadBytes(theirs), error);
  ASSERT_TRUE(back) << error;
  // Checked apart from the load above, because Deserialize also succeeds through the object graph
  // when the direct path declines a file.
  EXPECT_TRUE(TakenDirectly(ReadBytes(theirs)));
  std::vector<std::uint8_t> again;
  ASSERT_TRUE(SaveSystem::Serialize(*back, again, error)) << error;
  EXPECT_EQ(again, ReadBytes(ours));
  EXPECT_EQ((*back->storyPartyCards)[0], (*back->characterCards)[0]);
  // Boots are the fourth item made for a hero, so those of hero 3 are at index 3 * 4 + 3 = 15.
  EXPECT_EQ((*back->characterCards)[3]->equipedBoots, (*back->inventoryItems)[15]);
}

// The opposite direction: the account is made by the peer and not by FillAccount, so the values
// below have no counterpart in the fixture.
TEST_F(SavePeerTest, WeLoadAnAccountTheReferenceSerializerMade) {
  // The peer writes under the save's own name in the data folder, which is where LoadPlayer looks.
  const fs::path theirs = dir() / "brovinta.pelgo";
  auto run = peer_->Run({"make", theirs.string()});
  ASSERT_EQ(run.exit_code, 0) << run.err;

  auto r = SaveSystem::LoadPlayer();
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(TakenDirectly(ReadBytes(theirs)));
  const PlayerData& d = *r.data;
  EXPECT_EQ(d.playerID.ToString(), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
  EXPECT_EQ(d.accountCreationDate, engine::DateTime(2022, 2, 14, 9, 30, 0));
  EXPECT_EQ(d.accountCreationDate.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(d.playerName, "Peer");
  EXPECT_EQ(d.accountStatus, PlayerScript::AccountStatus::PreRelease);
  EXPECT_EQ(d.gold, 1234);
  EXPECT_EQ(d.mainVolume, 0.75f);
  EXPECT_EQ(d.heroSorting, "name");
  ASSERT_TRUE(d.characterCards && d.inventoryItems && d.storyPartyCards);
  const auto& hero = d.characterCards->at(0);
  EXPECT_EQ(hero->cardName, "Fenko");
  EXPECT_EQ(hero->level, 17);
  EXPECT_EQ(hero, d.storyPartyCards->at(0));
  EXPECT_EQ(hero->equipedWeapon, d.inventoryItems->at(0));
  EXPECT_EQ(hero->equipedWeapon->mainStat.statName, ItemStat::Stat::AttackPerc);
  EXPECT_EQ(hero->equipedWeapon->statList.at(0).statValue, 8);
  EXPECT_EQ(hero->equipedWeapon->itemSet, ItemSet::CritChance);
  // An empty slot must come back as null and not as an item with default values.
  EXPECT_FALSE(hero->equipedHelmet);
  EXPECT_EQ(d.ConsumableItems->get("HeroStarShard - Fenko")->get()->count, 9);
  EXPECT_TRUE(d.acquiredHeroes->contains("Brask"));
  EXPECT_TRUE(*d.variousBoolDictionary->get("NoticeSeen"));
  EXPECT_EQ(d.stageStarsList, (std::vector<int>{0, 3, 2}));
  // A dictionary with no entries is present and empty, unlike the unset lists further down.
  EXPECT_TRUE(d.specialStarsDict && d.specialStarsDict->empty());
  EXPECT_EQ(*d.starShardClears->get("starShardFenko"), 1);
  EXPECT_EQ(d.gemShopItems->at(0)->currencyType, Currency::Gem);
  EXPECT_EQ(d.currentlyActiveEventList->at(0)->eventCurrency, Currency::FireCoins);
  EXPECT_EQ(d.currentlyActiveEventList->at(0)->startDate, engine::DateTime(2022, 6, 1));
  EXPECT_EQ(d.currentlyActiveBattlePass->freeRewardTrackItems.at(0)->count, 500);
  EXPECT_EQ(d.inboxItemList->at(0), d.internalInboxToDeliverList->at(0));
  EXPECT_EQ(d.campaignMissionList->at(0)->storyStageLevel, 1);
  EXPECT_EQ(d.summonPities->classicPity, 7);
  // Lists the peer left unset come back missing, not empty.
  EXPECT_FALSE(d.dailyMissionList);
  EXPECT_FALSE(d.shoppingDataListToSend);
  // The result counts the records that found no template, so 0 means that the names in the peer's
  // account are known here.
  EXPECT_EQ(d.LinkTemplates(), 0);
}

}  // namespace
