// The tutorial's chain headless: the lobbies and their guide, the chapter scenes with only the due node, the start
// button's stamina, finish and skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_info_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/player_data.h"
#include "core/player_fixture.h"
#include "core/save_system.h"
#include "economy/inbox_item.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "tutorial_hands.h"
#include "tutorial_log_capture.h"

namespace {

namespace paths = tutorial_paths;

// The popups shown now, bottom first (the last is the one the player faces).
std::vector<const engine::GameObject*> ShownPopups() {
  // A parent is added before its children and the roots come in drawing order, so the list runs
  // from bottom to top and back() is the topmost popup.
  std::vector<const engine::GameObject*> shown;
  // The lambda receives itself as an argument because it cannot call itself by name.
  auto walk = [&shown](auto&& self, const engine::GameObject* g) -> void {
    // Stops at the whole branch: nothing below an inactive object is on screen, and an object
    // waiting to be destroyed is as good as gone.
    if (!g->activeSelf() || g->pendingDestroy()) return;
    if (g->GetComponent<engine::PopupRoot>() && engine::IsVisible(g)) shown.push_back(g);
    for (const auto& child : g->children()) self(self, child.get());
  };
  for (const engine::GameObject* root : engine::RootsInDrawOrder()) walk(walk, root);
  return shown;
}

// The inner rectangle comes first here, and touching edges count as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Runs the tutorial's real lobbies, chapter select and chapter scenes on a new account. The
// tutorial level on the player decides which step is due, so tests set it before opening a scene.
class TutorialFlowTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    engine::World::Reset();
    auto& world = engine::World::Get();
    for (const char* scene : tutorial_scenes::kScenes)
      world.RegisterScene(scene, [scene] { tutorial_scenes::Build(scene); });
    // The battles, the summon and the ends are other tests' business: here they only need to open.
    for (const char* scene : {"Tutorial5BattleScene", "Tutorial7BattleScene", "Tutorial9BattleScene",
                              "Tutorial11Summon", "FormationScene", "LobbyScene"})
      world.RegisterScene(scene, [] {});
    // The new account supplies the starting numbers that later checks count from: 105 stamina, 150
    // diamonds and a party of five heroes.
    p().SetUpNewAccount();
    p().playerName = "Ada";
    p().ScuffedWarningAccepted = p().EulaAccepted = true;
  }
  void TearDown() override { engine::World::Reset(); }

  void Open(const char* scene) {
    ASSERT_TRUE(d.Load(scene)) << scene;
    d.Settle();
  }
  // Settles after the press, so the scene or popup it leads to can be read on the next line.
  void Click(const std::string& path) {
    ASSERT_TRUE(d.Click(path)) << path;
    d.Settle();
  }
  std::string Scene() const { return engine::World::Get().activeSceneName(); }
  // Reads the save back instead of the live player, so it proves what was really written. The
  // result can be null when there is no save, which is why tests check it before use.
  static std::shared_ptr<PlayerData> Saved() { return SaveSystem::LoadPlayer().data; }

  engine::Driver d;
};

// A guide's "Got it" stands at the right beside "Skip tutorial", and alone (the last lobby offers no skip) in the
// middle, as every lone button of a popup does.
TEST_F(TutorialFlowTest, AGuidesGotItStandsBesideTheSkipOrAloneInTheMiddle) {
  struct Case {
    const char* lobby;
    int level;
    bool skip;
    bool welcome;  // the guide waits behind the welcome's Proceed
  } const cases[] = {{tutorial::kLobby0, 0, true, true}, {tutorial::kLobby2, 2, true, false},
                     {tutorial::kLobby10, 10, true, false}, {tutorial::kLobby12, 12, false, false}};
  // Horizontal middle of an object in world coordinates, so that a button and its panel can be
  // compared directly.
  auto centre = [this](const char* path) {
    const engine::Rect r = d.Find(path)->WorldRect();
    return r.x + r.w / 2;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobby);
    p().tutorialLevel = c.level;
    Open(c.lobby);
    // The first lobby shows its welcome before the guide, so that has to be dismissed before the
    // guide's buttons are measured.
    if (c.welcome) Click(paths::kStartProceed);
    ASSERT_TRUE(d.Exists(paths::kGuideClose));
    EXPECT_EQ(d.ReadText(std::string(paths::kGuideClose) + "/Text"), "Got it");
    EXPECT_EQ(d.IsVisible(paths::kGuideSkip), c.skip);
    const engine::Rect panel = d.Find(paths::kGuidePanel)->WorldRect();
    const engine::Rect close = d.Find(paths::kGuideClose)->WorldRect();
    if (c.skip) {
      const engine::Rect skip = d.Find(paths::kGuideSkip)->WorldRect();
      EXPECT_LT(skip.x + skip.w, close.x);
      // The pair is balanced when both outer margins are equal: in a panel from 0 to 400, a skip
      // button starting at 20 needs the other to end at 380.
      EXPECT_FLOAT_EQ(skip.x - panel.x, panel.x + panel.w - (close.x + close.w));
    } else {
      EXPECT_FLOAT_EQ(centre(paths::kGuideClose), centre(paths::kGuidePanel));
    }
  }
}

// Follows the first lobby in its fixed order: the welcome, then the guide, then the hand, then the
// party button. The hand must stay hidden until the guide is closed.
TEST_F(TutorialFlowTest, TheFirstLobbyWelcomesThenGuidesToTheParty) {
  Open(tutorial::kLobby0);
  EXPECT_TRUE(d.IsVisible(paths::kStartPopup));
  EXPECT_FALSE(d.IsVisible(paths::kLobbyHand));
  // Only the party button leads on from here; the others are there, unusable.
  EXPECT_TRUE(d.IsInteractable(paths::kPartyButton));
  EXPECT_FALSE(d.IsInteractable(paths::kBattleButton));
  EXPECT_FALSE(d.IsInteractable(paths::kSummonButton));
  // Nothing else leads out: no bottom menu, no shop links on the resource bar.
  EXPECT_FALSE(MainMenuManagerScript::MenuShownIn(tutorial::kLobby0));
  EXPECT_FALSE(d.IsVisible(std::string(lobby_paths::kCanvas) + "/" + resource_bar_paths::kGemsInfo));
  EXPECT_FALSE(d.Exists(lobby_paths::kInboxButton));
  Click(paths::kStartProceed);
  EXPECT_FALSE(d.IsVisible(paths::kStartPopup));
  EXPECT_TRUE(d.IsVisible(paths::kGuidePopup));
  Click(paths::kGuideClose);
  EXPECT_FALSE(d.IsVisible(paths::kGuidePopup));
  EXPECT_TRUE(d.IsVisible(paths::kLobbyHand));
  Click(paths::kPartyButton);
  EXPECT_EQ(Scene(), tutorial::kFormation);
  EXPECT_EQ(p().tutorialLevel, 0);  // nothing is written on the way
}

// The first screen a new player sees: the welcome alone on top, nothing sticking out around it under a second veil.
// Proceed, or Esc, which presses it, opens the guide, whose buttons the player can reach; Got it shows the hand.
TEST_F(TutorialFlowTest, TheWelcomeStandsAloneOnTopThenItsProceedOpensTheGuide) {
  const struct {
    const char* how;
    bool esc;
  } ways[] = {{"Proceed", false}, {"Esc", true}};
  // The lobby is opened anew for each way, so the second pass does not start from what the first
  // one left behind.
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    Open(tutorial::kLobby0);
    // Other popups may already be shown underneath, so the list is not expected to hold just one.
    // The welcome has to be last, and the panels of the rest must not reach beyond its own.
    const std::vector<const engine::GameObject*> first = ShownPopups();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.back(), d.Find(paths::kStartPopup)) << "the welcome is the topmost popup";
    const engine::Rect welcome = first.back()->Find("Panel")->WorldRect();
    for (const engine::GameObject* other : first) {
      if (other == first.back()) continue;
      // A popup without a panel counts as a failure too, since its extent could not be checked.
      const engine::GameObject* panel = other->Find("Panel");
      EXPECT_TRUE(panel && Inside(panel->WorldRect(), welcome)) << other->Path() << " sticks out of the welcome";
    }
    EXPECT_FALSE(d.IsVisible(paths::kLobbyHand));

    if (way.esc) {
      // The result tells whether anything took the back press, so a welcome that ignores it fails
      // here and not at a later check.
      ASSERT_TRUE(engine::PressBack());
      d.Settle();
    } else {
      Click(paths::kStartProceed);
    }
    EXPECT_FALSE(d.IsVisible(paths::kStartPopup));
    const std::vector<const engine::GameObject*> then = ShownPopups();
    ASSERT_FALSE(then.empty());
    EXPECT_EQ(then.back(), d.Find(paths::kGuidePopup)) << "the guide is the topmost popup";
    EXPECT_EQ(d.ReadText(paths::kGuideTitle), "Your first heroes");
    EXPECT_EQ(d.ReadText(paths::kGuidePage), "1/3");
    // Pressable: shown, interactable and the first thing under the pointer at its centre.
    for (const char* button : {paths::kGuideSkip, paths::kGuideClose}) {
      EXPECT_TRUE(d.IsInteractable(button)) << button;
      const engine::Rect r = d.Find(button)->WorldRect();
      const engine::PointerTarget* hit = engine::PointerInput::HitTest({r.x + r.w / 2, r.y + r.h / 2});
      EXPECT_TRUE(hit && hit->gameObject() == d.Find(button)) << button << " is covered";
    }
    Click(paths::kGuideClose);
    // No popup at all may remain, because the hand points at the lobby itself.
    EXPECT_TRUE(ShownPopups().empty());
    EXPECT_TRUE(d.IsVisible(paths::kLobbyHand));
  }
}

// On the lobbies, the chapter select and the chapter scenes each hand stands beside what it points at.
TEST_F(TutorialFlowTest, NoHandCoversItsTargetOrAText) {
  const struct {
    const char* scene;
    int level;
  } cases[] = {{tutorial::kLobby0, 0},    {tutorial::kLobby2, 2},    {tutorial::kSelect, 3},
               {tutorial::kChapter4, 3},  {tutorial::kChapter6, 5},  {tutorial::kChapter8, 7},
               {tutorial::kLobby10, 9},   {tutorial::kLobby12, 11}};
  for (const auto& c : cases) {
    p().tutorialLevel = c.level;
    Open(c.scene);
    // One failure is added for each covering hand, and the loop goes on, so a single run reports
    // the faults of all eight scenes.
    for (const std::string& fault : tutorial_testing::CoveringHands()) ADD_FAILURE() << c.scene << ": " << fault;
  }
}

TEST_F(TutorialFlowTest, ThePicturePopupPagesThroughThreePicturesAndHidesItsButtonsForOne) {
  Open(tutorial::kLobby0);
  Click(paths::kStartProceed);
  EXPECT_EQ(d.ReadText(paths::kGuidePage), "1/3");
  EXPECT_FALSE(d.IsInteractable(paths::kGuidePrevious));
  EXPECT_TRUE(d.IsInteractable(paths::kGuideNext));
  // Kept for comparison after paging: the caption has to change too, not just the page number.
  const std::string firstCaption = d.ReadText(std::string(paths::kGuidePicture) + "/Page/Caption");
  Click(paths::kGuideNext);
  // Two steps lead from page 1 to page 3. The pages do not wrap around, so the button for going
  // further is disabled at either end.
  Click(paths::kGuideNext);
  EXPECT_EQ(d.ReadText(paths::kGuidePage), "3/3");
  EXPECT_FALSE(d.IsInteractable(paths::kGuideNext));
  EXPECT_TRUE(d.IsInteractable(paths::kGuidePrevious));
  EXPECT_NE(d.ReadText(std::string(paths::kGuidePicture) + "/Page/Caption"), firstCaption);
  Click(paths::kGuidePrevious);
  EXPECT_EQ(d.ReadText(paths::kGuidePage), "2/3");

  p().tutorialLevel = 2;
  Open(tutorial::kLobby2);
  EXPECT_EQ(d.ReadText(paths::kGuidePage), "1/1");
  // With a single picture the buttons are hidden, whereas at the ends of a longer guide they stay
  // in view but disabled.
  EXPECT_FALSE(d.IsVisible(paths::kGuideNext));
  EXPECT_FALSE(d.IsVisible(paths::kGuidePrevious));
}

TEST_F(TutorialFlowTest, ARestartAtTheSecondBattleLeadsBackToItsChapterWithOnlyItsNodeClickable) {
  // Level 6 means that the second battle is due. The player still starts from the lobby of level
  // 2, and the level then makes the button of chapter 1 lead to the scene of the second battle.
  p().tutorialLevel = 6;
  Open(tutorial::kLobby2);
  Click(paths::kGuideClose);
  Click(paths::kBattleButton);
  ASSERT_EQ(Scene(), tutorial::kSelect);
  EXPECT_TRUE(d.IsVisible(paths::kChapterHand));
  EXPECT_FALSE(d.Exists(stage_select_paths::kSelectBack));  // the tutorial's copy does not lead back
  Click(stage_select_paths::ChapterButton(1));
  ASSERT_EQ(Scene(), tutorial::kChapter6);
  d.Wait(0.1);
  EXPECT_FALSE(d.IsInteractable(paths::Node(997)));  // finished, yet only the due node reacts
  EXPECT_TRUE(d.IsInteractable(paths::Node(998)));
  EXPECT_FALSE(d.IsInteractable(paths::Node(999)));
  EXPECT_TRUE(d.IsVisible(paths::NodeHand(998)));
  EXPECT_FALSE(d.IsVisible(paths::NodeHand(997)));
  EXPECT_FALSE(d.Exists(stage_select_paths::kMapBack));
  Click(paths::Node(998));
  // The hand has done its work once the node is clicked, and would otherwise stay on screen along
  // with the details.
  EXPECT_FALSE(d.IsVisible(paths::NodeHand(998)));
  EXPECT_TRUE(d.IsVisible(stage_select_paths::kDetails));
  EXPECT_EQ(BattleInfoScript::Instance->stage, 998);
  EXPECT_FALSE(d.IsVisible(stage_select_paths::kDetailsAutoRepeat));
  Click(stage_select_paths::kDetailsStart);
  EXPECT_EQ(Scene(), tutorial::kBattle7);
  // The new account's 105 less the price of one start leaves 99.
  EXPECT_EQ(p().stamina, 105 - 6);
}

// The rule itself is tried first, then the button that uses it. Stamina may be taken only together
// with a scene to open: level 2 with 6 goes down to 0, level 2 with 5 keeps its 5, and level 10
// keeps its 40 because no battle is due there.
TEST_F(TutorialFlowTest, TheStartButtonTakesSixStaminaOnlyWhenABattleIsDue) {
  struct Case {
    int level;
    int stamina;
    const char* scene;  // null: nothing opens
  } const cases[] = {
      {2, 6, tutorial::kBattle5}, {2, 5, nullptr}, {6, 40, tutorial::kBattle7},
      {8, 12, tutorial::kBattle9}, {10, 40, nullptr}, {0, 40, nullptr},
  };
  for (const Case& c : cases) {
    p().tutorialLevel = c.level;
    p().stamina = c.stamina;
    const auto scene = tutorial::StartBattle(p());
    EXPECT_EQ(scene.has_value(), c.scene != nullptr) << c.level << " " << c.stamina;
    // The expectation above does not stop the test, so the scene is read only when there is one.
    if (scene) {
      EXPECT_EQ(*scene, c.scene);
    }
    EXPECT_EQ(p().stamina, c.stamina - (c.scene ? 6 : 0)) << c.level << " " << c.stamina;
  }
  // Taken and saved through the chapter scene's own button; refused, the scene stays.
  p().tutorialLevel = 2;
  p().stamina = 5;
  Open(tutorial::kChapter4);
  Click(paths::Node(997));
  Click(stage_select_paths::kDetailsStart);
  EXPECT_EQ(Scene(), tutorial::kChapter4);
  // The refusal leaves the details open, so the same button can be pressed again without another
  // click on the node.
  p().stamina = 6;
  Click(stage_select_paths::kDetailsStart);
  EXPECT_EQ(Scene(), tutorial::kBattle5);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(Saved()->stamina, 0);
}

TEST_F(TutorialFlowTest, FinishingPutsOneGemRewardInTheInboxEmptiesThePartyAndOpensTheParty) {
  tutorial_testing::ActionLogCapture log(p());
  p().tutorialLevel = 12;
  // A copy, because finishing empties the live list. The heroes in it are shared, so their flags
  // can still be read through it afterwards.
  const CharacterCardList tutorialParty = p().PartyCards;
  ASSERT_EQ(tutorialParty.size(), 5u);
  // The flags are raised by hand, so that finding them lowered later proves the finish did it.
  for (const auto& hero : tutorialParty) hero->isInStoryParty = true;
  // Heroes leave the party but not the account, so this number has to be the same at the end.
  const std::size_t owned = p().CharacterCards.size();
  Open(tutorial::kLobby12);
  EXPECT_FALSE(d.Exists(paths::kGuideSkip));  // nothing to skip at the last step
  Click(paths::kGuideClose);
  Click(paths::kPartyButton);
  EXPECT_EQ(Scene(), "FormationScene");
  EXPECT_TRUE(log.NewLines().empty());  // the finish sends no line
  EXPECT_TRUE(p().tutorialFinished);
  EXPECT_EQ(p().tutorialLevel, 13);
  EXPECT_TRUE(p().PartyCards.empty());
  for (const auto& hero : tutorialParty) EXPECT_FALSE(hero->isInStoryParty);
  EXPECT_EQ(p().CharacterCards.size(), owned);
  ASSERT_EQ(p().inboxItemList.size(), 1u);
  const InboxItem& reward = *p().inboxItemList.front();
  EXPECT_EQ(reward.itemName, "Tutorial Finished");
  EXPECT_EQ(reward.rewardName, "Gems");
  EXPECT_EQ(reward.count, 1500);
  EXPECT_EQ(reward.description, "Here's a reward for finishing the tutorial.");
  EXPECT_EQ(reward.expirationDate, engine::DateTime(2099, 1, 1));
  EXPECT_FALSE(reward.itemDeliveredToInbox);
  // The finish has to reach the save as well, or a restart would bring the tutorial back.
  const auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->tutorialLevel, 13);
  EXPECT_TRUE(saved->tutorialFinished);
  // The saved list is held by pointer and can be missing, so that is ruled out before its size is
  // read.
  ASSERT_TRUE(saved->inboxItemList);
  EXPECT_EQ(saved->inboxItemList->size(), 1u);
}

// Skipping marks the tutorial finished and empties the party just as completing it does, but leads
// to the normal lobby and puts no reward in the inbox.
TEST_F(TutorialFlowTest, SkippingFromTheFirstLobbyKeepsTheNewAccountAndGivesNothing) {
  tutorial_testing::ActionLogCapture log(p());
  Open(tutorial::kLobby0);
  Click(paths::kStartProceed);
  EXPECT_EQ(log.NewLines(), std::vector<std::string>{"tutorial proceed pressed"});
  Click(paths::kGuideSkip);
  // The capture hands out just the lines added since it was last asked, so the earlier proceed
  // line does not appear again.
  EXPECT_EQ(log.NewLines(), std::vector<std::string>{"tutorial skipped pressed"});
  EXPECT_EQ(Scene(), "LobbyScene");
  EXPECT_TRUE(p().tutorialFinished);
  EXPECT_EQ(p().tutorialLevel, 13);
  EXPECT_TRUE(p().PartyCards.empty());
  EXPECT_TRUE(p().inboxItemList.empty());
  EXPECT_EQ(p().diamonds, 150);
  EXPECT_EQ(p().stamina, 105);
  const auto saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->tutorialFinished);
  // A missing list and an empty one both mean that no reward was saved.
  EXPECT_TRUE(!saved->inboxItemList || saved->inboxItemList->empty());
}

TEST_F(TutorialFlowTest, TheSummonLobbyPlaysItsDialogueEveryTimeAndStaysUsable) {
  p().tutorialLevel = 10;
  // The second visit is made at the same level, so a dialogue that plays just once would fail
  // there.
  for (int visit = 0; visit < 2; ++visit) {
    Open(tutorial::kLobby10);
    ASSERT_TRUE(d.IsVisible(kDialoguePlayer)) << visit;
    // Three presses carry the dialogue past its last line, and the wait after them gives the
    // player time to disappear.
    for (int line = 0; line < 3; ++line) Click(kDialogueNext);
    d.Wait(0.5);
    EXPECT_FALSE(d.IsVisible(kDialoguePlayer));
  }
  // Carries on in the lobby of the second visit: with the dialogue gone, the guide and the summon
  // button must still take clicks.
  Click(paths::kGuideClose);
  Click(paths::kSummonButton);
  EXPECT_EQ(Scene(), tutorial::kSummon);
}

}  // namespace
