#pragma once
// The events screen: one button per active event with its time left and title, the chosen event's information
// panel (one designed child per event name) and its stage rows, opened one by one by stars. A row selects its
// stage into the carrier and opens the stage details of the scene's stage-select controller. Coming back from an
// event battle reopens that event's stages. Instance is the screen of the scene now loaded (null once it is gone).
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class EventInfoClass;

// One stage row: its label, star marks and the mark of a stage not yet cleared or cleared.
class EventStageScript : public engine::Component {
 public:
  std::string eventName;
  int stageLevel = 1;
  engine::Ref<engine::Text> text;
  engine::Event<const std::string&, int> eventStageClicked;
  std::vector<engine::Ref<engine::GameObject>> starsList;  // three
  engine::Ref<engine::GameObject> newGO, clearGO;
  int stars = 0;

  void Start() override;
  void SetStars();
  void SetFlag();
  void ButtonClicked();
};

class EventBattleMenuManagerScript : public engine::Component {
 public:
  static engine::Ref<EventBattleMenuManagerScript> Instance;

  std::shared_ptr<EventInfoClass> selectedEvent;  // shared with the player's active events
  engine::Ref<engine::GameObject> eventPanel;
  engine::Prefab eventMasterStageButtonPrefab;  // a button with children "Text_TimerInfo" and "EventTitle"
  engine::Ref<engine::GameObject> EventStageListPanel;
  engine::Prefab eventStagePrefab;  // carries EventStageScript
  engine::Ref<engine::GameObject> SelectedEventInfoPopup;
  engine::Ref<engine::GameObject> ButtonEventsScrollRect;
  engine::Color buttonImage, clickedButtonImage;  // an event button's look, normal and chosen
  engine::Ref<engine::GameObject> noEventsPopup;

  void Start() override;
  void OnDestroy() override;

  void SetEventVisibility();
  void SetEventPanelVisibility();
  void SetNoEventsPopupVisibility();
  void ShowEventStages(const std::string& name);
  void ShowSelectedEventInfo(const std::string& name);
  void SetEventInfo(const std::string& eventName);
  void ShowEventSubStages();
  void EventStageClicked(const std::string& eventName, int stageLevel);
  void SetSelectedButton(engine::Button* button);
  void ResetButtonUI();
  void BackButtonClicked();
  void HomeButtonClicked();
  void HideSelectedEventInfo();
  void HideNoEventsPopup();
};
