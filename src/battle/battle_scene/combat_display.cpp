/*
 * Shows the results of combat as floating numbers and as a health bar with a shield. A number gets
 * its text, colours and size in Play, which then starts its animation. The bar keeps its figures
 * in the sliders: SetMaxHealth sets the range, SetHealth the value, and UpdateShield reads both
 * back, so it has to come after them.
 */
#include "battle/battle_scene/combat_display.h"

#include <algorithm>

#include "base/saturating.h"
#include "core/game_manager_script.h"
#include "engine/style.h"

namespace {
// Slider values are floats; one at the int range's end must not wrap round when shown.
std::string Whole(float v) { return std::to_string(saturating::Truncate(v)); }
}  // namespace

// ---- damage numbers ----

void DamageAnimationManagerScript::Awake() {
  // Starts with the look of a normal attack, so a buff shown first has defined colours.
  if (damageTakenText) {
    damageTakenText->SetGradient(GetDamageGradient());
    damageTakenText->outlineColor = kDarkOutline;
  }
}

// A number stays in use until its text is hidden and its animation has stopped, so HideDamageTaken
// alone does not free it mid-animation.
bool DamageAnimationManagerScript::InUse() const {
  return (damageTakenText && damageTakenText->enabled()) || (damageAnimation && damageAnimation->IsPlaying());
}

void DamageAnimationManagerScript::HideDamageTaken() {
  if (damageTakenText) damageTakenText->SetEnabled(false);
}

// Also stores the pair in bottomColor and topColor, which thus hold the colours of the last
// gradient built.
engine::VertexGradient DamageAnimationManagerScript::Build(engine::Color first, engine::Color second) {
  bottomColor = first;
  topColor = second;
  return engine::VertexGradient::Vertical(first, second);
}

engine::VertexGradient DamageAnimationManagerScript::GetDamageGradient() {
  return Build({1, 0.905f, 0.403f, 1}, {1, 0, 0.12f, 1});
}
// The bottom corners' red is the crit's own {1, 0.341, 0.349} a fifth darker: that one reads at only 3.1:1 on the
// number's white outline, this one at 4.8:1.
engine::VertexGradient DamageAnimationManagerScript::GetCritDamageGradient() {
  return Build({0.439f, 0, 0.003f, 1}, {0.78f, 0.266f, 0.272f, 1});
}
engine::VertexGradient DamageAnimationManagerScript::GetHealGradient() {
  return Build({0.925f, 1, 0.921f, 1}, {0.003f, 0.705f, 0, 1});
}
// The bottom corners' blue is a fifth lighter than the shield's own {0.121, 0.435, 0.639}, which reads at only
// 3.6:1 on the number's dark outline; this one reads at 4.8:1 and keeps the hue.
engine::VertexGradient DamageAnimationManagerScript::GetShieldGradient() {
  return Build({0.921f, 0.968f, 1, 1}, {0.145f, 0.522f, 0.767f, 1});
}

void DamageAnimationManagerScript::Play(std::string text, SkillType skillType, bool crit) {
  if (!damageTakenText) return;
  damageTakenText->SetEnabled(true);
  damageTakenText->text = std::move(text);
  // A kind that keeps the gradient (a buff) keeps its outline too.
  switch (skillType) {
    case SkillType::Shield:
      damageTakenText->SetGradient(GetShieldGradient());
      damageTakenText->outlineColor = kDarkOutline;
      break;
    case SkillType::Heal:
      damageTakenText->SetGradient(GetHealGradient());
      damageTakenText->outlineColor = kDarkOutline;
      break;
    case SkillType::Attack:
      damageTakenText->SetGradient(crit ? GetCritDamageGradient() : GetDamageGradient());
      damageTakenText->outlineColor = crit ? kLightOutline : kDarkOutline;
      break;
    // A buff shown after a critical attack keeps that number's gradient and light outline.
    default: break;
  }
  // Set on every call, since the text is reused and would otherwise keep a crit's size.
  damageTakenText->fontSize = crit ? criticalTextSize : textSize;
  if (damageAnimation) damageAnimation->Play(kShowState);
}

void DamageAnimationManagerScript::PlaySkillTextAnimation(int damage, SkillType skillType) {
  Play(std::to_string(damage), skillType, false);
}

// A damage of 120 reads "120!". The crit flag selects the size for every kind, but the colours
// only for attacks.
void DamageAnimationManagerScript::PlayCritSkillTextAnimation(int damage, SkillType skillType) {
  Play(std::to_string(damage) + "!", skillType, true);
}

// ---- health bar ----

void HealthBar::SetMaxHealth(int health) {
  if (healthSlider) {
    healthSlider->SetMaxValue(static_cast<float>(health));
    healthSlider->SetValue(static_cast<float>(health));
  }
  // The shield shares the health's maximum, so both are drawn to one scale, and it starts empty.
  if (shieldSlider) {
    shieldSlider->SetMaxValue(static_cast<float>(health));
    shieldSlider->SetValue(0);
  }
}

// Rewrites the text without the shield's suffix, which the next UpdateShield puts back.
void HealthBar::SetHealth(int health) {
  if (!healthSlider) return;
  healthSlider->SetValue(static_cast<float>(health));
  if (healthFill) healthFill->color = gradient.Evaluate(healthSlider->normalizedValue());
  if (healthText) healthText->text = std::to_string(health) + "/" + Whole(healthSlider->maxValue());
}

void HealthBar::UpdateShield(int strengthOfShield) {
  const float healthValue = healthSlider ? healthSlider->value() : 0;
  const float healthMax = healthSlider ? healthSlider->maxValue() : 0;
  if (healthText) {
    healthText->text = Whole(healthValue) + "/" + Whole(shieldSlider ? shieldSlider->maxValue() : healthMax);
    if (strengthOfShield != 0)
      healthText->text += "<color=#cfcfcf>(" + std::to_string(strengthOfShield) + ")</color>";
  }
  if (shieldFill) shieldFill->gameObject()->SetActive(strengthOfShield != 0);
  // The bar is capped at maximum health while the text gives the full strength: a shield of 150 on
  // 100 health fills 100 but reads (150). Without a health slider the cap is 0.
  const int shown = saturating::Truncate(std::min(static_cast<float>(strengthOfShield), healthMax));
  if (shieldSlider) {
    shieldSlider->SetValue(static_cast<float>(shown));
    if (shieldFill) shieldFill->color = shieldGradient.Evaluate(shieldSlider->normalizedValue());
  }
  // At 60 of 100 health a shield of 30 totals 90, so its fill moves to the health fill's position;
  // a shield of 40 reaches 100 and the position is left as it was.
  if (shieldFill && healthFill && healthValue + static_cast<float>(shown) < healthMax) {
    shieldFill->gameObject()->rect.x = healthFill->gameObject()->rect.x;
    shieldFill->gameObject()->rect.y = healthFill->gameObject()->rect.y;
  }
}
