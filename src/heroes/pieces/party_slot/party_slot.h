#pragma once
// An empty slot of a party row: the formation screen and the tutorial's guided party both place it.
#include <functional>

#include "engine/event.h"
#include "engine/object.h"

// An empty slot of the party row.
class AddPartyCharacterScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> addCharacterGO;
  engine::Event<> addCharacterButtonClicked;

  void AddButtonClicked() { addCharacterButtonClicked.Invoke(); }
  void EnableAddButton();
  void DisableAddButton();
  // A tap on the slot itself does something only in the tutorial's guided party choice, which sets this while
  // it is live: the slot opens that choice's hero popup unless the party holds exactly two heroes.
  static std::function<void()> openTutorialPicks;
  void OnPointerClick();
};

namespace party_slot_paths {
inline constexpr const char* kAdd = "Add";  // the hidden add button, under the slot
}  // namespace party_slot_paths

// An empty slot of a party row ("Empty", with its hidden add button), carrying AddPartyCharacterScript.
engine::GameObject* BuildEmptySlot(engine::GameObject* parent);
