#pragma once
// The story party's rules without a scene. `PartyCards` holds at most five heroes of `CharacterCards`, by
// identity, none twice, and a hero's `isInStoryParty` is set exactly while it is a member. Every change below
// keeps that, saves the player once and says whether it changed anything; a refused change saves nothing.
#include <memory>
#include <string>

#include "core/player_script.h"

class CharacterCardInstance;

namespace party_rules {

inline constexpr std::size_t kPartySize = 5;

// Enhance and awaken material, never on the formation wheel.
bool IsFodder(const CharacterCardInstance& hero);
bool InParty(const PlayerScript& player, const CharacterCardInstance* hero);

// Appends the chosen hero; refused for a member already in the party or a full party.
bool AddToParty(PlayerScript& player, const std::shared_ptr<CharacterCardInstance>& chosen);
// Puts the chosen hero in the member's slot; the member leaves. Refused when the member is not in the party or
// the chosen hero already is.
bool ReplaceInParty(PlayerScript& player, const CharacterCardInstance* member,
                    const std::shared_ptr<CharacterCardInstance>& chosen);
// Exchanges the slots of two members; refused unless both are members and they differ.
bool SwapInParty(PlayerScript& player, const CharacterCardInstance* a, const CharacterCardInstance* b);
// Takes the member out; those behind it move up one slot.
bool RemoveFromParty(PlayerScript& player, const CharacterCardInstance* member);
// The pick popup's click: a member leaves, another hero joins unless the party is full. Membership is decided by
// identity in the party, and a stale flag is set to match.
bool TogglePartyMembership(PlayerScript& player, const std::shared_ptr<CharacterCardInstance>& hero);

// What a click on a party member does, first match first.
enum class MemberClick { Replace, Swap, Deselect, Select };
MemberClick ClassifyMemberClick(bool wheelHeroChosen, const void* selectedMember, const void* clickedMember);

// Sorts the hero list in place by "level", "name" (ordinal) or "rarity"; another key leaves it. Equal keys
// may come in any order.
void SortHeroes(CharacterCardList& heroes, const std::string& key, bool ascending);

// A sort tab's click: another key is selected with the direction kept; the selected key flips the direction.
// The player's saved choice follows (saved with the next save).
struct SortChoice {
  std::string key;
  bool ascending = false;
};
SortChoice SortTabClicked(PlayerScript& player, SortChoice current, const std::string& key);

}  // namespace party_rules
