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

#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "core/player_script.h"
#include "core/title/title_scene_builders.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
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
    engine::Settings s = engine::GetSettings();
    s.dataFolder = (dir_ / "data").string();
    s.gameServer = "";
    engine::ScopedSettings scoped(s);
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

// Steps through a tutorial chapter scene to its battle: its one node, then the details' start; `check` (a step
// such as check-layout) runs on the chapter and on the details.
inline std::string TutorialChapterSteps(const char* scene, int stage, const char* battle,
                                        const std::string& check = "") {
  return std::string("wait 0.2\nexpect-scene ") + scene + "\n" + check + "click " + tutorial_paths::Node(stage) +
         "\n" + check + "click " + stage_select_paths::kDetailsStart + "\nwait 0.5\nexpect-scene " + battle + "\n";
}

}  // namespace binary_testing
