// The tooltip's size and place with a fake text measurer, and the music player's theme by scene.
#include <gtest/gtest.h>

#include "core/audio_manager_script.h"
#include "core/pieces/tooltip/tooltip_builder.h"
#include "core/shell_fixture.h"
#include "engine/music.h"
#include "engine/units.h"

namespace {

// Every character 10 wide, every line 20 high.
class FakeMeasurer : public engine::TextMeasurer {
 public:
  // Adds up the bytes of all runs as one line. The two unnamed arguments are ignored, so nothing
  // wraps here, and an empty string still measures 20 high.
  engine::Vec2 MeasureText(const std::vector<engine::TextRun>& runs, int, float) const override {
    std::size_t n = 0;
    for (const auto& r : runs) n += r.text.size();
    return {10.0f * static_cast<float>(n), 20};
  }
};

// Loads a scene holding only the tooltip and gives the tests one 50 by 50 element to point it at.
// Box() finds the box anew at each call, so it reads the rectangle as the last ShowTooltip left
// it.
class TooltipTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Installed before the scene is loaded, so that whatever the tooltip measures from then on
    // gets the round numbers the cases count with.
    engine::SetTextMeasurer(&measurer);
    engine::World::Get().RegisterScene("LobbyScene", [] { BuildTooltip(); });
    ASSERT_TRUE(driver.Load("LobbyScene"));
    element = engine::GameObject::Create("Element");
    element->rect = engine::Rect{400, 300, 50, 50};
  }
  void TearDown() override {
    // The measurer is a member of this fixture and dies with it, so the engine's pointer has to be
    // cleared first or it would dangle into the next test.
    engine::SetTextMeasurer(nullptr);
    ShellTest::TearDown();
  }
  engine::Rect Box() const { return driver.Find(tooltip_paths::kBox)->rect; }
  FakeMeasurer measurer;
  engine::GameObject* element = nullptr;
};

// The width is 10 for each character of the longer text plus 30; the height is 20 for each text
// shown plus 30. "a much longer title" has 19 characters, so its box is 190 + 30 = 220 wide and 40
// + 30 = 70 high.
TEST_F(TooltipTest, BoxFitsItsTextsPlus30) {
  TooltipManagerScript& tip = *TooltipManagerScript::Instance;
  EXPECT_FALSE(tip.IsActive());
  struct Case {
    std::string body;
    std::optional<std::string> title;
    float w, h;
    bool titleShown;
  };
  const Case cases[] = {
      {"", std::nullopt, 10 + 30, 20 + 30, false},             // an empty body is one space
      {"twelve chars", std::nullopt, 120 + 30, 20 + 30, false},
      {"twelve chars", "short", 120 + 30, 40 + 30, true},      // a shorter title keeps the body's width
      {"body", "a much longer title", 190 + 30, 40 + 30, true},  // a longer one widens the box
  };
  // The same tooltip is shown again without hiding it in between, so each call has to work out its
  // size and texts afresh.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    tip.ShowTooltip(element, c.body, c.title);
    EXPECT_TRUE(tip.IsActive());
    EXPECT_EQ(Box().w, c.w);
    EXPECT_EQ(Box().h, c.h);
    EXPECT_EQ(driver.IsVisible(tooltip_paths::kTitle), c.titleShown);
    EXPECT_EQ(driver.ReadText(tooltip_paths::kBody), c.body.empty() ? " " : c.body);
  }
  tip.HideTooltip();
  EXPECT_FALSE(tip.IsActive());
}

TEST_F(TooltipTest, BoxSitsOneWorldUnitUpLeftAndStaysInsideAtTheRightAndTop) {
  TooltipManagerScript& tip = *TooltipManagerScript::Instance;
  const float unit = engine::kCanvasUnitsPerWorldUnit;
  struct Case {
    engine::Rect at;
    float x, y;
  };
  // "ten chars!" makes a box 130 wide. The edge cases only bite while one world unit lies between
  // 10 and 110 canvas units: 10 - unit must fall above the top, and 1260 - unit + 130 must pass
  // the right edge at 1280.
  const Case cases[] = {
      {{400, 300, 50, 50}, 400 - unit, 300 - unit},
      {{1260, 300, 20, 20}, 1280 - 130, 300 - unit},  // right edge: moved left to meet it
      {{400, 10, 20, 20}, 400 - unit, 0},              // top edge: moved down to meet it
      {{0, 300, 20, 20}, -unit, 300 - unit},           // the left edge is not tested
      {{400, 710, 20, 20}, 400 - unit, 710 - unit},    // nor the bottom
  };
  for (const Case& c : cases) {
    element->rect = c.at;
    tip.ShowTooltip(element, "ten chars!");
    EXPECT_EQ(Box().x, c.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(Box().y, c.y) << c.at.x << "," << c.at.y;
  }
}

TEST_F(TooltipTest, FirstTooltipIsKeptAndStaysShownAcrossLoads) {
  TooltipManagerScript* first = TooltipManagerScript::Instance.get();
  first->ShowTooltip(element, "kept");
  // Loading the scene again runs BuildTooltip a second time; the copy it makes must neither
  // replace the first instance nor hide it.
  ASSERT_TRUE(driver.Load("LobbyScene"));
  EXPECT_EQ(TooltipManagerScript::Instance.get(), first);
  EXPECT_TRUE(first->IsActive());
}

class AudioTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::SetMusicPlayer(&music);
    // Each scene brings its own audio manager, as every load here makes another copy that has to
    // give way to the one already held.
    for (const char* name : {"LobbyScene", "HeroesScene", "BattleStoryScene", "ArenaBattleScene", "Starting2Scene"})
      engine::World::Get().RegisterScene(name, [] {
        engine::GameObject::Create("Audio")->AddComponent<AudioManagerScript>();
      });
  }
  void TearDown() override {
    engine::SetMusicPlayer(nullptr);
    ShellTest::TearDown();
  }
  // Counts how often a track was started from its beginning.
  struct CountingMusic : engine::SilentMusic {
    // Counts first and then hands the track on, so CurrentTrack still answers as in the silent
    // player. The count is what tells a theme that plays on from one started again, since the
    // track's name is equal in both cases.
    void Play(std::string_view track) override {
      ++starts;
      SilentMusic::Play(track);
    }
    int starts = 0;
  } music;
};

// The starts add up over the whole walk: entering the heroes scene or the second battle scene
// keeps the count, and only a change of theme raises it, giving 1, 1, 2, 2, 3.
TEST_F(AudioTest, ThemeFollowsTheSceneAndGoesOnUndisturbed) {
  struct Step {
    const char* scene;
    const char* track;
    int starts;
  };
  const Step steps[] = {{"LobbyScene", "MainTheme", 1},       {"HeroesScene", "MainTheme", 1},
                        {"BattleStoryScene", "BattleTheme", 2}, {"ArenaBattleScene", "BattleTheme", 2},
                        {"LobbyScene", "MainTheme", 3}};
  for (const Step& s : steps) {
    ASSERT_TRUE(driver.Load(s.scene));
    EXPECT_EQ(music.CurrentTrack(), s.track) << s.scene;
    EXPECT_EQ(music.starts, s.starts) << s.scene;
  }
  EXPECT_EQ(engine::World::Get().roots().size(), 1u) << "later copies destroy their objects";
}

// Loading the title scene alone starts nothing. After that each StartAudio call begins the theme
// anew, even if it is already playing, so two calls make two starts.
TEST_F(AudioTest, TitleRestartsTheHeldThemeOnlyWithAPlayerState) {
  ASSERT_TRUE(driver.Load("Starting2Scene"));
  EXPECT_EQ(music.starts, 0) << "no player state yet";
  MakePlayer();
  PlayerScript::Instance = player;  // the title screen sets its copy up itself
  AudioManagerScript::Instance->StartAudio();
  EXPECT_EQ(music.CurrentTrack(), "MainTheme");
  AudioManagerScript::Instance->StartAudio();
  EXPECT_EQ(music.starts, 2) << "the title restarts the clip from its start";
}

TEST_F(AudioTest, ApplyingSettingsSetsTheVolumeAndStartsTheMusic) {
  ASSERT_TRUE(driver.Load("LobbyScene"));
  // The lobby may already have started the theme; stopping it makes sure that the track seen below
  // was started by ApplySettings.
  music.Stop();
  MakePlayer();
  player->mainVolume = 0.25f;
  player->ApplySettings();
  EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
  EXPECT_EQ(music.CurrentTrack(), "MainTheme");
}

}  // namespace
