#pragma once
// The window's Renderer: draws on an SDL_Renderer (the window's, or a render target) with the reference canvas
// scaled to the output and centred (letterbox bars left black). Shapes are drawn as triangle geometry (rounded
// corners, borders, fill amount and rotation all come out of one path); text is laid out by the Unicode
// Bidirectional Algorithm (ICU's ubidi, a left-to-right base), each run shaped in its own direction and script by
// SDL2_ttf over HarfBuzz in the first of kFonts that draws its grapheme cluster, measured as it is drawn, each
// text block rendered once at the output's pixel size and kept as a texture while it is in use; sprites are PNGs
// through SDL2_image, or their placeholders.
#include <iterator>
#include <memory>
#include <optional>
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
// what it covers, and the Debian package that installs it (tools/setup-debian.sh installs them all).
struct FontFile {
  const char* regular;
  const char* bold;
  const char* covers;
  const char* package;
};
// In the order a grapheme cluster's face is chosen: the first that draws every character of it. DejaVu comes
// first and sets the line's height and baseline; the others stand on its baseline. Every one is an outline font,
// drawn at the text's own size (a bitmap-only colour emoji font is drawn by SDL2_ttf at its one bitmap size,
// seven times too large at 18 px, so emoji come from Symbola, in the text's colour). A font that cannot be opened
// is logged once, and what only it draws is drawn as boxes.
inline constexpr FontFile kFonts[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "Latin, Greek, Cyrillic, Hebrew, Arabic, Armenian, Georgian and most symbols", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf", "Devanagari (Hindi, Marathi, Nepali)",
     "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansBengali-Bold.ttf", "Bengali", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansGurmukhi-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansGurmukhi-Bold.ttf", "Gurmukhi", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansGujarati-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansGujarati-Bold.ttf", "Gujarati", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansOriya-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansOriya-Bold.ttf", "Oriya", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansTamil-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansTamil-Bold.ttf", "Tamil", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansTelugu-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansTelugu-Bold.ttf", "Telugu", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansKannada-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansKannada-Bold.ttf", "Kannada", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansMalayalam-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansMalayalam-Bold.ttf", "Malayalam", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansSinhala-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansSinhala-Bold.ttf", "Sinhala", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
     "Thai", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansEthiopic-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansEthiopic-Bold.ttf", "Ethiopic (Amharic, Tigrinya)", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
     "Hangul (Korean)", "fonts-nanum"},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr, "Chinese and Japanese",
     "fonts-droid-fallback"},
    {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", nullptr,
     "emoji and the symbols the others lack, in outline (a flag as its two letters, a joined family as its members)",
     "fonts-symbola"},
};
inline constexpr std::size_t kFontCount = std::size(kFonts);

class SdlRenderer : public Renderer {
 public:
  // Draws on `renderer`, which the caller keeps (and destroys after this). Initialises SDL2_ttf; a missing DejaVu
  // is logged and text is then measured as the headless renderer does and not drawn; another missing font is
  // logged once, when a text first needs it, and what only it draws is then drawn as boxes. Becomes the text
  // measurer of Text::PreferredSize while it lives.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool hasFonts() const { return ttfStarted_ && opens(0, false) && opens(0, true); }
  // Whether kFonts[font] could be opened, in the weight.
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
  struct Line;
  struct ImageLook;
  struct Geometry;

  // A face text is drawn in: one of kFonts in a weight.
  struct Face {
    std::size_t font = 0;
    bool bold = false;
    bool operator==(const Face&) const = default;
  };
  struct Shaping;
  TTF_Font* FontAt(int pixelSize, Face face) const;
  // The font opened at one size, which tells which characters it has (they do not hang on the size); null when it
  // cannot be opened. Opened on first need.
  TTF_Font* Probe(std::size_t font, bool bold) const;
  // Whether the face has a glyph for the character (false for a face that could not be opened).
  bool Draws(Face face, char32_t c) const;
  // The face that draws a grapheme cluster in a run of the weight: the first that has every character of it that
  // shows, else the first that has its first one, else DejaVu (a box).
  Face FaceFor(std::string_view cluster, bool bold) const;
  // Width in pixels of text shaped in the face, direction and script (an ISO 15924 tag) as it is drawn.
  int ShapedWidth(int pixelSize, Face face, bool rtl, const char* script, const std::string& text) const;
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
  // Probes of each font in each weight (index font * 2 + bold), and whether each was tried.
  mutable std::vector<TTF_Font*> probes_ = std::vector<TTF_Font*>(2 * kFontCount, nullptr);
  mutable std::vector<bool> probed_ = std::vector<bool>(2 * kFontCount, false);
  mutable std::unordered_map<int, TTF_Font*> fonts_;  // key: (pixel size * kFontCount + font) * 2 + bold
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
