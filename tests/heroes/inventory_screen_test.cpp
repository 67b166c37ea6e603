// The inventory screen through the headless driver: a tap opens the item's detail popup, enhancing shows "+1"
// on its tile and saves it, the result popup holds for a second, a held tile shows the quick popup only while
// held and only after half a second, sell mode keeps its selection across a tab change, and slots are bought.
#include <gtest/gtest.h>

#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "engine/resources.h"
#include "engine/widgets.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory/inventory_scene.h"
#include "heroes/item_manager.h"
#include "heroes/pieces/item_grid/item_popups_builder.h"

namespace paths = inventory_paths;
namespace popup = item_popup_paths;
namespace gm_paths = game_manager_paths;

namespace {

class InventoryScreenTest : public ShellTest {
 protected:
  // The base setup runs first, then the scenes are registered, because a scene must be known by
  // name before the driver can load it. The generated inventory is replaced by three known items,
  // which fixes the tile numbers used in the tests: 0 is the sword, 1 the armor and 2 the boots.
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(paths::kScene, BuildInventoryScene);
    RegisterPlainScenes({"LobbyScene", "StoreScene"});
    MakePlayer();
    player->InventoryItems.clear();
    for (const char* name : {"Sword", "HermitArmor", "HermitBoots"})
      player->InventoryItems.push_back(ItemManager::GenerateSpecificItem(name, true));
    // With three items, 50 slots leave 47 empty tiles.
    player->inventorySlotsCount = 50;
  }
  // Loading is left to each test, so that gold, locks and extra items can be set before the scene
  // builds its tiles.
  void Open() { ASSERT_TRUE(driver.Load(paths::kScene)); }
  // Without a child this is the path of the tile itself, used for taps. With one it points to a
  // part of the tile, such as its level text or lock.
  std::string Tile(int n, const char* child = nullptr) {
    std::string path = paths::ItemTile(n);
    return child ? path + "/" + child : path;
  }
  // Presses a tile and keeps it held without releasing.
  void PressTile(int n) {
    // Aims at the middle of the tile and does not let any time pass, so the test alone decides how
    // long the press lasts.
    const engine::Rect r = driver.Find(Tile(n))->WorldRect();
    driver.pointer().Down(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2});
  }
  // Looks up the tile's place again and lifts the pointer there, then settles so that the effects
  // of the release can be checked at once.
  void Release(int n) {
    const engine::Rect r = driver.Find(Tile(n))->WorldRect();
    driver.pointer().Up(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2});
    driver.Settle();
  }
};

TEST_F(InventoryScreenTest, EnhancingFromTheDetailPopupShowsPlusOneOnTheTileAndSaves) {
  // One step costs 300, which leaves 700 both in the player and in the save.
  player->gold = 1000;
  Open();
  EXPECT_EQ(driver.ReadText(paths::kCounter), "Slots: 3/50");
  // Empty tiles count from 0, so the last of the 47 is number 46 and number 47 must not exist.
  EXPECT_TRUE(driver.Exists(paths::EmptyTile(46)));
  EXPECT_FALSE(driver.Exists(paths::EmptyTile(47)));
  // At level 0 the level text is switched off on the tile, while the detail popup keeps its text
  // and leaves it empty.
  EXPECT_FALSE(driver.Find(Tile(0, item_tile_paths::kLevel))->GetComponent<engine::Text>()->enabled());

  ASSERT_TRUE(driver.Click(Tile(0)));
  ASSERT_TRUE(driver.IsVisible(popup::kDetail));
  EXPECT_EQ(driver.ReadText(popup::kDetailName), "Sword");
  EXPECT_EQ(driver.ReadText(popup::kDetailLevel), "");
  ASSERT_TRUE(driver.Click(popup::kDetailEnhance));

  EXPECT_EQ(player->gold, 700);
  EXPECT_EQ(driver.ReadText(Tile(0, item_tile_paths::kLevel)), "+1");
  EXPECT_TRUE(driver.Find(Tile(0, item_tile_paths::kLevel))->GetComponent<engine::Text>()->enabled());
  EXPECT_EQ(driver.ReadText(popup::kDetailLevel), "+1");
  ASSERT_TRUE(driver.IsVisible(popup::kResult));
  EXPECT_EQ(driver.ReadText(popup::kResultOldLevel), "Enhance lv. 0");
  EXPECT_EQ(driver.ReadText(popup::kResultNewLevel), "1");
  // Reads the file back, since the checks above see only the player in memory. The item's level
  // and the gold paid for it must have been saved together.
  auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved.data->inventoryItems)[0]->upgradeLevel, 1);
  EXPECT_EQ(saved.data->gold, 700);

  // The result popup stays for a second.
  driver.Wait(0.9);
  // The click reaches the button but has no effect after 0.9 seconds. After another 0.2 seconds
  // the same click closes the result, and the detail popup beneath it stays open.
  ASSERT_TRUE(driver.Click(popup::kResultClose));
  EXPECT_TRUE(driver.IsVisible(popup::kResult));
  driver.Wait(0.2);
  ASSERT_TRUE(driver.Click(popup::kResultClose));
  EXPECT_FALSE(driver.IsVisible(popup::kResult));
  EXPECT_TRUE(driver.IsVisible(popup::kDetail));
}

TEST_F(InventoryScreenTest, EnhanceRefusalsUseTheSharedPopups) {
  // One gold short of the price, so the refusal comes from gold and nothing may be taken.
  player->gold = 299;
  Open();
  ASSERT_TRUE(driver.Click(Tile(0)));
  ASSERT_TRUE(driver.Click(popup::kDetailEnhance));
  EXPECT_TRUE(driver.IsVisible(gm_paths::kInsufficientPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kInsufficientTitle), "Not Enough Gold");
  EXPECT_EQ(player->gold, 299);
  ASSERT_TRUE(driver.Click(gm_paths::kInsufficientClose));

  // At +9 the button is off; its click rule still answers with the maxed-out popup.
  player->gold = 300;
  // The level is set directly on the item, so the popup is closed and opened again to make it read
  // the new value. The gold is set to the full price, since a shortage would be reported before
  // the level.
  player->InventoryItems[0]->upgradeLevel = 9;
  ASSERT_TRUE(driver.Click(popup::kDetailClose));
  ASSERT_TRUE(driver.Click(Tile(0)));
  EXPECT_FALSE(driver.IsInteractable(popup::kDetailEnhance));
  // A click through the driver cannot test a button that is not interactable, so the handler is
  // called directly.
  ItemInfoDetailPopupScript::Instance->EnchanceItemClicked();
  EXPECT_TRUE(driver.IsVisible(gm_paths::kBasicPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kBasicPopupTitle), "Enhance level is maxed out");
  EXPECT_EQ(player->gold, 300);
}

TEST_F(InventoryScreenTest, TheDetailPopupShowsOnlyTheRowsOfTheItemsKinds) {
  // A reference to the same item that the tile and the popup show, so a change made through the
  // popup can be read here.
  auto& item = *player->InventoryItems[0];
  item.statList = {ItemStat(ItemStat::Stat::AttackPerc, 7), ItemStat(ItemStat::Stat::CritDamage, 9)};
  Open();
  ASSERT_TRUE(driver.Click(Tile(0)));
  const std::string panel = popup::kDetailPanel;
  // Goes through all kinds, so rows that should be hidden are checked as well as the two that
  // should show. Each row is found by the name of its kind, and None is skipped because it has no
  // row.
  for (auto kind : ItemStat::StatList) {
    if (kind == ItemStat::Stat::None) continue;
    const std::string row = panel + "/" + std::string(ToString(kind));
    const bool has = kind == ItemStat::Stat::AttackPerc || kind == ItemStat::Stat::CritDamage;
    EXPECT_EQ(driver.IsVisible(row), has) << row;
  }
  EXPECT_EQ(driver.ReadText(panel + "/AttackPerc/Value"), "7");
  // The main value was generated, so the expected text is taken from the item.
  EXPECT_EQ(driver.ReadText(popup::kDetailMainValue), std::to_string(item.mainStat.statValue));

  // The lock flips on the popup and the tile at once, and is saved with the next scene.
  EXPECT_TRUE(driver.IsVisible(popup::kDetailUnlocked));
  ASSERT_TRUE(driver.Click(popup::kDetailLock));
  EXPECT_TRUE(item.locked);
  EXPECT_TRUE(driver.IsVisible(popup::kDetailLocked));
  EXPECT_FALSE(driver.IsVisible(popup::kDetailUnlocked));
  EXPECT_TRUE(driver.IsVisible(Tile(0, item_tile_paths::kLock)));
  // The lock only marks the player as changed and does not save by itself. Either there is no file
  // yet, or the one that exists still holds the item unlocked; the file is read only if it exists.
  EXPECT_TRUE(player->dirty);
  EXPECT_FALSE(SaveSystem::SaveFileExists() && (*SaveSystem::LoadPlayer().data->inventoryItems)[0]->locked);
}

TEST_F(InventoryScreenTest, ConditionsAndTheEquipButtonFollowTheItemAndTheShownHero) {
  // Added before the scene is opened, so it gets a tile of its own, number 3, after the three from
  // the setup.
  player->InventoryItems.push_back(ItemManager::GenerateSpecificItem("CastimersSword", true));
  Open();
  ASSERT_TRUE(driver.Click(Tile(0)));
  EXPECT_FALSE(driver.IsVisible(popup::kDetailConditions)) << "a sword anyone may wear";
  ASSERT_TRUE(driver.Click(popup::kDetailClose));
  ASSERT_TRUE(driver.Click(Tile(3)));
  ASSERT_TRUE(driver.Click(popup::kDetailConditions));
  EXPECT_EQ(driver.ReadText(popup::kConditionsType), "Required Class:");
  EXPECT_EQ(driver.ReadText(popup::kConditionsCharacter), "Warrior");
  ASSERT_TRUE(driver.Click(popup::kConditionsClose));
  EXPECT_FALSE(driver.IsVisible(popup::kConditions));

  // Shown with a hero (as the hero details popup does), the equip button follows who may wear the item.
  auto mage = std::make_shared<CharacterCardInstance>(player->CharacterCards.front()->cardTemplate);
  auto* detail = ItemInfoDetailPopupScript::Instance.get();
  ASSERT_NE(detail, nullptr);
  // The class is changed on copies, because the template belongs to one of the player's cards and
  // a change would reach that card too.
  auto warriorTemplate = std::make_shared<CardCharacter>(*mage->cardTemplate);
  warriorTemplate->characterClass = CharacterClass::Warrior;
  auto mageTemplate = std::make_shared<CardCharacter>(*mage->cardTemplate);
  mageTemplate->characterClass = CharacterClass::Mage;
  CharacterCardInstance* shown = nullptr;
  // The popup asks for its hero through this callback. It holds a reference to the local variable,
  // so the loop changes the hero by assigning to shown, and the callback has to be cleared before
  // the test ends.
  detail->shownHero = [&shown] { return shown; };
  CharacterCardInstance warrior(warriorTemplate), wizard(mageTemplate);
  for (auto* hero : {&warrior, &wizard}) {
    shown = hero;
    // The button is worked out again after each change of hero: the warrior may press it and the
    // mage may not.
    detail->RefreshEquipButton();
    EXPECT_EQ(detail->EquipButton->interactable, hero == &warrior);
  }
  // The mage is still the shown hero, so the label does not depend on who may wear the item. It
  // follows the equipped flag alone.
  EXPECT_EQ(detail->buttonText->text, "Equip");
  player->InventoryItems[3]->equiped = true;
  detail->RefreshEquipButton();
  EXPECT_EQ(detail->buttonText->text, "Unequip");
  detail->shownHero = nullptr;
}

TEST_F(InventoryScreenTest, TheQuickPopupShowsOnlyWhileHeldPastHalfASecond) {
  Open();
  // Exactly half a second is still a tap, whatever the frames it is made of (30 frames of 1/60 s summed in
  // single precision come out above 0.5).
  for (const float step : {0.25f, 1.0f / 60.0f}) {
    // Two frames of 0.25 s add up to exactly 0.5, while thirty of 1/60 s land slightly above it.
    // Both must count as a tap, so the time limit needs some tolerance for rounding.
    driver.frameStep = step;
    PressTile(1);
    driver.Wait(0.5);
    EXPECT_FALSE(driver.IsVisible(popup::kQuick)) << step;
    Release(1);
    EXPECT_FALSE(driver.IsVisible(popup::kQuick)) << step;
    ASSERT_TRUE(driver.IsVisible(popup::kDetail)) << "the release is a tap, at frames of " << step;
    EXPECT_EQ(driver.ReadText(popup::kDetailName), "HermitArmor");
    // Closes the popup so that the next round again starts with the tiles uncovered.
    ASSERT_TRUE(driver.Click(popup::kDetailClose));
  }

  PressTile(1);
  // The frame step is still 1/60 s from the loop. At 0.6 s the limit is clearly passed, and the
  // popup appears during the press without waiting for the release.
  driver.Wait(0.6);
  ASSERT_TRUE(driver.IsVisible(popup::kQuick));
  EXPECT_EQ(driver.ReadText(popup::kQuickName), "HermitArmor");
  // The holder must contain one tile, with nothing left from the shorter presses before.
  EXPECT_EQ(driver.Find(popup::kQuickHolder)->childCount(), 1u);
  driver.Wait(1.0);
  EXPECT_TRUE(driver.IsVisible(popup::kQuick));
  Release(1);
  EXPECT_FALSE(driver.IsVisible(popup::kQuick));
  EXPECT_FALSE(driver.IsVisible(popup::kDetail)) << "a long press is no tap";
}

TEST_F(InventoryScreenTest, SellModeKeepsItsSelectionAcrossATabChangeAndSellsOnLeaving) {
  player->InventoryItems[1]->locked = true;  // the armor
  // Starting from 0, the gold at the end is exactly what the sale brought.
  player->gold = 0;
  // As in play, the service object is there before the screen, so the screen gets its button sprites.
  ASSERT_TRUE(driver.Load("LobbyScene"));
  Open();
  // The button's background is a picture: nothing of its own prints over "SELL" and "SELLING" (a sprite drawn
  // as a placeholder carries a label of its name).
  auto drawnLabel = [&] {
    // Gives the label that would be drawn over the button: the placeholder's label if the sprite
    // has no file, otherwise nothing. A missing sprite also gives an empty string, which is why
    // the sprite itself is checked separately below.
    const auto* image = driver.Find(paths::kSell)->GetComponent<engine::Image>();
    return image->sprite && !image->sprite->HasFile() ? engine::PlaceholderFor(image->sprite->path).label
                                                      : std::string();
  };
  // The same button enters sell mode and leaves it. Only the second click, further down, sells the
  // selection.
  ASSERT_TRUE(driver.Click(paths::kSell));
  EXPECT_EQ(driver.ReadText(paths::kSell), "SELLING");
  EXPECT_NE(driver.Find(paths::kSell)->GetComponent<engine::Image>()->sprite, nullptr);
  EXPECT_EQ(drawnLabel(), "");
  ASSERT_TRUE(driver.Click(Tile(0)));  // the sword
  ASSERT_TRUE(driver.Click(Tile(1)));  // locked: not selected
  ASSERT_TRUE(driver.Click(Tile(2)));  // the boots
  EXPECT_TRUE(driver.IsVisible(Tile(0, item_tile_paths::kSelected)));
  EXPECT_FALSE(driver.IsVisible(Tile(1, item_tile_paths::kSelected)));
  // In sell mode a tap selects and does not open the details, even on the locked tile that refuses
  // the selection.
  EXPECT_FALSE(driver.IsVisible(popup::kDetail));

  // The weapon tab shows only the sword. The boots lose their tile here but must stay selected, so
  // the selection cannot be kept in the tiles.
  ASSERT_TRUE(driver.Click(paths::kWeaponTab));
  driver.Wait(0.1);
  EXPECT_TRUE(driver.IsVisible(Tile(0, item_tile_paths::kSelected))) << "the rebuilt tile shows its mark";
  EXPECT_FALSE(driver.Exists(Tile(1)));
  // The boots are back as tile 2, still marked although their tile was gone in between.
  ASSERT_TRUE(driver.Click(paths::kAllTab));
  driver.Wait(0.1);
  EXPECT_TRUE(driver.IsVisible(Tile(2, item_tile_paths::kSelected)));
  // The locked armor is greyed in sell mode.
  EXPECT_LT(driver.Find(Tile(1))->GetComponent<engine::Image>()->color.a, 1.0f);

  // Leaving sell mode sells the sword and the boots for 20 together. The armor was never selected
  // and is what remains.
  ASSERT_TRUE(driver.Click(paths::kSell));
  driver.Wait(0.1);
  EXPECT_EQ(driver.ReadText(paths::kSell), "SELL");
  EXPECT_EQ(drawnLabel(), "");
  EXPECT_EQ(player->gold, 20);
  ASSERT_EQ(player->InventoryItems.size(), 1u);
  EXPECT_EQ(player->InventoryItems[0]->itemName, "HermitArmor");
  EXPECT_EQ(driver.ReadText(paths::kCounter), "Slots: 1/50");
  EXPECT_EQ(SaveSystem::LoadPlayer().data->gold, 20);
}

TEST_F(InventoryScreenTest, TenSlotsForExactly250Gems) {
  // Exactly the price, so the purchase must succeed with nothing left over.
  player->diamonds = 250;
  Open();
  ASSERT_TRUE(driver.Click(paths::kExpand));
  ASSERT_TRUE(driver.IsVisible(gm_paths::kBuyPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kBuyPopupTitle), "Buy 10 Extra Inventory Slots");
  // The gems are spent on confirming; the first click only opens the question.
  ASSERT_TRUE(driver.Click(gm_paths::kBuyPopupConfirm));
  driver.Wait(0.1);
  EXPECT_EQ(player->diamonds, 0);
  EXPECT_EQ(player->inventorySlotsCount, 60);
  EXPECT_EQ(driver.ReadText(paths::kCounter), "Slots: 3/60");
  // 60 slots less 3 items leave 57 empty tiles, the last of them number 56, so the grid was
  // rebuilt after the purchase.
  EXPECT_TRUE(driver.Exists(paths::EmptyTile(56)));

  // With 0 gems left the click leads to the refusal popup.
  ASSERT_TRUE(driver.Click(paths::kExpand));
  EXPECT_TRUE(driver.IsVisible(gm_paths::kInsufficientPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kInsufficientTitle), "Not Enough Gems");
}

TEST_F(InventoryScreenTest, AFullInventoryCountsInRedWithoutEmptySlots) {
  // With the three from the setup this makes 55 items, five more than the slots.
  for (int i = 0; i < 52; ++i) player->InventoryItems.push_back(ItemManager::GenerateSpecificItem("Sword", true));
  Open();
  // The color tags do not appear in the text that is read back, but the space before the slash,
  // part of the full counter's format, does.
  EXPECT_EQ(driver.ReadText(paths::kCounter), "Slots: 55 /50");
  EXPECT_FALSE(driver.Exists(paths::EmptyTile(0)));
  // Items beyond the slot count keep their tiles: number 54 is the last of the 55.
  EXPECT_TRUE(driver.Exists(paths::ItemTile(54)));
  ASSERT_TRUE(driver.Click(paths::kBack));
  EXPECT_EQ(scene(), "LobbyScene");
}

}  // namespace
