// Rows copied from a template under a panel place themselves; content grows with its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

struct LayoutTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
};

// A row template, as screens keep them.
Prefab RowPrefab(float h) {
  return [h](GameObject* parent) {
    GameObject* row = GameObject::Create("Row", parent);
    row->rect = {0, 0, 200, h};
    row->AddComponent<Text>("row");
    return row;
  };
}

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
  v->padding = {5, 5, 20, 0};
  World::Get().FlushLifecycle();
  std::vector<GameObject*> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(Instantiate(RowPrefab(50), panel));
  World::Get().Tick(0.016f);  // the frame places them
  EXPECT_EQ(RectsOf(panel), (std::vector<Rect>{
                                {5, 20, 200, 50}, {5, 80, 200, 50}, {5, 140, 200, 50}, {5, 200, 200, 50}}));

  rows[1]->SetActive(false);
  World::Get().Dispatch([&] { GameObject::Destroy(rows[2]); });  // still there until the frame ends
  UpdateLayouts();
  EXPECT_EQ(rows[3]->rect.y, 80);

  // Alignment and stretching.
  v->childAlignment = ChildAlignment::LowerCenter;
  UpdateLayout(panel);
  EXPECT_EQ(rows[0]->rect, (Rect{50, 600 - 110, 200, 50}));
  v->controlChildWidth = true;
  UpdateLayout(panel);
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
  EXPECT_EQ(grid->GetChild(4)->rect, (Rect{110, 130, 100, 120}));
  EXPECT_EQ(grid->GetChild(6)->rect, (Rect{0, 260, 100, 120}));
  EXPECT_FLOAT_EQ(grid->rect.h, 3 * 120 + 2 * 10);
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
    section->rect = {0, 0, 400, 0};
    section->AddComponent<VerticalLayoutGroup>();
    section->AddComponent<ContentSizeFitter>();
    for (int k = 0; k < i + 1; ++k) GameObject::Create("Line", section)->rect = {0, 0, 400, 30};
    groups.push_back(section);
  }
  UpdateLayout(list);
  EXPECT_FLOAT_EQ(groups[0]->rect.h, 30);
  EXPECT_FLOAT_EQ(groups[1]->rect.y, 30);
  EXPECT_FLOAT_EQ(list->rect.h, 90);

  // Ignored children keep their own place.
  GameObject* badge = GameObject::Create("Badge", list);
  badge->rect = {380, -10, 20, 20};
  badge->AddComponent<LayoutElement>()->ignoreLayout = true;
  UpdateLayout(list);
  EXPECT_EQ(badge->rect, (Rect{380, -10, 20, 20}));
  EXPECT_FLOAT_EQ(list->rect.h, 90);
}
