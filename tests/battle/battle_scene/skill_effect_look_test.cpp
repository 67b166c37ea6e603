// Every effect template of the battle draws a picture of its kind from the game's set, tinted by its element: an
// arrow for rangers, a slash for melee, a bolt for mages, a glow for a heal, a burst where no kind has its own.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene/skill_manager_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace {

class SkillEffectLook : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetRoot({});
    engine::World::Reset();
  }
  void TearDown() override { engine::World::Reset(); }
};

TEST_F(SkillEffectLook, EachEffectIsAPictureOfItsKindInItsElementsColour) {
  namespace style = engine::style;
  const struct {
    const char* name;
    const char* sprite;
    engine::Color tint;
  } cases[] = {
      {"FireArcher1", "effects/Arrow", style::kFire},    {"WaterMelee2", "effects/Slash", style::kWater},
      {"EarthMage3", "effects/Spell", style::kEarth},    {"LightMelee1", "effects/Slash", style::kLight},
      {"DarkArcher3", "effects/Arrow", style::kDark},    {"Heal", "effects/HealGlow", style::kPositive},
      {"Shield", "effects/Shield", style::kButtonPrimary}, {"BulletPrefab", "effects/Bolt", style::kTextSecondary},
      {"DefaultSkill2Prefab", "effects/Burst", style::kTextSecondary},
  };
  engine::GameObject* anchor = style::MakeCanvas("Canvas");
  for (const auto& c : cases) {
    engine::GameObject* fx = engine::Instantiate(MakeSkillEffect(c.name), anchor);
    const auto* image = fx->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite) << c.name << " draws no picture";
    EXPECT_EQ(image->SpritePath(), c.sprite) << c.name;
    EXPECT_EQ(image->color, c.tint) << c.name;
  }
  // Every template of the catalogue has a picture that exists.
  for (const std::string& name : SkillManagerScript::EffectNames())
    EXPECT_TRUE(engine::Resources::LoadSprite(EffectSprite(name))) << name;
}

}  // namespace
