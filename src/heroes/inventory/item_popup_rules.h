#pragma once
// The item popups' rules without a scene: the stat rows, the set text, the equip button, the equip conditions,
// the enhance button's outcome and the texts of the enhance result popup.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/player_script.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"

class CharacterCardInstance;

namespace item_popup_rules {

inline constexpr int GOLD_ENHANCE_COST = 300;

// The main stat row and one row per substat kind (AttackFlat first, CritDamage last); a kind no substat has is
// hidden (empty). Two substats of one kind share their row, which shows the later value.
struct StatRows {
  std::string mainName;
  int mainValue = 0;
  std::array<std::optional<int>, 7> subRows;
};
StatRows FillStats(const InventoryItemInstance& item);
// Row index of a substat kind in StatRows::subRows; none for None or an unknown kind.
std::optional<std::size_t> SubRowOf(ItemStat::Stat kind);

// The set lines of the item's set, green when the shown hero (may be none) has that set active. Set None gives
// the empty text, never coloured.
std::string ItemSetText(const InventoryItemInstance& item, const CharacterCardInstance* shownHero);

// "Unequip" while the item is worn, else "Equip".
std::string EquipButtonLabel(const InventoryItemInstance& item);
// Whether the conditions button shows: the template requires a class or heroes.
bool HasEquipConditions(const Item& itemTemplate);
// The conditions popup's two texts: the required class wins over the required heroes (only the first named).
// None when the template requires nothing (or a class outside the five): the texts stay as they were.
struct EquipConditions {
  std::string typeText;
  std::string characterText;
};
std::optional<EquipConditions> EquipConditionsTexts(const Item& itemTemplate);

// ---- enhance ----
enum class EnhanceOutcome { Enhanced, MaxedOut, NotEnoughGold };
EnhanceOutcome CheckEnhance(int gold, int level);
inline constexpr const char* kMaxedTitle = "Enhance level is maxed out";
inline constexpr const char* kMaxedInfo = "You cannot enhance this item. Its enhance level is maxed out.";
inline constexpr const char* kNoGoldTitle = "Not Enough Gold";
inline constexpr const char* kNoGoldInfo = "You are out of Gold, would you like to go and buy some at the store?";

// The values the result popup compares with.
struct OldStats {
  int mainValue = 0;
  std::vector<int> subValues;
};
OldStats RecordOldStats(const InventoryItemInstance& item);

// Pays 300 gold and runs one step when CheckEnhance allows it; a worn item's shown hero (may be none) gets its
// gear recomputed, and the player is saved. Otherwise nothing changes.
EnhanceOutcome EnhanceItem(PlayerScript& player, InventoryItemInstance& item, CharacterCardInstance* shownHero);

// The result popup's texts after a step. A substat row: unchanged shows only its old text; raised shows the
// arrow and the new value; new shows its label in green, the arrow and its value. Rows past the substats are
// empty and hidden.
struct ResultRow {
  std::string oldText;
  bool changed = false;  // the arrow and the new text show
  std::string newText;
};
struct EnhanceResult {
  std::string oldLevel, newLevel, oldMain, newMain;
  std::array<ResultRow, 4> rows;
};
EnhanceResult EnhanceResultTexts(const OldStats& old, const InventoryItemInstance& item);

}  // namespace item_popup_rules
