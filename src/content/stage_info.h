#pragma once
// The records every battle is described by: one row per enemy, one row per reward, and the XP a victory pays.
// The stage catalogue and the arena's opponent builder fill them; the battle set-up turns them into battle-time
// enemies and offered rewards. Plain values, never saved.
#include <memory>
#include <string>
#include <vector>

// One enemy of a battle. The constructor's argument order (name, level, stars, attack, health, difficulty)
// differs from the field order on purpose: every catalogue row is written in the constructor's order.
class EnemyInfoClass {
 public:
  EnemyInfoClass(std::string name, int level, int stars, int setAttack, int setHealth, float difficulty);

  std::string name;  // "EnemyCards/" + name, else the hero template "CardCharacters/" + name
  int level = 0;
  int setAttack = 0;   // 0: computed from the template and level
  int setHealth = 0;   // 0: computed; either way multiplied by difficulty
  float difficulty = 1.0f;  // health multiplier only
  int stars = 0;            // 0: the template's own grade

  bool operator==(const EnemyInfoClass&) const = default;
};

// One reward of a battle.
class RewardInfoClass {
 public:
  RewardInfoClass(std::string name, int count, int chance, std::string secondaryItemName);

  std::string name;                 // reward or consumable key, or "EventToken"
  int count = 0;
  int chance = 100;                 // whole percent; 100 is granted without a roll
  std::string secondaryRewardName;  // the hero of a "HeroStarShard" reward, else ""

  bool operator==(const RewardInfoClass&) const = default;
};

// One battle: enemy rows in slot order, reward rows in display and roll order, and the XP of a victory.
class StageInfoClass {
 public:
  StageInfoClass(std::vector<EnemyInfoClass> enemies, int cardXP, int playerXP, std::vector<RewardInfoClass> rewards);

  std::vector<EnemyInfoClass> enemies;
  int cardXP = 0;
  int playerXP = 0;
  std::vector<RewardInfoClass> rewards;

  bool operator==(const StageInfoClass&) const = default;
};

// Catalogue results: a lookup that has no battle for its key gives null. Every lookup makes a new object.
using StageInfoPtr = std::shared_ptr<StageInfoClass>;

