// The lobby as a player sees it, drawn through SDL's offscreen driver: the resource bar along the top, the
// bottom menu along the bottom and the lobby hero in its element colour. KESTROVANE_SCREENSHOTS=folder keeps
// the picture.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/screenshot_support.h"
#include "core/game_manager_script.h"
#include "core/lobby/lobby_scene.h"
#include "core/title/title_scene_builders.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/render.h"
#include "engine/sdl/game_window.h"
#include "engine/settings.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "support/temp_dir.h"

namespace {

namespace style = engine::style;
using screenshots::Near;

TEST(ShellScreenshot, LobbyShowsResourceBarMenuAndHero) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing_support::TempDir folder;
  engine::Settings s = engine::GetSettings();
  s.dataFolder = folder.path().string();
  s.gameServer = "";
  engine::ScopedSettings settings(s);
  ScopedNetworkTime net(engine::DateTime(2022, 6, 15, 10, 0));
  engine::World::Reset();
  PlayerScript::Instance.reset();
  GameManagerScript::Instance.reset();

  engine::sdl::GameWindow window;
std::string error;
  ASSERT_TRUE(window.Open(engine::sdl::WindowConfig::Offscreen(), &error)) << error;
  app::RegisterGameScenes();
  engine::Driver driver;
  ASSERT_TRUE(driver.Load(title_paths::kScene));
  driver.Wait(0.1);
  engine::Paint(window.renderer());
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS"))
    window.renderer().SavePng(std::string(dir) + "/title.png");
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  PlayerScript* player = PlayerScript::Instance.get();
  ASSERT_TRUE(player);
  player->playerName = "Ada";
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));  // again, with a name: no prompt over it
  driver.Wait(0.1);
  engine::Paint(window.renderer());
  SDL_Surface* shot = window.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS"))
    IMG_SavePNG(shot, (std::string(dir) + "/lobby.png").c_str());

  EXPECT_TRUE(Near(shot, 4, 4, style::kPanel)) << "the resource bar's panel along the top";
  EXPECT_TRUE(Near(shot, 4, 720 - 4, style::kPanel)) << "the bottom menu's bar";
  const auto hero = player->PartyCards.front()->cardTemplate;
  ASSERT_TRUE(hero);
  const engine::Rect figure = driver.Find(std::string(lobby_paths::kCharacterHolder) + "/" + hero->charPrefab)->WorldRect();
  EXPECT_TRUE(Near(shot, static_cast<int>(figure.x + figure.w / 2), static_cast<int>(figure.y + 20),
                   style::ElementColor(static_cast<int>(hero->element))))
      << "the hero figure in its element colour";
  SDL_FreeSurface(shot);
  engine::World::Reset();
  PlayerScript::Instance.reset();
}

}  // namespace
#endif
