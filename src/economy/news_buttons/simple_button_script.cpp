#include "economy/news_buttons/simple_button_script.h"

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/deals/deals_manager.h"

void SimpleButtonScript::Start() { RefreshAlarm(); }

void SimpleButtonScript::RefreshAlarm() {
  const std::string& name = gameObject()->name();
  if (hasSpecialClaimButton) {
    PlayerScript* player = PlayerScript::Instance.get();
    alarmOn = !PlayerScript::GetVariousBool(name + "claimed") && player &&
              player->diamondsSpentDuringRechargeEvent > 0;
    if (engine::Button* claim = specialClaimButton.get()) claim->interactable = alarmOn;
  } else {
    alarmOn = !PlayerScript::GetVariousBool(name);
  }
  if (engine::GameObject* mark = alarmGO.get()) mark->SetActive(alarmOn);
}

void SimpleButtonScript::SetButtonName(const std::string& buttonName) {
  gameObject()->SetName(buttonName);
  RefreshAlarm();
}

void SimpleButtonScript::SetButtonText(const std::string& newButtonText) {
  if (engine::Text* t = buttonText.get()) t->text = newButtonText;
}

void SimpleButtonScript::ButtonClicked() {
  const std::string name = gameObject()->name();
  DealsManager* deals = DealsManager::Instance.get();
  engine::GameObject* popup = deals ? deals->dealsPopup.get() : nullptr;
  if (!popup || !popup->activeInHierarchy()) return;
  PlayerScript::SetVariousBool(name, true);
  RefreshAlarm();
  deals->ButtonClicked(name);
  GameManagerScript::LogMessage("Deals button clicked: " + name);
}
