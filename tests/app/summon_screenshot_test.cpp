// The summon screen drawn in the window (SDL's offscreen driver): the selected banner button and the summon
// buttons land where the scene puts them. Set KESTROVANE_SCREENSHOTS to a folder to keep the pictures.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/pieces/menu/menu_builders.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "economy/summon/summon_manager_script.h"
#include "economy/summon/summon_scene.h"
#include "engine/driver.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/settings.h"
#include "engine/style.h"
#include "engine/world.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

namespace {

using namespace engine;

struct SummonScreenshotTest : ::testing::Test {
  testing_support::TempDir folder;
  std::unique_ptr<ScopedSettings> settings;
  ScopedNetworkTime clock{DateTime(2022, 6, 10)};
  sdl::GameWindow window;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World::Reset();
    settings = std::make_unique<ScopedSettings>(testing_support::ScratchSettings(folder.path()));
    const sdl::WindowConfig config = sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    World::Get().RegisterScene(summon_scene::kScene, summon_scene::BuildSummonScene);
    GameObject* g = GameObject::Create("PlayerState");
    GameObject::DontDestroyOnLoad(g);
    g->AddComponent<PlayerScript>();
    BuildBottomMenu();  // the lobby's, kept across scenes
    World::Get().FlushLifecycle();
  }
  void TearDown() override {
    PlayerScript::Instance.reset();
    World::Reset();
  }
};

bool Near(const Uint8* p, Color c, int tolerance = 12) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p[0] - ch(c.r)) <= tolerance && std::abs(p[1] - ch(c.g)) <= tolerance &&
         std::abs(p[2] - ch(c.b)) <= tolerance;
}

}  // namespace

TEST_F(SummonScreenshotTest, TheSummonScreenWithItsBanners) {
  Driver d;
  ASSERT_TRUE(d.Load(summon_scene::kScene));
  d.Wait(0.1);
  Paint(window.renderer());
  SDL_Surface* shot = window.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS"))
    IMG_SavePNG(shot, (std::string(dir) + "/summon_screen.png").c_str());
  auto at = [shot](int x, int y) { return static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4; };
  // The selected classic banner button (in the banner panel at 24, 68, button at 12, 12) is the selected blue.
  EXPECT_TRUE(Near(at(24 + 12 + 6, 68 + 12 + 28), style::kButtonSelected));
  // The dark-light button is not selected.
  EXPECT_TRUE(Near(at(24 + 12 + 6, 68 + 76 + 28), style::kPanel));
  // The summon x1 button, above the bottom menu's place.
  EXPECT_TRUE(Near(at(416 + 8, 520 + 60), style::kButtonPrimary));
  SDL_FreeSurface(shot);
}
#endif
