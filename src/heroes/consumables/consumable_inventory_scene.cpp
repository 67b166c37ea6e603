/*
 * Lays out the consumables screen and links its widgets to two scripts. ConsumableInventoryManager
 * gets the tile grid and the line for an empty collection, and fills them itself at Start.
 * ConsumableInfoPopupScript gets a panel, a tile holder and a name text on a separate canvas
 * sorted above the screen. The player's collection is not read while building.
 */
#include "heroes/consumables/consumable_inventory_scene.h"

#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/back.h"
#include "engine/style.h"
#include "heroes/consumables/consumable_inventory.h"
#include "heroes/pieces/tile_grid/tile_grid.h"

namespace {
namespace style = engine::style;
using engine::Rect;
// Above the screen and its bottom menu, below the shared popups.
constexpr int kConsumablePopupsSortingOrder = 46;
}  // namespace

void BuildConsumableInventoryScene() {
  BuildSceneServices();
  engine::GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  auto* screen = canvas->AddComponent<ConsumableInventoryManager>();
  const engine::Ref<ConsumableInventoryManager> self(screen);
  // The title row is 44 high and the grid starts 56 below rowY, which leaves a gap of 12 between
  // them.
  const float rowY = style::kResourceBarHeight + 12;
  style::MakeText(canvas, "Title", Rect{style::kMargin, rowY, 400, 44}, "Consumables", style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Button* back = style::MakeButton(canvas, "Back", Rect{1144, rowY, 112, 44}, "Back",
                                           style::ButtonKind::Secondary);
  Bind(back, self, [](ConsumableInventoryManager& s) { s.BackButtonClicked(); });
  canvas->AddComponent<engine::ScreenBack>()->onBack = [self] {
    if (ConsumableInventoryManager* s = self.get()) s->BackButtonClicked();
  };
  screen->InventoryPanel = MakeTileGrid(canvas, rowY + 56);
  // The line is a child of the canvas and not of the grid, because RefreshItems destroys all the
  // grid's children before it decides whether to show the line.
  screen->noItemsGO = style::MakeText(canvas, "NoConsumables", Rect{style::kMargin, rowY + 120, style::kCanvasWidth - 2 * style::kMargin, 32},
                                      "You have no consumables yet.", style::kBodySize, style::kTextSecondary,
                                      engine::TextAlign::Center)
                          ->gameObject();
  screen->noItemsGO->SetActive(false);

  // The info popup: display only, shown on a tap (closed by its button) or while a tile is held.
  engine::GameObject* popups = style::MakeCanvas("ConsumablePopups", kConsumablePopupsSortingOrder);
  // The script sits on this holder, one level above the panel it gets as ItemStatsPopupGO, so
  // switching the panel off leaves the script's own object active.
  engine::GameObject* holder = engine::GameObject::Create("InfoPopup", popups);
  auto* info = holder->AddComponent<ConsumableInfoPopupScript>();
  engine::GameObject* panel = style::MakePanel(holder, "Popup", Rect{390, 220, 500, 200})->gameObject();
  info->ItemStatsPopupGO = panel;
  engine::GameObject* tileHolder = engine::GameObject::Create("ItemHolder", panel);
  tileHolder->rect = Rect{24, 24, style::kItemTileSize.x, style::kItemTileSize.y};
  info->ItemImageHolder = tileHolder;
  // Positions are relative to the panel: the name spans 136 to 476 and Close spans 356 to 476, so
  // both end 24 short of the panel's width of 500.
  engine::Text* name = style::MakeText(panel, "Name", Rect{136, 24, 340, 64}, "", style::kBodySize,
                                       style::kTextPrimary, engine::TextAlign::Left, true);
  name->wrap = true;
  info->nameText = name;
  engine::Button* close = style::MakeButton(panel, "Close", Rect{356, 140, 120, 44}, "Close",
                                            style::ButtonKind::Secondary);
  const engine::Ref<ConsumableInfoPopupScript> popup(info);
  Bind(close, popup, [](ConsumableInfoPopupScript& p) { p.Hide(); });
  panel->AddComponent<engine::BackControl>()->control = close;
  BuildBottomMenu();
}
