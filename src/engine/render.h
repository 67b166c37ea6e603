#pragma once
// Drawing and pointer input, independent of any window system.
//   Renderer      what a backend draws: rounded rects, sprites (or their placeholders), text runs, clip rects,
//                 and how wide a text is. All coordinates are in the 1280x720 reference canvas; the backend
//                 scales the canvas to its window.
//   Paint         walks the live tree in sibling order and draws every widget, clipping scroll views.
//   DumpTree      the visible tree as text, one object a line (tests, --script's dump).
//   PointerInput  turns pointer down/up/move/wheel at canvas coordinates into widget events.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

struct Sprite;

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
Color Lerp(Color a, Color b, float t);
// Towards white by amount (0.1 = 10 % lighter); alpha kept.
Color Lighten(Color c, float amount);
Color Multiply(Color a, Color b);

// A four-corner colour gradient over a text; each glyph's colour is the run colour times the gradient there.
struct VertexGradient {
  Color topLeft, topRight, bottomLeft, bottomRight;
  // Two colours: the first fills the two top corners, the second the two bottom corners.
  static VertexGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
  bool operator==(const VertexGradient&) const = default;
};

// A colour gradient along 0..1 (a health bar's colour by its fill fraction). Keys need not be sorted.
struct ColorGradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;
  // Linear blend between the neighbouring keys; before the first key its colour, after the last the last's.
  // No keys: white.
  Color Evaluate(float t) const;
};

// A piece of text in one colour and weight, as rich-text tags split it.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// The largest side of a text block the window draws, in pixels (SDL's textures go no larger): a larger block draws
// nothing, which the layout check calls a fault.
inline constexpr float kLargestTextBlock = 16384;
// Where a text that keeps its end in view (TextOverflow::KeepEnd) is drawn: against the right edge, in its row.
TextAlign KeptEndAlignment(TextAlign align);

struct TextStyle {
  int fontSize = 18;
  TextAlign align = TextAlign::Left;
  bool wrap = false;                         // break lines at word boundaries to the rect's width
  const VertexGradient* gradient = nullptr;  // null: plain run colours
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct ImageStyle {
  const Sprite* sprite = nullptr;  // null: a plain rect of the colour
  Color color;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;   // 0..1: Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise
                          // from the top
  float rotation = 0;     // degrees, clockwise, about the rect's centre
  bool preserveAspect = false;
  float cornerRadius = 0;
  Color borderColor = kClear;
  float borderWidth = 0;
};

// Width and height of text, without drawing it. Deterministic for a given font.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // maxWidth > 0 wraps at word boundaries to that width.
  virtual Vec2 MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const = 0;
  // The first character of the runs that none of its fonts draws (it is drawn as a box), if any. A measurer that
  // has no fonts to ask answers none.
  virtual std::optional<char32_t> FirstUndrawn(const std::vector<TextRun>& /*runs*/) const { return std::nullopt; }
  // How many of the output's pixels a canvas unit is drawn as: a text's block is drawn that many times its
  // measured size (kLargestTextBlock counts in pixels).
  virtual float PixelsPerUnit() const { return 1; }
};

// The measurer the headless renderer uses: every character (UTF-8 code point) is 0.5 x font size wide
// (0.55 when bold), a line is 1.2 x font size high.
class HeadlessMeasurer : public TextMeasurer {
 public:
  Vec2 MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const override;
};

// The measurer Text::PreferredSize uses: the window's renderer sets itself; by default a HeadlessMeasurer.
// The measurer must outlive its use; pass null to go back to the default.
void SetTextMeasurer(const TextMeasurer* measurer);
const TextMeasurer& CurrentTextMeasurer();

class Renderer : public TextMeasurer {
 public:
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
  // A filled rect with optional rounded corners and border (either colour may be fully clear).
  virtual void FillRect(const Rect& r, Color fill, float cornerRadius, Color border, float borderWidth) = 0;
  // A sprite's picture, or for a sprite without a file its placeholder (a tinted rect with a short label),
  // or with no sprite a plain rect of the colour.
  virtual void DrawImage(const Rect& r, const ImageStyle& image) = 0;
  virtual void DrawText(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& style) = 0;
  // Clip rects nest: a pushed rect is intersected with the current one.
  virtual void PushClip(const Rect& r) = 0;
  virtual void PopClip() = 0;
};

// Draws nothing; measures like HeadlessMeasurer. Counts what it was asked to draw (benchmarks, tests).
class HeadlessRenderer : public Renderer {
 public:
  Vec2 MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const override;
  void FillRect(const Rect&, Color, float, Color, float) override { ++rects; }
  void DrawImage(const Rect&, const ImageStyle&) override { ++images; }
  void DrawText(const Rect&, const std::vector<TextRun>&, const TextStyle&) override { ++texts; }
  void PushClip(const Rect&) override { ++clips; }
  void PopClip() override {}
  long long rects = 0, images = 0, texts = 0, clips = 0;
};

Rect Intersect(const Rect& a, const Rect& b);
// Where a picture of w x h pixels kept in its aspect is drawn in r: as large as fits, centred. r itself for a
// picture of no size.
Rect FitInAspect(const Rect& r, float w, float h);

// Lays out every layout group, then draws the live tree: root objects by their Canvas sortingOrder (stable),
// children in sibling order (later siblings on top). Inactive and pendingDestroy objects and their subtrees are
// skipped; a CanvasGroup's alpha multiplies its subtree; a RectMask (every scroll view's viewport) clips its
// subtree; a non-interactable button or other selectable is drawn dimmed with its subtree, a hovered one lighter.
// On an object the Image is drawn before the Text.
void Paint(Renderer& renderer);
// The scene roots in drawing order: by Canvas sortingOrder, then as they stand (later ones on top).
std::vector<GameObject*> RootsInDrawOrder();

// One line per visible object (active, not pendingDestroy, not faded out by a CanvasGroup, not clipped away
// entirely), in drawing order: its path, its canvas rect and its widgets' key state, e.g.
//   Canvas/Start [540,338 200x44] Image(#3B6FE5) Button(interactable)
//   Canvas/Start/Text [540,338 200x44] Text("Start")
// With a root given, only that subtree.
std::string DumpTree(const GameObject* root = nullptr);

// Whether an object is drawn: active in the hierarchy, not pendingDestroy (nor any ancestor), not under a
// CanvasGroup of alpha 0, and not clipped away entirely by an enclosing RectMask.
bool IsVisible(const GameObject* obj);
// The part of the object's canvas rect left after enclosing RectMasks; w or h 0 when clipped away.
Rect VisibleRect(const GameObject* obj);

class PointerTarget;
class InputField;

// Pointer events from a backend (or the headless driver) at canvas coordinates. Hit testing picks the topmost
// enabled PointerTarget under the point: roots in reverse drawing order, later siblings before earlier ones,
// children before their parent; points outside an enclosing RectMask miss; a CanvasGroup with blocksRaycasts
// false lets the pointer through its subtree. A non-interactable target still takes the hit (a disabled button
// or a veil stops the click from reaching what is under it) but raises nothing.
//
// Sequence on one press: down (to the target hit) ... up (to the pressed target) and click when released over
// it. Moving further than dragThreshold while pressed hands the press to the nearest target at or above the
// pressed one that drags (a scroll view, a slider): the pressed target gets exit, then the drag target gets
// begin-drag, drag..., end-drag, and no click follows. Holding still over a target longer than longPressSeconds
// raises its long press once; the click on release is then dropped only when the target has a long press of its
// own (PointerTarget::HasLongPress): any other target clicks however long it was held, and a target that times
// its own press decides from its own flags. Moving over targets raises enter and exit
// (hover). A press elsewhere ends editing of the focused input field. Every event runs inside World::Dispatch,
// so scene loads and destruction caused by a click wait until the event has finished.
class PointerInput {
 public:
  PointerInput();   // registers a World ticker that raises long presses while a press is held
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  void Down(Vec2 pos);
  void Move(Vec2 pos);
  void Up(Vec2 pos);
  // Mouse wheel: positive dy scrolls up (content moves down), in wheel steps.
  void Wheel(Vec2 pos, float dy);
  // Presses a given target wherever the pointer is (the driver's way of pressing exactly one object).
  void DownOn(PointerTarget* target, Vec2 pos);

  // Keyboard text for the focused input field.
  void TextInput(std::string_view utf8);
  void Backspace();
  void Submit();  // Enter: ends editing

  static PointerTarget* HitTest(Vec2 pos);

  Vec2 position() const { return pos_; }
  bool pressed() const { return pressing_; }
  PointerTarget* hovered() const { return hovered_.get(); }
  PointerTarget* pressedTarget() const { return pressed_.get(); }

  float longPressSeconds = 0.5f;
  float dragThreshold = 8;

 private:
  void CheckLongPress();
  void SetHovered(PointerTarget* t);
  void Press(PointerTarget* target, Vec2 pos);
  bool StillOver(PointerTarget* t) const;
  Vec2 pos_;
  Vec2 pressPos_;
  bool pressing_ = false;
  bool dragging_ = false;
  bool longPressed_ = false;
  bool longPressTaken_ = false;  // the long press raised on this press was the target's own: no click follows
  bool forced_ = false;  // pressed by DownOn: "over it" means inside its visible rect
  double pressTime_ = 0;
  Ref<PointerTarget> pressed_;
  Ref<PointerTarget> dragTarget_;
  Ref<PointerTarget> hovered_;
  int ticker_ = 0;
};

}  // namespace engine
