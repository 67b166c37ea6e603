/*
 * Runs a skill button's pictures, tooltip and click from raw pointer events. Update counts how
 * long the pointer rests or presses and opens the tooltip after half a second; releasing or
 * leaving closes it. The flag isclick carries the outcome of a press to PointerClick, so a press
 * that opened the tooltip does not also fire the button. BuildSkillButton assembles the parts and,
 * for a clickable one, ties the button's click to SkillClicked.
 */
#include "battle/pieces/skill_button/battle_skill_button_script.h"

#include <algorithm>

#include "core/game_manager_script.h"
#include "core/tooltip_manager_script.h"
#include "engine/style.h"
#include "heroes/card_character.h"

void BattleSkillButtonScript::SetSkill(std::shared_ptr<const CardCharacter> newCharacter, const Skill& newSkill) {
  currentCharacter = std::move(newCharacter);
  skill = newSkill;
  UpdateIconGraphics();
  SetSkillName();
}

void BattleSkillButtonScript::UpdateIconGraphics() {
  if (!currentCharacter) return;
  // Only skill 1 takes its frame from the hero's element; other numbers keep the panel look.
  // skillNumber must therefore be set before SetSkill is called.
  if (skillNumber == 1 && skillBackgroundImage)
    if (auto frame = GameManagerScript::GetSkillBackgroundSprite(currentCharacter->element)) {
      skillBackgroundImage->sprite = std::move(frame);
      skillBackgroundImage->color = engine::kWhite;  // the frame picture as it is, not in the panel's colour
    }
  // When no picture is found, the icon already shown stays.
  if (auto icon = GameManagerScript::GetSkillSprite(skillNumber, currentCharacter->name.c_str()); icon && skillImage)
    skillImage->sprite = std::move(icon);
}

void BattleSkillButtonScript::Start() {
  if (skillImage && !skillImage->sprite) skillImage->sprite = GameManagerScript::GetSkillSprite(skillNumber, "");
}

void BattleSkillButtonScript::SetSkillName() {
  if (skillName) skillName->text = skill.name;
}

void BattleSkillButtonScript::ShowTooltip() {
  // Instance is used without a test because Update, the only caller, has already checked it.
  TooltipManagerScript::Instance->ShowTooltip(gameObject(), GetSkillDescription(), skill.name);
}

void BattleSkillButtonScript::Update(float dt) {
  TooltipManagerScript* tooltip = TooltipManagerScript::Instance.get();
  // While a tooltip is open neither the hover nor the press is counted.
  if (!tooltip || tooltip->IsActive()) return;
  if (hovering_ && !mousedown) {
    hoverTimer_ += dt;
    // Strictly more than half a second: with frames of 0.25 s the second reaches 0.5 and waits,
    // the third reaches 0.75 and shows it.
    if (hoverTimer_ > 0.5f) {
      ShowTooltip();
      // One tooltip per entry: the pointer must leave and come back before hovering counts again.
      hovering_ = false;
    }
    return;
  }
  if (!mousedown) return;
  if (timer.Add(dt, 0.5f)) {
    ShowTooltip();
    mousedown = false;
    // Marks the press as used up, so the click that may follow its release is ignored.
    isclick = false;
  }
}

void BattleSkillButtonScript::PointerEnter(engine::Vec2 pos) {
  PointerTarget::PointerEnter(pos);
  hovering_ = true;
  hoverTimer_ = 0;
}

void BattleSkillButtonScript::PointerDown(engine::Vec2 pos) {
  PointerTarget::PointerDown(pos);
  // A press ends the hover count, so the two timers do not compete.
  hovering_ = false;
  timer.Reset();
  mousedown = true;
  isclick = true;
}

void BattleSkillButtonScript::Release() {
  // isclick is left alone here, so a click arriving after the release can still tell a short press
  // from a long one.
  mousedown = false;
  if (TooltipManagerScript* tooltip = TooltipManagerScript::Instance.get()) tooltip->HideTooltip();
}

void BattleSkillButtonScript::PointerUp(engine::Vec2 pos) {
  PointerTarget::PointerUp(pos);
  Release();
}

void BattleSkillButtonScript::PointerExit(engine::Vec2 pos) {
  PointerTarget::PointerExit(pos);
  hovering_ = false;
  Release();
}

void BattleSkillButtonScript::PointerClick(engine::Vec2 pos) {
  PointerTarget::PointerClick(pos);
  // The button takes no pointer of its own: a click that is no long press is its click, heard by its listeners.
  if (isclick && thisButton && thisButton->IsInteractable()) thisButton->onClick.Invoke();
}

BattleSkillButtonScript* BuildSkillButton(engine::GameObject* parent, std::string name, int skillNumber, engine::Rect r,
                                          bool clickable) {
  namespace style = engine::style;
  engine::GameObject* g = engine::GameObject::Create(std::move(name), parent);
  g->rect = r;
  // The script first: it takes the pointer, so a long press works while the button is not usable.
  auto* script = g->AddComponent<BattleSkillButtonScript>();
  engine::Image* frame = g->AddComponent<engine::Image>(style::kPanel);
  engine::MarkPlain(g);
  frame->cornerRadius = style::kCornerRadius;
  frame->borderColor = style::kPanelBorder;
  frame->borderWidth = style::kBorderWidth;
  script->skillNumber = skillNumber;
  script->skillBackgroundImage = frame;
  // The width is limited by both sides, while the height is always r.h - 32. A 100 by 120 button
  // gives min(76, 88) = 76, so the icon starts at x = 12 and is 76 wide and 88 high.
  const float iconSize = std::min(r.w - 24, r.h - 32);
  script->skillImage =
      style::MakeImage(g, skill_button::kIcon, {(r.w - iconSize) / 2, 8, iconSize, r.h - 32}, "");
  script->skillImage->sprite = GameManagerScript::GetSkillSprite(skillNumber, "");
  script->skillName = style::MakeText(g, skill_button::kName, {4, r.h - 22, r.w - 8, 18}, "", style::kSmallSize,
                                      style::kTextPrimary, engine::TextAlign::Center);
  script->skillName->minFontSize = skill_button::kSkillNameMinSize;  // the longest names ("Inferno Piercing Shot") shrink
  // Only in battle is it a button to click; elsewhere it shows a skill and explains it on a long press.
  if (clickable) {
    auto* button = g->AddComponent<engine::Button>();
    // Keeps the button from taking the pointer, so presses reach the script, which invokes onClick
    // itself.
    button->raycastTarget = false;
    script->thisButton = button;
    engine::Ref<BattleSkillButtonScript> self(script);
    Bind(button, self, [](BattleSkillButtonScript& s) { s.ForwardClick(); });
  }
  return script;
}
