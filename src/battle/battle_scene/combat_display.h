#pragma once
// What every combatant shows of itself: a pool of floating damage numbers, a health bar with a shield overlay,
// and buff icons (battle/pieces/buff_icon/, shared with the hero stats popup). They keep no game state beyond
// what they show; the combatant tells them what to show.
#include <memory>
#include <string>

#include "battle/buff_instance.h"
#include "battle/pieces/buff_icon/buff_icon_script.h"
#include "base/combat_types.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/widgets.h"

// One floating number. Its animation's "Show" state ends by calling HideDamageTaken.
class DamageAnimationManagerScript : public engine::Component {
 public:
  static constexpr const char* kShowState = "Show";

  engine::Ref<engine::Text> damageTakenText;
  engine::Ref<engine::Animator> damageAnimation;
  int textSize = 1000;
  int criticalTextSize = 1350;
  engine::Color bottomColor;  // the first colour of the last gradient built (the top corners)
  engine::Color topColor;     // its second colour (the bottom corners)
  // The number's outline, in a colour that stands out from every corner of its gradient (the crit gradient's dark
  // red top needs a light one), so the number reads over any portrait or ground without a box behind it.
  static constexpr engine::Color kDarkOutline{0, 0, 0, 1};
  static constexpr engine::Color kLightOutline{1, 1, 1, 1};

  void Awake() override;

  // Shown, or still animating.
  bool InUse() const;
  void HideDamageTaken();
  void PlaySkillTextAnimation(int damage, SkillType skillType);
  void PlayCritSkillTextAnimation(int damage, SkillType skillType);

  engine::VertexGradient GetDamageGradient();
  engine::VertexGradient GetCritDamageGradient();
  engine::VertexGradient GetHealGradient();
  engine::VertexGradient GetShieldGradient();

 private:
  engine::VertexGradient Build(engine::Color first, engine::Color second);
  void Play(std::string text, SkillType skillType, bool crit);
};

class HealthBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Slider> shieldSlider;
  engine::ColorGradient gradient;
  engine::ColorGradient shieldGradient;
  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::Image> shieldFill;
  engine::Ref<engine::Text> healthText;  // may be absent

  // Both bars take the maximum; the health bar fills, the shield empties.
  void SetMaxHealth(int health);
  // The health part; drops the shield part of the text until the next UpdateShield.
  void SetHealth(int health);
  void UpdateShield(int strengthOfShield);
};
