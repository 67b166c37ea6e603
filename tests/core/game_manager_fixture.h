#pragma once
// The game's own pictures and the game manager that looks them up, for tests of what a screen draws.
#include <gtest/gtest.h>

#include "core/game_manager_script.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace game_manager_testing {

class GameManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetRoot({});
    engine::World::Reset();
    BuildGameManager();
    engine::World::Get().FlushLifecycle();
    ASSERT_TRUE(GameManagerScript::Instance);
  }
  void TearDown() override {
    engine::World::Reset();
    GameManagerScript::Instance.reset();
  }
};

}  // namespace game_manager_testing
