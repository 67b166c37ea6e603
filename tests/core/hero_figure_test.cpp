// The hero figure: its look from the template, and the figure built from it.
#include <gtest/gtest.h>

#include "core/pieces/hero_figure/hero_figure.h"
#include "core/pieces/hero_figure/hero_figure_builder.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/card_character.h"

namespace {

// Checks the hero figure in two steps: a template, or a template's name, is turned into a look,
// and a look is turned into objects under a holder. The look is optional and comes back empty when
// no figure can be named, so the tests assert it before building from it. The two building tests
// cover the two branches, a look with a picture and one without, and share the global world, which
// each resets at both ends.
TEST(HeroFigure, LookComesFromTheTemplateAndNeedsAFigureName) {
  CardCharacter hero;
  hero.name = "Saber of Light";
  hero.charPrefab = "SaberOfLightRig";
  hero.element = ElementType::Light;
  auto look = LookOfHeroFigure(&hero);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->figureName, "SaberOfLightRig");
  EXPECT_EQ(look->initials, "SoL");
  EXPECT_EQ(look->color, engine::style::kLight);

  // Name and element stay set, so the empty result comes from the missing figure name alone.
  hero.charPrefab.clear();
  EXPECT_FALSE(LookOfHeroFigure(&hero));
  // The cast names the pointer overload, beside the one that takes a template's name.
  EXPECT_FALSE(LookOfHeroFigure(static_cast<const CardCharacter*>(nullptr)));
  EXPECT_FALSE(LookOfHeroFigure(std::string("NoSuchHero")));
  EXPECT_TRUE(LookOfHeroFigure(std::string("EarthKnight"))) << "a shipped template has a figure";
  // The figure shows the picture every hero screen shows for the template.
  const auto shipped = LookOfHeroFigure(std::string("EarthKnight"));
  // Stops the test here, since the next line dereferences both the look and its picture.
  ASSERT_TRUE(shipped && shipped->picture);
  EXPECT_EQ(shipped->picture->path, "heroesUI/EarthKnight");
}

TEST(HeroFigure, AFigureWithAPictureShowsItInPlaceOfTheInitials) {
  // A failed ASSERT returns before the closing reset, so this one keeps an earlier test's objects
  // out.
  engine::World::Reset();
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  auto look = LookOfHeroFigure(std::string("EarthKnight"));
  ASSERT_TRUE(look);
  BuildHeroFigure(holder, *look, engine::Rect{10, 20, 200, 300});
  engine::World::Get().FlushLifecycle();
  engine::GameObject* figure = holder->Find(look->figureName);
  ASSERT_NE(figure, nullptr);
  const auto* body = figure->GetComponent<engine::Image>();
  EXPECT_EQ(body->sprite, look->picture);
  EXPECT_EQ(body->color, engine::kWhite) << "the picture is drawn as it is, not tinted";
  EXPECT_EQ(figure->Find(kHeroFigureInitials), nullptr);
  engine::World::Reset();
}

TEST(HeroFigure, TheFigureCarriesItsInitialsAndAnIdlePose) {
  engine::World::Reset();
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // The null picture selects the initials branch: "Qu" appears in a child text and the body takes
  // the look's colour, where a pictured figure stays white.
  HeroFigureLook look{"Rig", "Quorl", "Qu", engine::style::kFire, nullptr};
  engine::Animator* animator = BuildHeroFigure(holder, look, engine::Rect{10, 20, 200, 300});
  engine::World::Get().FlushLifecycle();
  engine::GameObject* figure = holder->Find("Rig");
  ASSERT_NE(figure, nullptr);
  // The returned animator sits on the figure itself, not on the holder.
  EXPECT_EQ(animator->gameObject(), figure);
  EXPECT_EQ(figure->GetComponent<engine::Image>()->color, engine::style::kFire);
  EXPECT_EQ(figure->Find(kHeroFigureInitials)->GetComponent<engine::Text>()->text, "Qu");
  EXPECT_TRUE(animator->IsPlaying(kHeroFigureIdle));
  engine::World::Reset();
}

}  // namespace
