// One frame of a large screen (updates, layout and drawing) and building that screen, for the headless renderer
// and for the window's renderer drawing into an offscreen target.
//
// The screen: 5,000 objects in 250 rows of a grid; each row is a panel with 7 texts (some with colour tags),
// 10 images (placeholder sprites and plain rects, one with a fill) and a button with its label: 2,000 texts. 20 rows show a
// counter that changes every frame, as timers on a real screen do. The headless frame is also timed with
// nothing changing and with every text and image of every row changing each frame. Counters: objects and
// texts of the screen, per_object the time divided by the objects (read "41n" as 41 ns an object).
//
// The game's own big screens too: the inventory, the heroes grid, the formation, the tutorial's formation and the
// summon screen built over the large account of a long-playing player and over ten times that account, and the
// first three drawn in the window each frame. Their window frames count the images drawn (drawn_images) and the
// images with a part inside their scroll view's clip (visible_images): what lies wholly outside is never drawn.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "app/scenes.h"
#include "engine/render.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "large_account.h"
#ifdef KESTROVANE_HAS_WINDOW
#include <SDL.h>

#include "engine/sdl/sdl_renderer.h"
#endif

namespace {

using namespace engine;

constexpr int kRows = 250;
constexpr int kTextsPerRow = 7;  // and the button's label: 8 texts a row

class Counter : public Component {
 public:
  Text* text = nullptr;
  int frames = 0;
  void Update(float) override { text->text = "<color=#F2C14E>" + std::to_string(++frames) + "</color> s"; }
};

// Changes every text and image directly in its row, each frame.
class Churn : public Component {
 public:
  int frames = 0;
  void Update(float) override {
    ++frames;
    for (auto& child : gameObject()->children()) {
      if (auto* t = child->GetComponent<Text>())
        t->text = "<color=#5BD17A>+" + std::to_string(frames) + "</color> " + child->name();
      else if (auto* img = child->GetComponent<Image>())
        img->fillAmount = static_cast<float>(frames % 10) / 10;
    }
  }
};

enum class Changes { Timers, Nothing, Everything };
Changes g_changes = Changes::Timers;

void BuildLargeScene() {
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  GameObject* grid = GameObject::Create("Grid", canvas);
  grid->rect = Rect{10, 10, 1260, 700};
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = Vec2{124, 27};
  layout->spacing = Vec2{2, 1};
  layout->columns = 10;
  for (int r = 0; r < kRows; ++r) {
    Image* row = style::MakePanel(grid, "Row" + std::to_string(r), Rect{0, 0, 124, 27});
    GameObject* g = row->gameObject();  // 1 object
    for (int t = 0; t < kTextsPerRow; ++t) {  // 7 objects
      const std::string label = t % 3 == 0 ? "<color=#5BD17A>+" + std::to_string(r * 10 + t) + "</color> gold"
                                           : "Lv. " + std::to_string(r + t);
      style::MakeText(g, "Text" + std::to_string(t), Rect{2.0f + 15 * t, 2, 30, 12}, label, style::kSmallSize - 6);
    }
    for (int i = 0; i < 10; ++i) {  // 10 objects
      Image* img = style::MakeImage(g, "Icon" + std::to_string(i), Rect{2.0f + 11 * i, 15, 9, 10},
                                    i % 2 ? "elements/Fire" : "", style::ElementColor(i % 6));
      if (i == 0) img->fillAmount = 0.5f;
    }
    style::MakeButton(g, "Go", Rect{110, 15, 12, 10}, "Go");  // 2 objects (the button and its label)
    if (g_changes == Changes::Everything) g->AddComponent<Churn>();
    else if (g_changes == Changes::Timers && r < 20) g->AddComponent<Counter>()->text = g->Find("Text1")->GetComponent<Text>();
  }
}

// Objects and texts of the live tree and the time per object.
void CountObjects(benchmark::State& state) {
  int objects = 0, texts = 0;
  for (const auto& root : World::Get().roots()) {
    texts += static_cast<int>(root->GetComponentsInChildren<Text>().size());
    objects += 1;
    std::vector<const GameObject*> stack{root.get()};
    while (!stack.empty()) {
      const GameObject* g = stack.back();
      stack.pop_back();
      for (const auto& c : g->children()) {
        ++objects;
        stack.push_back(c.get());
      }
    }
  }
  state.counters["objects"] = objects;
  state.counters["texts"] = texts;
  state.counters["per_object"] =
      benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Setup(benchmark::State& state, Changes changes = Changes::Timers) {
  g_changes = changes;
  World::Reset();
  World::Get().RegisterScene("LargeScene", BuildLargeScene);
  World::Get().LoadScene("LargeScene");
  World::Get().Tick(0);
  CountObjects(state);
}

// A game scene over `times` the large account, loaded once: the world as a player finds it on that screen.
struct GameScene {
  bench_account::LiveAccount account;
  GameScene(const char* scene, int times) : account(times) {
    app::RegisterGameScenes();
    World::Get().LoadScene(scene);
    World::Get().Tick(0);
  }
};

void FrameHeadless(benchmark::State& state, Changes changes) {
  Setup(state, changes);
  HeadlessRenderer renderer;
  Paint(renderer);  // the first frame after a load flattens the whole tree
  for (auto _ : state) {
    World::Get().Tick(1.0f / 60);
    Paint(renderer);
  }
  World::Reset();
}
void BM_FrameHeadless(benchmark::State& state) { FrameHeadless(state, Changes::Timers); }
void BM_FrameHeadlessNothingChanged(benchmark::State& state) { FrameHeadless(state, Changes::Nothing); }
void BM_FrameHeadlessEverythingChanged(benchmark::State& state) { FrameHeadless(state, Changes::Everything); }
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameHeadlessNothingChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameHeadlessEverythingChanged)->Unit(benchmark::kMillisecond);

// Building a screen as a scene load does (the old copy torn down, the new one built and woken), with its first
// frame. Without a scene name the large grid above, else that game scene over `times` the large account.
void BM_LoadLargeScene(benchmark::State& state, const char* scene, int times) {
  std::unique_ptr<GameScene> game;
  if (scene) game = std::make_unique<GameScene>(scene, times);
  else Setup(state);
  const std::string name = scene ? scene : "LargeScene";
  for (auto _ : state) {
    World::Get().LoadScene(name);
    World::Get().Tick(0);
  }
  CountObjects(state);
  game.reset();
  World::Reset();
}
BENCHMARK_CAPTURE(BM_LoadLargeScene, Grid, nullptr, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Inventory1x, "InventoryScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Inventory10x, "InventoryScene", 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Heroes1x, "HeroesScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Heroes10x, "HeroesScene", 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Formation1x, "FormationScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Formation10x, "FormationScene", 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Tutorial1Formation1x, "Tutorial1Formation", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Tutorial1Formation10x, "Tutorial1Formation", 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Summon1x, "SummonScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeScene, Summon10x, "SummonScene", 10)->Unit(benchmark::kMillisecond);

#ifdef KESTROVANE_HAS_WINDOW
// Passes every call to the window's renderer and counts the images of a frame: all it is asked to draw, and those
// with a part inside the clip they are drawn under (the canvas when no scroll view clips them).
class CountingRenderer : public Renderer {
 public:
  explicit CountingRenderer(Renderer& out) : out_(out) {}
  long long drawn = 0, visible = 0;

  void BeginFrame() override {
    drawn = visible = 0;
    clips_.assign(1, Rect{0, 0, 1280, 720});
    out_.BeginFrame();
  }
  void EndFrame() override { out_.EndFrame(); }
  Vec2 MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const override {
    return out_.MeasureText(runs, fontSize, maxWidth);
  }
  void FillRect(const Rect& r, Color fill, float radius, Color border, float width) override {
    out_.FillRect(r, fill, radius, border, width);
  }
  void DrawImage(const Rect& r, const ImageStyle& image) override {
    ++drawn;
    const Rect in = Intersect(r, clips_.back());
    if (in.w > 0 && in.h > 0) ++visible;
    out_.DrawImage(r, image);
  }
  void DrawText(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& style) override {
    out_.DrawText(r, runs, style);
  }
  void PushClip(const Rect& r) override {
    clips_.push_back(Intersect(clips_.back(), r));
    out_.PushClip(r);
  }
  void PopClip() override {
    if (clips_.size() > 1) clips_.pop_back();
    out_.PopClip();
  }

 private:
  Renderer& out_;
  std::vector<Rect> clips_{Rect{0, 0, 1280, 720}};
};

// A frame drawn by the window's software renderer into an offscreen target: the large grid above without a scene
// name, else that game scene over `times` the large account.
void BM_FrameSdlOffscreen(benchmark::State& state, const char* scene, int times) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdlRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* target = sdlRenderer ? SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_TARGET, 1280, 720)
                                    : nullptr;
  if (!target) {
    state.SkipWithError(SDL_GetError());
  } else {
    SDL_SetRenderTarget(sdlRenderer, target);
    {
      sdl::SdlRenderer out(sdlRenderer);
      CountingRenderer renderer(out);
      std::unique_ptr<GameScene> game;
      if (scene) game = std::make_unique<GameScene>(scene, times);
      else Setup(state);
      for (auto _ : state) {
        World::Get().Tick(1.0f / 60);
        Paint(renderer);
        SDL_RenderFlush(sdlRenderer);  // the drawing itself, not only its queueing
      }
      state.counters["cachedTexts"] = static_cast<double>(out.cachedTexts());
      state.counters["drawn_images"] = static_cast<double>(renderer.drawn);
      state.counters["visible_images"] = static_cast<double>(renderer.visible);
      game.reset();
      World::Reset();
    }
    SDL_DestroyTexture(target);
  }
  if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, Grid, nullptr, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, WindowInventory1x, "InventoryScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, WindowInventory10x, "InventoryScene", 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, WindowHeroes1x, "HeroesScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, WindowHeroes10x, "HeroesScene", 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, WindowFormation1x, "FormationScene", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSdlOffscreen, WindowFormation10x, "FormationScene", 10)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
