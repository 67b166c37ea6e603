#pragma once
// The game shell for screen tests: the game's test environment, a player-state singleton with a new account on
// a kept object, and a driver to press buttons. Scenes are registered by the test; WithService adds the service
// object (GameManagerScript and its popups) to a scene builder, as every scene of the game carries one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/game_environment.h"
#include "core/game_manager_script.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "support/temp_dir.h"

class ShellTest : public ::testing::Test, protected GameTestEnvironment {
 protected:
  engine::Driver driver;
  PlayerScript* player = nullptr;

  void SetUp() override {
    Begin();
    GameManagerScript::Instance.reset();
  }
  void TearDown() override {
    GameManagerScript::shoppingDataPoster = nullptr;
    End();
    GameManagerScript::Instance.reset();
  }

  static std::function<void()> WithService(std::function<void()> scene = nullptr) {
    return [scene] {
      BuildGameManager();
      if (scene) scene();
    };
  }
  // Registers each name as a scene holding only the service object.
  static void RegisterPlainScenes(std::initializer_list<const char*> names) {
    for (const char* name : names) engine::World::Get().RegisterScene(name, WithService());
  }

  // The player-state singleton as a first run makes it: a new account, saved, kept across scene loads.
  PlayerScript* MakePlayer() {
    auto* go = engine::GameObject::Create("PlayerState");
    player = go->AddComponent<PlayerScript>();
    engine::World::Get().FlushLifecycle();
    return player;
  }
  GameManagerScript& gm() { return *GameManagerScript::Instance; }
  const std::string& scene() const { return engine::World::Get().activeSceneName(); }
  bool Visible(const char* path) const { return driver.IsVisible(path); }
};
