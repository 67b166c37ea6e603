/*
 * Holds the number tables for stat rolls, the stat labels and the reader for stat templates. Both
 * tables are looked up by stat kind. The two roll methods draw a start value themselves, while the
 * upgrade getters only return bounds and leave the draw to ItemManager, which may replace them
 * with a template's own.
 */
#include "heroes/item_stat.h"

#include "base/asset_json.h"
#include "engine/random.h"

namespace {

struct Range {
  int min, max;  // [min, max)
};

// Start values: main stat, main stat of a Legendary item, substat, substat of a Legendary item.
struct StartRanges {
  // The table rows below are filled by position, so the order of these fields must match theirs.
  Range main, mainLegendary, sub, subLegendary;
};

StartRanges StartRangesOf(ItemStat::Stat kind) {
  using S = ItemStat::Stat;
  switch (kind) {
    // As maximums are excluded, an ATK main stat starts at 10 to 20, or 50 to 100 on a Legendary
    // item; a substat starts at 8 to 15, or 50 to 70.
    case S::AttackFlat: return {{10, 21}, {50, 101}, {8, 16}, {50, 71}};
    case S::HealthFlat: return {{50, 151}, {500, 751}, {40, 81}, {200, 251}};
    case S::AttackPerc:
    case S::HealthPerc: return {{5, 16}, {15, 26}, {5, 16}, {10, 16}};
    case S::CritChance:
    case S::SkillCritChance: return {{5, 11}, {10, 21}, {2, 9}, {6, 11}};
    case S::CritDamage: return {{10, 21}, {15, 31}, {5, 16}, {10, 21}};
    // Kinds without a row, None among them, start at 1 to 10.
    default: return {{1, 11}, {1, 11}, {1, 11}, {1, 11}};
  }
}

// Default enhance increases: main stat, substat.
std::pair<Range, Range> UpgradeRangesOf(ItemStat::Stat kind) {
  using S = ItemStat::Stat;
  switch (kind) {
    case S::AttackFlat: return {{5, 10}, {5, 10}};
    case S::HealthFlat: return {{15, 25}, {15, 25}};
    case S::AttackPerc:
    case S::HealthPerc: return {{2, 5}, {3, 6}};
    case S::CritChance:
    case S::SkillCritChance: return {{3, 5}, {3, 6}};
    case S::CritDamage: return {{4, 8}, {5, 10}};
    default: return {{1, 10}, {1, 10}};
  }
}

}  // namespace

std::string ItemStat::StatName() const {
  switch (statName) {
    case Stat::AttackFlat: return "ATK";
    case Stat::HealthFlat: return "HP";
    case Stat::AttackPerc: return "ATK%";
    case Stat::HealthPerc: return "HP%";
    case Stat::CritChance: return "CRIT%";
    case Stat::SkillCritChance: return "SKILL CRIT%";
    case Stat::CritDamage: return "CRIT DMG%";
    default: return "";
  }
}

// Overwrites the value using the range of the current kind, so statName must be set first.
// Legendary alone uses the higher range; Unique rolls from the same one as Normal.
void ItemStat::RollStartingMainValue(ItemRarity rarity) {
  const auto r = StartRangesOf(statName);
  const Range range = rarity == ItemRarity::Legendary ? r.mainLegendary : r.main;
  statValue = engine::RandomNumber(range.min, range.max);
}

void ItemStat::RollStartingSubValue(ItemRarity rarity) {
  const auto r = StartRangesOf(statName);
  const Range range = rarity == ItemRarity::Legendary ? r.subLegendary : r.sub;
  statValue = engine::RandomNumber(range.min, range.max);
}

// In the pair, first is the main stat's range and second the substat's. The maximums are
// exclusive: for ATK% the main maximum is 5, so a step adds at most 4.
int ItemStat::GetMainStatMinimumUpgrade() const { return UpgradeRangesOf(statName).first.min; }
int ItemStat::GetMainStatMaximumUpgrade() const { return UpgradeRangesOf(statName).first.max; }
int ItemStat::GetSubStatMinimumUpgrade() const { return UpgradeRangesOf(statName).second.min; }
int ItemStat::GetSubStatMaximumUpgrade() const { return UpgradeRangesOf(statName).second.max; }

ItemStatTemplate ItemStatTemplate::FromJson(const nlohmann::json& data) {
  using namespace asset_json;
  // Throws instead of returning an empty template, and Item::FromJson does not catch it, so one
  // bad entry fails the whole item.
  if (!data.is_object()) throw std::invalid_argument("a stat template is not an object");
  ItemStatTemplate t;
  // A template left at kind None makes UpgradeMainStat use the default range of the item's own
  // kind.
  t.statName = Enum(data, "statName", ItemStat::Stat::None);
  t.statStartMin = Int(data, "statStartMin", 0);
  t.statStartMax = Int(data, "statStartMax", 0);
  t.statUpgradeMin = Int(data, "statUpgradeMin", 0);
  t.statUpgradeMax = Int(data, "statUpgradeMax", 0);
  return t;
}
