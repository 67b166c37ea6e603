// The heroes screen on a headless screen: the grid in the stored sort, the tabs, the slot line, and a hero
// enhanced and awakened from its card, with the grid rebuilt after each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_fixture.h"
#include "core/player_script.h"
#include "core/shell_fixture.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/heroes_screen/hero_details_builder.h"
#include "heroes/heroes_screen/heroes_scene_builder.h"
#include "heroes/pieces/character_icon/character_icon_script.h"

namespace paths = heroes_scene_paths;
namespace details = hero_details_paths;
using engine::Driver;
using engine::World;

namespace {

// Drives the heroes screen by clicking paths and reading back what it shows. A test first fills
// the player's hero list with Own, then Open loads the scene, which builds the grid from that
// list. Cards, Shown and CardOf read the grid as it is at the moment of the call, so they're asked
// again after each rebuild. The later fixture, HeroesFromLobbyTest, reaches the same screen
// through the lobby's menu instead of loading it directly.
class HeroesScreenTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    World::Reset();
    World::Get().RegisterScene(Constants::HeroesScene, [] { BuildHeroesScene(); });
  }
  void TearDown() override { World::Reset(); }

  // Adds a hero to the player's list and returns it, so a test can follow that very copy. The lock
  // is cleared because legendary heroes start locked. Level and stars are set directly without
  // recomputing the stats, and stars of 0 keep what the template gave.
  std::shared_ptr<CharacterCardInstance> Own(const std::string& name, int level = 1, int stars = 0) {
    auto hero =
        std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/" + name));
    hero->locked = false;
    hero->level = level;
    if (stars) hero->stars = stars;
    p().CharacterCards.push_back(hero);
    return hero;
  }
  // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void.
  void Open() { ASSERT_TRUE(d.Load(Constants::HeroesScene)); }
  // Skips cards already marked for destruction, which can still hang under the grid after a
  // rebuild and would be counted twice. The scene owns the returned objects, so they aren't to be
  // kept past the next rebuild.
  std::vector<engine::GameObject*> Cards() const {
    std::vector<engine::GameObject*> out;
    for (auto& c : d.Find(paths::kGrid)->children())
      if (!c->pendingDestroy()) out.push_back(c.get());
    return out;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (auto* c : Cards()) out.push_back(c->GetComponent<CharacterIconScript>()->characterCardInstance->cardName);
    return out;
  }
  // Compares the instance, not the name, since some tests own two heroes called FireArcher.
  // Returns an empty path when the hero has no card.
  std::string CardOf(const CharacterCardInstance* hero) const {
    for (auto* c : Cards())
      if (c->GetComponent<CharacterIconScript>()->characterCardInstance.get() == hero) return c->Path();
    return "";
  }

  Driver d;
};

TEST_F(HeroesScreenTest, TheGridFollowsTheStoredSortAndTheTabs) {
  Own("FireArcher", 3);
  Own("DarkKnight", 9);
  Own("Varnok", 5);
  Open();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"DarkKnight", "Varnok", "FireArcher"}));  // a new account: level, down
  EXPECT_EQ(p().CharacterCards.front()->cardName, "DarkKnight");  // the hero list itself is sorted
  EXPECT_TRUE(d.IsVisible(paths::kLevelArrow));
  EXPECT_FALSE(d.IsVisible(paths::kNameArrow));

  ASSERT_TRUE(d.Click(paths::kNameTab));  // the direction carries over
  // Descending was the stored direction, so the names run from V to D. Only a second click on this
  // tab turns them round.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Varnok", "FireArcher", "DarkKnight"}));
  EXPECT_EQ(p().heroSorting, "name");
  EXPECT_FALSE(p().heroSortAscending);
  EXPECT_TRUE(d.IsVisible(paths::kNameArrow));
  EXPECT_FALSE(d.IsVisible(paths::kLevelArrow));
  const auto captionColor = [&](const char* tab) {
    return d.Find(std::string(tab) + "/Text")->GetComponent<engine::Text>()->color;
  };
  EXPECT_EQ(captionColor(paths::kNameTab), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(captionColor(paths::kLevelTab), (engine::Color{0.29f, 0.675f, 0.969f, 1}));

  ASSERT_TRUE(d.Click(paths::kNameTab));  // the same tab flips it
  EXPECT_EQ(Shown(), (std::vector<std::string>{"DarkKnight", "FireArcher", "Varnok"}));
  EXPECT_TRUE(p().heroSortAscending);
  EXPECT_EQ(d.ReadText(paths::kNameArrow), "\xE2\x96\xB2");
  // Ascending carries over from the name tab, so the highest rarity comes last.
  ASSERT_TRUE(d.Click(paths::kRarityTab));
  EXPECT_EQ(Shown().back(), "Varnok");
  EXPECT_EQ(Cards().size(), 3u);  // reordered, none made
}

// No sort applies to this key, so the heroes stay in the order they were added, level 3 before
// level 9. The arrow falls back to the level tab.
TEST_F(HeroesScreenTest, AStoredKeyOfNoTabKeepsTheListOrder) {
  p().heroSorting = "power";
  Own("FireArcher", 3);
  Own("DarkKnight", 9);
  Open();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"FireArcher", "DarkKnight"}));
  EXPECT_TRUE(d.IsVisible(paths::kLevelArrow));
}

TEST_F(HeroesScreenTest, TheSlotLine) {
  // Two slots let the second hero reach the limit; the count turns red when the list is full, not
  // only when it is over.
  p().characterSlotsCount = 2;
  Own("FireArcher");
  Open();
  EXPECT_EQ(d.ReadText(paths::kSlots), "Hero Slots: 1/2");
  // Unloads the scene so that the next Open builds it again with the second hero. The registration
  // must outlive the reset, as the next line checks.
  World::Reset();
  ASSERT_TRUE(World::Get().HasScene(Constants::HeroesScene));
  Own("FireArcher");
  Open();
  EXPECT_EQ(d.ReadText(paths::kSlots), "Hero Slots: 2 /2");  // the count in red
  // ReadText leaves out the colour tags, so the markup is checked on the component itself.
  EXPECT_EQ(d.Find(paths::kSlots)->GetComponent<engine::Text>()->text, "Hero Slots: <color=#FF0000>2</color> /2");
}

TEST_F(HeroesScreenTest, EnhanceFromACardRaisesTheLevelAndRebuildsTheGrid) {
  auto hero = Own("FireArcher");
  auto fodder = Own("WaterArcher");
  // A third hero that isn't used up, so that the grid still has an order to check after the
  // enhance.
  Own("EarthArcher");
  Open();
  ASSERT_TRUE(d.Click(CardOf(hero.get())));
  ASSERT_TRUE(d.Click(details::kEnhanceEntry));
  // Finds the fodder's entry by instance. If it isn't offered, the path stays empty and the click
  // below fails the test.
  std::string pick;
  for (auto& c : d.Find(details::kEnhanceGrid)->children())
    if (c->GetComponent<CharacterIconScript>()->characterCardInstance == fodder) pick = c->Path();
  ASSERT_TRUE(d.Click(pick));
  ASSERT_TRUE(d.Click(details::kEnhanceButton));
  EXPECT_EQ(d.ReadText(details::kDetailsLevel), "5");
  // Three heroes less the one used up. The raised hero is level 5 against EarthArcher's 1, so it
  // leads the descending sort.
  EXPECT_EQ(Cards().size(), 2u);
  EXPECT_EQ(Shown().front(), "FireArcher");  // level 5 first, the grid sorted again
  EXPECT_EQ(d.ReadText(paths::kSlots), "Hero Slots: 2/50");
}

TEST_F(HeroesScreenTest, AwakenToFiveStarsFromACard) {
  auto hero = Own("FireArcher", 1, 4);
  Own("FireArcher", 1, 4);
  Open();
  ASSERT_TRUE(d.Click(CardOf(hero.get())));
  ASSERT_TRUE(d.Click(details::kAwakenEntry));
  // The player owns just one other hero, so the first entry is the copy to use up.
  ASSERT_TRUE(d.Click(d.Find(details::kAwakenGrid)->GetChild(0)->Path()));
  ASSERT_TRUE(d.Click(details::kAwakenButton));
  EXPECT_EQ(hero->stars, 5);
  EXPECT_TRUE(d.IsVisible(details::kAwakenMaximum));
  // The second copy is gone from the grid. The next check asks CardOf again, as the card was made
  // anew.
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_TRUE(d.IsVisible(CardOf(hero.get()) + "/Stars/Star4"));
}

// Enhance and awaken rebuild the grid; a lock toggled afterwards in the details popup shows on the hero's new
// card at once, and is only marked for the next save, as every lock toggle is.
TEST_F(HeroesScreenTest, ALockToggledAfterAnEnhanceOrAwakenShowsOnTheRebuiltCard) {
  struct Case {
    const char* name;
    const char* entry;
    const char* grid;
    const char* button;
    const char* successClose;
    const char* close;
  };
  const Case cases[] = {
      {"enhance", details::kEnhanceEntry, details::kEnhanceGrid, details::kEnhanceButton, details::kEnhanceSuccessClose,
       details::kEnhanceClose},
      {"awaken", details::kAwakenEntry, details::kAwakenGrid, details::kAwakenButton, details::kAwakenSuccessClose,
       details::kAwakenClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases run in one test on the same player, so the heroes left from the first have to go
    // before the second.
    p().CharacterCards.clear();
    auto hero = Own("FireArcher", 1, 3);
    Own("FireArcher", 1, 3);
    Open();
    ASSERT_TRUE(d.Click(CardOf(hero.get())));
    ASSERT_TRUE(d.Click(c.entry));
    ASSERT_TRUE(d.Click(d.Find(c.grid)->GetChild(0)->Path()));
    ASSERT_TRUE(d.Click(c.button));
    ASSERT_EQ(Cards().size(), 1u) << "the grid was rebuilt without the fodder";
    d.Wait(1.5);
    // The success popup is closed before the one it came from. Each is clicked only while visible,
    // since a click on a hidden one would fail the test.
    for (const char* path : {c.successClose, c.close})
      if (d.IsVisible(path)) {
        ASSERT_TRUE(d.Click(path)) << path;
      }
    // Clears any mark the enhance or awaken left, so the check below can only pass through the
    // lock toggle.
    p().dirty = false;
    ASSERT_TRUE(d.IsVisible(details::kDetails));
    // The second Click, in the message, runs only if the first one failed, so a working button is
    // pressed just once.
    ASSERT_TRUE(d.Click(details::kDetailsLock)) << d.Click(details::kDetailsLock).error;
    d.Settle();
    EXPECT_TRUE(hero->locked);
    EXPECT_TRUE(d.IsVisible(CardOf(hero.get()) + "/Lock"));
    EXPECT_TRUE(p().dirty);
    // Toggling back has to hide the icon again, which shows that the new card follows the hero
    // both ways.
    ASSERT_TRUE(d.Click(details::kDetailsLock));
    d.Settle();
    EXPECT_FALSE(d.IsVisible(CardOf(hero.get()) + "/Lock"));
  }
}

// The card has no long press of its own: a press held as long as a long press is still its click.
TEST_F(HeroesScreenTest, ACardHeldHalfASecondOrLongerStillOpensTheDetails) {
  auto hero = Own("FireArcher");
  Open();
  for (const float seconds : {0.5f, 0.8f}) {
    ASSERT_TRUE(d.Hold(CardOf(hero.get()), seconds));
    ASSERT_TRUE(d.IsVisible(details::kDetails)) << seconds;
    EXPECT_EQ(d.ReadText(details::kDetailsName), "FireArcher");
    // Hides the popup so that the next round's visibility check depends on its own hold and not on
    // the one before.
    CharacterDetailsPopupScript::Instance->Hide();
  }
}

// Expand only opens the popup; the line stays at 1/50 until the purchase is confirmed. Ten slots
// cost 250 diamonds here, so 300 - 250 = 50 are left.
TEST_F(HeroesScreenTest, ExpandBuysTenSlotsAndTheLineFollows) {
  namespace gm = game_manager_paths;
  Own("FireArcher");
  p().diamonds = 300;
  Open();
  ASSERT_TRUE(d.Click(paths::kExpand));
  ASSERT_TRUE(d.IsVisible(gm::kBuyPopup));
  EXPECT_EQ(d.ReadText(paths::kSlots), "Hero Slots: 1/50");
  ASSERT_TRUE(d.Click(gm::kBuyPopupConfirm));
  d.Wait(0.1);
  EXPECT_EQ(d.ReadText(paths::kSlots), "Hero Slots: 1/60");
  EXPECT_EQ(p().diamonds, 50);
}

}  // namespace

namespace {

// The heroes screen as a player reaches it: the bottom menu's heroes button in the lobby, and back.
class HeroesFromLobbyTest : public ShellTest {
 protected:
  // Registers both scenes, because the menu button and the back button each load the other one.
  // The base set-up comes first, and the player has to exist before the lobby is loaded.
  void SetUp() override {
    ShellTest::SetUp();
    World::Get().RegisterScene(lobby_paths::kScene, BuildLobbyScene);
    World::Get().RegisterScene(Constants::HeroesScene, [] { BuildHeroesScene(); });
    MakePlayer();
    player->playerName = "Ada";
  }
};

TEST_F(HeroesFromLobbyTest, TheBottomMenuOpensTheHeroesAndBackReturns) {
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(menu_paths::kHeroes));
  driver.Settle();
  ASSERT_EQ(scene(), Constants::HeroesScene);
  // Compares with the player's own list and not with a fixed number, so it doesn't depend on how
  // many heroes MakePlayer gives.
  EXPECT_EQ(driver.Find(paths::kGrid)->childCount(), player->CharacterCards.size());
  ASSERT_TRUE(driver.Click(paths::kBack));
  // The scene change has to finish before the current scene is read.
  driver.Settle();
  EXPECT_EQ(scene(), lobby_paths::kScene);
}

// A button without a long press of its own clicks however long it was held.
TEST_F(HeroesFromLobbyTest, BackHeldLongStillGoesBack) {
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(menu_paths::kHeroes));
  driver.Settle();
  ASSERT_EQ(scene(), Constants::HeroesScene);
  // Uses the same 0.8 seconds as the longer hold on a hero card above.
  ASSERT_TRUE(driver.Hold(paths::kBack, 0.8f));
  driver.Settle();
  EXPECT_EQ(scene(), lobby_paths::kScene);
}

}  // namespace
