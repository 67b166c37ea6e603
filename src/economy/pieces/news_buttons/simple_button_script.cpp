/*
 * Keeps a notice button's mark in step with the named flags stored under the button's object name.
 * A click sets the seen flag, redraws the mark and then raises Clicked, through which
 * AnswerToPopup lets the owning popup switch pages and log. A claim goes through notices_rules and
 * redraws the mark only when something was paid.
 */
#include "economy/pieces/news_buttons/simple_button_script.h"

#include <utility>

#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/notices/notices_rules.h"

void SimpleButtonScript::Start() { RefreshAlarm(); }

void SimpleButtonScript::RefreshAlarm() {
  const std::string& name = gameObject()->name();
  if (hasSpecialClaimButton) {
    PlayerScript* player = PlayerScript::Instance.get();
    // For the giveback button this name matches kGemGivebackClaimed. Without a player the mark
    // stays dark and the claim button disabled.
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
  // The name selects the flag, so the mark must be read again.
  RefreshAlarm();
}

void SimpleButtonScript::SetButtonText(const std::string& newButtonText) {
  if (engine::Text* t = buttonText.get()) t->text = newButtonText;
}

void SimpleButtonScript::ButtonClicked() {
  if (!popupShown || !popupShown()) return;
  // Set before RefreshAlarm, which reads this flag to put the mark out.
  PlayerScript::SetVariousBool(gameObject()->name(), true);
  RefreshAlarm();
  Clicked.Invoke(this);
  if (engine::Text* sums = secondaryText.get(); hasSpecialClaimButton && sums)
    if (PlayerScript* player = PlayerScript::Instance.get())
      sums->text = notices_rules::GemGivebackText(player->diamondsSpentDuringRechargeEvent);
}

void SimpleButtonScript::SpecialButtonClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !notices_rules::ClaimGemGiveback(*player, gameObject()->name())) return;
  RefreshAlarm();
}

void AnswerToPopup(SimpleButtonScript& button, std::function<engine::GameObject*()> popup,
                   std::function<void(const std::string&)> answer, std::string kind) {
  button.popupShown = [popup] {
    const engine::GameObject* shown = popup();
    return shown && shown->activeInHierarchy();
  };
  // Added as a listener, whereas popupShown is replaced, so a button should be wired once.
  button.Clicked.AddListener([answer = std::move(answer), kind = std::move(kind)](SimpleButtonScript* clicked) {
    // Copied first, so the log keeps the clicked name whatever the answer does.
    const std::string name = clicked->gameObject()->name();
    answer(name);
    GameManagerScript::LogMessage(kind + " button clicked: " + name);
  });
}
