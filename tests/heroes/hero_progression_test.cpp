// The progression rules without a scene: enhance material and preview, awaken material and its explanations,
// the unleash and empower offers and their spends, each against a real player state saving to a fresh folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "core/player_fixture.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_fixtures.h"
#include "heroes/hero_progression.h"
#include "heroes/inventory_item_instance.h"

namespace hp = hero_progression;
using hero_fixtures::Template;

namespace {

// Builds heroes from made-up templates, so no scene or resource files are needed. The rules are
// called directly with the player state, and whether a save file exists tells a spend that went
// through from one that was refused.
class ProgressionTest : public player_testing::PlayerFixture {
 protected:
  std::shared_ptr<CharacterCardInstance> Own(const std::string& name, int rarity = 3, int stars = 3,
                                             int level = 1) {
    auto t = Template(name, rarity, stars);
    auto c = std::make_shared<CharacterCardInstance>(t);
    c->locked = false;
    // The chart holds total XP, and entry level - 1 is where a level begins. Level 2 needs entry
    // 1, which is 10; level 44 needs entry 43, which is 11700. Level 1 needs no XP at all.
    if (level > 1) c->AddXP(p().CardXPChart[static_cast<std::size_t>(level - 1)]);
    p().CharacterCards.push_back(c);
    return c;
  }
  // Turns picks into names in their given order. Copies of a hero share one name, so up to two
  // instances can be passed in to appear as A and B and be told apart.
  static std::vector<std::string> Names(const hp::HeroPicks& picks, const CharacterCardInstance* a = nullptr,
                                        const CharacterCardInstance* b = nullptr) {
    std::vector<std::string> out;
    for (auto* c : picks) out.push_back(c == a ? "A" : c == b ? "B" : c->cardName);
    return out;
  }
  bool Saved() const { return SaveSystem::SaveFileExists(); }
};

// ---- enhance ----

TEST_F(ProgressionTest, EnhanceOffersEveryUnlockedHeroOutsideThePartyInRosterOrder) {
  auto hero = Own("Hero");
  // The locked hero and the party member are each left out for one reason only, so either rule
  // failing would show up in the list.
  auto locked = Own("Locked");
  locked->locked = true;
  auto party = Own("Party");
  party->isInStoryParty = true;
  Own("SilverCharacter");
  auto epic = Own("Epic", 4);
  // Wearing an item doesn't keep a hero out of the list.
  epic->equipedWeapon = hero_fixtures::Gear(ItemType::Weapon, {});
  Own("Hero");  // a copy is material too
  // The single "Hero" in the result is the copy, last because it was added last; the hero being
  // enhanced is excluded by instance.
  EXPECT_EQ(Names(hp::EnhanceMaterials(p(), hero.get())),
            (std::vector<std::string>{"SilverCharacter", "Epic", "Hero"}));
}

TEST_F(ProgressionTest, EnhancePreviewFollowsTheChart) {
  struct Case {
    int level;
    std::vector<std::pair<int, std::string>> picks;  // rarity, name
    int fakeLevel;
    std::string bar;
  };
  const std::vector<Case> cases = {
      {1, {}, 1, "0/10"},
      {1, {{3, "Rare"}}, 5, "10/20"},  // 50 XP: entry 4 is 40, entry 5 is 60
      {1, {{2, "Common"}}, 2, "5/10"},
      {1, {{1, "SilverCharacter"}}, 7, "10/40"},  // 100 XP whatever the rarity
      {1, {{3, "RainbowCharacter"}}, 13, "20/100"},
      // 11700 + 6 x 200 stays below 13000; a seventh pick reaches 45 and a full bar.
      {44, {{5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}}, 44,
       "1200/1300"},
      {44,
       {{5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}, {5, "Legend"}},
       45,
       "1300/1300"},
  };
  for (const auto& c : cases) {
    // Each case starts exactly at the beginning of its level, so the bar shows only what the picks
    // add.
    auto hero = Own("Hero", 3, 3, c.level);
    // The picks are raw pointers, so this list has to own the heroes until the preview has been
    // read.
    std::vector<std::shared_ptr<CharacterCardInstance>> keep;
    hp::HeroPicks picks;
    for (auto& [rarity, name] : c.picks) {
      keep.push_back(std::make_shared<CharacterCardInstance>(Template(name, rarity)));
      picks.push_back(keep.back().get());
    }
    const auto preview = hp::PreviewEnhance(*hero, picks, p().CardXPChart);
    EXPECT_EQ(preview.fakeLevel, c.fakeLevel) << c.level << " with " << picks.size();
    EXPECT_EQ(preview.XPText(), c.bar) << c.level << " with " << picks.size();
    // Picks are accepted up to a previewed level of 44. Six legendary heroes give 12900 XP, still
    // level 44, so a seventh may be added. That makes 13100, past the 13000 for level 45, and the
    // next pick is refused.
    EXPECT_EQ(hp::EnhanceAcceptsPick(preview), c.fakeLevel <= 44);
  }
}

TEST_F(ProgressionTest, OnlyEpicAndLegendaryPicksAskFirst) {
  for (int rarity : {1, 2, 3, 4, 5}) {
    // The warning looks at the rarity of the pick: 1 to 3 pass without a question, 4 and 5 ask.
    CharacterCardInstance pick(Template("Pick", rarity));
    EXPECT_EQ(hp::EnhanceNeedsWarning({&pick}), rarity >= 4) << rarity;
  }
}

TEST_F(ProgressionTest, EnhanceConsumesThePicksLeavesTheirItemsAndSaves) {
  auto hero = Own("Hero");
  auto fodder = Own("Rare");
  auto boots = hero_fixtures::Gear(ItemType::Boots, {});
  boots->itemName = "Gear";
  // The item's flag and the hero's slot are set by hand, so both sides agree that the boots are
  // worn, and the boots also lie in the inventory as owned items do.
  boots->EquipItem();
  fodder->equipedBoots = boots;
  p().InventoryItems.push_back(boots);
  // Taken before the call, since enhancing changes the attack. The change record keeps the old
  // value with its label and the new one without.
  const std::string oldAttack = "ATK " + std::to_string(hero->Attack());

  const auto out = hp::Enhance(p(), *hero, {fodder.get()});
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(hero->level, 5);
  // nextLevelXP is the total at which the next level begins, so it reads 60 here and not the 20
  // the level takes.
  EXPECT_EQ(hero->nextLevelXP, 60);
  ASSERT_EQ(p().CharacterCards.size(), 1u);
  // The hero is gone but the boots remain in the inventory and are free to be worn by another
  // hero.
  EXPECT_EQ(p().InventoryItems.size(), 1u);
  EXPECT_FALSE(boots->equiped);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(out.change.oldLevel, "Level 1");
  EXPECT_EQ(out.change.newLevel, "5");
  EXPECT_EQ(out.change.oldAttack, oldAttack);
  EXPECT_EQ(out.change.newAttack, std::to_string(hero->Attack()));
  EXPECT_EQ(out.change.oldHealth.rfind("HP ", 0), 0u);
}

TEST_F(ProgressionTest, EnhanceRefusesNoPickAndTheHeroItself) {
  auto hero = Own("Hero");
  EXPECT_EQ(hp::Enhance(p(), *hero, {}).refusal, hp::Refusal::NothingPicked);
  auto other = Own("Other");
  // One bad pick refuses the whole call. The valid one beside it isn't consumed, as the roster
  // size below shows.
  EXPECT_EQ(hp::Enhance(p(), *hero, {other.get(), hero.get()}).refusal, hp::Refusal::SameInstance);
  EXPECT_EQ(p().CharacterCards.size(), 2u);
  EXPECT_EQ(hero->level, 1);
  EXPECT_FALSE(Saved());
}

// ---- awaken ----

TEST_F(ProgressionTest, AwakenMaterialsByStarsRarityAndDarkLight) {
  struct Case {
    int rarity;
    int stars;
    std::string name;
    std::vector<std::string> offered;
  };
  // A three-star hero is offered A and a four-star hero B, as the copy's stars have to match.
  // Fodder joins only at three stars, and which one depends on the hero's rarity.
  const std::vector<Case> cases = {
      // A copy in the party and a 4-star copy are not offered; the silver one is, even locked and in the party.
      {3, 3, "Knight", {"A", "SilverCharacter"}},
      {4, 3, "Knight", {"A", "GoldCharacter"}},
      {5, 3, "Knight", {"A", "RainbowCharacter"}},
      {5, 3, "Vellamy", {"A"}},  // a dark-light legendary takes no rainbow hero
      {3, 4, "Knight", {"B"}},
      {3, 5, "Knight", {}},
  };
  for (const auto& c : cases) {
    // The roster is emptied for each case, or copies of an earlier "Knight" would be offered too.
    p().CharacterCards.clear();
    auto hero = Own(c.name, c.rarity, c.stars);
    auto a = Own(c.name, c.rarity, 3);
    auto inParty = Own(c.name, c.rarity, 3);
    inParty->isInStoryParty = true;
    auto b = Own(c.name, c.rarity, 4);
    // This copy has the hero's own star count, so its lock is the only thing that keeps it out.
    auto lockedCopy = Own(c.name, c.rarity, c.stars);
    lockedCopy->locked = true;
    // All three fodder heroes are present in every case with the same rarity and stars, so only
    // their name can decide which is offered.
    for (const char* fodder : {"SilverCharacter", "GoldCharacter", "RainbowCharacter"}) {
      auto f = Own(fodder, 3, 3);
      f->locked = true;
      f->isInStoryParty = true;
    }
    EXPECT_EQ(Names(hp::AwakenMaterials(p(), hero.get()), a.get(), b.get()), c.offered)
        << c.rarity << " " << c.stars << " " << c.name;
  }
}

TEST_F(ProgressionTest, AwakenExplainsWhyNothingIsUsable) {
  const std::string tail =
      " Also make sure the character you want to use as material isn't locked and isn't in your current party.";
  struct Case {
    int rarity;
    int stars;
    std::string name;
    std::string start;  // the text up to its common ending, or "" for none
  };
  // The texts follow the material rules: fodder is named only at three stars, and a dark-light
  // legendary hero is never told about a rainbow one. Common heroes and five-star heroes have no
  // text.
  const std::vector<Case> cases = {
      {3, 3, "Knight",
       "No usable characters. To awaken a 3* rare hero you need a same star copy of him or a \"Silver Character\"."},
      {3, 4, "Knight", "No usable characters. To awaken a 4* rare hero you need a same star copy of him."},
      {4, 3, "Knight",
       "No usable characters. To awaken a 3* epic hero you need a same star copy of him or a \"Gold Character\"."},
      {4, 4, "Knight", "No usable characters. To awaken a 4* epic hero you need a same star copy of him."},
      {5, 3, "Varnok",
       "No usable characters. To awaken a 3* legendary hero you need a same star copy of him or a \"Rainbow "
       "Character\"."},
      {5, 4, "Varnok", "No usable characters. To awaken a 4* legendary hero you need a same star copy of him."},
      {5, 3, "Vellamy",
       "No usable characters. To awaken a 3* legendary DarkLight hero you need a same star copy of him."},
      {5, 4, "Saber of Light",
       "No usable characters. To awaken a 4* legendary DarkLight hero you need a same star copy of him."},
      {2, 3, "Knight", ""},
      {3, 5, "Knight", ""},
  };
  for (const auto& c : cases) {
    const auto text = hp::AwakenNoUsableText(c.rarity, c.stars, c.name);
    if (c.start.empty()) {
      EXPECT_FALSE(text) << c.rarity << " " << c.stars;
    } else {
      // An absent text is compared as an empty one, so the case fails with a readable message.
      EXPECT_EQ(text.value_or(""), c.start + tail);
    }
  }
}

TEST_F(ProgressionTest, AwakenRefusalsConsumeNothing) {
  auto hero = Own("Knight", 3, 4);
  auto three = Own("Knight", 3, 3);
  auto silver = Own("SilverCharacter", 3, 3);
  auto other = Own("Knight", 3, 4);
  // Exactly one pick is needed. None and two are both refused, even when the first of the two
  // would match.
  EXPECT_EQ(hp::Awaken(p(), *hero, {}).refusal, hp::Refusal::WrongCount);
  EXPECT_EQ(hp::Awaken(p(), *hero, {other.get(), three.get()}).refusal, hp::Refusal::WrongCount);
  EXPECT_EQ(hp::Awaken(p(), *hero, {three.get()}).refusal, hp::Refusal::StarsDontMatch);
  EXPECT_EQ(hp::Awaken(p(), *hero, {silver.get()}).refusal, hp::Refusal::StarsDontMatch);  // only at 3 stars
  // The hero matches its own stars, so only a comparison of instances can refuse it.
  EXPECT_EQ(hp::Awaken(p(), *hero, {hero.get()}).refusal, hp::Refusal::SameInstance);
  auto top = Own("Knight", 3, 5);
  // The hero's maximum is what counts here: the pick is a usable four-star copy.
  EXPECT_EQ(hp::Awaken(p(), *top, {other.get()}).refusal, hp::Refusal::AtMaximumStars);
  // No refusal above may have consumed a hero: all five are still owned, the stars are unchanged
  // and nothing was saved.
  EXPECT_EQ(p().CharacterCards.size(), 5u);
  EXPECT_EQ(hero->stars, 4);
  EXPECT_FALSE(Saved());
}

TEST_F(ProgressionTest, AwakenWithASilverHeroOrACopyRaisesAStarAndSaves) {
  auto hero = Own("Knight", 3, 3);
  auto silver = Own("SilverCharacter", 3, 3);
  silver->locked = true;  // offered and taken whatever its lock
  // The old attack has to be read before the call, because the new star changes it.
  const int oldAttack = hero->Attack();
  auto out = hp::Awaken(p(), *hero, {silver.get()});
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(hero->stars, 4);
  EXPECT_EQ(out.change.oldStars, 3);
  EXPECT_EQ(out.change.newStars, 4);
  EXPECT_EQ(out.change.oldAttack, "ATK " + std::to_string(oldAttack));
  EXPECT_EQ(out.change.newAttack, std::to_string(hero->Attack()));
  EXPECT_EQ(p().CharacterCards.size(), 1u);
  EXPECT_TRUE(Saved());

  // The hero has four stars by now, so the second awakening needs a four-star copy and no longer
  // takes a silver hero.
  auto copy = Own("Knight", 3, 4);
  // The material list wouldn't offer a party member, but the call accepts one; it then has to
  // leave the party list as well as the roster.
  copy->isInStoryParty = true;
  p().PartyCards.push_back(copy);
  ASSERT_TRUE(hp::Awaken(p(), *hero, {copy.get()}).ok());
  EXPECT_EQ(hero->stars, 5);
  EXPECT_TRUE(p().PartyCards.empty());  // no ghost member stays behind
  EXPECT_TRUE(hp::AwakenMaterials(p(), hero.get()).empty());
}

TEST_F(ProgressionTest, APickAboveLevelOneAsksFirst) {
  auto one = Own("Knight");
  // Level 2 is the lowest level that asks, so the two heroes stand on either side of the limit.
  auto two = Own("Knight", 3, 3, 2);
  EXPECT_FALSE(hp::AwakenNeedsWarning({one.get()}));
  EXPECT_TRUE(hp::AwakenNeedsWarning({two.get()}));
  EXPECT_EQ(hp::AwakenCounter(0), "0/1");
  EXPECT_EQ(hp::AwakenCounter(1), "1/1");
}

// ---- unleash ----

TEST_F(ProgressionTest, UnleashOfferByStarsAndShards) {
  struct Case {
    int stars, unleashed, held;
    std::string firstTitle, title, required;
    bool ok;
  };
  const std::string key = "HeroStarShard - Knight";
  const std::string offer = "Use these hero star shards to unleash a star?";
  const std::string awakenMore = "You unleased all unlocked stars, awaken character to be able to unleash more.";
  const std::string maximum = "Congratulations you reached maximum unleashed stars for now.";
  const std::string shortage = "Not enough materials, get more in star shard dungeon and come back later!";
  // The price depends on the stars already unleashed: 5 for the first, 15 for the third, 20 for
  // the fourth and 40 for the fifth. The pair with 15 and 14 held shows that the exact price is
  // enough and one less is not.
  const std::vector<Case> cases = {
      {3, 0, 7, offer, "Unleash star0 -> 1", "5x " + key, true},
      {3, 2, 15, offer, "Unleash star2 -> 3", "15x " + key, true},
      {3, 2, 14, offer, shortage, "15x " + key, false},
      {4, 3, 20, offer, "Unleash star3 -> 4", "20x " + key, true},
      {5, 4, 40, offer, "Unleash star4 -> 5", "40x " + key, true},
      {3, 3, 999, awakenMore, "", "", false},
      {5, 5, 999, maximum, "", "", false},
      // A damaged count reads as all unleashed, never past the cost table.
      {5, 6, 999, maximum, "", "", false},
      {3, -1, 999, awakenMore, "", "", false},
  };
  for (const auto& c : cases) {
    CharacterCardInstance hero(Template("Knight", 3, 3));
    // Both counts are written straight into the record, which is how the impossible values -1 and
    // 6 get in.
    hero.stars = c.stars;
    hero.unleashedStars = c.unleashed;
    const auto o = hp::OfferUnleash(hero, c.held);
    EXPECT_EQ(o.firstTitle, c.firstTitle) << c.stars << "/" << c.unleashed;
    EXPECT_EQ(o.title, c.title) << c.stars << "/" << c.unleashed;
    EXPECT_EQ(o.requiredText, c.required);
    // The held amount appears only beside a price, even when plenty of shards are owned.
    EXPECT_EQ(o.heldText, c.required.empty() ? "" : "Currently held: " + std::to_string(c.held));
    EXPECT_EQ(o.showIcon, !c.required.empty());
    EXPECT_EQ(o.okEnabled, c.ok);
    // The mark in the details and the popup's button have to agree, so both answers are checked
    // against the same expected value.
    EXPECT_EQ(hp::UnleashAffordable(hero, c.held), c.ok);
  }
}

TEST_F(ProgressionTest, UnleashSpendsTheShardsAndSaves) {
  auto hero = Own("Knight");
  const int base = hero->attack;
  PlayerScript::AddConsumableItem("HeroStarShard - Knight", 7, "Knight");
  // The offer is a snapshot of the stock at this moment; the spend below has to cope with it being
  // out of date.
  auto offer = hp::OfferUnleash(*hero, PlayerScript::GetConsumableCount(hero->GetRequiredUnleashStarsMaterial()));
  ASSERT_TRUE(hp::Unleash(*hero, offer));
  EXPECT_EQ(hero->unleashedStars, 1);
  EXPECT_EQ(PlayerScript::GetConsumableCount("HeroStarShard - Knight"), 2);
  EXPECT_EQ(hero->Attack(), static_cast<int>(1.2f * static_cast<float>(base)));
  EXPECT_TRUE(Saved());
  // The same offer again is not affordable any more and changes nothing.
  EXPECT_FALSE(hp::Unleash(*hero, offer));
  EXPECT_EQ(hero->unleashedStars, 1);
}

TEST_F(ProgressionTest, UnleashWithTheStackGoneChangesNothing) {
  auto hero = Own("Knight");
  // The offer is made for 99 shards while the player owns none, so its button is enabled. The
  // spend has to check the real stack and not rely on the offer.
  hp::UnleashOffer offer = hp::OfferUnleash(*hero, 99);
  ASSERT_TRUE(offer.okEnabled);
  EXPECT_FALSE(hp::Unleash(*hero, offer));
  EXPECT_EQ(hero->unleashedStars, 0);
  EXPECT_FALSE(Saved());
}

// ---- empower ----

TEST_F(ProgressionTest, EmpowerOfferByLineLevelAndCrystals) {
  struct Case {
    std::string line;
    int level, held;
    std::string text, required;
    bool ok;
  };
  const std::string shortage = "Not enough materials, get more in magic mine and come back later!";
  // The crystal's key comes from the hero's rarity and element, and its price from the line's
  // current level: 1 at level 0, 6 at level 3 and 80 at level 9. At level 10 there is no price, so
  // no requirement text either.
  const std::vector<Case> cases = {
      {"HP", 3, 6, "Increase HP magical empower level 3 -> 4", "6x RareFireMagicCrystal", true},
      {"HP", 3, 5, shortage, "6x RareFireMagicCrystal", false},
      {"Attack", 0, 1, "Increase Attack magical empower level 0 -> 1", "1x RareFireMagicCrystal", true},
      {"Attack", 9, 80, "Increase Attack magical empower level 9 -> 10", "80x RareFireMagicCrystal", true},
      {"Attack", 10, 999, "Congratulations you reached maximum Attack magical empower level for now.", "", false},
  };
  for (const auto& c : cases) {
    CharacterCardInstance hero(Template("Knight", 3, 3, CharacterClass::Tank, ElementType::Fire));
    (c.line == "HP" ? hero.healthMagicEnhancementLevel : hero.attackMagicEnhancementLevel) = c.level;
    const auto o = hp::OfferEmpower(hero, c.line, c.held);
    EXPECT_EQ(o.text, c.text);
    EXPECT_EQ(o.requiredText, c.required);
    // An offer without a price means the maximum here, which is a different state from a shortage,
    // where the price stays visible.
    EXPECT_EQ(o.atMaximum, c.required.empty());
    EXPECT_EQ(o.okEnabled, c.ok);
  }
  // No crystal key (element None): holds none and sees the shortage.
  CharacterCardInstance plain(Template("Plain", 3, 3, CharacterClass::Mage, ElementType::None));
  EXPECT_EQ(hp::OfferEmpower(plain, "HP", 0).text, shortage);
}

TEST_F(ProgressionTest, EmpowerSpendsTheCrystalsRaisesTheLineAndSaves) {
  auto hero = Own("Knight");
  // Going from level 3 to 4 costs 6 crystals, so 10 leave 4.
  hero->healthMagicEnhancementLevel = 3;
  PlayerScript::AddConsumableItem("RareFireMagicCrystal", 10, "");
  const auto offer = hp::OfferEmpower(*hero, "HP", PlayerScript::GetConsumableCount("RareFireMagicCrystal"));
  ASSERT_TRUE(hp::Empower(*hero, "HP", offer));
  EXPECT_EQ(hero->healthMagicEnhancementLevel, 4);
  // The bonus is set from the table at the new level, not added to the old bonus.
  EXPECT_EQ(hero->healthMagicBonus, Constants::DmgMagicalEmpowerHPList[4]);
  EXPECT_EQ(PlayerScript::GetConsumableCount("RareFireMagicCrystal"), 4);
  EXPECT_TRUE(Saved());
  EXPECT_FALSE(hp::Empower(*hero, "HP", hp::OfferEmpower(*hero, "HP", 4)));  // 8 needed now
}

}  // namespace
