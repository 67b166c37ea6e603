/*
 * Shows, fills, sizes and hides the shared tooltip box. ShowTooltip drives the rest: it sets the
 * title's visibility, fills in the texts, measures them and only then places the box. That order
 * matters, because the size depends on the texts and on the visible title, and the position
 * depends on the size. References to the box and its parts may be unset, and the methods then skip
 * that part.
 */
#include "core/tooltip_manager_script.h"

#include <algorithm>

#include "engine/units.h"

engine::Ref<TooltipManagerScript> TooltipManagerScript::Instance;

void TooltipManagerScript::Awake() {
  const bool first = !Instance;
  if (first) {
    Instance = this;
    // The root object is kept, since the component may sit deeper in a hierarchy that has to
    // survive as a whole.
    engine::GameObject::DontDestroyOnLoad(gameObject()->Root());
  }
  if (engine::GameObject* box = tooltipBackground.get()) box->SetActive(false);
  // A later copy hides its own box first, then removes just this component; Instance still points
  // to the first one.
  if (!first) engine::GameObject::Destroy(this);
}

bool TooltipManagerScript::IsActive() const {
  engine::GameObject* box = tooltipBackground.get();
  return box && box->activeSelf();
}

void TooltipManagerScript::ShowTooltip(engine::GameObject* hoveredObject, const std::string& text,
                                       const std::optional<std::string>& titleText) {
  engine::GameObject* box = tooltipBackground.get();
  if (!box) return;
  // One world unit up and left of the element; the box's own parent is the canvas, so its rect is canvas units.
  const engine::Rect at = hoveredObject ? hoveredObject->WorldRect() : engine::Rect{};
  float x = at.x - engine::kCanvasUnitsPerWorldUnit;
  float y = at.y - engine::kCanvasUnitsPerWorldUnit;
  // Must come before SetBackgroundSize, which counts the title's height only while the title
  // object is active.
  if (engine::GameObject* title = tooptipTitleGO.get()) title->SetActive(titleText.has_value());
  box->SetActive(true);
  SetTooltipText(text, titleText);
  SetBackgroundSize();
  // Kept inside at the right and the top only: an element near the left or bottom edge is not moved.
  const engine::Rect& canvas = canvasRectTransform;
  // Example: with a canvas 1280 wide, a box 230 wide at x = 1200 would end at 1430, so it moves to
  // x = 1050.
  if (x + box->rect.w > canvas.w) x = canvas.w - box->rect.w;
  if (y < 0) y = 0;
  box->rect.x = x;
  box->rect.y = y;
}

void TooltipManagerScript::ShowTooltip(engine::GameObject* /*targetObject*/) {}

void TooltipManagerScript::HideTooltip() {
  if (engine::GameObject* box = tooltipBackground.get()) box->SetActive(false);
}

void TooltipManagerScript::SetTooltipText(const std::string& text, const std::optional<std::string>& titleText) {
  if (engine::Text* body = tooltipText.get()) body->text = text.empty() ? " " : text;
  // Without a title the old title text stays in place, hidden because ShowTooltip has deactivated
  // its object.
  if (engine::Text* title = tooltipTitleText.get(); title && titleText) title->text = *titleText;
}

// Stacks the title over the body and fits the box around both. Example: a 120 x 20 title and a 200
// x 40 body give a width of 200 and a height of 60, so the box becomes 230 x 90. The title goes to
// (15, 15) and the body to (15, 35).
void TooltipManagerScript::SetBackgroundSize() {
  engine::GameObject* box = tooltipBackground.get();
  engine::Text* body = tooltipText.get();
  if (!box || !body) return;
  const engine::Vec2 bodySize = body->PreferredSize();
  float width = bodySize.x, height = bodySize.y;
  engine::Text* title = tooltipTitleText.get();
  engine::GameObject* titleGO = tooptipTitleGO.get();
  float titleHeight = 0;
  if (title && titleGO && titleGO->activeSelf()) {
    const engine::Vec2 titleSize = title->PreferredSize();
    width = std::max(width, titleSize.x);
    titleHeight = titleSize.y;
    height += titleHeight;
    titleGO->rect = engine::Rect{kPadding / 2, kPadding / 2, titleSize.x, titleHeight};
  }
  body->gameObject()->rect = engine::Rect{kPadding / 2, kPadding / 2 + titleHeight, bodySize.x, bodySize.y};
  box->rect.w = width + kPadding;
  box->rect.h = height + kPadding;
}
