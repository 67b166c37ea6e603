#include "engine/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animator.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/text_bytes.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

// ---- colours ----

Color Lerp(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Lighten(Color c, float amount) {
  return Color{c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Color Multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return kWhite;
  std::vector<Key> sorted = keys;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (t <= sorted.front().time) return sorted.front().color;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (t <= sorted[i].time) {
      const float span = sorted[i].time - sorted[i - 1].time;
      const float f = span > 0 ? (t - sorted[i - 1].time) / span : 1.0f;
      return Lerp(sorted[i - 1].color, sorted[i].color, f);
    }
  }
  return sorted.back().color;
}

// ---- measuring ----

namespace {

const HeadlessMeasurer& DefaultMeasurer() {
  static HeadlessMeasurer m;
  return m;
}
const TextMeasurer* g_measurer = nullptr;

}  // namespace

void SetTextMeasurer(const TextMeasurer* measurer) { g_measurer = measurer; }
const TextMeasurer& CurrentTextMeasurer() { return g_measurer ? *g_measurer : DefaultMeasurer(); }

Vec2 HeadlessMeasurer::MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const {
  const float size = static_cast<float>(fontSize);
  float widest = 0, line = 0, word = 0;
  int lines = 0;
  bool any = false;
  auto endLine = [&] {
    widest = std::max(widest, line);
    line = 0;
    ++lines;
  };
  for (const TextRun& run : runs) {
    const float charW = size * (run.bold ? 0.55f : 0.5f);
    for (std::size_t i = 0; i < run.text.size(); i += DecodeUtf8(run.text, i).length) {
      const unsigned char c = static_cast<unsigned char>(run.text[i]);
      any = true;
      if (c == '\n') {
        endLine();
        word = 0;
        continue;
      }
      line += charW;
      word = c == ' ' ? 0 : word + charW;
      // Greedy wrap: the word that overflows moves to a new line (a word longer than a line stays whole).
      if (maxWidth > 0 && line > maxWidth + 1e-3f && word < line) {
        const float carried = word;
        line -= carried;
        endLine();
        line = carried;
      }
    }
  }
  if (!any) return {0, 0};
  endLine();
  return {widest, static_cast<float>(lines) * size * 1.2f};
}

Vec2 HeadlessRenderer::MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const {
  return DefaultMeasurer().MeasureText(runs, fontSize, maxWidth);
}

TextAlign KeptEndAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight:
      return TextAlign::TopRight;
    case TextAlign::Left:
    case TextAlign::Center:
    case TextAlign::Right:
      return TextAlign::Right;
    case TextAlign::BottomLeft:
    case TextAlign::Bottom:
    case TextAlign::BottomRight:
      return TextAlign::BottomRight;
  }
  return TextAlign::Right;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect FitInAspect(const Rect& r, float w, float h) {
  if (w <= 0 || h <= 0) return r;
  const float s = std::min(r.w / w, r.h / h);
  return Rect{r.x + (r.w - w * s) / 2, r.y + (r.h - h * s) / 2, w * s, h * s};
}

// ---- walking the tree ----

std::vector<GameObject*> RootsInDrawOrder() {
  std::vector<GameObject*> roots;
  for (auto& r : World::Get().roots()) roots.push_back(r.get());
  std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
    auto* ca = a->GetComponent<Canvas>();
    auto* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  return roots;
}

namespace {

bool Live(const GameObject* g) { return g->activeSelf() && !g->pendingDestroy(); }

// The object's own enabled pointer target, if any.
PointerTarget* TargetOf(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

const Selectable* SelectableOf(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
  return nullptr;
}

// Whether a rect survives a clip: it has area inside it, or (a zero-size holder) its corner lies inside.
bool SurvivesClip(const Rect& r, const Rect& clip) {
  if (r.w <= 0 || r.h <= 0) return r.x >= clip.x && r.y >= clip.y && r.x <= clip.x + clip.w && r.y <= clip.y + clip.h;
  const Rect i = Intersect(r, clip);
  return i.w > 0 && i.h > 0;
}

// The painter's flattened copy of the tree: every object once, parents before children, with the widgets it
// draws looked up once. It is rebuilt when the tree changes (objects made, destroyed, moved in the tree,
// components added or removed) and on the first frame; in between a frame only walks it, reading active flags,
// rects and widget fields as they stand, so nothing it draws can go stale.
struct PaintNode {
  GameObject* obj;
  std::uint32_t end;  // one past the last node of its subtree
  CanvasGroup* group;
  RectMask* mask;
  Image* image;
  Text* text;
  Selectable* selectable;  // the first; its own first enabled one is looked up when there are several
  bool severalSelectables;
};

struct PaintTree {
  std::uint64_t version = ~std::uint64_t{0};
  std::vector<PaintNode> nodes;
  struct Root {
    std::uint32_t node;
    Canvas* canvas;
  };
  std::vector<Root> roots;  // in the world's root order
};

void Flatten(PaintTree& tree, GameObject* g) {
  const auto at = static_cast<std::uint32_t>(tree.nodes.size());
  PaintNode n{g, 0, nullptr, nullptr, nullptr, nullptr, nullptr, false};
  for (auto& comp : g->components()) {
    Component* c = comp.get();
    if (!n.group) n.group = dynamic_cast<CanvasGroup*>(c);
    if (!n.mask) n.mask = dynamic_cast<RectMask*>(c);
    if (!n.image) n.image = dynamic_cast<Image*>(c);
    if (!n.text) n.text = dynamic_cast<Text*>(c);
    if (auto* sel = dynamic_cast<Selectable*>(c)) {
      if (n.selectable) n.severalSelectables = true;
      else n.selectable = sel;
    }
  }
  tree.nodes.push_back(n);
  for (auto& ch : g->children()) Flatten(tree, ch.get());
  tree.nodes[at].end = static_cast<std::uint32_t>(tree.nodes.size());
}

PaintTree& CurrentPaintTree() {
  static PaintTree tree;
  const World& w = World::Get();
  if (tree.version != w.treeVersion()) {
    tree.nodes.clear();
    tree.roots.clear();
    for (auto& r : w.roots()) {
      tree.roots.push_back({static_cast<std::uint32_t>(tree.nodes.size()), r->GetComponent<Canvas>()});
      Flatten(tree, r.get());
    }
    tree.version = w.treeVersion();
  }
  return tree;
}

// Where an object lands, given its parent's canvas rect and local size: the arithmetic of
// GameObject::WorldRect, carried down the walk instead of climbed up to the root for every object.
struct Placement {
  float x = 0, y = 0, kx = 1, ky = 1;
};

Rect Place(const GameObject* g, const Placement& p) {
  const float x = p.x + g->rect.x * p.kx, y = p.y + g->rect.y * p.ky;
  const float w = g->rect.w * p.kx, h = g->rect.h * p.ky;
  const float w2 = w * g->scale.x, h2 = h * g->scale.y;
  return Rect{x + (w - w2) / 2, y + (h - h2) / 2, w2, h2};
}

// The square around the circle a rect turns in, whatever its turn.
Rect TurningBounds(const Rect& wr) {
  const float half = std::sqrt(wr.w * wr.w + wr.h * wr.h) / 2;
  return Rect{wr.x + wr.w / 2 - half, wr.y + wr.h / 2 - half, 2 * half, 2 * half};
}

// Where an object's own drawing can land: its rect, or for a turned image the circle it turns in.
Rect DrawnBounds(const PaintNode& n, const Rect& wr) {
  if (!n.image || n.image->rotation == 0) return wr;
  return TurningBounds(wr);
}

// Whether an object's own drawing reaches into the clip. An image is asked for its turn only when the circle any
// turn stays in reaches the clip: most objects of a long list lie far outside, and reading every image is what
// the walk over them would cost.
bool OwnReachesClip(const PaintNode& n, const Rect& wr, const Rect& clip) {
  if (n.image && wr.w > 0 && wr.h > 0 && !SurvivesClip(TurningBounds(wr), clip)) return false;
  return SurvivesClip(DrawnBounds(n, wr), clip);
}

// Asks the memory for an object a few steps ahead of a walk over the painter's nodes, so that the walk does not wait
// for each object in turn.
template <class T>
void Prefetch(const T* p) {
  if (!p) return;
  const char* b = reinterpret_cast<const char*>(p);
  for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(b + at);
}
constexpr std::uint32_t kPrefetchAhead = 8;

// Whether anything of the subtree at node i, placed by `at`, reaches into the clip: a live object whose rect
// survives it (a rotated image by its turning circle). Texts fit their boxes, so a box outside draws nothing inside.
bool ReachesClip(const std::vector<PaintNode>& nodes, std::uint32_t i, const Placement& at, const Rect& clip) {
  // The walk goes through the nodes in their order but for the subtrees it skips.
  if (i + kPrefetchAhead < nodes.size()) Prefetch(nodes[i + kPrefetchAhead].obj);
  const PaintNode& n = nodes[i];
  const GameObject* g = n.obj;
  if (!Live(g)) return false;
  const Rect wr = Place(g, at);
  if (OwnReachesClip(n, wr, clip)) return true;
  const Placement inner{wr.x, wr.y, g->rect.w != 0 ? wr.w / g->rect.w : 1, g->rect.h != 0 ? wr.h / g->rect.h : 1};
  for (std::uint32_t c = i + 1; c < n.end; c = nodes[c].end)
    if (ReachesClip(nodes, c, inner, clip)) return true;
  return false;
}

// An outlined text's ring: its glyphs in the outline colour, without the gradient, at eight points round it.
void PaintOutline(Renderer& out, const Rect& wr, const std::vector<TextRun>& runs, TextStyle ts, const Text& text,
                  float alpha, float scale) {
  std::vector<TextRun> ring = runs;
  for (TextRun& r : ring) {
    r.color = text.outlineColor;
    r.color.a *= alpha;
  }
  ts.gradient = nullptr;
  const float d = text.outlineWidth * scale, s = d * 0.7071f;
  const Vec2 offsets[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-s, -s}, {s, -s}, {-s, s}, {s, s}};
  for (const Vec2& o : offsets) out.DrawText(Rect{wr.x + o.x, wr.y + o.y, wr.w, wr.h}, ring, ts);
}

// `clip` is the scroll views' clip the object is drawn under, null outside every one; a subtree wholly outside it
// is skipped before it draws anything (a long list draws only the rows that show).
void PaintAt(Renderer& out, const std::vector<PaintNode>& nodes, std::uint32_t i, float alpha, const Placement& at,
             const Rect* clip, std::vector<TextRun>& faded) {
  const PaintNode& n = nodes[i];
  GameObject* g = n.obj;
  if (!Live(g)) return;
  if (n.group && n.group->enabled()) alpha *= std::clamp(n.group->alpha, 0.0f, 1.0f);
  if (alpha <= 0.001f) return;
  const Selectable* sel = n.severalSelectables ? SelectableOf(g)
                          : n.selectable && n.selectable->enabled() ? n.selectable
                                                                    : nullptr;
  const bool dimmed = sel && !sel->IsInteractable();
  if (dimmed) alpha *= style::kDisabledAlpha;
  const bool lit = sel && !dimmed && sel->hovered();
  const Rect wr = Place(g, at);
  const bool clips = n.mask && n.mask->enabled();
  // Only its children may show when the object itself lies outside the clip.
  const bool shows = !clip || SurvivesClip(DrawnBounds(n, wr), *clip);
  if (clips) out.PushClip(wr);
  if (Image* img = n.image; shows && img && img->enabled()) {
    ImageStyle s = img->Style();
    if (lit) {
      // An outlined button has no fill to lighten: hovering tints its inside with its border colour instead.
      if (s.color.a < 0.05f) s.color = Color{s.borderColor.r, s.borderColor.g, s.borderColor.b, 0.15f};
      else s.color = Lighten(s.color, style::kHoverLighten);
      s.borderColor = Lighten(s.borderColor, style::kHoverLighten);
    }
    s.color.a *= alpha;
    s.borderColor.a *= alpha;
    out.DrawImage(wr, s);
  }
  if (Text* text = n.text; shows && text && text->enabled() && !text->text.empty()) {
    TextStyle ts;
    const float ky = g->rect.h != 0 ? wr.h / g->rect.h : 1.0f;
    ts.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text->FittedFontSize()) * ky)));
    ts.align = text->alignment;
    ts.wrap = text->wrap;
    ts.gradient = text->enableGradient ? &text->gradient : nullptr;
    const std::vector<TextRun>& runs = text->ShownRuns();
    const bool keepsEnd = text->KeepsEnd();
    if (keepsEnd) {
      ts.align = KeptEndAlignment(ts.align);
      out.PushClip(wr);
    }
    if (text->outlineWidth > 0 && text->outlineColor.a > 0) PaintOutline(out, wr, runs, ts, *text, alpha, ky);
    if (alpha < 1) {
      faded = runs;
      for (auto& r : faded) r.color.a *= alpha;
      out.DrawText(wr, faded, ts);
    } else {
      out.DrawText(wr, runs, ts);
    }
    if (keepsEnd) out.PopClip();
  }
  const Placement inner{wr.x, wr.y, g->rect.w != 0 ? wr.w / g->rect.w : 1, g->rect.h != 0 ? wr.h / g->rect.h : 1};
  Rect innerClip;
  if (clips) {
    innerClip = clip ? Intersect(*clip, wr) : wr;
    clip = &innerClip;
  }
  for (std::uint32_t c = i + 1; c < n.end; c = nodes[c].end)
    if (!clip || ReachesClip(nodes, c, inner, *clip)) PaintAt(out, nodes, c, alpha, inner, clip, faded);
  if (clips) out.PopClip();
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
  return buf;
}

std::string HexOf(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  if (b(c.a) == 255) std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
  else std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

std::string DescribeWidgets(const GameObject* g) {
  std::string out;
  auto add = [&](const std::string& s) { out += " " + s; };
  for (auto& comp : g->components()) {
    Component* c = comp.get();
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c)) {
      std::string s = "Image(" + HexOf(img->color);
      if (img->sprite) s += " sprite=" + img->sprite->path;
      if (img->fillAmount < 1) s += " fill=" + Num(std::max(0.0f, img->fillAmount));
      if (img->rotation != 0) s += " rot=" + Num(img->rotation);
      add(s + ")");
    } else if (auto* t = dynamic_cast<Text*>(c)) {
      add("Text(" + Quoted(t->PlainText()) + ")");
    } else if (auto* b = dynamic_cast<Button*>(c)) {
      add(std::string("Button(") + (b->IsInteractable() ? "interactable" : "disabled") + ")");
    } else if (auto* tg = dynamic_cast<Toggle*>(c)) {
      add(std::string("Toggle(") + (tg->isOn() ? "on" : "off") + (tg->IsInteractable() ? "" : " disabled") + ")");
    } else if (auto* sl = dynamic_cast<Slider*>(c)) {
      add("Slider(" + Num(sl->value()) + " of " + Num(sl->minValue()) + ".." + Num(sl->maxValue()) +
          (sl->IsInteractable() ? "" : " disabled") + ")");
    } else if (auto* in = dynamic_cast<InputField*>(c)) {
      add("Input(" + Quoted(in->text()) + (in->isFocused() ? " focused" : "") +
          (in->IsInteractable() ? "" : " disabled") + ")");
    } else if (auto* sv = dynamic_cast<ScrollView*>(c)) {
      const Vec2 n = sv->normalizedPosition();
      add("Scroll(" + Num(n.x) + "," + Num(n.y) + ")");
    } else if (dynamic_cast<Blocker*>(c)) {
      add("Blocker");
    } else if (auto* an = dynamic_cast<Animator*>(c)) {
      if (!an->currentState().empty())
        add("Animator(" + an->currentState() + (an->IsPlaying() ? " playing" : "") + ")");
    } else if (auto* p = dynamic_cast<ParticleEffect*>(c)) {
      add(std::string("Particles(") + (p->IsAlive() ? "alive" : "idle") + ")");
    }
  }
  return out;
}

void DumpObject(std::string& out, const GameObject* g, bool clipped, Rect clip) {
  if (!Live(g)) return;
  if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && cg->alpha <= 0.001f) return;
  const Rect wr = g->WorldRect();
  if (!clipped || SurvivesClip(wr, clip)) {
    out += g->Path() + " [" + Num(wr.x) + "," + Num(wr.y) + " " + Num(wr.w) + "x" + Num(wr.h) + "]" +
           DescribeWidgets(g) + "\n";
  }
  if (auto* m = g->GetComponent<RectMask>(); m && m->enabled()) {
    clip = clipped ? Intersect(clip, wr) : wr;
    clipped = true;
  }
  for (std::size_t i = 0; i < g->childCount(); ++i) DumpObject(out, g->GetChild(i), clipped, clip);
}

PointerTarget* HitObject(GameObject* g, Vec2 p) {
  if (!Live(g)) return nullptr;
  if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && !cg->blocksRaycasts) return nullptr;
  const Rect wr = g->WorldRect();
  const bool inside = wr.Contains(p.x, p.y);
  if (auto* m = g->GetComponent<RectMask>(); m && m->enabled() && !inside) return nullptr;
  for (std::size_t i = g->childCount(); i-- > 0;)
    if (auto* t = HitObject(g->GetChild(i), p)) return t;
  if (!inside) return nullptr;
  PointerTarget* t = TargetOf(g);
  return t && t->raycastTarget ? t : nullptr;
}

}  // namespace

void Paint(Renderer& renderer) {
  UpdateLayouts();
  const PaintTree& tree = CurrentPaintTree();
  // Roots by sortingOrder, which may change any frame; a stable sort keeps equal orders as they stand.
  std::vector<PaintTree::Root> roots = tree.roots;
  std::stable_sort(roots.begin(), roots.end(), [](const PaintTree::Root& a, const PaintTree::Root& b) {
    return (a.canvas ? a.canvas->sortingOrder : 0) < (b.canvas ? b.canvas->sortingOrder : 0);
  });
  std::vector<TextRun> faded;
  renderer.BeginFrame();
  for (const auto& r : roots) PaintAt(renderer, tree.nodes, r.node, 1.0f, Placement{}, nullptr, faded);
  renderer.EndFrame();
}

std::string DumpTree(const GameObject* root) {
  UpdateLayouts();
  std::string out;
  if (root) {
    if (!IsVisible(root)) return out;
    Rect clip{};
    bool clipped = false;
    for (const GameObject* g = root->parent(); g; g = g->parent())
      if (auto* m = g->GetComponent<RectMask>(); m && m->enabled()) {
        clip = clipped ? Intersect(clip, g->WorldRect()) : g->WorldRect();
        clipped = true;
      }
    DumpObject(out, root, clipped, clip);
    return out;
  }
  for (GameObject* r : RootsInDrawOrder()) DumpObject(out, r, false, Rect{});
  return out;
}

Rect VisibleRect(const GameObject* obj) {
  Rect r = obj->WorldRect();
  for (const GameObject* g = obj->parent(); g; g = g->parent())
    if (auto* m = g->GetComponent<RectMask>(); m && m->enabled()) {
      if (!SurvivesClip(r, g->WorldRect())) return Rect{r.x, r.y, 0, 0};
      if (r.w > 0 && r.h > 0) r = Intersect(r, g->WorldRect());
    }
  return r;
}

bool IsVisible(const GameObject* obj) {
  if (!obj) return false;
  for (const GameObject* g = obj; g; g = g->parent()) {
    if (!Live(g)) return false;
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled() && cg->alpha <= 0.001f) return false;
  }
  const Rect wr = obj->WorldRect();
  for (const GameObject* g = obj->parent(); g; g = g->parent())
    if (auto* m = g->GetComponent<RectMask>(); m && m->enabled() && !SurvivesClip(wr, VisibleRect(g))) return false;
  return true;
}

// ---- pointer input ----

PointerInput::PointerInput() {
  ticker_ = World::Get().AddTicker([this](float) { CheckLongPress(); });
}

PointerInput::~PointerInput() { World::Get().RemoveTicker(ticker_); }

PointerTarget* PointerInput::HitTest(Vec2 pos) {
  const auto roots = RootsInDrawOrder();
  for (std::size_t i = roots.size(); i-- > 0;)
    if (auto* t = HitObject(roots[i], pos)) return t;
  return nullptr;
}

void PointerInput::SetHovered(PointerTarget* t) {
  PointerTarget* old = hovered_.get();
  if (old == t) return;
  hovered_ = t;
  if (old && old->hovered()) old->PointerExit(pos_);
  if (t && t->IsInteractable()) t->PointerEnter(pos_);
}

void PointerInput::Down(Vec2 pos) {
  World::Get().Dispatch([&] {
    pos_ = pos;
    PointerTarget* hit = HitTest(pos);
    SetHovered(hit);
    forced_ = false;
    Press(hit, pos);
  });
}

void PointerInput::DownOn(PointerTarget* target, Vec2 pos) {
  World::Get().Dispatch([&] {
    pos_ = pos;
    SetHovered(target);
    forced_ = true;
    Press(target, pos);
  });
}

void PointerInput::Press(PointerTarget* target, Vec2 pos) {
  if (InputField* f = InputField::Focused(); f && f != target) f->EndEdit();
  pressing_ = true;
  dragging_ = false;
  longPressed_ = false;
  longPressTaken_ = false;
  pressPos_ = pos;
  pressTime_ = World::Get().time();
  pressed_ = target;
  dragTarget_.reset();
  if (target && target->IsInteractable()) target->PointerDown(pos);
}

bool PointerInput::StillOver(PointerTarget* t) const {
  if (forced_) {
    const Rect r = VisibleRect(t->gameObject());
    return r.Contains(pos_.x, pos_.y);
  }
  return HitTest(pos_) == t;
}

void PointerInput::Move(Vec2 pos) {
  World::Get().Dispatch([&] {
    const Vec2 delta{pos.x - pos_.x, pos.y - pos_.y};
    pos_ = pos;
    if (pressing_ && !dragging_) {
      PointerTarget* p = pressed_.get();
      const float dx = pos.x - pressPos_.x, dy = pos.y - pressPos_.y;
      const bool far = std::sqrt(dx * dx + dy * dy) > dragThreshold;
      if (p && (far || p->WantsDrag())) {
        PointerTarget* drag = nullptr;
        for (GameObject* g = p->gameObject(); g && !drag; g = g->parent())
          for (auto& c : g->components())
            if (auto* t = dynamic_cast<PointerTarget*>(c.get());
                t && t->enabled() && t->WantsDrag() && t->IsInteractable()) {
              drag = t;
              break;
            }
        if (drag) {
          if (drag != p) {
            // The press became a drag of what holds it: the pressed widget lets go, without a click.
            if (p->pressed()) p->PointerUp(pos);
            if (p->hovered()) p->PointerExit(pos);
            hovered_.reset();
          }
          dragging_ = true;
          dragTarget_ = drag;
          drag->BeginDrag(pressPos_);
          drag->Drag(pos, Vec2{dx, dy});
          return;
        }
      }
    }
    if (dragging_) {
      if (PointerTarget* d = dragTarget_.get()) d->Drag(pos, delta);
      return;
    }
    SetHovered(HitTest(pos));
  });
}

void PointerInput::Up(Vec2 pos) {
  World::Get().Dispatch([&] {
    pos_ = pos;
    const bool wasDragging = dragging_;
    PointerTarget* p = pressed_.get();
    PointerTarget* d = dragTarget_.get();
    pressing_ = false;
    dragging_ = false;
    pressed_.reset();
    dragTarget_.reset();
    if (wasDragging) {
      if (d) d->EndDrag(pos);
      if (p && p == d && p->pressed()) p->PointerUp(pos);
    } else if (p) {
      const bool over = StillOver(p);
      if (p->pressed()) p->PointerUp(pos);
      if (over && !longPressTaken_ && p->IsInteractable() && p->isActiveAndEnabled()) p->PointerClick(pos);
    }
    forced_ = false;
    SetHovered(HitTest(pos));
  });
}

void PointerInput::Wheel(Vec2 pos, float dy) {
  World::Get().Dispatch([&] {
    pos_ = pos;
    PointerTarget* hit = HitTest(pos);
    if (!hit) return;
    if (auto* sv = hit->gameObject()->GetComponentInParent<ScrollView>(); sv && sv->isActiveAndEnabled())
      sv->Scroll(pos, dy);
  });
}

void PointerInput::CheckLongPress() {
  if (!pressing_ || dragging_ || longPressed_) return;
  PointerTarget* p = pressed_.get();
  if (!p || World::Get().time() - pressTime_ < longPressSeconds - 1e-6) return;
  if (!StillOver(p) || !p->IsInteractable()) return;
  longPressed_ = true;
  longPressTaken_ = p->HasLongPress();
  World::Get().Dispatch([&] { p->LongPress(pos_); });
}

void PointerInput::TextInput(std::string_view utf8) {
  World::Get().Dispatch([&] {
    if (InputField* f = InputField::Focused()) f->Type(utf8);
  });
}

void PointerInput::Backspace() {
  World::Get().Dispatch([&] {
    if (InputField* f = InputField::Focused()) f->Backspace();
  });
}

void PointerInput::Submit() {
  World::Get().Dispatch([&] {
    if (InputField* f = InputField::Focused()) f->EndEdit();
  });
}

}  // namespace engine
