#pragma once
// One active buff or shield on a combatant. The combatant's list owns it; the buff icon showing it shares it.
#include <memory>
#include <string>
#include <vector>

#include "base/combat_types.h"

class BuffInstance {
 public:
  BuffInstance(BuffName buffName, int buffDuration, int strength);

  BuffName buffName = BuffName::NotBuff;
  int duration = 0;  // remaining ticks
  int strength = 0;  // remaining shield points; 0 for buffs
  std::string description;  // kept with the record; nothing reads it

  // The line the hero stats popup shows for this buff; empty for kinds that change no number shown there.
  std::string GetDescription() const;
  // Whether this buff ticks at the start of the enemy turn on that side: a hero's shields, an enemy's other buffs.
  bool BuffDecreasesAfterEnemyTurn(bool isPlayerCharacter) const;
};

using BuffList = std::vector<std::shared_ptr<BuffInstance>>;
