/*
 * Builds the object trees of the item tiles and item popups in code, and wires their scripts'
 * references and buttons. The tile functions return prefabs: lambdas that build a fresh tile under
 * the parent they are given, and the three item tiles share MakeTile, differing in script type and
 * in whether they can be pressed. BuildItemPopups makes the canvas, then the detail popup, which
 * adds the conditions and result popups under its own holder, then the quick popup. Most texts and
 * pictures start empty for the scripts to fill. The object names must match the path constants in
 * the header.
 */
#include "heroes/pieces/item_grid/item_popups_builder.h"

#include "engine/back.h"
#include "engine/style.h"

namespace {

namespace style = engine::style;
using engine::Rect;

using engine::Bind;

// The width serves for both sides: every tile, picture frame and slot here is laid out as a square
// of this size.
constexpr float kTile = style::kItemTileSize.x;

// The tile's look; grid tiles are buttons that pass their presses to the tile script.
template <class Script>
engine::GameObject* MakeTile(engine::GameObject* parent, bool pressable) {
  engine::GameObject* g = engine::GameObject::Create(item_tile_paths::kTile, parent);
  g->rect = Rect{0, 0, kTile, kTile};
  auto* frame = g->AddComponent<engine::Image>(engine::kWhite);
  frame->cornerRadius = style::kCornerRadius;
  frame->borderWidth = 3;
  frame->borderColor = style::kPanelBorder;
  auto* script = g->AddComponent<Script>();
  // The frame is the image on the tile's own object, so it fills the whole tile. SetItemImage
  // later replaces its border colour with the rarity's colour; the one set above shows only until
  // then.
  script->ItemBackground = frame;
  // An inset of 14 on each side, hence the 28 taken off the size. The sprite stays empty until
  // DrawItem finds an item.
  script->ItemImage = style::MakeImage(g, "Picture", Rect{14, 14, kTile - 28, kTile - 28}, "");
  script->LockImage = style::MakeImage(g, item_tile_paths::kLock, Rect{kTile - 28, 6, 22, 22}, "icons/Lock");
  // "+N" on a dark pill, readable over any frame.
  engine::GameObject* levelGO = engine::GameObject::Create(item_tile_paths::kLevel, g);
  // Leaves 6 to the right (46 - 40) and 6 below (28 - 22), the same margin the lock has at the top
  // right.
  levelGO->rect = Rect{kTile - 46, kTile - 28, 40, 22};
  // The pill and the text must sit on the same object: UpdateEnhanceLevel finds the pill by asking
  // the text's object for its Image.
  auto* pill = levelGO->AddComponent<engine::Image>(style::kBackground);
  pill->cornerRadius = style::kCornerRadius;
  auto* level = levelGO->AddComponent<engine::Text>("", style::kSmallSize, style::kTextPrimary,
                                                    engine::TextAlign::Center);
  level->bold = true;
  // The two components are switched off, not the object. UpdateEnhanceLevel only switches
  // components, so an inactive object would keep the level hidden for good.
  pill->SetEnabled(false);
  level->SetEnabled(false);
  script->EnhanceLevelText = level;
  // Only ItemScript has SelectedGO, so without the compile-time branch the InventoryItemScript
  // version would not compile. The mark covers the whole tile, with a clear fill so that only its
  // border shows over the picture. It starts inactive, and ItemScript::Start decides whether it
  // appears.
  if constexpr (std::is_same_v<Script, ItemScript>) {
    engine::Image* mark = style::MakeImage(g, item_tile_paths::kSelected, Rect{0, 0, kTile, kTile}, "", engine::kClear);
    mark->borderColor = style::kPositive;
    mark->borderWidth = 4;
    mark->cornerRadius = style::kCornerRadius;
    mark->gameObject()->SetActive(false);
    script->SelectedGO = mark->gameObject();
  }
  if (pressable) {
    auto* button = g->AddComponent<engine::Button>();
    // The reference has the base type for both scripts. OnPointerClick is virtual, so a grid tile
    // still reaches ItemScript's sell mode handling. The press must be bound along with the click:
    // OnPointerClick ignores a click unless OnPointerDown has set isclick.
    const engine::Ref<InventoryItemScript> self(script);
    Bind(button->onPointerDown, self, &InventoryItemScript::OnPointerDown);
    Bind(button->onPointerUp, self, &InventoryItemScript::OnPointerUp);
    Bind(button->onPointerExit, self, &InventoryItemScript::OnPointerExit);
    Bind(button, self, [](InventoryItemScript& s) { s.OnPointerClick(); });
  }
  return g;
}

// The main stat row and one row per substat kind, each with its own label, from y downwards.
ItemStatRowRefs BuildStatRows(engine::GameObject* panel, float x, float y, float labelW, float valueW) {
  // The caller sets itemSetText afterwards, as it is no row and its place differs between the two
  // popups. The value column starts 12 after the label column, so with the detail popup's widths a
  // row spans 200 + 12 + 140 = 352.
  ItemStatRowRefs rows;
  constexpr float kRowH = 30;
  constexpr float kStep = 32;
  engine::GameObject* main = engine::GameObject::Create("MainStat", panel);
  main->rect = Rect{x, y, labelW + valueW + 12, kRowH};
  rows.MainStatGO = main;
  // The main stat's name is kept as well as its value, since its kind changes with the item. The
  // substat labels below are fixed, so only their values are kept.
  rows.MainStatNameText = style::MakeText(main, "Name", Rect{0, 0, labelW, kRowH}, "", style::kBodySize,
                                          style::kTextPrimary, engine::TextAlign::Left, true);
  rows.MainStatValueText = style::MakeText(main, "Value", Rect{labelW + 12, 0, valueW, kRowH}, "", style::kBodySize,
                                           style::kTextPrimary, engine::TextAlign::Left, true);
  for (std::size_t i = 0; i < rows.subStatGOs.size(); ++i) {
    // Array index i holds the stat kind with enum value i + 1, so the array and the enum must keep
    // the same order. Code that fills the rows has to use the same shift.
    const auto kind = static_cast<ItemStat::Stat>(i + 1);
    engine::GameObject* row = engine::GameObject::Create(std::string(ToString(kind)), panel);
    // Row 0 is the main stat, so substats start one step lower. With y = 136 the first lies at 168
    // and the seventh at 136 + 32 * 7 = 360, ending at 390, above the detail popup's buttons at
    // 432.
    row->rect = Rect{x, y + kStep * static_cast<float>(i + 1), labelW + valueW + 12, kRowH};
    // A temporary stat of value 0 is made just to ask for the display name. The object's name
    // comes from ToString instead, because paths look the row up by it.
    style::MakeText(row, "Label", Rect{0, 0, labelW, kRowH}, ItemStat(kind, 0).StatName(), style::kBodySize,
                    style::kTextSecondary);
    rows.subStatValueTexts[i] = style::MakeText(row, "Value", Rect{labelW + 12, 0, valueW, kRowH}, "");
    rows.subStatGOs[i] = row;
  }
  return rows;
}

engine::Text* SetText(engine::GameObject* panel, Rect r) {
  engine::Text* t = style::MakeText(panel, "SetText", r, "", style::kBodySize, style::kTextSecondary);
  t->wrap = true;
  return t;
}

void BuildConditionsPopup(engine::GameObject* holder, ItemInfoDetailPopupScript* detail) {
  engine::Image* panel = style::MakePopup(holder, "Conditions", Rect{440, 250, 400, 220});
  // MakePopup returns the inner panel's image; its parent is the popup's root. The root is what
  // the detail script gets as the popup object, so the script and back control go there and the
  // visible widgets go on the panel.
  engine::GameObject* root = panel->gameObject()->parent();
  style::MakeText(panel->gameObject(), "Title", Rect{24, 16, 352, 32}, "Equip conditions", style::kHeadingSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  auto* conditions = root->AddComponent<EquipConditionsPopupScript>();
  conditions->typeText = style::MakeText(panel->gameObject(), "Type", Rect{24, 64, 352, 30}, "");
  conditions->characterText = style::MakeText(panel->gameObject(), "Character", Rect{24, 100, 352, 30}, "",
                                              style::kBodySize, style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Button* close = style::MakeButton(panel->gameObject(), "Close", Rect{256, 156, 120, 44}, "Close",
                                            style::ButtonKind::Secondary);
  root->AddComponent<engine::BackControl>()->control = close;
  // Close calls the same toggle as the detail popup's Conditions button, so there is one path for
  // opening and closing.
  Bind(close, engine::Ref<ItemInfoDetailPopupScript>(detail),
       [](ItemInfoDetailPopupScript& d) { d.ToggleEquipConditionsPopup(); });
  detail->EquipConditionsPopupGO = root;
  detail->EquipConditionsScript = conditions;
}

void BuildResultPopup(engine::GameObject* holder, ItemInfoDetailPopupScript* detail) {
  engine::Image* panelImage = style::MakePopup(holder, "EnhanceResult", Rect{360, 150, 560, 410});
  engine::GameObject* panel = panelImage->gameObject();
  engine::GameObject* root = panel->parent();
  auto* result = root->AddComponent<EnhanceSuccessfulPopupScript>();
  style::MakeText(panel, "Title", Rect{24, 20, 400, 44}, "Enhanced", style::kTitleSize, style::kTextPrimary,
                  engine::TextAlign::Left, true);
  result->ItemImage = style::MakeImage(panel, "ItemImage", Rect{472, 12, 64, 64}, "");
  struct Row {
    engine::Ref<engine::Text> oldText, newText;
    engine::Ref<engine::GameObject> arrow;
  };
  // Builds one "old, arrow, new" line whose suffix completes the object names, as in "OldLevel" or
  // "New1". The columns run from 24 to 304, 312 to 344 and 352 to 536, which leaves a margin of 24
  // in the panel's width of 560.
  auto row = [panel](const std::string& suffix, float y) {
    Row r;
    r.oldText = style::MakeText(panel, "Old" + suffix, Rect{24, y, 280, 32}, "");
    r.arrow = style::MakeText(panel, "Arrow" + suffix, Rect{312, y, 32, 32}, "\xE2\x86\x92", style::kBodySize,
                              style::kPositive, engine::TextAlign::Center, true)
                  ->gameObject();
    r.newText = style::MakeText(panel, "New" + suffix, Rect{352, y, 184, 32}, "", style::kBodySize, style::kPositive,
                                engine::TextAlign::Left, true);
    return r;
  };
  const Row level = row("Level", 88);
  result->oldEnhanceLevelText = level.oldText;
  result->enhanceLevelArrow = level.arrow;
  result->newEnhanceLevelText = level.newText;
  const Row main = row("Main", 128);
  result->oldMainStatText = main.oldText;
  result->mainStatArrow = main.arrow;
  result->newMainStatText = main.newText;
  for (std::size_t i = 0; i < result->statRows.size(); ++i) {
    // The four rows lie at 168, 208, 248 and 288. The last ends at 320, above the Close button at
    // 346, so a fifth row would run into it. Names count from 1, indices from 0.
    const Row r = row(std::to_string(i + 1), 168 + 40 * static_cast<float>(i));
    // The braces fill by position, and the script's Row declares the arrow between the two texts,
    // unlike the local Row.
    result->statRows[i] = {r.oldText, r.arrow, r.newText};
  }
  engine::Button* close = style::MakeButton(panel, "Close", Rect{416, 346, 120, 44}, "Close");
  root->AddComponent<engine::BackControl>()->control = close;
  Bind(close, engine::Ref<ItemInfoDetailPopupScript>(detail),
       [](ItemInfoDetailPopupScript& d) { d.CloseEnhanceSuccessfulPopup(); });
  detail->EnhancementSuccessfulPopup = root;
  detail->enhanceSuccessfulPopupScript = result;
}

ItemInfoDetailPopupScript* BuildDetailPopup(engine::GameObject* canvas) {
  engine::GameObject* holder = engine::GameObject::Create("ItemDetail", canvas);
  // The script sits on the holder, not on the popup root stored in ItemStatsPopupGO, so switching
  // that root off leaves the script's own object active.
  auto* detail = holder->AddComponent<ItemInfoDetailPopupScript>();
  const engine::Ref<ItemInfoDetailPopupScript> self(detail);
  engine::GameObject* panel = style::MakePopup(holder, "Popup", Rect{240, 100, 800, 500})->gameObject();
  detail->ItemStatsPopupGO = panel->parent();

  engine::Image* frame = style::MakeImage(panel, "Frame", Rect{24, 24, kTile, kTile}, "");
  frame->cornerRadius = style::kCornerRadius;
  detail->ItemSlotBackgroundImage = frame;
  detail->itemImage = style::MakeImage(frame->gameObject(), "Picture", Rect{14, 14, kTile - 28, kTile - 28}, "");
  detail->nameText = style::MakeText(panel, "Name", Rect{136, 24, 520, 32}, "", style::kHeadingSize,
                                     style::kTextPrimary, engine::TextAlign::Left, true);
  detail->enhanceLevelText = style::MakeText(panel, "Level", Rect{136, 62, 120, 28}, "", style::kBodySize,
                                             style::kWarning, engine::TextAlign::Left, true);
  engine::Button* lock = style::MakeButton(panel, "Lock", Rect{696, 24, 80, 44}, "", style::ButtonKind::Secondary);
  // Both icons use the same rect, so they are meant to be swapped, not shown together.
  detail->itemLockedImage = style::MakeImage(lock->gameObject(), "Locked", Rect{28, 10, 24, 24}, "icons/Lock")
                                ->gameObject();
  detail->itemUnlockedImage =
      style::MakeImage(lock->gameObject(), "Unlocked", Rect{28, 10, 24, 24}, "icons/Unlock")->gameObject();
  Bind(lock, self, [](ItemInfoDetailPopupScript& d) { d.ToggleLock(); });

  detail->rows = BuildStatRows(panel, 24, 136, 200, 140);
  detail->rows.itemSetText = SetText(panel, Rect{420, 136, 356, 80});

  engine::Button* enhance = style::MakeButton(panel, "Enhance", Rect{24, 432, 170, 44}, "Enhance");
  engine::Button* equip = style::MakeButton(panel, "Equip", Rect{206, 432, 170, 44}, "Equip");
  engine::Button* conditions =
      style::MakeButton(panel, "Conditions", Rect{388, 432, 190, 44}, "Conditions", style::ButtonKind::Secondary);
  engine::Button* close = style::MakeButton(panel, "Close", Rect{606, 432, 170, 44}, "Close",
                                            style::ButtonKind::Secondary);
  detail->EnhanceButton = enhance;
  detail->EquipButton = equip;
  // Relies on MakeButton naming its label child "Text"; the result of Find is used at once.
  detail->buttonText = equip->gameObject()->Find("Text")->GetComponent<engine::Text>();
  detail->EquipConditionsButton = conditions;
  // Outside the hero details popup there is no hero to wear it.
  equip->gameObject()->SetActive(false);
  // Needs ItemStatsPopupGO, set above from the panel's parent.
  detail->ItemStatsPopupGO->AddComponent<engine::BackControl>()->control = close;
  Bind(enhance, self, [](ItemInfoDetailPopupScript& d) { d.EnchanceItemClicked(); });
  Bind(conditions, self, [](ItemInfoDetailPopupScript& d) { d.ToggleEquipConditionsPopup(); });
  Bind(close, self, [](ItemInfoDetailPopupScript& d) { d.ToggleItemStatsPopUp(); });

  // Both are siblings of the detail popup's root under the holder, not children of it, so hiding
  // that root does not by itself hide them.
  BuildConditionsPopup(holder, detail);
  BuildResultPopup(holder, detail);
  return detail;
}

ItemInfoPopupScript* BuildQuickPopup(engine::GameObject* canvas) {
  engine::GameObject* holder = engine::GameObject::Create("ItemQuick", canvas);
  auto* quick = holder->AddComponent<ItemInfoPopupScript>();
  // Display only, and shown while a press lasts: no veil, nothing pressable.
  engine::GameObject* panel = style::MakePanel(holder, "Popup", Rect{360, 140, 560, 420})->gameObject();
  // MakePanel adds no root around the panel, so the panel itself is the object to show and hide.
  // That is why the quick popup's paths have no "Panel" part.
  quick->ItemStatsPopupGO = panel;
  engine::GameObject* itemHolder = engine::GameObject::Create("ItemHolder", panel);
  itemHolder->rect = Rect{24, 24, kTile, kTile};
  quick->ItemImageHolder = itemHolder;
  // The plain tile has no button, so its mousedown stays false and the copy inside the popup
  // cannot start a long press of its own.
  quick->ItemPrefab = PlainItemTilePrefab();
  quick->nameText = style::MakeText(panel, "Name", Rect{136, 24, 400, 32}, "", style::kHeadingSize,
                                    style::kTextPrimary, engine::TextAlign::Left, true);
  quick->rows = BuildStatRows(panel, 24, 136, 150, 100);
  quick->rows.itemSetText = SetText(panel, Rect{312, 136, 224, 80});
  return quick;
}

}  // namespace

engine::Prefab GridItemTilePrefab() {
  return [](engine::GameObject* parent) { return MakeTile<ItemScript>(parent, true); };
}

engine::Prefab PlainItemTilePrefab() {
  return [](engine::GameObject* parent) { return MakeTile<InventoryItemScript>(parent, false); };
}

engine::Prefab WornItemTilePrefab() {
  // Pressable, but with the base script: a tap opens the detail popup without looking at sell
  // mode, and there is no selection mark.
  return [](engine::GameObject* parent) { return MakeTile<InventoryItemScript>(parent, true); };
}

engine::Prefab EmptyGearSlotPrefab() {
  return [](engine::GameObject* parent) {
    engine::Button* b = style::MakeButton(parent, item_tile_paths::kEmptySlot, Rect{0, 0, kTile, kTile}, "",
                                         style::ButtonKind::Secondary);
    engine::GameObject* g = b->gameObject();
    // The slot's itemType keeps its default, Weapon, until whoever creates the slot sets it. A
    // click only raises itemSlotClicked, so nothing happens without a listener.
    auto* slot = g->AddComponent<UnequipedItemScript>();
    slot->imageHolder =
        style::MakeImage(g, "Placeholder", Rect{22, 22, kTile - 44, kTile - 44}, "", style::kPanelBorder);
    const engine::Ref<UnequipedItemScript> self(slot);
    Bind(b, self, [](UnequipedItemScript& s) { s.ButtonClicked(); });
    return g;
  };
}

engine::Prefab EmptyItemTilePrefab() {
  return [](engine::GameObject* parent) {
    engine::Image* slot = style::MakePanel(parent, "Empty", Rect{0, 0, kTile, kTile});
    return slot->gameObject();
  };
}

ItemPopups BuildItemPopups() {
  engine::GameObject* canvas = style::MakeCanvas(item_popup_paths::kCanvas, kItemPopupsSortingOrder);
  ItemInfoDetailPopupScript* detail = BuildDetailPopup(canvas);
  ItemInfoPopupScript* quick = BuildQuickPopup(canvas);
  // These are plain pointers to components on the canvas's objects; the struct does not own them.
  return {detail, quick};
}
