/*
 * Turns a stock scroll view into a tile grid by swapping the layout group on its content.
 */
#include "heroes/pieces/tile_grid/tile_grid.h"

#include "engine/style.h"
#include "engine/widgets.h"

engine::GameObject* MakeTileGrid(engine::GameObject* canvas, float y) {
  namespace style = engine::style;
  // The bottom edge stays 12 above the menu whatever y is, so a larger y only shortens the view.
  engine::ScrollView* grid = style::MakeScrollView(
      canvas, "Grid",
      engine::Rect{style::kMargin, y, style::kCanvasWidth - 2 * style::kMargin,
                   style::kCanvasHeight - style::kBottomMenuHeight - 12 - y});
  engine::GameObject* content = grid->content.get();
  content->RemoveComponent(content->GetComponent<engine::VerticalLayoutGroup>());
  auto* layout = content->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = style::kItemTileSize;
  layout->spacing = engine::Vec2{12, 12};
  return content;
}
