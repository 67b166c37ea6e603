// Every registered scene, and every popup each one holds, shown as the gallery shows them and drawn with the
// real font through SDL's offscreen driver: none breaks a layout rule, and every picture they ask for exists. A new screen is checked the day it is
// registered; a fault names the scene, the object and what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/scenes.h"
#include "core/lobby/lobby_scene.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "core/title/title_scene_builders.h"
#include "economy/summon/summon_hero_card.h"
#include "economy/summon/summon_scene.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "support/temp_dir.h"

#ifdef KESTROVANE_HAS_WINDOW
#include "engine/sdl/game_window.h"

namespace {

engine::Settings ScratchSettings(const testing_support::TempDir& data) {
  engine::Settings settings = engine::GetSettings();
  settings.dataFolder = data.path().string();
  settings.gameServer.clear();
  return settings;
}

// The gallery's world on a scratch data folder, drawn with the real font through SDL's offscreen driver.
class SceneLayout : public ::testing::Test {
 protected:
  SceneLayout() : scoped_(ScratchSettings(data_)) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::World::Reset();
  }
  ~SceneLayout() override { SaveSystem::TurnSavingOn(); }
  // Opens the window, prepares the gallery's world and hands the check its driver.
  void Check(const std::function<void(engine::Driver&)>& check) {
    engine::sdl::GameWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(engine::sdl::WindowConfig::Offscreen(), &error)) << error;
    ASSERT_TRUE(window.renderer().hasFonts()) << "the check measures with the real font";
    app::RegisterGameScenes();
    engine::Driver driver;
    app::PrepareGalleryWorld();
    check(driver);
    engine::World::Reset();
  }
  static void ExpectNoFaults(const app::GalleryShot& shot) {
    for (const engine::LayoutFault& f : engine::CheckLayout())
      ADD_FAILURE() << shot.Label() << ": " << f.path << ": " << f.fault;
  }

 private:
  testing_support::TempDir data_;
  engine::ScopedSettings scoped_;
  engine::ScopedDeviceClock deviceClock_;  // put back when the test ends; the gallery sets its own date
  ScopedNetworkTime networkTime_;
};

TEST_F(SceneLayout, EverySceneAndPopupKeepsTheLayoutRules) {
  Check([](engine::Driver& driver) {
    engine::LogCapture log;
    std::vector<std::string> failures;
    const std::vector<app::GalleryShot> shots = app::ListGalleryShots(driver, &failures);
    for (const std::string& f : failures) ADD_FAILURE() << f;
    EXPECT_GE(shots.size(), engine::World::Get().SceneNames().size());
    for (const app::GalleryShot& shot : shots) {
      if (const engine::Outcome o = app::ShowGalleryShot(driver, shot); !o) {
        ADD_FAILURE() << shot.Label() << ": " << o.error;
        continue;
      }
      ExpectNoFaults(shot);
    }
    for (const std::string& line : log.Errors())
      if (line.find("no picture for sprite") != std::string::npos) ADD_FAILURE() << line;
  });
}

// The line that says saving is off, at its longest, keeps the rules on the screens that show it: a reason with a
// long path in it, and a settings file's note with its longest reason and a long path, which keeps the small size
// (smaller, the glyphs lose their descenders), its path cut so that the rest fits.
TEST_F(SceneLayout, TheSaveProblemLineFitsTheTitleAndTheLobby) {
  Check([](engine::Driver& driver) {
    const std::string folder = "/home/a-player-with-a-long-name/" + std::string(200, 'x');
    struct Problem {
      std::function<void()> turnSavingOff;
      bool smallSize;
    } const problems[] = {
        {[&] {
           SaveSystem::TurnSavingOff({.what = SaveSystem::Problem::What::DataFolder,
                                      .path = folder,
                                      .reason = "cannot be opened: Permission denied"});
         },
         false},
        {[&] {
           SaveSystem::TurnSavingOff(
               {.what = SaveSystem::Problem::What::SettingsFile,
                .path = folder + "/.config/kestrovane/settings.json",
                .reason =
                    R"(the settings file names the data folder as "KESTROVANE_DATA_DIR"; the setting is "dataFolder")"});
         },
         true},
    };
    for (const Problem& problem : problems) {
      problem.turnSavingOff();
      std::vector<std::string> failures;
      int shown = 0;
      for (const app::GalleryShot& shot : app::ListGalleryShots(driver, &failures)) {
        if (!shot.popup.empty() || (shot.scene != title_paths::kScene && shot.scene != lobby_paths::kScene)) continue;
        ASSERT_TRUE(app::ShowGalleryShot(driver, shot)) << shot.Label();
        EXPECT_NE(driver.ReadText(title_paths::kSaveStatus).find("Saving is off"), std::string::npos) << shot.Label();
        ++shown;
        ExpectNoFaults(shot);
        const engine::GameObject* line = driver.Find(title_paths::kSaveStatus);
        ASSERT_NE(line, nullptr);
        const auto* text = line->GetComponent<engine::Text>();
        if (problem.smallSize) {
          EXPECT_EQ(text->FittedFontSize(), text->fontSize) << shot.Label() << ": " << text->text;
        }
      }
      EXPECT_EQ(shown, 2);
    }
  });
}

// Every hero's name, the longest ones too ("Nameless Berserker"), fits every card and screen that names it: the
// account owns one of each hero, and a summon's reveal shows each in turn.
TEST_F(SceneLayout, EveryHerosNameFitsWhereverItIsShown) {
  Check([](engine::Driver& driver) {
    const std::vector<std::string> heroes = engine::Resources::ListFolder("CardCharacters");
    for (const std::string& hero : heroes)
      ASSERT_TRUE(PlayerScript::Instance->ReceiveItem("Character", 1, "Test", hero)) << hero;
    std::vector<std::string> failures;
    for (const app::GalleryShot& shot : app::ListGalleryShots(driver, &failures)) {
      ASSERT_TRUE(app::ShowGalleryShot(driver, shot)) << shot.Label();
      ExpectNoFaults(shot);
      if (shot.scene != summon_scene::kScene || shot.popup != "RevealPopup") continue;
      engine::GameObject* grid = driver.Find(summon_scene::kRevealGrid);
      ASSERT_NE(grid, nullptr);
      for (std::size_t first = 0; first < heroes.size(); first += 10) {
        grid->DestroyChildren();
        for (std::size_t i = first; i < std::min(heroes.size(), first + 10); ++i) {
          engine::GameObject* card = summon_hero_card::Make(grid, "Card" + std::to_string(i - first));
          summon_hero_card::Show(card, CharacterCardInstance(
                                           engine::Resources::Load<CardCharacter>("CardCharacters/" + heroes[i])));
        }
        ExpectNoFaults(shot);
      }
    }
  });
}

// Every banner as a player picks it, with its details opened: the heroes' names and their rarities ("Nameless
// Berserker", "Rate-up DL Legendary") fit the details list's two columns inside the list, and the names fit the
// banner's hero tiles ("WaterWarrior"); a picked limited banner's own texts read on its selected colour.
TEST_F(SceneLayout, EveryBannersHeroesAndDetailsKeepTheirNamesInside) {
  Check([](engine::Driver& driver) {
    ASSERT_TRUE(driver.Load(summon_scene::kScene));
    std::vector<std::string> banners{summon_scene::kClassicButton, summon_scene::kDarkLightButton};
    engine::GameObject* limited = driver.Find(summon_scene::kLimitedList);
    ASSERT_NE(limited, nullptr);
    for (const auto& child : limited->children()) banners.push_back(child->Path());
    ASSERT_GE(banners.size(), 4u) << "the gallery's day runs limited banners too";
    for (const std::string& banner : banners) {
      ASSERT_TRUE(driver.Click(banner)) << banner;
      driver.Wait(0.3);
      // The picked banner's name and end date read on its selected colour.
      for (const engine::LayoutFault& f : engine::CheckLayout())
        if (f.path.rfind(summon_scene::kLimitedList, 0) == 0) ADD_FAILURE() << banner << ": " << f.path << ": " << f.fault;
      ASSERT_TRUE(driver.Click(summon_scene::kDetailsButton)) << banner;
      driver.Wait(0.5);
      ASSERT_TRUE(driver.IsVisible(summon_scene::kDetailsPopup)) << banner;
      EXPECT_GT(driver.Find(summon_scene::kDetailsRows)->childCount(), 0u) << banner;
      for (const engine::LayoutFault& f : engine::CheckLayout())
        for (const char* part : {summon_scene::kDetailsPopup, summon_scene::kMiniatures, summon_scene::kRateUpHero})
          if (f.path.rfind(part, 0) == 0) ADD_FAILURE() << banner << ": " << f.path << ": " << f.fault;
      ASSERT_TRUE(driver.Click(summon_scene::kDetailsClose)) << banner;
    }
  });
}

}  // namespace
#endif
