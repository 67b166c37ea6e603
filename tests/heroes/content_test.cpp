// The game's hero, item and consumable data: every name the catalogue and the built-in tables use resolves to a
// template, every template in the folders loads, and the numbers keep rarity 5 above 4 above 3.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "base/constants.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item.h"
#include "heroes/hero_catalogue.h"
#include "heroes/item.h"
#include "heroes/item_manager.h"

namespace {

using engine::Resources;

// Resolves a hero by its bare name, the same text the catalogue lists hold. Tests that read the
// template's fields in a loop assert the result first, since a name without a template must be
// reported by name.
std::shared_ptr<const CardCharacter> Hero(const std::string& name) {
  return Resources::Load<CardCharacter>("CardCharacters/" + name);
}

// Hero names that the game's tables use besides the catalogue lists: the fodder, the starting and tutorial
// heroes, story speakers, event shop shards, summon pools, season heroes and the other story characters.
const std::vector<std::string> kOtherHeroNames = {
    Constants::SILVER_CHAR, Constants::GOLD_CHAR, Constants::RAINBOW_CHAR,
    "EarthKnight", "FireWarrior",                                            // a new account's heroes
    "Wendel", "Saber of Light", "Quorl", "Fenko", "Vellamy",                 // the tutorial party
    "Brask", "Ysolde", "Varnok", "Quessin", "ThreeTail Fox", "Ultimate Poseidon", "Hennard", "Poseidon",
    "MrKindwell", "Nameless Berserker", "Mirkveil",                          // story speakers
    "LakeDragon", "Castimer", "Odra",                                        // event shop star shards
    "FireBuffer",                                                            // summon pool
    "Santa", "Fireworks", "Tamsin", "HalloweenWenna", "Jean",                // other story and event heroes
};

// Pairs each catalogue list with the rarity its heroes must have; three separate lists share
// rarity 5. It hands out pointers, so the tests walk the catalogue's own lists and not copies. A
// list left out here would be skipped by each test that loops over this table.
std::vector<std::pair<const std::vector<std::string>*, int>> CatalogueByRarity() {
  return {{&HeroCatalogue::listOfLegendaryEventHeroes, 5},
          {&HeroCatalogue::listOfLegendaryHeroes, 5},
          {&HeroCatalogue::listOfDLLegendaryHeroes, 5},
          {&HeroCatalogue::listOfEpicHeroes, 4},
          {&HeroCatalogue::listOfRareHeroes, 3}};
}

TEST(HeroContent, CatalogueListsAsBuilt) {
  EXPECT_TRUE(HeroCatalogue::listOfLegendaryEventHeroes.empty());
  // Comparing whole vectors pins the order as well as the names, so moving a hero within the list
  // fails here too.
  EXPECT_EQ(HeroCatalogue::listOfLegendaryHeroes,
            (std::vector<std::string>{"Varnok", "Brask", "Ysolde", "Wendel", "Quorl", "Fenko"}));
  EXPECT_EQ(HeroCatalogue::listOfDLLegendaryHeroes,
            (std::vector<std::string>{"Vellamy", "Mirkveil", "Nameless Berserker", "Saber of Light"}));
  // For the two larger lists only the length is pinned; their names are checked one by one through
  // their templates in the tests below.
  EXPECT_EQ(HeroCatalogue::listOfEpicHeroes.size(), 9u);
  EXPECT_EQ(HeroCatalogue::listOfRareHeroes.size(), 19u);
  // The three fodder characters must stay out of the lists: a count of 0 is expected for each one
  // in each list.
  for (const auto& [list, rarity] : CatalogueByRarity())
    for (const char* fodder : {"SilverCharacter", "GoldCharacter", "RainbowCharacter"})
      EXPECT_EQ(std::count(list->begin(), list->end(), fodder), 0);
}

TEST(HeroContent, EveryCatalogueHeroHasATemplateOfItsRarity) {
  for (const auto& [list, rarity] : CatalogueByRarity()) {
    for (const auto& name : *list) {
      auto t = Hero(name);
      // A failed ASSERT leaves the test at once, which the following lines need because they read
      // through the pointer. The EXPECT lines carry on, so one run can report several wrong
      // fields.
      ASSERT_TRUE(t) << name;
      EXPECT_EQ(t->name, name);
      EXPECT_EQ(t->rarity, rarity) << name;
      EXPECT_NE(t->element, ElementType::None) << name;
      EXPECT_NE(t->characterClass, CharacterClass::None) << name;
    }
  }
}

TEST(HeroContent, EveryOtherHeroNameHasATemplate) {
  for (const auto& name : kOtherHeroNames) {
    auto t = Hero(name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->name, name);
    EXPECT_TRUE(t->artwork) << name << " needs a portrait for dialogue and shard tiles";
  }
  // Fodder has no element, unlike the catalogue heroes, for which None is an error.
  EXPECT_EQ(Hero("SilverCharacter")->element, ElementType::None);
}

// Checks templates against the words in their names. A hero named EarthKnight, for example, would
// have to be of element Earth and class Tank. A name holding none of the words passes unchecked,
// so this covers only heroes named after their element or class.
TEST(HeroContent, ElementsAndClassesFollowTheNames) {
  const std::pair<const char*, ElementType> elements[] = {{"Fire", ElementType::Fire},   {"Water", ElementType::Water},
                                                          {"Earth", ElementType::Earth}, {"Light", ElementType::Light},
                                                          {"Dark", ElementType::Dark}};
  const std::pair<const char*, CharacterClass> classes[] = {
      {"Archer", CharacterClass::Ranger}, {"Knight", CharacterClass::Tank},   {"Squire", CharacterClass::Tank},
      {"Mage", CharacterClass::Mage},     {"Warrior", CharacterClass::Warrior}, {"Priest", CharacterClass::Healer}};
  for (const auto* list : {&HeroCatalogue::listOfEpicHeroes, &HeroCatalogue::listOfRareHeroes}) {
    for (const auto& name : *list) {
      auto t = Hero(name);
      ASSERT_TRUE(t);
      // Searching backwards from position 0 can match only at the start of the name, so an element
      // word further in, as in "Saber of Light", does not count.
      for (const auto& [word, element] : elements)
        if (name.rfind(word, 0) == 0) { EXPECT_EQ(t->element, element) << name; }
      // Class words may stand anywhere in the name, because they usually follow the element word.
      for (const auto& [word, cls] : classes)
        if (name.find(word) != std::string::npos) { EXPECT_EQ(t->characterClass, cls) << name; }
    }
  }
}

// Walks the folder itself instead of a list of names, so a template that no table mentions is
// checked as well.
TEST(HeroContent, EveryHeroTemplateLoadsWithThreeSkills) {
  const auto names = Resources::ListFolder("CardCharacters");
  // The loop below would pass on an empty folder; this lower bound makes a lost or moved folder
  // fail. Adding heroes does not break it, removing some may.
  ASSERT_GE(names.size(), 56u);
  std::set<int> ids;
  for (const auto& name : names) {
    auto t = Hero(name);
    ASSERT_TRUE(t) << name << " does not load";
    // The set's insert reports false in second when the id is already there, so the message names
    // the later hero of a clashing pair.
    EXPECT_TRUE(ids.insert(t->id).second) << name << " repeats id " << t->id;
    EXPECT_GE(t->rarity, 3) << name;
    EXPECT_LE(t->rarity, 5) << name;
    EXPECT_GE(t->startingStars, 1) << name;
    EXPECT_LE(t->startingStars, 5) << name;
    EXPECT_GT(t->attackStarting, 0) << name;
    EXPECT_GT(t->healthStarting, 0) << name;
    // The level 100 figures may stay equal from one star column to the next but must not fall, for
    // attack and health alike.
    EXPECT_LE(t->scalingAttack3starlvl100, t->scalingAttack4starlvl100) << name;
    EXPECT_LE(t->scalingAttack4starlvl100, t->scalingAttack5starlvl100) << name;
    EXPECT_LE(t->scalingHealth3starlvl100, t->scalingHealth4starlvl100) << name;
    EXPECT_LE(t->scalingHealth4starlvl100, t->scalingHealth5starlvl100) << name;
    for (const Skill* s : {&t->Skill1, &t->Skill2, &t->Skill3}) {
      EXPECT_FALSE(s->IsEmpty()) << name;
      EXPECT_FALSE(s->GetSkillDescription().empty()) << name << " / " << s->name;
      EXPECT_GE(s->cooldown, 0);
      EXPECT_GE(s->startingCooldown, 0);
    }
    EXPECT_EQ(t->Skill1.cooldown, 0) << name << ": the first skill is always ready";
    // The second and third skills need a cooldown of at least 1, which sets them apart from the
    // first.
    EXPECT_GE(t->Skill2.cooldown, 1) << name;
    EXPECT_GE(t->Skill3.cooldown, 1) << name;
  }
}

// Builds each catalogue hero at the same level and stars, reduces it to one power number, and
// keeps the weakest and strongest per class and rarity. Neighbouring rarities within a class must
// then not overlap.
TEST(HeroContent, HigherRarityIsStrongerWithinEachClass) {
  // Base attack and health at level 45 with 5 stars, compared within a class (a tank trades attack for health).
  std::map<CharacterClass, std::map<int, std::pair<int, int>>> range;  // class -> rarity -> (min, max) power
  for (const auto& [list, rarity] : CatalogueByRarity()) {
    for (const auto& name : *list) {
      CharacterCardInstance hero(Hero(name));
      // Level and stars must be set before LevelUp is called, since the attack and health read
      // afterwards are worked out from them.
      hero.level = 45;
      hero.stars = 5;
      hero.LevelUp();  // recomputes the base stats at that level and column
      // One point of attack weighs as much as ten of health: attack 100 with health 1000 gives 100
      // * 10 + 1000 = 2000.
      const int power = hero.attack * 10 + hero.health;
      // The first hero of a class and rarity starts the range with its own power as both ends; for
      // later ones try_emplace leaves the entry alone and the next two lines widen it. Powers
      // 2000, 1800 and 2300 end as (1800, 2300).
      auto [it, fresh] = range[hero.cardTemplate->characterClass].try_emplace(rarity, power, power);
      it->second.first = std::min(it->second.first, power);
      it->second.second = std::max(it->second.second, power);
    }
  }
  for (const auto& [cls, byRarity] : range) {
    for (const auto& [rarity, minMax] : byRarity) {
      // Only the rarity directly above is looked up. A class with heroes of rarity 3 and 5 but
      // none of 4 is therefore not compared at all.
      auto above = byRarity.find(rarity + 1);
      if (above != byRarity.end()) {
        // The weakest hero of the higher rarity must beat the strongest of the lower one, and a
        // tie fails. If rarity 4 reaches 2300, the lowest of rarity 5 needs at least 2301.
        EXPECT_GT(above->second.first, minMax.second) << ToString(cls) << " rarity " << rarity;
      }
    }
  }
}

TEST(ItemContent, EveryRandomPoolNameHasATemplateOfItsRarityAndType) {
  struct Pool {
    const std::vector<std::string>* names;
    ItemRarity rarity;
    // Left empty for the normal, rare and epic pools, whose items are then not checked for a type;
    // the legendary pools are split by type and must match it.
    std::optional<ItemType> type;
  };
  const Pool pools[] = {
      {&ItemManager::listOfNormalItemNames, ItemRarity::Normal, {}},
      {&ItemManager::listOfRareItemNames, ItemRarity::Rare, {}},
      {&ItemManager::listOfEpicItemNames, ItemRarity::Epic, {}},
      {&ItemManager::listOfLegendaryWeaponNames, ItemRarity::Legendary, ItemType::Weapon},
      {&ItemManager::listOfLegendaryArmorNames, ItemRarity::Legendary, ItemType::Armor},
      {&ItemManager::listOfLegendaryBootsNames, ItemRarity::Legendary, ItemType::Boots},
      {&ItemManager::listOfLegendaryHelmetNames, ItemRarity::Legendary, ItemType::Helmet},
  };
  for (const auto& pool : pools) {
    // An empty pool would skip the inner loop and pass without checking anything.
    ASSERT_FALSE(pool.names->empty());
    for (const auto& name : *pool.names) {
      auto t = Resources::Load<Item>("InventoryItems/" + name);
      ASSERT_TRUE(t) << name;
      EXPECT_EQ(t->itemName, name);
      EXPECT_EQ(t->rarity, pool.rarity) << name;
      if (pool.type) { EXPECT_EQ(t->type, *pool.type) << name; }
      EXPECT_TRUE(t->itemStatTemplateList.empty()) << name << ": random-pool items roll every stat";
      EXPECT_EQ(t->requiredClass, CharacterClass::None) << name << ": any hero can wear random loot";
    }
  }
}

// These items are the reverse of the random pools: their templates name a main stat and list the
// ranges for the other stats, where a pool item's list must be empty.
TEST(ItemContent, EveryEventShopItemHasATemplateDrivenTemplate) {
  const char* names[] = {"HammerOfPurity", "WaterFury",          "DaggerOfFriendship", "SilverlightStaff",
                         "CastimersSword", "Doomblade",          "RageSword",          "Fenko's Flamewrath",
                         "SwordOfProtection", "TheTinker"};
  for (const char* name : names) {
    auto t = Resources::Load<Item>(std::string("InventoryItems/") + name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(t->itemName, name);
    EXPECT_NE(t->mainStatTemplate.statName, ItemStat::Stat::None) << name;
    EXPECT_FALSE(t->itemStatTemplateList.empty()) << name;
    for (const auto& entry : t->itemStatTemplateList) {
      // Both ranges must be strictly wider than one value, so a minimum equal to its maximum
      // fails.
      EXPECT_LT(entry.statStartMin, entry.statStartMax) << name;
      EXPECT_LT(entry.statUpgradeMin, entry.statUpgradeMax) << name;
    }
    // A template that loads is not enough: ItemManager must also be able to make an item from the
    // same name.
    EXPECT_TRUE(ItemManager::GenerateSpecificItem(name, false)) << name;
  }
}

TEST(ItemContent, EveryItemTemplateLoads) {
  const auto names = Resources::ListFolder("InventoryItems");
  // Guards against an empty or moved folder, which would leave the loop with nothing to check.
  ASSERT_GE(names.size(), 28u);
  for (const auto& name : names) {
    auto t = Resources::Load<Item>("InventoryItems/" + name);
    ASSERT_TRUE(t) << name << " does not load";
    // The name inside the template must equal the name it was loaded by, since the item pools
    // refer to items by that name.
    EXPECT_EQ(t->itemName, name);
    EXPECT_TRUE(t->itemImage) << name;
  }
}

TEST(ConsumableContent, EveryConsumableKeyHasATemplate) {
  // This list has to stay complete and free of repeats, because its length is compared with the
  // folder's at the end of the test.
  const std::string keys[] = {
      Constants::ArenaTicket,           Constants::MagicMineTicket,
      Constants::RareFireMagicCrystal,  Constants::RareWaterMagicCrystal,
      Constants::RareEarthMagicCrystal, Constants::RareDarkMagicCrystal,
      Constants::RareLightMagicCrystal, Constants::EpicFireMagicCrystal,
      Constants::EpicWaterMagicCrystal, Constants::EpicEarthMagicCrystal,
      Constants::EpicDarkMagicCrystal,  Constants::EpicLightMagicCrystal,
      Constants::LegendaryFireMagicCrystal,  Constants::LegendaryWaterMagicCrystal,
      Constants::LegendaryEarthMagicCrystal, Constants::LegendaryDarkMagicCrystal,
      Constants::LegendaryLightMagicCrystal, Constants::DarkLightToken,
      Constants::DarkLightSelectionToken,    Constants::HeroStarShard,
  };
  for (const auto& key : keys) {
    auto t = Resources::Load<ConsumableItem>("ConsumableItems/" + key);
    ASSERT_TRUE(t) << key;
    EXPECT_EQ(t->itemName, key);
    EXPECT_FALSE(t->description.empty()) << key;
    if (key == Constants::HeroStarShard)
      EXPECT_EQ(t->itemImage, nullptr) << "a shard is drawn with its hero's artwork";
    else
      EXPECT_TRUE(t->itemImage) << key;
    // The rarity is checked by the word the key starts with; keys without one of the three words,
    // such as the tickets and tokens, are not checked for rarity.
    if (key.rfind("Legendary", 0) == 0) { EXPECT_EQ(t->rarity, ItemRarity::Legendary) << key; }
    if (key.rfind("Epic", 0) == 0) { EXPECT_EQ(t->rarity, ItemRarity::Epic) << key; }
    if (key.rfind("Rare", 0) == 0) { EXPECT_EQ(t->rarity, ItemRarity::Rare) << key; }
  }
  // The loop shows that each key has a template; equal counts then show that the folder holds no
  // template without a key. A new consumable therefore needs both its file and its line in the
  // list above.
  EXPECT_EQ(Resources::ListFolder("ConsumableItems").size(), std::size(keys));
}

TEST(ConsumableContent, EveryHeroesCrystalExists) {
  for (const auto& [list, rarity] : CatalogueByRarity()) {
    for (const auto& name : *list) {
      CharacterCardInstance hero(Hero(name));
      // The key is worked out by the hero's card and not read from a list, so this catches a hero
      // whose key matches no consumable. Exists is enough here, as the test above loads the
      // templates themselves.
      const auto key = hero.GetRequiredMagicMaterial();
      EXPECT_TRUE(Resources::Exists("ConsumableItems/" + key)) << name << " needs " << key;
    }
  }
}

}  // namespace
