// What the painter asks a backend to draw, and the text dump of the visible tree.
#include <gtest/gtest.h>

#include <string>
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
  std::vector<std::string> calls;
  std::vector<float> alphas;
  void FillRect(const Rect&, Color, float, Color, float) override { calls.push_back("rect"); }
  void DrawImage(const Rect& r, const ImageStyle& s) override {
    calls.push_back("image " + std::to_string(static_cast<int>(r.x)) + (s.sprite ? " " + s.sprite->path : ""));
    alphas.push_back(s.color.a);
  }
  void DrawText(const Rect&, const std::vector<TextRun>& runs, const TextStyle& st) override {
    std::string s = "text";
    for (auto& r : runs) s += " " + r.text;
    calls.push_back(s + " @" + std::to_string(st.fontSize) + (st.gradient ? " gradient" : ""));
    alphas.push_back(runs.empty() ? 0 : runs[0].color.a);
  }
  void PushClip(const Rect& r) override { calls.push_back("clip " + std::to_string(static_cast<int>(r.y))); }
  void PopClip() override { calls.push_back("unclip"); }
};

struct RenderTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }
  static GameObject* Make(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->rect = r;
    return g;
  }
};

}  // namespace

TEST_F(RenderTest, DrawsLiveObjectsInOrderWithClipsAndDimming) {
  GameObject* top = Make("Top", style::kFullScreen);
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
  big->scale = {2, 2};
  big->AddComponent<Text>("x", 10);
  Button* off = style::MakeButton(screen, "Off2", {60, 0, 10, 10}, "");
  off->interactable = false;
  World::Get().Dispatch([&] {
    GameObject::Destroy(doomed);  // waits for the end of the event, and is not drawn meanwhile
    Recorder r;
    Paint(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"image 0", "image 10 elements/Fire", "text a ! @20 gradient",
                                                 "clip 100", "image 40", "unclip", "text x @20", "image 60",
                                                 "image 0"}));
    EXPECT_FLOAT_EQ(r.alphas[5], style::kDisabledAlpha);
  });
}

TEST_F(RenderTest, CanvasGroupFadesItsSubtree) {
  GameObject* root = Make("Root", style::kFullScreen);
  root->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = Make("I", {0, 0, 10, 10}, root)->AddComponent<Image>(kWhite.WithAlpha(0.5f));
  Text* text = Make("T", {0, 0, 10, 10}, root)->AddComponent<Text>("<color=#FF0000>x</color>y");
  text->color.a = 0.5f;
  Recorder r;
  Paint(r);
  EXPECT_EQ(r.alphas, (std::vector<float>{0.25f, 0.25f}));
  root->GetComponent<CanvasGroup>()->alpha = 0;
  r.calls.clear();
  Paint(r);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_FALSE(IsVisible(img->gameObject()));
}

TEST_F(RenderTest, DumpShowsVisibleObjectsAndTheirState) {
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeButton(canvas, "Start", {540, 338, 200, 44}, "<b>Start</b>");
  style::MakeButton(canvas, "Off", {0, 0, 10, 44}, "")->interactable = false;
  style::MakeText(canvas, "Gone", {0, 0, 1, 1}, "x")->gameObject()->SetActive(false);
  ScrollView* sv = style::MakeScrollView(canvas, "List", {0, 400, 100, 100});
  style::MakeText(sv->content.get(), "Seen", {0, 0, 100, 60}, "1");
  style::MakeText(sv->content.get(), "Below", {0, 0, 100, 60}, "2");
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
  EXPECT_EQ(DumpTree(sv->gameObject()).substr(0, 14), "Canvas/List [0");
}

TEST(ColorGradientTest, EvaluatesBetweenKeysInAnyOrder) {
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
  const ColorGradient health{{{1, green}, {0, red}, {0.5f, yellow}}};
  struct Case {
    float t;
    Color want;
  };
  for (const Case& c : {Case{-1, red}, Case{0, red}, Case{0.25f, Color{1, 0.5f, 0, 1}}, Case{0.5f, yellow},
                        Case{0.75f, Color{0.5f, 1, 0, 1}}, Case{1, green}, Case{2, green}})
    EXPECT_EQ(health.Evaluate(c.t), c.want) << c.t;
  EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), kWhite);
}

TEST_F(RenderTest, CanvasPointToLocalSpace) {
  GameObject* parent = Make("P", {100, 50, 200, 200});
  GameObject* child = Make("C", {20, 10, 100, 100}, parent);
  EXPECT_EQ(CanvasToLocal(child, {130, 70}), (Vec2{10, 10}));
  child->scale = {2, 2};  // grows about its centre
  EXPECT_EQ(CanvasToLocal(child, {70, 10}), (Vec2{0, 0}));
  EXPECT_EQ(CanvasToLocal(child, {90, 30}), (Vec2{10, 10}));
}

TEST_F(RenderTest, HoverShowsOnFilledAndOutlinedButtons) {
  GameObject* screen = Make("Screen", style::kFullScreen);
  style::MakeButton(screen, "Filled", {0, 0, 100, 50}, "");
  style::MakeButton(screen, "Outlined", {200, 0, 100, 50}, "", style::ButtonKind::Secondary);
  World::Get().Tick(0);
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
