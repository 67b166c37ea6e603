// The lobby as a player sees it, drawn through SDL's offscreen driver: the resource bar along the top, the
// bottom menu along the bottom and the lobby hero in its element colour. KESTROVANE_SCREENSHOTS=folder keeps
// the picture.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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
  // The figure is the hero's own picture, the one every hero screen shows: a point of its tile, beside the
  // figure's icon, is drawn as the picture file has it.
  ASSERT_TRUE(hero->artwork);
  SDL_Surface* file = IMG_Load(hero->artwork->file.c_str());
  ASSERT_NE(file, nullptr);
  SDL_Surface* art = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(file);
  ASSERT_NE(art, nullptr);
  const auto* texel = static_cast<const Uint8*>(art->pixels) + (art->h / 2) * art->pitch + (art->w * 6 / 100) * 4;
  const engine::Color tile{texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, 1};
  SDL_FreeSurface(art);
  const float side = std::min(figure.w, figure.h);
  EXPECT_TRUE(Near(shot, static_cast<int>(figure.x + (figure.w - side) / 2 + side * 0.06f),
                   static_cast<int>(figure.y + figure.h / 2), tile, 10))
      << "the hero figure shows the hero's picture";
  SDL_FreeSurface(shot);
  engine::World::Reset();
  PlayerScript::Instance.reset();
}

}  // namespace
#endif
