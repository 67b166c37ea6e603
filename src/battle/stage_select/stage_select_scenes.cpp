/*
 * Builds the chapter select, story map, battle tower and guided map scenes in code, as trees of
 * named objects under one "Canvas", and binds their buttons to controller components. A map scene
 * goes in a fixed order: BeginMap makes the canvas and the controller, the builder adds nodes
 * through MakeMap and MakeNode, and EndMap lays the focus marker, details popup and menu over
 * them. What the controller needs later is handed to it through its fields and lists. The path
 * functions at the top spell the same object names as the builders, so a renamed object has to be
 * renamed in both places.
 */
#include "battle/stage_select/stage_select_scenes.h"

#include "battle/battle_info_script.h"
#include "battle/pieces/stage_reward/stage_reward_info_script.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/stage_select/select_story_chapter_manager_script.h"
#include "battle/stage_select/stage_select_rules.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "core/player_script.h"
#include "engine/back.h"
#include "engine/style.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

namespace stage_select_paths {

std::string ChapterButton(int chapter) { return "Canvas/Chapters/Chapter" + std::to_string(chapter) + "Button"; }
std::string ChapterObject(int chapter) { return "Canvas/Chapter" + std::to_string(chapter); }
std::string ChapterScrollBar(int chapter) { return ChapterObject(chapter) + "/ScrollBar"; }
std::string StoryNode(int stage) {
  // Ten stages share a chapter, so stage 10 gives (10 - 1) / 10 + 1 = 1 and stage 11 gives 2;
  // without the - 1, stage 10 would land in chapter 2.
  return ChapterObject((stage - 1) / 10 + 1) + "/Viewport/Content/StoryStage" + std::to_string(stage);
}
std::string StoryNodeButton(int stage) { return StoryNode(stage) + "/Look"; }
std::string StoryNodeStar(int stage, int k) { return StoryNode(stage) + "/Star" + std::to_string(k); }
// Resolves only for stages that MakeNode gave a gold side button; the XP path below depends on its
// own rule in the same way.
std::string GoldStageButton(int stage) { return StoryNode(stage) + "/GoldStage"; }
std::string XPStageButton(int stage) { return StoryNode(stage) + "/XPStage"; }
// The floors all stand in one scroll view, so unlike a story node the path needs no chapter.
std::string TowerFloorButton(int floor) {
  return std::string(kTowerFloors) + "/Viewport/Content/BattleTowerStage" + std::to_string(floor) + "/Look";
}

}  // namespace stage_select_paths

namespace {

constexpr float kTop = style::kResourceBarHeight + 16;
constexpr float kChapterButtonW = 188, kChapterButtonH = 64;
constexpr float kModeButtonW = 280;
constexpr float kNodeW = 120, kNodeH = 200, kLookSize = 104;
// StoryNode and the numbering in BuildStoryChapterScene write the ten out themselves, so a change
// of kStagesPerChapter has to be carried into both.
constexpr int kChapters = 6, kStagesPerChapter = 10;
// The details popup's rows: a stage shows up to five distinct enemies, and all five fit its enemy row.
constexpr float kDetailsW = 640, kDetailsRowW = kDetailsW - 2 * style::kMargin, kDetailsRowGap = 8;
// Five rows and the four gaps between them fill the width exactly: 5 * kEnemyRowW + 4 * 8 =
// kDetailsRowW.
constexpr float kEnemyRowW = (kDetailsRowW - 4 * kDetailsRowGap) / 5;
constexpr float kScrollBarH = 6;

using engine::Bind;

// The selected-battle carrier, as every scene that chooses or fights a stage holds one; the first is kept.
void MakeCarrier() {
  if (!BattleInfoScript::Instance) GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
}

// Builds both copies of the chapter select. The flag changes the number of chapter buttons, the
// method they call, and whether there is a way back and a bottom menu; the mode buttons and the
// support popup are the same in both.
void BuildChapterSelect(bool tutorial) {
  BuildSceneServices();
  MakeCarrier();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  GameObject* root = style::MakeNode(canvas, "ChapterSelect", style::kFullScreen);
  auto* menu = root->AddComponent<SelectStoryChapterManagerScript>();

  style::MakeText(canvas, "Title", {style::kMargin, kTop, 600, 40}, "Story chapters", style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  GameObject* chapters = style::MakeNode(
      canvas, "Chapters", {style::kMargin, kTop + 52, style::kCanvasWidth - 2 * style::kMargin, kChapterButtonH});
  // The tutorial's copy offers only the first chapter.
  for (int k = 1; k <= (tutorial ? 1 : kChapters); ++k) {
    // Buttons stand 188 + 20 apart, so chapter 3 starts at 2 * 208 = 416 and all six take 6 * 188
    // + 5 * 20 = 1228.
    engine::Button* b = style::MakeButton(chapters, "Chapter" + std::to_string(k) + "Button",
                                          {static_cast<float>(k - 1) * (kChapterButtonW + 20), 0, kChapterButtonW,
                                           kChapterButtonH},
                                          "Chapter " + std::to_string(k));
    // Added in chapter order, so chapter k is found at index k - 1.
    menu->ChapterButtons.emplace_back(b);
    if (tutorial) {
      Bind(b, menu, [](SelectStoryChapterManagerScript& m) { m.TutorialFirstChapterButtonClicked(); });
    } else {
      // k is captured by value because the loop variable is long gone when the click comes.
      Bind(b, menu, [k](SelectStoryChapterManagerScript& m) { m.ChapterButtonClicked(k); });
    }
  }

  // The 48 between the chapter buttons and the modes holds the heading: it starts 40 above the
  // modes and is 32 high, which leaves 8 above it and 8 below.
  const float modesY = kTop + 52 + kChapterButtonH + 48;
  style::MakeText(canvas, "ModesTitle", {style::kMargin, modesY - 40, 600, 32}, "Game modes", style::kHeadingSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  GameObject* modes =
      style::MakeNode(canvas, "Modes", {style::kMargin, modesY, style::kCanvasWidth - 2 * style::kMargin, 200});
  // One entry per mode button. The member pointers name the controller's click method and the two
  // fields to fill, so a single loop can build every mode, and a new mode needs only an entry here
  // and the members it points to. The requirement strings are display text; nothing in this
  // function compares them with a cleared stage.
  struct Mode {
    const char* name;
    const char* label;
    const char* requirementName;
    const char* requirement;
    void (SelectStoryChapterManagerScript::*click)();
    engine::Ref<engine::Button> SelectStoryChapterManagerScript::*button;
    engine::Ref<engine::Text> SelectStoryChapterManagerScript::*text;
  } const list[] = {
      {"ArenaButton", "Arena", "ArenaRequirement", "Clear stage 10", &SelectStoryChapterManagerScript::ArenaButtonClicked,
       &SelectStoryChapterManagerScript::ArenaButton, &SelectStoryChapterManagerScript::arenaRequirementTextGO},
      {"MagicMineButton", "Magic Mine", "MagicMineRequirement", "Clear stage 20",
       &SelectStoryChapterManagerScript::MagicMineButtonClicked, &SelectStoryChapterManagerScript::MagicMineButton,
       &SelectStoryChapterManagerScript::magicMineRequirementTextGO},
      {"StarShardButton", "Star Shards", "StarShardRequirement", "Clear stage 30",
       &SelectStoryChapterManagerScript::StarShardButtonClicked, &SelectStoryChapterManagerScript::StarShardButton,
       &SelectStoryChapterManagerScript::starShardRequirementTextGO},
      {"BattleTowerButton", "Battle Tower", "BattleTowerRequirement", "Clear stage 50",
       &SelectStoryChapterManagerScript::BattleTowerButtonClicked, &SelectStoryChapterManagerScript::BattleTowerButton,
       &SelectStoryChapterManagerScript::battleTowerRequirementTextGO},
  };
  float x = 0;
  for (const Mode& m : list) {
    engine::Button* b = style::MakeButton(modes, m.name, {x, 0, kModeButtonW, kChapterButtonH}, m.label,
                                          style::ButtonKind::Secondary);
    // Copied out of the table because m refers to a local array that ends with this function,
    // while the handler runs on a later click.
    auto click = m.click;
    Bind(b, menu, [click](SelectStoryChapterManagerScript& s) { (s.*click)(); });
    // Writes through the entry's pointers: for the first entry this sets menu->ArenaButton, and
    // the next statement sets menu->arenaRequirementTextGO.
    menu->*m.button = b;
    menu->*m.text = style::MakeText(modes, m.requirementName, {x, kChapterButtonH + 8, kModeButtonW, 28},
                                    m.requirement, style::kSmallSize, style::kTextSecondary, engine::TextAlign::Center);
    x += kModeButtonW + 20;
  }
  // After four modes x is 4 * 300 = 1200, so x - 280 - 20 = 900 is the left edge of the last
  // button. The text therefore takes the same place as the Battle Tower requirement, and the two
  // would overlap if both were shown; it starts hidden, and the controller keeps its object to
  // switch it.
  engine::Text* soon = style::MakeText(modes, "ComingSoon", {x - kModeButtonW - 20, kChapterButtonH + 8, kModeButtonW, 28},
                                       "Coming soon", style::kSmallSize, style::kWarning, engine::TextAlign::Center);
  soon->gameObject()->SetActive(false);
  menu->comingSoonGO = soon->gameObject();

  // The bottom row ends 16 above the bottom menu's height. The tutorial's copy keeps the same
  // position although it has no menu.
  const float rowY = style::kCanvasHeight - style::kBottomMenuHeight - style::kButtonHeight - 16;
  // The tutorial's copy leads only on to its chapter: no back button and no bottom menu.
  if (!tutorial) {
    engine::Button* back = style::MakeButton(canvas, "Back", {style::kMargin, rowY, 160, style::kButtonHeight},
                                             "Back", style::ButtonKind::Secondary);
    Bind(back, menu, [](SelectStoryChapterManagerScript& m) { m.BackButtonClicked(); });
    // The screen's back action does the same as the button. It holds a Ref and tests it, so a call
    // that comes after the controller is gone does nothing.
    root->AddComponent<engine::ScreenBack>()->onBack = [self = engine::Ref<SelectStoryChapterManagerScript>(menu)] {
      if (self) self->BackButtonClicked();
    };
  }
  engine::Button* support = style::MakeButton(canvas, "SupportButton",
                                              {style::kCanvasWidth - style::kMargin - 200, rowY, 200,
                                               style::kButtonHeight},
                                              "Support us", style::ButtonKind::Secondary);
  Bind(support, menu, [](SelectStoryChapterManagerScript& m) { m.SupportUsTogglePopup(); });
  shell_widgets::TextPopup popup =
      shell_widgets::MakeTextPopup(canvas, "SupportPopup", {390, 200, 500, 280}, "Support us",
                                   "Like the game? Visit our page to support its development.");
  // The support button and the popup's close call the same method, so that method has to work
  // whether the popup is shown or not.
  Bind(popup.close, menu, [](SelectStoryChapterManagerScript& m) { m.SupportUsTogglePopup(); });
  // The 280 is the popup's height from the rectangle above; change both together, or the link
  // leaves its place one margin above the lower edge.
  engine::Button* link = style::MakeButton(popup.panel, "Link",
                                           {style::kMargin, 280 - style::kMargin - style::kButtonHeight, 200,
                                            style::kButtonHeight},
                                           "Open page");
  Bind(link, menu, [](SelectStoryChapterManagerScript& m) { m.SupportUsButtonClicked(); });
  menu->supportUsPopupGO = popup.root;
  if (!tutorial) BuildBottomMenu();
}

// ---- chapter map ----

GameObject* MakeEnemyRow(GameObject* parent) {
  // The row comes out blank, with level, name, element and stars left for StageEnemyInfoScript to
  // show. It is placed at 0, 0 because the layout group of the details' enemy list sets it beside
  // its neighbours.
  engine::Image* frame = style::MakePanel(parent, "Enemy", {0, 0, kEnemyRowW, 110});
  GameObject* g = frame->gameObject();
  auto* row = g->AddComponent<StageEnemyInfoScript>();
  // Every click refills the enemy stats popup for this row's enemy and flips it.
  Bind(g->AddComponent<engine::Button>(), row, [](StageEnemyInfoScript& r) {
    // A row without an enemy, or a scene without the stats popup, lets the click pass with no
    // effect.
    if (EnemyStatsPopUpScript::Instance && r.enemy) EnemyStatsPopUpScript::Instance->Show(r.enemy);
  });
  row->elementImage = style::MakeImage(g, "Element", {8, 8, 24, 24}, "", style::kTextSecondary);
  row->level = style::MakeText(g, "Level", {36, 8, kEnemyRowW - 40, 24}, "", style::kSmallSize, style::kTextPrimary,
                               engine::TextAlign::Left, true);
  row->nameText = style::MakeText(g, "Name", {4, 40, kEnemyRowW - 8, 24}, "", style::kSmallSize, style::kTextPrimary,
                                  engine::TextAlign::Center);
  // A long enemy name shrinks to fit the row, and past that is cut with "…"; its stats popup, a click away, names
  // it whole.
  style::KeepOnOneLine(row->nameText.get(), 10);
  // Stars are 16 wide and 20 apart, from x 12 to 92 + 16 = 108. All start hidden and are listed
  // from left to right, so showing the first n entries gives a row of n stars without gaps.
  for (int i = 0; i < 5; ++i) {
    engine::Image* star = style::MakeStar(g, "Star" + std::to_string(i), {12 + static_cast<float>(i) * 20, 76, 16, 16});
    star->gameObject()->SetActive(false);
    row->starsList.emplace_back(star->gameObject());
  }
  return g;
}

// A story node ("StoryStage" + n) or a tower floor ("BattleTowerStage" + n), kept in the controller's node list
// at the index of its number.
void MakeNode(GameObject* content, const char* prefix, int stage, BattleMenuManagerScript* menu) {
  GameObject* g = style::MakeNode(content, prefix + std::to_string(stage), {0, 0, kNodeW, kNodeH});
  auto* info = g->AddComponent<StageInfoScript>();
  // Three stars of 28, 32 apart, reach from 14 to 14 + 64 + 28 = 106, which leaves 14 on either
  // side of the 120 wide node.
  for (int k = 0; k < 3; ++k) {
    engine::Image* star = style::MakeStar(g, "Star" + std::to_string(k), {14 + static_cast<float>(k) * 32, 0, 28, 28});
    info->stars.emplace_back(star->gameObject());
  }
  // The focus marker rings the look 6 wide and 5 higher: the gaps above and below leave it room inside the node,
  // so it shows whole even with the node scrolled to the map's edge.
  engine::Button* look = style::MakeButton(g, "Look", {(kNodeW - kLookSize) / 2, 40, kLookSize, kLookSize},
                                           std::to_string(stage));
  info->button = look;
  info->look = look->gameObject()->GetComponent<engine::Image>();
  info->numberText = shell_widgets::LabelOf(look);
  Bind(look, info, [](StageInfoScript& s) { s.StageClicked(); });
  // string_view compares the characters, where == on two const char pointers would compare
  // addresses. Tower floors carry the same numbers as story stages, so without this test a floor
  // could be given a gold or XP button.
  const bool story = std::string_view(prefix) == "StoryStage";
  const bool gold = story && stage_select::DoesStageHaveGoldStage(stage);
  const bool xp = story && stage_select::DoesStageHaveXPStage(stage);
  if (gold || xp) {
    // There is room for one side button, and gold wins if both rules name the stage. The look ends
    // at 40 + 104 = 144, so the button starts 12 below it and, at 156 + 44 = 200, ends with the
    // node.
    engine::Button* side = style::MakeButton(g, gold ? "GoldStage" : "XPStage", {8, 156, kNodeW - 16, 44},
                                             gold ? "Gold" : "XP", style::ButtonKind::Secondary);
    if (gold) {
      info->goldStageGO = side->gameObject();
      Bind(side, info, [](StageInfoScript& s) { s.GoldStageClicked(); });
    } else {
      info->xpStageGO = side->gameObject();
      Bind(side, info, [](StageInfoScript& s) { s.XPStageClicked(); });
    }
  }
  // The list is indexed by number, not by order of creation. Stage 1 on an empty list makes it two
  // long and leaves slot 0 empty; a guided map with stages 3 and 5 leaves 0, 1, 2 and 4 empty, so
  // code that walks the list has to expect empty slots.
  if (static_cast<std::size_t>(stage) >= menu->battleStageList.size())
    menu->battleStageList.resize(static_cast<std::size_t>(stage) + 1);
  menu->battleStageList[static_cast<std::size_t>(stage)] = g;
}

// Builds the popup with its enemy and reward rows empty and gives the controller what it needs to
// fill them. Positions inside count from the panel's corner, not the canvas.
void BuildDetailsPopup(GameObject* canvas, BattleMenuManagerScript* menu,
                       std::function<void(BattleMenuManagerScript&)> startAction) {
  constexpr float w = kDetailsW, h = 470;
  engine::Image* panel = style::MakePopup(canvas, "StageDetails", {(style::kCanvasWidth - w) / 2, 110, w, h});
  GameObject* p = panel->gameObject();
  // On the veil, so that closing the details takes the veil away with the panel and frees the map.
  auto* details = p->parent()->AddComponent<StageDetailsPopupScript>();
  details->stageNameText = style::MakeText(p, "Title", {style::kMargin, 16, w - 2 * style::kMargin, 40}, "",
                                           style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Center, true);
  style::MakeText(p, "EnemiesLabel", {style::kMargin, 64, 200, 24}, "Enemies", style::kBodySize,
                  style::kTextSecondary);
  GameObject* enemies = style::MakeNode(p, "Enemies", {style::kMargin, 92, kDetailsRowW, 110});
  enemies->AddComponent<engine::HorizontalLayoutGroup>()->spacing = kDetailsRowGap;
  style::MakeText(p, "RewardsLabel", {style::kMargin, 214, 200, 24}, "Rewards", style::kBodySize,
                  style::kTextSecondary);
  GameObject* rewards = style::MakeNode(p, "Rewards", {style::kMargin, 242, w - 2 * style::kMargin, 100});
  rewards->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 8;
  // The three buttons share this line. Auto repeat ends at kMargin + 180, close spans 250 to 390,
  // and start begins at 460 - kMargin, so the gap on each side of close is 70 - kMargin; wider
  // buttons or a bigger margin eat into it.
  const float by = h - style::kMargin - style::kButtonHeight;
  constexpr float repeatW = 180;
  engine::Button* repeat = style::MakeButton(p, "AutoRepeat", {style::kMargin, by, repeatW, style::kButtonHeight},
                                             "Auto repeat", style::ButtonKind::Secondary);
  details->autoRepeatButton = repeat;
  details->autoRepeatButtonImage = repeat->gameObject()->GetComponent<engine::Image>();
  // The lock mark stands left of the label, which keeps the rest of the button to itself.
  constexpr float lockSize = 24, lockX = 10;
  engine::Image* lock = style::MakeImage(repeat->gameObject(), "Lock",
                                         {lockX, (style::kButtonHeight - lockSize) / 2, lockSize, lockSize},
                                         "icons/Lock");
  lock->preserveAspect = true;
  // The label starts at 10 + 24 = 34 and is 180 - 10 - 24 - 10 = 136 wide, so it ends 10 short of
  // the button's right edge.
  if (engine::Text* label = shell_widgets::LabelOf(repeat))
    label->gameObject()->rect = {lockX + lockSize, 0, repeatW - lockX - lockSize - lockX, style::kButtonHeight};
  details->autoRepeatLock = lock->gameObject();
  engine::Button* close = style::MakeButton(p, "Close", {w / 2 - 70, by, 140, style::kButtonHeight}, "Close",
                                            style::ButtonKind::Secondary);
  Bind(close, details, [](StageDetailsPopupScript& d) { d.HideStageDetailsPopupScript(); });
  engine::Button* start = style::MakeButton(p, "Start", {w - style::kMargin - 180, by, 180, style::kButtonHeight},
                                            "Start");
  // Calling an empty std::function throws, so the plain story start takes its place before the
  // button is bound.
  if (!startAction) startAction = [](BattleMenuManagerScript& m) { m.StartBattleClicked(); };
  Bind(start, menu, std::move(startAction));
  Bind(repeat, menu, [](BattleMenuManagerScript& m) { m.AutoRepeatOpenClicked(); });

  // This is the veil, the object at "Canvas/StageDetails" that also carries the popup script, and
  // not the panel inside it.
  menu->stageDetailsObject = p->parent();
  menu->stageDetailsPopupScript = details;
  menu->EnemiesListPanel = enemies;
  menu->RewardsListPanel = rewards;
  // The prefabs are functions: each call builds one new row or tile under the given parent and
  // returns it.
  menu->EnemyStageInfoPrefab = MakeEnemyRow;
  menu->RewardItemPrefab = [](GameObject* parent) { return MakeRewardTile(parent); };
  // Made after the details so that it lies over them when an enemy row opens it.
  stats_popups::BuildEnemyStatsPopup(canvas);
}


// The parts every map scene shares: services, carrier, canvas, resource bar and the controller.
BattleMenuManagerScript* BeginMap(GameObject** canvasOut) {
  BuildSceneServices();
  MakeCarrier();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  GameObject* root = style::MakeNode(canvas, "BattleMenu", style::kFullScreen);
  // Behind the nodes: a click on the bare map closes the details.
  GameObject* background = style::MakeNode(canvas, "Background", style::kContentArea);
  // Fully transparent, so the click area covers the content without hiding the canvas background.
  background->AddComponent<engine::Image>(engine::kClear);
  auto* closer = background->AddComponent<BackgroundStoryScript>();
  Bind(background->AddComponent<engine::Button>(), closer, [](BackgroundStoryScript& b) { b.Clicked(); });
  *canvasOut = canvas;
  // The controller is returned with its scene references still unset. The caller adds the nodes
  // and EndMap the focus marker and the popup, so nothing should use those fields before EndMap is
  // done.
  return root->AddComponent<BattleMenuManagerScript>();
}

// The focus marker, the back button, the details popup and the bottom menu; a guided map has neither the back
// button nor the menu nor auto repeat, since its scene leads only on to its battle.
void EndMap(GameObject* canvas, BattleMenuManagerScript* menu, bool guided = false) {
  // Made after the maps, so it lies over the nodes; the clear fill lets the node's number show
  // through and only the border is seen. It stays hidden until the controller has a node to mark.
  engine::Image* focus = style::MakeImage(canvas, "Focus", {0, 0, kLookSize, kLookSize}, "", engine::kClear);
  focus->borderColor = style::kWarning;
  focus->borderWidth = 3;
  focus->cornerRadius = 8;
  focus->gameObject()->SetActive(false);
  menu->focusObject = focus->gameObject();

  if (!guided) {
    // Before the details popup, whose veil lies over it.
    const float rowY = style::kCanvasHeight - style::kBottomMenuHeight - style::kButtonHeight - 16;
    engine::Button* back = style::MakeButton(canvas, "Back", {style::kMargin, rowY, 160, style::kButtonHeight},
                                             "Back", style::ButtonKind::Secondary);
    Bind(back, menu, [](BattleMenuManagerScript& m) { m.BackButtonClicked(); });
    // Both ways back end in BackButtonClicked, and both are left out together on a guided map,
    // where the screen's back action would otherwise still lead out.
    menu->gameObject()->AddComponent<engine::ScreenBack>()->onBack =
        [self = engine::Ref<BattleMenuManagerScript>(menu)] {
          if (self) self->BackButtonClicked();
        };
  }
  // The empty action stands for the plain story start, which the tower and guided maps get as
  // well.
  BuildDetailsPopup(canvas, menu, {});
  if (guided) {
    // BuildDetailsPopup makes the button in every case, so a guided map hides it afterwards. It
    // still exists, and the popup script's references to it stay valid.
    if (GameObject* repeat = canvas->FindPath("StageDetails/Panel/AutoRepeat")) repeat->SetActive(false);
    return;
  }
  BuildBottomMenu();
}

constexpr float kMapY = kTop + 60;
// What is left between the title row and the back button. The 32 is the 16 under the back button
// plus 16 of space above it, so the map ends 16 above that button.
constexpr float kMapH = style::kCanvasHeight - style::kBottomMenuHeight - style::kButtonHeight - 32 - kMapY;
constexpr int kTowerFloorCount = 50;

// The bar under a map that says it scrolls: a track the width of the map and a thumb for the part in view, at
// where the view stands. Shown only while the nodes run past the map's width.
class MapScrollBar : public engine::Component {
 public:
  engine::Ref<engine::ScrollView> view;
  engine::Ref<GameObject> track, thumb;

  void Start() override { Refresh(); }
  void Update(float) override { Refresh(); }
  // Reads the view anew on every update instead of storing sizes, since the content's width and
  // the scroll position can both change after the scene is built.
  void Refresh() {
    GameObject* vp = view ? view->ViewportObject() : nullptr;
    GameObject* content = view ? view->content.get() : nullptr;
    if (!vp || !content || !track || !thumb) return;
    const float shown = vp->rect.w, all = content->rect.w;
    // Half a unit of slack keeps a rounding difference in the layout from showing a bar with
    // nothing to scroll.
    const bool scrolls = all > shown + 0.5f;
    // This component sits on the scroll view and not on the track, so it keeps running while the
    // track is hidden and can bring it back. The state is set only when it differs.
    if (track->activeSelf() != scrolls) track->SetActive(scrolls);
    if (!scrolls) return;
    // The thumb is to the track as the visible part is to the whole: a 1200 track with 1200 of
    // 2000 in view gives 720. The minimum of 24 keeps it visible on very long maps. The early
    // return above means all is greater than shown here, so the thumb stays shorter than any track
    // wider than 24.
    const float w = std::max(24.0f, track->rect.w * shown / all);
    // The position runs from 0 at the left end to 1 at the right and is spread over the free part
    // of the track: with 1200 - 720 = 480 free, halfway puts the thumb at 240.
    thumb->rect = {(track->rect.w - w) * view->horizontalNormalizedPosition(), 0, w, track->rect.h};
  }
};

// A map of nodes side by side in a horizontal scroll view, with its scroll bar.
engine::ScrollView* MakeMap(GameObject* canvas, const std::string& name) {
  engine::ScrollView* view = style::MakeScrollView(
      canvas, name, {style::kMargin, kMapY, style::kCanvasWidth - 2 * style::kMargin, kMapH}, false, 16);
  GameObject* g = view->gameObject();
  // A child of the view itself and not of its content, so the bar stays in place while the nodes
  // scroll. It takes the lowest 6 units of the map, and its name is the one ChapterScrollBar looks
  // for.
  engine::Image* track = style::MakeShape(g, "ScrollBar", {0, kMapH - kScrollBarH, g->rect.w, kScrollBarH}, style::kPanelBorder);
  track->cornerRadius = kScrollBarH / 2;
  // The width of 24 holds only until the first Refresh works out the real one.
  engine::Image* thumb = style::MakeShape(track->gameObject(), "Thumb", {0, 0, 24, kScrollBarH}, style::kTextSecondary);
  thumb->cornerRadius = kScrollBarH / 2;
  auto* bar = g->AddComponent<MapScrollBar>();
  bar->view = view;
  bar->track = track->gameObject();
  bar->thumb = thumb->gameObject();
  return view;
}

}  // namespace

// MakeEnemyRow is local to this file through the unnamed namespace; this wrapper is how other
// scenes get the same row.
GameObject* MakeStageEnemyRow(GameObject* parent) { return MakeEnemyRow(parent); }

void BuildStageDetailsPopup(GameObject* canvas, BattleMenuManagerScript* menu,
                            std::function<void(BattleMenuManagerScript&)> startAction) {
  BuildDetailsPopup(canvas, menu, std::move(startAction));
}

void BuildSelectBattleTypeScene() { BuildChapterSelect(false); }
void BuildTutorialSelectBattleTypeScene() { BuildChapterSelect(true); }

void BuildStoryChapterScene() {
  GameObject* canvas = nullptr;
  BattleMenuManagerScript* menu = BeginMap(&canvas);

  menu->ChapterNameText = style::MakeText(canvas, "ChapterName", {style::kMargin, kTop, 400, 40}, "Chapter",
                                          style::kTitleSize, style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Toggle* skip = shell_widgets::MakeCheckToggle(canvas, "SkipOldStory",
                                                        {style::kCanvasWidth - style::kMargin - 300, kTop, 300, 40},
                                                        "Skip story of cleared stages");
  menu->skipOldStoryToggle = skip;
  // Set before the handler is bound, so restoring the saved choice does not count as the player
  // changing it. Without a player the toggle keeps its initial state.
  if (PlayerScript* player = PlayerScript::Instance.get()) skip->SetIsOn(player->skipOldStory);
  engine::Ref<BattleMenuManagerScript> self(menu);
  engine::Bind(skip->onValueChanged, self, &BattleMenuManagerScript::SkipOldStoryToggleChanged);

  // All six maps are built at once and at the same place, 60 nodes in all. They would cover each
  // other if shown together, so ChapterObjects, with chapter k at index k - 1, lets the controller
  // pick the one to show.
  for (int k = 1; k <= kChapters; ++k) {
    engine::ScrollView* view = MakeMap(canvas, "Chapter" + std::to_string(k));
    // Numbers run on across chapters: the fourth node of chapter 3 is (3 - 1) * 10 + 4 = 24, the
    // same stage that StoryNode looks for in chapter 3.
    for (int i = 1; i <= kStagesPerChapter; ++i) MakeNode(view->content.get(), "StoryStage", (k - 1) * 10 + i, menu);
    menu->ChapterObjects.emplace_back(view->gameObject());
  }
  EndMap(canvas, menu);
}

void BuildBattleTowerScene() {
  GameObject* canvas = nullptr;
  BattleMenuManagerScript* menu = BeginMap(&canvas);
  menu->scrollToTowerFloor = true;
  style::MakeText(canvas, "Title", {style::kMargin, kTop, 400, 40}, "Battle Tower", style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  auto* tower = canvas->AddComponent<BattleTowerManager>();
  tower->resetText = style::MakeText(canvas, "ResetText", {style::kCanvasWidth - style::kMargin - 500, kTop, 500, 40},
                                     "Battle Tower resets monthly", style::kBodySize, style::kTextSecondary,
                                     engine::TextAlign::Right);
  // The name has to stay "Floors", since kTowerFloors and every floor path start from it.
  engine::ScrollView* view = MakeMap(canvas, "Floors");
  // Floor n lands at index n of the same battleStageList that holds stages on a story map, so a
  // scene can hold story nodes or floors but not both.
  for (int n = 1; n <= kTowerFloorCount; ++n) MakeNode(view->content.get(), "BattleTowerStage", n, menu);
  // One object is both the tower's floor map and the controller's first chapter object.
  menu->ChapterObjects.emplace_back(view->gameObject());
  menu->BattleTowerStagesObject = view->gameObject();
  // Has to come before the auto repeat call below: EndMap creates the details popup and sets the
  // script pointer which that call uses.
  EndMap(canvas, menu);
  // Tower floors never repeat: the details leave the button as the scene gives it, locked.
  menu->stageDetailsPopupScript->SetAutoRepeatButtonToInactive();
}

// Puts every given stage in one view named "Chapter1", so StoryNode finds only stages 1 to 10
// here; stage 11 would be looked for under "Chapter2". An empty list gives a map without nodes.
BattleMenuManagerScript* BuildGuidedStoryMap(const std::vector<int>& stages) {
  GameObject* canvas = nullptr;
  BattleMenuManagerScript* menu = BeginMap(&canvas);
  style::MakeText(canvas, "ChapterName", {style::kMargin, kTop, 400, 40}, "Chapter 1", style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  // Not one of the controller's chapter objects: the view shows whatever chapter the carrier holds.
  engine::ScrollView* view = MakeMap(canvas, "Chapter1");
  // Nodes stand in the order of the list, while their slots in the controller's list follow their
  // numbers.
  for (int stage : stages) MakeNode(view->content.get(), "StoryStage", stage, menu);
  EndMap(canvas, menu, true);
  return menu;
}
