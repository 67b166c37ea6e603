// The upload client against a loopback HTTP server: addresses, exact bodies, the envelope, error statuses.
#include "core/upload_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "engine/log.h"
#include "engine/net/crypto.h"
#include "engine/net/loopback_peers.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "support/openssl_cli.h"

using engine::Guid;

namespace {

// Sixteen characters, one cipher block long. The envelope test swaps in a five-character key to
// see it refused.
const char* kKey = "0123456789abcdef";
// The zero-width space U+200B in UTF-8, three bytes that show nothing when printed.
const std::string kZwsp = "\xE2\x80\x8B";

// The openssl command line's answer for the same zero-padded UTF-16LE text.
std::string OpensslEnvelope(const std::string& json) {
  auto utf16 = engine::net::Utf8ToUtf16Le(json);
  // Rounds up to whole blocks of 16 bytes and fills with zeros: 16 bytes stay 16, 18 become 32.
  // Text that already fills its blocks gets no extra one, unlike with the usual PKCS padding.
  utf16.resize((utf16.size() + 15) / 16 * 16, 0);
  return testing_support::OpensslEcb(kKey, utf16);
}

// Each test gets a fresh world, its own loopback server, a temporary data folder and a player with
// a fixed id. The settings point the client at that server, so the requests it recorded can be
// compared byte for byte.
struct UploadTest : ::testing::Test {
  loopback::HttpServer server;
  std::unique_ptr<engine::ScopedSettings> settings;
  PlayerScript* player = nullptr;
  std::string folder;

  void SetUp() override {
    engine::World::Reset();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/kestrovane-upload-XXXXXX";
    folder = mkdtemp(tmpl);
    engine::Settings s = engine::GetSettings();
    s.gameServer = server.base();
    s.envelopeKey = kKey;
    s.dataFolder = folder;
    // Held by pointer so that TearDown can choose the moment the former settings come back,
    // instead of leaving it to the order of the members.
    settings = std::make_unique<engine::ScopedSettings>(s);
    engine::World::Get().RegisterScene("LobbyScene", [] {});
    // The log records carry the name of the current scene, so one has to be loaded before anything
    // is posted.
    engine::World::Get().LoadScene("LobbyScene");
    auto* go = engine::GameObject::Create("Player");
    player = go->AddComponent<PlayerScript>();
    PlayerScript::Instance = player;
    player->playerID = *Guid::Parse("0a1b2c3d-4e5f-4071-8293-a4b5c6d7e8f9");
    // An accented letter and a quote mark: in JSON the first has to go out as its plain UTF-8
    // bytes, the second with a backslash.
    player->playerName = "Ren\xC3\xA9\"e";
  }
  void TearDown() override {
    // Background posts may still be running. They have to end before the player, the settings and
    // the folder are taken away, so this comes first.
    engine::WorkerPool::Instance().Drain();
    // The instance points at a component of the world, so it is let go before the world is reset.
    PlayerScript::Instance.reset();
    engine::World::Reset();
    settings.reset();
    std::filesystem::remove_all(folder);
  }
  // Spells out the id given in SetUp; the two have to be changed together.
  std::string Path(const std::string& suffix) const {
    return "/api/casual/player/0a1b2c3d-4e5f-4071-8293-a4b5c6d7e8f9" + suffix;
  }
  // The gear values are fixed and not zero, so a total that left the gear out would differ from
  // the expected one: 100 attack becomes 107, 900 health becomes 911.
  std::shared_ptr<CharacterCardInstance> Hero(const std::string& name, int level, int attack, int health) {
    auto hero = std::make_shared<CharacterCardInstance>();
    hero->cardName = name;
    hero->level = level;
    hero->attack = attack;
    hero->health = health;
    hero->attackFromGear = 7;
    hero->healthFromGear = 11;
    return hero;
  }
};

}  // namespace

// The invisible character stands at the end of the name and in the middle of the message, and both
// must lose it. The line break is kept and goes out escaped.
TEST_F(UploadTest, LogLineGoesToTheLogPathWithZeroWidthSpacesRemoved) {
  player->playerName = "Ren\xC3\xA9\"e" + kZwsp;
  GameManagerScript::LogMessage("Used gem" + kZwsp + " currency\n for: x");
  // LogMessage leaves its post to the worker pool, so the list of requests is only settled after
  // the pool has drained.
  engine::WorkerPool::Instance().Drain();
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, Path("/log"));
  EXPECT_EQ(got[0].contentType, "application/json");
  EXPECT_EQ(got[0].body,
            "{\"playerName\":\"Ren\xC3\xA9\\\"e\",\"sceneName\":\"LobbyScene\",\"executedAction\":\"Used gem "
            "currency\\n for: x\"}");
}

// Only the log line depends on the name. The arena and transaction records are sent with an empty
// PlayerName, and a party without cards is an empty array, not a missing field.
TEST_F(UploadTest, APlayerWithoutANameSendsNoLogLineButTheOtherRecords) {
  player->playerName = "";
  engine::LogCapture log;
  GameManagerScript::LogMessage("Summoned");
  GameManagerScript::PostPlayerParty();
  // Drained before the purchase is posted, so that the arena record is sure to be the first
  // request and the indexes below hold.
  engine::WorkerPool::Instance().Drain();
  // The debug log still gets this line, although neither of the two requests that arrive goes to
  // the log path.
  EXPECT_TRUE(log.HasDebug("new message should be sent"));
  GameManagerScript service;
  // This post gives its result back to the caller, so the request has arrived by the time it
  // returns and no drain is needed.
  EXPECT_TRUE(service.PostShoppingData("gift-1"));
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].path, Path("/arena"));
  EXPECT_EQ(got[0].body, "{\"PlayerName\":\"\",\"Points\":0,\"PartyCharacters\":[]}");
  EXPECT_EQ(got[1].path, Path("/transaction"));
  EXPECT_EQ(got[1].body, "{\"PlayerName\":\"\",\"Item\":\"gift-1\"}");
}

TEST_F(UploadTest, ArenaPartyListsTheStoryPartyInOrderWithTotals) {
  player->currentArenaPoints = 1234;
  player->PartyCards = {Hero("Quorl", 30, 100, 900), Hero("Saber of Light", 45, 250, 2000)};
  GameManagerScript::PostPlayerParty();
  engine::WorkerPool::Instance().Drain();
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, Path("/arena"));
  // The expected body is built from the cards' own totals, and the fixed figures further down pin
  // the first hero's. Together they catch both a wrong field in the record and a wrong sum in the
  // card.
  const int hp0 = player->PartyCards[0]->TotalHealth(), atk0 = player->PartyCards[0]->TotalAttack();
  const int hp1 = player->PartyCards[1]->TotalHealth(), atk1 = player->PartyCards[1]->TotalAttack();
  EXPECT_EQ(got[0].body, "{\"PlayerName\":\"Ren\xC3\xA9\\\"e\",\"Points\":1234,\"PartyCharacters\":["
                         "{\"CharacterName\":\"Quorl\",\"Level\":30,\"HP\":" + std::to_string(hp0) +
                         ",\"Attack\":" + std::to_string(atk0) +
                         "},{\"CharacterName\":\"Saber of Light\",\"Level\":45,\"HP\":" + std::to_string(hp1) +
                         ",\"Attack\":" + std::to_string(atk1) + "}]}");
  EXPECT_EQ(hp0, 911);  // gear counts
  EXPECT_EQ(atk0, 107);
}

// A status of 500 is told in two ways: PostShoppingData returns false and leaves the matter to its
// caller, while the background log post has no caller to tell and writes it to the debug log.
TEST_F(UploadTest, ErrorStatusesAreFailures) {
  server.SetDefaultStatus(500);
  GameManagerScript service;
  {
    // This capture has its own block, so it ends before the next one starts and the two kinds of
    // post are judged by separate logs.
    engine::LogCapture log;
    EXPECT_FALSE(service.PostShoppingData("gift-2"));  // the lobby keeps the record
    EXPECT_FALSE(log.HasDebug("oopsie something went wrong when sending data"));
  }
  engine::LogCapture log;
  GameManagerScript::LogMessage("Summoned");
  engine::WorkerPool::Instance().Drain();
  EXPECT_TRUE(log.HasDebug("oopsie something went wrong when sending data"));
  // The text of the reply is logged for an error status as well.
  EXPECT_TRUE(log.HasDebug("odpoved:refused"));
  // One request for each post: both reached the server, so the status made them fail and not the
  // connection, and neither was tried again.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(UploadTest, AHugeReplyIsCutInMemoryAndLogWithoutFailingThePost) {
  // Eight mebibytes, far more than the 65536 bytes the client keeps of a reply.
  server.SetReplyBody(std::string(8 << 20, 'r'));
  engine::LogCapture log;
  GameManagerScript service;
  EXPECT_TRUE(service.PostShoppingData("gift-3"));  // delivered: the lobby must not queue it again
  GameManagerScript::LogMessage("Summoned");
  engine::WorkerPool::Instance().Drain();
  EXPECT_FALSE(log.HasDebug("oopsie something went wrong when sending data"));
  int replies = 0;
  for (const std::string& line : log.Debugs()) {
    // rfind with position 0 matches only at the start of the line, so this passes over every line
    // that is not a logged reply.
    if (line.rfind("odpoved:", 0) != 0) continue;
    ++replies;
    // A shortened line may go past the logger's limit by up to 64 bytes, and it must carry the
    // note that it was cut.
    EXPECT_LE(line.size(), engine::kMaxLogLineBytes + 64);
    EXPECT_NE(line.find("[cut: "), std::string::npos);
  }
  // One logged reply from each of the two posts. Without this count the checks in the loop would
  // pass even if no reply had been logged.
  EXPECT_EQ(replies, 2);
}

// The limit itself is still allowed: a reply of 65536 bytes is kept whole and nothing is said, and
// one byte more brings the extra line. The count of bytes that came covers the whole reply, not
// just the part kept.
TEST_F(UploadTest, AReplyCutAtItsLimitIsSaidWithHowMuchCameAndHowMuchWasKept) {
  const std::size_t limit = UploadClient::kMaxReplyBytes;
  struct Case {
    std::size_t bytes;
    std::string said;  // empty: no such line
  } cases[] = {{limit, ""},
               {limit + 1, "the reply was cut: 65537 bytes came, the first 65536 were kept"},
               {1 << 20, "the reply was cut: 1048576 bytes came, the first 65536 were kept"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    server.SetReplyBody(std::string(c.bytes, 'r'));
    engine::LogCapture log;
    GameManagerScript service;
    EXPECT_TRUE(service.PostShoppingData("gift"));
    std::vector<std::string> replies;
    for (const std::string& line : log.Debugs())
      if (line.rfind("odpoved:", 0) == 0 || line.rfind("the reply was cut", 0) == 0) replies.push_back(line);
    // The reply line is there in every case and comes first; the line about the cut follows only
    // when something was dropped.
    ASSERT_EQ(replies.size(), c.said.empty() ? 1u : 2u);
    EXPECT_EQ(replies[0].rfind("odpoved:rrr", 0), 0u);
    if (!c.said.empty()) {
      EXPECT_EQ(replies[1], c.said);
    }
  }
}

// Eight posts go to a server that never answers. Closing the pool has to throw away those still
// waiting and return their number, 8 - 2 = 6, rather than let each run into its time-out.
TEST_F(UploadTest, AHangingServerHoldsTheExitOnlyBriefly) {
  server.HangEveryRequest();
  for (int i = 0; i < 8; ++i) GameManagerScript::LogMessage("Victory " + std::to_string(i));
  const auto start = std::chrono::steady_clock::now();
  // Two run (one per worker), six wait; each would otherwise take the full request time-out.
  EXPECT_EQ(engine::WorkerPool::Instance().Close(std::chrono::milliseconds(2000)), 6u);
  // Close has its own limit of two seconds, so the two posts already running are waited for here,
  // before the time is taken.
  EXPECT_TRUE(engine::WorkerPool::Instance().WaitIdle(std::chrono::seconds(30)));
  // Less than one full request time-out for everything, so the running requests were broken off
  // and did not wait theirs out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, UploadClient::kRequestTimeout);
  EXPECT_LE(server.Requests().size(), 2u);  // this server takes one connection at a time
}

// With no save file the call returns false and sends nothing at all, not even an empty body. With
// one, the bytes go out just as they lie on disk.
TEST_F(UploadTest, TheSaveUploadSendsTheFileBytesOrRefusesWithoutAFile) {
  EXPECT_FALSE(GameManagerScript::PostPlayerSave());
  engine::WorkerPool::Instance().Drain();
  EXPECT_TRUE(server.Requests().empty());

  // The length is given because the first byte is zero, and a string made from the bare literal
  // would end there: 3 bytes, 6 for " save " and 1 more make 10. The content is neither text nor
  // JSON, so any conversion on the way would show.
  std::string bytes("\x00\x01\x02 save \xFF", 10);
  std::ofstream(SaveSystem::GetSaveFilePath(), std::ios::binary) << bytes;
  EXPECT_TRUE(GameManagerScript::PostPlayerSave());
  engine::WorkerPool::Instance().Drain();
  auto got = server.Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, Path("/save"));
  EXPECT_EQ(got[0].contentType, "application/json");
  EXPECT_EQ(got[0].body, bytes);
}

// Each record is checked step by step: its JSON, the sealed text against the openssl command, then
// the body that is really posted. The records are ordered_json because the exact bytes depend on
// the order of the keys.
TEST_F(UploadTest, TheEnvelopeMatchesTheCommandLineCipher) {
  struct Case {
    nlohmann::ordered_json record;
    std::string json;
    // Zero means the length is not checked. Two bytes a character and four base64 characters for
    // every three bytes begun: 8 characters are 16 bytes and 24 in base64, 9 are padded to 32
    // bytes and 44.
    std::size_t base64Length;
  } cases[] = {
      {{{"a", 12}}, "{\"a\":12}", 24},   // 8 characters: one block
      {{{"a", 123}}, "{\"a\":123}", 44},  // 9 characters: two blocks
      {LoggingData{"R\xC3\xA9na", "LobbyScene", "x"}.ToJson(),
       "{\"playerName\":\"R\xC3\xA9na\",\"sceneName\":\"LobbyScene\",\"executedAction\":\"x\"}", 0},
  };
  for (const auto& c : cases) {
    // Asserted before sealing, so that a difference in the JSON is not mistaken for one in the
    // cipher.
    ASSERT_EQ(UploadClient::SerializeJson(c.record), c.json);
    auto sealed = UploadClient::EncryptAES(c.json);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(*sealed, OpensslEnvelope(c.json)) << c.json;
    if (c.base64Length) {
      EXPECT_EQ(sealed->size(), c.base64Length) << c.json;
    }

    engine::LogCapture log;
    auto result = UploadClient::PostStuffOnline(server.base() + "/sealed", c.record, true);
    EXPECT_TRUE(result.ok) << result.error;
    // Sealing the same text twice gives the same result, so the value from the direct call can be
    // looked for in the posted body.
    EXPECT_EQ(server.Requests().back().body, "{\"payloadData\":\"" + *sealed + "\"}");
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kKey), std::string::npos) << "key logged";
  }
  // A fixed answer for the first record, which holds without asking the openssl command.
  EXPECT_EQ(*UploadClient::EncryptAES("{\"a\":12}"), "WQEAynULlE1cr8Hm7kLAbA==");

  engine::Settings s = engine::GetSettings();
  // Five characters are no usable key length. Sealing then gives no value, and the post fails with
  // an error that must not quote the key.
  s.envelopeKey = "short";
  engine::ScopedSettings badKey(s);
  EXPECT_FALSE(UploadClient::EncryptAES("{}"));
  auto refused = UploadClient::PostStuffOnline(server.base() + "/sealed", {{"a", 1}}, true);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error.find("short"), std::string::npos);
}

// Plain http is taken for the loopback address only, an address without a scheme is refused, and a
// slash at the end of the base must not be doubled when the path is joined on.
TEST_F(UploadTest, OnlyHttpsOrLoopbackHttpAddressesAreUsed) {
  const Guid id = player->playerID;
  struct Case {
    const char* base;
    const char* url;  // null: refused
  } cases[] = {
      {"https://game.example.com", "https://game.example.com/api/casual/player/0a1b2c3d-4e5f-4071-8293-a4b5c6d7e8f9/log"},
      {"https://game.example.com/", "https://game.example.com/api/casual/player/0a1b2c3d-4e5f-4071-8293-a4b5c6d7e8f9/log"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/casual/player/0a1b2c3d-4e5f-4071-8293-a4b5c6d7e8f9/log"},
      {"http://game.example.com", nullptr},
      {"game.example.com", nullptr},
      {"ftp://game.example.com", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    engine::Settings s = engine::GetSettings();
    s.gameServer = c.base;
    // Ends with each turn of the loop, so the next case starts from the fixture's settings again.
    engine::ScopedSettings scoped(s);
    std::string error;
    auto url = UploadClient::BuildUrl(id, "/log", &error);
    if (c.url) {
      ASSERT_TRUE(url) << c.base << ": " << error;
      EXPECT_EQ(*url, c.url);
    } else {
      // A refusal has two sides: no address is returned and the error text is filled in.
      EXPECT_FALSE(url) << c.base;
      EXPECT_FALSE(error.empty());
    }
  }
  // The post checks a full address itself, so a caller that does not go through BuildUrl is
  // refused too.
  EXPECT_FALSE(UploadClient::PostStuffOnline("http://game.example.com/x", {{"a", 1}}, false).ok);
  // No game server set: background posts only log their failure.
  engine::Settings s = engine::GetSettings();
  s.gameServer = "";
  engine::ScopedSettings none(s);
  engine::LogCapture log;
  // The log is read right after this without a drain, so with no server set the failure has to be
  // logged before LogMessage returns.
  GameManagerScript::LogMessage("x");
  EXPECT_TRUE(log.HasDebug("oopsie something went wrong when sending data"));
}

// The draw has to be strictly below the percent: 79 passes for 80, but 80 does not. As draws start
// at 1, a chance of 1 never succeeds, and 101 is needed to pass even with a draw of 100.
TEST(GameManagerRandom, ChanceSucceedsBelowThePercent) {
  struct Case {
    int draw, percent;
    bool success;
  } cases[] = {{79, 80, true}, {80, 80, false}, {1, 1, false}, {1, 2, true}, {100, 101, true}, {100, 100, false}};
  for (const auto& c : cases) {
    engine::ScopedRandomSeed seed(1);
    // Sets the next draw by hand, so that each limit is hit exactly and not by luck.
    engine::ScriptRandom({c.draw});
    EXPECT_EQ(GameManagerScript::RandomChancePercent(c.percent), c.success) << c.draw << " " << c.percent;
  }
  engine::ScopedRandomSeed seed(7);
  int hits = 0;
  // Were 0 ever drawn, a chance of 1 would succeed now and then; twenty thousand tries without a
  // hit show that it is not.
  for (int i = 0; i < 20000; ++i) hits += GameManagerScript::RandomChancePercent(1) ? 1 : 0;
  EXPECT_EQ(hits, 0);
  for (int i = 0; i < 2000; ++i) {
    // The lower limit can be drawn, the upper one cannot: 5 to 9 here.
    const int v = GameManagerScript::RandomNumber(5, 10);
    EXPECT_GE(v, 5);
    EXPECT_LT(v, 10);
  }
}
