// The lobby's battle-pass popup headless: the tracks and markers, a claim from a slot, the badge, the bars, the
// level purchase through the shared popups, and the entry hidden without a season.
#include <memory>
#include <string>

#include "core/lobby/lobby_scene.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "economy/battle_pass.h"
#include "economy/battle_pass/battle_pass_builder.h"
#include "engine/style.h"

namespace bp = battle_pass_paths;
namespace gm_paths = game_manager_paths;

namespace {

// Builds the real lobby with only the battle-pass popup filled in. The pass member is the player's
// own season and not a copy, so a test that changes it changes what the panel draws and what is
// saved.
class BattlePassPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(lobby_paths::kScene, [] {
      BuildLobbyScene();
      BuildBattlePassPanel(engine::GameObject::FindGlobal(lobby_paths::kBattlePassButton),
                           engine::GameObject::FindGlobal(lobby_paths::kBattlePassPopup));
    });
    // The shortage popup leads to this scene, so it has to be registered for the driver to arrive
    // there.
    RegisterPlainScenes({"StoreScene"});
    MakePlayer();
    player->playerName = "Ada";
    pass = player->battlePassList.front();
    player->currentlyActiveBattlePass = pass;
  }
  // Loads the lobby twice: the first load may pick a season by the clock, so the wanted one is put
  // back and the second load draws the panel from it.
  void Open() {
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
    player->currentlyActiveBattlePass = pass;  // whatever the opening's clock check chose
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
    ASSERT_TRUE(driver.Click(lobby_paths::kBattlePassButton));
  }
  static std::string In(const char* part) { return std::string(lobby_paths::kBattlePassPopup) + "/" + part; }
  // Levels count from 1 and the reward lists from 0, so slot 1 shows item 0 of its track.
  static std::string SlotOf(const char* track, int level) { return In(bp::Slot(track, level).c_str()); }
  std::string Badge() const { return std::string(lobby_paths::kBattlePassButton) + "/" + bp::kBadge; }
  float BarValue(const char* part) const { return driver.Find(In(part))->GetComponent<engine::Slider>()->value(); }
  std::shared_ptr<BattlePass> pass;
};

// Ten stars make level 2, so two rewards are reached on each of the two counted tracks and the
// badge says 4. The claim takes it down to 3 at once, without opening the popup again.
TEST_F(BattlePassPanelTest, ReachedSlotsLightTheBadgeAndAClaimPaysAndSaves) {
  // Replaces the season's own first reward with a known one, so the payment can be checked to the
  // coin. This is done before Open, which draws the slots.
  pass->freeRewardTrackItems[0] = std::make_shared<BattlePassRewardItem>("Gold", 700, false, false, "");
  pass->AddStars(10);  // level 2
  Open();
  ASSERT_TRUE(Visible(lobby_paths::kBattlePassPopup));
  EXPECT_EQ(driver.ReadText(In(bp::kLevel)), "2");
  for (const char* track : {bp::kFree, bp::kPremium, bp::kDarkLight})
    EXPECT_EQ(driver.Find(In(track))->childCount(), 30u) << track;
  // Levels 1 and 2 of the free and premium tracks are reached; the dark-light track does not count.
  EXPECT_TRUE(Visible(Badge().c_str()));
  EXPECT_EQ(driver.ReadText(Badge()), "4");
  EXPECT_EQ(driver.ReadText(SlotOf(bp::kFree, 1) + "/" + bp::kSlotCount), "700");
  const int gold = player->gold;
  ASSERT_TRUE(driver.Click(SlotOf(bp::kFree, 1)));
  EXPECT_EQ(player->gold, gold + 700);
  EXPECT_TRUE(driver.IsVisible(SlotOf(bp::kFree, 1) + "/" + bp::kSlotClaimed));
  EXPECT_FALSE(driver.IsInteractable(SlotOf(bp::kFree, 1)));
  EXPECT_EQ(driver.ReadText(Badge()), "3");
  // Read back from the save file, so the claim has to be written as part of the click.
  EXPECT_TRUE(SaveSystem::LoadPlayer().data->currentlyActiveBattlePass->freeRewardTrackItems.at(0)->claimed);
  // A slot above the level refuses and stays as it was.
  ASSERT_TRUE(driver.Click(SlotOf(bp::kFree, 3)));
  // The slot at level 3 takes the click, but with the pass at level 2 the rule turns it down, so
  // only the state shows the refusal.
  EXPECT_FALSE(pass->freeRewardTrackItems[2]->claimed);
  EXPECT_FALSE(driver.IsVisible(SlotOf(bp::kFree, 3) + "/" + bp::kSlotClaimed));
}

// Each built-in season shows the heroes its premium and dark-light tracks open with, by their portraits.
TEST_F(BattlePassPanelTest, EverySeasonShowsItsTwoTrackHeroes) {
  ASSERT_EQ(player->battlePassList.size(), 4u);
  for (const auto& season : player->battlePassList) {
    // Open makes whatever pass points to the active season, so the member is moved on to show each
    // season in turn.
    pass = season;
    Open();
    for (const auto& [image, track] : {std::pair{"Panel/PremiumHero", &season->premiumRewardTrackItems},
                                       std::pair{"Panel/DarkLightHero", &season->darkLightRewardTrackItems}}) {
      // The first reward of the track names the hero, and the picture has to follow from that
      // name.
      const std::string hero = track->front()->secondaryName;
      engine::GameObject* g = driver.Find(In(image));
      ASSERT_NE(g, nullptr) << image;
      const auto* shown = g->GetComponent<engine::Image>();
      EXPECT_TRUE(shown->sprite) << image << " of " << hero << " is a blank box";
      EXPECT_EQ(shown->SpritePath(), "heroesUI/" + hero) << image;
    }
  }
  // A track that opens with no hero, or with one that has no picture, shows no picture rather than a blank box.
  pass = player->battlePassList.front();
  // Two ways to have no portrait: a reward that names no hero, and a character whose name has no
  // picture.
  pass->premiumRewardTrackItems[0] = std::make_shared<BattlePassRewardItem>("Gems", 100, true, false, "");
  pass->darkLightRewardTrackItems[0] = std::make_shared<BattlePassRewardItem>("Character", 1, false, true, "Nobody");
  Open();
  EXPECT_FALSE(driver.IsVisible(In("Panel/PremiumHero")));
  EXPECT_FALSE(driver.IsVisible(In("Panel/DarkLightHero")));
}

// The price is exactly what the player owns, so the first purchase must go through and leave 0.
// The second press then has to open the shortage popup in place of the purchase one.
TEST_F(BattlePassPanelTest, BuyingALevelWithExactly150GemsRedrawsThePanel) {
  player->diamonds = 150;
  Open();
  ASSERT_TRUE(driver.Click(In(bp::kBuyLevel)));
  ASSERT_TRUE(Visible(gm_paths::kBuyPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kBuyPopupTitle), "Buy one battle pass level");
  ASSERT_TRUE(driver.Click(gm_paths::kBuyPopupConfirm));
  EXPECT_EQ(player->diamonds, 0);
  EXPECT_EQ(driver.ReadText(In(bp::kLevel)), "2");
  // The whole-track bar runs to 300 and stands at 11 on level 2; it must move without the popup
  // being opened again.
  EXPECT_FLOAT_EQ(BarValue(bp::kTotalBar), 11);
  EXPECT_EQ(SaveSystem::LoadPlayer().data->currentlyActiveBattlePass->currentLevel, 2);
  ASSERT_TRUE(driver.Click(In(bp::kBuyLevel)));
  ASSERT_TRUE(Visible(gm_paths::kInsufficientPopup));
  EXPECT_EQ(driver.ReadText(gm_paths::kInsufficientTitle), "Not Enough gems");
  ASSERT_TRUE(driver.Click(gm_paths::kInsufficientGoTo));
  // The change of scene is not finished when the click returns, so it is given time before the
  // name is read.
  driver.Settle();
  EXPECT_EQ(scene(), "StoreScene");
}

TEST_F(BattlePassPanelTest, BarsAndMarkersAtTheLastLevelAndTheBuyButtonOff) {
  // 295 / 10 + 1 = 30, the last level. The stars bar then shows a full 10 and not the 5 left over.
  pass->AddStars(295);
  Open();
  EXPECT_EQ(driver.ReadText(In(bp::kLevel)), "30");
  EXPECT_FLOAT_EQ(BarValue(bp::kStarsBar), 10);
  EXPECT_FLOAT_EQ(BarValue(bp::kTotalBar), 300);
  EXPECT_FALSE(driver.IsInteractable(In(bp::kBuyLevel)));
  const std::string markers = In(bp::kMarkers);
  auto ball = [&](int level) {
    return driver.Find(markers + "/Ball" + std::to_string(level))->GetComponent<engine::Image>()->color;
  };
  EXPECT_EQ(ball(30), engine::style::kWarning);
  // Stars are only ever added by the tests, so going back means setting both fields, and to a pair
  // that fits: no stars is level 1. The marker of the reached level is lit and the next one is
  // not.
  pass->collectedStars = 0;
  pass->currentLevel = 1;
  Open();
  EXPECT_EQ(ball(1), engine::style::kWarning);
  EXPECT_EQ(ball(2), engine::style::kPanelBorder);
  EXPECT_FLOAT_EQ(BarValue(bp::kTotalBar), 0);
}

TEST_F(BattlePassPanelTest, WithoutASeasonTheEntryIsHidden) {
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  // Cleared after the first load, which may have picked a season by the clock. The second load has
  // to accept that there is none and hide the button.
  player->currentlyActiveBattlePass = nullptr;
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  EXPECT_FALSE(Visible(lobby_paths::kBattlePassButton));
}

}  // namespace
