/*
 * Builds the placeholder figures of combatants, runs one shared tooltip and puts together the
 * names of skill pictures. A figure is an outer object holding the animator, with a child body
 * that the poses shift, turn and scale. MakeTooltip fills the three tooltip references that the
 * other tooltip functions test and write, so until it has run ShowTooltip and HideTooltip do
 * nothing. The picture functions keep no state.
 */
#include "battle/battle_scene/battle_links.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animator.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace battle_links {

namespace style = engine::style;

namespace {

constexpr float kFigureW = 64, kFigureH = 80;

// Poses move the figure's body, never the figure, so the slot layout stays put.
struct Body {
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Image> image;
  // Sets x outright instead of adding to it, so repeated frames do not drift; 0 is the rest
  // position given by MakeFigure.
  void Offset(float dx) const {
    if (obj) obj->rect.x = dx;
  }
  void Turn(float degrees) const {
    if (image) image->rotation = degrees;
  }
  void Grow(float s) const {
    if (obj) obj->scale = {s, s};
  }
};

// Each pose is a function of t, read as progress from 0 to 1. The lambdas hold their own copy of
// the body references, which are tested before use.
void AddPoses(engine::Animator* animator, const Body& body, bool withJuice) {
  const float pi = std::numbers::pi_v<float>;
  // The sine is 0 at both ends, so the body returns by itself: 0 at t = 0, 24 units out at t =
  // 0.5, 0 again at t = 1.
  auto lunge = [body, pi](float t) { body.Offset(std::sin(pi * t) * 24); };
  for (const char* name : {"SlashMelee1H", "SlashMelee2H", "ChargeAttack1H", "ChargeAttack2H", "SlashMeleePaired",
                           "JabMelee2H", "Attack"})
    animator->AddState(name, 0.3f, false, lunge);
  auto recoil = [body, pi](float t) { body.Offset(-std::sin(pi * t) * 8); };
  for (const char* name : {"SimpleShot", "SimpleBowShot", "SimpleShotLongGun"}) animator->AddState(name, 0.25f, false, recoil);
  auto pulse = [body, pi](float t) { body.Grow(1 + 0.15f * std::sin(pi * t)); };
  animator->AddState("Cast1H", 0.35f, false, pulse);
  if (withJuice) animator->AddState("DrinkJuice", 0.4f, false, pulse);
  // Three full swings that fade out through the factor 1 - t: at t = 0.25 the offset is -1 * 5 *
  // 0.75 = -3.75, at t = 1 it is 0.
  animator->AddState(kHitPose, 0.25f, false,
                     [body, pi](float t) { body.Offset(std::sin(6 * pi * t) * 5 * (1 - t)); });
  // Ends at 90 degrees and does not turn back, so the figure stays down until the relax pose
  // resets it.
  animator->AddState(kDeathForwardPose, 0.35f, false, [body](float t) { body.Turn(90 * t); });
  animator->AddState("DeathBackward", 0.35f, false, [body](float t) { body.Turn(-90 * t); });
  // Ignores t and resets shift, turn and scale together, as each other pose changes just one of
  // them.
  animator->AddState(kRelaxPose, 0.01f, false, [body](float) {
    body.Offset(0);
    body.Turn(0);
    body.Grow(1);
  });
}

}  // namespace

engine::GameObject* MakeFigure(engine::GameObject* parent, const std::string& charPrefab, ElementType element) {
  engine::GameObject* figure = engine::GameObject::Create(charPrefab.empty() ? "Figure" : charPrefab, parent);
  figure->rect = {0, 0, kFigureW, kFigureH};
  engine::GameObject* bodyObj = engine::GameObject::Create("Body", figure);
  bodyObj->rect = {0, 0, kFigureW, kFigureH};
  auto* image = bodyObj->AddComponent<engine::Image>(style::ElementColor(static_cast<int>(element)));
  image->cornerRadius = style::kCornerRadius;
  image->borderColor = style::kPanelBorder;
  image->borderWidth = style::kBorderWidth;
  const std::string label = charPrefab.empty() ? "?" : engine::PlaceholderFor(charPrefab).label;
  style::MakeText(bodyObj, "Initials", {0, 0, kFigureW, kFigureH}, label, style::kHeadingSize, style::kTextPrimary,
                  engine::TextAlign::Center, true);
  auto* animator = figure->AddComponent<engine::Animator>();
  AddPoses(animator, Body{bodyObj, image}, charPrefab == "Varnok");
  return figure;
}

// ---- tooltip stand-in ----

namespace {
engine::Ref<engine::GameObject> tooltipRoot;
engine::Ref<engine::Text> tooltipTitle;
engine::Ref<engine::Text> tooltipText;
}  // namespace

engine::GameObject* MakeTooltip(engine::GameObject* parent) {
  engine::Image* panel = style::MakePanel(parent, "Tooltip", {0, 0, 360, 140});
  tooltipTitle = style::MakeText(panel->gameObject(), "Title", {15, 10, 330, 28}, "", style::kBodySize,
                                 style::kTextPrimary, engine::TextAlign::Left, true);
  tooltipText = style::MakeText(panel->gameObject(), "Text", {15, 40, 330, 90}, "", style::kSmallSize,
                                style::kTextSecondary);
  tooltipText->wrap = true;
  tooltipRoot = panel->gameObject();
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

bool TooltipExists() { return static_cast<bool>(tooltipRoot); }
bool TooltipIsActive() { return tooltipRoot && tooltipRoot->activeSelf(); }

void ShowTooltip(engine::GameObject* hovered, const std::string& text, const std::string& title) {
  if (!tooltipRoot) return;
  tooltipTitle->text = title;
  tooltipTitle->gameObject()->SetActive(!title.empty());
  tooltipText->text = text;
  const engine::Rect at = hovered ? hovered->WorldRect() : engine::Rect{};
  engine::Rect& r = tooltipRoot->rect;
  // The box sits one world unit left of and above the hovered object, kept on the canvas. With a
  // height of 140, a hovered y of 500 gives 500 - 40 - 140 = 320; a hovered x of 20 gives -20,
  // raised to 0. The canvas must be at least as large as the box, or the clamp bounds would cross.
  r.x = std::clamp(at.x - kWorldUnit, 0.0f, style::kCanvasWidth - r.w);
  r.y = std::clamp(at.y - kWorldUnit - r.h, 0.0f, style::kCanvasHeight - r.h);
  tooltipRoot->SetActive(true);
  tooltipRoot->SetAsLastSibling();
}

void HideTooltip() {
  if (tooltipRoot) tooltipRoot->SetActive(false);
}

// ---- pictures ----

std::string SkillSprite(int skillNumber, const std::string& /*heroName*/) {
  // The hero name plays no part: skill 2 gives "skills/DefaultSkill2" for any hero.
  return "skills/DefaultSkill" + std::to_string(skillNumber);
}

std::string SkillBackgroundSprite(ElementType element) {
  // An element without a text form also gives an empty name, not the bare folder.
  if (element == ElementType::None || ToString(element).empty()) return "";
  return "skillFrames/" + std::string(ToString(element));
}

}  // namespace battle_links
