// The real kestrovane binary driven from the outside, as a player's shell or a test script would.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/gallery.h"
#include "app/scenes.h"
#include "base/constants.h"
#include "battle/arena/arena_scene.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/events/events_scene.h"
#include "battle/modes/event_info_class.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "content/monologue.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_data.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/title/title_scene_builders.h"
#include "economy/battle_pass.h"
#include "economy/battle_pass/battle_pass_builder.h"
#include "economy/inbox/inbox_builder.h"
#include "economy/inbox_item.h"
#include "economy/inbox_item.h"
#include "economy/mission_script.h"
#include "economy/missions/missions_builder.h"
#include "economy/notices/notices_builder.h"
#include "economy/shop/shop_scene.h"
#include "economy/shop_item_instance.h"
#include "economy/summon/summon_scene.h"
#include "engine/data_folder_lock.h"
#include "engine/log.h"
#include "engine/net/loopback_peers.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory_item_instance.h"
#include "support/temp_dir.h"
#include "binary_fixture.h"

namespace {

using namespace binary_testing;

// A time server on loopback that answers every query with one date, and the setting that sends the game to it.
class LoopbackTimeServer {
 public:
  // The date is turned into whole NTP seconds, a 32-bit count from the start of 1900, once, as the
  // server is built. Noon on 15 June 2022 gives 3864283200, which still fits. The lambda keeps
  // that number, so the clock stands still: a query made later in the run gets the same second as
  // the first.
  explicit LoopbackTimeServer(engine::DateTime now)
      : server_([seconds = static_cast<std::uint32_t>((now - engine::DateTime::NtpEpoch()).ticks /
                                                      engine::TimeSpan::TicksPerSecond)](
                    const std::vector<std::uint8_t>& request) {
          return std::optional(loopback::NtpServerReply(request, seconds));
        }) {}
  // Handed to Run as its env text. Run puts that text after its own assignments on the shell line,
  // and the later assignment of a variable wins, so this port replaces the closed one.
  std::string Setting() const { return "KESTROVANE_TIME_SERVER=127.0.0.1:" + std::to_string(server_.port()); }
  // Lets a test prove that the game asked this server for the date, and did not get by on some
  // other clock.
  int received() const { return server_.received(); }

 private:
  // The responder lives as long as this object, and Run blocks until the game has exited. A test
  // must therefore keep the object in scope across the call; a temporary used just for its Setting
  // would be gone before the game asks for the time.
  loopback::UdpResponder server_;
};


TEST_F(BinaryTest, VersionAndHelp) {
  // The output is compared whole, so one more line on stdout, a log line for instance, fails it.
  const Result v = Run({"--version"});
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out, std::string("kestrovane ") + KESTROVANE_VERSION + "\n");

  const Result h = Run({"--help"});
  EXPECT_EQ(h.code, 0);
  for (const char* option : {"--headless", "--offscreen", "--frames", "--script", "--version", "expect-text",
                             "load-scene", "screenshot", "check-layout", "--gallery", "--save"})
    EXPECT_NE(h.out.find(option), std::string::npos) << option;
  // Each variable on its line with its key in the settings file beside it.
  for (const auto& var : engine::SettingsVariables()) {
    // The two spaces before the name and the one after it match the name as a whole word in the
    // help's column. Without the last space, a variable whose name begins another's could be found
    // on the wrong line.
    const auto at = h.out.find("  " + std::string(var.name) + " ");
    // Must stop the test here: substr throws when it is given npos as its start.
    ASSERT_NE(at, std::string::npos) << var.name;
    // The second argument is a length, not an end, hence the subtraction. If no newline follows,
    // the length is huge and substr clips it to the end of the text.
    const std::string line = h.out.substr(at, h.out.find('\n', at) - at);
    // A variable that has no key in the settings file must show a dash in that column. The spaces
    // on both sides keep a key from matching inside a longer word.
    EXPECT_NE(line.find(" " + std::string(var.key.empty() ? "-" : var.key) + " "), std::string::npos) << line;
  }
  EXPECT_NE(h.out.find("KESTROVANE_DATA_DIR"), std::string::npos);
}

TEST_F(BinaryTest, HeadlessFramesRunAndCloseLikeAPlayerWould) {
  const Result r = Run({"--headless", "--frames", "10"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The log went to the data folder given in the environment, and the game closed cleanly.
  const std::string log = ReadFile(dir_ / "data/kestrovane.log");
  EXPECT_NE(log.find("game closed"), std::string::npos) << log;
}

TEST_F(BinaryTest, ASecondCopyOnTheSameDataFolderSaysSoAndStops) {
  // This test's process holds the folder, as a copy of the game already running would.
  engine::DataFolderLock running;
  // The lock is held by the test's own process while Run starts the game as another process, so
  // the two meet just as two copies of the game would. If the folder could not be taken here, the
  // rest would prove nothing, hence the assert.
  ASSERT_EQ(running.Take(dir_ / "data", nullptr), engine::DataFolderLock::Status::Held);
  const Result second = Run({"--headless", "--frames", "10"});
  // 3 is kept apart from the other failures these tests expect: 2 for a refused command line and 1
  // for a script step that failed.
  EXPECT_EQ(second.code, 3);
  EXPECT_NE(second.err.find("Kestrovane is already running with the data folder " + (dir_ / "data").string()),
            std::string::npos)
      << second.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/kestrovane.log"));  // it touched nothing

  // The same command on the same folder must now succeed, which shows that the held lock alone
  // caused the refusal.
  running.Release();
  EXPECT_EQ(Run({"--headless", "--frames", "10"}).code, 0);
}

TEST_F(BinaryTest, TheStartRemovesTheTemporarySavesThatAKilledCopyLeft) {
  // The game has not run yet, so the folder does not exist, and an ofstream creates a file but not
  // the folder it goes in. Each stream below is a temporary that closes at the end of its
  // statement, so both files are on disk before the game starts.
  std::filesystem::create_directories(dir_ / "data");
  for (const char* name : {"brovinta.pelgo.tmp-4194999-1", "brovinta.pelgo.previous.tmp-4194999-2"})
    std::ofstream(dir_ / "data" / name) << "half a save";
  EXPECT_EQ(Run({"--headless", "--frames", "1"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/brovinta.pelgo.tmp-4194999-1"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/brovinta.pelgo.previous.tmp-4194999-2"));
}

TEST_F(BinaryTest, ADataFolderThatIsAFileIsSaidOnceAndTheGameRuns) {
  // A plain file stands where the data folder should be, so no folder can be made at that path.
  // The title's message later in the test quotes the system's reason, Not a directory.
  std::ofstream(dir_ / "data") << "not a folder";
  const Result r = Run({"--headless", "--frames", "10"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string line = "kestrovane: the data folder " + (dir_ / "data").string();
  const auto first = r.err.find(line);
  ASSERT_NE(first, std::string::npos) << r.err;
  // The search starts one character past the first hit, so finding the text again means that the
  // line was printed twice.
  EXPECT_EQ(r.err.find(line, first + 1), std::string::npos) << r.err;

  // The run keeps its word: the title says saving is off and why, and nothing is written.
  const Result title = RunScript(std::string("click ") + first_scene_paths::kStartButton + "\nexpect-scene " +
                                 title_paths::kScene + "\nwait 0.1\ndump\n");
  EXPECT_EQ(title.code, 0) << title.err;
  EXPECT_NE(title.out.find("Saving is off: the data folder cannot be made: Not a directory (" + (dir_ / "data").string() + ")."),
            std::string::npos)
      << title.out;
  // The exact old content must still be there: a run that replaced the file with a folder, or
  // wrote into it, would change what is read back.
  EXPECT_EQ(ReadFile(dir_ / "data"), "not a folder");
}

TEST_F(BinaryTest, AnUnusableDataFolderOfAHugePathIsSaidOnALineCutLikeTheLogs) {
  // The name is far over the 255 bytes that a Linux file system usually allows, yet short enough
  // to start the game at all: std::system passes the whole command to the shell as one argument,
  // and Linux commonly limits a single argument to 128 KiB.
  const std::string folder = (dir_ / std::string(100000, 'd')).string();  // a name too long for the system
  // This second KESTROVANE_DATA_DIR follows the one that Run writes itself, and the later one
  // wins. The error text is cut to 1000 characters in the messages so that a failure stays
  // readable.
  const Result r = Run({"--headless", "--frames", "1"}, "KESTROVANE_DATA_DIR=" + Quoted(folder));
  EXPECT_EQ(r.code, 0) << r.err.substr(0, 1000);
  const auto start = r.err.find("kestrovane: the data folder " + folder.substr(0, 100));
  ASSERT_NE(start, std::string::npos) << r.err.substr(0, 1000);
  // Taken from the start of the line, so that the position found in it next is the number of bytes
  // kept before the cut.
  const std::string line = r.err.substr(start, r.err.find('\n', start) - start);
  const auto cut = line.find(" [cut: ");
  // The note must begin exactly at the limit: the kept part fills the allowed length and the note
  // comes on top of it.
  EXPECT_EQ(cut, engine::kMaxLogLineBytes) << line.substr(0, 100) << "..." << line.substr(line.size() - 100);
  EXPECT_TRUE(line.ends_with(" bytes in all]")) << line.substr(line.size() - 100);
  // The next line does arithmetic with cut, so a missing note has to end the test first.
  ASSERT_NE(cut, std::string::npos);
  // The note's opening is 7 characters long, so the number starts at cut + 7, and stoul stops at
  // the first character that is not a digit. The total must be greater than the folder's own
  // length because the line also holds the words before the folder.
  EXPECT_GT(std::stoul(line.substr(cut + 7)), folder.size());
}

// A folder's name may hold any byte. Written raw, a newline would split a line of stderr or of the log, and an ESC
// sequence would colour the terminal: each reaches both as \xNN, in a folder the game uses (the log's "Save file
// not found") and in one it cannot (stderr's own line).
TEST_F(BinaryTest, ControlBytesInTheDataFolderReachStderrAndTheLogWrittenOut) {
  // Inside the name: a control byte at either end refuses the folder.
  const std::string name = "bad\nname\x1B[31m\x07" "end", shown = "bad\\x0Aname\\x1B[31m\\x07end";
  // True if the text holds the name unescaped, or one of its control bytes alone. ESC and BEL can
  // be searched for by themselves, but a bare newline ends each ordinary line, so the broken name
  // is recognised by the newline straight after "bad".
  const auto rawIn = [&](const std::string& text) {
    return text.find(name) != std::string::npos || text.find('\x1B') != std::string::npos ||
           text.find('\x07') != std::string::npos || text.find("bad\n") != std::string::npos;
  };
  // The name above is spelt as two adjoining literals for a reason: a hex escape takes as many hex
  // digits as follow, so in one literal the e of "end" would join the 07 and make a different
  // character.
  const std::filesystem::path folder = dir_ / name;
  // Inside the single quotes that Quoted adds, the shell keeps a newline and an ESC as they are,
  // so the game receives the very bytes of the name.
  const std::string env = "KESTROVANE_DATA_DIR=" + Quoted(folder.string());
  // The title loads the account: a damaged one there is logged with its path.
  std::filesystem::create_directories(folder);
  // Gives the title something to complain about: the complaint carries the full path, and so takes
  // the name through the log in a folder that works.
  std::ofstream(folder / "brovinta.pelgo") << "not a save";
  const auto script = dir_.Write("steps.txt", std::string("click ") + first_scene_paths::kStartButton +
                                                  "\nexpect-scene " + title_paths::kScene + "\n");
  const Result used = Run({"--headless", "--script", script.string()}, env);
  EXPECT_EQ(used.code, 0) << used.err;
  const std::string log = ReadFile(folder / "kestrovane.log");
  // The path as it should be printed, with the escapes as plain characters. A backslash is an
  // ordinary character in a Linux path, so joining with / leaves it alone.
  const std::string damaged = "Save file " + (dir_ / shown / "brovinta.pelgo").string() + " is damaged";
  EXPECT_NE(log.find(damaged), std::string::npos) << log;
  EXPECT_NE(used.err.find(damaged), std::string::npos) << used.err;
  EXPECT_FALSE(rawIn(log)) << log;
  EXPECT_FALSE(rawIn(used.err)) << used.err;

  // The same name is used again, now for a file, so that it passes through the refusal of the
  // folder too. The folder has to go first, or the stream could not create a file there.
  std::filesystem::remove_all(folder);
  std::ofstream(folder) << "not a folder";
  const Result unusable = Run({"--headless", "--frames", "1"}, env);
  EXPECT_EQ(unusable.code, 0) << unusable.err;
  EXPECT_NE(unusable.err.find("kestrovane: the data folder " + (dir_ / shown).string()), std::string::npos)
      << unusable.err;
  EXPECT_FALSE(rawIn(unusable.err)) << unusable.err;
}

// No save is no fault: a first start, and the title's Delete data that makes a new account, log no error.
TEST_F(BinaryTest, AFirstStartAndADeleteLogNoError) {
  namespace t = title_paths;
  // One run covers both cases: the gates up to the new name, then the warning opened again, from
  // which the data is deleted. The final steps wait for the title to come back, so that anything
  // logged while the new account is made falls inside the run.
  const Result r = RunScript(Lines({Click(first_scene_paths::kStartButton), ExpectScene(t::kScene),
                                    Click(t::kStartButton), Click(t::kWarningToggle), Click(t::kWarningOk),
                                    Click(t::kEulaAccept), std::string("type ") + t::kNameField + " Ada",
                                    Click(t::kNameConfirm), Click(t::kWarningButton), Click(t::kWarningOk),
                                    Click(t::kDeleteDataButton), Click(t::kDeleteToggle), Click(t::kDeleteOk),
                                    Wait("0.5"), ExpectScene(t::kScene)}));
  EXPECT_EQ(r.code, 0) << r.err;
  // The brackets and spaces match the level tag of a log line, so the word "error" inside a
  // message does not count.
  EXPECT_EQ(r.err.find(" [error] "), std::string::npos) << r.err;
}

TEST_F(BinaryTest, PassingScriptOperatesTheFirstScene) {
  using first_scene_paths::kStartButton, first_scene_paths::kTitle;
  // The comment line and the blank line are part of the test: the script must pass over both
  // without taking them for steps. The dump at the end prints the scene's object paths to stdout,
  // where the checks look for them.
  const Result r = RunScript(std::string("# the first scene\n") +
                             "expect-scene " + first_scene_paths::kScene + "\n"
                             "\n"
                             "expect-text " + kTitle + " Kestrovane\n"
                             "wait 0.5\n"
                             "dump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(kTitle), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(kStartButton), std::string::npos) << r.out;
}

TEST_F(BinaryTest, FailingStepsStopTheScriptAndSayWhichAndWhy) {
  const std::string title = first_scene_paths::kTitle, start = first_scene_paths::kStartButton;
  const std::string scene = first_scene_paths::kScene;
  struct Case {
    std::string script;
    std::string message;
  };
  // Each script ends with a dump that must not be reached. The first one fails on its second line,
  // which shows that the number in the message is the line's place in the script and not a
  // constant.
  const Case cases[] = {
      // Canvas/Start is not in the scene.
      {"expect-scene " + scene + "\nclick Canvas/Start\ndump\n", "line 2: click Canvas/Start: no such object"},
      {"expect-text " + title + " Welcome\ndump\n", "line 1: expect-text " + title + " Welcome"},
      {"expect-scene LobbyScene\ndump\n", "line 1: expect-scene LobbyScene"},
      {"jump " + start + "\ndump\n", "line 1: jump " + start + ": unknown step"},
      {"screenshot shot.png\ndump\n", "line 1: screenshot shot.png: a headless run draws nothing"},
      {"load-scene Nowhere\ndump\n", "line 1: load-scene Nowhere: no scene named \"Nowhere\"; known scenes: "},
  };
  for (const Case& c : cases) {
    const Result r = RunScript(c.script);
    EXPECT_NE(r.code, 0) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << r.err;
    // The dump would print the title's path to stdout, so its absence shows that the script
    // stopped at the failing step. The error text goes to stderr and cannot disturb this.
    EXPECT_EQ(r.out.find(title), std::string::npos) << "the dump after the failing step did not run";
  }
  // The failed expectation says what is there instead.
  const Result r = RunScript("expect-text " + title + " Welcome\n");
  EXPECT_NE(r.err.find("Kestrovane"), std::string::npos) << r.err;
}

TEST_F(BinaryTest, ANewPlayerPassesTheTitleAndIsSentToTheFirstTutorialScene) {
  // Both runs of this test share one data folder, since dir_ lives as long as the test. The second
  // run therefore starts from the save that the first one left, and must find the name without
  // typing it.
  const Result r = RunScript(ThroughTheGates("Ada") + "click " + title_paths::kStartButton +
                             "\nexpect-scene " + tutorial::kLobby0 + "\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/brovinta.pelgo"));
  // The next start needs no gates: the saved account goes straight to its tutorial scene.
  const Result again = RunScript(std::string("click ") + first_scene_paths::kStartButton + "\nexpect-text " +
                                 title_paths::kPlayerName + " Player: Ada\nclick " + title_paths::kStartButton +
                                 "\nexpect-scene " + tutorial::kLobby0 + "\n");
  EXPECT_EQ(again.code, 0) << again.err;
}

// The save in the data folder, read back by the game's own code.
std::shared_ptr<PlayerData> ReadSave(const std::filesystem::path& dataFolder) {
  // Starts from the settings in force and changes just the folder, so the loader looks at the save
  // that the game wrote. The result can be null, so the tests assert it before they read a field.
  engine::Settings s = engine::GetSettings();
  s.dataFolder = dataFolder.string();
  engine::ScopedSettings scoped(s);
  return SaveSystem::LoadPlayer().data;
}


TEST_F(BinaryTest, ANewPlayerPlaysTheWholeTutorialAndBuildsTheFirstParty) {
  // The game's scenes are registered in the test's own process as well, so that it can ask which
  // scenes exist without starting the binary.
  app::RegisterGameScenes();
  const bool formationExists = engine::World::Get().HasScene(Constants::FormationScene);
  // The last click is meant for the party screen. Where no such scene is registered, the press
  // must leave the player in the tutorial's last lobby, and the script expects that instead.
  const std::string script =
      TheWholeTutorial() +
      Lines({Click(tutorial_paths::kPartyButton), Wait("0.2"),
             ExpectScene(formationExists ? Constants::FormationScene : tutorial::kLobby12)});
  const Result r = RunScript(script);
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  const auto saved = ReadSave(dir_ / "data");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->tutorialFinished);
  EXPECT_EQ(saved->tutorialLevel, 13);
  // The list is optional in the save, so both an absent and an empty one mean that no story party
  // has been chosen yet.
  EXPECT_TRUE(!saved->storyPartyCards || saved->storyPartyCards->empty());
  ASSERT_TRUE(saved->characterCards);
  EXPECT_EQ(saved->characterCards->size(), 2u + 1u) << "the new account's two heroes and the first summon";
  // An account that skips the tutorial keeps 150 gems, as the next test shows; this one has been
  // through the tutorial's summon and has none left.
  EXPECT_EQ(saved->diamonds, 0);
  ASSERT_TRUE(saved->inboxItemList);
  ASSERT_EQ(saved->inboxItemList->size(), 1u);
  EXPECT_EQ(saved->inboxItemList->front()->itemName, "Tutorial Finished");
  EXPECT_EQ(saved->inboxItemList->front()->count, 1500);
  // Three battles started (6 each) and two won (6 more each), from the new account's 105; at most one point
  // regenerates during the run.
  EXPECT_GE(saved->stamina, 105 - 5 * 6);
  // Worked out, 3 x 6 for the starts and 2 x 6 for the wins make 30, so the save must hold 75, or
  // 76 if a point came back in the meantime.
  EXPECT_LE(saved->stamina, 105 - 5 * 6 + 1);
}

TEST_F(BinaryTest, ANewPlayerCanSkipTheTutorialFromTheFirstLobby) {
  namespace t = tutorial_paths;
  // The skip is offered by the first lobby's guide, so the script has to press the start button
  // there before the guide's own skip.
  const Result r = RunScript(ThroughTheGates("Ada") + "click " + title_paths::kStartButton + "\nexpect-scene " +
                             tutorial::kLobby0 + "\nclick " + t::kStartProceed + "\nclick " + t::kGuideSkip +
                             "\nwait 0.2\nexpect-scene " + lobby_paths::kScene + "\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto saved = ReadSave(dir_ / "data");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->tutorialFinished);
  // A finished tutorial leaves its reward in the inbox; a skipped one must leave nothing there.
  EXPECT_TRUE(!saved->inboxItemList || saved->inboxItemList->empty());
  EXPECT_EQ(saved->diamonds, 150);
  // The next start goes straight to the lobby.
  const Result again = RunScript(std::string("click ") + first_scene_paths::kStartButton + "\nclick " +
                                 title_paths::kStartButton + "\nexpect-scene " + lobby_paths::kScene + "\n");
  EXPECT_EQ(again.code, 0) << again.err;
}

TEST_F(BinaryTest, AnAccountPastTheTutorialReachesTheLobbyAndItsMenu) {
  SaveAccountPastTheTutorial();
  // Needed for the HasScene calls below, which ask the test's process and not the binary. The two
  // agree because both use the game's own list of scenes.
  app::RegisterGameScenes();
  std::string script = std::string("click ") + first_scene_paths::kStartButton + "\nclick " +
                       title_paths::kStartButton + "\nexpect-scene " + lobby_paths::kScene + "\n" +
                       "expect-text " + lobby_paths::kCanvas + "/" + resource_bar_paths::kGems + " 150\n";
  // Each menu button reaches its scene once that scene exists; until then the lobby stays.
  const std::pair<const char*, const char*> buttons[] = {
      {menu_paths::kHeroes, "HeroesScene"},   {menu_paths::kSummon, "SummonScene"},
      {menu_paths::kShop, "StoreScene"},      {menu_paths::kParty, "FormationScene"},
      {menu_paths::kBattle, "SelectBattleTypeScene"}, {menu_paths::kInventory, "InventoryScene"},
      {menu_paths::kHome, lobby_paths::kScene}};
  for (const auto& [button, scene] : buttons) {
    // The script is built from the answer, so the test holds both before and after a scene is
    // added: a button without its scene must leave the player in the lobby.
    const bool exists = engine::World::Get().HasScene(scene);
    script += std::string("click ") + button + "\nwait 0.5\nexpect-scene " + (exists ? scene : lobby_paths::kScene) +
              "\n";
    // The shop opens offline with its popup, whose veil takes every press (the menu too) until it is closed.
    if (exists && std::string_view(scene) == shop_paths::kScene) script += std::string("click ") + shop_paths::kOfflineClose + "\n";
    // Goes back to the lobby so that the next button is pressed from the same place. When the
    // scene does not exist, the player never left and the step is not needed.
    if (exists) script += std::string("click ") + menu_paths::kHome + "\nwait 0.5\n";
  }
  const Result r = RunScript(script);
  EXPECT_EQ(r.code, 0) << r.err << "\n" << script;
}

TEST_F(BinaryTest, GoldBoughtWithGemsThroughTheShopsPickerIsSaved) {
  SaveAccountPastTheTutorial();
  namespace shop = shop_paths;
  // The account starts with 150 gems. The picker's maximum is 3 packs, which empties the gems and
  // brings 3000 gold, so one pack is 1000 gold for 50 gems. Three of the ten purchases allowed are
  // used, and the tile must read 7/10.
  const std::string script =
      std::string("click ") + first_scene_paths::kStartButton + "\nclick " + title_paths::kStartButton +
      "\nexpect-scene " + lobby_paths::kScene + "\nclick " + menu_paths::kShop + "\nwait 0.5\nexpect-scene " +
      shop::kScene +
      // No time server here: the shop says so and its fixed tabs work.
      "\nclick " + shop::kOfflineClose + "\nclick " + shop::kGemTab + "\nexpect-text " + shop::Tile(1) + "/" +
      shop::kTileName + " Gold\nclick " + shop::Tile(1) + "\nclick " + shop::kPickerMax + "\nexpect-text " +
      shop::kPickerAmount + " 3\nclick " + shop::kPickerConfirm + "\nwait 0.1\nexpect-text " + shop::kCanvas + "/" +
      resource_bar_paths::kGold + " 3000\nexpect-text " + shop::Tile(1) + "/" + shop::kTileLimit + " 7/10\n";
  const Result r = RunScript(script);
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  // The figures on the screen could be right while the save is not, so the same gold and gems are
  // checked again in the file.
  auto saved = ReadSave(dir_ / "data");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->gold, 3000);
  EXPECT_EQ(saved->diamonds, 0);
}

TEST_F(BinaryTest, InJune2022ThePassPaysItsFirstRewardAndAnEventTabSellsForTokens) {
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 15, 12));
  SaveAccountPastTheTutorial([](PlayerScript& player) {
    auto event = std::make_shared<EventInfoClass>("Brask", "June 1, 2022", "June 30, 2022", Currency::EarthCoins,
                                                  std::vector<std::string>{"Brask"}, false, 30);
    // A round balance from which one purchase is easy to follow: the first tile costs 10, so the
    // tab must show 90, and the tile's limit falls from 5 to 4.
    event->eventTokens = 100;
    player.currentlyActiveEventList = {event};
  });
  namespace shop = shop_paths;
  const std::string pass = std::string(lobby_paths::kBattlePassPopup) + "/";
  // With a time server answering, the shop opens without its offline popup, so no step closes one
  // here, unlike in the gold purchase above. The pass popup is closed before the menu is used.
  const std::string script =
      std::string("click ") + first_scene_paths::kStartButton + "\nclick " + title_paths::kStartButton +
      "\nexpect-scene " + lobby_paths::kScene +
      // A new day: the login calendar comes up first.
      "\nclick " + lobby_paths::kLoginCalendarPopup + "/Panel/Close\nclick " + lobby_paths::kBattlePassButton +
      "\nclick " + pass +
      battle_pass_paths::Slot(battle_pass_paths::kFree, 1) + "\nclick " + pass + battle_pass_paths::kClose +
      "\nclick " + menu_paths::kShop + "\nwait 0.5\nexpect-scene " + shop::kScene + "\nclick " +
      shop::EventTab("Brask") + "\nexpect-text " + shop::Tile(0) + "/" + shop::kTileCost + " 10\nclick " +
      shop::Tile(0) + "\nclick " + shop::kPickerConfirm + "\nexpect-text " + shop::Tile(0) + "/" +
      shop::kTileLimit + " 4/5\nexpect-text " + shop::EventTab("Brask") + "/" + shop::kEventTabTokens + " 90\n";
  // Calls Run directly because RunScript has no way to pass the time server's setting.
  const Result r = Run({"--headless", "--script", dir_.Write("steps.txt", script).string()},
                       timeServer.Setting());
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  auto saved = ReadSave(dir_ / "data");
  ASSERT_TRUE(saved);
  ASSERT_TRUE(saved->currentlyActiveBattlePass);
  EXPECT_TRUE(saved->currentlyActiveBattlePass->freeRewardTrackItems.at(0)->claimed);
  EXPECT_EQ(saved->gold, 500 + 500) << "the pass's 500 gold and the event shop's 500";
  ASSERT_TRUE(saved->currentlyActiveEventList);
  // The loop looks for the event by name, as the list may hold others. Without this flag, a list
  // that had lost the event would pass with none of the checks made.
  bool found = false;
  for (const auto& event : *saved->currentlyActiveEventList) {
    if (event->name != "Brask") continue;
    found = true;
    EXPECT_EQ(event->eventTokens, 90);
    EXPECT_EQ(event->EventShopItems.size(), 11u);
  }
  EXPECT_TRUE(found);
}

TEST_F(BinaryTest, InJune2022ACompletedDailyMissionIsClaimedFromTheLobby) {
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 15, 12));
  // Filled in by the lambda below through its reference. SaveAccountPastTheTutorial calls the
  // lambda before it returns, so the value is ready when the script is put together.
  int gold = 0;
  SaveAccountPastTheTutorial([&gold](PlayerScript& player) {
    // The day's and the week's missions were handed out this morning: the start-up check renews nothing.
    player.dailyMissionSetDate = player.weeklyMissionSetDate = engine::DateTime(2022, 6, 15, 8);
    player.monthlyRewardsEndDate = engine::DateTime(2022, 7, 1);
    player.dailyMissionList = MissionScript::GetDailyMissions();
    player.weeklyMissionList = MissionScript::GetWeeklyMissions();
    for (auto& m : player.dailyMissionList)
      if (m->missionName == "Gold grind") {
        // Progress and completion are separate fields, so both are set, to give the state of a
        // mission that was really played to its end.
        m->currentAmount = 1;
        m->missionCompleted = true;
      }
    gold = player.gold;
  });
  namespace mp = missions_paths;
  const std::string popup = std::string(lobby_paths::kMissionsPopup) + "/";
  const std::string row = popup + mp::Row("Gold grind") + "/";
  // The mission's name puts a space into the row's path. A click takes the rest of its line as the
  // path, but expect-text has to tell the path from the text after it, so there the path is in
  // quotes.
  const std::string script = std::string("click ") + first_scene_paths::kStartButton + "\nclick " +
                             title_paths::kStartButton + "\nexpect-scene " + lobby_paths::kScene + "\nexpect-text " +
                             lobby_paths::kMissionsButton + "/" + mp::kBadge + " 1\nclick " +
                             lobby_paths::kMissionsButton + "\nwait 0.1\nclick " + row + mp::kRowClaim +
                             "\nwait 0.1\nexpect-text \"" + row + mp::kRowClaimed + "\" Claimed\nexpect-text " +
                             lobby_paths::kCanvas + "/" + resource_bar_paths::kGold + " " + std::to_string(gold + 500) +
                             "\ndump\n";
  const Result r = Run({"--headless", "--script", dir_.Write("steps.txt", script).string()},
                       timeServer.Setting());
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  // The dump holds the rows in view: the claimed row left the top for the bottom, out of view.
  EXPECT_NE(r.out.find("Level up"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Gold grind"), std::string::npos) << r.out;
  auto saved = ReadSave(dir_ / "data");
  ASSERT_TRUE(saved);
  // The reward is measured against the gold that the account had when it was saved, so a change to
  // a new account's starting gold does not break the test.
  EXPECT_EQ(saved->gold, gold + 500);
  ASSERT_TRUE(saved->dailyMissionList);
  // Relies on Gold grind being the sixth entry of the daily list. If the order of the missions
  // changes, this index has to follow, even though claiming still works.
  EXPECT_TRUE(saved->dailyMissionList->at(5)->missionRewardClaimed);
}

TEST_F(BinaryTest, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is a part of the expected line and not the whole of it, so the wording around it
  // may change. Several cases break a rule between two options that are fine by themselves, such
  // as frames and a script in one run.
  const Case cases[] = {
      {{"--frames"}, "--frames needs"},
      {{"--headless", "--frames", "ten"}, "--frames needs"},
      {{"--headless", "--frames", "-3"}, "--frames needs"},
      {{"--bogus"}, "unknown option: --bogus"},
      {{"--headless"}, "--headless needs"},
      {{"--frames", "3"}, "add --headless"},
      {{"--headless", "--frames", "3", "--script", "x"}, "either --frames or --script"},
      {{"--headless", "--script", "/nonexistent/steps.txt"}, "cannot read script /nonexistent/steps.txt"},
      {{"--headless", "--script", "/tmp"}, "cannot read script /tmp: is a folder, not a file"},
      {{"--offscreen"}, "--offscreen needs --frames N or --script FILE"},
      {{"--headless", "--offscreen", "--frames", "1"}, "either --headless or --offscreen"},
      {{"--gallery"}, "--gallery needs a folder"},
      {{"--gallery", "pictures", "--headless", "--frames", "1"}, "--gallery draws every scene itself"},
      {{"--save", "brovinta.pelgo"}, "use it with --gallery DIR"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    // 2 stands for a command line that was refused, apart from the 1 of a run that started and
    // then failed.
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

#ifdef KESTROVANE_HAS_WINDOW
// Width and height from a PNG's header; 0, 0 when it is not one.
std::pair<int, int> PngSize(const std::string& png) {
  // A PNG opens with eight signature bytes, of which the second to fourth spell PNG. The header
  // chunk's length and type take the next eight, so the width starts at byte 16 and the height at
  // byte 20. Twenty-four bytes are needed to read both.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  // Reads four bytes with the highest first, as PNG stores them. A width of 1280 is stored as 0,
  // 0, 5, 0, and 5 x 256 + 0 gives it back.
  auto be = [&](std::size_t at) {
    int v = 0;
    // The cast matters where char is signed: 720 is stored as 0, 0, 2, 208, and the 208 would be
    // read as -48 and give 464.
    for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(png[at + i]);
    return v;
  };
  return {be(16), be(20)};
}

// Splits a text into its lines. From here on in this namespace, the name hides the fixture's
// Lines, which does the reverse and joins steps into a script. The tests that join steps that way
// stand above this point; one added below would have to write binary_testing::Lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // A newline at the very end adds no empty line: "a\nb\n" gives two entries. The gallery test
  // counts on this when it compares the number of lines with the number of files.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// SDL and the libraries under it are loaded when a window opens: a headless run maps none of them, at start or
// later, and an offscreen one maps them when it opens its window. The loader names every library it maps when
// LD_DEBUG asks.
TEST_F(BinaryTest, OnlyARunThatOpensAWindowLoadsTheWindowLibraries) {
  // The loader writes its trace to stderr, which Run captures together with the game's own lines.
  const Result headless = Run({"--headless", "--frames", "2"}, "LD_DEBUG=files");
  EXPECT_EQ(headless.code, 0);
  // A control for the checks that follow. They pass when a name is absent, and would also pass if
  // the loader had printed nothing at all.
  EXPECT_NE(headless.err.find("file=libc.so.6"), std::string::npos) << "the loader said nothing: " << headless.err;
  for (const char* library : {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_image", "libSDL2_mixer", "libX11", "libpulse"})
    EXPECT_EQ(headless.err.find(library), std::string::npos)
        << library << " was loaded by a headless run: is an SDL function the window calls missing from "
        << "src/app/sdl_on_demand.cpp?";

  // Each library is loaded on its first call, the sound library while the game keeps the terminal quiet as it
  // opens the audio device: the loader writes to files of its own (one a process, named by its id).
  const std::filesystem::path trace = dir_ / "loader";
  // With LD_DEBUG_OUTPUT set, the loader adds a dot and the process id to the given path, so the
  // files are found by their beginning, "loader.", and read together.
  const Result offscreen = Run({"--offscreen", "--frames", "2"}, "LD_DEBUG=files LD_DEBUG_OUTPUT=" + trace.string());
  EXPECT_EQ(offscreen.code, 0);
  std::string loaded;
  // rfind with position 0 can match just at the very start, so this is a test for a prefix.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    if (entry.path().filename().string().rfind("loader.", 0) == 0) loaded += ReadFile(entry.path());
  for (const char* library : {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_image", "libSDL2_mixer"})
    EXPECT_NE(loaded.find(std::string("file=") + library), std::string::npos) << library;
}

// A headless run that checks a layout measures with the window's font and reads the pictures, so it loads SDL
// with its font and picture libraries, and still never the sound library nor any of them for a run that does not
// check one.
TEST_F(BinaryTest, AHeadlessRunLoadsTheFontAndPictureLibrariesOnlyToCheckALayout) {
  const auto checks = dir_.Write("checks.txt", "load-scene " + std::string(app::kFirstScene) + "\ncheck-layout\n");
  const auto plays = dir_.Write("plays.txt", "load-scene " + std::string(app::kFirstScene) + "\nwait 0.1\n");
  // The scene is the same in both scripts, and they differ in the check itself. A library that
  // shows up in one trace and not in the other is therefore there because of check-layout.
  const Result checking = Run({"--headless", "--script", checks.string()}, "LD_DEBUG=files");
  EXPECT_EQ(checking.code, 0) << checking.err;
  for (const char* library : {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_image"})
    EXPECT_NE(checking.err.find(std::string("file=") + library), std::string::npos) << library;
  EXPECT_EQ(checking.err.find("libSDL2_mixer"), std::string::npos) << "the sound library is not needed to measure";

  const Result playing = Run({"--headless", "--script", plays.string()}, "LD_DEBUG=files");
  EXPECT_EQ(playing.code, 0);
  EXPECT_EQ(playing.err.find("libSDL2"), std::string::npos) << "a script that checks no layout needs no window library";
}

// check-layout finds the same headless as in the window drawn offscreen: texts measured with the window's font (a
// cost's 28-high box at size 24 fits), the colours behind them read from the pictures (a hero card's name over its
// portrait), and a picked limited banner judged both ways alike.
TEST_F(BinaryTest, CheckLayoutFindsTheSameHeadlessAsDrawnOffscreen) {
  SaveAccountPastTheTutorial();
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 10, 12));
  // Keeps the lines of stderr that do not carry a log tag, which are the findings of check-layout.
  // Log lines are dropped because the two kinds of run need not log the same things.
  auto findings = [](const Result& r) {
    std::vector<std::string> out;
    for (const std::string& line : Lines(r.err))
      if (line.find(" [debug] ") == std::string::npos && line.find(" [error] ") == std::string::npos)
        out.push_back(line);
    return out;
  };
  struct Case {
    const char* screen;
    std::string steps;
  };
  const Case cases[] = {
      {"the heroes", "load-scene " + Constants::HeroesScene + "\n"},
      {"the summon screen", "load-scene " + std::string(summon_scene::kScene) + "\n"},
      {"a picked limited banner", "load-scene " + std::string(summon_scene::kScene) + "\nclick " +
                                      summon_scene::kLimitedList + "/Brask\nwait 0.3\n"},
      {"the shop", "load-scene " + std::string(shop_paths::kScene) + "\n"},
  };
  for (const Case& c : cases) {
    const auto file = dir_.Write("check.txt", c.steps + "wait 0.5\ncheck-layout\n");
    // Both runs use the same script, data folder and server, so the way of drawing is the
    // difference under test.
    const Result headless = Run({"--headless", "--script", file.string()}, timeServer.Setting());
    const Result offscreen = Run({"--offscreen", "--script", file.string()}, timeServer.Setting());
    // The codes are compared with each other and not with 0: the subject here is whether both
    // kinds of run agree, not whether the layout has findings.
    EXPECT_EQ(headless.code, offscreen.code) << c.screen << "\n" << headless.err << "\n" << offscreen.err;
    EXPECT_EQ(findings(headless), findings(offscreen)) << c.screen;
    // Two runs could also agree by leaving out the same text, so the headless one must not report
    // anything as not judged.
    EXPECT_EQ(headless.out.find("not judged"), std::string::npos) << c.screen << ": " << headless.out;
  }
}

TEST_F(BinaryTest, OffscreenScriptsDrawTheCanvasToPictures) {
  // Nothing in the test creates the shots folder, so the run has to make it before it can write
  // the picture.
  const auto shot = dir_ / "shots/first.png";
  const auto file = dir_.Write("steps.txt", "load-scene " + std::string(app::kFirstScene) + "\nscreenshot " +
                                                shot.string() + "\nwait 0.1\n");
  // The sound library is asked for a real device: on a machine without one, only the game's own line shows.
  const Result r = Run({"--offscreen", "--script", file.string()}, "SDL_AUDIODRIVER=alsa");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(PngSize(ReadFile(shot)), std::make_pair(1280, 720));
  // The audio libraries may write complaints of their own to stderr when no device answers. A line
  // without the log's tag would be one of those, so the whole output is held to the tagged form.
  for (const std::string& line : Lines(r.err))
    EXPECT_TRUE(line.find(" [debug] ") != std::string::npos || line.find(" [error] ") != std::string::npos)
        << "not a line of the game's log: " << line;

  // The /proc file system accepts no new folders or files, not even from root, so the failure does
  // not depend on who runs the test.
  const Result unwritable = RunScriptOffscreen("screenshot /proc/none/x.png\n");
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("line 1: screenshot /proc/none/x.png: cannot write /proc/none/x.png"),
            std::string::npos)
      << unwritable.err;
}

TEST_F(BinaryTest, GalleryDrawsEveryPictureTheSameTwice) {
  // Two separate processes write to two folders, so anything that varies from run to run, such as
  // the clock or an unseeded draw, would show as a difference between the pictures.
  const Result one = Run({"--gallery", (dir_ / "one").string()});
  const Result two = Run({"--gallery", (dir_ / "two").string()});
  ASSERT_EQ(one.code, 0) << one.err;
  ASSERT_EQ(two.code, 0) << two.err;
  const std::vector<std::string> listed = Lines(one.out);
  EXPECT_NE(std::find(listed.begin(), listed.end(), (dir_ / "one" / (std::string(app::kFirstScene) + ".png")).string()),
            listed.end())
      << one.out;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / "one")) {
    ++files;
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(PngSize(ReadFile(entry.path())), std::make_pair(1280, 720)) << name;
    // ReadFile gives an empty string for a file it cannot open, so a picture missing from the
    // second folder fails here as a difference.
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(dir_ / "two" / name)) << name << " differs between two runs";
  }
  // Stdout must hold one path for each file and nothing else: a picture drawn but not listed, or
  // listed but not written, upsets the count.
  EXPECT_EQ(files, listed.size()) << "one line per picture";
  // The scenes played on a scratch folder: the player's own data folder got no save.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/brovinta.pelgo"));
}

TEST_F(BinaryTest, GalleryShowsAGivenSaveAndNeverWritesIt) {
  {
    // The block limits the changed settings to the writing of the account. The binary runs after
    // it and learns of the save through its option alone.
    engine::Settings s = engine::GetSettings();
    s.dataFolder = (dir_ / "account").string();
    engine::ScopedSettings scoped(s);
    ASSERT_TRUE(app::WriteGalleryAccount());
  }
  const auto save = dir_ / "account/brovinta.pelgo";
  // Read before the run, so that the comparison afterwards is byte for byte and would notice even
  // a save written again with the same account.
  const std::string before = ReadFile(save);
  const Result r = Run({"--gallery", (dir_ / "pictures").string(), "--save", save.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile(save), before);

  // An account that needs a repair and holds an item no template names: the load says so, the pictures pass.
  {
    engine::Settings s = engine::GetSettings();
    s.dataFolder = (dir_ / "odd").string();
    engine::ScopedSettings scoped(s);
    PlayerScript player;
    // Instance points at a local object here, unlike in the fixture, where the player belongs to
    // the world. It is reset at the end of the block, before the object goes out of scope.
    PlayerScript::Instance = &player;
    player.SetUpNewAccount();
    player.ScuffedWarningAccepted = player.EulaAccepted = true;
    player.playerName = "Ada";
    player.tutorialLevel = 13;
    player.tutorialFinished = true;
    // A level below zero cannot come from play, so the load has something to put right.
    player.level = -4;
    auto unknown = std::make_shared<InventoryItemInstance>();
    unknown->itemName = "Relic of a later version";
    player.InventoryItems.push_back(unknown);
    ASSERT_TRUE(PlayerScript::SavePlayer());
    PlayerScript::Instance.reset();
  }
  const Result odd =
      Run({"--gallery", (dir_ / "odd-pictures").string(), "--save", (dir_ / "odd/brovinta.pelgo").string()});
  EXPECT_EQ(odd.code, 0) << odd.err;
  // Both halves count: the load must mention what it met in the account, and none of it may be
  // reported as an error, since that would fail the gallery.
  EXPECT_NE(odd.err.find("account: its load logged "), std::string::npos) << odd.err;
  EXPECT_EQ(odd.err.find("logged an error"), std::string::npos) << odd.err;

  const Result missing = Run({"--gallery", (dir_ / "pictures").string(), "--save", (dir_ / "none").string()});
  // A save that cannot be read is treated like a bad command line, with the same exit code.
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("cannot read save " + (dir_ / "none").string()), std::string::npos) << missing.err;
}

// A sprite without its picture fails the gallery, however early its path was first asked for and logged: the hero
// card's lock (built by every hero list, first while the scenes are listed) and a hero's portrait (which comes
// with the hero's template, first while the account loads).
TEST_F(BinaryTest, GalleryFailsWhenASpritesPictureIsMissing) {
  // The pictures are removed from a copy, and KESTROVANE_ASSETS points the run at it, so the real
  // assets stay as they are for the other tests.
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::copy(engine::Resources::AssetRoot(), assets, std::filesystem::copy_options::recursive);
  const std::vector<std::string> removed{"heroesUI/EarthKnight", "icons/Lock"};
  // remove returns false when there was no such file. The assert therefore catches a sprite that
  // was renamed or moved, before the run is blamed for not missing it.
  for (const std::string& sprite : removed) ASSERT_TRUE(std::filesystem::remove(assets / "sprites" / (sprite + ".png")));
  const Result r = Run({"--gallery", (dir_ / "pictures").string()}, "KESTROVANE_ASSETS=" + Quoted(assets.string()));
  EXPECT_EQ(r.code, 1) << r.err;
  // The colon after the name ends it, so a longer sprite name that begins the same way does not
  // count as a match.
  for (const std::string& sprite : removed)
    EXPECT_NE(r.err.find("no picture for sprite " + sprite + ":"), std::string::npos) << sprite << "\n" << r.err;
}

TEST_F(BinaryTest, NoDisplayGivesOneClearLine) {
  // env comes after Run's assignments on the shell line, so it receives them and passes them on to
  // the game while it takes the three display variables away. SDL_VIDEODRIVER goes too, because it
  // could name a driver that needs no display.
  const Result r = Run({}, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("no display: set DISPLAY or use --headless\n"), std::string::npos) << r.err;
}
#endif

}  // namespace

TEST_F(BinaryTest, FromTheLobbyAPlayerSummonsAHeroOnAJune2022DayWithItsEventBanners) {
  // An account owning no hero yet, so that whatever comes is new to its album.
  SaveAccountPastTheTutorial([](PlayerScript& p) {
    // Both lists have to be emptied: the cards are the heroes owned, and acquiredHeroes is checked
    // at the end as the record of those ever gained. With either left filled, the summoned hero
    // might not be new.
    p.CharacterCards.clear();
    p.acquiredHeroes.clear();
  });
  // The time server answers 2022-06-10 12:00 UTC, when the events of Ysolde and Brask run.
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 10, 12));
  namespace ss = summon_scene;
  // The account's 150 gems pay for exactly one summon, so the gem bar must read 0 afterwards. The
  // purchase is confirmed in a popup first. The summon is then skipped twice, with a wait between
  // the two presses, before the script looks at the bar.
  const std::string script =
      std::string("click ") + first_scene_paths::kStartButton + "\nclick " + title_paths::kStartButton +
      "\nexpect-scene " + lobby_paths::kScene + "\nclick " + lobby_paths::kLoginCalendarPopup +
      "/Panel/Close\nclick " + menu_paths::kSummon + "\nwait 0.5\nexpect-scene " +
      ss::kScene + "\nexpect-text " + ss::kLimitedList + "/Ysolde/Name Ysolde\nexpect-text " + ss::kSummonOneCost +
      " 150\nclick " + ss::kSummonOne + "\nclick " + game_manager_paths::kBuyPopupConfirm + "\nwait 0.2\nclick " +
      ss::kSkip + "\nwait 1.1\nclick " + ss::kSkip + "\nexpect-text Canvas/" + resource_bar_paths::kGems +
      " 0\nclick " + ss::kBack + "\nwait 0.5\nexpect-scene " + lobby_paths::kScene + "\ndump\n";
  const Result r =
      Run({"--headless", "--script", dir_.Write("steps.txt", script).string()},
          timeServer.Setting());
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  // Shows that the date came from this server, since the event banner depends on it.
  EXPECT_GE(timeServer.received(), 1);
  // The new hero raised the album badge, shown on the side-menu toggle.
  EXPECT_NE(r.out.find(lobby_paths::kDropdownAlarm), std::string::npos) << r.out;

  // The save holds the hero and the spent gems.
  engine::Settings s = engine::GetSettings();
  // Loads by hand where the other tests use ReadSave, because that helper returns the data alone,
  // and the error text is wanted here if the load fails.
  s.dataFolder = (dir_ / "data").string();
  engine::ScopedSettings scoped(s);
  const SaveSystem::LoadResult saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved) << saved.error;
  ASSERT_TRUE(saved.data->characterCards.has_value());
  ASSERT_EQ(saved.data->characterCards->size(), 1u);
  EXPECT_EQ(saved.data->diamonds, 0);
  ASSERT_TRUE(saved.data->acquiredHeroes.has_value());
  // The drawn hero is not known in advance, so the record is checked against the name on the card
  // itself. The size check above makes front() valid.
  EXPECT_TRUE(saved.data->acquiredHeroes->contains(saved.data->characterCards->front()->cardName));
}

namespace {

TEST_F(BinaryTest, OnAJune2022DayAnEventStageIsWonFromTheMenuAndOpensTheNext) {
  // The party is made far stronger than a new one, so that auto battle wins whatever the draws
  // are. Just the win is of interest here, not the balance of the fight.
  SaveAccountPastTheTutorial(StrongParty);
  // 2022-06-10 12:00 UTC, when the events of Brask and Ysolde run.
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 10, 12));
  namespace ev = events_paths;
  namespace map = stage_select_paths;
  // The steps are kept one to an entry and joined with newlines below, so the line number in a
  // script's error message is the entry's place in this list, counted from 1.
  const std::vector<std::string> steps = {
      std::string("click ") + first_scene_paths::kStartButton,
      std::string("click ") + title_paths::kStartButton,
      std::string("expect-scene ") + lobby_paths::kScene,
      std::string("click ") + lobby_paths::kLoginCalendarPopup + "/Panel/Close",  // a new day
      std::string("click ") + menu_paths::kEvents,
      "wait 0.5",
      std::string("expect-scene ") + ev::kScene,
      "expect-text " + ev::EventButton("Brask") + "/" + ev::kEventTitle + " Brask Event",
      "click " + ev::EventButton("Brask"),
      "click " + ev::StageRow("Brask", 1),
      std::string("expect-text ") + map::kDetailsTitle + " Brask Event Stage: 1",
      std::string("click ") + map::kDetailsStart,
      "wait 0.5",
      "expect-scene " + Constants::BattleStoryScene,
      std::string("click ") + battle_scene::kAutoStart,
      "wait 240",
      std::string("click ") + battle_scene::kVictoryBack,
      "wait 0.5",
      std::string("expect-scene ") + ev::kScene,
      "expect-text " + ev::StageRow("Brask", 2) + "/" + ev::kRowLabel + " Stage 2",
  };
  std::string script;
  for (const std::string& step : steps) script += step + "\n";
  const Result r = Run({"--headless", "--script", dir_.Write("steps.txt", script).string()},
                       timeServer.Setting());
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  const auto saved = ReadSave(dir_ / "data");
  ASSERT_NE(saved, nullptr);
  ASSERT_TRUE(saved->currentlyActiveEventList.has_value());
  bool found = false;
  for (const auto& event : *saved->currentlyActiveEventList) {
    if (!event || event->name != "Brask") continue;
    found = true;
    // Stars are looked up by stage number, so 1 is the stage just fought. How many were earned
    // depends on the battle, and the test asks for at least one.
    EXPECT_GE(event->eventStars.at(1), 1);
    EXPECT_GT(event->eventTokens, 0) << "the win paid the event's coins";
  }
  EXPECT_TRUE(found);
}

TEST_F(BinaryTest, TheFirstStoryStageIsPlayedFromTheLobbyAndItsStarsAreKept) {
  SaveAccountPastTheTutorial(StrongParty);
  namespace map = stage_select_paths;
  namespace battle = battle_scene;
  std::string script = std::string("click ") + first_scene_paths::kStartButton + "\nclick " +
                       title_paths::kStartButton + "\nexpect-scene " + lobby_paths::kScene + "\nclick " +
                       menu_paths::kBattle + "\nwait 0.5\nexpect-scene " + map::kSelectScene + "\nclick " +
                       map::ChapterButton(1) + "\nwait 0.5\nexpect-scene " + map::kMapScene + "\nexpect-text " +
                       map::kChapterName + " Chapter 1\nclick " + map::StoryNodeButton(1) + "\nexpect-text " +
                       map::kDetailsTitle + " Story Stage: 1\nclick " + map::kDetailsStart +
                       "\nwait 0.5\nexpect-scene " + Constants::BattleStoryScene + "\n";
  // The number of dialogue lines is read from the game's own data, so a longer or shorter opening
  // does not break the script. Each line takes one press, and a stage without an opening would
  // take none.
  const Monologue opening = MonologueDataClass::GetMonologueInStage("story", 1);
  for (std::size_t i = 0; i < opening.dialogueLines.size(); ++i)
    script += std::string("click ") + battle::kDialoguePlayer + "/TextWindow/Next\nwait 0.1\n";
  // Auto battle can be started once the dialogue is out of the way. The long wait leaves the fight
  // time to end before the victory screen's button is pressed.
  script += std::string("click ") + battle::kAutoStart + "\nwait 240\nclick " + battle::kVictoryBack +
            "\nwait 0.5\nexpect-scene " + map::kMapScene + "\n";
  const Result r = RunScript(script);
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  const auto saved = ReadSave(dir_ / "data");
  ASSERT_NE(saved, nullptr);
  // The stage counts as cleared and its stars are stored separately, so both are checked.
  EXPECT_EQ(saved->highestClearedStage, 1);
  ASSERT_TRUE(saved->stageStarsList.has_value());
  EXPECT_GE(saved->stageStarsList->at(1), 1);
}

TEST_F(BinaryTest, InJune2022TheInboxClaimsAllAndTheNoticesBadgeGoesOutOnceEveryNoticeWasRead) {
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 15, 12));
  int gold = 0;
  SaveAccountPastTheTutorial([&gold](PlayerScript& player) {
    // Empties the list of items still to be delivered, so that the inbox starts with the two
    // placed here and the purse is in row 0. The login reward that joins later must come after
    // them for the script's check of that row to hold.
    player.internalInboxToDeliverList.clear();
    // Both items run out in 2099, long after the date that the server gives, so neither can expire
    // before it is claimed.
    player.inboxItemList = {std::make_shared<InboxItem>("Purse", "Gold", 1000, "For you", "January 1, 2099"),
                            std::make_shared<InboxItem>("Rest", "Stamina", 20, "For you", "January 1, 2099")};
    gold = player.gold;
  });
  const std::string inbox = std::string(lobby_paths::kMailboxPopup) + "/";
  const std::string notices = std::string(lobby_paths::kNoticesPopup) + "/";
  // The order matters for the last checks: the notices are opened before the inbox is claimed, so
  // the save made by the claim also holds the marks of what was read.
  const std::string script =
      std::string("click ") + first_scene_paths::kStartButton + "\nclick " + title_paths::kStartButton +
      "\nexpect-scene " + lobby_paths::kScene +
      // A new day: the login calendar comes up first, and its reward joins the inbox.
      "\nclick " + lobby_paths::kLoginCalendarPopup + "/Panel/Close\nclick " + lobby_paths::kNoticesButton +
      "\nclick " + notices + notices_paths::NoticeButton("HappyReleaseDay31052022") + "\nclick " + notices +
      notices_paths::NoticeButton("support04082022") + "\nclick " + notices + notices_paths::kClose +
      "\nclick " + lobby_paths::kInboxButton + "\nexpect-text " + inbox + inbox_paths::Row(0) + "/" +
      inbox_paths::kRowName + " Purse\nclick " + inbox + inbox_paths::kClaimAll + "\nclick " + inbox +
      inbox_paths::kClose + "\ndump\n";
  const Result r = Run({"--headless", "--script", dir_.Write("steps.txt", script).string()},
                       timeServer.Setting());
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  // The dump lists what is on the screen, so the badge's path being absent from it means that the
  // badge is hidden. The inbox's badge is checked in the same way.
  EXPECT_EQ(r.out.find(std::string(lobby_paths::kNoticesButton) + "/" + notices_paths::kBadge), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(std::string(lobby_paths::kInboxButton) + "/" + inbox_paths::kBadge), std::string::npos)
      << r.out;
  auto saved = ReadSave(dir_ / "data");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->gold, gold + 1000);
  ASSERT_TRUE(saved->inboxItemList);
  EXPECT_TRUE(saved->inboxItemList->empty()) << "the login reward was claimed too";
  ASSERT_TRUE(saved->variousBoolDictionary);
  // The script presses just the second and the third of these notices. The first must be marked as
  // read without a press of its own.
  for (const char* seen : {"Button_GemGiveback_07122021", "HappyReleaseDay31052022", "support04082022"})
    EXPECT_TRUE(saved->variousBoolDictionary->count(seen)) << seen << ": saved with the inbox's claim";
}

}  // namespace

namespace {

TEST_F(BinaryTest, AnArenaWinInJune2022RaisesPointsAndTokensAndPostsTheParty) {
  SaveAccountPastTheTutorial([](PlayerScript& p) {
    // The list is indexed by stage number, so 71 entries cover the stages 1 to 70, with entry 0
    // left over.
    p.stageStarsList.assign(71, 0);
    p.stageStarsList[10] = 1;  // opens the arena
    p.highestClearedStage = 10;
    StrongParty(p);
  });
  const LoopbackTimeServer timeServer(engine::DateTime(2022, 6, 15, 12));
  loopback::HttpServer gameServer;
  namespace map = stage_select_paths;
  namespace arena = arena_paths;
  // The opponent's row offers 12, and the win must show up as 12 points and one victory once the
  // player is back in the arena. The wait after the victory button is longer than the others, as
  // the result is also sent to the game server.
  const std::string script =
      std::string("click ") + first_scene_paths::kStartButton + "\nclick " + title_paths::kStartButton +
      "\nexpect-scene " + lobby_paths::kScene + "\nclick " + lobby_paths::kLoginCalendarPopup + "/Panel/Close\nclick " +
      menu_paths::kBattle + "\nwait 0.5\nexpect-scene " + map::kSelectScene + "\nclick " + map::kArenaButton +
      "\nwait 0.5\nexpect-scene " + arena::kScene + "\nexpect-text " + arena::kRank + " Rank: 1000\nexpect-text " +
      arena::OpponentTokens(1) + " 12\nclick " + arena::OpponentFight(1) + "\nexpect-text " + arena::kDetailsTitle +
      " Arena Battle\nclick " + arena::kDetailsStart + "\nwait 0.5\nexpect-scene " + Constants::ArenaBattleScene +
      "\nclick " +
      battle_scene::kAutoStart + "\nwait 240\nclick " + battle_scene::kVictoryBack + "\nwait 1\nexpect-scene " +
      arena::kScene + "\nexpect-text " + arena::kPoints + " Points: 12\nexpect-text " + arena::kVictories +
      " Victories: 1\n";
  // Run sets an empty game server by default. The address given here comes later on the same shell
  // line and replaces it, just as the time server's setting does.
  const Result r = Run({"--headless", "--script", dir_.Write("steps.txt", script).string()},
                       timeServer.Setting() +
                           " KESTROVANE_GAME_SERVER=" + gameServer.base());
  ASSERT_EQ(r.code, 0) << r.err << "\n" << script;
  const auto saved = ReadSave(dir_ / "data");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->currentArenaPoints, 12);
  EXPECT_EQ(saved->arenaTokens, 12);
  EXPECT_EQ(saved->arenaWins, 1);
  EXPECT_EQ(saved->arenaTickets, 9);  // the day's ten, one spent on the way in
  int posts = 0;
  for (const loopback::ReceivedRequest& request : gameServer.Requests()) {
    // The game may send the server other requests as well, so just those to the arena's path are
    // counted.
    if (!request.path.ends_with("/arena")) continue;
    ++posts;
    // Compared as a prefix: the name, the points and the start of the party are fixed, while the
    // rest depends on the heroes. The fields have to be written in this order.
    EXPECT_EQ(request.body.rfind(R"({"PlayerName":"Ada","Points":12,"PartyCharacters":[{"CharacterName":)", 0), 0u)
        << request.body;
  }
  // The count catches a result that was never sent, in which case the loop would have checked
  // nothing, and also one that was sent twice.
  EXPECT_EQ(posts, 1);
}

}  // namespace
