/*
 * Fills a buff icon from a shared buff: SetBuff stores it, then sets tint, symbol and turns left
 * before showing the object. The stats version runs the same steps and adds name and description.
 * Widgets are tested before use, so a layout may leave some out.
 */
#include "battle/pieces/buff_icon/buff_icon_script.h"

#include <string>
#include <utility>

#include "core/game_manager_script.h"
#include "engine/style.h"

// The tints live with the navigation service; the palette stands in while it is absent.
engine::Color BuffIconScript::BlueIconColor() {
  return GameManagerScript::Instance ? GameManagerScript::Instance->blueIconColor : engine::style::kButtonPrimary;
}
engine::Color BuffIconScript::GreenIconColor() {
  return GameManagerScript::Instance ? GameManagerScript::Instance->greenIconColor : engine::style::kPositive;
}
engine::Color BuffIconScript::YellowIconColor() {
  return GameManagerScript::Instance ? GameManagerScript::Instance->yellowIconColor : engine::style::kWarning;
}

void BuffIconScript::SetBuff(std::shared_ptr<BuffInstance> buff) {
  if (!buff) {
    gameObject()->SetActive(false);
    return;
  }
  _buffInstance = std::move(buff);
  SetBackgroundColor();
  SetBackgroundSprite();
  RefreshDuration();
  // Shown last, once tint, symbol and number belong to the new buff.
  gameObject()->SetActive(true);
}

void BuffIconScript::SetBackgroundColor() {
  if (!_buffInstance || !backgroundImageColor) return;
  switch (_buffInstance->buffName) {
    case BuffName::Attack:
    case BuffName::CritRate:
    case BuffName::SkillCritRate:
    case BuffName::CritDamage:
    case BuffName::Shield: backgroundImageColor->color = BlueIconColor(); break;
    case BuffName::GreaterAttack: backgroundImageColor->color = GreenIconColor(); break;
    case BuffName::UltimateAttack: backgroundImageColor->color = YellowIconColor(); break;
    // A kind not listed keeps whatever colour the background already has.
    default: break;
  }
}

void BuffIconScript::SetBackgroundSprite() {
  if (iconImage) iconImage->sprite = GetIconSprite();
}

std::shared_ptr<const engine::Sprite> BuffIconScript::GetIconSprite() const {
  const GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return nullptr;
  // With no buff stored, NotBuff stands in and ends in the default case, which is also where
  // SkillCritRate gets its symbol.
  switch (_buffInstance ? _buffInstance->buffName : BuffName::NotBuff) {
    case BuffName::Attack:
    case BuffName::GreaterAttack:
    case BuffName::UltimateAttack: return gm->attackUpSprite;
    case BuffName::CritDamage: return gm->criticalDamageSprite;
    case BuffName::Shield: return gm->defenceUpSprite;
    case BuffName::CritRate: return gm->criticalRateSprite;
    default: return gm->criticalSkillSprite;
  }
}

void BuffIconScript::RefreshDuration() {
  // The number is a copy made at this moment, so this must be called again after the buff's
  // duration changes.
  if (durationText && _buffInstance) durationText->text = std::to_string(_buffInstance->duration);
}

void BuffIconStatsScript::SetBuff(std::shared_ptr<BuffInstance> buff) {
  // Noted before the move below, which leaves buff empty.
  const bool has = buff != nullptr;
  BuffIconScript::SetBuff(std::move(buff));
  // Must follow the base call, because the texts are read from the stored _buffInstance.
  if (has) SetTextInfo();
}

void BuffIconStatsScript::SetTextInfo() {
  if (!_buffInstance) return;
  if (descriptionText) descriptionText->text = _buffInstance->GetDescription();
  if (nameText) nameText->text = std::string(ToString(_buffInstance->buffName));
}
