#include "core/pieces/menu/menu_builders.h"

#include "engine/style.h"
#include "engine/widgets.h"

namespace {

namespace style = engine::style;
using engine::Rect;

struct MenuEntry {
  const char* name;
  const char* label;
  engine::Color color;
};

}  // namespace

engine::GameObject* MakeMenuButton(engine::GameObject* parent, const char* name, Rect r, const char* label) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  g->rect = r;
  auto* face = g->AddComponent<engine::Image>(style::kPanel);
  engine::MarkPlain(g);
  face->cornerRadius = style::kCornerRadius;
  auto* button = g->AddComponent<engine::Button>();
  const float icon = std::min(36.0f, r.h - 34);
  style::MakeImage(g, "Icon", Rect{(r.w - icon) / 2, 8, icon, icon}, std::string("menu/") + label);
  engine::Text* text = style::MakeText(g, "Label", Rect{2, r.h - 26, r.w - 4, 20}, label, style::kSmallSize,
                                       style::kTextPrimary, engine::TextAlign::Center, true);
  auto* script = g->AddComponent<MainMenuButtonScript>();
  script->text = text->gameObject();
  const engine::Ref<MainMenuButtonScript> self(script);
  Bind(button, self, [](MainMenuButtonScript& s) {
    s.ButtonClickAnimation();
    s.OnPointerClick(s.gameObject());
  });
  return g;
}

MainMenuManagerScript* BuildBottomMenu() {
  engine::GameObject* root = style::MakeCanvas(menu_paths::kMenu, kBottomMenuSortingOrder);
  engine::GameObject* bar = engine::GameObject::Create("Bar", root);
  bar->rect = style::kBottomMenu;
  auto* back = bar->AddComponent<engine::Image>(style::kPanel);
  engine::MarkPlain(bar);
  back->borderColor = style::kPanelBorder;
  back->borderWidth = style::kBorderWidth;
  bar->AddComponent<engine::Blocker>();
  const MenuEntry entries[] = {{"Button_Home", "Home", style::kButtonPrimary},
                               {"Button_Characters", "Heroes", style::kButtonPrimary},
                               {"Button_Summon", "Summon", style::kButtonPrimary},
                               {"Button_Shop", "Shop", style::kButtonPrimary},
                               {"Button_Party", "Party", style::kButtonPrimary},
                               {"Button_SelectBattleType", "Battle", style::kButtonPrimary},
                               {"Button_SelectEvent", "Events", style::kButtonPrimary},
                               {"Button_Inventory", "Items", style::kButtonPrimary}};
  const float gap = 8;
  const float w = (style::kCanvasWidth - 2 * style::kMargin - (std::size(entries) - 1) * gap) / std::size(entries);
  for (std::size_t i = 0; i < std::size(entries); ++i)
    MakeMenuButton(bar, entries[i].name, Rect{style::kMargin + i * (w + gap), 8, w, style::kBottomMenuHeight - 16},
                   entries[i].label);
  auto* holder = root->AddComponent<MainMenuManagerScript>();
  holder->menu = root;
  holder->bar = bar;
  return holder;
}

namespace {

// One group of the bar: the currency's picture (the one it has on every screen), value and an info button "+".
// The value runs from the picture to the button (to the group's end when it has none); the most an account holds
// ("2147483647") fits at the body size, and the longest value ("2147483647/425", stamina far above its maximum)
// shrinks to fit.
engine::Text* Group(engine::GameObject* bar, const char* name, const char* sprite, float x, float w,
                    engine::Button** info) {
  engine::GameObject* g = engine::GameObject::Create(name, bar);
  g->rect = Rect{x, 6, w, 44};
  auto* box = g->AddComponent<engine::Image>(style::kBackground);
  engine::MarkPlain(g);
  box->cornerRadius = 22;
  style::MakeImage(g, "Icon", Rect{8, 8, 28, 28}, sprite);
  const float end = info ? w - 52 : w - 16;
  engine::Text* value = style::MakeText(g, "Value", Rect{44, 0, end - 44, 44}, "0", style::kBodySize,
                                        style::kTextPrimary, engine::TextAlign::Right, true);
  value->minFontSize = style::kSmallestReadableSize;
  if (info) *info = style::MakeButton(g, "Info", Rect{w - 44, 0, 44, 44}, "+");
  return value;
}

// The bar's groups stand side by side from the right edge; slot 0 is the rightmost. Five fit beside the left
// end's back button and screen title (the summon screen's, with its four groups).
constexpr float kGroupW = 230, kGroupGap = 12;
float SlotX(int slot) { return style::kCanvasWidth - style::kMargin - (slot + 1) * kGroupW - slot * kGroupGap; }

}  // namespace

engine::Text* AddResourceBarCount(engine::GameObject* canvas, const char* name, const char* sprite, int slot) {
  engine::GameObject* bar = canvas ? canvas->Find(resource_bar_paths::kBar) : nullptr;
  return bar ? Group(bar, name, sprite, SlotX(slot), kGroupW, nullptr) : nullptr;
}

StatsScript* BuildResourceBar(engine::GameObject* canvas) {
  engine::Image* bar = style::MakePanel(canvas, resource_bar_paths::kBar, style::kResourceBar);
  bar->cornerRadius = 0;
  engine::GameObject* b = bar->gameObject();
  auto* stats = b->AddComponent<StatsScript>();
  const engine::Ref<StatsScript> self(stats);
  auto bind = [self](engine::Button* button, void (StatsScript::*handler)()) {
    Bind(button, self, [handler](StatsScript& s) { (s.*handler)(); });
  };
  engine::Button* info = nullptr;
  stats->arenaTicketsText = Group(b, "ArenaTickets", "currencies/ArenaTickets", SlotX(4), kGroupW, &info);
  bind(info, &StatsScript::ButtonArenaTicketsAddClicked);
  stats->arenaTokensText = Group(b, "ArenaTokens", "currencies/ArenaToken", SlotX(3), kGroupW, nullptr);
  stats->staminaText = Group(b, "Stamina", "currencies/Stamina", SlotX(2), kGroupW, &info);
  bind(info, &StatsScript::ButtonStaminaAddClicked);
  stats->goldText = Group(b, "Gold", "currencies/Gold", SlotX(1), kGroupW, &info);
  bind(info, &StatsScript::ButtonGoldAddClicked);
  stats->diamondsText = Group(b, "Gems", "currencies/Gems", SlotX(0), kGroupW, &info);
  bind(info, &StatsScript::ButtonDiamondsAddClicked);
  stats->arenaTokensGO = b->Find("ArenaTokens");
  stats->arenaTicketsGO = b->Find("ArenaTickets");
  stats->staminaAreaCollider = b->Find("Stamina");
  stats->goldAreaCollider = b->Find("Gold");
  stats->diamondsAreaCollider = b->Find("Gems");
  stats->arenaTokensAreaCollider = b->Find("ArenaTokens");
  return stats;
}

CharacterXPBar* BuildXPBar(engine::GameObject* parent, const char* name, Rect r) {
  // The bar and, to its right, the percentage (beside the bar, so it reads on any fill).
  // At the level cap XP goes on past the bar, and so does the percentage: the longest a save can make
  // ("71582388%") shrinks to fit.
  constexpr float kPercentWidth = 80;
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  g->rect = r;
  engine::Slider* slider =
      style::MakeBar(g, "Bar", Rect{0, 0, r.w - kPercentWidth - 8, r.h}, style::kPositive, 1);
  auto* bar = g->AddComponent<CharacterXPBar>();
  bar->slider = slider;
  bar->fill = slider->fillRect ? slider->fillRect->GetComponent<engine::Image>() : nullptr;
  engine::Text* percent = style::MakeText(g, "Percent", Rect{r.w - kPercentWidth, 0, kPercentWidth, r.h}, "0%",
                                          style::kSmallSize, style::kTextPrimary, engine::TextAlign::Right, true);
  percent->minFontSize = style::kSmallestReadableSize;
  bar->percentage = percent;
  return bar;
}
