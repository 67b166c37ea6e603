#pragma once
// The real kestrovane binary run from the outside in a fresh data folder, as a player's shell or a test script
// would: its exit code and output, scripts run headless or offscreen, and an account saved by the game's own
// save code for the run to load.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/player_script.h"
#include "core/title/title_scene_builders.h"
#include "economy/summon/summon_scene.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

namespace binary_testing {

struct Result {
  int code = -1;
  std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class BinaryTest : public ::testing::Test {
 protected:
  // Runs the binary with a fresh data folder; `env` is put before it (e.g. "env -u DISPLAY"). The time
  // server is a closed loopback port and no game server is set, so the game never leaves the machine.
  Result Run(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = "KESTROVANE_DATA_DIR=" + Quoted((dir_ / "data").string()) +
                      " KESTROVANE_TIME_SERVER=127.0.0.1:9 KESTROVANE_GAME_SERVER= " + env + " " +
                      Quoted(KESTROVANE_BINARY);
    for (const auto& a : args) cmd += " " + Quoted(a);
    cmd += " >" + Quoted((dir_ / "out.txt").string()) + " 2>" + Quoted((dir_ / "err.txt").string()) + " </dev/null";
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir_ / "out.txt");
    r.err = ReadFile(dir_ / "err.txt");
    return r;
  }
  Result RunScript(const std::string& script) {
    const auto file = dir_.Write("steps.txt", script);
    return Run({"--headless", "--script", file.string()});
  }
  // The save of an account that finished the tutorial, written by the game's own save code; `change` adjusts the
  // account before it is saved.
  void SaveAccountPastTheTutorial(const std::function<void(PlayerScript&)>& change = nullptr) {
    engine::ScopedSettings scoped(testing_support::ScratchSettings(dir_ / "data"));
    engine::World::Reset();
    auto* player = engine::GameObject::Create("PlayerState")->AddComponent<PlayerScript>();
    PlayerScript::Instance = player;
    player->SetUpNewAccount();
    player->ScuffedWarningAccepted = player->EulaAccepted = true;
    player->playerName = "Ada";
    player->tutorialLevel = 13;
    player->tutorialFinished = true;
    if (change) change(*player);
    ASSERT_TRUE(PlayerScript::SavePlayer());
    PlayerScript::Instance.reset();
    engine::World::Reset();
  }
  // Stamina for a few stages and a party that wins them.
  static void StrongParty(PlayerScript& p) {
    p.stamina = 30;
    for (const auto& hero : p.PartyCards) {
      hero->attack = 800;
      hero->health = 20000;
    }
  }
  Result RunScriptOffscreen(const std::string& script) {
    const auto file = dir_.Write("steps.txt", script);
    return Run({"--offscreen", "--script", file.string()});
  }
  testing_support::TempDir dir_;
};

// The steps that take a new player from the first scene through the title's gates to a name.
inline std::string ThroughTheGates(const std::string& name) {
  namespace t = title_paths;
  return std::string("expect-scene ") + first_scene_paths::kScene + "\n" + "click " + first_scene_paths::kStartButton +
         "\n" + "expect-scene " + t::kScene + "\n" + "click " + t::kStartButton + "\n" + "click " +
         t::kWarningToggle + "\n" + "click " + t::kWarningOk + "\n" + "click " + t::kEulaAccept + "\n" + "type " +
         t::kNameField + " " + name + "\n" + "click " + t::kNameConfirm + "\n" + "expect-text " + t::kPlayerName +
         " Player: " + name + "\n";
}

// Steps that pass a dialogue of n lines in the player at `player`.
inline std::string PassDialogue(const std::string& player, int n) {
  std::string steps;
  for (int i = 0; i < n; ++i) steps += "click " + player + "/TextWindow/Next\n";
  return steps + "wait 0.5\n";
}

// A script of the steps given, one a line; an empty step is left out, so an optional one can stand in place.
inline std::string Lines(std::initializer_list<std::string> steps) {
  std::string script;
  for (const std::string& step : steps)
    if (!step.empty()) script += step.back() == '\n' ? step : step + "\n";
  return script;
}
inline std::string Click(const std::string& path) { return "click " + path; }
inline std::string ExpectScene(const std::string& scene) { return "expect-scene " + scene; }
inline std::string Wait(const char* seconds) { return std::string("wait ") + seconds; }

// Steps through a tutorial chapter scene to its battle: its one node, then the details' start; `check` (a step
// such as check-layout) runs on the chapter and on the details.
inline std::string TutorialChapterSteps(const char* scene, int stage, const char* battle,
                                        const std::string& check = "") {
  return Lines({
      Wait("0.2"),
      ExpectScene(scene),
      check,
      Click(tutorial_paths::Node(stage)),
      check,
      Click(stage_select_paths::kDetailsStart),
      Wait("0.5"),
      ExpectScene(battle),
  });
}

// A new player's whole tutorial from the first scene, on seed 1, to the last lobby with its guide closed; `check`
// runs on each screen where the tutorial's pointer shows and through the first battle. The seed fixes every draw
// of the run: the third battle, fought by auto battle, is lost with it (either end leads on; a script cannot
// choose between the two buttons).
inline std::string TheWholeTutorial(const std::string& check = "") {
  namespace t = tutorial_paths;
  namespace bs = battle_scene;
  const std::string battleDialogue = bs::kDialoguePlayer, lobbyDialogue = kDialoguePlayer;
  return Lines({
      "seed 1",
      ThroughTheGates("Ada"),
      Click(title_paths::kStartButton),
      ExpectScene(tutorial::kLobby0),
      Click(t::kStartProceed),
      Click(t::kGuideClose),
      check,
      Click(t::kPartyButton),
      Wait("0.2"),
      ExpectScene(tutorial::kFormation),
      check,
      Click(t::kReady),
      Wait("0.2"),
      ExpectScene(tutorial::kLobby2),
      Click(t::kGuideClose),
      check,
      Click(t::kBattleButton),
      Wait("0.2"),
      ExpectScene(tutorial::kSelect),
      check,
      Click(stage_select_paths::ChapterButton(1)),
      TutorialChapterSteps(tutorial::kChapter4, 997, tutorial::kBattle5, check),
      // The opening dialogue over the battle, then the first lesson's pointer and its skill 1, the hero's action
      // and the enemy turn after it, then auto battle, which the later battles keep.
      Wait("0.5"),
      check,
      PassDialogue(battleDialogue, 4),
      check,
      Click(bs::kSkill1),
      Wait("0.6"),
      check,
      Click(bs::kAutoStart),
      Wait("30"),
      check,
      Click(bs::kVictoryBack),
      TutorialChapterSteps(tutorial::kChapter6, 998, tutorial::kBattle7, check),
      PassDialogue(battleDialogue, 5),
      Wait("40"),
      Click(bs::kVictoryBack),
      TutorialChapterSteps(tutorial::kChapter8, 999, tutorial::kBattle9, check),
      PassDialogue(battleDialogue, 8),
      // Three seconds into the lost battle, the enemies strike the first hero.
      Wait("3"),
      check,
      Wait("117"),
      check,
      Click(bs::kDefeatBack),
      Wait("0.2"),
      ExpectScene(tutorial::kLobby10),
      Wait("0.5"),
      check,
      PassDialogue(lobbyDialogue, 3),
      Click(t::kGuideClose),
      check,
      Click(t::kSummonButton),
      Wait("0.2"),
      ExpectScene(tutorial::kSummon),
      check,
      Click(summon_scene::kSummonOne),
      Click(summon_scene::kSkip),
      Wait("2.2"),
      check,
      Click(t::kHome),
      Wait("0.2"),
      ExpectScene(tutorial::kLobby12),
      Click(t::kGuideClose),
      check,
  });
}

}  // namespace binary_testing
