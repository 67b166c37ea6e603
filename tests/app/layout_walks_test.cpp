// Scripted walks through the real binary, drawn offscreen with the window's font, that run the layout check
// (check-layout) on the states play reaches, not only on each scene as it opens: the tutorial's pointer on each of
// its screens, a battle's opening dialogue over the battle, the lesson's pointer after it, a hero's action with the
// enemy turn after it, a won and a lost battle's popup, the chapter map and its details, the summon screen and
// the reveal of a summon of ten before and after its turn, the formation with a selected member and the inventory
// in sell mode with items picked.
// Offscreen needs the window's front end.
#ifdef KESTROVANE_HAS_WINDOW
#include <string>

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "base/constants.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "binary_fixture.h"
#include "content/monologue.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "economy/summon/summon_scene.h"
#include "heroes/formation/formation_scene.h"
#include "heroes/inventory/inventory_scene.h"

namespace {

using namespace binary_testing;

constexpr const char* kCheck = "check-layout\n";

class LayoutWalkTest : public BinaryTest {
 protected:
  // Seeded, so that a walk meets the same heroes, draws and hits every time.
  void Walk(const std::string& script) {
    const Result r = RunScriptOffscreen("seed 1\n" + script);
    EXPECT_EQ(r.code, 0) << r.err << "\n" << script;
  }
  // From the first scene of a saved account to its lobby.
  static std::string ToTheLobby() {
    return std::string("click ") + first_scene_paths::kStartButton + "\nclick " + title_paths::kStartButton +
           "\nexpect-scene " + lobby_paths::kScene + "\n";
  }
  static std::string Go(const char* button, const char* scene) {
    return std::string("click ") + button + "\nwait 0.5\nexpect-scene " + scene + "\n";
  }
};

// A new player's whole tutorial, checked on each screen where its pointer shows and through its first battle.
TEST_F(LayoutWalkTest, TheTutorialWithItsPointerOnEachScreenAndItsFirstBattle) {
  app::RegisterGameScenes();
  Walk(TheWholeTutorial(kCheck));
}

// Through the chapter map and a stage's details to the first story stage: its opening dialogue, then the
// victory.
TEST_F(LayoutWalkTest, ThroughTheChapterMapToAStoryBattleItsDialogueAndItsVictory) {
  SaveAccountPastTheTutorial([](PlayerScript& p) {
    StrongParty(p);
    p.stageStarsList.assign(71, 0);
    for (int s = 1; s <= 7; ++s) p.stageStarsList[static_cast<std::size_t>(s)] = 3;
    p.highestClearedStage = 7;
    p.skipOldStory = false;
  });
  namespace map = stage_select_paths;
  namespace bs = battle_scene;
  std::string script = ToTheLobby() + Go(menu_paths::kBattle, map::kSelectScene) + kCheck +
                       Go(map::ChapterButton(1).c_str(), map::kMapScene) +
                       // Stage 8 fights four different enemies, the most of any story stage.
                       kCheck + "click " + map::StoryNodeButton(8) + "\n" + kCheck + "click " + map::kDetailsClose + "\n" +
                       "click " + map::StoryNodeButton(1) + "\n" + "click " + map::kDetailsStart +
                       "\nwait 0.5\nexpect-scene " + Constants::BattleStoryScene + "\n" + kCheck;
  const Monologue opening = MonologueDataClass::GetMonologueInStage("story", 1);
  script += PassDialogue(bs::kDialoguePlayer, static_cast<int>(opening.dialogueLines.size())) + kCheck +
            // The party is strong enough to win with the first skill.
            "click " + bs::kSkill1 + "\nwait 1\n" + kCheck + "click " + bs::kVictoryBack + "\nwait 0.5\nexpect-scene " + map::kMapScene +
            "\n";
  Walk(script);
}

// The summon screen, then a summon of ten revealed through its turn.
TEST_F(LayoutWalkTest, TheSummonScreenAndASummonOfTen) {
  SaveAccountPastTheTutorial([](PlayerScript& p) { p.diamonds = 3000; });
  namespace ss = summon_scene;
  Walk(ToTheLobby() + Go(menu_paths::kSummon, ss::kScene) + kCheck + "click " + ss::kSummonTen + "\nclick " +
       game_manager_paths::kBuyPopupConfirm + "\nwait 0.2\n" + kCheck + "click " + ss::kSkip + "\nwait 1.1\n" + kCheck + "click " +
       ss::kSkip + "\nwait 0.5\n" + kCheck);
}

// The formation with a chosen wheel hero and then a selected member, then the inventory in sell mode with two items picked.
TEST_F(LayoutWalkTest, TheFormationAndTheInventoryInSellMode) {
  SaveAccountPastTheTutorial();
  namespace f = formation_paths;
  namespace inv = inventory_paths;
  // The wheel opens with its first card on the selection point: chosen, it waits for a slot with the members'
  // switch arrows shown; a member clicked then takes it.
  Walk(ToTheLobby() + Go(menu_paths::kParty, f::kScene) + kCheck + "click " + f::WheelHero(0) + "/" + f::kWheelAdd +
       "\n" + kCheck + "click " + f::Member(0) + "\nclick " + f::Member(0) + "\n" + kCheck + Go(menu_paths::kInventory, inv::kScene) +
       "click " + inv::kSell + "\nclick " + inv::ItemTile(0) + "\nclick " + inv::ItemTile(1) + "\n" + kCheck);
}

}  // namespace
#endif
