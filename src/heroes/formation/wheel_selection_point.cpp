/*
 * Each check collects the active children whose rects contain the point and compares them with the
 * previous set in touching_. What is only in the old set gets an exit and what is only in the new
 * one an enter, so a child that stays raises nothing.
 */
#include "heroes/formation/wheel_selection_point.h"

#include <algorithm>

void WheelSelectionPoint::Update(float /*dt*/) { Check(); }

void WheelSelectionPoint::Check() {
  std::vector<engine::Ref<engine::GameObject>> now;
  if (engine::GameObject* panel = content.get()) {
    for (const auto& child : panel->children()) {
      if (child->pendingDestroy() || !child->activeInHierarchy()) continue;
      if (child->WorldRect().Contains(point.x, point.y)) now.emplace_back(child.get());
    }
  }
  // Exits first, so a hover that moves on ends before the next begins.
  const std::vector<engine::Ref<engine::GameObject>> before = touching_;
  // Stored before the events are raised, so a handler that calls Check again compares with the
  // current set.
  touching_ = now;
  for (const auto& old : before) {
    if (std::find(now.begin(), now.end(), old) == now.end())
      if (engine::GameObject* g = old.get()) collisionExit.Invoke(g);
  }
  for (const auto& g : now) {
    if (std::find(before.begin(), before.end(), g) == before.end())
      if (engine::GameObject* o = g.get()) collisionEnter.Invoke(o);
  }
}
