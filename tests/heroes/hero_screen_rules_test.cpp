// What the hero screens show, without a scene: the estimated power, the details popup's lines, the sort with
// its ties and tabs, the slot line, the album's completion lines and star rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/player_script.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_fixtures.h"
#include "heroes/hero_screen_rules.h"

namespace rules = hero_screen_rules;
using hero_fixtures::Template;

namespace {

TEST(HeroDetailsRules, EstimatedPower) {
  struct Case {
    int ta, th, tcc, tscc, tcd, power;
  };
  const std::vector<Case> cases = {
      {1000, 3000, 5, 0, 200, 4100},
      {1000, 3000, 5, 0, 250, 4100},   // crit damage counts in whole hundreds
      {1000, 3000, 5, 0, 299, 4100},
      {1000, 3000, 5, 0, 300, 4150},
      {1000, 3000, 50, 50, 99, 4000},  // below 100: no crit share
      {1000, 3001, 5, 10, 200, 4200},  // skill crit at half; health by whole thirds
      {333, 0, 7, 3, 200, 722},        // 666 + 6.66 x 7 + 6.66 x 3 x 0.5 = 722.61, truncated
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::EstimatedPower(c.ta, c.th, c.tcc, c.tscc, c.tcd), c.power)
        << c.ta << " " << c.th << " " << c.tcc << " " << c.tscc << " " << c.tcd;
  }
}

TEST(HeroDetailsRules, LinesAndFodder) {
  EXPECT_EQ(rules::WithGear(308, 0), "308");
  EXPECT_EQ(rules::WithGear(308, -4), "308");
  EXPECT_EQ(rules::WithGear(308, 61), "308 + (61)");
  EXPECT_EQ(rules::EmpowerLine(3, 120), "Level 3/10: +120");
  EXPECT_EQ(rules::FodderInfoText("GoldCharacter"), "You can use this 3 star character card to awaken epic characters.");
  CharacterCardInstance gold(Template("GoldCharacter", 4));
  CharacterCardInstance knight(Template("Knight"));
  EXPECT_FALSE(rules::HasFunctions(&gold));
  EXPECT_FALSE(rules::HasFunctions(nullptr));
  EXPECT_TRUE(rules::HasFunctions(&knight));
}

class SortTest : public ::testing::Test {
 protected:
  rules::HeroList heroes;
  void Add(const std::string& name, int level, int rarity) {
    auto c = std::make_shared<CharacterCardInstance>(Template(name, rarity));
    c->level = level;
    heroes.push_back(c);
  }
  // The keys in list order: ties may come in any order, so only the keys are compared.
  std::vector<std::string> Keys(const std::string& key) const {
    std::vector<std::string> out;
    for (auto& h : heroes)
      out.push_back(key == "level" ? std::to_string(h->level)
                                   : key == "rarity" ? std::to_string(h->rarity) : h->cardName);
    return out;
  }
  void SetUp() override {
    Add("bolt", 7, 3);
    Add("Zed", 12, 5);
    Add("Anna", 7, 4);
    Add("Zed", 3, 3);
    Add("\xC3\xA9mile", 12, 4);       // U+00E9
    Add("\xEF\xBC\xA1x", 1, 3);       // U+FF21, after a surrogate pair in UTF-16
    Add("\xF0\x9F\x98\x80x", 1, 3);   // U+1F600, a surrogate pair
  }
};

TEST_F(SortTest, EachKeyBothWays) {
  rules::SortHeroes(heroes, "level", false);
  EXPECT_EQ(Keys("level"), (std::vector<std::string>{"12", "12", "7", "7", "3", "1", "1"}));
  rules::SortHeroes(heroes, "level", true);
  EXPECT_EQ(Keys("level"), (std::vector<std::string>{"1", "1", "3", "7", "7", "12", "12"}));
  rules::SortHeroes(heroes, "rarity", false);
  EXPECT_EQ(Keys("rarity"), (std::vector<std::string>{"5", "4", "4", "3", "3", "3", "3"}));
  rules::SortHeroes(heroes, "name", true);
  // Upper case before lower case; by UTF-16 code units a surrogate pair comes before U+FF21.
  EXPECT_EQ(Keys("name"), (std::vector<std::string>{"Anna", "Zed", "Zed", "bolt", "\xC3\xA9mile",
                                                    "\xF0\x9F\x98\x80x", "\xEF\xBC\xA1x"}));
  rules::SortHeroes(heroes, "name", false);
  EXPECT_EQ(Keys("name").front(), "\xEF\xBC\xA1x");
  EXPECT_EQ(Keys("name").back(), "Anna");
}

TEST_F(SortTest, AnUnknownKeyKeepsTheOrder) {
  const auto before = heroes;
  rules::SortHeroes(heroes, "power", true);
  rules::SortHeroes(heroes, "", false);
  EXPECT_EQ(heroes, before);
}

TEST(HeroesScreenRules, TabsFlipTheDirectionOnlyOnTheSameKey) {
  rules::SortChoice c{"level", false};
  c = rules::ClickTab(c, "name");
  EXPECT_EQ(c.key, "name");
  EXPECT_FALSE(c.ascending);  // the direction carries over
  c = rules::ClickTab(c, "name");
  EXPECT_TRUE(c.ascending);
  c = rules::ClickTab(c, "name");
  EXPECT_FALSE(c.ascending);
  EXPECT_EQ(rules::ActiveArrowKey("rarity"), "rarity");
  EXPECT_EQ(rules::ActiveArrowKey("power"), "level");
}

TEST(HeroesScreenRules, SlotLine) {
  EXPECT_EQ(rules::HeroSlotLine(49, 50), "Hero Slots: 49/50");
  EXPECT_EQ(rules::HeroSlotLine(50, 50), "Hero Slots: <color=#FF0000>50</color> /50");
  EXPECT_EQ(rules::HeroSlotLine(51, 50), "Hero Slots: <color=#FF0000>51</color> /50");
  EXPECT_EQ(rules::HeroSlotLine(0, 50), "Hero Slots: 0/50");
}

TEST(HeroAlbumRules, CompletionLines) {
  const std::vector<std::string> six{"A", "B", "C", "D", "E", "F"};
  StringSet acquired;
  EXPECT_EQ(rules::CompletionLine("Legendary ", six, acquired), "Legendary Hero Completion: 0/6 (0.00%)");
  acquired.insert("B");
  acquired.insert("E");
  acquired.insert("Other");
  EXPECT_EQ(rules::CompletionLine("Legendary ", six, acquired), "Legendary Hero Completion: 2/6 (33.33%)");
  for (auto& n : six) acquired.insert(n);
  EXPECT_EQ(rules::CompletionLine("Epic ", six, acquired), "Epic Hero Completion: 6/6 (100.00%)");
  EXPECT_EQ(rules::CompletionLine("Rare ", {"A", "B", "X"}, acquired), "Rare Hero Completion: 2/3 (66.67%)");
}

TEST(HeroAlbumRules, StarRowsGoByTheRowsStars) {
  EXPECT_EQ(rules::AlbumStarCounts(3), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(rules::AlbumStarCounts(5), (std::vector<int>{5}));
  EXPECT_TRUE(rules::AlbumStarCounts(6).empty());

  auto t = Template("Knight", 4, 4);
  t->attackStarting = 100;
  t->scalingAttack4starlvl100 = 250;
  // 100 + 250 x 45 / 100 = 212 (truncated); an owned 4-star copy of a 4-star template would use the 3-star column.
  EXPECT_EQ(rules::AlbumStarStats(*t, 4).attack, 212);
  EXPECT_EQ(rules::AlbumStarStats(*t, 3).attack, 100 + 250 * 45 / 100);
  EXPECT_EQ(rules::AlbumStarStats(*t, 5).health, 900 + 5500 * 45 / 100);
  EXPECT_EQ(rules::AlbumStarStats(*t, 6).attack, 100 + 650 * 45 / 100);
  EXPECT_EQ(rules::AlbumAttackHeader(), "Attack (lvl 45)");
  EXPECT_EQ(rules::AlbumHealthHeader(), "Health (lvl 45)");
}

TEST(TemplateInfoRules, RarityWords) {
  EXPECT_EQ(rules::RarityWord(3).value_or(""), "Rare");
  EXPECT_EQ(rules::RarityWord(4).value_or(""), "<color=#ff00ff>Epic</color>");
  EXPECT_EQ(rules::RarityWord(5).value_or(""), "<color=#ffcb21>Legendary</color>");
  EXPECT_FALSE(rules::RarityWord(6));
}

}  // namespace
