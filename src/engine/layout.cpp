// Layout groups: rows and cells that place themselves under their panel.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {

// Where a block of size `used` starts inside [0, avail] for an alignment column (0 left, 1 centre, 2 right).
float AlignOffset(int column, float avail, float used) {
  if (column == 1) return (avail - used) / 2;
  if (column == 2) return avail - used;
  return 0;
}

int AlignColumn(ChildAlignment a) { return static_cast<int>(a) % 3; }
int AlignRow(ChildAlignment a) { return static_cast<int>(a) / 3; }

// Every live layout group and size fitter, so that a pass finds the objects taking part without looking at
// every component of the tree.
std::unordered_set<const Component*>& LayoutParts() {
  static std::unordered_set<const Component*> parts;
  return parts;
}

}  // namespace

namespace {
int g_layoutElements = 0;
}  // namespace

LayoutElement::LayoutElement() { ++g_layoutElements; }
LayoutElement::~LayoutElement() { --g_layoutElements; }
int LayoutElement::liveCount() { return g_layoutElements; }

LayoutGroup::LayoutGroup() { LayoutParts().insert(this); }
LayoutGroup::~LayoutGroup() { LayoutParts().erase(this); }
ContentSizeFitter::ContentSizeFitter() { LayoutParts().insert(this); }
ContentSizeFitter::~ContentSizeFitter() { LayoutParts().erase(this); }

void LayoutGroup::Awake() {
  static int ticker = 0;
  if (ticker == 0) ticker = World::Get().AddTicker([](float) { UpdateLayouts(); });
}

std::vector<GameObject*> LayoutGroup::LaidOutChildren() const {
  std::vector<GameObject*> out;
  const bool elements = LayoutElement::liveCount() > 0;
  for (auto& c : gameObject()->children()) {
    if (!c->activeSelf() || c->pendingDestroy()) continue;
    if (auto* le = elements ? c->GetComponent<LayoutElement>() : nullptr; le && le->ignoreLayout) continue;
    out.push_back(c.get());
  }
  return out;
}

// ---- vertical ----

Vec2 VerticalLayoutGroup::PreferredSize() const {
  float w = 0, h = 0;
  const auto kids = LaidOutChildren();
  for (auto* c : kids) {
    w = std::max(w, c->rect.w);
    h += c->rect.h;
  }
  if (kids.size() > 1) h += spacing * static_cast<float>(kids.size() - 1);
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void VerticalLayoutGroup::Arrange() {
  const Rect& own = gameObject()->rect;
  const auto kids = LaidOutChildren();
  const float innerW = own.w - padding.left - padding.right;
  const float used = PreferredSize().y;
  float y = padding.top + AlignOffset(AlignRow(childAlignment), own.h, used);
  for (auto* c : kids) {
    if (controlChildWidth) c->rect.w = innerW;
    c->rect.x = padding.left + AlignOffset(AlignColumn(childAlignment), innerW, c->rect.w);
    c->rect.y = y;
    y += c->rect.h + spacing;
  }
}

// ---- horizontal ----

Vec2 HorizontalLayoutGroup::PreferredSize() const {
  float w = 0, h = 0;
  const auto kids = LaidOutChildren();
  for (auto* c : kids) {
    w += c->rect.w;
    h = std::max(h, c->rect.h);
  }
  if (kids.size() > 1) w += spacing * static_cast<float>(kids.size() - 1);
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void HorizontalLayoutGroup::Arrange() {
  const Rect& own = gameObject()->rect;
  const auto kids = LaidOutChildren();
  const float innerH = own.h - padding.top - padding.bottom;
  const float used = PreferredSize().x;
  float x = padding.left + AlignOffset(AlignColumn(childAlignment), own.w, used);
  for (auto* c : kids) {
    if (controlChildHeight) c->rect.h = innerH;
    c->rect.y = padding.top + AlignOffset(AlignRow(childAlignment), innerH, c->rect.h);
    c->rect.x = x;
    x += c->rect.w + spacing;
  }
}

// ---- grid ----

int GridLayoutGroup::ColumnCount() const {
  if (columns > 0) return columns;
  const float inner = gameObject()->rect.w - padding.left - padding.right;
  const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  return std::max(1, fit);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LaidOutChildren().size());
  const int cols = std::min(ColumnCount(), std::max(n, 1));
  const int rows = n == 0 ? 0 : (n + ColumnCount() - 1) / ColumnCount();
  const float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  const float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {padding.left + w + padding.right, padding.top + h + padding.bottom};
}

void GridLayoutGroup::Arrange() {
  const Rect& own = gameObject()->rect;
  const auto kids = LaidOutChildren();
  const int cols = ColumnCount();
  const Vec2 used = PreferredSize();
  const float x0 = padding.left + AlignOffset(AlignColumn(childAlignment), own.w, used.x);
  const float y0 = padding.top + AlignOffset(AlignRow(childAlignment), own.h, used.y);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    GameObject* c = kids[i];
    c->rect = Rect{x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y};
  }
}

// ---- passes ----

namespace {

// What one object contributes to a layout pass, looked up once per change of the tree.
struct LayoutNode {
  GameObject* obj;
  LayoutGroup* group;
  ContentSizeFitter* fitter;
  Text* text;  // looked up only with a fitter, which sizes to it
  std::vector<LayoutGroup*> childGroups;  // each child's first group
};

LayoutNode NodeOf(GameObject* g) {
  LayoutNode n{g, g->GetComponent<LayoutGroup>(), g->GetComponent<ContentSizeFitter>(), nullptr, {}};
  if (n.fitter) n.text = g->GetComponent<Text>();
  if (n.group)
    for (auto& c : g->children())
      if (auto* cg = c->GetComponent<LayoutGroup>()) n.childGroups.push_back(cg);
  return n;
}

void LayOut(const LayoutNode& n) {
  GameObject* root = n.obj;
  LayoutGroup* group = n.group;
  if (ContentSizeFitter* fit = n.fitter; fit && fit->enabled()) {
    Vec2 size{root->rect.w, root->rect.h};
    if (group && group->enabled()) size = group->PreferredSize();
    else if (n.text) size = n.text->PreferredSize();
    if (fit->fitWidth) root->rect.w = size.x;
    if (fit->fitHeight) root->rect.h = size.y;
  }
  if (group && group->enabled()) {
    group->Arrange();
    // A group that sizes its children changes what their own groups have to place.
    const bool sizes = (dynamic_cast<VerticalLayoutGroup*>(group) &&
                        static_cast<VerticalLayoutGroup*>(group)->controlChildWidth) ||
                       (dynamic_cast<HorizontalLayoutGroup*>(group) &&
                        static_cast<HorizontalLayoutGroup*>(group)->controlChildHeight) ||
                       dynamic_cast<GridLayoutGroup*>(group);
    if (sizes)
      for (LayoutGroup* g : n.childGroups)
        if (g->enabled()) g->Arrange();
  }
}

// Every object with a layout group or a size fitter, children before their parents and earlier siblings'
// subtrees before later ones (the order of the recursive pass); the objects in between take no part in layout
// and are not visited.
std::vector<LayoutNode> CollectLayoutNodes() {
  std::vector<std::pair<std::vector<std::size_t>, GameObject*>> placed;  // sibling indices from the root down
  for (const Component* c : LayoutParts()) {
    GameObject* g = c->gameObject();
    if (!g) continue;
    std::vector<std::size_t> key;
    for (const GameObject* a = g; a; a = a->parent()) key.push_back(a->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    placed.emplace_back(std::move(key), g);
  }
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    const std::size_t n = std::min(a.first.size(), b.first.size());
    for (std::size_t i = 0; i < n; ++i)
      if (a.first[i] != b.first[i]) return a.first[i] < b.first[i];
    return a.first.size() > b.first.size();  // a descendant before its ancestor
  });
  std::vector<LayoutNode> nodes;
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (i == 0 || placed[i].second != placed[i - 1].second) nodes.push_back(NodeOf(placed[i].second));
  return nodes;
}

// Laid out when it and every object above are active and not waiting for destruction.
bool TakesPart(const GameObject* g) {
  for (; g; g = g->parent())
    if (!g->activeSelf() || g->pendingDestroy()) return false;
  return true;
}

}  // namespace

void UpdateLayout(GameObject* root) {
  if (!root || !root->activeSelf() || root->pendingDestroy()) return;
  // Children first: their fitted sizes are what this group places.
  for (auto& c : root->children()) UpdateLayout(c.get());
  LayOut(NodeOf(root));
}

void UpdateLayouts() {
  static std::uint64_t version = ~std::uint64_t{0};
  static std::vector<LayoutNode> nodes;
  const World& w = World::Get();
  if (version != w.treeVersion()) {
    nodes = CollectLayoutNodes();
    version = w.treeVersion();
  }
  for (const LayoutNode& n : nodes)
    if (TakesPart(n.obj)) LayOut(n);
}

}  // namespace engine
