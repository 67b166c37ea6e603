// The dialogue player on a headless screen: lines advance and go back, the speakers' panels switch and fade,
// the panels slide in, and the end action runs once.
#include <gtest/gtest.h>

#include <string>

#include "content/monologue.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"

using engine::Driver;
using engine::World;

namespace {

class DialoguePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    World::Get().RegisterScene("DialogueScene", [] {
      engine::GameObject* canvas = engine::style::MakeCanvas("Canvas");
      engine::style::MakeBackground(canvas);
      BuildDialoguePlayer(canvas);
    });
    ASSERT_TRUE(d.Load("DialogueScene"));
    player = MonologueManagerScript::Instance.get();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override { World::Reset(); }

  void Start(const Monologue& m) {
    player->StartDialogue(m, [this] {
      ++ended;
      shownWhenEnded = d.IsVisible(kDialoguePlayer);
    });
    d.Settle();
  }
  static Monologue Lines(std::initializer_list<std::pair<const char*, const char*>> lines) {
    Monologue m;
    for (auto& [speaker, text] : lines) m.dialogueLines.emplace_back(speaker, text);
    return m;
  }
  engine::Text* TextAt(const char* path) { return d.Find(path)->GetComponent<engine::Text>(); }
  engine::Image* PortraitAt(const char* path) { return d.Find(path)->GetComponent<engine::Image>(); }
  // After the fades have run: the speaking side at 1, the other at 0.5.
  void ExpectSpeaking(bool left) {
    d.Wait(0.6);
    const float l = left ? 1.0f : 0.5f, r = left ? 0.5f : 1.0f;
    EXPECT_FLOAT_EQ(TextAt(kDialogueLeftName)->color.a, l);
    EXPECT_FLOAT_EQ(PortraitAt(kDialogueLeftPortrait)->color.a, l);
    EXPECT_FLOAT_EQ(TextAt(kDialogueRightName)->color.a, r);
    EXPECT_FLOAT_EQ(PortraitAt(kDialogueRightPortrait)->color.a, r);
  }

  Driver d;
  MonologueManagerScript* player = nullptr;
  int ended = 0;
  bool shownWhenEnded = true;
};

TEST_F(DialoguePlayerTest, WaitsHiddenUntilADialogueStarts) {
  EXPECT_FALSE(d.IsVisible(kDialoguePlayer));
  EXPECT_EQ(player->index, -1);
  EXPECT_TRUE(player->namesAndSentences.empty());
  EXPECT_FALSE(d.Find(kDialogueTextWindow)->activeSelf());
  EXPECT_FALSE(d.Find(kDialogueLeftHero)->activeSelf());
  EXPECT_FALSE(d.Find(kDialogueRightHero)->activeSelf());
  EXPECT_FALSE(d.Find(kDialogueRightName)->activeSelf());
}

TEST_F(DialoguePlayerTest, AnEmptyDialogueIsIgnored) {
  Start(MonologueDataClass::GetMonologueInStage("story", 2));
  d.Wait(1);
  EXPECT_FALSE(d.IsVisible(kDialoguePlayer));
  EXPECT_EQ(ended, 0);
}

TEST_F(DialoguePlayerTest, OneLineShowsOnTheLeftAndOneNextEndsIt) {
  Start(MonologueDataClass::GetMonologueInStage("story", 18));
  EXPECT_TRUE(d.IsVisible(kDialoguePlayer));
  EXPECT_EQ(d.ReadText(kDialogueLeftName), "Ysolde");
  EXPECT_EQ(d.ReadText(kDialogueLine), "The lake is just ahead. I can feel him stirring beneath the surface.");
  EXPECT_FALSE(d.IsInteractable(kDialoguePrevious));
  EXPECT_FALSE(d.IsVisible(kDialogueRightHero));
  ExpectSpeaking(true);

  ASSERT_TRUE(d.Click(kDialogueNext));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(shownWhenEnded);  // hidden before the action runs
  EXPECT_FALSE(d.IsVisible(kDialoguePlayer));
  // Nothing more to press, and calling on past the end does not run the action again.
  EXPECT_FALSE(d.Click(kDialogueNext));
  player->DisplayNextSentence();
  EXPECT_EQ(ended, 1);
}

TEST_F(DialoguePlayerTest, OneSpeakerNeverShowsTheRightPanel) {
  Start(MonologueDataClass::GetMonologueInStage("story", 1));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.ReadText(kDialogueLeftName), "Saber of Light");
    EXPECT_FALSE(d.IsVisible(kDialogueRightHero));
    ASSERT_TRUE(d.Click(kDialogueNext));
  }
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(d.Find(kDialogueRightHero)->activeSelf());
}

TEST_F(DialoguePlayerTest, LeftKeepsTheFirstSpeakerWhileTheRightChanges) {
  Monologue m = MonologueDataClass::GetMonologueInStage("story", 999);
  Start(m);
  for (std::size_t i = 0; i < m.dialogueLines.size(); ++i) {
    SCOPED_TRACE(i);
    const DialogueLine& line = m.dialogueLines[i];
    EXPECT_EQ(d.ReadText(kDialogueLine), line.line);
    EXPECT_EQ(d.ReadText(kDialogueLeftName), "Saber of Light");
    bool left = line.spearkersName == "Saber of Light";
    if (!left) {
      EXPECT_EQ(d.ReadText(kDialogueRightName), line.spearkersName);
    }
    EXPECT_EQ(d.IsVisible(kDialogueRightHero), i >= 2);  // first shown with the third line, then stays
    ExpectSpeaking(left);
    EXPECT_EQ(d.IsInteractable(kDialoguePrevious), i > 0);
    ASSERT_TRUE(d.Click(kDialogueNext));
  }
  EXPECT_EQ(ended, 1);
}

TEST_F(DialoguePlayerTest, GoingBackShowsTheLineBefore) {
  Monologue m = MonologueDataClass::GetMonologueInStage("story", 3);  // Saber, Fenko, Saber, Saber, Fenko
  Start(m);
  ASSERT_TRUE(d.Click(kDialogueNext));
  ASSERT_TRUE(d.Click(kDialogueNext));
  EXPECT_EQ(player->index, 2);
  ASSERT_TRUE(d.Click(kDialoguePrevious));
  EXPECT_EQ(player->index, 1);
  EXPECT_EQ(d.ReadText(kDialogueLine), m.dialogueLines[1].line);
  EXPECT_EQ(d.ReadText(kDialogueRightName), "Fenko");
  ExpectSpeaking(false);
  EXPECT_TRUE(d.IsInteractable(kDialoguePrevious));

  ASSERT_TRUE(d.Click(kDialoguePrevious));
  EXPECT_EQ(player->index, 0);
  EXPECT_EQ(d.ReadText(kDialogueLine), m.dialogueLines[0].line);
  ExpectSpeaking(true);
  EXPECT_FALSE(d.IsInteractable(kDialoguePrevious));
  EXPECT_FALSE(d.Click(kDialoguePrevious));
  // From code, going back from the first line leaves nothing shown changed, and next shows the first line again.
  player->DisplayPreviousSentence();
  player->DisplayPreviousSentence();
  EXPECT_EQ(d.ReadText(kDialogueLine), m.dialogueLines[0].line);
  player->DisplayNextSentence();
  EXPECT_EQ(player->index, 0);
  EXPECT_EQ(d.ReadText(kDialogueLine), m.dialogueLines[0].line);
  EXPECT_EQ(ended, 0);
}

TEST_F(DialoguePlayerTest, PortraitsAreTheSpeakersArtwork) {
  Start(MonologueDataClass::GetMonologueInStage("story", 10));  // Saber, ThreeTail Fox, ...
  ASSERT_TRUE(PortraitAt(kDialogueLeftPortrait)->sprite);
  EXPECT_EQ(PortraitAt(kDialogueLeftPortrait)->SpritePath(), "heroesUI/Saber of Light");
  ASSERT_TRUE(d.Click(kDialogueNext));
  EXPECT_EQ(PortraitAt(kDialogueRightPortrait)->SpritePath(), "heroesUI/ThreeTail Fox");

  // A speaker without a hero template keeps the portrait the panel had; the name and text still change.
  player->EndDialogue();
  Start(Lines({{"Saber of Light", "One."}, {"Nobody Known", "Two."}}));
  ASSERT_TRUE(d.Click(kDialogueNext));
  EXPECT_EQ(d.ReadText(kDialogueRightName), "Nobody Known");
  EXPECT_EQ(d.ReadText(kDialogueLine), "Two.");
  EXPECT_EQ(PortraitAt(kDialogueRightPortrait)->SpritePath(), "heroesUI/ThreeTail Fox");
}

TEST_F(DialoguePlayerTest, PanelsSlideBackToTheirPlaces) {
  engine::GameObject* window = d.Find(kDialogueTextWindow);
  engine::GameObject* left = d.Find(kDialogueLeftHero);
  engine::GameObject* right = d.Find(kDialogueRightHero);
  const engine::Rect windowHome = window->rect, leftHome = left->rect, rightHome = right->rect;

  Start(Lines({{"Fenko", "Hi."}, {"Brask", "Hello."}}));
  EXPECT_GT(window->rect.y, windowHome.y);  // on its way up from below the screen
  EXPECT_LT(left->rect.x, leftHome.x);      // on its way in from the left
  d.Wait(0.25);
  ASSERT_TRUE(d.Click(kDialogueNext));  // texts change at once while the slides go on
  EXPECT_EQ(d.ReadText(kDialogueLine), "Hello.");
  EXPECT_GT(right->rect.x, rightHome.x);  // in from the right
  d.Wait(0.6);
  EXPECT_EQ(window->rect, windowHome);
  EXPECT_EQ(left->rect, leftHome);
  EXPECT_EQ(right->rect, rightHome);

  // A new dialogue started mid-slide still ends with the panels at home.
  ASSERT_TRUE(d.Click(kDialogueNext));
  Start(Lines({{"Fenko", "Again."}}));
  d.Wait(0.1);
  Start(Lines({{"Fenko", "And again."}}));
  d.Wait(0.6);
  EXPECT_EQ(window->rect, windowHome);
  EXPECT_EQ(left->rect, leftHome);
}

TEST_F(DialoguePlayerTest, AnEndActionMayStartTheNextDialogue) {
  int second = 0;
  player->StartDialogue(Lines({{"Fenko", "First."}}), [this, &second] {
    player->StartDialogue(Lines({{"Brask", "Second."}}), [&second] { ++second; });
  });
  d.Settle();
  ASSERT_TRUE(d.Click(kDialogueNext));
  EXPECT_TRUE(d.IsVisible(kDialoguePlayer));
  EXPECT_EQ(d.ReadText(kDialogueLeftName), "Brask");
  EXPECT_EQ(d.ReadText(kDialogueLine), "Second.");
  ASSERT_TRUE(d.Click(kDialogueNext));
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(d.IsVisible(kDialoguePlayer));
}

TEST_F(DialoguePlayerTest, TheFirstPlayerOfTheSceneStaysInstance) {
  engine::GameObject* canvas = engine::GameObject::FindGlobal("Canvas");
  MonologueManagerScript* second = BuildDialoguePlayer(canvas);
  d.Settle();
  EXPECT_EQ(MonologueManagerScript::Instance.get(), player);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // Leaving the scene leaves no instance behind; the next scene's player takes over.
  World::Get().RegisterScene("Other", [] { engine::style::MakeCanvas("Other"); });
  ASSERT_TRUE(d.Load("Other"));
  EXPECT_FALSE(MonologueManagerScript::Instance);
  ASSERT_TRUE(d.Load("DialogueScene"));
  EXPECT_TRUE(MonologueManagerScript::Instance);
}

}  // namespace

namespace {

// Every story line with its speakers, shown the way the battle scene shows it, keeps the layout rules: the line
// fits the text window, the names fit their panels, nothing is drawn over anything else.
TEST_F(DialoguePlayerTest, EveryStoryLineKeepsTheLayoutRules) {
  int shown = 0;
  for (int stage = 1; stage <= 70; ++stage) {
    const Monologue m = MonologueDataClass::GetMonologueInStage("story", stage);
    if (m.dialogueLines.empty()) continue;
    Start(m);
    for (std::size_t i = 0; i < m.dialogueLines.size(); ++i) {
      d.Wait(0.6);
      ++shown;
      for (const engine::LayoutFault& f : engine::CheckLayout())
        ADD_FAILURE() << "stage " << stage << " line " << i + 1 << ": " << f.path << ": " << f.fault;
      ASSERT_TRUE(d.Click(kDialogueNext));
    }
  }
  EXPECT_GT(shown, 0);
}

}  // namespace
