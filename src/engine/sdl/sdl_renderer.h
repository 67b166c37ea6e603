#pragma once
// The window's Renderer: draws on an SDL_Renderer (the window's, or a render target) with the reference canvas
// scaled to the output and centred (letterbox bars left black). Shapes are drawn as triangle geometry (rounded
// corners, borders, fill amount and rotation all come out of one path); text is DejaVu Sans through SDL2_ttf, with
// the characters it lacks (Chinese, Japanese) from the fallback font, measured as they are drawn, each text
// block rendered once at the output's pixel size and kept as a texture while it is in use; sprites are PNGs
// through SDL2_image, or their placeholders.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render.h"
#include "engine/sdl/canvas_view.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

inline constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Debian's fonts-droid-fallback; without it the characters DejaVu lacks are drawn as boxes.
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

class SdlRenderer : public Renderer {
 public:
  // Draws on `renderer`, which the caller keeps (and destroys after this). Initialises SDL2_ttf; a missing font
  // is logged and text is then measured as the headless renderer does and not drawn; a missing fallback font is
  // logged once, and what only it draws is then drawn as boxes. Becomes the text measurer of Text::PreferredSize
  // while it lives.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool hasFonts() const { return regular_ != nullptr && bold_ != nullptr; }
  bool hasFallbackFont() const { return fallback_ != nullptr; }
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

  // The faces text is drawn in: DejaVu in its two weights, and the fallback for what DejaVu lacks.
  enum class Face { Regular, Bold, Fallback };
  TTF_Font* FontAt(int pixelSize, Face face) const;
  // Whether the face has a glyph for the character (false for a face that could not be opened).
  bool Draws(Face face, char32_t c) const;
  // The face that draws the character in a run of the weight; DejaVu's (a box) when no face has it.
  Face FaceFor(char32_t c, bool bold) const;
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
  TTF_Font* regular_ = nullptr;  // probes: the fonts exist
  TTF_Font* bold_ = nullptr;
  TTF_Font* fallback_ = nullptr;
  mutable std::unordered_map<int, TTF_Font*> fonts_;  // key: pixel size * 4 + face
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
