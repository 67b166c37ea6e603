/*
 * Walks the object tree from every root and lists visible images that have neither a sprite nor a
 * plain mark. Layouts are updated first, because the walk compares world rectangles, and each
 * parent hands its opacity and clip area down to its children.
 */
#include "engine/art_check.h"

#include <algorithm>

#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {

template <class T>
const T* Enabled(const GameObject* g) {
  // Goes through all components, so a disabled one does not hide an enabled one of the same type.
  for (auto& c : g->components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

void Visit(const GameObject* g, float alpha, bool clipped, Rect clip, std::vector<LayoutFault>& faults) {
  if (!g->activeSelf() || g->pendingDestroy()) return;
  if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
  // Opacity multiplies down the tree: groups at 0.5 and 0.001 give 0.0005, and the whole branch is
  // skipped.
  if (alpha <= 0.001f) return;
  const Rect wr = g->WorldRect();
  const Rect shown = clipped ? Intersect(wr, clip) : wr;
  if (const Image* img = Enabled<Image>(g);
      img && !img->sprite && img->fillAmount > 0 && img->color.a > 0.001f && shown.w > 0 && shown.h > 0 &&
      !IsMarkedPlain(g))
    faults.push_back({g->Path(), "a plain shape where a picture belongs (no sprite, not marked plain)"});
  Rect childClip = clip;
  const bool mask = Enabled<RectMask>(g) != nullptr;
  // A mask clips its children only; its own image was tested against the outer clip.
  if (mask) childClip = clipped ? Intersect(clip, wr) : wr;
  for (const auto& child : g->children()) Visit(child.get(), alpha, clipped || mask, childClip, faults);
}

}  // namespace

void MarkPlain(GameObject* obj) {
  if (obj && !obj->GetComponent<PlainShape>()) obj->AddComponent<PlainShape>();
}

bool IsMarkedPlain(const GameObject* obj) { return obj && Enabled<PlainShape>(obj); }

std::vector<LayoutFault> CheckArt() {
  UpdateLayouts();
  std::vector<LayoutFault> faults;
  for (const auto& r : World::Get().roots()) Visit(r.get(), 1, false, Rect{}, faults);
  return faults;
}

}  // namespace engine
