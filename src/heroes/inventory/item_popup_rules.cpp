/*
 * Works out what the item popups show and carries out a paid enhance step, without touching a
 * widget. Apart from EnhanceItem, the functions only read what they are given and return texts or
 * values. The result popup needs a fixed order: RecordOldStats first, then EnhanceItem, then
 * EnhanceResultTexts with the same item, because the step overwrites the stat values in place.
 */
#include "heroes/inventory/item_popup_rules.h"

#include "core/game_manager_script.h"
#include "heroes/character_card_instance.h"

namespace item_popup_rules {

std::optional<std::size_t> SubRowOf(ItemStat::Stat kind) {
  const int k = static_cast<int>(kind);
  // Relies on the enum numbering the real kinds 1 to 7 in row order: AttackFlat (1) goes to row 0,
  // CritDamage (7) to row 6.
  if (k < 1 || k > 7) return std::nullopt;
  return static_cast<std::size_t>(k - 1);
}

StatRows FillStats(const InventoryItemInstance& item) {
  StatRows rows;
  rows.mainName = item.mainStat.StatName();
  rows.mainValue = item.mainStat.statValue;
  for (const auto& sub : item.statList)
    if (auto row = SubRowOf(sub.statName)) rows.subRows[*row] = sub.statValue;
  return rows;
}

std::string ItemSetText(const InventoryItemInstance& item, const CharacterCardInstance* shownHero) {
  const std::string text = GameManagerScript::GetItemSetText(item.itemSet);
  if (item.itemSet == ItemSet::None || !shownHero || shownHero->activeSetBonus != item.itemSet) return text;
  return "<color=#00ff00>" + text + "</color>";
}

std::string EquipButtonLabel(const InventoryItemInstance& item) { return item.equiped ? "Unequip" : "Equip"; }

bool HasEquipConditions(const Item& itemTemplate) {
  return !itemTemplate.requiredCharacterList.empty() || itemTemplate.requiredClass != CharacterClass::None;
}

std::optional<EquipConditions> EquipConditionsTexts(const Item& itemTemplate) {
  if (itemTemplate.requiredClass != CharacterClass::None) {
    static constexpr const char* kClasses[] = {"Tank", "Warrior", "Ranger", "Mage", "Healer"};
    const int c = static_cast<int>(itemTemplate.requiredClass);
    // Keeps the index inside kClasses; class 3 reads entry 2, "Ranger". A class outside the range
    // ends here, even if the template also names heroes.
    if (c < 1 || c > 5) return std::nullopt;
    return EquipConditions{"Required Class:", kClasses[c - 1]};
  }
  if (!itemTemplate.requiredCharacterList.empty())
    return EquipConditions{"Required Character:", itemTemplate.requiredCharacterList.front()};
  return std::nullopt;
}

EnhanceOutcome CheckEnhance(int gold, int level) {
  // Gold is checked before the level, so a maxed item with 299 gold reports NotEnoughGold; exactly
  // 300 is enough.
  if (gold < GOLD_ENHANCE_COST) return EnhanceOutcome::NotEnoughGold;
  if (level >= InventoryItemInstance::UPGRADE_MAX) return EnhanceOutcome::MaxedOut;
  return EnhanceOutcome::Enhanced;
}

OldStats RecordOldStats(const InventoryItemInstance& item) {
  OldStats old;
  old.mainValue = item.mainStat.statValue;
  for (const auto& sub : item.statList) old.subValues.push_back(sub.statValue);
  return old;
}

EnhanceOutcome EnhanceItem(PlayerScript& player, InventoryItemInstance& item, CharacterCardInstance* shownHero) {
  const EnhanceOutcome outcome = CheckEnhance(player.gold, item.upgradeLevel);
  if (outcome != EnhanceOutcome::Enhanced) return outcome;
  player.gold -= GOLD_ENHANCE_COST;
  item.UpgradeItem();
  // UpgradeItem has already refreshed the wearer it finds in the roster; this covers the hero
  // object the caller passed in.
  if (item.equiped && shownHero) shownHero->RefreshStatsFromItems();
  // Saved last, so that the payment and the raised item are stored together.
  PlayerScript::SavePlayer();
  return outcome;
}

EnhanceResult EnhanceResultTexts(const OldStats& old, const InventoryItemInstance& item) {
  EnhanceResult r;
  // The old level is derived, not recorded, so this holds for exactly one step: level 4 gives
  // "Enhance lv. 3" and "4".
  r.oldLevel = "Enhance lv. " + std::to_string(item.upgradeLevel - 1);
  r.newLevel = std::to_string(item.upgradeLevel);
  r.oldMain = item.mainStat.StatName() + " " + std::to_string(old.mainValue);
  r.newMain = std::to_string(item.mainStat.statValue);
  for (std::size_t i = 0; i < item.statList.size() && i < r.rows.size(); ++i) {
    const ItemStat& sub = item.statList[i];
    ResultRow& row = r.rows[i];
    // Old and new values are matched by position, which works because a step appends a new substat
    // at the end and never reorders. With two old values and three substats, the third row is the
    // new one.
    if (i < old.subValues.size()) {
      row.oldText = sub.StatName() + " " + std::to_string(old.subValues[i]);
      row.changed = sub.statValue != old.subValues[i];
    } else {
      row.oldText = "<color=#28B43A>" + sub.StatName() + "</color>";
      row.changed = true;
    }
    if (row.changed) row.newText = std::to_string(sub.statValue);
  }
  return r;
}

}  // namespace item_popup_rules
