/*
 * Tells a tap on a skill button from a long press. PointerDown starts a timer that Update
 * advances; once the hold passes half a second the tooltip opens and the click is cancelled, while
 * after a shorter press PointerClick calls the battle manager's method for this button's number.
 * SetSkill supplies the skill with its name and icon.
 */
#include "battle/battle_scene/battle_skill_button_script.h"

#include "battle/battle_scene/battle_links.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "heroes/card_character.h"

void BattleSkillButtonScript::SetSkill(std::shared_ptr<const CardCharacter> newCharacter, const Skill& newSkill) {
  currentCharacter = std::move(newCharacter);
  skill = newSkill;
  UpdateIconGraphics();
  SetSkillName();
}

void BattleSkillButtonScript::UpdateIconGraphics() {
  if (!currentCharacter) return;
  // Only the first button's background follows the character's element. An empty sprite name
  // leaves the current image in place, here and for the icon.
  if (skillNumber == 1 && skillBackgroundImage) {
    const std::string frame = battle_links::SkillBackgroundSprite(currentCharacter->element);
    if (!frame.empty()) skillBackgroundImage->SetSprite(frame);
  }
  const std::string icon = battle_links::SkillSprite(skillNumber, currentCharacter->name);
  if (!icon.empty() && skillImage) skillImage->SetSprite(icon);
}

void BattleSkillButtonScript::SetSkillName() {
  if (skillName) skillName->text = skill.name;
}

void BattleSkillButtonScript::Update(float dt) {
  if (!battle_links::TooltipExists() || !mousedown || battle_links::TooltipIsActive()) return;
  timer += dt;
  // With frames of 0.25 s the sums are 0.25, 0.5 and 0.75, so the tooltip opens on the third.
  if (timer > 0.5f) {
    battle_links::ShowTooltip(gameObject(), GetSkillDescription(), skill.name);
    // Ends the timing, so one press asks for one tooltip.
    mousedown = false;
    isclick = false;
  }
}

void BattleSkillButtonScript::PointerDown(engine::Vec2 pos) {
  PointerTarget::PointerDown(pos);
  timer = 0;
  mousedown = true;
  isclick = true;
}

// Leaves isclick alone, so a click delivered after PointerUp still counts.
void BattleSkillButtonScript::Release() {
  mousedown = false;
  if (battle_links::TooltipExists()) battle_links::HideTooltip();
}

void BattleSkillButtonScript::PointerUp(engine::Vec2 pos) {
  PointerTarget::PointerUp(pos);
  Release();
}

void BattleSkillButtonScript::PointerExit(engine::Vec2 pos) {
  PointerTarget::PointerExit(pos);
  Release();
}

void BattleSkillButtonScript::PointerClick(engine::Vec2 pos) {
  PointerTarget::PointerClick(pos);
  BattleManagerScript* controller = battleManagerScript.get();
  if (!controller || !isclick || !thisButton || !thisButton->IsInteractable()) return;
  switch (skillNumber) {
    case 1: controller->Skill1ButtonClicked(); break;
    case 2: controller->Skill2ButtonClicked(); break;
    case 3: controller->Skill3ButtonClicked(); break;
    default: break;
  }
}
