// The events screen headless: event buttons, the information panel, the stage rows opened by stars, the shared
// stage details, and the way back into an event after its battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/events/event_battle_menu_manager_script.h"
#include "battle/events/event_stage_rules.h"
#include "battle/events/events_scene.h"
#include "battle/modes/event_info_class.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "content/battle_info_data.h"
#include "content/event_stories.h"
#include "content/stage_info.h"
#include "core/content_tables.h"
#include "core/player_fixture.h"
#include "economy/shop_item_instance.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"

namespace {

namespace paths = events_paths;
namespace details = stage_select_paths;
using event_stages::StageRow;

// In the stars list, index n holds the stars of stage n, and the 1 at index 0 is what opens stage
// 1. A stage is open when the entry before it is above zero, and each row is the pair of stage and
// stars.
TEST(EventStageRules, StarsOpenStagesOneByOneHighestFirst) {
  struct Case {
    const char* what;
    std::vector<int> stars;
    std::vector<StageRow> rows;
  };
  // In the second case the 2 at index 3 opens stage 4, which has no stars yet. With all ten
  // starred, the last entry opens nothing, as there is no stage 11. Behind a gap, the 2 at index 3
  // still opens stage 4, but stage 3 stays closed because index 2 is zero. In the short list,
  // stage 2 is open and its missing entry reads as 0 stars.
  const Case cases[] = {
      {"a fresh event", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{1, 0}}},
      {"stage 3 won with 2 stars", {1, 3, 1, 2, 0, 0, 0, 0, 0, 0, 0}, {{4, 0}, {3, 2}, {2, 1}, {1, 3}}},
      {"all ten starred",
       {1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2},
       {{10, 2}, {9, 3}, {8, 3}, {7, 3}, {6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}}},
      // A damaged save: a gap closes what lies behind it, and a short list opens nothing past its end.
      {"a star behind a gap", {1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, {{4, 0}, {1, 0}}},
      {"a short list", {1, 1}, {{2, 0}, {1, 1}}},
      {"no list at all", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(event_stages::OpenStages(c.stars), c.rows) << c.what;
}

TEST(EventStageRules, TheFirstActiveEventOfANameIsTheOne) {
  auto first = std::make_shared<EventInfoClass>("Brask", "June 1, 2022", "June 15, 2022", Currency::EarthCoins,
                                                std::vector<std::string>{"Brask"}, false, 30);
  // The copy has equal contents but is another object, so comparing pointers shows that the
  // position in the list decides.
  auto second = std::make_shared<EventInfoClass>(*first);
  // The leading null entry must be passed over without being read.
  const std::vector<std::shared_ptr<EventInfoClass>> events = {nullptr, first, second};
  EXPECT_EQ(event_stages::FindActiveEvent(events, "Brask"), first);
  // Names are matched by exact case.
  EXPECT_EQ(event_stages::FindActiveEvent(events, "brask"), nullptr);
  // The battle carrier holds this word when no event is chosen, so it must find nothing.
  EXPECT_EQ(event_stages::FindActiveEvent(events, "none"), nullptr);
}

// Every good an event's information text or the deals page names must be one that event really gives: in its
// shop's stock or among its stages' rewards, and its coin the one the schedule pays.
class EventStoriesTest : public player_testing::PlayerFixture {
 protected:
  static bool Offers(const EventInfoClass& event, const event_stories::NamedGood& good) {
    // Both the item name and the secondary name have to match, since one item name alone may not
    // tell two goods apart.
    for (const auto& offer : event.EventShopItems)
      if (offer->itemName == good.key && offer->secondaryItemName == good.secondary) return true;
    return false;
  }
  // Walks the stages from 1 to the last, skips a stage without data, and stops at the first reward
  // row of that name.
  static bool StagesPay(const std::string& event, const std::string& reward) {
    for (int stage = 1; stage <= event_stages::kStageCount; ++stage)
      if (auto info = BattleInfoDataClass::GetDataAboutEventStage(event, stage, false))
        for (const auto& row : info->rewards)
          if (row.name == reward) return true;
    return false;
  }
  // Builds an event with its shop filled. The stock exists only after InitializeEventShop, and the
  // dates and the coin are fixed because the callers look only at the goods.
  static EventInfoClass Run(const std::string& name) {
    EventInfoClass event(name, "June 1, 2022", "June 15, 2022", Currency::EarthCoins, {name}, false, 30);
    event.InitializeEventShop();
    return event;
  }
};

TEST_F(EventStoriesTest, EveryGoodAnInformationTextNamesIsInItsShopOrStageRewards) {
  const auto schedule = content_tables::BuildEventSchedule();
  for (const event_stories::EventStory& story : event_stories::EventStories()) {
    SCOPED_TRACE(story.name);
    const EventInfoClass event = Run(story.name);
    const std::string text = event_stories::InformationText(story);
    // Without this check a story that names no goods would pass, as the loop below would have
    // nothing to test.
    ASSERT_FALSE(story.shopGoods.empty());
    for (const auto& good : story.shopGoods) {
      // Each good is checked in both directions: the shop must sell it and the text must really
      // contain its words, so neither can change without the other.
      EXPECT_TRUE(Offers(event, good)) << good.key << " " << good.secondary;
      EXPECT_NE(text.find(good.words), std::string::npos) << good.words;
    }
    EXPECT_TRUE(StagesPay(story.name, "EventToken"));
    EXPECT_NE(text.find(story.coinWords), std::string::npos);
    // The schedule may hold several runs of one event, and each of them has to pay the coin the
    // story names.
    for (const auto& run : schedule)
      if (run->name == story.name) {
        EXPECT_EQ(run->eventCurrency, story.coin) << "the coin the schedule pays";
      }
    // When the coin is the general event currency, the text may use only the general words for it.
    if (story.coin == Currency::Event) {
      EXPECT_STREQ(story.coinWords, "event coins") << "no run says which coin";
    }
  }
  // Every event of the schedule has its text.
  for (const auto& run : schedule) {
    // The loop above goes from stories to runs and would not notice a scheduled event that has no
    // story, so this one goes the other way.
    bool told = false;
    for (const auto& story : event_stories::EventStories()) told = told || run->name == story.name;
    EXPECT_TRUE(told) << run->name;
  }
}

// One text speaks for all event shops, so each common good is looked up in the shop of every
// story; a single shop without it would make the text untrue.
TEST_F(EventStoriesTest, WhatTheDealsPageSaysEveryEventShopSellsEveryOneDoes) {
  const std::string text = event_stories::EventShopsDealText();
  for (const auto& story : event_stories::EventStories()) {
    SCOPED_TRACE(story.name);
    const EventInfoClass event = Run(story.name);
    for (const auto& good : event_stories::CommonShopGoods()) {
      EXPECT_TRUE(Offers(event, good)) << good.key;
      EXPECT_NE(text.find(good.words), std::string::npos) << good.words;
    }
  }
}

// Runs the screen in a fresh world with a fixed clock and a player who has no events until
// AddEvent is called. The driver d presses and reads it by path, as a player would.
class EventsScreenTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    // The world is shared by the whole process, so it is emptied before the scenes are registered
    // and again in TearDown; otherwise one test's scenes and objects would reach the next.
    engine::World::Reset();
    auto& world = engine::World::Get();
    world.RegisterScene(paths::kScene, BuildSelectEventBattleScene);
    // Empty scenes are enough for the places the screen leads to, because the tests check only
    // which scene is active.
    for (const char* name : {"BattleStoryScene", "FormationScene", "LobbyScene"}) world.RegisterScene(name, [] {});
    p().tutorialFinished = true;
    p().stamina = 20;
    // The countdowns need this flag together with the time below; with the flag off the timer
    // stays blank, as the last test shows.
    p().onlineTimeAcquired = true;
    p().offlineTimeTrack = engine::DateTime(2022, 6, 10, 12);
  }
  void TearDown() override { engine::World::Reset(); }

  // Returns the same record the player holds, so a test can change its stars before or after the
  // screen is opened. The default end lies 4 days and 12 hours after the fixed clock.
  std::shared_ptr<EventInfoClass> AddEvent(const std::string& name, const char* end = "June 15, 2022") {
    auto event = std::make_shared<EventInfoClass>(name, "June 1, 2022", end, Currency::EarthCoins,
                                                  std::vector<std::string>{name}, false, 30);
    p().currentlyActiveEventList.push_back(event);
    return event;
  }
  // A failed ASSERT leaves only this helper and not the test that called it, so later failures in
  // the same test may follow from the first.
  void Open() {
    ASSERT_TRUE(d.Load(paths::kScene));
    d.Settle();
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(d.Click(path)) << path;
    d.Settle();
  }
  // The rows under the stage list, top to bottom, as "<name>:<label>".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const auto& row : d.Find(paths::kStageList)->children())
      out.push_back(row->name() + ":" + d.ReadText(std::string(paths::kStageList) + "/" + row->name() + "/" +
                                                   paths::kRowLabel));
    return out;
  }
  // Shown stars and the shown mark of a row.
  std::string Marks(const std::string& event, int stage) {
    const std::string row = paths::StageRow(event, stage) + "/";
    int stars = 0;
    for (int k = 0; k < 3; ++k) stars += d.IsVisible(row + paths::RowStar(k)) ? 1 : 0;
    // Exactly one of the two marks should show. Both or neither gives a text that no test expects,
    // so either mistake fails with a readable message.
    const bool fresh = d.IsVisible(row + paths::kRowNew), cleared = d.IsVisible(row + paths::kRowCleared);
    return std::to_string(stars) + (fresh == cleared ? " both or neither" : fresh ? " new" : " cleared");
  }
  engine::Color ButtonColor(const std::string& path) {
    return d.Find(path)->GetComponent<engine::Image>()->color;
  }
  // Dereferences the shared instance without a check, so the tests use it only after the screen
  // has been opened.
  BattleInfoScript& Carrier() { return *BattleInfoScript::Instance; }

  engine::Driver d;
};

TEST_F(EventsScreenTest, EachActiveEventHasANamedButtonWithItsTitleAndTimeLeft) {
  AddEvent("Brask");
  AddEvent("Ysolde", "June 22, 2022");
  Open();
  const std::string brask = paths::EventButton("Brask");
  // The path is written out once in full, which ties the helper to the real object name: the
  // event's name followed by Event.
  EXPECT_EQ(brask, "Canvas/Events/Viewport/Content/BraskEvent");
  EXPECT_EQ(d.ReadText(brask + "/" + paths::kEventTitle), "Brask Event");
  // From June 10 at noon to the start of June 15 is 4 days and 12 hours.
  EXPECT_EQ(d.ReadText(brask + "/" + paths::kEventTimer), "4 d 12 h");
  EXPECT_EQ(d.ReadText(paths::EventButton("Ysolde") + "/" + paths::kEventTitle), "Ysolde Event");
  EXPECT_FALSE(d.IsVisible(paths::kStageList));
  EXPECT_FALSE(d.IsVisible(paths::kInfo));
  EXPECT_FALSE(d.IsVisible(paths::kNoEvents));
  EXPECT_FALSE(d.IsVisible(details::kDetails));
}

TEST_F(EventsScreenTest, ChoosingAnEventShowsItsOwnInformationAndItsOpenStages) {
  AddEvent("Ysolde", "June 22, 2022");
  auto brask = AddEvent("Brask");
  // Stages 1 to 6 have stars, so stage 7 is the open one without any. Stages 5 and 6 have
  // different counts, so the marks checked below cannot be swapped unnoticed.
  brask->eventStars = {1, 3, 3, 3, 3, 1, 2, 0, 0, 0, 0};
  Open();
  Click(paths::EventButton("Brask"));
  EXPECT_TRUE(d.IsVisible(paths::InfoDesign("Brask")));
  EXPECT_FALSE(d.IsVisible(paths::InfoDesign("Ysolde")));
  EXPECT_EQ(d.ReadText(paths::InfoDesign("Brask") + "/" + paths::kInfoTitle), "Brask's Stand");
  EXPECT_EQ(d.ReadText(paths::InfoDesign("Brask") + "/Body"),
            event_stories::InformationText(event_stories::EventStories().front()))
      << "the panel tells the text whose goods are checked against the event";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Brask7:Stage 7", "Brask6:Stage 6", "Brask5:Stage 5", "Brask4:Stage 4",
                                              "Brask3:Stage 3", "Brask2:Stage 2", "Brask1:Stage 1"}));
  EXPECT_EQ(Marks("Brask", 7), "0 new");
  EXPECT_EQ(Marks("Brask", 6), "2 cleared");
  EXPECT_EQ(Marks("Brask", 5), "1 cleared");
  // The chosen button and the others differ only in colour, so both are read here and again after
  // the switch.
  EXPECT_EQ(ButtonColor(paths::EventButton("Brask")), engine::style::kButtonPrimary);
  EXPECT_EQ(ButtonColor(paths::EventButton("Ysolde")), engine::style::kPanel);

  // The other event replaces the rows and the information, and takes the chosen look.
  Click(paths::EventButton("Ysolde"));
  // A new event needs no stars of its own to show its first stage.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ysolde1:Stage 1"}));
  EXPECT_EQ(Marks("Ysolde", 1), "0 new");
  EXPECT_TRUE(d.IsVisible(paths::InfoDesign("Ysolde")));
  EXPECT_FALSE(d.IsVisible(paths::InfoDesign("Brask")));
  EXPECT_EQ(ButtonColor(paths::EventButton("Brask")), engine::style::kPanel);
  EXPECT_EQ(ButtonColor(paths::EventButton("Ysolde")), engine::style::kButtonPrimary);

  // Closing the information hides the panel only; the chosen event's stage list stays.
  Click(paths::InfoDesign("Ysolde") + "/" + paths::kInfoClose);
  EXPECT_FALSE(d.IsVisible(paths::kInfo));
  EXPECT_TRUE(d.IsVisible(paths::kStageList));
}

TEST_F(EventsScreenTest, AStageRowSelectsTheEventStageAndItsDetailsStartTheBattle) {
  auto brask = AddEvent("Brask");
  // Two stars on stage 1 are what open the stage 2 row pressed below.
  brask->eventStars[1] = 2;
  // The party only has to be non-empty for the battle to start, so a card without a template will
  // do. With no card, the start button leads to the formation screen instead.
  p().PartyCards.push_back(std::make_shared<CharacterCardInstance>(nullptr));
  Open();
  Click(paths::EventButton("Brask"));
  Click(paths::StageRow("Brask", 2));
  EXPECT_EQ(Carrier().stageType, Constants::EventStage);
  EXPECT_EQ(Carrier().stage, 2);
  EXPECT_EQ(Carrier().eventName, "Brask");
  EXPECT_EQ(Carrier().selectedEvent, brask) << "the player's own record, not a copy";
  EXPECT_TRUE(d.IsVisible(details::kDetails));
  EXPECT_EQ(d.ReadText(details::kDetailsTitle), "Brask Event Stage: 2");
  // The details cover the screen until closed.
  EXPECT_FALSE(d.Click(paths::EventButton("Brask")));
  // The open details block the rows, so they are closed before another stage can be picked.
  Click(details::kDetailsClose);
  Click(paths::StageRow("Brask", 1));
  Click(details::kDetailsStart);
  EXPECT_EQ(engine::World::Get().activeSceneName(), "BattleStoryScene");
  EXPECT_EQ(p().stamina, 20) << "nothing is paid before the battle";
}

TEST_F(EventsScreenTest, BackFromAnEventBattleReopensThatEventWithoutAPress) {
  AddEvent("Ysolde", "June 22, 2022");
  auto brask = AddEvent("Brask");
  Open();
  Click(paths::EventButton("Brask"));
  Click(paths::StageRow("Brask", 1));
  // The battle won stage 1 with 3 stars; the player comes back.
  brask->eventStars[1] = 3;
  // Loading the scene again rebuilds the screen, and the event to reopen comes from the battle
  // carrier, which outlives the scene. The stars set on the shared record open stage 2.
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Brask2:Stage 2", "Brask1:Stage 1"}));
  EXPECT_TRUE(d.IsVisible(paths::InfoDesign("Brask")));
  // A stage had been picked before, but Start was not pressed, so only the list returns and not
  // the details.
  EXPECT_FALSE(d.IsVisible(details::kDetails));
  EXPECT_EQ(ButtonColor(paths::EventButton("Brask")), engine::style::kPanel) << "a reopened list marks no button";

  // After any other battle the carrier names no event, and no list opens.
  Carrier().SetBattleTo(1, "none", Constants::StoryStage, nullptr);
  Open();
  EXPECT_FALSE(d.IsVisible(paths::kStageList));
  EXPECT_FALSE(d.IsVisible(paths::kInfo));
}

TEST_F(EventsScreenTest, AnEmptyPartyGoesToTheFormationAndTheEventStagesDetailsComeBack) {
  AddEvent("Brask");
  Open();
  Click(paths::EventButton("Brask"));
  Click(paths::StageRow("Brask", 1));
  // No card was added to the party, so this press leads to the formation screen and not into the
  // battle.
  Click(details::kDetailsStart);
  EXPECT_EQ(engine::World::Get().activeSceneName(), "FormationScene");
  Open();
  // Here the interrupted start is remembered, so the details of the same stage open again over the
  // list without a press.
  EXPECT_TRUE(d.IsVisible(details::kDetails));
  EXPECT_EQ(d.ReadText(details::kDetailsTitle), "Brask Event Stage: 1");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Brask1:Stage 1"}));
}

TEST_F(EventsScreenTest, OfTwoEventsOfOneNameTheFirstIsShownAndPlayed) {
  auto first = AddEvent("Brask");
  // The twin has a later end date and more stars, so the timer and the rows each reveal which of
  // the two records was used.
  auto second = AddEvent("Brask", "July 1, 2022");
  second->eventStars = {1, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0};
  Open();
  const auto& buttons = d.Find(paths::kEventButtons)->children();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->name(), "BraskEvent");
  EXPECT_EQ(buttons[1]->name(), "BraskEvent");
  EXPECT_EQ(d.ReadText(std::string(paths::kEventButtons) + "/" + buttons[1]->name() + "/" + paths::kEventTimer),
            "4 d 12 h") << "a path finds the first of two";
  // Both buttons share one name and a path reaches only the first, so the second one's handler is
  // called directly.
  buttons[1]->GetComponent<engine::Button>()->onClick.Invoke();
  d.Settle();
  // The second record would list stages 4 to 1. A single row shows that the handler looked the
  // event up by name and got the first.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Brask1:Stage 1"}));
  Click(paths::StageRow("Brask", 1));
  EXPECT_EQ(Carrier().selectedEvent, first);
}

TEST_F(EventsScreenTest, WithoutEventsThePopupSaysSoAndTheScreenLeads) {
  Open();
  EXPECT_TRUE(d.IsVisible(paths::kNoEvents));
  EXPECT_TRUE(d.Find(paths::kEventButtons)->children().empty());
  EXPECT_FALSE(d.IsVisible(paths::kStageList));
  // The popup has to be closed before the buttons of the screen are pressed, and it appears again
  // each time the screen opens without events.
  Click(paths::kNoEventsClose);
  EXPECT_FALSE(d.IsVisible(paths::kNoEvents));
  Click(paths::kHome);
  EXPECT_EQ(engine::World::Get().activeSceneName(), "LobbyScene");
  Open();
  Click(paths::kNoEventsClose);
  Click(paths::kBack);
  EXPECT_EQ(engine::World::Get().activeSceneName(), "LobbyScene") << "no scene to go back to";
  // Esc closes the popup first, then leaves as the back button does.
  Open();
  // The first press is spent on the popup and leaves the scene as it is; only the second one leads
  // to the lobby.
  ASSERT_TRUE(engine::PressBack());
  d.Settle();
  EXPECT_FALSE(d.IsVisible(paths::kNoEvents));
  EXPECT_EQ(engine::World::Get().activeSceneName(), paths::kScene);
  ASSERT_TRUE(engine::PressBack());
  d.Settle();
  EXPECT_EQ(engine::World::Get().activeSceneName(), "LobbyScene");
}

TEST_F(EventsScreenTest, WithoutNetworkTimeNoCountdownIsWritten) {
  // Only the flag changes; the time set in SetUp is still there. The blank timer therefore depends
  // on the flag alone, and the title is written all the same.
  p().onlineTimeAcquired = false;
  AddEvent("Brask");
  Open();
  EXPECT_EQ(d.ReadText(paths::EventButton("Brask") + "/" + paths::kEventTimer), "");
  EXPECT_EQ(d.ReadText(paths::EventButton("Brask") + "/" + paths::kEventTitle), "Brask Event");
}

}  // namespace
