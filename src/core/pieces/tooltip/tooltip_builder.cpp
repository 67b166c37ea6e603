/*
 * Assembles the tooltip's canvas, box and two texts, then wires them into a TooltipManagerScript
 * added to the root, which the caller gets back.
 */
#include "core/pieces/tooltip/tooltip_builder.h"

#include "engine/style.h"

namespace style = engine::style;

TooltipManagerScript* BuildTooltip() {
  engine::GameObject* root = style::MakeCanvas(tooltip_paths::kRoot, kTooltipSortingOrder);
  engine::Image* box = style::MakePanel(root, "Box", engine::Rect{0, 0, 200, 80});
  engine::Text* title = style::MakeText(box->gameObject(), "Title", engine::Rect{15, 15, 170, 24}, "",
                                        style::kBodySize, style::kTextPrimary, engine::TextAlign::TopLeft, true);
  // Starts at 39, where the title ends (15 + 24), and keeps the same side margins: 15 + 170 + 15
  // is the box's width of 200.
  engine::Text* body = style::MakeText(box->gameObject(), "Body", engine::Rect{15, 39, 170, 24}, " ",
                                       style::kSmallSize, style::kTextSecondary, engine::TextAlign::TopLeft);
  auto* tooltip = root->AddComponent<TooltipManagerScript>();
  tooltip->tooltipBackground = box->gameObject();
  tooltip->tooptipTitleGO = title->gameObject();
  tooltip->tooltipCanvas = root;
  tooltip->tooltipText = body;
  tooltip->tooltipTitleText = title;
  tooltip->canvasRectTransform = style::kFullScreen;
  return tooltip;
}
