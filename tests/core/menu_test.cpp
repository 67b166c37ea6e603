// The bottom menu's click table, its one-at-a-time animation and its place across scenes; the resource bar's
// texts and info buttons; the settings popup's save and discard. Built headless through the real builders.
#include "base/constants.h"
#include "core/lobby/lobby_manager.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "engine/back.h"
#include "engine/links.h"
#include "engine/music.h"
#include "engine/style.h"
#include "engine/tween.h"

namespace paths = menu_paths;
namespace bar = resource_bar_paths;
namespace gm_paths = game_manager_paths;

namespace {

// A stand-in for the screens the menu leads to, built as they are: the services, a canvas with the resource bar,
// the bottom menu.
void PlainScreen() {
  // Each load of a plain screen builds a bottom menu again, although one may already be kept from
  // an earlier scene. The test that keeps the menu across scenes relies on this: it needs a second
  // copy to arrive so that it can see the first one stay.
  BuildGameManager();
  engine::GameObject* canvas = engine::style::MakeCanvas("Canvas");
  BuildResourceBar(canvas);
  BuildBottomMenu();
}

// Starts each test in the lobby, with the scenes the buttons lead to registered by name, so that a
// press can really load one and the test can read the scene it ended in.
class MenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The flag is static and outlives a test. Left true by one that ended in the middle of an
    // animation, it would keep the next test's first click from animating.
    MainMenuButtonScript::isAnimatingOnClick = false;
    engine::World& w = engine::World::Get();
    w.RegisterScene(lobby_paths::kScene, BuildLobbyScene);
    for (const char* name : {"HeroesScene", "SummonScene", "StoreScene", "FormationScene", "SelectBattleTypeScene",
                             "SelectEventBattleScene", "InventoryScene", "ConsumableInventoryScene",
                             "HeroAlbumScene", "ArenaScene", "BattleStoryScene", "ArenaBattleScene",
                             "Tutorial5BattleScene", "Tutorial7BattleScene", "Tutorial9BattleScene"})
      w.RegisterScene(name, PlainScreen);
    RegisterPlainScenes({Constants::FirstScene.c_str(), Constants::StartingScene.c_str()});
    MakePlayer();
    // Set before the lobby is loaded, so that the scene is built around a player who already has a
    // name.
    player->playerName = "Ada";
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  }
  void TearDown() override {
    // An opener set by a test may hold references to that test's locals. TearDown also runs after
    // a failed ASSERT, so the opener is dropped here and not at the end of the test body.
    engine::SetLinkOpener(nullptr);
    ShellTest::TearDown();
  }
  // Presses a menu button and lets the animation end.
  void Press(const char* path) {
    // ASSERT_TRUE leaves only this helper, not the calling test. The path is added to the message
    // because the failure is reported at this line, whichever button was pressed.
    ASSERT_TRUE(driver.Click(path)) << path;
    driver.Wait(0.5);
  }
};

TEST_F(MenuTest, EachButtonLoadsItsSceneOnceAndNotTheOneShown) {
  struct Case {
    const char* button;
    const char* scene;
    // When true, the scene being left is expected in lastLoadedScene after the press. When false,
    // that field must keep the value it had.
    bool recordsBack;  // through the navigation service's LoadScene
  };
  const Case cases[] = {
      {paths::kHeroes, "HeroesScene", false},          {paths::kSummon, "SummonScene", false},
      {paths::kShop, "StoreScene", false},             {paths::kParty, "FormationScene", true},
      {paths::kBattle, "SelectBattleTypeScene", false}, {paths::kEvents, "SelectEventBattleScene", false},
      {paths::kInventory, "InventoryScene", false},    {paths::kHome, "LobbyScene", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each row has to start on a screen other than its target, since a button does nothing on its
    // own scene: Home starts from HeroesScene, the others from the lobby. The std::string makes
    // this a comparison of text and not of pointers.
    ASSERT_TRUE(driver.Load(c.scene == std::string("LobbyScene") ? "HeroesScene" : "LobbyScene"));
    const std::string from = scene();
    // A marker that is no scene name. After the press only the Party row should have replaced it,
    // with "LobbyScene"; in the other rows it must still read "before".
    gm().lastLoadedScene = "before";
    Press(c.button);
    EXPECT_EQ(scene(), c.scene);
    EXPECT_EQ(gm().lastLoadedScene, c.recordsBack ? from : "before");
    // Pressed again where it leads: nothing happens.
    const engine::GameObject* screen = engine::GameObject::FindGlobal("Canvas");
    Press(c.button);
    EXPECT_EQ(scene(), c.scene);
    EXPECT_EQ(engine::GameObject::FindGlobal("Canvas"), screen) << "no reload";
  }
}

// The album and consumables buttons sit in the side menu, which must be opened and given time
// before they can be pressed. The summon panel is pressed directly. The lobby is loaded again
// between presses because each press leaves it.
TEST_F(MenuTest, SideMenuAndSummonPanelButtonsUseTheSameTable) {
  ASSERT_TRUE(driver.Click(lobby_paths::kSideMenuToggle));
  driver.Wait(0.5);
  Press(lobby_paths::kAlbumButton);
  EXPECT_EQ(scene(), "HeroAlbumScene");
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(lobby_paths::kSideMenuToggle));
  driver.Wait(0.5);
  Press(lobby_paths::kConsumablesButton);
  EXPECT_EQ(scene(), "ConsumableInventoryScene");
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  Press(lobby_paths::kGacha);
  EXPECT_EQ(scene(), "SummonScene");
}

TEST_F(MenuTest, TheEventButtonNeedsNetworkTime) {
  // With no network time the press leaves the lobby in place. The same button works once a time is
  // set, so a failed attempt must not block later ones.
  net.time().Fail();
  Press(paths::kEvents);
  EXPECT_EQ(scene(), lobby_paths::kScene);
  net.time().Set(engine::DateTime(2022, 6, 15, 12, 0));
  Press(paths::kEvents);
  EXPECT_EQ(scene(), "SelectEventBattleScene");
}

TEST_F(MenuTest, OneClickAnimationAtATimeAndItsFlagClearsHoweverItEnds) {
  engine::GameObject* heroesLabel = driver.Find((std::string(paths::kHeroes) + "/Label").c_str());
  engine::GameObject* homeLabel = driver.Find((std::string(paths::kHome) + "/Label").c_str());
  ASSERT_TRUE(driver.Click(paths::kHome));  // already home: no load, but it animates
  ASSERT_TRUE(MainMenuButtonScript::isAnimatingOnClick);
  driver.Wait(0.1);
  // At 0.1 s the Home animation is still running, so this click may not start a second one. At
  // 0.15 s Home's label is enlarged while Inventory's is still at exactly 1.
  ASSERT_TRUE(driver.Click(paths::kInventory));
  driver.Wait(0.05);
  EXPECT_GT(homeLabel->scale.x, 1.0f);
  EXPECT_EQ(driver.Find((std::string(paths::kInventory) + "/Label").c_str())->scale.x, 1.0f);
  driver.Wait(0.5);
  EXPECT_FALSE(MainMenuButtonScript::isAnimatingOnClick);
  EXPECT_EQ(homeLabel->scale.x, 1.0f);
  // A sequence killed before its end clears the flag too.
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  // heroesLabel was found before the reload and is still valid, because the menu is kept across
  // scenes and the copy built by the reload is the one that goes.
  MainMenuButtonScript* heroes = heroesLabel->parent()->GetComponent<MainMenuButtonScript>();
  heroes->ButtonClickAnimation();
  ASSERT_TRUE(MainMenuButtonScript::isAnimatingOnClick);
  // Takes away the object being animated, so the sequence cannot reach its normal end. If the flag
  // were cleared only there, it would stay true and hold back later click animations.
  engine::GameObject::DestroyImmediate(heroesLabel);
  driver.Wait(0.05);
  EXPECT_FALSE(MainMenuButtonScript::isAnimatingOnClick);
}

// Hidden in battle, and before the game's gates: the title that the lobby's delete leads to is passed through its
// warning, agreement and name, never around them.
TEST_F(MenuTest, TheMenuIsKeptAcrossScenesAndHiddenInBattleAndBeforeTheGates) {
  // The pointer is taken once, before the loop, so each pass compares against the very first menu
  // and not the one from the pass before.
  engine::GameObject* menu = driver.Find(paths::kMenu);
  for (const char* hidden : {"BattleStoryScene", "ArenaBattleScene", "Tutorial5BattleScene", "Tutorial7BattleScene",
                             "Tutorial9BattleScene", Constants::FirstScene.c_str(),
                             Constants::StartingScene.c_str()}) {
    ASSERT_TRUE(driver.Load(hidden));
    EXPECT_FALSE(Visible(paths::kMenu)) << hidden;
    ASSERT_TRUE(driver.Load("HeroesScene"));
    EXPECT_TRUE(Visible(paths::kMenu));
    EXPECT_EQ(driver.Find(paths::kMenu), menu) << "the first menu stays, later copies go";
  }
}

TEST_F(MenuTest, ResourceBarTextsAndArenaGroups) {
  player->arenaTickets = 3;
  player->arenaTokens = 77;
  player->stamina = 45;
  player->maxStamina = 110;
  ASSERT_TRUE(driver.Load("ArenaScene"));
  const std::string canvas = "Canvas/";
  // Stamina is written without spaces round the slash and tickets with them. The two formats
  // differ, and the exact strings are checked.
  EXPECT_EQ(driver.ReadText(canvas + bar::kStamina), "45/110");
  EXPECT_EQ(driver.ReadText(canvas + bar::kArenaTickets), "3 / 10");
  EXPECT_EQ(driver.ReadText(canvas + bar::kArenaTokens), "77");
  EXPECT_TRUE(Visible((canvas + bar::kArenaTokensGroup).c_str()));
  player->diamonds = 1234;
  player->gold = 99;
  // The balances changed after the scene was built, so this short wait lets the bar take them up
  // without a reload.
  driver.Wait(0.05);
  EXPECT_EQ(driver.ReadText(canvas + bar::kGems), "1234");
  EXPECT_EQ(driver.ReadText(canvas + bar::kGold), "99");
  ASSERT_TRUE(driver.Load("HeroesScene"));
  driver.Wait(0.05);
  EXPECT_FALSE(Visible((canvas + bar::kArenaTokensGroup).c_str()));
  EXPECT_FALSE(Visible((canvas + bar::kArenaTicketsGroup).c_str()));
}

// Stamina and gold lead to the gem shop tab, gems and arena tickets to the gem packs tab. The
// arena scene is used because the ticket group is hidden in HeroesScene.
TEST_F(MenuTest, InfoButtonsLeadToTheStoreTab) {
  struct Case {
    const char* button;
    const char* title;
    const char* tab;
  };
  const Case cases[] = {{bar::kStaminaInfo, "Stamina Info", "ShopSceneGemShop"},
                        {bar::kGemsInfo, "Diamonds Info", "ShopSceneGemPacksShop"},
                        {bar::kGoldInfo, "Gold Info", "ShopSceneGemShop"},
                        {bar::kArenaTicketsInfo, "Arena Entry Info", "ShopSceneGemPacksShop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(driver.Load("ArenaScene"));
    driver.Wait(0.05);
    ASSERT_TRUE(driver.Click(std::string("Canvas/") + c.button));
    EXPECT_EQ(driver.ReadText(gm_paths::kGoToPopupTitle), c.title);
    EXPECT_EQ(driver.ReadText(gm_paths::kGoToPopupConfirm), "Go to Shop");
    ASSERT_TRUE(driver.Click(gm_paths::kGoToPopupConfirm));
    // The confirm button starts a scene load, which has to finish before the scene name is read.
    driver.Settle();
    EXPECT_EQ(scene(), "StoreScene");
    EXPECT_EQ(gm().tabToOpen, c.tab);
  }
}

TEST_F(MenuTest, XPBarTakesTheLobbysNumbers) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  CharacterXPBar* xp = BuildXPBar(holder, "XP", engine::Rect{0, 0, 300, 18});
  // Setting the maximum also fills the bar to 200, so the current XP has to be set afterwards or
  // it would be overwritten. The percentage is handed over separately: 80 of 200 is 40.
  xp->SetNextMaxLvl(200);
  EXPECT_EQ(xp->slider->value(), 200);
  xp->SetCurrentXp(80);
  xp->SetPercentage(40);
  EXPECT_EQ(xp->slider->maxValue(), 200);
  EXPECT_EQ(xp->slider->value(), 80);
  EXPECT_EQ(xp->percentage->text, "40%");
}

// Adds a recording music player and a saved volume of 0.8, so a test can compare three values:
// what is heard, what the player state holds and what is on disk.
class SettingsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine::SetMusicPlayer(&music);
    player->mainVolume = 0.8f;
    // Without this save there would be no stored volume for SavedVolume to read back.
    PlayerScript::SavePlayer();
  }
  void TearDown() override {
    // The music object is a member of the fixture, so the engine must let go of it before the
    // fixture is destroyed.
    engine::SetMusicPlayer(nullptr);
    MenuTest::TearDown();
  }
  void OpenSettings() {
    ASSERT_TRUE(driver.Click(lobby_paths::kSideMenuToggle));
    driver.Wait(0.5);
    ASSERT_TRUE(driver.Click(lobby_paths::kSettingsButton));
    ASSERT_TRUE(Visible(lobby_paths::kSettingsPopup));
  }
  void MoveSlider(float v) { driver.Find(lobby_paths::kSettingsSlider)->GetComponent<engine::Slider>()->SetValue(v); }
  // Reads the save file again and not the player in memory, so a volume that was changed but not
  // saved can be told from a saved one.
  float SavedVolume() { return SaveSystem::LoadPlayer().data->mainVolume; }
  engine::SilentMusic music;
};

// Opening the popup puts the slider at 0.8 and must not count as a change, so Save stays disabled
// until the slider is moved.
TEST_F(SettingsTest, OpensWithTheSavedVolumeAndSaveDisabled) {
  OpenSettings();
  EXPECT_FLOAT_EQ(driver.Find(lobby_paths::kSettingsSlider)->GetComponent<engine::Slider>()->value(), 0.8f);
  EXPECT_FALSE(driver.IsInteractable(lobby_paths::kSettingsSave));
  EXPECT_EQ(driver.ReadText(lobby_paths::kSettingsPlatform), "Platform: Linux");
}

TEST_F(SettingsTest, ClosingWithoutSavingRestoresTheSavedVolume) {
  OpenSettings();
  MoveSlider(0.2f);
  EXPECT_FLOAT_EQ(music.Volume(), 0.2f) << "the music follows the slider at once";
  EXPECT_TRUE(driver.IsInteractable(lobby_paths::kSettingsSave));
  EXPECT_TRUE(engine::PressBack()) << "Esc closes through the popup's own close, so the discard runs";
  EXPECT_FALSE(Visible(lobby_paths::kSettingsPopup));
  EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
  EXPECT_FLOAT_EQ(SavedVolume(), 0.8f);
}

TEST_F(SettingsTest, SavedVolumeStaysAfterClosing) {
  OpenSettings();
  MoveSlider(0.3f);
  ASSERT_TRUE(driver.Click(lobby_paths::kSettingsSave));
  // Saving makes 0.3 the new saved value, so there is nothing left to save, and the close that
  // follows has no change to discard.
  EXPECT_FALSE(driver.IsInteractable(lobby_paths::kSettingsSave));
  ASSERT_TRUE(driver.Click(lobby_paths::kSettingsClose));
  EXPECT_FLOAT_EQ(music.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(player->mainVolume, 0.3f);
  EXPECT_FLOAT_EQ(SavedVolume(), 0.3f);
}

TEST_F(SettingsTest, LinksOpenWithoutAShellAndAFailureIsTold) {
  std::vector<std::string> opened;
  engine::SetLinkOpener([&](const std::string& a, std::string*) {
    opened.push_back(a);
    return true;
  });
  // Starts from the settings in force and changes only the page, so the test's other settings stay
  // as they are. The scoped object puts the old ones back at the end.
  engine::Settings s = engine::GetSettings();
  s.linkPage = "https://example.org/kestrovane";
  engine::ScopedSettings withPage(s);
  OpenSettings();
  ASSERT_TRUE(driver.Click(lobby_paths::kSettingsRate));
  ASSERT_TRUE(driver.Click(lobby_paths::kSettingsSupport));
  EXPECT_EQ(opened, (std::vector<std::string>{std::string("market://details?id=") + engine::kApplicationIdentifier,
                                              "https://example.org/kestrovane"}));
  EXPECT_FALSE(Visible(gm_paths::kBasicPopup));

  // Replaces the recording opener by one that fails and gives a reason. The popup was checked as
  // hidden just before, so its appearance comes from this failure.
  engine::SetLinkOpener([](const std::string&, std::string* e) {
    *e = "no handler";
    return false;
  });
  ASSERT_TRUE(driver.Click(lobby_paths::kSettingsRate));
  EXPECT_TRUE(Visible(gm_paths::kBasicPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kBasicPopupTitle), "Cannot open the link");
  // Addresses that are not web or store pages never reach an opener.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x\n--help", ""})
    EXPECT_FALSE(engine::IsOpenableLink(bad)) << bad;
}

TEST_F(MenuTest, SettingsButtonOutsideTheLobbyDoesNothing) {
  ASSERT_TRUE(driver.Load("HeroesScene"));
  // The script stands alone, attached to no object, and the clicked object is recognised by its
  // name. HeroesScene has no settings popup to open, so the click must pass without effect.
  MainMenuButtonScript script;
  engine::GameObject* settings = engine::GameObject::Create("Button_Settings");
  script.OnPointerClick(settings);
  EXPECT_EQ(scene(), "HeroesScene");
}

}  // namespace
