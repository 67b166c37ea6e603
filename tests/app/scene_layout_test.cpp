// Every registered scene, and every popup each one holds, shown as the gallery shows them and drawn with the
// real font through SDL's offscreen driver: none breaks a layout rule. A new screen is checked the day it is
// registered; a fault names the scene, the object and what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/scenes.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "support/temp_dir.h"

#ifdef KESTROVANE_HAS_WINDOW
#include "engine/sdl/game_window.h"

namespace {

TEST(SceneLayout, EverySceneAndPopupKeepsTheLayoutRules) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing_support::TempDir data;
  engine::Settings settings = engine::GetSettings();
  settings.dataFolder = data.path().string();
  settings.gameServer.clear();
  engine::ScopedSettings scoped(settings);
  engine::ScopedDeviceClock deviceClock;  // put back when the test ends; the gallery sets its own date
  ScopedNetworkTime networkTime;
  engine::World::Reset();
  {
    engine::sdl::GameWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(engine::sdl::WindowConfig::Offscreen(), &error)) << error;
    ASSERT_TRUE(window.renderer().hasFonts()) << "the check measures with the real font";

    app::RegisterGameScenes();
    engine::Driver driver;
    app::PrepareGalleryWorld();
    std::vector<std::string> failures;
    const std::vector<app::GalleryShot> shots = app::ListGalleryShots(driver, &failures);
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_GE(shots.size(), engine::World::Get().SceneNames().size());
    for (const app::GalleryShot& shot : shots) {
      if (const engine::Outcome o = app::ShowGalleryShot(driver, shot); !o) {
        ADD_FAILURE() << shot.Label() << ": " << o.error;
        continue;
      }
      for (const engine::LayoutFault& f : engine::CheckLayout())
        ADD_FAILURE() << shot.Label() << ": " << f.path << ": " << f.fault;
    }
    engine::World::Reset();
  }
}

}  // namespace
#endif
