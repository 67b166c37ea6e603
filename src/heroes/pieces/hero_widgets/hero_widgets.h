#pragma once
// Widget shapes the hero screens share beyond the style's builders: a scrolling grid of cards and a row of
// five star marks.
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

namespace hero_widgets {

// The hero screens' popups are drawn above the bottom menu, below the shared popups.
inline constexpr int kHeroPopupsSortingOrder = 45;

// A screen's top row in the content area: a back button "Back" and the title "Title" beside it.
engine::Button* MakeBackAndTitle(engine::GameObject* canvas, std::string title);

// A vertical scroll view "name" with "Viewport/Content" laid out as a grid of cells that grows with its cards.
// Returns the content object, the parent of the cards.
engine::GameObject* MakeCardGrid(engine::GameObject* parent, std::string name, engine::Rect r, engine::Vec2 cell,
                                 engine::Vec2 spacing = {12, 12});

// The three sort tabs of the hero lists ("level", "name", "rarity"): the selected key's caption in `selected`,
// the others in `normal`; of the arrows only the active one is shown, pointing down in descending order and
// turned over in ascending order. Absent parts are skipped.
struct SortTabs {
  engine::Text *level = nullptr, *name = nullptr, *rarity = nullptr;
  engine::GameObject *levelArrow = nullptr, *nameArrow = nullptr, *rarityArrow = nullptr;
};
void DrawSortTabs(const SortTabs& tabs, const std::string& selectedKey, bool ascending,
                  const engine::GameObject* activeArrow, engine::Color selected, engine::Color normal);

// Moves the first card of each hero to the end, in the order of the heroes, so that the cards stand in that
// order (cards of heroes not listed stay before them).
template <class Heroes, class Cards>
void OrderCardsByHeroes(const Heroes& heroes, const Cards& cards) {
  for (const auto& hero : heroes) {
    for (const auto& card : cards) {
      if (card && card->characterCardInstance == hero) {
        card->gameObject()->SetAsLastSibling();
        break;
      }
    }
  }
}

// Five star marks "Star0".."Star4" under an object "name"; with unleashed, each holds an "Unleashed" mark.
struct StarRow {
  engine::GameObject* root = nullptr;
  std::vector<engine::Ref<engine::GameObject>> stars, unleashed;
};
StarRow MakeStarRow(engine::GameObject* parent, std::string name, engine::Rect r, bool withUnleashed,
                    float markSize = 20);

}  // namespace hero_widgets
