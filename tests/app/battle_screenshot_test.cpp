// A battle drawn through the window's software renderer on SDL's offscreen driver: the party stands on the left,
// the enemies on the right, and the skill buttons sit bottom-centre; and the end popups of every kind of battle,
// with what their buttons say, whether they can be pressed, how they fit in the window's font and where they lead.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/constants.h"
#include "battle/battle_scene/battle_fixture.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "screenshot_support.h"
#include "engine/layout_check.h"
#include "engine/resources.h"
#include "engine/sdl/game_window.h"
#include "engine/style.h"
#include "support/layout_faults.h"

namespace {

using namespace battle_testing;
namespace style = engine::style;

class BattleScreenshotTest : public BattleTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    BattleTest::SetUp();
    const engine::sdl::WindowConfig config = engine::sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window_.Open(config, &error)) << error;
  }

  engine::sdl::GameWindow window_;
};

TEST_F(BattleScreenshotTest, PartyLeftEnemiesRightSkillsBottomCentre) {
  Hero(Template("Ember", ElementType::Fire), 100, 1000);
  Hero(Template("Tide", ElementType::Water, CharacterClass::Ranger), 100, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Fight();
  E(1).SetCurrentHealth(400);
  d.Wait(0.1);
  engine::Paint(window_.renderer());
  SDL_Surface* shot = window_.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(shot, (std::string(dir) + "/battle.png").c_str());
  const engine::Rect left{0, 60, 640, 560}, right{640, 60, 640, 560};
  EXPECT_GT(screenshots::CountNear(shot, left, style::kFire), 1000);   // the fire hero's figure
  EXPECT_GT(screenshots::CountNear(shot, left, style::kWater), 1000);  // the water hero's
  EXPECT_EQ(screenshots::CountNear(shot, right, style::kFire), 0);
  EXPECT_GT(screenshots::CountNear(shot, right, style::kNoElement), 3000);  // three plain enemies
  EXPECT_GT(screenshots::CountNear(shot, right, style::kPositive), 200);   // their health bars
  EXPECT_GT(screenshots::CountNear(shot, {480, 600, 320, 120}, style::kPanel), 2000);  // the skill buttons
  SDL_FreeSurface(shot);
}


// A shield's round count on its buff icon, the same count in the hero's stats popup, and the shield's floating
// number read at 4.5:1 on what lies behind them, measured over the buff's own picture in the window's font:
// EarthKnight's "Quake Guard" shows all three.
TEST_F(BattleScreenshotTest, AShieldsRoundCountsAndItsNumberReadOnWhatLiesBehindThem) {
  engine::Resources::SetAssetRoot({});
  const std::filesystem::path real = engine::Resources::AssetRoot();
  {
    std::ifstream in(real / "sprites/buffs/DefenceUp.png", std::ios::binary);
    ASSERT_TRUE(in) << real;
    AddAsset("sprites/buffs/DefenceUp.png", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  auto knight = Template("EarthKnight", ElementType::Earth);
  knight->Skill2 = MakeSkill("Quake Guard", SkillType::Shield, SkillTargeting::Self, 25, 0, 3, BuffName::Shield, 2,
                             CharacterStat::Health);
  Hero(knight);
  Enemy(10, 100000);
  Fight();
  ASSERT_TRUE(d.Click(battle_scene::kSkill2));
  d.Wait(0.1);  // the number in the middle of its rise
  const std::string number = battle_scene::HeroNumberPath(0, 0);
  ASSERT_TRUE(d.IsVisible(number));
  const engine::GameObject* icons = d.Find(battle_scene::HeroPart(0, battle_scene::kBuffs));
  ASSERT_NE(icons, nullptr);
  std::string count;
  for (const auto& icon : icons->children())
    if (icon->activeSelf()) count = icon->Path() + "/Duration";
  ASSERT_FALSE(count.empty());
  EXPECT_EQ(d.ReadText(count), "2");
  auto contrastFaults = [](std::initializer_list<std::string> under) {
    std::vector<engine::LayoutFault> out;
    for (const engine::LayoutFault& f : engine::CheckLayout())
      for (const std::string& path : under)
        if (f.path.rfind(path, 0) == 0 && f.fault.find("contrast") != std::string::npos) out.push_back(f);
    return out;
  };
  for (const engine::LayoutFault& f : contrastFaults({number, count})) ADD_FAILURE() << f.path << ": " << f.fault;

  d.Wait(1);
  ASSERT_TRUE(d.Hold(battle_scene::HeroPath(0), 0.7f));
  d.Wait(0.5);
  ASSERT_TRUE(d.IsVisible(stats_popups::kHeroPopup));
  ASSERT_FALSE(d.Find(stats_popups::kHeroBuffs)->children().empty());
  for (const engine::LayoutFault& f : contrastFaults({stats_popups::kHeroBuffs}))
    ADD_FAILURE() << f.path << ": " << f.fault;
}

// A critical hit's number reads at 4.5:1 on its white outline, its light bottom corners as much as its dark top.
TEST_F(BattleScreenshotTest, ACriticalHitsNumberReadsOnItsOutline) {
  Hero(Template("Knight"));
  Enemy(10, 100000);
  Fight();
  E(0).ShowDamageTaken(134, SkillType::Attack, true);
  d.Wait(0.1);
  const std::string number = battle_scene::EnemyNumberPath(0, 0);
  ASSERT_TRUE(d.IsVisible(number));
  ASSERT_EQ(d.ReadText(number), "134!");
  for (const engine::LayoutFault& f : testing_support::FaultsUnder(number)) ADD_FAILURE() << f.path << ": " << f.fault;
}

// A combatant's health text at the largest values play reaches fits its bar in the window's font, whether it
// shrinks (no smaller than the readable floor) or not, and stays clear of the attack text below it, on a hero's card
// and an enemy's alike, since they share the bar. A late-game hero at the most the tables allow has 68,623 health;
// its crit shield holds 41,173, and a crit-damage build's outgrows its health, whose full strength the text keeps.
// The stages' largest enemy has 20,000.
TEST_F(BattleScreenshotTest, TheLargestHealthTextsFitTheirBars) {
  namespace bs = battle_scene;
  struct Case {
    const char* what;
    bool hero;
    int shield;
    const char* shown;
  };
  const Case cases[] = {
      {"a late-game hero without a shield", true, 0, "68623/68623"},
      {"a late-game hero with its crit shield", true, 41173, "68623/68623(41173)"},
      {"a late-game hero with a shield larger than its health", true, 72500, "68623/68623(72500)"},
      {"the largest enemy", false, 0, "20000/20000"},
      {"the largest enemy with a shield as large", false, 20000, "20000/20000(20000)"},
  };
  Hero(Template("Brask", ElementType::Earth, CharacterClass::Tank), 9999, 68623);
  Enemy(9999, 20000);
  Fight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleIconScript& fighter = c.hero ? static_cast<BattleIconScript&>(H(0)) : E(0);
    const std::string combatant = c.hero ? bs::HeroPath(0) : bs::EnemyPath(0);
    fighter.activeBuffs.clear();
    if (c.shield > 0)
      fighter.activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 2, c.shield));
    fighter.RefreshBuffIcons();
    d.Wait(0.1);
    const std::string text = combatant + "/" + bs::kHealthText;
    ASSERT_EQ(d.ReadText(text), c.shown);
    // The card's own faults: its texts' fit and the overlap of the health text with the attack text below.
    for (const engine::LayoutFault& f : engine::CheckLayout())
      if (f.path.rfind(combatant + "/", 0) == 0) ADD_FAILURE() << f.path << ": " << f.fault;
  }
}

// ---- the end popups ----

// What a button of an end popup leads to when pressed: a scene by name, or the lost battle going on (continue).
const std::string kBattleGoesOn = "the battle goes on";

struct Exit {
  const char* path;
  std::string caption;
  bool usable;
  std::string leadsTo;  // for a usable button
};

// A battle as the menus start it: its stage, the scene it was chosen on and the scene it is fought in (the tutorial's
// own battle scenes at their level), won or lost; the buttons its popup shows, left to right.
struct EndCase {
  const char* what;
  std::string stageType;
  int stage;
  int oldStars;
  std::string from;
  std::string battleScene;
  int tutorialLevel;  // -1: past the tutorial
  bool won;
  std::vector<Exit> shown;
};

class EndPopupTest : public BattleScreenshotTest {
 protected:
  void SetUp() override {
    BattleScreenshotTest::SetUp();
    auto& world = engine::World::Get();
    for (const std::string* scene :
         {&Constants::SelectBattleTypeScene, &Constants::FirstChapterStoryScene, &Constants::ArenaScene,
          &Constants::EventScene, &Constants::BattleTowerScene, &Constants::MagicMineScene,
          &Constants::StarShardsFarmScene, &Constants::Tutorial4FirstStoryChapter,
          &Constants::Tutorial6FirstStoryChapter, &Constants::Tutorial8FirstStoryChapter, &Constants::Tutorial10Lobby})
      world.RegisterScene(*scene, [] {});
    world.RegisterScene(Constants::ArenaBattleScene, battle_scene::BuildBattleScene);
    for (const char* scene : {tutorial::kBattle5, tutorial::kBattle7, tutorial::kBattle9})
      world.RegisterScene(scene, [scene] { tutorial_scenes::Build(scene); });
    p().playerName = "Ada";
  }

  // Fights the case's battle to its end, with every entry and price the player could need left.
  void End(const EndCase& c) {
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    carrier->stageType = c.stageType;
    carrier->stage = c.stage;
    carrier->eventName = c.stageType == "starShard" ? "Knight" : c.stageType == "magicmine" ? "Fire Mine" : "none";
    carrier->sceneStartName = c.from;
    carrier->autoRepeatTimes = 0;
    p().tutorialFinished = c.tutorialLevel < 0;
    p().tutorialLevel = c.tutorialLevel < 0 ? 13 : c.tutorialLevel;
    p().stageStarsList.assign(71, 0);
    if (c.stage < 71) p().stageStarsList[static_cast<std::size_t>(c.stage)] = c.oldStars;
    p().stamina = 50;
    p().diamonds = 100;
    p().dailyGoldStageClears = p().dailyXPStageClears = p().magicMineEntries = p().starShardEntries = 3;
    p().starShardClears.clear();
    p().currentTowerStage = c.stage;
    Hero(Template("Knight"));
    Hero(Template("Archer"));
    Enemy(10, 100000);
    ASSERT_TRUE(d.Load(c.battleScene)) << c.battleScene;
    d.Settle();
    if (MonologueManagerScript* dialogue = MonologueManagerScript::Instance.get();
        dialogue && dialogue->gameObject()->activeSelf())
      dialogue->EndDialogue();
    d.Settle();
    bm = battle_scene::Controller();
    ASSERT_NE(bm, nullptr);
    if (c.won)
      Kill(E(0));
    else
      for (CharacterIconBattleScript* hero : bm->Heroes()) Kill(*hero);
    bm->CheckBattleState();
    d.Settle();
    ASSERT_EQ(bm->battleResult(), c.won ? BattleManagerScript::kVictory : BattleManagerScript::kDefeat);
  }
  static const char* Popup(const EndCase& c) { return c.won ? battle_scene::kVictoryPopup : battle_scene::kDefeatPopup; }
  static std::vector<const char*> Buttons(const EndCase& c) {
    return c.won ? std::vector<const char*>{battle_scene::kVictoryBack, battle_scene::kVictoryPlayAgain}
                 : std::vector<const char*>{battle_scene::kDefeatContinue, battle_scene::kDefeatBack};
  }
  // The layout faults on the popup, found with the window's font.
  std::vector<engine::LayoutFault> PopupFaults(const EndCase& c) {
    return testing_support::FaultsUnder(std::string(Popup(c)) + "/");
  }
  std::string SceneNow() const { return engine::World::Get().activeSceneName(); }
};

// Every kind of battle, won and lost: the popup's buttons left to right, each one's caption, which can be pressed
// (play again only where the battle can be fought again: never in the arena, the tower or the gold, XP and mine
// stages, and in the star shards only while the hero's stages are open), the popup free of layout faults in the
// window's font, and where each button leads. The way out names the screen it leads to, as decided when the popup
// opens: a chapter's first clear leads to the chapter select, its loss and replays to the map. The tutorial's
// battles keep the chain's own ways on.
TEST_F(EndPopupTest, EachWayOutSaysWhereItLeadsFitsItsButtonAndLeadsThere) {
  namespace bs = battle_scene;
  const std::string& story = Constants::BattleStoryScene;
  const std::string& map = Constants::FirstChapterStoryScene;
  const std::string& select = Constants::SelectBattleTypeScene;
  const Exit continueOn{bs::kDefeatContinue, "Continue", true, kBattleGoesOn};
  const Exit playAgain{bs::kVictoryPlayAgain, "Play Again", true, story};
  const Exit noPlayAgain{bs::kVictoryPlayAgain, "Play Again", false, ""};
  auto won = [](std::string caption, std::string to) { return Exit{bs::kVictoryBack, std::move(caption), true, to}; };
  auto lost = [](std::string caption, std::string to) { return Exit{bs::kDefeatBack, std::move(caption), true, to}; };
  const EndCase cases[] = {
      {"story", "story", 7, 0, map, story, -1, true, {won("Back to Map", map), playAgain}},
      {"story", "story", 7, 0, map, story, -1, false, {continueOn, lost("Back to Map", map)}},
      {"chapter's first clear", "story", 10, 0, map, story, -1, true, {won("Back to Chapters", select), playAgain}},
      {"chapter's last stage", "story", 10, 0, map, story, -1, false, {continueOn, lost("Back to Map", map)}},
      {"chapter's replay", "story", 10, 2, map, story, -1, true, {won("Back to Map", map), playAgain}},
      {"event", "event", 2, 0, Constants::EventScene, story, -1, true,
       {won("Back to Events", Constants::EventScene), playAgain}},
      {"event", "event", 2, 0, Constants::EventScene, story, -1, false,
       {continueOn, lost("Back to Events", Constants::EventScene)}},
      {"arena", Constants::ArenaBattleStage, 1, 0, Constants::ArenaScene, Constants::ArenaBattleScene, -1, true,
       {won("Back to Arena", Constants::ArenaScene), noPlayAgain}},
      {"arena", Constants::ArenaBattleStage, 1, 0, Constants::ArenaScene, Constants::ArenaBattleScene, -1, false,
       {continueOn, lost("Back to Arena", Constants::ArenaScene)}},
      {"tower", "battleTower", 4, 0, Constants::BattleTowerScene, story, -1, true,
       {won("Back to Tower", Constants::BattleTowerScene), noPlayAgain}},
      {"tower", "battleTower", 4, 0, Constants::BattleTowerScene, story, -1, false,
       {lost("Back to Tower", Constants::BattleTowerScene)}},
      {"gold", "gold", 18, 0, map, story, -1, true, {won("Back to Map", map), noPlayAgain}},
      {"gold", "gold", 18, 0, map, story, -1, false, {continueOn, lost("Back to Map", map)}},
      {"XP", "xp", 22, 0, map, story, -1, true, {won("Back to Map", map), noPlayAgain}},
      {"XP", "xp", 22, 0, map, story, -1, false, {continueOn, lost("Back to Map", map)}},
      {"mine", "magicmine", 1, 0, Constants::MagicMineScene, story, -1, true,
       {won("Back to Mine", Constants::MagicMineScene), noPlayAgain}},
      {"mine", "magicmine", 1, 0, Constants::MagicMineScene, story, -1, false,
       {continueOn, lost("Back to Mine", Constants::MagicMineScene)}},
      {"star shards", "starShard", 1, 0, Constants::StarShardsFarmScene, story, -1, true,
       {won("Back to Star Shards", Constants::StarShardsFarmScene), playAgain}},
      {"star shards", "starShard", 1, 0, Constants::StarShardsFarmScene, story, -1, false,
       {continueOn, lost("Back to Star Shards", Constants::StarShardsFarmScene)}},
      {"first guided battle", "story", 997, 0, tutorial::kChapter4, tutorial::kBattle5, 2, true,
       {won("Continue", tutorial::kChapter6)}},
      {"first guided battle", "story", 997, 0, tutorial::kChapter4, tutorial::kBattle5, 2, false,
       {lost("Back to Map", tutorial::kChapter4)}},
      {"second guided battle", "story", 998, 0, tutorial::kChapter6, tutorial::kBattle7, 6, true,
       {won("Continue", tutorial::kChapter8)}},
      {"second guided battle", "story", 998, 0, tutorial::kChapter6, tutorial::kBattle7, 6, false,
       {lost("Back to Map", tutorial::kChapter6)}},
      {"third tutorial battle", "story", 999, 0, tutorial::kChapter8, tutorial::kBattle9, 8, true,
       {won("Continue", tutorial::kLobby10)}},
      {"third tutorial battle", "story", 999, 0, tutorial::kChapter8, tutorial::kBattle9, 8, false,
       {lost("To the lobby", tutorial::kLobby10)}},
  };
  for (const EndCase& c : cases) {
    const std::string state = std::string(c.what) + (c.won ? " won" : " lost");
    SCOPED_TRACE(state);
    End(c);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(d.IsVisible(Popup(c)));
    std::vector<std::string> shown;
    for (const char* button : Buttons(c))
      if (d.IsVisible(button)) shown.emplace_back(button);
    std::sort(shown.begin(), shown.end(),
              [&](const std::string& a, const std::string& b) { return CentreX(a) < CentreX(b); });
    std::vector<std::string> expected;
    for (const Exit& e : c.shown) expected.emplace_back(e.path);
    EXPECT_EQ(shown, expected);
    for (const Exit& e : c.shown) {
      EXPECT_EQ(d.ReadText(std::string(e.path) + "/" + style::kCaptionChild), e.caption) << e.path;
      EXPECT_EQ(d.IsInteractable(e.path), e.usable) << e.path;
    }
    for (const engine::LayoutFault& f : PopupFaults(c)) ADD_FAILURE() << f.path << ": " << f.fault;
    engine::Paint(window_.renderer());
    if (SDL_Surface* shot = window_.renderer().ReadPixels()) {
      std::string name = "end-";
      for (char ch : state)
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == ' ') name += ch == ' ' ? '-' : ch;
      screenshots::Keep(shot, name + ".png");
      SDL_FreeSurface(shot);
    }

    // Each usable button of a fresh end of the same battle leads where it says.
    for (const Exit& e : c.shown) {
      if (!e.usable) continue;
      SCOPED_TRACE(e.path);
      End(c);
      if (HasFatalFailure()) return;
      engine::Ref<BattleManagerScript> ended(bm);
      Click(e.path);
      d.Settle();
      if (e.leadsTo == kBattleGoesOn) {
        EXPECT_TRUE(ended);
        EXPECT_EQ(SceneNow(), c.battleScene);
        EXPECT_FALSE(d.IsVisible(Popup(c)));
        EXPECT_EQ(bm->battleResult(), BattleManagerScript::kNone);
      } else {
        EXPECT_FALSE(ended);  // left, or fought again in a new scene
        EXPECT_EQ(SceneNow(), e.leadsTo);
      }
    }
  }
}

}  // namespace
#endif
