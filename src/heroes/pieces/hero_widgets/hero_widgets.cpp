/*
 * Builds widget groups and redraws sort tabs without keeping any state between calls. The builders
 * create objects under the parent they are given and hand back the pieces the caller goes on to
 * fill or switch, while the redraw works only from its arguments, so the caller keeps the sort key
 * and direction.
 */
#include "heroes/pieces/hero_widgets/hero_widgets.h"

#include <utility>

#include "engine/style.h"

namespace style = engine::style;

namespace hero_widgets {

void DrawSortTabs(const SortTabs& tabs, const std::string& selectedKey, bool ascending,
                  const engine::GameObject* activeArrow, engine::Color selected, engine::Color normal) {
  // A key that matches none of the three leaves every caption in the normal colour.
  const auto caption = [&](engine::Text* t, const char* key) {
    if (t) t->color = selectedKey == key ? selected : normal;
  };
  caption(tabs.level, "level");
  caption(tabs.name, "name");
  caption(tabs.rarity, "rarity");
  for (engine::GameObject* arrow : {tabs.levelArrow, tabs.nameArrow, tabs.rarityArrow}) {
    if (!arrow) continue;
    // The active arrow is picked by object identity, not by the selected key, so a null
    // activeArrow hides all three. A hidden arrow keeps its old glyph, which is rewritten when it
    // becomes the active one.
    const bool active = arrow == activeArrow;
    arrow->SetActive(active);
    if (auto* glyph = arrow->GetComponent<engine::Text>(); glyph && active)
      glyph->text = ascending ? "\xE2\x96\xB2" : "\xE2\x96\xBC";  // U+25B2 up, U+25BC down
  }
}

engine::Button* MakeBackAndTitle(engine::GameObject* canvas, std::string title) {
  const engine::Rect content = style::kContentArea;
  engine::Button* back =
      style::MakeButton(canvas, "Back", {content.x, content.y + 8, 100, 44}, "Back", style::ButtonKind::Secondary);
  style::MakeText(canvas, "Title", {content.x + 116, content.y + 8, 400, 44}, std::move(title), style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  return back;
}

engine::GameObject* MakeCardGrid(engine::GameObject* parent, std::string name, engine::Rect r, engine::Vec2 cell,
                                 engine::Vec2 spacing) {
  engine::GameObject* g = engine::GameObject::Create(std::move(name), parent);
  g->rect = r;
  auto* sv = g->AddComponent<engine::ScrollView>();
  engine::GameObject* vp = engine::GameObject::Create("Viewport", g);
  vp->rect = {0, 0, r.w, r.h};
  vp->AddComponent<engine::RectMask>();
  engine::GameObject* content = engine::GameObject::Create("Content", vp);
  // The height starts at 0 because the size fitter derives it from the grid's cards. The viewport
  // keeps the fixed size r and masks whatever part of the content lies outside it.
  content->rect = {0, 0, r.w, 0};
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = spacing;
  grid->padding = {4, 4, 4, 4};
  content->AddComponent<engine::ContentSizeFitter>()->fitHeight = true;
  sv->viewport = vp;
  sv->content = content;
  return content;
}

StarRow MakeStarRow(engine::GameObject* parent, std::string name, engine::Rect r, bool withUnleashed,
                    float markSize) {
  StarRow row;
  row.root = engine::GameObject::Create(std::move(name), parent);
  row.root->rect = r;
  for (int i = 0; i < 5; ++i) {
    // Marks are spaced markSize + 6 apart: at 24 they start at 0, 30, 60, 90 and 120, and the row
    // ends at 144. The width of r is not consulted, so the caller must leave enough room.
    engine::Image* star = style::MakeStar(row.root, "Star" + std::to_string(i),
                                          {static_cast<float>(i) * (markSize + 6), 0, markSize, markSize});
    row.stars.emplace_back(star->gameObject());
    if (withUnleashed) {
      // The inner mark is half the size and centred: for a markSize of 20 it is 10 wide at offset
      // 5. It is a child of its star, so hiding the star hides it too.
      const float inner = markSize * 0.5f;
      engine::Image* mark = style::MakeStar(star->gameObject(), "Unleashed",
                                            {(markSize - inner) / 2, (markSize - inner) / 2, inner, inner},
                                            style::kUnleashedStarSprite);
      row.unleashed.emplace_back(mark->gameObject());
    }
  }
  return row;
}

}  // namespace hero_widgets
