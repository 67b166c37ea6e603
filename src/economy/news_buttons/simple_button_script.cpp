/*
 * Lights or clears a button's "new" mark from stored flags and passes a click on to the popup that
 * is showing. The object's name ties it together: it is the flag's key and the name handed to the
 * popup's manager. RefreshAlarm reads the state afresh, so the other methods change the name or a
 * flag first and call it afterwards.
 */
#include "economy/news_buttons/simple_button_script.h"

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/deals/deals_manager.h"
#include "economy/notices/notice_popup_manager_script.h"
#include "economy/notices/notices_rules.h"

void SimpleButtonScript::Start() { RefreshAlarm(); }

void SimpleButtonScript::RefreshAlarm() {
  const std::string& name = gameObject()->name();
  // A giveback button ignores the plain seen flag: it reads the name with "claimed" added, so a
  // button named "gift" reads "giftclaimed". Clicking it therefore leaves its mark lit until the
  // claim.
  if (hasSpecialClaimButton) {
    PlayerScript* player = PlayerScript::Instance.get();
    alarmOn = !PlayerScript::GetVariousBool(name + "claimed") && player &&
              player->diamondsSpentDuringRechargeEvent > 0;
    // The claim can be pressed exactly while the mark is lit; with no player or no gems spent both
    // are off.
    if (engine::Button* claim = specialClaimButton.get()) claim->interactable = alarmOn;
  } else {
    alarmOn = !PlayerScript::GetVariousBool(name);
  }
  if (engine::GameObject* mark = alarmGO.get()) mark->SetActive(alarmOn);
}

void SimpleButtonScript::SetButtonName(const std::string& buttonName) {
  // A new name means another flag, so the mark must be read again.
  gameObject()->SetName(buttonName);
  RefreshAlarm();
}

void SimpleButtonScript::SetButtonText(const std::string& newButtonText) {
  if (engine::Text* t = buttonText.get()) t->text = newButtonText;
}

void SimpleButtonScript::ButtonClicked() {
  const std::string name = gameObject()->name();
  NoticePopupManagerScript* notices = NoticePopupManagerScript::Instance.get();
  engine::GameObject* noticePopup = notices ? notices->noticePopup.get() : nullptr;
  // The notices popup is tried first and returns below, so one click never reaches both managers.
  if (noticePopup && noticePopup->activeInHierarchy()) {
    PlayerScript::SetVariousBool(name, true);
    RefreshAlarm();
    notices->ButtonClicked(name);
    if (engine::Text* sums = secondaryText.get(); hasSpecialClaimButton && sums)
      if (PlayerScript* player = PlayerScript::Instance.get())
        sums->text = notices_rules::GemGivebackText(player->diamondsSpentDuringRechargeEvent);
    GameManagerScript::LogMessage("Notice button clicked: " + name);
    return;
  }
  DealsManager* deals = DealsManager::Instance.get();
  engine::GameObject* popup = deals ? deals->dealsPopup.get() : nullptr;
  if (!popup || !popup->activeInHierarchy()) return;
  PlayerScript::SetVariousBool(name, true);
  RefreshAlarm();
  deals->ButtonClicked(name);
  GameManagerScript::LogMessage("Deals button clicked: " + name);
}

void SimpleButtonScript::SpecialButtonClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  // A refused claim leaves the mark and the button as they were.
  if (!player || !notices_rules::ClaimGemGiveback(*player, gameObject()->name())) return;
  RefreshAlarm();
}
