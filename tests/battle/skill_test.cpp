// Skill descriptions and the skill data of hero templates.
#include <gtest/gtest.h>

#include "battle/skill.h"
#include "heroes/card_character.h"

namespace {

// Checks the text a skill shows and the data behind it. A description is the written text if there
// is one, otherwise a sentence built from type, targeting, strength, stat and buff, followed by
// the two cooldown lines. Templates get a preset first skill, and loading from JSON overrides what
// the data names. This constant is the cooldown ending for the values 1 and 2 that Make uses; the
// space before its second line break is part of the expected text.
const std::string kCooldowns12 = "\nStarting cooldown: 1 round \nCooldown: 2 rounds";

// The description is left empty so that the text has to be generated. Type and targeting are set
// afterwards because the constructor doesn't take them.
Skill Make(SkillType type, SkillTargeting target, int strength, CharacterStat stat, BuffName buff, int duration) {
  Skill s("S", "", strength, 1, 2, stat, buff, duration);
  s.skillType = type;
  s.skillTargeting = target;
  return s;
}

TEST(SkillDescription, BuiltFromTypeAndTargeting) {
  struct Case {
    Skill skill;
    std::string text;
  };
  // Each type uses its own fields: an attack, heal or shield reads strength and stat, while a buff
  // reads its name and duration, so its strength of 0 never appears. A duration of 1 gives "turn"
  // and 2 gives "turns". The last two pairs, an attack on oneself and a heal on an enemy, have no
  // sentence, and the result is wholly empty, without even the cooldown lines.
  const Case cases[] = {
      {Make(SkillType::Attack, SkillTargeting::Enemy, 150, CharacterStat::Attack, BuffName::NotBuff, 0),
       "Damage one enemy for 150% Attack" + kCooldowns12},
      {Make(SkillType::Attack, SkillTargeting::AllEnemies, 90, CharacterStat::Magic, BuffName::NotBuff, 0),
       "Damage all enemies for 90% Magic" + kCooldowns12},
      {Make(SkillType::Heal, SkillTargeting::Self, 20, CharacterStat::Health, BuffName::NotBuff, 0),
       "Heal self for 20% Health" + kCooldowns12},
      {Make(SkillType::Heal, SkillTargeting::AllAllies, 80, CharacterStat::Attack, BuffName::NotBuff, 0),
       "Heal all allies for 80% Attack" + kCooldowns12},
      {Make(SkillType::Shield, SkillTargeting::Ally, 25, CharacterStat::Health, BuffName::Shield, 2),
       "Shield one ally for 25% Health" + kCooldowns12},
      {Make(SkillType::Buff, SkillTargeting::Ally, 0, CharacterStat::Attack, BuffName::GreaterAttack, 1),
       "Buff one ally with GreaterAttack for 1 turn" + kCooldowns12},
      {Make(SkillType::Buff, SkillTargeting::AllAllies, 0, CharacterStat::Attack, BuffName::CritRate, 2),
       "Buff all allies with CritRate for 2 turns" + kCooldowns12},
      {Make(SkillType::Attack, SkillTargeting::Self, 100, CharacterStat::Attack, BuffName::NotBuff, 0), ""},
      {Make(SkillType::Heal, SkillTargeting::Enemy, 100, CharacterStat::Attack, BuffName::NotBuff, 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.skill.GetSkillDescription(), c.text);
}

TEST(SkillDescription, AWrittenDescriptionComesFirst) {
  Skill s("Nova", "Burns everything.", 300, 3, 5, CharacterStat::Attack, BuffName::NotBuff, 0);
  // Strength, stat and targeting leave no trace in the text here, but the cooldown lines still
  // follow the written words.
  EXPECT_EQ(s.GetSkillDescription(), "Burns everything.\nStarting cooldown: 3 rounds \nCooldown: 5 rounds");
}

// One round is said in the singular, for either cooldown; every other count in the plural.
TEST(SkillDescription, ACooldownOfOneRoundIsSingular) {
  // The counts 0, 11 and 21 guard the rule's edges: zero is plural, and a number that merely ends
  // in 1 is not singular.
  struct Case {
    int startingCooldown, cooldown;
    const char* text;
  } const cases[] = {
      {1, 1, "\nStarting cooldown: 1 round \nCooldown: 1 round"},
      {0, 1, "\nStarting cooldown: 0 rounds \nCooldown: 1 round"},
      {1, 0, "\nStarting cooldown: 1 round \nCooldown: 0 rounds"},
      {11, 21, "\nStarting cooldown: 11 rounds \nCooldown: 21 rounds"},
  };
  for (const Case& c : cases) {
    Skill s("Nova", "Burns.", 300, c.startingCooldown, c.cooldown, CharacterStat::Attack, BuffName::NotBuff, 0);
    EXPECT_EQ(s.GetSkillDescription(), std::string("Burns.") + c.text) << c.startingCooldown << " " << c.cooldown;
  }
}

TEST(SkillData, ConstructorLeavesTypeAndTargetingAtTheirFirstValues) {
  Skill s("Guard", "d", 40, 1, 3, CharacterStat::Health, BuffName::Shield, 2);
  // Even with a shield buff the type stays Attack, aimed at an enemy, so code that builds a skill
  // this way must set both fields itself.
  EXPECT_EQ(s.skillType, SkillType::Attack);
  EXPECT_EQ(s.skillTargeting, SkillTargeting::Enemy);
  EXPECT_EQ(s.effectStrength, 40);
  EXPECT_EQ(s.startingCooldown, 1);
  EXPECT_EQ(s.cooldown, 3);
  EXPECT_EQ(s.statScalesWith, CharacterStat::Health);
  EXPECT_EQ(s.buffName, BuffName::Shield);
  EXPECT_EQ(s.buffDuration, 2);
}

TEST(SkillData, ANewTemplateHasABasicAttackFirst) {
  CardCharacter t;
  EXPECT_EQ(t.Skill1.name, "Basic Attack");
  EXPECT_EQ(t.Skill1.description, "Damage: 100 % of attack");
  EXPECT_EQ(t.Skill1.effectStrength, 100);
  EXPECT_EQ(t.Skill1.statScalesWith, CharacterStat::Attack);
  EXPECT_EQ(t.Skill1.buffName, BuffName::NotBuff);
  // Only the first slot is preset; the other two count as empty until data fills them.
  EXPECT_TRUE(t.Skill2.IsEmpty());
  EXPECT_TRUE(t.Skill3.IsEmpty());
}

TEST(SkillData, AssetDataNamesEnumerationsByNameOrNumber) {
  // Names and numbers are mixed on purpose: element 1 is read as Water and targeting 3 as Ally,
  // while the class and the skill type are given by name. The hero's own name comes from the
  // second argument, not from the data.
  auto hero = CardCharacter::FromJson(nlohmann::json::parse(R"({
      "rarity": 4, "element": 1, "characterClass": "Healer",
      "Skill2": {"name": "Mend", "skillType": "Heal", "skillTargeting": 3, "effectStrength": 150,
                 "statScalesWith": "Attack", "startingCooldown": 1, "cooldown": 2}})"),
                                      "Tester");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->name, "Tester");
  EXPECT_EQ(hero->element, ElementType::Water);
  EXPECT_EQ(hero->characterClass, CharacterClass::Healer);
  EXPECT_EQ(hero->Skill1.name, "Basic Attack");  // not in the data: the preset stays
  EXPECT_EQ(hero->Skill2.skillType, SkillType::Heal);
  EXPECT_EQ(hero->Skill2.skillTargeting, SkillTargeting::Ally);
  EXPECT_EQ(hero->Skill2.GetSkillDescription(), "Heal one ally for 150% Attack" + kCooldowns12);

  // An unknown name and a number beyond the last element, None at 5, are both refused with an
  // exception, so bad data can't yield a template with a made-up element.
  EXPECT_THROW(CardCharacter::FromJson(nlohmann::json::parse(R"({"element": "Plasma"})"), "X"),
               std::invalid_argument);
  EXPECT_THROW(CardCharacter::FromJson(nlohmann::json::parse(R"({"element": 6})"), "X"), std::invalid_argument);
  // Text in a plain number field also throws, but only the general exception type is required
  // here.
  EXPECT_THROW(CardCharacter::FromJson(nlohmann::json::parse(R"({"rarity": "five"})"), "X"), std::exception);
}

TEST(CombatEnumerations, NumbersAndNames) {
  // Asset data may give these values as numbers, so inserting or reordering an enumerator would
  // silently change what existing data means.
  EXPECT_EQ(int(BuffName::Shield), 7);
  EXPECT_EQ(int(BuffName::UltimateAttack), 6);
  EXPECT_EQ(int(SkillTargeting::AllAllies), 4);
  EXPECT_EQ(int(CharacterStat::Magic), 2);
  EXPECT_EQ(int(ElementType::None), 5);
  EXPECT_EQ(int(PassiveSkill::ElementalAbsorption), 2);
  EXPECT_EQ(int(CharacterClass::Healer), 5);
  EXPECT_EQ(ToString(BuffName::GreaterAttack), "GreaterAttack");
  EXPECT_EQ(ToString(CharacterStat::Health), "Health");
  EXPECT_EQ(ToString(ElementType::Dark), "Dark");
  // A number outside the enumeration gives an empty name, not an exception.
  EXPECT_EQ(ToString(static_cast<ElementType>(9)), "");
  EXPECT_EQ(EnumFromName<SkillType>("Shield"), SkillType::Shield);
  // Names are matched with their exact case, and a miss gives no value in place of a default.
  EXPECT_EQ(EnumFromName<SkillType>("shield"), std::nullopt);
}

}  // namespace
