#pragma once
// The arena standing and story party the game reports after an arena victory; built for one upload, never saved.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class arenaPartyCharacter {
 public:
  arenaPartyCharacter() = default;
  arenaPartyCharacter(std::string charName, int lvl, int hp, int atk)
      : CharacterName(std::move(charName)), Level(lvl), HP(hp), Attack(atk) {}

  std::string CharacterName;  // the hero's template name
  int Level = 0;
  int HP = 0;      // total health, gear included
  int Attack = 0;  // total attack, gear included

  // {"CharacterName":..,"Level":..,"HP":..,"Attack":..}
  nlohmann::ordered_json ToJson() const;
};

class ArenaPlayerParty {
 public:
  ArenaPlayerParty() = default;

  std::string PlayerName;
  int Points = 0;
  std::vector<arenaPartyCharacter> PartyCharacters;

  // {"PlayerName":..,"Points":..,"PartyCharacters":[..]}
  nlohmann::ordered_json ToJson() const;
};
