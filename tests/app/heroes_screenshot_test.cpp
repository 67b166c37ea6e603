// The heroes grid and the hero details popup as a player sees them, drawn through the window's software renderer
// on SDL's offscreen driver: cards framed in their rarity colours on their element colours, then the popup over
// a veil. KESTROVANE_SCREENSHOTS names a folder to keep the pictures in.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "base/constants.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_album/hero_album_builder.h"
#include "heroes/heroes_screen/hero_details_builder.h"
#include "heroes/heroes_screen/heroes_scene_builder.h"

namespace {

namespace style = engine::style;

class HeroesScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(Constants::HeroesScene, [] { BuildHeroesScene(); });
    engine::World::Get().RegisterScene(Constants::HeroAlbum, [] { BuildHeroAlbumScene(); });
    OpenWindow();
  }
  void TearDown() override { engine::World::Reset(); }

  void Own(const std::string& name, int level) {
    auto hero =
        std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/" + name));
    hero->level = level;
    p().CharacterCards.push_back(hero);
  }
  // Draws the tree, keeps it and counts the pixels of the rect whose colour is near c.
  int Count(engine::Rect r, engine::Color c, const char* keepAs) {
    SDL_Surface* s = Shoot(keepAs);
    EXPECT_NE(s, nullptr);
    if (!s) return 0;
    const int n = screenshots::CountNear(s, r, c, 8);
    SDL_FreeSurface(s);
    return n;
  }
};

TEST_F(HeroesScreenshotTest, TheGridAndTheDetailsPopup) {
  Own("Varnok", 30);
  Own("DarkKnight", 20);
  Own("FireArcher", 10);
  Own("WaterArcher", 5);
  ASSERT_TRUE(d.Load(Constants::HeroesScene));
  d.Wait(0.1);
  const engine::Rect grid = style::kContentArea;
  EXPECT_GT(Count(grid, style::kRarityLegendary, "heroes-grid.png"), 300);  // the legendary frame
  EXPECT_GT(Count(grid, style::kRarityEpic, "heroes-grid.png"), 300);
  EXPECT_GT(Count(grid, style::kRarityRare, "heroes-grid.png"), 300);

  ASSERT_TRUE(d.Click("Canvas/Grid/Viewport/Content/HeroCard0"));
  d.Wait(0.1);
  // The popup's panel fills the middle of the screen; the screen around it is veiled.
  EXPECT_GT(Count({400, 200, 480, 300}, style::kPanel, "hero-details.png"), 20000);
  EXPECT_EQ(Count({0, 0, 90, 40}, style::kBackground, "hero-details.png"), 0);
}

TEST_F(HeroesScreenshotTest, TheAlbumDimsWhatWasNeverOwned) {
  p().acquiredHeroes.insert("Vellamy");
  ASSERT_TRUE(d.Load(Constants::HeroAlbum));
  d.Wait(0.1);
  // The first card of the dark-light group is Vellamy's, undimmed in the dark colour; the next is dimmed.
  const engine::Rect first{24, 164, 112, 144}, second{148, 164, 112, 144};
  EXPECT_GT(Count(first, style::kRarityLegendary, "hero-album.png"), 300);
  EXPECT_LT(Count(second, style::kRarityLegendary, "hero-album.png"), 50);
}

}  // namespace
#endif
