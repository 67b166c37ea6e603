/*
 * Ties the deals popup's scene objects to the tests in deals_rules. Start claims the shared
 * Instance if it is free, then sets the badge and the countdown. Toggling the popup recomputes the
 * badge from the seen flags, while SetAlarmOn lights it without consulting them.
 */
#include "economy/deals/deals_manager.h"

#include "core/player_script.h"
#include "economy/deals/deals_rules.h"
#include "economy/pieces/news_buttons/news_pages.h"

engine::Ref<DealsManager> DealsManager::Instance;

void DealsManager::Start() {
  if (!Instance) Instance = this;
  RefreshAlarm();
  RefreshTimeRemaining();
}

void DealsManager::OnDestroy() {
  // Only the holder clears the slot, so destroying a second manager leaves the first one
  // registered.
  if (Instance == this) Instance.reset();
}

void DealsManager::ToggleDealsPopup() {
  if (engine::GameObject* popup = dealsPopup.get()) popup->SetActive(!popup->activeSelf());
  RefreshAlarm();
}

void DealsManager::ButtonClicked(const std::string& buttonName) {
  ShowNewsPage(DealsList, InfoList, buttonName, buttonSprite, selectedButtonSprite);
}

void DealsManager::RefreshAlarm() {
  std::vector<std::string> names;
  for (const auto& button : DealsList)
    if (button) names.push_back(button->name());
  if (engine::GameObject* badge = alarmGO.get()) badge->SetActive(deals_rules::AnyDealUnseen(names));
}

void DealsManager::SetAlarmOn() {
  if (engine::GameObject* badge = alarmGO.get(); badge && !badge->activeSelf()) badge->SetActive(true);
}

void DealsManager::RefreshTimeRemaining() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  if (deals_rules::DealsEnded(*player)) {
    if (engine::GameObject* button = dealsButton.get()) button->SetActive(false);
    // The countdown text is left as it was, since its button has just been hidden.
    return;
  }
  if (engine::Text* t = timeRemainingGO.get()) t->text = deals_rules::DealsTimeLeft(*player);
}
