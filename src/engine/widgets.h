#pragma once
// The interface widgets screens are made of. Each is a component on a GameObject whose rect places it; the
// painter (render.h) draws them and PointerInput (render.h) raises their pointer events.
//   Text, Image                               what is drawn
//   Button, Toggle, Slider, InputField        things the player operates (Selectable: interactable)
//   ScrollView, RectMask                      scrolled, clipped content
//   Blocker                                   a rect that takes the pointer (popup veils, custom click handlers)
//   Canvas, CanvasGroup                       drawing order of roots; alpha / input of a subtree
//   Vertical/Horizontal/GridLayoutGroup, LayoutElement, ContentSizeFitter   rows that place themselves
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"

namespace engine {

struct Sprite;

// ---- rich text ----

// Splits text with <color=#RRGGBB>, <color=#RRGGBBAA>, </color>, <b> and </b> into runs. Tags nest; an unclosed
// tag lasts to the end. Anything that is not a well-formed tag of these (a bad colour, an unknown tag, a closing
// tag with nothing open, a lone '<') stays in the text as it stands. Adjacent runs of one look are merged.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool baseBold = false);
// The text as shown, tags removed (malformed tags stay, as ParseRichText keeps them).
std::string StripRichText(std::string_view text);

// ---- drawn widgets ----

// What a one-line text does when it is still too wide for its box at the size it is drawn at (minFontSize).
enum class TextOverflow {
  Overflow,  // it runs past the box
  Ellipsis,  // it is cut at the end, between grapheme clusters (CutPoints), and ends in "…" drawn at the cut, on
             // the side of the letters it follows, right to left ones too
  KeepEnd,   // only the end that fills the box is laid out, against its right edge and clipped to it: the end of
             // what is typed stays in view at any length (a text field)
};

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string t, int size = 18, Color c = kWhite, TextAlign a = TextAlign::Left)
      : text(std::move(t)), fontSize(size), color(c), alignment(a) {}

  std::string text;
  int fontSize = 18;
  Color color = kWhite;
  TextAlign alignment = TextAlign::Left;
  bool bold = false;
  bool richText = true;  // false: tags are shown as written
  bool wrap = false;
  // Above 0: a text too large for its box is drawn smaller, down to this size, until it fits.
  int minFontSize = 0;
  // Judged only without wrap. Only what is drawn is cut: text keeps the whole string.
  TextOverflow overflow = TextOverflow::Overflow;
  bool enableGradient = false;
  VertexGradient gradient{kWhite, kWhite, kWhite, kWhite};
  // Above 0 (with a visible colour): a ring of this width in outlineColor round every glyph, drawn under the
  // glyphs, so the text reads over any picture without a box behind it.
  float outlineWidth = 0;
  Color outlineColor = kClear;

  void SetGradient(const VertexGradient& g) {
    gradient = g;
    enableGradient = true;
  }
  std::vector<TextRun> Runs() const;
  // The same runs, parsed again only after the text, its colour, weight or rich-text flag changed (the painter
  // and layout read them every frame).
  const std::vector<TextRun>& CachedRuns() const;
  // What the player reads: tags stripped.
  std::string PlainText() const;
  // Size of the text with the current measurer; wrapped to the rect's width when wrap is on.
  Vec2 PreferredSize() const;
  Vec2 PreferredSize(int size) const;
  // The size it is drawn at: fontSize, or with minFontSize the largest size from fontSize down to minFontSize at
  // which it fits its rect (minFontSize when none does).
  int FittedFontSize() const;
  // What is drawn, at FittedFontSize in the rect: CachedRuns; with Ellipsis, when the text is too wide, the
  // start that fits with "…" (and after it, where the start holds anything right to left or a direction control, a
  // direction mark and the closes of what the start leaves open, which draw nothing); with KeepEnd the shortest end
  // that still fills the box (the rest would lie past its left edge). The painter draws these, and the layout check
  // judges them.
  const std::vector<TextRun>& ShownRuns() const;
  // Whether ShownRuns is less than the whole text.
  bool IsCut() const;
  // The size of ShownRuns at FittedFontSize (wrapped to the rect's width when wrap is on) with the current measurer:
  // the block the renderer draws.
  Vec2 DrawnSize() const;
  // With KeepEnd, whether the text runs past its box (it is then drawn against the right edge, clipped to the box).
  bool KeepsEnd() const;

 private:
  void UpdateShown() const;
  mutable std::vector<TextRun> runs_;
  mutable std::string runsText_;
  mutable Color runsColor_;
  mutable bool runsBold_ = false, runsRich_ = false, runsValid_ = false;
  // ShownRuns for the runs, box width, size and measurer it was worked out for.
  mutable std::vector<TextRun> shown_;
  mutable float shownWidth_ = 0;
  mutable int shownSize_ = 0;
  mutable const TextMeasurer* shownBy_ = nullptr;
  mutable TextOverflow shownFor_ = TextOverflow::Overflow;
  mutable bool shownValid_ = false, shownCut_ = false, tooWide_ = false;
};

class Image : public Component {
 public:
  Image() = default;
  explicit Image(Color c) : color(c) {}
  Image(std::string_view spritePath, Color c = kWhite);

  std::shared_ptr<const Sprite> sprite;  // null: a plain rect of the colour
  Color color = kWhite;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // clamped to 0..1 when drawn
  float rotation = 0;    // degrees, clockwise
  bool preserveAspect = false;
  float cornerRadius = 0;
  Color borderColor = kClear;
  float borderWidth = 0;

  // Resources::LoadSprite(path); an empty or malformed path clears the sprite.
  void SetSprite(std::string_view path);
  std::string SpritePath() const;
  ImageStyle Style() const;
  // Where the window draws the picture when the image is drawn in r: kept in its aspect as FitInAspect places
  // it when preserveAspect asks and the picture file may be decoded, else the whole of r (a plain shape, a
  // stretched picture, or the placeholder of a picture that cannot be drawn).
  Rect DrawnRect(const Rect& r) const;
};

// ---- pointer targets ----

// A component that takes pointer events over its object's rect. Subclasses react through the virtual hooks; any
// listener can use the events, which carry the target's object. Nothing is raised while !IsInteractable().
class PointerTarget : public Component {
 public:
  bool raycastTarget = true;  // false: the pointer passes through

  Event<GameObject*> onPointerDown;
  Event<GameObject*> onPointerUp;
  Event<GameObject*> onPointerEnter;
  Event<GameObject*> onPointerExit;
  Event<GameObject*> onPointerClick;
  Event<GameObject*> onLongPress;  // held still over it longer than PointerInput::longPressSeconds

  // Own interactable flag (Selectable) and every CanvasGroup above that is not interactable.
  virtual bool IsInteractable() const;
  // Whether a press that moves turns into a drag of this target (scroll views, sliders).
  virtual bool WantsDrag() const { return false; }
  // Whether the engine's long press means something here, so that the release after it is no click: only while
  // someone listens to onLongPress. A target that times its own press answers false and judges the click itself.
  virtual bool HasLongPress() const { return onLongPress.ListenerCount() > 0; }
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

  // Called by PointerInput.
  virtual void PointerDown(Vec2 pos);
  virtual void PointerUp(Vec2 pos);
  virtual void PointerEnter(Vec2 pos);
  virtual void PointerExit(Vec2 pos);
  virtual void PointerClick(Vec2 pos);
  virtual void LongPress(Vec2 pos);
  virtual void BeginDrag(Vec2 /*pos*/) {}
  virtual void Drag(Vec2 /*pos*/, Vec2 /*delta*/) {}
  virtual void EndDrag(Vec2 /*pos*/) {}
  virtual void Scroll(Vec2 /*pos*/, float /*dy*/) {}

 protected:
  void OnDisable() override;

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

// How long a press has lasted, for a target that times its own long press ("held more than 0.5 s"). Frames are
// summed in double precision: a float sum of 30 frames of 1/60 s comes out above 0.5 and would make a press of
// exactly half a second a long one.
class HeldTime {
 public:
  void Reset() { seconds_ = 0; }
  // Adds one frame; true when the press has now lasted longer than `limit` seconds.
  bool Add(float dt, float limit) {
    seconds_ += dt;
    return static_cast<float>(seconds_) > limit;
  }
  float seconds() const { return static_cast<float>(seconds_); }

 private:
  double seconds_ = 0;
};

// A plain rect that takes the pointer: a popup's full-screen veil (it stops every click from reaching what is
// under it; its onPointerClick may close the popup), or a custom click handler's area.
class Blocker : public PointerTarget {};

// Marks the root of a popup (its veil), so tools that show every popup of a scene (the gallery, the layout
// check) can find the popups a scene holds while they are hidden.
class PopupRoot : public Component {
 public:
  PopupRoot();
  ~PopupRoot() override;
  PopupRoot(const PopupRoot&) = delete;
  PopupRoot& operator=(const PopupRoot&) = delete;
  // Whether a popup is shown on a root drawn below the given Canvas sortingOrder (its veil lies under anything
  // drawn at that order, which must then keep out of its way).
  static bool ShownBelow(int sortingOrder);
};

// A widget the player operates; drawn dimmed (with its subtree) while not interactable.
class Selectable : public PointerTarget {
 public:
  bool interactable = true;
  bool IsInteractable() const override;
};

class Button : public Selectable {
 public:
  // Raised on a click while interactable (listeners: AddListener, RemoveListener, RemoveAllListeners).
  Event<> onClick;
  void PointerClick(Vec2 pos) override;
};

// A raise of the event calls f(*target, args...) while the target lives, and nothing once it is gone (a screen's
// widget or piece bound to its controller). f is a callable or a member function of T; one that takes only the
// target is called without the event's arguments. Returns the subscription, for the listener's RemoveListener.
template <class T, class F, class... Args>
typename Event<Args...>::Handle Bind(Event<Args...>& event, Ref<T> target, F f) {
  static_assert(std::is_invocable_v<F&, T&, Args...> || std::is_invocable_v<F&, T&>,
                "Bind: f takes the target and the event's arguments, or the target alone");
  return event.AddListener([target, f](Args... args) mutable {
    T* t = target.get();
    if (!t) return;
    if constexpr (std::is_invocable_v<F&, T&, Args...>)
      std::invoke(f, *t, args...);
    else
      std::invoke(f, *t);
  });
}
template <class T, class F, class... Args>
typename Event<Args...>::Handle Bind(Event<Args...>& event, T* target, F f) {
  return Bind(event, Ref<T>(target), std::move(f));
}

// A click calls f(*target) while the target lives, and nothing once it is gone (a screen's button bound to its
// controller). A null button is skipped.
template <class T, class F>
void Bind(Button* button, Ref<T> target, F f) {
  if (button) Bind(button->onClick, std::move(target), std::move(f));
}
template <class T, class F>
void Bind(Button* button, T* target, F f) {
  Bind(button, Ref<T>(target), std::move(f));
}

// A screen's widgets through references that may be null (the object is gone, or the scene never made it): a null
// one is skipped, as a screen holding no such widget would.
inline void SetShown(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
inline void SetShown(const Ref<GameObject>& object, bool on) { SetShown(object.get(), on); }
// Shows or hides a component's object.
template <std::derived_from<Component> T>
void SetShown(const Ref<T>& component, bool on) {
  if (T* c = component.get()) c->gameObject()->SetActive(on);
}
inline void Flip(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->SetActive(!o->activeSelf());
}
// Whether the object is itself switched on (its parents aside); false for a null one.
inline bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
// An equal value is left as it stands, so a text a component rewrites every frame keeps its string.
inline void SetText(Text* text, std::string value) {
  if (text && text->text != value) text->text = std::move(value);
}
inline void SetText(const Ref<Text>& text, std::string value) { SetText(text.get(), std::move(value)); }
inline void SetSprite(const Ref<Image>& image, std::shared_ptr<const Sprite> sprite) {
  if (Image* i = image.get()) i->sprite = std::move(sprite);
}
// Sets the picture and shows the image only while it has one: a missing picture hides it rather than drawing a
// blank square.
inline void ShowPicture(const Ref<Image>& image, std::shared_ptr<const Sprite> sprite) {
  if (Image* i = image.get()) {
    i->sprite = std::move(sprite);
    i->gameObject()->SetActive(i->sprite != nullptr);
  }
}

class Toggle;

// Toggles of a group: at most one is on; with allowSwitchOff false a click on the one that is on leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  std::vector<Toggle*> Toggles() const;  // live toggles that name this group
  Toggle* ActiveToggle() const;
};

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes; turns the group's other toggles off when turning on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool> onValueChanged;
  Ref<ToggleGroup> group;
  Ref<GameObject> graphic;  // shown while on (a check mark); optional

  void PointerClick(Vec2 pos) override;
  void Awake() override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
};

class Slider : public Selectable {
 public:
  float value() const { return value_; }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  // The value is clamped to [min, max] (and rounded with wholeNumbers) on every set; onValueChanged is raised
  // whenever the stored value changes, by the player or by code.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  // 0..1 between min and max (0 when min == max).
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  Event<float> onValueChanged;
  // Its width follows the value (left to right across the slider's rect); optional.
  Ref<GameObject> fillRect;

  bool WantsDrag() const override { return IsInteractable(); }
  void PointerDown(Vec2 pos) override;
  void Drag(Vec2 pos, Vec2 delta) override;
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void UpdateFill();
  float value_ = 0, min_ = 0, max_ = 1;
  bool whole_ = false;
};

class InputField : public Selectable {
 public:
  const std::string& text() const { return text_; }
  // Cut to characterLimit code points; raises onValueChanged when the text changes.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  int characterLimit = 0;  // 0: none
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Ref<Text> textComponent;  // shows the text; optional
  Ref<Text> placeholder;    // shown while the text is empty; optional

  bool isFocused() const;
  void Focus();
  // Ends editing and raises onEndEdit (if it was focused).
  void EndEdit();
  // Typing into the focused field; ignored when not interactable.
  void Type(std::string_view utf8);
  void Backspace();
  static InputField* Focused();

  void PointerClick(Vec2 pos) override;
  void Awake() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
};

// Clips its subtree's drawing and hit testing to its rect.
class RectMask : public Component {};

// Scrolls its content object inside its viewport (the viewport gets a RectMask on Awake). The content's rect is
// local to the viewport; scrolling moves content->rect.x / y within [viewport - content size, 0].
// Normalized position: x 0 = left edge shown, 1 = right edge; y 1 = top shown, 0 = bottom (as sliders read).
class ScrollView : public PointerTarget {
 public:
  Ref<GameObject> viewport;  // null: the scroll view's own object
  Ref<GameObject> content;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel step

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  // Direct content position (content->rect.x, y), clamped to the scrollable range.
  Vec2 contentPosition() const;
  void SetContentPosition(Vec2 p);

  Event<Vec2> onValueChanged;  // normalized position, on every change
  Event<GameObject*> onBeginDrag;
  Event<GameObject*> onDrag;
  Event<GameObject*> onEndDrag;

  bool WantsDrag() const override { return true; }
  void BeginDrag(Vec2 pos) override;
  void Drag(Vec2 pos, Vec2 delta) override;
  void EndDrag(Vec2 pos) override;
  void Scroll(Vec2 pos, float dy) override;
  void Awake() override;

  GameObject* ViewportObject() const;
  bool dragging() const { return dragging_; }

 private:
  Vec2 Range() const;  // how far content can move left / up (>= 0)
  bool dragging_ = false;
};

// Draw order of root objects: higher on top; equal orders keep root order. Popups kept across scenes use a
// higher order than scene canvases.
class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(int order) : sortingOrder(order) {}
  int sortingOrder = 0;
};

// Fades a subtree and switches its input.
class CanvasGroup : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  // How many exist: with none, nothing needs to look for one above a widget.
  static int liveCount();
  float alpha = 1;
  bool interactable = true;    // false: every selectable below is not interactable
  bool blocksRaycasts = true;  // false: the pointer passes through the whole subtree
};

// ---- layout ----

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// Places the active children (not pendingDestroy, not ignoring layout) of its object inside its rect, in
// sibling order. Layout runs every frame after the updates, before drawing, and on UpdateLayouts().
class LayoutGroup : public Component {
 public:
  LayoutGroup();
  ~LayoutGroup() override;
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  // The size its children need (padding included), for ContentSizeFitter.
  virtual Vec2 PreferredSize() const = 0;
  virtual void Arrange() = 0;
  void Awake() override;  // makes sure the per-frame layout pass runs

 protected:
  std::vector<GameObject*> LaidOutChildren() const;
};

// Children one under another (Vertical) or side by side (Horizontal).
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;  // stretch each child to the inner width
  Vec2 PreferredSize() const override;
  void Arrange() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildHeight = false;  // stretch each child to the inner height
  Vec2 PreferredSize() const override;
  void Arrange() override;
};

// Cells of cellSize, filled row by row; columns: a fixed count, or 0 for as many as fit the inner width.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 0;
  int ColumnCount() const;
  Vec2 PreferredSize() const override;
  void Arrange() override;
};

class LayoutElement : public Component {
 public:
  LayoutElement();
  ~LayoutElement() override;
  // How many exist: with none, a layout group need not look for one on each child.
  static int liveCount();
  bool ignoreLayout = false;
};

// Sizes its object to its layout group's preferred size (scroll content grows with its rows), or without a
// group to its Text's preferred size.
class ContentSizeFitter : public Component {
 public:
  ContentSizeFitter();
  ~ContentSizeFitter() override;
  bool fitWidth = false;
  bool fitHeight = true;
};

// Lays out one subtree now (children's groups before their parents'), or every root.
void UpdateLayout(GameObject* root);
void UpdateLayouts();

// A canvas point in the object's local space (relative to its rect's top-left, before its scale).
Vec2 CanvasToLocal(const GameObject* obj, Vec2 canvasPoint);

}  // namespace engine
