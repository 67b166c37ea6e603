// The formation screen drawn through the window's software renderer on SDL's offscreen driver: the party row in
// its rarity frames with the free slots after it, the hovered wheel card grown and unshaded on the selection
// point between its two markers, and the next card shaded.
#ifdef KESTROVANE_HAS_WINDOW
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "screenshot_support.h"

#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/formation/formation_scene.h"

namespace {

namespace style = engine::style;
namespace paths = formation_paths;
using screenshots::CountNear;

class FormationScreenshotTest : public screenshots::WindowFixture<player_testing::PlayerFixture> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(paths::kScene, [] { BuildFormationScene(); });
    OpenWindow();
  }
  void TearDown() override { engine::World::Reset(); }

  void Own(const std::string& name, int level, bool member) {
    auto hero =
        std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/" + name));
    hero->level = level;
    hero->locked = false;
    p().CharacterCards.push_back(hero);
    if (member) {
      p().PartyCards.push_back(hero);
      hero->isInStoryParty = true;
    }
  }
};

TEST_F(FormationScreenshotTest, ThePartyRowAndTheHoveredWheelCard) {
  p().heroSorting = "level";
  p().heroSortAscending = false;
  Own("Varnok", 30, false);      // legendary, first on the wheel
  Own("DarkKnight", 20, true);   // epic, second
  Own("FireArcher", 10, true);   // rare
  ASSERT_TRUE(d.Load(paths::kScene));
  d.Wait(0.7);  // the hover has grown
  SDL_Surface* shot = Shoot("formation.png");
  ASSERT_NE(shot, nullptr);

  const engine::Rect row = d.Find(paths::kParty)->WorldRect();
  const float slot = row.w / 5;
  EXPECT_GT(CountNear(shot, {row.x, row.y, slot, row.h}, style::kRarityEpic), 300);
  EXPECT_GT(CountNear(shot, {row.x + slot, row.y, slot, row.h}, style::kRarityRare), 300);
  // The free slots: the dark slot colour with no frame of a hero.
  const engine::Rect free{row.x + 2 * slot, row.y, 3 * slot, row.h};
  EXPECT_GT(CountNear(shot, free, style::kBackground), 20000);
  EXPECT_EQ(CountNear(shot, free, style::kRarityRare), 0);

  // The hovered card stands on the point between the markers, wider than the cards below it.
  const engine::Rect point = d.Find(paths::kSelectionPoint)->WorldRect();
  EXPECT_GT(CountNear(shot, {point.x, point.y, 40, point.h}, style::kWarning), 60);
  EXPECT_GT(CountNear(shot, {point.x + point.w - 40, point.y, 40, point.h}, style::kWarning), 60);
  const engine::Rect hovered = d.Find(paths::WheelHero(0))->WorldRect();
  EXPECT_GT(hovered.w, 700);
  EXPECT_GT(CountNear(shot, hovered, style::kRarityLegendary), 1000);
  EXPECT_GT(CountNear(shot, hovered, style::kButtonPrimary), 2000) << "its add button";
  // The next card lies under its shade: its epic frame is drawn darker.
  const engine::Rect wheel = d.Find(paths::kWheel)->WorldRect();
  const engine::Rect below{wheel.x, hovered.y + hovered.h + 4, wheel.w, wheel.y + wheel.h - hovered.y - hovered.h - 4};
  EXPECT_EQ(CountNear(shot, below, style::kRarityEpic), 0);
  SDL_FreeSurface(shot);
}

}  // namespace
#endif
