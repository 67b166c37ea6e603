// A battle drawn through the window's software renderer on SDL's offscreen driver: the party stands on the left,
// the enemies on the right, and the skill buttons sit bottom-centre; a buff's count and a shield's number read on
// what lies behind them.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_scene/battle_fixture.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "screenshot_support.h"
#include "engine/layout_check.h"
#include "engine/resources.h"
#include "engine/sdl/game_window.h"
#include "engine/style.h"

namespace {

using namespace battle_testing;
namespace style = engine::style;

class BattleScreenshotTest : public BattleTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    BattleTest::SetUp();
    const engine::sdl::WindowConfig config = engine::sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window_.Open(config, &error)) << error;
  }

  engine::sdl::GameWindow window_;
};

TEST_F(BattleScreenshotTest, PartyLeftEnemiesRightSkillsBottomCentre) {
  Hero(Template("Ember", ElementType::Fire), 100, 1000);
  Hero(Template("Tide", ElementType::Water, CharacterClass::Ranger), 100, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Fight();
  E(1).SetCurrentHealth(400);
  d.Wait(0.1);
  engine::Paint(window_.renderer());
  SDL_Surface* shot = window_.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(shot, (std::string(dir) + "/battle.png").c_str());
  const engine::Rect left{0, 60, 640, 560}, right{640, 60, 640, 560};
  EXPECT_GT(screenshots::CountNear(shot, left, style::kFire), 1000);   // the fire hero's figure
  EXPECT_GT(screenshots::CountNear(shot, left, style::kWater), 1000);  // the water hero's
  EXPECT_EQ(screenshots::CountNear(shot, right, style::kFire), 0);
  EXPECT_GT(screenshots::CountNear(shot, right, style::kNoElement), 3000);  // three plain enemies
  EXPECT_GT(screenshots::CountNear(shot, right, style::kPositive), 200);   // their health bars
  EXPECT_GT(screenshots::CountNear(shot, {480, 600, 320, 120}, style::kPanel), 2000);  // the skill buttons
  SDL_FreeSurface(shot);
}


// A shield's round count on its buff icon, the same count in the hero's stats popup, and the shield's floating
// number read at 4.5:1 on what lies behind them, measured over the buff's own picture in the window's font:
// EarthKnight's "Quake Guard" shows all three.
TEST_F(BattleScreenshotTest, AShieldsRoundCountsAndItsNumberReadOnWhatLiesBehindThem) {
  engine::Resources::SetAssetRoot({});
  const std::filesystem::path real = engine::Resources::AssetRoot();
  {
    std::ifstream in(real / "sprites/buffs/DefenceUp.png", std::ios::binary);
    ASSERT_TRUE(in) << real;
    AddAsset("sprites/buffs/DefenceUp.png", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  auto knight = Template("EarthKnight", ElementType::Earth);
  knight->Skill2 = MakeSkill("Quake Guard", SkillType::Shield, SkillTargeting::Self, 25, 0, 3, BuffName::Shield, 2,
                             CharacterStat::Health);
  Hero(knight);
  Enemy(10, 100000);
  Fight();
  ASSERT_TRUE(d.Click(battle_scene::kSkill2));
  d.Wait(0.1);  // the number in the middle of its rise
  const std::string number = battle_scene::HeroNumberPath(0, 0);
  ASSERT_TRUE(d.IsVisible(number));
  const engine::GameObject* icons = d.Find(battle_scene::HeroPart(0, battle_scene::kBuffs));
  ASSERT_NE(icons, nullptr);
  std::string count;
  for (const auto& icon : icons->children())
    if (icon->activeSelf()) count = icon->Path() + "/Duration";
  ASSERT_FALSE(count.empty());
  EXPECT_EQ(d.ReadText(count), "2");
  auto contrastFaults = [](std::initializer_list<std::string> under) {
    std::vector<engine::LayoutFault> out;
    for (const engine::LayoutFault& f : engine::CheckLayout())
      for (const std::string& path : under)
        if (f.path.rfind(path, 0) == 0 && f.fault.find("contrast") != std::string::npos) out.push_back(f);
    return out;
  };
  for (const engine::LayoutFault& f : contrastFaults({number, count})) ADD_FAILURE() << f.path << ": " << f.fault;

  d.Wait(1);
  ASSERT_TRUE(d.Hold(battle_scene::HeroPath(0), 0.7f));
  d.Wait(0.5);
  ASSERT_TRUE(d.IsVisible(stats_popups::kHeroPopup));
  ASSERT_FALSE(d.Find(stats_popups::kHeroBuffs)->children().empty());
  for (const engine::LayoutFault& f : contrastFaults({stats_popups::kHeroBuffs}))
    ADD_FAILURE() << f.path << ": " << f.fault;
}

}  // namespace
#endif
