// The story party's changes as one table (start party, operation, party after), each checked for order, at
// most five members, no member twice, flags equal to membership and one save when it changed; the member-click
// cases, the sort keys with ties and the sort tabs.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/player_fixture.h"
#include "core/save_system.h"
#include "hero_fixtures.h"
#include "heroes/formation/party_rules.h"

namespace rules = party_rules;

namespace {

// Gives the player seven heroes named A to G, so that a party can be written and compared as a
// string such as "ABC", one letter per slot.
class PartyRulesTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    for (char c : std::string("ABCDEFG")) {
      auto hero = std::make_shared<CharacterCardInstance>(hero_fixtures::Template(std::string(1, c)));
      hero->cardName = std::string(1, c);
      p().CharacterCards.push_back(hero);
    }
  }
  // Finds a hero by position, not by name: 'C' is index 2. This holds only while CharacterCards
  // keeps the order of SetUp, so it must not be used after a sort, nor with a letter beyond G.
  std::shared_ptr<CharacterCardInstance> H(char c) { return p().CharacterCards[static_cast<std::size_t>(c - 'A')]; }
  // Membership is held twice, in PartyCards and in each hero's flag, so both are set here, after
  // clearing the flags of the whole roster. It writes the fields directly and not through the
  // rules, so the start party itself causes no save.
  void SetParty(const std::string& letters) {
    p().PartyCards.clear();
    for (auto& hero : p().CharacterCards) hero->isInStoryParty = false;
    for (char c : letters) {
      p().PartyCards.push_back(H(c));
      H(c)->isInStoryParty = true;
    }
  }
  std::string Party() {
    std::string s;
    for (const auto& hero : p().PartyCards) s += hero->cardName;
    return s;
  }
};

TEST_F(PartyRulesTest, EveryChangeKeepsThePartySoundAndSavesOnce) {
  using Pick = std::function<std::shared_ptr<CharacterCardInstance>(char)>;
  using Op = std::function<bool(PlayerScript&, const Pick&)>;
  // The expected return value is not listed, as it follows from the two strings: an operation
  // reports a change exactly when they differ.
  struct Case {
    const char* what;
    std::string start;
    // The table's lambdas capture nothing, so they reach the fixture's heroes through the Pick
    // they are handed when the case runs.
    Op op;
    std::string after;
  };
  const Case cases[] = {
      {"add to three", "ABC", [](PlayerScript& pl, const Pick& H) { return rules::AddToParty(pl, H('E')); }, "ABCE"},
      {"add to none", "", [](PlayerScript& pl, const Pick& H) { return rules::AddToParty(pl, H('E')); }, "E"},
      {"add to five", "ABCDE", [](PlayerScript& pl, const Pick& H) { return rules::AddToParty(pl, H('F')); }, "ABCDE"},
      {"add a member again", "ABC", [](PlayerScript& pl, const Pick& H) { return rules::AddToParty(pl, H('B')); }, "ABC"},
      {"replace keeps the slot", "ABCDE",
       [](PlayerScript& pl, const Pick& H) { return rules::ReplaceInParty(pl, H('B').get(), H('G')); }, "AGCDE"},
      {"replace with a member", "ABC",
       [](PlayerScript& pl, const Pick& H) { return rules::ReplaceInParty(pl, H('A').get(), H('C')); }, "ABC"},
      {"replace one no longer there", "ABC",
       [](PlayerScript& pl, const Pick& H) { return rules::ReplaceInParty(pl, H('F').get(), H('G')); }, "ABC"},
      {"swap", "ABCD", [](PlayerScript& pl, const Pick& H) { return rules::SwapInParty(pl, H('A').get(), H('D').get()); },
       "DBCA"},
      {"swap with one not there", "ABCD",
       [](PlayerScript& pl, const Pick& H) { return rules::SwapInParty(pl, H('A').get(), H('F').get()); }, "ABCD"},
      {"remove the second of four", "ABCD",
       [](PlayerScript& pl, const Pick& H) { return rules::RemoveFromParty(pl, H('B').get()); }, "ACD"},
      {"remove the last member", "A", [](PlayerScript& pl, const Pick& H) { return rules::RemoveFromParty(pl, H('A').get()); },
       ""},
      {"remove one not there", "AB",
       [](PlayerScript& pl, const Pick& H) { return rules::RemoveFromParty(pl, H('C').get()); }, "AB"},
      {"toggle a member off", "ABCDE",
       [](PlayerScript& pl, const Pick& H) { return rules::TogglePartyMembership(pl, H('C')); }, "ABDE"},
      {"toggle into a full party", "ABCDE",
       [](PlayerScript& pl, const Pick& H) { return rules::TogglePartyMembership(pl, H('F')); }, "ABCDE"},
      {"toggle on", "AB", [](PlayerScript& pl, const Pick& H) { return rules::TogglePartyMembership(pl, H('F')); }, "ABF"},
      {"toggle a stale flag: appended once", "AB",
       [](PlayerScript& pl, const Pick& H) {
         // The flag says member while the list does not. The toggle must go by the list and append
         // F; going by the flag it would try to remove a hero who is not there.
         H('F')->isInStoryParty = true;
         return rules::TogglePartyMembership(pl, H('F'));
       },
       "ABF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParty(c.start);
    // Clears the save of the case before, so that a file found afterwards can only come from this
    // operation.
    SaveSystem::DeleteSave();
    const bool changed = c.op(p(), [this](char h) { return H(h); });
    EXPECT_EQ(Party(), c.after);
    EXPECT_EQ(changed, c.after != c.start);
    EXPECT_LE(p().PartyCards.size(), rules::kPartySize);
    // A hero listed twice would enter this set once and make it smaller than the party.
    const std::set<CharacterCardInstance*> distinct = [&] {
      std::set<CharacterCardInstance*> s;
      for (const auto& h : p().PartyCards) s.insert(h.get());
      return s;
    }();
    EXPECT_EQ(distinct.size(), p().PartyCards.size());
    // Goes through all seven heroes and not just the members, so a flag left on a removed or
    // replaced hero is caught too.
    for (const auto& hero : p().CharacterCards)
      EXPECT_EQ(hero->isInStoryParty, rules::InParty(p(), hero.get())) << hero->cardName;
    // A refused operation, such as adding F to a full party, must not write a save.
    EXPECT_EQ(SaveSystem::SaveFileExists(), changed);
    // A second save would turn the first into the previous one, so finding none rules out a double
    // save.
    EXPECT_FALSE(SaveSystem::LoadPreviousSave()) << "saved at most once";
  }
  // Five members, one out and another in: the newcomer takes slot five.
  SetParty("ABCDE");
  // Taking B out closes the gap to ACDE and G then joins at the end. ReplaceInParty would instead
  // put G into B's slot, giving AGCDE.
  rules::TogglePartyMembership(p(), H('B'));
  rules::TogglePartyMembership(p(), H('G'));
  EXPECT_EQ(Party(), "ACDEG");
}

// The arguments are whether a replacement is under way, the member selected so far and the member
// clicked. Only the pointers are compared, so two plain ints can stand for heroes.
TEST(PartyMemberClick, FirstMatchingCase) {
  int a = 0, b = 0;
  using C = rules::MemberClick;
  // A replacement comes before the other cases, whether or not a member is selected.
  EXPECT_EQ(rules::ClassifyMemberClick(true, &a, &b), C::Replace);
  EXPECT_EQ(rules::ClassifyMemberClick(true, nullptr, &b), C::Replace);
  EXPECT_EQ(rules::ClassifyMemberClick(false, &a, &b), C::Swap);
  EXPECT_EQ(rules::ClassifyMemberClick(false, &a, &a), C::Deselect);
  EXPECT_EQ(rules::ClassifyMemberClick(false, nullptr, &a), C::Select);
}

// Levels and rarities contain ties, and only the sorted keys are compared, so the order among
// equal heroes is left open.
TEST_F(PartyRulesTest, SortKeysWithTiesAndTheTabs) {
  const int levels[] = {5, 9, 5, 1, 9, 3, 7};
  const int rarities[] = {3, 5, 4, 3, 5, 4, 3};
  for (std::size_t i = 0; i < 7; ++i) {
    p().CharacterCards[i]->level = levels[i];
    p().CharacterCards[i]->rarity = rarities[i];
  }
  auto keys = [&](auto field) {
    std::vector<int> v;
    for (const auto& h : p().CharacterCards) v.push_back(field(*h));
    return v;
  };
  auto level = [](const CharacterCardInstance& h) { return h.level; };
  auto rarity = [](const CharacterCardInstance& h) { return h.rarity; };
  rules::SortHeroes(p().CharacterCards, "level", true);
  EXPECT_EQ(keys(level), (std::vector<int>{1, 3, 5, 5, 7, 9, 9}));
  rules::SortHeroes(p().CharacterCards, "rarity", false);
  EXPECT_EQ(keys(rarity), (std::vector<int>{5, 5, 4, 4, 3, 3, 3}));
  rules::SortHeroes(p().CharacterCards, "name", false);
  std::string names;
  for (const auto& h : p().CharacterCards) names += h->cardName;
  EXPECT_EQ(names, "GFEDCBA");
  // The names still run from G to A, which shows that the ascending flag has no effect without a
  // known key.
  rules::SortHeroes(p().CharacterCards, "stars", true);  // no such key: left as it is
  names.clear();
  for (const auto& h : p().CharacterCards) names += h->cardName;
  EXPECT_EQ(names, "GFEDCBA");

  // Another tab keeps the direction; the same tab flips it and the flip is kept for the save.
  p().heroSortAscending = false;
  // The first click changes the key and keeps descending order. The second names the current key,
  // so the direction turns to ascending and is stored in the player too.
  rules::SortChoice choice{"level", false};
  choice = rules::SortTabClicked(p(), choice, "name");
  EXPECT_EQ(choice.key, "name");
  EXPECT_FALSE(choice.ascending);
  EXPECT_EQ(p().heroSorting, "name");
  choice = rules::SortTabClicked(p(), choice, "name");
  EXPECT_TRUE(choice.ascending);
  EXPECT_TRUE(p().heroSortAscending);
  // A tab click only updates the player's fields; it writes no save of its own.
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}

// The match is exact and case-sensitive: "Silvercharacter" is not fodder. The hero has no
// template, so the answer rests on cardName alone.
TEST(PartyFodder, OnlyTheThreeMaterialHeroes) {
  for (const char* name : {"SilverCharacter", "GoldCharacter", "RainbowCharacter", "Silvercharacter", "Vellamy"}) {
    CharacterCardInstance hero(nullptr);
    hero.cardName = name;
    const bool fodder = std::string(name) == "SilverCharacter" || std::string(name) == "GoldCharacter" ||
                        std::string(name) == "RainbowCharacter";
    EXPECT_EQ(rules::IsFodder(hero), fodder) << name;
  }
}

}  // namespace
