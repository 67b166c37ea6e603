#include "engine/layout_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/resources.h"
#include "engine/style.h"
#include "engine/text_bytes.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {

PictureColour& PictureColourProbe() {
  static PictureColour probe;
  return probe;
}

// Sizes come from float layouts and a font's whole pixels: half a unit either way is not a fault a player sees.
constexpr float kSlack = 0.5f;
// A text counts as covered by what is drawn over it when that is at least this opaque (a popup's veil is 0.6).
constexpr float kCoveringAlpha = 0.5f;

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
  return buf;
}

std::string Size(Vec2 v) { return Num(v.x) + "x" + Num(v.y); }
std::string Box(const Rect& r) { return "[" + Num(r.x) + "," + Num(r.y) + " " + Num(r.w) + "x" + Num(r.h) + "]"; }

std::string Hex(Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
  return buf;
}

// The text as a player reads it, cut short for a message.
std::string Shown(const Text& t) {
  std::string s = t.PlainText();
  std::replace(s.begin(), s.end(), '\n', ' ');
  if (s.size() > 40) s = std::string(CutAtCharacter(s, 37)) + "...";
  return "\"" + s + "\"";
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\n") == std::string::npos; }

// `over` drawn on `under` with its alpha.
Color Over(Color over, Color under) {
  const float a = std::clamp(over.a, 0.0f, 1.0f);
  return Color{over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1};
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

template <class T>
const T* Enabled(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* t = dynamic_cast<const T*>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

// Where the glyphs of a text land inside its canvas rect, as the renderers align them.
Rect InkRect(const Rect& box, Vec2 ink, TextAlign align) {
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - ink.x) / 2 : box.x + box.w - ink.x;
  const float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - ink.y) / 2 : box.y + box.h - ink.y;
  return Rect{x, y, ink.x, ink.y};
}

struct Drawn {
  const GameObject* g = nullptr;
  const Text* text = nullptr;  // null: an image
  Rect area;                   // the image's visible rect, or the text's glyphs clipped to what shows
  Color color;                 // an image's colour as drawn (alpha included); a text's base colour
  float alpha = 1;             // a text's fade (groups, dimming)
  bool dimmed = false;
  bool overlapAllowed = false;
  const Image* picture = nullptr;  // an image that draws a picture file, with its whole rect
  Rect pictureRect{};
  Rect whole{};          // an image's whole rect; a text's box
  Rect ink{};            // a text's glyphs where they land, clipped or not
  bool framed = false;   // an image drawn with a border...
  Rect inside{};         // ...and the rect within it
};

// What clips a subtree: the masks' rect, and where their edges cut for good. A scroll view's viewport cuts only
// across the way it scrolls: along it, what is cut off scrolls into sight.
struct Clip {
  bool on = false;
  Rect rect{};
  bool hardOn = false;
  Rect hard{};
  const GameObject* hardBy = nullptr;  // the innermost mask that cuts for good
};

constexpr float kFar = 1e7f;

// The scroll view whose viewport the object is, if any.
const ScrollView* ScrollerOf(const GameObject* viewport) {
  for (const GameObject* holder : {viewport, static_cast<const GameObject*>(viewport->parent())}) {
    if (!holder) continue;
    const ScrollView* sv = Enabled<ScrollView>(holder);
    if (sv && sv->ViewportObject() == viewport) return sv;
  }
  return nullptr;
}

Clip Narrowed(const Clip& clip, const GameObject* mask, const Rect& wr) {
  Clip c = clip;
  c.rect = clip.on ? Intersect(clip.rect, wr) : wr;
  c.on = true;
  Rect hard = wr;
  if (const ScrollView* sv = ScrollerOf(mask)) {
    if (sv->horizontal) hard.x = -kFar, hard.w = 2 * kFar;
    if (sv->vertical) hard.y = -kFar, hard.h = 2 * kFar;
    if (sv->horizontal && sv->vertical) return c;
  }
  c.hard = clip.hardOn ? Intersect(clip.hard, hard) : hard;
  c.hardOn = true;
  c.hardBy = mask;
  return c;
}

// A shown rect that takes the pointer so that nothing under it does: a popup's veil, a dialogue's screen.
struct Shield {
  const GameObject* g = nullptr;
  Rect area;
};

bool InSubtreeOf(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// A button as the player tells it from the others: by its caption.
struct ShownButton {
  const GameObject* g = nullptr;
  std::string label;  // as shown, trimmed
  std::string key;    // the label in lower case: a player reads "Back" and "back" as one
};

// The text an object shows itself, trimmed; "" when it shows none.
std::string ShownText(const GameObject* g) {
  const Text* t = Enabled<Text>(g);
  if (!t || Blank(t->PlainText())) return "";
  const std::string s = t->PlainText();
  const std::size_t from = s.find_first_not_of(" \t\n"), to = s.find_last_not_of(" \t\n");
  return s.substr(from, to - from + 1);
}

// A button's caption: the text on the button itself or on its caption child (style::kCaptionChild, as MakeButton
// makes), nothing deeper. A card's level or name, or a price beside a caption, says what a button shows, not what it
// does.
std::string CaptionOf(const GameObject* g) {
  if (std::string s = ShownText(g); !s.empty()) return s;
  for (const auto& child : g->children())
    if (child->name() == style::kCaptionChild && child->activeSelf() && !child->pendingDestroy())
      if (std::string s = ShownText(child.get()); !s.empty()) return s;
  return "";
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The nearest popup the object is part of (itself included), or null for the screen under every popup.
const GameObject* PopupOf(const GameObject* g) {
  for (; g; g = g->parent())
    if (Enabled<PopupRoot>(g)) return g;
  return nullptr;
}

struct Walk {
  LayoutRules rules;
  std::vector<Drawn> drawn;
  std::vector<Shield> shields;
  std::vector<Rect> controls;         // shown areas of the controls that take presses, in drawing order
  std::vector<ShownButton> buttons;   // shown, pressable buttons with a caption, in drawing order
  bool popupShown = false;
  std::vector<LayoutFault> faults;

  void Fault(const GameObject* g, std::string what) { faults.push_back({g->Path(), std::move(what)}); }

  void Visit(const GameObject* g, float alpha, bool dimmed, const Clip& clip, bool overlapAllowed, bool scrolled) {
    if (!g->activeSelf() || g->pendingDestroy()) return;
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
    if (alpha <= 0.001f) return;
    const Selectable* sel = Enabled<Selectable>(g);
    if (sel && !sel->IsInteractable()) {
      dimmed = true;
      alpha *= style::kDisabledAlpha;
    }
    overlapAllowed = overlapAllowed || Enabled<OverlapAllowed>(g);
    const Rect wr = g->WorldRect();
    const bool clipped = clip.on;
    const Rect shown = clipped ? Intersect(wr, clip.rect) : wr;
    const bool showsAny = shown.w > 0 && shown.h > 0;
    const Image* img = Enabled<Image>(g);
    const Text* text = Enabled<Text>(g);
    if (text && Blank(text->PlainText())) text = nullptr;
    const RectMask* mask = Enabled<RectMask>(g);
    if (Enabled<PopupRoot>(g)) popupShown = true;

    if ((img || text || mask || Enabled<PointerTarget>(g)) && !clipped && !scrolled && wr.w > 0 && wr.h > 0 &&
        !Contains(style::kFullScreen, wr))
      Fault(g, "reaches past the canvas: " + Box(wr));
    if (showsAny) {
      if (const Button* b = Enabled<Button>(g)) {
        if (Blank(g->name())) Fault(g, "a button with no name");
        const std::size_t listeners = b->onClick.ListenerCount() + b->onPointerClick.ListenerCount() +
                                      b->onPointerDown.ListenerCount() + b->onPointerUp.ListenerCount() +
                                      b->onLongPress.ListenerCount();
        if (listeners == 0) Fault(g, "a button with no listener");
        if (!dimmed && b->IsInteractable())
          if (std::string label = CaptionOf(g); !label.empty()) buttons.push_back({g, label, Lower(label)});
      }
      if (const PointerTarget* t = Enabled<PointerTarget>(g); t && t->raycastTarget) {
        // Drawn after a blocker, a control is pressed where the blocker was meant to stop the pointer: the
        // player can press what the popup or dialogue should have kept out of reach.
        // A blocker shields what is under it when it is a popup's veil or lies over controls it stops (a plain
        // click handler behind the screen's controls, such as a background, shields nothing).
        const bool blocker = dynamic_cast<const Blocker*>(t) != nullptr;
        // Popups stack: the control answers to the topmost blocker over it, which is its own popup's veil when
        // it lies in a popup opened over another.
        if (!blocker && t->IsInteractable()) {
          const Shield* over = nullptr;
          for (const Shield& s : shields)
            if (Contains(s.area, shown)) over = &s;
          if (over && !InSubtreeOf(g, over->g))
            Fault(g, "takes presses over " + over->g->Path() + ", which is shown over it to block them");
          controls.push_back(shown);
        }
        if (blocker && (Enabled<PopupRoot>(g) ||
                        std::any_of(controls.begin(), controls.end(), [&](const Rect& c) { return Contains(shown, c); })))
          shields.push_back({g, shown});
      }
      if (img && img->fillAmount > 0) {
        Color c = img->color;
        if (img->sprite && !img->sprite->HasFile()) {
          const PlaceholderLook look = PlaceholderFor(img->sprite->path);
          c = Multiply(Color{look.r, look.g, look.b, 1}, c);
        }
        c.a *= alpha;
        drawn.push_back({g, nullptr, shown, c, alpha, dimmed, overlapAllowed});
        Drawn& d = drawn.back();
        d.whole = wr;
        if (img->sprite && img->sprite->HasFile()) {
          d.picture = img;
          d.pictureRect = wr;
        }
        const float bw = img->borderWidth;
        if (bw > 0 && img->borderColor.a * alpha > 0.05f && wr.w > 2 * bw && wr.h > 2 * bw) {
          d.framed = true;
          d.inside = Rect{wr.x + bw, wr.y + bw, wr.w - 2 * bw, wr.h - 2 * bw};
        }
      }
      if (text) VisitText(g, *text, wr, clip, alpha, dimmed, overlapAllowed);
    }

    const Clip childClip = mask ? Narrowed(clip, g, wr) : clip;
    const bool childScrolled = scrolled || Enabled<ScrollView>(g);
    for (const auto& child : g->children()) Visit(child.get(), alpha, dimmed, childClip, overlapAllowed, childScrolled);
  }

  void VisitText(const GameObject* g, const Text& text, const Rect& wr, const Clip& clip, float alpha, bool dimmed,
                 bool overlapAllowed) {
    const Rect& box = g->rect;
    const TextMeasurer& measurer = CurrentTextMeasurer();
    const bool shrinks = text.minFontSize > 0 && text.minFontSize < text.fontSize;
    // Judged as it is drawn (cut, shrunk, or its end only); one that keeps its end in view is clipped to its box.
    const bool keepsEnd = text.KeepsEnd();
    const int size = text.FittedFontSize();
    const Vec2 drawnSize = text.DrawnSize();
    Vec2 need = drawnSize;
    if (keepsEnd) need.x = std::min(need.x, box.w);
    // A scroll view's content (its viewport's child, or its own when it is its viewport) scrolls past its box.
    auto scrollOf = [g](const GameObject* holder) -> const ScrollView* {
      const ScrollView* sv = holder ? Enabled<ScrollView>(holder) : nullptr;
      return sv && sv->content.get() == g ? sv : nullptr;
    };
    const ScrollView* sv = scrollOf(g->parent());
    if (!sv && g->parent()) sv = scrollOf(g->parent()->parent());
    const bool growsX = sv && sv->horizontal, growsY = sv && sv->vertical;
    if (rules.textSizes && ((!growsX && need.x > box.w + kSlack) || (!growsY && need.y > box.h + kSlack)))
      Fault(g, "text " + Shown(text) + " needs " + Size(need) + " at size " + std::to_string(size) +
                   (shrinks && size == text.minFontSize ? " (its smallest)" : "") + " but its box is " +
                   Size({box.w, box.h}));
    const float pixels = measurer.PixelsPerUnit();
    if (rules.textSizes && (drawnSize.x * pixels > kLargestTextBlock || drawnSize.y * pixels > kLargestTextBlock))
      Fault(g, "text " + Shown(text) + " is drawn as a block of " + Size({drawnSize.x * pixels, drawnSize.y * pixels}) +
                   ", past the " + Num(kLargestTextBlock) + " a side the window draws: it shows nothing");
    if (rules.textSizes)
      if (const std::optional<char32_t> c = measurer.FirstUndrawn(text.ShownRuns())) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
        Fault(g, "text " + Shown(text) + " holds " + code + ", which no font draws: it shows as a box");
      }

    const float kx = box.w != 0 ? wr.w / box.w : 1, ky = box.h != 0 ? wr.h / box.h : 1;
    Rect fullInk = InkRect(wr, {drawnSize.x * kx, drawnSize.y * ky},
                           keepsEnd ? KeptEndAlignment(text.alignment) : text.alignment);
    if (keepsEnd) fullInk = Intersect(fullInk, wr);
    Rect ink = fullInk;
    if (clip.on) ink = Intersect(ink, clip.rect);
    if (ink.w <= 0 || ink.h <= 0) return;
    // Glyphs the mask cuts where nothing scrolls them back into sight: a player never reads them whole.
    if (rules.textSizes && clip.hardOn && !Contains(clip.hard, fullInk))
      Fault(g, "text " + Shown(text) + " is cut by the edge of " + clip.hardBy->Path() + ": its glyphs " +
                   Box(fullInk) + " run past " + Box(Intersect(clip.hard, style::kFullScreen)));
    drawn.push_back({g, &text, ink, text.color, alpha, dimmed, overlapAllowed});
    drawn.back().whole = wr;
    drawn.back().ink = fullInk;
  }
};

// A text's glyphs must stay inside the border of the framed panel they are drawn on (the last framed image drawn
// before the text under its middle): a name whose descenders run over a card's frame reads as cut off. What is
// marked to lie over others (a damage number rising over its hero) may cross frames too.
void CheckFrames(const std::vector<Drawn>& drawn, std::vector<LayoutFault>& faults) {
  for (std::size_t j = 0; j < drawn.size(); ++j) {
    const Drawn& t = drawn[j];
    if (!t.text || t.overlapAllowed) continue;
    const float px = t.whole.x + t.whole.w / 2, py = t.whole.y + t.whole.h / 2;
    const Drawn* frame = nullptr;
    for (std::size_t k = 0; k < j; ++k)
      if (!drawn[k].text && drawn[k].framed && drawn[k].whole.Contains(px, py)) frame = &drawn[k];
    if (!frame || Contains(frame->inside, t.ink)) continue;
    faults.push_back({t.g->Path(), "text " + Shown(*t.text) + " runs over the frame of " + frame->g->Path() +
                                       ": its glyphs " + Box(t.ink) + " reach past " + Box(frame->inside)});
  }
}

// Whether some image drawn between two items (by index) covers the area.
bool CoveredBetween(const std::vector<Drawn>& drawn, std::size_t from, std::size_t to, const Rect& area) {
  for (std::size_t k = from + 1; k < to; ++k)
    if (!drawn[k].text && drawn[k].color.a >= kCoveringAlpha && Contains(drawn[k].area, area)) return true;
  return false;
}

// Some run of the text shows in its base colour (a text all in its own colour tags has nothing to measure).
bool ShowsBaseColour(const Text& t) {
  for (const TextRun& run : t.Runs())
    if (run.color == t.color && !Blank(run.text)) return true;
  return false;
}

void CheckOverlaps(const std::vector<Drawn>& drawn, std::vector<LayoutFault>& faults) {
  for (std::size_t j = 0; j < drawn.size(); ++j) {
    const Drawn& b = drawn[j];
    if (!b.text || b.overlapAllowed) continue;
    for (std::size_t i = 0; i < j; ++i) {
      const Drawn& a = drawn[i];
      if (!a.text || a.overlapAllowed) continue;
      const Rect both = Intersect(a.area, b.area);
      if (both.w <= 1 || both.h <= 1) continue;
      if (CoveredBetween(drawn, i, j, both)) continue;
      faults.push_back({b.g->Path(), "text " + Shown(*b.text) + " overlaps text " + Shown(*a.text) + " of " +
                                         a.g->Path() + " by " + Size({both.w, both.h})});
    }
  }
}

void CheckContrast(const std::vector<Drawn>& drawn, bool pictures, std::vector<LayoutFault>& faults) {
  for (std::size_t j = 0; j < drawn.size(); ++j) {
    const Drawn& t = drawn[j];
    if (!t.text || t.dimmed || !ShowsBaseColour(*t.text)) continue;
    const float px = t.area.x + t.area.w / 2, py = t.area.y + t.area.h / 2;
    Color behind = style::kBackground;  // what the window clears the canvas to
    bool overPicture = false;
    for (std::size_t k = 0; k < j; ++k) {
      const Drawn& d = drawn[k];
      if (d.text || !d.area.Contains(px, py)) continue;
      Color c = d.color;
      overPicture = overPicture || d.picture;
      if (d.picture && PictureColourProbe())
        if (const std::optional<Color> pixel =
                PictureColourProbe()(*d.picture->sprite, d.picture->preserveAspect, d.pictureRect, Vec2{px, py}))
          c = Multiply(*pixel, c);
      behind = Over(c, behind);
    }
    if (overPicture && !pictures) continue;
    // An outline lies between the glyphs and whatever is behind them.
    if (t.text->outlineWidth > 0 && t.text->outlineColor.a > 0) behind = Over(t.text->outlineColor, behind);
    // A gradient tints the glyphs corner by corner: the weakest corner is what must still read.
    std::vector<Color> tints{kWhite};
    if (t.text->enableGradient) {
      const VertexGradient& g = t.text->gradient;
      tints = {g.topLeft, g.topRight, g.bottomLeft, g.bottomRight};
    }
    double worst = 100;
    Color worstColour = t.color;
    for (const Color& tint : tints) {
      Color c = Multiply(t.color, tint);
      c.a *= t.alpha;
      const Color shown = Over(c, behind);
      const double ratio = ContrastRatio(shown, behind);
      if (ratio < worst) {
        worst = ratio;
        worstColour = shown;
      }
    }
    if (worst < kMinimumContrast) {
      char ratio[32];
      std::snprintf(ratio, sizeof ratio, "%.2f", worst);
      faults.push_back({t.g->Path(), "text " + Shown(*t.text) + " in " + Hex(worstColour) + " on " + Hex(behind) +
                                         " has contrast " + ratio + ":1, below 4.5:1"});
    }
  }
}

// The nearest object that holds both (one of them, when it holds the other); null on different roots.
const GameObject* CommonAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* x = a; x; x = x->parent())
    if (InSubtreeOf(b, x)) return x;
  return nullptr;
}

// The child of `holder` that holds g: g's row when holder holds rows (g itself when it is that child or holder).
const GameObject* RowOf(const GameObject* g, const GameObject* holder) {
  for (const GameObject* x = g; x && x != holder; x = x->parent())
    if (x->parent() == holder) return x;
  return g;
}

// Whether a row names what its button is for: it shows a text or a picture of its own beside the button (a
// caption, a currency's picture and its amount).
bool NamesItsButton(const GameObject* row, const GameObject* button, const std::vector<Drawn>& drawn) {
  return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) {
    return (d.text || d.picture) && InSubtreeOf(d.g, row) && !InSubtreeOf(d.g, button);
  });
}

// Two buttons of one popup, or of one root of the screen while no popup is shown, with one caption: the player
// cannot tell which does what. Rows say it only by what each row shows beside its button: two buttons are told
// apart when each stands in a row of its own (a child of their nearest common ancestor, whatever lays it out) that
// names it, as in a labelled table. Buttons in a layout group or a scroll view with nothing of their own beside
// them are a fault like any other. Roots apart are not compared: a menu kept across scenes names screens, and a
// screen's own button of the same name leads to the same one.
void CheckLabels(const Walk& walk, std::vector<LayoutFault>& faults) {
  for (std::size_t j = 0; j < walk.buttons.size(); ++j) {
    const ShownButton& b = walk.buttons[j];
    const GameObject* popup = PopupOf(b.g);
    if (!popup && walk.popupShown) continue;
    for (std::size_t i = 0; i < j; ++i) {
      const ShownButton& a = walk.buttons[i];
      if (a.key != b.key || PopupOf(a.g) != popup) continue;
      const GameObject* holder = CommonAncestor(a.g, b.g);
      if (!holder) continue;
      const GameObject *rowA = RowOf(a.g, holder), *rowB = RowOf(b.g, holder);
      if (rowA != a.g && rowB != b.g && NamesItsButton(rowA, a.g, walk.drawn) && NamesItsButton(rowB, b.g, walk.drawn))
        continue;
      faults.push_back({b.g->Path(), "a button labelled \"" + b.label + "\" as " + a.g->Path() + " is, in the same " +
                                         (popup ? "popup" : "screen") + ": the player cannot tell which does what"});
      break;
    }
  }
}

double Luminance(Color c) {
  auto lin = [](float v) {
    const double x = std::clamp(static_cast<double>(v), 0.0, 1.0);
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

}  // namespace

void AllowOverlap(GameObject* obj) {
  if (obj && !obj->GetComponent<OverlapAllowed>()) obj->AddComponent<OverlapAllowed>();
}

double ContrastRatio(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetPictureColour(PictureColour probe) { PictureColourProbe() = std::move(probe); }

std::string NotJudged(const LayoutRules& rules) {
  std::string out;
  if (!rules.textSizes)
    out = "text fit, cut glyphs, overlaps and characters no font draws (they need the window's font)";
  if (!rules.pictures)
    out += std::string(out.empty() ? "" : "; ") + "the contrast of texts over pictures (it needs their pixels)";
  return out;
}

std::vector<LayoutFault> CheckLayout(const LayoutRules& rules) {
  UpdateLayouts();
  std::vector<const GameObject*> roots;
  for (const auto& r : World::Get().roots()) roots.push_back(r.get());
  // Drawing order, as the painter keeps it: by Canvas sortingOrder, then as the roots stand.
  std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
    auto* ca = a->GetComponent<Canvas>();
    auto* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  Walk walk;
  walk.rules = rules;
  for (const GameObject* r : roots) walk.Visit(r, 1, false, Clip{}, false, false);
  if (rules.textSizes) {
    CheckFrames(walk.drawn, walk.faults);
    CheckOverlaps(walk.drawn, walk.faults);
  }
  CheckContrast(walk.drawn, rules.pictures, walk.faults);
  CheckLabels(walk, walk.faults);
  return walk.faults;
}

}  // namespace engine
