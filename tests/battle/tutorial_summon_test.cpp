// The tutorial's first summon headless: one summon on the permanent banner, level 12 saved, and home only once
// the result is closed, or at once when the summon was refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/tutorial/tutorial_guides.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "economy/summon/summon_scene.h"
#include "economy/summon_fixture.h"
#include "engine/driver.h"
#include "engine/world.h"
#include "tutorial_hands.h"
#include "tutorial_log_capture.h"

namespace {

namespace ss = summon_scene;
namespace paths = tutorial_paths;
namespace gm = game_manager_paths;

// Plays the tutorial's summon scene through a headless driver and checks the player's state, the
// save and the active scene after each press. SetUp puts the player at tutorial level 10 with no
// cards; a test then sets the diamonds, calls Open to load the scene, and presses buttons by path.
// Open and Click both settle the driver, so the checks after them see the finished effects of the
// press.
struct TutorialSummonTest : summon_testing::SummonFixture {
  engine::Driver d;

  void SetUp() override {
    SummonFixture::SetUp();
    auto& world = engine::World::Get();
    world.RegisterScene(ss::kTutorialScene, [] { tutorial_scenes::Build(ss::kTutorialScene); });
    // Scenes the buttons could lead to get empty builders: a test only needs to see which one
    // became active, not what it holds.
    for (const char* name : {"Tutorial12Lobby", "LobbyScene", "StoreScene"}) world.RegisterScene(name, [] {});
    // The player has to outlive the scene change in Open, since the tests go on reading it through
    // p() afterwards.
    engine::GameObject::DontDestroyOnLoad(p().gameObject());
    engine::World::Get().FlushLifecycle();
    p().CharacterCards.clear();
    p().playerName = "Ada";
    p().tutorialLevel = 10;
  }
  void Open() {
    ASSERT_TRUE(d.Load(ss::kTutorialScene));
    d.Settle();
  }
  void Click(const char* path) {
    ASSERT_TRUE(d.Click(path)) << path;
    d.Settle();
  }
  std::string Scene() const { return engine::World::Get().activeSceneName(); }
  int SavedLevel() const {
    // Read back from storage, not from the live player, so a level changed only in memory does not
    // pass. With no saved player the answer is -1, which no expected level matches.
    const auto saved = SaveSystem::LoadPlayer().data;
    return saved ? saved->tutorialLevel : -1;
  }
};

TEST_F(TutorialSummonTest, OneSummonForTheStartingGemsThenHomeOnceTheResultIsClosed) {
  // Made before the scene opens, because it points the settings at its own server; a line posted
  // earlier would not be caught.
  tutorial_testing::ActionLogCapture log(p());
  p().diamonds = 150;
  Open();
  // Only the one summon and home lead anywhere.
  for (const char* exit : {ss::kBack, ss::kShop, ss::kSummonTen, ss::kDarkLightButton})
    EXPECT_FALSE(d.IsVisible(exit)) << exit;
  EXPECT_TRUE(d.IsVisible(paths::kSummonHand));
  EXPECT_FALSE(d.IsVisible(paths::kHomeHand));
  {
    // Both hands beside their buttons, covering no text.
    for (const std::string& fault : tutorial_testing::CoveringHands()) ADD_FAILURE() << fault;
    // CoveringHands has just shown every hand, this one included. It is hidden again so that the
    // later checks see only what the tutorial itself shows.
    d.Find(paths::kHomeHand)->SetActive(false);
  }
  Click(ss::kSummonOne);
  EXPECT_EQ(p().CharacterCards.size(), 1u);
  // The summon costs 150, so the starting 150 leaves exactly nothing.
  EXPECT_EQ(p().diamonds, 0);
  EXPECT_EQ(p().tutorialLevel, 12);
  EXPECT_EQ(SavedLevel(), 12);
  // NewLines drains the worker pool before it reads the requests, so the line posted by the click
  // has arrived by now.
  const auto lines = log.NewLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "tutorialLevel = 12"), lines.end());
  EXPECT_FALSE(d.IsVisible(paths::kSummonHand));
  EXPECT_TRUE(d.IsVisible(ss::kRevealPopup));
  // A second press is ignored.
  auto* guide = d.Find("Canvas")->GetComponent<TutorialSummonManager>();
  ASSERT_NE(guide, nullptr);
  // Calls the handler itself, so the refusal is tested whatever the open popup does to the button.
  guide->SummonButtonClicked();
  EXPECT_EQ(p().CharacterCards.size(), 1u);
  // Home before the result is closed: ignored.
  guide->HomeButtonClicked();
  d.Settle();
  EXPECT_EQ(Scene(), ss::kTutorialScene);

  Click(ss::kSkip);
  // Brackets the closing time: the popup still stands 1.9 seconds after the skip and is gone at
  // 2.1, and the home hand appears only then.
  d.Wait(1.9);
  EXPECT_TRUE(d.IsVisible(ss::kRevealPopup));
  EXPECT_FALSE(d.IsVisible(paths::kHomeHand));
  d.Wait(0.2);
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
  EXPECT_FALSE(d.IsVisible(ss::kBacksPopup));
  EXPECT_TRUE(d.IsVisible(paths::kHomeHand));
  Click(paths::kHome);
  EXPECT_EQ(Scene(), "Tutorial12Lobby");
}

TEST_F(TutorialSummonTest, ARefusedSummonStillSavesLevelTwelveAndHomeLeadsOnAtOnce) {
  // One short of the price, the nearest amount that is still refused.
  p().diamonds = 149;
  Open();
  Click(ss::kSummonOne);
  EXPECT_TRUE(p().CharacterCards.empty());
  EXPECT_EQ(p().diamonds, 149);
  // The level moves on even though nothing was bought, so a player without enough diamonds is not
  // stuck at this step.
  EXPECT_EQ(SavedLevel(), 12);
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
  // Said plainly, without a way to the shop.
  EXPECT_TRUE(d.IsVisible(gm::kBasicPopup));
  EXPECT_FALSE(d.IsVisible(gm::kGoToPopup));
  Click(gm::kBasicPopupOk);
  EXPECT_TRUE(d.IsVisible(paths::kHomeHand));
  Click(paths::kHome);
  EXPECT_EQ(Scene(), "Tutorial12Lobby");
}

}  // namespace
