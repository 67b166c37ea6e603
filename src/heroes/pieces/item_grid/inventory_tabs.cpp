/*
 * Creates the row of tab buttons and wires it to the inventory component in both directions: each
 * button calls a click handler, and each button's object is stored in the component field that
 * SetSelectedTab later recolours. The component must not be null, since its colours are read and
 * its fields written during the build.
 */
#include "heroes/pieces/item_grid/inventory_tabs.h"

#include <iterator>

#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/item_grid/inventory_manager.h"

namespace style = engine::style;
using engine::Bind;
using engine::Rect;

engine::GameObject* BuildInventoryTabs(engine::GameObject* parent, InventoryManagerScript* inventory, engine::Vec2 at,
                                       float tabWidth) {
  const engine::Ref<InventoryManagerScript> self(inventory);
  // Tab width plus a gap of 8: a tabWidth of 100 puts the tabs at 0, 108, 216, 324 and 432 in a
  // row 540 wide.
  const float step = tabWidth + 8;
  engine::GameObject* tabs = engine::GameObject::Create("Tabs", parent);
  tabs->rect = Rect{at.x, at.y, 5 * step, style::kButtonHeight + 8};
  // The member pointers let one loop bind the handler and fill the field for each tab.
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
    // The starting colours show the all-items tab as selected, in line with the tab the
    // component's Start sets. Start does not recolour the tabs, so this has to be right here.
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
    // Copied out because t refers to the local table, which no longer exists when the button is
    // clicked.
    auto click = t.click;
    Bind(b, self, [click](InventoryManagerScript& s) { (s.*click)(); });
  }
  // Needs the loop above to have made "AllItems". The marker begins under that tab and is handed
  // to other tabs by SetFocusGOPosition.
  engine::GameObject* focus = style::MakeShape(tabs->Find("AllItems"), "Focus", Rect{8, 47, tabWidth - 16, 4}, style::kWarning)
                                  ->gameObject();
  inventory->focusGO = focus;
  return tabs;
}
