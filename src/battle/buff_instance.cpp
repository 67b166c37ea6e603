/*
 * Describes a buff in words and decides on which side's turn it ticks.
 */
#include "battle/buff_instance.h"

BuffInstance::BuffInstance(BuffName buffName, int buffDuration, int strength)
    : buffName(buffName), duration(buffDuration), strength(strength) {}

std::string BuffInstance::GetDescription() const {
  switch (buffName) {
    case BuffName::Attack: return "Increases Attack by 25%\n";
    case BuffName::GreaterAttack: return "Increases Attack by 50%\n";
    case BuffName::UltimateAttack: return "Increases Attack by 75%\n";
    case BuffName::Shield: return "Adds shield with strength of " + std::to_string(strength) + "\n";
    default: return "";
  }
}

bool BuffInstance::BuffDecreasesAfterEnemyTurn(bool isPlayerCharacter) const {
  // Comparing the two flags covers four cases: a hero's shield and an enemy's other buffs give
  // true, a hero's other buffs and an enemy's shield give false.
  return (buffName == BuffName::Shield) == isPlayerCharacter;
}
