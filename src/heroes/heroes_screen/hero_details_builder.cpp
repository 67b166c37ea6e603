/*
 * Builds the hero popups in code, on a canvas of their own: details, enhance, awaken, unleash and
 * empower, with the item popups wired to them. Each builder lays out a panel, adds the popup's
 * script to the root object, stores the widgets in the script's fields and binds the buttons to
 * its methods. The scripts then work only through those fields, so a widget must be stored as well
 * as created. BuildHeroPopups runs the builders in drawing order and links the results once they
 * all exist.
 */
#include "heroes/heroes_screen/hero_details_builder.h"

#include <string>

#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "engine/back.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"
#include "heroes/pieces/item_grid/inventory_manager.h"
#include "heroes/pieces/item_grid/inventory_tabs.h"
#include "heroes/pieces/item_grid/item_popups_builder.h"

namespace style = engine::style;
using engine::Button;
using engine::GameObject;
using engine::Rect;
using engine::Text;
using engine::TextAlign;

namespace {

using engine::Bind;

// Differs from style::MakeText only in its defaults: body size, secondary colour, left aligned,
// not bold. Values that must stand out call MakeText directly.
Text* Label(GameObject* parent, const std::string& name, Rect r, const std::string& text, int size = style::kBodySize,
            engine::Color color = style::kTextSecondary, TextAlign align = TextAlign::Left, bool bold = false) {
  return style::MakeText(parent, name, r, text, size, color, align, bold);
}

// The popup's close button, which Esc presses while the popup is the topmost one.
Button* CloseButton(GameObject* panel, float panelWidth) {
  // The offset of 64 is the button's width of 48 plus a margin of 16. On the 1080 wide details
  // panel it spans x 1016 to 1064.
  Button* close = style::MakeButton(panel, "Close", {panelWidth - 64, 12, 48, 44}, "X", style::ButtonKind::Secondary);
  // The control sits on the panel's parent, the root object that is shown and hidden as a whole,
  // so it comes and goes with the popup.
  panel->parent()->AddComponent<engine::BackControl>()->control = close;
  return close;
}

// ---- details popup ----

// The gear panel: the four slots two by two on the left, the grid of what the hero may wear with its type tabs
// on the right. The grid's component sits on the popup itself, which is live from the scene's start.
void BuildGearPanel(CharacterDetailsPopupScript* d) {
  // GearPanel and CharacterDetailsPopupGO must be set before this call, since both are read here.
  GameObject* gear = d->GearPanel.get();
  const engine::Vec2 tile = style::kItemTileSize;
  struct Slot {
    const char* name;
    engine::Ref<GameObject>* holder;
    std::shared_ptr<const engine::Sprite>* sprite;
  };
  // One name serves as object name, visible label and sprite path, so changing "Weapon" would also
  // change the lookup of "itemSlots/Weapon". The order is the one gear_rules::GearSlots returns,
  // and the position in the table decides the place on the panel.
  const Slot slots[] = {{"Weapon", &d->Weapon, &d->WeaponSprite},
                        {"Helmet", &d->Helmet, &d->HelmetSprite},
                        {"Armor", &d->Armor, &d->ArmorSprite},
                        {"Boots", &d->Boots, &d->BootsSprite}};
  for (int i = 0; i < 4; ++i) {
    // The remainder gives the column and the integer division the row. Boots, at index 3, land in
    // column 1 and row 1, Armor, at index 2, in column 0 and row 1. The 40 between rows holds the
    // label: 4 of gap, 24 of text and 12 to spare.
    const float x = 20 + static_cast<float>(i % 2) * (tile.x + 16);
    const float y = 16 + static_cast<float>(i / 2) * (tile.y + 40);
    GameObject* holder = GameObject::Create(slots[i].name, gear);
    holder->rect = {x, y, tile.x, tile.y};
    *slots[i].holder = holder;
    *slots[i].sprite = engine::Resources::LoadSprite(std::string("itemSlots/") + slots[i].name);
    Label(gear, std::string(slots[i].name) + "Label", {x, y + tile.y + 4, tile.x, 24}, slots[i].name,
          style::kSmallSize, style::kTextSecondary, TextAlign::Center);
  }
  d->equipedItemPrefab = WornItemTilePrefab();
  d->unequipedItemPrefab = EmptyGearSlotPrefab();

  auto* grid = d->CharacterDetailsPopupGO->AddComponent<InventoryManagerScript>();
  constexpr float kGridX = 244;
  BuildInventoryTabs(gear, grid, {kGridX, 12}, 86);
  // The grid takes what the slots leave: with a panel 726 wide it gets 726 - 244 - 16 = 466. It
  // ends at y 68 + 316 = 384, which keeps the same margin of 16 to the bottom of the 400 high
  // panel.
  grid->InventoryPanel =
      hero_widgets::MakeCardGrid(gear, "Grid", {kGridX, 68, d->GearPanel->rect.w - kGridX - 16, 316}, tile);
  grid->ItemPrefab = GridItemTilePrefab();
  grid->EmptyItemPrefab = EmptyItemTilePrefab();
  grid->CharacterDetailsPopup = d->CharacterDetailsPopupGO;
  const engine::Ref<CharacterDetailsPopupScript> self(d);
  // The hero is looked up on each call and not stored, so the grid follows the details popup from
  // hero to hero. The answer is null while no hero is shown or once the popup's script is gone,
  // and the caller has to expect that.
  grid->shownHero = [self]() -> CharacterCardInstance* { return self ? self->shownCharacter.get() : nullptr; };
  const engine::Ref<InventoryManagerScript> gridRef(grid);
  // Connects the two scripts in one direction: when the details popup raises ItemsChanged, the
  // grid redraws its items.
  engine::Bind(d->ItemsChanged, gridRef, &InventoryManagerScript::RefreshItems);
  d->inventoryManager = grid;
}

CharacterDetailsPopupScript* BuildDetails(GameObject* parent) {
  constexpr Rect kRect{100, 50, 1080, 620};
  engine::Image* panelImage = style::MakePopup(parent, "HeroDetails", kRect);
  GameObject* panel = panelImage->gameObject();
  // MakePopup hands back the inner panel, while its parent is the whole popup. The script and
  // CharacterDetailsPopupGO use the parent, and the widgets go on the panel.
  GameObject* root = panel->parent();
  auto* d = root->AddComponent<CharacterDetailsPopupScript>();
  d->CharacterDetailsPopupGO = root;

  d->nameText = style::MakeText(panel, "Name", {24, 14, 700, 40}, "", style::kTitleSize, style::kTextPrimary,
                                TextAlign::Left, true);
  Bind(CloseButton(panel, kRect.w), d, [](CharacterDetailsPopupScript& s) { s.Hide(); });

  engine::Image* frame = style::MakeShape(panel, "Portrait", {24, 64, 280, 300}, style::kBackground);
  frame->cornerRadius = style::kCornerRadius;
  d->characterImage = style::MakeImage(frame->gameObject(), "Artwork", {0, 0, 280, 300}, "");
  d->characterImage->preserveAspect = true;
  // One row yields two lists, the plain stars and the unleashed ones, and the script needs both.
  // The awaken popup passes false for its rows and reads only the plain list.
  auto stars = hero_widgets::MakeStarRow(panel, "Stars", {24, 374, 280, 24}, true, 24);
  d->starsList = stars.stars;
  d->unleashedStarsList = stars.unleashed;
  Label(panel, "LevelLabel", {24, 408, 80, 28}, "Level");
  d->levelText = style::MakeText(panel, "Level", {104, 406, 80, 32}, "", style::kHeadingSize, style::kTextPrimary,
                                 TextAlign::Left, true);
  d->xpSlider = style::MakeBar(panel, "XP", {24, 444, 280, 16}, style::kPositive, 100);
  // The bar only displays progress, so it must not react to dragging.
  d->xpSlider->interactable = false;
  d->xpText = Label(panel, "XPText", {24, 462, 280, 22}, "", style::kSmallSize, style::kTextSecondary,
                    TextAlign::Center);
  // The button's own caption stays empty. Two children of the button's full size carry the
  // captions "Locked" and "Unlocked", so a change of state means showing one and hiding the other.
  Button* lock = style::MakeButton(panel, "Lock", {24, 496, 180, 44}, "", style::ButtonKind::Secondary);
  d->heroLockedImage = style::MakeImage(lock->gameObject(), "Locked", {0, 0, 180, 44}, "", engine::kClear);
  Label(d->heroLockedImage->gameObject(), "Text", {0, 0, 180, 44}, "Locked", style::kButtonTextSize, style::kWarning,
        TextAlign::Center, true);
  d->heroUnlockedImage = style::MakeImage(lock->gameObject(), "Unlocked", {0, 0, 180, 44}, "", engine::kClear);
  Label(d->heroUnlockedImage->gameObject(), "Text", {0, 0, 180, 44}, "Unlocked", style::kButtonTextSize,
        style::kTextPrimary, TextAlign::Center);
  d->heroLockedImage->gameObject()->SetActive(false);  // one of the two shows, once a hero is shown
  Bind(lock, d, [](CharacterDetailsPopupScript& s) { s.ToggleLock(); });

  // The three tabs and their panels.
  const float px = 330, pw = kRect.w - px - 24;
  // The tabs advance by 172, a width of 160 plus a gap of 12, which puts them at x 330, 502 and
  // 674.
  Button* statsTab = style::MakeButton(panel, "StatsTab", {px, 64, 160, 44}, "Stats", style::ButtonKind::Secondary);
  Bind(statsTab, d, [](CharacterDetailsPopupScript& s) { s.StatsButtonClicked(); });
  d->GearButton = style::MakeButton(panel, "GearTab", {px + 172, 64, 160, 44}, "Gear", style::ButtonKind::Secondary);
  Bind(d->GearButton.get(), d, [](CharacterDetailsPopupScript& s) { s.GearButtonClicked(); });
  d->MagicEmpowerButton =
      style::MakeButton(panel, "EmpowerTab", {px + 344, 64, 160, 44}, "Empower", style::ButtonKind::Secondary);
  Bind(d->MagicEmpowerButton.get(), d, [](CharacterDetailsPopupScript& s) { s.MagicalEmpowerClicked(); });

  // All three tab panels share this rectangle, x 330 and width 1080 - 330 - 24 = 726, so they
  // cover one another exactly and have to be shown one at a time. It ends at y 520, above the row
  // of action buttons that starts at 552.
  const Rect panelRect{px, 120, pw, 400};
  GameObject* statsPanel = style::MakePanel(panel, "Stats", panelRect)->gameObject();
  d->StatsAndSkillPanel = statsPanel;
  struct Row {
    const char* name;
    const char* label;
    engine::Ref<Text>* field;
  };
  const Row rows[] = {{"Health", "Health", &d->healthText},
                      {"Attack", "Attack", &d->attackText},
                      {"CritChance", "Crit Chance", &d->criticalChanceText},
                      {"CritDamage", "Crit Damage", &d->criticalDamageText},
                      {"SkillCritChance", "Skill Crit Chance", &d->skillCriticalChanceText}};
  // Everything below the rows is placed from this running value. Five rows move it from 16 to 196,
  // so the power line stands at 200 and the skill buttons span 272 to 372 in a panel 400 high. A
  // sixth row would push the buttons to 408, past the panel's edge.
  float y = 16;
  for (const Row& r : rows) {
    Label(statsPanel, std::string(r.name) + "Label", {20, y, 220, 28}, r.label);
    *r.field = style::MakeText(statsPanel, r.name, {240, y, 420, 28}, "", style::kBodySize, style::kTextPrimary,
                               TextAlign::Left, true);
    y += 36;
  }
  d->estimatedPowerText = style::MakeText(statsPanel, "Power", {20, y + 4, 640, 32}, "", style::kHeadingSize,
                                          style::kWarning, TextAlign::Left, true);
  Label(statsPanel, "SkillsLabel", {20, y + 52, 200, 24}, "Skills", style::kSmallSize);
  engine::Ref<BattleSkillButtonScript>* skills[] = {&d->skill1ButtonScript, &d->skill2ButtonScript,
                                                     &d->skill3ButtonScript};
  // The script's fields and the object names count skills from 1, the loop from 0, hence i + 1.
  // The buttons stand at x 20, 232 and 444, each 200 wide with a gap of 12.
  for (int i = 0; i < 3; ++i)
    *skills[i] = BuildSkillButton(statsPanel, "Skill" + std::to_string(i + 1), i + 1,
                                  {20 + static_cast<float>(i) * 212, y + 76, 200, 100});
  // This text shares its place with the first stat rows, y 20 to 140, and therefore starts hidden.
  d->infoText = style::MakeText(statsPanel, "Info", {20, 20, pw - 40, 120}, "", style::kBodySize,
                                style::kTextPrimary, TextAlign::TopLeft);
  d->infoText->wrap = true;
  d->infoText->gameObject()->SetActive(false);

  // The field is filled before BuildGearPanel runs, because that function takes both its parent
  // object and its width from it.
  d->GearPanel = style::MakePanel(panel, "Gear", panelRect)->gameObject();
  BuildGearPanel(d);

  GameObject* empower = style::MakePanel(panel, "Empower", panelRect)->gameObject();
  d->MagicalEmpowerPanel = empower;
  Label(empower, "AttackLabel", {20, 24, 200, 28}, "Attack");
  d->magicalEmpowerAttackText = style::MakeText(empower, "AttackLine", {220, 24, 260, 28}, "", style::kBodySize,
                                                style::kTextPrimary, TextAlign::Left, true);
  Button* empowerAttack = style::MakeButton(empower, "EmpowerAttack", {pw - 180, 16, 160, 44}, "Empower attack");
  // The string tells the script which stat is meant. For the other button the key is "HP" although
  // the label reads "Health", so the visible text cannot stand in for the key.
  Bind(empowerAttack, d, [](CharacterDetailsPopupScript& s) { s.MagicalEmpowerButtonClicked("Attack"); });
  Label(empower, "HealthLabel", {20, 84, 200, 28}, "Health");
  d->magicalEmpowerHealthText = style::MakeText(empower, "HealthLine", {220, 84, 260, 28}, "", style::kBodySize,
                                                style::kTextPrimary, TextAlign::Left, true);
  Button* empowerHealth = style::MakeButton(empower, "EmpowerHP", {pw - 180, 76, 160, 44}, "Empower health");
  Bind(empowerHealth, d, [](CharacterDetailsPopupScript& s) { s.MagicalEmpowerButtonClicked("HP"); });

  // The entries.
  const float ey = kRect.h - 68;
  // The three action buttons advance by 216, a width of 200 plus a gap of 16. The last one ends at
  // x 962, inside the 1080 wide panel.
  d->EnhanceButton = style::MakeButton(panel, "Enhance", {px, ey, 200, 48}, "Enhance");
  Bind(d->EnhanceButton.get(), d, [](CharacterDetailsPopupScript& s) { s.EnhanceButtonClicked(); });
  d->AwakenButton = style::MakeButton(panel, "Awaken", {px + 216, ey, 200, 48}, "Awaken");
  Bind(d->AwakenButton.get(), d, [](CharacterDetailsPopupScript& s) { s.AwakenButtonClicked(); });
  d->UnleashStarsButton = style::MakeButton(panel, "Unleash", {px + 432, ey, 200, 48}, "Unleash stars");
  Bind(d->UnleashStarsButton.get(), d, [](CharacterDetailsPopupScript& s) { s.UnleashStarsButtonClicked(); });
  // The badge is a child of the unleash button, so it moves and hides with it. It starts hidden,
  // and the script gets its object to switch it on.
  Text* alarm = style::MakeBadge(d->UnleashStarsButton->gameObject(), "Alarm");
  alarm->text = "!";
  d->unleashStarsAlarm = alarm->gameObject();
  d->unleashStarsAlarm->SetActive(false);
  return d;
}

// ---- enhance and awaken popups ----

// The frame both share: a title, the hero's card holder "Hero", the material grid, the action button and a
// success panel over the popup whose veil closes it.
struct PickPopup {
  // Parent of both the main panel and the success veil. The popup's script is added here, and this
  // is the object it receives as popupGO. The pointers in this struct serve only while the popup
  // is being wired.
  GameObject* root;
  GameObject* panel;
  GameObject* hero;
  GameObject* grid;
  Button* action;
  GameObject* success;  // the success panel
  GameObject* successVeil;
  Button* successClose;  // the whole veil: a click (or Esc) asks the panel to close
};

// The frame has a fixed size, but the success panel's rectangle is the caller's: awaken needs 380
// of height for its additional line of stars, while enhance manages with 300. The title also names
// the action button and begins the success heading, as in "Awaken successful".
PickPopup BuildPickPopup(GameObject* parent, const char* name, const char* title, Rect successRect) {
  constexpr Rect kRect{80, 40, 1120, 640};
  PickPopup p{};
  p.panel = style::MakePopup(parent, name, kRect)->gameObject();
  p.root = p.panel->parent();
  style::MakeText(p.panel, "Title", {24, 14, 600, 40}, title, style::kTitleSize, style::kTextPrimary,
                  TextAlign::Left, true);
  p.hero = GameObject::Create("Hero", p.panel);
  p.hero->rect = {24, 72, style::kHeroCardSize.x, style::kHeroCardSize.y};
  // The grid ends at x 1096, in line with the right edge of the action button, and at y 552, which
  // leaves 20 above that button's top at 572.
  p.grid = hero_widgets::MakeCardGrid(p.panel, "Grid", {250, 92, 846, 460}, style::kHeroCardSize);
  p.action = style::MakeButton(p.panel, title, {kRect.w - 244, kRect.h - 68, 220, 48}, title);
  // The success panel is a popup of its own under the root and not under the main panel. It is
  // created after that panel and so lies over it, and its parent is the veil that covers the
  // popup.
  p.success = style::MakePopup(p.root, "Success", successRect)->gameObject();
  p.successVeil = p.success->parent();
  GameObject* closeArea = GameObject::Create("CloseArea", p.successVeil);
  closeArea->rect = {0, 0, p.successVeil->rect.w, p.successVeil->rect.h};
  // The area is created after the success panel and would lie on top of it. Index 0 puts it
  // behind, so the panel stays in front of the surface that takes the closing click.
  closeArea->SetSiblingIndex(0);
  p.successClose = closeArea->AddComponent<Button>();
  // The success panel has its own back control, separate from the one on the popup's root, so Esc
  // can dismiss the panel and leave the popup open.
  p.successVeil->AddComponent<engine::BackControl>()->control = p.successClose;
  style::MakeText(p.success, "Title", {0, 16, successRect.w, 40}, std::string(title) + " successful",
                  style::kHeadingSize, style::kPositive, TextAlign::Center, true);
  Label(p.success, "Hint", {0, successRect.h - 50, successRect.w, 24}, "Click to close", style::kSmallSize,
        style::kTextSecondary, TextAlign::Center);
  return p;
}

// One line of a success panel: the old value, an arrow, the new value.
void OldAndNew(GameObject* success, const char* oldName, const char* newName, float y, engine::Ref<Text>& oldField,
               engine::Ref<Text>& newField) {
  // The old value is right aligned and ends at x 240, the arrow fills 240 to 280, and the new
  // value starts at 280. Both numbers thus stay next to the arrow whatever their length. The
  // fields come in by reference and are filled for the caller's success script.
  oldField = style::MakeText(success, oldName, {40, y, 200, 32}, "", style::kBodySize, style::kTextSecondary,
                             TextAlign::Right);
  Label(success, std::string(oldName) + "Arrow", {240, y, 40, 32}, "->", style::kBodySize, style::kTextSecondary,
        TextAlign::Center);
  newField = style::MakeText(success, newName, {280, y, 180, 32}, "", style::kBodySize, style::kPositive,
                             TextAlign::Left, true);
}

EnhanceCharacterPopupScript* BuildEnhance(GameObject* parent, const engine::Prefab& icon) {
  PickPopup p = BuildPickPopup(parent, "EnhancePopup", "Enhance", {390, 200, 500, 300});
  auto* e = p.root->AddComponent<EnhanceCharacterPopupScript>();
  e->popupGO = p.root;
  e->characterPrefab = icon;
  e->CharacterToEnhance = p.hero;
  e->EnhanceGridPanel = p.grid;
  e->EnhanceButton = p.action;
  Bind(p.action, e, [](EnhanceCharacterPopupScript& s) { s.EnhanceButtonClicked(); });
  // The width must match the one BuildPickPopup uses for its frame, since the X is placed from the
  // right edge: 1120 - 64 = 1056.
  Bind(CloseButton(p.panel, 1120), e, [](EnhanceCharacterPopupScript& s) { s.Hide(); });
  Label(p.panel, "LevelLabel", {24, 232, 80, 28}, "Level");
  e->levelText = style::MakeText(p.panel, "Level", {104, 230, 80, 32}, "", style::kHeadingSize, style::kTextPrimary,
                                 TextAlign::Left, true);
  // The maximum of 1 is only a starting value. RefreshXP sets the real range from the preview when
  // the popup is shown for a hero.
  e->xpSlider = style::MakeBar(p.panel, "XP", {24, 268, 200, 16}, style::kPositive, 1);
  e->xpSlider->interactable = false;
  e->xpText = Label(p.panel, "XPText", {24, 286, 200, 22}, "", style::kSmallSize, style::kTextSecondary,
                    TextAlign::Center);
  Label(p.panel, "Hint", {250, 64, 840, 24}, "Pick the heroes to feed to this hero.", style::kSmallSize);

  // The script gets the veil, not the inner panel, so hiding it removes the close area, the back
  // control and the texts together.
  e->EnhanceSuccessfulGO = p.successVeil;
  auto* texts = p.successVeil->AddComponent<EnhanceCharacterSuccessScript>();
  e->enhanceCharacterSuccessScript = texts;
  OldAndNew(p.success, "OldLevel", "NewLevel", 80, texts->oldEnhanceLevelText, texts->newEnhanceLevelText);
  OldAndNew(p.success, "OldAttack", "NewAttack", 124, texts->oldAtkStatText, texts->newAtkStatText);
  OldAndNew(p.success, "OldHealth", "NewHealth", 168, texts->oldHPText, texts->newHPText);
  // The click only asks for closing. The script ignores it while canClosePopup is false, so the
  // button itself needs no timing.
  Bind(p.successClose, e, [](EnhanceCharacterPopupScript& s) { s.EnhanceSuccessfulClicked(); });
  return e;
}

AwakenCharacterPopupScript* BuildAwaken(GameObject* parent, const engine::Prefab& icon) {
  PickPopup p = BuildPickPopup(parent, "AwakenPopup", "Awaken", {390, 170, 500, 380});
  auto* a = p.root->AddComponent<AwakenCharacterPopupScript>();
  a->popupGO = p.root;
  a->characterPrefab = icon;
  a->CharacterToEnhance = p.hero;
  a->AwakenGridPanel = p.grid;
  a->AwakenButton = p.action;
  Bind(p.action, a, [](AwakenCharacterPopupScript& s) { s.AwakenButtonClicked(); });
  Bind(CloseButton(p.panel, 1120), a, [](AwakenCharacterPopupScript& s) { s.Hide(); });
  Label(p.panel, "NeededLabel", {24, 232, 120, 28}, "Picked");
  a->neededText = style::MakeText(p.panel, "Needed", {144, 232, 80, 28}, "", style::kHeadingSize,
                                  style::kTextPrimary, TextAlign::Left, true);
  // The message lies inside the grid's area and starts hidden, as it would otherwise cover the
  // material cards.
  a->noCharactersText = style::MakeText(p.panel, "NoCharacters", {270, 110, 800, 160}, "", style::kBodySize,
                                        style::kTextSecondary, TextAlign::TopLeft);
  a->noCharactersText->wrap = true;
  a->noCharactersText->gameObject()->SetActive(false);

  a->AwakenSuccessfulGO = p.successVeil;
  auto* s = p.successVeil->AddComponent<AwakenCharacterSuccessScript>();
  a->awakenCharacterSuccessScript = s;
  auto before = hero_widgets::MakeStarRow(p.success, "StarsBefore", {40, 76, 150, 24}, false, 24);
  Label(p.success, "StarsArrow", {220, 76, 60, 24}, "->", style::kBodySize, style::kTextSecondary, TextAlign::Center);
  auto after = hero_widgets::MakeStarRow(p.success, "StarsAfter", {300, 76, 150, 24}, false, 24);
  s->starsBeforeList = before.stars;
  s->starsAfterList = after.stars;
  // The shine is a child of the first star after the awakening, so that list must not be empty.
  // With stars of 24, an offset of -6 and a size of 36 leave a rim of 6 on each side, and the
  // radius of 18, half the size, makes it a circle.
  engine::Image* shine = style::MakeShape(after.stars[0].get(), "Shine", {-6, -6, 36, 36}, {1, 1, 1, 0.35f});
  shine->cornerRadius = 18;
  shine->gameObject()->SetActive(false);
  s->starParticles = shine->gameObject();
  OldAndNew(p.success, "OldAttack", "NewAttack", 124, s->oldAtkStatText, s->newAtkStatText);
  OldAndNew(p.success, "OldHealth", "NewHealth", 168, s->oldHPText, s->newHPText);
  // The notice stays over the (then empty) grid until the popup is closed.
  Text* maximum = style::MakeText(p.panel, "MaximumStars", {270, 280, 800, 60}, "Maximum stars reached",
                                  style::kHeadingSize, style::kWarning, TextAlign::Center, true);
  maximum->gameObject()->SetActive(false);
  a->MaximumStarsReachedGO = maximum->gameObject();
  Bind(p.successClose, a, [](AwakenCharacterPopupScript& s2) { s2.AwakenSuccessfulClicked(); });
  return a;
}

// ---- unleash and empower popups ----

struct SpendParts {
  // What the unleash and empower popups have in common. The texts and the item holder are left
  // empty here and handed to the popup's script, along with the tile prefab.
  GameObject* root;
  GameObject* panel;
  Text* required;
  Text* held;
  GameObject* item;
  Button* ok;
  Button* close;
};

// Centred across the screen, as wide as asked.
SpendParts BuildSpendPopup(GameObject* parent, const char* name, float width = 600) {
  // Only the width varies. The positions counted from the right edge follow it: OK starts at x 396
  // in a popup 600 wide and at 516 in one 720 wide. The two material lines keep their 436 in both.
  const Rect kRect{(style::kCanvasWidth - width) / 2, 150, width, 420};
  SpendParts p{};
  p.panel = style::MakePopup(parent, name, kRect)->gameObject();
  p.root = p.panel->parent();
  p.item = GameObject::Create("Item", p.panel);
  p.item->rect = {24, 150, style::kItemTileSize.x, style::kItemTileSize.y};
  p.required = style::MakeText(p.panel, "Required", {140, 160, 436, 28}, "", style::kBodySize, style::kTextPrimary,
                               TextAlign::Left, true);
  p.held = Label(p.panel, "Held", {140, 196, 436, 28}, "");
  p.ok = style::MakeButton(p.panel, "Ok", {kRect.w - 204, kRect.h - 68, 180, 48}, "OK");
  p.close = style::MakeButton(p.panel, "Close", {24, kRect.h - 68, 180, 48}, "Close", style::ButtonKind::Secondary);
  // These popups close with a captioned button at the bottom instead of the X from CloseButton, so
  // the back control that CloseButton would add is set up here.
  p.root->AddComponent<engine::BackControl>()->control = p.close;
  return p;
}

UnleashStarsPopupScript* BuildUnleash(GameObject* parent) {
  SpendParts p = BuildSpendPopup(parent, "UnleashPopup");
  auto* u = p.root->AddComponent<UnleashStarsPopupScript>();
  u->popupGO = p.root;
  u->ConsumableItemPrefab = MakeConsumableTile;
  // The two wrapped titles take y 20 to 76 and 84 to 140, so both end above the item tile at 150.
  // Longer text than two blocks of 56 can hold would run into what follows.
  u->firstTitleText = style::MakeText(p.panel, "FirstTitle", {24, 20, 552, 56}, "", style::kHeadingSize,
                                      style::kTextPrimary, TextAlign::TopLeft, true);
  u->firstTitleText->wrap = true;
  u->unleashStarsTitleText = style::MakeText(p.panel, "Title", {24, 84, 552, 56}, "", style::kBodySize,
                                             style::kWarning, TextAlign::TopLeft);
  u->unleashStarsTitleText->wrap = true;
  u->requiredMaterialText = p.required;
  u->currentlyHeldMaterialText = p.held;
  u->ItemHolder = p.item;
  u->OkButton = p.ok;
  Bind(p.ok, u, [](UnleashStarsPopupScript& s) { s.UnleashStarClicked(); });
  Bind(p.close, u, [](UnleashStarsPopupScript& s) { s.Hide(); });
  return u;
}

MagicalEmpowerPopupScript* BuildEmpower(GameObject* parent) {
  // Wide enough that the longest offer ("Increase Attack magical empower level 9 -> 10") stands on one line;
  // the longer notes wrap.
  constexpr float kWidth = 720;
  SpendParts p = BuildSpendPopup(parent, "EmpowerPopup", kWidth);
  auto* m = p.root->AddComponent<MagicalEmpowerPopupScript>();
  m->popupGO = p.root;
  m->ConsumableItemPrefab = MakeConsumableTile;
  // One text block replaces the two titles of the unleash popup. Its height of 110 ends at y 130,
  // still clear of the item tile, and its width keeps a margin of 24 on either side.
  m->magicalEmpowerText = style::MakeText(p.panel, "Title", {24, 20, kWidth - 48, 110}, "", style::kHeadingSize,
                                          style::kTextPrimary, TextAlign::TopLeft, true);
  m->magicalEmpowerText->wrap = true;
  m->requiredMaterialText = p.required;
  m->currentlyHeldMaterialText = p.held;
  m->ItemHolder = p.item;
  m->OkButton = p.ok;
  Bind(p.ok, m, [](MagicalEmpowerPopupScript& s) { s.MagicalEmpowerClicked(); });
  Bind(p.close, m, [](MagicalEmpowerPopupScript& s) { s.Hide(); });
  return m;
}

// The item popups above the hero popups: the detail popup sees the shown hero, its equip button equips on that
// hero, and an enhance step on a worn item redraws the details.
void WireItemPopups(CharacterDetailsPopupScript* d) {
  const ItemPopups items = BuildItemPopups();
  const engine::Ref<CharacterDetailsPopupScript> self(d);
  // Both item popups share this lookup, which reads the hero at the time of the call. A hero
  // copied here would be missing, since none has been shown when the popups are built.
  auto shownHero = [self]() -> CharacterCardInstance* { return self ? self->shownCharacter.get() : nullptr; };
  items.detail->shownHero = shownHero;
  items.quick->shownHero = shownHero;
  engine::Bind(items.detail->heroGearChanged, self, &CharacterDetailsPopupScript::RefreshUI);
  engine::Button* equip = items.detail->EquipButton.get();
  // In this scene there is a hero to equip, so the button is switched on explicitly. Its click
  // goes to the details script, which knows that hero, and not to the item popup.
  equip->gameObject()->SetActive(true);
  Bind(equip, d, [](CharacterDetailsPopupScript& s) { s.EquipButtonClicked(); });
  d->ItemInfoDetailPopup = items.detail;
}

}  // namespace

HeroPopups BuildHeroPopups() {
  GameObject* parent = style::MakeCanvas("HeroPopups", hero_widgets::kHeroPopupsSortingOrder);
  HeroPopups popups;
  // The details popup is drawn first; the popups it opens lie above it.
  const engine::Prefab materialIcon = CharacterIconPrefab({.name = true, .selectionMark = true});
  popups.details = BuildDetails(parent);
  // Enhance and awaken share one icon prefab with a name and a selection mark, because their cards
  // are picked by clicking. The same prefab also draws the hero's own card.
  popups.enhance = BuildEnhance(parent, materialIcon);
  popups.awaken = BuildAwaken(parent, materialIcon);
  popups.unleash = BuildUnleash(parent);
  popups.empower = BuildEmpower(parent);
  // The details popup is built first to lie at the bottom, so its links to the others can only be
  // filled now. Its buttons depend on them, which is why this happens before the popups are
  // returned.
  popups.details->enhanceCharacterPopupScript = popups.enhance;
  popups.details->awakenCharacterPopupScript = popups.awaken;
  popups.details->unleashStarsPopupScript = popups.unleash;
  popups.details->magicalEmpowerPopupScript = popups.empower;
  WireItemPopups(popups.details);
  return popups;
}
