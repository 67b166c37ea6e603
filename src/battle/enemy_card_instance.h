#pragma once
// One enemy of the selected battle, made from a stage row: its template (an enemy template, or a hero template
// for a hero fought as an enemy) and its battle attack, health, stars and level. Never saved.
#include <memory>
#include <string>

#include "base/combat_types.h"
#include "battle/enemy_card.h"
#include "engine/resources.h"

class CardCharacter;

class EnemyCardInstance {
 public:
  // Looks up "EnemyCards/" + enemyName, else "CardCharacters/" + enemyName. starsX, setAttack and setHealth of 0
  // take the template's stars and computed stats; health is then multiplied by difficulty (single precision,
  // truncated); attack never is. Neither template: an empty record (HasTemplate false), logged.
  EnemyCardInstance(const std::string& enemyName, int level, int starsX, int setAttack, int setHealth,
                    float difficulty);

  std::shared_ptr<const EnemyCard> cardTemplate;
  std::shared_ptr<const CardCharacter> arenaEnemyCardTemplate;  // only when no enemy template exists
  std::string cardName;
  int stars = 0;
  int attack = 0;
  int health = 0;
  int level = 0;

  int Level() const { return level; }
  int Health() const { return health; }
  ElementType Element() const;

  bool HasTemplate() const { return cardTemplate || arenaEnemyCardTemplate; }
  // A hero fought as an enemy: it uses that hero's skills.
  bool IsComplex() const { return arenaEnemyCardTemplate != nullptr; }
  bool IsAnimal() const { return cardTemplate && cardTemplate->isAnimal; }
  std::shared_ptr<const engine::Sprite> GetArtwork() const;
  // The battle figure's name; empty when there is none.
  std::string GetCharacterPrefab() const;
  // Only enemy templates have passives.
  bool PassivesContain(PassiveSkill passiveSkill) const;
};
