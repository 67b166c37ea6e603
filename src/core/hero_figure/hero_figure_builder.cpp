/*
 * Builds the figure drawn for a hero as one object that carries a rounded, bordered body and an
 * animator, with the initials as a text child over the body. The look gives the name, colour and
 * initials, the caller gives the parent and the rectangle, and the returned animator leads back to
 * the figure through its gameObject().
 */
#include "core/hero_figure/hero_figure_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;

namespace {

// Relative luminance of a colour (sRGB), for the contrast of the initials on the body.
float Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// Black or white, whichever reads better on the body.
engine::Color InitialsColor(engine::Color body) {
  const float l = Luminance(body);
  // At l = 0.2 black scores 0.25 / 0.05 = 5 and white 1.05 / 0.25 = 4.2, so black wins; a tie goes
  // to black too.
  const float onBlack = (l + 0.05f) / 0.05f, onWhite = 1.05f / (l + 0.05f);
  return onBlack >= onWhite ? engine::kBlack : engine::kWhite;
}

}  // namespace

engine::Animator* BuildHeroFigure(engine::GameObject* parent, const HeroFigureLook& look, engine::Rect r) {
  engine::GameObject* figure = engine::GameObject::Create(look.figureName, parent);
  figure->rect = r;
  auto* body = figure->AddComponent<engine::Image>(look.color);
  // The shorter side decides the rounding: a figure of 220 by 320 gets a radius of 55.
  body->cornerRadius = std::min(r.w, r.h) / 4;
  body->borderColor = style::kPanelBorder;
  body->borderWidth = 2;
  style::MakeText(figure, kHeroFigureInitials, engine::Rect{0, 0, r.w, r.h}, look.initials, style::kTitleSize,
                  InitialsColor(look.color), engine::TextAlign::Center, true);
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->AddState(kHeroFigureIdle, 1.0f, true);
  animator->defaultState = kHeroFigureIdle;
  return animator;
}
