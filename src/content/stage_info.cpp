/*
 * Fills the plain battle records from their constructor arguments, moving strings and row lists
 * into place instead of copying them.
 */
#include "content/stage_info.h"

#include <utility>

#include "engine/log.h"

// Level and stars are neighbouring ints in the arguments, so a swapped pair still compiles. The
// initializers run in field order, which puts stars last.
EnemyInfoClass::EnemyInfoClass(std::string name_, int level_, int stars_, int setAttack_, int setHealth_,
                               float difficulty_)
    : name(std::move(name_)),
      level(level_),
      setAttack(setAttack_),
      setHealth(setHealth_),
      difficulty(difficulty_),
      stars(stars_) {
  // Kept as given: the enemy record falls back to the 3-star column for grades it does not know.
  if (stars > 5) engine::LogDebug("stars higher than 5");
}

RewardInfoClass::RewardInfoClass(std::string name_, int count_, int chance_, std::string secondaryItemName)
    : name(std::move(name_)), count(count_), chance(chance_), secondaryRewardName(std::move(secondaryItemName)) {}

StageInfoClass::StageInfoClass(std::vector<EnemyInfoClass> enemies_, int cardXP_, int playerXP_,
                               std::vector<RewardInfoClass> rewards_)
    : enemies(std::move(enemies_)), cardXP(cardXP_), playerXP(playerXP_), rewards(std::move(rewards_)) {}

