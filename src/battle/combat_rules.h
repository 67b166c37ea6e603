#pragma once
// The numbers of combat that heroes and enemies share, as plain functions over values and buff lists, so each
// rule is tested without a battle screen. Multipliers are single-precision floats, turned into whole numbers
// by truncation or rounding down exactly where each function says.
#include <functional>
#include <string>
#include <vector>

#include "battle/buff_instance.h"
#include "base/combat_types.h"
#include "battle/skill.h"

namespace combat_rules {

// The crit multiplier for a crit damage percent: whole hundreds only (250 -> 2, 199 -> 1, 99 -> 0).
float CritMultiplier(int critDamage);
// One crit roll: a draw of [0, 100) below chance crits. Returns the multiplier and sets wasCrit.
float RollCrit(int chance, int critDamage, bool& wasCrit);

bool HasBuff(const BuffList& buffs, BuffName name);
// 1.75, 1.5, 1.25 or 1 by the strongest attack buff held; attack buffs do not add up.
float AttackBuffMultiplier(const BuffList& buffs);
// 25 when the buff is held, else 0 (CritRate for skill 1, SkillCritRate for skills 2 and 3).
int CritChanceAddition(const BuffList& buffs, BuffName critBuff);
// The skill's strength before crit: (multiplier x stat) x effectStrength / 100 in float. Attack-scaling skills
// use the attack value and the attack buffs, health-scaling ones the maximum health, any other stat 0.
float SkillEffectStrength(const Skill& skill, int attack, int maxHealth, const BuffList& buffs);
// floor(multiplier x strength).
int FloorAmount(float multiplier, float strength);

// A new shield of that strength replaces the first of its kind only when stronger (moving to the end of the
// list); returns the strength, or 0 when an equal or stronger one stays.
int ReceiveShield(BuffList& buffs, BuffName kind, int duration, int strength);
// A buff skill's buff; self-cast buffs last one tick longer. It replaces the first of its kind only when it
// lasts longer. A skill of another type gives nothing.
void ReceiveBuff(BuffList& buffs, const Skill& skill, bool selfCast);
// Lowers by 1 the duration of every buff the filter picks and drops those at 0 or less (walking a copy).
// Returns whether anything ticked.
bool TickBuffs(BuffList& buffs, const std::function<bool(const BuffInstance&)>& picks);
// The first shield of the list, or null.
BuffInstance* FirstShield(const BuffList& buffs);

// trunc(modifier x incoming), in float.
int ScaleHit(float modifier, int incoming);
// A hit on a shielded combatant: a stronger shield shrinks and takes it all; otherwise the shield goes and the
// rest comes through (an equal shield lets 0 through). Returns the damage left; shieldRemoved tells whether the
// shield went.
int AbsorbWithShield(BuffList& buffs, int damage, bool& shieldRemoved);
// Whether an enemy of that element halves a hit of the attacker's element: always, unless the attacker's element
// beats its own; a None enemy never resists.
bool IsToBeResisted(ElementType enemyElement, ElementType attackerElement);
// An enemy's hit rule after the element factor: absorption turns a hit of its own element into a heal (a
// negative result), resistance halves it (integer division).
int EnemyHit(int damage, ElementType enemyElement, ElementType attackerElement, bool absorbs, bool resists);

// The pose names a hero plays for a skill, by class ("Skill1", "Skill2" or "Skill3").
std::vector<std::string> HeroAttackAnimationNames(CharacterClass characterClass, const std::string& cardName,
                                                  const std::string& skill);
// The pose names an enemy plays for its attack.
std::vector<std::string> EnemyAttackAnimationNames(bool isAnimal, const std::string& cardName);

// The name of the effect template of an attack ("WaterArcher2", "DefaultSkill3Prefab", "BulletPrefab").
std::string DamageEffectName(ElementType element, CharacterClass characterClass, const std::string& skill,
                             const std::string& characterName);
// The name of the effect template of a heal, shield or buff skill on its target.
std::string BuffEffectName(const Skill& skill);

// The battle clock: minutes, then seconds with two digits ("0:59", "1:05", "10:00").
std::string ClockText(int seconds);

}  // namespace combat_rules
