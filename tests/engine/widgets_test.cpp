// Widgets as screens use them: rich text, sliders, buttons, toggles, input fields, scroll views and the pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/hostile_pictures.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "support/sample_texts.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

struct WidgetsTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override {
    Tweens::KillAll();
    World::Reset();
  }
  // Without a parent the object becomes a root, so its rect is in screen coordinates; with one,
  // the rect is relative to the parent.
  static GameObject* Make(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->rect = r;
    return g;
  }
};

// The colour handed to the parser for text outside any colour tag; the expected runs carry it
// unchanged.
constexpr Color kBase{1, 1, 1, 1};

}  // namespace

TEST(RichText, TagsSplitIntoRunsAndMalformedTagsStayAsText) {
  const Color red = Color::Hex(0xFF0000);
  // The last two of eight hex digits are the alpha: 0x80 / 255 is about 0.502. With six digits the
  // alpha is 1.
  const Color halfGreen{0, 1, 0, 0x80 / 255.0f};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Styles nest: closing the colour inside a bold tag goes back to the base colour but stays bold.
  // A tag left open reaches to the end of the text. A rejected tag does not split its text, so it
  // comes out as one run with its neighbours, and an empty string gives no runs rather than one
  // empty run.
  const std::vector<Case> cases = {
      {"plain", {{"plain", kBase, false}}},
      {"a<color=#FF0000>b</color>c", {{"a", kBase, false}, {"b", red, false}, {"c", kBase, false}}},
      {"<color=#00FF0080>g</color>", {{"g", halfGreen, false}}},
      {"x<b>y</b>", {{"x", kBase, false}, {"y", kBase, true}}},
      {"<b><color=#ff0000>1</color>2</b>", {{"1", red, true}, {"2", kBase, true}}},
      {"<color=#FF0000>open to the end", {{"open to the end", red, false}}},
      // Not tags of ours: kept as written.
      {"<color=#FF00>x", {{"<color=#FF00>x", kBase, false}}},
      {"<color=red>x", {{"<color=red>x", kBase, false}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase, false}}},
      {"a</b>b</color>", {{"a</b>b</color>", kBase, false}}},
      {"1 < 2 and <i>it</i>", {{"1 < 2 and <i>it</i>", kBase, false}}},
      {"<b", {{"<b", kBase, false}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
  }
  // Stripping follows the same rules as parsing: tags that parse vanish, while a malformed one
  // stays together with its closing tag.
  EXPECT_EQ(StripRichText("Cost: <color=#F2C14E>500</color> <b>gold</b>"), "Cost: 500 gold");
  EXPECT_EQ(StripRichText("<color=#12>bad</color>"), "<color=#12>bad</color>");
}

TEST_F(WidgetsTest, AnImageTellsWhereItsPictureIsDrawn) {
  testing_support::TempDir dir;
  // Writes a real PNG of the given size and returns a sprite that points at it. The second
  // argument is the unpacked length: 160 by 160 takes 160 * (1 + 640) = 102560 bytes. A repeated
  // name overwrites the earlier file, which the cache check below relies on.
  const auto picture = [&](const std::string& name, std::uint32_t w, std::uint32_t h) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = name;
    // Black RGBA rows: a filter byte and four bytes a pixel.
    sprite->file = dir.Write(name + ".png", testing_pictures::PngOverZeros({w, h}, h * (1 + w * 4))).string();
    return sprite;
  };
  // This file is never written, so reading its size fails.
  auto unreadable = std::make_shared<Sprite>();
  unreadable->path = "gone";
  unreadable->file = (dir / "gone.png").string();
  const Rect box{40, 20, 220, 320};
  // The smaller of the two scales wins. For the card, 220 / 112 = 1.96 is below 320 / 144 = 2.22,
  // so the width fills and the height is about 282.86, leaving 18.57 above and below. For the tall
  // picture 320 / 400 = 0.8 wins: 80 wide, starting at 40 + (220 - 80) / 2 = 110.
  const float cardH = 220 * 144 / 112.0f;
  const struct Case {
    const char* what;
    std::shared_ptr<const Sprite> sprite;
    bool keepAspect;
    Rect drawn;
  } cases[] = {
      {"a square picture: the box's width, centred down it", picture("square", 160, 160), true, {40, 70, 220, 220}},
      {"a card picture", picture("card", 112, 144), true, {40, 20 + (320 - cardH) / 2, 220, cardH}},
      {"a picture taller than the box: its height, centred across it", picture("tall", 100, 400), true,
       {110, 20, 80, 320}},
      {"a stretched picture", picture("stretched", 160, 160), false, box},
      {"no picture", nullptr, true, box},
      {"a picture that cannot be read: its placeholder fills the box", unreadable, true, box},
  };
  for (const Case& c : cases) {
    // The image belongs to no object; DrawnRect works from the box passed in, not from an object's
    // rect.
    Image image;
    image.sprite = c.sprite;
    image.preserveAspect = c.keepAspect;
    const Rect drawn = image.DrawnRect(box);
    EXPECT_NEAR(drawn.x, c.drawn.x, 0.01) << c.what;
    EXPECT_NEAR(drawn.y, c.drawn.y, 0.01) << c.what;
    EXPECT_NEAR(drawn.w, c.drawn.w, 0.01) << c.what;
    EXPECT_NEAR(drawn.h, c.drawn.h, 0.01) << c.what;
  }
  // The size is read once per file, as the window decodes a picture once: a file written over afterwards changes
  // nothing until the caches drop.
  Image image;
  image.sprite = picture("kept", 112, 144);
  image.preserveAspect = true;
  const Rect first = image.DrawnRect(box);
  // Replaces the file under the image's sprite with a square one; the new sprite returned here is
  // dropped. The old card rect must still come back until ClearCache makes the next call read the
  // file again.
  picture("kept", 160, 160);
  EXPECT_EQ(image.DrawnRect(box), first);
  Resources::ClearCache();
  EXPECT_EQ(image.DrawnRect(box), (Rect{40, 70, 220, 220}));
}

TEST_F(WidgetsTest, TextPreferredSizeComesFromTheCurrentMeasurer) {
  // Markup takes no room: the two bold letters are 11 wide and the two plain ones 10, 42 in all,
  // and the single line is 1.2 * 20 = 24 high.
  Text* t = Make("T", {0, 0, 100, 30})->AddComponent<Text>("<b>ab</b>cd", 20);
  // Headless: 0.5 x size per character, 0.55 when bold; 1.2 x size per line.
  EXPECT_FLOAT_EQ(t->PreferredSize().x, 2 * 11 + 2 * 10);
  EXPECT_FLOAT_EQ(t->PreferredSize().y, 24);
  t->text = "one\ntwo";
  EXPECT_FLOAT_EQ(t->PreferredSize().y, 48);
  // Wrapped to the rect's width at word boundaries.
  t->text = "aaaa bbbb";
  // At size 10 a character is 5 wide, so the nine need 45 and do not fit in 30. The break falls
  // after the space, which still counts on the first line: 5 * 5 = 25 wide, and two lines of 12
  // high.
  t->fontSize = 10;
  t->gameObject()->rect.w = 30;
  t->wrap = true;
  EXPECT_EQ(t->PreferredSize(), (Vec2{25, 24}));
  t->wrap = false;
  EXPECT_EQ(t->PreferredSize(), (Vec2{45, 12}));
  t->text = "one\ntwo";
  t->fontSize = 20;

  // Packs the number of runs and the font size into the width, so 1020 shows that the measurer was
  // given one run at size 20. The height of 7 cannot come from the headless rule.
  struct Fixed : TextMeasurer {
    Vec2 MeasureText(const std::vector<TextRun>& runs, int size, float) const override {
      return {static_cast<float>(runs.size() * 1000 + size), 7};
    }
  } fixed;
  SetTextMeasurer(&fixed);
  EXPECT_EQ(t->PreferredSize(), (Vec2{1020, 7}));
  // The measurer is a local object passed by address, so it has to be unset before the test
  // returns. Null brings the headless measurer back.
  SetTextMeasurer(nullptr);
  EXPECT_FLOAT_EQ(t->PreferredSize().y, 48);
}

// What a cut text draws after its "…" so that the window's left-to-right line puts it at the cut: a mark in the
// direction of the last letter kept (U+200F right to left, U+200E left to right), then a close for each embedding or
// override (U+202C) and each isolate (U+2069) the start leaves open, innermost first, as the bidi algorithm pairs
// them. A start with nothing right to left in it and no direction control ends in the "…" alone, as it always has.
TEST_F(WidgetsTest, ACutTextsEllipsisIsFollowedByItsDirectionAndClosesWhatTheStartLeavesOpen) {
  const std::string latin = "Morwenna of the long hill road";
  const std::string hebrew = testing_support::Repeat(4, testing_support::SampleNameOf("Hebrew") + " ");
  // To trace one ending: U+202B opens an embedding, U+2067 an isolate inside it, and the U+202C
  // that follows cannot reach past the isolate. Both are still open at the cut, so after the mark
  // for the Latin letter come U+2069 and then U+202C. Where an isolate's end has already closed
  // the two embeddings inside it, only the mark is left.
  struct Case {
    const char* what;
    std::string typed;
    std::string ending;  // from the "…" on
  } const cases[] = {
      {"Latin", latin, "…"},
      {"Hebrew", hebrew, "…\u200F"},
      {"Arabic", testing_support::Repeat(4, testing_support::SampleNameOf("Arabic") + " "), "…\u200F"},
      {"Hebrew, then Latin", testing_support::SampleNameOf("Hebrew") + " " + latin, "…\u200E"},
      {"Latin, then Hebrew", "Ann " + hebrew, "…\u200F"},
      {"Arabic digits, with no letter to follow", testing_support::Repeat(40, "\u0661"), "…"},
      {"an embedding left open", "\u202B" + latin, "…\u200E\u202C"},
      {"an override left open", "\u202E" + latin, "…\u200E\u202C"},
      {"an isolate left open", "\u2067" + latin, "…\u200E\u2069"},
      {"an embedding inside an isolate", "\u2067\u202B" + latin, "…\u200E\u202C\u2069"},
      {"an isolate inside an embedding", "\u202A\u2067" + latin, "…\u200E\u2069\u202C"},
      {"an override closed before the cut", "\u202Eabc\u202C " + latin, "…\u200E"},
      {"a pop inside an isolate, which closes nothing outside it", "\u202B\u2067\u202C" + latin,
       "…\u200E\u2069\u202C"},
      {"an isolate's end, which closes the embeddings inside it", "\u2066\u202B\u202Bab\u2069 " + latin, "…\u200E"},
      {"an isolate's end with no isolate open, which closes nothing", "\u202B\u2069" + latin, "…\u200E\u202C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Headless, at size 20 a code point is 10 wide: 20 fill the box.
    Text* t = Make("Name", {0, 0, 200, 30})->AddComponent<Text>(c.typed, 20);
    style::KeepOnOneLine(t, 20);
    // The checks below need a cut: a text that fitted would have no ellipsis to search for.
    ASSERT_TRUE(t->IsCut());
    std::string shown;
    // The runs are joined so that the checks do not depend on how the shown text is divided.
    for (const TextRun& r : t->ShownRuns()) shown += r.text;
    // The typed strings hold no ellipsis of their own, so this finds the added one. What stands
    // before it must be an untouched start of the typed text, and what follows must be the
    // expected marks and nothing else.
    const std::size_t at = shown.rfind("…");
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(at), c.ending);
    EXPECT_TRUE(c.typed.starts_with(shown.substr(0, at))) << shown;
    // The ellipsis counts towards the width, so room for it has to come out of the kept text.
    EXPECT_LE(t->DrawnSize().x, 200) << shown;
    EXPECT_EQ(t->text, c.typed) << "the text keeps the whole string";
    // Clears the object made for this case; t is dangling from here on.
    World::Reset();
  }
}

TEST_F(WidgetsTest, SliderClampsEverySetAndReportsEveryChange) {
  Slider* s = Make("S", {0, 0, 200, 20})->AddComponent<Slider>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The value is still 0, which the new maximum does not move, so nothing is reported. The same
  // holds for turning on whole numbers further down, where the value is already 2.
  s->SetMaxValue(10);
  s->SetValue(4);
  s->SetValue(25);  // above max
  s->SetValue(25);  // no change, no event
  s->SetValue(-3);
  s->SetMinValue(2);  // the value follows the new minimum
  s->SetWholeNumbers(true);
  // Rounded to 7, not cut down to 6.
  s->SetValue(6.6f);
  s->SetMaxValue(5);  // and the new maximum
  EXPECT_EQ(seen, (std::vector<float>{4, 10, 0, 2, 7, 5}));
  EXPECT_FLOAT_EQ(s->value(), 5);
  // Measured from the minimum: (5 - 2) / (5 - 2) = 1.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
  s->SetValueWithoutNotify(3);
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST_F(WidgetsTest, SliderFillFollowsTheValue) {
  // The bar is 200 wide with a maximum of 50, so a value of 20 fills 20 / 50 * 200 = 80, and 500
  // is clamped to 50 and fills it all.
  Slider* bar = style::MakeBar(Make("Root", style::kFullScreen), "Hp", {10, 10, 200, 12}, style::kPositive, 50);
  bar->SetValue(20);
  EXPECT_FLOAT_EQ(bar->fillRect->rect.w, 80);
  bar->SetValue(500);
  EXPECT_FLOAT_EQ(bar->fillRect->rect.w, 200);
}

TEST_F(WidgetsTest, ABoundButtonCallsItsTargetOnlyWhileTheTargetLives) {
  struct Counter : Component {
    int clicks = 0;
  };
  GameObject* root = Make("Root", style::kFullScreen);
  Button* b = style::MakeButton(root, "Ok", {100, 100, 200, 44}, "OK");
  GameObject* holder = Make("Holder", {0, 0, 1, 1});
  auto* counter = holder->AddComponent<Counter>();
  int seen = 0;
  // The count is copied to a local so that it can still be read once the counter has been
  // destroyed.
  Bind(b, counter, [&](Counter& c) { seen = ++c.clicks; });
  // Runs the waiting Awake and OnEnable calls before the first press, as no frame is ticked here.
  World::Get().FlushLifecycle();
  PointerInput in;
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(seen, 1);
  // The button and its listener stay; only the target goes. The second click must find that out
  // before it calls the function, which would otherwise get a reference to a destroyed component.
  GameObject::DestroyImmediate(holder);
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(seen, 1);
  Bind(static_cast<Button*>(nullptr), Ref<Counter>(), [](Counter&) {});  // a missing button is skipped
}

TEST_F(WidgetsTest, ButtonListenersAndInteractable) {
  GameObject* root = Make("Root", style::kFullScreen);
  Button* b = style::MakeButton(root, "Ok", {100, 100, 200, 44}, "OK");
  int clicks = 0;
  std::vector<std::string> pointer;
  b->onClick.AddListener([&] { ++clicks; });
  // Listeners add up rather than replace each other, so a single click counts twice.
  b->onClick.AddListener([&] { ++clicks; });
  b->onPointerDown.AddListener([&](GameObject* g) { pointer.push_back("down " + g->name()); });
  b->onPointerUp.AddListener([&](GameObject* g) { pointer.push_back("up " + g->name()); });
  b->onPointerClick.AddListener([&](GameObject* g) { pointer.push_back("click " + g->name()); });
  World::Get().FlushLifecycle();
  PointerInput in;
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(pointer, (std::vector<std::string>{"down Ok", "up Ok", "click Ok"}));

  // Clears onClick alone; the three pointer events keep their listeners, which the disabled press
  // below depends on.
  b->onClick.RemoveAllListeners();
  int after = 0;
  b->onClick.AddListener([&] { ++after; });
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(after, 1);

  // Released elsewhere: no click.
  in.Down({150, 120});
  in.Up({600, 600});
  EXPECT_EQ(after, 1);

  b->interactable = false;
  pointer.clear();
  // A disabled button is silent altogether: neither the click nor the pointer down and up events
  // come through.
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(pointer.empty());

  // A group above that is not interactable turns every button under it off.
  b->interactable = true;
  root->AddComponent<CanvasGroup>()->interactable = false;
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(after, 1);
  // The button's own flag is true again, so this answer comes from the group on its ancestor.
  EXPECT_FALSE(b->IsInteractable());
}

TEST_F(WidgetsTest, TopmostTargetTakesTheClickAndVeilsBlock) {
  GameObject* screen = style::MakeCanvas("Screen");
  Button* under = style::MakeButton(screen, "Under", {100, 100, 200, 44}, "Under");
  int underClicks = 0;
  under->onClick.AddListener([&] { ++underClicks; });
  // The order of 10 puts this canvas above those made with the default order, whenever they are
  // made.
  GameObject* popups = style::MakeCanvas("Popups", 10);
  Image* panel = style::MakePopup(popups, "Info", {400, 200, 480, 320});
  Button* ok = style::MakeButton(panel->gameObject(), "Ok", {140, 250, 200, 44}, "OK");
  int okClicks = 0;
  ok->onClick.AddListener([&] { ++okClicks; });
  World::Get().FlushLifecycle();
  // The popup's canvas was made later but a lower-ordered root made after it still draws below.
  GameObject* late = style::MakeCanvas("Late");
  style::MakeButton(late, "Cover", {100, 100, 200, 44}, "Cover");
  World::Get().FlushLifecycle();

  PointerInput in;
  // This point is outside the 480 by 320 panel, yet the popup's Info object takes the press, so
  // nothing beneath it is clicked.
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(underClicks, 0);
  EXPECT_EQ(PointerInput::HitTest({150, 120})->gameObject()->name(), "Info");
  // The panel starts at (400, 200), so its button covers (540, 450) to (740, 494) on the screen
  // and this press lands on it.
  in.Down({600, 470});
  in.Up({600, 470});
  EXPECT_EQ(okClicks, 1);

  // With the popup hidden the same point falls through to Cover, whose canvas has the same order
  // as Screen but was made later. Hiding that one too uncovers Under.
  popups->SetActive(false);
  EXPECT_EQ(PointerInput::HitTest({150, 120})->gameObject()->name(), "Cover");
  late->SetActive(false);
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_EQ(underClicks, 1);
}

TEST_F(WidgetsTest, HoverAndLongPress) {
  Button* b = style::MakeButton(style::MakeCanvas("C"), "Hero", {0, 0, 100, 100}, "H");
  std::vector<std::string> log;
  int clicks = 0;
  b->onPointerEnter.AddListener([&](GameObject*) { log.push_back("enter"); });
  b->onPointerExit.AddListener([&](GameObject*) { log.push_back("exit"); });
  b->onLongPress.AddListener([&](GameObject*) { log.push_back("long@" + std::to_string(World::Get().time())); });
  b->onClick.AddListener([&] { ++clicks; });
  World::Get().FlushLifecycle();
  PointerInput in;
  in.Move({50, 50});
  in.Move({500, 500});
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
  log.clear();

  // The pointer was last outside, so pressing here first counts as entering the button.
  in.Down({50, 50});
  // The press is held for 0.45 s without effect and has become a long press by 0.55 s, so the
  // threshold lies between the two.
  World::Get().Advance(0.45);
  EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
  World::Get().Advance(0.1);
  ASSERT_EQ(log.size(), 2u);
  // Only the prefix is compared, since the time logged depends on the frame in which the threshold
  // is passed.
  EXPECT_EQ(log[1].substr(0, 5), "long@");
  World::Get().Advance(1);
  in.Up({50, 50});
  EXPECT_EQ(log.size(), 2u);  // once per press
  EXPECT_EQ(clicks, 0);       // and no click after it

  in.Down({50, 50});
  World::Get().Advance(0.2);
  in.Up({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
  GameObject* root = style::MakeCanvas("C");
  // The group has no size and no children of its own; toggles join it through their group pointer,
  // wherever they sit in the tree.
  auto* group = Make("Tabs", {0, 0, 0, 0}, root)->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    GameObject* g = Make(("Tab" + std::to_string(i)).c_str(), {i * 100.0f, 0, 90, 40}, root);
    Toggle* t = g->AddComponent<Toggle>();
    t->group = group;
    t->graphic = Make("Check", {0, 0, 10, 10}, g);
    tabs.push_back(t);
  }
  // Set before the listeners are added, so the log starts empty with tab 0 on.
  tabs[0]->SetIsOn(true);
  World::Get().FlushLifecycle();
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i)
    tabs[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });

  PointerInput in;
  // Tab 1 covers x from 100 to 190, so this press hits it.
  in.Down({150, 20});
  in.Up({150, 20});
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_TRUE(tabs[1]->graphic->activeSelf());
  EXPECT_FALSE(tabs[0]->graphic->activeSelf());
  EXPECT_EQ(group->ActiveToggle(), tabs[1]);
  // Clicking the one that is on leaves it on.
  in.Down({150, 20});
  in.Up({150, 20});
  EXPECT_TRUE(tabs[1]->isOn());
  // The old tab reports going off before the new one reports going on. Clicking the tab that is
  // already on adds no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
}

TEST_F(WidgetsTest, InputFieldLimitEventsAndFocus) {
  GameObject* root = style::MakeCanvas("C");
  GameObject* g = Make("Name", {100, 100, 300, 40}, root);
  InputField* f = g->AddComponent<InputField>();
  // The limit counts characters, not bytes: Röna is five bytes in UTF-8 but four characters, so it
  // fits.
  f->characterLimit = 4;
  f->textComponent = Make("Text", {0, 0, 300, 40}, g)->AddComponent<Text>();
  f->placeholder = Make("Placeholder", {0, 0, 300, 40}, g)->AddComponent<Text>("Enter a name");
  World::Get().FlushLifecycle();
  std::vector<std::string> changed, ended;
  f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  EXPECT_TRUE(f->placeholder->gameObject()->activeSelf());

  PointerInput in;
  in.TextInput("x");  // not focused: ignored
  in.Down({150, 120});
  in.Up({150, 120});
  EXPECT_TRUE(f->isFocused());
  // The fifth character is over the limit and is dropped without an event. The log therefore has
  // four entries for typing and one for the backspace, and none for the text sent before the field
  // had focus.
  for (const char* s : {"R", "ö", "n", "a", "!"}) in.TextInput(s);
  in.Backspace();
  EXPECT_EQ(f->text(), "Rön");
  EXPECT_EQ(f->textComponent->text, "Rön");
  EXPECT_FALSE(f->placeholder->gameObject()->activeSelf());
  EXPECT_EQ(changed, (std::vector<std::string>{"R", "Rö", "Rön", "Röna", "Rön"}));
  // A press elsewhere ends the edit.
  in.Down({900, 600});
  // Losing focus reports the final text once.
  in.Up({900, 600});
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Rön"}));

  // Text set from code is cut to the limit just like typed text.
  f->SetText("Longer than four");
  EXPECT_EQ(f->text(), "Long");
}

TEST_F(WidgetsTest, ScrollViewPositionsWheelAndDragOverButtons) {
  GameObject* root = style::MakeCanvas("C");
  ScrollView* sv = style::MakeScrollView(root, "List", {100, 100, 400, 300}, true, 0);
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    Button* row = style::MakeButton(sv->content.get(), "Row" + std::to_string(i), {0, 0, 400, 100}, "row");
    row->onClick.AddListener([&] { ++clicks; });
  }
  World::Get().FlushLifecycle();
  // The rows are all made at the same place; the layout pass stacks them and gives the content its
  // height of 10 * 100. The scroll range checked below depends on it.
  UpdateLayouts();
  EXPECT_FLOAT_EQ(sv->content->rect.h, 1000);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);  // top

  std::vector<Vec2> positions;
  sv->onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });
  // Position 0 is the bottom: the content moves up by its height less the viewport's, 1000 - 300 =
  // 700.
  sv->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(sv->contentPosition().y, -700);
  sv->SetContentPosition({0, 100});  // clamped to the top
  EXPECT_FLOAT_EQ(sv->contentPosition().y, 0);
  EXPECT_EQ(positions.size(), 2u);

  PointerInput in;
  // The two steps move the content by 80, so one wheel step is 40.
  in.Wheel({300, 200}, -2);  // two steps down
  EXPECT_FLOAT_EQ(sv->contentPosition().y, -80);

  // A press on a row that moves becomes a drag of the list, not a click of the row.
  std::vector<std::string> drag;
  sv->onBeginDrag.AddListener([&](GameObject*) { drag.push_back("begin"); });
  sv->onEndDrag.AddListener([&](GameObject*) { drag.push_back("end"); });
  // The content follows the pointer, so the release is over the same row that was pressed; only
  // the drag keeps it from counting as a click.
  in.Down({300, 300});
  in.Move({300, 290});
  in.Move({300, 200});
  in.Up({300, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(drag, (std::vector<std::string>{"begin", "end"}));
  // The drag covers the whole way from the press, 300 to 200, its first small move included: -80 -
  // 100 = -180. At y 95 a row does lie there, but above the viewport's top edge at 100.
  EXPECT_FLOAT_EQ(sv->contentPosition().y, -180);
  // Rows scrolled out of the viewport cannot be hit.
  EXPECT_EQ(PointerInput::HitTest({300, 95}), nullptr);
  // Inside the viewport this is 150 - 100 + 180 = 230 down the content, on the third row.
  in.Down({300, 150});
  in.Up({300, 150});
  EXPECT_EQ(clicks, 1);
}
