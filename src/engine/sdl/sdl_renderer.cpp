#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/log.h"
#include "engine/picture_header.h"
#include "engine/resources.h"
#include "engine/sdl/picture_loader.h"
#include "engine/style.h"
#include "engine/text_bytes.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Text blocks not drawn for this many frames are freed; a screen that shows them again re-renders them.
constexpr long long kTextIdleFrames = 120;
// Baked rounded pictures: idle ones go as texts do; past the count (or the side) pictures are drawn directly.
constexpr std::size_t kBakedMaxCount = 512;
constexpr int kBakedMaxSide = 1024;

// ---- shapes as convex polygons in canvas coordinates, with texture coordinates ----

struct Pt {
  float x, y, u, v;
};
using Poly = std::vector<Pt>;

Uint8 Channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Enough segments per corner that an arc looks round at the output size.
int ArcSegments(float radius, float pixelScale) { return std::clamp(static_cast<int>(radius * pixelScale / 2), 2, 12); }

// The rect's outline with rounded corners, clockwise from the top-left arc; UVs across the rect `uvRect`. With a
// radius, every outline of the same `seg` has the same number of points (a border is the ring between two).
Poly RoundedRect(const Rect& r, float radius, int seg, const Rect& uvRect) {
  Poly p;
  radius = std::min({radius, r.w / 2, r.h / 2});
  auto add = [&](float x, float y) {
    const float u = uvRect.w > 0 ? (x - uvRect.x) / uvRect.w : 0;
    const float v = uvRect.h > 0 ? (y - uvRect.y) / uvRect.h : 0;
    p.push_back({x, y, u, v});
  };
  if (radius <= 0.01f) {
    add(r.x, r.y);
    add(r.x + r.w, r.y);
    add(r.x + r.w, r.y + r.h);
    add(r.x, r.y + r.h);
    return p;
  }
  const float cx[4] = {r.x + radius, r.x + r.w - radius, r.x + r.w - radius, r.x + radius};
  const float cy[4] = {r.y + radius, r.y + radius, r.y + r.h - radius, r.y + r.h - radius};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kPi + corner * kPi / 2;  // top-left arc starts pointing left
    for (int i = 0; i <= seg; ++i) {
      const float a = start + (kPi / 2) * i / seg;
      add(cx[corner] + std::cos(a) * radius, cy[corner] + std::sin(a) * radius);
    }
  }
  return p;
}

// Keeps the part of a convex polygon where sign * (coord - limit) <= 0 (axis 0: x, 1: y).
Poly ClipHalf(const Poly& in, int axis, float limit, float sign) {
  Poly out;
  const std::size_t n = in.size();
  auto inside = [&](const Pt& p) { return sign * ((axis == 0 ? p.x : p.y) - limit) <= 0; };
  for (std::size_t i = 0; i < n; ++i) {
    const Pt& a = in[i];
    const Pt& b = in[(i + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      const float ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
      const float t = (limit - ca) / (cb - ca);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
    }
  }
  return out;
}

// Horizontal fill keeps the left part, vertical the bottom part.
Poly ApplyLinearFill(const Poly& p, const Rect& r, FillMethod method, float amount) {
  if (amount >= 1) return p;
  if (method == FillMethod::Horizontal) return ClipHalf(p, 0, r.x + r.w * amount, 1);
  return ClipHalf(p, 1, r.y + r.h * (1 - amount), -1);
}

}  // namespace

// ---- geometry output ----

namespace {

// Collects triangles into buffers the renderer keeps, so drawing a frame allocates nothing once they have grown.
struct Painter {
  SDL_Renderer* renderer;
  const CanvasView& view;
  std::vector<SDL_Vertex>& verts;
  std::vector<int>& index;
  bool translucent = false;  // some triangle's colour lets what is under it show

  // Adds a convex polygon as a fan, rotated about (cx, cy) by `degrees` clockwise.
  void Add(const Poly& p, Color c, float degrees, float cx, float cy) {
    if (p.size() < 3 || c.a <= 0) return;
    const float a = degrees * kPi / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    const SDL_Color col = ToSdl(c);
    if (col.a < 255) translucent = true;
    const int base = static_cast<int>(verts.size());
    for (const Pt& q : p) {
      float x = q.x, y = q.y;
      if (degrees != 0) {
        const float dx = x - cx, dy = y - cy;
        x = cx + dx * cs - dy * sn;
        y = cy + dx * sn + dy * cs;
      }
      verts.push_back(SDL_Vertex{{view.PixelX(x), view.PixelY(y)}, col, {q.u, q.v}});
    }
    for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i) {
      index.push_back(base);
      index.push_back(base + i);
      index.push_back(base + i + 1);
    }
  }
  void Flush(SDL_Texture* texture) {
    // Blending an opaque colour writes the colour itself, but the software renderer blends each triangle through
    // a surface of its own made for it; opaque triangles are written directly.
    if (!texture) SDL_SetRenderDrawBlendMode(renderer, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!index.empty())
      SDL_RenderGeometry(renderer, texture, verts.data(), static_cast<int>(verts.size()), index.data(),
                         static_cast<int>(index.size()));
    verts.clear();
    index.clear();
    translucent = false;
  }
};

// Outer outline minus inner outline as convex quads (both outlines have as many points).
std::vector<Poly> Ring(const Poly& outer, const Poly& inner) {
  std::vector<Poly> quads;
  const std::size_t n = outer.size();
  if (inner.size() != n) return quads;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    quads.push_back({outer[i], outer[j], inner[j], inner[i]});
  }
  return quads;
}

bool SameLook(const std::vector<TextRun>& runs) {
  for (const TextRun& r : runs)
    if (!(r.color == runs.front().color)) return false;
  return true;
}


// ---- fast paths: unrotated shapes as plain rects (far cheaper than triangles, above all when drawn in software) ----

void FillRectPx(SDL_Renderer* r, const CanvasView& view, float x, float y, float w, float h, SDL_Color c) {
  if (w <= 0 || h <= 0 || c.a == 0) return;
  // Opaque fills need no blending, which spares software drawing a pass over every pixel.
  SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  const SDL_FRect px{view.PixelX(x), view.PixelY(y), w * view.scale, h * view.scale};
  SDL_RenderFillRectF(r, &px);
}

// A quarter disc around (cx, cy) spanning angles a0..a0+90 degrees: seg + 1 arc points, then the centre, into p.
void Quarter(Poly& p, float cx, float cy, float radius, float a0, int seg) {
  p.clear();
  for (int i = 0; i <= seg; ++i) {
    const float a = a0 + (kPi / 2) * i / seg;
    p.push_back({cx + std::cos(a) * radius, cy + std::sin(a) * radius, 0, 0});
  }
  p.push_back({cx, cy, 0, 0});
}

}  // namespace

// What an image looks like once its sprite is resolved: the texture (null for a plain or placeholder shape), the
// tint, the placeholder's label, where the picture sits and how round its corners are.
struct SdlRenderer::ImageLook {
  SDL_Texture* texture = nullptr;
  Color color;
  std::string label;
  bool placeholder = false;
  Rect body;
  float cornerRadius = 0;
  bool bordered = false;
};

// The buffers shapes are built in, kept from one draw to the next.
struct SdlRenderer::Geometry {
  std::vector<SDL_Vertex> verts;
  std::vector<int> index;
  Poly outer, inner, quad = Poly(4);
  std::vector<float> angles;
};

// ---- life ----

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::span<const FontFile> fonts)
    : renderer_(renderer),
      fontFiles_(fonts),
      probes_(2 * fonts.size(), nullptr),
      probed_(2 * fonts.size(), false),
      geometry_(std::make_unique<Geometry>()) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    LogError("text drawing is off: ", TTF_GetError());
  } else {
    ttfStarted_ = true;
    Probe(kBaseFont, false);  // each logs what keeps it from drawing
    Probe(kBaseFont, true);
  }
  if (hasFonts()) SetTextMeasurer(this);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  if (&CurrentTextMeasurer() == this) SetTextMeasurer(nullptr);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [key, b] : baked_) SDL_DestroyTexture(b.texture);
  for (auto& [key, t] : sprites_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  for (TTF_Font* f : probes_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

namespace {

// Why an opened font cannot draw: it lacks its sample, or draws it with an empty box or no ink (a file cut short
// opens, claims its glyphs and draws each of them empty). Empty when it draws.
std::string Damage(TTF_Font* font, std::string_view sample) {
  const Utf8Char c = DecodeUtf8(sample, 0);
  if (sample.empty() || !c.valid) return {};
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.codePoint));
  const std::string named = std::string(sample) + " (" + code + ")";
  if (!TTF_GlyphIsProvided32(font, c.codePoint)) return "it has no " + named;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, c.codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxx <= minx ||
      maxy <= miny)
    return "it is damaged: its " + named + " has an empty box";
  bool ink = false;
  if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c.codePoint, SDL_Color{255, 255, 255, 255})) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb) {
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h && !ink; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && !ink; ++x) ink = (row[x] >> 24) != 0;
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  return ink ? std::string() : "it is damaged: its " + named + " draws no ink";
}

}  // namespace

TTF_Font* SdlRenderer::Probe(std::size_t font, bool bold) const {
  if (!ttfStarted_ || font >= fontFiles_.size()) return nullptr;
  const FontFile& file = fontFiles_[font];
  if (!file.bold) bold = false;
  const std::size_t i = font * 2 + (bold ? 1 : 0);
  if (probed_[i]) return probes_[i];
  probed_[i] = true;
  const char* path = bold ? file.bold : file.regular;
  TTF_Font* opened = TTF_OpenFont(path, 18);
  const std::string why = opened ? Damage(opened, file.sample ? file.sample : "")
                                 : "cannot open it (" + std::string(TTF_GetError()) + ")";
  if (opened && why.empty()) return probes_[i] = opened;
  if (opened) TTF_CloseFont(opened);
  // Told once a run: every window and every headless check would otherwise repeat it.
  static std::set<std::string> told;
  if (told.insert(path).second) {
    if (font == kBaseFont)
      LogError("text drawing is off: ", path, ": ", why, "; Debian's package ", file.package, " has it");
    else
      LogError("what only ", path, " draws (", file.covers, ") is drawn as boxes: ", why, "; Debian's package ",
               file.package, " has it");
  }
  return nullptr;
}

TTF_Font* SdlRenderer::FontAt(int pixelSize, Face face) const {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (face.font >= fontFiles_.size()) return nullptr;
  if (!fontFiles_[face.font].bold) face.bold = false;
  const int fonts = static_cast<int>(fontFiles_.size());
  const int key = (pixelSize * fonts + static_cast<int>(face.font)) * 2 + (face.bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // A font that could not be opened at all was told of once.
  TTF_Font* f = nullptr;
  if (Probe(face.font, face.bold)) {
    const FontFile& file = fontFiles_[face.font];
    f = TTF_OpenFont(face.bold ? file.bold : file.regular, pixelSize);
    if (!f) LogError("cannot open font at size ", pixelSize, ": ", TTF_GetError());
  }
  fonts_[key] = f;
  return f;
}

bool SdlRenderer::Draws(Face face, char32_t c) const {
  TTF_Font* probe = Probe(face.font, face.bold);
  return probe && TTF_GlyphIsProvided32(probe, c);
}

namespace {

// Whether a character shows: those that draw nothing (joiners, variation selectors, bidi controls, tags) need no
// glyph of a face, as HarfBuzz leaves them out.
bool Shows(char32_t c) { return c != '\n' && !u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT); }

bool IsBidiControl(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_BIDI_CONTROL); }

// The code points of a text, a bad byte as U+FFFD (as it is drawn).
std::u32string CodePointsOf(std::string_view text) { return DecodeUtf8Text(text, char32_t{0xFFFD}); }

// The text without its bidi controls: they act in the layout and draw nothing.
std::string WithoutBidiControls(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    if (!c.valid || !IsBidiControl(c.codePoint)) out.append(text, at, c.length);
    at += c.length;
  }
  return out;
}

// Digits, spaces and marks have no script of their own.
bool RealScript(UScriptCode s) { return s != USCRIPT_COMMON && s != USCRIPT_INHERITED && s != USCRIPT_UNKNOWN; }

struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};
using Bidi = std::unique_ptr<UBiDi, BidiCloser>;

}  // namespace

std::vector<bool> SdlRenderer::GivingWay(std::string_view text) const {
  std::vector<bool> out(fontFiles_.size(), false);
  std::set<UScriptCode> held;
  for (const char32_t c : CodePointsOf(text)) {
    UErrorCode status = U_ZERO_ERROR;
    held.insert(uscript_getScript(static_cast<UChar32>(c), &status));
  }
  for (std::size_t font = 0; font < fontFiles_.size(); ++font) {
    const char* own = fontFiles_[font].ownScript;
    if (!own) continue;
    const int code = u_getPropertyValueEnum(UCHAR_SCRIPT, own);
    out[font] = !held.contains(static_cast<UScriptCode>(code));
  }
  return out;
}

SdlRenderer::Face SdlRenderer::FaceFor(std::string_view cluster, bool bold, const std::vector<bool>& givingWay) const {
  std::u32string shown = CodePointsOf(cluster);
  std::erase_if(shown, [](char32_t c) { return !Shows(c); });
  if (shown.empty()) return Face{kBaseFont, bold};
  // The first font that draws what is asked, passing over one that gives way while another would do.
  auto first = [&](auto draws) -> std::optional<std::size_t> {
    std::optional<std::size_t> gaveWay;
    for (std::size_t font = 0; font < fontFiles_.size(); ++font) {
      if (!draws(Face{font, bold})) continue;
      if (!givingWay[font]) return font;
      if (!gaveWay) gaveWay = font;
    }
    return gaveWay;
  };
  auto all = first([&](Face face) {
    return std::all_of(shown.begin(), shown.end(), [&](char32_t c) { return Draws(face, c); });
  });
  if (all) return Face{*all, bold};
  if (auto some = first([&](Face face) { return Draws(face, shown.front()); })) return Face{*some, bold};
  return Face{kBaseFont, bold};
}

// ---- text layout ----

// A line of laid-out text: pieces of one run, face, script and direction each, in visual order at x offsets in
// pixels.
struct SdlRenderer::Piece {
  std::size_t run;
  Face face;
  std::string text;
  int x = 0, w = 0;
  UBiDiLevel level = 0;
  bool rtl = false;     // shaped right to left
  char script[5] = "";  // ISO 15924, as HarfBuzz takes it
};
struct SdlRenderer::Line {
  std::vector<Piece> pieces;
  int width = 0;
};

// The runs as one text, where each begins in it, and the fonts that give way in it.
struct SdlRenderer::RunsText {
  const std::vector<TextRun>& runs;
  std::string all;
  std::vector<std::size_t> starts;
  std::vector<bool> givingWay;

  RunsText(const SdlRenderer& renderer, const std::vector<TextRun>& textRuns) : runs(textRuns) {
    for (const TextRun& r : runs) {
      starts.push_back(all.size());
      all += r.text;
    }
    givingWay = renderer.GivingWay(all);
  }
  // The last run that begins at or before the byte: an empty run gives way to the one after it.
  std::size_t RunAt(std::size_t byte) const {
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), byte) - starts.begin()) - 1;
  }
  // Where each paragraph begins and ends (newlines part them; an empty text is one empty paragraph).
  std::vector<std::pair<std::size_t, std::size_t>> Paragraphs() const {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t from = 0; from <= all.size();) {
      const std::size_t newline = std::min(all.find('\n', from), all.size());
      out.emplace_back(from, newline);
      from = newline + 1;
    }
    return out;
  }
};

struct SdlRenderer::Paragraph {
  struct Cluster {
    std::string text;  // without bidi controls
    std::string_view typed;
    std::size_t run = 0;
    Face face;
    UScriptCode script = USCRIPT_COMMON;
    bool space = false;
    int32_t unit = 0;  // where it begins in the paragraph's UTF-16
    UBiDiLevel level = 0;
  };
  std::vector<Cluster> clusters;
  std::u16string units;
  // The paragraph's levels by the bidi algorithm, and a line of it; none when ICU refused the text.
  Bidi bidi, line;

  // Sets each cluster's level from the paragraph, or from a line of it.
  void LevelsFrom(UBiDi* b, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      clusters[k].level = bidi ? ubidi_getLevelAt(b, clusters[k].unit - clusters[from].unit) : 0;
  }
  void SetParagraphLevels() {
    UErrorCode status = U_ZERO_ERROR;
    bidi.reset(ubidi_openSized(static_cast<int32_t>(units.size()), 0, &status));
    line.reset(ubidi_open());
    if (bidi) ubidi_setPara(bidi.get(), units.data(), static_cast<int32_t>(units.size()), UBIDI_LTR, nullptr, &status);
    if (!bidi || !line || U_FAILURE(status)) bidi.reset();
    LevelsFrom(bidi.get(), 0, clusters.size());
  }
  // The levels of clusters from..to laid out as one line: spaces at its end take the base direction, as the
  // algorithm sets them per line.
  void SetLineLevels(std::size_t from, std::size_t to) {
    if (!bidi || from == to) return;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t limit = to < clusters.size() ? clusters[to].unit : static_cast<int32_t>(units.size());
    ubidi_setLine(bidi.get(), clusters[from].unit, limit, line.get(), &status);
    if (U_SUCCESS(status)) LevelsFrom(line.get(), from, to);
  }
};

SdlRenderer::Paragraph SdlRenderer::Clusters(const RunsText& text, std::size_t from, std::size_t to) const {
  const std::string_view para = std::string_view(text.all).substr(from, to - from);
  std::vector<std::size_t> cuts = CutPoints(para);
  for (std::size_t s : text.starts)
    if (s > from && s < to) cuts.push_back(s - from);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  cuts.push_back(para.size());
  Paragraph out;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    Paragraph::Cluster& c = out.clusters.emplace_back();
    c.typed = para.substr(cuts[k], cuts[k + 1] - cuts[k]);
    c.run = text.RunAt(from + cuts[k]);
    c.unit = static_cast<int32_t>(out.units.size());
    c.space = c.typed == " ";
    c.text = WithoutBidiControls(c.typed);
    c.face = c.space ? Face{kBaseFont, text.runs[c.run].bold} : FaceFor(c.typed, text.runs[c.run].bold, text.givingWay);
    const std::u32string cps = CodePointsOf(c.typed);
    for (const char32_t cp : cps) {
      char16_t u[2];
      out.units.append(u, static_cast<std::size_t>(ToUtf16Units(cp, u)));
    }
    UErrorCode status = U_ZERO_ERROR;
    c.script = cps.empty() ? USCRIPT_COMMON : uscript_getScript(static_cast<UChar32>(cps.front()), &status);
  }
  // Digits, spaces and marks take the script of the letters before them (those at the start, of the first).
  UScriptCode last = USCRIPT_COMMON;
  for (const Paragraph::Cluster& c : out.clusters)
    if (RealScript(c.script)) {
      last = c.script;
      break;
    }
  for (Paragraph::Cluster& c : out.clusters) {
    if (RealScript(c.script)) last = c.script;
    else c.script = last;
  }
  return out;
}

std::vector<std::size_t> SdlRenderer::FontsOfClusters(const std::vector<TextRun>& runs) const {
  std::vector<std::size_t> fonts;
  const RunsText text(*this, runs);
  for (const auto& [from, to] : text.Paragraphs())
    for (const Paragraph::Cluster& c : Clusters(text, from, to).clusters) fonts.push_back(c.face.font);
  return fonts;
}

std::optional<char32_t> SdlRenderer::FirstUndrawn(const std::vector<TextRun>& runs) const {
  if (!hasFonts()) return std::nullopt;
  const RunsText text(*this, runs);
  // A bad byte is drawn as the replacement character, which the base font has.
  for (const auto& [from, to] : text.Paragraphs())
    for (const Paragraph::Cluster& c : Clusters(text, from, to).clusters)
      for (const char32_t cp : CodePointsOf(c.typed))
        if (Shows(cp) && !Draws(c.face, cp)) return cp;
  return std::nullopt;
}

int SdlRenderer::ShapedWidth(int pixelSize, const Piece& piece) const {
  TTF_Font* font = FontAt(pixelSize, piece.face);
  if (!font || piece.text.empty()) return 0;
  ShapeAs(font, piece);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, piece.text.c_str(), &w, &h);
  return w;
}

void SdlRenderer::ShapeAs(TTF_Font* font, const Piece& piece) {
  TTF_SetFontDirection(font, piece.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, piece.script);
}

SdlRenderer::Line SdlRenderer::Pieces(const Paragraph& para, std::size_t from, std::size_t to, int pixelSize) const {
  Line out;
  for (std::size_t k = from; k < to; ++k) {
    const Paragraph::Cluster& c = para.clusters[k];
    // A cluster that draws nothing (a bidi control) still stands as an empty piece: its level keeps the runs on
    // either side apart, so two right-to-left isolates side by side are not reversed as one.
    const char* script = uscript_getShortName(c.script);
    if (!out.pieces.empty()) {
      Piece& p = out.pieces.back();
      if (p.run == c.run && p.face == c.face && p.level == c.level && std::string_view(p.script) == script) {
        p.text += c.text;
        continue;
      }
    }
    Piece& p = out.pieces.emplace_back(Piece{c.run, c.face, c.text});
    p.level = c.level;
    p.rtl = (c.level & 1) != 0;
    std::snprintf(p.script, sizeof p.script, "%s", script);
  }
  for (Piece& p : out.pieces) {
    p.w = ShapedWidth(pixelSize, p);
    out.width += p.w;
  }
  return out;
}

std::vector<std::pair<std::size_t, std::size_t>> SdlRenderer::Wrap(const Paragraph& para, int pixelSize,
                                                                   float maxWidth) const {
  // Greedy over words in logical order: the word that overflows starts a new line, and the spaces before it go (a
  // word longer than a line stays whole). Trailing spaces count without wrapping.
  const auto& clusters = para.clusters;
  const std::size_t n = clusters.size();
  std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, 0}};
  int lineWidth = 0;
  for (std::size_t k = 0; k < n;) {
    std::size_t j = k;
    while (j < n && clusters[j].space) ++j;
    std::size_t e = j;
    while (e < n && !clusters[e].space) ++e;
    const int spaces = j > k ? Pieces(para, k, j, pixelSize).width : 0;
    const int word = e > j ? Pieces(para, j, e, pixelSize).width : 0;
    auto& range = ranges.back();
    if (maxWidth > 0 && e > j && range.second > range.first && lineWidth + spaces + word > maxWidth) {
      ranges.push_back({j, e});
      lineWidth = word;
    } else {
      range.second = e;
      lineWidth += spaces + word;
    }
    k = e;
  }
  return ranges;
}

SdlRenderer::Line SdlRenderer::VisualLine(Paragraph& para, std::size_t from, std::size_t to, int pixelSize) const {
  para.SetLineLevels(from, to);
  Line logical = Pieces(para, from, to, pixelSize);
  if (logical.pieces.empty()) return logical;
  // ICU puts the pieces in visual order from their levels.
  std::vector<UBiDiLevel> levels;
  for (const Piece& p : logical.pieces) levels.push_back(p.level);
  std::vector<int32_t> visual(levels.size());
  ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), visual.data());
  Line out;
  for (const int32_t i : visual) {
    Piece& p = logical.pieces[static_cast<std::size_t>(i)];
    if (p.text.empty()) continue;
    p.x = out.width;
    out.width += p.w;
    out.pieces.push_back(std::move(p));
  }
  return out;
}

std::vector<SdlRenderer::Line> SdlRenderer::Layout(const std::vector<TextRun>& runs, int pixelSize,
                                                   float maxWidth, int* lineSkip) const {
  TTF_Font* regular = FontAt(pixelSize, Face{kBaseFont, false});
  *lineSkip = regular ? TTF_FontLineSkip(regular) : pixelSize;
  if (!regular || !FontAt(pixelSize, Face{kBaseFont, true})) return std::vector<Line>(1);
  std::vector<Line> lines;
  const RunsText text(*this, runs);
  for (const auto& [begin, end] : text.Paragraphs()) {
    Paragraph para = Clusters(text, begin, end);
    para.SetParagraphLevels();
    for (const auto& [from, to] : Wrap(para, pixelSize, maxWidth))
      lines.push_back(VisualLine(para, from, to, pixelSize));
  }
  return lines;
}

Vec2 SdlRenderer::MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const {
  if (!hasFonts()) return HeadlessMeasurer().MeasureText(runs, fontSize, maxWidth);
  std::string key = std::to_string(fontSize) + '|' + std::to_string(static_cast<int>(maxWidth));
  for (const TextRun& r : runs) {
    key += r.bold ? "\x1f" "b" : "\x1f" "r";
    key += r.text;
  }
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  int skip = 0;
  const auto lines = Layout(runs, fontSize, maxWidth, &skip);
  int w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  const Vec2 size{static_cast<float>(w), static_cast<float>(skip * static_cast<int>(lines.size()))};
  if (measured_.size() > 20000) measured_.clear();
  measured_.emplace(std::move(key), size);
  return size;
}

SdlRenderer::TextTexture* SdlRenderer::TextBlock(const std::vector<TextRun>& runs, int pixelSize,
                                                 float maxWidthPx, TextAlign align, bool white) {
  const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
  float topAlpha = 0;
  for (const TextRun& r : runs) topAlpha = std::max(topAlpha, r.color.a);
  std::string key = std::to_string(pixelSize) + '|' + std::to_string(static_cast<int>(maxWidthPx)) + '|' +
                    std::to_string(column) + (white ? "w" : "c");
  for (const TextRun& r : runs) {
    key += r.bold ? "\x1f" "b" : "\x1f" "r";
    if (!white) {
      // Alpha relative to the strongest run, so a text fading as a whole keeps its texture.
      const Color c = r.color;
      const float a = topAlpha > 0 ? c.a / topAlpha : 0;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", Channel(c.r), Channel(c.g), Channel(c.b), Channel(a));
      key += buf;
    }
    key += '\x1e';
    key += r.text;
  }
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }

  int skip = 0;
  const auto lines = Layout(runs, pixelSize, maxWidthPx, &skip);
  int blockW = 0;
  for (const Line& l : lines) blockW = std::max(blockW, l.width);
  const int blockH = skip * static_cast<int>(lines.size());
  TextTexture entry;
  entry.white = white;
  entry.lastUsed = frame_;
  TTF_Font* regular = FontAt(pixelSize, Face{kBaseFont, false});
  const int baseline = regular ? TTF_FontAscent(regular) : 0;
  if (blockW > 0 && blockH > 0 && blockW <= kLargestTextBlock && blockH <= kLargestTextBlock) {
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
      SDL_FillRect(block, nullptr, 0);
      for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const int lineX = column == 0 ? 0 : column == 1 ? (blockW - line.width) / 2 : blockW - line.width;
        for (const auto& piece : line.pieces) {
          if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
          const TextRun& run = runs[piece.run];
          SDL_Color fg{255, 255, 255, 255};
          float relAlpha = 1;
          if (!white) {
            fg = SDL_Color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), 255};
            relAlpha = topAlpha > 0 ? run.color.a / topAlpha : 0;
          }
          TTF_Font* font = FontAt(pixelSize, piece.face);
          if (font) ShapeAs(font, piece);
          SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), fg) : nullptr;
          if (!s) continue;
          SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(s);
          if (!conv) continue;
          if (relAlpha < 1) {
            const Uint32 scale = Channel(relAlpha);
            SDL_LockSurface(conv);
            for (int y = 0; y < conv->h; ++y) {
              auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(conv->pixels) + y * conv->pitch);
              for (int x = 0; x < conv->w; ++x) {
                const Uint32 a = ((row[x] >> 24) * scale) / 255;
                row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
              }
            }
            SDL_UnlockSurface(conv);
          }
          // Copy as it is: the glyphs' own alpha must land in the block, not be blended onto its emptiness.
          SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_NONE);
          // Every other font's glyphs stand on the base font's baseline.
          const int shift = piece.face.font != kBaseFont ? baseline - TTF_FontAscent(font) : 0;
          SDL_Rect dst{lineX + piece.x, static_cast<int>(li) * skip + shift, conv->w, conv->h};
          SDL_BlitSurface(conv, nullptr, block, &dst);
          SDL_FreeSurface(conv);
        }
      }
      entry.texture = SDL_CreateTextureFromSurface(renderer_, block);
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      entry.w = blockW;
      entry.h = blockH;
      entry.lineSkip = skip;
      if (TTF_Font* f = regular) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        entry.baseline = baseline;
        entry.capTop = TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                           ? std::max(0, entry.baseline - maxy)
                           : 0;
      }
      for (const Line& line : lines) {
        const int lineX = column == 0 ? 0 : column == 1 ? (blockW - line.width) / 2 : blockW - line.width;
        entry.lineSpans.emplace_back(lineX, line.width);
      }
      SDL_FreeSurface(block);
    }
  }
  auto [it, inserted] = texts_.emplace(std::move(key), entry);
  return &it->second;
}

// ---- frame ----

void SdlRenderer::BeginFrame() {
  ++frame_;
  if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0) outputW_ = outputH_ = 0;
  view_ = CanvasView::Fit(outputW_, outputH_);
  clips_.clear();
  clippedAway_ = false;
  // Drawing in software passes over every pixel: the bars are cleared only when there are any, and the canvas'
  // background waits for the first drawing, which is most often a background of the screen's own over all of it.
  const bool bars = view_.offsetX > 0 || view_.offsetY > 0 ||
                    static_cast<int>(kCanvasWidth * view_.scale) < outputW_ ||
                    static_cast<int>(kCanvasHeight * view_.scale) < outputH_;
  if (bars) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  backgroundDue_ = true;
  ApplyClip();
}

void SdlRenderer::FillBackground() {
  backgroundDue_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bg = ToSdl(style::kBackground);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  const SDL_FRect canvas{view_.offsetX, view_.offsetY, kCanvasWidth * view_.scale, kCanvasHeight * view_.scale};
  SDL_RenderFillRectF(renderer_, &canvas);
  ApplyClip();
}

bool SdlRenderer::CoversCanvas(const Rect& r, const ImageStyle& image) const {
  // An opaque plain rect over exactly the canvas, unclipped, is drawn without blending on the very pixels the
  // background fill would cover: nothing of that fill would remain.
  return clips_.empty() && r == Rect{0, 0, kCanvasWidth, kCanvasHeight} && !image.sprite && image.rotation == 0 &&
         image.fillAmount >= 1 && image.cornerRadius <= 0 && Channel(image.color.a) == 255 &&
         !(image.borderWidth > 0 && image.borderColor.a > 0);
}

void SdlRenderer::EndFrame() {
  if (backgroundDue_) FillBackground();
  if (frame_ % 30 != 0) return;
  for (auto it = baked_.begin(); it != baked_.end();) {
    if (frame_ - it->second.lastUsed > kTextIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = baked_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextIdleFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- clipping ----

void SdlRenderer::ApplyClip() {
  // Nothing is drawn into the letterbox bars.
  Rect clip{0, 0, kCanvasWidth, kCanvasHeight};
  for (const Rect& r : clips_) clip = Intersect(clip, r);
  clippedAway_ = clip.w <= 0 || clip.h <= 0;
  if (clippedAway_) return;
  const int x0 = static_cast<int>(std::floor(view_.PixelX(clip.x)));
  const int y0 = static_cast<int>(std::floor(view_.PixelY(clip.y)));
  const int x1 = static_cast<int>(std::ceil(view_.PixelX(clip.x + clip.w)));
  const int y1 = static_cast<int>(std::ceil(view_.PixelY(clip.y + clip.h)));
  const SDL_Rect px{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &px);
}

void SdlRenderer::PushClip(const Rect& r) {
  if (backgroundDue_) FillBackground();
  clips_.push_back(r);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

// ---- shapes ----

void SdlRenderer::FillRect(const Rect& r, Color fill, float cornerRadius, Color border, float borderWidth) {
  ImageStyle s;
  s.color = fill;
  s.cornerRadius = cornerRadius;
  s.borderColor = border;
  s.borderWidth = borderWidth;
  DrawImage(r, s);
}

SDL_Texture* SdlRenderer::SpriteTexture(const std::string& file) {
  auto it = sprites_.find(file);
  if (it != sprites_.end()) return it->second;
  // A picture the check refuses, or that does not decode as its kind, is null here (the loader logs it).
  SDL_Texture* t = nullptr;
  if (SDL_Surface* picture = LoadPicture(file)) {
    t = SDL_CreateTextureFromSurface(renderer_, picture);
    SDL_FreeSurface(picture);
    if (!t) LogMissingPicture(file, std::string("no texture for it: ") + SDL_GetError());
  }
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  sprites_[file] = t;
  return t;
}

SdlRenderer::ImageLook SdlRenderer::LookOf(const Rect& r, const ImageStyle& image) {
  ImageLook look;
  look.color = image.color;
  if (image.sprite) {
    if (image.sprite->HasFile()) look.texture = SpriteTexture(image.sprite->file);
    if (!look.texture) {
      const PlaceholderLook placeholder = PlaceholderFor(image.sprite->path);
      look.placeholder = true;
      look.label = placeholder.label;
      look.color = Multiply(Color{placeholder.r, placeholder.g, placeholder.b, 1}, look.color);
    }
  }
  // A picture kept in its aspect sits centred in the rect.
  look.body = r;
  if (look.texture && image.preserveAspect) {
    int tw = 0, th = 0;
    SDL_QueryTexture(look.texture, nullptr, nullptr, &tw, &th);
    look.body = FitInAspect(r, static_cast<float>(tw), static_cast<float>(th));
  }
  // A placeholder reads as a picture card: slightly rounded even when the image asks for square corners.
  look.cornerRadius = look.placeholder && image.cornerRadius <= 0
                          ? std::min(style::kCornerRadius, std::min(look.body.w, look.body.h) * 0.15f)
                          : image.cornerRadius;
  look.bordered = image.borderWidth > 0 && image.borderColor.a > 0;
  return look;
}

void SdlRenderer::DrawImage(const Rect& r, const ImageStyle& image) {
  if (backgroundDue_) {
    if (CoversCanvas(r, image)) backgroundDue_ = false;
    else FillBackground();
  }
  if (clippedAway_ || r.w <= 0 || r.h <= 0) return;
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const ImageLook look = LookOf(r, image);
  const bool upright = image.rotation == 0 && !(image.fillMethod == FillMethod::Radial360 && amount < 1);
  if (upright && !look.texture && amount >= 1) DrawPanel(look, image);
  else if (upright && look.texture && look.cornerRadius <= 0 && !look.bordered) DrawPicture(look, image, amount);
  else if (upright && look.texture && amount >= 1 && DrawBakedPicture(look, image)) DrawShapeBorder(r, look, image, 1);
  else if (image.fillMethod == FillMethod::Radial360 && amount < 1) DrawPie(r, look, image, amount);
  else DrawShape(r, look, image, amount);
  if (look.placeholder && !look.label.empty() && amount >= 1) DrawPlaceholderLabel(r, look);
}

void SdlRenderer::DrawPanel(const ImageLook& look, const ImageStyle& image) {
  // The straight parts as rects, the corners as small fans.
  const Rect& body = look.body;
  const float radius = std::min({look.cornerRadius, body.w / 2, body.h / 2});
  const float bw = look.bordered ? std::min({image.borderWidth, body.w / 2, body.h / 2}) : 0;
  const SDL_Color fill = ToSdl(look.color), edge = ToSdl(image.borderColor);
  const float x = body.x, y = body.y, w = body.w, h = body.h;
  if (radius <= bw + 0.01f) {
    // Square corners (a border at least as wide as the rounding covers it).
    if (bw > 0) {
      FillRectPx(renderer_, view_, x, y, w, bw, edge);
      FillRectPx(renderer_, view_, x, y + h - bw, w, bw, edge);
      FillRectPx(renderer_, view_, x, y + bw, bw, h - 2 * bw, edge);
      FillRectPx(renderer_, view_, x + w - bw, y + bw, bw, h - 2 * bw, edge);
    }
    if (fill.a > 0) FillRectPx(renderer_, view_, x + bw, y + bw, w - 2 * bw, h - 2 * bw, fill);
    return;
  }
  Geometry& geo = *geometry_;
  Painter paint{renderer_, view_, geo.verts, geo.index};
  const int seg = ArcSegments(radius, view_.scale);
  const float ri = radius - bw;  // the body's own rounding; corner centres are shared with the border's
  if (fill.a > 0) {
    FillRectPx(renderer_, view_, x + radius, y + bw, w - 2 * radius, h - 2 * bw, fill);
    FillRectPx(renderer_, view_, x + bw, y + radius, ri, h - 2 * radius, fill);
    FillRectPx(renderer_, view_, x + w - radius, y + radius, ri, h - 2 * radius, fill);
  }
  const float ccx[4] = {x + radius, x + w - radius, x + w - radius, x + radius};
  const float ccy[4] = {y + radius, y + radius, y + h - radius, y + h - radius};
  for (int c = 0; c < 4; ++c) {
    Quarter(geo.inner, ccx[c], ccy[c], ri, kPi + c * kPi / 2, seg);
    paint.Add(geo.inner, look.color, 0, 0, 0);
  }
  paint.Flush(nullptr);
  if (bw <= 0) return;
  FillRectPx(renderer_, view_, x + radius, y, w - 2 * radius, bw, edge);
  FillRectPx(renderer_, view_, x + radius, y + h - bw, w - 2 * radius, bw, edge);
  FillRectPx(renderer_, view_, x, y + radius, bw, h - 2 * radius, edge);
  FillRectPx(renderer_, view_, x + w - bw, y + radius, bw, h - 2 * radius, edge);
  Poly& quad = geo.quad;
  for (int c = 0; c < 4; ++c) {
    // The ring is not convex: one quad per segment.
    Quarter(geo.outer, ccx[c], ccy[c], radius, kPi + c * kPi / 2, seg);
    Quarter(geo.inner, ccx[c], ccy[c], ri, kPi + c * kPi / 2, seg);
    for (int i = 0; i < seg; ++i) {
      quad[0] = geo.outer[i], quad[1] = geo.outer[i + 1], quad[2] = geo.inner[i + 1], quad[3] = geo.inner[i];
      paint.Add(quad, image.borderColor, 0, 0, 0);
    }
  }
  paint.Flush(nullptr);
}

void SdlRenderer::DrawPicture(const ImageLook& look, const ImageStyle& image, float amount) {
  // One copy, cut for a fill.
  const Rect& body = look.body;
  int tw = 0, th = 0;
  SDL_QueryTexture(look.texture, nullptr, nullptr, &tw, &th);
  SDL_FRect dst{view_.PixelX(body.x), view_.PixelY(body.y), body.w * view_.scale, body.h * view_.scale};
  SDL_Rect src{0, 0, tw, th};
  if (amount < 1 && image.fillMethod == FillMethod::Horizontal) {
    dst.w *= amount;
    src.w = std::max(1, static_cast<int>(std::lround(tw * amount)));
  } else if (amount < 1) {
    const float cut = dst.h * (1 - amount);
    dst.y += cut;
    dst.h -= cut;
    src.h = std::max(1, static_cast<int>(std::lround(th * amount)));
    src.y = th - src.h;
  }
  const SDL_Color c = ToSdl(look.color);
  SDL_SetTextureColorMod(look.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(look.texture, c.a);
  SDL_RenderCopyF(renderer_, look.texture, &src, &dst);
  SDL_SetTextureColorMod(look.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(look.texture, 255);
}

void SdlRenderer::DrawPie(const Rect& r, const ImageLook& look, const ImageStyle& image, float amount) {
  // Clockwise from the top, over the rect (corners drawn square).
  const Rect& body = look.body;
  const float bx = body.x + body.w / 2, by = body.y + body.h / 2, hw = body.w / 2, hh = body.h / 2;
  const float end = amount * 2 * kPi;
  std::vector<float>& angles = geometry_->angles;
  angles.clear();
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) angles.push_back(end * i / steps);
  const float cornerAngle = std::atan2(hw, hh);  // from the top, clockwise, to the top-right corner
  for (float c : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle})
    if (c < end) angles.push_back(c);
  std::sort(angles.begin(), angles.end());
  auto edge = [&](float a) {
    const float dx = std::sin(a), dy = -std::cos(a);
    float t = 1e9f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    const float x = bx + dx * t, y = by + dy * t;
    return Pt{x, y, (x - body.x) / body.w, (y - body.y) / body.h};
  };
  Painter paint{renderer_, view_, geometry_->verts, geometry_->index};
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-6f) continue;
    paint.Add(Poly{{bx, by, 0.5f, 0.5f}, edge(angles[i]), edge(angles[i + 1])}, look.color, image.rotation, cx, cy);
  }
  paint.Flush(look.texture);
}

namespace {

// The parts of a shape's outline both the shape and its border are built from.
struct ShapeOutline {
  float bw, radius;
  int seg;
  Rect inner;
};

ShapeOutline OutlineOf(const Rect& body, float cornerRadius, bool bordered, float borderWidth, float pixelScale) {
  ShapeOutline o;
  o.bw = bordered ? std::min({borderWidth, body.w / 2, body.h / 2}) : 0;
  o.inner = Rect{body.x + o.bw, body.y + o.bw, body.w - 2 * o.bw, body.h - 2 * o.bw};
  o.radius = std::min({cornerRadius, body.w / 2, body.h / 2});
  o.seg = ArcSegments(o.radius, pixelScale);
  return o;
}

}  // namespace

void SdlRenderer::DrawShape(const Rect& r, const ImageLook& look, const ImageStyle& image, float amount) {
  // Turned, rounded pictures and linear fills of shapes: the outline as a polygon, cut for the fill.
  const Rect& body = look.body;
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  Painter paint{renderer_, view_, geometry_->verts, geometry_->index};
  const ShapeOutline o = OutlineOf(body, look.cornerRadius, look.bordered, image.borderWidth, view_.scale);
  const Poly innerPoly = RoundedRect(o.inner, std::max(0.0f, o.radius - o.bw), o.seg, body);
  paint.Add(ApplyLinearFill(innerPoly, body, image.fillMethod, amount), look.color, image.rotation, cx, cy);
  paint.Flush(look.texture);
  DrawShapeBorder(r, look, image, amount);
}

void SdlRenderer::DrawShapeBorder(const Rect& r, const ImageLook& look, const ImageStyle& image, float amount) {
  if (!look.bordered) return;
  const Rect& body = look.body;
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  Painter paint{renderer_, view_, geometry_->verts, geometry_->index};
  const ShapeOutline o = OutlineOf(body, look.cornerRadius, look.bordered, image.borderWidth, view_.scale);
  const Rect& inner = o.inner;
  const float radius = o.radius, bw = o.bw;
  const int seg = o.seg;
  Poly innerPoly = RoundedRect(inner, std::max(0.0f, radius - bw), seg, body);
  Poly outerPoly = RoundedRect(body, radius, seg, body);
  // Same number of points on both outlines: the inner one keeps its arcs even when its radius is 0.
  if (radius > 0.01f && radius - bw <= 0.01f) {
    innerPoly.clear();
    const float xs[4] = {inner.x, inner.x + inner.w, inner.x + inner.w, inner.x};
    const float ys[4] = {inner.y, inner.y, inner.y + inner.h, inner.y + inner.h};
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i <= seg; ++i) innerPoly.push_back({xs[c], ys[c], 0, 0});
  }
  for (const Poly& quad : Ring(outerPoly, innerPoly))
    paint.Add(ApplyLinearFill(quad, body, image.fillMethod, amount), image.borderColor, image.rotation, cx, cy);
  paint.Flush(nullptr);
}

bool SdlRenderer::DrawBakedPicture(const ImageLook& look, const ImageStyle& image) {
  // The software renderer maps a texture onto triangles pixel by pixel; a rounded picture is drawn that way once,
  // into a texture of its own with transparent corners, and then copied like any sprite. The bake sits at the
  // same fraction of a pixel as the picture, so its edges fall where drawing it directly puts them.
  const Rect& body = look.body;
  const float px = view_.PixelX(body.x), py = view_.PixelY(body.y);
  const float fx = std::round((px - std::floor(px)) * 8) / 8, fy = std::round((py - std::floor(py)) * 8) / 8;
  const int w = static_cast<int>(std::ceil(fx + body.w * view_.scale));
  const int h = static_cast<int>(std::ceil(fy + body.h * view_.scale));
  if (w <= 0 || h <= 0 || w > kBakedMaxSide || h > kBakedMaxSide) return false;
  const ShapeOutline o = OutlineOf(body, look.cornerRadius, look.bordered, image.borderWidth, view_.scale);
  char key[160];
  std::snprintf(key, sizeof key, "%p|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f", static_cast<void*>(look.texture), fx, fy,
                body.w * view_.scale, body.h * view_.scale, o.radius * view_.scale, o.bw * view_.scale);
  auto it = baked_.find(key);
  if (it == baked_.end()) {
    if (baked_.size() >= kBakedMaxCount) return false;
    SDL_Texture* baked = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!baked) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, baked) != 0) {
      SDL_DestroyTexture(baked);
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // The sprite's own pixels, alpha included, land in the bake; the tint comes when it is drawn.
    SDL_SetTextureBlendMode(look.texture, SDL_BLENDMODE_NONE);
    CanvasView local;
    local.scale = view_.scale;
    local.offsetX = fx - body.x * view_.scale;
    local.offsetY = fy - body.y * view_.scale;
    Painter paint{renderer_, local, geometry_->verts, geometry_->index};
    paint.Add(RoundedRect(o.inner, std::max(0.0f, o.radius - o.bw), o.seg, body), kWhite, 0, 0, 0);
    paint.Flush(look.texture);
    SDL_SetTextureBlendMode(look.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    ApplyClip();
    SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_BLEND);
    it = baked_.emplace(key, BakedPicture{baked, w, h, frame_}).first;
  }
  BakedPicture& b = it->second;
  b.lastUsed = frame_;
  const SDL_Color c = ToSdl(look.color);
  SDL_SetTextureColorMod(b.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(b.texture, c.a);
  const SDL_Rect dst{static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)), b.w, b.h};
  SDL_RenderCopy(renderer_, b.texture, nullptr, &dst);
  return true;
}

void SdlRenderer::DrawPlaceholderLabel(const Rect& r, const ImageLook& look) {
  // The label in a colour that reads on the tint.
  const Color& color = look.color;
  const float lum = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  const Color ink = (lum > 0.6f ? Color::Hex(0x1B2230) : kWhite).WithAlpha(color.a);
  const int size = std::max(6, static_cast<int>(std::min({r.h * 0.4f, r.w * 0.35f, 32.0f})));
  TextStyle ts;
  ts.fontSize = size;
  ts.align = TextAlign::Center;
  DrawText(r, {TextRun{look.label, ink, true}}, ts);
}

// ---- text ----

void SdlRenderer::DrawText(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& style) {
  if (backgroundDue_) FillBackground();
  if (clippedAway_ || runs.empty() || !hasFonts()) return;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * view_.scale)));
  const bool white = SameLook(runs);
  const float maxWidthPx = style.wrap ? std::max(1.0f, r.w * view_.scale) : 0;
  TextTexture* t = TextBlock(runs, pixelSize, maxWidthPx, style.align, white);
  if (!t || !t->texture) return;

  const int column = static_cast<int>(style.align) % 3;
  const int row = static_cast<int>(style.align) / 3;
  const float px = view_.PixelX(r.x), py = view_.PixelY(r.y);
  const float pw = r.w * view_.scale, ph = r.h * view_.scale;
  const float x = std::round(column == 0 ? px : column == 1 ? px + (pw - t->w) / 2 : px + pw - t->w);
  const float y = std::round(row == 0 ? py : row == 1 ? py + (ph - t->h) / 2 : py + ph - t->h);

  // Corner colours: the run colour (or the common alpha) times the gradient.
  Color base = runs.front().color;
  if (!white) {
    float a = 0;
    for (const TextRun& run : runs) a = std::max(a, run.color.a);
    base = Color{1, 1, 1, a};
  }
  if (!style.gradient) {
    const SDL_Color c = ToSdl(base);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    const SDL_FRect dst{x, y, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
    return;
  }
  // Every line gets the whole gradient, from its capitals' top to its baseline and across its width, as the
  // glyphs of a line would each show it.
  const VertexGradient& g = *style.gradient;
  const float bw = static_cast<float>(t->w), bh = static_cast<float>(t->h);
  const float ink = static_cast<float>(std::max(1, t->baseline - t->capTop));
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (std::size_t li = 0; li < t->lineSpans.size(); ++li) {
    const auto [lx, lw] = t->lineSpans[li];
    if (lw <= 0) continue;
    const float top = static_cast<float>(li) * t->lineSkip;
    // Strip edges: the line's top, cap top, baseline, the line's bottom.
    const float ys[4] = {top, top + t->capTop, top + t->baseline, top + t->lineSkip};
    for (int k = 0; k < 3; ++k) {
      if (ys[k + 1] <= ys[k]) continue;
      const int first = static_cast<int>(verts.size());
      for (int e = 0; e < 2; ++e) {
        const float yy = ys[k + e];
        const float f = std::clamp((yy - ys[1]) / ink, 0.0f, 1.0f);
        const Color left = Multiply(base, Lerp(g.topLeft, g.bottomLeft, f));
        const Color right = Multiply(base, Lerp(g.topRight, g.bottomRight, f));
        verts.push_back({{x + lx, y + yy}, ToSdl(left), {lx / bw, yy / bh}});
        verts.push_back({{x + lx + lw, y + yy}, ToSdl(right), {(lx + lw) / bw, yy / bh}});
      }
      for (int i : {0, 1, 3, 0, 3, 2}) idx.push_back(first + i);
    }
  }
  if (!idx.empty())
    SDL_RenderGeometry(renderer_, t->texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// ---- screenshots ----

SDL_Surface* SdlRenderer::ReadPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool SdlRenderer::SavePng(const std::string& path) const {
  SDL_Surface* s = ReadPixels();
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine::sdl
