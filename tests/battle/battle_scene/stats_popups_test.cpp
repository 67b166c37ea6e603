// The enemy and hero stats popups of the battle screen, opened by long presses on the fighters.
#include <gtest/gtest.h>

#include "battle/battle_scene/battle_icon_script.h"
#include "battle/enemy_card.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "battle_fixture.h"

namespace {

namespace paths = stats_popups;
using battle_testing::BattleTest;
using battle_testing::Template;

// Adds two helpers to the battle fixture: one gives a single enemy its own passives, the other
// counts the buff lines that are switched on. The tests open the popups either by holding a
// fighter for a set time or by calling the popup script directly.
class StatsPopupsTest : public BattleTest {
 protected:
  // An enemy whose template holds the given passives.
  std::shared_ptr<EnemyCardInstance> WithPassives(std::shared_ptr<EnemyCardInstance> enemy,
                                                  std::vector<PassiveSkill> passives) {
    // The template is reached through a shared pointer, so the passives go into a copy. Writing
    // them into the original would change every enemy that points to the same template.
    auto card = std::make_shared<EnemyCard>(*enemy->cardTemplate);
    card->passiveSkills = std::move(passives);
    enemy->cardTemplate = card;
    return enemy;
  }
  int ShownBuffLines() {
    int shown = 0;
    // A line that exists but is switched off must not count, so the sum adds activeSelf, which is
    // 0 or 1, instead of taking the number of children.
    for (const auto& line : d.Find(std::string(paths::kHeroBuffs) + "/Lines")->children())
      shown += line->activeSelf();
    return shown;
  }
};

TEST_F(StatsPopupsTest, AHeldEnemyShowsItsFullHealthAndPassivesAndAShortPressDoesNot) {
  Hero(Template("Ayla"));
  // The returned pointer can be dropped because the helper changes the enemy in place.
  WithPassives(Enemy(40, 500), {PassiveSkill::ElementalAbsorption, PassiveSkill::ElementalResistance});
  Fight();
  E(0).SetCurrentHealth(120);  // wounded: the popup still reads the full health

  for (const float seconds : {0.3f, 0.5f}) {  // a long press is more than half a second
    ASSERT_TRUE(d.Hold(battle_scene::EnemyPath(0), seconds));
    EXPECT_FALSE(d.IsVisible(paths::kEnemyPopup)) << seconds;
  }
  ASSERT_TRUE(d.Hold(battle_scene::EnemyPath(0), 0.7f));
  ASSERT_TRUE(d.IsVisible(paths::kEnemyPopup));
  EXPECT_EQ(d.ReadText(paths::kEnemyName), "Goblin");
  EXPECT_EQ(d.ReadText(paths::kEnemyHealth), "500");
  EXPECT_EQ(d.ReadText(paths::kEnemyAttack), "40");
  EXPECT_EQ(d.ReadText(paths::kEnemyLevel), "Lv. 1");
  EXPECT_TRUE(d.IsVisible(paths::kEnemyStar0));
  // Stars are numbered from zero, so a one-star enemy lights Star0 and leaves Star1 dark.
  EXPECT_FALSE(d.IsVisible("Canvas/EnemyStats/EnemyStatsPopUp/Panel/Stars/Star1"));
  EXPECT_EQ(d.ReadText(paths::kEnemyPassiveText),
            std::string(EnemyStatsPopUpScript::kAbsorptionText) + " " + EnemyStatsPopUpScript::kResistanceText);
  ASSERT_TRUE(d.Click(paths::kEnemyClose));
  EXPECT_FALSE(d.IsVisible(paths::kEnemyPopup));
}

TEST_F(StatsPopupsTest, PassiveSectionByTemplate) {
  Hero(Template("Ayla"));
  Enemy();
  Fight();
  // These enemies are made after the fight has begun and go straight to Show, so no hold is
  // involved.
  auto resistOnly = WithPassives(Enemy(), {PassiveSkill::ElementalResistance});
  auto plain = Enemy();
  auto fromHero = ComplexEnemy(Template("Rival"));
  struct Case {
    std::shared_ptr<EnemyCardInstance> enemy;
    bool shown;
    std::string text;
  } cases[] = {{resistOnly, true, std::string(" ") + EnemyStatsPopUpScript::kResistanceText},
               {plain, false, ""},
               {fromHero, false, ""}};
  // The popup is reached through its shared instance, which must exist once the battle is up.
  EnemyStatsPopUpScript* popup = EnemyStatsPopUpScript::Instance.get();
  ASSERT_NE(popup, nullptr);
  for (const Case& c : cases) {
    // A hidden section may keep the text of the case before it. Clearing first means the empty
    // text expected for the last two cases does not depend on their order.
    popup->passiveDescription->text.clear();
    popup->Show(c.enemy);
    EXPECT_TRUE(popup->IsActive());
    EXPECT_EQ(d.IsVisible(paths::kEnemyPassive), c.shown) << c.text;
    EXPECT_EQ(d.ReadText(paths::kEnemyPassiveText), c.text);
    // Each case has to start from a closed popup, because Show on an open one closes it, as the
    // end of this test checks.
    popup->ToggleEnemyStatsPopUp();
  }
  // A second Show while open refills the popup for the new enemy and closes it.
  popup->Show(plain);
  popup->Show(resistOnly);
  EXPECT_FALSE(popup->IsActive());
  EXPECT_EQ(popup->shownEnemy, resistOnly);
}

TEST_F(StatsPopupsTest, AHeldHeroShowsItsBattleValuesAndTheFirstTenBuffs) {
  auto hero = Hero(Template("Ayla", ElementType::Water), 120, 900);
  hero->critChance = 15;
  hero->skillCritChance = 25;
  hero->critDamage = 150;
  hero->level = 12;
  hero->stars = 3;
  Fight();
  // Eleven buffs are one more than the popup lists. They are pushed straight into the list, so no
  // rule about replacing equal buffs can reduce their number.
  for (int i = 0; i < 11; ++i) H(0).activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Attack, 2, 0));

  ASSERT_TRUE(d.Hold(battle_scene::HeroPath(0), 0.7f));
  ASSERT_TRUE(d.IsVisible(paths::kHeroPopup));
  EXPECT_EQ(d.ReadText(paths::kHeroName), "Ayla");
  // Health and attack are compared with what the fighter itself computes, while the crit values
  // below are the plain numbers set above.
  EXPECT_EQ(d.ReadText(paths::kHeroHealth), std::to_string(H(0).MaxHealth()));
  EXPECT_EQ(d.ReadText(paths::kHeroAttack), std::to_string(H(0).Attack()));
  EXPECT_EQ(d.ReadText(paths::kHeroCritChance), "15");
  EXPECT_EQ(d.ReadText(paths::kHeroSkillCritChance), "25");
  EXPECT_EQ(d.ReadText(paths::kHeroCritDamage), "150");
  EXPECT_EQ(d.ReadText(paths::kHeroLevel), "Lv. 12");
  EXPECT_TRUE(d.IsVisible("Canvas/HeroStatsPopUp/Panel/Stars/Star2"));
  EXPECT_FALSE(d.IsVisible("Canvas/HeroStatsPopUp/Panel/Stars/Star3"));
  EXPECT_TRUE(d.IsVisible(paths::kHeroBuffs));
  EXPECT_EQ(ShownBuffLines(), 10);

  ASSERT_TRUE(d.Click(paths::kHeroClose));
  EXPECT_FALSE(d.IsVisible(paths::kHeroPopup));
  // An empty buff list hides only the buffs section; the popup itself still opens on the next
  // hold.
  H(0).activeBuffs.clear();
  ASSERT_TRUE(d.Hold(battle_scene::HeroPath(0), 0.7f));
  EXPECT_TRUE(d.IsVisible(paths::kHeroPopup));
  EXPECT_FALSE(d.IsVisible(paths::kHeroBuffs));
}

}  // namespace
