/*
 * Builds a fighter's figure and teaches its animator the battle poses, which shift, turn or scale
 * the whole figure instead of moving limbs. EnemyLook and PlainLook fill in the appearance, Build
 * hands it to BuildHeroFigure, and AddPoses then registers each pose as a function of its progress
 * t.
 */
#include "battle/battle_scene/battle_figure.h"

#include <cmath>
#include <numbers>

#include "core/pieces/hero_figure/hero_figure_builder.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace battle_figure {

namespace {

// Poses move, turn or grow the figure around where the slot placed it.
struct Body {
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Image> image;
  // The resting x, fixed when the figure is built; each pose function carries its own copy.
  float baseX = 0;
  void Offset(float dx) const {
    if (obj) obj->rect.x = baseX + dx;
  }
  void Turn(float degrees) const {
    if (image) image->rotation = degrees;
  }
  void Grow(float s) const {
    if (obj) obj->scale = {s, s};
  }
};

void AddPoses(engine::Animator* animator, const Body& body, bool withJuice) {
  const float pi = std::numbers::pi_v<float>;
  // The sine is 0 at t = 0 and t = 1 and peaks halfway, so the figure moves 24 units out and comes
  // back by itself.
  auto lunge = [body, pi](float t) { body.Offset(std::sin(pi * t) * 24); };
  for (const char* name : {"SlashMelee1H", "SlashMelee2H", "ChargeAttack1H", "ChargeAttack2H", "SlashMeleePaired",
                           "JabMelee2H", "Attack"})
    animator->AddState(name, 0.3f, false, lunge);
  auto recoil = [body, pi](float t) { body.Offset(-std::sin(pi * t) * 8); };
  for (const char* name : {"SimpleShot", "SimpleBowShot", "SimpleShotLongGun"})
    animator->AddState(name, 0.25f, false, recoil);
  auto pulse = [body, pi](float t) { body.Grow(1 + 0.15f * std::sin(pi * t)); };
  animator->AddState("Cast1H", 0.35f, false, pulse);
  if (withJuice) animator->AddState("DrinkJuice", 0.4f, false, pulse);
  // Three full swings that fade out through the factor 1 - t, from nearly 5 units at first to 0.
  animator->AddState(kHitPose, 0.25f, false, [body, pi](float t) { body.Offset(std::sin(6 * pi * t) * 5 * (1 - t)); });
  // A fall ends at 90 degrees and does not turn back; it takes the Relax pose to set the figure
  // upright.
  animator->AddState(kDeathForwardPose, 0.35f, false, [body](float t) { body.Turn(90 * t); });
  animator->AddState(kDeathBackwardPose, 0.35f, false, [body](float t) { body.Turn(-90 * t); });
  // Resets all three properties, since the pose before it may have left any one of them changed.
  animator->AddState(kRelaxPose, 0.01f, false, [body](float) {
    body.Offset(0);
    body.Turn(0);
    body.Grow(1);
  });
}

}  // namespace

HeroFigureLook EnemyLook(const std::string& charPrefab, const std::string& name, ElementType element,
                         std::shared_ptr<const engine::Sprite> picture) {
  // Without a figure name the given name and picture are dropped as well.
  if (charPrefab.empty()) return PlainLook(element);
  HeroFigureLook look;
  look.picture = std::move(picture);
  look.figureName = charPrefab;
  look.heroName = name;
  look.initials = engine::PlaceholderFor(name.empty() ? charPrefab : name).label;
  look.color = engine::style::ElementColor(static_cast<int>(element));
  return look;
}

HeroFigureLook PlainLook(ElementType element) {
  HeroFigureLook look;
  look.figureName = "Figure";
  look.initials = "?";
  look.color = engine::style::ElementColor(static_cast<int>(element));
  return look;
}

engine::Animator* Build(engine::GameObject* parent, const HeroFigureLook& look, engine::Rect r) {
  engine::Animator* animator = BuildHeroFigure(parent, look, r);
  engine::GameObject* figure = animator->gameObject();
  // Passing r.x as the resting place makes shifts start from where the figure was put.
  AddPoses(animator, Body{figure, figure->GetComponent<engine::Image>(), r.x}, look.figureName == "Varnok");
  return animator;
}

}  // namespace battle_figure
