// The first scene and the title: a new account through the three gates, tutorial routing, the wipe of old
// accounts, the damaged-save note and the delete-data popup. Built headless and pressed through the driver.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "core/player_data.h"
#include "core/save_line_cases.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "engine/back.h"
#include "engine/text_bytes.h"
#include "core/title/title_rules.h"
#include "core/title/title_scene_builders.h"

namespace paths = title_paths;

namespace {

class TitleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World& w = engine::World::Get();
    w.RegisterScene(first_scene_paths::kScene, BuildFirstScene);
    w.RegisterScene(paths::kScene, BuildTitleScene);
    RegisterPlainScenes({"LobbyScene", "Tutorial0Lobby", "Tutorial2Lobby", "Tutorial10Lobby", "Tutorial12Lobby"});
  }
  void Start() { ASSERT_TRUE(driver.Load(paths::kScene)); }
  // The title's Delete data, confirmed, for an account past the early-access notice it is shown after.
  void PressDeleteData() {
    ASSERT_TRUE(driver.Click(paths::kWarningButton));
    ASSERT_TRUE(driver.Click(paths::kWarningOk));
    ASSERT_TRUE(driver.Click(paths::kDeleteDataButton));
    ASSERT_TRUE(driver.Click(paths::kDeleteToggle));
    ASSERT_TRUE(driver.Click(paths::kDeleteOk));
    driver.Settle();
  }
  PlayerScript* P() { return PlayerScript::Instance.get(); }
  // A saved account past the gates at the given tutorial level.
  void SaveAccount(int tutorialLevel, bool finished,
                   PlayerScript::AccountStatus status = PlayerScript::AccountStatus::Release1Account) {
    Start();
    P()->ScuffedWarningAccepted = P()->EulaAccepted = true;
    P()->playerName = "Ada";
    P()->tutorialLevel = tutorialLevel;
    P()->tutorialFinished = finished;
    P()->accountStatus = status;
    ASSERT_TRUE(PlayerScript::SavePlayer());
    engine::World::Reset();
    PlayerScript::Instance.reset();
    GameManagerScript::Instance.reset();
  }
};

TEST_F(TitleTest, FirstSceneStartButtonOpensTheTitle) {
  ASSERT_TRUE(driver.Load(first_scene_paths::kScene));
  EXPECT_EQ(PlayerScript::Instance.get(), nullptr) << "the title makes the player state";
  ASSERT_TRUE(driver.Click(first_scene_paths::kStartButton));
  EXPECT_EQ(scene(), paths::kScene);
  EXPECT_TRUE(P());
}

TEST_F(TitleTest, ANewPlayerPassesTheWarningTheAgreementAndTheNameThenStartsTheTutorial) {
  Start();
  ASSERT_TRUE(P());
  EXPECT_TRUE(SaveSystem::SaveFileExists()) << "a new account is saved at once";
  ASSERT_TRUE(driver.Click(paths::kStartButton));
  EXPECT_TRUE(Visible(paths::kWarningPopup));
  EXPECT_FALSE(driver.IsInteractable(paths::kWarningOk));
  EXPECT_FALSE(engine::PressBack()) << "the gates are answered, not closed";
  ASSERT_TRUE(driver.Click(paths::kWarningToggle));
  ASSERT_TRUE(driver.Click(paths::kWarningOk));
  EXPECT_FALSE(Visible(paths::kWarningPopup));
  ASSERT_TRUE(Visible(paths::kEulaPopup));
  ASSERT_TRUE(driver.Click(paths::kEulaAccept));
  ASSERT_TRUE(Visible(paths::kNamePopup));
  EXPECT_FALSE(driver.IsInteractable(paths::kNameConfirm));
  ASSERT_TRUE(driver.Type(paths::kNameField, "  "));
  EXPECT_TRUE(driver.IsInteractable(paths::kNameConfirm)) << "any text that is not empty will do";
  ASSERT_TRUE(driver.Type(paths::kNameField, "Ada"));
  ASSERT_TRUE(driver.Click(paths::kNameConfirm));
  EXPECT_FALSE(Visible(paths::kNamePopup));
  EXPECT_EQ(driver.ReadText(paths::kPlayerName), "Player: Ada");
  auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.data->playerName, "Ada");
  EXPECT_TRUE(saved.data->ScuffedWarningAccepted);
  ASSERT_TRUE(driver.Click(paths::kStartButton));
  EXPECT_EQ(scene(), "Tutorial0Lobby");
}

TEST_F(TitleTest, AcceptingTheWarningAndAgreementAloneSavesNothing) {
  Start();
  ASSERT_TRUE(driver.Click(paths::kStartButton));
  ASSERT_TRUE(driver.Click(paths::kWarningToggle));
  ASSERT_TRUE(driver.Click(paths::kWarningOk));
  ASSERT_TRUE(driver.Click(paths::kEulaAccept));
  auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved.data->ScuffedWarningAccepted);
  EXPECT_FALSE(saved.data->EulaAccepted);
}

TEST_F(TitleTest, StartButtonRoutesBySavedTutorialLevel) {
  struct Case {
    int level;
    bool finished;
    const char* scene;
  };
  const Case cases[] = {{0, false, "Tutorial0Lobby"},    {2, false, "Tutorial2Lobby"},
                        {6, false, "Tutorial2Lobby"},    {8, false, "Tutorial2Lobby"},
                        {10, false, "Tutorial10Lobby"},  {12, false, "Tutorial12Lobby"},
                        {13, true, "LobbyScene"},        {4, false, paths::kScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SaveAccount(c.level, c.finished);
    Start();
    EXPECT_EQ(driver.ReadText(paths::kPlayerName), "Player: Ada");
    ASSERT_TRUE(driver.Click(paths::kStartButton));
    EXPECT_EQ(scene(), c.scene);
    EXPECT_FALSE(Visible(paths::kWarningPopup));
  }
  EXPECT_EQ(TutorialSceneForLevel(1), std::nullopt);
}

TEST_F(TitleTest, AccountsFromBeforeTheReleaseAreWipedAndStartAtTheFirstGate) {
  for (auto status : {PlayerScript::AccountStatus::None, PlayerScript::AccountStatus::OpenBetaAccount}) {
    SaveAccount(13, true, status);
    Start();
    EXPECT_EQ(P()->accountStatus, PlayerScript::AccountStatus::Release1Account);
    EXPECT_EQ(P()->playerName, "");
    EXPECT_EQ(driver.ReadText(paths::kPlayerName), "");
    ASSERT_TRUE(driver.Click(paths::kStartButton));
    EXPECT_TRUE(Visible(paths::kWarningPopup));
  }
}

TEST_F(TitleTest, ADamagedSaveIsNotedOnTheTitle) {
  std::filesystem::create_directories(folder.path());
  std::ofstream(SaveSystem::GetSaveFilePath(), std::ios::binary) << "not a save";
  Start();
  EXPECT_NE(driver.ReadText(paths::kDebugText).find("damaged"), std::string::npos)
      << driver.ReadText(paths::kDebugText);
}

TEST_F(TitleTest, ThePreviousSaveLoadedInPlaceOfADamagedOneIsSaidOnceOnTheSaveLine) {
  SaveAccount(13, true);
  Start();
  P()->gold += 1;
  ASSERT_TRUE(PlayerScript::SavePlayer());  // the account past the gates is now the previous save as well
  engine::World::Reset();
  PlayerScript::Instance.reset();
  GameManagerScript::Instance.reset();
  std::ofstream(SaveSystem::GetSaveFilePath(), std::ios::binary) << "not a save";

  Start();
  driver.Settle();
  const std::string line = driver.ReadText(paths::kSaveStatus);
  EXPECT_NE(line.find("The save file was damaged and was kept as brovinta.pelgo.damaged-"), std::string::npos) << line;
  EXPECT_NE(line.find("; the previous save was loaded, so the last action may be missing"), std::string::npos)
      << line;
  EXPECT_EQ(driver.ReadText(paths::kPlayerName), "Player: Ada");
  EXPECT_EQ(driver.ReadText(paths::kDebugText), "") << "past the gates the title shows no debug text";

  // Once: back on the title later in the run, the line is empty again.
  ASSERT_TRUE(driver.Click(paths::kStartButton));
  ASSERT_EQ(scene(), "LobbyScene");
  ASSERT_TRUE(driver.Load(paths::kScene));
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "");
}

TEST_F(TitleTest, ASaveThatCannotBeReadIsSaidOnTheTitleUntilASaveSucceeds) {
  std::filesystem::create_directories(SaveSystem::GetSaveFilePath());  // a folder where the file should be
  Start();
  driver.Settle();
  const std::string line = driver.ReadText(paths::kSaveStatus);
  EXPECT_NE(line.find("Your progress is not saved: the unreadable save "), std::string::npos) << line;
  EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
  std::filesystem::remove(SaveSystem::GetSaveFilePath());
  P()->keptDamagedSave.clear();
  ASSERT_TRUE(PlayerScript::SavePlayer());
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "");
}

TEST_F(TitleTest, SavingOffIsSaidOnTheTitleAlsoPastTheGates) {
  SaveAccount(13, true);
  SaveSystem::TurnSavingOff({.what = SaveSystem::Problem::What::DataFolder, .path = "/data", .reason = "is not a folder"});
  Start();
  driver.Settle();
  EXPECT_EQ(driver.ReadText(paths::kPlayerName), "Player: Ada");
  EXPECT_EQ(driver.ReadText(paths::kSaveStatus), "Saving is off: the data folder is not a folder (/data).");
}

// Every note, whatever its cause, keeps its reason and what the player may do whole: only the path it names may be
// long, and only the path is cut. The path keeps its start and its end, in whole characters, with its control bytes
// written out (never an escape cut in two).
TEST_F(TitleTest, EveryNoteCutsOnlyThePathItNames) {
  using What = SaveSystem::Problem::What;
  const std::string why = "the settings file is not valid JSON: line 3, column 1";
  const std::string settingsBefore = "Saving is off: " + why + " (";
  const std::string settingsAfter = "). Saved games are not touched; saving comes back once the file is mended.";
  const std::string folderBefore = "Saving is off: the data folder cannot be opened: Permission denied (";
  const std::string folderAfter = ").";
  const auto settingsFile = [&](const std::string& path) {
    SaveSystem::TurnSavingOff({.what = What::SettingsFile, .path = path, .reason = why});
  };
  const auto dataFolder = [](const std::string& path) {
    SaveSystem::TurnSavingOff({.what = What::DataFolder, .path = path, .reason = "cannot be opened: Permission denied"});
  };
  const auto useDataFolder = [&](const std::string& name) {
    engine::Settings s = engine::GetSettings();
    s.dataFolder = (folder.path() / name).string();
    settings.reset();  // the one in force goes first, or it would put its own back over this one
    settings = std::make_unique<engine::ScopedSettings>(s);
  };
  // A real delete in a folder of that name, its save refused removal.
  const auto failedDelete = [&](const std::string& folderName) {
    useDataFolder(folderName);
    ASSERT_TRUE(PlayerScript::SavePlayer());
    SaveSystem::ScopedFileRemover refuse(save_line_cases::RefusingToRemove("", std::errc::permission_denied));
    EXPECT_FALSE(SaveSystem::DeleteSave());
  };
  // A real save in a folder so long that the save's path fits the system's bound and its temporary file's does
  // not: the step that fails is the temporary file's, and the player is told of the save it was to become.
  const auto failedSave = [&] {
    const std::size_t length = 4090 - std::string("/brovinta.pelgo").size() - folder.path().string().size() - 1;
    std::string name;  // in folders of 200 bytes, as no name may pass 255
    while (name.size() + 201 < length) name += std::string(200, 'f') + "/";
    useDataFolder(name + std::string(length - name.size(), 'f'));
    ASSERT_EQ(SaveSystem::GetSaveFilePath().size(), 4090u);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerScript::SavePlayer());
    EXPECT_TRUE(log.HasError("File name too long (cannot create " + folder.path().string()))
        << "the log names the step";
  };
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\u00e9";
  const std::string a110 = std::string(110, 'a');
  struct Case {
    std::string name;
    std::function<void(const std::string&)> cause;
    std::string path;           // what the cause is given
    std::string before, after;  // the line around the shown path
    std::string starts, ends;   // what the shown path starts and ends with
  } const cases[] = {
      {"a settings file", settingsFile, "~/.config/kestrovane/settings.json", settingsBefore, settingsAfter,
       "~/.config/kestrovane/settings.json", ""},
      {"a settings file with an ESC", settingsFile, "/srv/\x1B[31m/settings.json", settingsBefore, settingsAfter,
       "/srv/\\x1B[31m/settings.json", ""},
      {"a long settings file", settingsFile, "/home/" + std::string(300, 'a') + "/kestrovane/settings.json",
       settingsBefore, settingsAfter, "/home/aaa", "aaa/kestrovane/settings.json"},
      {"a settings file of ESCs", settingsFile, "/home/" + std::string(300, '\x1B') + "/settings.json",
       settingsBefore, settingsAfter, "/home/\\x1B", "\\x1B/settings.json"},
      {"a settings file of accents", settingsFile, "/" + accents + "/" + accents, settingsBefore, settingsAfter,
       "/\u00e9\u00e9", "\u00e9\u00e9"},
      {"a data folder of 110 bytes", dataFolder, "/home/" + a110.substr(0, 93) + "/kestrovane", folderBefore,
       folderAfter, "/home/aaa", "aaa/kestrovane"},
      {"a data folder of 300 bytes", dataFolder, "/home/" + std::string(283, 'a') + "/kestrovane", folderBefore,
       folderAfter, "/home/aaa", "aaa/kestrovane"},
      {"a data folder from the variable with an ESC", dataFolder, "/srv/\x1B[31m/kv", folderBefore, folderAfter,
       "/srv/\\x1B[31m/kv", ""},
      {"a failed delete", [&](const std::string&) { failedDelete(a110); }, "", "The save could not be deleted: "
       "Permission denied (", ").", "/", a110.substr(0, 10) + "/brovinta.pelgo"},
      {"a failed save", [&](const std::string&) { failedSave(); }, "",
       "Your progress is not saved: File name too long (", ").", "/", "ffff/brovinta.pelgo"},
  };
  EXPECT_EQ(cases[5].path.size(), 110u);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveSystem::TurnSavingOn();
    c.cause(c.path);
    driver.Settle();
    const std::string line = driver.ReadText(paths::kSaveStatus);
    ASSERT_TRUE(line.starts_with(c.before) && line.ends_with(c.after)) << line;
    const std::string shown = line.substr(c.before.size(), line.size() - c.before.size() - c.after.size());
    EXPECT_TRUE(shown.starts_with(c.starts)) << shown;
    EXPECT_TRUE(shown.ends_with(c.ends)) << shown;
    for (std::size_t at = 0; at < shown.size(); at += engine::DecodeUtf8(shown, at).length)
      EXPECT_TRUE(engine::DecodeUtf8(shown, at).valid && static_cast<unsigned char>(shown[at]) >= 0x20) << shown;
    if (shown.size() <= 80 && shown.find("...") == std::string::npos) continue;  // shown whole
    EXPECT_LE(shown.size(), 80u) << shown;
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    for (std::size_t at = shown.find('\\'); at != std::string::npos; at = shown.find('\\', at + 1))
      EXPECT_TRUE(shown.size() >= at + 4 && shown[at + 1] == 'x') << "an escape cut in two: " << shown;
  }
}

TEST_F(TitleTest, DeleteDataNeedsItsToggleThenStartsAFreshAccount) {
  SaveAccount(13, true);
  Start();
  const engine::Guid before = P()->playerID;
  EXPECT_FALSE(Visible(paths::kDeleteDataButton));
  ASSERT_TRUE(driver.Click(paths::kWarningButton));
  EXPECT_TRUE(Visible(paths::kWarningPopup));
  EXPECT_TRUE(driver.IsInteractable(paths::kWarningOk)) << "an accepted warning shows its toggle on";
  ASSERT_TRUE(driver.Click(paths::kWarningOk));
  ASSERT_TRUE(driver.Click(paths::kDeleteDataButton));
  EXPECT_TRUE(Visible(paths::kDeletePopup));
  EXPECT_FALSE(driver.IsInteractable(paths::kDeleteOk));
  ASSERT_TRUE(driver.Click(paths::kDeleteToggle));
  ASSERT_TRUE(driver.Click(paths::kDeleteOk));
  EXPECT_EQ(scene(), paths::kScene);
  ASSERT_TRUE(P());
  EXPECT_NE(P()->playerID, before);
  EXPECT_EQ(P()->playerName, "");
}

// Delete drops the account in memory whether or not there is a file to delete: with saving off (a refused settings
// file plays on an empty folder; a folder that cannot be locked may still hold a save) as with saving on.
TEST_F(TitleTest, DeleteDataDropsTheAccountAlsoWithSavingOff) {
  struct Case {
    const char* name;
    bool savingOff, saveOnDisk;
  } const cases[] = {
      {"saving off, no save", true, false},
      {"saving off, a save in the folder", true, true},
      {"saving on", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(SaveSystem::GetSaveFilePath());
    SaveSystem::TurnSavingOn();
    if (c.saveOnDisk) SaveAccount(13, true);
    if (c.savingOff) save_line_cases::TurnSavingOffForALock();
    Start();
    driver.Settle();
    if (!c.saveOnDisk) {  // the name is given in this run: there is nothing to load it from
      P()->ScuffedWarningAccepted = P()->EulaAccepted = true;
      P()->playerName = "Ada";
      P()->tutorialLevel = 13;
      P()->tutorialFinished = true;
      ASSERT_TRUE(driver.Load(paths::kScene));
      driver.Settle();
    }
    ASSERT_EQ(SaveSystem::SaveFileExists(), c.saveOnDisk);
    ASSERT_EQ(driver.ReadText(paths::kPlayerName), "Player: Ada");
    const engine::Guid before = P()->playerID;

    ASSERT_NO_FATAL_FAILURE(PressDeleteData());
    EXPECT_EQ(scene(), paths::kScene);
    ASSERT_TRUE(P());
    EXPECT_NE(P()->playerID, before);
    EXPECT_EQ(P()->playerName, "");
    EXPECT_NE(driver.ReadText(paths::kPlayerName), "Player: Ada");
    // The old account's file is gone; with saving on the new account is saved in its place.
    const auto saved = SaveSystem::LoadPlayer();
    EXPECT_EQ(static_cast<bool>(saved), !c.savingOff);
    if (saved) {
      EXPECT_EQ(saved.data->playerID, P()->playerID);
    }
    ASSERT_TRUE(driver.Click(paths::kStartButton));
    EXPECT_TRUE(Visible(paths::kWarningPopup)) << "Start goes on with the new account, at its first gate";
    engine::World::Reset();
    PlayerScript::Instance.reset();
    GameManagerScript::Instance.reset();
  }
}

// A delete that leaves a file behind (a disk remounted read-only, a folder of another user) is said on the title
// until that file is gone: the account set up again is the one that stayed, or a new one beside the old account's
// previous file. A save that fails after it is said as well, first.
TEST_F(TitleTest, ADeleteThatLeavesAFileIsSaidOnTheTitle) {
  const auto openSavedTwice = [&] {
    engine::World::Reset();  // the account of the case before goes
    PlayerScript::Instance.reset();
    GameManagerScript::Instance.reset();
    SaveAccount(13, true);
    SaveAccount(13, true);
    Start();
    driver.Settle();
  };
  save_line_cases::WalkDeletesThatLeaveAFile({.scene = paths::kScene,
                                              .saveLine = paths::kSaveStatus,
                                              .openSavedTwice = openSavedTwice,
                                              .pressDelete = [&] { PressDeleteData(); }},
                                             driver, net);
}

TEST_F(TitleTest, TextPopupsToggleAndCloseWithEsc) {
  Start();
  for (auto [button, popup] : {std::pair{paths::kTermsButton, paths::kTermsPopup},
                               std::pair{paths::kPrivacyButton, paths::kPrivacyPopup}}) {
    ASSERT_TRUE(driver.Click(button));
    EXPECT_TRUE(Visible(popup));
    EXPECT_TRUE(engine::PressBack());
    EXPECT_FALSE(Visible(popup));
  }
}

}  // namespace
