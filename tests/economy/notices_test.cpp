// The lobby's notices popup headless: the badge's walk over the notice buttons, the seen flags and log lines of
// presses, the gem giveback, the built-in notices with their configured addresses, and the personal gift.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/lobby/lobby_scene.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "economy/deals/deals_builder.h"
#include "economy/lobby_popups.h"
#include "economy/notices/notices_builder.h"
#include "economy/notices/notices_rules.h"
#include "economy/pieces/news_buttons/simple_button_script.h"
#include "engine/back.h"
#include "engine/net/loopback_peers.h"
#include "engine/worker_pool.h"

namespace np = notices_paths;
namespace nr = notices_rules;

namespace {

// One key serves a notice throughout: it names the button and the page in the popup and is also
// the player's flag for having seen the notice.
const char* const kRelease = "HappyReleaseDay31052022";
const char* const kSupport = "support04082022";
const char* const kGiveback = nr::kGemGivebackButton;

class NoticesTest : public ShellTest {
 protected:
  // Registers the lobby with the deals popup as well, which the last test needs. The player gets a
  // fixed id so that the gift test can configure a matching one. The lobby is not loaded here, so
  // that tests can set gems, clocks and settings before calling Open.
  void SetUp() override {
    ShellTest::SetUp();
    lobby_popups::RegisterLobbyWith({lobby_popups::kDeals, lobby_popups::kNotices});
    MakePlayer();
    player->playerName = "Ada";
    player->playerID = *engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  }
  // Loads the lobby only; the notices popup stays closed until Toggle presses its button.
  void Open() { ASSERT_TRUE(driver.Load(lobby_paths::kScene)); }
  void Toggle() { ASSERT_TRUE(driver.Click(lobby_paths::kNoticesButton)); }
  static std::string In(const std::string& part) { return std::string(lobby_paths::kNoticesPopup) + "/" + part; }
  static std::string Button(const std::string& key) { return In(np::NoticeButton(key)); }
  static std::string Page(const std::string& key) { return In(np::NoticePage(key)); }
  // The gift is a popup of its own beside the notices, not a part inside them. Without an argument
  // this is the path of the gift popup itself.
  static std::string Gift(const std::string& part = "") {
    return std::string("Popups/") + np::kGiftPopup + (part.empty() ? "" : "/" + part);
  }
  bool BadgeLit() const { return driver.IsVisible(std::string(lobby_paths::kNoticesButton) + "/" + np::kBadge); }
  // Reads the player back from disk, so comparing it with the live player shows what has been
  // saved so far. A failed load is reported with its error, and the test continues.
  static std::shared_ptr<PlayerData> Saved() {
    auto loaded = SaveSystem::LoadPlayer();
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.data;
  }
  // Gives direct access to a button's script, so a test can call its handler where a click could
  // not reach it, as when the popup is closed or the claim button is off. The button must exist at
  // that path.
  SimpleButtonScript* News(const std::string& key) { return driver.Find(Button(key))->GetComponent<SimpleButtonScript>(); }
};

// The giveback has three states. Gems spent and not yet paid light the badge even if the notice
// was seen; once paid it is skipped even if it was never seen; with nothing spent its seen flag
// decides, as for the other notices. The rule needs only keys and the player, so no lobby is
// loaded.
TEST_F(NoticesTest, TheBadgeWalksTheButtonsAndPassesOverAPaidGiveback) {
  const std::vector<std::string> buttons = {kGiveback, kRelease, kSupport};
  struct Case {
    const char* name;
    int spent;
    bool paid;
    std::vector<std::string> seen;
    bool lit;
  };
  const Case cases[] = {
      {"gems spent, not paid, everything seen", 10, false, {kGiveback, kRelease, kSupport}, true},
      {"paid, everything else seen", 10, true, {kRelease, kSupport}, false},
      {"paid, the next one unseen", 10, true, {kSupport}, true},
      {"nothing spent: the giveback is any notice, unseen", 0, false, {kRelease, kSupport}, true},
      {"nothing spent, everything seen", 0, false, {kGiveback, kRelease, kSupport}, false},
      {"the last one unseen", 0, false, {kGiveback, kRelease}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flags are only ever set in this loop, so without clearing them the paid flag and the seen
    // flags of one case would leak into the next.
    player->variousBoolDictionary.clear();
    player->diamondsSpentDuringRechargeEvent = c.spent;
    if (c.paid) PlayerScript::SetVariousBool(nr::kGemGivebackClaimed, true);
    for (const auto& key : c.seen) PlayerScript::SetVariousBool(key, true);
    EXPECT_EQ(nr::NoticesBadgeLit(buttons, *player), c.lit);
  }
}

// Opening the popup presses the first notice by itself, so the giveback is seen without a click,
// and with no gems spent its mark goes out. The badge stays lit until the other two have been
// pressed as well, however often the popup is closed in between.
TEST_F(NoticesTest, OpeningPressesTheFirstNoticeAndTheBadgeGoesOutOnceEveryNoticeWasOpened) {
  Open();
  EXPECT_TRUE(BadgeLit());
  Toggle();
  ASSERT_TRUE(Visible(lobby_paths::kNoticesPopup));
  for (const char* key : {kGiveback, kRelease, kSupport}) EXPECT_TRUE(Visible(Button(key).c_str())) << key;
  EXPECT_EQ(driver.ReadText(Button(kRelease)), "Happy Release Day");
  EXPECT_TRUE(PlayerScript::GetVariousBool(kGiveback)) << "the first listed notice counts as seen";
  EXPECT_TRUE(Visible(Page(kGiveback).c_str()));
  EXPECT_FALSE(Visible((Button(kGiveback) + "/" + np::kMark).c_str()));
  EXPECT_TRUE(BadgeLit());
  ASSERT_TRUE(driver.Click(Button(kRelease)));
  EXPECT_EQ(driver.ReadText(Page(kRelease) + "/" + np::kPageTitle), "Happy Release Day and welcome to all!");
  for (const char* key : {kGiveback, kRelease, kSupport})
    EXPECT_EQ(Visible(Page(key).c_str()), std::string(key) == kRelease) << key;
  ASSERT_TRUE(driver.Click(In(np::kClose)));
  EXPECT_TRUE(BadgeLit()) << "the support notice is still unseen";
  Toggle();
  ASSERT_TRUE(driver.Click(Button(kSupport)));
  EXPECT_TRUE(engine::PressBack()) << "Esc closes the notices";
  EXPECT_FALSE(Visible(lobby_paths::kNoticesPopup));
  EXPECT_FALSE(BadgeLit());
  // Seen flags wait for the next save.
  EXPECT_FALSE(Saved()->variousBoolDictionary->count(kSupport));
}

// Compares a handler called with the popup closed, which must do nothing, with a real click. The
// second part expects two log lines for one click, because opening the popup has already pressed
// the giveback.
TEST_F(NoticesTest, APressSetsItsFlagAndLogsOnlyWhileThePopupIsShown) {
  loopback::HttpServer server;
  engine::Settings s = engine::GetSettings();
  s.gameServer = server.base();
  // Points the game at the loopback server for this scope, so the posted log lines can be read
  // back. It has to be in place before the first press.
  engine::ScopedSettings withServer(s);
  Open();
  News(kSupport)->ButtonClicked();
  // Log lines are posted from worker threads. Waiting for them makes the empty list mean that
  // nothing was sent, not that it has yet to arrive.
  engine::WorkerPool::Instance().Drain();
  EXPECT_FALSE(PlayerScript::GetVariousBool(kSupport));
  EXPECT_TRUE(server.Requests().empty());
  Toggle();
  ASSERT_TRUE(driver.Click(Button(kSupport)));
  engine::WorkerPool::Instance().Drain();
  EXPECT_TRUE(PlayerScript::GetVariousBool(kSupport));
  std::vector<std::string> lines;
  for (const auto& r : server.Requests()) lines.push_back(nlohmann::json::parse(r.body).at("executedAction"));
  std::sort(lines.begin(), lines.end());  // posted by workers, in any order
  EXPECT_EQ(lines, (std::vector<std::string>{"Notice button clicked: Button_GemGiveback_07122021",
                                             "Notice button clicked: support04082022"}));
}

// An odd amount shows the rounding: half of 3001 is paid as 1500, which takes 200 gems to 1700.
// The payout also clears the spent counter, sets the paid flag, queues a shopping line and saves
// at once, unlike a seen flag.
TEST_F(NoticesTest, TheGivebackPaysHalfOfTheGemsSpentOnce) {
  player->diamondsSpentDuringRechargeEvent = 3001;
  player->diamonds = 200;
  Open();
  const std::string claim = Page(kGiveback) + "/" + np::kGivebackClaim;
  EXPECT_TRUE(BadgeLit());
  Toggle();
  EXPECT_EQ(driver.ReadText(Page(kGiveback) + "/" + np::kGivebackSums),
            "The total amount of gems you spent is: 3001\n Here is your 50 % spend gems back: 1500");
  EXPECT_TRUE(driver.IsInteractable(claim));
  EXPECT_TRUE(Visible((Button(kGiveback) + "/" + np::kMark).c_str())) << "seen, but the payout still waits";
  ASSERT_TRUE(driver.Click(claim));
  EXPECT_EQ(player->diamonds, 1700);
  EXPECT_EQ(player->diamondsSpentDuringRechargeEvent, 0);
  EXPECT_TRUE(PlayerScript::GetVariousBool(nr::kGemGivebackClaimed));
  EXPECT_EQ(player->shoppingDataListToSend.back(), "Gem giveback redeemed 1500 obtained and now has: 1700");
  EXPECT_FALSE(driver.IsInteractable(claim));
  EXPECT_FALSE(Visible((Button(kGiveback) + "/" + np::kMark).c_str()));
  EXPECT_EQ(Saved()->diamonds, 1700);
  // Gems spent after the payout are counted again but never paid back.
  player->diamondsSpentDuringRechargeEvent = 400;
  // Calls the handler directly because the claim button is off by now. The paid flag must refuse
  // by itself, and the counter staying at 400 shows that nothing was redeemed.
  News(kGiveback)->SpecialButtonClicked();
  EXPECT_EQ(player->diamonds, 1700);
  EXPECT_EQ(player->diamondsSpentDuringRechargeEvent, 400);
}

// A claim with nothing spent must leave the paid flag unset as well as pay nothing; setting it
// would block the payout for gems spent later.
TEST_F(NoticesTest, WithNothingSpentTheGivebackHasNoMarkAndNoClaim) {
  Open();
  Toggle();
  EXPECT_FALSE(Visible((Button(kGiveback) + "/" + np::kMark).c_str()));
  EXPECT_FALSE(driver.IsInteractable(Page(kGiveback) + "/" + np::kGivebackClaim));
  const int gems = player->diamonds;
  News(kGiveback)->SpecialButtonClicked();
  EXPECT_EQ(player->diamonds, gems);
  EXPECT_FALSE(PlayerScript::GetVariousBool(nr::kGemGivebackClaimed)) << "still open for gems spent later";
}

TEST_F(NoticesTest, TheBuiltInNoticesCarryTheConfiguredAddressesAndLeaveOutThoseNotSet) {
  engine::Settings s;
  s.contactEmail = "makers@example.org";
  s.channelLinkOne = "https://one.example";
  s.channelLinkTwo = "https://two.example";
  auto notices = nr::BuiltInNotices(s);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].key, kRelease);
  EXPECT_EQ(notices[1].key, kSupport);
  EXPECT_EQ(notices[1].buttonText, "Like the game => Support us");
  EXPECT_EQ(notices[1].title, "If you like the game consider supporting us!");
  for (const char* part : {"makers@example.org", "https://one.example", "https://two.example"})
    EXPECT_NE(notices[0].text.find(part), std::string::npos) << part;
  // The first line break in the release text is the one before the signature, so the body above it
  // is a single line.
  EXPECT_EQ(notices[0].text.find('\n'), notices[0].text.size() - std::string("\n Marel & Sobi").size());
  EXPECT_NE(notices[1].text.find("\n\n"), std::string::npos);
  EXPECT_NE(notices[1].text.find("makers@example.org"), std::string::npos);
  EXPECT_TRUE(notices[1].text.ends_with("\n\nWith Love Marel & Sobi"));

  // With no addresses configured, the phrases around them have to go too. The searches look for
  // what a bare substitution would leave behind, such as " at ." or a colon followed by a line
  // end.
  for (const auto& n : nr::BuiltInNotices(engine::Settings{})) {
    EXPECT_EQ(n.text.find(" at ."), std::string::npos) << n.key;
    EXPECT_EQ(n.text.find(": \n"), std::string::npos) << n.key;
    EXPECT_EQ(n.text.find(" on ."), std::string::npos) << n.key;
  }
}

TEST_F(NoticesTest, ThePersonalGiftComesOnlyToTheConfiguredPlayerAndOnce) {
  // None of these settings matches the player, among them a well-formed id that differs in its
  // first group and text that does not parse as an id. The latter must simply mean no gift.
  for (const char* configured : {"", "ffffffff-d9cb-469f-a165-70867728950e", "not an identifier"}) {
    engine::Settings s = engine::GetSettings();
    s.giftPlayerId = configured;
    engine::ScopedSettings scoped(s);
    Open();
    EXPECT_FALSE(Visible(Gift().c_str())) << configured;
  }
  engine::Settings s = engine::GetSettings();
  // The player's own id in capitals: the comparison must not depend on letter case.
  s.giftPlayerId = "0F8FAD5B-D9CB-469F-A165-70867728950E";
  engine::ScopedSettings scoped(s);
  Open();
  ASSERT_TRUE(Visible(Gift().c_str()));
  // Putting the gift off closes the popup without marking it redeemed, so the next load of the
  // lobby shows it again.
  ASSERT_TRUE(driver.Click(Gift(np::kGiftLater)));
  EXPECT_FALSE(Visible(Gift().c_str()));
  Open();
  ASSERT_TRUE(Visible(Gift().c_str())) << "back on every visit until redeemed";
  const int gems = player->diamonds;
  ASSERT_TRUE(driver.Click(Gift(np::kGiftRedeem)));
  EXPECT_FALSE(Visible(Gift().c_str()));
  EXPECT_EQ(player->diamonds, gems + 7500);
  EXPECT_EQ(player->shoppingDataListToSend.back(), "TalvikGift21112021 redeemed");
  EXPECT_EQ(Saved()->diamonds, gems + 7500);
  Open();
  EXPECT_FALSE(Visible(Gift().c_str()));
  // The rule refuses a second redemption by itself, so the gems stay put even if it is called
  // without the popup.
  EXPECT_FALSE(nr::RedeemPersonalGift(*player));
  EXPECT_EQ(player->diamonds, gems + 7500);
}

TEST_F(NoticesTest, DealButtonsStillAnswerTheDealsPopupWhileTheNoticesAreClosed) {
  // Both the network time and the device clock are moved into the period of the deals, and the
  // acquired flag is cleared so that loading the lobby takes up the new time.
  net.time().Set(engine::DateTime(2022, 1, 5, 10, 0));  // while the deals run
  device.clock().Set(engine::DateTime(2022, 1, 5, 10, 0));
  player->onlineTimeAcquired = false;  // the lobby asks the clock again
  Open();
  const engine::Outcome open = driver.Click(lobby_paths::kDealsButton);
  ASSERT_TRUE(open) << open.error;
  const std::string deal = std::string(lobby_paths::kDealsPopup) + "/" + deals_paths::DealButton(deals_paths::kDeals[1]);
  ASSERT_TRUE(driver.Click(deal));
  EXPECT_TRUE(PlayerScript::GetVariousBool(deals_paths::kDeals[1]));
  // The notices were never opened, so their first button was not pressed and its flag stays unset;
  // only the deal's own flag changed.
  EXPECT_FALSE(PlayerScript::GetVariousBool(kGiveback));
}

}  // namespace
