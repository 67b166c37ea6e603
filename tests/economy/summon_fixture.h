#pragma once
// A player state made the singleton for one summon test, with its missions, saving into a fresh data folder and
// drawing from a seeded generator that tests script.
#include <gtest/gtest.h>

#include <string>

#include "core/player_fixture.h"
#include "core/player_script.h"
#include "economy/mission_script.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace summon_testing {

class SummonFixture : public player_testing::WorldPlayerFixture {
 protected:
  void SetUp() override {
    WorldPlayerFixture::SetUp();
    MissionScript::AddNewDailies();
    MissionScript::AddNewWeeklies();
  }

  // n owned copies of one hero.
  void OwnHeroes(int n, const char* name = "FireKnight") {
    auto hero = engine::Resources::Load<CardCharacter>(std::string("CardCharacters/") + name);
    ASSERT_NE(hero, nullptr);
    for (int i = 0; i < n; ++i) p().CharacterCards.push_back(std::make_shared<CharacterCardInstance>(hero));
  }

  engine::ScopedRandomSeed seed{17};
};

}  // namespace summon_testing
