// The monthly login panel in the lobby headless: the claimed marks with the newest one's stamp, the focus on the
// next day, the reset countdown only on the network clock, the help popup, and a day's tooltip on a held press.
#include <string>

#include "core/lobby/lobby_scene.h"
#include "core/pieces/tooltip/tooltip_builder.h"
#include "core/shell_fixture.h"
#include "economy/login_panel/login_panel_builder.h"
#include "engine/back.h"

namespace lp = login_panel_paths;

namespace {

class LoginPanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(lobby_paths::kScene, [] {
      BuildLobbyScene();
      BuildLoginPanel(engine::GameObject::FindGlobal(lobby_paths::kLoginButton),
                      engine::GameObject::FindGlobal(lobby_paths::kLoginCalendarPopup));
    });
    MakePlayer();
    player->playerName = "Ada";
    player->tutorialFinished = true;
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));  // the day's rollover
  }
  // The lobby again with the month at `days` rewarded days, and the panel opened by its button.
  void Open(int days) {
    player->showDailyLoginPopup = false;
    player->monthlyLoginDays = days;
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
    ASSERT_FALSE(Visible(lobby_paths::kLoginCalendarPopup));
    ASSERT_TRUE(driver.Click(lobby_paths::kLoginButton));
    driver.Wait(0);
  }
  static std::string In(const std::string& part) { return std::string(lobby_paths::kLoginCalendarPopup) + "/" + part; }
  static std::string Mark(int day) { return In(lp::Day(day)) + "/" + lp::kDayClaimed; }
  static std::string FocusUnder(int day) { return In(lp::Day(day)) + "/" + lp::kFocus; }
  engine::Vec2 Centre(int day) const {
    const engine::Rect r = driver.Find(In(lp::Day(day)))->WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  bool TooltipShown() const { return driver.IsVisible(tooltip_paths::kBox); }
};

TEST_F(LoginPanelTest, TheDailyRolloverOpensThePanelByItself) {
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_FALSE(Visible(lobby_paths::kLoginCalendarPopup));
  // A new day while playing: the lobby's clock check runs the reset, and the next lobby shows the panel once.
  const int days = player->monthlyLoginDays;
  net.time().Set(engine::DateTime(2022, 6, 16, 9, 0));
  player->offlineTimeTrack = net.time().now();  // as the running clock gets there
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  ASSERT_EQ(player->monthlyLoginDays, days + 1);
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  EXPECT_TRUE(Visible(lobby_paths::kLoginCalendarPopup));
  EXPECT_TRUE(Visible(Mark(days + 1).c_str()));
  EXPECT_TRUE(Visible(FocusUnder(days + 2).c_str()));
  EXPECT_TRUE(driver.Exists(In(lp::Day(28))));
  EXPECT_FALSE(driver.Exists(In(lp::Day(29)))) << "one icon per rewarded day";
  ASSERT_TRUE(driver.Load(lobby_paths::kScene));
  EXPECT_FALSE(Visible(lobby_paths::kLoginCalendarPopup));
}

TEST_F(LoginPanelTest, MarksAndFocusForTheRewardedDays) {
  struct Case {
    int days;
    int focusDay;  // 0: hidden
  };
  for (const Case c : {Case{0, 1}, Case{5, 6}, Case{28, 0}, Case{31, 0}}) {
    SCOPED_TRACE(c.days);
    Open(c.days);
    for (int day = 1; day <= 28; ++day) EXPECT_EQ(driver.IsVisible(Mark(day)), day <= c.days) << "day " << day;
    for (int day = 1; day <= 28; ++day) EXPECT_EQ(driver.Exists(FocusUnder(day)), day == c.focusDay) << day;
    if (c.focusDay) {
      EXPECT_TRUE(driver.IsVisible(FocusUnder(c.focusDay)));
    }
  }
}

TEST_F(LoginPanelTest, TheNewestMarkLandsFromOneAndAHalfTimesItsSize) {
  Open(5);
  const engine::GameObject* newest = driver.Find(Mark(5));
  EXPECT_FLOAT_EQ(newest->scale.x, 1.5f);
  EXPECT_FLOAT_EQ(driver.Find(Mark(4))->scale.x, 1.0f);
  driver.Wait(0.75);
  EXPECT_GT(newest->scale.x, 1.0f);
  EXPECT_LT(newest->scale.x, 1.5f);
  driver.Wait(0.8);
  EXPECT_FLOAT_EQ(newest->scale.x, 1.0f);
  EXPECT_FLOAT_EQ(newest->scale.y, 1.0f);
}

TEST_F(LoginPanelTest, ResetCountdownOnlyWithNetworkTime) {
  Open(3);
  EXPECT_EQ(driver.ReadText(In(lp::kResetText)), "15 d 14 h") << "June 15 10:00 to July 1";
  player->onlineTimeAcquired = false;
  net.time().Fail();
  Open(3);
  EXPECT_EQ(driver.ReadText(In(lp::kResetText)), lp::kResetPlaceholder);
}

TEST_F(LoginPanelTest, HelpPopupAndClosingByButtonAndEsc) {
  Open(2);
  const std::string help = std::string("Popups/") + lp::kHelpPopup;
  ASSERT_TRUE(driver.Click(In(lp::kHelp)));
  EXPECT_TRUE(Visible(help.c_str()));
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(Visible(help.c_str()));
  EXPECT_TRUE(Visible(lobby_paths::kLoginCalendarPopup));
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(Visible(lobby_paths::kLoginCalendarPopup));
  ASSERT_TRUE(driver.Click(lobby_paths::kLoginButton));
  ASSERT_TRUE(driver.Click(In(lp::kClose)));
  EXPECT_FALSE(Visible(lobby_paths::kLoginCalendarPopup));
}

TEST_F(LoginPanelTest, AHeldDayShowsItsRewardOnceAndLeavingHidesIt) {
  Open(0);
  // Released before half a second: nothing.
  ASSERT_TRUE(driver.Hold(In(lp::Day(1)), 0.3f));
  EXPECT_FALSE(TooltipShown());

  driver.pointer().Down(Centre(4));
  driver.Wait(0.4);
  EXPECT_FALSE(TooltipShown());
  driver.Wait(0.2);
  ASSERT_TRUE(TooltipShown());
  EXPECT_EQ(driver.ReadText(tooltip_paths::kTitle), "Day 4");
  EXPECT_EQ(driver.ReadText(tooltip_paths::kBody), "1 Silver Character");
  driver.Wait(1.0);
  EXPECT_TRUE(TooltipShown()) << "shown once, not toggled while held";
  driver.pointer().Move(Centre(11));  // the finger leaves the icon
  EXPECT_FALSE(TooltipShown());
  driver.Wait(1.0);
  EXPECT_FALSE(TooltipShown()) << "the other icon was never pressed";
  driver.pointer().Up(Centre(11));

  // Held and released over the icon: nothing at exactly half a second, shown past it, hidden on release.
  driver.pointer().Down(Centre(1));
  driver.Wait(0.5);
  EXPECT_FALSE(TooltipShown());
  driver.Wait(0.1);
  EXPECT_EQ(driver.ReadText(tooltip_paths::kBody), "500 Gems");
  driver.pointer().Up(Centre(1));
  EXPECT_FALSE(TooltipShown());
}

}  // namespace
