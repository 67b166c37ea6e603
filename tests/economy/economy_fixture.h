#pragma once
// A player-state singleton with a new account for the shop, pass and deals rules: the game's test environment
// (own save folder, clocks in June 2022, seeded random) and helpers to read the save back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/modes/event_info_class.h"
#include "core/game_environment.h"
#include "core/player_data.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "engine/world.h"

class EconomyTest : public ::testing::Test, protected GameTestEnvironment {
 protected:
  PlayerScript* player = nullptr;

  void SetUp() override {
    Begin();
    player = engine::GameObject::Create("PlayerState")->AddComponent<PlayerScript>();
    PlayerScript::Instance = player;
    player->SetUpNewAccount();
  }
  void TearDown() override { End(); }

  // An active event of the name, paid in coins of the currency.
  std::shared_ptr<EventInfoClass> AddActiveEvent(const std::string& name, Currency coin = Currency::EarthCoins,
                                                 std::vector<std::string> rateUp = {}) {
    auto event = std::make_shared<EventInfoClass>(name, "June 1, 2022", "June 30, 2022", coin,
                                                  rateUp.empty() ? std::vector<std::string>{name} : rateUp, false,
                                                  30);
    player->currentlyActiveEventList.push_back(event);
    return event;
  }
  static std::shared_ptr<PlayerData> Saved() {
    auto loaded = SaveSystem::LoadPlayer();
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.data;
  }
};
