// What the combatants show: the damage-number pool, its looks and its layer over the controls, the health bar
// with its shield part, the buff icons, the skill buttons (click, long press, tooltip, icons) and the effects that
// remove themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene/battle_fixture.h"
#include "battle/battle_scene/skill_manager_script.h"
#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "core/game_manager_script.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/pieces/tooltip/tooltip_builder.h"
#include "core/tooltip_manager_script.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item_stat.h"

using namespace battle_testing;
namespace scene = battle_scene;

namespace {

// Shortcuts over the battle fixture. A test adds its heroes and enemies first and then calls
// Fight, after which H and E reach the combatants by index.
class BattleDisplayTest : public BattleTest {
 protected:
  DamageAnimationManagerScript& Number(BattleIconScript& c, int i) {
    // at() throws on an index outside the pool, so a pool that is too small fails the test instead
    // of reading past its end.
    return *c.damageTakenObjectList.at(static_cast<std::size_t>(i));
  }
  BattleSkillButtonScript& Button(const char* path) { return *d.Find(path)->GetComponent<BattleSkillButtonScript>(); }
  // A manager that does not exist counts as no tooltip, so this can be asked at any moment.
  static bool TooltipShown() { return TooltipManagerScript::Instance && TooltipManagerScript::Instance->IsActive(); }
  static GameManagerScript& Gm() { return *GameManagerScript::Instance; }
};

TEST_F(BattleDisplayTest, NumbersComeFromAPoolAndHideAtTheEndOfTheirClip) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  EnemyIconScript& e = E(0);
  // Three numbers fill the pool of one combatant.
  for (int n : {11, 22, 33}) e.ShowDamageTaken(n, SkillType::Attack, false);
  EXPECT_EQ(Number(e, 0).damageTakenText->text, "11");
  EXPECT_EQ(Number(e, 2).damageTakenText->text, "33");
  e.ShowDamageTaken(44, SkillType::Attack, false);  // all in use: the first plays again
  EXPECT_EQ(Number(e, 0).damageTakenText->text, "44");
  // The fourth number took over the first object and left the others playing.
  EXPECT_EQ(Number(e, 1).damageTakenText->text, "22");
  // Longer than the clip, which ends by marking its number as free.
  d.Wait(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Number(e, i).InUse());
  e.ShowDamageTaken(55, SkillType::Attack, false);
  // The search for a free number starts at the front again. A pool that took strict turns would
  // have moved on to the second one.
  EXPECT_EQ(Number(e, 0).damageTakenText->text, "55");
}

TEST_F(BattleDisplayTest, NumberLooksByKindAndCrit) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  // One object serves all the cases: each waits until the clip is over, so the next number lands
  // on the first of the pool again.
  DamageAnimationManagerScript& n = Number(E(0), 0);
  const engine::VertexGradient crit = n.GetCritDamageGradient();
  const engine::VertexGradient heal = n.GetHealGradient();
  const engine::VertexGradient shield = n.GetShieldGradient();
  const engine::VertexGradient damage = n.GetDamageGradient();
  EXPECT_EQ(n.bottomColor, (engine::Color{1, 0.905f, 0.403f, 1}));  // the first colour fills the top corners
  EXPECT_EQ(damage.topLeft, n.bottomColor);
  EXPECT_EQ(damage.bottomRight, n.topColor);
  struct Case {
    int amount;
    SkillType kind;
    bool crit;
    const char* text;
    int size;
    engine::VertexGradient gradient;
  };
  // A crit outranks the kind: a critical heal has the crit gradient, size 27 and an exclamation
  // mark. Without a crit the size is 20 and the kind picks the gradient, with Buff sharing that of
  // damage. Zero is still written out.
  for (const Case& c : {Case{340, SkillType::Heal, true, "340!", 27, crit}, {0, SkillType::Heal, false, "0", 20, heal},
                        {0, SkillType::Shield, false, "0", 20, shield}, {12, SkillType::Buff, false, "12", 20, damage}}) {
    E(0).ShowDamageTaken(c.amount, c.kind, c.crit);
    EXPECT_EQ(n.damageTakenText->text, c.text);
    EXPECT_EQ(n.damageTakenText->fontSize, c.size) << c.text;
    EXPECT_EQ(n.damageTakenText->gradient, c.gradient) << c.text;
    d.Wait(1);
  }
}

// A number reads over whatever lies behind it (a portrait of any element, the battle's ground) by an outline of its
// own, not by a box: every corner of the number's gradient stands out from its outline by 3:1, the contrast large
// bold text needs, and nothing of the number draws a box. The largest crit still fits.
TEST_F(BattleDisplayTest, ANumberReadsByItsOutlineWithoutABoxBehindIt) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  DamageAnimationManagerScript& n = Number(E(0), 0);
  struct Case {
    int amount;
    SkillType kind;
    bool crit;
  };
  // The first case is the widest text, five digits plus the exclamation mark; the others go
  // through the remaining gradients.
  for (const Case& c : {Case{99999, SkillType::Attack, true}, {420, SkillType::Attack, false},
                        {340, SkillType::Heal, true}, {80, SkillType::Heal, false}, {50, SkillType::Shield, false},
                        {12, SkillType::Buff, false}}) {
    E(0).ShowDamageTaken(c.amount, c.kind, c.crit);
    const engine::Text& face = *n.damageTakenText;
    EXPECT_GE(face.outlineWidth, 1.0f);
    // The contrast below holds just for an opaque outline; a translucent one would mix with
    // whatever lies behind it.
    EXPECT_EQ(face.outlineColor.a, 1.0f) << face.text;
    const engine::VertexGradient& g = face.gradient;
    for (const engine::Color corner : {g.topLeft, g.topRight, g.bottomLeft, g.bottomRight})
      EXPECT_GE(engine::ContrastRatio(corner, face.outlineColor), 3.0) << face.text;
    // Either no image at all or a disabled one passes, since neither draws.
    const auto* box = n.gameObject()->GetComponent<engine::Image>();
    EXPECT_TRUE(!box || !box->enabled()) << face.text;
    // The layout is checked while the clip is still playing, because the number hides itself at
    // the end.
    d.Wait(0.1);
    const std::string path = n.gameObject()->Path();
    // The check covers the whole scene. A fault counts here when it is reported for this number's
    // path and its message contains the word needs; others are left to other tests.
    for (const engine::LayoutFault& f : engine::CheckLayout())
      EXPECT_TRUE(f.path != path || f.fault.find("needs") == std::string::npos) << f.path << ": " << f.fault;
    d.Wait(1);
  }
}

// Every object of the scene in the order the renderer draws it: roots by their canvas order, then each subtree
// before its later siblings.
std::vector<const engine::GameObject*> DrawOrder() {
  std::vector<const engine::GameObject*> order;
  const std::vector<engine::GameObject*> roots = engine::RootsInDrawOrder();
  // The stack is taken from its back, so the roots go in reversed and the first one drawn comes
  // out first.
  std::vector<const engine::GameObject*> open(roots.rbegin(), roots.rend());
  while (!open.empty()) {
    const engine::GameObject* g = open.back();
    open.pop_back();
    order.push_back(g);
    // Children are pushed last to first for the same reason. A root A with children B and C, where
    // B holds D, gives A, B, D, C. The index is tested before it is lowered, so an object without
    // children skips the loop and the unsigned value does not wrap inside it.
    for (std::size_t i = g->childCount(); i-- > 0;) open.push_back(g->GetChild(i));
  }
  return order;
}

// A number rising from the top row of heroes crosses the Leave button: the numbers are drawn over every battle
// control, and under the end popups, the dialogue and the stats popups. They take no press, so Leave still does.
TEST_F(BattleDisplayTest, TheFloatingNumbersAreDrawnOverTheControlsAndUnderThePopups) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  H(0).ShowDamageTaken(420, SkillType::Attack, false);
  // Long enough for the number to rise onto the button, short enough that its clip is still
  // running.
  d.Wait(0.5);
  const engine::GameObject* number = d.Find(scene::HeroNumberPath(0, 0));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number, Number(H(0), 0).gameObject());
  EXPECT_EQ(d.ReadText(scene::HeroNumberPath(0, 0)), "420");
  // The overlap has to be real, since the press at the end of this test aims at its centre.
  const engine::Rect crossed = engine::Intersect(number->WorldRect(), d.Find(scene::kLeave)->WorldRect());
  EXPECT_TRUE(crossed.w > 0 && crossed.h > 0) << "the number rises across the Leave button";

  const std::vector<const engine::GameObject*> order = DrawOrder();
  // Gives the place of an object in the draw order, where a larger index is drawn later and so
  // lies on top. A path that finds nothing is reported here, as its index would be the list's size
  // and could pass for the topmost.
  auto drawn = [&](std::string_view path) {
    const engine::GameObject* g = d.Find(path);
    EXPECT_NE(g, nullptr) << path;
    return std::find(order.begin(), order.end(), g) - order.begin();
  };
  for (const std::string& side : {scene::HeroNumberPath(0, 0), scene::EnemyNumberPath(0, 2)}) {
    SCOPED_TRACE(side);
    for (const char* under : {scene::kLeave, scene::kSkill1, scene::kSkill3Cooldown, scene::kAutoStart,
                              scene::kAutoRepeat, scene::kClock, scene::kSelectAllyText, "Canvas/Party",
                              "Canvas/Enemies"})
      EXPECT_GT(drawn(side), drawn(under)) << under;
    for (const char* over : {scene::kVictoryPopup, scene::kDefeatPopup, scene::kDialoguePlayer,
                             stats_popups::kEnemyPopup, stats_popups::kHeroPopup})
      EXPECT_LT(drawn(side), drawn(over)) << over;
  }
  // Pressed where the number lies over it, the button asks whether to leave.
  const engine::Vec2 at{crossed.x + crossed.w / 2, crossed.y + crossed.h / 2};
  // Down and up go to a point on the screen and not to the button itself. Had the number taken the
  // press, the question would not open.
  d.pointer().Down(at);
  d.pointer().Up(at);
  EXPECT_EQ(d.ReadText(game_manager_paths::kGoToPopupTitle), "Leave Battle?");
}

// A combatant placed in a slot that has no namesake in the numbers layer keeps itself whole and carries its
// numbers, which still play.
TEST_F(BattleDisplayTest, ACombatantInASlotWithoutItsNumbersSlotCarriesItsOwnNumbers) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  // Heroes and enemies come from separate prefabs, and both have to cope with such a slot.
  for (const engine::Prefab* prefab : {&bm->animatedCharacterPrefab, &bm->enemyPrefab}) {
    // No slot of the numbers layer bears this name, so the combatant finds nowhere to move its
    // numbers.
    engine::GameObject* slot = engine::GameObject::Create("Elsewhere", d.Find(scene::kCanvas));
    engine::GameObject* made = engine::Instantiate(*prefab, slot);
    ASSERT_NE(made, nullptr);
    // Held by a Ref so that the check after settling can tell whether the object is still there.
    engine::Ref<engine::GameObject> combatant(made);
    d.Settle();
    ASSERT_TRUE(combatant);
    EXPECT_FALSE(combatant->pendingDestroy());
    auto* script = combatant->GetComponent<BattleIconScript>();
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->damageTakenObjectList.size(), 3u);
    for (const auto& number : script->damageTakenObjectList) {
      ASSERT_TRUE(number);
      // Climbs from the number to the combatant. If the number hangs elsewhere, the climb ends at
      // null and the comparison fails.
      const engine::GameObject* up = number->gameObject();
      while (up && up != combatant.get()) up = up->parent();
      EXPECT_EQ(up, combatant.get()) << number->gameObject()->Path();
    }
    EXPECT_TRUE(script->healthBar);
    script->ShowDamageTaken(42, SkillType::Attack, false);
    EXPECT_EQ(script->damageTakenObjectList[0]->damageTakenText->text, "42");
  }
}

TEST_F(BattleDisplayTest, AHeroWhoseGearAddsPastTheIntRangeFightsAtTheLargestHealth) {
  constexpr int kMax = std::numeric_limits<int>::max();
  auto hero = Hero(Template("Knight"), kMax, kMax);
  // Pointers to the two slots, so that the loop can write an item into each.
  for (auto* slot : {&hero->equipedArmor, &hero->equipedHelmet}) {
    auto item = std::make_shared<InventoryItemInstance>();
    item->itemName = "Saved";
    // With the hero's own health and two such items the sum is three times the largest int. Added
    // up in plain int it would overflow and could leave the hero with negative health, dead from
    // the start.
    item->mainStat = ItemStat(ItemStat::Stat::HealthFlat, kMax);
    item->statList = {ItemStat(ItemStat::Stat::AttackFlat, kMax), ItemStat(ItemStat::Stat::CritDamage, kMax)};
    *slot = item;
  }
  Enemy();
  Fight();
  CharacterIconBattleScript& h = H(0);
  EXPECT_EQ(d.ReadText(scene::HeroPart(0, scene::kHealthText)), std::to_string(kMax) + "/" + std::to_string(kMax));
  EXPECT_TRUE(h.IsAlive());
  h.TakeAttack(1'000'000, ElementType::None);
  // The hit is taken off in full, which shows that the stored health is the capped value and no
  // hidden surplus absorbs the damage.
  EXPECT_EQ(h.currentHealth, kMax - 1'000'000);
  // The lowest int has no positive counterpart in int, so taking it away from the health, or
  // turning its sign, overflows unless the sum is done in a wider type or limited first.
  h.TakeAttack(std::numeric_limits<int>::min(), ElementType::None);  // a "hit" that heals stops at the maximum
  EXPECT_EQ(h.currentHealth, kMax);
}

TEST_F(BattleDisplayTest, HealthBarShowsTheShieldInGreyUntilTheNextHealthChange) {
  Hero(Template("Knight"), 100, 1000);
  Enemy();
  Fight();
  CharacterIconBattleScript& h = H(0);
  HealthBar& bar = *h.healthBar;
  const std::string text = scene::HeroPart(0, scene::kHealthText);
  h.SetCurrentHealth(800);
  h.activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 2, 250));
  // The buff was put into the list directly, so the icons and the bar learn of it through this
  // call.
  h.RefreshBuffIcons();
  // Reads the raw text because the grey colour tag is part of the check; the ReadText checks below
  // expect the figures without it.
  EXPECT_EQ(bar.healthText->text, "800/1000<color=#cfcfcf>(250)</color>");
  EXPECT_TRUE(bar.shieldFill->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar.shieldSlider->value(), 250);
  h.SetCurrentHealth(700);
  // The shield part is gone although the buff is still active: a health change rewrites the text
  // without it.
  EXPECT_EQ(d.ReadText(text), "700/1000");
  bar.UpdateShield(5000);
  // The slider stops at the maximum health of 1000, while the text gives the full 5000.
  EXPECT_FLOAT_EQ(bar.shieldSlider->value(), 1000);
  EXPECT_EQ(d.ReadText(text), "700/1000(5000)");
  bar.UpdateShield(0);
  EXPECT_FALSE(bar.shieldFill->gameObject()->activeSelf());
  EXPECT_EQ(d.ReadText(text), "700/1000");
}

TEST_F(BattleDisplayTest, TenIconsShowTheFirstTenBuffsAndTheBarTheFirstShield) {
  Hero(Template("Knight"), 100, 1000);
  Enemy();
  Fight();
  CharacterIconBattleScript& h = H(0);
  ASSERT_EQ(h.activeBuffIconScripts.size(), 10u);
  for (int i = 0; i < 10; ++i) h.activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Attack, i + 1, 0));
  // The eleventh buff, one more than there are icons. It gets no icon, yet the bar still has to
  // find its 90.
  h.activeBuffs.push_back(std::make_shared<BuffInstance>(BuffName::Shield, 2, 90));
  // Changed after the list was filled, so that one icon has to take the yellow background.
  h.activeBuffs[1]->buffName = BuffName::UltimateAttack;
  h.RefreshBuffIcons();
  for (auto& icon : h.activeBuffIconScripts) EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(h.activeBuffIconScripts[9]->durationText->text, "10");
  EXPECT_EQ(h.activeBuffIconScripts[0]->GetIconSprite(), Gm().attackUpSprite);
  EXPECT_EQ(h.activeBuffIconScripts[1]->backgroundImageColor->color, BuffIconScript::YellowIconColor());
  EXPECT_EQ(h.healthBar->healthText->text, "1000/1000<color=#cfcfcf>(90)</color>");
  // Two buffs remain, so icons 0 and 1 stay and those from index 2 on are hidden again.
  h.activeBuffs.resize(2);
  h.RefreshBuffIcons();
  EXPECT_TRUE(h.activeBuffIconScripts[1]->gameObject()->activeSelf());
  EXPECT_FALSE(h.activeBuffIconScripts[2]->gameObject()->activeSelf());
}

// The button times its own press ("more than 0.5 s"): the engine's long press at half a second takes nothing.
TEST_F(BattleDisplayTest, AShortPressOfASkillButtonIsAClick) {
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 1000);
  // The second value sits right on the limit: a press has to last longer than half a second to
  // count as long.
  for (const float seconds : {0.3f, 0.5f}) {
    // Starts a new battle on each pass, which puts the enemy back at 1000; one click of attack 100
    // then leaves 900 both times.
    Fight();
    ASSERT_TRUE(d.Hold(scene::kSkill1, seconds));
    EXPECT_EQ(E(0).CurrentHealth(), 900) << seconds;
    EXPECT_FALSE(TooltipShown()) << seconds;
  }
}

TEST_F(BattleDisplayTest, ALongPressShowsTheTooltipAndIsNoClickEvenWhenTheButtonIsNotUsable) {
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 1000);
  Fight();
  // Set after the battle has started. The second button then shows that the tooltip does not
  // depend on being usable.
  bm->Skill2Button->interactable = false;
  for (const char* path : {scene::kSkill1, scene::kSkill2}) {
    BattleSkillButtonScript& b = Button(path);
    engine::PointerTarget* target = &b;
    // Sent straight to the button, so the press does not depend on where the button lies or on
    // what covers it.
    d.pointer().DownOn(target, {0, 0});
    d.Wait(0.7);
    EXPECT_TRUE(TooltipShown()) << path;
    EXPECT_EQ(d.ReadText(tooltip_paths::kTitle), b.GetSkillName());
    EXPECT_EQ(d.ReadText(tooltip_paths::kBody), b.GetSkillDescription());
    // Release and click are delivered by hand in the order a real release brings them. The release
    // hides the tooltip, and the click after it must be swallowed because the press was long: the
    // enemy keeps its 1000.
    b.PointerUp({0, 0});
    b.PointerClick({0, 0});
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(E(0).CurrentHealth(), 1000) << path;
  }
  // A not usable button takes no click either.
  ASSERT_TRUE(d.Click(scene::kSkill2));
  EXPECT_EQ(E(0).CurrentHealth(), 1000);
}

TEST_F(BattleDisplayTest, RestingThePointerOnASkillShowsItsTooltipAndLeavingHidesIt) {
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 1000);
  Fight();
  const engine::Rect r = d.Find(scene::kSkill2)->WorldRect();
  d.pointer().Move({r.x + r.w / 2, r.y + r.h / 2});
  // Two waits put the delay between 0.3 and 0.6 seconds: nothing after the first, the tooltip
  // after the second.
  d.Wait(0.3);
  EXPECT_FALSE(TooltipShown());
  d.Wait(0.3);
  EXPECT_TRUE(TooltipShown());
  EXPECT_EQ(d.ReadText(tooltip_paths::kTitle), "Heavy Strike");
  d.pointer().Move({5, 5});
  // Checked without a wait, since leaving hides the tooltip at once.
  EXPECT_FALSE(TooltipShown());
}

TEST_F(BattleDisplayTest, AButtonWithoutControllerNeverForwards) {
  Hero(Template("Knight"), 100, 1000);
  Enemy(10, 1000);
  Fight();
  // Cuts the button off from the battle. The click below still lands on it but has nowhere to go,
  // so no damage is done.
  Button(scene::kSkill1).battleManagerScript.reset();
  ASSERT_TRUE(d.Click(scene::kSkill1));
  EXPECT_EQ(E(0).CurrentHealth(), 1000);
}

TEST_F(BattleDisplayTest, SetSkillFillsNameFrameAndIcon) {
  Hero(Template("Knight", ElementType::Earth), 100, 1000);
  Enemy();
  Fight();
  // The first button takes the background of the hero's element, here earth.
  EXPECT_EQ(Button(scene::kSkill1).skillBackgroundImage->sprite, Gm().earthBcSprite);
  EXPECT_EQ(Button(scene::kSkill2).skillBackgroundImage->sprite, nullptr);  // buttons 2 and 3 keep their frame
  EXPECT_EQ(Button(scene::kSkill3).skillImage->sprite, Gm().defaultSkill3Sprite);
  EXPECT_EQ(d.ReadText(std::string(scene::kSkill3) + "/" + scene::kSkillName), "Sweep");
  EXPECT_EQ(Button(scene::kSkill3).GetSkillDescription(), Button(scene::kSkill3).skill.GetSkillDescription());
}

TEST_F(BattleDisplayTest, AHeroWithOwnIconsKeepsTheDefaultIconOfSkillOne) {
  Hero(Template("Wendel", ElementType::Water), 100, 1000);
  Enemy();
  Fight();
  // Such a hero mixes both sources: the shared default for skill one, its own sprite for skill
  // two.
  EXPECT_EQ(Button(scene::kSkill1).skillImage->sprite, Gm().defaultSkill1Sprite);
  EXPECT_EQ(Button(scene::kSkill2).skillImage->sprite, Gm().wendelSkill2Sprite);
}

TEST_F(BattleDisplayTest, EffectsRemoveOrHideThemselvesWhenDone) {
  Hero(Template("Knight", ElementType::Fire, CharacterClass::Warrior), 100, 1000);
  Enemy(10, 1000);
  Fight();
  // Pins the size of the effect list, so adding or removing an effect means changing this number
  // as well.
  ASSERT_EQ(SkillManagerScript::Instance->effects.size(), 53u);
  Click(scene::kSkill1);
  engine::GameObject* anchor = E(0).VisualSkillGO.get();
  ASSERT_NE(anchor, nullptr);
  // The effect hangs under the target, not under the attacker, and is named after the element, the
  // way of fighting and the skill number.
  ASSERT_EQ(anchor->childCount(), 1u);
  EXPECT_EQ(anchor->GetChild(0)->name(), "FireMelee1");
  d.Wait(1);
  EXPECT_EQ(anchor->childCount(), 0u);

  engine::GameObject* fx = engine::Instantiate(MakeSkillEffect("Heal"), anchor);
  // Set before the effect has run out. With it the finished effect is hidden and kept; without it,
  // as above, the object is removed.
  fx->GetComponent<ParticleSystemAutoPlay>()->OnlyDeactivate = true;
  d.Wait(1);
  EXPECT_FALSE(fx->activeSelf());
  // A kept effect can be used again: activating it plays it from the start, and it hides itself
  // once more.
  fx->SetActive(true);
  d.Settle();
  EXPECT_TRUE(fx->GetComponent<engine::ParticleEffect>()->IsAlive());
  d.Wait(1);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(BattleDisplayTest, RangedHeroesSendTheirEffectFlying) {
  Hero(Template("Archer", ElementType::Water, CharacterClass::Ranger), 100, 1000);
  Enemy(10, 1000);
  Fight();
  Click(scene::kSkill1);
  engine::GameObject* anchor = E(0).VisualSkillGO.get();
  ASSERT_EQ(anchor->childCount(), 1u);
  engine::GameObject* fx = anchor->GetChild(0);
  EXPECT_EQ(fx->name(), "WaterArcher1");
  // The position is relative to the enemy's anchor, so the flight runs from a negative x towards
  // 0.
  const float startX = fx->rect.x;
  EXPECT_LT(startX, -200);  // it starts at the archer, far to the left
  d.Wait(0.25);
  EXPECT_GT(fx->rect.x, startX);
  d.Wait(0.2);
  // At least 80 percent of the way is done after 0.45 seconds: a start at -300 would have to be
  // past -60 by now.
  EXPECT_GT(fx->rect.x, startX * 0.2f);  // nearly there
}

}  // namespace

namespace {

TEST_F(BattleDisplayTest, ABuffLineShowsNameAndDescriptionBesideTheIcon) {
  Hero(Template("Knight"));
  Enemy();
  Fight();
  // Put together by hand without a popup around it, so each image and text that SetBuff fills has
  // to be attached here first.
  engine::GameObject* g = engine::GameObject::Create("Line");
  auto* line = g->AddComponent<BuffIconStatsScript>();
  line->backgroundImageColor = g->AddComponent<engine::Image>();
  line->iconImage = engine::style::MakeImage(g, "Icon", {0, 0, 10, 10}, "");
  line->durationText = engine::style::MakeText(g, "Duration", {0, 0, 10, 10}, "");
  line->nameText = engine::style::MakeText(g, "Name", {0, 0, 10, 10}, "");
  line->descriptionText = engine::style::MakeText(g, "Description", {0, 0, 10, 10}, "");
  line->SetBuff(std::make_shared<BuffInstance>(BuffName::CritDamage, 3, 0));
  EXPECT_EQ(line->iconImage->sprite, Gm().criticalDamageSprite);
  EXPECT_EQ(line->backgroundImageColor->color, BuffIconScript::BlueIconColor());
  EXPECT_EQ(line->nameText->text, "CritDamage");
  EXPECT_EQ(line->descriptionText->text, "");
  EXPECT_EQ(line->durationText->text, "3");
  line->SetBuff(std::make_shared<BuffInstance>(BuffName::Shield, 2, 250));
  // The buff's value is written into the sentence, and the line break at the end belongs to the
  // expected text.
  EXPECT_EQ(line->descriptionText->text, "Adds shield with strength of 250\n");
  // Shield has no sprite of its own here and shares the one for raised defence.
  EXPECT_EQ(line->iconImage->sprite, Gm().defenceUpSprite);
  line->SetBuff(nullptr);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(line->_buffInstance->buffName, BuffName::Shield);  // the last one stays stored
}

}  // namespace
