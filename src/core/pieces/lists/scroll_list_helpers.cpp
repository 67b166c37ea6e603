/*
 * Drives two independent list components. In the swipe row a click stores the child's place on a
 * 0..1 line in scroll_pos, and each later update finds the child nearest to that place and eases
 * all the scales towards it. The scroll manager keeps a drag flag and a list of distances, and
 * moves its panel only when LerpToBttn is called.
 */
#include "core/pieces/lists/scroll_list_helpers.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

std::vector<float> SwipeClass::Positions(std::size_t childCount) {
  std::vector<float> out(childCount, 0.0f);
  // With one child there is no step: the line has a single point and nothing is ever selected.
  if (childCount < 2) return out;
  // Five children give a step of 0.25 and the positions 0, 0.25, 0.5, 0.75 and 1.
  const float step = 1.0f / static_cast<float>(childCount - 1);
  for (std::size_t i = 0; i < childCount; ++i) out[i] = step * static_cast<float>(i);
  return out;
}

void SwipeClass::Update(float dt) {
  engine::GameObject* self = gameObject();
  const std::size_t n = self->childCount();
  // Recomputed on each update, so the positions follow children being added or removed;
  // WhichBtnClicked relies on the result of the latest update.
  pos = Positions(n);
  if (runIt) {
    // Takes the "clicked" mark off again, so that the next click finds only its own button by that
    // name.
    GecisiDuzenle(1.0f, pos, takeTheBtn.get());
    time += dt;
    if (time > 1.0f) {
      time = 0;
      runIt = false;
    }
  }
  if (n < 2) return;
  // Half a step to either side: with five children it is 0.125, so the third is selected between
  // 0.375 and 0.625. The strict comparisons keep neighbours from being selected together.
  const float half = 0.5f / static_cast<float>(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (!(scroll_pos < pos[i] + half && scroll_pos > pos[i] - half)) continue;
    engine::LogDebug("Current Selected Level", i);
    for (std::size_t j = 0; j < n; ++j) {
      engine::GameObject* child = self->GetChild(j);
      const float target = j == i ? 1.0f : 0.8f;
      // Closes a tenth of the remaining gap per call, whatever dt is: from 0.8 towards 1 the scale
      // goes to 0.82, then 0.838.
      child->scale.x += (target - child->scale.x) * 0.1f;
      child->scale.y += (target - child->scale.y) * 0.1f;
    }
  }
}

void SwipeClass::WhichBtnClicked(engine::GameObject* button) {
  if (!button || !button->parent()) return;
  // The name serves as a temporary mark for finding the button's index among its siblings; its
  // former name is not kept.
  button->SetName("clicked");
  engine::GameObject* parent = button->parent();
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    if (parent->GetChild(i)->name() != "clicked") continue;
    takeTheBtn = button;
    btnNumber = static_cast<int>(i);
    time = 0;
    runIt = true;
    if (i < pos.size()) scroll_pos = pos[i];
  }
}

void SwipeClass::GecisiDuzenle(float /*distance*/, const std::vector<float>& /*positions*/,
                               engine::GameObject* button) {
  if (button) button->SetName(".");
}

void ScrollRectManager::Start() {
  initialized = false;
  characterList.clear();
  distance.clear();
}

void ScrollRectManager::InitializeDistance() {
  engine::LogDebug("Initialized with ", characterList.size());
  // Sized from characterList as it is now, so the list has to be filled after Start, which empties
  // it, and before this call.
  distance.assign(characterList.size(), 0.0f);
  initialized = true;
}

void ScrollRectManager::LerpToBttn(int position) {
  engine::GameObject* p = panel.get();
  if (!p) return;
  // The cap keeps a long frame from overshooting: 0.02 s moves the panel a tenth of the way, while
  // 0.3 s would give 1.5 and is held at 1.
  const float t = std::min(1.0f, engine::World::Get().deltaTime() * 5.0f);
  p->rect.y += (static_cast<float>(position) - p->rect.y) * t;
}

void ScrollRectManager::StartDrag() { dragging = true; }
void ScrollRectManager::EndDrag() { dragging = false; }
