/*
 * Builds the two stats popups in code and fills them from the record of one enemy or hero. A
 * builder lays out the nodes and stores them in the script's fields; Start then registers the
 * script and hides the popup, so the fields must be set before it runs. Showing a record stores it
 * first, because the helpers for element, class, passives and buffs read it from there, and flips
 * the visibility last. The enemy script flips an object below its own, while the hero script flips
 * the very object it sits on.
 */
#include "battle/pieces/stats_popups/stats_popups.h"

#include <string>
#include <utility>

#include "battle/pieces/buff_icon/buff_icon_script.h"
#include "battle/enemy_card.h"
#include "battle/enemy_card_instance.h"
#include "core/game_manager_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;
using engine::TextAlign;

engine::Ref<EnemyStatsPopUpScript> EnemyStatsPopUpScript::Instance;
engine::Ref<HeroStatsPopUpScript> HeroStatsPopUpScript::Instance;

namespace {

// A picture without artwork shows the element's colour, so the frame is never empty.
void ShowPicture(engine::Image* image, std::shared_ptr<const engine::Sprite> artwork, ElementType element) {
  if (!image) return;
  image->sprite = std::move(artwork);
  // Tests the stored sprite because the move above has emptied artwork. A real picture gets white,
  // which also removes the element tint that an earlier record without artwork may have left.
  image->color = image->sprite ? engine::kWhite : style::ElementColor(static_cast<int>(element));
}

}  // namespace

// ---- enemy ----

void EnemyStatsPopUpScript::Start() {
  // A later copy leaves here, so it neither takes over the registration nor hides its popup.
  if (Instance) return;
  Instance = this;
  if (EnemyStatsPopupGO) EnemyStatsPopupGO->SetActive(false);
}

// A null enemy skips the filling, so the earlier texts stay, but the popup is flipped all the
// same.
void EnemyStatsPopUpScript::Show(std::shared_ptr<const EnemyCardInstance> clickedEnemy) {
  // Stored before anything is written, since SetElement and SetPassive take no argument and read
  // shownEnemy.
  shownEnemy = std::move(clickedEnemy);
  if (shownEnemy) {
    const EnemyCardInstance& e = *shownEnemy;
    ShowPicture(enemyImage.get(), e.GetArtwork(), e.Element());
    if (nameText) nameText->text = e.cardName;
    // The full health the record was built with, not what is left of it in a running battle.
    if (healthText) healthText->text = std::to_string(e.health);
    if (levelText) levelText->text = "Lv. " + std::to_string(e.level);
    if (attackText) attackText->text = std::to_string(e.attack);
    style::ShowMarks(starsList, e.stars);
    SetElement();
    SetPassive();
  }
  ToggleEnemyStatsPopUp();
}

// Opens the popup with whatever it last held. Unlike the overload with an enemy, calling it twice
// leaves the popup open.
void EnemyStatsPopUpScript::Show() {
  if (EnemyStatsPopupGO) EnemyStatsPopupGO->SetActive(true);
}

bool EnemyStatsPopUpScript::IsActive() const { return EnemyStatsPopupGO && EnemyStatsPopupGO->activeSelf(); }

void EnemyStatsPopUpScript::SetElement() {
  if (!elementImage || !shownEnemy) return;
  // The sprite's path is built from the element's name. If the load gives no sprite, ShowPicture
  // paints the element's colour instead.
  ShowPicture(elementImage.get(), engine::Resources::LoadSprite("elements/" + std::string(ToString(shownEnemy->Element()))),
              shownEnemy->Element());
}

// Hides the whole passive block, title included, for an enemy without a template or with an empty
// skill list, so nothing of the previously shown enemy remains visible.
void EnemyStatsPopUpScript::SetPassive() {
  if (!PassiveGO) return;
  const EnemyCard* t = shownEnemy ? shownEnemy->cardTemplate.get() : nullptr;
  if (!t || t->passiveSkills.empty()) {
    PassiveGO->SetActive(false);
    return;
  }
  // Each of the two skills adds its own sentence, so an enemy with both gets absorption first,
  // then resistance. The space between them is added in every case.
  const bool absorbs = shownEnemy->PassivesContain(PassiveSkill::ElementalAbsorption);
  const bool resists = shownEnemy->PassivesContain(PassiveSkill::ElementalResistance);
  if (passiveDescription)
    passiveDescription->text =
        std::string(absorbs ? kAbsorptionText : "") + " " + std::string(resists ? kResistanceText : "");
  PassiveGO->SetActive(true);
}

// Show and the Close button share this flip, so both depend on the popup's current state rather
// than on a wanted one.
void EnemyStatsPopUpScript::ToggleEnemyStatsPopUp() {
  if (EnemyStatsPopupGO) EnemyStatsPopupGO->SetActive(!EnemyStatsPopupGO->activeSelf());
}

// ---- hero ----

void HeroStatsPopUpScript::Start() {
  // Only the registration and the hiding depend on Instance; the buff lines below are made for a
  // later copy as well.
  if (!Instance) {
    Instance = this;
    gameObject()->SetActive(false);
  }
  GameObject* parent = buffLines ? buffLines.get() : activeBuffsPanel.get();
  // Without a prefab or a parent the list of lines stays empty, and UpdateBuffs then has no line
  // to fill.
  if (!buffStatPrefab || !parent) return;
  // The lines are made once and reused for each hero shown. Their number is fixed, so a hero with
  // twelve buffs shows the first ten.
  for (int i = 0; i < kBuffLines; ++i) {
    GameObject* line = engine::Instantiate(buffStatPrefab, parent);
    if (!line) continue;
    if (auto* script = line->GetComponent<BuffIconStatsScript>()) activeBuffsScript.emplace_back(script);
    // Hidden until UpdateBuffs gives the line a buff.
    line->SetActive(false);
  }
}

void HeroStatsPopUpScript::Show(HeroStatsView clickedCharacter) {
  shownHero = std::move(clickedCharacter);
  // From here on the stored view is read, as clickedCharacter has been moved from.
  const HeroStatsView& shown = *shownHero;
  // The template may be null: the name is then empty and SetAttackType clears the class picture,
  // while the numbers still come from the view.
  const CardCharacter* t = shown.hero;
  ShowPicture(heroImage.get(), shown.artwork, shown.element);
  if (nameText) nameText->text = t ? t->name : "";
  if (healthText) healthText->text = std::to_string(shown.maxHealth);
  if (attackText) attackText->text = std::to_string(shown.attack);
  if (critChanceText) critChanceText->text = std::to_string(shown.critChance);
  if (skillCritChanceText) skillCritChanceText->text = std::to_string(shown.skillCritChance);
  if (critDamageText) critDamageText->text = std::to_string(shown.critDamage);
  if (levelText) levelText->text = "Lv. " + std::to_string(shown.level);
  style::ShowMarks(starsList, shown.stars);
  SetElement();
  SetAttackType();
  // Runs before the flip, so a popup that opens already has the right buff lines.
  UpdateBuffs();
  ToggleEnemyStatsPopUp();
}

void HeroStatsPopUpScript::Show() { gameObject()->SetActive(true); }

bool HeroStatsPopUpScript::IsActive() { return Instance && Instance->gameObject()->activeSelf(); }

void HeroStatsPopUpScript::SetElement() {
  if (!elementImage || !shownHero) return;
  const ElementType element = shownHero->element;
  GameManagerScript* gm = GameManagerScript::Instance.get();
  // The sprite comes from the game manager here, not from a resource path as in the enemy popup.
  // Without a manager the image falls back to the element's colour.
  ShowPicture(elementImage.get(), gm ? gm->GetElementSprite(element) : nullptr, element);
}

void HeroStatsPopUpScript::SetAttackType() {
  if (!attackTypeImage || !shownHero) return;
  const CardCharacter* t = shownHero->hero;
  GameManagerScript* gm = GameManagerScript::Instance.get();
  // Only the sprite is replaced, so the tint given by the builder stays. A missing manager or
  // template clears the sprite, which keeps the last hero's class from lingering.
  attackTypeImage->sprite = gm && t ? gm->GetCharacterClassSprite(t->characterClass) : nullptr;
}

void HeroStatsPopUpScript::UpdateBuffs() {
  if (!activeBuffsPanel || !shownHero) return;
  const BuffList& buffs = shownHero->activeBuffs;
  // With no buffs the panel goes as a whole, and the lines in it can keep their old state because
  // the next hero with buffs resets them.
  if (buffs.empty()) {
    activeBuffsPanel->SetActive(false);
    return;
  }
  for (std::size_t i = 0; i < activeBuffsScript.size(); ++i) {
    BuffIconStatsScript* line = activeBuffsScript[i].get();
    if (!line) continue;
    line->gameObject()->SetActive(i < buffs.size());
    line->SetBuff(i < buffs.size() ? buffs[i] : nullptr);
  }
  // Needed after a hero without buffs, for whom the panel was switched off.
  activeBuffsPanel->SetActive(true);
}

void HeroStatsPopUpScript::ToggleEnemyStatsPopUp() { gameObject()->SetActive(!gameObject()->activeSelf()); }

// ---- builders ----

namespace stats_popups {
namespace {

engine::Text* Label(GameObject* parent, const std::string& name, Rect r, const std::string& text) {
  return style::MakeText(parent, name, r, text, style::kBodySize, style::kTextSecondary);
}

// Starts empty; the text is written when a record is shown.
engine::Text* Value(GameObject* parent, const std::string& name, Rect r) {
  return style::MakeText(parent, name, r, "", style::kBodySize, style::kTextPrimary, TextAlign::Left, true);
}

// Five stars at a step of 26 with a width of 22 leave gaps of 4. The last one spans 104 to 126,
// inside the 130 wide row both popups pass in.
std::vector<engine::Ref<GameObject>> Stars(GameObject* parent, Rect r) {
  GameObject* row = style::MakeNode(parent, "Stars", r);
  std::vector<engine::Ref<GameObject>> stars;
  for (int i = 0; i < 5; ++i) {
    engine::Image* star = style::MakeStar(row, "Star" + std::to_string(i), {static_cast<float>(i) * 26, 0, 22, 22});
    stars.emplace_back(star->gameObject());
  }
  return stars;
}

// Returns the inner artwork, not the frame, so showing a record changes the picture and leaves the
// border alone. A frame of 150 by 150 leaves 134 by 134 for the artwork.
engine::Image* Picture(GameObject* panel, Rect r) {
  engine::Image* frame = style::MakeShape(panel, "Picture", r, style::kBackground);
  frame->cornerRadius = style::kCornerRadius;
  engine::Image* art =
      style::MakeImage(frame->gameObject(), "Artwork", {8, 8, r.w - 16, r.h - 16}, "", style::kPanelBorder);
  art->preserveAspect = true;
  return art;
}

// A buff line: the buff's icon, its name and what it does.
GameObject* MakeBuffLine(GameObject* parent) {
  // The size must match the cell of the hero popup's grid. Across it, the icon ends at 22, the
  // name runs from 26 to 116 and the description from 120 to 322.
  GameObject* g = style::MakeNode(parent, "BuffLine", {0, 0, 322, 26});
  auto* line = g->AddComponent<BuffIconStatsScript>();
  GameObject* icon = style::MakeNode(g, "Icon", {0, 2, 20, 20});
  line->backgroundImageColor = icon->AddComponent<engine::Image>(BuffIconScript::BlueIconColor());
  line->backgroundImageColor->cornerRadius = 4;
  line->iconImage = style::MakeImage(icon, "Symbol", {3, 3, 14, 14}, "");
  // Over the symbol's picture: the dark outline keeps the light digits readable on any kind's colours.
  line->durationText = style::MakeText(icon, "Duration", {10, 8, 12, 12}, "", 10, style::kTextPrimary,
                                       TextAlign::BottomRight, true);
  line->durationText->outlineWidth = 1;
  line->durationText->outlineColor = engine::Color{0, 0, 0, 1};
  line->nameText = style::MakeText(g, "Name", {26, 0, 90, 26}, "", style::kSmallSize, style::kTextPrimary,
                                   TextAlign::Left, true);
  line->nameText->minFontSize = 10;
  line->descriptionText = style::MakeText(g, "Description", {120, 0, 202, 26}, "", style::kSmallSize,
                                          style::kTextSecondary);
  line->descriptionText->minFontSize = 10;
  return g;
}

}  // namespace

EnemyStatsPopUpScript* BuildEnemyStatsPopup(GameObject* canvas) {
  // The script sits on a holder that stays shown, so it starts while the popup itself is hidden.
  GameObject* holder = style::MakeNode(canvas, "EnemyStats", style::kFullScreen);
  auto* s = holder->AddComponent<EnemyStatsPopUpScript>();
  // The margins of 390 and 130 centre the panel on a 1280 by 720 canvas.
  constexpr Rect kPanel{390, 130, 500, 440};
  GameObject* panel = style::MakePopup(holder, "EnemyStatsPopUp", kPanel)->gameObject();
  // The panel's parent is the veil; switching that one hides the dimming and the content together.
  s->EnemyStatsPopupGO = panel->parent();
  s->nameText = style::MakeText(panel, "Name", {24, 16, 400, 36}, "", style::kHeadingSize, style::kTextPrimary,
                                TextAlign::Left, true);
  s->elementImage = style::MakeImage(panel, "Element", {440, 18, 32, 32}, "");
  s->elementImage->cornerRadius = 16;
  s->enemyImage = Picture(panel, {24, 64, 150, 150});
  s->levelText = Value(panel, "Level", {194, 64, 120, 28});
  s->starsList = Stars(panel, {194, 100, 130, 22});
  Label(panel, "HealthLabel", {194, 136, 90, 28}, "Health");
  s->healthText = Value(panel, "Health", {290, 136, 186, 28});
  Label(panel, "AttackLabel", {194, 172, 90, 28}, "Attack");
  s->attackText = Value(panel, "Attack", {290, 172, 186, 28});
  // Title and description share this node so that SetPassive can hide both at once.
  GameObject* passive = style::MakeNode(panel, "Passive", {24, 232, 452, 120});
  style::MakeText(passive, "Title", {0, 0, 452, 28}, "Passive", style::kBodySize, style::kTextPrimary, TextAlign::Left,
                  true);
  s->passiveDescription = style::MakeText(passive, "Description", {0, 32, 452, 88}, "", style::kSmallSize,
                                          style::kTextSecondary);
  s->passiveDescription->wrap = true;
  s->PassiveGO = passive;
  // Placed from the panel's lower right corner: x is 500 - 24 - 120 = 356 and y is 440 - 24 - 44 =
  // 372, which is 20 below the end of the passive block.
  engine::Button* close = style::MakeButton(panel, "Close", {kPanel.w - 24 - 120, kPanel.h - 24 - 44, 120, 44},
                                            "Close", style::ButtonKind::Secondary);
  engine::Ref<EnemyStatsPopUpScript> self(s);
  Bind(close, self, [](EnemyStatsPopUpScript& s) { s.ToggleEnemyStatsPopUp(); });
  return s;
}

HeroStatsPopUpScript* BuildHeroStatsPopup(GameObject* canvas) {
  constexpr Rect kPanel{290, 60, 700, 600};
  GameObject* panel = style::MakePopup(canvas, "HeroStatsPopUp", kPanel)->gameObject();
  // The script sits on the veil itself, so the popup has to be built shown and hides itself in
  // Start.
  auto* s = panel->parent()->AddComponent<HeroStatsPopUpScript>();
  s->nameText = style::MakeText(panel, "Name", {24, 16, 560, 36}, "", style::kHeadingSize, style::kTextPrimary,
                                TextAlign::Left, true);
  s->attackTypeImage = style::MakeImage(panel, "AttackType", {596, 18, 32, 32}, "", style::kTextSecondary);
  s->elementImage = style::MakeImage(panel, "Element", {644, 18, 32, 32}, "");
  s->elementImage->cornerRadius = 16;
  s->heroImage = Picture(panel, {24, 64, 150, 150});
  s->levelText = Value(panel, "Level", {194, 64, 120, 28});
  s->starsList = Stars(panel, {194, 100, 130, 22});
  // The three arrays are read by the same index, so their orders must agree. The entries of names
  // become object names, which the path constants in the header rely on.
  const char* labels[] = {"Health", "Attack", "Crit chance", "Skill crit chance", "Crit damage"};
  const char* names[] = {"Health", "Attack", "CritChance", "SkillCritChance", "CritDamage"};
  engine::Ref<engine::Text>* values[] = {&s->healthText, &s->attackText, &s->critChanceText, &s->skillCritChanceText,
                                         &s->critDamageText};
  for (int i = 0; i < 5; ++i) {
    // The rows start at 130, 160, 190, 220 and 250; the last ends at 278, just above the buffs at
    // 290.
    const float y = 130 + static_cast<float>(i) * 30;
    Label(panel, std::string(names[i]) + "Label", {194, y, 180, 28}, labels[i]);
    *values[i] = Value(panel, names[i], {380, y, 296, 28});
  }
  GameObject* buffs = style::MakeNode(panel, "Buffs", {24, 290, 652, 190});
  style::MakeText(buffs, "Title", {0, 0, 652, 26}, "Active buffs", style::kBodySize, style::kTextPrimary,
                  TextAlign::Left, true);
  // Ten lines in one column would not fit above the close button; two columns of five do.
  GameObject* lines = style::MakeNode(buffs, "Lines", {0, 34, 652, 150});
  auto* grid = lines->AddComponent<engine::GridLayoutGroup>();
  // Two cells and one gap fill the width exactly: 322 + 8 + 322 = 652. Five rows with four gaps
  // take 146 of the 150 in height.
  grid->cellSize = {322, 26};
  grid->spacing = {8, 4};
  s->activeBuffsPanel = buffs;
  s->buffLines = lines;
  // The prefab is a function that builds a line; Start calls for it ten times, so it and buffLines
  // must be set by then.
  s->buffStatPrefab = [](GameObject* parent) { return MakeBuffLine(parent); };
  engine::Button* close = style::MakeButton(panel, "Close", {kPanel.w - 24 - 120, kPanel.h - 24 - 44, 120, 44},
                                            "Close", style::ButtonKind::Secondary);
  engine::Ref<HeroStatsPopUpScript> self(s);
  Bind(close, self, [](HeroStatsPopUpScript& s) { s.ToggleEnemyStatsPopUp(); });
  return s;
}

}  // namespace stats_popups
