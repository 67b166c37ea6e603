#pragma once
// A battle scene built headless with a party and enemies chosen by the test: hero templates are made in code
// (so a skill can hold any value), enemies come from a small asset folder of our own, every crit chance is 0
// unless a test raises it, and the random source is seeded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_info_script.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/enemy_card_instance.h"
#include "core/player_fixture.h"
#include "engine/driver.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "support/temp_dir.h"

namespace battle_testing {

inline Skill MakeSkill(std::string name, SkillType type, SkillTargeting targeting, int strength, int startingCooldown = 0,
                       int cooldown = 0, BuffName buff = BuffName::NotBuff, int duration = 0,
                       CharacterStat stat = CharacterStat::Attack) {
  Skill s(std::move(name), "", strength, startingCooldown, cooldown, stat, buff, duration);
  s.skillType = type;
  s.skillTargeting = targeting;
  return s;
}

// A hero template: an attack, a strong attack (cooldown 2) and an attack on all enemies (cooldown 3).
inline std::shared_ptr<CardCharacter> Template(std::string name, ElementType element = ElementType::None,
                                               CharacterClass cls = CharacterClass::Warrior) {
  auto t = std::make_shared<CardCharacter>();
  t->name = std::move(name);
  t->element = element;
  t->characterClass = cls;
  t->rarity = 3;
  t->startingStars = 3;
  t->Skill1 = MakeSkill("Strike", SkillType::Attack, SkillTargeting::Enemy, 100);
  t->Skill2 = MakeSkill("Heavy Strike", SkillType::Attack, SkillTargeting::Enemy, 200, 0, 2);
  t->Skill3 = MakeSkill("Sweep", SkillType::Attack, SkillTargeting::AllEnemies, 150, 0, 3);
  return t;
}

class BattleTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    engine::World::Reset();
    assets_.Write("EnemyCards/Goblin.json",
                  R"({"stars": 1, "attackPerLevel": 10, "healthPerLevel": 100, "element": "None"})");
    assets_.Write("EnemyCards/FeebleGuy.json", R"({"stars": 1, "attackPerLevel": 1, "healthPerLevel": 10})");
    engine::Resources::SetAssetRoot(assets_.path());
    engine::World::Get().RegisterScene("BattleStoryScene", battle_scene::BuildBattleScene);
    engine::GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
    engine::World::Get().FlushLifecycle();
    carrier = BattleInfoScript::Instance.get();
    ASSERT_NE(carrier, nullptr);
    carrier->stageType = "story";
    carrier->stage = 99;  // a stage without dialogue
    carrier->EnemyCards.clear();
  }
  void TearDown() override {
    engine::World::Reset();
    engine::Resources::SetAssetRoot({});
  }

  // A party hero of the template with the given battle values.
  std::shared_ptr<CharacterCardInstance> Hero(std::shared_ptr<CardCharacter> t, int attack = 100, int health = 1000) {
    auto hero = std::make_shared<CharacterCardInstance>(t);
    hero->attack = attack;
    hero->health = health;
    hero->critChance = 0;
    hero->skillCritChance = 0;
    p().PartyCards.push_back(hero);
    return hero;
  }
  // An enemy of the stage; attack and health 0 take the goblin's per-level values at level 1.
  std::shared_ptr<EnemyCardInstance> Enemy(int attack = 10, int health = 100, std::string name = "Goblin") {
    auto enemy = std::make_shared<EnemyCardInstance>(name, 1, 0, attack, health, 1.0f);
    carrier->EnemyCards.push_back(enemy);
    return enemy;
  }
  // A complex enemy: one fought with a hero template's skills.
  std::shared_ptr<EnemyCardInstance> ComplexEnemy(std::shared_ptr<CardCharacter> t, int attack = 10, int health = 500) {
    auto enemy = Enemy(attack, health);
    enemy->cardTemplate.reset();
    enemy->arenaEnemyCardTemplate = std::move(t);
    return enemy;
  }

  // Builds the scene and lets the combatants finish setting up.
  void Fight() {
    ASSERT_TRUE(d.Load("BattleStoryScene"));
    d.Settle();
    bm = battle_scene::Controller();
    ASSERT_NE(bm, nullptr);
  }

  CharacterIconBattleScript& H(int i) { return *bm->Heroes().at(static_cast<std::size_t>(i)); }
  EnemyIconScript& E(int i) { return *bm->Enemies().at(static_cast<std::size_t>(i)); }
  void Click(const std::string& path) {
    const engine::Outcome o = d.Click(path);
    ASSERT_TRUE(o) << path << ": " << o.error;
  }
  void Kill(BattleIconScript& c) { c.SetCurrentHealth(0); }
  // The paths of the buttons under a popup that the player can see and press.
  std::vector<std::string> PressableButtonsIn(std::string_view popup) const {
    std::vector<std::string> found;
    std::vector<const engine::GameObject*> open{d.Find(popup)};
    while (!open.empty()) {
      const engine::GameObject* g = open.back();
      open.pop_back();
      if (!g) continue;
      if (g->GetComponent<engine::Button>() && d.IsVisible(g->Path()) && d.IsInteractable(g->Path()))
        found.push_back(g->Path());
      for (std::size_t i = 0; i < g->childCount(); ++i) open.push_back(g->GetChild(i));
    }
    return found;
  }
  // The middle of an object across the canvas.
  float CentreX(std::string_view path) const {
    const engine::GameObject* g = d.Find(path);
    if (!g) {
      ADD_FAILURE() << "no " << path;
      return -1;
    }
    const engine::Rect r = g->WorldRect();
    return r.x + r.w / 2;
  }
  // Adds a file to the test's own assets ("InventoryItems/X.json"; "sprites/X.png" gives X a picture, whatever its
  // bytes) and makes the asset index see it.
  void AddAsset(const std::string& file, const std::string& content) {
    assets_.Write(file, content);
    engine::Resources::SetAssetRoot(assets_.path());
  }

  engine::Driver d;
  engine::ScopedRandomSeed seed_{7};
  BattleInfoScript* carrier = nullptr;
  BattleManagerScript* bm = nullptr;

 private:
  testing_support::TempDir assets_;
};

}  // namespace battle_testing
