#pragma once
// Small scene helpers the tutorial's screens share.
#include "engine/object.h"

namespace tutorial_widgets {

// Removes every child at once, so that a panel refilled in the same step names its new children from 0.
inline void ClearChildrenNow(engine::GameObject* panel) {
  if (!panel) return;
  while (!panel->children().empty()) engine::GameObject::DestroyImmediate(panel->children().front().get());
}

// The same for a panel whose child may be running its own click right now: the children leave the panel at once
// and are destroyed at the end of the frame.
inline void ClearChildrenSafely(engine::GameObject* panel) {
  if (!panel) return;
  while (!panel->children().empty()) {
    engine::GameObject* child = panel->children().front().get();
    child->SetActive(false);
    child->SetParent(nullptr);
    engine::GameObject::Destroy(child);
  }
}

}  // namespace tutorial_widgets
