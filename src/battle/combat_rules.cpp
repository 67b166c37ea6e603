/*
 * Works out hits, crits, shields and buffs, and picks the animation and effect names that go with
 * them. The functions keep no state of their own: those that change a fight edit the caller's
 * BuffList in place, and the rest only return a value. ReceiveShield and ReceiveBuff both replace
 * the first entry of a kind instead of adding a second, so a list filled through them holds at
 * most one of each kind. The lookups and TickBuffs skip null entries.
 */
#include "battle/combat_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/saturating.h"
#include "core/game_manager_script.h"
#include "engine/log.h"

namespace combat_rules {

float CritMultiplier(int critDamage) { return static_cast<float>(critDamage / 100); }

float RollCrit(int chance, int critDamage, bool& wasCrit) {
  wasCrit = false;
  const int roll = GameManagerScript::RandomNumber(0, 100);
  // With draws from 0 to 99, a chance of 25 crits on 0 to 24; 0 or less never crits and 100 or
  // more always does.
  if (roll < chance) {
    wasCrit = true;
    return CritMultiplier(critDamage);
  }
  return 1.0f;
}

bool HasBuff(const BuffList& buffs, BuffName name) {
  return std::any_of(buffs.begin(), buffs.end(), [name](const auto& b) { return b && b->buffName == name; });
}

float AttackBuffMultiplier(const BuffList& buffs) {
  // Tested from strongest to weakest, so a holder of both Attack and UltimateAttack gets 1.75 and
  // not 1.25.
  if (HasBuff(buffs, BuffName::UltimateAttack)) return 1.75f;
  if (HasBuff(buffs, BuffName::GreaterAttack)) return 1.5f;
  if (HasBuff(buffs, BuffName::Attack)) return 1.25f;
  return 1.0f;
}

int CritChanceAddition(const BuffList& buffs, BuffName critBuff) { return HasBuff(buffs, critBuff) ? 25 : 0; }

float SkillEffectStrength(const Skill& skill, int attack, int maxHealth, const BuffList& buffs) {
  float stat = 0, m = 1;
  if (skill.statScalesWith == CharacterStat::Attack) {
    stat = static_cast<float>(attack);
    m = AttackBuffMultiplier(buffs);
  } else if (skill.statScalesWith == CharacterStat::Health) {
    stat = static_cast<float>(maxHealth);
  }
  // Attack 200 with the Attack buff and effectStrength 150 gives 1.25 x 200 x 150 / 100 = 375. A
  // skill that scales with another stat keeps stat at 0 and so yields 0.
  return ((m * stat) * static_cast<float>(skill.effectStrength)) / 100.0f;
}

int FloorAmount(float multiplier, float strength) { return saturating::Truncate(std::floor(multiplier * strength)); }

namespace {
BuffList::iterator FirstOfKind(BuffList& buffs, BuffName kind) {
  return std::find_if(buffs.begin(), buffs.end(), [kind](const auto& b) { return b && b->buffName == kind; });
}
}  // namespace

int ReceiveShield(BuffList& buffs, BuffName kind, int duration, int strength) {
  auto old = FirstOfKind(buffs, kind);
  // An equal shield leaves the old one with its remaining duration: 300 offered against 300 held
  // returns 0 and refreshes nothing.
  if (old != buffs.end() && (*old)->strength >= strength) return 0;
  if (old != buffs.end()) buffs.erase(old);
  buffs.push_back(std::make_shared<BuffInstance>(kind, duration, strength));
  return strength;
}

void ReceiveBuff(BuffList& buffs, const Skill& skill, bool selfCast) {
  if (skill.skillType != SkillType::Buff) return;
  auto fresh = std::make_shared<BuffInstance>(skill.buffName, skill.buffDuration, 0);
  // The extra tick is added before the comparison below, so a self-cast buff of 2 counts as 3 and
  // replaces one with 2 ticks left, while the same buff from someone else would not.
  if (selfCast) fresh->duration = skill.buffDuration + 1;
  auto old = FirstOfKind(buffs, skill.buffName);
  if (old != buffs.end() && (*old)->duration >= fresh->duration) return;
  if (old != buffs.end()) buffs.erase(old);
  buffs.push_back(std::move(fresh));
}

bool TickBuffs(BuffList& buffs, const std::function<bool(const BuffInstance&)>& picks) {
  bool ticked = false;
  // Erasing from buffs would invalidate a loop over it. The copy shares the same instances, so the
  // decrement reaches the live buff, and it keeps an erased one alive until the walk ends.
  const BuffList copy = buffs;
  for (const auto& b : copy) {
    if (!b || !picks(*b)) continue;
    ticked = true;
    if (--b->duration <= 0) buffs.erase(std::find(buffs.begin(), buffs.end(), b));
  }
  return ticked;
}

BuffInstance* FirstShield(const BuffList& buffs) {
  for (const auto& b : buffs)
    if (b && b->buffName == BuffName::Shield) return b.get();
  return nullptr;
}

// Truncation goes towards zero, unlike the floor in FloorAmount: 1.5 x 101 = 151.5 becomes 151,
// and -151.5 would become -151, not -152.
int ScaleHit(float modifier, int incoming) { return saturating::Truncate(modifier * static_cast<float>(incoming)); }

int AbsorbWithShield(BuffList& buffs, int damage, bool& shieldRemoved) {
  shieldRemoved = false;
  auto it = FirstOfKind(buffs, BuffName::Shield);
  if (it == buffs.end()) return damage;
  BuffInstance& shield = **it;
  // A shield of 50 hit for 30 keeps 20 and lets 0 through. Hit for 50 it is removed and 0 comes
  // through; hit for 80 it is removed and 30 comes through.
  if (shield.strength > damage) {
    shield.strength -= damage;
    return 0;
  }
  // Read before the erase, which may free the instance that shield refers to.
  const int strength = shield.strength;
  buffs.erase(it);
  shieldRemoved = true;
  return damage - strength;
}

bool IsToBeResisted(ElementType enemyElement, ElementType attackerElement) {
  // Each case names the one element that is not resisted. An attacker with element None is
  // therefore resisted by all five elements.
  switch (enemyElement) {
    case ElementType::Fire: return attackerElement != ElementType::Water;
    case ElementType::Water: return attackerElement != ElementType::Earth;
    case ElementType::Earth: return attackerElement != ElementType::Fire;
    case ElementType::Light: return attackerElement != ElementType::Dark;
    case ElementType::Dark: return attackerElement != ElementType::Light;
    default: return false;
  }
}

int EnemyHit(int damage, ElementType enemyElement, ElementType attackerElement, bool absorbs, bool resists) {
  // Both rules can apply to one hit, since an element also resists itself: a Fire hit of 100 on a
  // Fire enemy with both flags becomes -100 and then -50, half the heal.
  if (absorbs && attackerElement == enemyElement) {
    engine::LogDebug("absorbing attack");
    damage = -damage;
  }
  if (resists && IsToBeResisted(enemyElement, attackerElement)) {
    engine::LogDebug("resisting attack");
    damage = damage / 2;
  }
  return damage;
}

std::vector<std::string> HeroAttackAnimationNames(CharacterClass characterClass, const std::string& cardName,
                                                  const std::string& skill) {
  // Any skill name other than the first two counts as a charge, which puts a charge pose ahead of
  // the slash for the melee classes.
  const bool charge = skill != "Skill1" && skill != "Skill2";
  switch (characterClass) {
    case CharacterClass::Ranger:
    case CharacterClass::Mage:
    case CharacterClass::Healer:
      return {cardName == "Jean" || cardName == "Quessin" ? "SimpleShot" : "SimpleBowShot"};
    case CharacterClass::Warrior:
      if (charge) return {"ChargeAttack1H", "SlashMelee1H"};
      return {"SlashMelee1H"};
    default:
      if (charge) return {"ChargeAttack2H", "SlashMelee2H"};
      return {"SlashMelee2H"};
  }
}

std::vector<std::string> EnemyAttackAnimationNames(bool isAnimal, const std::string& cardName) {
  struct Row {
    const char* state;
    std::vector<const char*> names;
  };
  static const std::array<Row, 7> rows{{
      {"Cast1H", {"ZombieStaff", "FireDemonStaff", "MummyStaff", "SkeletonStaffBoss", "EarthDemonStaff"}},
      {"SlashMelee2H",
       {"FireDemonBoss", "EarthDemonSword", "MummyBoss", "MummyGreatSword", "SkeletonGreatAxe", "FireDemonGreatAxe"}},
      {"SimpleBowShot",
       {"FireDemonArcher", "ZombieArcher", "MummyArcher", "Mirkveil", "EarthDemonArcher", "SkeletonArcher"}},
      {"SlashMeleePaired", {"FireDemonDualWield", "ZombieDualWield", "EarthDemonDualWield"}},
      {"JabMelee2H", {"UltimatePoseidon"}},
      {"SimpleShotLongGun", {"Quessin"}},
      {"SimpleShot", {"Jean"}},
  }};
  std::vector<std::string> out;
  // An animal gets "Attack" first and still gets a weapon pose after it, so its list has two
  // names.
  if (isAnimal) out.emplace_back("Attack");
  std::string state = "SlashMelee1H";
  // A card found in no row keeps "SlashMelee1H". The loop runs through all rows, so a name listed
  // twice would take the later row's pose.
  for (const Row& row : rows)
    if (std::find(row.names.begin(), row.names.end(), cardName) != row.names.end()) state = row.state;
  out.push_back(state);
  return out;
}

std::string DamageEffectName(ElementType element, CharacterClass characterClass, const std::string& skill,
                             const std::string& characterName) {
  if (characterName == "Jean" || characterName == "Quessin") return "BulletPrefab";
  const int slot = skill == "Skill2" ? 2 : skill == "Skill3" ? 3 : 1;
  const bool elemental = element != ElementType::None && !ToString(element).empty();
  // Healers and other classes without a kind stay null and fall through to the default effect even
  // when they have an element: Skill3 then gives "DefaultSkill3Prefab".
  const char* kind = nullptr;
  if (characterClass == CharacterClass::Tank || characterClass == CharacterClass::Warrior) kind = "Melee";
  if (characterClass == CharacterClass::Ranger) kind = "Archer";
  if (characterClass == CharacterClass::Mage) kind = "Mage";
  if (elemental && kind) return std::string(ToString(element)) + kind + std::to_string(slot);
  return "DefaultSkill" + std::to_string(slot) + "Prefab";
}

std::string BuffEffectName(const Skill& skill) {
  if (skill.skillType == SkillType::Buff) {
    if (skill.buffName == BuffName::Shield) return "Shield";
    if (skill.buffName == BuffName::Attack) return "AttackUpBuff";
    return "DefaultSkill1Prefab";
  }
  if (skill.skillType == SkillType::Heal) return "Heal";
  return "DefaultSkill1Prefab";
}

std::string ClockText(int seconds) {
  // 65 seconds split into 1 and 5, and a rest below 10 brings its own zero: "1:05".
  const int minutes = seconds / 60, rest = seconds % 60;
  return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace combat_rules
