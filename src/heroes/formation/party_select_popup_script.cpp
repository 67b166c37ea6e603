/*
 * Two panels are filled with hero icons that share one click handler, so grid and row respond
 * alike. The handler leaves the decision to party_rules::TogglePartyMembership; when that returns
 * true, the row is rebuilt from PartyCards, while the grid's icons, remembered in gridIcons_, just
 * have their party mark shown or hidden.
 */
#include "heroes/formation/party_select_popup_script.h"

#include <string>

#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/formation/party_rules.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "heroes/pieces/hero_widgets/hero_widgets.h"

void PartySelectPopupScript::Start() { ShowCharacters(); }

CharacterIconScript* PartySelectPopupScript::Place(engine::GameObject* parent,
                                                   std::shared_ptr<CharacterCardInstance> hero) {
  CharacterIconScript* icon = PlaceCharacterIcon(characterPrefab, parent, std::move(hero));
  engine::Ref<PartySelectPopupScript> self(this);
  engine::Bind(icon->CharacterCardClicked, self, &PartySelectPopupScript::CharCardClickedFunction);
  return icon;
}

void PartySelectPopupScript::ShowCharacters() {
  PlayerScript* player = PlayerScript::Instance.get();
  // Cleared before refilling, so RefreshGridPartyMarks works on the icons placed by the latest
  // call.
  gridIcons_.clear();
  if (player && InventoryGridPanel)
    for (const auto& hero : player->CharacterCards) gridIcons_.emplace_back(Place(InventoryGridPanel.get(), hero));
  UpdatePartyMembers();
}

void PartySelectPopupScript::UpdatePartyMembers() {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::GameObject* row = PartyGridPanel.get();
  if (!player || !row) return;
  row->DestroyChildren();
  // Names follow party order from zero: a party of three gives Member0, Member1 and Member2.
  std::size_t slot = 0;
  for (const auto& hero : player->PartyCards)
    Place(row, hero)->gameObject()->SetName("Member" + std::to_string(slot++));
}

void PartySelectPopupScript::CharCardClickedFunction(CharacterIconScript* icon) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!icon || !player) return;
  if (!party_rules::TogglePartyMembership(*player, icon->characterCardInstance)) return;
  // This destroys the row's icons, the clicked one among them if the click came from the row, so
  // icon must not be used after this call.
  UpdatePartyMembers();
  RefreshGridPartyMarks();
}

void PartySelectPopupScript::RefreshGridPartyMarks() {
  for (const auto& icon : gridIcons_)
    if (icon && icon->characterCardInstance)
      engine::SetShown(icon->partyImage, icon->characterCardInstance->isInStoryParty);
}
