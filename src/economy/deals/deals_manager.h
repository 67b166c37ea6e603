#pragma once
// The deals popup: a row of deal buttons (SimpleButtonScript) with one page each, a badge on the deals button
// while a deal was never clicked, and a countdown to the deals' end, after which the deals button is gone.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class DealsManager : public engine::Component {
 public:
  static engine::Ref<DealsManager> Instance;

  std::vector<engine::Ref<engine::GameObject>> DealsList, InfoList;
  engine::Ref<engine::GameObject> alarmGO;
  engine::Ref<engine::Text> timeRemainingGO;
  engine::Ref<engine::GameObject> dealsPopup;
  engine::Color buttonSprite, selectedButtonSprite;  // the deal buttons' looks, unselected and selected
  engine::Ref<engine::GameObject> dealsButton;

  void Start() override;
  void OnDestroy() override;
  void ToggleDealsPopup();
  // The named deal's page and selected look; every other page hidden.
  void ButtonClicked(const std::string& buttonName);
  void RefreshAlarm();
  void SetAlarmOn();
  // Once per scene start: hides the deals button past the end, else writes the time left.
  void RefreshTimeRemaining();
};
