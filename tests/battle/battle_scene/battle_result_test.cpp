// The end of a battle in the battle scene: what a victory pays and shows, the defeat popup's continue, play again
// and the automatic series, and the way out with the popups' buttons where they stand.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "battle/modes/event_info_class.h"
#include "battle/pieces/stage_reward/stage_reward_info_script.h"
#include "battle_fixture.h"
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "content/reward_item.h"
#include "core/game_manager_script.h"
#include "core/player_data.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/save_system.h"
#include "engine/net/loopback_peers.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "engine/world.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"
#include "heroes/item_manager.h"
#include "support/shown_picture.h"

namespace {

using namespace battle_testing;
namespace scene = battle_scene;

// Builds a reward whose template has no artwork, so a tile made from it has no template picture to
// show. The secondary name goes to both the template and the instance; chance is a percentage, 100
// unless the test gives another.
std::shared_ptr<RewardItemInstance> Reward(const std::string& name, int count, int chance = 100,
                                           const std::string& secondary = "") {
  return std::make_shared<RewardItemInstance>(std::make_shared<RewardItem>(name, nullptr, secondary), count, chance,
                                              secondary);
}

// Sets up a plain story battle at stage 7 whose numbers are easy to predict, then lets each test
// change the stage type, rewards or purse before it builds the scene. The usual path is WinLosing,
// which fills both sides, calls Fight and settles the result; the tests then read the popup and
// the player's data.
class BattleResultTest : public BattleTest {
 protected:
  // The base set-up comes first because it creates the world in which the scenes are registered
  // and the carrier that is filled in below.
  void SetUp() override {
    BattleTest::SetUp();
    // Empty builders are enough here: the tests that leave a battle ask just for the name of the
    // active scene.
    for (const char* name : {"SelectBattleTypeScene", "FirstStoryChapterScene", "ArenaScene"})
      engine::World::Get().RegisterScene(name, [] {});
    // One entry for each index from 0 to 70, so stages 7 and 20 can be read and written directly.
    // A zero means not cleared yet, which makes the next win a first clear.
    p().stageStarsList.assign(71, 0);
    p().tutorialFinished = true;
    p().stamina = 20;
    carrier->stage = 7;
    // No experience by default, so no level-up adds stamina and the expected amounts stay simple:
    // 20 before a win, 14 after it.
    carrier->playerXP = 0;
    carrier->cardXP = 0;
    carrier->sceneStartName = "FirstStoryChapterScene";
    carrier->Rewards.clear();
  }
  // The battle with its opening dialogue read through: stage 7 has one, and nothing is pressed through it.
  void Fight() {
    BattleTest::Fight();
    // The instance can be empty and its object can be inactive, so both are tested before the
    // dialogue is ended. Ending it by a call spares the tests from clicking through its lines.
    if (MonologueManagerScript* dialogue = MonologueManagerScript::Instance.get();
        dialogue && dialogue->gameObject()->activeSelf())
      dialogue->EndDialogue();
    d.Settle();
  }
  // Three heroes against one enemy; lose the given heroes, then the enemy falls.
  void WinLosing(int lost) {
    // Adds to the party and the enemy list without emptying them, so a test that calls this more
    // than once has to clear both first.
    Hero(Template("Knight"));
    Hero(Template("Archer"));
    Hero(Template("Mage"));
    Enemy();
    Fight();
    for (int i = 0; i < lost; ++i) Kill(H(i));
    Kill(E(0));
    // Setting health to 0 does not wait for a turn to pass; the direct check decides the battle
    // now. With the enemy dead it is a victory however many heroes were lost.
    bm->CheckBattleState();
  }
  // Each reward tile as "name count", in the order of the children, so a comparison pins the order
  // of the payments as well as their amounts. Children without a reward are passed over.
  std::vector<std::string> Tiles() {
    std::vector<std::string> out;
    for (const auto& child : d.Find(scene::kVictoryRewards)->children())
      if (auto* tile = child->GetComponent<StageRewardInfoScript>(); tile && tile->rewardItemInstance)
        out.push_back(tile->rewardItemInstance->itemName + " " + tile->countText->text);
    return out;
  }
  // Counts the stars the player can see on the victory popup, which a test can compare with the
  // number stored for the stage.
  int ShownStars() {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += d.IsVisible("Canvas/VictoryPopup/Panel/Star" + std::to_string(i)) ? 1 : 0;
    return n;
  }
};

// Nobody is lost, so the stage goes from 0 to 3 stars and pays 50 gems for each: 150. The win
// takes 6 stamina, 20 to 14.
TEST_F(BattleResultTest, AFirstClearPaysStarsGemsAndRewardsTakesStaminaAndSaves) {
  carrier->Rewards = {Reward("Gold", 2500), Reward("Gold", 7, 0)};  // the second can never be paid
  WinLosing(0);
  EXPECT_EQ(bm->battleResult(), "victory");
  EXPECT_TRUE(d.IsVisible(scene::kVictoryPopup));
  EXPECT_EQ(ShownStars(), 3);
  EXPECT_EQ(p().stageStarsList[7], 3);
  EXPECT_TRUE(bm->firstClear);
  EXPECT_EQ(p().diamonds, 150);
  EXPECT_EQ(p().gold, 2500);
  EXPECT_EQ(p().highestClearedStage, 7);
  EXPECT_EQ(p().stamina, 14);
  // An exact list, so it also proves that the reward with chance 0 left no tile behind.
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"Gems 150", "Gold 2500"}));
  EXPECT_TRUE(std::filesystem::exists(SaveSystem::GetSaveFilePath()));
}

// Each balance starts at the largest int, where a plain addition would overflow; the payments have
// to stop at the limit instead.
TEST_F(BattleResultTest, AVictoryOnAFullPurseKeepsItFullAndSavesIt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  p().gold = kMax;
  p().diamonds = kMax;
  p().stamina = kMax;
  carrier->Rewards = {Reward("Gold", 2500), Reward("Gems", 300), Reward("Stamina", 40)};
  carrier->playerXP = 5000;  // several levels, each adding its maximum to stamina
  WinLosing(0);
  ASSERT_EQ(bm->battleResult(), "victory");
  EXPECT_GT(p().level, 1);
  EXPECT_EQ(p().gold, kMax);
  EXPECT_EQ(p().diamonds, kMax);
  // A range, because the 6 stamina for the stage may be taken before or after the stamina gains.
  // Taken last, it leaves the maximum less 6; taken first, the gains can fill it up again.
  EXPECT_GE(p().stamina, kMax - 6);
  const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved) << saved.error;
  EXPECT_EQ(saved.data->gold, kMax);
  EXPECT_EQ(saved.data->diamonds, kMax);
  // Compared with the live value and not with the maximum, since the stamina may lie up to 6 below
  // it.
  EXPECT_EQ(saved.data->stamina, p().stamina);
}

// One of three heroes falls, which gives 2 stars. The stage already had 1, so one star is new and
// pays 50 gems, and the earlier star means this is no first clear.
TEST_F(BattleResultTest, AReplayWithLossesPaysOnlyTheStarsGained) {
  p().stageStarsList[7] = 1;
  WinLosing(1);
  EXPECT_EQ(ShownStars(), 2);
  EXPECT_EQ(p().stageStarsList[7], 2);
  EXPECT_FALSE(bm->firstClear);
  EXPECT_EQ(p().diamonds, 50);
}

TEST_F(BattleResultTest, AStarShardStageReachingThreeStarsGivesTheShardsBeforeTheGems) {
  carrier->stageType = "starShard";
  carrier->eventName = "Knight";
  carrier->stage = 2;
  p().starShardEntries = 3;
  carrier->Rewards = {Reward("Gold", 100), Reward("HeroStarShard", 1, 100, "Knight")};
  WinLosing(0);
  // The five shards for reaching three stars and the one shard from the stage's rewards stay
  // separate tiles, although both have the same name. The stage's own rewards follow in the order
  // they were given.
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"HeroStarShard 5", "Gems 150", "Gold 100", "HeroStarShard 1"}));
  EXPECT_EQ(p().starShardEntries, 2);
  EXPECT_EQ(PlayerScript::GetStarShardClears(BattleInfoScript::GetStarShardClearName()), 1);
}

// Every reward tile shows its own good's picture, never a blank square: a won item its picture on its rarity's
// frame, a hero's shards the hero with the shard of its group, an event coin that event's token, any other good its
// template's artwork; a shard of no known hero shows the shard alone and a good without a picture none.
TEST_F(BattleResultTest, EachRewardTileShowsItsGoodsOwnPicture) {
  namespace tile = reward_tile_paths;
  // The pictures must be in the asset index before the battle is won, because the tiles look them
  // up by path. Their bytes do not matter here.
  for (const char* picture : {"itemFrames/Green", "coins/EarthDragon", "shards/Rainbow", "shards/Silver"})
    AddAsset(std::string("sprites/") + picture + ".png", "picture");
  // The random item may turn out to be any name in the rare list, so every one gets a definition
  // and, in the next loop, a picture. The test then holds whichever item is drawn.
  for (const std::string& name : ItemManager::listOfRareItemNames)
    AddAsset("InventoryItems/" + name + ".json",
             R"({"itemName": ")" + name + R"(", "itemImage": "inventoryItems/)" + name + R"(", "rarity": "Rare"})");
  for (const std::string& name : ItemManager::listOfRareItemNames)
    AddAsset("sprites/inventoryItems/" + name + ".png", "picture");
  p().stageStarsList[7] = 3;  // no star tiles before the rewards
  // A sprite made in code with just a path: the checks compare paths, so these artworks need no
  // file on disk.
  auto art = [](const char* path) { return std::make_shared<const engine::Sprite>(engine::Sprite{path, "x.png"}); };
  auto good = [](std::shared_ptr<const RewardItem> made, const std::string& secondary = "") {
    return std::make_shared<RewardItemInstance>(std::move(made), 1, 100, secondary);
  };
  auto eventCoin = good(std::make_shared<RewardItem>("EventToken", art("rewards/EventToken"), ""));
  // The currency decides the picture: the tile must show the earth coin's token and not the
  // template's own EventToken artwork.
  eventCoin->eventCurrency = Currency::EarthCoins;
  carrier->Rewards = {good(std::make_shared<RewardItem>("RandomGreenItem", art("rewards/RandomGreenItem"), "")),
                      good(std::make_shared<RewardItem>("Gold", art("rewards/Gold"), "")),
                      eventCoin,
                      good(std::make_shared<RewardItem>("HeroStarShard", art("heroesUI/Brask"), "Brask"), "Brask"),
                      good(std::make_shared<RewardItem>("HeroStarShard", nullptr, "Nobody"), "Nobody"),
                      Reward("Mystery", 2)};
  WinLosing(0);
  const auto& tiles = d.Find(scene::kVictoryRewards)->children();
  // Six rewards and six tiles, in the same order, so the indices below match the list above. An
  // extra gem tile would shift them all.
  ASSERT_EQ(tiles.size(), 6u);
  auto sprite = [&tiles](std::size_t i, const char* part) {
    return testing_support::ShownPicture(tiles[i]->FindPath(part));
  };
  // The drawn item is not known in advance, so it is read back from the end of the inventory,
  // where the win put it, and its picture is compared with the tile's.
  const std::shared_ptr<InventoryItemInstance> won = p().InventoryItems.back();
  ASSERT_TRUE(won && won->itemTemplate && won->itemTemplate->itemImage);
  EXPECT_EQ(sprite(0, tile::kItemArtwork), won->itemTemplate->itemImage->path);
  EXPECT_EQ(sprite(0, tile::kItemFrame), "itemFrames/Green");
  EXPECT_EQ(sprite(0, tile::kArtwork), "hidden");
  EXPECT_EQ(sprite(1, tile::kArtwork), "rewards/Gold");
  EXPECT_EQ(sprite(1, tile::kItemFrame), "hidden");
  EXPECT_EQ(sprite(2, tile::kArtwork), "coins/EarthDragon");
  EXPECT_EQ(sprite(3, tile::kArtwork), "hidden");
  EXPECT_EQ(sprite(3, tile::kShardHero), "heroesUI/Brask");
  EXPECT_EQ(sprite(3, tile::kShardBadge), "shards/Rainbow");
  EXPECT_EQ(sprite(3, tile::kShard), "not drawn");  // the portrait stands for the shard; its badge says it
  EXPECT_EQ(sprite(4, tile::kShardHero), "hidden");
  EXPECT_EQ(sprite(4, tile::kShard), "shards/Silver");
  EXPECT_EQ(sprite(5, tile::kArtwork), "hidden");
  // A good without a picture still shows its amount.
  EXPECT_EQ(tiles[5]->FindPath(tile::kCount)->GetComponent<engine::Text>()->text, "2");
}

// Two heroes are lost and three stars still show: the tower does not take stars away for losses as
// a story stage does. The current floor equals the stage fought, 4, so the win moves it to 5.
TEST_F(BattleResultTest, ATowerWinMovesToTheNextFloorAndCannotBePlayedAgain) {
  carrier->stageType = "battleTower";
  carrier->stage = 4;
  carrier->autoRepeatTimes = 3;
  p().currentTowerStage = 4;
  WinLosing(2);
  EXPECT_EQ(ShownStars(), 3);
  EXPECT_EQ(p().currentTowerStage, 5);
  // Tests whether it can be pressed, not whether it is seen: the button stays visible on a tower
  // win.
  EXPECT_FALSE(d.IsInteractable(scene::kVictoryPlayAgain));
  EXPECT_EQ(carrier->autoRepeatTimes, 3);  // the tower never repeats
}

// The end popups' buttons: where both show, they stand as a pair about the panel's middle, as they always have;
// one left alone because the other is hidden (the tower offers no revive) stands at the middle. The way out says
// where it leads (every kind of battle: tests/app/battle_screenshot_test.cpp).
TEST_F(BattleResultTest, TheEndPopupsButtonsStandAsAPairOrOneAloneInTheMiddle) {
  struct Case {
    const char* stageType;
    bool won;
    std::vector<std::string> shown;  // left to right
    const char* back;
  } const cases[] = {
      {"story", true, {scene::kVictoryBack, scene::kVictoryPlayAgain}, "Back to Map"},
      {"story", false, {scene::kDefeatContinue, scene::kDefeatBack}, "Back to Map"},
      {"arenaBattle", true, {scene::kVictoryBack, scene::kVictoryPlayAgain}, "Back to Arena"},
      {"arenaBattle", false, {scene::kDefeatContinue, scene::kDefeatBack}, "Back to Arena"},
      {"battleTower", true, {scene::kVictoryBack, scene::kVictoryPlayAgain}, "Back to Tower"},
      {"battleTower", false, {scene::kDefeatBack}, "Back to Tower"},
  };
  for (const Case& c : cases) {
    const std::string state = std::string(c.stageType) + (c.won ? " won" : " lost");
    SCOPED_TRACE(state);
    // The fixture lives through all six cases, so the last case's party and enemies have to go
    // before new ones are added.
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    carrier->stageType = c.stageType;
    carrier->sceneStartName = c.stageType == std::string("battleTower") ? "BattleTowerScene" : "FirstStoryChapterScene";
    // A tower win moves this on by one; setting it back keeps the fight on the player's current
    // floor in every case.
    p().currentTowerStage = carrier->stage;
    Hero(Template("Knight"));
    Enemy();
    Fight();
    // The cast gives both branches the same base type; an enemy icon and a hero icon have no
    // common type that the conditional could pick by itself.
    Kill(c.won ? static_cast<BattleIconScript&>(E(0)) : H(0));
    bm->CheckBattleState();
    d.Settle();
    const char* popup = c.won ? scene::kVictoryPopup : scene::kDefeatPopup;
    ASSERT_TRUE(d.IsVisible(popup));
    std::vector<std::string> shown;
    for (const char* button : c.won ? std::vector<const char*>{scene::kVictoryBack, scene::kVictoryPlayAgain}
                                    : std::vector<const char*>{scene::kDefeatContinue, scene::kDefeatBack})
      if (d.IsVisible(button)) shown.emplace_back(button);
    // Sorted by where they stand on the canvas, so the comparison tests the visible left-to-right
    // order and not the order in which they were listed.
    std::sort(shown.begin(), shown.end(),
              [&](const std::string& a, const std::string& b) { return CentreX(a) < CentreX(b); });
    EXPECT_EQ(shown, c.shown);
    const engine::Rect panel = d.Find(c.won ? scene::kVictoryPanel : scene::kDefeatPanel)->WorldRect();
    if (c.shown.size() == 1) {
      // Goes through the whole popup, so a stray button that is still visible and pressable would
      // fail here too.
      EXPECT_EQ(PressableButtonsIn(popup), c.shown);
      EXPECT_EQ(CentreX(c.shown[0]), panel.x + panel.w / 2);
    } else {
      // Side by side with the row's gap, as far from the panel's left side as the pair's end is from its right.
      const engine::Rect left = d.Find(c.shown[0])->WorldRect(), right = d.Find(c.shown[1])->WorldRect();
      EXPECT_EQ(right.x - (left.x + left.w), 20);
      EXPECT_FLOAT_EQ(left.x - panel.x, panel.x + panel.w - (right.x + right.w));
      EXPECT_GT(left.x, panel.x);
    }
    // The label follows the kind of battle, not the scene it was started from: the arena cases
    // start from the story chapter and still read "Back to Arena".
    EXPECT_EQ(d.ReadText(std::string(c.won ? scene::kVictoryBack : scene::kDefeatBack) + "/Text"), c.back);
  }
}

// The win itself lowers the count, 2 to 1, and the reload follows later. The waits stand on either
// side of the three seconds: still the first battle at 2.9, a new one after 3.1.
TEST_F(BattleResultTest, AnAutoRepeatSeriesStartsTheNextBattleThreeSecondsAfterAWin) {
  carrier->autoRepeatTimes = 2;
  WinLosing(0);
  EXPECT_EQ(carrier->autoRepeatTimes, 1);
  // A reference that turns false when its object is destroyed. The plain pointer would dangle
  // after the reload and could not be asked.
  engine::Ref<BattleManagerScript> first(bm);
  d.Wait(2.9);
  EXPECT_TRUE(first);
  d.Wait(0.2);
  d.Settle();
  EXPECT_FALSE(first);  // the scene was loaded again
  EXPECT_EQ(engine::World::Get().activeSceneName(), "BattleStoryScene");
  EXPECT_EQ(scene::Controller()->battleResult(), "none");

  // The last battle of the series is followed by nothing.
  bm = scene::Controller();
  for (auto* e : bm->Enemies()) Kill(*e);
  bm->CheckBattleState();
  EXPECT_EQ(carrier->autoRepeatTimes, 0);
  engine::Ref<BattleManagerScript> last(bm);
  // Well past the three seconds, so a further reload would have happened by now.
  d.Wait(5);
  EXPECT_TRUE(last);
}

// Tries both sides of the price: 11 gems change nothing, 12 are spent to the last one. The hero
// returns at its full 1000 health while the enemy keeps its 150 of 400, so the battle goes on from
// where it was lost.
TEST_F(BattleResultTest, ContinueCostsExactlyTwelveGemsAndRaisesTheFallen) {
  AddAsset("sprites/currencies/Gems.png", "picture");
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 400);
  Fight();
  E(0).SetCurrentHealth(150);
  Kill(H(0));
  bm->CheckBattleState();
  ASSERT_EQ(bm->battleResult(), "defeat");
  // Its price reads as the shops' prices do: the gem picture with the amount beside it.
  EXPECT_EQ(d.ReadText(std::string(scene::kDefeatContinue) + "/Text"), "Continue");
  EXPECT_TRUE(d.IsVisible(scene::kDefeatContinueGem));
  const auto gem = GameManagerScript::GetCurrencySpriteByName(Currency::Gem);
  ASSERT_TRUE(gem);
  EXPECT_EQ(d.Find(scene::kDefeatContinueGem)->GetComponent<engine::Image>()->SpritePath(), gem->path);
  EXPECT_EQ(d.ReadText(scene::kDefeatContinueCost), "12");
  p().diamonds = 11;
  Click(scene::kDefeatContinue);
  EXPECT_EQ(bm->battleResult(), "defeat");
  EXPECT_EQ(p().diamonds, 11);
  p().diamonds = 12;
  Click(scene::kDefeatContinue);
  EXPECT_EQ(p().diamonds, 0);
  EXPECT_EQ(bm->battleResult(), "none");
  EXPECT_FALSE(d.IsVisible(scene::kDefeatPopup));
  EXPECT_EQ(H(0).CurrentHealth(), 1000);
  EXPECT_EQ(E(0).CurrentHealth(), 150);
  EXPECT_TRUE(bm->playerTurn());
}

// The way back goes to the arena although the carrier names the story chapter as the starting
// scene.
TEST_F(BattleResultTest, AnArenaDefeatEndsTheStreakAndLeadsToTheArena) {
  carrier->stageType = "arenaBattle";
  p().arenaConsecutiveWins = 4;
  Hero(Template("Knight"));
  Enemy();
  Fight();
  Kill(H(0));
  bm->CheckBattleState();
  EXPECT_EQ(p().arenaConsecutiveWins, 0);
  EXPECT_EQ(p().arenaDefeats, 1);
  Click(scene::kDefeatBack);
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "ArenaScene");
}

// Stage 20 has no stars yet, so this is a first clear, and the way back skips the starting scene
// in favour of the chapter select. The next test gives the stage a star beforehand and gets the
// starting scene.
TEST_F(BattleResultTest, TheFirstClearOfAChaptersLastStageLeadsToTheChapterSelect) {
  carrier->stage = 20;
  WinLosing(0);
  Click(scene::kVictoryBack);
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "SelectBattleTypeScene");
}

TEST_F(BattleResultTest, AReplayReturnsToTheMapItWasChosenOn) {
  carrier->stage = 20;
  p().stageStarsList[20] = 1;
  WinLosing(0);
  Click(scene::kVictoryBack);
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "FirstStoryChapterScene");
}

TEST_F(BattleResultTest, LeavingAsksFirstAndStopsAutoBattle) {
  p().autoBattleOn = true;
  Hero(Template("Knight"));
  // Enough health that auto battle cannot win before the leave button is pressed.
  Enemy(10, 100000);
  Fight();
  Click(scene::kLeave);
  EXPECT_FALSE(bm->autoBattle());
  EXPECT_EQ(d.ReadText(game_manager_paths::kGoToPopupTitle), "Leave Battle?");
  Click(game_manager_paths::kGoToPopupConfirm);
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "FirstStoryChapterScene");
}

// A battle costs 6 stamina, so 5 is one short and 6 is just enough. The stamina is set after the
// win because the win takes its own share.
TEST_F(BattleResultTest, PlayAgainReloadsTheBattleOnlyWithEnoughStamina) {
  WinLosing(0);
  engine::Ref<BattleManagerScript> first(bm);
  p().stamina = 5;
  Click(scene::kVictoryPlayAgain);
  d.Settle();
  EXPECT_TRUE(first);
  EXPECT_EQ(d.ReadText(game_manager_paths::kInsufficientTitle), "Not Enough Stamina");
  Click(game_manager_paths::kInsufficientClose);
  p().stamina = 6;
  Click(scene::kVictoryPlayAgain);
  d.Settle();
  EXPECT_FALSE(first);
}

TEST_F(BattleResultTest, AnArenaWinIsUploadedOnlyWithNetworkTime) {
  loopback::HttpServer server;
  engine::Settings s = engine::GetSettings();
  s.gameServer = server.base();
  // Declared after the server, so it is destroyed first: the old settings are back before the
  // server goes away.
  engine::ScopedSettings online(s);
  carrier->stageType = "arenaBattle";
  p().playerName = "Ada";
  p().currentArenaPoints = 40;
  // Two wins, first without network time and then with it. Both count in the player's record, but
  // just one request may reach the server.
  for (bool timeKnown : {false, true}) {
    SCOPED_TRACE(timeKnown);
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    p().onlineTimeAcquired = timeKnown;
    WinLosing(0);
    // The upload runs on a worker thread; waiting for it in each pass makes the number of requests
    // final before it is read.
    engine::WorkerPool::Instance().Drain();
  }
  EXPECT_EQ(p().arenaWins, 2);
  EXPECT_EQ(p().arenaConsecutiveWins, 2);
  const auto got = server.Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].path.find("/arena"), std::string::npos);
  // Searching backwards from position 0 can match just at the start, so this is a prefix test. It
  // pins the order of the fields and leaves the party's details open.
  EXPECT_EQ(got[0].body.rfind("{\"PlayerName\":\"Ada\",\"Points\":40,\"PartyCharacters\":[{", 0), 0u)
      << got[0].body;
}

}  // namespace
