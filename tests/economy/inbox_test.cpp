// The lobby's inbox popup headless: claims against the greatest balances, claim-all over a snapshot, the rows
// and the badge, the save, and the entry a daily rollover delivers while the lobby opens.
#include <filesystem>
#include <memory>
#include <string>

#include "core/lobby/lobby_scene.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "economy/inbox/inbox_builder.h"
#include "economy/inbox/inbox_manager_script.h"
#include "economy/inbox_item.h"
#include "engine/back.h"

namespace ip = inbox_paths;

namespace {

// Gives each test a lobby whose inbox popup shows the player's entries, starting from an empty
// list. A test sets balances and adds entries first, then calls OpenInbox and reads the popup by
// path through the driver. Most claims are checked in three places, the player in memory, the
// popup and the save file, because a grant has to change them together.
class InboxTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The function runs when the scene is loaded, not here. BuildLobbyScene has to come first,
    // because the popup builder is handed a button and a popup root that are looked up by path
    // among the objects it makes.
    engine::World::Get().RegisterScene(lobby_paths::kScene, [] {
      BuildLobbyScene();
      BuildInboxPopup(engine::GameObject::FindGlobal(lobby_paths::kInboxButton),
                      engine::GameObject::FindGlobal(lobby_paths::kMailboxPopup));
    });
    MakePlayer();
    player->playerName = "Ada";
    // Today's rollover has run: the lobby's opening changes nothing in the inbox.
    player->onlineTimeAcquired = true;
    // Both dates fall on June 15, so no day has passed between them. The rollover test moves the
    // mission date back to June 14 to bring the rollover about.
    player->offlineTimeTrack = player->dailyMissionSetDate = engine::DateTime(2022, 6, 15, 10, 0);
    player->inboxItemList.clear();
  }
  // The returned pointer is the same entry the list holds, so a test can still change it after
  // adding it, as the already claimed case does.
  std::shared_ptr<InboxItem> Add(const std::string& reward, int count, const std::string& title = "Gift") {
    auto entry = std::make_shared<InboxItem>(title, reward, count, "A present from the makers", "January 1, 2099");
    entry->itemDeliveredToInbox = true;
    player->inboxItemList.push_back(entry);
    return entry;
  }
  // Loads the lobby afresh on each call, so a loop over cases gets a popup for its own entries. A
  // failed ASSERT leaves this helper but not the test that called it.
  void OpenInbox() {
    ASSERT_TRUE(driver.Load(lobby_paths::kScene));
    ASSERT_TRUE(driver.Click(lobby_paths::kInboxButton));
    ASSERT_TRUE(Visible(lobby_paths::kMailboxPopup));
  }
  static std::string In(const std::string& part) { return std::string(lobby_paths::kMailboxPopup) + "/" + part; }
  static std::string RowPart(int row, const char* part) { return In(ip::Row(row)) + "/" + part; }
  std::string Badge() const { return std::string(lobby_paths::kInboxButton) + "/" + ip::kBadge; }
  // The badge's count, or "" while it is hidden.
  std::string BadgeCount() const { return driver.IsVisible(Badge()) ? driver.ReadText(Badge()) : ""; }
  // Skips rows marked for destruction, so a claimed row leaves the count even while its parent
  // still lists it. The lobby must be loaded first, as the found object is used directly.
  int Rows() const {
    int n = 0;
    for (const auto& row : driver.Find(In(ip::kRows))->children())
      if (!row->pendingDestroy()) ++n;
    return n;
  }
  // Reads the file again on each call, so it tells what was written, not what the player holds in
  // memory.
  static std::shared_ptr<PlayerData> Saved() {
    auto loaded = SaveSystem::LoadPlayer();
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.data;
  }
};

TEST_F(InboxTest, ASingleClaimPassesOnlyWhatTheBalancesCanHoldAndSavesWhatItGrants) {
  struct Case {
    const char* reward;
    int held;  // stamina or gold before the claim
    int count;
    bool granted;
  };
  // Gold may reach 9,999,999 at most: 9,999,000 + 999 just fits, while one more is refused whole
  // instead of being cut down to the limit.
  const Case cases[] = {
      {"Stamina", 9900, 100, false},   // 10000 would pass the greatest stamina
      {"Stamina", 9899, 100, true},    // exactly 9999
      {"Gold", 9'999'000, 1000, false},  // it would reach 10,000,000
      {"Gold", 9'999'000, 999, true},
      {"HeroXP", 0, 5, false},         // a reward the grant does not know
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reward) + " " + std::to_string(c.held) + " + " + std::to_string(c.count));
    player->inboxItemList.clear();
    // Both balances get the same figure, and the check below reads the one the reward belongs to.
    // For HeroXP it reads gold, which must stay 0.
    player->stamina = player->gold = c.held;
    Add(c.reward, c.count);
    // Gives the refused cases a file to compare with, holding the entry and the old diamonds.
    ASSERT_TRUE(PlayerScript::SavePlayer());
    OpenInbox();
    EXPECT_EQ(driver.ReadText(RowPart(0, ip::kRowCount)), std::to_string(c.count));
    EXPECT_EQ(BadgeCount(), "1");
    // Added after the save and after the lobby has opened, so that neither can have written it. If
    // the claim saves, the file has the extra diamond; after a refusal the file is still one
    // behind memory.
    player->diamonds += 1;  // not saved unless the claim saves
    ASSERT_TRUE(driver.Click(In(ip::Row(0)) + "/" + ip::kRowClaim));
    const std::string reward = c.reward;
    const int now = reward == "Stamina" ? player->stamina : player->gold;
    EXPECT_EQ(now, c.granted ? c.held + c.count : c.held);
    EXPECT_EQ(player->inboxItemList.size(), c.granted ? 0u : 1u);
    EXPECT_EQ(Rows(), c.granted ? 0 : 1);
    EXPECT_EQ(BadgeCount(), c.granted ? "" : "1");
    auto saved = Saved();
    EXPECT_EQ(saved->diamonds, c.granted ? player->diamonds : player->diamonds - 1);
    EXPECT_EQ(saved->inboxItemList->size(), c.granted ? 0u : 1u);
  }
}

// The first purse would bring gold to 9,400,000 + 600,000 = 10,000,000 and is refused, but the
// pass goes on: stamina becomes 70 and the small purse brings gold to 9,400,500.
TEST_F(InboxTest, ClaimAllJudgesEachEntryAgainstTheBalancesTheClaimsBeforeItLeft) {
  player->gold = 9'400'000;
  player->stamina = 50;
  Add("Gold", 600'000, "Big purse");
  Add("Stamina", 20, "Rest");
  Add("Gold", 500, "Small purse");
  OpenInbox();
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(BadgeCount(), "3");
  ASSERT_TRUE(driver.Click(In(ip::kClaimAll)));
  EXPECT_EQ(player->gold, 9'400'500);
  EXPECT_EQ(player->stamina, 70);
  ASSERT_EQ(player->inboxItemList.size(), 1u);
  EXPECT_EQ(player->inboxItemList[0]->itemName, "Big purse");
  EXPECT_FALSE(player->inboxItemList[0]->itemClaimed);
  driver.Settle();
  EXPECT_EQ(Rows(), 1) << "the refused entry stays on the rebuilt panel";
  EXPECT_EQ(driver.ReadText(RowPart(0, ip::kRowName)), "Big purse");
  EXPECT_EQ(BadgeCount(), "1");
  EXPECT_FALSE(Visible(In(ip::kEmpty).c_str()));
  auto saved = Saved();
  EXPECT_EQ(saved->gold, 9'400'500);
  ASSERT_EQ(saved->inboxItemList->size(), 1u);
  EXPECT_EQ((*saved->inboxItemList)[0]->itemName, "Big purse");
}

TEST_F(InboxTest, AnEmptyInboxSaysSoAndItsClaimAllIsOffYetStillSavesWhenRun) {
  OpenInbox();
  EXPECT_TRUE(Visible(In(ip::kEmpty).c_str()));
  EXPECT_FALSE(driver.IsInteractable(In(ip::kClaimAll))) << "nothing to claim";
  // With the file gone, the one found after the call can only come from the claim-all itself.
  ASSERT_TRUE(SaveSystem::DeleteSave());
  ASSERT_NE(InboxManagerScript::Instance.get(), nullptr);
  // Called directly because the button is off, so a click could not show what the handler does
  // with an empty list.
  InboxManagerScript::Instance->ClaimAllClicked();
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  driver.Settle();
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(Visible(In(ip::kEmpty).c_str()));
  EXPECT_EQ(BadgeCount(), "");
}

TEST_F(InboxTest, AClaimedRowGoesAtOnceAndTheBadgeDropsByOne) {
  Add("Gems", 1500, "Welcome gems");
  Add("SilverCharacter", 2, "Two silver heroes");
  const int gems = player->diamonds;
  const std::size_t heroes = player->CharacterCards.size();
  OpenInbox();
  EXPECT_EQ(driver.Find(RowPart(0, ip::kRowReward))->GetComponent<engine::Image>()->SpritePath(), "currencies/Gems");
  EXPECT_EQ(driver.Find(RowPart(1, ip::kRowReward))->GetComponent<engine::Image>()->SpritePath(), "heroesUI/SilverCharacter");
  for (int row : {0, 1})  // drawn in the picture's own colours, not tinted
    EXPECT_EQ(driver.Find(RowPart(row, ip::kRowReward))->GetComponent<engine::Image>()->color, engine::kWhite) << row;
  EXPECT_EQ(driver.ReadText(RowPart(1, ip::kRowDescription)), "A present from the makers");
  EXPECT_FALSE(Visible(In(ip::kEmpty).c_str()));
  ASSERT_TRUE(driver.Click(In(ip::Row(0)) + "/" + ip::kRowClaim));
  // Checked without settling first: the row must be hidden within the click itself.
  EXPECT_FALSE(Visible(In(ip::Row(0)).c_str()));
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(BadgeCount(), "1");
  EXPECT_EQ(player->diamonds, gems + 1500);
  EXPECT_FALSE(Visible(In(ip::kEmpty).c_str()));
  EXPECT_TRUE(driver.IsInteractable(In(ip::kClaimAll)));
  // The second row is still found at index 1 after the first was claimed, so a single claim does
  // not renumber the rows that remain.
  ASSERT_TRUE(driver.Click(In(ip::Row(1)) + "/" + ip::kRowClaim));
  EXPECT_EQ(player->CharacterCards.size(), heroes + 2);
  EXPECT_EQ(BadgeCount(), "");
  driver.Settle();
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(Visible(In(ip::kEmpty).c_str())) << "the last row claimed leaves the empty-inbox line";
  EXPECT_FALSE(driver.IsInteractable(In(ip::kClaimAll)));
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(Visible(lobby_paths::kMailboxPopup)) << "Esc closes the inbox";
}

TEST_F(InboxTest, AnEntryAlreadyClaimedButStillListedIsOnlyTakenOff) {
  auto stale = Add("Gems", 100);
  stale->itemClaimed = true;
  const int gems = player->diamonds;
  // False means that nothing was granted, not that nothing changed: the entry still leaves the
  // list, and the saved list is empty too.
  EXPECT_FALSE(stale->ClaimItem(true));
  EXPECT_EQ(player->diamonds, gems);
  EXPECT_TRUE(player->inboxItemList.empty());
  EXPECT_TRUE(Saved()->inboxItemList->empty());
}

TEST_F(InboxTest, TheDailyRolloverOfTheLobbysOpeningShowsItsLoginRewardAtOnce) {
  // One day behind the tracked clock, so loading the lobby runs the rollover. SetUp emptied the
  // list, so the single entry found afterwards is the one the rollover delivered.
  player->dailyMissionSetDate = engine::DateTime(2022, 6, 14, 10, 0);
  player->monthlyLoginDays = 3;
  OpenInbox();
  ASSERT_EQ(player->inboxItemList.size(), 1u);
  EXPECT_EQ(driver.ReadText(RowPart(0, ip::kRowName)), "Monthly Login Reward");
  EXPECT_EQ(BadgeCount(), "1");
}

}  // namespace
