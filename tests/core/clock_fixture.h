#pragma once
// A player state for the clock, rollover and account tests: a fresh world, a save folder of its own, no game
// server, a network clock set in 2022 (where the built-in schedule runs), a device clock and a seeded random
// generator. The player object lives in the title scene, whose copy is set up by hand, so nothing runs before
// the test asks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/game_environment.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "support/fuzz_seeds.h"
#include "support/temp_dir.h"

class PlayerStateTest : public ::testing::Test, protected GameTestEnvironment {
 protected:
  PlayerScript* player = nullptr;

  void SetUp() override {
    Begin();
    engine::World::Get().RegisterScene("Starting2Scene", [] {});
    engine::World::Get().RegisterScene("LobbyScene", [] {});
    engine::World::Get().LoadScene("Starting2Scene");
    player = NewPlayerObject();
  }
  void TearDown() override {
    testing_support::KeepSavesForFuzzing(folder.path());
    End();
  }

  // A new copy of the component on its own object in the active scene.
  PlayerScript* NewPlayerObject(const char* name = "PlayerState") {
    auto* go = engine::GameObject::Create(name);
    auto* p = go->AddComponent<PlayerScript>();
    engine::World::Get().FlushLifecycle();
    return p;
  }
  // Makes `player` the singleton without a save file or a network query: a plain new account.
  void MakeNewAccountSingleton() {
    PlayerScript::Instance = player;
    player->SetUpNewAccount();
  }
  // As the start of a first run: the singleton, a new account, saved, checked against network time.
  void StartFirstRun() { player->InitializePlayerScriptInstance(); }

  std::string SavePath() const { return SaveSystem::GetSaveFilePath(); }
  bool SaveExists() const { return std::filesystem::exists(SavePath()); }
};
