#pragma once
// A player state made the singleton for one summon test, with its missions, saving into a fresh data folder and
// drawing from a seeded generator that tests script.
#include <gtest/gtest.h>

#include <memory>

#include "battle/modes/event_info_class.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/summon_pities.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "support/temp_dir.h"

namespace summon_testing {

class SummonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::Settings s = engine::GetSettings();
    s.dataFolder = folder.path().string();
    s.gameServer = "";
    settings = std::make_unique<engine::ScopedSettings>(s);
    player = engine::GameObject::Create("PlayerState")->AddComponent<PlayerScript>();
    PlayerScript::Instance = player;
    MissionScript::AddNewDailies();
    MissionScript::AddNewWeeklies();
  }
  void TearDown() override {
    PlayerScript::Instance.reset();
    engine::World::Reset();
  }

  // n owned copies of one hero.
  void OwnHeroes(int n, const char* name = "FireKnight") {
    auto hero = engine::Resources::Load<CardCharacter>(std::string("CardCharacters/") + name);
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < n; ++i) player->CharacterCards.push_back(std::make_shared<CharacterCardInstance>(hero));
  }

  testing_support::TempDir folder;
  std::unique_ptr<engine::ScopedSettings> settings;
  engine::ScopedRandomSeed seed{17};
  PlayerScript* player = nullptr;
};

}  // namespace summon_testing
