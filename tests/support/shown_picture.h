#pragma once
// What an image object shows, as a player would tell it: "hidden" when the object is not visible (or absent),
// "not drawn" when its image is switched off, else its sprite's path ("" for a plain shape).
#include <string>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

namespace testing_support {

inline std::string ShownPicture(const engine::GameObject* g) {
  if (!g || !engine::IsVisible(g)) return "hidden";
  const auto* image = g->GetComponent<engine::Image>();
  return image && image->enabled() ? image->SpritePath() : "not drawn";
}

}  // namespace testing_support
