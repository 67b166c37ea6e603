/*
 * Searches the live objects in drawing order for the last popup control and presses it, or runs
 * the screen's own back when no popup is open.
 */
#include "engine/back.h"

#include <vector>

#include "engine/render.h"
#include "engine/world.h"

namespace engine {

namespace {

template <class T>
void LastLive(GameObject* g, T** found) {
  if (!g->activeSelf() || g->pendingDestroy()) return;
  // Later finds overwrite earlier ones, so a child beats its parent and a later sibling beats
  // both.
  if (auto* c = g->GetComponent<T>(); c && c->enabled()) *found = c;
  for (auto& child : g->children()) LastLive(child.get(), found);
}

template <class T>
T* TopmostLive() {
  T* found = nullptr;
  for (GameObject* root : RootsInDrawOrder()) LastLive(root, &found);
  return found;
}

}  // namespace

BackControl* TopmostBackControl() { return TopmostLive<BackControl>(); }

bool PressBack() {
  if (BackControl* popup = TopmostBackControl()) {
    Button* control = popup->control.get();
    // Ends here without trying the screen's back, which must not run behind an open popup.
    if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) return false;
    control->onClick.Invoke();
    return true;
  }
  ScreenBack* screen = TopmostLive<ScreenBack>();
  if (!screen || !screen->onBack) return false;
  auto onBack = screen->onBack;  // the back may load a scene that destroys the screen
  onBack();
  return true;
}

}  // namespace engine
