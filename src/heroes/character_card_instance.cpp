/*
 * Keeps an owned hero's level, XP, stars, magical bonuses and equipment, and derives its stats
 * from them in layers. UpdateStats computes attack and health from the template, level and stars;
 * Attack() and Health() put the unleashed stars and the magical bonus on top;
 * RefreshStatsFromItems takes gear percentages of those totals and ends in CheckItemSet. A change
 * to a lower layer has to be followed by the layers above it, in that order, as LevelUp and Awaken
 * do. Equipping also reaches the other heroes of the roster through hero_links, because an item
 * sits on one hero at a time.
 */
#include "heroes/character_card_instance.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/constants.h"
#include "engine/log.h"
#include "engine/text_bytes.h"
#include "heroes/hero_links.h"

namespace {

constexpr int kMaxLevel = Constants::CURRENT_HERO_MAX_LEVEL;

// Entry i of the hero XP chart; a level outside the chart reads its nearest end.
int ChartEntry(int i) {
  const auto& chart = hero_links::CardXPChart();
  // An empty chart has to leave before the clamp: its upper bound would be -1, below the lower
  // bound, which std::clamp does not allow.
  if (chart.empty()) return 0;
  i = std::clamp(i, 0, static_cast<int>(chart.size()) - 1);
  return chart[static_cast<std::size_t>(i)];
}

// 32-bit results of 32-bit rules, computed wide so that no intermediate overflows.
int Narrow(std::int64_t v) { return static_cast<int>(static_cast<std::int32_t>(v)); }


// The unleashed-star multiplier in single precision, as the game has always computed it; a product beyond the
// int range stops at its end.
int Unleashed(int base, int unleashedStars) {
  // Each unleashed star adds 20 % of the base: 3 stars on a base of 1000 give 1.6 * 1000 = 1600.
  // The final cast drops any fraction.
  const float m = 1.0f + static_cast<float>(unleashedStars) * 0.2f;
  const float v = m * static_cast<float>(base);
  // Casting a float outside the int range is undefined, so both ends are tested first. The upper
  // test uses 2^31 because 2^31 - 1 has no exact float.
  if (!(v > -2147483648.0f)) return std::numeric_limits<int>::min();
  if (!(v < 2147483648.0f)) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// Same rule as ChartEntry: an empty table gives 0 and a level outside it reads the nearest end, so
// level 12 in a table of 10 reads index 9.
int TableEntry(const std::vector<int>& table, int level) {
  if (table.empty()) return 0;
  level = std::clamp(level, 0, static_cast<int>(table.size()) - 1);
  return table[static_cast<std::size_t>(level)];
}

}  // namespace

CharacterCardInstance::CharacterCardInstance(std::shared_ptr<const CardCharacter> cardCharacter)
    : cardTemplate(std::move(cardCharacter)) {
  if (!cardTemplate) {
    engine::LogError("a hero was made without a template");
    return;
  }
  // These come before the calls that read them: UpdateStats needs level and stars,
  // RefreshDisplayXP needs level and nextLevelXP.
  level = 1;
  critChance = 5;
  skillCritChance = 0;
  critDamage = 200;
  stars = cardTemplate->startingStars;
  unleashedStars = 0;
  rarity = cardTemplate->rarity;
  locked = rarity == 5;
  UpdateStats();
  // A hero of level L started at chart entry L - 1 and levels up at entry L. LevelUp and
  // RefreshDisplayXP rely on the same pairing.
  nextLevelXP = ChartEntry(1);
  templateCardId = cardTemplate->id;
  cardName = cardTemplate->name;
  isInStoryParty = false;
  RefreshDisplayXP();
}

// ---- stats ----

void CharacterCardInstance::UpdateStats() {
  if (!cardTemplate) return;
  const CardCharacter& t = *cardTemplate;
  int scalingAttack, scalingHealth;
  // A template's own starting stars use the 3-star column, whatever their number.
  if (stars == t.startingStars) {
    // As this test comes first, a template that starts with 4 stars skips the 4-star column: it
    // reads the 3-star one at 4 stars and the 5-star one at 5.
    scalingAttack = t.scalingAttack3starlvl100;
    scalingHealth = t.scalingHealth3starlvl100;
  } else if (stars == 5) {
    scalingAttack = t.scalingAttack5starlvl100;
    scalingHealth = t.scalingHealth5starlvl100;
  } else if (stars == 4) {
    scalingAttack = t.scalingAttack4starlvl100;
    scalingHealth = t.scalingHealth4starlvl100;
  } else {
    // No column fits, so attack and health keep their previous values.
    return;
  }
  // The division drops the fraction: a start of 200 with a scaling of 850 gives at level 7 850 * 7
  // / 100 = 59, so 259.
  attack = Narrow(t.attackStarting + Narrow(std::int64_t{level} * scalingAttack) / 100);
  health = Narrow(t.healthStarting + Narrow(std::int64_t{level} * scalingHealth) / 100);
}

int CharacterCardInstance::Attack() const {
  // The multiplier covers the base stat only and the bonus is added after it: attack 500, 2
  // unleashed stars and a bonus of 30 give 700 + 30 = 730. Gear is left out, so
  // RefreshStatsFromItems can take percentages of this without counting gear twice.
  return saturating::Clamp(std::int64_t{attackMagicBonus} + Unleashed(attack, unleashedStars));
}
int CharacterCardInstance::Health() const {
  return saturating::Clamp(std::int64_t{healthMagicBonus} + Unleashed(health, unleashedStars));
}

std::shared_ptr<const engine::Sprite> CharacterCardInstance::GetArtwork() const {
  return cardTemplate ? cardTemplate->artwork : nullptr;
}

// ---- XP and levels ----

void CharacterCardInstance::AddXP(int cardXP) {
  // currentXP is a running total: levelling up subtracts nothing from it, and RefreshDisplayXP
  // takes off the level's start for the bar.
  currentXP = saturating::Clamp(std::int64_t{currentXP} + cardXP);
  if (currentXP >= nextLevelXP && level <= kMaxLevel - 1) LevelUp();
  if (level == kMaxLevel) currentXP = nextLevelXP;  // XP beyond the cap is dropped
  RefreshDisplayXP();
}

void CharacterCardInstance::LevelUp() {
  int gained = 0;
  if (currentXP >= nextLevelXP) {
    // One call can climb several levels. With chart entries 1 to 3 at 100, 250 and 450, a level 1
    // hero with 300 XP goes to level 2 (300 >= 250, so on) and stops at level 3 (300 < 450),
    // having gained 2.
    while (level < kMaxLevel) {
      level += 1;
      nextLevelXP = ChartEntry(level);
      gained += 1;
      if (currentXP < nextLevelXP) break;
    }
  }
  hero_links::AddMissionProgress(Constants::heroLeveledUp, gained);
  // UpdateStats goes first, since the gear percentages are taken from the attack and health it
  // writes.
  UpdateStats();
  RefreshStatsFromItems();
}

void CharacterCardInstance::RefreshDisplayXP() {
  if (level == kMaxLevel) {
    // At the cap both numbers get the same value, so the bar reads full whatever the XP is.
    displayXPNextForBar = displaycurrentXPForBar = nextLevelXP - ChartEntry(kMaxLevel - 2);
    displayXPpercentage = 100;
    return;
  }
  // A level below 1 has no starting entry, so the display fields stay as they are.
  if (level < 1) return;
  // If level 2 runs from 100 to 250, a total of 160 XP shows as 60 of 150, which is 40 percent.
  const int levelStart = ChartEntry(level - 1);
  displayXPNextForBar = nextLevelXP - levelStart;
  displaycurrentXPForBar = currentXP - levelStart;
  // A span of 0 (a damaged record) shows an empty bar instead of dividing by zero.
  displayXPpercentage =
      displayXPNextForBar == 0 ? 0 : Narrow(std::int64_t{displaycurrentXPForBar} * 100 / displayXPNextForBar);
}

// ---- stars and empowerment ----

void CharacterCardInstance::Awaken() {
  // Stars stop at 5, the highest column UpdateStats can choose.
  if (stars > 4) return;
  stars += 1;
  UpdateStats();
  RefreshStatsFromItems();
}

void CharacterCardInstance::UnleashStar() {
  unleashedStars += 1;
  // Unleashed stars may not exceed the stars: a hero with 4 of each goes to 5 here and is put back
  // to 4.
  if (unleashedStars > stars) {
    unleashedStars = stars;
    engine::LogDebug("Should not be here UnleashStar");
  }
  // UpdateStats is not needed, because the multiplier is applied whenever Attack() or Health() is
  // called; only the gear percentages go stale.
  RefreshStatsFromItems();
}

int CharacterCardInstance::GetMagicalEmpowerLevel(const std::string& enhancementName) const {
  // Names are matched exactly, case included, and any other name reads as level 0.
  if (enhancementName == "HP") return healthMagicEnhancementLevel;
  if (enhancementName == "Attack") return attackMagicEnhancementLevel;
  return 0;
}

bool CharacterCardInstance::ReachedMaxMagicalEmpower(const std::string& enhancementName) const {
  return GetMagicalEmpowerLevel(enhancementName) >= Constants::MaxMagicalHeroLevel;
}

bool CharacterCardInstance::CanMagicalEmpower(const std::string& enhancementName) const {
  if (ReachedMaxMagicalEmpower(enhancementName)) return false;
  // The cost is looked up by the current level, so entry 0 is the price of going from level 0 to
  // 1.
  const int needed =
      TableEntry(Constants::MagicalEmpowerMaterialPerLevelList, GetMagicalEmpowerLevel(enhancementName));
  // This only compares the stock with the price. IncreaseMagicalEnhancementLevel neither repeats
  // the test nor spends the material.
  return hero_links::ConsumableCount(GetRequiredMagicMaterial()) >= needed;
}

void CharacterCardInstance::IncreaseMagicalEnhancementLevel(const std::string& enhancementName) {
  // The tables end at the maximum level; a line there stays as it is.
  if (!ReachedMaxMagicalEmpower(enhancementName)) {
    if (enhancementName == "HP") {
      // The level is raised before the lookup because GetMagicalBonus reads the stored level. The
      // table entry replaces the old bonus and is not added to it.
      healthMagicEnhancementLevel += 1;
      healthMagicBonus = GetMagicalBonus("HP");
    } else if (enhancementName == "Attack") {
      attackMagicEnhancementLevel += 1;
      attackMagicBonus = GetMagicalBonus("Attack");
    }
  }
  RefreshStatsFromItems();
}

int CharacterCardInstance::GetMagicalBonus(const std::string& enhancementName) const {
  // Only the Tank class has tables of its own; the other classes, and a hero without a template,
  // read the Dmg ones.
  const bool tank = cardTemplate && cardTemplate->characterClass == CharacterClass::Tank;
  if (enhancementName == "HP")
    return TableEntry(tank ? Constants::TankMagicalEmpowerHPList : Constants::DmgMagicalEmpowerHPList,
                      healthMagicEnhancementLevel);
  if (enhancementName == "Attack")
    return TableEntry(tank ? Constants::TankMagicalEmpowerAttackList : Constants::DmgMagicalEmpowerAttackList,
                      attackMagicEnhancementLevel);
  return 0;
}

std::string CharacterCardInstance::GetRequiredMagicMaterial() const {
  // The name is the word for this hero's own rarity, the template's element word and a fixed
  // ending, so rarity 4 gives "Epic", the element, then "MagicCrystal". An empty string means that
  // no crystal fits: no template, a rarity outside 3 to 5, or no element.
  if (!cardTemplate) return "";
  std::string rarityWord;
  switch (rarity) {
    case 3: rarityWord = "Rare"; break;
    case 4: rarityWord = "Epic"; break;
    case 5: rarityWord = "Legendary"; break;
    default: return "";
  }
  if (cardTemplate->element == ElementType::None) return "";
  const auto elementWord = ToString(cardTemplate->element);
  if (elementWord.empty()) return "";
  return rarityWord + std::string(elementWord) + "MagicCrystal";
}

// ---- equipment ----

std::shared_ptr<InventoryItemInstance>* CharacterCardInstance::SlotFor(ItemType type) {
  // Gives the address of the member itself, so callers can replace what is worn as well as read
  // it. A type outside the four ends in null, which EquipItem tests for.
  switch (type) {
    case ItemType::Weapon: return &equipedWeapon;
    case ItemType::Armor: return &equipedArmor;
    case ItemType::Boots: return &equipedBoots;
    case ItemType::Helmet: return &equipedHelmet;
  }
  return nullptr;
}

const std::shared_ptr<InventoryItemInstance>* CharacterCardInstance::SlotFor(ItemType type) const {
  // The cast changes nothing, as the other overload only picks an address and the result goes back
  // as a pointer to const.
  return const_cast<CharacterCardInstance*>(this)->SlotFor(type);
}

bool CharacterCardInstance::CanEquipItem(const InventoryItemInstance& item) const {
  if (!cardTemplate || !item.itemTemplate) return false;
  const Item& t = *item.itemTemplate;
  // A required class of None admits every class. A non-empty name list is a further condition, so
  // a hero of the right class still fails when its template's name is not listed.
  if (t.requiredClass != CharacterClass::None && t.requiredClass != cardTemplate->characterClass) return false;
  if (t.requiredCharacterList.empty()) return true;
  return std::find(t.requiredCharacterList.begin(), t.requiredCharacterList.end(), cardTemplate->name) !=
         t.requiredCharacterList.end();
}

namespace {
// Empties every slot of the hero that holds the item; true when there was one.
bool TakeOff(CharacterCardInstance& hero, const InventoryItemInstance* item) {
  // Items are compared by address, so two with equal stats stay distinct. `item` must not be null,
  // or empty slots would count as a match. The stats are left for the caller to refresh.
  bool took = false;
  for (auto type : {ItemType::Weapon, ItemType::Armor, ItemType::Boots, ItemType::Helmet}) {
    auto* slot = hero.SlotFor(type);
    if (slot->get() == item) {
      slot->reset();
      took = true;
    }
  }
  return took;
}

// Takes the item off every hero of the roster other than `except`, recomputing each hero it came off.
void TakeOffOthers(const CharacterCardInstance* except, const InventoryItemInstance* item) {
  auto* heroes = hero_links::CharacterCards();
  if (!heroes) return;
  for (const auto& hero : *heroes)
    if (hero && hero.get() != except && TakeOff(*hero, item)) hero->RefreshStatsFromItems();
}
}  // namespace

void CharacterCardInstance::ChangeItem(const std::shared_ptr<InventoryItemInstance>& item) {
  if (!item || !CanEquipItem(*item)) return;
  // The item's own flag picks the direction, not this hero's slots: an item worn by another hero
  // is taken off there and is not put on here by the same call.
  if (item->equiped) {
    UnequipItem(item);
    item->UnequipItem();
  } else {
    EquipItem(item);
    item->EquipItem();
  }
  // This covers the current hero; others that lost the item were already recomputed in
  // TakeOffOthers.
  RefreshStatsFromItems();
  engine::LogDebug("Weapon Equiped");
}

void CharacterCardInstance::EquipItem(const std::shared_ptr<InventoryItemInstance>& item) {
  // Only slots are handled here. The CanEquipItem test, the item's own EquipItem and the stat
  // refresh are left to the caller, as in ChangeItem.
  if (!item || !item->itemTemplate) return;
  auto* slot = SlotFor(item->itemTemplate->type);
  if (!slot) return;
  // An item is worn by one hero at a time.
  TakeOffOthers(this, item.get());
  // The piece being replaced gets its UnequipItem call before the slot lets go of it. Putting on
  // the item already worn skips this, or it would be marked as taken off.
  if (*slot && *slot != item) (*slot)->UnequipItem();
  *slot = item;
}

void CharacterCardInstance::UnequipItem(const std::shared_ptr<InventoryItemInstance>& item) {
  if (!item) return;
  TakeOff(*this, item.get());
  TakeOffOthers(this, item.get());
}

void CharacterCardInstance::RefreshStatsFromItems() {
  // Summed wide: a record's stats can add up past the int range, and the totals stop at its ends.
  std::int64_t attack = 0, health = 0, critChance = 0, skillCritChance = 0, critDamage = 0;
  // Read once, before any gear is added, so percentages do not compound: two 10 % pieces on 1000
  // add 100 each. The locals above hide the members of the same names, but Attack() and Health()
  // still read the members.
  const std::int64_t baseAttack = Attack();
  const std::int64_t baseHealth = Health();
  for (const auto* slot : {&equipedHelmet, &equipedWeapon, &equipedArmor, &equipedBoots}) {
    const auto& item = *slot;
    // An item without a name adds no stats, while CheckItemSet looks only at whether the slot is
    // filled.
    if (!item || item->itemName.empty()) continue;
    auto add = [&](const ItemStat& stat) {
      const std::int64_t v = stat.statValue;
      switch (stat.statName) {
        case ItemStat::Stat::AttackFlat: attack += v; break;
        case ItemStat::Stat::HealthFlat: health += v; break;
        // The fraction is dropped for each stat, not for the sum: on a base of 1250, two stats of
        // 15 % add 187 + 187 = 374, and a single one of 30 % adds 375.
        case ItemStat::Stat::AttackPerc: attack += Narrow(baseAttack * v / 100); break;
        case ItemStat::Stat::HealthPerc: health += Narrow(baseHealth * v / 100); break;
        case ItemStat::Stat::CritChance: critChance += v; break;
        case ItemStat::Stat::SkillCritChance: skillCritChance += v; break;
        case ItemStat::Stat::CritDamage: critDamage += v; break;
        default: break;
      }
    };
    add(item->mainStat);
    for (const auto& stat : item->statList) add(stat);
  }
  attackFromGear = saturating::Clamp(attack);
  healthFromGear = saturating::Clamp(health);
  critChanceFromGear = saturating::Clamp(critChance);
  skillCritChanceFromGear = saturating::Clamp(skillCritChance);
  critDamageFromGear = saturating::Clamp(critDamage);
  // The set bonus is added to the totals just written, so this comes last. Calling CheckItemSet
  // again without a refresh would add the bonus twice.
  CheckItemSet();
}

void CharacterCardInstance::CheckItemSet() {
  if (!equipedHelmet || !equipedWeapon || !equipedArmor || !equipedBoots) {
    activeSetBonus = ItemSet::None;
    return;
  }
  // The helmet's set is the reference; one differing piece ends the bonus, as there is none for
  // partial sets.
  const ItemSet set = equipedHelmet->itemSet;
  if (equipedWeapon->itemSet != set || equipedArmor->itemSet != set || equipedBoots->itemSet != set) {
    activeSetBonus = ItemSet::None;
    return;
  }
  switch (set) {
    // The 20 % is taken of Attack() without gear: with Attack() at 1000 and 150 from gear, the
    // result is 150 + 200 = 350.
    case ItemSet::Attack: attackFromGear = saturating::Clamp(attackFromGear + std::int64_t{Attack()} * 20 / 100); break;
    case ItemSet::Health: healthFromGear = saturating::Clamp(healthFromGear + std::int64_t{Health()} * 20 / 100); break;
    case ItemSet::CritChance: critChanceFromGear = saturating::Add(critChanceFromGear, 20); break;
    case ItemSet::SkillCritChance: skillCritChanceFromGear = saturating::Add(skillCritChanceFromGear, 20); break;
    case ItemSet::CritDamage: critDamageFromGear = saturating::Add(critDamageFromGear, 40); break;
    default:
      // Four items of set None, or of a value outside the five, add nothing and leave the active set as it was.
      return;
  }
  activeSetBonus = set;
}

// ---- sorting ----

int CharacterCardInstance::CompareLevelTo(const CharacterCardInstance& other) const {
  // Gives -1 when this hero is lower, 0 when equal and 1 when higher. The name and rarity
  // comparisons use the same signs, so all three describe ascending order.
  return level < other.level ? -1 : (level > other.level ? 1 : 0);
}

namespace {

// The UTF-16 code units of a UTF-8 name, one at a time: names sort by these, as they always have, so a
// character beyond U+FFFF (a surrogate pair) sorts before U+E000 to U+FFFF. A byte that does not start a valid
// character counts as itself.
class Utf16Units {
 public:
  explicit Utf16Units(const std::string& s) : s_(s) {}
  bool Next(std::uint16_t& unit) {
    // The second half of a surrogate pair waits here for the next call. Such a half lies in DC00
    // to DFFF, so 0 can stand for none.
    if (low_) {
      unit = low_;
      low_ = 0;
      return true;
    }
    if (i_ >= s_.size()) return false;
    const engine::Utf8Char c = engine::DecodeUtf8(s_, i_);
    // Without a valid character the byte itself is the unit, so 0xFF gives 00FF, and the position
    // moves on by one, which keeps the loop from stalling.
    std::uint32_t cp = static_cast<unsigned char>(s_[i_]);
    if (c.valid) {
      cp = static_cast<std::uint32_t>(c.codePoint);
      i_ += c.length;
    } else {
      ++i_;
    }
    char16_t units[2];
    // U+1F600 becomes two units, D83D and DE00: the first is returned now, the second by the next
    // call.
    const int n = engine::ToUtf16Units(static_cast<char32_t>(cp), units);
    unit = units[0];
    low_ = n == 2 ? units[1] : 0;
    return true;
  }

 private:
  // Held by reference, so the string has to outlive the reader and stay unchanged while it is
  // read.
  const std::string& s_;
  std::size_t i_ = 0;
  std::uint16_t low_ = 0;
};

}  // namespace

int CharacterCardInstance::CompareNameTo(const CharacterCardInstance& other) const {
  Utf16Units a(cardName), b(other.cardName);
  for (;;) {
    std::uint16_t ua = 0, ub = 0;
    // Both sides advance before either end is tested, which keeps them at the same position.
    const bool ha = a.Next(ua), hb = b.Next(ub);
    // When one name is the beginning of the other, the shorter sorts first: "Ann" against "Anna"
    // gives -1.
    if (!ha || !hb) return ha ? 1 : (hb ? -1 : 0);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
}

int CharacterCardInstance::CompareRarityTo(const CharacterCardInstance& other) const {
  return rarity < other.rarity ? -1 : (rarity > other.rarity ? 1 : 0);
}
