#pragma once
// The button of the notices and deals popups. Its object name is its key: the named flag under that name
// remembers that it was clicked, and its own "new" mark is lit until then.
#include <functional>
#include <string>

#include "engine/event.h"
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
  // The popup that holds the button, wired by its builder (the notices or the deals popup): whether it is shown,
  // and its answer to a click (its page and a server log line), raised with this button.
  std::function<bool()> popupShown;
  engine::Event<SimpleButtonScript*> Clicked;

  void Start() override;
  // The mark: lit while the seen flag is not set (a giveback button: while its payout waits), shown by alarmGO.
  void RefreshAlarm();
  void SetButtonName(const std::string& buttonName);
  void SetButtonText(const std::string& newButtonText);
  // While its popup is shown: the seen flag (not saved here), the mark, the popup's answer (Clicked) and the
  // giveback's sums on a giveback button. While it is not shown: nothing.
  void ButtonClicked();
  // The giveback's claim: pays half the gems spent, once, and unlights the mark.
  void SpecialButtonClicked();
};

// Wires a button to the popup that holds it: popup gives that popup's object while its screen is open (null
// otherwise), answer takes the clicked button's name, and the click is logged as "<kind> button clicked: <name>".
void AnswerToPopup(SimpleButtonScript& button, std::function<engine::GameObject*()> popup,
                   std::function<void(const std::string&)> answer, std::string kind);
