// The lobby as a player sees it, drawn through SDL's offscreen driver: the resource bar along the top, the
// bottom menu along the bottom and the lobby hero in its element colour. KESTROVANE_SCREENSHOTS=folder keeps
// the picture.
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/gallery.h"
#include "app/scenes.h"
#include "app/screenshot_support.h"
#include "core/game_manager_script.h"
#include "core/lobby/lobby_scene.h"
#include "core/title/title_scene_builders.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/render.h"
#include "engine/sdl/game_window.h"
#include "engine/settings.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "support/sample_texts.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

namespace {

namespace style = engine::style;
using screenshots::Near;

// An offscreen window over a fresh world, with the save in a folder of its own and the clock on a day of 2022.
class ShellScreenshot : public screenshots::WindowFixture<testing::Test> {
 protected:
  void SetUp() override {
    engine::World::Reset();
    PlayerScript::Instance.reset();
    GameManagerScript::Instance.reset();
    OpenWindow();
    app::RegisterGameScenes();
  }
  void TearDown() override {
    engine::World::Reset();
    PlayerScript::Instance.reset();
  }

  testing_support::TempDir folder;
  engine::ScopedSettings settings{testing_support::ScratchSettings(folder.path())};
  ScopedNetworkTime net{engine::DateTime(2022, 6, 15, 10, 0)};
};

TEST_F(ShellScreenshot, LobbyShowsResourceBarMenuAndHero) {
  ASSERT_TRUE(d.Load(title_paths::kScene));
  d.Wait(0.1);
  engine::Paint(window_.renderer());
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS"))
    window_.renderer().SavePng(std::string(dir) + "/title.png");
  ASSERT_TRUE(d.Load(lobby_paths::kScene));
  PlayerScript* player = PlayerScript::Instance.get();
  ASSERT_TRUE(player);
  player->playerName = "Ada";
  ASSERT_TRUE(d.Load(lobby_paths::kScene));  // again, with a name: no prompt over it
  d.Wait(0.1);
  engine::Paint(window_.renderer());
  SDL_Surface* shot = window_.renderer().ReadPixels();
  ASSERT_NE(shot, nullptr);
  if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS"))
    IMG_SavePNG(shot, (std::string(dir) + "/lobby.png").c_str());

  EXPECT_TRUE(Near(shot, 4, 4, style::kPanel)) << "the resource bar's panel along the top";
  EXPECT_TRUE(Near(shot, 4, 720 - 4, style::kPanel)) << "the bottom menu's bar";
  const auto hero = player->PartyCards.front()->cardTemplate;
  ASSERT_TRUE(hero);
  const engine::Rect figure = d.Find(std::string(lobby_paths::kCharacterHolder) + "/" + hero->charPrefab)->WorldRect();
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
}

// The title's player line lays out a Hebrew name by the bidi algorithm with a left-to-right base: "Player: Ann שלום
// 12" is drawn as the same letters written in visual order under a left-to-right override ("Ann", the number, then
// the Hebrew word from its right, as the algorithm joins a number to the right-to-left word before it), and not as
// the letters in typed order.
TEST_F(ShellScreenshot, AHebrewNameOnTheTitlesPlayerLineIsDrawnInVisualOrder) {
  app::PrepareGalleryWorld();  // an account past the first start, whose title names its player
  auto shoot = [&](const std::string& name, const char* file) -> SDL_Surface* {
    PlayerScript* player = PlayerScript::Instance.get();
    if (!player) return nullptr;
    player->playerName = name;
    EXPECT_TRUE(PlayerScript::SavePlayer()) << "the title reads the name from the save";
    EXPECT_TRUE(d.Load(title_paths::kScene));
    d.Wait(0.5);
    EXPECT_EQ(d.ReadText(title_paths::kPlayerName), "Player: " + name);
    return Shoot(file);
  };
  SDL_Surface* typed = shoot(testing_support::SampleNameOf("Latin, Hebrew and digits"), "title_hebrew.png");
  SDL_Surface* visual = shoot("\u202DAnn 12 םולש\u202C", "title_hebrew_visual.png");
  SDL_Surface* asTyped = shoot("\u202DAnn שלום 12\u202C", "title_hebrew_as_typed.png");
  ASSERT_TRUE(typed && visual && asTyped);
  const engine::Rect line = d.Find(title_paths::kPlayerName)->WorldRect();
  // Pixels whose inking differs between two pictures over the line, and the ink of the first.
  auto compare = [&](const SDL_Surface* a, const SDL_Surface* b) {
    int differ = 0, ink = 0;
    for (int y = static_cast<int>(line.y); y < static_cast<int>(line.y + line.h); ++y)
      for (int x = static_cast<int>(line.x); x < static_cast<int>(line.x + line.w); ++x) {
        const engine::Color ground = style::kBackground;
        const bool inked = !Near(a, x, y, ground, 40);
        ink += inked;
        differ += inked != !Near(b, x, y, ground, 40);
      }
    return std::make_pair(differ, ink);
  };
  const auto [same, ink] = compare(typed, visual);
  EXPECT_GT(ink, 300) << "the line is drawn";
  EXPECT_LT(same, ink / 50) << "drawn as its letters in visual order";
  EXPECT_GT(compare(typed, asTyped).first, ink / 8) << "the letters in typed order are another picture";
  for (SDL_Surface* shot : {typed, visual, asTyped}) SDL_FreeSurface(shot);
}

}  // namespace
#endif
