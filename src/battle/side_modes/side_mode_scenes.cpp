/*
 * Builds the object trees of the magic mine and star shard farm scenes and wires their buttons to
 * the scripts that run them. Both builders go through BeginScene, add their own left-hand list and
 * a hidden stage panel, and finish with EndScene, which needs the manager and battle menu that
 * BeginScene returned. The mine buttons are made here, while hero tiles and stage rows are handed
 * to the managers as builder functions and created later from the managers' code. The path helpers
 * at the top repeat the object names used in the builders, so a renamed object needs its path
 * changed too.
 */
#include "battle/side_modes/side_mode_scenes.h"

#include "battle/battle_info_script.h"
#include "battle/side_modes/magic_mine_manager.h"
#include "battle/side_modes/star_shard_manager.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "engine/back.h"
#include "engine/style.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

namespace side_mode_paths {

// The row is built under the name "StageTile" and gets its "Stage<n>" name from the menu that
// fills the panel, so this path finds nothing until a mine or hero has been pressed.
std::string StageTile(int stage) { return std::string(kStagePanel) + "/Content/Stage" + std::to_string(stage); }
std::string StageTileCaption(int stage) { return StageTile(stage) + "/Text"; }
std::string StageTileStar(int stage, int k) { return StageTile(stage) + "/Star" + std::to_string(k); }
std::string MineButton(const side_modes::Mine& mine) { return std::string("Canvas/Mines/") + mine.button; }
std::string MineDim(const side_modes::Mine& mine) { return MineButton(mine) + "/" + mine.dim; }
// Resolves once GenerateCharactersInList has renamed the tile from "HeroTile" to the hero's name;
// the list is filled when the farm's menu starts, not while the scene is built.
std::string HeroTile(const std::string& hero) { return std::string(kHeroListContent) + "/" + hero; }
std::string HeroTileClears(const std::string& hero) { return HeroTile(hero) + "/Clears"; }
std::string HeroTileStar(const std::string& hero, int k) { return HeroTile(hero) + "/Star" + std::to_string(k); }

}  // namespace side_mode_paths

namespace {

// The vertical layout is worked out from both ends: the title and the body are placed down from
// the resource bar, the back button up from the bottom menu. The body takes what is left between
// them, less a gap of 16, so a change to either bar's height resizes the panels without further
// edits.
constexpr float kTop = style::kResourceBarHeight + 16;
constexpr float kBodyY = kTop + 56;
constexpr float kBackY = style::kCanvasHeight - style::kBottomMenuHeight - style::kButtonHeight - 16;
constexpr float kBodyH = kBackY - 16 - kBodyY;
constexpr float kStageTileH = 68;
constexpr float kStarSize = 20;
constexpr engine::Vec2 kHeroTileSize{136, 176};

using engine::Bind;

// Three star marks "Star0".."Star2" from x along y; hidden until the tile shows its stars.
std::vector<engine::Ref<GameObject>> MakeStars(GameObject* parent, float x, float y, float size, float gap) {
  // Marks step by size plus gap: a hero tile's x of 35, size of 18 and gap of 6 put them at 35, 59
  // and 83. The order in the list is the order in which the marks light up.
  std::vector<engine::Ref<GameObject>> stars;
  for (int k = 0; k < 3; ++k) {
    engine::Image* star =
        style::MakeStar(parent, "Star" + std::to_string(k), {x + static_cast<float>(k) * (size + gap), y, size, size});
    star->gameObject()->SetActive(false);
    stars.emplace_back(star->gameObject());
  }
  return stars;
}

// A stage row of the stage panel: the caption on the left, three stars on the right.
struct StageTileParts {
  GameObject* root;
  engine::Button* button;
  engine::Text* caption;
  std::vector<engine::Ref<GameObject>> stars;
};
StageTileParts MakeStageTile(GameObject* parent, float width) {
  engine::Button* b = style::MakeButton(parent, "StageTile", {0, 0, width, kStageTileH}, "",
                                        style::ButtonKind::Secondary);
  // The button is made with an empty label, and that label is reused as the caption, so the tile
  // script has one text to fill.
  engine::Text* caption = shell_widgets::LabelOf(b);
  // Three stars of 20 with two gaps of 8 take 76. The caption then runs from 16 to width - 100 and
  // the stars from width - 92 to width - 16, which leaves 8 between them; changing the star size
  // or gap moves both sides.
  const float starsW = 3 * kStarSize + 2 * 8;
  caption->gameObject()->rect = {16, 0, width - starsW - 40, kStageTileH};
  caption->alignment = engine::TextAlign::Left;
  caption->minFontSize = 12;
  auto stars = MakeStars(b->gameObject(), width - starsW - 16, (kStageTileH - kStarSize) / 2, kStarSize, 8);
  return {b->gameObject(), b, caption, std::move(stars)};
}

// A stage row carrying the mode's tile script (a mine stage or a hero's stage).
template <class Tile>
GameObject* MakeStageTileOf(GameObject* parent) {
  // The width is read from the parent at the moment the row is made, so the content object must
  // already have its rect, as MakeStagePanel gives it.
  StageTileParts t = MakeStageTile(parent, parent->rect.w);
  // Tile has to offer text, starsList, thisButton and ButtonClicked under these names. The hero or
  // mine and the stage number are left for the menu to set on the new tile.
  auto* tile = t.root->AddComponent<Tile>();
  tile->text = t.caption;
  tile->starsList = std::move(t.stars);
  tile->thisButton = t.button;
  Bind(t.button, tile, [](Tile& s) { s.ButtonClicked(); });
  return t.root;
}

// The scene's stage panel: a heading, a close button and the content the mode fills with stage rows.
struct StagePanel {
  GameObject* root;
  GameObject* content;
  engine::Button* close;
};
StagePanel MakeStagePanel(GameObject* canvas, Rect r, int rows) {
  GameObject* panel = style::MakePanel(canvas, "StagePanel", r)->gameObject();
  style::MakeText(panel, "Heading", {16, 12, r.w - 160, 36}, "Stages", style::kHeadingSize, style::kTextPrimary,
                  engine::TextAlign::Left, true);
  engine::Button* close = style::MakeButton(panel, "Close", {r.w - 16 - 120, 8, 120, style::kButtonHeight}, "Close",
                                            style::ButtonKind::Secondary);
  GameObject* content = GameObject::Create("Content", panel);
  // The height allows each row its 68 plus the layout's spacing of 8, so three rows need 228. The
  // two 8s have to change together.
  content->rect = {16, 64, r.w - 32, rows * (kStageTileH + 8)};
  content->AddComponent<engine::VerticalLayoutGroup>()->spacing = 8;
  // Hidden from the start, because the content has no rows until a mine or hero is chosen; the
  // menus show it again through rightPanelGO.
  panel->SetActive(false);
  return {panel, content, close};
}

// The frame every side-mode scene shares: services, carrier, canvas, resource bar, title, entries text, the stage
// controller and the mode's menu on an object of its own.
template <class Manager>
struct SceneParts {
  GameObject* canvas;
  Manager* manager;
  BattleMenuManagerScript* menu;
  engine::Text* entries;
};
template <class Manager>
SceneParts<Manager> BeginScene(const char* title, const char* rootName, const char* entriesName) {
  BuildSceneServices();
  // A carrier that already exists is kept together with what it holds, such as the request to
  // reopen the stage details after a visit to the formation scene. A new one is made just when the
  // scene starts without any.
  if (!BattleInfoScript::Instance) GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  style::MakeText(canvas, "Title", {style::kMargin, kTop, 500, 40}, title, style::kTitleSize, style::kTextPrimary,
                  engine::TextAlign::Left, true);
  engine::Text* entries =
      style::MakeText(canvas, entriesName, {style::kCanvasWidth - style::kMargin - 500, kTop, 500, 40}, "",
                      style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Right, true);
  // The stage controller and the mode's own menu sit on separate full-screen objects. The mode's
  // menu finds the controller through BattleMenuManagerScript::Instance when a stage is clicked,
  // so the scene needs both.
  GameObject* stages = GameObject::Create("BattleMenu", canvas);
  stages->rect = style::kFullScreen;
  auto* menu = stages->AddComponent<BattleMenuManagerScript>();
  GameObject* root = GameObject::Create(rootName, canvas);
  root->rect = style::kFullScreen;
  return {canvas, root->AddComponent<Manager>(), menu, entries};
}

// The back button and Esc, the shared details with the mode's start, and the bottom menu.
template <class Manager>
void EndScene(GameObject* canvas, Manager* manager, BattleMenuManagerScript* menu,
              void (BattleMenuManagerScript::*start)()) {
  engine::Button* back = style::MakeButton(canvas, "Back", {style::kMargin, kBackY, 160, style::kButtonHeight}, "Back",
                                           style::ButtonKind::Secondary);
  Bind(back, manager, [](Manager& m) { m.BackButtonClicked(); });
  // Esc goes through the same handler as the button. The callback holds an engine reference and
  // tests it, so a key press after the menu is gone does nothing. The word "template" is required
  // here because the type of manager depends on the template parameter.
  manager->gameObject()->template AddComponent<engine::ScreenBack>()->onBack = [self = engine::Ref<Manager>(manager)] {
    if (self) self->BackButtonClicked();
  };
  // This must come before the lines below: they read the popup script and the details object from
  // the menu, and the script is used without a null check. The member pointer is captured by value
  // because the click comes long after EndScene has returned.
  BuildStageDetailsPopup(canvas, menu, [start](BattleMenuManagerScript& m) { (m.*start)(); });
  // Neither mode repeats a series from its details.
  menu->stageDetailsPopupScript->SetAutoRepeatButtonToInactive();
  // Gives the mode's menu the popup as well, so that closing its panels can hide the stage details
  // along with them.
  manager->stageDetailsGO = menu->stageDetailsObject;
  BuildBottomMenu();
}

// ---- star shard farm ----

GameObject* MakeHeroTile(GameObject* parent) {
  // From top to bottom the tile of 176 holds the stars at 8 to 26, the portrait at 32 to 96, the
  // name at 100 to 140 and the clears at 144 to 168. Making one part taller means moving those
  // below it.
  const engine::Vec2 size = kHeroTileSize;
  GameObject* g = GameObject::Create("HeroTile", parent);
  g->rect = {0, 0, size.x, size.y};
  auto* tile = g->AddComponent<StarShardCharacterScript>();
  engine::Button* button = g->AddComponent<engine::Button>();
  tile->thisButton = button;
  Bind(button, tile, [](StarShardCharacterScript& s) { s.ButtonClicked(); });
  // The frame is a child image of its own, kept in backgroundImage so that the menu can recolour
  // its border by rarity without touching the button.
  engine::Image* frame = style::MakePanel(g, "Frame", {0, 0, size.x, size.y});
  frame->borderWidth = 3;
  frame->borderColor = style::kPanelBorder;
  tile->backgroundImage = frame;
  // The three marks take 3 * 18 + 2 * 6 = 66 of the width of 136, so centring them starts the
  // first at 35.
  tile->starsList = MakeStars(g, (size.x - 3 * 18 - 2 * 6) / 2, 8, 18, 6);
  tile->characterImage = style::MakeImage(g, "Portrait", {(size.x - 64) / 2, 32, 64, 64}, "", style::kNoElement);
  tile->characterImage->preserveAspect = true;
  tile->characterImage->cornerRadius = 8;
  tile->text = style::MakeText(g, "Name", {4, 100, size.x - 8, 40}, "", style::kSmallSize, style::kTextPrimary,
                               engine::TextAlign::Center, true);
  tile->text->wrap = true;  // two-word names take two lines
  tile->text->minFontSize = 10;
  tile->dailyClearsText = style::MakeText(g, "Clears", {4, 144, size.x - 8, 24}, "", style::kSmallSize,
                                          style::kTextSecondary, engine::TextAlign::Center);
  return g;
}

}  // namespace

void BuildMagicMineScene() {
  const SceneParts<MagicMineManager> scene = BeginScene<MagicMineManager>("Magic Mine", "MagicMine", "MineEntries");
  GameObject* canvas = scene.canvas;
  MagicMineManager* mines = scene.manager;
  mines->magicMineEntriesText = scene.entries;

  GameObject* column = GameObject::Create("Mines", canvas);
  column->rect = {style::kMargin, kBodyY, 500, kBodyH};
  using Click = void (MagicMineManager::*)();
  // Handlers are matched to side_modes::kMines by position alone. The order and the number of
  // entries must agree with that table: a swapped pair would open the wrong mine, and a longer
  // table would read past the end of this array.
  constexpr Click clicks[] = {&MagicMineManager::FireMineClicked, &MagicMineManager::EarthMineClicked,
                              &MagicMineManager::WaterMineClicked, &MagicMineManager::DarkMineClicked,
                              &MagicMineManager::LightMineClicked};
  for (std::size_t i = 0; i < side_modes::kMines.size(); ++i) {
    const side_modes::Mine& mine = side_modes::kMines[i];
    // Rows are 80 apart with buttons 56 high, which leaves 24 between them; index 4 starts at 320.
    // The days text uses the same y to stay level with its button.
    const float y = static_cast<float>(i) * 80;
    engine::Button* b = style::MakeButton(column, mine.button, {0, y, 220, 56}, mine.key, style::ButtonKind::Secondary);
    if (auto* look = b->gameObject()->GetComponent<engine::Image>()) {
      look->borderColor = style::ElementColor(static_cast<int>(mine.element));
      look->borderWidth = 3;
    }
    const Click click = clicks[i];
    Bind(b, mines, [click](MagicMineManager& m) { (m.*click)(); });
    // Every mine starts dimmed; the day's mines drop their dim when the menu starts.
    engine::Image* dim = style::MakeShape(b->gameObject(), mine.dim, {0, 0, 220, 56}, {0, 0, 0, 0.55f});
    dim->cornerRadius = style::kCornerRadius;
    style::MakeText(column, std::string(mine.button) + "Days", {236, y, 264, 56}, mine.openDays, style::kSmallSize,
                    style::kTextSecondary);
    // The button and its dim are stored under the mine's index in the table, so both arrays can be
    // read with the same index.
    mines->mineButtons[i] = b;
    mines->mineDims[i] = dim->gameObject();
  }

  StagePanel panel = MakeStagePanel(canvas, {560, kBodyY, style::kCanvasWidth - style::kMargin - 560, kBodyH},
                                    side_modes::kMineStages);
  Bind(panel.close, mines, [](MagicMineManager& m) { m.HideMineSelectPopup(); });
  mines->rightPanelGO = panel.root;
  mines->rightPanelContentGO = panel.content;
  // The prefab is a function rather than a finished object: each call builds a new row under the
  // parent it is given, so no template tile has to be kept in the scene.
  mines->magicMinePrefab = MakeStageTileOf<MagicMineSelectScript>;
  EndScene(canvas, mines, scene.menu, &BattleMenuManagerScript::StartMagicMineBattleClicked);
}

void BuildStarShardsFarmScene() {
  const SceneParts<StarShardManager> scene =
      BeginScene<StarShardManager>("Star Shard Farm", "StarShards", "ShardEntries");
  GameObject* canvas = scene.canvas;
  StarShardManager* farm = scene.manager;
  farm->starShardEntriesText = scene.entries;
  // These colours are read while the hero tiles are generated, so they have to be set before the
  // farm's menu starts.
  farm->yellowBackground = style::kRarityLegendary;
  farm->purpleBackground = style::kRarityEpic;

  // Room for five tiles of 136 with 12 added to each, plus 8, which is 748. The stage panel starts
  // 24 further right and takes the remaining width up to the margin.
  constexpr float listW = 5 * (kHeroTileSize.x + 12) + 8;
  farm->mainPanelContentGO = hero_widgets::MakeCardGrid(canvas, "Heroes", {style::kMargin, kBodyY, listW, kBodyH},
                                                        kHeroTileSize);
  const float panelX = style::kMargin + listW + 24;
  StagePanel panel = MakeStagePanel(canvas, {panelX, kBodyY, style::kCanvasWidth - style::kMargin - panelX, kBodyH},
                                    side_modes::kStarShardStages);
  Bind(panel.close, farm, [](StarShardManager& m) { m.HideAllPopups(); });
  farm->rightPanelGO = panel.root;
  farm->rightPanelContentGO = panel.content;
  farm->starShardPrefab = MakeHeroTile;
  farm->starShardStagePrefab = MakeStageTileOf<StarShardStageScript>;
  EndScene(canvas, farm, scene.menu, &BattleMenuManagerScript::StartStarShardBattleClicked);
}
