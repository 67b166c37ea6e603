#pragma once
// One rolled stat of an equipment item, and the per-stat ranges an item template may carry.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/item_types.h"

class ItemStat {
 public:
  // Flat kinds are points of attack or health; the others whole percent (AttackPerc 12 is +12 % attack,
  // CritChance 5 is +5 percentage points).
  enum class Stat : int {
    None = 0,
    AttackFlat = 1,
    HealthFlat = 2,
    AttackPerc = 3,
    HealthPerc = 4,
    CritChance = 5,
    SkillCritChance = 6,
    CritDamage = 7,
  };

  Stat statName = Stat::None;
  int statValue = 0;
  int timesUpgraded = 0;  // enhance steps that raised this stat; counted and saved, never read

  // Every kind in enumeration order, None first. Random draws index it from 1, so None is never drawn.
  static constexpr std::array<Stat, 8> StatList{Stat::None,       Stat::AttackFlat, Stat::HealthFlat,
                                                Stat::AttackPerc, Stat::HealthPerc, Stat::CritChance,
                                                Stat::SkillCritChance, Stat::CritDamage};

  ItemStat() = default;
  ItemStat(Stat name, int value) : statName(name), statValue(value) {}

  // Display label of the kind ("ATK", "HP%", ...); None and unknown kinds give the empty text.
  std::string StatName() const;

  // A start value of this stat's kind from the main-stat or substat column (the Legendary column only for a
  // Legendary item), drawn from the shared random source.
  void RollStartingMainValue(ItemRarity rarity);
  void RollStartingSubValue(ItemRarity rarity);

  // Default enhance ranges of this stat's kind; the maxima are excluded bounds.
  int GetMainStatMinimumUpgrade() const;
  int GetMainStatMaximumUpgrade() const;
  int GetSubStatMinimumUpgrade() const;
  int GetSubStatMaximumUpgrade() const;
};

template <>
struct EnumNames<ItemStat::Stat> {
  static constexpr std::array<std::string_view, 8> names{"None",       "AttackFlat", "HealthFlat",
                                                         "AttackPerc", "HealthPerc", "CritChance",
                                                         "SkillCritChance", "CritDamage"};
};

// Kind and ranges of one stat of a template-driven item. Ranges are half-open: [statStartMin, statStartMax).
class ItemStatTemplate {
 public:
  ItemStat::Stat statName = ItemStat::Stat::None;
  int statStartMin = 0;
  int statStartMax = 0;
  int statUpgradeMin = 0;
  int statUpgradeMax = 0;

  ItemStatTemplate() = default;
  ItemStatTemplate(ItemStat::Stat name, int startMin, int startMax, int upgradeMin, int upgradeMax)
      : statName(name),
        statStartMin(startMin),
        statStartMax(startMax),
        statUpgradeMin(upgradeMin),
        statUpgradeMax(upgradeMax) {}

  static ItemStatTemplate FromJson(const nlohmann::json& data);
};
