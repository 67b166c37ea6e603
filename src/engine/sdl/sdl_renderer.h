#pragma once
// The window's Renderer: draws on an SDL_Renderer (the window's, or a render target) with the reference canvas
// scaled to the output and centred (letterbox bars left black). Shapes are drawn as triangle geometry (rounded
// corners, borders, fill amount and rotation all come out of one path); text is laid out by the Unicode
// Bidirectional Algorithm (ICU's ubidi, a left-to-right base), each run shaped in its own direction and script by
// SDL2_ttf over HarfBuzz in the font of kFonts that draws its grapheme cluster, measured as it is drawn, each
// text block rendered once at the output's pixel size and kept as a texture while it is in use; sprites are PNGs
// through SDL2_image, or their placeholders.
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render.h"
#include "engine/sdl/canvas_view.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// A font the window draws with: its files in the two weights (no bold file: the regular one draws bold runs too),
// what it covers, the Debian package that installs it (tools/setup-debian.sh installs them all), one character it
// draws, and the script it is here for when it holds other scripts' letters too.
struct FontFile {
  const char* regular;
  const char* bold;
  const char* covers;
  const char* package;
  // UTF-8 of one character the font has. When the font is first opened this is drawn: a file that lacks it, or
  // draws it with no ink (a damaged file opens and draws every glyph empty), is logged once and passed over, as a
  // missing one is.
  const char* sample;
  // ISO 15924 code of the script the font is chosen for, or null. In a text that holds none of that script, a
  // cluster another font of the list also draws is drawn in that other font: the Korean font holds the Han, kana
  // and fullwidth forms Korean uses, but a Chinese or Japanese name must not change its letters' shapes halfway.
  const char* ownScript = nullptr;
};
// The window's fonts: this table is the one list of them. A grapheme cluster is drawn in the first that draws
// every character of it (but for ownScript). Every one is an outline font, drawn at the text's own size (a
// bitmap-only colour emoji font is drawn by SDL2_ttf at its one bitmap size, seven times too large at 18 px, so
// emoji come from Symbola, in the text's colour). A font that cannot be opened, or is damaged, is logged once, and
// what only it draws is drawn as boxes, which the layout check names.
// To add a font: its row here (before any font that would take its clusters first), its package in
// tools/setup-debian.sh, and a name in its script in tests/support/sample_texts.h's SampleNames, which the
// renderer and layout tests draw in every box that shows a name.
inline constexpr FontFile kFonts[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "Latin, Greek, Cyrillic, Hebrew, Arabic, Armenian, Georgian and most symbols", "fonts-dejavu-core", "A"},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf", "Devanagari (Hindi, Marathi, Nepali)",
     "fonts-noto-core", "\u0915"},
    {"/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansBengali-Bold.ttf", "Bengali", "fonts-noto-core", "\u0995"},
    {"/usr/share/fonts/truetype/noto/NotoSansGurmukhi-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansGurmukhi-Bold.ttf", "Gurmukhi", "fonts-noto-core", "\u0A15"},
    {"/usr/share/fonts/truetype/noto/NotoSansGujarati-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansGujarati-Bold.ttf", "Gujarati", "fonts-noto-core", "\u0A95"},
    {"/usr/share/fonts/truetype/noto/NotoSansOriya-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansOriya-Bold.ttf", "Oriya", "fonts-noto-core", "\u0B15"},
    {"/usr/share/fonts/truetype/noto/NotoSansTamil-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansTamil-Bold.ttf", "Tamil", "fonts-noto-core", "\u0B95"},
    {"/usr/share/fonts/truetype/noto/NotoSansTelugu-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansTelugu-Bold.ttf", "Telugu", "fonts-noto-core", "\u0C15"},
    {"/usr/share/fonts/truetype/noto/NotoSansKannada-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansKannada-Bold.ttf", "Kannada", "fonts-noto-core", "\u0C95"},
    {"/usr/share/fonts/truetype/noto/NotoSansMalayalam-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansMalayalam-Bold.ttf", "Malayalam", "fonts-noto-core", "\u0D15"},
    {"/usr/share/fonts/truetype/noto/NotoSansSinhala-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansSinhala-Bold.ttf", "Sinhala", "fonts-noto-core", "\u0D9A"},
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
     "Thai", "fonts-noto-core", "\u0E01"},
    {"/usr/share/fonts/truetype/noto/NotoSansEthiopic-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansEthiopic-Bold.ttf", "Ethiopic (Amharic, Tigrinya)", "fonts-noto-core",
     "\u12A0"},
    {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
     "Hangul (Korean)", "fonts-nanum", "\uAC00", "Hang"},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr, "Chinese and Japanese",
     "fonts-droid-fallback", "\u4EEC"},
    {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", nullptr,
     "emoji and the symbols the others lack, in outline (a flag as its two letters, a joined family as its members)",
     "fonts-symbola", "\U0001F600"},
};
// The first font of a table is the base: it sets every line's height and baseline (the others stand on it), draws
// spaces, and stands in as a box for what no font has. Without it text is measured as the headless renderer does
// and not drawn.
inline constexpr std::size_t kBaseFont = 0;

class SdlRenderer : public Renderer {
 public:
  // Draws on `renderer`, which the caller keeps (and destroys after this), in the fonts of `fonts` (kept by the
  // caller too; a test may give a table of its own). Initialises SDL2_ttf; a missing or damaged base font is
  // logged and text is then measured as the headless renderer does and not drawn; another missing or damaged font
  // is logged once, when a text first needs it, and what only it draws is then drawn as boxes. Becomes the text
  // measurer of Text::PreferredSize while it lives.
  explicit SdlRenderer(SDL_Renderer* renderer, std::span<const FontFile> fonts = kFonts);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool hasFonts() const { return ttfStarted_ && opens(kBaseFont, false) && opens(kBaseFont, true); }
  // Whether the table's font could be opened, in the weight, and draws its sample.
  bool opens(std::size_t font, bool bold = false) const { return Probe(font, bold) != nullptr; }
  SDL_Renderer* sdl() const { return renderer_; }
  // The canvas placement for the current output size (set by BeginFrame).
  const CanvasView& view() const { return view_; }
  // Pixel position to canvas position with the latest view.
  Vec2 ToCanvas(float pixelX, float pixelY) const { return view_.ToCanvas(pixelX, pixelY); }

  // Clears the output (black bars, the background colour over the canvas) and takes the output's size.
  void BeginFrame() override;
  // Drops cached text that has not been drawn for a while.
  void EndFrame() override;

  Vec2 MeasureText(const std::vector<TextRun>& runs, int fontSize, float maxWidth) const override;
  std::optional<char32_t> FirstUndrawn(const std::vector<TextRun>& runs) const override;
  float PixelsPerUnit() const override { return view_.scale; }
  // The font of the table that draws each grapheme cluster of the runs, in order (a space's and a bidi control's
  // too): what a test asks to tell which font a name is drawn in.
  std::vector<std::size_t> FontsOfClusters(const std::vector<TextRun>& runs) const;
  void FillRect(const Rect& r, Color fill, float cornerRadius, Color border, float borderWidth) override;
  void DrawImage(const Rect& r, const ImageStyle& image) override;
  void DrawText(const Rect& r, const std::vector<TextRun>& runs, const TextStyle& style) override;
  void PushClip(const Rect& r) override;
  void PopClip() override;

  // The output as it stands (RGBA8888, top row first); the caller frees it with SDL_FreeSurface. Null on failure.
  SDL_Surface* ReadPixels() const;
  bool SavePng(const std::string& path) const;

  std::size_t cachedTexts() const { return texts_.size(); }
  std::size_t cachedPictures() const { return baked_.size(); }

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool white = false;  // baked in white, coloured when drawn
    long long lastUsed = 0;
    // Where a gradient runs on each line: from the capitals' top to the baseline (pixels below the line's top),
    // and each line's left edge and width.
    int lineSkip = 0, capTop = 0, baseline = 0;
    std::vector<std::pair<int, int>> lineSpans;
  };
  // A rounded picture drawn once into a texture of its pixel size, its corners already transparent.
  struct BakedPicture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long long lastUsed = 0;
  };
  struct Piece;
  struct Line;
  struct RunsText;
  struct Paragraph;
  struct ImageLook;
  struct Geometry;

  // A face text is drawn in: one font of the table in a weight.
  struct Face {
    std::size_t font = kBaseFont;
    bool bold = false;
    bool operator==(const Face&) const = default;
  };
  TTF_Font* FontAt(int pixelSize, Face face) const;
  // The font opened at one size, which tells which characters it has (they do not hang on the size); null when it
  // cannot be opened or is damaged (draws its sample with no ink). Opened on first need.
  TTF_Font* Probe(std::size_t font, bool bold) const;
  // Whether the face has a glyph for the character (false for a face that could not be opened).
  bool Draws(Face face, char32_t c) const;
  // The fonts that give way in a text (FontFile::ownScript): those whose own script the text does not hold.
  std::vector<bool> GivingWay(std::string_view text) const;
  // The face that draws a grapheme cluster in a run of the weight: the first that has every character of it that
  // shows, else the first that has its first one, else the base font (a box); a font giving way is taken only
  // when no other would be.
  Face FaceFor(std::string_view cluster, bool bold, const std::vector<bool>& givingWay) const;
  // The paragraph of the runs' text between two bytes as grapheme clusters, each with its face, script and place
  // in the paragraph's UTF-16 (cut at run boundaries too: a run's colour ends there).
  Paragraph Clusters(const RunsText& text, std::size_t from, std::size_t to) const;
  // Sets the font to shape the piece's direction and script, for measuring and drawing alike.
  static void ShapeAs(TTF_Font* font, const Piece& piece);
  // Width in pixels of a piece shaped as it is drawn.
  int ShapedWidth(int pixelSize, const Piece& piece) const;
  // Clusters from..to of a paragraph as pieces of one run, face, script and level each, in logical order.
  Line Pieces(const Paragraph& para, std::size_t from, std::size_t to, int pixelSize) const;
  // Where a paragraph's lines begin and end (cluster indexes) when wrapped to maxWidth pixels (0: one line).
  std::vector<std::pair<std::size_t, std::size_t>> Wrap(const Paragraph& para, int pixelSize, float maxWidth) const;
  // Clusters from..to laid out as one line, its pieces in visual order.
  Line VisualLine(Paragraph& para, std::size_t from, std::size_t to, int pixelSize) const;
  std::vector<Line> Layout(const std::vector<TextRun>& runs, int pixelSize, float maxWidth, int* lineSkip) const;
  TextTexture* TextBlock(const std::vector<TextRun>& runs, int pixelSize, float maxWidthPx, TextAlign align,
                         bool white);
  SDL_Texture* SpriteTexture(const std::string& file);
  void ApplyClip();
  void FillBackground();
  bool CoversCanvas(const Rect& r, const ImageStyle& image) const;
  // DrawImage's ways of drawing, by what the image is: a panel, a picture, a pie fill, any other shape.
  ImageLook LookOf(const Rect& r, const ImageStyle& image);
  void DrawPanel(const ImageLook& look, const ImageStyle& image);
  void DrawPicture(const ImageLook& look, const ImageStyle& image, float amount);
  void DrawPie(const Rect& r, const ImageLook& look, const ImageStyle& image, float amount);
  void DrawShape(const Rect& r, const ImageLook& look, const ImageStyle& image, float amount);
  void DrawShapeBorder(const Rect& r, const ImageLook& look, const ImageStyle& image, float amount);
  bool DrawBakedPicture(const ImageLook& look, const ImageStyle& image);
  void DrawPlaceholderLabel(const Rect& r, const ImageLook& look);

  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  std::span<const FontFile> fontFiles_;
  // Probes of each font in each weight (index font * 2 + bold), and whether each was tried.
  mutable std::vector<TTF_Font*> probes_;
  mutable std::vector<bool> probed_;
  mutable std::unordered_map<int, TTF_Font*> fonts_;  // key: (pixel size * font count + font) * 2 + bold
  mutable std::unordered_map<std::string, Vec2> measured_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::unordered_map<std::string, SDL_Texture*> sprites_;  // null: the file could not be loaded
  std::unordered_map<std::string, BakedPicture> baked_;
  CanvasView view_;
  int outputW_ = 0, outputH_ = 0;
  std::unique_ptr<Geometry> geometry_;
  std::vector<Rect> clips_;
  bool clippedAway_ = false;
  bool backgroundDue_ = false;  // the canvas' background is not drawn yet this frame
  long long frame_ = 0;
};

}  // namespace engine::sdl
