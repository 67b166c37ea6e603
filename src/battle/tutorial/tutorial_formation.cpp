/*
 * Guides the player through picking a party in the tutorial, with a hand marking the hero to click
 * next. One script watches the party size and opens the way onward at two members; the other fills
 * the hero popup and the five party slots and takes the picks. Both work on the PartyCards of the
 * shared PlayerScript, so a pick made by one is seen by the other on its next update. The picking
 * script installs two static hooks on start and removes them when destroyed.
 */
#include "battle/tutorial/tutorial_formation.h"

#include <algorithm>

#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_widgets.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "heroes/formation/party_select_manager.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/character_icon/character_icon_script.h"

namespace {

using engine::SetShown;

PlayerScript* Player() { return PlayerScript::Instance.get(); }

}  // namespace

// ---- Ready and Confirm ----

void Tutorial1FormationScript::Update(float) {
  const PlayerScript* player = Player();
  // Two members are enough, the same bound that ReadyClicked checks. It is read on every update,
  // so the buttons and hands follow the party without being told of a pick.
  const bool ready = player && player->PartyCards.size() > 1;
  for (engine::Button* b : {ReadyButton.get(), ConfirmButton.get()})
    if (b) b->interactable = ready;
  SetShown(ReadyTutorialHand, ready);
  SetShown(ConfirmTutorialHand, ready);
}

// ---- guided picks ----

engine::Ref<Tutorial1PartySelectScript> Tutorial1PartySelectScript::Instance;

void Tutorial1PartySelectScript::Start() {
  if (!Instance) Instance = this;
  // The hero icons of this screen ask whether a click may count: only while the hero popup is shown.
  const engine::Ref<Tutorial1PartySelectScript> self(this);
  // The hook is static and can outlive this screen. It holds a Ref and answers false once the
  // script is gone, so icons elsewhere are not silenced by a closed tutorial.
  CharacterIconScript::ClicksSilenced = [self] {
    const Tutorial1PartySelectScript* s = self.get();
    return s && !s->IsPartySelectPopupOpen();
  };
  AddPartyCharacterScript::openTutorialPicks = [self] {
    if (Tutorial1PartySelectScript* s = self.get()) s->OpenCharactersPopup();
  };
  // The popup starts hidden, yet the refresh is still needed here because it also fills the party
  // slots, which are visible from the start.
  SetShown(CharactersPanelPopup, false);
  RefreshCharacters();
}

void Tutorial1PartySelectScript::OnDestroy() {
  // Only the registered instance clears the hooks, so destroying a second copy does not take them
  // from the one still in use.
  if (Instance.get() != this) return;
  Instance.reset();
  CharacterIconScript::ClicksSilenced = nullptr;
  AddPartyCharacterScript::openTutorialPicks = nullptr;
}

void Tutorial1PartySelectScript::RefreshCharacters() { ShowCharacters(); }

void Tutorial1PartySelectScript::Subscribe(CharacterIconScript* icon) {
  const engine::Ref<Tutorial1PartySelectScript> self(this);
  engine::Bind(icon->CharacterCardClicked, self, &Tutorial1PartySelectScript::CharCardClickedFunction);
}

void Tutorial1PartySelectScript::ShowCharacters() {
  engine::GameObject* grid = InventoryGridPanel.get();
  const PlayerScript* player = Player();
  if (!grid || !player) return;
  tutorial_widgets::ClearChildrenNow(grid);
  // Both lists refer to the icons just cleared and are rebuilt with them. They run in parallel:
  // index i is the same hero in each, and heroes already in the party are in neither.
  TutorialHandsOnCharatersList.clear();
  TutorialCharatersList.clear();
  for (const auto& hero : player->CharacterCards) {
    if (!hero) continue;
    CharacterIconScript* icon = PlaceCharacterIcon(characterPrefab, grid, hero);
    if (!icon) continue;
    if (hero->isInStoryParty) {
      icon->EnableSelectedImage();
      continue;
    }
    Subscribe(icon);
    engine::GameObject* hand = TutorialHandPrefab ? engine::Instantiate(TutorialHandPrefab, icon->gameObject()) : nullptr;
    // The list is still empty only for the first hero not yet picked, so exactly that hand is
    // shown.
    if (hand) hand->SetActive(TutorialHandsOnCharatersList.empty());
    // A missing hand is added as an empty entry too, or the two lists would fall out of step.
    TutorialHandsOnCharatersList.emplace_back(hand);
    TutorialCharatersList.emplace_back(icon);
    icon->DisableSelectedImage();
  }
  UpdatePartyMembers();
}

void Tutorial1PartySelectScript::UpdatePartyMembers() {
  engine::GameObject* slots = PartyGridPanel.get();
  const PlayerScript* player = Player();
  if (!slots || !player) return;
  tutorial_widgets::ClearChildrenSafely(slots);  // the empty slot that was clicked may be one
  for (const auto& hero : player->PartyCards)
    if (CharacterIconScript* icon = PlaceCharacterIcon(characterPartyPrefab, slots, hero)) Subscribe(icon);
  // Empty slots make the row up to five: with two members, three are added.
  for (std::size_t n = player->PartyCards.size(); n < 5; ++n) engine::Instantiate(addCharacterPrefab, slots);
}

void Tutorial1PartySelectScript::CharCardClickedFunction(CharacterIconScript* icon) {
  PlayerScript* player = Player();
  if (!player || !icon || !icon->characterCardInstance) return;
  const auto& hero = icon->characterCardInstance;
  auto& party = player->PartyCards;
  const bool member = std::find(party.begin(), party.end(), hero) != party.end();
  // A click on a hero already in the party, or with all five places taken, changes nothing and
  // leaves the hands as they are.
  if ((hero->isInStoryParty && member) || party.size() > 4) return;
  const auto at = std::find_if(TutorialCharatersList.begin(), TutorialCharatersList.end(),
                               [icon](const engine::Ref<CharacterIconScript>& r) { return r.get() == icon; });
  const std::size_t i = static_cast<std::size_t>(at - TutorialCharatersList.begin());
  // An icon that is not in the list gives i equal to the list's size, which fails this test; party
  // icons in the slots end here.
  const bool valid = i < TutorialHandsOnCharatersList.size();
  engine::GameObject* hand = valid ? TutorialHandsOnCharatersList[i].get() : nullptr;
  // A pick counts only under the visible hand, which is what keeps the player to the guided order.
  const bool picked = hand && hand->activeSelf();
  if (picked) {
    party.push_back(hero);
    hero->isInStoryParty = true;
    icon->EnableSelectedImage();
  }
  if (valid) {
    SetShown(TutorialHandsOnCharatersList[i], false);
    // After a pick at index 0, hand 0 goes out and hand 1 appears; the last hero has none to
    // follow.
    if (i + 1 < TutorialHandsOnCharatersList.size()) SetShown(TutorialHandsOnCharatersList[i + 1], true);
  }
  if (picked) UpdatePartyMembers();
}

bool Tutorial1PartySelectScript::IsPartySelectPopupOpen() const {
  return CharactersPanelPopup && CharactersPanelPopup->activeSelf();
}

void Tutorial1PartySelectScript::OpenCharactersPopup() {
  // An open popup is left alone, so its icons and hands are not rebuilt while in use.
  if (IsPartySelectPopupOpen()) return;
  SetShown(CharactersPanelPopup, true);
  ShowCharacters();
}

void Tutorial1PartySelectScript::CloseCharactersPopup() { SetShown(CharactersPanelPopup, false); }
void Tutorial1PartySelectScript::CancelCharacter() { SetShown(CharactersPanelPopup, false); }

void Tutorial1PartySelectScript::ReadyClicked() {
  PlayerScript* player = Player();
  if (!player || player->PartyCards.size() < 2) return;
  // Progress is raised before the lobby is loaded, so that scene starts with level 2 already
  // reached.
  tutorial::ReachLevel(*player, 2);
  GameManagerScript::LogMessage("tutorialLevel = 2");
  engine::LoadScene(tutorial::kLobby2);
}

void Tutorial1PartySelectScript::TabClickedLevel() {
  if (PlayerScript* player = Player()) player->heroSorting = "level";
  ShowCharacters();
}
