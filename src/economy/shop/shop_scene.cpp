/*
 * Builds the shop screen and the amount picker as object trees and hands their parts to the
 * scripts that run them. BuildStoreScene creates one ShopManagerScript, wires the tabs, back
 * controls and popups to it, and gives it BuildEventTab and BuildTile as factories for the event
 * tabs and tiles made later. BuildShopSlider does the same for a ShopSlider, but under a root
 * given by its caller. Object names matter throughout, because shop_paths finds the parts by them.
 */
#include "economy/shop/shop_scene.h"

#include <string>

#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "economy/shop/shop_screen.h"
#include "economy/shop_item_instance.h"
#include "engine/back.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/shard_picture/shard_picture.h"

namespace style = engine::style;
using engine::Rect;

namespace shop_paths {
std::string EventTab(const std::string& eventName) { return std::string(kTabs) + "/" + eventName; }
// The index is a position in the shown list, not an item identifier, so the same path can lead to
// another item after the list changes.
std::string Tile(int index) { return std::string(kTiles) + "/Tile" + std::to_string(index); }
}  // namespace shop_paths

namespace {

constexpr float kColumnX = style::kMargin;
constexpr float kColumnW = 220;
constexpr float kTop = style::kResourceBarHeight + 20;
// The grid starts one margin right of the tab column and takes the width left up to the right
// margin, so widening the column narrows the grid.
constexpr float kGridX = kColumnX + kColumnW + style::kMargin;
constexpr float kGridW = style::kCanvasWidth - style::kMargin - kGridX;
// Ends 16 above the bottom menu; the Back button uses the same bottom edge.
constexpr float kGridH = style::kCanvasHeight - style::kBottomMenuHeight - 16 - kTop;
constexpr engine::Vec2 kTileSize{180, 240};
constexpr float kTileGap = 16;
constexpr float kEventTabHeight = 76;
constexpr Rect kPopupRect{340, 200, 600, 300};

using engine::Bind;

engine::Text* Small(engine::GameObject* parent, const char* name, Rect r, engine::TextAlign align,
                    engine::Color color = style::kTextSecondary) {
  return style::MakeText(parent, name, r, "", style::kSmallSize, color, align);
}

// Serves as the shop's tile prefab: each call makes a fresh tile with empty texts and pictures for
// its ShopItemPrefabScript to fill. The position stays 0,0 because the grid layout places the
// tile. From top to bottom the 240 high face holds the picture, name (114 to 154), count (to 182),
// limit (184 to 204) and cost (206 to 234).
engine::GameObject* BuildTile(engine::GameObject* parent) {
  engine::Image* face = style::MakePanel(parent, "Tile", Rect{0, 0, kTileSize.x, kTileSize.y});
  engine::GameObject* g = face->gameObject();
  auto* button = g->AddComponent<engine::Button>();
  auto* tile = g->AddComponent<ShopItemPrefabScript>();
  // The handlers hold this reference instead of the raw pointer, since tiles can go away while the
  // screen lives.
  const engine::Ref<ShopItemPrefabScript> self(tile);
  Bind(button, self, [](ShopItemPrefabScript& t) { t.OnClick(); });
  // Release and leaving the tile share one handler, so a press ends the same way when the pointer
  // slides off.
  Bind(button->onPointerUp, self, &ShopItemPrefabScript::OnPointerUpOrExit);
  Bind(button->onPointerExit, self, &ShopItemPrefabScript::OnPointerUpOrExit);
  // A 100 square centred on the 180 wide tile: (180 - 100) / 2 = 40. The artwork is 84 wide and
  // starts 8 further in, which leaves an even border.
  engine::Image* background = style::MakeImage(g, "ItemBackground", Rect{40, 10, 100, 100}, "");
  background->gameObject()->SetActive(false);
  tile->shopItemBackground = background;
  tile->rewardItemArtwork = style::MakeImage(g, shop_paths::kTileArtwork, Rect{48, 18, 84, 84}, "");
  // Covers the same square as ItemBackground. Both start hidden, so a tile shows neither until one
  // is switched on.
  const shard_picture::Parts shard = shard_picture::Make(g, shop_paths::kTileShardFrame, Rect{40, 10, 100, 100});
  tile->heroStarShardBackgroundImage = shard.shard;
  tile->heroStarShardImage = shard.hero;
  tile->heroStarShardFrame = shard.shard->gameObject();
  shard.shard->gameObject()->SetActive(false);
  engine::Text* name = Small(g, shop_paths::kTileName, Rect{8, 114, kTileSize.x - 16, 40}, engine::TextAlign::Top);
  name->wrap = true;
  tile->nameText = name;
  tile->countText = style::MakeText(g, shop_paths::kTileCount, Rect{12, 154, kTileSize.x - 24, 28}, "",
                                    style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Center, true);
  tile->buyLimitText = Small(g, shop_paths::kTileLimit, Rect{12, 184, kTileSize.x - 24, 20}, engine::TextAlign::Center);
  // The four currency icons share this one spot beside the cost, so no more than one should be
  // active on a tile.
  const Rect icon{44, 208, 24, 24};
  tile->goldGO = style::MakeImage(g, "Gold", icon, "currencies/Gold")->gameObject();
  tile->gemGO = style::MakeImage(g, "Gem", icon, "currencies/Gems")->gameObject();
  tile->arenaGO = style::MakeImage(g, "Arena", icon, "currencies/ArenaToken")->gameObject();
  engine::Image* eventIcon = style::MakeImage(g, "Event", icon, "currencies/Event");
  tile->eventGO = eventIcon->gameObject();
  // The event icon is handed over as an image too, unlike the other three, whose pictures are
  // fixed here.
  tile->eventGOImage = eventIcon;
  tile->costText = style::MakeText(g, shop_paths::kTileCost, Rect{74, 206, 94, 28}, "", style::kBodySize,
                                   style::kTextPrimary, engine::TextAlign::Left, true);
  return g;
}

// Makes one event tab for the shop's column. The tab is 76 high to hold two rows: the caption
// above, and the timer, coin and token count below.
engine::GameObject* BuildEventTab(engine::GameObject* parent) {
  engine::Button* b = style::MakeButton(parent, "EventTab", Rect{0, 0, kColumnW, kEventTabHeight}, "");
  engine::GameObject* g = b->gameObject();
  // The button's own label makes way for the separate caption. It is removed at once, so the
  // finished tab never holds both texts.
  engine::GameObject::DestroyImmediate(g->Find("Text"));
  auto* script = g->AddComponent<EventShopButtonScript>();
  script->buttonText = style::MakeText(g, shop_paths::kEventTabCaption, Rect{12, 6, kColumnW - 24, 30}, "",
                                       style::kBodySize, engine::kWhite, engine::TextAlign::Left, true);
  // The time left (an event runs for about two weeks: "15 d 23 h"), then the coin and the event's tokens: the
  // most an account holds ("2147483647") shrinks to fit.
  script->timerText = style::MakeText(g, shop_paths::kEventTabTimer, Rect{12, 40, 84, 28}, "", style::kSmallSize,
                                      engine::kWhite, engine::TextAlign::Left);
  script->eventTokenImage = style::MakeImage(g, "Coin", Rect{100, 44, 20, 20}, "");
  // The width is 220 - 12 - 122 = 86, so the count ends 12 short of the tab's right edge, matching
  // the caption's inset.
  engine::Text* tokens = style::MakeText(g, shop_paths::kEventTabTokens, Rect{122, 40, kColumnW - 12 - 122, 28}, "",
                                         style::kSmallSize, engine::kWhite, engine::TextAlign::Right, true);
  tokens->minFontSize = style::kSmallestReadableSize;
  script->eventCurrencyText = tokens;
  return g;
}

// Makes a text popup whose close button calls the given method on the shop. Showing and hiding is
// left to ShopManagerScript, which receives the returned root.
engine::GameObject* Popup(engine::GameObject* parent, const char* name, const char* title, const char* body,
                          const engine::Ref<ShopManagerScript>& shop, void (ShopManagerScript::*close)()) {
  shell_widgets::TextPopup p = shell_widgets::MakeTextPopup(parent, name, kPopupRect, title, body);
  // The method pointer is captured by value, because the handler outlives this call.
  Bind(p.close, shop, [close](ShopManagerScript& s) { (s.*close)(); });
  return p.root;
}

}  // namespace

// Builds the scene in drawing order: background and resource bar first, then the shop panel, the
// popups and finally the bottom menu. The shop script is created early because the tabs, back
// controls and popups all bind to it.
void BuildStoreScene() {
  BuildSceneServices();
  engine::GameObject* canvas = style::MakeCanvas(shop_paths::kCanvas);
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);

  engine::GameObject* panel = engine::GameObject::Create("ShopPanel", canvas);
  panel->rect = style::kFullScreen;
  auto* shop = panel->AddComponent<ShopManagerScript>();
  const engine::Ref<ShopManagerScript> self(shop);
  shop->shopPanel = panel;
  shop->clickedButtonImage = style::kButtonPrimary;
  shop->buttonImage = style::kPanel;

  engine::GameObject* tabs = engine::GameObject::Create("Tabs", panel);
  // Tabs are placed by the layout group, so their own rectangles start at 0,0 and only their sizes
  // count.
  tabs->rect = Rect{kColumnX, kTop, kColumnW, 420};
  auto* column = tabs->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 8;
  shop->shopButtonsPanel = tabs;
  struct Tab {
    const char* name;
    const char* label;
    void (ShopManagerScript::*open)();
  };
  // The names must match the tab paths in shop_paths; the order here is the order in the column
  // and in shopButtons.
  const Tab fixed[] = {{"Button_GoldShop", "Gold shop", &ShopManagerScript::GoldShopButtonClicked},
                       {"Button_GemShop", "Gem shop", &ShopManagerScript::GemShopButtonClicked},
                       {"Button_ArenaShop", "Arena shop", &ShopManagerScript::ArenaShopButtonClicked}};
  for (const Tab& t : fixed) {
    engine::Button* b = style::MakeButton(tabs, t.name, Rect{0, 0, kColumnW, style::kButtonHeight}, t.label);
    // Copied out of the table, which is gone once this function returns, while the click handler
    // stays.
    auto open = t.open;
    Bind(b, self, [open](ShopManagerScript& s) { (s.*open)(); });
    shop->shopButtons.push_back(b->gameObject());
  }
  // Stored as a function, not called here: event tabs join the column when the screen starts.
  shop->eventShopButtonPrefab = BuildEventTab;

  // The tokens under their small caption, as the lobby shows the gems: the most an account holds ("2147483647")
  // fits the column at the body size.
  const float tokensY = kTop + 430;
  style::MakeText(panel, "ArenaTokensLabel", Rect{kColumnX, tokensY, kColumnW, 18}, "Arena tokens", style::kSmallSize,
                  style::kTextSecondary, engine::TextAlign::Left);
  engine::Text* arenaTokens = style::MakeText(panel, "ArenaTokens", Rect{kColumnX, tokensY + 18, kColumnW, 28}, "0",
                                              style::kBodySize, style::kArenaTokens, engine::TextAlign::Left, true);
  arenaTokens->minFontSize = style::kSmallestReadableSize;
  shop->arenaTokensText = arenaTokens;
  // Measured up from the grid's bottom edge, so Back lines up with the last visible row.
  engine::Button* back = style::MakeButton(panel, "Back", Rect{kColumnX, kTop + kGridH - style::kButtonHeight,
                                                               kColumnW, style::kButtonHeight},
                                           "Back", style::ButtonKind::Secondary);
  Bind(back, self, [](ShopManagerScript& s) { s.BackButtonClicked(); });
  // The back action takes the same path as the Back button. It checks the reference because the
  // handler may be called after the shop is gone.
  panel->AddComponent<engine::ScreenBack>()->onBack = [self] {
    if (ShopManagerScript* s = self.get()) s->BackButtonClicked();
  };

  engine::ScrollView* grid = style::MakeScrollView(panel, "ClassicShopPanel", Rect{kGridX, kTop, kGridW, kGridH});
  engine::GameObject* content = grid->content.get();
  // The scroll view comes with a vertical list layout. It has to go before the grid layout is
  // added, or two layouts would place the same tiles.
  content->RemoveComponent(content->GetComponent<engine::VerticalLayoutGroup>());
  auto* cells = content->AddComponent<engine::GridLayoutGroup>();
  cells->cellSize = kTileSize;
  cells->spacing = engine::Vec2{kTileGap, kTileGap};
  // The content takes the full grid width, which decides the tiles per row: four need 4 * 180 + 3
  // * 16 = 768.
  content->rect.w = kGridW;
  shop->classicShopPanel = grid->gameObject();
  shop->shopItemsContainer = content;
  shop->shopItemPrefab = BuildTile;

  // On the screen's own canvas: the notices cover the shop but leave the bottom menu usable.
  shop->offlinePopup = Popup(canvas, "OfflinePopup", "No connection",
                             "The time server could not be reached, so the event shops are not shown. The gold, gem "
                             "and arena shops work as usual.",
                             self, &ShopManagerScript::CloseOfflinePopup);
  shop->noEventsPopup = Popup(canvas, "NoEventsPopup", "No events", "No event is running at the moment.", self,
                              &ShopManagerScript::CloseNoEventsPopup);
  BuildBottomMenu();
}

// Builds the picker once and leaves it hidden. The title, texts, pictures and amount are empty or
// placeholders here, kept as fields of ShopSlider to be filled for the chosen item.
void BuildShopSlider(engine::GameObject* root, GameManagerScript* gm) {
  constexpr float w = 640, h = 440;
  engine::Image* panelImage = style::MakePopup(
      root, "ShopSliderPopup", Rect{(style::kCanvasWidth - w) / 2, (style::kCanvasHeight - h) / 2, w, h});
  engine::GameObject* p = panelImage->gameObject();
  // MakePopup returns the inner panel. Its parent is the whole popup, which carries the script and
  // is the object shown or hidden.
  engine::GameObject* popup = p->parent();
  auto* picker = popup->AddComponent<ShopSlider>();
  const engine::Ref<ShopSlider> self(picker);
  picker->selectAmountShopPopup = popup;
  picker->itemNameTitleText = style::MakeText(p, "Title", Rect{style::kMargin, 20, w - 2 * style::kMargin, 36}, "",
                                              style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Center,
                                              true);
  picker->imageBuyItem = style::MakeImage(p, "Item", Rect{style::kMargin, 72, 96, 96}, "");
  // The shard frame takes the place of the plain item picture, reaching 8 beyond it above and
  // below (64 to 176 against 72 to 168). It starts hidden.
  const shard_picture::Parts shard = shard_picture::Make(p, "ShardFrame", Rect{16, 64, 112, 112});
  picker->heroShardBackgroundImage = shard.shard;
  picker->heroShardImageBuyPopupImage = shard.hero;
  picker->heroShardGO = shard.shard->gameObject();
  shard.shard->gameObject()->SetActive(false);
  engine::Text* info = style::MakeText(p, "Info", Rect{144, 72, w - 144 - style::kMargin, 72}, "", style::kBodySize,
                                       style::kTextSecondary, engine::TextAlign::TopLeft);
  info->wrap = true;
  picker->imageBuyPopupInfoText = info;
  picker->imageBuyPopupOwnedText = style::MakeText(p, "OwnedLabel", Rect{144, 150, 90, 28}, "Owned",
                                                   style::kBodySize, style::kTextSecondary, engine::TextAlign::Left);
  picker->imageBuyPopupOwnedNumberText = style::MakeText(p, "Owned", Rect{240, 150, 160, 28}, "", style::kBodySize,
                                                         style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Button* minus = style::MakeButton(p, "Minus", Rect{style::kMargin, 200, 60, 44}, "-");
  picker->selectedAmountShopText = style::MakeText(p, "Amount", Rect{94, 200, 120, 44}, "1", style::kHeadingSize,
                                                   style::kTextPrimary, engine::TextAlign::Center, true);
  engine::Button* plus = style::MakeButton(p, "Plus", Rect{224, 200, 60, 44}, "+");
  engine::Button* max = style::MakeButton(p, "Max", Rect{300, 200, 100, 44}, "Max", style::ButtonKind::Secondary);
  engine::Slider* slider =
      style::MakeBar(p, "Slider", Rect{style::kMargin, 272, w - 2 * style::kMargin, 20}, style::kButtonPrimary, 1);
  slider->raycastTarget = true;  // the player drags it
  // Whole steps from 1 upward, so neither a fraction nor zero can be picked by dragging.
  slider->SetWholeNumbers(true);
  slider->SetMinValue(1);
  picker->selectedAmountShopSlider = slider;
  // Bound after the limits are set, so changes made during setup do not reach the handler while
  // the picker is still half built.
  Bind(slider->onValueChanged, self, &ShopSlider::SelectedAmountSliderValueChanged);
  const float buttonY = h - style::kMargin - style::kButtonHeight;
  engine::Button* close = style::MakeButton(p, "Close", Rect{style::kMargin, buttonY, 150, 44}, "Cancel",
                                            style::ButtonKind::Secondary);
  engine::Button* confirm =
      style::MakeButton(p, "Confirm", Rect{w - style::kMargin - 210, buttonY, 210, 44}, "0");
  // The confirm button's own label is kept, so its "0" can be replaced later; the currency icon is
  // placed inside the button, 12 from its left edge.
  picker->imagebuttonText = shell_widgets::LabelOf(confirm);
  picker->imageBuyPopupCurrencyImage = style::MakeImage(confirm->gameObject(), "Currency", Rect{12, 10, 24, 24}, "");
  Bind(minus, self, [](ShopSlider& s) { s.SelectAmountShopMinusClicked(); });
  Bind(plus, self, [](ShopSlider& s) { s.SelectAmountShopPlusClicked(); });
  Bind(max, self, [](ShopSlider& s) { s.SelectMaxAmountShopClicked(); });
  Bind(close, self, [](ShopSlider& s) { s.CloseSelectAmountShopPopup(); });
  Bind(confirm, self, [](ShopSlider& s) { s.SelectAmountConfirmButtonClicked(); });
  // Going back is tied to the Cancel button, so it closes the picker through
  // CloseSelectAmountShopPopup as well.
  popup->AddComponent<engine::BackControl>()->control = close;
  popup->SetActive(false);  // hidden until a tile opens it; the component sits on the popup itself
  // The game manager keeps the popup, so the hidden picker can be reached without searching for it
  // by path.
  gm->shopSliderInstance = popup;
}
