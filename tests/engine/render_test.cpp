// What the painter asks a backend to draw, and the text dump of the visible tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Records every call as a line.
struct Recorder : HeadlessRenderer {
  // One line for each call, in call order. Coordinates are cut to whole numbers, an image showing
  // its x and a clip its y, so the tests tell objects apart by giving them different positions.
  std::vector<std::string> calls;
  // Grows by one for an image or a text and not for rects or clips, so an index here is not an
  // index into calls.
  std::vector<float> alphas;
  void FillRect(const Rect&, Color, float, Color, float) override { calls.push_back("rect"); }
  void DrawImage(const Rect& r, const ImageStyle& s) override {
    calls.push_back("image " + std::to_string(static_cast<int>(r.x)) + (s.sprite ? " " + s.sprite->path : ""));
    alphas.push_back(s.color.a);
  }
  void DrawText(const Rect&, const std::vector<TextRun>& runs, const TextStyle& st) override {
    std::string s = "text";
    // Runs are joined with spaces, which makes the splitting by tags visible: "a<b>!</b>" is two
    // runs and reads "text a !".
    for (auto& r : runs) s += " " + r.text;
    calls.push_back(s + " @" + std::to_string(st.fontSize) + (st.gradient ? " gradient" : ""));
    // A text is represented by the alpha of its first run, or 0 when it has no runs.
    alphas.push_back(runs.empty() ? 0 : runs[0].color.a);
  }
  void PushClip(const Rect& r) override { calls.push_back("clip " + std::to_string(static_cast<int>(r.y))); }
  void PopClip() override { calls.push_back("unclip"); }
};

struct RenderTest : ::testing::Test {
  // Objects live in the one World rather than in the fixture, so it is emptied on both sides of a
  // test; a leftover root would add calls to the next Paint.
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  // Without a parent the object becomes a root. The rect is relative to the parent, so a row at x
  // 0 in a list at x 40 is painted at 40.
  static GameObject* Make(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->rect = r;
    return g;
  }
};

}  // namespace

TEST_F(RenderTest, DrawsLiveObjectsInOrderWithClipsAndDimming) {
  GameObject* top = Make("Top", style::kFullScreen);
  // Sorting order 5 puts this canvas last although it was created first: the closing "image 0" is
  // Top, the opening one is Screen.
  top->AddComponent<Canvas>(5);
  top->AddComponent<Image>(kWhite);
  GameObject* screen = Make("Screen", style::kFullScreen);
  screen->AddComponent<Image>(kBlack);
  GameObject* a = Make("A", {10, 0, 10, 10}, screen);
  a->AddComponent<Image>("elements/Fire");
  a->AddComponent<Text>("a<b>!</b>", 20)->SetGradient(VertexGradient::Vertical(kWhite, kBlack));
  Make("Off", {20, 0, 10, 10}, screen)->AddComponent<Image>()->gameObject()->SetActive(false);
  GameObject* doomed = Make("Doomed", {30, 0, 10, 10}, screen);
  doomed->AddComponent<Image>();
  GameObject* list = Make("List", {40, 100, 10, 10}, screen);
  list->AddComponent<RectMask>();
  Make("Row", {0, 0, 10, 10}, list)->AddComponent<Image>();
  GameObject* big = Make("Big", {50, 0, 10, 10}, screen);
  // The scale reaches the font as well: size 10 drawn at twice the scale is recorded as "@20".
  big->scale = {2, 2};
  big->AddComponent<Text>("x", 10);
  // The empty label leads to no text call, so the button shows up in the list as "image 60" alone.
  Button* off = style::MakeButton(screen, "Off2", {60, 0, 10, 10}, "");
  off->interactable = false;
  World::Get().Dispatch([&] {
    GameObject::Destroy(doomed);  // waits for the end of the event, and is not drawn meanwhile
    // The paint has to happen inside the callback, while Doomed is still waiting to be destroyed;
    // after Dispatch returns the test would no longer cover that state.
    Recorder r;
    Paint(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"image 0", "image 10 elements/Fire", "text a ! @20 gradient",
                                                 "clip 100", "image 40", "unclip", "text x @20", "image 60",
                                                 "image 0"}));
    // Clips and unclips add no alpha, so "image 60", the eighth call, is entry 5: three images and
    // two texts were recorded before it.
    EXPECT_FLOAT_EQ(r.alphas[5], style::kDisabledAlpha);
  });
}

// An outlined text draws its ring first: its glyphs in the outline colour at eight points round it, the outline's
// width out (times the scale it is drawn at), without the gradient; then the text itself.
TEST_F(RenderTest, AnOutlinedTextDrawsItsRingUnderItself) {
  GameObject* screen = Make("Screen", style::kFullScreen);
  GameObject* holder = Make("Holder", {100, 100, 200, 40}, screen);
  // The holder's middle is 200,120 and its doubled size 400x80, so its top left corner moves from
  // 100,100 to 0,80. The number sits in that corner.
  holder->scale = {2, 2};
  Text* number = Make("Number", {0, 0, 50, 20}, holder)->AddComponent<Text>("42", 20);
  number->SetGradient(VertexGradient::Vertical(kWhite, kBlack));
  number->outlineWidth = 1.5f;
  number->outlineColor = kBlack;
  struct Drawn : HeadlessRenderer {
    std::vector<std::string> calls;
    void FillRect(const Rect&, Color, float, Color, float) override {}
    void DrawImage(const Rect&, const ImageStyle&) override {}
    void DrawText(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& st) override {
      char at[64];
      // %g drops trailing zeros and keeps six significant digits, which is why the expected
      // strings read "3,80" and "77.8787".
      std::snprintf(at, sizeof at, "%g,%g", r.x, r.y);
      // The colour separates the ring from the text itself; " white" stands for any colour but
      // kBlack. A text call without runs would make at(0) throw.
      calls.push_back(std::string(at) + (runs.at(0).color == kBlack ? " black" : " white") +
                      (st.gradient ? " gradient" : ""));
    }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
  } r;
  // The ring is expected in a fixed order: left, right, up, down, then the diagonals. A diagonal
  // point is also 3 away from the middle, so it moves 3 x 0.7071 = 2.1213 on both axes.
  Paint(r);
  // The holder doubles round its middle: the number lands at 0,80 and its ring 1.5 x 2 out.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"-3,80 black", "3,80 black", "0,77 black", "0,83 black",
                                               "-2.1213,77.8787 black", "2.1213,77.8787 black",
                                               "-2.1213,82.1213 black", "2.1213,82.1213 black",
                                               "0,80 white gradient"}));
}

// A long list draws only what can show through its viewport: a row wholly outside the clip is skipped with its
// whole subtree, unless a part of it (a child placed back inside, a turned image's corners) reaches in; then only
// that part is drawn.
TEST_F(RenderTest, AClippedListSkipsRowsWhollyOutsideItsClip) {
  // The clip covers y 100 to 200. Positions below are relative to the list, and the x values are
  // chosen so that the recorded "image" number names the object.
  GameObject* list = Make("List", {0, 100, 100, 100});
  list->AddComponent<RectMask>();
  Make("Shown", {1, 0, 100, 40}, list)->AddComponent<Image>();
  // Lands at y 250 to 290, wholly below the clip, and Deep starts at 250 too, so neither is drawn.
  GameObject* below = Make("Below", {2, 150, 100, 40}, list);
  below->AddComponent<Image>();
  Make("Deep", {3, 0, 10, 10}, below)->AddComponent<Image>();
  GameObject* far = Make("Far", {4, 300, 100, 40}, list);
  far->AddComponent<Image>();
  // Far starts at y 400, but this child lands at 400 - 250 = 150, inside the clip. Its x is 4 + 5
  // = 9, so "image 9" must appear without an "image 4": a parent's own rect is not enough to drop
  // its children.
  Make("BackInside", {5, -250, 10, 10}, far)->AddComponent<Image>();
  // Unturned it would start at y 204, just below the clip. Turned about its middle at y 214 it
  // reaches (50 + 10) x 0.7071, about 42, up and down, so its corners come in above 200. The
  // recorded x of 6 is that of the unturned rect.
  Make("Turned", {6, 104, 100, 20}, list)->AddComponent<Image>()->rotation = 45;
  Make("Unturned", {10, 102, 100, 20}, list)->AddComponent<Image>();  // only a turn would bring it in
  GameObject* nested = Make("Nested", {0, 40, 100, 200}, list);
  nested->AddComponent<RectMask>();
  Make("InBoth", {7, 0, 10, 10}, nested)->AddComponent<Image>();
  // At y 240 it lies within Nested, which runs from 140 to 340, but below the outer list's end at
  // 200. Testing against the innermost mask alone would draw it.
  Make("OutsideTheOuter", {8, 100, 10, 10}, nested)->AddComponent<Image>();
  Recorder r;
  Paint(r);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"clip 100", "image 1", "image 9", "image 6", "clip 140",
                                               "image 7", "unclip", "unclip"}));
}

TEST_F(RenderTest, CanvasGroupFadesItsSubtree) {
  GameObject* root = Make("Root", style::kFullScreen);
  root->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = Make("I", {0, 0, 10, 10}, root)->AddComponent<Image>(kWhite.WithAlpha(0.5f));
  Text* text = Make("T", {0, 0, 10, 10}, root)->AddComponent<Text>("<color=#FF0000>x</color>y");
  // The first run has its own colour tag, yet the text's alpha still applies to it: 0.5 from the
  // text times 0.5 from the group gives the expected 0.25. The image gets the same product from
  // its own colour.
  text->color.a = 0.5f;
  Recorder r;
  Paint(r);
  EXPECT_EQ(r.alphas, (std::vector<float>{0.25f, 0.25f}));
  root->GetComponent<CanvasGroup>()->alpha = 0;
  // Only calls is emptied, because the second paint is judged by calls alone; alphas still holds
  // the first paint's entries.
  r.calls.clear();
  Paint(r);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_FALSE(IsVisible(img->gameObject()));
}

TEST_F(RenderTest, DumpShowsVisibleObjectsAndTheirState) {
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeButton(canvas, "Start", {540, 338, 200, 44}, "<b>Start</b>");
  // An empty label is still listed in the dump, as Text(""), although the painter makes no call
  // for one.
  style::MakeButton(canvas, "Off", {0, 0, 10, 44}, "")->interactable = false;
  style::MakeText(canvas, "Gone", {0, 0, 1, 1}, "x")->gameObject()->SetActive(false);
  ScrollView* sv = style::MakeScrollView(canvas, "List", {0, 400, 100, 100});
  style::MakeText(sv->content.get(), "Seen", {0, 0, 100, 60}, "1");
  style::MakeText(sv->content.get(), "Below", {0, 0, 100, 60}, "2");
  // The rows are made at the same y but come out stacked with gaps of 8, at 0, 68 and 136, in a
  // content 3 x 60 + 2 x 8 = 196 tall. This one would start at y 536, past the viewport's end at
  // 500, and is left out; Below, from 468 to 528, is only partly covered and stays.
  style::MakeText(sv->content.get(), "Cut", {0, 0, 100, 60}, "3");
  World::Get().FlushLifecycle();
  const std::string dump = DumpTree();
  EXPECT_EQ(dump,
            "Canvas [0,0 1280x720]\n"
            "Canvas/Start [540,338 200x44] Image(#3B6FE5) Button(interactable)\n"
            "Canvas/Start/Text [540,338 200x44] Text(\"Start\")\n"
            "Canvas/Off [0,0 10x44] Image(#3B6FE5) Button(disabled)\n"
            "Canvas/Off/Text [0,0 10x44] Text(\"\")\n"
            "Canvas/List [0,400 100x100] Scroll(0,1)\n"
            "Canvas/List/Viewport [0,400 100x100]\n"
            "Canvas/List/Viewport/Content [0,400 100x196]\n"
            "Canvas/List/Viewport/Content/Seen [0,400 100x60] Text(\"1\")\n"
            "Canvas/List/Viewport/Content/Below [0,468 100x60] Text(\"2\")\n");
  // Dumping from an inner object starts at that object but still writes its path from the root.
  EXPECT_EQ(DumpTree(sv->gameObject()).substr(0, 14), "Canvas/List [0");
}

TEST(ColorGradientTest, EvaluatesBetweenKeysInAnyOrder) {
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
  // The keys are out of order on purpose. At 0.25 the value is halfway from red to yellow, so
  // green is 0.5; below the first key and above the last the end colours hold.
  const ColorGradient health{{{1, green}, {0, red}, {0.5f, yellow}}};
  struct Case {
    float t;
    Color want;
  };
  for (const Case& c : {Case{-1, red}, Case{0, red}, Case{0.25f, Color{1, 0.5f, 0, 1}}, Case{0.5f, yellow},
                        Case{0.75f, Color{0.5f, 1, 0, 1}}, Case{1, green}, Case{2, green}})
    EXPECT_EQ(health.Evaluate(c.t), c.want) << c.t;
  // Without keys the result is white, whatever the position asked for.
  EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), kWhite);
}

TEST_F(RenderTest, CanvasPointToLocalSpace) {
  GameObject* parent = Make("P", {100, 50, 200, 200});
  GameObject* child = Make("C", {20, 10, 100, 100}, parent);
  // The child's corner is at 100 + 20, 50 + 10 = 120,60, which leaves 10,10.
  EXPECT_EQ(CanvasToLocal(child, {130, 70}), (Vec2{10, 10}));
  // The centre stays at 170,110 while the size becomes 200x200, so the corner moves to 70,10. A
  // canvas distance of 20 from it is then 10 in local units.
  child->scale = {2, 2};  // grows about its centre
  EXPECT_EQ(CanvasToLocal(child, {70, 10}), (Vec2{0, 0}));
  EXPECT_EQ(CanvasToLocal(child, {90, 30}), (Vec2{10, 10}));
}

TEST_F(RenderTest, HoverShowsOnFilledAndOutlinedButtons) {
  GameObject* screen = Make("Screen", style::kFullScreen);
  style::MakeButton(screen, "Filled", {0, 0, 100, 50}, "");
  style::MakeButton(screen, "Outlined", {200, 0, 100, 50}, "", style::ButtonKind::Secondary);
  World::Get().Tick(0);
  // Paints one frame with the pointer at the given place and returns the alphas. Both labels are
  // empty and add no entry, so index 0 is the filled button and index 1 the outlined one, in the
  // order they were made.
  const auto fillAlphaAt = [&](Vec2 at) {
    PointerInput pointer;
    pointer.Move(at);
    Recorder r;
    Paint(r);
    return r.alphas;
  };
  const std::vector<float> idle = fillAlphaAt({600, 600});
  const std::vector<float> outlinedHovered = fillAlphaAt({250, 25});
  ASSERT_EQ(idle.size(), 2u);  // the two buttons' images
  EXPECT_LT(idle[1], 0.05f);
  EXPECT_GT(outlinedHovered[1], 0.05f);  // an outlined button's inside is tinted while hovered
}

namespace {

// Everything a call carries that the player could see, one line a call.
struct FullRecorder : HeadlessRenderer {
  std::vector<std::string> calls;
  // The two Of functions are static because TextLine and the last test build the strings they look
  // for with them. That test also cuts its string at the first ']', so the rect must keep its
  // closing bracket and stay ahead of the runs.
  static std::string Of(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%g,%g %gx%g]", r.x, r.y, r.w, r.h);
    return buf;
  }
  static std::string Of(Color c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g %g %g %g)", c.r, c.g, c.b, c.a);
    return buf;
  }
  void DrawImage(const Rect& r, const ImageStyle& s) override {
    calls.push_back("image " + Of(r) + Of(s.color) + (s.sprite ? s.sprite->path : "") + " fill " +
                    std::to_string(s.fillAmount));
  }
  void DrawText(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& st) override {
    std::string s = "text " + Of(r) + " @" + std::to_string(st.fontSize);
    for (auto& run : runs) s += " " + run.text + Of(run.color) + (run.bold ? "b" : "");
    calls.push_back(s);
  }
  void PushClip(const Rect& r) override { calls.push_back("clip " + Of(r)); }
  void PopClip() override { calls.push_back("unclip"); }
};

std::vector<std::string> Frame() {
  // One step of time and then one paint into a new recorder, so the result holds this frame's
  // calls only.
  World::Get().Tick(1.0f / 60);
  FullRecorder r;
  Paint(r);
  return r.calls;
}

// What the painter drew for one text, and what the text says when parsed afresh.
std::string TextLine(const std::vector<std::string>& calls, const GameObject* g) {
  // The text is found by its world rect. If two texts share a rect, the one drawn first is
  // returned; if the text was not drawn, the result is empty.
  const std::string at = "text " + FullRecorder::Of(g->WorldRect());
  for (auto& c : calls)
    if (c.starts_with(at)) return c;
  return "";
}

}  // namespace

TEST_F(RenderTest, AFrameAfterChangesDrawsWhatAWholeTreePaintDraws) {
  GameObject* canvas = style::MakeCanvas("Canvas");
  GameObject* popup = style::MakeCanvas("Popup", 5);
  style::MakePanel(popup, "Veil", {0, 0, 50, 50});
  Image* panel = style::MakePanel(canvas, "Panel", {100, 100, 400, 300});
  GameObject* list = GameObject::Create("List", panel->gameObject());
  list->rect = {10, 10, 300, 200};
  list->AddComponent<RectMask>();
  GameObject* row = GameObject::Create("Row", list);
  row->rect = {0, 0, 300, 40};
  Image* icon = style::MakeImage(row, "Icon", {0, 0, 20, 20}, "elements/Fire");
  Text* deep = style::MakeText(row, "Deep", {30, 0, 200, 20}, "<color=#5BD17A>12</color> gold");
  Text* other = style::MakeText(canvas, "Other", {600, 10, 200, 20}, "stays");
  Button* go = style::MakeButton(canvas, "Go", {600, 100, 100, 44}, "Go");
  GameObject* spare = GameObject::Create("Spare", canvas);
  spare->rect = {700, 400, 50, 50};

  struct Step {
    const char* what;
    std::function<void()> change;
    // The check compares run colours as the text itself gives them, so a step may name a text here
    // only if no canvas group fades it.
    GameObject* drawn;  // whose text must read as parsed afresh, if any
  };
  // The steps build on one another, so their order matters: the row is switched on after being
  // switched off, it leaves the panel before the panel is faded, and the icon is removed before
  // the row that holds it is destroyed. After that, deep, row and icon must not be used, which is
  // why the last step names other.
  const std::vector<Step> steps = {
      {"a deep text changed", [&] { deep->text = "<color=#FF0000>13</color> gold"; }, deep->gameObject()},
      {"its colour changed", [&] { deep->color = kBlack; }, deep->gameObject()},
      {"its weight changed", [&] { deep->bold = true; }, deep->gameObject()},
      {"rich text switched off", [&] { deep->richText = false; }, deep->gameObject()},
      {"an ancestor moved and grew", [&] { panel->gameObject()->rect.x = 140, panel->gameObject()->scale = {2, 2}; },
       deep->gameObject()},
      {"an image's fill and colour changed", [&] { icon->fillAmount = 0.25f, icon->color = kBlack; }, nullptr},
      {"the row deactivated", [&] { row->SetActive(false); }, nullptr},
      {"the row activated", [&] { row->SetActive(true); }, deep->gameObject()},
      {"the text disabled", [&] { deep->SetEnabled(false); }, nullptr},
      {"the text enabled", [&] { deep->SetEnabled(true); }, deep->gameObject()},
      {"the row reparented", [&] { row->SetParent(canvas); }, deep->gameObject()},
      {"the row moved first among its siblings", [&] { row->SetAsFirstSibling(); }, deep->gameObject()},
      {"a component added", [&] { spare->AddComponent<Image>(kWhite); }, nullptr},
      {"a canvas group faded the panel", [&] { panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; },
       nullptr},
      {"the button made non-interactable", [&] { go->interactable = false; }, nullptr},
      {"the popup drawn under the canvas", [&] { popup->GetComponent<Canvas>()->sortingOrder = -1; }, nullptr},
      {"an object built", [&] { style::MakeText(spare, "New", {0, 0, 50, 20}, "new"); }, nullptr},
      {"the image removed", [&] { icon->gameObject()->RemoveComponent(icon); }, nullptr},
      {"the row destroyed", [&] { GameObject::DestroyImmediate(row); }, nullptr},
      {"nothing changed", [] {}, other->gameObject()},
  };
  std::vector<std::string> before = Frame();
  for (const Step& step : steps) {
    step.change();
    // This frame may reuse what earlier paints worked out; the one after TreeChanged may not.
    // Equal call lists mean that the change reached everything reused.
    const std::vector<std::string> frame = Frame();
    World::Get().TreeChanged();  // the next paint flattens the whole tree again
    EXPECT_EQ(frame, Frame()) << step.what;
    // Two equal frames would prove nothing if the step had no visible effect, so a real step must
    // also differ from the frame before it.
    if (std::string_view(step.what) == "nothing changed") EXPECT_EQ(frame, before);
    else EXPECT_NE(frame, before) << step.what << " shows";
    if (step.drawn) {
      const Text* t = step.drawn->GetComponent<Text>();
      // A new Text with the same settings has nothing kept from earlier parses, so its runs show
      // what the current string and flags mean.
      Text fresh(t->text, t->fontSize, t->color);
      fresh.bold = t->bold;
      fresh.richText = t->richText;
      std::string want = "text " + FullRecorder::Of(step.drawn->WorldRect());
      const std::string line = TextLine(frame, step.drawn);
      EXPECT_TRUE(line.starts_with(want)) << step.what << ": " << line;
      for (auto& run : fresh.Runs()) want += " " + run.text + FullRecorder::Of(run.color) + (run.bold ? "b" : "");
      // Only the rect at the start and the runs at the end are compared. The font size between
      // them is skipped, since it is drawn scaled: with the panel doubled it is not the text's own
      // fontSize.
      EXPECT_TRUE(line.ends_with(want.substr(want.find(']') + 1))) << step.what << ": " << line;
    }
    before = frame;
  }
}
