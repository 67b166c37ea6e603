/*
 * Builds an empty party slot, a panel with a label and a hidden add button, and gives it two
 * separate inputs. A press of the button raises that slot's own event, while a tap on the panel
 * goes to one static callback shared by every slot.
 */
#include "heroes/pieces/party_slot/party_slot.h"

#include "core/player_script.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

namespace style = engine::style;
using engine::Bind;
using engine::GameObject;
using engine::SetShown;

void AddPartyCharacterScript::EnableAddButton() { SetShown(addCharacterGO, true); }
void AddPartyCharacterScript::DisableAddButton() { SetShown(addCharacterGO, false); }

std::function<void()> AddPartyCharacterScript::openTutorialPicks;

void AddPartyCharacterScript::OnPointerClick() {
  // The formation screen's slots do nothing on a tap: their add button adds.
  const PlayerScript* player = PlayerScript::Instance.get();
  // An unset callback or a missing player makes the tap do nothing. Both are tested before the
  // party size, so a null player is never dereferenced.
  if (openTutorialPicks && player && player->PartyCards.size() != 2) openTutorialPicks();
}

GameObject* BuildEmptySlot(GameObject* parent) {
  const engine::Vec2 size = style::kHeroCardSize;
  engine::Image* slot = style::MakePanel(parent, "Empty", {0, 0, size.x, size.y});
  slot->color = style::kBackground;
  auto* script = slot->gameObject()->AddComponent<AddPartyCharacterScript>();
  engine::Ref<AddPartyCharacterScript> self(script);
  engine::Bind(slot->gameObject()->AddComponent<engine::Blocker>()->onPointerClick, self,
               &AddPartyCharacterScript::OnPointerClick);
  style::MakeText(slot->gameObject(), "Text", {0, 28, size.x, 24}, "Empty", style::kBodySize, style::kTextSecondary,
                  engine::TextAlign::Center);
  // Starting at 12 and giving up 24 of the width leaves a margin of 12 on either side.
  engine::Button* add = style::MakeButton(slot->gameObject(), party_slot_paths::kAdd, {12, 84, size.x - 24, 44}, "Add");
  Bind(add, script, [](AddPartyCharacterScript& s) { s.AddButtonClicked(); });
  add->gameObject()->SetActive(false);
  // EnableAddButton and DisableAddButton act on this reference, so it must be set before either is
  // called.
  script->addCharacterGO = add->gameObject();
  return slot->gameObject();
}
