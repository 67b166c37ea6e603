// One action at a time: attacks on one or all enemies with a crit roll per target, the automatic skill and
// ally choices of heroes and complex enemies, the simple enemy's target, shields ticking per hero hit, hand
// picks of an ally, and the hero and enemy hit rules as the combatants apply them.
#include <gtest/gtest.h>

#include "battle/battle_scene/battle_fixture.h"

using namespace battle_testing;
namespace scene = battle_scene;

namespace {

// Builds small fights with known numbers and checks what single actions do to health, buffs,
// cooldowns and the screen. A test adds heroes and enemies, calls Fight, then sets health,
// cooldowns or buffs by hand and drives the manager through clicks or direct calls. Cards are
// added before Fight, because H(i) and E(i) reach the combatants of the running battle. A Knight
// with attack 100 deals 100, 200 and 150 with skills 1, 2 and 3, and several expected values rest
// on that.
class SkillUseTest : public BattleTest {};

TEST_F(SkillUseTest, AnAllEnemiesAttackSkipsTheDeadAndRollsOncePerTarget) {
  auto t = Template("Knight");
  auto hero = Hero(t, 100, 1000);
  hero->skillCritChance = 50;
  for (int i = 0; i < 4; ++i) Enemy(10, 1000);
  Fight();
  Kill(E(1));
  // With a crit chance of 50, rolls 0 and 10 crit and 99 does not. The order exposes a roll wasted
  // on the dead enemy: the third enemy would then take the 10 and lose 300 instead of 150.
  engine::ScriptRandom({0, 99, 10, 42});  // crit, no crit, crit; the fourth stays unused
  EXPECT_TRUE(bm->SelectedCharacterUseSkill("Skill3"));
  EXPECT_EQ(engine::ScriptedRandomLeft(), 1);
  EXPECT_EQ(E(0).CurrentHealth(), 1000 - 300);
  EXPECT_EQ(E(1).CurrentHealth(), 0);
  EXPECT_EQ(E(2).CurrentHealth(), 1000 - 150);
  EXPECT_EQ(E(3).CurrentHealth(), 1000 - 300);
  EXPECT_EQ(H(0).Skill3Cooldown, 3);
  EXPECT_EQ(d.ReadText(scene::EnemyNumberPath(0, 0)), "300!");
  EXPECT_EQ(d.ReadText(scene::EnemyNumberPath(2, 0)), "150");
}

TEST_F(SkillUseTest, AnAttackOnADeadSelectionGoesToTheFirstLivingEnemyAndClearsIt) {
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 1000);
  Enemy(10, 1000);
  Enemy(10, 50);
  Fight();
  Click(scene::EnemyPath(2));
  ASSERT_EQ(bm->selectedEnemy.get(), &E(2));
  Click(scene::kSkill1);
  EXPECT_EQ(E(2).CurrentHealth(), 0);
  EXPECT_EQ(bm->selectedEnemy.get(), nullptr);  // the selection died and was cleared
  // Lets the enemies act and the turn come back to the player; the second click on skill 1 needs
  // that.
  d.Wait(0.51 + 3 * 0.4 + 0.05);
  ASSERT_TRUE(bm->playerTurn());
  // Nothing is selected any more, so the hit falls on the first living enemy: 1000 - 100 = 900.
  Click(scene::kSkill1);
  EXPECT_EQ(E(0).CurrentHealth(), 900);
  EXPECT_FALSE(d.IsVisible(scene::EnemyPart(2, scene::kFocus)));
}

TEST_F(SkillUseTest, AutoBattlePrefersSkillThreeThenTwoThenOne) {
  auto t = Template("Knight");
  auto unusable3 = Template("Odd");
  // This targeting value makes auto battle pass over skill 3 even at cooldown 0, so the last case
  // expects skill 2 and its 200 damage.
  unusable3->Skill3.skillTargeting = static_cast<SkillTargeting>(9);
  struct Case {
    std::shared_ptr<CardCharacter> t;
    int cd2, cd3;
    int expectCd2, expectCd3;  // a used skill goes on its cooldown
    int damage;
  };
  // Read the second case as: skill 2 ready, skill 3 cooling for 1 turn, so skill 2 is used, goes
  // to 2 and deals 200, while skill 3 stays at 1. The action itself does not tick the other
  // cooldown.
  for (const Case& c : {Case{t, 0, 0, 0, 3, 150}, {t, 0, 1, 2, 1, 200}, {t, 1, 1, 1, 1, 100},
                        {unusable3, 0, 0, 2, 0, 200}}) {
    // Fight runs once per case on the same fixture, so both sides are emptied first; otherwise the
    // cards of earlier cases would join the next fight.
    p().PartyCards.clear();
    carrier->EnemyCards.clear();
    Hero(c.t, 100, 1000);
    Enemy(10, 1000);
    Fight();
    H(0).Skill2Cooldown = c.cd2;
    H(0).Skill3Cooldown = c.cd3;
    bm->AutoBattle();
    EXPECT_EQ(H(0).Skill2Cooldown, c.expectCd2) << c.t->name << c.cd2 << c.cd3;
    EXPECT_EQ(H(0).Skill3Cooldown, c.expectCd3) << c.t->name << c.cd2 << c.cd3;
    EXPECT_EQ(E(0).CurrentHealth(), 1000 - c.damage) << c.t->name << c.cd2 << c.cd3;
    EXPECT_FALSE(H(0).TurnReady());
  }
}

TEST_F(SkillUseTest, AutomaticAllyForAHeroSkill) {
  auto t = Template("Knight");
  Hero(t, 300, 1000);
  Hero(t, 500, 1000);
  Hero(t, 500, 1000);
  Enemy();
  Fight();
  const Skill heal = MakeSkill("Mend", SkillType::Heal, SkillTargeting::Ally, 50);
  const Skill buff = MakeSkill("Rally", SkillType::Buff, SkillTargeting::Ally, 0, 0, 0, BuffName::Attack, 2);
  const Skill shield = MakeSkill("Guard", SkillType::Shield, SkillTargeting::Ally, 50, 0, 0, BuffName::Shield, 2);
  const Skill self = MakeSkill("Focus", SkillType::Heal, SkillTargeting::Self, 50);
  // The second and third hero tie at attack 500, and a tie keeps the earlier one.
  EXPECT_EQ(bm->GetAutoTarget(buff), &H(1));  // first of the strongest
  EXPECT_EQ(bm->GetAutoTarget(heal), &H(0));  // everyone whole: the first
  EXPECT_EQ(bm->GetAutoTarget(self), &H(0));
  // The only wounded hero now outranks the first one, who was merely the fallback while everyone
  // was whole.
  H(2).SetCurrentHealth(400);
  EXPECT_EQ(bm->GetAutoTarget(heal), &H(2));
  H(2).SetCurrentHealth(1000);
  Kill(H(0));
  EXPECT_EQ(bm->GetAutoTarget(heal), &H(1));    // the first is dead: the first living
  EXPECT_EQ(bm->GetAutoTarget(shield), &H(0));  // shields go to the first, dead or not
  H(1).attack = 1;
  H(2).attack = 1;
  EXPECT_EQ(bm->GetAutoTarget(buff), &H(0));  // no one above 1: the first
}

TEST_F(SkillUseTest, AnAutoShieldOnADeadFirstHeroIsLostButTheSkillCoolsDown) {
  auto t = Template("Knight");
  t->Skill3 = MakeSkill("Guard", SkillType::Shield, SkillTargeting::Ally, 50, 0, 4, BuffName::Shield, 2);
  Hero(t, 100, 1000);
  Hero(t, 100, 1000);
  // So much health keeps the enemy alive through both heroes' attacks, and the battle does not end
  // before the second hero acts.
  Enemy(1, 100000);
  Fight();
  // Keeps the first hero from casting Guard itself, so the only shield cast in this test is the
  // second hero's.
  H(0).Skill3Cooldown = 1;
  bm->StartAutoBattle();  // the first hero attacks with skill 2
  Kill(H(0));
  d.Wait(0.55);  // the check lets the second act
  EXPECT_TRUE(H(0).activeBuffs.empty());
  EXPECT_TRUE(H(1).activeBuffs.empty());
  // The cast counts as used although no one received the shield: the full cooldown of 4 is set and
  // the turn is spent.
  EXPECT_EQ(H(1).Skill3Cooldown, 4);
  EXPECT_FALSE(H(1).TurnReady());
}

TEST_F(SkillUseTest, AutomaticAllyForAComplexEnemySkill) {
  auto t = Template("Warlord");
  Hero(Template("Knight"));
  ComplexEnemy(t, 300, 500);
  ComplexEnemy(t, 500, 500);
  ComplexEnemy(t, 500, 500);
  Fight();
  const Skill heal = MakeSkill("Mend", SkillType::Heal, SkillTargeting::Ally, 50);
  const Skill buff = MakeSkill("Rally", SkillType::Buff, SkillTargeting::Ally, 0, 0, 0, BuffName::Attack, 2);
  // With everyone whole the heal goes to the first enemy, and the buff to the first of the two
  // with attack 500, as on the heroes' side. The two sides part over the dead: a hero's heal
  // passes over a fallen first hero, an enemy's does not.
  EXPECT_EQ(bm->GetAutoTargetForEnemies(heal), &E(0));
  EXPECT_EQ(bm->GetAutoTargetForEnemies(buff), &E(1));
  Kill(E(0));  // 0 differs from the maximum: the dead one is chosen and nobody is healed
  EXPECT_EQ(bm->GetAutoTargetForEnemies(heal), &E(0));
}

TEST_F(SkillUseTest, ASimpleEnemyHitsTheFirstLivingHero) {
  auto t = Template("Knight");
  Hero(t, 10, 1000);
  Hero(t, 10, 1000);
  auto goblin = Enemy(40, 1000);
  Fight();
  Kill(H(0));
  // The enemy is made ready by hand because the test calls its turn directly, outside the usual
  // round.
  E(0).SetTurnReady(true);
  EXPECT_TRUE(bm->EnemyExecuteTurn(E(0)));
  EXPECT_EQ(H(1).CurrentHealth(), 960);
  EXPECT_FALSE(E(0).TurnReady());
  Kill(H(1));
  E(0).SetTurnReady(true);
  EXPECT_FALSE(bm->EnemyExecuteTurn(E(0)));  // no one left: the turn stops
}

TEST_F(SkillUseTest, AComplexAllHeroesAttackTicksItsShieldsOncePerHeroHit) {
  auto t = Template("Warlord");
  for (int i = 0; i < 5; ++i) Hero(Template("Knight"), 10, 1000);
  ComplexEnemy(t, 100, 5000);
  Fight();
  Kill(H(2));
  // Duration 10 leaves room to count the ticks: four living heroes are hit, so 10 - 4 = 6. A tick
  // for the dead hero as well would leave 5.
  E(0).activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 10, 500));
  E(0).SetTurnReady(true);
  ASSERT_TRUE(bm->EnemyExecuteTurn(E(0)));  // skill 3: every hero
  EXPECT_EQ(E(0).activeBuffs.at(0)->duration, 6);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(H(i).CurrentHealth(), 1000 - 150) << i;
  EXPECT_EQ(E(0).Skill3Cooldown, 3);
}

TEST_F(SkillUseTest, AComplexAttackWithNoHeroLeftDeclaresTheDefeatAtOnce) {
  Hero(Template("Knight"), 10, 1000);
  ComplexEnemy(Template("Warlord"), 100, 5000);
  Fight();
  Kill(H(0));
  E(0).SetTurnReady(true);
  // No time passes between this call and the check, so the result has to be set inside the call. A
  // simple enemy in the same position returns false instead.
  EXPECT_TRUE(bm->EnemyExecuteTurn(E(0)));
  EXPECT_EQ(bm->battleResult(), "defeat");
}

// While an ally skill waits for its target, every hero's arrow shows above it and none reaches under the Leave
// button, which is drawn over the party.
TEST_F(SkillUseTest, TheArrowsOfAHandPickStayClearOfLeave) {
  auto cleric = Template("Cleric", ElementType::Water, CharacterClass::Healer);
  cleric->Skill2 = MakeSkill("Mend", SkillType::Heal, SkillTargeting::Ally, 100, 0, 2);
  Hero(cleric);
  // Fills every slot, so that the arrow of each position is measured against the button.
  for (int i = 1; i < scene::kSlots; ++i) Hero(Template("Knight"));
  Enemy(10, 1000);
  Fight();
  Click(scene::kSkill2);
  ASSERT_TRUE(bm->selectingAlly);
  const engine::Rect leave = d.Find(scene::kLeave)->WorldRect();
  for (int i = 0; i < scene::kSlots; ++i) {
    const std::string arrow = scene::HeroPart(i, scene::kArrow);
    ASSERT_TRUE(d.IsVisible(arrow)) << arrow;
    const engine::Rect both = engine::Intersect(d.Find(arrow)->WorldRect(), leave);
    // Both sides of the intersection must be positive to count as overlap; rectangles that only
    // share an edge pass.
    EXPECT_FALSE(both.w > 0 && both.h > 0) << arrow << " reaches under Leave by " << both.h;
  }
}

TEST_F(SkillUseTest, AHandPickShowsArrowsOverTheLivingAndAnotherSkillCancelsIt) {
  auto cleric = Template("Cleric", ElementType::Water, CharacterClass::Healer);
  cleric->Skill2 = MakeSkill("Mend", SkillType::Heal, SkillTargeting::Ally, 100, 0, 2);
  Hero(cleric, 80, 1000);
  Hero(Template("Knight"), 50, 1000);
  Hero(Template("Knight"), 50, 1000);
  Enemy(10, 1000);
  Fight();
  Kill(H(2));
  Click(scene::EnemyPath(0));
  Click(scene::kSkill2);
  EXPECT_TRUE(bm->selectingAlly);
  // Opening the pick drops the enemy selected just before, and clicks on enemies do nothing until
  // it closes.
  EXPECT_EQ(bm->selectedEnemy.get(), nullptr);
  EXPECT_TRUE(d.IsVisible(scene::HeroPart(0, scene::kArrow)));
  EXPECT_TRUE(d.IsVisible(scene::HeroPart(1, scene::kArrow)));
  EXPECT_FALSE(d.IsVisible(scene::HeroPart(2, scene::kArrow)));
  EXPECT_TRUE(d.IsVisible(scene::kSelectAllyText));
  Click(scene::EnemyPath(0));  // ignored while picking
  EXPECT_EQ(bm->selectedEnemy.get(), nullptr);
  Click(scene::kSkill1);
  EXPECT_FALSE(bm->selectingAlly);
  EXPECT_FALSE(d.IsVisible(scene::HeroPart(0, scene::kArrow)));
  EXPECT_FALSE(d.IsVisible(scene::kSelectAllyText));
  // The cancelling click also performs skill 1: 1000 - 80 = 920. The abandoned heal costs nothing,
  // so its cooldown stays at 0.
  EXPECT_EQ(E(0).CurrentHealth(), 920);
  EXPECT_EQ(H(0).Skill2Cooldown, 0);
}

TEST_F(SkillUseTest, SupportSkillsOnAllies) {
  auto t = Template("Bard");
  t->Skill1 = MakeSkill("Pep", SkillType::Attack, SkillTargeting::Self, 100);
  t->Skill2 = MakeSkill("Rally", SkillType::Buff, SkillTargeting::AllAllies, 0, 0, 2, BuffName::GreaterAttack, 2);
  // This shield is measured by health rather than attack: 50% of 1000 gives the 500 shown below.
  t->Skill3 = MakeSkill("Wall", SkillType::Shield, SkillTargeting::Self, 50, 0, 3, BuffName::Shield, 2,
                        CharacterStat::Health);
  Hero(t, 100, 1000);
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 1000);
  Fight();
  // An attack aimed at oneself only strikes a pose.
  EXPECT_TRUE(bm->SelectedCharacterUseSkill("Skill1"));
  EXPECT_EQ(E(0).CurrentHealth(), 1000);
  EXPECT_TRUE(H(0).activeBuffs.empty());
  EXPECT_FALSE(H(0).TurnReady());

  // Each use spends the hero's turn, so it is made ready again by hand before the next skill.
  H(0).SetTurnReady(true);
  EXPECT_TRUE(bm->SelectedCharacterUseSkill("Skill2"));
  ASSERT_EQ(H(0).activeBuffs.size(), 1u);
  EXPECT_EQ(H(0).activeBuffs[0]->duration, 2);  // its own action end already ticked it
  ASSERT_EQ(H(1).activeBuffs.size(), 1u);
  EXPECT_EQ(H(1).activeBuffs[0]->duration, 2);
  EXPECT_EQ(H(0).Skill2Cooldown, 2);
  EXPECT_TRUE(d.IsVisible(scene::HeroPart(1, scene::kBuffs)));

  H(0).SetTurnReady(true);
  EXPECT_TRUE(bm->SelectedCharacterUseSkill("Skill3"));
  EXPECT_EQ(d.ReadText(scene::HeroNumberPath(0, 0)), "500");
  EXPECT_EQ(d.ReadText(scene::HeroPart(0, scene::kHealthText)), "1000/1000(500)");
}

TEST_F(SkillUseTest, HeroHitsGoThroughElementAndShield) {
  auto water = Template("Tide", ElementType::Water);
  Hero(water, 10, 1000);
  Enemy(100, 1000);
  Fight();
  EXPECT_EQ(H(0).TakeAttack(100, ElementType::Dark), 100);
  // Earth against water deals 1.3 times the damage, while dark against water stays at 100. The two
  // hits leave 1000 - 100 - 130 = 770 health.
  EXPECT_EQ(H(0).TakeAttack(100, ElementType::Earth), 130);
  H(0).activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 2, 200));
  // The element bonus applies before the shield: 130 is taken from 200, leaving 70, and nothing
  // reaches health.
  EXPECT_EQ(H(0).TakeAttack(100, ElementType::Earth), 0);
  EXPECT_EQ(H(0).activeBuffs[0]->strength, 70);
  EXPECT_EQ(H(0).CurrentHealth(), 770);
  // The return value is not capped by the 770 health left: 5000 - 70 = 4930, while health itself
  // stops at 0.
  EXPECT_EQ(H(0).TakeAttack(5000, ElementType::None), 4930);  // the full damage after the shield
  EXPECT_EQ(H(0).CurrentHealth(), 0);
  EXPECT_EQ(H(0).charAnimator->currentState(), "DeathForward");
}

TEST_F(SkillUseTest, EnemyHitsWithPassivesAndAShieldOfItsOwn) {
  Hero(Template("Knight"));
  auto fire = std::make_shared<EnemyCard>();
  fire->element = ElementType::Fire;
  fire->passiveSkills = {PassiveSkill::ElementalAbsorption, PassiveSkill::ElementalResistance};
  auto enemy = Enemy(10, 1000);
  enemy->cardTemplate = fire;
  Fight();
  // Leaves room for exactly the 100 that the absorbed hit gives back; at full health the gain
  // could not be seen.
  E(0).SetCurrentHealth(900);
  EXPECT_EQ(E(0).TakeAttack(200, ElementType::Fire), -100);  // absorbed, then halved
  EXPECT_EQ(E(0).CurrentHealth(), 1000);
  // Water has the 1.3 advantage over fire and is not halved: 200 becomes 260. The earth hit below
  // is halved to 100.
  EXPECT_EQ(E(0).TakeAttack(200, ElementType::Water), 260);
  EXPECT_EQ(E(0).TakeAttack(200, ElementType::Earth), 100);
  E(0).activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 2, 60));
  // Resistance comes before the shield: 200 is halved to 100, the shield takes 60 and 40 gets
  // through. A shield used up to nothing is removed from the list.
  EXPECT_EQ(E(0).TakeAttack(200, ElementType::Earth), 40);
  EXPECT_TRUE(E(0).activeBuffs.empty());
  EXPECT_EQ(E(0).CurrentHealth(), 1000 - 260 - 100 - 40);
}

TEST_F(SkillUseTest, BattleValuesComeFromTheOwnedRecord) {
  auto t = Template("Knight");
  t->Skill2.startingCooldown = 2;
  t->Skill3.startingCooldown = 3;
  auto hero = Hero(t, 100, 1000);
  // One star raises health and attack by a fifth, 1000 to 1200 and 100 to 120; crit damage is
  // carried over as it is.
  hero->unleashedStars = 1;
  hero->critDamage = 250;
  Enemy();
  Fight();
  EXPECT_EQ(H(0).MaxHealth(), 1200);
  EXPECT_EQ(H(0).attack, 120);
  EXPECT_EQ(H(0).critDamage, 250);
  EXPECT_EQ(H(0).Skill2Cooldown, 2);
  EXPECT_EQ(H(0).Skill3Cooldown, 3);
  EXPECT_EQ(d.ReadText(scene::HeroPart(0, scene::kAttack)), "120");
  EXPECT_EQ(E(0).critDamage, 200);
  EXPECT_EQ(E(0).critChance, 0);
  H(0).activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Attack, 2, 0));
  // Passing true starts the hero afresh: the cooldowns go to 0 rather than back to their starting
  // 2 and 3, and the buffs are dropped.
  H(0).InitializeForBattle(true);
  EXPECT_EQ(H(0).Skill2Cooldown, 0);
  EXPECT_EQ(H(0).Skill3Cooldown, 0);
  EXPECT_TRUE(H(0).activeBuffs.empty());
  EXPECT_EQ(H(0).GetSkillNumber(t->Skill3), "Skill3");
  // A copy with equal contents is not recognised as skill 3 and gets the fallback "Skill1", so
  // callers must pass the template's own skill object, not a copy.
  const Skill stranger = t->Skill3;
  EXPECT_EQ(H(0).GetSkillNumber(stranger), "Skill1");
  EXPECT_EQ(H(0).GetSkill("Skill4"), nullptr);
}

}  // namespace

namespace {

// Checks that the health bar, buff icons and poses agree with a hero's state after hits and a
// restart.
class ShieldDisplayTest : public BattleTest {};

// A shield that only shrank, and a continue, show at once on the icons and the bar.
TEST_F(ShieldDisplayTest, TheBarFollowsAShrinkingShieldAndAContinueClearsTheIcons) {
  Hero(Template("Knight"), 10, 1000);
  Enemy(10, 1000);
  Fight();
  CharacterIconBattleScript& h = H(0);
  h.activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 2, 200));
  h.activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Attack, 2, 0));
  // The buffs were put into the list directly, so the icons have to be brought up to date by hand
  // here; the hits below do it themselves.
  h.RefreshBuffIcons();
  EXPECT_EQ(h.TakeAttack(50, ElementType::None), 0);
  EXPECT_EQ(h.healthBar->healthText->text, "1000/1000<color=#cfcfcf>(150)</color>");
  // The remaining 150 of the shield absorbs part of the 400, and 250 reaches health: 1000 - 250 =
  // 750. The bracketed shield part then leaves the text.
  EXPECT_EQ(h.TakeAttack(400, ElementType::None), 250);
  EXPECT_EQ(h.healthBar->healthText->text, "750/1000");
  EXPECT_TRUE(h.activeBuffIconScripts[0]->gameObject()->activeSelf());  // the attack buff moved up
  EXPECT_FALSE(h.activeBuffIconScripts[1]->gameObject()->activeSelf());
  h.InitializeForBattle(true);
  EXPECT_FALSE(h.activeBuffIconScripts[0]->gameObject()->activeSelf());
  EXPECT_EQ(h.CurrentHealth(), 1000);
  EXPECT_TRUE(h.TurnReady());
}

TEST_F(ShieldDisplayTest, AFallenHeroStaysDownWhenTheHitPlays) {
  Hero(Template("Knight"), 10, 100);
  Enemy(500, 1000);
  Fight();
  E(0).SetTurnReady(true);
  // A single hit of 500 against 100 health kills, and the death pose must still be showing once
  // the whole enemy turn has run, not one for being hit.
  bm->EnemyExecuteTurn(E(0));
  EXPECT_EQ(H(0).CurrentHealth(), 0);
  EXPECT_EQ(H(0).charAnimator->currentState(), "DeathForward");
}

}  // namespace

namespace {

// Follows the animation states of a hero that has its own prefab.
class PoseTest : public BattleTest {};

TEST_F(PoseTest, AChargedAttackPlaysTheChargeThenTheSlash) {
  auto t = Template("Varnok");
  t->charPrefab = "Varnok";
  Hero(t, 100, 1000);
  // The enemy outlives the hit, so the fight is still on while the poses are followed.
  Enemy(10, 100000);
  Fight();
  // Makes sure the prefab's animator knows the special pose before the last check relies on it.
  ASSERT_TRUE(H(0).charAnimator->HasState("DrinkJuice"));
  ASSERT_TRUE(bm->SelectedCharacterUseSkill("Skill3"));
  EXPECT_EQ(H(0).charAnimator->currentState(), "ChargeAttack1H");
  d.Wait(0.4);
  EXPECT_EQ(H(0).charAnimator->currentState(), "SlashMelee1H");
  // Called directly, the special animation replaces the slash at once, with no waiting.
  H(0).StartSpecialAnimation("Skill3");
  EXPECT_EQ(H(0).charAnimator->currentState(), "DrinkJuice");
}

}  // namespace
