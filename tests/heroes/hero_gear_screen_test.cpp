// The gear panel of the hero details popup through the headless driver, as a player reaches it: the heroes
// screen, a hero's card, the gear tab, an empty slot opening the grid on its type, an item put on from its detail
// popup with the totals and the save following, a worn item enhanced and taken off from its slot, and the set
// text of both item popups green for the shown hero's active set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/constants.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "engine/layout_check.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/heroes_screen/hero_details_builder.h"
#include "heroes/heroes_screen/heroes_scene_builder.h"
#include "heroes/item_manager.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "heroes/pieces/item_grid/item_popups_builder.h"

namespace details = hero_details_paths;
namespace popup = item_popup_paths;

namespace {

// Drives the panel by clicks and checks both sides of each action: the text and tiles the driver
// can see, and the hero and item records kept in hero and sword. Those pointers are shared with
// the player's own lists, so a click changes the very objects the tests compare against. Tests
// that need worn gear call ChangeItem before OpenGear, so that the panel is first drawn with it.
class HeroGearScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(Constants::HeroesScene, [] { BuildHeroesScene(); });
    MakePlayer();
    hero = std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/FireArcher"));
    hero->locked = false;
    player->CharacterCards.push_back(hero);
    // The bag is emptied first so that the tests can rely on exact grid positions: one warrior's
    // sword and four pieces the ranger may wear, one for each slot.
    player->InventoryItems.clear();
    // A warrior's sword first: the ranger's grid leaves it out.
    for (const char* name : {"CastimersSword", "Sword", "HermitArmor", "HermitBoots", "HermitHelmet"})
      player->InventoryItems.push_back(ItemManager::GenerateSpecificItem(name, true));
    // Index 1 follows from the order of the names above. The check of the saved item list and the
    // loop starting at 1 in the set test depend on the same order.
    sword = player->InventoryItems[1];
  }

  // The heroes screen with the hero's details open on the gear panel.
  void OpenGear() {
    // A failed ASSERT returns from the function it stands in, so this helper has to be void.
    ASSERT_TRUE(driver.Load(Constants::HeroesScene));
    std::string card;
    // The card is found by the hero record it shows, so the test does not depend on where the
    // screen places it in the grid.
    for (auto& c : driver.Find(heroes_scene_paths::kGrid)->children())
      if (c->GetComponent<CharacterIconScript>()->characterCardInstance == hero) card = c->Path();
    ASSERT_TRUE(driver.Click(card));
    ASSERT_TRUE(driver.Click(details::kGearTab));
    ASSERT_TRUE(driver.IsVisible(details::kGearPanel));
  }
  static std::string Slot(const char* holder, const char* child) { return std::string(holder) + "/" + child; }
  // Gives null when the grid has no tile n, which lets a test check the length of the list: item 0
  // present and item 1 null means exactly one tile.
  const InventoryItemInstance* GridItem(int n) const {
    engine::GameObject* tile = driver.Find(details::GearGridItem(n));
    return tile ? tile->GetComponent<InventoryItemScript>()->item.get() : nullptr;
  }
  // The expected attack text keeps gear apart from the hero's own attack, for instance "120 +
  // (25)". Without a gear bonus the bracket is left out and the text is just "120".
  std::string AttackLine() const {
    const std::string base = std::to_string(hero->Attack());
    return hero->attackFromGear > 0 ? base + " + (" + std::to_string(hero->attackFromGear) + ")" : base;
  }

  std::shared_ptr<CharacterCardInstance> hero;
  std::shared_ptr<InventoryItemInstance> sword;
};

TEST_F(HeroGearScreenTest, AnItemPutOnFromTheEmptyWeaponSlotRaisesTheTotalsAndIsSaved) {
  OpenGear();
  EXPECT_EQ(driver.ReadText(details::kAttack), std::to_string(hero->Attack()));
  const std::string powerBefore = driver.ReadText(details::kPower);

  ASSERT_TRUE(driver.Click(Slot(details::kGearWeapon, item_tile_paths::kEmptySlot)));
  EXPECT_EQ(GridItem(0), sword.get());
  EXPECT_EQ(GridItem(1), nullptr) << "only the weapons a ranger may wear";

  ASSERT_TRUE(driver.Click(details::GearGridItem(0)));
  ASSERT_TRUE(driver.IsVisible(popup::kDetail));
  EXPECT_EQ(driver.ReadText(popup::kDetailName), "Sword");
  EXPECT_EQ(driver.ReadText(Slot(popup::kDetailEquip, "Text")), "Equip");
  EXPECT_TRUE(driver.IsInteractable(popup::kDetailEquip));
  // With the save removed right before the click, a save found afterwards must have been written
  // by equipping.
  ASSERT_TRUE(SaveSystem::DeleteSave());

  ASSERT_TRUE(driver.Click(popup::kDetailEquip));
  EXPECT_FALSE(driver.IsVisible(popup::kDetail));
  EXPECT_EQ(hero->equipedWeapon, sword);
  EXPECT_TRUE(sword->equiped);
  EXPECT_GT(hero->attackFromGear, 0);  // a sword's main stat is flat attack
  EXPECT_EQ(driver.ReadText(details::kAttack), AttackLine());
  EXPECT_NE(driver.ReadText(details::kPower), powerBefore);
  EXPECT_TRUE(driver.IsVisible(Slot(details::kGearWeapon, item_tile_paths::kTile)));
  EXPECT_FALSE(driver.Exists(Slot(details::kGearWeapon, item_tile_paths::kEmptySlot)));
  EXPECT_TRUE(driver.IsVisible(Slot(details::kGearHelmet, item_tile_paths::kEmptySlot)));
  EXPECT_EQ(GridItem(0), sword.get()) << "the grid is rebuilt and still lists the worn sword";

  // Saved once, and the save keeps the hero wearing that very item of the item list.
  EXPECT_FALSE(SaveSystem::LoadPreviousSave());
  const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  std::shared_ptr<CharacterCardInstance> savedHero;
  // The sword was the one weapon put on, so a filled weapon slot is enough to pick out the hero.
  for (const auto& h : *saved.data->characterCards)
    if (h->equipedWeapon) savedHero = h;
  ASSERT_NE(savedHero, nullptr);
  EXPECT_EQ(savedHero->cardName, "FireArcher");
  // This compares pointers: after loading, the slot and the item list must share one object, or a
  // later change to the item would reach just one of them. The live sword is a separate object, so
  // it is compared by its main stat value instead.
  EXPECT_EQ(savedHero->equipedWeapon, (*saved.data->inventoryItems)[1]);
  EXPECT_TRUE(savedHero->equipedWeapon->equiped);
  EXPECT_EQ(savedHero->equipedWeapon->mainStat.statValue, sword->mainStat.statValue);
}

TEST_F(HeroGearScreenTest, EachEmptySlotOpensTheGridOnItsType) {
  struct Case {
    const char* holder;
    const char* item;
  };
  const Case cases[] = {{details::kGearWeapon, "Sword"},
                        {details::kGearHelmet, "HermitHelmet"},
                        {details::kGearArmor, "HermitArmor"},
                        {details::kGearBoots, "HermitBoots"}};
  OpenGear();
  // The slots are clicked one after another without returning to the full list, so the missing
  // second tile also shows that the previous type's item has gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    ASSERT_TRUE(driver.Click(Slot(c.holder, item_tile_paths::kEmptySlot)));
    ASSERT_NE(GridItem(0), nullptr);
    EXPECT_EQ(GridItem(0)->itemName, c.item);
    EXPECT_EQ(GridItem(1), nullptr);
  }
  ASSERT_TRUE(driver.Click(details::kGearAllTab));
  // Five items are owned and one is left out, so tiles 0 to 3 exist and tile 4 does not.
  EXPECT_NE(GridItem(3), nullptr);
  EXPECT_EQ(GridItem(4), nullptr) << "the warrior's sword stays out on every tab";
}

TEST_F(HeroGearScreenTest, AWornItemIsEnhancedTwiceAndTakenOffFromItsSlot) {
  hero->ChangeItem(sword);
  // Has to cover both enhancements, which together cost 600 and leave the 400 checked below.
  player->gold = 1000;
  OpenGear();
  ASSERT_TRUE(driver.Click(Slot(details::kGearWeapon, item_tile_paths::kTile)));
  ASSERT_TRUE(driver.IsVisible(popup::kDetail));
  EXPECT_EQ(driver.ReadText(Slot(popup::kDetailEquip, "Text")), "Unequip");

  // Each step redraws the details; the popup keeps working on the slot's tile.
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    // Taken anew in each round, so the second step must raise the bonus above the first step's
    // result and not merely above the start.
    const int gearBefore = hero->attackFromGear;
    ASSERT_TRUE(driver.Click(popup::kDetailEnhance));
    EXPECT_EQ(sword->upgradeLevel, level);
    EXPECT_GT(hero->attackFromGear, gearBefore);
    EXPECT_EQ(driver.ReadText(details::kAttack), AttackLine());
    const std::string levelText = Slot(details::kGearWeapon, item_tile_paths::kTile) + "/" + item_tile_paths::kLevel;
    EXPECT_EQ(driver.ReadText(levelText), "+" + std::to_string(level));
    // Time passes before the result popup is closed. The detail popup stays open meanwhile, and
    // the next round clicks Enhance without opening it again.
    driver.Wait(1.1);
    ASSERT_TRUE(driver.Click(popup::kResultClose));
  }
  EXPECT_EQ(player->gold, 400);

  // This is the button that puts an item on; for a worn item it takes the item off, and the popup
  // closes in both cases.
  ASSERT_TRUE(driver.Click(popup::kDetailEquip));
  EXPECT_FALSE(driver.IsVisible(popup::kDetail));
  EXPECT_EQ(hero->equipedWeapon, nullptr);
  EXPECT_FALSE(sword->equiped);
  EXPECT_EQ(hero->attackFromGear, 0);
  EXPECT_EQ(driver.ReadText(details::kAttack), std::to_string(hero->Attack()));
  EXPECT_TRUE(driver.IsVisible(Slot(details::kGearWeapon, item_tile_paths::kEmptySlot)));
}

TEST_F(HeroGearScreenTest, BothItemPopupsShowTheSetInGreenWhenTheShownHeroHasItActive) {
  // Starts past the warrior's sword. The set is assigned before ChangeItem because that call
  // recomputes the gear, so the fourth piece completes the set and makes its bonus active.
  for (std::size_t i = 1; i < player->InventoryItems.size(); ++i) {
    player->InventoryItems[i]->itemSet = ItemSet::Attack;
    hero->ChangeItem(player->InventoryItems[i]);
  }
  ASSERT_EQ(hero->activeSetBonus, ItemSet::Attack);
  OpenGear();
  // Reads the component's own string with its color tags. Calling rfind from position 0 then tests
  // whether the string begins with the green tag.
  const auto raw = [&](const char* path) { return driver.Find(path)->GetComponent<engine::Text>()->text; };
  ASSERT_TRUE(driver.Click(Slot(details::kGearWeapon, item_tile_paths::kTile)));
  EXPECT_EQ(raw(popup::kDetailSet).rfind("<color=#00ff00>", 0), 0u) << raw(popup::kDetailSet);
  ASSERT_TRUE(driver.Click(popup::kDetailClose));

  // Held past half a second, the helmet's tile shows the quick popup until released.
  const engine::Rect r = driver.Find(Slot(details::kGearHelmet, item_tile_paths::kTile))->WorldRect();
  const engine::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
  // Down without Up keeps the press going while the clock runs. The release comes at the same
  // point, so the pointer never leaves the tile.
  driver.pointer().Down(middle);
  driver.Wait(0.6);
  ASSERT_TRUE(driver.IsVisible(popup::kQuick));
  EXPECT_EQ(raw(popup::kQuickSet).rfind("<color=#00ff00>", 0), 0u) << raw(popup::kQuickSet);
  driver.pointer().Up(middle);
  driver.Settle();
  EXPECT_FALSE(driver.IsVisible(popup::kQuick));
  EXPECT_FALSE(driver.IsVisible(popup::kDetail)) << "a long press is no tap";
}

TEST_F(HeroGearScreenTest, TheGearPanelAndTheItemPopupOverItKeepTheLayoutRules) {
  hero->ChangeItem(sword);
  OpenGear();
  // ADD_FAILURE lets the test go on, so one run lists each fault with its path, first for the
  // panel alone and then with the popup over it.
  for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;
  ASSERT_TRUE(driver.Click(details::GearGridItem(0)));
  ASSERT_TRUE(driver.IsVisible(popup::kDetail));
  for (const engine::LayoutFault& f : engine::CheckLayout()) ADD_FAILURE() << f.path << ": " << f.fault;
}

}  // namespace
