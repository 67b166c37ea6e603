/*
 * Fills the events screen from the player's active event list, which is read afresh through
 * ActiveEvents for each step. Start draws the event buttons, reopens the stages of an event the
 * carrier still names, then settles the empty-list popup. Pressing an event button runs
 * ShowEventStages, which looks the event up, shows its information and builds its rows. Pressing a
 * row goes through ButtonClicked and eventStageClicked to EventStageClicked, which writes the
 * stage into the carrier before the details open. selectedEvent links these steps: the row builder
 * and the click handler both rely on the last lookup.
 */
#include "battle/events/event_battle_menu_manager_script.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/events/event_stage_rules.h"
#include "battle/modes/event_info_class.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "core/time_manager_script.h"
#include "engine/style.h"
#include "engine/world.h"

engine::Ref<EventBattleMenuManagerScript> EventBattleMenuManagerScript::Instance;

namespace {

// Points into the player's own list, so use it at once and don't store it. Null means there is no
// player, which callers treat like an empty list.
const EventInfoList* ActiveEvents() {
  PlayerScript* player = PlayerScript::Instance.get();
  return player ? &player->currentlyActiveEventList : nullptr;
}

std::shared_ptr<EventInfoClass> Find(const std::string& name) {
  const EventInfoList* events = ActiveEvents();
  return events ? event_stages::FindActiveEvent(*events, name) : nullptr;
}

// The loop ends only because DestroyImmediate takes the child out of the list at once; a deferred
// destroy would leave the same front child there and spin forever.
void ClearChildren(engine::GameObject* panel) {
  if (!panel) return;
  while (!panel->children().empty()) engine::GameObject::DestroyImmediate(panel->children().front().get());
}

void SetChildText(engine::GameObject* parent, const char* child, const std::string& value) {
  engine::GameObject* g = parent ? parent->Find(child) : nullptr;
  if (auto* text = g ? g->GetComponent<engine::Text>() : nullptr) text->text = value;
}

}  // namespace

// ---- stage row ----

void EventStageScript::Start() {
  // Reads stageLevel and stars, which ShowEventSubStages assigns after Instantiate, so Start has
  // to run later than those assignments. A later change of stars needs SetStars and SetFlag called
  // again.
  if (text) text->text = "Stage " + std::to_string(stageLevel);
  SetStars();
  SetFlag();
}

void EventStageScript::SetStars() { engine::style::ShowMarks(starsList, stars); }

void EventStageScript::SetFlag() {
  if (newGO) newGO->SetActive(stars <= 0);
  if (clearGO) clearGO->SetActive(stars > 0);
}

void EventStageScript::ButtonClicked() { eventStageClicked.Invoke(eventName, stageLevel); }

// ---- screen ----

void EventBattleMenuManagerScript::Start() {
  if (Instance && Instance.get() != this) {
    // A second screen removes only its own component and returns before drawing, so the first one
    // keeps Instance and its panels.
    engine::GameObject::Destroy(this);
    return;
  }
  Instance = this;
  SetEventVisibility();
  SetEventPanelVisibility();
  SetNoEventsPopupVisibility();
}

void EventBattleMenuManagerScript::OnDestroy() {
  // The check keeps a duplicate that is being destroyed from clearing the reference to the screen
  // that stays.
  if (Instance.get() == this) Instance.reset();
}

void EventBattleMenuManagerScript::SetEventVisibility() {
  // Clearing comes before the checks, so old buttons go even when there is no player to list
  // events for.
  ClearChildren(eventPanel.get());
  const EventInfoList* events = ActiveEvents();
  if (!events || !eventPanel || !eventMasterStageButtonPrefab) return;
  // Without network time the running clock stands still, and a countdown from it would be false.
  const bool clockRuns = PlayerScript::Instance->onlineTimeAcquired;
  const engine::Ref<EventBattleMenuManagerScript> self(this);
  for (const auto& event : *events) {
    if (!event) continue;
    engine::GameObject* g = engine::Instantiate(eventMasterStageButtonPrefab, eventPanel.get());
    if (!g) continue;
    g->SetName(event->name + "Event");
    if (clockRuns) SetChildText(g, "Text_TimerInfo", TimeManagerScript::GetTimeRemainingString(event->endDate));
    SetChildText(g, "EventTitle", event->name + " Event");
    if (auto* button = g->GetComponent<engine::Button>()) {
      const engine::Ref<engine::Button> pressed(button);
      // The name is copied because the loop variable is gone when the press comes; the button is
      // held by Ref and tested for the same reason.
      Bind(button, self, [pressed, name = event->name](EventBattleMenuManagerScript& screen) {
        screen.ShowEventStages(name);
        if (pressed) screen.SetSelectedButton(pressed.get());
      });
      if (auto* image = g->GetComponent<engine::Image>()) image->color = buttonImage;
    }
  }
}

void EventBattleMenuManagerScript::SetEventPanelVisibility() {
  if (!EventStageListPanel) return;
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  if (carrier && !carrier->eventName.empty()) {
    // The carrier can name an event that is no longer active; the lookup then gives null and the
    // stage list is hidden as on a first visit.
    if (auto event = Find(carrier->eventName)) {
      selectedEvent = event;
      ShowEventStages(carrier->eventName);
      return;
    }
  }
  EventStageListPanel->SetActive(false);
}

void EventBattleMenuManagerScript::SetNoEventsPopupVisibility() {
  if (!noEventsPopup) return;
  const EventInfoList* events = ActiveEvents();
  noEventsPopup->SetActive(!events || events->empty());
}

void EventBattleMenuManagerScript::ShowEventStages(const std::string& name) {
  ShowSelectedEventInfo(name);
  // Old rows go before the lookup, so a name that is no longer active leaves an empty list, not
  // the rows of another event.
  ClearChildren(EventStageListPanel.get());
  selectedEvent = Find(name);
  if (!selectedEvent) return;
  // Details still open belong to the stage chosen before, so they are closed before the new rows
  // appear.
  if (BattleMenuManagerScript* menu = BattleMenuManagerScript::Instance.get()) menu->HideStageDetails();
  ShowEventSubStages();
}

void EventBattleMenuManagerScript::ShowSelectedEventInfo(const std::string& name) {
  selectedEvent = Find(name);
  if (!selectedEvent) return;
  SetEventInfo(name);
  if (SelectedEventInfoPopup) SelectedEventInfoPopup->SetActive(true);
}

void EventBattleMenuManagerScript::SetEventInfo(const std::string& eventName) {
  if (!SelectedEventInfoPopup) return;
  SelectedEventInfoPopup->SetActive(true);
  // Matches the design by exact name and switches the others off, so at most the chosen event's
  // text shows; a name without a design hides them all.
  for (const auto& child : SelectedEventInfoPopup->children()) child->SetActive(child->name() == eventName);
}

void EventBattleMenuManagerScript::ShowEventSubStages() {
  if (!selectedEvent) return;
  const engine::Ref<EventBattleMenuManagerScript> self(this);
  for (const event_stages::StageRow& row : event_stages::OpenStages(selectedEvent->eventStars)) {
    if (!eventStagePrefab || !EventStageListPanel) break;
    engine::GameObject* g = engine::Instantiate(eventStagePrefab, EventStageListPanel.get());
    auto* stage = g ? g->GetComponent<EventStageScript>() : nullptr;
    if (!stage) continue;
    // Event name plus level with nothing between, so stage 3 of an event "Frost" is "Frost3";
    // events_paths::StageRow builds the same name.
    g->SetName(selectedEvent->name + std::to_string(row.level));
    stage->stageLevel = row.level;
    stage->eventName = selectedEvent->name;
    stage->stars = row.stars;
    engine::Bind(stage->eventStageClicked, self, &EventBattleMenuManagerScript::EventStageClicked);
  }
  if (EventStageListPanel) EventStageListPanel->SetActive(true);
}

void EventBattleMenuManagerScript::EventStageClicked(const std::string& eventName, int stageLevel) {
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  if (!carrier) return;
  // The carrier is written before the menu is asked to show details, since that call passes
  // neither level nor event name. Rows are rebuilt with each choice, so selectedEvent is the event
  // the row belongs to.
  carrier->SetBattleTo(stageLevel, eventName, Constants::EventStage, selectedEvent);
  if (BattleMenuManagerScript* menu = BattleMenuManagerScript::Instance.get()) menu->UpdateAndShowStageDetails("");
}

void EventBattleMenuManagerScript::SetSelectedButton(engine::Button* button) {
  // Every button goes back to the normal colour first, so no record of the previous choice is
  // needed; a null button just clears the highlight.
  ResetButtonUI();
  if (auto* image = button ? button->gameObject()->GetComponent<engine::Image>() : nullptr)
    image->color = clickedButtonImage;
}

void EventBattleMenuManagerScript::ResetButtonUI() {
  if (!ButtonEventsScrollRect) return;
  for (engine::Button* button : ButtonEventsScrollRect->GetComponentsInChildren<engine::Button>(true))
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = buttonImage;
}

void EventBattleMenuManagerScript::BackButtonClicked() { GameManagerScript::GoBack(); }

void EventBattleMenuManagerScript::HomeButtonClicked() { engine::LoadScene(Constants::LobbyScene); }

void EventBattleMenuManagerScript::HideSelectedEventInfo() {
  if (SelectedEventInfoPopup) SelectedEventInfoPopup->SetActive(false);
}

void EventBattleMenuManagerScript::HideNoEventsPopup() {
  if (noEventsPopup) noEventsPopup->SetActive(false);
}
