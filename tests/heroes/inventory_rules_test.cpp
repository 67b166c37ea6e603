// The inventory and item popup rules without a scene: grid composition, the counter, selling, the popup rows and
// texts, the equip conditions and the enhance button's outcomes with the result popup's texts.
#include <gtest/gtest.h>

#include "core/game_manager_script.h"
#include "core/player_fixture.h"
#include "core/save_system.h"
#include "engine/random.h"
#include "hero_fixtures.h"
#include "heroes/inventory/inventory_rules.h"
#include "heroes/inventory/item_popup_rules.h"

using S = ItemStat::Stat;
using hero_fixtures::Gear;
using hero_fixtures::ItemTemplate;
namespace rules = inventory_rules;
namespace popup = item_popup_rules;

namespace {

// Every item built here carries the same fixed stats, attack 10 and health 20, so the tests differ
// only in type, rarity and the flags they set. Each call makes its own template and instance, and
// items are told apart by pointer.
std::shared_ptr<InventoryItemInstance> Owned(ItemType type, ItemRarity rarity = ItemRarity::Normal) {
  auto item = std::make_shared<InventoryItemInstance>(ItemTemplate("Gear", type, rarity));
  item->mainStat = ItemStat(S::AttackFlat, 10);
  item->statList = {ItemStat(S::HealthFlat, 20)};
  return item;
}

TEST(InventoryGrid, TabsHeroFilterAndEmptySlots) {
  // Three weapons and seventeen armors, then the staff pushed last: 21 items, 4 of them weapons.
  // The table's tile counts follow from these numbers.
  InventoryItemList owned;
  for (int i = 0; i < 20; ++i) owned.push_back(Owned(i < 3 ? ItemType::Weapon : ItemType::Armor));
  // A mage-only weapon, which a warrior may not wear.
  auto staff = Owned(ItemType::Weapon);
  auto staffTemplate = ItemTemplate("Staff", ItemType::Weapon);
  staffTemplate->requiredClass = CharacterClass::Mage;
  staff->itemTemplate = staffTemplate;
  owned.push_back(staff);
  CharacterCardInstance warrior(hero_fixtures::Template("Brask"));
  // The filter works only for a hero with a card name, so the name is set explicitly here and
  // cleared on the other hero.
  warrior.cardName = "Brask";
  CharacterCardInstance unnamed(hero_fixtures::Template("Brask"));
  unnamed.cardName.clear();  // no card name: no filter

  InventoryItemList many;
  for (int i = 0; i < 55; ++i) many.push_back(Owned(ItemType::Boots));

  struct Case {
    const char* what;
    const InventoryItemList* items;
    int slots;
    std::string tab;
    const CharacterCardInstance* hero;
    std::size_t tiles;
    // Counts the free slots of the whole inventory, not of the open tab: 50 slots less 21 owned
    // items leaves 29, even where the tab lists 4 tiles or none. With 55 items in 50 slots it
    // stops at 0 instead of going to -5.
    int empty;
  };
  const Case cases[] = {
      {"all", &owned, 50, "all", nullptr, 21, 29},
      {"weapon tab", &owned, 50, "Weapon", nullptr, 4, 29},
      {"weapon tab, a warrior", &owned, 50, "Weapon", &warrior, 3, 29},
      {"all, a warrior", &owned, 50, "all", &warrior, 20, 29},
      {"a hero without a name filters nothing", &owned, 50, "Weapon", &unnamed, 4, 29},
      {"helmet tab, none owned", &owned, 50, "Helmet", nullptr, 0, 29},
      {"a tab of no type lists all", &owned, 50, "Shields", nullptr, 21, 29},
      {"55 items over 50 slots", &many, 50, "all", nullptr, 55, 0},
      {"55 items, weapon tab", &many, 50, "Weapon", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto grid = rules::ComposeInventoryGrid(*c.items, c.slots, c.tab, c.hero);
    EXPECT_EQ(grid.items.size(), c.tiles);
    EXPECT_EQ(grid.emptyTiles, c.empty);
  }
  // The player's order is kept.
  const auto grid = rules::ComposeInventoryGrid(owned, 50, "Weapon", nullptr);
  // The staff was added last, so it must also close the weapon tab. Comparing the pointers shows
  // that the grid hands out the owned items themselves.
  EXPECT_EQ(grid.items.back(), staff);
}

TEST(InventoryGrid, CounterReadsInRedOnceFull) {
  // Below the limit the text is plain. The red form begins when the count equals the slots, not
  // when it passes them, and it has a space before the slash that the plain form lacks.
  EXPECT_EQ(rules::SlotsCounterText(20, 50), "Slots: 20/50");
  EXPECT_EQ(rules::SlotsCounterText(50, 50), "Slots: <color=#FF0000>50</color> /50");
  EXPECT_EQ(rules::SlotsCounterText(55, 50), "Slots: <color=#FF0000>55</color> /50");
}

class SellTest : public player_testing::PlayerFixture {};

TEST_F(SellTest, SellsTheSelectionOnceForItsPrices) {
  auto a = Owned(ItemType::Weapon), b = Owned(ItemType::Armor), c = Owned(ItemType::Boots, ItemRarity::Legendary);
  auto worn = Owned(ItemType::Helmet), locked = Owned(ItemType::Weapon), kept = Owned(ItemType::Armor);
  worn->equiped = true;
  locked->locked = true;
  // The items to be sold stand between those that stay, so the sale has to take them out of the
  // middle and leave the rest in order.
  p().InventoryItems = {a, worn, b, locked, c, kept};
  p().gold = 5;

  InventoryItemList selection;
  // The return value tells whether the item is selected after the call. False therefore means
  // either that the item was refused, as with the worn and locked ones below, or that a second tap
  // removed it.
  for (const auto& item : {a, b, c}) EXPECT_TRUE(rules::ToggleSaleSelection(selection, item));
  EXPECT_FALSE(rules::ToggleSaleSelection(selection, worn));
  EXPECT_FALSE(rules::ToggleSaleSelection(selection, locked));
  EXPECT_EQ(selection.size(), 3u);
  // A second tap deselects; a third selects again.
  EXPECT_FALSE(rules::ToggleSaleSelection(selection, b));
  EXPECT_FALSE(rules::IsSelected(selection, b.get()));
  EXPECT_TRUE(rules::ToggleSaleSelection(selection, b));

  // The check for an earlier save at the end means something only if no file exists at the start.
  // A second save during the sale would push the first one back to where LoadPreviousSave finds
  // it.
  ASSERT_FALSE(SaveSystem::SaveFileExists());
  // The return value is the gold earned: two Normal items and one Legendary bring 320 together,
  // which on top of the 5 already held gives 325.
  EXPECT_EQ(rules::SellItems(p(), selection), 320);
  EXPECT_EQ(p().gold, 325);
  EXPECT_EQ(p().InventoryItems, (InventoryItemList{worn, locked, kept}));
  // One save: the file is there and there is no earlier save behind it.
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  EXPECT_FALSE(SaveSystem::LoadPreviousSave());
}

TEST_F(SellTest, NothingSelectedSellsAndSavesNothing) {
  p().InventoryItems = {Owned(ItemType::Weapon)};
  p().gold = 5;
  // An empty selection returns before anything is written, so opening and leaving sell mode
  // without a choice costs no save.
  EXPECT_EQ(rules::SellItems(p(), {}), 0);
  EXPECT_EQ(p().gold, 5);
  EXPECT_EQ(p().InventoryItems.size(), 1u);
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}

TEST_F(SellTest, AnItemLockedAfterItsSelectionIsKept) {
  auto item = Owned(ItemType::Weapon);
  p().InventoryItems = {item};
  InventoryItemList selection;
  // The item is still unlocked here, so it enters the selection. SellItems has to look at the lock
  // again when it sells and cannot rely on the check made at the tap.
  rules::ToggleSaleSelection(selection, item);
  item->locked = true;
  EXPECT_EQ(rules::SellItems(p(), selection), 0);
  EXPECT_EQ(p().InventoryItems.size(), 1u);
}

TEST(ItemPopupRows, OneRowPerKindAndTheLaterValueWins) {
  // CritDamage comes twice, with 8 and then 12, and its single row must end at 12. The None entry
  // with value 3 has no row and must leave no trace in the others.
  auto item = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 40),
                   {ItemStat(S::AttackPerc, 5), ItemStat(S::CritDamage, 8), ItemStat(S::None, 3),
                    ItemStat(S::CritDamage, 12)});
  const auto rows = popup::FillStats(*item);
  // The expected name comes from a stat of value 0, since the name depends on the kind alone and
  // the amount is kept apart in mainValue.
  EXPECT_EQ(rows.mainName, ItemStat(S::AttackFlat, 0).StatName());
  EXPECT_EQ(rows.mainValue, 40);
  // Walks all rows and not just the two that are filled, so a value written to a wrong row is
  // noticed. SubRowOf is dereferenced without a check, which holds only for kinds that have a row.
  for (std::size_t i = 0; i < rows.subRows.size(); ++i) {
    SCOPED_TRACE(i);
    if (i == *popup::SubRowOf(S::AttackPerc)) EXPECT_EQ(rows.subRows[i], 5);
    else if (i == *popup::SubRowOf(S::CritDamage)) EXPECT_EQ(rows.subRows[i], 12);
    else EXPECT_FALSE(rows.subRows[i]);
  }
}

TEST(ItemPopupRows, SetTextGreenOnlyForTheShownHerosActiveSet) {
  CharacterCardInstance hero(hero_fixtures::Template("Brask"));
  // The green text needs both a shown hero and a match between the item's set and that hero's
  // active set. The cases below take away one condition at a time.
  hero.activeSetBonus = ItemSet::Attack;
  auto attack = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 1), {}, ItemSet::Attack);
  auto health = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 1), {}, ItemSet::Health);
  auto none = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 1));
  const std::string attackText = GameManagerScript::GetItemSetText(ItemSet::Attack);
  EXPECT_EQ(popup::ItemSetText(*attack, &hero), "<color=#00ff00>" + attackText + "</color>");
  EXPECT_EQ(popup::ItemSetText(*attack, nullptr), attackText);
  EXPECT_EQ(popup::ItemSetText(*health, &hero), GameManagerScript::GetItemSetText(ItemSet::Health));
  EXPECT_EQ(popup::ItemSetText(*none, nullptr), "");
  // Here the item's None equals the hero's None, so comparing the sets alone would wrap an empty
  // text in color tags.
  hero.activeSetBonus = ItemSet::None;  // a hero without a set bonus: still plain and empty
  EXPECT_EQ(popup::ItemSetText(*none, &hero), "");
}

TEST(ItemPopupRows, EquipLabelAndConditions) {
  auto item = Owned(ItemType::Weapon);
  EXPECT_EQ(popup::EquipButtonLabel(*item), "Equip");
  item->equiped = true;
  EXPECT_EQ(popup::EquipButtonLabel(*item), "Unequip");

  // Works on a copy of the template, whose requirements are then changed step by step. The order
  // matters, because each check builds on the fields set before it.
  Item t = *ItemTemplate("Blade", ItemType::Weapon);
  EXPECT_FALSE(popup::HasEquipConditions(t));
  // Without a requirement there is no texts object at all, so callers have to test the result
  // before they read its fields.
  EXPECT_FALSE(popup::EquipConditionsTexts(t));
  t.requiredCharacterList = {"Vellamy", "Fenko", "Varnok"};
  ASSERT_TRUE(popup::HasEquipConditions(t));
  EXPECT_EQ(popup::EquipConditionsTexts(t)->typeText, "Required Character:");
  // Three characters are listed but only the first is shown.
  EXPECT_EQ(popup::EquipConditionsTexts(t)->characterText, "Vellamy");
  t.requiredClass = CharacterClass::Healer;  // the class wins over the list
  EXPECT_EQ(popup::EquipConditionsTexts(t)->typeText, "Required Class:");
  EXPECT_EQ(popup::EquipConditionsTexts(t)->characterText, "Healer");
  // With the list empty, the class alone is enough to give a condition.
  t.requiredCharacterList.clear();
  t.requiredClass = CharacterClass::Tank;
  EXPECT_EQ(popup::EquipConditionsTexts(t)->characterText, "Tank");
}

TEST(ItemEnhanceButton, OutcomesOverGoldAndLevel) {
  using O = popup::EnhanceOutcome;
  struct Case {
    int gold, level;
    O outcome;
  };
  // A step costs 300 gold and level 9 is the top. Gold is checked before the level: 299 gold at
  // level 9 answers NotEnoughGold, and MaxedOut appears only when the price could be paid.
  const Case cases[] = {{300, 0, O::Enhanced},       {300, 8, O::Enhanced},      {299, 0, O::NotEnoughGold},
                        {5000, 9, O::MaxedOut},       {299, 9, O::NotEnoughGold}, {0, 8, O::NotEnoughGold}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gold << " gold, level " << c.level);
    EXPECT_EQ(popup::CheckEnhance(c.gold, c.level), c.outcome);
  }
}

class EnhanceTest : public player_testing::PlayerFixture {};

TEST_F(EnhanceTest, PaysStepsAndSavesOrRefusesWithoutChange) {
  engine::ScopedRandomSeed seed(2);
  auto item = Owned(ItemType::Weapon);
  // Level 8 with exactly 300 gold is the last step that can succeed. It leaves 0 gold and level 9.
  item->upgradeLevel = 8;
  p().InventoryItems = {item};
  p().gold = 300;
  EXPECT_EQ(popup::EnhanceItem(p(), *item, nullptr), popup::EnhanceOutcome::Enhanced);
  EXPECT_EQ(p().gold, 0);
  EXPECT_EQ(item->upgradeLevel, 9);
  EXPECT_TRUE(SaveSystem::SaveFileExists());

  // The successful step has left a file. It is removed so that the check at the end proves that
  // neither refusal writes one.
  SaveSystem::DeleteSave();
  p().gold = 1000;
  // Gold is ample here, so the level is the only reason to refuse.
  EXPECT_EQ(popup::EnhanceItem(p(), *item, nullptr), popup::EnhanceOutcome::MaxedOut);
  item->upgradeLevel = 4;
  p().gold = 299;
  EXPECT_EQ(popup::EnhanceItem(p(), *item, nullptr), popup::EnhanceOutcome::NotEnoughGold);
  EXPECT_EQ(p().gold, 299);
  EXPECT_EQ(item->upgradeLevel, 4);
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}

TEST_F(EnhanceTest, AWornItemChangesItsWearersTotalsAtOnce) {
  engine::ScopedRandomSeed seed(4);
  auto hero = std::make_shared<CharacterCardInstance>(hero_fixtures::Template("Brask"));
  hero->cardName = "Brask";
  auto other = std::make_shared<CharacterCardInstance>(hero_fixtures::Template("Fenko"));
  // The wearer is not the first card, and the hero passed to EnhanceItem below is the other one.
  // The wearer must therefore be found through the item itself.
  p().CharacterCards = {other, hero};
  auto item = Owned(ItemType::Weapon);
  p().InventoryItems = {item};
  // The item has to be worn before the total is read, so that its attack of 10 is already part of
  // the starting value.
  hero->ChangeItem(item);
  const int before = hero->TotalAttack();
  p().gold = 300;
  // The script covers only the first draw, and the substat step falls back to the seed. The one
  // substat is flat health, so whatever it gains, attack moves by exactly 7.
  engine::ScriptRandom({7});  // +1 raises the flat attack main stat by 7, then a substat
  // The details popup shows another hero: the wearer still follows.
  EXPECT_EQ(popup::EnhanceItem(p(), *item, other.get()), popup::EnhanceOutcome::Enhanced);
  EXPECT_EQ(hero->TotalAttack(), before + 7);
}

TEST(ItemEnhanceResult, RowsShowWhatChanged) {
  engine::ScopedRandomSeed seed(1);
  auto item = Gear(ItemType::Weapon, ItemStat(S::AttackFlat, 30), {ItemStat(S::AttackPerc, 5)});
  // A Normal item with one substat raises it at +1, leaves it alone at +2 and gains a second at
  // +3. The three steps below rely on this.
  item->itemTemplate = ItemTemplate("Club", ItemType::Weapon, ItemRarity::Normal);
  const std::string atk = ItemStat(S::AttackFlat, 0).StatName();
  const std::string atkPerc = ItemStat(S::AttackPerc, 0).StatName();

  // +1 (odd): main +6, substat 0 raised by 3.
  auto old = popup::RecordOldStats(*item);
  // The draws are used in order: main gain, substat index, substat gain. This gives 30 + 6 = 36
  // and 5 + 3 = 8. The old stats had to be recorded first, because UpgradeItem changes the item in
  // place.
  engine::ScriptRandom({6, 0, 3});
  item->UpgradeItem();
  auto r = popup::EnhanceResultTexts(old, *item);
  EXPECT_EQ(r.oldLevel, "Enhance lv. 0");
  EXPECT_EQ(r.newLevel, "1");
  EXPECT_EQ(r.oldMain, atk + " 30");
  EXPECT_EQ(r.newMain, "36");
  EXPECT_EQ(r.rows[0].oldText, atkPerc + " 5");
  EXPECT_TRUE(r.rows[0].changed);
  EXPECT_EQ(r.rows[0].newText, "8");
  // The result has four rows whatever the item holds, and those without a substat stay blank.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(r.rows[i].oldText, "") << i;

  // +2 (even): no substat row changes.
  old = popup::RecordOldStats(*item);
  // An even level draws once, for the main stat, so one scripted number is enough.
  engine::ScriptRandom({5});
  item->UpgradeItem();
  r = popup::EnhanceResultTexts(old, *item);
  EXPECT_FALSE(r.rows[0].changed);
  EXPECT_EQ(r.rows[0].newText, "");

  // +3: a new substat (candidate 3 of None, AttackFlat, HealthFlat, HealthPerc, ... is HealthPerc) in green.
  old = popup::RecordOldStats(*item);
  // At +3 the second draw picks the kind to add and the third its starting value. Substat 0 is not
  // raised in the same step, so its row stays unchanged.
  engine::ScriptRandom({5, 3, 4});
  item->UpgradeItem();
  r = popup::EnhanceResultTexts(old, *item);
  EXPECT_FALSE(r.rows[0].changed);
  // The substat did not exist before, so its name stands alone, without the old value that follows
  // the name in the row of a raised substat.
  EXPECT_EQ(r.rows[1].oldText, "<color=#28B43A>" + ItemStat(S::HealthPerc, 0).StatName() + "</color>");
  EXPECT_TRUE(r.rows[1].changed);
  EXPECT_EQ(r.rows[1].newText, "4");
}

}  // namespace
