// The consumables screen through the headless driver: reached from the lobby's side menu, one tile per stack in
// the collection's order, a tap shows the info popup for that tile, a press held past half a second shows it
// only while held, and back goes straight to the lobby.
#include <gtest/gtest.h>

#include "core/lobby/lobby_scene.h"
#include "core/shell_fixture.h"
#include "heroes/consumables/consumable_inventory.h"
#include "heroes/consumables/consumable_inventory_scene.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"
#include "heroes/pieces/shard_picture/shard_picture.h"
#include "support/shown_picture.h"

namespace paths = consumables_paths;
namespace tile = consumable_tile_paths;

namespace {

class ConsumableScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(paths::kScene, BuildConsumableInventoryScene);
    engine::World::Get().RegisterScene(lobby_paths::kScene, BuildLobbyScene);
    MakePlayer();
    player->playerName = "Ada";
    player->ConsumableItems = {};
    PlayerScript::AddConsumableItem("RareFireMagicCrystal", 3, "");
    PlayerScript::AddConsumableItem("ArenaTicket", 2, "");
  }
  void Press(int n) {
    const engine::Rect r = driver.Find(paths::Tile(n))->WorldRect();
    driver.pointer().Down(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2});
  }
  void Release(int n) {
    const engine::Rect r = driver.Find(paths::Tile(n))->WorldRect();
    driver.pointer().Up(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2});
    driver.Settle();
  }
};

TEST_F(ConsumableScreenTest, FromTheSideMenuTapsAndHoldsShowTheInfoPopup) {
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_TRUE(driver.Click(lobby_paths::kSideMenuToggle));
  driver.Wait(0.5);
  ASSERT_TRUE(driver.Click(lobby_paths::kConsumablesButton));
  driver.Wait(0.5);
  ASSERT_EQ(scene(), paths::kScene);
  EXPECT_TRUE(driver.Exists(paths::Tile(1)));
  EXPECT_FALSE(driver.Exists(paths::Tile(2)));
  EXPECT_FALSE(driver.IsVisible(paths::kNoConsumables));
  EXPECT_FALSE(driver.IsVisible(paths::kPopup));

  ASSERT_TRUE(driver.Click(paths::Tile(0)));
  ASSERT_TRUE(driver.IsVisible(paths::kPopup));
  EXPECT_EQ(driver.ReadText(paths::kPopupName), "RareFireMagicCrystal");
  ASSERT_TRUE(driver.Click("ConsumablePopups/InfoPopup/Popup/Close"));
  EXPECT_FALSE(driver.IsVisible(paths::kPopup));

  Press(1);
  driver.Wait(0.6);
  ASSERT_TRUE(driver.IsVisible(paths::kPopup));
  EXPECT_EQ(driver.ReadText(paths::kPopupName), "ArenaTicket");
  EXPECT_EQ(driver.Find(paths::kPopupHolder)->childCount(), 1u);
  Release(1);
  EXPECT_FALSE(driver.IsVisible(paths::kPopup)) << "no second popup after the release";

  ASSERT_TRUE(driver.Click(paths::kBack));
  EXPECT_EQ(scene(), lobby_paths::kScene);
}

// A press decides by the tile's own timer alone: exactly half a second is a tap, and a press held while another
// tile's popup shows is never a long one (the timer waits while a popup shows), so its release shows its own.
TEST_F(ConsumableScreenTest, ExactlyHalfASecondIsATapAndAHoldOverAnotherTilesPopupShowsItsOwn) {
  ASSERT_TRUE(driver.Load(paths::kScene));
  Press(0);
  driver.Wait(0.5);
  EXPECT_FALSE(driver.IsVisible(paths::kPopup));
  Release(0);
  ASSERT_TRUE(driver.IsVisible(paths::kPopup)) << "a tap";
  EXPECT_EQ(driver.ReadText(paths::kPopupName), "RareFireMagicCrystal");

  Press(1);
  driver.Wait(0.8);
  EXPECT_EQ(driver.ReadText(paths::kPopupName), "RareFireMagicCrystal");
  Release(1);
  ASSERT_TRUE(driver.IsVisible(paths::kPopup));
  EXPECT_EQ(driver.ReadText(paths::kPopupName), "ArenaTicket");
}

// Without a stack the panel stays empty and a line beside it says so; the line goes once there is a stack.
TEST_F(ConsumableScreenTest, AnAccountWithoutConsumablesIsToldSo) {
  player->ConsumableItems = {};
  ASSERT_TRUE(driver.Load(paths::kScene));
  EXPECT_EQ(driver.Find(paths::kGrid)->childCount(), 0u);
  ASSERT_TRUE(driver.IsVisible(paths::kNoConsumables));
  EXPECT_EQ(driver.ReadText(paths::kNoConsumables), "You have no consumables yet.");
  PlayerScript::AddConsumableItem("ArenaTicket", 1, "");
  ConsumableInventoryManager::Instance->RefreshItems();
  EXPECT_FALSE(driver.IsVisible(paths::kNoConsumables));
  EXPECT_TRUE(driver.Exists(paths::Tile(0)));
}

}  // namespace

// A hero's shards are that hero's portrait with the shard of its group as a badge; a stack named for no hero (an
// account's numbered test names, a hero since renamed) shows the shard alone, never a blank square where the
// portrait would be.
TEST_F(ConsumableScreenTest, AShardTileShowsItsHeroOrTheShardAloneButNeverABlankSquare) {
  player->ConsumableItems = {};
  PlayerScript::AddConsumableItem("HeroStarShard - Brask", 4, "Brask");
  PlayerScript::AddConsumableItem("HeroStarShard - Fenko 7", 7, "Fenko 7");
  ASSERT_TRUE(driver.Load(paths::kScene));
  driver.Settle();  // the tiles draw themselves when they start
  auto shown = [this](int n, const std::string& part) {
    return testing_support::ShownPicture(driver.Find(paths::Tile(n) + "/" + part));
  };
  const std::string badge = std::string(tile::kShardOutline) + "/" + shard_picture::kBadge;
  struct Case {
    int tile;
    const char* outline;  // the big shard
    const char* hero;
    const char* badge;
  };
  for (const Case& c : {Case{0, "not drawn", "heroesUI/Brask", "shards/Rainbow"},
                        Case{1, "shards/Silver", "hidden", "hidden"}}) {
    EXPECT_EQ(shown(c.tile, tile::kShardOutline), c.outline) << c.tile;
    EXPECT_EQ(shown(c.tile, tile::kShardHero), c.hero) << c.tile;
    EXPECT_EQ(shown(c.tile, badge), c.badge) << c.tile;
    EXPECT_EQ(shown(c.tile, tile::kArtwork), "hidden") << c.tile;
  }
}
