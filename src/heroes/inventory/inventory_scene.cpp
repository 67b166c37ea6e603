#include "heroes/inventory/inventory_scene.h"

#include "core/game_manager_script.h"
#include "core/menu/menu_builders.h"
#include "core/shell/scene_services.h"
#include "engine/back.h"
#include "engine/style.h"
#include "heroes/inventory/inventory_manager.h"
#include "heroes/inventory/item_popups_builder.h"
#include "heroes/tile_grid.h"

namespace {

namespace style = engine::style;
using engine::Rect;

using engine::Bind;

constexpr float kRowY = style::kResourceBarHeight + 12;
constexpr float kTabW = 120;

}  // namespace

engine::GameObject* BuildInventoryTabs(engine::GameObject* parent, InventoryManagerScript* inventory, engine::Vec2 at,
                                       float tabWidth) {
  const engine::Ref<InventoryManagerScript> self(inventory);
  const float step = tabWidth + 8;
  engine::GameObject* tabs = engine::GameObject::Create("Tabs", parent);
  tabs->rect = Rect{at.x, at.y, 5 * step, style::kButtonHeight + 8};
  struct Tab {
    const char* name;
    const char* label;
    void (InventoryManagerScript::*click)();
    engine::Ref<engine::GameObject> InventoryManagerScript::*field;
  };
  const Tab entries[] = {
      {"AllItems", "All", &InventoryManagerScript::AllItemsClicked, &InventoryManagerScript::allItemsGO},
      {"Weapon", "Weapons", &InventoryManagerScript::WeaponClicked, &InventoryManagerScript::weaponGO},
      {"Armor", "Armor", &InventoryManagerScript::ArmorClicked, &InventoryManagerScript::armorGO},
      {"Helmet", "Helmets", &InventoryManagerScript::HelmetClicked, &InventoryManagerScript::helmetGO},
      {"Boots", "Boots", &InventoryManagerScript::BootsClicked, &InventoryManagerScript::bootsGO},
  };
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    const Tab& t = entries[i];
    engine::Button* b =
        style::MakeButton(tabs, t.name, Rect{step * static_cast<float>(i), 0, tabWidth, 44}, t.label);
    auto* image = b->gameObject()->GetComponent<engine::Image>();
    auto* label = b->gameObject()->Find("Text")->GetComponent<engine::Text>();
    label->minFontSize = style::kSmallSize;
    if (i == 0) {
      // The all-items tab shows its state by its label's colour.
      image->color = style::kPanel;
      image->borderColor = style::kPanelBorder;
      image->borderWidth = style::kBorderWidth;
      label->color = inventory->selectedColor;
    } else {
      // The type tabs show it by their face's colour, under a dark label.
      image->color = inventory->normalColor;
      label->color = style::kBackground;
    }
    inventory->*(t.field) = b->gameObject();
    auto click = t.click;
    Bind(b, self, [click](InventoryManagerScript& s) { (s.*click)(); });
  }
  engine::GameObject* focus = style::MakeImage(tabs->Find("AllItems"), "Focus", Rect{8, 47, tabWidth - 16, 4}, "",
                                               style::kWarning)
                                  ->gameObject();
  inventory->focusGO = focus;
  return tabs;
}

void BuildInventoryScene() {
  BuildSceneServices();
  engine::GameObject* canvas = style::MakeCanvas(inventory_paths::kCanvas);
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  auto* inventory = canvas->AddComponent<InventoryManagerScript>();
  const engine::Ref<InventoryManagerScript> self(inventory);
  BuildInventoryTabs(canvas, inventory, engine::Vec2{style::kMargin, kRowY}, kTabW);

  engine::Text* counter = style::MakeText(canvas, "Counter", Rect{672, kRowY, 196, 44}, "", style::kBodySize,
                                          style::kTextPrimary, engine::TextAlign::Left, true);
  inventory->numberOfItemsText = counter;
  inventory->numberOfItemsGO = counter->gameObject();
  engine::Button* sell = style::MakeButton(canvas, "Sell", Rect{876, kRowY, 116, 44}, "SELL");
  inventory->sellButton = sell->gameObject()->GetComponent<engine::Image>();
  inventory->buttonText = sell->gameObject()->Find("Text")->GetComponent<engine::Text>();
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

  inventory->InventoryPanel = MakeTileGrid(canvas, kRowY + 56);
  inventory->ItemPrefab = GridItemTilePrefab();
  inventory->EmptyItemPrefab = EmptyItemTilePrefab();

  BuildItemPopups();
  BuildBottomMenu();
}
