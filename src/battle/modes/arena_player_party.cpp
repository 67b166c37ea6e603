/*
 * Turns an arena party into JSON, keeping the keys in the order they are added.
 */
#include "battle/modes/arena_player_party.h"

nlohmann::ordered_json arenaPartyCharacter::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["CharacterName"] = CharacterName;
  j["Level"] = Level;
  j["HP"] = HP;
  j["Attack"] = Attack;
  return j;
}

nlohmann::ordered_json ArenaPlayerParty::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["PlayerName"] = PlayerName;
  j["Points"] = Points;
  // Made an array first, so an empty party still writes [] instead of dropping the key.
  j["PartyCharacters"] = nlohmann::ordered_json::array();
  for (const auto& c : PartyCharacters) j["PartyCharacters"].push_back(c.ToJson());
  return j;
}
