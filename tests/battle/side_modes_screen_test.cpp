// The magic mine and the star shard farm headless: the mines of each weekday, the entries cap, stage tiles with
// their captions, stars and unlock chain, the hero tiles' order, ownership and counts, and the shared details
// with each mode's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_info_script.h"
#include "battle/battle_result_rules.h"
#include "battle/enemy_card_instance.h"
#include "battle/side_modes/side_mode_scenes.h"
#include "battle/side_modes/star_shard_manager.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_fixture.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace {

namespace paths = side_mode_paths;
namespace select_paths = stage_select_paths;
using side_modes::kMines;

// Drives the two side mode screens through clicks and reads back what they show. A press on a mine
// or hero builds its stage tiles, a press on a stage fills the shared battle carrier and opens the
// details, and the start button either loads the battle scene or shows a popup. The tests steer
// this through the player's entries, stars, clears and owned heroes, mostly set before the scene
// is opened, because the screens read them while building. The battle itself is an empty scene
// here, so its results are written by calling the battle result rules directly.
constexpr const char* kBattleScene = "BattleStoryScene";

class SideModesScreenTest : public player_testing::PlayerFixture {
 protected:
  // The world is reset first so that no scene or object of an earlier test is left, and the scenes
  // are registered before a test loads one by name.
  void SetUp() override {
    engine::World::Reset();
    auto& world = engine::World::Get();
    world.RegisterScene(paths::kMineScene, BuildMagicMineScene);
    world.RegisterScene(paths::kFarmScene, BuildStarShardsFarmScene);
    world.RegisterScene(select_paths::kSelectScene, BuildSelectBattleTypeScene);
    for (const char* name : {kBattleScene, "FormationScene", "LobbyScene"}) world.RegisterScene(name, [] {});
    p().stageStarsList.assign(71, 0);
    p().tutorialFinished = true;
    // The party is filled here, but the owned heroes are a separate list: a test that needs a
    // pressable hero tile adds it with Own.
    p().PartyCards.push_back(Hero("FireKnight"));
  }
  void TearDown() override { engine::World::Reset(); }

  static std::shared_ptr<CharacterCardInstance> Hero(const std::string& name) {
    return std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/" + name));
  }
  void Own(const std::string& name) { p().CharacterCards.push_back(Hero(name)); }
  void Open(const char* scene) {
    // A fatal assertion leaves only this helper, not the calling test, so a failed load is
    // followed by further failures in the test body.
    ASSERT_TRUE(d.Load(scene));
    d.Settle();
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(d.Click(path)) << path;
    d.Settle();
  }
  // The hero's tile, scrolled to the top of the list as a player would scroll to it.
  std::string Tile(const std::string& hero) {
    // The layout is updated first because the scroll offset comes from the tile's rectangle. A
    // tile at y -300 sets the content to 300, which brings it to the top. If there is no such
    // tile, the path is still returned and the caller's click fails with that path in its message.
    engine::UpdateLayouts();
    const std::string path = paths::HeroTile(hero);
    if (engine::GameObject* tile = d.Find(path))
      d.Find(paths::kHeroList)->GetComponent<engine::ScrollView>()->SetContentPosition({0, -tile->rect.y});
    d.Settle();
    return path;
  }
  std::vector<std::string> StageCaptions() {
    std::vector<std::string> out;
    // Captions come in child order and include every tile under the content, so a comparison also
    // catches leftover or doubled tiles.
    for (const auto& tile : d.Find(paths::kStagePanel)->Find("Content")->children())
      out.push_back(tile->Find("Text")->GetComponent<engine::Text>()->text);
    return out;
  }
  std::string Scene() const { return engine::World::Get().activeSceneName(); }
  BattleInfoScript& Carrier() { return *BattleInfoScript::Instance; }

  // Declared before the driver, so the fixed time is in place when the driver is made and outlives
  // it.
  engine::ScopedDeviceClock clock_{engine::DateTime(2022, 6, 11)};  // a Saturday: every mine open
  engine::Driver d;
};

// ---- magic mine ----

TEST_F(SideModesScreenTest, EachWeekdayOpensItsMineAndTheWeekendOpensAll) {
  struct Day {
    int date;  // June 2022: the 5th is a Sunday
    std::vector<const char*> open;
  };
  // The 5th and 11th are the weekend and list all five mines; the 6th to the 10th, Monday to
  // Friday, list one each.
  const std::vector<Day> days = {
      {5, {"Fire Mine", "Earth Mine", "Water Mine", "Dark Mine", "Light Mine"}},
      {6, {"Fire Mine"}},
      {7, {"Earth Mine"}},
      {8, {"Water Mine"}},
      {9, {"Dark Mine"}},
      {10, {"Light Mine"}},
      {11, {"Fire Mine", "Earth Mine", "Water Mine", "Dark Mine", "Light Mine"}},
  };
  // At 23:59 UTC on the 6th, a clock one hour ahead already shows the 7th. Only the Fire Mine may
  // be open then, so a weekday taken from local time would open the wrong mine there.
  for (const Day& day : days) {
    // Late in the UTC day: the weekday is the UTC one.
    clock_.clock().Set(engine::DateTime(2022, 6, day.date, 23, 59, 0, engine::DateTimeKind::Utc));
    // The scene is loaded again for each date, since the buttons are set while it is built.
    Open(paths::kMineScene);
    for (const side_modes::Mine& mine : kMines) {
      const bool open = std::find(day.open.begin(), day.open.end(), std::string(mine.key)) != day.open.end();
      SCOPED_TRACE(std::to_string(day.date) + " " + mine.key);
      EXPECT_EQ(d.IsInteractable(paths::MineButton(mine)), open);
      // The dimming cover is the opposite of the button's state: shown on a closed mine, hidden on
      // an open one.
      EXPECT_EQ(d.Find(paths::MineDim(mine))->activeSelf(), !open);
    }
  }
}

TEST_F(SideModesScreenTest, OpeningTheMineCapsTheEntriesAtOne) {
  // Holding 2 is cut to 1, while 1 and 0 stay as they are, so opening the screen never tops up an
  // empty count.
  for (auto [held, kept] : std::vector<std::pair<int, int>>{{2, 1}, {1, 1}, {0, 0}}) {
    SCOPED_TRACE(held);
    p().magicMineEntries = held;
    Open(paths::kMineScene);
    // The cap is written to the player and not just shown in the caption.
    EXPECT_EQ(p().magicMineEntries, kept);
    EXPECT_EQ(d.ReadText(paths::kMineEntries), "Magic Mine Entries: " + std::to_string(kept));
  }
}

TEST_F(SideModesScreenTest, AMineStageReadsItsStarsFromTheKeyWithoutASpace) {
  // The two keys hold different counts on purpose: 2 stars light indexes 0 and 1, while reading
  // the spaced key's 3 would light index 2 as well.
  PlayerScript::SetSpecialStars("Dark Mine3", 2);
  PlayerScript::SetSpecialStars("Dark Mine 3", 3);  // a key with the caption's space is no stage's
  Open(paths::kMineScene);
  Click(paths::MineButton(kMines[3]));
  EXPECT_TRUE(d.IsVisible(paths::kStagePanel));
  EXPECT_EQ(StageCaptions(), (std::vector<std::string>{"Dark Mine 1", "Dark Mine 2", "Dark Mine 3", "Dark Mine 4"}));
  // Stage tiles are numbered from 1 and their stars from 0, so this is the second star of stage 3.
  EXPECT_TRUE(d.IsVisible(paths::StageTileStar(3, 1)));
  EXPECT_FALSE(d.IsVisible(paths::StageTileStar(3, 2)));
  EXPECT_TRUE(d.IsInteractable(paths::StageTile(4)));  // opened by stage 3's stars
}

TEST_F(SideModesScreenTest, AVictoryOnAMineStageOpensTheNextOneWhenTheStagesAreBuiltAgain) {
  Open(paths::kMineScene);
  Click(paths::MineButton(kMines[0]));
  EXPECT_TRUE(d.IsInteractable(paths::StageTile(1)));
  // With no stars stored, only the first stage is open; each later one waits for the stage before
  // it.
  for (int stage : {2, 3, 4}) EXPECT_FALSE(d.IsInteractable(paths::StageTile(stage))) << stage;
  // The battle stores its stars where the tiles read them.
  battle_result::WriteStars(p(), "magicmine", 1, "Fire Mine", nullptr, "", 1);
  EXPECT_FALSE(d.IsInteractable(paths::StageTile(2)));  // the tiles on screen keep their state
  // Pressing the same mine again rebuilds its tiles from the stored stars, without loading the
  // scene again.
  Click(paths::MineButton(kMines[0]));
  EXPECT_TRUE(d.IsInteractable(paths::StageTile(2)));
  EXPECT_TRUE(d.IsVisible(paths::StageTileStar(1, 0)));
  // One victory opens one stage: stage 2 has no star yet, so stage 3 stays closed.
  EXPECT_FALSE(d.IsInteractable(paths::StageTile(3)));
}

TEST_F(SideModesScreenTest, AnotherMinesPressReplacesTheTiles) {
  Open(paths::kMineScene);
  Click(paths::MineButton(kMines[0]));
  Click(paths::MineButton(kMines[2]));
  // Exactly four captions are expected: had the second press added to the first mine's tiles,
  // there would be eight.
  EXPECT_EQ(StageCaptions(),
            (std::vector<std::string>{"Water Mine 1", "Water Mine 2", "Water Mine 3", "Water Mine 4"}));
  Click(paths::kStagePanelClose);
  EXPECT_FALSE(d.IsVisible(paths::kStagePanel));
}

TEST_F(SideModesScreenTest, AMineStageOpensItsDetailsAndStartsWithAnEntry) {
  // One entry is enough for the start button to go through to the battle; the next test takes it
  // away.
  p().magicMineEntries = 1;
  Open(paths::kMineScene);
  EXPECT_FALSE(d.IsVisible(select_paths::kDetails));
  Click(paths::MineButton(kMines[0]));
  Click(paths::StageTile(1));
  // The stage press alone fills the carrier, before the start is pressed. The mine's name travels
  // as the event name, and the title is made from it and the stage number.
  EXPECT_EQ(Carrier().stageType, "magicmine");
  EXPECT_EQ(Carrier().eventName, "Fire Mine");
  EXPECT_EQ(Carrier().stage, 1);
  // Stops the test on an empty list, so the next line can't read past its end.
  ASSERT_FALSE(Carrier().EnemyCards.empty());
  EXPECT_EQ(Carrier().EnemyCards[0]->cardName, "FireGolem");
  EXPECT_TRUE(d.IsVisible(select_paths::kDetails));
  EXPECT_EQ(d.ReadText(select_paths::kDetailsTitle), "Fire Mine: 1");
  // Auto repeat is closed for a mine stage even though an entry is held.
  EXPECT_FALSE(d.IsInteractable(select_paths::kDetailsAutoRepeat));
  Click(select_paths::kDetailsStart);
  EXPECT_EQ(Scene(), kBattleScene);
  // The battle leads back to the mine.
  EXPECT_EQ(battle_result::ExitScene("magicmine", true, 1, Carrier().sceneStartName), paths::kMineScene);
}

TEST_F(SideModesScreenTest, AMineStartWithoutEntriesOrTicketsOffersTheStore) {
  // A mine and its stage can still be chosen with no entries; the refusal comes only at the start
  // button, and the scene stays where it was.
  p().magicMineEntries = 0;
  Open(paths::kMineScene);
  Click(paths::MineButton(kMines[0]));
  Click(paths::StageTile(1));
  Click(select_paths::kDetailsStart);
  EXPECT_EQ(Scene(), paths::kMineScene);
  EXPECT_TRUE(d.IsVisible(game_manager_paths::kInsufficientPopup));
  EXPECT_EQ(d.ReadText(game_manager_paths::kInsufficientTitle), "Not Enough Magic Mine Entries");
}

// ---- star shard farm ----

TEST_F(SideModesScreenTest, HeroTilesFollowTheListsAndOnlyOwnedHeroesCanBePressed) {
  Own("FireKnight");
  Own("Brask");
  Open(paths::kFarmScene);
  std::vector<std::string> names;
  for (const auto& tile : d.Find(paths::kHeroListContent)->children()) names.push_back(tile->name());
  // The whole order is compared with the rules' own list, so a missing, extra or misplaced tile
  // fails here; the checks of both ends below tie that list to real names.
  EXPECT_EQ(names, side_modes::StarShardHeroOrder());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "Vellamy");  // dark-light legendaries first
  EXPECT_EQ(names.back(), "DarkSquire");  // rares last
  EXPECT_TRUE(d.IsInteractable(Tile("FireKnight")));
  EXPECT_TRUE(d.IsInteractable(Tile("Brask")));
  // A hero the player doesn't own keeps a visible tile, but it can't be pressed.
  EXPECT_FALSE(d.IsInteractable(Tile("WaterKnight")));
  EXPECT_TRUE(d.IsVisible(Tile("WaterKnight")));
  (void)d.Click(Tile("WaterKnight"));
  // The click's result is dropped because it isn't what matters: no stage panel may open for a
  // hero that isn't owned.
  d.Settle();
  EXPECT_FALSE(d.IsVisible(paths::kStagePanel));
  // Frames by rarity: legendary, epic, and the tile's own for a rare.
  auto frame = [&](const char* hero) {
    // The plain path is used here, since reading a colour needs no scrolling.
    return d.Find(paths::HeroTile(hero) + "/Frame")->GetComponent<engine::Image>()->borderColor;
  };
  EXPECT_EQ(frame("Brask"), engine::style::kRarityLegendary);
  EXPECT_EQ(frame("DarkKnight"), engine::style::kRarityEpic);
  EXPECT_EQ(frame("FireKnight"), engine::style::kPanelBorder);
}

TEST_F(SideModesScreenTest, AHerosTileCountsOnlyItsFullyStarredStages) {
  Own("FireKnight");
  // Star keys are the mode, the hero and the stage number joined without spaces. Stage 1 has all
  // three stars and stage 2 only two, so the hero's tile counts one full stage.
  PlayerScript::SetSpecialStars("starShardFireKnight1", 3);
  PlayerScript::SetSpecialStars("starShardFireKnight2", 2);
  Open(paths::kFarmScene);
  Click(Tile("FireKnight"));
  // One full stage lights the hero tile's star 0 only; stage 2 adds nothing there, although its
  // own tile below shows its two stars.
  EXPECT_TRUE(d.IsVisible(paths::HeroTileStar("FireKnight", 0)));
  EXPECT_FALSE(d.IsVisible(paths::HeroTileStar("FireKnight", 1)));
  EXPECT_EQ(StageCaptions(), (std::vector<std::string>{"FireKnight 1", "FireKnight 2", "FireKnight 3"}));
  EXPECT_TRUE(d.IsVisible(paths::StageTileStar(2, 1)));
  EXPECT_FALSE(d.IsVisible(paths::StageTileStar(2, 2)));
  // Two stars on stage 2 are enough to open stage 3: opening needs no full count.
  EXPECT_TRUE(d.IsInteractable(paths::StageTile(3)));
}

TEST_F(SideModesScreenTest, AnotherHerosPressReplacesTheStagesAndLaterStagesWaitForAStar) {
  Own("FireKnight");
  Own("WaterMage");
  Open(paths::kFarmScene);
  Click(Tile("FireKnight"));
  Click(Tile("WaterMage"));
  // Three captions, not six: the second hero's stages take the place of the first's.
  EXPECT_EQ(StageCaptions(), (std::vector<std::string>{"WaterMage 1", "WaterMage 2", "WaterMage 3"}));
  EXPECT_TRUE(d.IsInteractable(paths::StageTile(1)));
  // WaterMage has no stars, so only her first stage is open.
  EXPECT_FALSE(d.IsInteractable(paths::StageTile(2)));
  EXPECT_FALSE(d.IsInteractable(paths::StageTile(3)));
}

TEST_F(SideModesScreenTest, EntriesAndClearsReadWhatAVictoryTook) {
  Own("FireKnight");
  p().starShardEntries = 10;
  Open(paths::kFarmScene);
  EXPECT_EQ(d.ReadText(paths::kShardEntries), "Star Shard Entries: 10/10");
  EXPECT_EQ(d.ReadText(paths::HeroTileClears("FireKnight")), "0/2");
  // A victory takes one entry (10 to 9) and adds one clear to the hero (0 to 1). The clears key
  // has no stage number, so all stages of a hero share the limit of two.
  battle_result::TakeVictoryCost(p(), "starShard", "starShardFireKnight", 1);
  // Opened again so that both captions are read from the changed player.
  Open(paths::kFarmScene);
  EXPECT_EQ(d.ReadText(paths::kShardEntries), "Star Shard Entries: 9/10");
  EXPECT_EQ(d.ReadText(paths::HeroTileClears("FireKnight")), "1/2");
  // The other hero's clears are untouched, while the entries are shared by all heroes.
  EXPECT_EQ(d.ReadText(paths::HeroTileClears("WaterMage")), "0/2");
}

TEST_F(SideModesScreenTest, AStageClickBuildsTheStageFromTheHerosElement) {
  Own("WaterMage");
  Open(paths::kFarmScene);
  Click(Tile("WaterMage"));
  Click(paths::StageTile(1));
  // The element comes from the pressed hero and decides the enemies: Water brings WaterDemonClub
  // first.
  EXPECT_EQ(Carrier().elementType, ElementType::Water);
  EXPECT_EQ(Carrier().stageType, "starShard");
  EXPECT_EQ(Carrier().eventName, "WaterMage");
  ASSERT_FALSE(Carrier().EnemyCards.empty());
  EXPECT_EQ(Carrier().EnemyCards[0]->cardName, "WaterDemonClub");
  ASSERT_EQ(Carrier().Rewards.size(), 1u);
  EXPECT_EQ(d.ReadText(select_paths::kDetailsTitle), "Unknown Stage: 1");
  EXPECT_FALSE(d.IsInteractable(select_paths::kDetailsAutoRepeat));
}

TEST_F(SideModesScreenTest, AHeroWithoutAnElementGetsNoStage) {
  Own("FireKnight");
  Open(paths::kFarmScene);
  Click(Tile("FireKnight"));
  // A normal stage is built first so that the carrier holds enemies; the empty list at the end
  // then shows that the old stage was cleared and not kept.
  Click(paths::StageTile(1));
  ASSERT_FALSE(Carrier().EnemyCards.empty());
  Click(select_paths::kDetailsClose);
  // A hero whose template is gone has no element, and no star shard stage is made for that.
  p().CharacterCards.push_back(std::make_shared<CharacterCardInstance>());
  p().CharacterCards.back()->cardName = "Nobody";
  // The name isn't among the heroes the farm lists by itself, so the tiles are generated directly
  // for it.
  StarShardManager::Instance->GenerateCharactersInList({"Nobody"});
  d.Settle();
  Click(Tile("Nobody"));
  Click(paths::StageTile(1));
  EXPECT_EQ(Carrier().elementType, ElementType::None);
  EXPECT_TRUE(Carrier().EnemyCards.empty());
}

TEST_F(SideModesScreenTest, TheStartRefusesNoEntriesFirstThenAHeroClearedTwice) {
  Own("FireKnight");
  Own("WaterMage");
  // Both reasons to refuse hold at once, no entries and two clears, so the first popup shows which
  // is checked first.
  p().starShardEntries = 0;
  PlayerScript::AddStarShardClears("starShardFireKnight", 2);
  Open(paths::kFarmScene);
  EXPECT_EQ(d.ReadText(paths::HeroTileClears("FireKnight")), "2/2");
  Click(Tile("FireKnight"));
  Click(paths::StageTile(1));
  Click(select_paths::kDetailsStart);
  EXPECT_EQ(d.ReadText(game_manager_paths::kBasicPopupTitle), "Not enough Star Shard Entries");
  // The popup is closed before the same start button is pressed again.
  Click(game_manager_paths::kBasicPopupOk);
  // With entries back, the two clears are the only reason left to refuse.
  p().starShardEntries = 4;
  Click(select_paths::kDetailsStart);
  EXPECT_EQ(d.ReadText(game_manager_paths::kBasicPopupTitle), "Hero Stage cleared 2 times");
  Click(game_manager_paths::kBasicPopupOk);
  EXPECT_EQ(Scene(), paths::kFarmScene);
  // Another hero can still be entered, and its battle leads back to the farm.
  Click(select_paths::kDetailsClose);
  // The clear limit is counted per hero: WaterMage has none, so the same 4 entries let her battle
  // start.
  Click(Tile("WaterMage"));
  Click(paths::StageTile(1));
  Click(select_paths::kDetailsStart);
  EXPECT_EQ(Scene(), kBattleScene);
  // The way back uses the start scene that the carrier recorded on the farm.
  EXPECT_EQ(battle_result::ExitScene("starShard", true, 1, Carrier().sceneStartName), paths::kFarmScene);
}

// ---- the way in and out ----

TEST_F(SideModesScreenTest, TheChapterSelectLeadsToEachModeOnceItsStageIsStarredAndBackComesBack) {
  // One star in each of these two slots is enough to open the mode buttons.
  p().stageStarsList[20] = 1;
  p().stageStarsList[30] = 1;
  struct Mode {
    const char* button;
    const char* scene;
  };
  for (const Mode& m : {Mode{select_paths::kMagicMineButton, paths::kMineScene},
                        Mode{select_paths::kStarShardButton, paths::kFarmScene}}) {
    SCOPED_TRACE(m.scene);
    // Each round starts from a freshly loaded chapter select, so the second mode doesn't depend on
    // how the first one ended.
    Open(select_paths::kSelectScene);
    Click(m.button);
    EXPECT_EQ(Scene(), m.scene);
    // Both modes use the same path for their back button, so one click serves either scene.
    Click(paths::kBack);
    EXPECT_EQ(Scene(), select_paths::kSelectScene);
  }
}

}  // namespace
