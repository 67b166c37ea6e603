#pragma once
// The player's "back" (Esc in the window): a screen hooks it to do what its back or close button does. With
// nothing hooked it does nothing. Raised inside World::Dispatch, so a scene load it causes waits until it ends.
#include "engine/event.h"

namespace engine {

inline Event<>& BackPressed() {
  static Event<> event;
  return event;
}

}  // namespace engine
