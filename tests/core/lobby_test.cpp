// The lobby: its opening work with an injected clock, the record upload with a fake poster, the name prompt,
// the save deletion, the updated-pass notice, the side menu and the display panels. Built headless through the
// real scene builder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_info_script.h"
#include "core/lobby/lobby_manager.h"
#include "core/lobby/lobby_rules.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/player_data.h"
#include "core/save_line_cases.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "core/time_manager_script.h"
#include "core/title/title_scene_builders.h"
#include "economy/inbox/inbox_builder.h"
#include "economy/inbox_item.h"
#include "engine/back.h"
#include "engine/net/crypto.h"
#include "engine/settings.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/widgets.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "engine/net/loopback_peers.h"

namespace paths = lobby_paths;
namespace gm_paths = game_manager_paths;

namespace {

class LobbyTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(paths::kScene, BuildLobbyScene);
    engine::World::Get().RegisterScene(title_paths::kScene, BuildTitleScene);
    RegisterPlainScenes({"HeroesScene"});
    MakePlayer();
    player->playerName = "Ada";
  }
  void Open() { ASSERT_TRUE(driver.Load(paths::kScene)); }
  // The side menu's Delete save (the menu opened first while it is closed): its confirm popup comes up.
  void AskToDeleteTheSave() {
    if (!Visible(paths::kSideMenu)) {
      ASSERT_TRUE(driver.Click(paths::kSideMenuToggle));
      driver.Wait(0.5);
    }
    ASSERT_TRUE(driver.Click(paths::kDeleteSaveButton));
  }
  void ConfirmTheDelete() {
    ASSERT_TRUE(driver.Click(gm_paths::kBuyPopupConfirm));
    driver.Settle();
  }
  void DeleteTheSave() {
    ASSERT_NO_FATAL_FAILURE(AskToDeleteTheSave());
    ASSERT_NO_FATAL_FAILURE(ConfirmTheDelete());
  }
  int Queries() { return net.time().queries(); }
};

TEST_F(LobbyTest, OpeningHidesPopupsAndShowsTheFirstPartyHero) {
  Open();
  for (const char* popup : {paths::kMailboxPopup, paths::kMissionsPopup, paths::kPlayerInfoPopup,
                            paths::kUsernamePopup, paths::kSettingsPopup})
    EXPECT_FALSE(Visible(popup)) << popup;
  const std::string figure = player->PartyCards.front()->cardTemplate->charPrefab;
  EXPECT_TRUE(driver.Exists(std::string(paths::kCharacterHolder) + "/" + figure)) << figure;
  EXPECT_EQ(driver.ReadText(paths::kLevel), std::to_string(player->level));
  EXPECT_EQ(driver.ReadText(paths::kHomeGems), std::to_string(player->diamonds));
  EXPECT_EQ(driver.ReadText(paths::kHomeStamina),
            std::to_string(player->stamina) + "/" + std::to_string(player->maxStamina));
  EXPECT_EQ(driver.ReadText(paths::kHomeXPPercent), std::to_string(player->displayXPpercentage) + "%");
  EXPECT_EQ(driver.ReadText(paths::kSummonGems), std::to_string(player->diamonds));
}

// The home and summon panels tell what the resource bar beside them tells, whatever changes the account while the
// lobby is open: the inbox's Claim all, a stamina tick. After the lobby's Delete save, the lobby next opened and its
// player info popup show the new account.
TEST_F(LobbyTest, ThePanelsFollowTheAccountWhileTheLobbyIsOpen) {
  engine::World::Get().RegisterScene(paths::kScene, [] {
    BuildLobbyScene();
    BuildInboxPopup(engine::GameObject::FindGlobal(paths::kInboxButton),
                    engine::GameObject::FindGlobal(paths::kMailboxPopup));
  });
  player->AddXP(40);  // level 4, halfway to the next: the new account of the delete stands elsewhere on each count
  ASSERT_EQ(player->displayXPpercentage, 50);
  player->stamina = player->maxStamina;
  ASSERT_TRUE(player->RemoveStamina(10));  // the regain's clock starts
  auto gift = std::make_shared<InboxItem>("Gift", Constants::GEMS, 3500, "A present", "January 1, 2099");
  gift->itemDeliveredToInbox = true;
  player->inboxItemList = {gift};
  Open();
  const auto expectPanelsFollow = [&](const char* after) {
    SCOPED_TRACE(after);
    const PlayerScript& p = *PlayerScript::Instance;
    const std::string gems = std::to_string(p.diamonds);
    EXPECT_EQ(driver.ReadText(std::string(paths::kCanvas) + "/" + resource_bar_paths::kGems), gems);
    EXPECT_EQ(driver.ReadText(paths::kHomeGems), gems);
    EXPECT_EQ(driver.ReadText(paths::kSummonGems), gems);
    EXPECT_EQ(driver.ReadText(paths::kHomeStamina), std::to_string(p.stamina) + "/" + std::to_string(p.maxStamina));
    EXPECT_EQ(driver.ReadText(paths::kLevel), std::to_string(p.level));
    EXPECT_EQ(driver.ReadText(paths::kHomeXPPercent), std::to_string(p.displayXPpercentage) + "%");
  };
  expectPanelsFollow("the opening");

  const int gems = player->diamonds;
  ASSERT_TRUE(driver.Click(paths::kInboxButton));
  ASSERT_TRUE(driver.Click(std::string(paths::kMailboxPopup) + "/" + inbox_paths::kClaimAll));
  ASSERT_TRUE(engine::PressBack());
  driver.Settle();
  ASSERT_EQ(player->diamonds, gems + 3500);
  expectPanelsFollow("the inbox's Claim all");

  const int stamina = player->stamina;
  device.clock().AdvanceSeconds(5 * 60 + 1);
  driver.Wait(0.1);
  ASSERT_EQ(player->stamina, stamina + 1);
  expectPanelsFollow("a stamina tick");

  ASSERT_TRUE(driver.Click(paths::kPlayerInfoButton));  // seen once with the old account
  EXPECT_EQ(driver.ReadText(paths::kPlayerInfoName), "Ada");
  EXPECT_EQ(driver.ReadText(paths::kPlayerInfoLevel), "4");
  ASSERT_TRUE(engine::PressBack());
  ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  ASSERT_EQ(scene(), title_paths::kScene);
  const PlayerScript& fresh = *PlayerScript::Instance;
  ASSERT_EQ(fresh.level, 1);
  ASSERT_NE(fresh.diamonds, gems + 3500);
  Open();
  expectPanelsFollow("the lobby's Delete save");
  ASSERT_TRUE(driver.Type(paths::kUsernameField, "Bea"));  // the new account's prompt comes first
  ASSERT_TRUE(driver.Click(paths::kUsernameConfirm));
  ASSERT_TRUE(driver.Click(paths::kPlayerInfoButton));
  EXPECT_EQ(driver.ReadText(paths::kPlayerInfoName), "Bea");
  EXPECT_EQ(driver.ReadText(paths::kPlayerInfoLevel), "1");
  EXPECT_EQ(driver.ReadText(paths::kPlayerInfoXP),
            std::to_string(fresh.currentXP) + "/" + std::to_string(fresh.nextLevelXP));
}

TEST_F(LobbyTest, AFailedSaveIsSaidUntilASaveSucceeds) {
  Open();
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "");
  // A folder with something in it where the save goes: the new file cannot replace it, as on a full disk.
  const std::filesystem::path save = SaveSystem::GetSaveFilePath();
  std::filesystem::remove(save);
  std::filesystem::create_directories(save / "in the way");
  EXPECT_FALSE(PlayerScript::SavePlayer());
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "Your progress is not saved: Is a directory (" + save.string() + ").");
  std::filesystem::remove_all(save);
  EXPECT_TRUE(PlayerScript::SavePlayer());
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "");

  SaveSystem::TurnSavingOff(
      {.what = SaveSystem::Problem::What::DataFolder, .path = "/data", .reason = "cannot be opened: Permission denied"});
  EXPECT_FALSE(PlayerScript::SavePlayer());
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus),
            "Saving is off: the data folder cannot be opened: Permission denied (/data).");
}

TEST_F(LobbyTest, OpeningForgetsAStageWhoseDetailsAMapWouldReopen) {
  // A map scene carries the selected battle, as the stage menus do.
  engine::World::Get().RegisterScene("MapScene", [] {
    engine::GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
  });
  ASSERT_TRUE(driver.Load("MapScene"));
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  ASSERT_TRUE(carrier);
  carrier->showStageDetails = true;
  Open();
  ASSERT_EQ(BattleInfoScript::Instance.get(), carrier);  // kept across the load
  EXPECT_FALSE(carrier->showStageDetails);
}

TEST_F(LobbyTest, NoLobbyHeroForAnEmptyPartyOrAHeroWithoutTemplate) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty party" : "missing template");
    if (empty) {
      player->PartyCards.clear();
    } else {
      auto stray = std::make_shared<CharacterCardInstance>(nullptr);
      stray->cardName = "NoSuchHero";
      player->PartyCards = {stray};
    }
    Open();
    const engine::GameObject* holder = driver.Find(paths::kCharacterHolder);
    ASSERT_TRUE(holder);
    for (const auto& child : holder->children()) EXPECT_FALSE(engine::IsVisible(child.get())) << child->Path();
  }
}

TEST_F(LobbyTest, TheStandMeetsTheHerosPictureAsDrawn) {
  const std::shared_ptr<const CardCharacter> hero = player->PartyCards.front()->cardTemplate;
  ASSERT_TRUE(hero && hero->artwork);
  const struct Case {
    const char* what;
    std::shared_ptr<const engine::Sprite> picture;
    float aspect;  // the drawn picture's height over its width; 0: the figure's whole box
  } cases[] = {
      {"a square picture", hero->artwork, 1},
      {"a picture of a card's shape", engine::Resources::LoadSprite("heroesUI/epic"), 144 / 112.0f},
      {"no picture: the figure fills its box", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto look = std::make_shared<CardCharacter>(*hero);
    look->artwork = c.picture;
    player->PartyCards = {std::make_shared<CharacterCardInstance>(look)};
    Open();
    const engine::GameObject* figure = driver.Find(std::string(paths::kCharacterHolder) + "/" + hero->charPrefab);
    ASSERT_TRUE(figure);
    const engine::Rect drawn = figure->GetComponent<engine::Image>()->DrawnRect(figure->WorldRect());
    if (c.aspect > 0) EXPECT_NEAR(drawn.h, drawn.w * c.aspect, 1) << "the picture kept in its shape";
    else EXPECT_EQ(drawn, figure->WorldRect());
    ASSERT_TRUE(driver.IsVisible(paths::kPedestal));
    const engine::Rect stand = driver.Find(paths::kPedestal)->WorldRect();
    EXPECT_NEAR(stand.y, drawn.y + drawn.h, 2) << "the stand's top at the picture's foot";
    EXPECT_NEAR(stand.x + stand.w / 2, drawn.x + drawn.w / 2, 2) << "and centred under it";
    EXPECT_GE(stand.w, drawn.w);
  }
}

TEST_F(LobbyTest, OpenedTwiceOnTheSameDayTheClockIsAskedOnce) {
  Open();
  ASSERT_TRUE(player->onlineTimeAcquired);
  const int afterFirst = Queries();
  Open();
  EXPECT_EQ(Queries(), afterFirst);
  // Without network time in this run, or on another calendar day, the check runs again.
  player->onlineTimeAcquired = false;
  Open();
  EXPECT_EQ(Queries(), afterFirst + 1);
  player->dailyMissionSetDate = player->offlineTimeTrack.AddSeconds(-86400);
  Open();
  EXPECT_EQ(Queries(), afterFirst + 2);
}

TEST_F(LobbyTest, TheDayCheckComparesCalendarDates) {
  player->onlineTimeAcquired = true;
  player->offlineTimeTrack = engine::DateTime(2023, 6, 15, 9, 0);
  player->dailyMissionSetDate = engine::DateTime(2022, 6, 15, 9, 0);  // same day of the year, a year before
  EXPECT_TRUE(LobbyNeedsRolloverCheck(*player));
  player->dailyMissionSetDate = engine::DateTime(2023, 6, 15, 0, 0);
  EXPECT_FALSE(LobbyNeedsRolloverCheck(*player));
}

// A record's length is counted as the upload encodes it: a character past U+FFFF as two units, each bad piece of
// UTF-8 (DecodeUtf8's parts) as the one U+FFFD sent in its place, never as the bytes its lead promises.
TEST(Utf16Length, CountsTheUnitsTheUploadSends) {
  const struct {
    const char* name;
    std::string text;
    std::size_t units;
  } cases[] = {
      {"ASCII", "gems 500", 8},
      {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", 2},  // é €
      {"past U+FFFF", "\xF0\x9F\x8E\x81x", 3},              // 🎁 x
      {"a lead cut short, then ASCII", "\xE2(ab", 4},          // the "(" is not swallowed
      {"a four-byte lead alone at the end", "a\xF0", 2},
      {"a four-byte lead cut short", "\xF0\x9F\x8E", 1},
      {"an overlong form", "\xC0\x80", 2},
      {"a surrogate", "\xED\xA0\x80", 3},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 4},
      {"stray continuation bytes", "\x80\xBFz", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16Length(c.text), c.units);
    EXPECT_EQ(Utf16Length(c.text) * 2, engine::net::Utf8ToUtf16Le(c.text).size()) << "as the upload encodes it";
  }
}

TEST_F(LobbyTest, QueuedRecordsAreSentInOrderAndAFailureKeepsTheRest) {
  // 238 ASCII characters and one outside the BMP (two UTF-16 units, four UTF-8 bytes): 240 units, dropped.
  const std::string longest = std::string(237, 'a') + "\xF0\x9F\x8E\x81";  // 239 units: sent
  const std::string tooLong = std::string(238, 'a') + "\xF0\x9F\x8E\x81";  // 240 units: dropped
  // A four-byte lead cut short is one bad piece, sent as one U+FFFD: 239 units, sent.
  const std::string badTail = std::string(238, 'b') + "\xF0\x9F\x8E";
  ASSERT_EQ(Utf16Length(longest), 239u);
  ASSERT_EQ(Utf16Length(tooLong), 240u);
  ASSERT_EQ(Utf16Length(badTail), 239u);
  struct Case {
    const char* name;
    std::vector<std::string> queue;
    std::string failing;  // the record whose post fails
    std::vector<std::string> sent, left;
    bool result;
  };
  const Case cases[] = {
      {"all sent", {"a", "b", "c"}, "", {"a", "b", "c"}, {}, true},
      {"the second fails", {"a", "b", "c"}, "b", {"a"}, {"b", "c"}, false},
      {"long records", {longest, tooLong, badTail, "z"}, "", {longest, badTail, "z"}, {}, true},
      {"empty queue", {}, "", {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->onlineTimeAcquired = true;
    player->shoppingDataListToSend = c.queue;
    std::vector<std::string> sent;
    const bool ok = SendQueuedShoppingData(*player, [&](const std::string& r) {
      if (r == c.failing) return false;
      sent.push_back(r);
      return true;
    });
    EXPECT_EQ(ok, c.result);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(player->shoppingDataListToSend, c.left);
  }
  player->onlineTimeAcquired = false;
  player->shoppingDataListToSend = {"a"};
  EXPECT_FALSE(SendQueuedShoppingData(*player, [](const std::string&) { return true; }));
  EXPECT_EQ(player->shoppingDataListToSend.size(), 1u) << "nothing goes without network time";
}

TEST_F(LobbyTest, OpeningPostsTheQueueAndSavesOnlyWhenAllWent) {
  std::vector<std::string> sent;
  GameManagerScript::shoppingDataPoster = [&](const std::string& r) {
    sent.push_back(r);
    return r != "fails";
  };
  player->shoppingDataListToSend = {"one", "fails", "three"};
  PlayerScript::SavePlayer();
  Open();
  EXPECT_EQ(sent, (std::vector<std::string>{"one", "fails"}));
  EXPECT_EQ(SaveSystem::LoadPlayer().data->shoppingDataListToSend.value().size(), 3u) << "a failed run saves nothing";
  GameManagerScript::shoppingDataPoster = [&](const std::string& r) {
    sent.push_back(r);
    return true;
  };
  Open();
  EXPECT_TRUE(player->shoppingDataListToSend.empty());
  EXPECT_TRUE(SaveSystem::LoadPlayer().data->shoppingDataListToSend.value().empty());
}

TEST_F(LobbyTest, NamePromptStoresTheNameAsTyped) {
  player->playerName = "";
  Open();
  ASSERT_TRUE(Visible(paths::kUsernamePopup));
  EXPECT_FALSE(driver.IsInteractable(paths::kUsernameConfirm));
  EXPECT_FALSE(engine::PressBack()) << "the prompt is answered, not closed";
  ASSERT_TRUE(driver.Type(paths::kUsernameField, "   "));
  ASSERT_TRUE(driver.Click(paths::kUsernameConfirm));
  EXPECT_FALSE(Visible(paths::kUsernamePopup));
  EXPECT_EQ(player->playerName, "   ");
  EXPECT_EQ(SaveSystem::LoadPlayer().data->playerName, "   ");
  ASSERT_TRUE(driver.Click(paths::kPlayerInfoButton));
  EXPECT_EQ(driver.ReadText(paths::kPlayerInfoName), "   ");
}

// The new account of a delete starts where a first start does: on the title, at its first gate, whose Start opens
// the warning. The lobby of the deleted account goes.
TEST_F(LobbyTest, SaveDeletionAsksFirstThenLeadsTheNewAccountToTheTitle) {
  Open();
  const engine::Guid before = player->playerID;
  const engine::Ref<LobbyManager> oldLobby = LobbyManager::Instance;
  ASSERT_NO_FATAL_FAILURE(AskToDeleteTheSave());
  EXPECT_TRUE(Visible(gm_paths::kBuyPopup));
  EXPECT_EQ(player->playerID, before) << "nothing is deleted before the player confirms";
  ASSERT_NO_FATAL_FAILURE(ConfirmTheDelete());
  EXPECT_EQ(PlayerScript::Instance.get(), player) << "the same player state holds the new account";
  EXPECT_NE(player->playerID, before);
  EXPECT_EQ(player->playerName, "");
  EXPECT_EQ(scene(), title_paths::kScene);
  EXPECT_FALSE(oldLobby) << "the lobby of the deleted account is gone";
  EXPECT_EQ(driver.ReadText(title_paths::kPlayerName), "");
  ASSERT_TRUE(driver.Click(title_paths::kStartButton));
  EXPECT_TRUE(Visible(title_paths::kWarningPopup));
}

// A delete that cannot remove the save sets the same account up again from it: the lobby, opened again, shows
// that account and says why the delete failed.
TEST_F(LobbyTest, ADeleteThatFailsLeavesTheOldAccountOnScreenAndSaysSo) {
  player->AddXP(40);
  ASSERT_TRUE(PlayerScript::SavePlayer());
  Open();
  const engine::Guid before = player->playerID;
  const std::string level = driver.ReadText(paths::kLevel), xp = driver.ReadText(paths::kHomeXPPercent);
  {
    SaveSystem::ScopedFileRemover refuse(save_line_cases::RefusingToRemove(SaveSystem::GetSaveFilePath()));
    ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  }
  EXPECT_EQ(scene(), paths::kScene);
  EXPECT_EQ(PlayerScript::Instance->playerID, before);
  EXPECT_EQ(driver.ReadText(paths::kLevel), level);
  EXPECT_EQ(driver.ReadText(paths::kHomeXPPercent), xp);
  EXPECT_FALSE(Visible(paths::kUsernamePopup)) << "the account keeps its name";
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "The save could not be deleted: Read-only file system (" +
                                                     SaveSystem::GetSaveFilePath() + ").");
}

// The delete's own set-up asks the time server; the title it leads to does not ask a second time: online the new
// account's day is set, and a silent server is not asked again within its minute.
TEST_F(LobbyTest, TheDeleteAndTheTitleAfterItAskTheTimeServerOnce) {
  Open();
  int queries = Queries();
  ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  EXPECT_EQ(Queries(), queries + 1);

  using Reply = std::optional<std::vector<std::uint8_t>>;
  loopback::UdpResponder silent([](const std::vector<std::uint8_t>&) -> Reply { return std::nullopt; });
  engine::Settings settings = engine::GetSettings();
  settings.timeServer = "127.0.0.1:" + std::to_string(silent.port());
  engine::ScopedSettings offline(settings);
  TimeManagerScript::SetNetworkTimeSource(nullptr);
  TimeManagerScript::ForgetFailedQuery();
  PlayerScript::Instance->playerName = "Ada";  // no name prompt over the side menu
  Open();
  ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  EXPECT_EQ(silent.received(), 1);
  TimeManagerScript::ForgetFailedQuery();
}

// With saving off there is never a file, and the confirmed deletion still drops the account.
TEST_F(LobbyTest, SaveDeletionWithSavingOffStillDropsTheAccount) {
  std::filesystem::remove(SaveSystem::GetSaveFilePath());
  save_line_cases::TurnSavingOffForALock();
  player->diamonds = 5000;
  Open();
  const engine::Guid before = player->playerID;
  ASSERT_NO_FATAL_FAILURE(DeleteTheSave());
  EXPECT_EQ(scene(), title_paths::kScene) << "a new account, though no file was deleted";
  EXPECT_NE(player->playerID, before);
  EXPECT_EQ(player->playerName, "");
  EXPECT_EQ(player->diamonds, 150);
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}

// A confirmed deletion that leaves a file behind says so: on the lobby's save line when the account set up again is
// the one that stayed, on the title's when it is a new one beside the old account's previous file. The note stays
// until a save replaces that file, and a save that fails meanwhile is said first.
TEST_F(LobbyTest, ADeletionThatLeavesAFileIsSaid) {
  const auto openSavedTwice = [&] {
    PlayerScript::Instance->playerName = "Ada";
    ASSERT_TRUE(PlayerScript::SavePlayer());
    PlayerScript::Instance->gold += 1;
    ASSERT_TRUE(PlayerScript::SavePlayer());
    Open();
  };
  save_line_cases::WalkDeletesThatLeaveAFile({.scene = paths::kScene,
                                              .saveLine = paths::kSaveStatus,
                                              .newAccountScene = title_paths::kScene,
                                              .newAccountSaveLine = title_paths::kSaveStatus,
                                              .openSavedTwice = openSavedTwice,
                                              .pressDelete = [&] { DeleteTheSave(); }},
                                             driver, net);
}

TEST_F(LobbyTest, SideMenuOpensAndClosesWithItsFaces) {
  Open();
  EXPECT_FALSE(Visible(paths::kSideMenu));
  ASSERT_TRUE(driver.Click(paths::kSideMenuToggle));
  driver.Wait(0.5);
  EXPECT_TRUE(Visible(paths::kSideMenu));
  EXPECT_EQ(driver.ReadText(paths::kSideMenuToggle), "Close");
  ASSERT_TRUE(driver.Click(paths::kSideMenuToggle));
  driver.Wait(0.5);
  EXPECT_FALSE(Visible(paths::kSideMenu));
  EXPECT_EQ(driver.ReadText(paths::kSideMenuToggle), "More");
}

TEST_F(LobbyTest, AlbumBadgesLightForNewAlbumEntries) {
  player->newStuffInHeroAlbum = true;
  Open();
  EXPECT_TRUE(Visible(paths::kDropdownAlarm));
  ASSERT_TRUE(driver.Click(paths::kSideMenuToggle));
  driver.Wait(0.5);
  EXPECT_TRUE(Visible(paths::kAlbumAlarm));
}

TEST_F(LobbyTest, TheLoginCalendarComesUpOnceAfterADailyReset) {
  player->tutorialFinished = true;
  player->showDailyLoginPopup = true;
  Open();
  EXPECT_TRUE(Visible(paths::kLoginCalendarPopup));
  Open();
  EXPECT_FALSE(Visible(paths::kLoginCalendarPopup));
}

TEST_F(LobbyTest, UpdatedPassNoticeSetsItsFlagWhenHidden) {
  Open();
  LobbyManager::Instance->ShowUpdatedBattlePass();
  ASSERT_TRUE(Visible(paths::kUpdatedBattlePassPopup));
  ASSERT_TRUE(driver.Click(paths::kUpdatedBattlePassClose));
  EXPECT_FALSE(Visible(paths::kUpdatedBattlePassPopup));
  EXPECT_TRUE(PlayerScript::GetVariousBool("UpdatedBattlePassSeason1Shown"));
}

TEST_F(LobbyTest, PopupButtonsToggleTheirPopupsAndEscClosesThem) {
  Open();
  for (auto [button, popup] : {std::pair{paths::kInboxButton, paths::kMailboxPopup},
                               std::pair{paths::kMissionsButton, paths::kMissionsPopup},
                               std::pair{paths::kBattlePassButton, paths::kBattlePassPopup},
                               std::pair{paths::kNoticesButton, paths::kNoticesPopup},
                               std::pair{paths::kDealsButton, paths::kDealsPopup},
                               std::pair{paths::kLoginButton, paths::kLoginCalendarPopup},
                               std::pair{paths::kPlayerInfoButton, paths::kPlayerInfoPopup}}) {
    ASSERT_TRUE(driver.Click(button)) << button;
    EXPECT_TRUE(Visible(popup)) << popup;
    EXPECT_TRUE(engine::PressBack());
    EXPECT_FALSE(Visible(popup)) << popup;
  }
}

}  // namespace
