// The guided party screen headless: the full tutorial party, picks only in the hand's order, the popup's rebuild,
// and Ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/tutorial/tutorial_formation.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "core/player_data.h"
#include "core/player_fixture.h"
#include "core/save_system.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/pieces/character_icon/character_icon_script.h"
#include "tutorial_hands.h"
#include "tutorial_log_capture.h"

namespace {

namespace paths = tutorial_paths;

// Drives the party screen through engine clicks on a world that holds only two scenes: the real
// formation screen and an empty lobby for Ready to land on. Tests first fill the player's heroes
// or party, then call Open, which builds the screen from that data, and then click by path and
// read back both the screen and the player. The world is reset before and after each test, so no
// scene carries over.
class TutorialFormationTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::World::Get().RegisterScene(tutorial::kFormation, [] { tutorial_scenes::Build(tutorial::kFormation); });
    engine::World::Get().RegisterScene(tutorial::kLobby2, [] {});
    p().playerName = "Ada";
  }
  void TearDown() override { engine::World::Reset(); }

  // The order of the names matters: tests pair CharacterCards[n] with Card(n), so "Varnok" as the
  // third name is index 2. A name that does not load ends this helper at once, leaving the later
  // heroes out while the calling test runs on.
  void Own(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      auto t = engine::Resources::Load<CardCharacter>(std::string("CardCharacters/") + name);
      ASSERT_NE(t, nullptr) << name;
      p().CharacterCards.push_back(std::make_shared<CharacterCardInstance>(t));
    }
  }
  void Open() {
    ASSERT_TRUE(d.Load(tutorial::kFormation));
    d.Settle();
  }
  void Click(const std::string& path) {
    const engine::Outcome clicked = d.Click(path);
    ASSERT_TRUE(clicked) << path << ": " << clicked.error;
    d.Settle();
  }
  static std::string Card(int n) { return std::string(paths::kHeroGrid) + "/HeroCard" + std::to_string(n); }
  static std::string Hand(int n) { return Card(n) + "/TutorialHand"; }
  static std::string Slot(const char* name) { return std::string(paths::kFormationParty) + "/" + name; }
  // Counts direct children whose name starts with the prefix, since rfind from position 0 can
  // match only there; HeroCard0 to HeroCard4 give 5 for "HeroCard".
  int Slots(const char* prefix) const {
    int n = 0;
    for (const auto& child : d.Find(paths::kFormationParty)->children())
      n += child->name().rfind(prefix, 0) == 0;
    return n;
  }
  std::string Scene() const { return engine::World::Get().activeSceneName(); }

  engine::Driver d;
};

TEST_F(TutorialFormationTest, TheFullTutorialPartyGoesOnWithReady) {
  p().SetUpNewAccount();
  // Capturing starts once the account is set up, because the check after Ready accepts exactly one
  // new line.
  tutorial_testing::ActionLogCapture log(p());
  Open();
  EXPECT_EQ(Slots("HeroCard"), 5);
  EXPECT_EQ(Slots("Empty"), 0);
  EXPECT_FALSE(d.IsVisible(paths::kHeroPopup));
  EXPECT_TRUE(d.IsInteractable(paths::kReady));
  EXPECT_TRUE(d.IsVisible(paths::kReadyHand));
  // With the hero popup closed a party card's click raises nothing.
  int raised = 0;
  // The icon exists only once Open has built the scene, so the listener cannot be added earlier.
  d.Find(Slot("HeroCard0"))->GetComponent<CharacterIconScript>()->CharacterCardClicked.AddListener(
      [&raised](CharacterIconScript*) { ++raised; });
  Click(Slot("HeroCard0"));
  EXPECT_EQ(raised, 0);
  Click(paths::kReady);
  EXPECT_EQ(Scene(), tutorial::kLobby2);
  EXPECT_EQ(log.NewLines(), std::vector<std::string>{"tutorialLevel = 2"});
  EXPECT_EQ(p().tutorialLevel, 2);
  // Reading the save back shows that Ready stored the level and did not just change it in memory.
  const auto saved = SaveSystem::LoadPlayer().data;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->tutorialLevel, 2);
}

TEST_F(TutorialFormationTest, PicksFollowTheHandAndReadyWaitsForTwoHeroes) {
  Own({"Brask", "Wendel", "Varnok"});
  Open();
  EXPECT_EQ(Slots("Empty"), 5);
  EXPECT_FALSE(d.IsInteractable(paths::kReady));
  EXPECT_FALSE(d.IsVisible(paths::kReadyHand));
  Click(Slot("Empty"));
  ASSERT_TRUE(d.IsVisible(paths::kHeroPopup));
  EXPECT_TRUE(d.IsVisible(Hand(0)));
  EXPECT_FALSE(d.IsVisible(Hand(1)));
  Click(Card(0));
  ASSERT_EQ(p().PartyCards.size(), 1u);
  // Party and collection hold the same instance, which is why the party flag can be read through
  // CharacterCards.
  EXPECT_EQ(p().PartyCards[0], p().CharacterCards[0]);
  EXPECT_TRUE(p().CharacterCards[0]->isInStoryParty);
  EXPECT_EQ(Slots("Empty"), 4);
  EXPECT_TRUE(d.IsVisible(Hand(1)));
  // Out of order: nothing is added and the hand stays where it was.
  Click(Card(2));
  EXPECT_EQ(p().PartyCards.size(), 1u);
  EXPECT_TRUE(d.IsVisible(Hand(1)));
  EXPECT_FALSE(d.IsInteractable(paths::kHeroConfirm));
  Click(Card(1));
  EXPECT_EQ(p().PartyCards.size(), 2u);
  EXPECT_TRUE(d.IsInteractable(paths::kHeroConfirm));
  EXPECT_TRUE(d.IsVisible(paths::kHeroConfirmHand));
  // The hands as the lesson shows them: a card's hand lies on a card still to pick.
  for (const std::string& fault : tutorial_testing::CoveringHands(true)) ADD_FAILURE() << fault;
  Click(paths::kHeroConfirm);
  EXPECT_FALSE(d.IsVisible(paths::kHeroPopup));
  // With exactly two heroes an empty slot does not open the popup.
  Click(Slot("Empty"));
  EXPECT_FALSE(d.IsVisible(paths::kHeroPopup));
  EXPECT_TRUE(d.IsInteractable(paths::kReady));
}

// Four heroes are needed here: the click on card 2 lights the hand of card 3, and with only three
// heroes there is no such card. The lit card 3 is then accepted although card 0 was never picked,
// so it becomes the party's first hero.
TEST_F(TutorialFormationTest, AnOutOfOrderClickMovesTheHandOnEvenWhenThatLightsASecondOne) {
  Own({"Brask", "Wendel", "Varnok", "Quorl"});
  Open();
  Click(Slot("Empty"));
  Click(Card(2));
  EXPECT_TRUE(p().PartyCards.empty());
  EXPECT_TRUE(d.IsVisible(Hand(0)));
  EXPECT_TRUE(d.IsVisible(Hand(3)));
  Click(Card(3));
  ASSERT_EQ(p().PartyCards.size(), 1u);
  EXPECT_EQ(p().PartyCards[0], p().CharacterCards[3]);
}

TEST_F(TutorialFormationTest, ReopeningRebuildsTheGridAndPicksGoOn) {
  Own({"Brask", "Wendel", "Varnok"});
  Open();
  Click(Slot("Empty"));
  Click(Card(0));
  // One pick leaves Confirm disabled, so Cancel is the way out; it keeps the hero already picked.
  Click(paths::kHeroCancel);
  Click(Slot("Empty"));
  // The picked hero is marked and has no hand; the hand starts on the first hero not in the party.
  EXPECT_FALSE(d.Exists(Hand(0)));
  EXPECT_TRUE(d.IsVisible(Hand(1)));
  // A hero already in the party is neither added twice nor taken out, so the size stays 1.
  Click(Card(0));
  EXPECT_EQ(p().PartyCards.size(), 1u);
  Click(Card(1));
  EXPECT_EQ(p().PartyCards.size(), 2u);
  EXPECT_EQ(p().PartyCards[1], p().CharacterCards[1]);
}

TEST_F(TutorialFormationTest, AFullPartyIgnoresEveryPick) {
  Own({"Brask", "Wendel", "Varnok", "Quorl", "Fenko", "Vellamy"});
  for (int i = 0; i < 5; ++i) {
    // The list and the flag are set together, as a pick on the screen leaves them, and before Open
    // so that the screen starts with a full party.
    p().PartyCards.push_back(p().CharacterCards[static_cast<std::size_t>(i)]);
    p().CharacterCards[static_cast<std::size_t>(i)]->isInStoryParty = true;
  }
  Open();
  EXPECT_EQ(Slots("Empty"), 0);
  auto* screen = Tutorial1PartySelectScript::Instance.get();
  ASSERT_NE(screen, nullptr);
  // A full party leaves no empty slot to click, so the popup is opened by a direct call.
  screen->OpenCharactersPopup();
  d.Settle();
  // Index 5 is the one hero outside the party, so it is the full party that refuses the pick and
  // not a repeated hero.
  Click(Card(5));
  EXPECT_EQ(p().PartyCards.size(), 5u);
}

}  // namespace
