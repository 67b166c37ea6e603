#pragma once
// One owned hero. Made from a hero template, kept in the player's hero list `CharacterCards` and saved with the
// player record. Heroes are identified by object identity: the party, the screens and the equipment code hold
// the very record of the hero list (shared_ptr). The hero owns nothing: its template belongs to the resource store
// and its items to the item list.
//
// A record whose template is missing (a save naming a hero that no longer exists) keeps its saved values; every
// rule that needs the template leaves the record unchanged or answers no.
#include <memory>
#include <string>

#include "base/item_types.h"
#include "base/saturating.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/inventory_item_instance.h"

class CharacterCardInstance {
 public:
  std::shared_ptr<const CardCharacter> cardTemplate;  // not saved; linked again after a load
  std::string cardName;                               // the template's asset name
  bool locked = false;      // a locked hero is never offered as enhance or awaken material
  int attack = 0;           // base attack from level and star column (no unleashed stars, empower or gear)
  int health = 0;           // base health, the same way
  int level = 0;            // 1 to 45
  int critChance = 0;       // whole percent; 5 for a new hero
  int skillCritChance = 0;  // whole percent; 0 for a new hero
  int critDamage = 0;       // whole percent; 200 for a new hero
  int healthMagicEnhancementLevel = 0;  // 0 to 10
  int attackMagicEnhancementLevel = 0;  // 0 to 10
  int attackMagicBonus = 0;
  int healthMagicBonus = 0;
  int attackFromGear = 0;           // not saved
  int healthFromGear = 0;           // not saved
  int critChanceFromGear = 0;       // not saved
  int skillCritChanceFromGear = 0;  // not saved
  int critDamageFromGear = 0;       // not saved
  ItemSet activeSetBonus = ItemSet::None;
  int currentXP = 0;    // cumulative since level 1, on the hero XP chart's scale
  int nextLevelXP = 0;  // hero XP chart entry `level`
  int stars = 0;
  int unleashedStars = 0;  // 0 up to stars
  int rarity = 0;
  int templateCardId = 0;
  bool isInStoryParty = false;  // true exactly while the hero is in PartyCards
  int displayXPNextForBar = 0;
  int displaycurrentXPForBar = 0;
  int displayXPpercentage = 0;
  std::shared_ptr<InventoryItemInstance> equipedWeapon;
  std::shared_ptr<InventoryItemInstance> equipedHelmet;
  std::shared_ptr<InventoryItemInstance> equipedArmor;
  std::shared_ptr<InventoryItemInstance> equipedBoots;

  // For the save reader: every field at its zero value.
  CharacterCardInstance() = default;
  // A new level-1 copy of the template. A null template gives a blank record named nothing.
  explicit CharacterCardInstance(std::shared_ptr<const CardCharacter> cardCharacter);

  // ---- stats ----
  int Level() const { return level; }
  // Base with unleashed stars (single precision, truncated) and the empower bonus; no gear.
  int Attack() const;
  int Health() const;
  // Summed wide and held within the int range.
  int TotalAttack() const { return saturating::Add(Attack(), attackFromGear); }
  int TotalHealth() const { return saturating::Add(Health(), healthFromGear); }
  int TotalCritChance() const { return saturating::Add(critChance, critChanceFromGear); }
  int TotalSkillCritChance() const { return saturating::Add(skillCritChance, skillCritChanceFromGear); }
  int TotalCritDamage() const { return saturating::Add(critDamage, critDamageFromGear); }
  std::shared_ptr<const engine::Sprite> GetArtwork() const;

  // ---- XP and progression ----
  void AddXP(int cardXP);
  void Enhance(int enhanceXP) { AddXP(enhanceXP); }
  void LevelUp();
  void RefreshDisplayXP();
  void Awaken();
  bool ReachedMaxUnleashedStars() const { return unleashedStars >= stars; }
  void UnleashStar();
  std::string GetRequiredUnleashStarsMaterial() const { return "HeroStarShard - " + cardName; }
  // The level of the line "HP" or "Attack"; any other name 0.
  int GetMagicalEmpowerLevel(const std::string& enhancementName) const;
  bool ReachedMaxMagicalEmpower(const std::string& enhancementName) const;
  bool CanMagicalEmpower(const std::string& enhancementName) const;
  // One more level of the line, with its bonus; a line at the maximum changes nothing.
  void IncreaseMagicalEnhancementLevel(const std::string& enhancementName);
  // "<Rarity><Element>MagicCrystal"; empty for a rarity outside 3 to 5, element None or no template.
  std::string GetRequiredMagicMaterial() const;

  // ---- equipment ----
  bool CanEquipItem(const InventoryItemInstance& item) const;
  // Takes the item off whoever wears it when it is worn, else puts it on this hero.
  void ChangeItem(const std::shared_ptr<InventoryItemInstance>& item);
  // Puts the item into this hero's slot of its type, taking it off any other hero first.
  void EquipItem(const std::shared_ptr<InventoryItemInstance>& item);
  // Empties the slot of every hero that wears the item (this one and the roster's); the item's flag is left.
  void UnequipItem(const std::shared_ptr<InventoryItemInstance>& item);
  void RefreshStatsFromItems();

  // The slot of that type (null for a type outside the four).
  std::shared_ptr<InventoryItemInstance>* SlotFor(ItemType type);
  const std::shared_ptr<InventoryItemInstance>* SlotFor(ItemType type) const;

  // ---- sorting: negative, 0 or positive ----
  int CompareLevelTo(const CharacterCardInstance& other) const;
  int CompareNameTo(const CharacterCardInstance& other) const;  // ordinal by UTF-16 code units
  int CompareRarityTo(const CharacterCardInstance& other) const;

 private:
  void UpdateStats();
  int GetMagicalBonus(const std::string& enhancementName) const;
  void CheckItemSet();
};
