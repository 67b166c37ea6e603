// The shared combat numbers as tables: crit multipliers and rolls, effect strength, shields, buffs and their
// ticks, element, absorption and resistance, the pose and effect pickers and the clock.
#include <gtest/gtest.h>

#include "battle/buff_instance.h"
#include "battle/combat_rules.h"
#include "core/player_script.h"
#include "engine/random.h"

namespace cr = combat_rules;

namespace {

// Builds a skill from the few values the rules under test read. The type is assigned afterwards
// because it is not among the constructor's arguments, and the defaults leave the skill without a
// buff.
Skill MakeSkill(SkillType type, int strength, CharacterStat stat, BuffName buff = BuffName::NotBuff, int duration = 0) {
  Skill s("S", "", strength, 0, 0, stat, buff, duration);
  s.skillType = type;
  return s;
}

// Each buff lasts 2 turns and has strength 0, so any percentage the rules find for it must come
// from its name and not from its strength.
BuffList Buffs(std::initializer_list<BuffName> names) {
  BuffList out;
  for (BuffName n : names) out.push_back(std::make_shared<BuffInstance>(n, 2, 0));
  return out;
}

// Crit damage is divided by 100 and the rest is dropped: 250 gives 2, 199 gives 1 and 99 gives 0.
TEST(CritRule, MultiplierTakesWholeHundredsOnly) {
  for (auto [critDamage, mult] : {std::pair{250, 2.0f}, {200, 2.0f}, {199, 1.0f}, {99, 0.0f}, {350, 3.0f}})
    EXPECT_EQ(cr::CritMultiplier(critDamage), mult) << critDamage;
}

TEST(CritRule, OneDrawDecidesAgainstTheChance) {
  engine::ScopedRandomSeed seed(1);
  struct Case {
    int chance, draw;
    bool crit;
  };
  // A hit is critical when the draw is below the chance: 4 is below 5, but 5 is not. Chance 0
  // fails even on draw 0, and 100 or more succeeds even on draw 99.
  for (const Case& c : {Case{5, 4, true}, {5, 5, false}, {0, 0, false}, {100, 99, true}, {125, 99, true}}) {
    engine::ScriptRandom({c.draw});
    // The flag starts as the opposite of the expected answer, so RollCrit has to write it on a
    // miss as well as on a hit.
    bool wasCrit = !c.crit;
    const float m = cr::RollCrit(c.chance, 250, wasCrit);
    EXPECT_EQ(wasCrit, c.crit) << c.chance << " " << c.draw;
    EXPECT_EQ(m, c.crit ? 2.0f : 1.0f);
    // The scripted draw must be used up even when the chance is 0 or above 100. Later rolls then
    // get the same numbers whatever the chance was.
    EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  }
}

TEST(EffectStrength, ByStatWithTheStrongestAttackBuff) {
  const Skill attack = MakeSkill(SkillType::Attack, 150, CharacterStat::Attack);
  // 150 percent of attack 200 is 300; the health of 1000 plays no part for this stat.
  EXPECT_FLOAT_EQ(cr::SkillEffectStrength(attack, 200, 1000, {}), 300.0f);
  // The plain attack buff is a factor of 1.25, so 300 becomes 375. Together with the ultimate one
  // the factor is 1.75, which gives 525; adding both bonuses would give 600.
  EXPECT_FLOAT_EQ(cr::SkillEffectStrength(attack, 200, 1000, Buffs({BuffName::Attack})), 375.0f);
  // Both attack buffs: only the strongest counts.
  EXPECT_FLOAT_EQ(cr::SkillEffectStrength(attack, 200, 1000, Buffs({BuffName::Attack, BuffName::UltimateAttack})),
                  525.0f);
  // Here the stronger buff stands first, while in the pair above it stands last, so the position
  // in the list must not decide which one counts.
  EXPECT_FLOAT_EQ(cr::AttackBuffMultiplier(Buffs({BuffName::GreaterAttack, BuffName::Attack})), 1.5f);
  EXPECT_FLOAT_EQ(cr::AttackBuffMultiplier(Buffs({BuffName::CritDamage})), 1.0f);
  // Health ignores the attack buffs; Magic gives nothing.
  EXPECT_FLOAT_EQ(cr::SkillEffectStrength(MakeSkill(SkillType::Heal, 20, CharacterStat::Health), 200, 1000,
                                          Buffs({BuffName::UltimateAttack})),
                  200.0f);
  EXPECT_FLOAT_EQ(cr::SkillEffectStrength(MakeSkill(SkillType::Heal, 20, CharacterStat::Magic), 200, 1000, {}), 0.0f);
  // The addition is looked up by the exact buff name, so a crit rate buff adds 25 to the normal
  // chance and nothing to the skill crit chance.
  EXPECT_EQ(cr::CritChanceAddition(Buffs({BuffName::CritRate}), BuffName::CritRate), 25);
  EXPECT_EQ(cr::CritChanceAddition(Buffs({BuffName::CritRate}), BuffName::SkillCritRate), 0);
  EXPECT_EQ(cr::FloorAmount(2.0f, 187.5f), 375);
}

TEST(ShieldRule, OnlyAStrongerShieldReplacesAndMovesToTheEnd) {
  BuffList buffs;
  // The return value is the strength of the shield that was taken, or 0 when the new one is
  // refused.
  EXPECT_EQ(cr::ReceiveShield(buffs, BuffName::Shield, 2, 300), 300);
  // Placed behind the shield so that the order shows how a replacement works: overwriting in place
  // would keep the shield at index 0.
  buffs.push_back(std::make_shared<BuffInstance>(BuffName::Attack, 2, 0));
  // Equal strength is not enough, even with a longer duration, and the refused shield must not
  // lengthen the old one either.
  EXPECT_EQ(cr::ReceiveShield(buffs, BuffName::Shield, 5, 300), 0);
  EXPECT_EQ(buffs[0]->duration, 2);
  // One point more is enough. The old shield is removed and the new one appended, so the attack
  // buff moves up to index 0 and the list still holds two buffs.
  EXPECT_EQ(cr::ReceiveShield(buffs, BuffName::Shield, 5, 301), 301);
  ASSERT_EQ(buffs.size(), 2u);
  EXPECT_EQ(buffs[0]->buffName, BuffName::Attack);
  EXPECT_EQ(buffs[1]->strength, 301);
  EXPECT_EQ(buffs[1]->duration, 5);
}

TEST(BuffRule, SelfCastLastsOneLongerAndOnlyALongerBuffReplaces) {
  const Skill buff = MakeSkill(SkillType::Buff, 0, CharacterStat::Attack, BuffName::GreaterAttack, 2);
  BuffList buffs;
  // The last argument marks a buff cast on oneself, which turns the skill's duration of 2 into 3.
  cr::ReceiveBuff(buffs, buff, true);
  ASSERT_EQ(buffs.size(), 1u);
  EXPECT_EQ(buffs[0]->duration, 3);
  cr::ReceiveBuff(buffs, buff, false);  // 2 does not exceed 3
  EXPECT_EQ(buffs[0]->duration, 3);
  // With 1 turn left the old buff is shorter than the incoming 2, so this time the replacement
  // goes through.
  BuffList other{std::make_shared<BuffInstance>(BuffName::GreaterAttack, 1, 0)};
  cr::ReceiveBuff(other, buff, false);
  EXPECT_EQ(other[0]->duration, 2);
  // The skill's type decides, not its buff fields: a heal that carries a buff name and a duration
  // adds nothing to the list.
  cr::ReceiveBuff(other, MakeSkill(SkillType::Heal, 0, CharacterStat::Attack, BuffName::Attack, 3), false);
  EXPECT_EQ(other.size(), 1u);
}

TEST(BuffRule, TicksLowerPickedBuffsAndDropThoseAtZero) {
  // Traced through one tick: the first shield goes from 1 to 0 and is dropped, the attack buff is
  // not picked and stays at 2, the last shield goes from 3 to 2. Dropping the first entry must not
  // make the walk skip a later one.
  BuffList buffs{std::make_shared<BuffInstance>(BuffName::Shield, 1, 50),
                 std::make_shared<BuffInstance>(BuffName::Attack, 2, 0),
                 std::make_shared<BuffInstance>(BuffName::Shield, 3, 10)};
  auto shields = [](const BuffInstance& b) { return b.buffName == BuffName::Shield; };
  EXPECT_TRUE(cr::TickBuffs(buffs, shields));
  ASSERT_EQ(buffs.size(), 2u);
  EXPECT_EQ(buffs[0]->duration, 2);
  EXPECT_EQ(buffs[1]->duration, 2);
  BuffList none{std::make_shared<BuffInstance>(BuffName::Attack, 2, 0)};
  EXPECT_FALSE(cr::TickBuffs(none, shields));
  // Which side ticks at the enemy turn's start.
  EXPECT_TRUE(BuffInstance(BuffName::Shield, 1, 0).BuffDecreasesAfterEnemyTurn(true));
  // The flag selects the group: a shield ticks when it is true and not when it is false, and the
  // attack buff ticks when it is false.
  EXPECT_FALSE(BuffInstance(BuffName::Shield, 1, 0).BuffDecreasesAfterEnemyTurn(false));
  EXPECT_TRUE(BuffInstance(BuffName::Attack, 1, 0).BuffDecreasesAfterEnemyTurn(false));
}

TEST(HitRule, ElementFactorIsSinglePrecisionTruncated) {
  EXPECT_EQ(cr::ScaleHit(1.3f, 90), 116);  // 1.3f x 90 is just below 117
  // The single precision product rounds to exactly 130. In double precision 1.3f x 100 stays just
  // below that and would be cut to 129.
  EXPECT_EQ(cr::ScaleHit(1.3f, 100), 130);
  EXPECT_EQ(cr::ScaleHit(1.0f, 77), 77);
  EXPECT_FLOAT_EQ(PlayerScript::GetElementModifier(ElementType::Water, ElementType::Earth), 1.3f);
  EXPECT_FLOAT_EQ(PlayerScript::GetElementModifier(ElementType::Water, ElementType::Dark), 1.0f);
}

TEST(HitRule, ShieldTakesWhatItCan) {
  struct Case {
    int shield, damage, through, left;
    bool removed;
  };
  // A shield of 200 takes 130 and keeps 70. One of exactly 130 takes the whole hit and is removed,
  // not left at 0. One of 100 is removed and lets 30 through.
  for (const Case& c : {Case{200, 130, 0, 70, false}, {130, 130, 0, 0, true}, {100, 130, 30, 0, true}}) {
    // The shield stands second, so it has to be found by its name.
    BuffList buffs{std::make_shared<BuffInstance>(BuffName::Attack, 2, 0),
                   std::make_shared<BuffInstance>(BuffName::Shield, 2, c.shield)};
    bool removed = false;
    EXPECT_EQ(cr::AbsorbWithShield(buffs, c.damage, removed), c.through) << c.shield;
    EXPECT_EQ(removed, c.removed);
    // Index 1 exists only while the shield is still there; after its removal the attack buff is
    // alone in the list.
    if (!removed) EXPECT_EQ(buffs[1]->strength, c.left);
    else EXPECT_EQ(buffs.size(), 1u);
  }
  BuffList bare;
  // Starts true so that the call has to clear it when there is no shield to remove.
  bool removed = true;
  EXPECT_EQ(cr::AbsorbWithShield(bare, 40, removed), 40);
  EXPECT_FALSE(removed);
}

TEST(HitRule, EnemyAbsorptionAndResistance) {
  using E = ElementType;
  struct Case {
    int damage;
    E enemy, attacker;
    bool absorbs, resists;
    int result;
  };
  // Absorption turns a hit of the enemy's own element negative. Resistance halves and drops the
  // fraction, so 7 becomes 3, and with both, 200 becomes -100. An enemy without an element does
  // not resist Fire and takes the full 200.
  for (const Case& c : {Case{200, E::Fire, E::Fire, true, false, -200},
                        {260, E::Fire, E::Water, false, true, 260},  // Water beats Fire: not resisted
                        {200, E::Fire, E::Earth, false, true, 100},
                        {7, E::Fire, E::Earth, false, true, 3},
                        {200, E::Fire, E::Fire, true, true, -100},
                        {200, E::None, E::Fire, false, true, 200}}) {
    EXPECT_EQ(cr::EnemyHit(c.damage, c.enemy, c.attacker, c.absorbs, c.resists), c.result)
        << c.damage << " " << ToString(c.enemy) << " " << ToString(c.attacker);
  }
}

TEST(PosePicker, HeroAndEnemyAttackNames) {
  using V = std::vector<std::string>;
  // A list of two names needs the extra parentheses, since the macro would otherwise split it at
  // the comma inside the braces. The third skill puts a charge before the slash; the second has
  // the slash alone.
  EXPECT_EQ(cr::HeroAttackAnimationNames(CharacterClass::Warrior, "A", "Skill3"), (V{"ChargeAttack1H", "SlashMelee1H"}));
  EXPECT_EQ(cr::HeroAttackAnimationNames(CharacterClass::Warrior, "A", "Skill2"), V{"SlashMelee1H"});
  EXPECT_EQ(cr::HeroAttackAnimationNames(CharacterClass::Tank, "A", "Skill3"), (V{"ChargeAttack2H", "SlashMelee2H"}));
  EXPECT_EQ(cr::HeroAttackAnimationNames(CharacterClass::Healer, "A", "Skill3"), V{"SimpleBowShot"});
  // This name decides before the class does, for heroes here and for enemies below.
  EXPECT_EQ(cr::HeroAttackAnimationNames(CharacterClass::Mage, "Quessin", "Skill1"), V{"SimpleShot"});
  EXPECT_EQ(cr::EnemyAttackAnimationNames(true, "ZombieStaff"), (V{"Attack", "Cast1H"}));
  EXPECT_EQ(cr::EnemyAttackAnimationNames(false, "UltimatePoseidon"), V{"JabMelee2H"});
  EXPECT_EQ(cr::EnemyAttackAnimationNames(false, "Quessin"), V{"SimpleShotLongGun"});
  EXPECT_EQ(cr::EnemyAttackAnimationNames(false, ""), V{"SlashMelee1H"});
}

TEST(EffectPicker, AttackAndSupportEffects) {
  using E = ElementType;
  using C = CharacterClass;
  struct Case {
    E element;
    C cls;
    const char* skill;
    const char* name;
    const char* effect;
  };
  // A found effect is named by element, class group and skill number: rangers count as Archer,
  // tanks and warriors as Melee. Healers and fighters without an element get the default effect of
  // that skill number. One name has its own effect, while a name such as FireGolem changes
  // nothing.
  for (const Case& c : {Case{E::Dark, C::Healer, "Skill3", "X", "DefaultSkill3Prefab"},
                        {E::Dark, C::Mage, "Skill3", "X", "DarkMage3"},
                        {E::Water, C::Ranger, "Skill2", "X", "WaterArcher2"},
                        {E::Earth, C::Tank, "", "X", "EarthMelee1"},
                        {E::None, C::Warrior, "Skill2", "X", "DefaultSkill2Prefab"},
                        {E::Fire, C::Warrior, "Skill1", "Quessin", "BulletPrefab"},
                        {E::Fire, C::Warrior, "Skill1", "FireGolem", "FireMelee1"}})
    EXPECT_EQ(cr::DamageEffectName(c.element, c.cls, c.skill, c.name), c.effect) << c.effect;
  EXPECT_EQ(cr::BuffEffectName(MakeSkill(SkillType::Shield, 0, CharacterStat::Attack, BuffName::Shield)),
            "DefaultSkill1Prefab");
  // Only a skill of type Buff is looked up by its buff name, so the same Shield buff gives the
  // default effect under the Shield type above. A crit rate buff has no effect of its own and
  // falls back to the default.
  EXPECT_EQ(cr::BuffEffectName(MakeSkill(SkillType::Buff, 0, CharacterStat::Attack, BuffName::Shield)), "Shield");
  EXPECT_EQ(cr::BuffEffectName(MakeSkill(SkillType::Buff, 0, CharacterStat::Attack, BuffName::Attack)), "AttackUpBuff");
  EXPECT_EQ(cr::BuffEffectName(MakeSkill(SkillType::Buff, 0, CharacterStat::Attack, BuffName::CritRate)),
            "DefaultSkill1Prefab");
  EXPECT_EQ(cr::BuffEffectName(MakeSkill(SkillType::Heal, 0, CharacterStat::Attack)), "Heal");
}

TEST(BuffDescription, ByKind) {
  // The shield text prints the stored strength, while the 50 percent below follows from the buff
  // name, as its strength is 0. Both end with a line break; the crit buffs give no text.
  EXPECT_EQ(BuffInstance(BuffName::Shield, 1, 250).GetDescription(), "Adds shield with strength of 250\n");
  EXPECT_EQ(BuffInstance(BuffName::GreaterAttack, 1, 0).GetDescription(), "Increases Attack by 50%\n");
  EXPECT_EQ(BuffInstance(BuffName::CritRate, 1, 0).GetDescription(), "");
  EXPECT_EQ(BuffInstance(BuffName::CritDamage, 1, 0).GetDescription(), "");
}

// Seconds are padded to two digits and minutes are not: 65 becomes 1:05 and 600 becomes 10:00.
TEST(BattleClock, MinutesAndTwoDigitSeconds) {
  for (auto [s, text] : {std::pair{59, "0:59"}, {60, "1:00"}, {65, "1:05"}, {600, "10:00"}})
    EXPECT_EQ(cr::ClockText(s), text);
}

}  // namespace
