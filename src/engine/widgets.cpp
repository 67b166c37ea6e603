#include "engine/widgets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <unicode/uchar.h>

#include "engine/picture_header.h"
#include "engine/resources.h"
#include "engine/text_bytes.h"
#include "engine/world.h"

namespace engine {

// ---- rich text ----

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view s, Color* out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float parts[4] = {0, 0, 0, 1};
  for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  *out = Color{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// How many characters a field's limit counts in s: code points, a bad byte (DecodeUtf8) as one.
std::size_t CountCodePoints(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < s.size(); at += DecodeUtf8(s, at).length) ++n;
  return n;
}

// The first `limit` code points of s, counted as CountCodePoints counts them.
std::string FirstCodePoints(const std::string& s, std::size_t limit) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < s.size(); at += DecodeUtf8(s, at).length)
    if (n++ == limit) return s.substr(0, at);
  return s;
}

// What follows the kept start of a cut text on the line. The line is laid out left to right by the bidi algorithm,
// where a neutral "…" at the end takes the line's direction: after a right-to-left word, or inside an embedding or
// isolate the start leaves open, it would stand at the far end of that run, away from the cut. A mark in the
// direction of the last letter kept ties it to the cut; then each embedding, override and isolate left open is
// closed. Under a right-to-left override the "…" is overridden too, to the left end of the reversed run, where its
// cut is. A start with nothing right to left in it and no direction control is laid out left to right whole, "…"
// included: it needs no mark, and is drawn as it always was.
std::string CutEnding(std::string_view kept) {
  bool turns = false;                   // whether anything in the start may run right to left
  std::optional<bool> lastRightToLeft;  // the direction of the last strong letter
  std::vector<bool> open;               // what is open, innermost last: true for an isolate
  for (std::size_t at = 0; at < kept.size();) {
    const Utf8Char ch = DecodeUtf8(kept, at);
    at += ch.length;
    if (!ch.valid) continue;
    switch (u_charDirection(static_cast<UChar32>(ch.codePoint))) {
      case U_LEFT_TO_RIGHT:
        lastRightToLeft = false;
        break;
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC:
        lastRightToLeft = true;
        turns = true;
        break;
      case U_ARABIC_NUMBER:
        turns = true;
        break;
      case U_LEFT_TO_RIGHT_EMBEDDING:
      case U_RIGHT_TO_LEFT_EMBEDDING:
      case U_LEFT_TO_RIGHT_OVERRIDE:
      case U_RIGHT_TO_LEFT_OVERRIDE:
        open.push_back(false);
        turns = true;
        break;
      case U_LEFT_TO_RIGHT_ISOLATE:
      case U_RIGHT_TO_LEFT_ISOLATE:
      case U_FIRST_STRONG_ISOLATE:
        open.push_back(true);
        turns = true;
        break;
      case U_POP_DIRECTIONAL_FORMAT:
        // It closes the innermost embedding opened inside the innermost isolate, and nothing else.
        if (!open.empty() && !open.back()) open.pop_back();
        break;
      case U_POP_DIRECTIONAL_ISOLATE:
        // It closes the innermost isolate and every embedding opened inside it; with no isolate open, nothing.
        if (std::find(open.begin(), open.end(), true) != open.end()) {
          while (!open.back()) open.pop_back();
          open.pop_back();
        }
        break;
      case U_BLOCK_SEPARATOR:
        // Each line is laid out on its own: only the last one's letters and controls bear on the "…".
        turns = false;
        lastRightToLeft.reset();
        open.clear();
        break;
      default:
        break;
    }
  }
  std::string ending = "\u2026";
  if (!turns) return ending;
  if (lastRightToLeft) ending += *lastRightToLeft ? "\u200F" : "\u200E";
  for (auto it = open.rbegin(); it != open.rend(); ++it) ending += *it ? "\u2069" : "\u202C";
  return ending;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool baseBold) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{base};
  int boldDepth = 0;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const Color c = colors.back();
    const bool b = baseBold || boldDepth > 0;
    if (!runs.empty() && runs.back().color == c && runs.back().bold == b) runs.back().text += pending;
    else runs.push_back({pending, c, b});
    pending.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool taken = true;
        Color c;
        if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          flush();
          --boldDepth;
        } else if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), &c)) {
          flush();
          colors.push_back(c);
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else {
          taken = false;
        }
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (auto& r : ParseRichText(text, kWhite)) out += r.text;
  return out;
}

// ---- Text ----

std::vector<TextRun> Text::Runs() const { return CachedRuns(); }

const std::vector<TextRun>& Text::CachedRuns() const {
  if (runsValid_ && runsText_ == text && runsColor_ == color && runsBold_ == bold && runsRich_ == richText)
    return runs_;
  if (!richText) {
    runs_ = text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, color, bold}};
  } else {
    runs_ = ParseRichText(text, color, bold);
    // Tagged colours fade with the text.
    for (auto& r : runs_)
      if (!(r.color == color)) r.color.a *= color.a;
  }
  runsText_ = text;
  runsColor_ = color;
  runsBold_ = bold;
  runsRich_ = richText;
  runsValid_ = true;
  shownValid_ = false;
  return runs_;
}

std::string Text::PlainText() const { return richText ? StripRichText(text) : text; }

Vec2 Text::PreferredSize() const { return PreferredSize(fontSize); }

Vec2 Text::PreferredSize(int size) const {
  const float maxWidth = wrap && gameObject() ? gameObject()->rect.w : 0;
  return CurrentTextMeasurer().MeasureText(CachedRuns(), size, maxWidth);
}

int Text::FittedFontSize() const {
  if (minFontSize <= 0 || minFontSize >= fontSize || !gameObject()) return fontSize;
  const Rect& box = gameObject()->rect;
  const std::vector<TextRun>& runs = CachedRuns();
  const float maxWidth = wrap ? box.w : 0;
  for (int size = fontSize; size > minFontSize; --size) {
    const Vec2 need = CurrentTextMeasurer().MeasureText(runs, size, maxWidth);
    if (need.x <= box.w + 0.5f && need.y <= box.h + 0.5f) return size;
  }
  return minFontSize;
}

void Text::UpdateShown() const {
  if (overflow == TextOverflow::Overflow || wrap) {
    shownCut_ = tooWide_ = shownValid_ = false;  // drawn as it stands, with no measuring
    return;
  }
  const std::vector<TextRun>& runs = CachedRuns();
  const float width = gameObject() ? gameObject()->rect.w : 0;
  const int size = FittedFontSize();
  const TextMeasurer* by = &CurrentTextMeasurer();
  if (shownValid_ && shownWidth_ == width && shownSize_ == size && shownBy_ == by && shownFor_ == overflow) return;
  shownValid_ = true;
  shownWidth_ = width;
  shownSize_ = size;
  shownBy_ = by;
  shownFor_ = overflow;
  shownCut_ = tooWide_ = false;
  if (!gameObject() || runs.empty()) return;
  auto fits = [&](const std::vector<TextRun>& r) { return by->MeasureText(r, size, 0).x <= width + 0.5f; };
  tooWide_ = !fits(runs);
  if (!tooWide_) return;
  std::string all;
  for (const TextRun& r : runs) all += r.text;
  // Cut between grapheme clusters only.
  const std::vector<std::size_t> points = CutPoints(all);
  if (overflow == TextOverflow::KeepEnd) {
    // The runs from byte `from` on, taken as one text.
    auto end = [&](std::size_t from) {
      std::vector<TextRun> out;
      for (const TextRun& r : runs) {
        if (from < r.text.size()) out.push_back({r.text.substr(from), r.color, r.bold});
        from -= std::min(from, r.text.size());
      }
      return out;
    };
    // A shorter end is never wider: the shortest that still does not fit fills the box to its left edge, and
    // the rest would be clipped away (a block too wide to draw at all never comes of a long field).
    // points[lo] does not fit (the whole text); points[hi] fits (points.size(): nothing).
    std::size_t lo = 0, hi = points.size();
    while (hi - lo > 1) {
      const std::size_t mid = (lo + hi) / 2;
      (fits(end(points[mid])) ? hi : lo) = mid;
    }
    if (lo == 0) return;
    shown_ = end(points[lo]);
    shownCut_ = true;
    return;
  }
  if (overflow != TextOverflow::Ellipsis) return;
  // The first `bytes` of the runs taken as one text, then the ellipsis (with what keeps it at the cut: CutEnding)
  // in the look of the last run kept.
  auto start = [&](std::size_t bytes) {
    std::vector<TextRun> out;
    const std::string ending = CutEnding(std::string_view(all).substr(0, bytes));
    for (const TextRun& r : runs) {
      if (bytes == 0) break;
      const std::size_t take = std::min(bytes, r.text.size());
      out.push_back({r.text.substr(0, take), r.color, r.bold});
      bytes -= take;
    }
    if (out.empty()) out.push_back({"", runs.front().color, runs.front().bold});
    out.back().text += ending;
    return out;
  };
  // A longer start is never narrower, so the longest that fits is searched.
  // points[lo] fits (or is the shortest start); points[hi] does not (points.size(): the whole text).
  std::size_t lo = 0, hi = points.size();
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    (fits(start(points[mid])) ? lo : hi) = mid;
  }
  shown_ = start(points[lo]);
  shownCut_ = true;
}

const std::vector<TextRun>& Text::ShownRuns() const {
  UpdateShown();
  return shownCut_ ? shown_ : CachedRuns();
}

bool Text::IsCut() const {
  UpdateShown();
  return shownCut_;
}

Vec2 Text::DrawnSize() const {
  const float maxWidth = wrap && gameObject() ? gameObject()->rect.w : 0;
  return CurrentTextMeasurer().MeasureText(ShownRuns(), FittedFontSize(), maxWidth);
}

bool Text::KeepsEnd() const {
  UpdateShown();
  return overflow == TextOverflow::KeepEnd && tooWide_;
}

// ---- Image ----

Image::Image(std::string_view spritePath, Color c) : color(c) { SetSprite(spritePath); }

void Image::SetSprite(std::string_view path) {
  sprite = path.empty() ? nullptr : Resources::LoadSprite(path);
}

std::string Image::SpritePath() const { return sprite ? sprite->path : std::string(); }

ImageStyle Image::Style() const {
  ImageStyle s;
  s.sprite = sprite.get();
  s.color = color;
  s.fillMethod = fillMethod;
  s.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  s.rotation = rotation;
  s.preserveAspect = preserveAspect;
  s.cornerRadius = cornerRadius;
  s.borderColor = borderColor;
  s.borderWidth = borderWidth;
  return s;
}

Rect Image::DrawnRect(const Rect& r) const {
  if (!preserveAspect || !sprite || !sprite->HasFile()) return r;
  const std::optional<PictureHeader> picture = Resources::PictureOf(*sprite);
  return picture ? FitInAspect(r, static_cast<float>(picture->width), static_cast<float>(picture->height)) : r;
}

// ---- CanvasGroup ----

namespace {
int g_canvasGroups = 0;
}  // namespace

CanvasGroup::CanvasGroup() { ++g_canvasGroups; }
CanvasGroup::~CanvasGroup() { --g_canvasGroups; }
int CanvasGroup::liveCount() { return g_canvasGroups; }

// ---- PointerTarget ----

bool PointerTarget::IsInteractable() const {
  if (CanvasGroup::liveCount() == 0) return true;
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && !cg->interactable) return false;
  return true;
}

void PointerTarget::PointerDown(Vec2) {
  pressed_ = true;
  onPointerDown.Invoke(gameObject());
}
void PointerTarget::PointerUp(Vec2) {
  pressed_ = false;
  onPointerUp.Invoke(gameObject());
}
void PointerTarget::PointerEnter(Vec2) {
  hovered_ = true;
  onPointerEnter.Invoke(gameObject());
}
void PointerTarget::PointerExit(Vec2) {
  hovered_ = false;
  onPointerExit.Invoke(gameObject());
}
void PointerTarget::PointerClick(Vec2) { onPointerClick.Invoke(gameObject()); }
void PointerTarget::LongPress(Vec2) { onLongPress.Invoke(gameObject()); }

void PointerTarget::OnDisable() {
  hovered_ = false;
  pressed_ = false;
}

bool Selectable::IsInteractable() const { return interactable && PointerTarget::IsInteractable(); }

void Button::PointerClick(Vec2 pos) {
  PointerTarget::PointerClick(pos);
  // A listener of the pointer click may have disabled the button; it then takes no click.
  if (IsInteractable()) onClick.Invoke();
}

// ---- Toggle ----

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  // Toggles of a group sit anywhere under the group's parent (usually its siblings' subtrees).
  const GameObject* scope = gameObject()->parent() ? gameObject()->parent() : gameObject();
  for (Toggle* t : scope->GetComponentsInChildren<Toggle>(true))
    if (t->group.get() == this) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->isOn() && t->gameObject()->activeInHierarchy()) return t;
  return nullptr;
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (graphic) graphic->SetActive(on);
  if (on && group)
    for (Toggle* t : group->Toggles())
      if (t != this && t->isOn_) t->Apply(false, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::PointerClick(Vec2 pos) {
  PointerTarget::PointerClick(pos);
  if (!IsInteractable()) return;
  // In a group that needs one toggle on, clicking the one that is on leaves it on.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  if (graphic) graphic->SetActive(isOn_);
}

// ---- Slider ----

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (whole_) v = std::round(v);
  v = std::clamp(v, min_, max_);
  const bool changed = v != value_;
  value_ = v;
  UpdateFill();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  if (whole_) {
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }
void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateFill() {
  if (!fillRect || !gameObject()) return;
  fillRect->rect.x = 0;
  fillRect->rect.w = gameObject()->rect.w * normalizedValue();
}

void Slider::PointerDown(Vec2 pos) {
  PointerTarget::PointerDown(pos);
  if (!IsInteractable()) return;
  const Rect r = gameObject()->WorldRect();
  if (r.w > 0) SetNormalizedValue((pos.x - r.x) / r.w);
}

void Slider::Drag(Vec2 pos, Vec2) {
  const Rect r = gameObject()->WorldRect();
  if (r.w > 0 && IsInteractable()) SetNormalizedValue((pos.x - r.x) / r.w);
}

void Slider::Awake() { UpdateFill(); }

// ---- InputField ----

namespace {
Ref<InputField>& FocusedField() {
  static Ref<InputField> focused;
  return focused;
}
}  // namespace

void InputField::SetText(std::string t) {
  if (characterLimit > 0) t = FirstCodePoints(t, static_cast<std::size_t>(characterLimit));
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
  if (characterLimit > 0) t = FirstCodePoints(t, static_cast<std::size_t>(characterLimit));
  text_ = std::move(t);
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder && placeholder->gameObject()) placeholder->gameObject()->SetActive(text_.empty());
}

bool InputField::isFocused() const { return FocusedField().get() == this; }

void InputField::Focus() {
  if (!IsInteractable()) return;
  InputField* other = FocusedField().get();
  if (other == this) return;
  if (other) other->EndEdit();
  FocusedField() = this;
}

void InputField::EndEdit() {
  if (!isFocused()) return;
  FocusedField().reset();
  onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
  if (!IsInteractable()) return;
  if (characterLimit > 0 && CountCodePoints(text_) >= static_cast<std::size_t>(characterLimit)) return;
  SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
  if (!IsInteractable() || text_.empty()) return;
  // The last character goes whole, never a byte of it.
  SetText(std::string(CutAtCharacter(text_, text_.size() - 1)));
}

InputField* InputField::Focused() { return FocusedField().get(); }

void InputField::PointerClick(Vec2 pos) {
  PointerTarget::PointerClick(pos);
  Focus();
}

void InputField::Awake() { Refresh(); }

void InputField::OnDisable() {
  PointerTarget::OnDisable();
  // Hiding a field while it is edited ends the edit quietly; no listener runs during teardown.
  if (isFocused()) FocusedField().reset();
}

// ---- ScrollView ----

GameObject* ScrollView::ViewportObject() const { return viewport ? viewport.get() : gameObject(); }

void ScrollView::Awake() {
  GameObject* vp = ViewportObject();
  if (vp && !vp->GetComponent<RectMask>()) vp->AddComponent<RectMask>();
}

Vec2 ScrollView::Range() const {
  const GameObject* vp = ViewportObject();
  if (!content || !vp) return {0, 0};
  return {std::max(0.0f, content->rect.w - vp->rect.w), std::max(0.0f, content->rect.h - vp->rect.h)};
}

Vec2 ScrollView::contentPosition() const { return content ? Vec2{content->rect.x, content->rect.y} : Vec2{}; }

void ScrollView::SetContentPosition(Vec2 p) {
  if (!content) return;
  const Vec2 range = Range();
  const Vec2 clamped{std::clamp(p.x, -range.x, 0.0f), std::clamp(p.y, -range.y, 0.0f)};
  if (clamped == contentPosition()) return;
  content->rect.x = clamped.x;
  content->rect.y = clamped.y;
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
  const Vec2 range = Range();
  const Vec2 p = contentPosition();
  return {range.x > 0 ? -p.x / range.x : 0.0f, range.y > 0 ? 1.0f + p.y / range.y : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  const Vec2 range = Range();
  SetContentPosition({-std::clamp(n.x, 0.0f, 1.0f) * range.x, -(1.0f - std::clamp(n.y, 0.0f, 1.0f)) * range.y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::BeginDrag(Vec2) {
  dragging_ = true;
  onBeginDrag.Invoke(gameObject());
}

void ScrollView::Drag(Vec2, Vec2 delta) {
  const Vec2 p = contentPosition();
  SetContentPosition({horizontal ? p.x + delta.x : p.x, vertical ? p.y + delta.y : p.y});
  onDrag.Invoke(gameObject());
}

void ScrollView::EndDrag(Vec2) {
  dragging_ = false;
  onEndDrag.Invoke(gameObject());
}

void ScrollView::Scroll(Vec2, float dy) {
  const Vec2 p = contentPosition();
  // A horizontal-only list scrolls sideways with the wheel.
  if (vertical) SetContentPosition({p.x, p.y + dy * scrollSensitivity});
  else if (horizontal) SetContentPosition({p.x + dy * scrollSensitivity, p.y});
}

// ---- helpers ----

Vec2 CanvasToLocal(const GameObject* obj, Vec2 canvasPoint) {
  const Rect r = obj->WorldRect();
  const float kx = obj->rect.w != 0 ? r.w / obj->rect.w : 1;
  const float ky = obj->rect.h != 0 ? r.h / obj->rect.h : 1;
  return {kx != 0 ? (canvasPoint.x - r.x) / kx : 0, ky != 0 ? (canvasPoint.y - r.y) / ky : 0};
}

// ---- popups ----

namespace {
std::vector<PopupRoot*>& PopupRoots() {
  static std::vector<PopupRoot*> roots;
  return roots;
}
}  // namespace

PopupRoot::PopupRoot() { PopupRoots().push_back(this); }
PopupRoot::~PopupRoot() { std::erase(PopupRoots(), this); }

bool PopupRoot::ShownBelow(int sortingOrder) {
  for (const PopupRoot* p : PopupRoots()) {
    GameObject* g = p->gameObject();
    if (!g || !p->enabled() || !g->activeInHierarchy() || g->pendingDestroy()) continue;
    const Canvas* canvas = g->Root()->GetComponent<Canvas>();
    if ((canvas ? canvas->sortingOrder : 0) < sortingOrder) return true;
  }
  return false;
}

}  // namespace engine
