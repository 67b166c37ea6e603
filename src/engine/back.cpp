#include "engine/back.h"

#include <algorithm>
#include <vector>

#include "engine/world.h"

namespace engine {

namespace {

// Roots in drawing order (by Canvas sortingOrder, then as they stand); later ones are drawn on top.
std::vector<GameObject*> RootsOnTopLast() {
  std::vector<GameObject*> roots;
  for (auto& r : World::Get().roots()) roots.push_back(r.get());
  std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
    auto* ca = a->GetComponent<Canvas>();
    auto* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  return roots;
}

template <class T>
void LastLive(GameObject* g, T** found) {
  if (!g->activeSelf() || g->pendingDestroy()) return;
  if (auto* c = g->GetComponent<T>(); c && c->enabled()) *found = c;
  for (auto& child : g->children()) LastLive(child.get(), found);
}

template <class T>
T* TopmostLive() {
  T* found = nullptr;
  for (GameObject* root : RootsOnTopLast()) LastLive(root, &found);
  return found;
}

}  // namespace

BackControl* TopmostBackControl() { return TopmostLive<BackControl>(); }

bool PressBack() {
  if (BackControl* popup = TopmostBackControl()) {
    Button* control = popup->control.get();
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
