// The navigation and popup service: back memory, the shared popups' actions, the repeat count, slot purchases,
// the not-enough popup per currency and the lookups.
#include <optional>
#include <vector>

#include "core/shell_fixture.h"
#include "engine/back.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "heroes/card_character.h"

namespace paths = game_manager_paths;

namespace {

// Drives the game manager the way a player would: a test opens a popup or asks for a scene through
// the service, clicks controls by path through the driver, then reads back visibility, texts, the
// active scene and the player's counters. The service is reached as `gm()` and outlives scene
// loads together with its popups, so what one step leaves open or remembered is still there in the
// next. Table tests therefore reset the state they depend on at the head of each case. The player
// is shared in the same way, and purchases change its gems and slots directly.
class GameManagerTest : public ShellTest {
 protected:
  // The scenes are registered before the first load, and that load comes before the check of
  // `Instance`, because the tests use `gm()` without checking it themselves. Starting in the lobby
  // also fixes the first scene that a load can record.
  void SetUp() override {
    ShellTest::SetUp();
    RegisterPlainScenes({"LobbyScene", "HeroesScene", "InventoryScene", "BattleStoryScene", "StoreScene",
                         "ArenaScene"});
    MakePlayer();
    ASSERT_TRUE(driver.Load("LobbyScene"));
    ASSERT_TRUE(GameManagerScript::Instance);
  }
};

// A load through the service records the scene being left, while GoBack leaves the memory as it
// was. In the first case the memory is still HeroesScene once the first back has arrived there, so
// a second back has no other scene to return to and ends in the lobby.
TEST_F(GameManagerTest, BackMemoryFollowsLoadSceneAndGoBack) {
  struct Step {
    const char* op;     // "load" through LoadScene, "direct" through the engine, "back" GoBack
    const char* scene;  // the scene for load / direct
    const char* then;   // the active scene afterwards
    const char* memory; // lastLoadedScene afterwards
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The last case shows what a direct load does to the memory: ArenaScene is recorded only when
  // LoadScene leaves it, and the direct jump to InventoryScene does not replace it, so going back
  // skips HeroesScene and returns to ArenaScene.
  const Case cases[] = {
      {"two loads, back twice",
       {{"load", "HeroesScene", "HeroesScene", "LobbyScene"},
        {"load", "InventoryScene", "InventoryScene", "HeroesScene"},
        {"back", "", "HeroesScene", "HeroesScene"},
        {"back", "", "LobbyScene", "HeroesScene"}}},
      {"leaving a story battle leaves nothing to go back to",
       {{"load", "BattleStoryScene", "BattleStoryScene", "LobbyScene"},
        {"load", "HeroesScene", "HeroesScene", ""},
        {"back", "", "LobbyScene", ""}}},
      {"reloading the active scene keeps the memory",
       {{"load", "HeroesScene", "HeroesScene", "LobbyScene"},
        {"load", "HeroesScene", "HeroesScene", "LobbyScene"}}},
      {"direct loads record nothing",
       {{"direct", "ArenaScene", "ArenaScene", ""},
        {"load", "HeroesScene", "HeroesScene", "ArenaScene"},
        {"direct", "InventoryScene", "InventoryScene", "ArenaScene"},
        {"back", "", "ArenaScene", "ArenaScene"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(driver.Load("LobbyScene"));
    // The same service lives through all the cases, so the memory of the previous one has to go.
    // It is cleared after the load, so that nothing recorded on the way to the lobby can remain
    // either.
    gm().lastLoadedScene.clear();
    for (const Step& s : c.steps) {
      const std::string op = s.op;
      if (op == "load") GameManagerScript::LoadScene(s.scene);
      if (op == "direct") engine::LoadScene(s.scene);
      if (op == "back") GameManagerScript::GoBack();
      driver.Settle();
      EXPECT_EQ(scene(), s.then) << op << " " << s.scene;
      EXPECT_EQ(gm().lastLoadedScene, s.memory) << op << " " << s.scene;
    }
  }
}

// Starting from HeroesScene makes the result telling: had the load to InventoryScene been
// recorded, GoBack would return to HeroesScene. Ending in the lobby shows the fallback for an
// empty memory.
TEST_F(GameManagerTest, WithoutAServiceGoBackLeadsToTheLobby) {
  ASSERT_TRUE(driver.Load("HeroesScene"));
  engine::GameObject::DestroyImmediate(gm().gameObject());
  GameManagerScript::LoadScene("InventoryScene");  // records nothing, closes nothing, still loads
  driver.Settle();
  EXPECT_EQ(scene(), "InventoryScene");
  GameManagerScript::GoBack();
  driver.Settle();
  EXPECT_EQ(scene(), "LobbyScene");
}

// Loading a second scene brings in another game manager object. The singleton must stay the same
// pointer, otherwise open popups, the back memory and stored actions would be lost with each scene
// change.
TEST_F(GameManagerTest, TheFirstCopyStaysAndLaterCopiesHideTheirPopupsAndGo) {
  GameManagerScript* first = GameManagerScript::Instance.get();
  first->OpenConfirmBasicPopup("Kept", "across loads");
  ASSERT_TRUE(driver.Load("HeroesScene"));
  EXPECT_EQ(GameManagerScript::Instance.get(), first);
  EXPECT_TRUE(Visible(paths::kBasicPopup)) << "the kept popups keep their state";
  // The heroes scene's own copy: its popups hidden, its component gone, its object left in the scene.
  int copies = 0;
  // Both objects carry the same root name, so the surviving one is told apart by its address. The
  // later copy is recognised by name alone, since its component is already gone.
  for (auto& root : engine::World::Get().roots()) {
    if (root->name() != paths::kRoot || root.get() == first->gameObject()) continue;
    ++copies;
    EXPECT_EQ(root->GetComponent<GameManagerScript>(), nullptr);
    EXPECT_FALSE(root->Find("BasicPopup")->activeSelf());
  }
  // Without this count the loop could find no second copy at all and the test would still pass.
  EXPECT_EQ(copies, 1);
}

// Opening a popup replaces its stored action, which here happens while that very action is
// running. Confirm has to run a copy, because replacing a std::function during its own call would
// destroy the captures it is still using.
TEST_F(GameManagerTest, ConfirmRunsACopyOfItsActionAndNullActionsOnlyClose) {
  int runs = 0;
  // An action that opens its own popup again with a new action: the running one finishes, the popup stays.
  std::function<void()> reopen = [&] {
    ++runs;
    gm().OpenConfirmBasicBuyPopup("Again", "one more", [&] { runs += 10; }, "Buy");
  };
  gm().OpenConfirmBasicBuyPopup("Buy", "something", reopen, "Buy");
  ASSERT_TRUE(driver.Click(paths::kBuyPopupConfirm));
  EXPECT_EQ(runs, 1);
  // The popup can only be visible here if confirm hides it before running the action; hiding it
  // afterwards would also close the popup that the action has just opened.
  EXPECT_TRUE(Visible(paths::kBuyPopup));
  EXPECT_EQ(driver.ReadText(paths::kBuyPopupTitle), "Again");
  ASSERT_TRUE(driver.Click(paths::kBuyPopupConfirm));
  // The second click runs the replacement action alone: 1 from the first click plus 10. Had the
  // old action run again, the count would be different and the popup would be open once more.
  EXPECT_EQ(runs, 11);
  EXPECT_FALSE(Visible(paths::kBuyPopup));

  // With both trailing arguments null, the button falls back to the label "Confirm" and a click
  // simply closes the popup.
  gm().OpenConfirmBasicGoToPopup("Go", "somewhere", nullptr, nullptr);
  EXPECT_EQ(driver.ReadText(paths::kGoToPopupConfirm), "Confirm");
  ASSERT_TRUE(driver.Click(paths::kGoToPopupConfirm));
  EXPECT_FALSE(Visible(paths::kGoToPopup));

  gm().OpenGoToStoreInsufficientResourcesPopup("Not Enough Gold", "...", Currency::Gold, nullptr);
  ASSERT_TRUE(driver.Click(paths::kInsufficientGoTo));
  EXPECT_FALSE(Visible(paths::kInsufficientPopup));
}

TEST_F(GameManagerTest, NotEnoughPopupShowsOneIconAndLabelPerCurrency) {
  struct Case {
    Currency currency;
    const char* icon;  // nullptr: none
    const char* label;
  };
  // Icon and label are chosen independently: MagicMineEntry borrows the event icon but leads to
  // the store, while ArenaTokens has both an icon and a destination of its own. Normal and
  // ArenaTickets show no icon.
  const Case cases[] = {
      {Currency::Normal, nullptr, "Go to Store"},          {Currency::Event, "Event", "Go to Event"},
      {Currency::Gold, "Gold", "Go to Store"},             {Currency::Gem, "Diamond", "Go to Store"},
      {Currency::Stamina, "Stamina", "Go to Store"},       {Currency::DarkLightToken, "DarkLightToken", "Go to Store"},
      {Currency::DarkLightSelectionToken, "DarkLightSelectionToken", "Go to Store"},
      {Currency::MagicMineEntry, "Event", "Go to Store"},  {Currency::ArenaTickets, nullptr, "Go to Store"},
      {Currency::ArenaTokens, "Arena", "Go to Arena"},     {Currency::FireCoins, "Event", "Go to Event"},
      {Currency::OdraCoins, "Event", "Go to Event"},
  };
  const std::string icons = paths::kInsufficientIcons;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CurrencyName(c.currency)));
    gm().OpenGoToStoreInsufficientResourcesPopup("Title", "Info", c.currency, [] {});
    EXPECT_TRUE(Visible(paths::kInsufficientPopup));
    EXPECT_EQ(driver.ReadText(paths::kInsufficientGoTo), c.label);
    // The popup stays open from one case to the next, so the previous icon must be switched off as
    // well as the new one switched on. ArenaTickets comes right after a case with the event icon
    // and must end with all seven hidden.
    for (const char* name : {"Diamond", "Gold", "Stamina", "DarkLightToken", "DarkLightSelectionToken", "Event",
                             "Arena"})
      EXPECT_EQ(Visible((icons + "/" + name).c_str()), c.icon && std::string(c.icon) == name) << name;
  }
  // The picture inside the event icon follows the coin, and the mine entry.
  gm().OpenGoToStoreInsufficientResourcesPopup("", "", Currency::OdraCoins, nullptr);
  EXPECT_EQ(gm().eventGOImage->sprite, gm().odraCoinSprite);
  gm().OpenGoToStoreInsufficientResourcesPopup("", "", Currency::MagicMineEntry, nullptr);
  EXPECT_EQ(gm().eventGOImage->sprite, gm().MagicMineEntrySprite);
}

// The rows fit a price of six stamina a run, rounded down but never below one: 60 pays for 10
// runs, 20 for 3, while 5 and 0 still show 1. A remembered count above the limit is lowered on
// opening, as 10 becomes 3 with 20 stamina.
TEST_F(GameManagerTest, RepeatCountStaysWithinWhatTheStaminaPays) {
  struct Case {
    int stamina, remembered, shownAtOpen, afterTwentyPlus;
  };
  const Case cases[] = {{5, 1, 1, 1}, {60, 1, 1, 10}, {20, 10, 3, 3}, {0, 4, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamina);
    player->stamina = c.stamina;
    gm().selectedAmount = c.remembered;
    int chosen = 0;
    // The action takes no argument and reads the count from the service, so `selectedAmount` must
    // still hold the choice when confirm runs it. Starting `chosen` at 0, which is no valid count,
    // reveals an action that never ran.
    gm().OpenSelectAmountPopup("", "", [&] { chosen = gm().selectedAmount; });
    EXPECT_EQ(driver.ReadText(paths::kAmountText), std::to_string(c.shownAtOpen));
    // Twenty clicks go past every limit in the table, so the count must stop by itself, and the
    // button must stay clickable once it has. The same number of minus clicks then tests the floor
    // of 1.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(driver.Click(paths::kAmountPlus));
    EXPECT_EQ(driver.ReadText(paths::kAmountText), std::to_string(c.afterTwentyPlus));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(driver.Click(paths::kAmountMinus));
    EXPECT_EQ(gm().selectedAmount, 1);
    ASSERT_TRUE(driver.Click(paths::kAmountPlus));
    ASSERT_TRUE(driver.Click(paths::kAmountConfirm));
    // From 1, a single plus gives 2 where the stamina pays for it and stays at 1 where the limit
    // is 1, as with 5 stamina.
    EXPECT_EQ(chosen, std::min(2, c.afterTwentyPlus));
    EXPECT_FALSE(Visible(paths::kAmountPopup));
  }
}

TEST_F(GameManagerTest, SlotPurchasesAskFirstAndSpendExactly250Gems) {
  struct Case {
    const char* what;
    int gems, heroSlots;
    const char* popup;  // the popup the offer opens
    int slotsAfterConfirm;
  };
  // The pairs at 249 and 250 gems sit on either side of the price, and a purchase adds ten slots.
  // Heroes also have a maximum: 125 slots may still grow to 135, but 130 are refused, and 9999
  // gems show that the refusal is not about the price.
  const Case cases[] = {
      {"items", 249, 50, paths::kInsufficientPopup, 50}, {"items", 250, 50, paths::kBuyPopup, 60},
      {"heroes", 249, 50, paths::kInsufficientPopup, 50}, {"heroes", 250, 125, paths::kBuyPopup, 135},
      {"heroes", 9999, 130, paths::kBasicPopup, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.gems) + " " + std::to_string(c.heroSlots));
    ASSERT_TRUE(driver.Load("LobbyScene"));
    // Popups keep their state across loads, so one left open by an earlier case could satisfy the
    // visibility check below without the offer having opened anything.
    for (GameManagerScript* g : {&gm()}) {
      g->CloseBasicPopup();
      g->CloseBasicBuyPopup();
      g->CloseInsufficientResourcesPopup();
    }
    player->diamonds = c.gems;
    player->characterSlotsCount = c.heroSlots;
    player->inventorySlotsCount = 50;
    // Items go through the expand button of the inventory-full popup, which must also close that
    // popup before making its offer. Heroes call the offer directly. From there on both follow the
    // same checks.
    const bool items = std::string(c.what) == "items";
    if (items) {
      gm().OpenInventoryFullPopup();
      ASSERT_TRUE(driver.Click(paths::kInventoryFullExpand));
      EXPECT_FALSE(Visible(paths::kInventoryFullPopup));
    } else {
      gm().ExpandHeroSlots();
    }
    EXPECT_TRUE(Visible(c.popup));
    const std::string popup = c.popup;
    // `popup` is a std::string so that this compares the path's text, not two pointers. The branch
    // then follows the popup to its end: a payment of exactly 250, a trip to the store's gem tab,
    // or a plain notice.
    if (popup == paths::kBuyPopup) {
      ASSERT_TRUE(driver.Click(paths::kBuyPopupConfirm));
      EXPECT_EQ(player->diamonds, c.gems - 250);
    } else if (popup == paths::kInsufficientPopup) {
      EXPECT_EQ(driver.ReadText(paths::kInsufficientTitle), "Not Enough Gems");
      ASSERT_TRUE(driver.Click(paths::kInsufficientGoTo));
      driver.Settle();
      EXPECT_EQ(scene(), "StoreScene");
      EXPECT_EQ(gm().tabToOpen, "ShopSceneGemPacksShop");
    } else {
      EXPECT_EQ(driver.ReadText(paths::kBasicPopupTitle), "Maximum hero slots reached");
    }
    // Checked after the popup has been used, so the refused cases also prove that neither the
    // notice nor the trip to the store grants any slots.
    EXPECT_EQ(items ? player->inventorySlotsCount : player->characterSlotsCount, c.slotsAfterConfirm);
  }
}

// The offer is made with 300 gems but confirmed with 100, so the balance has to be checked again
// at confirm time. Relying on the check made at opening would leave 100 - 250 = -150 gems. The
// expected 50 slots are the count the fixture's player starts with.
TEST_F(GameManagerTest, AConfirmWithTheGemsGoneMeanwhileDoesNothing) {
  player->diamonds = 300;
  gm().ExpandInventorySlots();
  player->diamonds = 100;
  ASSERT_TRUE(driver.Click(paths::kBuyPopupConfirm));
  EXPECT_EQ(player->inventorySlotsCount, 50);
  EXPECT_EQ(player->diamonds, 100);
}

// Despite the names of the checks, exactly full already counts: hero slots equal to the number of
// cards give true, and a single free item slot gives false. The hero check also opens its popup
// itself.
TEST_F(GameManagerTest, FullChecksShowTheirPopupsAndLoadSceneHidesOnlyTheHeroesOne) {
  player->characterSlotsCount = static_cast<int>(player->CharacterCards.size());
  player->inventorySlotsCount = static_cast<int>(player->InventoryItems.size()) + 1;
  EXPECT_TRUE(GameManagerScript::HasMoreThanMaxHeroes());
  EXPECT_FALSE(GameManagerScript::HasMoreThanMaxItems());
  EXPECT_TRUE(Visible(paths::kHeroesFullPopup));
  gm().OpenConfirmBasicPopup("Stays", "open");
  GameManagerScript::LoadScene("InventoryScene");
  driver.Settle();
  EXPECT_FALSE(Visible(paths::kHeroesFullPopup));
  EXPECT_TRUE(Visible(paths::kBasicPopup));
}

TEST_F(GameManagerTest, SpriteLookupsFollowTheirTables) {
  GameManagerScript& g = gm();
  using S = GameManagerScript::SpriteRef;
  // Each pair holds the lookup's result and the expected sprite. The skill rows show the
  // fallbacks: a hero without sprites of its own, or a null name, gets the default for that skill
  // number, and the unknown number 4 gets the default of skill 1. Fenko's first skill gives null
  // instead of a default.
  const std::pair<S, S> cases[] = {
      {GameManagerScript::GetSkillSprite(1, "Fenko"), nullptr},
      {GameManagerScript::GetSkillSprite(2, "Fenko"), g.fenkoSkill2Sprite},
      {GameManagerScript::GetSkillSprite(3, "Saber of Light"), g.saberOfLightSkill3Sprite},
      {GameManagerScript::GetSkillSprite(1, "EarthKnight"), g.defaultSkill1Sprite},
      {GameManagerScript::GetSkillSprite(4, "EarthKnight"), g.defaultSkill1Sprite},
      {GameManagerScript::GetSkillSprite(3, nullptr), g.defaultSkill3Sprite},
      {GameManagerScript::GetCurrencySpriteByName(Currency::DarkLightToken), nullptr},
      {GameManagerScript::GetCurrencySpriteByName(Currency::OdraCoins), g.odraCoinSprite},
      {GameManagerScript::GetCurrencySpriteByName(Currency::ArenaTickets), g.ArenaTicketsSprite},
      {GameManagerScript::GetTokenSpriteByName(Currency::FireCoins), g.hollinCoinSprite},
      {GameManagerScript::GetTokenSpriteByName(Currency::Gold), nullptr},
      {GameManagerScript::GetButtonSpriteByColor("GreenButton"), g.GreenButtonSprite},
      {GameManagerScript::GetButtonSpriteByColor(nullptr), g.GrayButtonSprite},
      {GameManagerScript::GetSkillBackgroundSprite(ElementType::Water), g.waterBcSprite},
      {GameManagerScript::GetSkillBackgroundSprite(ElementType::None), nullptr},
      {g.GetItemBackgroundByRarity(ItemRarity::Normal), g.ItemBrownBackground},
      {g.GetItemBackgroundByRarity(ItemRarity::Rare), g.ItemGreenBackground},
      {g.GetItemBackgroundByRarity(static_cast<ItemRarity>(9)), nullptr},
      {GameManagerScript::GetShardSpriteByName("Nobody"), g.silverShardSprite},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
    // A field that was never filled would be null and equal a failed lookup, so wherever a sprite
    // is expected it must also exist.
    if (cases[i].second) {
      EXPECT_TRUE(cases[i].first) << "case " << i;
    }
  }
  ASSERT_TRUE(g.GetElementSprite(ElementType::Fire));
  EXPECT_EQ(g.GetElementSprite(ElementType::Fire)->path, "elements/Fire");
  EXPECT_EQ(g.GetCharacterClassSprite(CharacterClass::Mage)->path, "attackTypes/Mage");
  // A value outside the enum must give null and must not read past the end of a table.
  EXPECT_EQ(g.GetElementSprite(static_cast<ElementType>(42)), nullptr);
}

TEST_F(GameManagerTest, PriceSetAndEstimateTextsFollowTheirTables) {
  auto offer = [](Currency c, int cost) {
    ShopItemInstance o;
    o.currencyType = c;
    o.cost = cost;
    return o;
  };
  EXPECT_EQ(GameManagerScript::GetPriceAndCurrencyColoredString(offer(Currency::Gold, 100)),
            "<color=#ffcb21>100 gold</color>");
  EXPECT_EQ(GameManagerScript::GetPriceAndCurrencyColoredString(offer(Currency::Gem, 5)),
            "<color=#ff00ff>5 gems</color>");
  EXPECT_EQ(GameManagerScript::GetPriceAndCurrencyColoredString(offer(Currency::ArenaTokens, 7)),
            "<color=#A2C9FE>7 arena tokens</color>");
  EXPECT_EQ(GameManagerScript::GetPriceAndCurrencyColoredString(offer(Currency::TamsinCoins, 3)),
            "<color=#638fb5>3 event tokens</color>");
  // Event and ArenaTickets share the stamina wording and colour, so a price of 9 in any of the
  // three reads "9 stamina".
  for (Currency c : {Currency::Stamina, Currency::Event, Currency::ArenaTickets})
    EXPECT_EQ(GameManagerScript::GetPriceAndCurrencyColoredString(offer(c, 9)), "<color=#7ae51e>9 stamina</color>");

  ShopItemInstance shard;
  shard.itemName = "HeroStarShard";
  shard.secondaryItemName = "Quorl";
  EXPECT_EQ(gm().GetFinalName(shard), "HeroStarShard - Quorl");
  // The secondary name is still "Quorl" here, which shows that it is appended because of the
  // item's name and not merely because it is set.
  shard.itemName = "Gold";
  EXPECT_EQ(gm().GetFinalName(shard), "Gold");

  EXPECT_EQ(GameManagerScript::GetItemSetText(ItemSet::CritDamage), "ItemSet: CritDamage\n+40% Crit Damage");
  EXPECT_EQ(GameManagerScript::GetItemSetText(ItemSet::None), "");

  CardCharacter hero;
  hero.attackStarting = 100;
  hero.scalingAttack5starlvl100 = 99;
  hero.healthStarting = 1000;
  hero.scalingHealth5starlvl100 = 10;
  hero.characterClass = CharacterClass::Tank;
  // The boosted value is a base worked out from the hero's starting and scaling stats, plus entry
  // 10 of a list picked by class. The base is 288 for attack and 2008 for health with these
  // numbers.
  EXPECT_EQ(GameManagerScript::GetFullyBoostedAttackOfHero(hero), 288 + Constants::TankMagicalEmpowerAttackList[10]);
  EXPECT_EQ(GameManagerScript::GetFullyBoostedHealthOfHero(hero), 2008 + Constants::TankMagicalEmpowerHPList[10]);
  hero.characterClass = CharacterClass::Mage;
  // Only the class has changed, so the base stays at 288 and the addition comes from the damage
  // list instead of the tank list.
  EXPECT_EQ(GameManagerScript::GetFullyBoostedAttackOfHero(hero), 288 + Constants::DmgMagicalEmpowerAttackList[10]);
}

// One press closes one popup, and PressBack returns true when something took the press. The order
// follows what is drawn on top, so the information popup needs a second press.
TEST_F(GameManagerTest, EscPressesTheTopmostPopupsCloseControl) {
  gm().OpenConfirmBasicPopup("Info", "text");
  gm().OpenConfirmBasicBuyPopup("Buy", "text", [] {}, "Buy");
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(Visible(paths::kBuyPopup)) << "the buy popup is drawn above the information popup";
  EXPECT_TRUE(Visible(paths::kBasicPopup));
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(Visible(paths::kBasicPopup));
}

TEST_F(GameManagerTest, MissionTotalsTellTheirRewardInTheInformationPopup) {
  MissionScript missions;
  missions.ClaimDailyTotalMission();
  EXPECT_TRUE(Visible(paths::kBasicPopup));
  EXPECT_EQ(driver.ReadText(paths::kBasicPopupTitle), "Daily mission rewards");
  EXPECT_EQ(gm().basicPopupInfoText->text, "You successfully claimed daily mission rewards. ");
  // The daily popup is still open, so this also checks that a second message replaces the title of
  // a popup already on screen.
  missions.ClaimWeeklyTotalMission();
  EXPECT_EQ(driver.ReadText(paths::kBasicPopupTitle), "Weekly mission rewards");
}

}  // namespace
