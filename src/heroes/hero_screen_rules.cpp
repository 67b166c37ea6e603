/*
 * Turns hero data into what the hero screens show: texts, sort order, a power estimate and album
 * figures. Most of it is computed from the arguments alone and returns a new value; SortHeroes is
 * the exception and reorders the caller's list in place. Some functions lean on each other's
 * results, as HasFunctions does on an empty text from FodderInfoText.
 */
#include "heroes/hero_screen_rules.h"

#include <algorithm>
#include <cstdio>

#include "base/constants.h"
#include "core/player_script.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace hero_screen_rules {

namespace {
std::string Num(int n) { return std::to_string(n); }
}  // namespace

// ---- hero details popup ----

bool HasFunctions(const CharacterCardInstance* hero) {
  return hero && FodderInfoText(hero->cardName).empty();
}

// The empty result is also a signal: it marks an ordinary hero, so a text added here for another
// card takes away that card's functions.
std::string FodderInfoText(const std::string& cardName) {
  if (cardName == Constants::SILVER_CHAR) return "You can use this 3 star character card to awaken rare characters.";
  if (cardName == Constants::GOLD_CHAR) return "You can use this 3 star character card to awaken epic characters.";
  if (cardName == Constants::RAINBOW_CHAR)
    return "You can use this 3 star character card to awaken legendary characters.";
  return "";
}

std::string WithGear(int value, int gear) {
  std::string s = Num(value);
  if (gear > 0) s += " + (" + Num(gear) + ")";
  return s;
}

std::string EmpowerLine(int level, int bonus) {
  return "Level " + Num(level) + "/" + Num(Constants::MaxMagicalHeroLevel) + ": +" + Num(bonus);
}

int EstimatedPower(int ta, int th, int tcc, int tscc, int tcd) {
  // Integer division drops the remainder, so 150 and 199 both count as 1. With ta 1000, th 3000,
  // tcc 20, tscc 10 and tcd 150, x is 10 and the sum is 2000 + 200 + 50 + 2000 = 4250.
  const int d = tcd / 100;
  // The product stays a 32-bit integer, as the stats are; only then does the sum go to double.
  const double x = static_cast<double>(static_cast<int>(static_cast<long long>(d) * ta)) * 0.01;
  const int h = 2 * (th / 3);
  const double sum = ((2.0 * ta) + x * tcc) + (x * tscc) * 0.5 + h;
  return static_cast<int>(sum);
}

int EstimatedPower(const CharacterCardInstance& hero) {
  return EstimatedPower(hero.TotalAttack(), hero.TotalHealth(), hero.TotalCritChance(), hero.TotalSkillCritChance(),
                        hero.TotalCritDamage());
}

// ---- heroes screen ----

void SortHeroes(HeroList& heroes, const std::string& key, bool ascending) {
  int (CharacterCardInstance::*compare)(const CharacterCardInstance&) const = nullptr;
  if (key == kSortLevel) compare = &CharacterCardInstance::CompareLevelTo;
  if (key == kSortName) compare = &CharacterCardInstance::CompareNameTo;
  if (key == kSortRarity) compare = &CharacterCardInstance::CompareRarityTo;
  // An unknown key leaves the list exactly as it was, null entries included.
  if (!compare) return;
  // The comparison below dereferences both entries, so nulls have to go first.
  std::erase(heroes, nullptr);
  std::sort(heroes.begin(), heroes.end(), [&](const auto& a, const auto& b) {
    // Descending order swaps the operands instead of negating the result, so equal heroes compare
    // as false both ways, as std::sort requires. Their order among themselves is not fixed.
    return ascending ? ((*a).*compare)(*b) < 0 : ((*b).*compare)(*a) < 0;
  });
}

// A different tab keeps the current direction; only a second click on the same tab flips it.
SortChoice ClickTab(const SortChoice& current, const std::string& tab) {
  SortChoice next = current;
  if (current.key != tab)
    next.key = tab;
  else
    next.ascending = !current.ascending;
  return next;
}

std::string ActiveArrowKey(const std::string& storedKey) {
  // An unknown or empty stored key shows the level arrow, although SortHeroes would not sort by
  // such a key.
  if (storedKey == kSortName || storedKey == kSortRarity) return storedKey;
  return kSortLevel;
}

std::string HeroSlotLine(int heroes, int slots) {
  // A full list already turns red: 49 of 50 is plain, 50 of 50 is coloured.
  if (heroes < slots) return "Hero Slots: " + Num(heroes) + "/" + Num(slots);
  return "Hero Slots: <color=#FF0000>" + Num(heroes) + "</color> /" + Num(slots);
}

// ---- hero album ----

std::string CompletionLine(const std::string& label, const std::vector<std::string>& names,
                           const StringSet& acquired) {
  const int total = static_cast<int>(names.size());
  const int have = static_cast<int>(
      std::count_if(names.begin(), names.end(), [&](const std::string& n) { return acquired.contains(n); }));
  // An empty group reads as complete rather than as a division by zero.
  const double percent = total == 0 ? 100.0 : static_cast<double>(have) / total * 100.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", percent);
  // The label must bring its own trailing space: "Fire " with 3 of 8 gives "Fire Hero Completion:
  // 3/8 (37.50%)".
  return label + "Hero Completion: " + Num(have) + "/" + Num(total) + " (" + buf + "%)";
}

std::vector<int> AlbumStarCounts(int startingStars) {
  std::vector<int> out;
  // Starting at 3 gives 3, 4, 5; a start above 5 gives an empty list.
  for (int s = startingStars; s <= 5; ++s) out.push_back(s);
  return out;
}

AlbumStats AlbumStarStats(const CardCharacter& hero, int stars) {
  // The 5 star scaling is the default, so any count other than 3 or 4 uses it.
  int gainAttack = hero.scalingAttack5starlvl100;
  int gainHealth = hero.scalingHealth5starlvl100;
  if (stars == 3) {
    gainAttack = hero.scalingAttack3starlvl100;
    gainHealth = hero.scalingHealth3starlvl100;
  } else if (stars == 4) {
    gainAttack = hero.scalingAttack4starlvl100;
    gainHealth = hero.scalingHealth4starlvl100;
  }
  constexpr int kLevel = Constants::CURRENT_HERO_MAX_LEVEL;
  // Multiplying before dividing keeps the precision: a gain of 250 at level 45 is 11250 / 100 =
  // 112, where 45 / 100 first would give 0.
  return {hero.attackStarting + gainAttack * kLevel / 100, hero.healthStarting + gainHealth * kLevel / 100};
}

std::string AlbumAttackHeader() { return "Attack (lvl " + Num(Constants::CURRENT_HERO_MAX_LEVEL) + ")"; }
std::string AlbumHealthHeader() { return "Health (lvl " + Num(Constants::CURRENT_HERO_MAX_LEVEL) + ")"; }

// ---- template info popup ----

std::optional<std::string> RarityWord(int rarity) {
  switch (rarity) {
    case 3: return "Rare";
    case 4: return "<color=#ff00ff>Epic</color>";
    case 5: return "<color=#ffcb21>Legendary</color>";
    default: return std::nullopt;
  }
}

}  // namespace hero_screen_rules
