/*
 * Holds the arena's number rules and makes its computer opponents. Points decide rank, league,
 * badge and weekly floor, and an opponent's rank is turned back into points by the reverse
 * formula. Constructing an opponent draws its five characters straight away through the Draws it
 * is given; BattleDefinition then turns that party into a one-off stage with a token reward.
 * Rarity and names come from the shared generator, levels and opponent numbers from ScreenNumber,
 * so the two kinds of draw stay apart.
 */
#include "battle/modes/arena_rules.h"

#include "base/constants.h"
#include "base/saturating.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/datetime.h"

namespace arena {

namespace {

struct League {
  const char* name;
  int from;
};
// Best first; the first row whose lower bound the points reach is the league.
constexpr League kLeagues[] = {
    {"Diamond I", 2300},  {"Diamond II", 2200},  {"Diamond III", 2100},  {"Diamond IV", 2000},  {"Diamond V", 1900},
    {"Platinum I", 1800}, {"Platinum II", 1700}, {"Platinum III", 1600}, {"Platinum IV", 1500}, {"Platinum V", 1400},
    {"Gold I", 1300},     {"Gold II", 1200},     {"Gold III", 1100},     {"Gold IV", 1000},     {"Gold V", 900},
    {"Silver I", 800},    {"Silver II", 700},    {"Silver III", 600},    {"Silver IV", 500},    {"Silver V", 400},
    {"Bronze I", 300},    {"Bronze II", 200},    {"Bronze III", 100},    {"Bronze IV", 60},
};

}  // namespace

int GetPlayerRank(int points) {
  // One rank for each full 5 points: 0 to 4 points give 1000, 5 gives 999, 4990 gives 2, and from
  // 4995 on the rank stays 1.
  const int q = points / 5;
  return q < 999 ? 1000 - q : 1;
}

std::string GetPlayerLeagueText(int points) {
  // The lower bound is included, so 800 and 850 are both "Silver I". Points under 60, negative
  // ones too, fall through to the last league.
  for (const League& l : kLeagues)
    if (points >= l.from) return l.name;
  return "Bronze V";
}

// The limits are the lower bounds of each tier's "V" row in kLeagues, and TierFloor repeats them;
// change all three together or badge, league text and weekly reset disagree.
Badge GetBadge(int points) {
  if (points >= 1900) return Badge::Diamond;
  if (points >= 1400) return Badge::Platinum;
  if (points >= 900) return Badge::Gold;
  if (points >= 400) return Badge::Silver;
  return Badge::Bronze;
}

int GetWeeklyRankReward(const std::string& league) {
  // Splits at the first space: "Gold II" gives 600 + 120 = 720. Bronze has no base, so "Bronze I"
  // gives 150. Without a space the whole text is the tier and there is no bonus; an unknown word
  // adds 0.
  const std::size_t space = league.find(' ');
  const std::string word = league.substr(0, space);
  const std::string numeral = space == std::string::npos ? std::string() : league.substr(space + 1);
  int base = 0;
  if (word == "Silver") base = 300;
  else if (word == "Gold") base = 600;
  else if (word == "Platinum") base = 900;
  else if (word == "Diamond") base = 1500;
  int bonus = 0;
  if (numeral == "I") bonus = 150;
  else if (numeral == "II") bonus = 120;
  else if (numeral == "III") bonus = 90;
  else if (numeral == "IV") bonus = 60;
  else if (numeral == "V") bonus = 30;
  return base + bonus;
}

// Drops points to the bottom of their tier, not of their league: 1250 is "Gold II" but falls to
// 900. Anything under 400, negative included, becomes 0.
int TierFloor(int points) {
  if (points >= 1900) return 1900;
  if (points >= 1400) return 1400;
  if (points >= 900) return 900;
  if (points >= 400) return 400;
  return 0;
}

const std::vector<std::string>& LeagueNames() {
  // Built once at the first call and kept, so the returned reference stays valid. "Bronze V" is
  // added by hand because it has no row in the table.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const League& l : kLeagues) out.emplace_back(l.name);
    out.emplace_back("Bronze V");
    return out;
  }();
  return names;
}

void AwardWeeklyRewards(PlayerScript& player, int weeklyGems) {
  saturating::AddTo(player.diamonds, weeklyGems);
  // Overwrites the points, so a caller that needs the league of the week just ended must read it
  // before this call.
  player.currentArenaPoints = TierFloor(player.currentArenaPoints);
  player.arenaWins = 0;
  player.arenaDefeats = 0;
  player.arenaConsecutiveWins = 0;
}

// ---- entry ----

Entry StartBattle(PlayerScript& player, bool (*itemsFull)(), bool (*heroesFull)()) {
  if (player.PartyCards.empty()) return Entry::OpenFormation;
  // Both space checks come before the ticket is taken, so a refused entry costs nothing.
  // heroesFull is not called when itemsFull already says yes.
  if (itemsFull() || heroesFull()) return Entry::Stopped;
  if (player.RemoveArenaTicket(1)) return Entry::Entered;
  // A ticket item is only looked for here, not spent; PayEntryWithTicket removes it as a separate
  // step.
  return PlayerScript::GetConsumableCount(Constants::ArenaTicket, "") > 0 ? Entry::OfferTicket : Entry::NoEntry;
}

bool PayEntryWithTicket() { return PlayerScript::RemoveConsumableItem(Constants::ArenaTicket, 1, ""); }

// ---- opponents ----

bool Draws::SharedChance(int percent) { return GameManagerScript::RandomChancePercent(percent); }
int Draws::SharedNumber(int min, int max) { return GameManagerScript::RandomNumber(min, max); }

ClockSeededDraws::ClockSeededDraws()
    : ClockSeededDraws(static_cast<std::uint64_t>(engine::DeviceClock().UtcNow().Ticks())) {}

// Folds the seed's upper half into the lower, so both halves count in the 32 bits kept: halves 1
// and 3 give 1 xor 3 = 2.
ClockSeededDraws::ClockSeededDraws(std::uint64_t seed)
    : generator_(static_cast<std::uint32_t>(seed ^ (seed >> 32))) {}

int ClockSeededDraws::ScreenNumber(int min, int max) {
  // max itself is never drawn, and an empty or reversed range gives min without using up a draw.
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw as a 32-bit fraction of the span: with min 20 and span 8, a draw of
  // 2147483648, half the range, gives 20 + 4 = 24. The span is taken in 64 bits so that distant
  // bounds don't overflow.
  return min + static_cast<int>((static_cast<std::uint64_t>(generator_()) * span) >> 32);
}

// No pool may be empty, since Pick falls back to the first name.
const std::vector<std::string> Pools::LegendaryTanks = {"Brask", "Wendel"};
const std::vector<std::string> Pools::EpicTanks = {"DarkKnight"};
const std::vector<std::string> Pools::RareTanks = {"EarthKnight", "FireKnight"};
const std::vector<std::string> Pools::LegendaryChars = {"Saber of Light", "Fenko", "Quorl", "Varnok", "Ysolde"};
const std::vector<std::string> Pools::EpicChars = {"DarkWarrior"};
const std::vector<std::string> Pools::RareChars = {"FireArcher", "FireMage", "FireWarrior", "EarthPriest"};

ArenaOpponentDataScript::ArenaOpponentDataScript(std::string name, int opponentRank, int opponentPoints,
                                                 Draws& draws)
    : rank(opponentRank), points(opponentPoints < 0 ? 0 : opponentPoints), opponentName(std::move(name)),
      draws_(&draws) {
  // Needs rank and draws_ set first, as the generator uses both. draws_ is a plain pointer, so the
  // Draws object must outlive any later generating call.
  enemyCharacters = GenerateEnemyCharacters(rank);
}

std::vector<ArenaEnemyInfoClass> ArenaOpponentDataScript::GenerateEnemyCharacters(int forRank) {
  std::vector<ArenaEnemyInfoClass> party;
  for (int k = 0; k < 5; ++k) {
    // The first slot comes from the tank pools and the other four from the character pools. Slots
    // are drawn independently, so a name can appear twice in a party.
    std::string name = k == 0 ? GetRandomTank(forRank) : GetRandomCharacter(forRank);
    const int level = GetCharacterLevel();
    party.emplace_back(std::move(name), level, 3);
  }
  return party;
}

ArenaOpponentDataScript::Rarity ArenaOpponentDataScript::DrawRarity(int forRank) {
  if (forRank < 100) return draws_->SharedChance(80) ? Rarity::Legendary : Rarity::Epic;
  const int legendary = forRank < 500 ? 40 : 10;
  const int epic = forRank < 500 ? 40 : 30;
  // The epic chance applies only after the legendary one failed. Ranks 100 to 499 thus get 40%
  // legendary, 24% epic (40% of the other 60) and 36% rare; from 500 on it is 10%, 27% and 63%.
  // Below rank 100 there are no rares.
  if (draws_->SharedChance(legendary)) return Rarity::Legendary;
  return draws_->SharedChance(epic) ? Rarity::Epic : Rarity::Rare;
}

std::string ArenaOpponentDataScript::PickByRarity(int forRank, const std::vector<std::string>& legendary,
                                                  const std::vector<std::string>& epic,
                                                  const std::vector<std::string>& rare) {
  switch (DrawRarity(forRank)) {
    case Rarity::Legendary: return GetLegendaryCharacter(legendary);
    case Rarity::Epic: return GetEpicCharacter(epic);
    case Rarity::Rare: break;
  }
  return GetRareCharacter(rare);
}

std::string ArenaOpponentDataScript::GetRandomTank(int forRank) {
  return PickByRarity(forRank, Pools::LegendaryTanks, Pools::EpicTanks, Pools::RareTanks);
}

std::string ArenaOpponentDataScript::GetRandomCharacter(int forRank) {
  return PickByRarity(forRank, Pools::LegendaryChars, Pools::EpicChars, Pools::RareChars);
}

std::string ArenaOpponentDataScript::Pick(const std::vector<std::string>& pool) {
  // The size is the upper bound, which the draw is expected to leave out; a number outside the
  // pool picks the first name instead.
  const int i = draws_->SharedNumber(0, static_cast<int>(pool.size()));
  return i >= 0 && i < static_cast<int>(pool.size()) ? pool[static_cast<std::size_t>(i)] : pool.front();
}
std::string ArenaOpponentDataScript::GetLegendaryCharacter(const std::vector<std::string>& pool) { return Pick(pool); }
std::string ArenaOpponentDataScript::GetEpicCharacter(const std::vector<std::string>& pool) { return Pick(pool); }
std::string ArenaOpponentDataScript::GetRareCharacter(const std::vector<std::string>& pool) { return Pick(pool); }

int ArenaOpponentDataScript::GetCharacterLevel() {
  struct Band {
    int upTo, min, max;  // levels min to max, both included
  };
  static constexpr Band kBands[] = {{200, 30, 39}, {300, 25, 34}, {400, 20, 31}, {600, 20, 27}, {800, 10, 19}};
  if (rank <= 100) return 40;
  // Bands run by rising upTo, and the first one that reaches the rank wins: rank 250 passes 200,
  // stops at 300 and draws 25 to 34. The + 1 is there because ScreenNumber leaves out its upper
  // bound; so the last line, for ranks over 800, gives 1 to 14.
  for (const Band& b : kBands)
    if (rank <= b.upTo) return draws_->ScreenNumber(b.min, b.max + 1);
  return draws_->ScreenNumber(1, 15);
}

const std::vector<std::string>& ArenaOpponentNames() {
  static const std::vector<std::string> names = {
      "Zero",    "Marel",   "Brisca",  "Bear",      "Jesse",     "Tanner",    "William",  "Dario",    "Brian",
      "Alannah", "Lane",    "Chasity", "Ray",       "Joaquin",   "Payten",    "Quinn",    "Walker",   "Ross",
      "Makena",  "Lola",    "Talan",   "Jessie",    "Deja",      "Gunnar",    "Payton",   "Gia",      "Diamond",
      "Jaslene", "Parker",  "Kayden",  "Shaun",     "Heidy",     "Jadyn",     "Kenya",    "Alyvia",   "Weston",
      "Addison", "Alessandro", "Brenna", "Robert",  "Dillon",    "Victor",    "Rogelio",  "Chance",   "Yamilet",
      "Camren",  "Lilah",   "Eileen",  "Carlo",     "Giselle",   "Bo",        "Greta",    "Reese",    "India",
      "Zayden",  "Grayson", "Lorelei", "Nash",      "Markus",    "Elsie",     "Livia",    "Devan",    "Quintin",
      "Jaylon",  "Aiyana",  "Emilee",  "Vicente",   "Heidi",     "Giovani",   "Leonardo", "Grady",    "Ellis",
      "Janelle", "Nathanial", "Urijah", "Tristian", "Eleanor",   "Marvin",    "Claire",   "Joseph",   "Cindy",
      "Trace",   "Izayah",  "Yandel",  "Zaid",      "Giovanni",  "Carly",     "Maximo",   "Zoe",      "Caleb",
      "Yuliana", "Alec",    "Dylan",   "Adrien",    "Andy",      "Francisco", "Lailah",   "Gabriela", "Nyla",
      "Moises",  "Zion",    "Kennedy", "Aidyn"};
  return names;
}

std::string GetArenaOpponentName(int number, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  const int n = static_cast<int>(names.size());
  // Numbers past the end wrap round: with 4 names, 6 picks index 2. Negative numbers pass the
  // first test unchanged, and the next line brings them into range, so -1 picks index 3.
  int index = number < n ? number : number % n;
  if (index < 0) index = (index % n + n) % n;
  return names[static_cast<std::size_t>(index)];
}

int GetOpponentNumber(int i, int playerRank, Draws& draws) {
  // Each i gets its own pair of ranks, so opponents with different i don't collide: at player rank
  // 50, i = 1 draws 40 or 41 and i = 2 draws 42 or 43. Up to rank 10 the pairs start from the top
  // instead, 1 or 2, then 3 or 4.
  const int low = playerRank <= 10 ? 2 * i - 1 : playerRank - 12 + 2 * i;
  return draws.ScreenNumber(low, low + 2);
}

// Gives the lowest points that GetPlayerRank maps to this rank: rank 998 gives 10, and 10 points
// give 998 again. Ranks past 1000 come out negative.
int OpponentPoints(int rank) {
  // In 64 bits: the rank follows from the player's points, whatever they are. The constructor floors it at 0.
  return saturating::Clamp(5000 - 5 * std::int64_t{rank});
}

int GetTokenRewardAmount(int opponentPoints, int playerPoints) {
  // The gaps are strict: against a player with 300 points, an opponent with 401 pays 20, 400 pays
  // 15, 350 pays 12, and 300 or fewer pays 10.
  if (opponentPoints > saturating::Add(playerPoints, 100)) return 20;
  if (opponentPoints > saturating::Add(playerPoints, 50)) return 15;
  if (opponentPoints > playerPoints) return 12;
  return 10;
}

int ShownRank(const ArenaOpponentDataScript& opponent, int playerPoints) {
  // Changes only the number shown; the opponent's points and levels still follow its real rank.
  // Equal points keep the rank as it is.
  return opponent.points < playerPoints ? opponent.rank + 1 : opponent.rank;
}

StageInfoPtr BattleDefinition(const ArenaOpponentDataScript& opponent, int playerPoints) {
  std::vector<EnemyInfoClass> enemies;
  // The zeros and 1.0 line up with EnemyCardInstance's setAttack, setHealth and difficulty, so the
  // heroes fight with their template's computed stats, unscaled.
  for (const ArenaEnemyInfoClass& m : opponent.enemyCharacters) enemies.emplace_back(m.name, m.level, m.stars, 0, 0, 1.0f);
  std::vector<RewardInfoClass> rewards;
  // The token amount is fixed when the battle is defined, so points that change afterwards don't
  // alter it.
  rewards.emplace_back(Constants::ARENA_TOKENS, GetTokenRewardAmount(opponent.points, playerPoints), 100, "");
  return std::make_shared<StageInfoClass>(std::move(enemies), 0, 1, std::move(rewards));
}

}  // namespace arena
