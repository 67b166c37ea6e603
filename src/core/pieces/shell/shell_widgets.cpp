/*
 * Assembles small composite widgets from the engine's styled parts: a labelled check box and a
 * popup with title, body and close button. A text popup can later be resized and emptied of its
 * body, so that a screen can put its own content in the same frame. The child names given at
 * creation are what the later lookups depend on.
 */
#include "core/pieces/shell/shell_widgets.h"

#include "engine/back.h"
#include "engine/style.h"

namespace style = engine::style;

namespace shell_widgets {

engine::Toggle* MakeCheckToggle(engine::GameObject* parent, std::string name, engine::Rect r, std::string label) {
  engine::GameObject* g = engine::GameObject::Create(std::move(name), parent);
  g->rect = r;
  auto* toggle = g->AddComponent<engine::Toggle>();
  const float box = 28;
  engine::GameObject* boxGO = engine::GameObject::Create("Box", g);
  // The box is centred vertically: in a row 44 high it starts at (44 - 28) / 2 = 8. The label
  // begins 12 past it, at x = 40.
  boxGO->rect = engine::Rect{0, (r.h - box) / 2, box, box};
  auto* boxImage = boxGO->AddComponent<engine::Image>(style::kBackground);
  engine::MarkPlain(boxGO);
  boxImage->cornerRadius = 4;
  boxImage->borderColor = style::kButtonPrimary;
  boxImage->borderWidth = 2;
  engine::Image* check = style::MakeShape(boxGO, "Check", engine::Rect{6, 6, box - 12, box - 12}, style::kButtonPrimary);
  check->cornerRadius = 2;
  // Only the inner check mark follows the toggle's state; the bordered box around it stays
  // visible.
  toggle->graphic = check->gameObject();
  style::MakeText(g, "Label", engine::Rect{box + 12, 0, r.w - box - 12, r.h}, std::move(label), style::kBodySize,
                  style::kTextPrimary, engine::TextAlign::Left);
  return toggle;
}

TextPopup MakeTextPopup(engine::GameObject* parent, std::string name, engine::Rect r, std::string title,
                        std::string body, std::string closeLabel) {
  engine::Image* panel = style::MakePopup(parent, std::move(name), r);
  engine::GameObject* p = panel->gameObject();
  const float inner = r.w - 2 * style::kMargin;
  style::MakeText(p, "Title", engine::Rect{style::kMargin, 20, inner, 36}, std::move(title), style::kHeadingSize,
                  style::kTextPrimary, engine::TextAlign::Center, true);
  const float buttonY = r.h - style::kMargin - style::kButtonHeight;
  // The body fills the space from 68 down to 12 above the button, so r must be tall enough to
  // leave a positive height.
  engine::Text* text = style::MakeText(p, "Body", engine::Rect{style::kMargin, 68, inner, buttonY - 68 - 12},
                                       std::move(body), style::kBodySize, style::kTextSecondary,
                                       engine::TextAlign::TopLeft);
  text->wrap = true;
  engine::Button* close = style::MakeButton(p, "Close", engine::Rect{r.w - style::kMargin - 150, buttonY, 150, 44},
                                            std::move(closeLabel), style::ButtonKind::Secondary);
  engine::GameObject* root = p->parent();
  root->AddComponent<engine::BackControl>()->control = close;
  // Built hidden; the caller activates the returned root to show it.
  root->SetActive(false);
  return {root, p, close};
}

// Expects a root made by MakeTextPopup, with its "Panel" child. The body is destroyed at once, the
// title only changes width and the close button moves to the new bottom right corner. Children
// already gone are skipped, so it can be called again. Returns the panel to fill.
engine::GameObject* RefitTextPopup(engine::GameObject* popupRoot, engine::Rect r) {
  engine::GameObject* panel = popupRoot->Find("Panel");
  panel->rect = r;
  if (engine::GameObject* body = panel->Find("Body")) engine::GameObject::DestroyImmediate(body);
  if (engine::GameObject* title = panel->Find("Title")) title->rect.w = r.w - 2 * style::kMargin;
  if (engine::GameObject* close = panel->Find("Close"))
    close->rect = engine::Rect{r.w - style::kMargin - 150, r.h - style::kMargin - style::kButtonHeight, 150,
                               style::kButtonHeight};
  return panel;
}

// Returns null when the button has no "Text" child or that child carries no Text component.
engine::Text* LabelOf(engine::Button* button) {
  engine::GameObject* label = button->gameObject()->Find("Text");
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace shell_widgets
