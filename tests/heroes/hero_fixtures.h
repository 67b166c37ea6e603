#pragma once
// Small hand-made templates and a roster wired into the hero links, so the rules can be checked against
// hand-computed numbers without the game's assets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_links.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"

namespace hero_fixtures {

inline std::shared_ptr<CardCharacter> Template(const std::string& name, int rarity = 3, int startingStars = 3,
                                               CharacterClass cls = CharacterClass::Warrior,
                                               ElementType element = ElementType::Fire) {
  auto t = std::make_shared<CardCharacter>();
  t->name = name;
  t->id = 7;
  t->rarity = rarity;
  t->startingStars = startingStars;
  t->attackStarting = 120;
  t->healthStarting = 900;
  t->scalingAttack3starlvl100 = 250;
  t->scalingAttack4starlvl100 = 400;
  t->scalingAttack5starlvl100 = 650;
  t->scalingHealth3starlvl100 = 3050;
  t->scalingHealth4starlvl100 = 4000;
  t->scalingHealth5starlvl100 = 5500;
  t->characterClass = cls;
  t->element = element;
  return t;
}

inline std::shared_ptr<Item> ItemTemplate(const std::string& name, ItemType type,
                                          ItemRarity rarity = ItemRarity::Rare) {
  auto t = std::make_shared<Item>();
  t->itemName = name;
  t->type = type;
  t->rarity = rarity;
  return t;
}

// An owned item with the given main stat and substats.
inline std::shared_ptr<InventoryItemInstance> Gear(ItemType type, ItemStat main, std::vector<ItemStat> subs = {},
                                                   ItemSet set = ItemSet::None) {
  auto item = std::make_shared<InventoryItemInstance>(ItemTemplate("Gear", type));
  item->mainStat = main;
  item->statList = std::move(subs);
  item->itemSet = set;
  return item;
}

// A player's hero list and mission log that the hero records see through their links while the test runs.
class RosterTest : public ::testing::Test {
 protected:
  hero_links::HeroList roster;
  std::vector<std::pair<std::string, int>> missionReports;
  std::map<std::string, int> consumables;

  void SetUp() override {
    hero_links::Overrides o;
    o.characterCards = [this] { return &roster; };
    o.missionProgress = [this](const std::string& key, int amount) { missionReports.emplace_back(key, amount); };
    o.consumableCount = [this](const std::string& key) {
      auto it = consumables.find(key);
      return it == consumables.end() ? 0 : it->second;
    };
    hero_links::SetOverrides(std::move(o));
  }
  void TearDown() override { hero_links::ClearOverrides(); }

  std::shared_ptr<CharacterCardInstance> Owned(std::shared_ptr<const CardCharacter> t) {
    roster.push_back(std::make_shared<CharacterCardInstance>(std::move(t)));
    return roster.back();
  }
};

}  // namespace hero_fixtures
