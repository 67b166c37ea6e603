/*
 * Holds the out-of-line parts of the constants: the lookup from a currency's number to its name,
 * the empower and unleash tables, and two mission description formats.
 */
#include "base/constants.h"

#include <array>

std::string_view CurrencyName(Currency currency) {
  // Position is the key, so the entry at n must name the currency numbered n. A list with too few
  // names would still compile and end in empty ones.
  static constexpr std::array<std::string_view, kCurrencyCount> kNames = {
      "Normal",       "Event",          "Gold",           "Gem",        "Stamina",      "DarkLightToken",
      "DarkLightSelectionToken",        "MagicMineEntry", "ArenaTickets", "ArenaTokens", "FireCoins",
      "EarthCoins",   "WaterCoins",     "TamsinCoins",    "QueenIlseCoins", "CastimerCoins", "OdraCoins"};
  const int n = static_cast<int>(currency);
  // Tested while still signed: -1 cast to size_t would be a huge index. 16 gives "OdraCoins", 17
  // the empty view.
  if (n < 0 || n >= kCurrencyCount) return {};
  return kNames[static_cast<std::size_t>(n)];
}

// Built in this order, then the two formats.
const std::vector<int> Constants::TankMagicalEmpowerHPList = {0, 100, 200, 300, 400, 500, 800, 1100, 1400, 1800, 2200};
const std::vector<int> Constants::TankMagicalEmpowerAttackList = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const std::vector<int> Constants::DmgMagicalEmpowerHPList = {0, 50, 100, 150, 200, 250, 350, 450, 550, 650, 800};
const std::vector<int> Constants::DmgMagicalEmpowerAttackList = {0, 10, 20, 40, 60, 80, 100, 120, 150, 180, 220};
const std::vector<int> Constants::MagicalEmpowerMaterialPerLevelList = {1, 2, 4, 6, 8, 10, 20, 40, 60, 80, 100};
const std::vector<int> Constants::UnleashStarsList = {5, 10, 15, 20, 40, 100};

const std::string Constants::heroLeveledUpDesc = "Level up  {0}  heroes";
const std::string Constants::goldEarnedDesc = "Earn  {0}  gold";
