#pragma once
// The five tabs "Tabs/AllItems", "Tabs/Weapon", "Tabs/Armor", "Tabs/Helmet", "Tabs/Boots" under parent from
// `at`, each tabWidth wide, bound to the grid's tab handlers, with the focus marker under the all-items tab. The
// inventory screen and the hero details popup's gear grid both use them.
#include "engine/object.h"

class InventoryManagerScript;

engine::GameObject* BuildInventoryTabs(engine::GameObject* parent, InventoryManagerScript* inventory, engine::Vec2 at,
                                       float tabWidth);
