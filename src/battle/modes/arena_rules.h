#pragma once
// The arena as plain rules: everything follows from the player's arena points (rank 1 to 1000, a league of five
// tiers with five numerals each, a badge, the gems the league pays when the week closes), the entry paid by a
// daily entry or an "ArenaTicket", and the five opponents drawn at every visit with their parties, token rewards
// and battle definition. Nothing of the opponents is saved.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/stage_info.h"

class PlayerScript;

namespace arena {

// ---- standing ----

// 1000 - points / 5 while that is above 1, else 1: 0 to 4 points rank 1000, 4995 and more rank 1.
int GetPlayerRank(int points);
// "Diamond I" down to "Bronze V"; anything below 60 (negative points too) is "Bronze V".
std::string GetPlayerLeagueText(int points);
enum class Badge { Bronze, Silver, Gold, Platinum, Diamond };
Badge GetBadge(int points);
// The gems a league pays at the close, read from its name: a base by its first word plus a bonus by its numeral.
// A name outside the table pays by whichever of the two parts it has.
int GetWeeklyRankReward(const std::string& league);
// Where the points drop to when the week closes: the floor of their badge's tier (0, 400, 900, 1400, 1900).
int TierFloor(int points);
// Every league name, best first, as the weekly reward table lists them.
const std::vector<std::string>& LeagueNames();

// Pays the week's gems straight into the balance, drops the points to their tier floor and clears the win,
// defeat and streak counters. Does not save.
void AwardWeeklyRewards(PlayerScript& player, int weeklyGems);

// ---- entry ----

enum class Entry {
  OpenFormation,  // the story party is empty: the party screen opens first
  Stopped,        // the item or hero slots are full (their own popup is open)
  Entered,        // one daily entry was spent (and saved)
  OfferTicket,    // no daily entry, but tickets are owned: ask to use one
  NoEntry,        // neither: say how entries come back
};
// The start of an arena battle, checks in this order. itemsFull and heroesFull are only asked for (they open
// their popups) when the checks before them passed. Entered spends one daily entry; nothing else spends.
Entry StartBattle(PlayerScript& player, bool (*itemsFull)(), bool (*heroesFull)());
// Pays the entry with one "ArenaTicket" instead; false (nothing spent) when none is left.
bool PayEntryWithTicket();

// ---- opponents ----

// Where an opponent's random numbers come from. Ranks and hero levels come from the arena screen's own
// generator; the rarity tests and pool picks from the game's shared one.
class Draws {
 public:
  virtual ~Draws() = default;
  virtual int ScreenNumber(int min, int max) = 0;  // uniform in [min, max)
  virtual bool SharedChance(int percent);          // GameManagerScript::RandomChancePercent
  virtual int SharedNumber(int min, int max);      // GameManagerScript::RandomNumber
};

// The screen's own generator: a Mersenne twister seeded from the device clock when the screen is made.
class ClockSeededDraws final : public Draws {
 public:
  ClockSeededDraws();
  explicit ClockSeededDraws(std::uint64_t seed);
  int ScreenNumber(int min, int max) override;

 private:
  std::mt19937 generator_;  // its sequence is fixed by the standard; the mapping to a range is ours
};

// One member of an opponent's party.
class ArenaEnemyInfoClass {
 public:
  ArenaEnemyInfoClass(std::string name, int level, int stars) : name(std::move(name)), level(level), stars(stars) {}
  std::string name;  // a hero template name
  int level = 0;
  int stars = 0;
  bool operator==(const ArenaEnemyInfoClass&) const = default;
};

// The hero pools a party is drawn from, by role and rarity.
struct Pools {
  static const std::vector<std::string> LegendaryTanks, EpicTanks, RareTanks, LegendaryChars, EpicChars, RareChars;
};

// One generated opponent: built from its rank, owned by its row, never saved.
class ArenaOpponentDataScript {
 public:
  // Stores the points floored at 0, then draws the party from the rank.
  ArenaOpponentDataScript(std::string opponentName, int rank, int points, Draws& draws);

  int rank = 0;
  int points = 0;
  std::string opponentName;
  std::vector<ArenaEnemyInfoClass> enemyCharacters;  // the tank first, then four heroes

  // Five members: for each the name (rarity tests, then the pool pick), then the level; 3 stars.
  std::vector<ArenaEnemyInfoClass> GenerateEnemyCharacters(int rank);
  std::string GetRandomTank(int rank);
  std::string GetRandomCharacter(int rank);
  std::string GetLegendaryCharacter(const std::vector<std::string>& pool);
  std::string GetEpicCharacter(const std::vector<std::string>& pool);
  std::string GetRareCharacter(const std::vector<std::string>& pool);
  int GetCharacterLevel();

 private:
  std::string Pick(const std::vector<std::string>& pool);
  enum class Rarity { Legendary, Epic, Rare };
  Rarity DrawRarity(int rank);
  std::string PickByRarity(int rank, const std::vector<std::string>& legendary, const std::vector<std::string>& epic,
                           const std::vector<std::string>& rare);
  Draws* draws_;
};

// The 103 opponent names, by index.
const std::vector<std::string>& ArenaOpponentNames();
// The name at rank number, wrapping round the list (rank 103 is "Zero" again). An empty list gives "".
std::string GetArenaOpponentName(int number, const std::vector<std::string>& names = ArenaOpponentNames());
// Rank of the i-th opponent (1 to 5) of a player of that rank: one screen draw over two neighbouring ranks.
int GetOpponentNumber(int i, int playerRank, Draws& draws);
// 5000 - 5 per rank, worked out in 64 bits and held in the int range (the constructor floors it at 0).
int OpponentPoints(int rank);
// The arena tokens a win over an opponent of those points pays a player of playerPoints.
int GetTokenRewardAmount(int opponentPoints, int playerPoints);
// The rank shown in a row: the opponent's, plus 1 when the player already stands above it.
int ShownRank(const ArenaOpponentDataScript& opponent, int playerPoints);

// The battle against an opponent: its five members at their level and 3 stars, built from their templates
// (no fixed attack or health), no hero XP, 1 player XP and one sure "ArenaToken" reward of the tokens the win
// pays now.
StageInfoPtr BattleDefinition(const ArenaOpponentDataScript& opponent, int playerPoints);

}  // namespace arena
