/*
 * Builds the tutorial's scenes, picked by name in Build. Most builders have the game's ordinary
 * scene built first, then look up its buttons by path, replace their actions with those of a guide
 * script and add pointing hands; the party screen and the guide popups are put together here from
 * widgets. The order matters: a path can be found only once its scene stands, and a button's old
 * action is removed before the new one is bound. The builders fill in the guides' references, and
 * the guides run the scene from then on.
 */
#include "battle/tutorial/tutorial_scenes.h"

#include <functional>
#include <string_view>
#include <vector>

#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_formation.h"
#include "battle/tutorial/tutorial_guides.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scripts.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "economy/summon/summon_manager_script.h"
#include "economy/summon/summon_scene.h"
#include "engine/back.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"
#include "heroes/pieces/party_slot/party_slot.h"

namespace tutorial_paths {

// Node(997), for example, ends in "StoryStage997/Look".
std::string Node(int stage) { return "Canvas/Chapter1/Viewport/Content/StoryStage" + std::to_string(stage) + "/Look"; }
// The hand is a child of the stage node, beside Look. The last part has to match the default name
// in MakeHand, which BuildChapter relies on.
std::string NodeHand(int stage) {
  return "Canvas/Chapter1/Viewport/Content/StoryStage" + std::to_string(stage) + "/TutorialHand";
}

}  // namespace tutorial_paths

namespace tutorial_scenes {

namespace {

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

// The helpers below use half of these to centre a hand, so a new size needs no other change there.
constexpr float kHandW = 40, kHandH = 40;

using engine::Bind;

// A button of a shared screen given another action.
template <class T, class F>
void Rebind(engine::Button* button, T* target, F f) {
  // Absent buttons are passed over, so the result of ButtonAt can be given directly.
  if (!button) return;
  // With the old listeners left on, one press would run the ordinary action as well as the
  // tutorial's.
  button->onClick.RemoveAllListeners();
  Bind(button, target, f);
}

engine::Button* ButtonAt(std::string_view path) {
  // Gives null both when nothing lies at the path and when the object there has no Button.
  GameObject* g = GameObject::FindGlobal(path);
  return g ? g->GetComponent<engine::Button>() : nullptr;
}

void Hide(std::string_view path) {
  // A path that is not in the scene is passed over, so a list may name parts that a scene lacks.
  if (GameObject* g = GameObject::FindGlobal(path)) g->SetActive(false);
}

void Relabel(engine::Button* button, const char* label) {
  if (engine::Text* t = button ? shell_widgets::LabelOf(button) : nullptr) t->text = label;
}

// The pointing hand's picture points down and to the right; turned by these degrees it points where it says.
constexpr float kDown = 50, kUp = 230, kLeft = 140, kRight = -40;

// A pointing hand: the hand picture (dark-rimmed, so that it reads over whatever it points at, which it is meant
// to lie over) turned towards its target, in a holder that takes no pointer.
GameObject* MakeHand(GameObject* parent, Rect r, float towards, const char* name = "TutorialHand") {
  // The holder keeps the upright rectangle while its child carries the turn. Callers get the
  // holder, so showing or hiding it takes the picture along.
  engine::Image* holder = style::MakeImage(parent, name, r, "", engine::kClear);
  engine::Image* hand = style::MakeImage(holder->gameObject(), "Arrow", {0, 0, r.w, r.h}, "icons/TutorialHand");
  hand->preserveAspect = true;
  // The four angles lie quarter turns apart: down is 50, left 50 + 90 = 140, up 50 + 180 = 230 and
  // right 50 - 90 = -40.
  hand->rotation = towards;
  engine::AllowOverlap(holder->gameObject());
  return holder->gameObject();
}

// Above the middle of a button.
GameObject* HandAbove(GameObject* target) {
  // The hand is the target's child, so the numbers count from the target's corner and the hand
  // goes where the target goes. Over a button 220 wide it stands at x 110 - 20 = 90 and y -44,
  // which leaves a gap of 4.
  return MakeHand(target, {target->rect.w / 2 - kHandW / 2, -kHandH - 4, kHandW, kHandH}, kDown);
}

// Under the middle of a button, pointing up at it.
GameObject* HandBelow(GameObject* target) {
  // Under a button of 100 by 44 this gives x 50 - 20 = 30 and y 48.
  return MakeHand(target, {target->rect.w / 2 - kHandW / 2, target->rect.h + 4, kHandW, kHandH}, kUp);
}

// Right of a button, pointing at it from the side (where a heading lies above it).
GameObject* HandBeside(GameObject* target) {
  // Beside a target 60 high, y is 30 - 20 = 10, so the two middles are level.
  return MakeHand(target, {target->rect.w + 4, target->rect.h / 2 - kHandH / 2, kHandW, kHandH}, kLeft);
}

// The "+" buttons of the resource bar lead to the shop.
void HideResourceBarInfo() {
  // Has to run after the resource bar is built, since nothing is found before. The bar's paths
  // start below the canvas, so its name is put in front.
  for (const char* info : {resource_bar_paths::kGemsInfo, resource_bar_paths::kGoldInfo,
                           resource_bar_paths::kStaminaInfo, resource_bar_paths::kArenaTicketsInfo})
    Hide(std::string("Canvas/") + info);
}

// ---- pictures ----

// A page: a row of pictures (sprite paths: the heroes, goods or buttons the page speaks of) over a caption.
engine::Prefab Picture(std::vector<std::string> tiles, std::string caption) {
  // Gives back a builder and not a finished page. The builder owns its tiles and caption, so it
  // can be kept in a list and run whenever the page is turned to.
  return [tiles = std::move(tiles), caption = std::move(caption)](GameObject* parent) {
    GameObject* page = GameObject::Create("Page", parent);
    page->rect = {0, 0, parent->rect.w, parent->rect.h};
    constexpr float size = 64, gap = 16;
    // Five tiles take 5 * 64 + 4 * 16 = 384, and the rest of the width is split evenly between
    // both sides. The list must hold at least one tile, because the size is unsigned and size() -
    // 1 wraps at zero.
    const float rowW = static_cast<float>(tiles.size()) * size + static_cast<float>(tiles.size() - 1) * gap;
    float x = (page->rect.w - rowW) / 2;
    for (std::size_t i = 0; i < tiles.size(); ++i, x += size + gap) {
      style::MakeImage(page, "Tile" + std::to_string(i), {x, 16, size, size}, tiles[i])->preserveAspect = true;
    }
    engine::Text* text = style::MakeText(page, "Caption", {16, 100, page->rect.w - 32, 84}, caption, style::kBodySize,
                                         style::kTextPrimary, engine::TextAlign::Top);
    text->wrap = true;
    return page;
  };
}

// ---- lobbies ----

struct LobbyStep {
  // One row of what sets a lobby apart; BuildLobby makes everything else the same way for each of
  // them.
  const char* scene;
  const char* button;  // the menu button that leads on
  const char* title;
  std::vector<engine::Prefab> pages;
  // Whether a welcome stands in front of the guide, which then opens after it.
  bool startPopup;
  // Whether the guide popup carries the button that ends the tutorial early.
  bool skip;
  // The manager's method that the leading menu button calls.
  void (TutorialManagerScript::*onward)();
};

// Three lobbies are matched by name and anything else gets the last one's row, so this must be
// called with a lobby's name, as Build does.
LobbyStep StepOf(const std::string& scene) {
  if (scene == tutorial::kLobby0)
    return {tutorial::kLobby0,
            "Button_Party",
            "Your first heroes",
            {Picture({"heroesUI/Wendel", "heroesUI/Saber of Light", "heroesUI/Quorl", "heroesUI/Fenko",
                      "heroesUI/Vellamy"},
                     "Five heroes have joined you. Together they fight as your party."),
             Picture({"heroesUI/Fenko", "enemiesUI/Skeleton", "skills/Fenko 3"},
                     "In battle, pick a hero, then an enemy, then one of the hero's skills."),
             Picture({"menu/Party"}, "Open the party screen with the Party button below.")},
            true,
            true,
            &TutorialManagerScript::FormationPageClickedTutorialScreen0};
  if (scene == tutorial::kLobby2)
    return {tutorial::kLobby2,
            "Button_SelectBattleType",
            "To battle",
            {Picture({"menu/Battle"}, "Your party is ready. Press Battle below to choose your next fight.")},
            false,
            true,
            &TutorialManagerScript::StoryClickedTutorialScreen2};
  if (scene == tutorial::kLobby10)
    return {tutorial::kLobby10,
            "Button_Summon",
            "A new hero",
            {Picture({"currencies/Gems", "menu/Summon"},
                     "Gems call new heroes to your side. Press Summon below to call your first.")},
            false,
            true,
            &TutorialManagerScript::SummonClickedTutorialScreen10};
  // The last lobby has no skip, as the tutorial is already at its end here. The 1500 in the
  // caption is written by hand and has to be kept equal to tutorial::kRewardGems.
  return {tutorial::kLobby12,
          "Button_Party",
          "Tutorial complete",
          {Picture({"currencies/Gems", "menu/Party"}, "Well done! 1500 gems wait in your inbox. Press Party below to build your own party.")},
          false,
          false,
          &TutorialManagerScript::FormationPageClickedTutorialScreen12};
}

void BuildGuidePopup(GameObject* canvas, TutorialManagerScript* manager, const LobbyStep& step) {
  constexpr float w = 640, h = 440;
  engine::Image* panel = style::MakePopup(canvas, "GuidePopup", {(style::kCanvasWidth - w) / 2, 110, w, h});
  GameObject* p = panel->gameObject();
  style::MakeText(p, "Title", {style::kMargin, 16, w - 2 * style::kMargin, 40}, step.title, style::kHeadingSize,
                  style::kTextPrimary, engine::TextAlign::Center, true);
  GameObject* picture = GameObject::Create("Picture", p);
  picture->rect = {style::kMargin, 68, w - 2 * style::kMargin, 196};
  // The paging script sits on the panel and gets the page builders, the frame they are built into,
  // both buttons and the page label, which starts empty. The frame has its size before the script
  // is filled in, because the pages measure themselves by their parent.
  auto* pages = p->AddComponent<TutorialPopupScript>();
  pages->SpriteList = step.pages;
  pages->TutorialImage = picture;
  pages->PreviousButton =
      style::MakeButton(p, "Previous", {style::kMargin, 280, 130, 44}, "Previous", style::ButtonKind::Secondary);
  pages->NextButton =
      style::MakeButton(p, "Next", {w - style::kMargin - 130, 280, 130, 44}, "Next", style::ButtonKind::Secondary);
  pages->pageText = style::MakeText(p, "Page", {w / 2 - 60, 280, 120, 44}, "", style::kBodySize,
                                    style::kTextSecondary, engine::TextAlign::Center, true);
  // The buttons are read back from the script's fields, so these lines must follow the assignments
  // above.
  Bind(pages->PreviousButton.get(), pages, [](TutorialPopupScript& s) { s.PreviousPage(); });
  Bind(pages->NextButton.get(), pages, [](TutorialPopupScript& s) { s.NextPage(); });
  const float by = h - style::kMargin - style::kButtonHeight;
  if (step.skip) {
    engine::Button* skip =
        style::MakeButton(p, "Skip", {style::kMargin, by, 200, 44}, "Skip tutorial", style::ButtonKind::Danger);
    // The skip and close buttons act on the lobby's manager, while the paging buttons act on the
    // script of this popup.
    Bind(skip, manager, [](TutorialManagerScript& m) { m.SkipTutorialPopupClicked(); });
  }
  // Beside the skip it stands at the right; alone, in the middle, as the end popups' lone buttons do.
  const float closeX = step.skip ? w - style::kMargin - 200 : (w - 200) / 2;
  // Alone, the button starts at (640 - 200) / 2 = 220.
  engine::Button* close = style::MakeButton(p, "Close", {closeX, by, 200, 44}, "Got it");
  Bind(close, manager, [](TutorialManagerScript& m) { m.CloseTutorialPopup(); });
  // The panel's parent is the whole popup with its veil. The back control and the manager's
  // reference belong there, so that hiding it takes both veil and panel away.
  p->parent()->AddComponent<engine::BackControl>()->control = close;
  manager->tutorialPopup = p->parent();
}

void BuildLobby(const std::string& scene) {
  const LobbyStep step = StepOf(scene);
  // The ordinary lobby comes without its own exits, and the tutorial's three menu buttons are
  // added below in their place.
  BuildLobbyWithoutExits();
  GameObject* canvas = GameObject::FindGlobal(lobby_paths::kCanvas);
  if (!canvas) return;
  HideResourceBarInfo();
  // On a root of its own after the canvas: it starts after the dialogue player there has registered.
  auto* manager = GameObject::Create("TutorialLobby")->AddComponent<TutorialManagerScript>();

  // The menu buttons the tutorial gives a role; only this lobby's leads on.
  GameObject* bar = style::MakePanel(canvas, "TutorialMenu", style::kBottomMenu)->gameObject();
  bar->GetComponent<engine::Image>()->cornerRadius = 0;
  struct Entry {
    const char* name;
    const char* label;
  } const entries[] = {{"Button_Party", "Party"}, {"Button_SelectBattleType", "Battle"}, {"Button_Summon", "Summon"}};
  constexpr float buttonW = 136, gap = 8;
  // Three buttons of 136 and two gaps of 8 take 424, centred on the canvas.
  float x = (style::kCanvasWidth - 3 * buttonW - 2 * gap) / 2;
  for (const Entry& e : entries) {
    GameObject* g = MakeMenuButton(bar, e.name, {x, 8, buttonW, style::kBottomMenuHeight - 16}, e.label);
    auto* b = g->GetComponent<engine::Button>();
    // The string_view makes this compare the text. Two plain C strings would compare their
    // addresses.
    const bool onward = std::string_view(e.name) == step.button;
    auto handler = step.onward;
    // Handler and flag are captured as copies, because the step and the loop's entry no longer
    // exist when the button is pressed.
    Rebind(b, manager, [handler, onward](TutorialManagerScript& m) {
      if (onward) (m.*handler)();
    });
    // The other two buttons stay visible but take no press, so a lobby has one way on.
    b->interactable = onward;
    if (onward) {
      // A child of the canvas and not of the bar, so y counts from the canvas and puts the hand 44
      // above the bar. The x is the button's place within the bar, which fits as long as the bar
      // starts at the canvas's left edge.
      GameObject* hand = MakeHand(canvas, {x + buttonW / 2 - kHandW / 2, bar->rect.y - kHandH - 4, kHandW, kHandH},
                                  kDown);
      // Starts hidden; showing it is the manager's business.
      hand->SetActive(false);
      manager->tutorialHand = hand;
    }
    x += buttonW + gap;
  }

  // Made after the menu and its hand, so the popup is drawn over them.
  BuildGuidePopup(canvas, manager, step);
  if (step.startPopup) {
    shell_widgets::TextPopup start = shell_widgets::MakeTextPopup(
        canvas, "StartPopup", {340, 170, 600, 340}, "Welcome to Kestrovane",
        "A short tutorial shows you the basics: your party, three battles and your first summon. The guide "
        "also lets you skip it.",
        "Proceed");
    start.root->SetActive(true);
    // The welcome stands alone: the larger guide would stick out around it under a second veil. Proceed (or
    // Esc, which presses it) then opens the guide.
    engine::SetShown(manager->tutorialPopup, false);
    // One press closes the welcome and opens the guide, in that order, so the two are not seen
    // together. The guide is reached through the manager, which BuildGuidePopup has filled in by
    // now.
    Bind(start.close, manager, [](TutorialManagerScript& m) {
      m.CloseTutorialStartPopup();
      engine::SetShown(m.tutorialPopup, true);
    });
    manager->tutorialStartPopup = start.root;
  }
  if (scene == tutorial::kLobby10) BuildDialoguePlayer(canvas);  // over the guide: the story comes first
}

// ---- chapter select and chapter scenes ----

void BuildSelect() {
  BuildTutorialSelectBattleTypeScene();
  HideResourceBarInfo();
  // Only a hand is added. The chapter button keeps the action that its own scene gave it.
  if (GameObject* chapter = GameObject::FindGlobal(stage_select_paths::ChapterButton(1))) HandBeside(chapter);
}

void BuildChapter() {
  // The three chapter scenes are built alike, with all three stages and hands; nothing here
  // depends on the level. The stage numbers must stay those that DueStageForLevel gives for levels
  // 2, 6 and 8.
  BattleMenuManagerScript* menu = BuildGuidedStoryMap({997, 998, 999});
  HideResourceBarInfo();
  auto* guide = menu->gameObject()->AddComponent<TutorialBattleSelectManager>();
  // The three arrays are read with one index: entry i holds the info field, the hand field and the
  // click handler of the same stage, so their order must agree. The first two hold addresses of
  // the guide's fields, and writing through them fills the guide.
  engine::Ref<StageInfoScript>* nodes[] = {&guide->stage1InfoScript, &guide->stage2InfoScript,
                                           &guide->stage3InfoScript};
  engine::Ref<GameObject>* hands[] = {&guide->tutorialHand1GO, &guide->tutorialHand2GO, &guide->tutorialHand3GO};
  void (TutorialBattleSelectManager::*clicks[])() = {&TutorialBattleSelectManager::TutorialStage1Clicked,
                                                     &TutorialBattleSelectManager::TutorialStage2Clicked,
                                                     &TutorialBattleSelectManager::TutorialStage3Clicked};
  for (int i = 0; i < 3; ++i) {
    // The list is indexed by stage number, so i = 0, 1 and 2 reach entries 997, 998 and 999.
    GameObject* node = menu->battleStageList[static_cast<std::size_t>(997 + i)].get();
    auto* info = node->GetComponent<StageInfoScript>();
    *nodes[i] = info;
    // Copied for the lambda, since the array is gone by the time a node is clicked.
    auto click = clicks[i];
    Rebind(info->button.get(), guide, [click](TutorialBattleSelectManager& g) { (g.*click)(); });
    // Below the node's number, pointing up at it.
    GameObject* look = info->button->gameObject();
    *hands[i] = MakeHand(node, {node->rect.w / 2 - kHandW / 2, look->rect.y + look->rect.h + 4, kHandW, kHandH}, kUp);
  }
  // One start button serves whichever stage is open, so it is replaced once, after the loop. The
  // guide's handler then stands between it and the battle.
  Rebind(ButtonAt(stage_select_paths::kDetailsStart), guide,
         [](TutorialBattleSelectManager& g) { g.StartTutorialBattleClicked(); });
}

// ---- battles ----

void BuildOverlay(GameObject* canvas, TutorialBattleManagerScript* guide) {
  constexpr float w = 520, h = 280;
  engine::Image* panel = style::MakePopup(canvas, "ContinueOverlay", {(style::kCanvasWidth - w) / 2, 200, w, h});
  GameObject* p = panel->gameObject();
  style::MakeText(p, "Title", {style::kMargin, 16, w - 2 * style::kMargin, 40}, "Well done!", style::kHeadingSize,
                  style::kPositive, engine::TextAlign::Center, true);
  // The text for a battle still going on is only the start value; the guide sets it anew whenever
  // it opens the overlay.
  engine::Text* body = style::MakeText(p, "Body", {style::kMargin, 68, w - 2 * style::kMargin, 120},
                                       TutorialBattleManagerScript::kOverlayText, style::kBodySize,
                                       style::kTextSecondary, engine::TextAlign::TopLeft);
  body->wrap = true;
  guide->continueAndWinText = body;
  // The overlay's one button, in the middle.
  engine::Button* go = style::MakeButton(p, "Continue", {(w - 180) / 2, h - style::kMargin - 44, 180, 44}, "Continue");
  // Closing has to go through the guide, because that click also frees the skill buttons. Merely
  // hiding the popup would leave the lesson's locks in force.
  Bind(go, guide, [](TutorialBattleManagerScript& g) { g.ContinueAndWinScreenClicked(); });
  p->parent()->AddComponent<engine::BackControl>()->control = go;
  // The guide shows and hides the whole popup, so it gets the panel's parent and not the panel.
  guide->continueAndWinScreenGO = p->parent();
  // Drawn after the victory popup, so over it: the popup's opening sets the text the overlay shows over it.
  if (BattleManagerScript* battle = guide->battleManagerScript.get(); battle && battle->VictoryPopup)
    battle->VictoryPopup->AddComponent<TutorialVictoryWatch>()->guide = guide;
}

void BuildBattle(const std::string& scene) {
  // The battle is built complete first; everything below takes over parts of it. Without a
  // controller or canvas it is left as built.
  battle_scene::BuildBattleScene();
  BattleManagerScript* battle = battle_scene::Controller();
  GameObject* canvas = GameObject::FindGlobal(battle_scene::kCanvas);
  if (!battle || !canvas) return;
  auto* guide = GameObject::Create("TutorialGuide")->AddComponent<TutorialBattleManagerScript>();
  guide->battleManagerScript = battle;
  guide->skil1ButtonGO = battle->Skill1Button->gameObject();
  guide->skil2ButtonGO = battle->Skill2Button->gameObject();
  // Only the second battle has handlers of its own. The first and third share a pair, which
  // teaches at level 2 and passes clicks through at level 8.
  const bool second = scene == tutorial::kBattle7;
  if (second) {
    // The controller's own listeners are removed here, so a skill is used only when the guide's
    // handler calls the controller.
    Rebind(battle->Skill1Button.get(), guide, [](TutorialBattleManagerScript& g) { g.Skill1ClickedTutorial6(); });
    Rebind(battle->Skill2Button.get(), guide, [](TutorialBattleManagerScript& g) { g.Skill2ClickedTutorial6(); });
  } else {
    Rebind(battle->Skill1Button.get(), guide, [](TutorialBattleManagerScript& g) { g.Skill1Clicked(); });
    Rebind(battle->Skill2Button.get(), guide, [](TutorialBattleManagerScript& g) { g.Skill2Clicked(); });
  }
  // Both hands are made in all three battles; the guide's Start decides which of them is seen
  // first.
  guide->skill1HandGO = HandAbove(battle->Skill1Button->gameObject());
  guide->skill2HandGO = HandAbove(battle->Skill2Button->gameObject());
  // Beside the second slot of each side, after the slots in their parent (the battle refills the slots
  // themselves): in the combatants' layer, so the dialogue, the overlay and the end popups cover the hand.
  if (GameObject* ally = battle->PartySlotList.size() > 1 ? battle->PartySlotList[1].get() : nullptr) {
    const Rect r = ally->rect;
    // The hand is the slot's neighbour and not its child, so the slot's own x and y are part of
    // the sum, unlike in HandAbove. It stands 4 to the right of the hero and points back at it.
    guide->allyHandGO = MakeHand(ally->parent(), {r.x + r.w + 4, r.y + r.h / 2 - kHandH / 2, kHandW, kHandH}, kLeft,
                                 "AllyHand");
  }
  if (GameObject* enemy = battle->EnemiesSlotList.size() > 1 ? battle->EnemiesSlotList[1].get() : nullptr) {
    const Rect r = enemy->rect;
    // Mirrored for the enemy: the hand's width and the gap of 4 are taken off, which puts it 44
    // left of the slot's edge, pointing right.
    guide->enemyHandGO = MakeHand(enemy->parent(), {r.x - kHandW - 4, r.y + r.h / 2 - kHandH / 2, kHandW, kHandH},
                                  kRight, "EnemyHand");
  }
  // The third battle goes without an overlay. Its guide returns from Update before any lock, so
  // nothing there waits for one to be closed.
  if (scene != tutorial::kBattle9) BuildOverlay(canvas, guide);

  // The end screens lead on along the chain; a lost first or second battle goes back to its chapter as usual.
  // No revive: the starting gems pay for the tutorial's summon, so the defeat shows no continue. Each popup's
  // one way on then stands alone, where the battle's builder puts a lone button.
  battle->continueOffered = false;
  Hide(battle_scene::kVictoryPlayAgain);
  engine::Button* victory = ButtonAt(battle_scene::kVictoryBack);
  // The chain's own captions stand: the battle does not rename these ways out when its popups open.
  battle->VictoryExitCaption = nullptr;
  Relabel(victory, "Continue");
  // The scene decides which handler is bound, and the handler decides the level: the first battle
  // writes 6, the second 8 and the third 10. The player's level is not asked here.
  if (scene == tutorial::kBattle5)
    Rebind(victory, guide, [](TutorialBattleManagerScript& g) { g.VictoryScreenClicked(); });
  else if (second)
    Rebind(victory, guide, [](TutorialBattleManagerScript& g) { g.VictoryScreen2Clicked(); });
  else
    Rebind(victory, guide, [](TutorialBattleManagerScript& g) { g.VictoryScreen3Clicked(); });
  if (scene == tutorial::kBattle9) {
    // It says where it leads: the victory's "Continue" leads to the same lobby, but on another popup.
    engine::Button* defeat = ButtonAt(battle_scene::kDefeatBack);
    battle->DefeatExitCaption = nullptr;
    Relabel(defeat, "To the lobby");
    // Without this a lost third battle would leave the level at 8. With it, defeat and victory
    // both write 10 and open the same lobby.
    Rebind(defeat, guide, [](TutorialBattleManagerScript& g) { g.DefeatScreen3Clicked(); });
  }
}

// ---- first summon ----

void BuildSummon() {
  summon_scene::BuildSummonScene();
  GameObject* canvas = GameObject::FindGlobal("Canvas");
  // The summon screen's script sits on the canvas object itself, and the guide is added beside it
  // below.
  SummonManagerScript* screen = canvas ? canvas->GetComponent<SummonManagerScript>() : nullptr;
  if (!screen) return;
  HideResourceBarInfo();
  // Only the one summon on the permanent banner, and home.
  for (const char* exit : {summon_scene::kBack, summon_scene::kShop, summon_scene::kSummonTen,
                           summon_scene::kDarkLightButton})
    Hide(exit);
  auto* guide = canvas->AddComponent<TutorialSummonManager>();
  guide->summonManagerScript = screen;
  engine::Button* home = style::MakeButton(canvas, "Home", {style::kMargin, 6, 100, 44}, "Home");
  Bind(home, guide, [](TutorialSummonManager& g) { g.HomeButtonClicked(); });
  // Back does the same as Home, under the same conditions: it leads nowhere until the summon has
  // been closed or refused. The screen's ordinary way back would leave the chain.
  canvas->GetComponent<engine::ScreenBack>()->onBack = [ref = engine::Ref<TutorialSummonManager>(guide)] {
    if (ref) ref->HomeButtonClicked();
  };
  // Under the button: the screen's title stands right of it.
  guide->homeHandGO = HandBelow(home->gameObject());
  engine::Button* summon = ButtonAt(summon_scene::kSummonOne);
  // The guide's handler replaces the screen's own, and with it comes the rule that one summon can
  // be made here.
  Rebind(summon, guide, [](TutorialSummonManager& g) { g.SummonButtonClicked(); });
  guide->summonHandGO = HandAbove(summon->gameObject());
  // Skip has to be the guide's too: its delayed close sets the flag that HomeButtonClicked waits
  // for.
  Rebind(ButtonAt(summon_scene::kSkip), guide, [](TutorialSummonManager& g) { g.SkipSummon(); });
}

// ---- guided party ----

void BuildFormation() {
  BuildSceneServices();
  // The name matters, because HideResourceBarInfo looks for paths that begin with "Canvas/".
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  HideResourceBarInfo();
  GameObject* root = GameObject::Create("Formation", canvas);
  root->rect = style::kFullScreen;
  // Two scripts share this object: the first runs the picking of heroes, the second looks after
  // the Ready and Confirm buttons. They are filled in piece by piece below, as the widgets come
  // into being.
  auto* screen = root->AddComponent<Tutorial1PartySelectScript>();
  auto* buttons = root->AddComponent<Tutorial1FormationScript>();

  const float top = style::kResourceBarHeight + 16;
  style::MakeText(canvas, "Title", {style::kMargin, top, 600, 40}, "Your party", style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Text* guide = style::MakeText(canvas, "Guide", {style::kMargin, top + 48, style::kCanvasWidth - 2 * style::kMargin, 32},
                                        "These heroes fight your battles. Add heroes with an empty slot, then press "
                                        "Ready.",
                                        style::kBodySize, style::kTextSecondary);
  guide->minFontSize = style::kSmallSize;
  constexpr float cardW = style::kHeroCardSize.x, gap = 24;
  // Five cards and the four gaps between them, so the gaps add 4 * 24 = 96 to the width of the
  // cards.
  const float partyW = 5 * cardW + 4 * gap;
  GameObject* party = GameObject::Create("Party", canvas);
  party->rect = {(style::kCanvasWidth - partyW) / 2, top + 110, partyW, style::kHeroCardSize.y};
  // The row is left empty here. The group spaces whatever the screen script puts into it, with the
  // same gap that the width was reckoned with.
  party->AddComponent<engine::HorizontalLayoutGroup>()->spacing = gap;
  screen->PartyGridPanel = party;

  engine::Button* ready = style::MakeButton(canvas, "Ready", {(style::kCanvasWidth - 220) / 2, top + 330, 220, 52},
                                            "Ready");
  Bind(ready, screen, [](Tutorial1PartySelectScript& s) { s.ReadyClicked(); });
  buttons->ReadyButton = ready;
  // Hung on the button, so the hand follows it. Tutorial1FormationScript switches both by the size
  // of the party.
  buttons->ReadyTutorialHand = HandAbove(ready->gameObject());

  constexpr float w = 900, h = 580;
  engine::Image* panel = style::MakePopup(canvas, "HeroPopup", {(style::kCanvasWidth - w) / 2, 70, w, h});
  GameObject* p = panel->gameObject();
  style::MakeText(p, "Title", {style::kMargin, 16, 400, 40}, "Choose heroes", style::kHeadingSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Button* sort = style::MakeButton(p, "Level", {w - style::kMargin - 140, 14, 140, 44}, "Level",
                                           style::ButtonKind::Secondary);
  Bind(sort, screen, [](Tutorial1PartySelectScript& s) { s.TabClickedLevel(); });
  // The grid is 580 - 72 - 88 = 420 high: 72 are kept for the title and the sort button above it,
  // and 88 for the row of buttons below.
  screen->InventoryGridPanel =
      hero_widgets::MakeCardGrid(p, "Grid", {style::kMargin, 72, w - 2 * style::kMargin, h - 72 - 88},
                                 style::kHeroCardSize, {16, 16});
  const float by = h - style::kMargin - style::kButtonHeight;
  engine::Button* cancel = style::MakeButton(p, "Cancel", {style::kMargin, by, 160, 44}, "Cancel",
                                             style::ButtonKind::Secondary);
  Bind(cancel, screen, [](Tutorial1PartySelectScript& s) { s.CancelCharacter(); });
  engine::Button* confirm = style::MakeButton(p, "Confirm", {w - style::kMargin - 160, by, 160, 44}, "Confirm");
  Bind(confirm, screen, [](Tutorial1PartySelectScript& s) { s.CloseCharactersPopup(); });
  // Back presses Cancel and not Confirm, so leaving the popup that way runs CancelCharacter.
  p->parent()->AddComponent<engine::BackControl>()->control = cancel;
  buttons->ConfirmButton = confirm;
  buttons->ConfirmTutorialHand = HandAbove(confirm->gameObject());
  screen->CharactersPanelPopup = p->parent();

  // Icons in the popup's grid carry a selection mark; those in the party row are made without one.
  screen->characterPrefab = CharacterIconPrefab({.selectionMark = true});
  screen->characterPartyPrefab = CharacterIconPrefab();
  screen->addCharacterPrefab = BuildEmptySlot;
  screen->TutorialHandPrefab = [](GameObject* icon) {
    // This hand lies over the middle of the icon and not beside it. On an icon 100 wide it starts
    // at x 50 - 20 = 30. It is made as the icon's child, so it goes when the icon does.
    return MakeHand(icon, {icon->rect.w / 2 - kHandW / 2, icon->rect.h / 2 - kHandH / 2, kHandW, kHandH}, kDown);
  };
}

}  // namespace

// The names are compared as text, and each one leads to a single builder. A name outside the chain
// builds nothing.
void Build(const std::string& scene) {
  if (scene == tutorial::kFormation) {
    BuildFormation();
    return;
  }
  if (scene == tutorial::kLobby0 || scene == tutorial::kLobby2 || scene == tutorial::kLobby10 ||
      scene == tutorial::kLobby12)
    BuildLobby(scene);
  else if (scene == tutorial::kSelect)
    BuildSelect();
  else if (scene == tutorial::kChapter4 || scene == tutorial::kChapter6 || scene == tutorial::kChapter8)
    BuildChapter();
  else if (scene == tutorial::kBattle5 || scene == tutorial::kBattle7 || scene == tutorial::kBattle9)
    BuildBattle(scene);
  else if (scene == tutorial::kSummon)
    BuildSummon();
}

}  // namespace tutorial_scenes
