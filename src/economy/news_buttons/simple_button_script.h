#pragma once
// The button of the notices and deals popups. Its object name is its key: the named flag under that name
// remembers that it was clicked, and its own "new" mark is lit until then.
#include <string>

#include "engine/object.h"
#include "engine/widgets.h"

class SimpleButtonScript : public engine::Component {
 public:
  bool alarmOn = false;
  engine::Ref<engine::GameObject> alarmGO;
  bool hasSpecialClaimButton = false;
  engine::Ref<engine::Text> secondaryText;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Button> specialClaimButton;

  void Start() override;
  // The mark: lit while the seen flag is not set (a giveback button: while its payout waits), shown by alarmGO.
  void RefreshAlarm();
  void SetButtonName(const std::string& buttonName);
  void SetButtonText(const std::string& newButtonText);
  // While the notices or else the deals popup is shown: the seen flag (not saved here), the mark, that popup's
  // page, the giveback's sums on a giveback button, and a server log line. While neither is shown: nothing.
  void ButtonClicked();
  // The giveback's claim: pays half the gems spent, once, and unlights the mark.
  void SpecialButtonClicked();
};
