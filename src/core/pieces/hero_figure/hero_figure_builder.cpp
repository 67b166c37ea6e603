/*
 * Creates the figure's object with an image as its body, dresses it with the picture or with
 * colour and initials, and finally adds the animator that the caller receives to extend with
 * further states.
 */
#include "core/pieces/hero_figure/hero_figure_builder.h"

#include <algorithm>

#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;

engine::Animator* BuildHeroFigure(engine::GameObject* parent, const HeroFigureLook& look, engine::Rect r) {
  engine::GameObject* figure = engine::GameObject::Create(look.figureName, parent);
  figure->rect = r;
  auto* body = figure->AddComponent<engine::Image>(look.color);
  if (look.picture) {
    body->sprite = look.picture;
    // Replaces the element colour given at creation, which is meant for figures without a picture.
    body->color = engine::kWhite;
    body->preserveAspect = true;
  } else {
    // A quarter of the shorter side: a figure of 120 by 200 gets a radius of 30.
    body->cornerRadius = std::min(r.w, r.h) / 4;
    body->borderColor = style::kPanelBorder;
    body->borderWidth = 2;
    // The rectangle starts at 0, 0 because it is relative to the figure, which already sits at r.
    engine::Text* initials = style::MakeText(figure, kHeroFigureInitials, engine::Rect{0, 0, r.w, r.h},
                                             look.initials, style::kTitleSize, style::ReadableTextOn(look.color),
                                             engine::TextAlign::Center, true);
    initials->minFontSize = style::kHeadingSize;  // three wide letters ("SoL") in a small figure
  }
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->AddState(kHeroFigureIdle, 1.0f, true);
  animator->defaultState = kHeroFigureIdle;
  return animator;
}
