#pragma once
// What the hero screens show, as plain functions: the details popup's stat lines and estimated power, the
// heroes screen's sort and slot line, the album's completion lines and star rows, the template popup's rarity
// word. The screens write these into their texts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CardCharacter;
class CharacterCardInstance;
class StringSet;

namespace hero_screen_rules {

// ---- hero details popup ----

// A hero has functions unless it is one of the three fodder heroes (or none is shown).
bool HasFunctions(const CharacterCardInstance* hero);
// The explanation shown for a fodder hero; empty for any other.
std::string FodderInfoText(const std::string& cardName);
// The value, then " + (gear)" when the gear part is above 0.
std::string WithGear(int value, int gear);
// "Level L/10: +B".
std::string EmpowerLine(int level, int bonus);
// 2 x attack + the crit shares (crit damage counted in whole hundreds) + two thirds of health.
int EstimatedPower(int totalAttack, int totalHealth, int totalCritChance, int totalSkillCritChance,
                   int totalCritDamage);
int EstimatedPower(const CharacterCardInstance& hero);

// ---- heroes screen ----

inline constexpr const char* kSortLevel = "level";
inline constexpr const char* kSortName = "name";
inline constexpr const char* kSortRarity = "rarity";

using HeroList = std::vector<std::shared_ptr<CharacterCardInstance>>;
// Sorts the list in place by the key; any other key leaves the order as it is. Equal keys may come in any order.
void SortHeroes(HeroList& heroes, const std::string& key, bool ascending);

// The stored sort choice after a tab click: a new key keeps the direction, the same key flips it.
struct SortChoice {
  std::string key;
  bool ascending = false;
};
SortChoice ClickTab(const SortChoice& current, const std::string& tab);
// The tab whose arrow is shown for a stored key: name, rarity, else level.
std::string ActiveArrowKey(const std::string& storedKey);

// "Hero Slots: N/S", the count in red once the slots are full.
std::string HeroSlotLine(int heroes, int slots);

// ---- hero album ----

// "<label>Hero Completion: C/N (P%)" with P to two decimals.
std::string CompletionLine(const std::string& label, const std::vector<std::string>& names,
                           const StringSet& acquired);
// The star counts that get a row: the starting stars up to 5 (none from 6 on).
std::vector<int> AlbumStarCounts(int startingStars);
// A row's level-45 values for s stars; the gain column goes by s alone (3, 4, else the 5-star column).
struct AlbumStats {
  int attack = 0;
  int health = 0;
};
AlbumStats AlbumStarStats(const CardCharacter& hero, int stars);
// "Attack (lvl 45)" and "Health (lvl 45)".
std::string AlbumAttackHeader();
std::string AlbumHealthHeader();

// ---- template info popup ----

// "Rare", and the coloured words for epic and legendary; none for another rarity.
std::optional<std::string> RarityWord(int rarity);

}  // namespace hero_screen_rules
