#include "battle/enemy_card_instance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/saturating.h"
#include "engine/log.h"
#include "heroes/card_character.h"

namespace {

// The enemy template's per-level value for a star grade: the 4- or 5-star column when it is set, else the base.
int PerLevel(int stars, int base, int fourStar, int fiveStar) {
  if (stars == 4 && fourStar != 0) return fourStar;
  if (stars == 5 && fiveStar != 0) return fiveStar;
  return base;
}

// The hero template's gain over 100 levels for a star grade; grades other than 4 and 5 use the 3-star column.
int HeroColumn(int stars, int threeStar, int fourStar, int fiveStar) {
  if (stars == 4) return fourStar;
  if (stars == 5) return fiveStar;
  return threeStar;
}

// The stats stop at the ends of the int range: templates and rows may hold values whose products pass it, and a
// wrapped sum would build the enemy dead, or give it an attack that heals.
int TimesLevel(int perLevel, int level) { return saturating::Clamp(std::int64_t{perLevel} * level); }
int StartingPlusGain(int starting, int level, int gainOver100Levels) {
  return saturating::Clamp(starting + std::int64_t{level} * gainOver100Levels / 100);
}

}  // namespace

EnemyCardInstance::EnemyCardInstance(const std::string& enemyName, int level_, int starsX, int setAttack,
                                     int setHealth, float difficulty) {
  cardTemplate = engine::Resources::Load<EnemyCard>("EnemyCards/" + enemyName);
  if (!cardTemplate) arenaEnemyCardTemplate = engine::Resources::Load<CardCharacter>("CardCharacters/" + enemyName);
  if (!HasTemplate()) {
    engine::LogDebug("Error couldnt get enemy");
    return;
  }
  cardName = enemyName;
  attack = setAttack;
  level = level_;

  if (starsX != 0)
    stars = starsX;
  else
    stars = cardTemplate ? cardTemplate->stars : arenaEnemyCardTemplate->startingStars;

  if (attack == 0) {
    if (cardTemplate) {
      const EnemyCard& t = *cardTemplate;
      attack = TimesLevel(PerLevel(stars, t.attackPerLevel, t.attackPerLevel4Star, t.attackPerLevel5Star), level);
    } else {
      const CardCharacter& t = *arenaEnemyCardTemplate;
      attack = StartingPlusGain(
          t.attackStarting, level,
          HeroColumn(stars, t.scalingAttack3starlvl100, t.scalingAttack4starlvl100, t.scalingAttack5starlvl100));
    }
  }

  health = setHealth;
  if (health == 0) {
    if (cardTemplate) {
      const EnemyCard& t = *cardTemplate;
      health = TimesLevel(PerLevel(stars, t.healthPerLevel, t.healthPerLevel4Star, t.healthPerLevel5Star), level);
    } else {
      const CardCharacter& t = *arenaEnemyCardTemplate;
      health = StartingPlusGain(
          t.healthStarting, level,
          HeroColumn(stars, t.scalingHealth3starlvl100, t.scalingHealth4starlvl100, t.scalingHealth5starlvl100));
    }
  }

  // Difficulty scales health only, in single precision, rounded down.
  const float scaled = static_cast<float>(health) * difficulty;
  health = saturating::Truncate(std::floor(scaled));
}

ElementType EnemyCardInstance::Element() const {
  if (cardTemplate) return cardTemplate->element;
  if (arenaEnemyCardTemplate) return arenaEnemyCardTemplate->element;
  return ElementType::None;
}

std::shared_ptr<const engine::Sprite> EnemyCardInstance::GetArtwork() const {
  if (cardTemplate) return cardTemplate->artwork;
  if (arenaEnemyCardTemplate) return arenaEnemyCardTemplate->artwork;
  return nullptr;
}

std::string EnemyCardInstance::GetCharacterPrefab() const {
  if (cardTemplate) return cardTemplate->charPrefab;
  if (arenaEnemyCardTemplate) return arenaEnemyCardTemplate->charPrefab;
  return {};
}

bool EnemyCardInstance::PassivesContain(PassiveSkill passiveSkill) const {
  if (!cardTemplate) return false;
  const auto& p = cardTemplate->passiveSkills;
  return std::find(p.begin(), p.end(), passiveSkill) != p.end();
}
