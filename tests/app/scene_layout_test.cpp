// Every registered scene, and every popup each one holds, shown as the gallery shows them and drawn with the
// real font through SDL's offscreen driver: none breaks a layout rule, over the gallery's account and over one whose
// numbers stand at the most a save keeps, and every picture they ask for exists. A new screen is checked the day it
// is registered; a fault names the scene, the object and what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/gallery.h"
#include "app/scenes.h"
#include "base/constants.h"
#include "battle/arena/arena_menu_manager.h"
#include "battle/arena/arena_scene.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/modes/event_info_class.h"
#include "core/level_charts.h"
#include "core/lobby/lobby_scene.h"
#include "core/player_script.h"
#include "core/save_line_cases.h"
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
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/heroes_screen/hero_details_builder.h"
#include "heroes/heroes_screen/heroes_scene_builder.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "support/layout_faults.h"
#include "support/sample_texts.h"
#include "support/scoped_env.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

#ifdef KESTROVANE_HAS_WINDOW
#include "engine/sdl/game_window.h"

namespace {

// The data folder's refusal that a settings file holding `content` makes, read as the game reads it (with no folder
// from the environment), blamed on the file at `path`.
engine::DataFolderRefusal RefusalOfASettingsFile(const std::string& content, const std::string& path) {
  testing_support::TempDir config;
  config.Write("kestrovane/settings.json", content);
  testing_support::ScopedEnv env;
  env.Set("XDG_CONFIG_HOME", config.path().string());
  env.Unset("KESTROVANE_DATA_DIR");
  engine::DataFolderRefusal refusal = engine::LoadSettings().dataFolderRefusal;
  refusal.file = path;
  return refusal;
}

constexpr int kMost = std::numeric_limits<int>::max();
// The most the load's repairs keep of the counters that play raises one at a time (arena tickets, arena points and
// wins, game-mode entries); ExpectTheAccountAtTheBounds tells when that ceiling moves.
constexpr int kPlayCeiling = 1'000'000;

// The gallery's account with every number it shows at the most a save keeps after the load's repairs: gold, gems,
// stamina (far above its maximum, which stands at its own most: the level cap's with every mission's stamina),
// arena tokens, the tokens of every event running on the gallery's day and a stack of every consumable kind at
// 2147483647, XP at the level cap as far past the bar, and the counters at their ceiling.
void WriteAccountAtTheBounds() {
  ASSERT_TRUE(app::WriteGalleryAccount());
  const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved) << saved.error;
  PlayerScript p;
  p.LoadPlayerData(saved.data.get());
  p.gold = p.diamonds = p.stamina = p.arenaTokens = kMost;
  // At the level cap, XP goes on past the bar.
  p.level = Constants::CURRENT_PLAYER_MAX_LEVEL;
  p.nextLevelXP = level_charts::BuildPlayerXPChart()[static_cast<std::size_t>(p.level)];
  p.currentXP = kMost;
  p.missionStamina = 200;
  p.maxStamina = 100 + 5 * p.level + p.missionStamina;
  // The counters that play raises one at a time stand at the load's ceiling for them.
  p.arenaTickets = p.currentArenaPoints = p.arenaWins = p.arenaDefeats = p.arenaConsecutiveWins = kPlayCeiling;
  p.magicMineEntries = p.starShardEntries = kPlayCeiling;
  // Every stage cleared with every star, so that the game modes show their entries.
  p.stageStarsList.assign(p.stageStarsList.size(), 3);
  p.currentlyActiveEventList.clear();
  for (const auto& event : p.eventInfoList)
    if (event && event->startDate < app::GalleryDate() && event->endDate > app::GalleryDate()) {
      event->InitializeEvent();
      event->eventTokens = kMost;
      p.currentlyActiveEventList.push_back(event);
    }
  ASSERT_FALSE(p.currentlyActiveEventList.empty()) << "the gallery's day runs events";
  p.ConsumableItems.clear();
  for (const std::string& kind : engine::Resources::ListFolder("ConsumableItems")) {
    auto item = engine::Resources::Load<ConsumableItem>("ConsumableItems/" + kind);
    ASSERT_NE(item, nullptr) << kind;
    const bool shard = kind == Constants::HeroStarShard;
    const std::string hero = "Saber of Light";
    p.ConsumableItems.set(shard ? Constants::HeroStarShardPrefix + hero : kind,
                          std::make_shared<ConsumableItemInstance>(item, kMost, shard ? hero : ""));
  }
  ASSERT_TRUE(SaveSystem::SavePlayer(p));
}

// The account of WriteAccountAtTheBounds came through the load's repairs as it was written.
void ExpectTheAccountAtTheBounds() {
  const PlayerScript* p = PlayerScript::Instance.get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gold, kMost);
  EXPECT_EQ(p->diamonds, kMost);
  EXPECT_EQ(p->stamina, kMost);
  EXPECT_EQ(p->maxStamina, 100 + 5 * Constants::CURRENT_PLAYER_MAX_LEVEL + 200);
  EXPECT_EQ(p->arenaTokens, kMost);
  for (const int counter : {p->arenaTickets, p->currentArenaPoints, p->arenaWins, p->arenaDefeats,
                            p->arenaConsecutiveWins, p->magicMineEntries, p->starShardEntries})
    EXPECT_EQ(counter, kPlayCeiling);
  ASSERT_FALSE(p->currentlyActiveEventList.empty());
  for (const auto& event : p->currentlyActiveEventList) EXPECT_EQ(event->eventTokens, kMost) << event->name;
  EXPECT_EQ(p->ConsumableItems.size(), engine::Resources::ListFolder("ConsumableItems").size());
  for (const auto& [kind, stack] : p->ConsumableItems) EXPECT_EQ(stack->count, kMost) << kind;
}

// The gallery's world on a scratch data folder, drawn with the real font through SDL's offscreen driver.
class SceneLayout : public ::testing::Test {
 protected:
  SceneLayout() : scoped_(testing_support::ScratchSettings(data_.path())) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::World::Reset();
  }
  ~SceneLayout() override { SaveSystem::TurnSavingOn(); }
  // Opens the window, prepares the gallery's world (over the save `writeAccount` leaves in the data folder, when
  // given; else over the gallery's own account) and hands the check its driver.
  void Check(const std::function<void(engine::Driver&)>& check, const std::function<void()>& writeAccount = {}) {
    engine::sdl::GameWindow window;
    std::string error;
    ASSERT_TRUE(window.Open(engine::sdl::WindowConfig::Offscreen(), &error)) << error;
    ASSERT_TRUE(window.renderer().hasFonts()) << "the check measures with the real font";
    app::RegisterGameScenes();
    engine::Driver driver;
    if (writeAccount) {
      ASSERT_NO_FATAL_FAILURE(writeAccount());
    }
    app::PrepareGalleryWorld();
    check(driver);
    engine::World::Reset();
  }
  static void ExpectNoFaults(const std::string& state) {
    for (const engine::LayoutFault& f : engine::CheckLayout())
      ADD_FAILURE() << state << ": " << f.path << ": " << f.fault;
  }
  // No shown text is drawn smaller than the smallest readable size (the layout check judges a text that shrinks at
  // its smallest size, whatever that is).
  static void ExpectReadableSizes(const app::GalleryShot& shot) {
    for (const auto& root : engine::World::Get().roots())
      for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>())
        if (!text->PlainText().empty() && text->FittedFontSize() < engine::style::kSmallestReadableSize)
          ADD_FAILURE() << shot.Label() << ": " << text->gameObject()->Path() << ": \"" << text->PlainText()
                        << "\" is drawn at size " << text->FittedFontSize();
  }
  // Every scene and popup of the gallery keeps the rules, at a readable size, and every picture they ask for
  // exists.
  static void CheckEverySceneAndPopup(engine::Driver& driver) {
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
      ExpectNoFaults(shot.Label());
      ExpectReadableSizes(shot);
    }
    for (const std::string& line : log.Errors())
      if (line.find("no picture for sprite") != std::string::npos) ADD_FAILURE() << line;
  }

 private:
  testing_support::TempDir data_;
  engine::ScopedSettings scoped_;
  engine::ScopedDeviceClock deviceClock_;  // put back when the test ends; the gallery sets its own date
  ScopedNetworkTime networkTime_;
};

TEST_F(SceneLayout, EverySceneAndPopupKeepsTheLayoutRules) {
  Check(CheckEverySceneAndPopup);
}

// The same check over an account whose every number stands at the most a save keeps: each is shown whole in its
// box, the plain decimal number, at a readable size.
TEST_F(SceneLayout, EverySceneAndPopupKeepsTheLayoutRulesWithTheAccountsNumbersAtTheirBounds) {
  Check(
      [](engine::Driver& driver) {
        ExpectTheAccountAtTheBounds();
        CheckEverySceneAndPopup(driver);
      },
      WriteAccountAtTheBounds);
}

// States the gallery's pictures do not reach: the end popups of the three guided battles as each battle's own end
// shows them (each defeat with its one way on, no revive), and the heroes' details popup of a hero on
// its Empower tab.
TEST_F(SceneLayout, TheGuidedBattlesEndPopupsAndTheEmpowerTabKeepTheLayoutRules) {
  Check([](engine::Driver& driver) {
    for (const std::string& battle :
         {Constants::Tutorial5BattleScene, Constants::Tutorial7BattleScene, Constants::Tutorial9BattleScene})
      for (const bool won : {true, false}) {
        const std::string state = battle + (won ? ", won" : ", lost");
        ASSERT_TRUE(driver.Load(battle)) << state;
        BattleManagerScript* bm = battle_scene::Controller();
        ASSERT_NE(bm, nullptr) << state;
        won ? bm->Victory() : bm->Defeat();
        driver.Wait(0.5);
        ASSERT_TRUE(driver.IsVisible(won ? battle_scene::kVictoryPopup : battle_scene::kDefeatPopup)) << state;
        ExpectNoFaults(state);
      }
    ASSERT_TRUE(driver.Load(Constants::HeroesScene));
    const engine::GameObject* grid = driver.Find(heroes_scene_paths::kGrid);
    ASSERT_TRUE(grid && grid->childCount() > 0);
    ASSERT_TRUE(driver.Click(grid->GetChild(0)->Path()));
    ASSERT_TRUE(driver.Click(hero_details_paths::kEmpowerTab));
    driver.Wait(0.5);
    ASSERT_TRUE(driver.IsVisible(hero_details_paths::kEmpowerPanel));
    ExpectNoFaults("HeroesScene, a hero's details on the Empower tab");
  });
}

// Screens where hero cards read alike and a badge sits on a framed button: a new account's Enhance popup (its hero
// and its material both at level 1), the Awaken popup whose material is a copy of the hero at its stars and level,
// and the lobby's side menu with the album's badge shown.
TEST_F(SceneLayout, HeroCardsThatReadAlikeAndTheAlbumsBadgeKeepTheLayoutRules) {
  Check([](engine::Driver& driver) {
    PlayerScript* p = PlayerScript::Instance.get();
    ASSERT_GE(p->CharacterCards.size(), 2u);
    for (const auto& hero : p->CharacterCards) ASSERT_EQ(hero->level, 1) << hero->cardName;
    // The hero the details open on: the heroes screen's first card.
    auto openFirstHero = [&](const char* entry, const char* popup, const char* grid) {
      ASSERT_TRUE(driver.Load(Constants::HeroesScene));
      const engine::GameObject* cards = driver.Find(heroes_scene_paths::kGrid);
      ASSERT_TRUE(cards && cards->childCount() > 0);
      ASSERT_TRUE(driver.Click(cards->GetChild(0)->Path()));
      ASSERT_TRUE(driver.Click(entry));
      driver.Wait(0.5);
      ASSERT_TRUE(driver.IsVisible(popup));
      ASSERT_GT(driver.Find(grid)->childCount(), 0u) << popup << " shows a material";
    };
    namespace details = hero_details_paths;
    ASSERT_NO_FATAL_FAILURE(openFirstHero(details::kEnhanceEntry, details::kEnhance, details::kEnhanceGrid));
    ExpectNoFaults("a new account's Enhance popup");

    for (const auto& hero : std::vector(p->CharacterCards))
      ASSERT_TRUE(p->ReceiveItem("Character", 1, "Test", hero->cardName)) << hero->cardName;
    ASSERT_NO_FATAL_FAILURE(openFirstHero(details::kAwakenEntry, details::kAwaken, details::kAwakenGrid));
    auto heroOf = [&](const char* holder) {
      return driver.Find(holder)->GetChild(0)->GetComponent<CharacterIconScript>()->characterCardInstance.get();
    };
    const CharacterCardInstance* shown = heroOf(details::kAwakenHero);
    const CharacterCardInstance* material = heroOf(details::kAwakenGrid);
    ASSERT_TRUE(shown && material && shown != material);
    ASSERT_EQ(std::tie(material->cardName, material->stars, material->level),
              std::tie(shown->cardName, shown->stars, shown->level));
    ExpectNoFaults("the Awaken popup with a copy of the hero as its material");

    p->newStuffInHeroAlbum = true;
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
    driver.Wait(0.5);
    if (driver.IsVisible(lobby_paths::kLoginCalendarPopup)) {
      ASSERT_TRUE(driver.Click(std::string(lobby_paths::kLoginCalendarPopup) + "/Panel/Close"));
    }
    const engine::Outcome opened = driver.Click(lobby_paths::kSideMenuToggle);
    ASSERT_TRUE(opened) << opened.error;
    driver.Wait(0.5);
    ASSERT_TRUE(driver.IsVisible(lobby_paths::kAlbumAlarm));
    ExpectNoFaults("the lobby's side menu with the album's badge");
  });
}

// The save line, at its longest, keeps the rules on the screens that show it: a reason with a long path in it, a
// settings file's note with its longest reason and a long path, which keeps the small size (smaller, the glyphs
// lose their descenders), its path cut so that the rest fits, and a failed save beside a failed delete, each with
// a long path of its own.
TEST_F(SceneLayout, TheSaveProblemLineFitsTheTitleAndTheLobby) {
  Check([](engine::Driver& driver) {
    const std::string folder = "/home/a-player-with-a-long-name/" + std::string(200, 'x');
    testing_support::TempDir saves;
    std::optional<engine::ScopedSettings> longFolder;
    std::optional<SaveSystem::ScopedFileRemover> refuse;
    const std::string savingOff = "Saving is off: ", notSaved = "Your progress is not saved: ";
    struct Problem {
      std::function<void()> cause;
      bool smallSize;
      const std::string& starts;
    } const problems[] = {
        {[&] {
           SaveSystem::TurnSavingOff({.what = SaveSystem::Problem::What::DataFolder,
                                      .path = folder,
                                      .reason = "cannot be opened: Permission denied"});
         },
         false, savingOff},
        {[&] {
           SaveSystem::TurnSavingOff(
               {.what = SaveSystem::Problem::What::SettingsFile,
                .path = folder + "/.config/kestrovane/settings.json",
                .reason =
                    R"(the settings file names the data folder as "KESTROVANE_DATA_DIR"; the setting is "dataFolder")"});
         },
         true, savingOff},
        // The data folder's longest reason of its own: one that ends with a space before its closing slash.
        {[&] {
           SaveSystem::TurnSavingOff(RefusalOfASettingsFile(R"({"dataFolder": "/srv/Saves /"})",
                                                            folder + "/.config/kestrovane/settings.json"));
         },
         true, savingOff},
        // A key the file holds is shown in the note whatever it is: the widest ones it can show, with no place to
        // wrap, are control bytes written out, the widest letter (whose line in the lobby fits a size smaller) and
        // the widest characters.
        {[&] {
           std::string key;
           for (int i = 0; i < 64; ++i) key += "\\u0001";
           SaveSystem::TurnSavingOff(
               RefusalOfASettingsFile(R"({")" + key + R"(": 1})", folder + "/.config/kestrovane/settings.json"));
         },
         true, savingOff},
        {[&] {
           SaveSystem::TurnSavingOff(RefusalOfASettingsFile(R"({")" + std::string(64, 'W') + R"(": 1})",
                                                            folder + "/.config/kestrovane/settings.json"));
         },
         false, savingOff},
        {[&] {
           std::string key;
           for (int i = 0; i < 21; ++i) key += "\xEF\xBC\xB7";  // a full-width W
           SaveSystem::TurnSavingOff(
               RefusalOfASettingsFile(R"({")" + key + R"(": 1})", folder + "/.config/kestrovane/settings.json"));
         },
         true, savingOff},
        // The save fails on the save after a delete that could not remove the previous file: two notes.
        {[&] {
           SaveSystem::TurnSavingOn();
           engine::Settings s = engine::GetSettings();
           s.dataFolder = (saves.path() / std::string(200, 'x')).string();
           longFolder.emplace(s);
           PlayerScript::Instance->gold += 1;
           ASSERT_TRUE(PlayerScript::SavePlayer());
           PlayerScript::Instance->gold += 1;
           ASSERT_TRUE(PlayerScript::SavePlayer());
           refuse.emplace(save_line_cases::RefusingToRemove(SaveSystem::GetPreviousSaveFilePath()));
           ASSERT_FALSE(SaveSystem::DeleteSave());
           save_line_cases::BlockWithAFolder(SaveSystem::GetSaveFilePath());
           ASSERT_FALSE(PlayerScript::SavePlayer());
           ASSERT_TRUE(SaveSystem::CurrentProblems().saving && SaveSystem::CurrentProblems().deletion);
         },
         true, notSaved},
    };
    for (const Problem& problem : problems) {
      ASSERT_NO_FATAL_FAILURE(problem.cause());
      std::vector<std::string> failures;
      int shown = 0;
      for (const app::GalleryShot& shot : app::ListGalleryShots(driver, &failures)) {
        if (!shot.popup.empty() || (shot.scene != title_paths::kScene && shot.scene != lobby_paths::kScene)) continue;
        ASSERT_TRUE(app::ShowGalleryShot(driver, shot)) << shot.Label();
        EXPECT_TRUE(driver.ReadText(title_paths::kSaveStatus).starts_with(problem.starts))
            << shot.Label() << ": " << driver.ReadText(title_paths::kSaveStatus);
        ++shown;
        ExpectNoFaults(shot.Label());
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
      ExpectNoFaults(shot.Label());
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
        ExpectNoFaults(shot.Label());
      }
    }
  });
}

// A player's name is kept as typed, of any length and in any script (testing_support::SampleNames: Korean, Indic
// scripts, Thai, Amharic, Hebrew, Arabic, mixed directions, flags, a family emoji, bidi controls). Wherever it is
// shown (the title's player line, the player info popup, the arena's end of week, and an arena row, where an
// opponent's name stands), and in both name prompts as it is typed, it stays on one line inside its box, every
// character of it is drawn, and it is drawn at kSmallSize or larger (a name too long for that is cut); the title,
// the popup and the field still hold the whole name.
TEST_F(SceneLayout, APlayersNameOfAnyLengthOrScriptStaysInsideEveryBoxThatShowsIt) {
  Check([](engine::Driver& driver) {
    auto expectReadable = [&driver](const std::string& path, const std::string& where) {
      const engine::GameObject* shown = driver.Find(path);
      ASSERT_NE(shown, nullptr) << where;
      const auto* text = shown->GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr) << where;
      EXPECT_GE(text->FittedFontSize(), engine::style::kSmallSize) << where;
    };
    namespace arena = arena_paths;
    std::vector<std::pair<app::GalleryShot, const char*>> prompts;  // each name prompt and its field
    std::vector<std::string> failures;
    for (const app::GalleryShot& shot : app::ListGalleryShots(driver, &failures)) {
      if (shot.popup == "SetPlayerNamePopup") prompts.emplace_back(shot, title_paths::kNameField);
      if (shot.popup == "UsernamePopup") prompts.emplace_back(shot, lobby_paths::kUsernameField);
    }
    ASSERT_EQ(prompts.size(), 2u);
    for (const testing_support::SampleName& n : testing_support::SampleNames()) {
      PlayerScript* player = PlayerScript::Instance.get();
      player->playerName = n.name;
      player->arenaWeekFinished = true;  // the arena opens on the end of the week, which names the player
      player->currentArenaPoints = std::max(player->currentArenaPoints, 1);
      ASSERT_TRUE(PlayerScript::SavePlayer()) << "the title reads the name from the save";
      const std::string as = std::string(": a name of ") + n.what;

      ASSERT_TRUE(driver.Load(title_paths::kScene));
      driver.Wait(0.5);
      EXPECT_EQ(driver.ReadText(title_paths::kPlayerName), "Player: " + n.name);
      ExpectNoFaults("the title's player line" + as);
      expectReadable(title_paths::kPlayerName, "the title's player line" + as);

      ASSERT_TRUE(driver.Load(lobby_paths::kScene));
      driver.Wait(0.5);
      if (driver.IsVisible(lobby_paths::kLoginCalendarPopup)) {
        ASSERT_TRUE(driver.Click(std::string(lobby_paths::kLoginCalendarPopup) + "/Panel/Close"));
      }
      ASSERT_TRUE(driver.Click(lobby_paths::kPlayerInfoButton));
      driver.Wait(0.5);
      ASSERT_TRUE(driver.IsVisible(lobby_paths::kPlayerInfoPopup));
      EXPECT_EQ(driver.ReadText(lobby_paths::kPlayerInfoName), n.name);
      ExpectNoFaults("the player info popup" + as);
      expectReadable(lobby_paths::kPlayerInfoName, "the player info popup" + as);

      ASSERT_TRUE(driver.Load(arena::kScene));
      driver.Wait(0.5);
      ASSERT_TRUE(driver.IsVisible(arena::kWeekPopup));
      EXPECT_EQ(driver.ReadText(arena::kWeekName), n.name);
      ExpectNoFaults("the arena's end of week" + as);
      expectReadable(arena::kWeekName, "the arena's end of week" + as);
      ASSERT_TRUE(driver.Click(arena::kWeekClose));
      ArenaMenuManager* screen = ArenaMenuManager::Instance.get();
      ASSERT_NE(screen, nullptr);
      screen->ArenaOpponentNameList.assign(100, n.name);
      screen->GenerateOpponents(1);
      driver.Settle();
      EXPECT_EQ(driver.ReadText(arena::OpponentName(1)), n.name);
      ExpectNoFaults("the arena's rows" + as);
      expectReadable(arena::OpponentName(1), "the arena's rows" + as);

      // Both prompts, typed into as the player types.
      for (const auto& [shot, field] : prompts) {
        ASSERT_TRUE(app::ShowGalleryShot(driver, shot)) << shot.Label();
        const engine::Outcome typed = driver.Type(field, n.name);
        ASSERT_TRUE(typed) << shot.Label() << ": " << typed.error;
        EXPECT_EQ(driver.Find(field)->GetComponent<engine::InputField>()->text(), n.name) << shot.Label();
        ExpectNoFaults(shot.Label() + as);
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
      for (const engine::LayoutFault& f : testing_support::FaultsUnder(summon_scene::kLimitedList))
        ADD_FAILURE() << banner << ": " << f.path << ": " << f.fault;
      ASSERT_TRUE(driver.Click(summon_scene::kDetailsButton)) << banner;
      driver.Wait(0.5);
      ASSERT_TRUE(driver.IsVisible(summon_scene::kDetailsPopup)) << banner;
      EXPECT_GT(driver.Find(summon_scene::kDetailsRows)->childCount(), 0u) << banner;
      for (const char* part : {summon_scene::kDetailsPopup, summon_scene::kMiniatures, summon_scene::kRateUpHero})
        for (const engine::LayoutFault& f : testing_support::FaultsUnder(part))
          ADD_FAILURE() << banner << ": " << f.path << ": " << f.fault;
      ASSERT_TRUE(driver.Click(summon_scene::kDetailsClose)) << banner;
    }
  });
}

}  // namespace
#endif
