#pragma once
// The player's "back" (Esc in the window). PressBack() presses the close or back control of the topmost open
// popup (an object carrying a BackControl), so that popup's own close rules run; while that control is locked
// (not interactable) or absent it does nothing. With no popup open it runs the screen's back (the ScreenBack
// of the scene). BackPressed() is raised by the window inside World::Dispatch, so a scene load it causes waits
// until it ends; the game hooks it to PressBack.
#include <functional>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

namespace engine {

inline Event<>& BackPressed() {
  static Event<> event;
  return event;
}

// On a popup's root: the control that Esc presses while the popup is the topmost one shown. Null: Esc does
// nothing while the popup is open (a popup that must be answered).
class BackControl : public Component {
 public:
  Ref<Button> control;
};

// On a screen's object: what the screen's back does. The last live one in drawing order is used.
class ScreenBack : public Component {
 public:
  std::function<void()> onBack;
};

// The topmost open popup's BackControl, or null when no popup is open.
BackControl* TopmostBackControl();
// Does what Esc does (above). True when something was pressed or run.
bool PressBack();

}  // namespace engine
