#pragma once
// The tutorial's pointing hands, checked on the live tree: a hand stands beside what it points at, so it covers no
// text drawn before it (its target's label, a heading, a dialogue's line). Every hand of the scene can be shown
// first, so each is checked wherever the tutorial may show it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace tutorial_testing {

inline bool IsHand(const engine::GameObject* g) {
  const std::string_view name = g->name();
  return name.size() >= 4 && name.substr(name.size() - 4) == "Hand" && g->GetComponent<engine::Image>() &&
         g->Find("Arrow");
}

inline void ShowEveryHand(engine::GameObject* g) {
  if (IsHand(g)) g->SetActive(true);
  for (const auto& child : g->children()) ShowEveryHand(child.get());
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  const engine::Rect both = engine::Intersect(a, b);
  return both.w > 1 && both.h > 1;
}

// Where a text's glyphs land in its box.
inline engine::Rect Ink(const engine::GameObject* g, const engine::Text& t) {
  const engine::Rect box = g->WorldRect();
  const engine::Vec2 ink = t.PreferredSize(t.FittedFontSize());
  const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  const float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - ink.x) / 2 : box.x + box.w - ink.x;
  const float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - ink.y) / 2 : box.y + box.h - ink.y;
  return {x, y, ink.x, ink.y};
}

struct HandWalk {
  std::vector<std::pair<std::string, engine::Rect>> texts;  // drawn so far
  std::vector<std::string> faults;

  void Visit(const engine::GameObject* g) {
    if (!g->activeSelf() || g->pendingDestroy()) return;
    if (IsHand(g)) {
      const engine::Rect r = g->WorldRect();
      for (const auto& [path, ink] : texts)
        if (Overlap(r, ink)) faults.push_back(g->Path() + " covers the text of " + path);
      return;
    }
    if (const auto* t = g->GetComponent<engine::Text>();
        t && t->enabled() && t->PlainText().find_first_not_of(" \n") != std::string::npos)
      texts.emplace_back(g->Path(), Ink(g, *t));
    for (const auto& child : g->children()) Visit(child.get());
  }
};

// What the hands cover, with every hand of the scene shown first (or, with `asShown`, those the tutorial shows
// now); empty when none covers anything.
inline std::vector<std::string> CoveringHands(bool asShown = false) {
  const std::vector<engine::GameObject*> roots = engine::RootsInDrawOrder();
  if (!asShown)
    for (engine::GameObject* r : roots) ShowEveryHand(r);
  engine::UpdateLayouts();
  HandWalk walk;
  for (const engine::GameObject* r : roots) walk.Visit(r);
  return walk.faults;
}

// The hands shown now that are drawn over `layer` (a popup, the dialogue), which should cover every hand outside it.
struct LayerWalk {
  const engine::GameObject* layer;
  bool reached = false;
  std::vector<std::string> over;

  void Visit(const engine::GameObject* g) {
    if (!g->activeSelf() || g->pendingDestroy()) return;
    if (g == layer) {
      reached = true;  // the hands of its own buttons lie over it by right
      return;
    }
    if (IsHand(g)) {
      if (reached) over.push_back(g->Path());
      return;
    }
    for (const auto& child : g->children()) Visit(child.get());
  }
};

inline std::vector<std::string> HandsDrawnOver(const engine::GameObject* layer) {
  if (!layer) return {"no layer to be drawn over"};
  LayerWalk walk{layer, false, {}};
  for (const engine::GameObject* r : engine::RootsInDrawOrder()) walk.Visit(r);
  return walk.over;
}

}  // namespace tutorial_testing
