// Rows copied from a template under a panel place themselves; content grows with its rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The world is one global that each test fills with its own roots, so it is emptied before and
// after each test. AllRects walks whatever roots the world holds, and a leftover from another test
// would enter its comparison.
struct LayoutTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

// A row template, as screens keep them.
Prefab RowPrefab(float h) {
  // The height is captured by value because the returned prefab outlives this call. The row's
  // position of 0,0 is only a start: the parent's layout group overwrites it, while the 200 x h
  // size stays unless the group controls it.
  return [h](GameObject* parent) {
    GameObject* row = GameObject::Create("Row", parent);
    row->rect = {0, 0, 200, h};
    row->AddComponent<Text>("row");
    return row;
  };
}

// Rects come in child order, which is the order the groups place them in, so a test can compare
// the whole list at once.
std::vector<Rect> RectsOf(GameObject* panel) {
  std::vector<Rect> out;
  for (auto& c : panel->children()) out.push_back(c->rect);
  return out;
}

}  // namespace

TEST_F(LayoutTest, CopiedRowsStackAndSkipHiddenOrDestroyedOnes) {
  GameObject* panel = GameObject::Create("Panel");
  panel->rect = {0, 0, 300, 600};
  auto* v = panel->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  // Left, right, top, bottom: the first row stands at x 5, y 20, and each next one 50 + 10 lower,
  // at 80, 140 and 200.
  v->padding = {5, 5, 20, 0};
  World::Get().FlushLifecycle();
  std::vector<GameObject*> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(Instantiate(RowPrefab(50), panel));
  World::Get().Tick(0.016f);  // the frame places them
  EXPECT_EQ(RectsOf(panel), (std::vector<Rect>{
                                {5, 20, 200, 50}, {5, 80, 200, 50}, {5, 140, 200, 50}, {5, 200, 200, 50}}));

  rows[1]->SetActive(false);
  World::Get().Dispatch([&] { GameObject::Destroy(rows[2]); });  // still there until the frame ends
  // With rows 1 and 2 out of the count, row 3 follows row 0 directly at 20 + 50 + 10 = 80. If
  // either still took its place, row 3 would stand at 140.
  UpdateLayouts();
  EXPECT_EQ(rows[3]->rect.y, 80);

  // Alignment and stretching.
  v->childAlignment = ChildAlignment::LowerCenter;
  UpdateLayout(panel);
  // Two rows and one gap are 50 + 10 + 50 = 110 high and the bottom padding is 0, so the block
  // starts at 490. Across, the row is centred between the paddings: 5 + (290 - 200) / 2 = 50.
  EXPECT_EQ(rows[0]->rect, (Rect{50, 600 - 110, 200, 50}));
  v->controlChildWidth = true;
  UpdateLayout(panel);
  // A controlled width fills the panel less its side paddings, 300 - 5 - 5 = 290.
  EXPECT_EQ(rows[0]->rect, (Rect{5, 490, 290, 50}));
}

TEST_F(LayoutTest, HorizontalAndGridPlacement) {
  GameObject* bar = GameObject::Create("Bar");
  bar->rect = {0, 0, 1000, 88};
  auto* h = bar->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 4;
  h->childAlignment = ChildAlignment::MiddleCenter;
  for (int i = 0; i < 3; ++i) GameObject::Create("B", bar)->rect = {0, 0, 100, 40};
  UpdateLayout(bar);
  // The three take 3 x 100 + 2 x 4 = 308, leaving (1000 - 308) / 2 = 346 on each side; the height
  // leaves (88 - 40) / 2 = 24 above.
  EXPECT_EQ(RectsOf(bar), (std::vector<Rect>{{346, 24, 100, 40}, {450, 24, 100, 40}, {554, 24, 100, 40}}));

  GameObject* grid = GameObject::Create("Grid");
  grid->rect = {0, 0, 330, 0};
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 120};
  g->spacing = {10, 10};
  auto* fit = grid->AddComponent<ContentSizeFitter>();
  fit->fitHeight = true;
  for (int i = 0; i < 7; ++i) GameObject::Create("Cell", grid);
  UpdateLayout(grid);
  EXPECT_EQ(g->ColumnCount(), 3);  // 3 x 100 + 2 x 10 fit in 330
  // Cells fill row by row: index 4 is column 1 of row 1, at 1 x (100 + 10) and 1 x (120 + 10).
  // Index 6 opens the third row at 2 x 130 = 260.
  EXPECT_EQ(grid->GetChild(4)->rect, (Rect{110, 130, 100, 120}));
  EXPECT_EQ(grid->GetChild(6)->rect, (Rect{0, 260, 100, 120}));
  EXPECT_FLOAT_EQ(grid->rect.h, 3 * 120 + 2 * 10);
  // A set column count replaces the one worked out from the width: seven cells in twos need four
  // rows.
  g->columns = 2;
  UpdateLayout(grid);
  EXPECT_FLOAT_EQ(grid->rect.h, 4 * 120 + 3 * 10);
}

TEST_F(LayoutTest, NestedContentFitsBeforeItsParentPlacesIt) {
  GameObject* list = GameObject::Create("List");
  list->rect = {0, 0, 400, 0};
  list->AddComponent<VerticalLayoutGroup>()->spacing = 0;
  list->AddComponent<ContentSizeFitter>();
  std::vector<GameObject*> groups;
  for (int i = 0; i < 2; ++i) {
    GameObject* section = GameObject::Create("Section", list);
    // Sections start with no height, so the list can only place the second one correctly once the
    // first has been fitted to its lines. Placing parents first would leave both sections at y 0.
    section->rect = {0, 0, 400, 0};
    section->AddComponent<VerticalLayoutGroup>();
    section->AddComponent<ContentSizeFitter>();
    for (int k = 0; k < i + 1; ++k) GameObject::Create("Line", section)->rect = {0, 0, 400, 30};
    groups.push_back(section);
  }
  UpdateLayout(list);
  EXPECT_FLOAT_EQ(groups[0]->rect.h, 30);
  EXPECT_FLOAT_EQ(groups[1]->rect.y, 30);
  // One line in the first section and two in the second: 30 + 60 = 90.
  EXPECT_FLOAT_EQ(list->rect.h, 90);

  // Ignored children keep their own place.
  GameObject* badge = GameObject::Create("Badge", list);
  badge->rect = {380, -10, 20, 20};
  // An ignored child must count neither for placement nor for the fitted height, which would
  // otherwise pass 90.
  badge->AddComponent<LayoutElement>()->ignoreLayout = true;
  UpdateLayout(list);
  EXPECT_EQ(badge->rect, (Rect{380, -10, 20, 20}));
  EXPECT_FLOAT_EQ(list->rect.h, 90);
}

namespace {

// Parents come before their children, in sibling order. Rows share the same path, so the results
// are kept as an ordered list rather than keyed by path; a reordered, moved or destroyed object
// then shows as a difference too.
void CollectRects(const GameObject* g, std::vector<std::pair<std::string, Rect>>& out) {
  out.emplace_back(g->Path(), g->rect);
  for (auto& c : g->children()) CollectRects(c.get(), out);
}

std::vector<std::pair<std::string, Rect>> AllRects() {
  std::vector<std::pair<std::string, Rect>> out;
  for (auto& r : World::Get().roots()) CollectRects(r.get(), out);
  return out;
}

}  // namespace

// The per-frame pass visits only the objects with a group or a fitter; after each change it must place things
// exactly as the pass over every object of each subtree does.
TEST_F(LayoutTest, AFramePassAfterChangesPlacesWhatTheWholeTreePassPlaces) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->rect = {0, 0, 1280, 720};
  GameObject* list = GameObject::Create("List", canvas);
  list->rect = {100, 100, 400, 0};
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->spacing = 4;
  v->controlChildWidth = true;
  list->AddComponent<ContentSizeFitter>();
  auto makeRow = [](GameObject* parent) {
    GameObject* row = GameObject::Create("Row", parent);
    row->rect = {0, 0, 100, 30};
    row->AddComponent<HorizontalLayoutGroup>()->spacing = 2;
    for (int i = 0; i < 2; ++i) {
      GameObject* cell = GameObject::Create("Cell", row);
      cell->rect = {0, 0, 40, 20};
      Text* t = cell->AddComponent<Text>("cell", 10);
      // The width follows the text, so a longer text must widen its cell and push the next one
      // along, two levels below the list. At 0.5 x size per character, "cell" is 20 wide and "a
      // longer cell" 65.
      t->gameObject()->AddComponent<ContentSizeFitter>()->fitWidth = true;
    }
    return row;
  };
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(makeRow(list));
  World::Get().Tick(0);

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Steps run in order on the same tree, each starting from what the earlier ones left. The
  // lambdas look rows up when they run, and no step may use rows[0] after the one that destroys
  // it.
  const std::vector<Step> steps = {
      {"a row grew", [&] { rows[0]->rect.h = 50; }},
      {"a deep text got longer", [&] { rows[1]->GetChild(0)->GetComponent<Text>()->text = "a longer cell"; }},
      {"a row hidden", [&] { rows[1]->SetActive(false); }},
      {"a row shown", [&] { rows[1]->SetActive(true); }},
      {"a row added", [&] { rows.push_back(makeRow(list)); }},
      {"a row moved first", [&] { rows[2]->SetAsFirstSibling(); }},
      {"a group added to a plain object", [&] { canvas->AddComponent<VerticalLayoutGroup>(); }},
      {"the list moved under a new holder", [&] {
         GameObject* holder = GameObject::Create("Holder", canvas);
         holder->rect = {0, 0, 600, 600};
         list->SetParent(holder);
       }},
      {"a row destroyed", [&] { GameObject::DestroyImmediate(rows[0]); }},
      {"the fitter removed and the list narrowed", [&] {
         list->RemoveComponent(list->GetComponent<ContentSizeFitter>());
         list->rect.w = 300;
       }},
  };
  auto before = AllRects();
  for (const Step& step : steps) {
    step.change();
    World::Get().Tick(1.0f / 60);  // the frame's pass
    const auto placed = AllRects();
    // The whole-tree pass runs over what the frame just placed, so any rect it still changes is
    // one the frame's pass missed or placed differently.
    for (auto& r : World::Get().roots()) UpdateLayout(r.get());
    EXPECT_EQ(placed, AllRects()) << step.what;
    // Without this, a step that changed nothing would pass the comparison above and prove nothing.
    EXPECT_NE(placed, before) << step.what << " moves something";
    before = placed;
  }
}
