/*
 * Assembles the popup's widget tree in code and stores the widgets the component works with in its
 * Ref fields. The component sits on the panel's parent, the same object kept as the one to show
 * and hide, while nearly all visible parts hang under the panel. Texts made with "" stay blank
 * until something writes them through those fields. Object names matter here: the paths in
 * hero_info_paths are built from them, so a renamed widget needs its path changed too.
 */
#include "heroes/pieces/hero_info/hero_info_builder.h"

#include <string>

#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "engine/back.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace style = engine::style;
namespace paths = hero_info_paths;
using engine::GameObject;
using engine::Rect;
using engine::Text;
using engine::TextAlign;

CharacterInfoPopupScript* BuildCharacterInfoPopup(GameObject* parent) {
  constexpr Rect kRect{140, 60, 1000, 600};
  GameObject* panel = style::MakePopup(parent, "HeroInfo", kRect)->gameObject();
  GameObject* root = panel->parent();
  auto* popup = root->AddComponent<CharacterInfoPopupScript>();
  popup->CharacterDetailsPopupGO = root;
  engine::Ref<CharacterInfoPopupScript> self(popup);
  // The member pointer is captured by value because the parameter is gone by the time a click runs
  // the handler. Capturing self by reference is enough for the outer lambda, which is only called
  // inside this function.
  const auto bind = [&self](engine::Button* b, void (CharacterInfoPopupScript::*fn)()) {
    Bind(b, self, [fn](CharacterInfoPopupScript& s) { (s.*fn)(); });
  };

  engine::Image* frame = style::MakeShape(panel, "Portrait", {24, 64, 300, 340}, style::kBackground);
  frame->cornerRadius = style::kCornerRadius;
  popup->characterImage = style::MakeImage(frame->gameObject(), "Artwork", {0, 0, 300, 340}, "");
  popup->characterImage->preserveAspect = true;
  popup->nameText = style::MakeText(panel, "Name", {24, 14, 600, 40}, "", style::kTitleSize, style::kTextPrimary,
                                    TextAlign::Left, true);
  // The x is measured from the panel's right edge: 1000 - 72 = 928, and with a width of 56 the
  // button ends at 984, 16 short of the edge.
  engine::Button* close = style::MakeButton(panel, "Close", {kRect.w - 72, 12, 56, 44}, "X", style::ButtonKind::Secondary);
  bind(close, &CharacterInfoPopupScript::Hide);
  root->AddComponent<engine::BackControl>()->control = close;
  auto stars = hero_widgets::MakeStarRow(panel, "Stars", {24, 416, 300, 24}, false, 24);
  popup->starsList = stars.stars;
  popup->RarityText = style::MakeText(panel, "Rarity", {24, 452, 300, 28}, "", style::kHeadingSize,
                                      style::kTextPrimary, TextAlign::Left, true);
  popup->ElementImage = style::MakeImage(panel, "ElementIcon", {24, 492, 28, 28}, "");
  popup->ElementText = style::MakeText(panel, "Element", {60, 492, 120, 28}, "", style::kBodySize);
  popup->TypeClassImage = style::MakeImage(panel, "TypeIcon", {184, 492, 28, 28}, "");
  popup->TypeText = style::MakeText(panel, "Type", {220, 492, 120, 28}, "", style::kBodySize);
  bind(style::MakeButton(panel, "Album", {24, kRect.h - 68, 200, 48}, "Hero Album", style::ButtonKind::Secondary),
       &CharacterInfoPopupScript::GoToHeroAlbum);

  // Starts to the right of the portrait and takes the remaining width less a margin: 1000 - 374 =
  // 626, so it ends at 976. Its children are placed relative to it, not to the panel.
  GameObject* stats = style::MakePanel(panel, "Stats", {350, 64, kRect.w - 374, 440})->gameObject();
  popup->StatsAndSkillPanel = stats;
  popup->maxLevelText = style::MakeText(stats, "MaxLevel", {20, 16, 400, 32}, "", style::kHeadingSize,
                                        style::kTextPrimary, TextAlign::Left, true);
  struct Row {
    const char* name;
    const char* label;
    const char* fixed;  // what the scene shows for the values nothing writes
    engine::Ref<Text>* field;
  };
  // Each row carries the address of the component field it fills, so the loop can store the value
  // text it makes. An entry with a non-empty third value shows that text from the start.
  const Row rows[] = {{"Attack", "Attack (fully boosted)", "", &popup->attackText},
                      {"Health", "Health (fully boosted)", "", &popup->healthText},
                      {"CritChance", "Crit Chance", "5", &popup->criticalChanceText},
                      {"CritDamage", "Crit Damage", "200", &popup->criticalDamageText},
                      {"SkillCritChance", "Skill Crit Chance", "0", &popup->skillCriticalChanceText}};
  // Runs on past the loop: the five rows stand at 60, 96, 132, 168 and 204, which leaves y at 240
  // and puts the skill buttons at 260. Adding a row moves the buttons down by 36.
  float y = 60;
  for (const Row& r : rows) {
    style::MakeText(stats, std::string(r.name) + "Label", {20, y, 260, 28}, r.label, style::kBodySize,
                    style::kTextSecondary);
    *r.field = style::MakeText(stats, r.name, {290, y, 300, 28}, r.fixed, style::kBodySize, style::kTextPrimary,
                               TextAlign::Left, true);
    y += 36;
  }
  engine::Ref<BattleSkillButtonScript>* skills[] = {&popup->skill1Script, &popup->skill2Script, &popup->skill3Script};
  // The buttons stand at x 20, 216 and 412, each 184 wide with a gap of 12; the last ends at 596,
  // inside the 626 wide panel.
  for (int i = 0; i < 3; ++i)
    *skills[i] = BuildSkillButton(stats, "Skill" + std::to_string(i + 1), i + 1,
                                  {20 + static_cast<float>(i) * 196, y + 20, 184, 100});
  return popup;
}
