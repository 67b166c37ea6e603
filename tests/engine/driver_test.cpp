// The headless driver and its script steps on a small two-scene game.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/random.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The title screen: a start button that opens the next scene after a short wait, a name field that greets,
// a locked button and a popup that covers everything while it is open.
struct TitleScript : Component {
  // BuildTitle fills both references after AddComponent has returned, so Start has to run later
  // than that: it writes through greeting.
  Ref<Text> greeting;
  Ref<GameObject> popup;
  void Start() override { greeting->text = "Welcome"; }
  // The scene change is put off by half a second, so a click on Start leaves the title scene
  // active until that much game time has passed.
  void OnStart() {
    Invoke([] { LoadScene("Lobby"); }, 0.5f);
  }
};

// The object names given here make up the paths the tests use, such as Canvas/Start. Locked,
// Hidden and the popup are there to give a click different reasons to fail.
void BuildTitle() {
  GameObject* canvas = style::MakeCanvas("Canvas");
  auto* script = canvas->AddComponent<TitleScript>();
  script->greeting = style::MakeText(canvas, "Greeting", {0, 0, 400, 40}, "");
  // The bold tags are there so that reading the label shows whether markup is stripped.
  Button* start = style::MakeButton(canvas, "Start", {540, 338, 200, 44}, "<b>Start</b>");
  start->onClick.AddListener([script] { script->OnStart(); });
  Button* locked = style::MakeButton(canvas, "Locked", {540, 400, 200, 44}, "Locked");
  locked->interactable = false;
  style::MakeButton(canvas, "Hidden", {540, 460, 200, 44}, "Hidden")->gameObject()->SetActive(false);

  InputField* input = style::MakeInputField(canvas, "Name", {540, 520, 200, 40}, "Your name", 12);
  // The greeting changes when an edit ends, so a test that sees it change knows that typing also
  // finished the edit.
  input->onEndEdit.AddListener([script](const std::string& name) { script->greeting->text = "Hello, " + name; });

  Button* info = style::MakeButton(canvas, "Info", {540, 580, 200, 44}, "Info");
  Image* panel = style::MakePopup(canvas, "Popup", {440, 200, 400, 300});
  // MakePopup returns the inner panel, while the object that covers the screen is its parent.
  // Switching the parent hides both; switching the panel alone would leave the cover blocking
  // clicks.
  script->popup = panel->gameObject()->parent();
  // Starts closed, or it would cover the Start button from the first frame.
  script->popup->SetActive(false);
  Button* close = style::MakeButton(panel->gameObject(), "Close", {100, 240, 200, 44}, "Close");
  info->onClick.AddListener([script] { script->popup->SetActive(true); });
  close->onClick.AddListener([script] { script->popup->SetActive(false); });
}

void BuildLobby() {
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeText(canvas, "Title", {0, 0, 400, 40}, "<color=#F2C14E>Lobby</color>", style::kTitleSize);
}

// Puts the world back before and after each test and registers the two scenes anew. One expected
// error lists the known scenes as exactly Lobby and Title, so a scene that another test registers
// must not carry over.
struct DriverTest : ::testing::Test {
  void SetUp() override {
    World::Reset();
    World::Get().RegisterScene("Title", BuildTitle);
    World::Get().RegisterScene("Lobby", BuildLobby);
  }
  void TearDown() override { World::Reset(); }
  Driver d;
};

}  // namespace

TEST_F(DriverTest, ClickWaitAndReadLikeAPlayer) {
  ASSERT_TRUE(d.Load("Title"));
  EXPECT_EQ(d.ReadText("Canvas/Greeting"), "Welcome");  // Start has run
  EXPECT_EQ(d.ReadText("Canvas/Start"), "Start");       // the button's label, tags stripped
  EXPECT_TRUE(d.IsInteractable("Canvas/Start"));
  EXPECT_FALSE(d.IsInteractable("Canvas/Locked"));
  EXPECT_FALSE(d.IsVisible("Canvas/Hidden"));

  // Type fills the field and ends the edit: the text shows in the field and its Text child, the
  // placeholder goes away, and the listener rewrites the greeting.
  ASSERT_TRUE(d.Type("Canvas/Name", "Ari"));
  EXPECT_EQ(d.ReadText("Canvas/Name"), "Ari");
  EXPECT_EQ(d.ReadText("Canvas/Name/Text"), "Ari");
  EXPECT_FALSE(d.IsVisible("Canvas/Name/Placeholder"));
  EXPECT_EQ(d.ReadText("Canvas/Greeting"), "Hello, Ari");

  ASSERT_TRUE(d.Click("Canvas/Start"));
  // 0.49 seconds stop just short of the 0.5 second delay, and the 0.01 that follows completes it,
  // so the change is caught neither early nor late.
  d.Wait(0.49);
  EXPECT_TRUE(d.ExpectScene("Title"));
  d.Wait(0.01);
  EXPECT_TRUE(d.ExpectScene("Lobby"));
  EXPECT_TRUE(d.ExpectText("Canvas/Title", "Lobby"));
  // A failed expectation reports both texts, with the colour tags already stripped from the one
  // found.
  EXPECT_EQ(d.ExpectText("Canvas/Title", "Town").error, "expected \"Town\", found \"Lobby\"");
  EXPECT_EQ(d.ExpectScene("Title").error, "the scene is \"Lobby\"");
}

TEST_F(DriverTest, ClicksThatCannotHappenFailClearly) {
  ASSERT_TRUE(d.Load("Title"));
  // From here to the plain text, each click meets a different obstacle, and the error names it
  // instead of silently doing nothing.
  EXPECT_EQ(d.Click("Canvas/Nope").error, "no such object");
  EXPECT_EQ(d.Click("Canvas/Hidden").error, "inactive");
  EXPECT_EQ(d.Click("Canvas/Locked").error, "not interactable");
  EXPECT_EQ(d.Click("Canvas/Greeting").error, "nothing to click there (no button or other pointer target)");
  ASSERT_TRUE(d.Click("Canvas/Info"));
  // With the popup open, Start is still active and interactable, so the cover alone stops the
  // click. The error gives the path of the popup's root rather than its panel.
  EXPECT_EQ(d.Click("Canvas/Start").error, "covered by Canvas/Popup");
  ASSERT_TRUE(d.Click("Canvas/Popup/Panel/Close"));
  EXPECT_TRUE(d.Click("Canvas/Start"));
  EXPECT_FALSE(d.Load("Missing"));
}

TEST_F(DriverTest, ScriptRunsStepsAndStopsAtTheFirstFailure) {
  std::ostringstream out;
  ASSERT_TRUE(d.Load("Title"));
  // One step to a line, with blank lines and those starting with # passed over. The name is typed
  // without quotes and runs to the end of its line, space included; expect-text also takes its
  // text in quotes.
  const Outcome ok = d.RunScript(
      "# greet, then start\n"
      "type Canvas/Name Ari Vale\n"
      "expect-text Canvas/Greeting \"Hello, Ari Vale\"\n"
      "click Canvas/Start\n"
      "wait 0.5\n"
      "expect-scene Lobby\n"
      "\n"
      "dump\n",
      &out);
  EXPECT_TRUE(ok) << ok.error;
  // A dump line holds the path, the position and size, and the components. The text appears
  // without its colour tags.
  EXPECT_NE(out.str().find("Canvas/Title [0,0 400x40] Text(\"Lobby\")"), std::string::npos) << out.str();

  // The first script ended in the lobby, while the cases below name objects of the title scene.
  ASSERT_TRUE(d.Load("Title"));
  struct Case {
    const char* script;
    const char* error;
  };
  // The cases share one loaded scene, so none may leave it changed. The first shows that a click
  // path runs to the end of the line: "Canvas/Start Button" is looked up whole and not found,
  // rather than pressing Start. In the expect-scene case the click on the second line must not
  // run.
  for (const Case& c : {
           Case{"wait 0\nclick Canvas/Start Button", "line 2: click Canvas/Start Button: no such object"},
           Case{"click Canvas/Locked", "line 1: click Canvas/Locked: not interactable"},
           Case{"hold Canvas/Start", "line 1: hold Canvas/Start: needs a path and seconds"},
           Case{"wait soon", "line 1: wait soon: needs seconds (a number, 0 or more)"},
           Case{"wait -1", "line 1: wait -1: needs seconds (a number, 0 or more)"},
           Case{"expect-text Canvas/Greeting Bye", "line 1: expect-text Canvas/Greeting Bye: expected \"Bye\", found \"Welcome\""},
           Case{"type Canvas/Start x", "line 1: type Canvas/Start x: not an input field"},
           Case{"jump Canvas", "line 1: jump Canvas: unknown step \"jump\""},
           Case{"expect-scene Lobby\nclick Canvas/Start", "line 1: expect-scene Lobby: the scene is \"Title\""},
           Case{"load-scene Nowhere", "line 1: load-scene Nowhere: no scene named \"Nowhere\"; known scenes: Lobby, Title"},
           Case{"screenshot title.png", "line 1: screenshot title.png: a headless run draws nothing to take a picture "
                                        "of: run the script with --offscreen"},
           Case{"screenshot", "line 1: screenshot: needs a file"},
           Case{"seed", "line 1: seed: needs a whole number, 0 or more"},
           Case{"seed -4", "line 1: seed -4: needs a whole number, 0 or more"},
           Case{"seed 7x", "line 1: seed 7x: needs a whole number, 0 or more"},
       }) {
    // The whole message is compared: the line counted from 1, the step as written, then the
    // reason.
    EXPECT_EQ(d.RunScript(c.script).error, c.error) << c.script;
  }
}

// check-layout passes a scene that keeps the layout rules and fails with every finding of one that does not.
TEST_F(DriverTest, CheckLayoutFailsWithTheFindingsOfTheTreeAsItStands) {
  // Breaks two rules on purpose: the name needs a width of 100 in a box of 80, though its height
  // of 24 fits in 30, and the button has no listener.
  World::Get().RegisterScene("Crowded", [] {
    GameObject* canvas = style::MakeCanvas("Canvas");
    style::MakeBackground(canvas);
    style::MakeText(canvas, "Name", {100, 100, 80, 30}, "Kestrovane", 20);
    style::MakeButton(canvas, "Go", {100, 200, 200, 44}, "Go");
  });
  // The script in the message runs again only if the expectation fails, since gtest evaluates
  // streamed text just for failures.
  EXPECT_TRUE(d.RunScript("load-scene Lobby\ncheck-layout")) << d.RunScript("load-scene Lobby\ncheck-layout").error;
  EXPECT_EQ(d.RunScript("load-scene Crowded\ncheck-layout").error,
            "line 2: check-layout: 2 layout faults:\n"
            "  Canvas/Name: text \"Kestrovane\" needs 100x24 at size 20 but its box is 80x30\n"
            "  Canvas/Go: a button with no listener");
  EXPECT_EQ(d.RunScript("check-layout now").error, "line 1: check-layout now: takes nothing after it");

  // A run that cannot measure with the window's font leaves out what needs it, judges the rest and says so.
  d.layoutRules = LayoutRules{false, false};
  // This reason is repeated in brackets at the end of the note about what was not judged.
  d.layoutRulesWhy = "this build has no window front end";
  std::ostringstream said;
  // The text-fit finding drops out and the count falls from 2 to 1, while the missing listener
  // needs no font and is still reported.
  EXPECT_EQ(d.RunScript("load-scene Crowded\ncheck-layout", &said).error,
            "line 2: check-layout: 1 layout fault:\n"
            "  Canvas/Go: a button with no listener");
  // The note goes to the output stream and not into the error, so the reader learns that a shorter
  // list of faults comes from fewer checks.
  EXPECT_EQ(said.str(),
            "check-layout: not judged in this run: text fit, cut glyphs, overlaps and characters no font draws "
            "(they need the window's font); "
            "the contrast of texts over pictures (it needs their pixels) (this build has no window front end)\n");
}

TEST_F(DriverTest, LoadSceneGoesStraightThereAndScreenshotsGoToTheBackend) {
  std::vector<std::string> shots;
  // Stands in for a backend that can draw. It records the active scene with each file name, which
  // proves that load-scene had taken effect before the picture was asked for, and it refuses one
  // name to show that the backend's own error reaches the script's.
  d.screenshot = [&](const std::string& file) {
    shots.push_back(file + " in " + World::Get().activeSceneName());
    return file == "full.png" ? Outcome::Fail("the disk is full") : Outcome::Ok();
  };
  ASSERT_TRUE(d.Load("Title"));
  EXPECT_TRUE(d.RunScript("load-scene Lobby\nexpect-scene Lobby\nscreenshot \"lobby one.png\"\n"));
  EXPECT_EQ(d.RunScript("screenshot full.png").error, "line 1: screenshot full.png: the disk is full");
  // The refused picture is listed too, because the call is recorded before the outcome is chosen.
  EXPECT_EQ(shots, (std::vector<std::string>{"lobby one.png in Lobby", "full.png in Lobby"}));
}

TEST_F(DriverTest, SeedMakesTheRandomDrawsRepeat) {
  ASSERT_TRUE(d.Load("Title"));
  // Eight draws over about a thousand values make it very unlikely that seeds 42 and 43 give the
  // same list by chance.
  auto draws = [] {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(engine::RandomNumber(0, 1000));
    return v;
  };
  ASSERT_TRUE(d.RunScript("seed 42"));
  const std::vector<int> first = draws();
  ASSERT_TRUE(d.RunScript("seed 42"));
  EXPECT_EQ(draws(), first);
  ASSERT_TRUE(d.RunScript("seed 43"));
  EXPECT_NE(draws(), first);
  // Seeds from the system again, so that tests run later do not inherit the fixed sequence of seed
  // 43.
  engine::SeedRandom(std::random_device{}());
}

// A button without a long press of its own clicks however long it was held; one with a long press takes the
// long press instead of the click.
TEST_F(DriverTest, AHeldButtonClicksUnlessItHasALongPressOfItsOwn) {
  ASSERT_TRUE(d.Load("Title"));
  // Info has no long-press listener yet, so letting go after 0.8 seconds still counts as a click
  // and opens the popup.
  ASSERT_TRUE(d.Hold("Canvas/Info", 0.8f));
  ASSERT_TRUE(d.IsVisible("Canvas/Popup"));
  ASSERT_TRUE(d.Hold("Canvas/Popup/Panel/Close", 0.5f));
  ASSERT_FALSE(d.IsVisible("Canvas/Popup"));

  int longPresses = 0;
  d.Find("Canvas/Info")->GetComponent<Button>()->onLongPress.AddListener([&](GameObject*) { ++longPresses; });
  // The same hold as before now raises the long press once, and the popup staying closed shows
  // that no click followed.
  ASSERT_TRUE(d.Hold("Canvas/Info", 0.8f));
  EXPECT_EQ(longPresses, 1);
  EXPECT_FALSE(d.IsVisible("Canvas/Popup"));
  // 0.3 seconds are too short for a long press, so the button clicks even with the listener
  // attached.
  ASSERT_TRUE(d.Hold("Canvas/Info", 0.3f));
  EXPECT_TRUE(d.IsVisible("Canvas/Popup"));
}

TEST_F(DriverTest, HoldRaisesALongPressAndDragMovesAList) {
  World::Get().RegisterScene("List", [] {
    GameObject* canvas = style::MakeCanvas("Canvas");
    ScrollView* sv = style::MakeScrollView(canvas, "Heroes", {100, 100, 300, 300});
    // The buttons share one rectangle, so the list itself has to stack them. Six rows of 100 in a
    // view of 300 leave the later ones out of sight.
    for (int i = 0; i < 6; ++i) style::MakeButton(sv->content.get(), "Hero" + std::to_string(i), {0, 0, 300, 100}, "");
    Button* hero = sv->content->GetChild(0)->GetComponent<Button>();
    Text* tip = style::MakeText(canvas, "Tip", {0, 0, 300, 30}, "");
    // The listener is handed the object that was held, and the tip takes its name from it.
    hero->onLongPress.AddListener([tip](GameObject* g) { tip->text = "Stats of " + g->name(); });
  });
  ASSERT_TRUE(d.Load("List"));
  ASSERT_TRUE(d.RunScript("hold Canvas/Heroes/Viewport/Content/Hero0 0.6\nexpect-text Canvas/Tip \"Stats of Hero0\""));
  EXPECT_FALSE(d.IsVisible("Canvas/Heroes/Viewport/Content/Hero4"));
  // A row scrolled out of the view is "hidden", which is a different answer from "inactive" for an
  // object that is switched off.
  EXPECT_EQ(d.Click("Canvas/Heroes/Viewport/Content/Hero4").error, "hidden");
  // A negative y moves the content up. With rows of 100 and no gaps, 150 brings the range 150 to
  // 450 into view: Hero4 starts at 400 and shows in part, and Hero0 ends at 100 and is gone.
  ASSERT_TRUE(d.Drag("Canvas/Heroes", {0, -150}));
  EXPECT_TRUE(d.IsVisible("Canvas/Heroes/Viewport/Content/Hero4"));
  EXPECT_FALSE(d.IsVisible("Canvas/Heroes/Viewport/Content/Hero0"));
  // A positive wheel amount goes the other way, back to the start of the list.
  ASSERT_TRUE(d.Wheel("Canvas/Heroes", 10));
  EXPECT_TRUE(d.IsVisible("Canvas/Heroes/Viewport/Content/Hero0"));
}
