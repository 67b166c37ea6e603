// The arena screen headless: nothing without network time, the standing texts and the marked reward row, the
// end-of-week close, the five opponents of a visit in their order of draws, the details of a chosen opponent and
// the paid entry into its battle.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/constants.h"
#include "battle/arena/arena_menu_manager.h"
#include "battle/arena/arena_scene.h"
#include "battle/battle_info_script.h"
#include "battle/enemy_card_instance.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "content/reward_item.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_data.h"
#include "core/player_fixture.h"
#include "core/save_system.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"

namespace {

namespace paths = arena_paths;
using engine::World;

// The screen's own generator, scripted, writing down its draws; the shared draws stay the game's.
class ScriptedScreenDraws : public arena::Draws {
 public:
  // Static because the screen creates its generator itself through makeRandom, so a test has no
  // instance to hand values to.
  static inline std::deque<int> values;
  // Points at the running test's log, or is null when nothing is to be written down.
  static inline std::vector<std::string>* log = nullptr;
  // Hands out the scripted values in order and falls back to the low end once they run out, so a
  // test may script only the first draws.
  int ScreenNumber(int min, int max) override {
    if (log) log->push_back("S " + std::to_string(min) + "-" + std::to_string(max));
    if (values.empty()) return min;
    const int v = values.front();
    values.pop_front();
    return v;
  }
  // Written down and then passed on to the real draw. Which heroes come up, and how many tests
  // each takes, differs between runs, so tests must not rely on them.
  bool SharedChance(int percent) override {
    if (log) log->push_back("C " + std::to_string(percent));
    return Draws::SharedChance(percent);
  }
  int SharedNumber(int min, int max) override {
    if (log) log->push_back("N " + std::to_string(min) + "-" + std::to_string(max));
    return Draws::SharedNumber(min, max);
  }
};

// Every test opens the real arena scene and works it through the driver by path. The player from
// the base fixture is set up before Open(), because the screen reads the standing and draws its
// opponents while it opens.
class ArenaScreenTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    World::Reset();
    auto& world = World::Get();
    world.RegisterScene(paths::kScene, BuildArenaScene);
    // The places the arena leads to are empty scenes: a load succeeds and the active scene's name
    // can be checked without building the real ones.
    for (const char* name : {"ArenaBattleScene", "FormationScene", "SelectBattleTypeScene", "LobbyScene"})
      world.RegisterScene(name, [] {});
    // The starting point is a visit with network time and free slots, so that neither the offline
    // notice nor a full inventory gets in the way. Tests change only what they are about.
    p().onlineTimeAcquired = true;
    p().playerName = "Ari Vale";
    p().inventorySlotsCount = 50;
    p().MaximumCharacterSlots = 50;
    ScriptedScreenDraws::values.clear();
    // The pointer leads into this fixture object, so TearDown must clear it before the object goes
    // away.
    ScriptedScreenDraws::log = &log;
  }
  void TearDown() override {
    World::Reset();
    // This hook is static and would otherwise give the next test a scripted generator it did not
    // ask for.
    ArenaMenuManager::makeRandom = nullptr;
    ScriptedScreenDraws::log = nullptr;
  }
  // A failed ASSERT here leaves only this helper, not the test that called it. The same goes for
  // Click.
  void Open() {
    ASSERT_TRUE(d.Load(paths::kScene));
    d.Settle();
  }
  void Click(const std::string& path) { ASSERT_TRUE(d.Click(path)) << path; }
  std::string Scene() const { return World::Get().activeSceneName(); }
  // Must run before Open(), since the opponents are drawn while the scene opens. Without it the
  // screen uses its own generator and nothing is logged.
  static void Script(std::deque<int> screenValues) {
    ScriptedScreenDraws::values = std::move(screenValues);
    ArenaMenuManager::makeRandom = [] { return std::make_unique<ScriptedScreenDraws>(); };
  }
  // Expects the object to exist and to carry an Image; neither lookup is checked, so a wrong path
  // crashes instead of failing.
  engine::Color ColorOf(const std::string& path) { return d.Find(path)->GetComponent<engine::Image>()->color; }
  std::string SpriteOf(const std::string& path) { return d.Find(path)->GetComponent<engine::Image>()->SpritePath(); }

  // A standing as the screen's panel or the week's close shows it, and the texts that show it there.
  struct Standing {
    const char* league;
    int rank, points, victories, consecutiveVictories;
  };
  struct StandingTexts {
    const char *league, *rank, *points, *victories, *consecutiveVictories;
  };
  static constexpr StandingTexts kPanel{paths::kLeague, paths::kRank, paths::kPoints, paths::kVictories,
                                        paths::kConsecutiveVictories};
  static constexpr StandingTexts kWeek{paths::kWeekStanding, paths::kWeekRank, paths::kWeekPoints,
                                       paths::kWeekVictories, paths::kWeekConsecutiveVictories};
  // The path is printed with each failure, because the two places show the same kind of text and
  // the values alone would not tell which is wrong.
  void ExpectStanding(const StandingTexts& at, const Standing& s) {
    EXPECT_EQ(d.ReadText(at.league), s.league) << at.league;
    EXPECT_EQ(d.ReadText(at.rank), "Rank: " + std::to_string(s.rank)) << at.rank;
    EXPECT_EQ(d.ReadText(at.points), "Points: " + std::to_string(s.points)) << at.points;
    EXPECT_EQ(d.ReadText(at.victories), "Victories: " + std::to_string(s.victories)) << at.victories;
    EXPECT_EQ(d.ReadText(at.consecutiveVictories),
              "Consecutive Victories: " + std::to_string(s.consecutiveVictories))
        << at.consecutiveVictories;
  }

  engine::Driver d;
  std::vector<std::string> log;
};

// The player has a finished week and 500 points, which would pay and be saved on a visit with
// network time. Everything staying as it was shows that the close waits for the clock.
TEST_F(ArenaScreenTest, WithoutNetworkTimeNothingRunsAndTheCarrierFindsNoOpponent) {
  p().onlineTimeAcquired = false;
  p().arenaWeekFinished = true;
  p().currentArenaPoints = 500;
  Open();
  EXPECT_EQ(ArenaMenuManager::Instance.get(), nullptr);
  EXPECT_EQ(d.ReadText(paths::kRank), "Rank: -");
  EXPECT_TRUE(d.Find(paths::kOpponentList)->children().empty());
  EXPECT_TRUE(d.IsVisible(paths::kOfflineNotice));
  EXPECT_FALSE(d.IsVisible(paths::kWeekPopup));
  EXPECT_TRUE(p().arenaWeekFinished);
  EXPECT_EQ(p().currentArenaPoints, 500);
  EXPECT_FALSE(SaveSystem::SaveFileExists());
  // The carrier looks for arena opponents through the screen's Instance. With none there, it must
  // end up without enemies instead of following a null pointer.
  BattleInfoScript::Instance->SetBattleTo(990, "none", Constants::ArenaBattleStage, nullptr);
  EXPECT_TRUE(BattleInfoScript::Instance->EnemyCards.empty());
  // Back still leads out.
  Click(paths::kBack);
  d.Settle();
  EXPECT_EQ(Scene(), "SelectBattleTypeScene");
}

TEST_F(ArenaScreenTest, TheStandingFollowsThePointsAndMarksTheLeaguesRewardRow) {
  p().currentArenaPoints = 1234;
  p().arenaWins = 12;
  p().arenaConsecutiveWins = 3;
  Open();
  ASSERT_NE(ArenaMenuManager::Instance.get(), nullptr);
  EXPECT_FALSE(d.IsVisible(paths::kOfflineNotice));
  // 1234 points make 246 full steps of five, so the rank is 1000 - 246 = 754.
  ExpectStanding(kPanel, {"Gold II", 754, 1234, 12, 3});
  EXPECT_EQ(d.ReadText(paths::kWeeklyLeague), "Gold II");
  EXPECT_EQ(d.ReadText(paths::kWeeklyGems), "720");
  const ArenaMenuManager& screen = *ArenaMenuManager::Instance;
  EXPECT_EQ(SpriteOf(paths::kBadge), paths::kBadgeSprites[2]);
  EXPECT_EQ(SpriteOf(paths::kWeeklyBadge), paths::kBadgeSprites[2]);
  EXPECT_FALSE(SaveSystem::SaveFileExists());  // an ordinary visit saves nothing

  EXPECT_FALSE(d.IsVisible(paths::kRewardsPopup));
  Click(paths::kRewardsButton);
  EXPECT_TRUE(d.IsVisible(paths::kRewardsPopup));
  EXPECT_EQ(d.ReadText(paths::RewardRow(11) + "/League"), "Gold II");
  EXPECT_EQ(ColorOf(paths::RewardRow(11)), screen.lightBlue);
  // The neighbours are checked as well, so marking a whole tier or being one row off does not
  // pass.
  EXPECT_NE(ColorOf(paths::RewardRow(10)), screen.lightBlue);
  EXPECT_NE(ColorOf(paths::RewardRow(12)), screen.lightBlue);
  Click(paths::kRewardsClose);
  EXPECT_FALSE(d.IsVisible(paths::kRewardsPopup));
}

// Each league has a picture of its own, from its tier's first point on; the standing's two badges show it.
TEST_F(ArenaScreenTest, EachLeagueShowsItsOwnBadgePicture) {
  Open();
  ASSERT_NE(ArenaMenuManager::Instance.get(), nullptr);
  // Both ends of Bronze and Gold are here, together with the first point of each tier above
  // Bronze. 5000 points, more than rank 1 needs, must stay on the last picture.
  const struct {
    int points;
    const char* badge;
  } tiers[] = {{0, paths::kBadgeSprites[0]},    {399, paths::kBadgeSprites[0]},  {400, paths::kBadgeSprites[1]},
               {900, paths::kBadgeSprites[2]},  {1399, paths::kBadgeSprites[2]}, {1400, paths::kBadgeSprites[3]},
               {1900, paths::kBadgeSprites[4]}, {5000, paths::kBadgeSprites[4]}};
  for (const auto& tier : tiers) {
    p().currentArenaPoints = tier.points;
    // Refreshing reads the player's points again on the open screen, so no new visit is needed for
    // each tier.
    ArenaMenuManager::Instance->RefreshArenaData();
    EXPECT_EQ(SpriteOf(paths::kBadge), tier.badge) << tier.points;
    EXPECT_EQ(SpriteOf(paths::kWeeklyBadge), tier.badge) << tier.points;
  }
  // A set keeps equal contents only once, so two leagues sharing the same picture under different
  // names would leave fewer than five entries.
  std::set<std::string> files;  // the pictures' bytes: five different pictures
  for (const char* badge : paths::kBadgeSprites) {
    const auto sprite = engine::Resources::LoadSprite(badge);
    ASSERT_TRUE(sprite) << badge;
    std::ifstream in(sprite->file, std::ios::binary);
    files.insert(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(files.size(), std::size(paths::kBadgeSprites));
}

// The popup must take its texts before the week is paid, because paying lowers the points and
// clears the counters it shows. The panel is filled afterwards and shows the new standing.
TEST_F(ArenaScreenTest, AFinishedWeekShowsTheStandingItEndedWithThenPaysAndDropsToTheTierFloor) {
  p().arenaWeekFinished = true;
  p().currentArenaPoints = 1899;
  p().arenaWins = 7;
  p().arenaDefeats = 2;
  p().arenaConsecutiveWins = 5;
  p().diamonds = 100;
  Open();
  EXPECT_TRUE(d.IsVisible(paths::kWeekPopup));
  EXPECT_TRUE(d.IsVisible(paths::kWeekBadgeGlow));
  EXPECT_EQ(SpriteOf(paths::kWeekBadge), paths::kBadgeSprites[3]);  // the badge the week ended on
  EXPECT_EQ(d.ReadText(paths::kWeekName), "Ari Vale");
  // Still the old standing: 1899 points are rank 621, with the victories that the player record no
  // longer has.
  ExpectStanding(kWeek, {"Platinum I", 621, 1899, 7, 5});
  EXPECT_EQ(d.ReadText(paths::kWeekReward), "1050");
  EXPECT_EQ(p().diamonds, 1150);
  EXPECT_EQ(p().currentArenaPoints, 1400);
  EXPECT_EQ(p().arenaWins + p().arenaDefeats + p().arenaConsecutiveWins, 0);
  EXPECT_FALSE(p().arenaWeekFinished);
  // The panel and the opponents already stand on the new points.
  EXPECT_EQ(d.ReadText(paths::kPoints), "Points: 1400");
  EXPECT_EQ(d.ReadText(paths::kLeague), "Platinum V");
  // The opponents are drawn after the drop: 1400 points are rank 720, so the first pair is 710 and
  // 711. The generator is not scripted here, so either one is right.
  const int first = ArenaMenuManager::Instance->temporaryOpponents.front()->opponentNumber;  // rank 720 now
  EXPECT_TRUE(first == 710 || first == 711) << first;
  // Saved at once.
  const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
  // Read back from the save file, since a close kept only in memory would pay the same week again
  // after a restart.
  ASSERT_TRUE(saved.data);
  EXPECT_EQ(saved.data->currentArenaPoints, 1400);
  EXPECT_FALSE(saved.data->arenaWeekFinished);
  Click(paths::kWeekClose);
  EXPECT_FALSE(d.IsVisible(paths::kWeekPopup));

  // The next visit closes nothing.
  Open();
  EXPECT_FALSE(d.IsVisible(paths::kWeekPopup));
  // The flag is what guards the payment: the points are still above 0, yet nothing more is paid.
  EXPECT_EQ(p().diamonds, 1150);
}

// One point is the least that counts as having taken part: it pays Bronze V's 30 gems and resets
// the wins. At 0 points no popup opens and the win stays, but the flag must still be cleared and
// saved, or it would come up again on every visit.
TEST_F(ArenaScreenTest, AWeekEndedWithOnePointPaysThirtyAndWithNoPointsOnlyClearsTheFlag) {
  for (int points : {1, 0}) {
    SCOPED_TRACE(points);
    // Both rounds use the same player, so every value the checks depend on is set again at the
    // start of each.
    p().arenaWeekFinished = true;
    p().currentArenaPoints = points;
    p().arenaWins = 1;
    p().diamonds = 0;
    Open();
    EXPECT_EQ(d.IsVisible(paths::kWeekPopup), points == 1);
    EXPECT_EQ(p().diamonds, points == 1 ? 30 : 0);
    EXPECT_EQ(p().arenaWins, points == 1 ? 0 : 1);
    EXPECT_EQ(p().currentArenaPoints, 0);
    EXPECT_FALSE(p().arenaWeekFinished);
    const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved.data);
    EXPECT_FALSE(saved.data->arenaWeekFinished);
  }
}

TEST_F(ArenaScreenTest, FiveOpponentsAreDrawnRankFirstThenEachMemberNamedThenLevelled) {
  // Per opponent: its rank, then the levels of its five members.
  Script({991, 1, 2, 3, 4, 5, 992, 2, 3, 4, 5, 6, 995, 3, 4, 5, 6, 7, 997, 4, 5, 6, 7, 8, 999, 5, 6, 7, 8, 9});
  // The script holds six numbers per opponent, so one draw too many or too few would shift every
  // rank and level after it.
  Open();  // 0 points: rank 1000
  // The first opponent's draws: its rank, then per member the rarity tests and pool pick, then the level.
  ASSERT_GE(log.size(), 2u);
  // The log is filled because Script() installed the recording generator. Later positions depend
  // on the real rarity draws, so only this first entry can be checked by a fixed index.
  EXPECT_EQ(log[0], "S 990-992");
  int screenDraws = 0;
  std::vector<std::string> ranks;
  for (const std::string& entry : log)
    if (entry[0] == 'S') {
      ++screenDraws;
      // All five ranks are beyond 800, where levels are drawn from 1 to 14. What is left after
      // skipping those entries are the draws for the ranks.
      if (entry == "S 1-15") continue;
      ranks.push_back(entry);
    }
  EXPECT_EQ(screenDraws, 5 * 6);  // a rank and five levels each
  EXPECT_EQ(ranks, (std::vector<std::string>{"S 990-992", "S 992-994", "S 994-996", "S 996-998", "S 998-1000"}));
  // Starts at 1 because the first rank has no opponent before it. A rank following anything but a
  // level would mean that all ranks were drawn ahead of the parties.
  for (std::size_t k = 1; k < log.size(); ++k)
    if (log[k][0] == 'S' && log[k] != "S 1-15") {
      EXPECT_EQ(log[k - 1], "S 1-15") << k;  // a rank follows the last level of the opponent before
    }
  const int ranksDrawn[] = {991, 992, 995, 997, 999};
  // 991 modulo 103 is 64 and 999 modulo 103 is 72, each an index into the list of names.
  const char* names[] = {"Aiyana", "Emilee", "Giovani", "Grady", "Janelle"};  // by rank modulo 103
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const int n = ranksDrawn[i - 1];
    EXPECT_EQ(d.ReadText(paths::OpponentRank(i)), std::to_string(n) + ".");
    EXPECT_EQ(d.ReadText(paths::OpponentName(i)), names[i - 1]);
    EXPECT_EQ(d.ReadText(paths::OpponentPoints(i)), std::to_string(5000 - 5 * n));
    // The player has 0 points and the opponents have 5 to 45, so each leads by no more than 50 and
    // pays 12.
    EXPECT_EQ(d.ReadText(paths::OpponentTokens(i)), "12");
    const auto& row = ArenaMenuManager::Instance->temporaryOpponents[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(row->opponentNumber, n);
    const auto& party = row->arenaOpponentDataScript->enemyCharacters;
    ASSERT_EQ(party.size(), 5u);
    for (int k = 0; k < 5; ++k) {
      // The script gives opponent i the levels i to i + 4, so the third member of the second
      // opponent must be level 4.
      EXPECT_EQ(party[static_cast<std::size_t>(k)].level, i + k);
      EXPECT_EQ(party[static_cast<std::size_t>(k)].stars, 3);
    }
  }
}

// 5200 points are more than the best opponent's 4995, so every row is shown one rank lower and
// pays the least. The pairs start at rank 1, as there is nobody above the player to draw.
TEST_F(ArenaScreenTest, AtRankOneEveryOpponentStandsBelowThePlayerAndPaysTen) {
  p().currentArenaPoints = 5200;
  Open();
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const auto& row = ArenaMenuManager::Instance->temporaryOpponents[static_cast<std::size_t>(i - 1)];
    // The number kept in the row is the one drawn; only the text is moved down by one.
    EXPECT_TRUE(row->opponentNumber == 2 * i - 1 || row->opponentNumber == 2 * i);
    EXPECT_EQ(d.ReadText(paths::OpponentRank(i)), std::to_string(row->opponentNumber + 1) + ".");
    EXPECT_EQ(d.ReadText(paths::OpponentTokens(i)), "10");
    // Ranks up to 100 have a fixed level, so this holds whatever the generator gives.
    for (const auto& member : row->arenaOpponentDataScript->enemyCharacters) EXPECT_EQ(member.level, 40);
  }
}

TEST_F(ArenaScreenTest, ChoosingAnOpponentSelectsItsBattleAndShowsEveryMemberAndTheTokens) {
  p().currentArenaPoints = 4600;  // rank 80: opponents 70 to 79, legendary or epic
  // Five ranks are the whole script, because opponents this high draw no levels. Each value lies
  // in its own pair, from 70-71 to 78-79.
  Script({71, 72, 75, 77, 79});
  Open();
  EXPECT_FALSE(d.IsVisible(paths::kDetails));
  // Row paths count from 1 and temporaryOpponents from 0, so row 3 is compared with element 2
  // below.
  Click(paths::OpponentFight(3));
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  ASSERT_NE(carrier, nullptr);
  // The number handed to the carrier as its stage is the opponent's drawn rank, by which the
  // screen finds the row again.
  EXPECT_EQ(carrier->stageType, Constants::ArenaBattleStage);
  EXPECT_EQ(carrier->eventName, "none");
  EXPECT_EQ(carrier->stage, 75);
  EXPECT_EQ(carrier->cardXP, 0);
  EXPECT_EQ(carrier->playerXP, 1);
  const auto& party = ArenaMenuManager::Instance->temporaryOpponents[2]->arenaOpponentDataScript->enemyCharacters;
  ASSERT_EQ(carrier->EnemyCards.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    // Compared with the party kept in the row, since the names come from real draws. It also shows
    // that choosing an opponent does not draw it anew.
    EXPECT_EQ(carrier->EnemyCards[k]->cardName, party[k].name);
    EXPECT_EQ(carrier->EnemyCards[k]->level, 40);
    EXPECT_TRUE(carrier->EnemyCards[k]->IsComplex());  // fought as the hero it is
  }
  ASSERT_EQ(carrier->Rewards.size(), 1u);
  EXPECT_EQ(carrier->Rewards[0]->itemName, "ArenaToken");
  EXPECT_EQ(carrier->Rewards[0]->count, 12);  // 4625 points: above the player's, by less than 50
  EXPECT_TRUE(d.IsVisible(paths::kDetails));
  d.Settle();
  EXPECT_EQ(d.ReadText(paths::kDetailsTitle), "Arena Battle");
  EXPECT_EQ(d.Find(paths::kDetailsEnemies)->children().size(), 5u);  // no merging of equal names
  EXPECT_EQ(d.Find(paths::kDetailsRewards)->children().size(), 1u);
  // A member's row opens that hero's stats over the details.
  Click(std::string(paths::kDetailsEnemies) + "/" + d.Find(paths::kDetailsEnemies)->children()[0]->name());
  ASSERT_TRUE(d.IsVisible(stats_popups::kEnemyPopup));
  EXPECT_EQ(d.ReadText(stats_popups::kEnemyName), party[0].name);
  EXPECT_EQ(d.ReadText(stats_popups::kEnemyLevel), "Lv. 40");
  Click(stats_popups::kEnemyClose);
  Click(paths::kDetailsClose);
  EXPECT_FALSE(d.IsVisible(paths::kDetails));
}

// The entries are counted again after the scene has changed, so a spend made before the party
// check would show here.
TEST_F(ArenaScreenTest, StartWithAnEmptyPartyOpensTheFormationBeforeAnyEntryIsSpent) {
  p().arenaTickets = 4;
  Open();
  Click(paths::OpponentFight(1));
  Click(paths::kDetailsStart);
  d.Settle();
  EXPECT_EQ(Scene(), "FormationScene");
  // The carrier outlives the arena scene, and this flag is left on it when the formation is opened
  // from the details.
  EXPECT_TRUE(BattleInfoScript::Instance->showStageDetails);
  EXPECT_EQ(p().arenaTickets, 4);
}

// Three starts with less and less to pay with: a daily entry, nothing at all, then only ticket
// items. The party is filled first, because an empty one would lead to the formation each time.
TEST_F(ArenaScreenTest, StartSpendsADailyEntryElseOffersTheTicketsElseSaysHowEntriesComeBack) {
  p().PartyCards.push_back(std::make_shared<CharacterCardInstance>(nullptr));
  p().arenaTickets = 1;
  Open();
  // Set to a value other than 0 so that the reset on entering the battle can be seen.
  BattleInfoScript::Instance->autoRepeatTimes = 4;
  Click(paths::OpponentFight(5));
  Click(paths::kDetailsStart);
  d.Settle();
  EXPECT_EQ(Scene(), "ArenaBattleScene");
  EXPECT_EQ(p().arenaTickets, 0);
  EXPECT_EQ(BattleInfoScript::Instance->autoRepeatTimes, 0);

  // The daily entry is gone now, so this visit's start must be refused. The scene staying the same
  // shows that no battle was loaded.
  Open();
  Click(paths::OpponentFight(5));
  Click(paths::kDetailsStart);
  EXPECT_EQ(Scene(), paths::kScene);
  EXPECT_EQ(d.ReadText(game_manager_paths::kBasicPopupTitle), "Not Enough Arena Tickets");
  EXPECT_EQ(d.ReadText(game_manager_paths::kBasicPopupInfo),
            "You are out of Arena Entries, 10 recharge every day or you can get arena tickets in event shop or "
            "battle pass.");
  // The message has to be closed first; the details under it stay open, so the next start needs no
  // new choice.
  Click(game_manager_paths::kBasicPopupOk);

  PlayerScript::AddConsumableItem(Constants::ArenaTicket, 3, "");
  Click(paths::kDetailsStart);
  EXPECT_EQ(d.ReadText(game_manager_paths::kGoToPopupTitle), "Not Enough Arena Entries");
  EXPECT_EQ(d.ReadText(game_manager_paths::kGoToPopupInfo),
            "You are out of Arena Entries, however you have arena tickets! (currently owned: 3)\n Would you like "
            "to use one to recharge entry and enter?");
  // Opening the question costs nothing. Only the confirm below takes a ticket, going from 3 to 2.
  EXPECT_EQ(PlayerScript::GetConsumableCount(Constants::ArenaTicket), 3);
  Click(game_manager_paths::kGoToPopupConfirm);
  d.Settle();
  EXPECT_EQ(Scene(), "ArenaBattleScene");
  EXPECT_EQ(PlayerScript::GetConsumableCount(Constants::ArenaTicket), 2);
  // The ticket pays for the battle directly and is not turned into a daily entry, so the count
  // stays at 0.
  EXPECT_EQ(p().arenaTickets, 0);
}

// The carrier is kept across scenes while the screen is not, so it can be asked for an arena
// battle when there are no opponents to look up.
TEST_F(ArenaScreenTest, OnceTheArenaIsLeftTheCarrierFindsNoOpponentAndKeepsTheLastBattle) {
  Open();
  Click(paths::OpponentFight(2));
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  const int stage = carrier->stage;
  ASSERT_TRUE(d.Load("ArenaBattleScene"));
  d.Settle();
  EXPECT_EQ(ArenaMenuManager::Instance.get(), nullptr);
  // The same number is asked for again, as for a repeated battle. The enemies are emptied, but the
  // rewards and the stage of the chosen battle remain.
  carrier->SetBattleTo(stage, "none", Constants::ArenaBattleStage, nullptr);
  EXPECT_TRUE(carrier->EnemyCards.empty());
  EXPECT_EQ(carrier->Rewards.size(), 1u);
  EXPECT_EQ(carrier->stage, stage);
}

// The lookup falls back to the first row, so a caller gets a battle as long as any row exists,
// even for a number nobody has. Null is left for the empty list.
TEST_F(ArenaScreenTest, ANumberMatchingNoRowFightsTheFirstRowAndNoRowsGiveNoBattle) {
  Open();
  ArenaMenuManager& screen = *ArenaMenuManager::Instance;
  const auto first = screen.temporaryOpponents.front()->arenaOpponentDataScript;
  EXPECT_EQ(screen.GetArenaOpponentByRank(12345), first);
  const StageInfoPtr battle = screen.GetDataAboutArenaOpponent(12345);
  ASSERT_NE(battle, nullptr);
  // The battle is built from the same fallback row, so its first enemy is that row's tank.
  EXPECT_EQ(battle->enemies.front().name, first->enemyCharacters.front().name);
  // Emptied by hand, as an opened screen has its five rows. Both lookups must handle this without
  // reading a first element that is not there.
  screen.temporaryOpponents.clear();
  EXPECT_EQ(screen.GetArenaOpponentByRank(1), nullptr);
  EXPECT_EQ(screen.GetDataAboutArenaOpponent(1), nullptr);
}

}  // namespace
