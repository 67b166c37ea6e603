// The chapter select and the story map headless: unlocks, node looks, the details popup and its start checks.
#include <gtest/gtest.h>

#include "battle/battle_info_script.h"
#include "battle/enemy_card_instance.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "content/reward_item.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "support/temp_dir.h"

namespace {

namespace paths = stage_select_paths;

// Drives the real chapter select, story map and tower scenes through clicks and reads back what
// they show. Tests set the player's stars, cleared stage and stamina before loading a scene, and
// load it again after a change that the scene should pick up.
class StageSelectScreenTest : public player_testing::PlayerFixture {
 protected:
  // The world is reset before anything is registered, so each test starts without objects or
  // scenes of an earlier one.
  void SetUp() override {
    engine::World::Reset();
    auto& world = engine::World::Get();
    world.RegisterScene(paths::kSelectScene, BuildSelectBattleTypeScene);
    world.RegisterScene(paths::kMapScene, BuildStoryChapterScene);
    world.RegisterScene(paths::kTowerScene, BuildBattleTowerScene);
    // These are places a click can lead to. They are built empty because the tests ask just for
    // the name of the active scene.
    for (const char* name : {"BattleStoryScene", "FormationScene", "LobbyScene"}) world.RegisterScene(name, [] {});
    // The same 71 slots as a full star list, indexed by stage number, so tests can write
    // stageStarsList[10] straight away.
    p().stageStarsList.assign(71, 0);
    p().tutorialFinished = true;
    p().stamina = 20;
    assets_.Write("EnemyCards/Goblin.json", R"({"stars": 2, "attackPerLevel": 10, "healthPerLevel": 100})");
    engine::Resources::SetAssetRoot(assets_.path());
  }
  // The world and the asset root are global. Clearing both keeps the next test from finding this
  // one's objects or a path into its temporary directory.
  void TearDown() override {
    engine::World::Reset();
    engine::Resources::SetAssetRoot({});
  }
  // A failed click ends this helper but not the calling test. It does not settle the scene either,
  // so callers do that themselves where a change needs frames to show.
  void Click(const std::string& path) { ASSERT_TRUE(d.Click(path)) << path; }
  // Goes the player's way through the chapter select, which creates the carrier that tells the map
  // which chapter was chosen. Chapter k has to be unlocked beforehand: for chapter 2 that means a
  // star on stage 10 before this call.
  void OpenChapter(int k) {
    ASSERT_TRUE(d.Load(paths::kSelectScene));
    d.Settle();
    Click(paths::ChapterButton(k));
    d.Settle();
    ASSERT_EQ(engine::World::Get().activeSceneName(), paths::kMapScene);
  }
  engine::Driver d;
  testing_support::TempDir assets_;
};

TEST_F(StageSelectScreenTest, TheStarsOfStageTenOpenChapterTwoAndTheArena) {
  p().arenaTickets = 7;
  ASSERT_TRUE(d.Load(paths::kSelectScene));
  d.Settle();
  EXPECT_FALSE(d.IsInteractable(paths::ChapterButton(2)));
  EXPECT_FALSE(d.IsInteractable(paths::kArenaButton));
  // Slot 10 is stage 10. The scene is then loaded afresh, and the same two buttons that were
  // closed above have to be open.
  p().stageStarsList[10] = 1;
  ASSERT_TRUE(d.Load(paths::kSelectScene));
  d.Settle();
  EXPECT_TRUE(d.IsInteractable(paths::ChapterButton(2)));
  EXPECT_TRUE(d.IsInteractable(paths::kArenaButton));
  // Once the arena is open, its requirement line shows the tickets held, here the 7 set at the
  // start.
  EXPECT_EQ(d.ReadText(paths::kArenaRequirement), "7/10");
  EXPECT_FALSE(d.IsInteractable(paths::ChapterButton(5)));
}

TEST_F(StageSelectScreenTest, NodesShowTheirStarsAndOnlyReachableOnesReact) {
  p().highestClearedStage = 12;
  // Two separate inputs are at work: the star on stage 10 opens the chapter, while the highest
  // cleared stage decides which of its nodes react. With 12 cleared, node 13 is the last one that
  // does.
  p().stageStarsList[10] = 1;
  p().stageStarsList[11] = 2;
  OpenChapter(2);
  EXPECT_TRUE(d.IsVisible(paths::ChapterObject(2)));
  EXPECT_FALSE(d.IsVisible(paths::ChapterObject(1)));
  EXPECT_EQ(d.ReadText(paths::kChapterName), "Chapter 2");
  // Star marks count from 0, so the two stars of stage 11 light marks 0 and 1 and leave mark 2
  // hidden.
  EXPECT_TRUE(d.IsVisible(paths::StoryNodeStar(11, 1)));
  EXPECT_FALSE(d.IsVisible(paths::StoryNodeStar(11, 2)));
  EXPECT_TRUE(d.IsInteractable(paths::StoryNodeButton(11)));
  EXPECT_TRUE(d.IsInteractable(paths::StoryNodeButton(13)));
  EXPECT_FALSE(d.IsInteractable(paths::StoryNodeButton(14)));
  // Stage 14's XP side stage waits for a star on stage 14.
  EXPECT_FALSE(d.IsInteractable(paths::XPStageButton(14)));
}

// Enemies of one name collapse into a single row, but rewards keep a row each even when item and
// count are equal, because they can still differ in their other values.
TEST_F(StageSelectScreenTest, DetailsMergeEnemiesByNameButNotRewards) {
  OpenChapter(1);
  Click(paths::StoryNodeButton(1));
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(d.ReadText(paths::kDetailsTitle), "Story Stage: 1");
  // Refill from a hand-made stage: three of one enemy, two equal rewards.
  carrier->EnemyCards.clear();
  // The levels are 4, 5 and 6, so the one row that remains shows which card it was made from: the
  // first, at level 4.
  for (int i = 0; i < 3; ++i)
    carrier->EnemyCards.push_back(std::make_shared<EnemyCardInstance>("Goblin", 4 + i, 2, 10, 100, 1.0f));
  auto gold = std::make_shared<RewardItem>("Gold", nullptr, "");
  carrier->Rewards = {std::make_shared<RewardItemInstance>(gold, 2500, 100, ""),
                      std::make_shared<RewardItemInstance>(gold, 2500, 20, "")};
  // Redraws the popup from the carrier's lists as they stand now, without another click on the
  // node.
  BattleMenuManagerScript::Instance->UpdateAndShowStageDetails("");
  d.Settle();
  const auto& enemies = d.Find(paths::kDetailsEnemies)->children();
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->GetComponent<StageEnemyInfoScript>()->level->text, "Lv. 4");
  const auto& rewards = d.Find(paths::kDetailsRewards)->children();
  ASSERT_EQ(rewards.size(), 2u);
  // The row's path is put together from its actual name, so the test does not depend on how the
  // scene names its rows.
  EXPECT_EQ(d.ReadText(std::string(paths::kDetailsRewards) + "/" + rewards[1]->name() + "/Count"), "2500");
  // The auto-repeat button waits for three stars.
  EXPECT_FALSE(d.IsInteractable(paths::kDetailsAutoRepeat));
}

// The outer rectangle comes first. Shared edges count as inside, so a row that exactly fills its
// panel passes.
bool Inside(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// A stage of five distinct enemies shows all five inside the popup, and the lock of the auto-repeat button stands
// beside the button's label.
TEST_F(StageSelectScreenTest, FiveEnemiesFitTheDetailsAndTheRepeatLockLeavesItsLabelFree) {
  // The goblin's file is already written by the fixture, so the other four are enough for five
  // distinct names.
  for (const char* name : {"Orc", "Troll", "Wolf", "Bat"})
    assets_.Write(std::string("EnemyCards/") + name + ".json", R"({"stars": 2, "attackPerLevel": 10, "healthPerLevel": 100})");
  OpenChapter(1);
  Click(paths::StoryNodeButton(1));
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  ASSERT_NE(carrier, nullptr);
  carrier->EnemyCards.clear();
  for (const char* name : {"Goblin", "Orc", "Troll", "Wolf", "Bat"})
    carrier->EnemyCards.push_back(std::make_shared<EnemyCardInstance>(name, 4, 2, 10, 100, 1.0f));
  BattleMenuManagerScript::Instance->UpdateAndShowStageDetails("");
  d.Settle();
  // World rectangles are read from here on, so the layouts have to be brought up to date with the
  // new rows first.
  engine::UpdateLayouts();
  const engine::Rect panel = d.Find(std::string(paths::kDetails) + "/Panel")->WorldRect();
  const auto& enemies = d.Find(paths::kDetailsEnemies)->children();
  ASSERT_EQ(enemies.size(), 5u);
  for (const auto& row : enemies) EXPECT_TRUE(Inside(panel, row->WorldRect())) << row->name();

  // Stage 1 has no stars in this test, which is what keeps the lock on screen to be measured.
  ASSERT_TRUE(d.IsVisible(paths::kDetailsAutoRepeatLock));
  const engine::GameObject* label = d.Find(std::string(paths::kDetailsAutoRepeat) + "/Text");
  const auto* text = label->GetComponent<engine::Text>();
  const engine::Rect box = label->WorldRect();
  const engine::Vec2 ink = text->PreferredSize();
  // Rebuilds where centred text falls inside its label: in a box 100 wide, ink 60 wide begins 20
  // from the left edge. Ink wider than the box would begin before it and fail the check below.
  const engine::Rect glyphs{box.x + (box.w - ink.x) / 2, box.y + (box.h - ink.y) / 2, ink.x, ink.y};
  // Beside the label's whole box, whatever the font makes of its glyphs, and the glyphs inside the button.
  const engine::Rect both = engine::Intersect(box, d.Find(paths::kDetailsAutoRepeatLock)->WorldRect());
  // There is an overlap only if the shared area has both width and height, so a lock that just
  // touches the label's edge passes.
  EXPECT_FALSE(both.w > 0 && both.h > 0) << "the lock lies on \"" << text->text << "\"";
  EXPECT_TRUE(Inside(box, glyphs));
  EXPECT_TRUE(Inside(d.Find(paths::kDetailsAutoRepeat)->WorldRect(), box));
}

// What the auto-repeat button shows: the grey button picture and the lock mark while locked, the green picture
// without the mark once unlocked; the mark is the lock picture every other lock shows.
struct RepeatLook {
  bool pressable, lockShown;
  std::string picture;
  // True only while the image's tint is plain white, so a picture dimmed or coloured by tint does
  // not match.
  bool pictureDrawn;
  // Compares the four fields at once, so a single expectation covers the whole look of the button.
  bool operator==(const RepeatLook&) const = default;
};
// Lets a failed comparison print the two looks in words. It has to stay in the struct's namespace
// for the test library to find it.
std::ostream& operator<<(std::ostream& os, const RepeatLook& l) {
  return os << (l.pressable ? "pressable" : "locked") << (l.lockShown ? " with mark " : " no mark ") << l.picture
            << (l.pictureDrawn ? " drawn" : " not drawn");
}
// Takes a snapshot of the button as it is now. The popup must have been filled already, otherwise
// the look is that of an earlier stage.
RepeatLook LookOfRepeat(const engine::Driver& d) {
  const auto* image = d.Find(paths::kDetailsAutoRepeat)->GetComponent<engine::Image>();
  return {d.IsInteractable(paths::kDetailsAutoRepeat), d.IsVisible(paths::kDetailsAutoRepeatLock),
          image->SpritePath(), image->color == engine::kWhite};
}
// The tint is white here too: the locked grey comes from a different picture and not from
// colouring the green one.
const RepeatLook kRepeatLocked{false, true, "buttons/Gray", true};
const RepeatLook kRepeatUnlocked{true, false, "buttons/Green", true};

// The pictures the button and its lock mark take (only found, never drawn, headless).
void WithButtonPictures(testing_support::TempDir& assets) {
  // The files hold a plain word instead of image data. What counts is the place: "buttons/Gray" is
  // found as sprites/buttons/Gray.png under the asset root.
  for (const char* picture : {"buttons/Gray", "buttons/Green", "buttons/Blue", "icons/Lock"})
    assets.Write(std::string("sprites/") + picture + ".png", "picture");
  engine::Resources::SetAssetRoot(assets.path());
}

TEST_F(StageSelectScreenTest, TheAutoRepeatButtonIsGreyWhileLockedAndGreenOnceUnlocked) {
  // With three stages cleared, nodes 1 and 2 can both be clicked, so their stars alone make the
  // difference between the two looks.
  p().highestClearedStage = 3;
  p().stageStarsList[1] = 3;
  p().stageStarsList[2] = 2;
  WithButtonPictures(assets_);
  OpenChapter(1);
  struct Case {
    int stage;
    RepeatLook look;
  };
  // Locked, unlocked and locked again on the same popup: the look has to be set in both directions
  // each time, since a green picture left over from stage 1 would show up in the third case.
  for (const Case& c : {Case{2, kRepeatLocked}, Case{1, kRepeatUnlocked}, Case{2, kRepeatLocked}}) {
    SCOPED_TRACE(c.stage);
    Click(paths::StoryNodeButton(c.stage));
    d.Settle();
    EXPECT_EQ(LookOfRepeat(d), c.look);
    // The popup is closed before the next round so that the map's nodes can be clicked again.
    Click(paths::kDetailsClose);
    d.Settle();
  }
  EXPECT_EQ(d.Find(paths::kDetailsAutoRepeatLock)->GetComponent<engine::Image>()->SpritePath(), "icons/Lock");
}

// Tower floors never repeat: the button is locked from the scene's start and cannot be pressed.
TEST_F(StageSelectScreenTest, TheTowersAutoRepeatButtonIsLockedFromTheStart) {
  p().currentTowerStage = 5;
  WithButtonPictures(assets_);
  ASSERT_TRUE(d.Load(paths::kSelectScene));  // the navigation service, there before the tower as in play
  ASSERT_TRUE(d.Load(paths::kTowerScene));
  d.Settle();
  Click(paths::TowerFloorButton(5));
  d.Settle();
  EXPECT_EQ(LookOfRepeat(d), kRepeatLocked);
  // The driver is called directly because the refusal is the expected outcome, and its error text
  // tells a locked button from a missing one.
  EXPECT_EQ(d.Click(paths::kDetailsAutoRepeat).error, "not interactable");
  EXPECT_FALSE(d.IsVisible(game_manager_paths::kAmountPopup));
}

// Chapter maps whose nodes run past the map say so with a scroll bar whose thumb follows the view; the focus
// marker of a clicked node shows whole inside the map, at the first node and at one scrolled to the edge.
TEST_F(StageSelectScreenTest, TheMapShowsThatItScrollsAndItsFocusMarkerWhole) {
  p().highestClearedStage = 20;
  p().stageStarsList[10] = 1;
  OpenChapter(2);
  // The thumb follows the view as time passes, so a moment has to go by before its place is read,
  // here and after the scroll below.
  d.Wait(0.05);
  const std::string bar = paths::ChapterScrollBar(2), thumb = bar + "/Thumb";
  ASSERT_TRUE(d.IsVisible(bar));
  auto* view = d.Find(paths::ChapterObject(2))->GetComponent<engine::ScrollView>();
  EXPECT_EQ(d.Find(thumb)->rect.x, 0);
  EXPECT_LT(d.Find(thumb)->rect.w, d.Find(bar)->rect.w);
  // Position 1 is the right end. The thumb's x is relative to the bar, so for a thumb 80 wide on a
  // bar 200 wide it has to be 120.
  view->SetHorizontalNormalizedPosition(1);
  d.Wait(0.05);
  EXPECT_FLOAT_EQ(d.Find(thumb)->rect.x + d.Find(thumb)->rect.w, d.Find(bar)->rect.w);

  // Clicks a node, checks the marker against the visible part of the map and closes the details,
  // leaving the map free for the next call.
  auto markerWhole = [&](int stage) {
    Click(paths::StoryNodeButton(stage));
    engine::UpdateLayouts();
    const engine::GameObject* marker = BattleMenuManagerScript::Instance->focusObject.get();
    EXPECT_TRUE(marker && marker->activeInHierarchy()) << stage;
    // The expectation above does not stop the test, so this return keeps a missing marker from
    // being dereferenced.
    if (!marker) return;
    const engine::Rect map = d.Find(paths::ChapterObject(2) + "/Viewport")->WorldRect();
    EXPECT_TRUE(Inside(map, marker->WorldRect())) << stage;
    Click(paths::kDetailsClose);
  };
  // Back to the left end, where the first node of the chapter is in view.
  view->SetHorizontalNormalizedPosition(0);
  markerWhole(11);
  // The click stores stage 16 in the carrier, which outlives the reload. The view pointer does
  // not: it belongs to the map that is replaced, so it must not be used after this.
  Click(paths::StoryNodeButton(16));
  ASSERT_TRUE(d.Load(paths::kMapScene));  // scrolled to the carrier's stage, at the map's edge
  d.Settle();
  markerWhole(16);
}

TEST_F(StageSelectScreenTest, AnEnemyRowOpensTheEnemyStatsPopup) {
  OpenChapter(1);
  Click(paths::StoryNodeButton(1));
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  ASSERT_NE(carrier, nullptr);
  // The popup has to repeat the values of this very card: level 7 and health 900.
  carrier->EnemyCards = {std::make_shared<EnemyCardInstance>("Goblin", 7, 2, 30, 900, 1.0f)};
  BattleMenuManagerScript::Instance->UpdateAndShowStageDetails("");
  d.Settle();
  const auto& enemies = d.Find(paths::kDetailsEnemies)->children();
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_FALSE(d.IsVisible(stats_popups::kEnemyPopup));
  Click(std::string(paths::kDetailsEnemies) + "/" + enemies[0]->name());
  ASSERT_TRUE(d.IsVisible(stats_popups::kEnemyPopup));
  EXPECT_EQ(d.ReadText(stats_popups::kEnemyName), "Goblin");
  EXPECT_EQ(d.ReadText(stats_popups::kEnemyLevel), "Lv. 7");
  EXPECT_EQ(d.ReadText(stats_popups::kEnemyHealth), "900");
  // The stats popup lies over the details, and closing it must take away that one layer and leave
  // the details open.
  Click(stats_popups::kEnemyClose);
  EXPECT_FALSE(d.IsVisible(stats_popups::kEnemyPopup));
  EXPECT_TRUE(d.IsVisible(paths::kDetails));
}

TEST_F(StageSelectScreenTest, ClosingTheDetailsFreesTheMapAndAnotherNodeOpensThemAgain) {
  p().highestClearedStage = 5;
  OpenChapter(1);
  Click(paths::StoryNodeButton(2));
  Click(paths::kDetailsClose);
  d.Settle();
  EXPECT_FALSE(d.IsVisible(paths::kDetails));
  // The second click reaches its node only if the closed popup no longer covers the map, and the
  // title then shows that the details were filled anew.
  Click(paths::StoryNodeButton(3));
  d.Settle();
  EXPECT_TRUE(d.IsVisible(paths::kDetailsTitle));
  EXPECT_EQ(d.ReadText(paths::kDetailsTitle), "Story Stage: 3");
}

TEST_F(StageSelectScreenTest, AnEmptyPartyOpensTheFormationAndTheDetailsComeBack) {
  p().highestClearedStage = 5;
  OpenChapter(1);
  Click(paths::StoryNodeButton(3));
  // The party is empty, so the start leads to the formation instead of a battle.
  Click(paths::kDetailsStart);
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "FormationScene");
  // Stands for coming back from the formation. The chosen stage survives in the carrier, and the
  // new map opens its details without a click.
  ASSERT_TRUE(d.Load(paths::kMapScene));
  d.Settle();
  EXPECT_TRUE(d.IsVisible(paths::kDetails));
  EXPECT_EQ(d.ReadText(paths::kDetailsTitle), "Story Stage: 3");
}

TEST_F(StageSelectScreenTest, StaminaFiveRefusesAndSixStarts) {
  // The card has no character behind it. Here it matters only that the party is not empty, so the
  // start gets as far as the stamina check.
  p().PartyCards.push_back(std::make_shared<CharacterCardInstance>(nullptr));
  p().stamina = 5;
  OpenChapter(1);
  Click(paths::StoryNodeButton(1));
  Click(paths::kDetailsStart);
  EXPECT_EQ(d.ReadText(game_manager_paths::kInsufficientTitle), "Not Enough Stamina");
  Click(game_manager_paths::kInsufficientClose);
  // Stamina is raised while the details are still open, which shows that it is read at the press
  // and not when the popup was filled.
  p().stamina = 6;
  Click(paths::kDetailsStart);
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "BattleStoryScene");
}

TEST_F(StageSelectScreenTest, TheMapScrollsToAStageInTheSecondHalfOfItsChapter) {
  p().highestClearedStage = 20;
  p().stageStarsList[10] = 1;
  OpenChapter(2);
  auto* view = d.Find(paths::ChapterObject(2))->GetComponent<engine::ScrollView>();
  // Chapter 2 runs from 11 to 20, so 15 is the last stage of its first half and 16 the first that
  // makes the map scroll.
  Click(paths::StoryNodeButton(15));
  ASSERT_TRUE(d.Load(paths::kMapScene));
  d.Settle();
  // Each load builds a new map, so the view has to be looked up again before it is read.
  view = d.Find(paths::ChapterObject(2))->GetComponent<engine::ScrollView>();
  EXPECT_EQ(view->contentPosition().x, 0);
  Click(paths::StoryNodeButton(16));
  ASSERT_TRUE(d.Load(paths::kMapScene));
  d.Settle();
  view = d.Find(paths::ChapterObject(2))->GetComponent<engine::ScrollView>();
  // Scrolling to the right moves the content to the left, hence a negative x.
  EXPECT_LT(view->contentPosition().x, 0);
}

TEST_F(StageSelectScreenTest, TheTowerShowsItsFloorsWhateverChapterIsSelectedAndOnlyTheCurrentFloorStarts) {
  p().currentTowerStage = 5;
  for (int chapter : {0, 3}) {
    SCOPED_TRACE(chapter);
    ASSERT_TRUE(d.Load(paths::kSelectScene));  // makes the carrier
    // The story map goes by this value. The tower must show its floors both with no chapter chosen
    // and with one left over from an earlier visit.
    BattleInfoScript::Instance->selectedStoryChapter = chapter;
    ASSERT_TRUE(d.Load(paths::kTowerScene));
    d.Settle();
    EXPECT_TRUE(d.IsVisible(paths::kTowerFloors));
    // Unlike a finished story node, a finished floor no longer reacts.
    EXPECT_FALSE(d.IsInteractable(paths::TowerFloorButton(4)));
    EXPECT_TRUE(d.IsInteractable(paths::TowerFloorButton(5)));
    EXPECT_FALSE(d.IsInteractable(paths::TowerFloorButton(6)));
  }
  // Offline the countdown would run from a stopped clock: the placeholder stays.
  EXPECT_EQ(d.ReadText(paths::kTowerResetText), "Battle Tower resets monthly");
  Click(paths::TowerFloorButton(5));
  EXPECT_EQ(d.ReadText(paths::kDetailsTitle), "Battle Tower Stage: 5");
}

TEST_F(StageSelectScreenTest, TheTowerScrollsToTheCurrentFloor) {
  // Floor 40 lies far enough along that the content must have moved left from its starting x of 0.
  p().currentTowerStage = 40;
  ASSERT_TRUE(d.Load(paths::kTowerScene));
  d.Settle();
  EXPECT_LT(d.Find(paths::kTowerFloors)->GetComponent<engine::ScrollView>()->contentPosition().x, 0);
}

TEST_F(StageSelectScreenTest, MagicMineWithoutEntriesOffersATicketAndUsingItStartsTheBattle) {
  assets_.Write("ConsumableItems/MagicMineTicket.json", R"({"itemName": "MagicMineTicket", "rarity": "Epic"})");
  p().PartyCards.push_back(std::make_shared<CharacterCardInstance>(nullptr));
  OpenChapter(1);
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  // The chapter map opens story stages, so the type is written into the carrier by hand and the
  // start method is called directly.
  carrier->stageType = "magicmine";
  // A repeat count left over from before has to be cleared by the start, even when that start is
  // then refused.
  carrier->autoRepeatTimes = 3;
  BattleMenuManagerScript::Instance->StartMagicMineBattleClicked();
  EXPECT_EQ(carrier->autoRepeatTimes, 0);
  EXPECT_EQ(d.ReadText(game_manager_paths::kInsufficientTitle), "Not Enough Magic Mine Entries");
  Click(game_manager_paths::kInsufficientClose);
  PlayerScript::AddConsumableItem("MagicMineTicket", 1, "");
  ASSERT_EQ(PlayerScript::GetConsumableCount("MagicMineTicket"), 1);
  // With a ticket in hand the same press no longer refuses: it asks first and names the number
  // owned. Confirming trades the ticket for one entry and goes on to the battle.
  BattleMenuManagerScript::Instance->StartMagicMineBattleClicked();
  EXPECT_NE(d.ReadText(game_manager_paths::kGoToPopupInfo).find("(currently owned: 1)"), std::string::npos);
  Click(game_manager_paths::kGoToPopupConfirm);
  d.Settle();
  // The entry is still there after the battle scene has opened, so starting does not spend it.
  EXPECT_EQ(p().magicMineEntries, 1);
  EXPECT_EQ(PlayerScript::GetConsumableCount("MagicMineTicket"), 0);
  EXPECT_EQ(engine::World::Get().activeSceneName(), "BattleStoryScene");
}

TEST_F(StageSelectScreenTest, StarShardRefusalsNameEntriesBeforeTheHerosClears) {
  p().PartyCards.push_back(std::make_shared<CharacterCardInstance>(nullptr));
  OpenChapter(1);
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  carrier->stageType = "starShard";
  carrier->eventName = "Knight";
  // The name is asked for after the carrier has its hero, so that the two clears are filed where
  // the start check looks for them.
  PlayerScript::AddStarShardClears(BattleInfoScript::GetStarShardClearName(), 2);
  BattleMenuManagerScript::Instance->StartStarShardBattleClicked();
  EXPECT_EQ(d.ReadText(game_manager_paths::kBasicPopupTitle), "Not enough Star Shard Entries");
  // With entries available the first refusal falls away, and the one about the clears, hidden
  // behind it until now, comes through.
  p().starShardEntries = 4;
  BattleMenuManagerScript::Instance->StartStarShardBattleClicked();
  EXPECT_EQ(d.ReadText(game_manager_paths::kBasicPopupTitle), "Hero Stage cleared 2 times");
}

// The scene name is chosen from the chapter's label alone, so no world is needed. A label without
// a scene of its own, such as chapter 5, gives an empty name.
TEST(StoryManagerRule, ChapterNamesOpenTheirScenes) {
  EXPECT_EQ(StoryManager::SceneForClick("Chapter 1"), "1stChapterScene");
  EXPECT_EQ(StoryManager::SceneForClick("Chapter 4"), "4thChapterScene");
  EXPECT_EQ(StoryManager::SceneForClick("Chapter 5"), "");
  EXPECT_EQ(StoryManager::SceneForClick(""), "");
}

}  // namespace
