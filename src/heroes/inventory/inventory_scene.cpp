/*
 * Puts the inventory screen together in one pass: it makes the canvas, adds one
 * InventoryManagerScript to it and fills that script's fields with the widgets and prefabs built
 * here. Afterwards the sell, expand and back buttons only pass their clicks on to the script. The
 * script must be added early, because the tabs and the button bindings take it as an argument.
 */
#include "heroes/inventory/inventory_scene.h"

#include "core/game_manager_script.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/back.h"
#include "engine/style.h"
#include "heroes/pieces/item_grid/inventory_manager.h"
#include "heroes/pieces/item_grid/inventory_tabs.h"
#include "heroes/pieces/item_grid/item_popups_builder.h"
#include "heroes/pieces/tile_grid/tile_grid.h"

namespace {

namespace style = engine::style;
using engine::Rect;

using engine::Bind;

constexpr float kRowY = style::kResourceBarHeight + 12;
constexpr float kTabW = 120;

}  // namespace

void BuildInventoryScene() {
  BuildSceneServices();
  engine::GameObject* canvas = style::MakeCanvas(inventory_paths::kCanvas);
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  auto* inventory = canvas->AddComponent<InventoryManagerScript>();
  const engine::Ref<InventoryManagerScript> self(inventory);
  BuildInventoryTabs(canvas, inventory, engine::Vec2{style::kMargin, kRowY}, kTabW);

  // The row is laid out by fixed x positions, so widening one control means moving its neighbours:
  // the counter ends at 672 + 196 = 868, and the sell button starts at 876.
  engine::Text* counter = style::MakeText(canvas, "Counter", Rect{672, kRowY, 196, 44}, "", style::kBodySize,
                                          style::kTextPrimary, engine::TextAlign::Left, true);
  inventory->numberOfItemsText = counter;
  inventory->numberOfItemsGO = counter->gameObject();
  engine::Button* sell = style::MakeButton(canvas, "Sell", Rect{876, kRowY, 116, 44}, "SELL");
  inventory->sellButton = sell->gameObject()->GetComponent<engine::Image>();
  // The label is found by its child name, so it depends on MakeButton naming that child "Text".
  inventory->buttonText = sell->gameObject()->Find("Text")->GetComponent<engine::Text>();
  // Without a game manager the two sprites are left as they are and the screen is still built.
  if (GameManagerScript* gm = GameManagerScript::Instance.get()) {
    inventory->blueButtonSprite = gm->BlueButtonSprite;
    inventory->lightButtonSprite = gm->GreenButtonSprite;
  }
  engine::Button* expand = style::MakeButton(canvas, "Expand", Rect{1004, kRowY, 128, 44}, "+10 slots",
                                             style::ButtonKind::Secondary);
  engine::Button* back = style::MakeButton(canvas, "Back", Rect{1144, kRowY, 112, 44}, "Back",
                                           style::ButtonKind::Secondary);
  Bind(sell, self, [](InventoryManagerScript& s) { s.ToggleSellMode(); });
  Bind(expand, self, [](InventoryManagerScript& s) { s.ExpandButtonClicked(); });
  Bind(back, self, [](InventoryManagerScript& s) { s.BackButtonClicked(); });
  canvas->AddComponent<engine::ScreenBack>()->onBack = [] { GameManagerScript::GoBack(); };

  // 56 is the row's height of 44 plus a gap of 12.
  inventory->InventoryPanel = MakeTileGrid(canvas, kRowY + 56);
  inventory->ItemPrefab = GridItemTilePrefab();
  inventory->EmptyItemPrefab = EmptyItemTilePrefab();

  BuildItemPopups();
  BuildBottomMenu();
}
