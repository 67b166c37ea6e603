// The hero album on a headless screen: dimmed and acquired cards, the completion lines, the news flag, and the
// album hero popup with its star rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/constants.h"
#include "core/player_fixture.h"
#include "core/player_script.h"
#include "core/game_manager_script.h"
#include "core/lobby/lobby_scene.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "heroes/character_card_instance.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/hero_album/hero_album_builder.h"

namespace paths = hero_album_paths;
using engine::Driver;
using engine::World;

namespace {

class HeroAlbumTest : public player_testing::PlayerFixture {
 protected:
  // The world is reset before and after each test, so neither scenes nor registrations pass from
  // one test to the next.
  void SetUp() override {
    World::Reset();
    World::Get().RegisterScene(Constants::HeroAlbum, [] { BuildHeroAlbumScene(); });
    p().acquiredHeroes.insert("FireArcher");
    p().acquiredHeroes.insert("Varnok");
    // This hero counts in none of the four completion lines: three names are acquired here, yet
    // the lines add up to 1 + 1 + 0 + 0 = 2.
    p().acquiredHeroes.insert("SilverCharacter");
  }
  void TearDown() override { World::Reset(); }
  // A failed ASSERT in a helper returns from the helper only; the test that called it goes on.
  void Open() { ASSERT_TRUE(d.Load(Constants::HeroAlbum)); }
  static std::string Card(const char* group, const std::string& name) { return std::string(group) + "/" + name; }
  // Row i of the popup, and a part of it.
  std::string Row(int i, const char* part) const {
    // The row is looked up by its position among the children, so the popup must already be
    // filled. Headers count as rows: 0 is the first header and 4 the boosted one.
    return d.Find(paths::kPopupRows)->GetChild(static_cast<std::size_t>(i))->Path() + "/" + part;
  }

  Driver d;
};

TEST_F(HeroAlbumTest, AcquiredHeroesAreUndimmedAndCounted) {
  Open();
  const auto dimmed = [&](const char* group, const char* name) {
    // This reads the dim object's own active flag, so a card's place in the scrolled list does not
    // matter.
    return d.Find(Card(group, name) + "/" + paths::kCardDim)->activeSelf();
  };
  EXPECT_FALSE(dimmed(paths::kRareCards, "FireArcher"));
  EXPECT_TRUE(dimmed(paths::kRareCards, "WaterArcher"));
  EXPECT_FALSE(dimmed(paths::kLegendaryCards, "Varnok"));
  EXPECT_TRUE(dimmed(paths::kDarkLightCards, "Vellamy"));
  EXPECT_EQ(d.Find(paths::kRareCards)->childCount(), 19u);
  // The total equals the number of cards in the group, and the share is rounded to two decimals:
  // 1/19 is 5.263 percent, shown as 5.26, and 1/6 is 16.667, shown as 16.67.
  EXPECT_EQ(d.ReadText(paths::kRareLine), "Rare Hero Completion: 1/19 (5.26%)");
  EXPECT_EQ(d.ReadText(paths::kLegendaryLine), "Legendary Hero Completion: 1/6 (16.67%)");
  EXPECT_EQ(d.ReadText(paths::kEpicLine), "Epic Hero Completion: 0/9 (0.00%)");
  EXPECT_EQ(d.ReadText(paths::kDarkLightLine), "DarkLight Legendary Hero Completion: 0/4 (0.00%)");
  EXPECT_FALSE(d.IsVisible(paths::kPopup));
}

TEST_F(HeroAlbumTest, OpeningClearsTheNewsAndSavesOnce) {
  p().newStuffInHeroAlbum = true;
  Open();
  EXPECT_FALSE(p().newStuffInHeroAlbum);
  ASSERT_TRUE(SaveSystem::SaveFileExists());
  // With the file gone and the flag already cleared, a file found after the second opening could
  // only come from a needless save.
  std::filesystem::remove(SaveSystem::GetSaveFilePath());
  Open();
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}

TEST_F(HeroAlbumTest, ACardOpensItsStarRows) {
  Open();
  // The rare group is at the end of the list.
  d.Find(paths::kGroups)->GetComponent<engine::ScrollView>()->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(d.Click(Card(paths::kRareCards, "FireArcher")));
  ASSERT_TRUE(d.IsVisible(paths::kPopup));
  EXPECT_EQ(d.ReadText(paths::kPopupName), "FireArcher");
  d.Settle();  // the header rows draw when they start
  // Header, 3, 4 and 5 stars, the boosted header, the boosted row.
  ASSERT_EQ(d.Find(paths::kPopupRows)->childCount(), 6u);
  EXPECT_EQ(d.ReadText(Row(0, paths::kRowAttack)), "Attack (lvl 45)");
  EXPECT_EQ(d.ReadText(Row(0, paths::kRowHealth)), "Health (lvl 45)");
  EXPECT_EQ(d.ReadText(Row(2, paths::kRowStars)), "4");
  // The four star row at level 45: 500 * 45 / 100 is 225, and with the base of 120 the text must
  // read 345.
  EXPECT_EQ(d.ReadText(Row(2, paths::kRowAttack)), std::to_string(120 + 500 * 45 / 100));
  EXPECT_TRUE(d.IsVisible(Row(2, paths::kRowGoldStar)));
  EXPECT_FALSE(d.IsVisible(Row(2, paths::kRowRainbowStar)));
  EXPECT_TRUE(d.IsVisible(Row(4, paths::kRowAttack)));  // the boosted header is shown
  // The boosted row shows the same star count as the plain five star row at index 3; the rainbow
  // star in place of the gold one tells them apart.
  EXPECT_EQ(d.ReadText(Row(5, paths::kRowStars)), "5");
  EXPECT_TRUE(d.IsVisible(Row(5, paths::kRowRainbowStar)));
  EXPECT_FALSE(d.IsVisible(Row(5, paths::kRowGoldStar)));
  const auto fireArcher = engine::Resources::Load<CardCharacter>("CardCharacters/FireArcher");
  // The expected figures come from GameManagerScript itself, so these two checks prove that the
  // popup shows its results, not that the boost formula is right.
  EXPECT_EQ(d.ReadText(Row(5, paths::kRowAttack)), std::to_string(GameManagerScript::GetFullyBoostedAttackOfHero(*fireArcher)));
  EXPECT_EQ(d.ReadText(Row(5, paths::kRowHealth)), std::to_string(GameManagerScript::GetFullyBoostedHealthOfHero(*fireArcher)));

  ASSERT_TRUE(d.Click(paths::kPopupClose));
  EXPECT_FALSE(d.IsVisible(paths::kPopup));
  // Position 1 is the top of the list and 0 its end. The list was left at the end for the rare
  // card, so it goes back up before the legendary card is clicked.
  d.Find(paths::kGroups)->GetComponent<engine::ScrollView>()->SetVerticalNormalizedPosition(1);
  ASSERT_TRUE(d.Click(Card(paths::kLegendaryCards, "Varnok")));
  d.Settle();
  EXPECT_EQ(d.ReadText(paths::kPopupName), "Varnok");
  // Rows added to those of the first hero would make 12 here.
  EXPECT_EQ(d.Find(paths::kPopupRows)->childCount(), 6u);  // the old rows are gone
}

}  // namespace

namespace {

// The album as a player reaches it: from the lobby's side menu, with a new account.
class AlbumFromLobbyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(lobby_paths::kScene, BuildLobbyScene);
    engine::World::Get().RegisterScene(Constants::HeroAlbum, [] { BuildHeroAlbumScene(); });
    MakePlayer();
    player->playerName = "Ada";
  }
};

TEST_F(AlbumFromLobbyTest, TheSideMenuOpensTheAlbumAndItsBadgeGoesOut) {
  player->newStuffInHeroAlbum = true;
  // The hero is read from the new account rather than named, so the test does not depend on which
  // one a player starts with. The account must own at least one, as front() needs a non-empty
  // list.
  const std::string owned = player->CharacterCards.front()->cardName;
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(lobby_paths::kSideMenuToggle));
  EXPECT_TRUE(Visible(lobby_paths::kAlbumAlarm));
  ASSERT_TRUE(driver.Click(lobby_paths::kAlbumButton));
  // The click only starts the change of scene; settling lets it finish before the scene name is
  // read.
  driver.Settle();
  ASSERT_EQ(scene(), Constants::HeroAlbum);
  // Opening the album is enough to clear the flag, before the player goes back or touches a card.
  EXPECT_FALSE(player->newStuffInHeroAlbum);
  engine::GameObject* card = nullptr;
  engine::GameObject* dimmed = nullptr;
  // The starting hero may belong to any group, so all four are searched. The other pointer keeps
  // the first card with a different name, and the dim check below relies on the new account not
  // having acquired that hero.
  for (const char* group : {paths::kDarkLightCards, paths::kLegendaryCards, paths::kEpicCards, paths::kRareCards})
    for (auto& c : driver.Find(group)->children()) {
      if (c->name() == owned) card = c.get();
      else if (!dimmed) dimmed = c.get();
    }
  ASSERT_NE(card, nullptr) << owned;
  EXPECT_FALSE(card->Find(paths::kCardDim)->activeSelf());
  EXPECT_TRUE(dimmed->Find(paths::kCardDim)->activeSelf());

  ASSERT_TRUE(driver.Click(paths::kBack));
  driver.Settle();
  ASSERT_EQ(scene(), lobby_paths::kScene);
  // The badge is looked for in the side menu, so the menu is toggled again after the return to the
  // lobby, just as on the first visit.
  ASSERT_TRUE(driver.Click(lobby_paths::kSideMenuToggle));
  EXPECT_FALSE(Visible(lobby_paths::kAlbumAlarm));
}

}  // namespace
