/*
 * Edits and queries the story party in `PartyCards`, and sorts the hero list. Each change checks
 * its inputs first, then edits the list, then saves, so a refusal returns false with `PartyCards`
 * as it was. The popup's toggle is built on the add and remove functions, while the click and
 * sort-tab functions only work out an answer that the screen acts on.
 */
#include "heroes/formation/party_rules.h"

#include <algorithm>

#include "base/reward_keys.h"
#include "heroes/character_card_instance.h"

namespace party_rules {

namespace {
CharacterCardList::iterator Find(CharacterCardList& party, const CharacterCardInstance* hero) {
  return std::find_if(party.begin(), party.end(), [hero](const auto& h) { return h.get() == hero; });
}
}  // namespace

bool IsFodder(const CharacterCardInstance& hero) { return reward_keys::IsFodder(hero.cardName); }

// Compares pointers, so a second copy of a hero with the same name does not count as a member.
// Null is never a member.
bool InParty(const PlayerScript& player, const CharacterCardInstance* hero) {
  return hero && std::any_of(player.PartyCards.begin(), player.PartyCards.end(),
                             [hero](const auto& h) { return h.get() == hero; });
}

bool AddToParty(PlayerScript& player, const std::shared_ptr<CharacterCardInstance>& chosen) {
  // With four members the fifth is appended; with five the call stops here.
  if (!chosen || InParty(player, chosen.get()) || player.PartyCards.size() >= kPartySize) return false;
  player.PartyCards.push_back(chosen);
  chosen->isInStoryParty = true;
  PlayerScript::SavePlayer();
  return true;
}

bool ReplaceInParty(PlayerScript& player, const CharacterCardInstance* member,
                    const std::shared_ptr<CharacterCardInstance>& chosen) {
  if (!chosen || InParty(player, chosen.get())) return false;
  // Searched by identity, so a null or departed member ends at `end()` and nothing is written. The
  // old hero's flag must be cleared before the slot is overwritten, since `*at` is the chosen hero
  // afterwards.
  auto at = Find(player.PartyCards, member);
  if (at == player.PartyCards.end()) return false;
  (*at)->isInStoryParty = false;
  *at = chosen;
  chosen->isInStoryParty = true;
  PlayerScript::SavePlayer();
  return true;
}

bool SwapInParty(PlayerScript& player, const CharacterCardInstance* a, const CharacterCardInstance* b) {
  if (a == b) return false;
  auto first = Find(player.PartyCards, a), second = Find(player.PartyCards, b);
  if (first == player.PartyCards.end() || second == player.PartyCards.end()) return false;
  // Only the two pointers trade places. Both heroes stay members, so their flags need no change.
  std::iter_swap(first, second);
  PlayerScript::SavePlayer();
  return true;
}

bool RemoveFromParty(PlayerScript& player, const CharacterCardInstance* member) {
  auto at = Find(player.PartyCards, member);
  if (at == player.PartyCards.end()) return false;
  (*at)->isInStoryParty = false;
  // The flag is cleared before this line because `erase` invalidates `at`. Removing B from A, B, C
  // leaves A, C.
  player.PartyCards.erase(at);
  PlayerScript::SavePlayer();
  return true;
}

// False means a null hero or a full party. In the full case the flag has still been cleared, but
// this call does not save it.
bool TogglePartyMembership(PlayerScript& player, const std::shared_ptr<CharacterCardInstance>& hero) {
  if (!hero) return false;
  if (InParty(player, hero.get())) return RemoveFromParty(player, hero.get());
  hero->isInStoryParty = false;  // not a member, whatever the flag said
  return AddToParty(player, hero);
}

// The pointers are only compared, never followed. With no wheel hero chosen, selected A and
// clicked B gives Swap, A and A gives Deselect, none and B gives Select.
MemberClick ClassifyMemberClick(bool wheelHeroChosen, const void* selectedMember, const void* clickedMember) {
  if (wheelHeroChosen) return MemberClick::Replace;
  if (selectedMember && selectedMember != clickedMember) return MemberClick::Swap;
  if (selectedMember) return MemberClick::Deselect;
  return MemberClick::Select;
}

void SortHeroes(CharacterCardList& heroes, const std::string& key, bool ascending) {
  int (CharacterCardInstance::*compare)(const CharacterCardInstance&) const = nullptr;
  if (key == "level") compare = &CharacterCardInstance::CompareLevelTo;
  else if (key == "name") compare = &CharacterCardInstance::CompareNameTo;
  else if (key == "rarity") compare = &CharacterCardInstance::CompareRarityTo;
  else return;
  std::sort(heroes.begin(), heroes.end(), [compare, ascending](const auto& a, const auto& b) {
    if (!a || !b) return !a && b;  // empty entries first, so the order stays strict
    // Descending order swaps the operands instead of negating the result, so equal heroes compare
    // false both ways, as `std::sort` requires.
    return ascending ? ((*a).*compare)(*b) < 0 : ((*b).*compare)(*a) < 0;
  });
}

// From level descending, a click on level gives level ascending; a click on name after that gives
// name, still ascending.
SortChoice SortTabClicked(PlayerScript& player, SortChoice current, const std::string& key) {
  if (current.key != key) {
    current.key = key;
  } else {
    current.ascending = !current.ascending;
    player.heroSortAscending = current.ascending;
  }
  player.heroSorting = key;
  return current;
}

}  // namespace party_rules
