/*
 * Assembles the heroes screen on one canvas and returns its script. The script is added early
 * because the tabs, texts, grid and buttons made afterwards are stored in its fields or bound to
 * its methods. A click then travels from the button through its bound lambda to the screen script.
 * The popups are built next, and two of their scripts are handed to the screen before the bottom
 * menu is built.
 */
#include "heroes/heroes_screen/heroes_scene_builder.h"

#include <string>

#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/back.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/heroes_screen/hero_details_builder.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

namespace {

using engine::Bind;

// A tab: a flat button whose caption colour marks the selected one, and a direction arrow beside the caption.
engine::Button* MakeTab(GameObject* tabs, const char* name, float x, const char* caption, engine::Ref<engine::Text>& text,
                        engine::Ref<GameObject>& arrow) {
  // The button is made with an empty caption, and the text is set through its "Text" child so that
  // the caller keeps a reference for recolouring it. That child must exist, since the lookup is
  // used unchecked.
  engine::Button* tab = style::MakeButton(tabs, name, {x, 0, 150, 44}, "", style::ButtonKind::Secondary);
  text = tab->gameObject()->Find("Text")->GetComponent<engine::Text>();
  text->text = caption;
  engine::Text* glyph = style::MakeText(tab->gameObject(), "Arrow", {118, 0, 28, 44}, "", style::kBodySize,
                                        style::kTextPrimary, engine::TextAlign::Center);
  // The caller gets the arrow's object rather than its text, so the whole arrow can be switched on
  // or off.
  arrow = glyph->gameObject();
  return tab;
}

}  // namespace

CharacterScreenScript* BuildHeroesScene() {
  BuildSceneServices();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  auto* screen = canvas->AddComponent<CharacterScreenScript>();
  // The back handler keeps this reference and tests it before the call, so a back press after the
  // screen is gone does nothing.
  engine::Ref<CharacterScreenScript> self(screen);
  canvas->AddComponent<engine::ScreenBack>()->onBack = [self] {
    if (self) self->BackButtonClicked();
  };
  const Rect content = style::kContentArea;

  Bind(hero_widgets::MakeBackAndTitle(canvas, "Heroes"), screen, [](CharacterScreenScript& s) { s.BackButtonClicked(); });

  GameObject* tabs = GameObject::Create("Tabs", canvas);
  tabs->rect = {content.x + 330, content.y + 8, 480, 44};
  // Tabs are 150 wide and start 162 apart, which leaves gaps of 12; the last ends at 324 + 150 =
  // 474 within the row's 480.
  Bind(MakeTab(tabs, "Level", 0, "Level", screen->levelTabText, screen->levelAscendingGO), screen,
       [](CharacterScreenScript& s) { s.TabClickedLevel(); });
  Bind(MakeTab(tabs, "Name", 162, "Name", screen->nameTabText, screen->nameAscendingGO), screen,
       [](CharacterScreenScript& s) { s.TabClickedName(); });
  Bind(MakeTab(tabs, "Rarity", 324, "Rarity", screen->rarityTabText, screen->rarityAscendingGO), screen,
       [](CharacterScreenScript& s) { s.TabClickedRarity(); });

  // The text ends 160 short of the content's right edge and Expand starts 148 short of it, leaving
  // 12 between them.
  screen->numberOfHeroesText = style::MakeText(canvas, "Slots", {content.x + content.w - 420, content.y + 8, 260, 44},
                                               "", style::kBodySize, style::kTextPrimary, engine::TextAlign::Right);
  engine::Button* expand =
      style::MakeButton(canvas, "Expand", {content.x + content.w - 148, content.y + 8, 148, 44}, "Expand");
  Bind(expand, screen, [](CharacterScreenScript& s) { s.ExpandButtonClicked(); });

  // Starting 64 down with a height of h - 72 clears the tab row and leaves 8 free at the bottom.
  screen->CharactersGridPanel = hero_widgets::MakeCardGrid(
      canvas, "Grid", {content.x, content.y + 64, content.w, content.h - 72}, style::kHeroCardSize);
  screen->characterPrefab = CharacterIconPrefab({.xpBar = true});

  const HeroPopups popups = BuildHeroPopups();
  screen->awakenCharacterPopupScript = popups.awaken;
  screen->enhanceCharacterPopupScript = popups.enhance;
  BuildBottomMenu();
  return screen;
}
