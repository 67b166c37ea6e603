// The window's drawing and input, through SDL's offscreen video driver and the software renderer, read back as
// screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/back.h"
#include "engine/hostile_pictures.h"
#include "engine/layout_check.h"
#include "engine/music.h"
#include "engine/resources.h"
#include "engine/sdl/game_window.h"
#include "engine/sdl/picture_colours.h"
#include "engine/sdl/picture_loader.h"
#include "engine/sdl/sdl_music.h"
#include "engine/style.h"
#include "engine/text_bytes.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "support/sample_texts.h"
#include "support/temp_dir.h"

namespace {

using namespace engine;
using engine::sdl::GameWindow;

struct Pixel {
  int r, g, b, a;
};

class Screenshot {
 public:
  explicit Screenshot(SDL_Surface* s) : s_(s) {}
  ~Screenshot() {
    if (s_) SDL_FreeSurface(s_);
  }
  bool ok() const { return s_ != nullptr; }
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Pixel At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};  // RGBA32: bytes in R, G, B, A order
  }
  void Save(const char* name) const {
    if (const char* dir = std::getenv("KESTROVANE_SCREENSHOTS")) IMG_SavePNG(s_, (std::string(dir) + "/" + name).c_str());
  }

 private:
  SDL_Surface* s_;
};

bool Near(Pixel p, Color c, int tolerance = 3) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}

std::string Describe(Pixel p) {
  return "rgb(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World::Reset();
    const sdl::WindowConfig config = sdl::WindowConfig::Offscreen();
    std::string error;
    ASSERT_TRUE(window_.Open(config, &error)) << error;
    canvas_ = style::MakeCanvas("Canvas");
  }
  void TearDown() override { World::Reset(); }

  // Brings new objects to life and draws one frame (not presented, so the output stays readable).
  Screenshot Frame() {
    World::Get().Tick(0);
    Paint(window_.renderer());
    Screenshot shot(window_.renderer().ReadPixels());
    EXPECT_TRUE(shot.ok());
    return shot;
  }
  // Each picture's bytes as sprite test/NAME of a scratch asset folder (kept for the test), shown in a 100-a-side
  // image at (x, 100) and loaded; the real asset folder is in force again afterwards.
  struct TestPicture {
    std::string name, bytes;
    float x;
  };
  std::vector<std::shared_ptr<const Sprite>> PlaceTestPictures(const std::vector<TestPicture>& pictures) {
    const auto previousRoot = Resources::AssetRoot();
    Resources::SetAssetRoot(testAssets_.path());
    // Every file first: an asset folder is listed once, when the first of its sprites is asked for.
    for (const TestPicture& p : pictures) testAssets_.Write("sprites/test/" + p.name + ".png", p.bytes);
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (const TestPicture& p : pictures) {
      style::MakeImage(canvas_, p.name, Rect{p.x, 100, 100, 100}, "test/" + p.name);
      sprites.push_back(Resources::LoadSprite("test/" + p.name));
    }
    Resources::SetAssetRoot(previousRoot);
    return sprites;
  }
  // Counts pixels in a canvas rect (scale 1) that differ clearly from the background.
  static int Inked(const Screenshot& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(s.At(x, y), style::kBackground, 12)) ++n;
    return n;
  }
  void SendMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    window_.HandleEvent(e);
  }

  GameWindow window_;
  GameObject* canvas_ = nullptr;
  testing_support::TempDir testAssets_;
};

TEST_F(SdlWindowTest, PanelTextAndBackgroundLandWhereTheTreeSays) {
  style::MakePanel(canvas_, "Panel", Rect{100, 100, 200, 100});
  style::MakeText(canvas_, "Label", Rect{400, 100, 300, 60}, "Kestrovane", 32, kWhite, TextAlign::Center, true);
  Screenshot s = Frame();
  s.Save("panel.png");
  ASSERT_EQ(s.w(), 1280);
  EXPECT_TRUE(Near(s.At(200, 150), style::kPanel)) << Describe(s.At(200, 150));
  EXPECT_TRUE(Near(s.At(100, 150), style::kPanelBorder)) << Describe(s.At(100, 150));
  EXPECT_TRUE(Near(s.At(50, 50), style::kBackground)) << Describe(s.At(50, 50));
  // Rounded corners: the very corner pixel is background.
  EXPECT_TRUE(Near(s.At(100, 100), style::kBackground, 12)) << Describe(s.At(100, 100));
  EXPECT_TRUE(Near(s.At(104, 104), style::kPanel)) << "inside the rounding: " << Describe(s.At(104, 104));
  EXPECT_TRUE(Near(s.At(295, 195), style::kPanel)) << "inside the rounding: " << Describe(s.At(295, 195));

  const int text = Inked(s, 400, 100, 700, 160);
  EXPECT_GT(text, 300) << "the label's glyphs are drawn";
  EXPECT_EQ(Inked(s, 400, 165, 700, 260), 0) << "nothing below the label";
  EXPECT_EQ(Inked(s, 400, 100, 440, 160), 0) << "a centred label leaves the rect's left edge empty";
}

TEST_F(SdlWindowTest, ScrollViewportClipsItsContent) {
  GameObject* mask = GameObject::Create("Mask", canvas_);
  mask->rect = Rect{800, 100, 100, 100};
  mask->AddComponent<RectMask>();
  GameObject* child = GameObject::Create("Wide", mask);
  child->rect = Rect{-50, 20, 200, 60};
  child->AddComponent<Image>(style::kNegative);
  Screenshot s = Frame();
  EXPECT_TRUE(Near(s.At(805, 150), style::kNegative)) << Describe(s.At(805, 150));
  EXPECT_TRUE(Near(s.At(895, 150), style::kNegative)) << Describe(s.At(895, 150));
  EXPECT_TRUE(Near(s.At(790, 150), style::kBackground)) << "left of the mask: " << Describe(s.At(790, 150));
  EXPECT_TRUE(Near(s.At(910, 150), style::kBackground)) << "right of the mask: " << Describe(s.At(910, 150));
}

TEST_F(SdlWindowTest, FillAmountRotationAndRadialFill) {
  struct Case {
    const char* name;
    Rect r;
    FillMethod method;
    float fill;
    float rotation;
    Vec2 inked, empty;
  };
  const Case cases[] = {
      {"half horizontal", {100, 300, 200, 40}, FillMethod::Horizontal, 0.5f, 0, {150, 320}, {250, 320}},
      {"quarter vertical", {400, 300, 40, 200}, FillMethod::Vertical, 0.25f, 0, {420, 480}, {420, 320}},
      {"rotated a quarter turn", {600, 380, 200, 20}, FillMethod::Horizontal, 1, 90, {700, 310}, {790, 390}},
      {"radial quarter", {900, 300, 100, 100}, FillMethod::Radial360, 0.25f, 0, {970, 320}, {930, 380}},
  };
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create(c.name, canvas_);
    g->rect = c.r;
    Image* img = g->AddComponent<Image>(style::kPositive);
    img->fillMethod = c.method;
    img->fillAmount = c.fill;
    img->rotation = c.rotation;
  }
  Screenshot s = Frame();
  s.Save("fill.png");
  for (const Case& c : cases) {
    const Pixel in = s.At(static_cast<int>(c.inked.x), static_cast<int>(c.inked.y));
    const Pixel out = s.At(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y));
    EXPECT_TRUE(Near(in, style::kPositive)) << c.name << " filled part: " << Describe(in);
    EXPECT_TRUE(Near(out, style::kBackground)) << c.name << " empty part: " << Describe(out);
  }
}

TEST_F(SdlWindowTest, SpritesDrawTheirPictureAnEmptyOneWithoutAFileAndAPlaceholderForABrokenOne) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets / "sprites/test");
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(red, (assets / "sprites/test/Red.png").c_str()), 0);
  SDL_FreeSurface(red);
  std::filesystem::create_directories(assets / "sprites/heroesUI");
  std::ofstream(assets / "sprites/heroesUI/Saber of Light.png") << "not a picture";
  const auto previousRoot = Resources::AssetRoot();
  Resources::SetAssetRoot(assets.path());

  style::MakeImage(canvas_, "Picture", Rect{100, 100, 100, 100}, "test/Red");
  style::MakeImage(canvas_, "Broken", Rect{300, 100, 100, 100}, "heroesUI/Saber of Light");
  style::MakeImage(canvas_, "Missing", Rect{500, 100, 100, 100}, "test/Nothing", style::kPositive);
  Screenshot s = Frame();
  s.Save("sprites.png");
  Resources::SetAssetRoot(previousRoot);

  EXPECT_TRUE(Near(s.At(150, 150), Color{1, 0, 0, 1})) << Describe(s.At(150, 150));
  EXPECT_TRUE(Near(s.At(550, 150), style::kPositive)) << "no picture: the image's own colour, " << Describe(s.At(550, 150));
  const PlaceholderLook look = PlaceholderFor("heroesUI/Saber of Light");
  EXPECT_TRUE(Near(s.At(305, 105), Color{look.r, look.g, look.b, 1})) << Describe(s.At(305, 105));
  // The placeholder's label ("SoL") is drawn over its middle.
  int label = 0;
  for (int y = 130; y < 170; ++y)
    for (int x = 310; x < 390; ++x)
      if (!Near(s.At(x, y), Color{look.r, look.g, look.b, 1}, 20)) ++label;
  EXPECT_GT(label, 40);
}

// A sprite whose header claims 30000x30000 is never decoded, by the window or by the colour sampler: it is said
// once and drawn as a missing picture. A load that fails without a message of its own does not show an older one.
TEST_F(SdlWindowTest, PicturesPastTheSizeBoundAndSilentFailuresAreDrawnAsMissing) {
  testing_support::TempDir assets;
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const std::string huge = std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(30000) + be32(30000) +
                           std::string("\x08\x06\0\0\0", 5) + be32(0) + std::string(50, '\0');
  assets.Write("sprites/test/Huge.png", huge);
  // A GIF whose only frame has no pixels: the decoder gives nothing and says nothing.
  assets.Write("sprites/test/Empty.png", std::string("GIF89a\0\0\0\0\0\0\0,\0\0\0\0\0\0\0\0\0\x02\x02\x4C\x01\0;", 29));
  const auto previousRoot = Resources::AssetRoot();
  Resources::SetAssetRoot(assets.path());
  style::MakeImage(canvas_, "Huge", Rect{100, 100, 100, 100}, "test/Huge");
  style::MakeImage(canvas_, "Empty", Rect{300, 100, 100, 100}, "test/Empty");
  const auto hugeSprite = Resources::LoadSprite("test/Huge");
  Resources::SetAssetRoot(previousRoot);
  ASSERT_NE(hugeSprite, nullptr);

  LogCapture log;
  SDL_SetError("ALSA: Couldn't open audio device");
  Screenshot s = Frame();
  Frame();
  EXPECT_FALSE(sdl::PictureColourAt(*hugeSprite, false, Rect{100, 100, 100, 100}, Vec2{150, 150}).has_value());

  const PlaceholderLook look = PlaceholderFor("test/Huge");
  EXPECT_TRUE(Near(s.At(105, 105), Color{look.r, look.g, look.b, 1})) << Describe(s.At(105, 105));
  const PlaceholderLook empty = PlaceholderFor("test/Empty");
  EXPECT_TRUE(Near(s.At(305, 105), Color{empty.r, empty.g, empty.b, 1})) << Describe(s.At(305, 105));
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Huge.png: 30000x30000 pixels, more than 1024 a side"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Empty.png: the picture could not be decoded"), std::string::npos) << errors[1];
}

// A picture is decoded as the kind its header says and by that decoder alone, by the window and by the colour
// sampler: a JPEG whose comment holds an SVG claiming 2000 a side is a JPEG with no scan, not the SVG a decoder
// picking by content finds. A PNG whose pixel stream inflates far past what its 64x64 rows need is refused
// before its decoder starts. Each is said once, and drawn as a missing picture.
TEST_F(SdlWindowTest, PicturesHoldingAnotherKindOrInflatingPastTheirRowsAreDrawnAsMissing) {
  const auto sprites = PlaceTestPictures({{"SvgInJpeg", testing_pictures::JpegHoldingSvg(2000), 100},
                                          {"Zeros", testing_pictures::PngOverZeros({}, 4u << 20), 300}});
  const auto &svgInJpeg = sprites[0], &zeros = sprites[1];
  ASSERT_NE(svgInJpeg, nullptr);
  ASSERT_NE(zeros, nullptr);

  LogCapture log;
  Screenshot s = Frame();
  Frame();
  EXPECT_FALSE(sdl::PictureColourAt(*svgInJpeg, false, Rect{100, 100, 100, 100}, Vec2{150, 150}).has_value());
  EXPECT_FALSE(sdl::PictureColourAt(*zeros, false, Rect{300, 100, 100, 100}, Vec2{350, 150}).has_value());

  for (const auto& [name, x] : {std::pair{"test/SvgInJpeg", 105}, std::pair{"test/Zeros", 305}}) {
    const PlaceholderLook look = PlaceholderFor(name);
    EXPECT_TRUE(Near(s.At(x, 105), Color{look.r, look.g, look.b, 1})) << name << ": " << Describe(s.At(x, 105));
  }
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("SvgInJpeg.png: the picture could not be decoded as a JPEG"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("Zeros.png: its pixel data inflates past the 16448 bytes that its 64x64 header needs"),
            std::string::npos)
      << errors[1];
}

// A progressive JPEG of 101 scans is refused before its decoder reads them, said once, and drawn as a missing
// picture; one of 100, the bound, is decoded and drawn (its every pixel 128 grey), with nothing said.
TEST_F(SdlWindowTest, AJpegOfMoreScansThanTheBoundIsDrawnAsMissingAndOneAtTheBoundIsDrawn) {
  const auto sprites = PlaceTestPictures(
      {{"Scans100", testing_pictures::JpegOfScans(100), 100}, {"Scans101", testing_pictures::JpegOfScans(101), 300}});
  const auto &atTheBound = sprites[0], &past = sprites[1];
  ASSERT_NE(atTheBound, nullptr);
  ASSERT_NE(past, nullptr);

  LogCapture log;
  Screenshot s = Frame();
  Frame();
  const std::optional<Color> grey =
      sdl::PictureColourAt(*atTheBound, false, Rect{100, 100, 100, 100}, Vec2{150, 150});
  ASSERT_TRUE(grey.has_value());
  EXPECT_NEAR(grey->r * 255, 128, 3);
  EXPECT_FALSE(sdl::PictureColourAt(*past, false, Rect{300, 100, 100, 100}, Vec2{350, 150}).has_value());

  EXPECT_TRUE(Near(s.At(150, 150), Color{128 / 255.f, 128 / 255.f, 128 / 255.f, 1})) << Describe(s.At(150, 150));
  const PlaceholderLook look = PlaceholderFor("test/Scans101");
  EXPECT_TRUE(Near(s.At(305, 105), Color{look.r, look.g, look.b, 1})) << Describe(s.At(305, 105));
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Scans101.png: 101 scans, more than the 100 a JPEG picture may have; drawn as a missing "
                           "picture"),
            std::string::npos)
      << errors[0];
}

// Every picture the game ships decodes through the check and its own kind's decoder, with nothing said.
TEST(PictureLoader, EveryShippedSpriteLoads) {
  const std::filesystem::path sprites = Resources::AssetRoot() / "sprites";
  int pictures = 0;
  LogCapture log;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sprites)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    ++pictures;
    SDL_Surface* picture = sdl::LoadPicture(entry.path().string());
    EXPECT_NE(picture, nullptr) << entry.path();
    if (picture) SDL_FreeSurface(picture);
  }
  EXPECT_GT(pictures, 0) << "no sprite under " << sprites;
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(SdlWindowTest, RoundedPicturesKeepTheirCornersAndFollowTheirTint) {
  // Rounded pictures are drawn once into textures of their own and copied after: the copy must still take the
  // image's current tint, keep its corners clear, and each image must show its own sprite and tint.
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets / "sprites/test");
  for (const auto& [name, colour] : {std::pair{"White", 0xFFFFFFFFu}, std::pair{"Green", 0x00FF00FFu}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour >> 24, (colour >> 16) & 255, (colour >> 8) & 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (assets / (std::string("sprites/test/") + name + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
  }
  const auto previousRoot = Resources::AssetRoot();
  Resources::SetAssetRoot(assets.path());
  Image* rounded = style::MakeImage(canvas_, "Rounded", Rect{100, 100, 100, 100}, "test/White", Color{1, 0, 0, 1});
  rounded->cornerRadius = 30;
  style::MakeImage(canvas_, "Scaled", Rect{300, 100, 100, 100}, "test/Green");
  Image* twin = style::MakeImage(canvas_, "Twin", Rect{500, 100, 100, 100}, "test/White", Color{0, 0, 1, 1});
  twin->cornerRadius = 30;

  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    Screenshot s = Frame();
    const Color tint = frame == 0 ? Color{1, 0, 0, 1} : Color{1, 1, 0, 1};
    EXPECT_TRUE(Near(s.At(150, 150), tint)) << Describe(s.At(150, 150));
    EXPECT_TRUE(Near(s.At(102, 102), style::kBackground)) << "a rounded corner shows what lies under it";
    EXPECT_TRUE(Near(s.At(150, 102), tint)) << "the straight edge is drawn: " << Describe(s.At(150, 102));
    EXPECT_TRUE(Near(s.At(350, 150), Color{0, 1, 0, 1})) << Describe(s.At(350, 150));
    EXPECT_TRUE(Near(s.At(302, 102), Color{0, 1, 0, 1})) << "a square picture fills its corners";
    EXPECT_TRUE(Near(s.At(550, 150), Color{0, 0, 1, 1})) << "the same sprite elsewhere keeps its own tint";
    rounded->color = Color{1, 1, 0, 1};
  }
  Resources::SetAssetRoot(previousRoot);
}

TEST_F(SdlWindowTest, RichTextRunsKeepTheirColoursAndGradientsBlend) {
  Text* runs = style::MakeText(canvas_, "Runs", Rect{100, 100, 600, 80}, "<color=#FF0000>RRRR</color><color=#0000FF>BBBB</color>",
                               64, kWhite, TextAlign::Left, true);
  Text* grad = style::MakeText(canvas_, "Gradient", Rect{100, 300, 600, 80}, "HHHH", 64, kWhite, TextAlign::Left, true);
  grad->SetGradient(VertexGradient::Vertical(Color{1, 0, 0, 1}, Color{0, 0, 1, 1}));
  (void)runs;
  Screenshot s = Frame();
  s.Save("text.png");
  // Red minus blue over the glyph pixels of a region.
  auto balance = [&](int x0, int y0, int x1, int y1) {
    long red = 0, blue = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Pixel p = s.At(x, y);
        if (Near(p, style::kBackground, 30)) continue;
        red += p.r;
        blue += p.b;
      }
    return red - blue;
  };
  // The rows the gradient text's glyphs cover.
  int top = -1, bottom = -1;
  for (int y = 300; y < 380; ++y)
    if (Inked(s, 100, y, 500, y + 1) > 0) {
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GT(bottom - top, 20);
  const int third = (bottom - top) / 3;
  const Vec2 size = window_.renderer().MeasureText({TextRun{"RRRR", kWhite, true}}, 64, 0);
  const int split = 100 + static_cast<int>(size.x);
  EXPECT_GT(balance(100, 100, split, 180), 0) << "red run";
  EXPECT_LT(balance(split, 100, 700, 180), 0) << "blue run";
  EXPECT_GT(balance(100, top, 500, top + third), 0) << "gradient top is red";
  EXPECT_LT(balance(100, bottom - third, 500, bottom + 1), 0) << "gradient bottom is blue";
}

TEST_F(SdlWindowTest, MeasuresWithTheRealFont) {
  const auto& r = window_.renderer();
  ASSERT_TRUE(r.hasFonts());
  const Vec2 a = r.MeasureText({TextRun{"Level", kWhite, false}}, 18, 0);
  const Vec2 b = r.MeasureText({TextRun{"Level", kWhite, true}}, 18, 0);
  const Vec2 big = r.MeasureText({TextRun{"Level", kWhite, false}}, 36, 0);
  const Vec2 wrapped = r.MeasureText({TextRun{"one two three four five six", kWhite, false}}, 18, 80);
  EXPECT_GT(a.x, 20);
  EXPECT_GT(b.x, a.x) << "bold is wider";
  EXPECT_NEAR(big.x, 2 * a.x, 4);
  EXPECT_LE(wrapped.x, 80);
  EXPECT_GE(wrapped.y, 3 * a.y) << "wraps onto several lines";
  EXPECT_EQ(&CurrentTextMeasurer(), &r) << "texts measure themselves with the window's font";
}

// Characters DejaVu lacks (a Chinese name) are drawn from the fallback font, and measured as drawn: their letters
// span what the text measures, a square of the size each, and the picture is unlike that of as many characters no
// font has, which stay boxes and which the renderer names.
TEST_F(SdlWindowTest, CharactersTheFontLacksAreDrawnAndMeasuredFromTheFallback) {
  const auto& r = window_.renderer();
  for (std::size_t font = 0; font < std::size(sdl::kFonts); ++font)
    ASSERT_TRUE(r.opens(font)) << sdl::kFonts[font].regular << " (Debian's " << sdl::kFonts[font].package << ")";
  const std::string han = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E";         // 王小明
  const std::string unassigned = "\xCD\xB8\xCD\xB9\xCE\x80";               // U+0378 U+0379 U+0380
  const Vec2 measured = r.MeasureText({TextRun{han, kWhite, false}}, 40, 0);
  EXPECT_NEAR(measured.x, 3 * 40, 6) << "three full-width letters";
  EXPECT_EQ(r.FirstUndrawn({TextRun{"Ada " + han, kWhite, false}, TextRun{han, kWhite, true}}), std::nullopt);
  EXPECT_EQ(r.FirstUndrawn({TextRun{"Ada", kWhite, false}, TextRun{"x" + unassigned, kWhite, true}}),
            std::optional<char32_t>(0x378));
  style::MakeText(canvas_, "Han", Rect{100, 100, 400, 60}, han, 40);
  style::MakeText(canvas_, "Boxes", Rect{100, 300, 400, 60}, unassigned, 40);
  Screenshot s = Frame();
  s.Save("fallback_font.png");
  // The columns that hold ink: within the measured width from the text's left edge.
  int first = 1280, last = -1;
  for (int x = 90; x < 520; ++x)
    if (Inked(s, x, 100, x + 1, 160) > 0) first = std::min(first, x), last = std::max(last, x);
  EXPECT_NEAR(first, 100, 6);
  EXPECT_NEAR(last + 1, 100 + measured.x, 6);
  int differ = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 400; ++x)
      differ += Near(s.At(100 + x, 100 + y), style::kBackground, 12) !=
                Near(s.At(100 + x, 300 + y), style::kBackground, 12);
  EXPECT_GT(differ, 1500) << "the letters are drawn, not three boxes";
}

// A line is laid out by the Unicode Bidirectional Algorithm with a left-to-right base: each text is drawn as the
// same letters written in visual order under a left-to-right override (U+202D) are. A number after a Hebrew word
// joins its right-to-left run, so "Ann שלום 12" reads "Ann", "12", then the word from its right; an override or an
// isolate acts and draws nothing. Typed order drawn left to right is another picture.
TEST_F(SdlWindowTest, RightToLeftTextIsDrawnInVisualOrderAndBidiControlsDrawNothing) {
  struct Case {
    const char* what;
    std::string typed, visual;
  } const cases[] = {
      {"Latin, a Hebrew word and digits", "Ann שלום 12", "\u202DAnn 12 םולש\u202C"},
      {"two Hebrew words", "שלום עולם", "\u202Dםלוע םולש\u202C"},
      {"a right-to-left override left open", "Ann\u202Eevil Queen", "AnnneeuQ live"},
      {"isolates", "\u2066Ann\u2069 x \u2067שלום\u2069", "Ann x \u202Dםולש\u202C"},
      {"two right-to-left isolates side by side", "\u2067שלום\u2069\u2067עולם\u2069", "\u202Dםולשםלוע\u202C"},
      {"an override, then a right-to-left isolate", "\u202DAnn…\u202C\u2067שלום\u2069", "\u202DAnn…םולש\u202C"},
  };
  const std::string asTyped = "\u202DAnn שלום 12\u202C";
  // Pixels whose inking differs between two rows of 60, and the ink of the first.
  auto compare = [](const Screenshot& s, int rowA, int rowB) {
    int differ = 0, ink = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 600; ++x) {
        const bool a = !Near(s.At(100 + x, rowA + y), style::kBackground, 12);
        ink += a;
        differ += a != !Near(s.At(100 + x, rowB + y), style::kBackground, 12);
      }
    return std::make_pair(differ, ink);
  };
  for (const Case& c : cases) {
    World::Reset();
    canvas_ = style::MakeCanvas("Canvas");
    style::MakeText(canvas_, "Typed", Rect{100, 100, 600, 60}, c.typed, 40);
    style::MakeText(canvas_, "Visual", Rect{100, 200, 600, 60}, c.visual, 40);
    style::MakeText(canvas_, "AsTyped", Rect{100, 300, 600, 60}, asTyped, 40);
    const Screenshot s = Frame();
    s.Save("bidi.png");
    const auto [differ, ink] = compare(s, 100, 200);
    EXPECT_GT(ink, 500) << c.what;
    EXPECT_LT(differ, ink / 50) << c.what << ": drawn as its letters in visual order";
    EXPECT_EQ(window_.renderer().FirstUndrawn({TextRun{c.typed, kWhite, false}}), std::nullopt) << c.what;
  }
  const Screenshot s = Frame();
  const auto [differ, ink] = compare(s, 200, 300);
  EXPECT_GT(differ, ink / 4) << "the Hebrew word's letters in typed order are another picture";
}

// Every script a player may type is drawn from a font that has it (no box), and shaped: a Devanagari conjunct
// and vowel sign, Thai, Hangul, Amharic, Arabic letters that join, emoji and flags.
TEST_F(SdlWindowTest, EveryScriptOfTheSampleNamesIsDrawnWithoutBoxes) {
  const auto& r = window_.renderer();
  for (const testing_support::SampleName& n : testing_support::SampleNames())
    EXPECT_EQ(r.FirstUndrawn({TextRun{n.name, kWhite, false}, TextRun{n.name, kWhite, true}}), std::nullopt) << n.what;
  // Joined Arabic letters are narrower than the same letters standing alone, as a shaper draws them.
  const float joined = r.MeasureText({TextRun{"محمد", kWhite, false}}, 40, 0).x;
  const float apart = r.MeasureText({TextRun{"م ح م د", kWhite, false}}, 40, 0).x -
                      3 * r.MeasureText({TextRun{" ", kWhite, false}}, 40, 0).x;
  EXPECT_LT(joined, apart);
}

// The font of the table that a Debian package installs.
std::size_t FontOf(std::string_view package) {
  for (std::size_t font = 0; font < std::size(sdl::kFonts); ++font)
    if (sdl::kFonts[font].package == package) return font;
  ADD_FAILURE() << "no font from " << package;
  return 0;
}

bool IsHangul(std::string_view cluster) {
  const char32_t c = DecodeUtf8(cluster, 0).codePoint;
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// The Korean font holds the Han, kana, CJK punctuation and fullwidth forms Korean uses, but a Chinese or Japanese
// name is drawn in the Chinese and Japanese font throughout, whichever of its characters the Korean font has, so
// its letters keep one shape; Hangul always comes from the Korean font (the other holds 가 too), and beside Hangul
// the Han all come from one font.
TEST_F(SdlWindowTest, EachClusterOfAChineseJapaneseOrKoreanNameComesFromTheFontOfItsScript) {
  const auto& r = window_.renderer();
  const std::size_t korean = FontOf("fonts-nanum"), chineseJapanese = FontOf("fonts-droid-fallback");
  ASSERT_TRUE(r.opens(korean) && r.opens(chineseJapanese));
  struct Case {
    const char* what;
    std::string name;
    std::optional<std::size_t> others;  // the font of every cluster but Hangul and spaces; none: one font for all
  } const cases[] = {
      {"Chinese, characters the Korean font has and lacks", "王小明张伟李娜刘洋陈静杨", chineseJapanese},
      {"Japanese, characters the Korean font has and lacks", "山田さくら高橋一郎", chineseJapanese},
      {"Japanese brackets, a middle dot, a long vowel and a fullwidth letter", "「山田」・ミーＷ", chineseJapanese},
      {"Korean", "김가영", std::nullopt},
      {"Korean with its name in Han", "김민준 金民俊", std::nullopt},
  };
  for (const Case& c : cases)
    for (const bool bold : {false, true}) {
      const std::vector<TextRun> runs{TextRun{c.name, kWhite, bold}};
      const std::vector<std::size_t> fonts = r.FontsOfClusters(runs);
      const std::vector<std::size_t> cuts = CutPoints(c.name);
      ASSERT_EQ(fonts.size(), cuts.size()) << c.what;
      std::optional<std::size_t> han = c.others;
      for (std::size_t k = 0; k < cuts.size(); ++k) {
        const std::string cluster = c.name.substr(cuts[k], (k + 1 < cuts.size() ? cuts[k + 1] : c.name.size()) - cuts[k]);
        if (cluster == " ") continue;
        if (IsHangul(cluster)) {
          EXPECT_EQ(fonts[k], korean) << c.what << ": " << cluster;
          continue;
        }
        if (!han) han = fonts[k];
        EXPECT_EQ(fonts[k], *han) << c.what << ": " << cluster << (bold ? " in bold" : "");
      }
      EXPECT_EQ(r.FirstUndrawn(runs), std::nullopt) << c.what;
    }
}

// A font file cut to half opens, claims its glyphs and draws each of them empty. Once drawn from, it is named in
// one log line and passed over, as a missing one is: what only it draws is a box, which the layout check names. A
// damaged base font turns text drawing off, as a missing one does: text is measured as headless and not drawn.
TEST(SdlFontTable, ADamagedFontIsLoggedOnceAndWhatOnlyItDrawsShowsAsABox) {
  testing_support::TempDir dir;
  auto halfOf = [&](const char* path, const char* name) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 1000u) << path;
    return dir.Write(name, std::string_view(bytes).substr(0, bytes.size() / 2)).string();
  };
  const sdl::FontFile& base = sdl::kFonts[sdl::kBaseFont];
  const sdl::FontFile* thai = nullptr;
  for (const sdl::FontFile& f : sdl::kFonts)
    if (std::string_view(f.covers) == "Thai") thai = &f;
  ASSERT_NE(thai, nullptr);
  // The cut base is a Thai file too: a cut DejaVu no longer opens, which is the missing font's road.
  const std::string halfThai = halfOf(thai->regular, "ThaiHalf.ttf"), halfBase = halfOf(thai->regular, "BaseHalf.ttf");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* output = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(output, nullptr);
  {
    const sdl::FontFile table[] = {base, {halfThai.c_str(), halfThai.c_str(), "Thai", thai->package, thai->sample}};
    LogCapture log;
    sdl::SdlRenderer renderer(output, table);
    ASSERT_TRUE(renderer.hasFonts());
    World::Reset();
    GameObject* canvas = style::MakeCanvas("Canvas");
    style::MakeText(canvas, "Name", Rect{100, 100, 400, 40}, "สมชาย");
    style::MakeText(canvas, "BoldName", Rect{100, 200, 400, 40}, "<b>สมชาย</b>");
    World::Get().Tick(0);
    for (int frame = 0; frame < 2; ++frame) Paint(renderer);
    const std::vector<LayoutFault> faults = CheckLayout();
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    for (const LayoutFault& f : faults)
      EXPECT_NE(f.fault.find("holds U+0E2A, which no font draws"), std::string::npos) << f.path << ": " << f.fault;
    std::vector<std::string> told;
    for (const std::string& line : log.Errors())
      if (line.find(halfThai) != std::string::npos) told.push_back(line);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(log.Errors());
    EXPECT_NE(told[0].find("damaged"), std::string::npos) << told[0];
    World::Reset();
  }
  {
    const sdl::FontFile table[] = {{halfBase.c_str(), halfBase.c_str(), "Thai", thai->package, thai->sample}};
    LogCapture log;
    sdl::SdlRenderer renderer(output, table);
    EXPECT_FALSE(renderer.hasFonts());
    EXPECT_NE(&CurrentTextMeasurer(), &renderer) << "texts measure as headless";
    EXPECT_TRUE(log.HasError("text drawing is off: " + halfBase + ": it is damaged"))
        << ::testing::PrintToString(log.Errors());
  }
  SDL_DestroyRenderer(output);
  SDL_FreeSurface(surface);
}

// A field holding 2,000 "W" (a key held for a minute) draws the end of what is typed: only that end is laid out,
// so its block stays far below what the window can draw, where the whole text would draw nothing.
TEST_F(SdlWindowTest, AFieldOfTwoThousandLettersShowsItsEnd) {
  InputField* field = style::MakeInputField(canvas_, "Field", Rect{100, 100, 300, 48}, "Your name");
  field->SetText(std::string(2000, 'W'));
  const Screenshot s = Frame();
  s.Save("long_field.png");
  EXPECT_GT(Inked(s, 300, 110, 388, 140), 300) << "the end of the text, against the field's right edge";
  EXPECT_GT(Inked(s, 112, 110, 200, 140), 300) << "the field is full of it to its left edge";
  EXPECT_EQ(CheckLayout(), std::vector<LayoutFault>{});
}

TEST_F(SdlWindowTest, LetterboxKeepsTheCanvasAspectAndMapsThePointer) {
  SDL_SetWindowSize(window_.window(), 1280, 1000);
  Button* b = style::MakeButton(canvas_, "Ok", Rect{540, 338, 200, 44}, "Ok");
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Screenshot s = Frame();
  s.Save("letterbox.png");
  ASSERT_EQ(s.h(), 1000);
  // 720 canvas rows in the middle, 140-pixel bars above and below.
  EXPECT_TRUE(Near(s.At(10, 70), kBlack)) << Describe(s.At(10, 70));
  EXPECT_TRUE(Near(s.At(10, 930), kBlack)) << Describe(s.At(10, 930));
  EXPECT_TRUE(Near(s.At(10, 150), style::kBackground)) << Describe(s.At(10, 150));
  EXPECT_TRUE(Near(s.At(545, 338 + 140 + 5), style::kButtonPrimary, 6)) << Describe(s.At(545, 483));

  SendMouse(SDL_MOUSEBUTTONDOWN, 640, 360 + 140);
  SendMouse(SDL_MOUSEBUTTONUP, 640, 360 + 140);
  EXPECT_EQ(clicks, 1);
  SendMouse(SDL_MOUSEBUTTONDOWN, 640, 360);  // canvas y 220: off the button
  SendMouse(SDL_MOUSEBUTTONUP, 640, 360);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlWindowTest, HoverAndLongPressComeFromMouseEvents) {
  Button* b = style::MakeButton(canvas_, "Hero", Rect{100, 100, 200, 44}, "Hero");
  int longPresses = 0, clicks = 0;
  b->onLongPress.AddListener([&](GameObject*) { ++longPresses; });
  b->onClick.AddListener([&] { ++clicks; });
  World::Get().Tick(0);

  SendMouse(SDL_MOUSEMOTION, 150, 120);
  EXPECT_TRUE(b->hovered());
  Screenshot lit = Frame();
  EXPECT_FALSE(Near(lit.At(105, 105), style::kButtonPrimary, 2)) << "a hovered button is drawn lighter";
  SendMouse(SDL_MOUSEMOTION, 500, 500);
  EXPECT_FALSE(b->hovered());

  SendMouse(SDL_MOUSEBUTTONDOWN, 150, 120);
  World::Get().Advance(0.4);
  EXPECT_EQ(longPresses, 0);
  World::Get().Advance(0.2);
  EXPECT_EQ(longPresses, 1);
  SendMouse(SDL_MOUSEBUTTONUP, 150, 120);
  EXPECT_EQ(clicks, 0) << "no click after a long press";
}

TEST_F(SdlWindowTest, WheelScrollsTheListUnderThePointer) {
  ScrollView* list = style::MakeScrollView(canvas_, "List", Rect{100, 100, 300, 200});
  GameObject* content = list->content.get();
  for (int i = 0; i < 20; ++i) style::MakePanel(content, "Row" + std::to_string(i), Rect{0, 0, 300, 40});
  Frame();
  ASSERT_FLOAT_EQ(list->contentPosition().y, 0);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;  // towards the player: further down the list
  SendMouse(SDL_MOUSEMOTION, 600, 200);  // not over the list
  window_.HandleEvent(wheel);
  EXPECT_FLOAT_EQ(list->contentPosition().y, 0);
  SendMouse(SDL_MOUSEMOTION, 200, 200);
  window_.HandleEvent(wheel);
  EXPECT_LT(list->contentPosition().y, 0);
}

TEST_F(SdlWindowTest, EscapeRaisesBackOnlyForWhoListens) {
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  window_.HandleEvent(esc);  // nothing hooked: nothing happens
  int backs = 0;
  auto id = BackPressed().AddListener([&] { ++backs; });
  window_.HandleEvent(esc);
  EXPECT_EQ(backs, 1);
  BackPressed().RemoveListener(id);
}

TEST(SdlWindowFocus, OpeningTheWindowSetsTheMouseFocusClickthroughHint) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "0");
  World::Reset();
  GameWindow window;
  std::string error;
  ASSERT_TRUE(window.Open(sdl::WindowConfig::Offscreen(), &error)) << error;
  const char* hint = SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
  ASSERT_NE(hint, nullptr);
  EXPECT_STREQ(hint, "1");
}

TEST_F(SdlWindowTest, QuitEventEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  int frames = 0;
  window_.Run([&] { return ++frames > 1000; });
  EXPECT_LT(frames, 5);
}

TEST(SdlMusicTest, PlaysNamedTracksAndClampsVolume) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing_support::TempDir assets;
  // One second of silence as a WAV file.
  {
    std::filesystem::create_directories(assets / "music");
    std::ofstream f(assets / "music/MainTheme.wav", std::ios::binary);
    auto put32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = 22050 * 2;
    f.write("RIFF", 4), put32(36 + bytes), f.write("WAVEfmt ", 8), put32(16), put16(1), put16(1), put32(22050),
        put32(44100), put16(2), put16(16), f.write("data", 4), put32(bytes);
    std::string silence(bytes, '\0');
    f.write(silence.data(), bytes);
  }
  const auto previousRoot = Resources::AssetRoot();
  Resources::SetAssetRoot(assets.path());
  {
    sdl::SdlMusic music;
    EXPECT_EQ(sdl::SdlMusic::FindTrackFile("MainTheme"), (assets / "music/MainTheme.wav").string());
    EXPECT_EQ(sdl::SdlMusic::FindTrackFile("../MainTheme"), "");
    music.SetVolume(1.5f);
    EXPECT_EQ(music.Volume(), 1.0f);
    music.SetVolume(-1);
    EXPECT_EQ(music.Volume(), 0.0f);
    music.SetVolume(0.5f);
    music.Play("MainTheme");
    EXPECT_EQ(music.CurrentTrack(), "MainTheme");
    if (music.hasDevice()) {
      EXPECT_EQ(Mix_PlayingMusic(), 1);
      EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    }
    music.Play("BattleTheme");  // no file: silence, but it is the current track
    EXPECT_EQ(music.CurrentTrack(), "BattleTheme");
    if (music.hasDevice()) {
      EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    music.Stop();
    EXPECT_EQ(music.CurrentTrack(), "");
  }
  Resources::SetAssetRoot(previousRoot);
}

}  // namespace

// Frames after the first only walk what the painter kept of the tree; each change must still reach the pixels.
TEST_F(SdlWindowTest, EveryChangeBetweenFramesReachesTheWindow) {
  Image* panel = style::MakePanel(canvas_, "Panel", Rect{100, 100, 200, 100});
  Text* label = style::MakeText(canvas_, "Label", Rect{400, 100, 300, 60}, "", 32, kWhite);
  GameObject* marker = style::MakeImage(canvas_, "Marker", Rect{800, 100, 50, 50}, "", kWhite)->gameObject();
  Screenshot first = Frame();
  EXPECT_TRUE(Near(first.At(200, 150), style::kPanel)) << Describe(first.At(200, 150));
  EXPECT_EQ(Inked(first, 400, 100, 700, 160), 0) << "an empty label draws nothing";
  EXPECT_TRUE(Near(first.At(825, 125), kWhite)) << Describe(first.At(825, 125));

  panel->gameObject()->rect.x = 500;  // moved: its old place shows the background
  label->text = "Kestrovane";
  label->gameObject()->rect.y = 300;
  marker->SetActive(false);
  Screenshot second = Frame();
  EXPECT_TRUE(Near(second.At(200, 150), style::kBackground, 12)) << Describe(second.At(200, 150));
  EXPECT_TRUE(Near(second.At(600, 150), style::kPanel)) << Describe(second.At(600, 150));
  EXPECT_GT(Inked(second, 400, 300, 700, 360), 300) << "the label's new text, at its new place";
  EXPECT_TRUE(Near(second.At(825, 125), style::kBackground, 12)) << Describe(second.At(825, 125));

  marker->SetActive(true);
  Image* veil = style::MakeImage(canvas_, "Veil", Rect{0, 0, 1280, 720}, "", kBlack);
  Screenshot third = Frame();
  EXPECT_TRUE(Near(third.At(825, 125), kBlack)) << "a new object covers the rest: " << Describe(third.At(825, 125));
  GameObject::DestroyImmediate(veil->gameObject());
  Screenshot fourth = Frame();
  EXPECT_TRUE(Near(fourth.At(825, 125), kWhite)) << Describe(fourth.At(825, 125));
}

// The canvas' background is filled at the first drawing of a frame, and left out when that drawing is an opaque
// plain rect over exactly the canvas; the bars are cleared only when the window has them. Whatever the screen
// draws first, the picture must be the one a background filled beforehand gives, with nothing left of the frame
// before (each case follows a frame painted over in green).
TEST_F(SdlWindowTest, TheBackgroundUnderTheFirstDrawingIsLeftOutOnlyWhereNothingOfItWouldShow) {
  struct Case {
    const char* name;
    int windowH;    // 720: no bars; 1000: bars of 140 above and below
    Rect cover;     // the screen's first image
    Color color;
    Rect mask;      // w 0: none
    Color corner;   // expected at canvas (5, 5)
    Vec2 probe;     // and at this canvas point
    Color atProbe;
  };
  const Color red = Color::Hex(0xE5534B), green = Color::Hex(0x5BD17A);
  const Color halfBlack = Lerp(style::kBackground, kBlack, 0.5f);
  const Rect canvas{0, 0, 1280, 720};
  const Case cases[] = {
      {"opaque over the canvas", 720, canvas, red, {}, red, {1279, 719}, red},
      {"translucent over the canvas", 720, canvas, kBlack.WithAlpha(0.5f), {}, halfBlack, {1279, 719}, halfBlack},
      {"opaque, short of the corner", 720, {10, 10, 1270, 710}, red, {}, style::kBackground, {1279, 719}, red},
      {"opaque inside a smaller mask", 720, canvas, red, {100, 100, 200, 200}, style::kBackground, {150, 150}, red},
      {"opaque with bars", 1000, canvas, red, {}, red, {1279, 719}, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_SetWindowSize(window_.window(), 1280, c.windowH);
    const int top = (c.windowH - 720) / 2;
    GameObject* stain = style::MakeImage(canvas_, "Stain", canvas, "", green)->gameObject();
    Frame();
    GameObject::DestroyImmediate(stain);
    GameObject* holder = canvas_;
    if (c.mask.w > 0) {
      holder = GameObject::Create("Mask", canvas_);
      holder->rect = c.mask;
      holder->AddComponent<RectMask>();
    }
    GameObject* cover = style::MakeImage(holder, "Cover", c.cover, "", c.color)->gameObject();
    Screenshot s = Frame();
    EXPECT_TRUE(Near(s.At(5, top + 5), c.corner)) << Describe(s.At(5, top + 5));
    const int px = static_cast<int>(c.probe.x), py = top + static_cast<int>(c.probe.y);
    EXPECT_TRUE(Near(s.At(px, py), c.atProbe)) << Describe(s.At(px, py));
    if (top > 0) {
      EXPECT_TRUE(Near(s.At(5, 5), kBlack)) << "the bar: " << Describe(s.At(5, 5));
    }
    GameObject::DestroyImmediate(c.mask.w > 0 ? holder : cover);
  }
}

// A plain rounded shape's corners are small triangle fans; opaque ones are written without blending, translucent
// ones must still blend with what lies under them, as their straight parts do, and with their borders.
TEST_F(SdlWindowTest, RoundedCornersBlendOnlyWhenTheirColourLetsTheGroundShow) {
  style::MakeImage(canvas_, "Ground", Rect{0, 0, 1280, 720}, "", kWhite);
  struct Case {
    const char* name;
    float x;
    Color fill, border;
  };
  const Color grey = Color::Hex(0x808080);
  const Case cases[] = {
      {"opaque", 100, kBlack, kBlack},
      {"translucent", 300, kBlack.WithAlpha(0.5f), kBlack.WithAlpha(0.5f)},
      {"translucent fill, opaque border", 500, kBlack.WithAlpha(0.5f), kBlack},
  };
  for (const Case& c : cases) {
    Image* img = style::MakeImage(canvas_, c.name, Rect{c.x, 100, 100, 100}, "", c.fill);
    img->cornerRadius = 30;
    img->borderColor = c.border;
    img->borderWidth = 4;
  }
  Screenshot s = Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int x = static_cast<int>(c.x);
    const Color fill = c.fill.a < 1 ? grey : kBlack, edge = c.border.a < 1 ? grey : kBlack;
    EXPECT_TRUE(Near(s.At(x + 50, 150), fill, 4)) << "straight part: " << Describe(s.At(x + 50, 150));
    EXPECT_TRUE(Near(s.At(x + 15, 115), fill, 4)) << "inside a corner: " << Describe(s.At(x + 15, 115));
    EXPECT_TRUE(Near(s.At(x + 50, 101), edge, 4)) << "straight border: " << Describe(s.At(x + 50, 101));
    EXPECT_TRUE(Near(s.At(x + 10, 110), edge, 4)) << "border in a corner: " << Describe(s.At(x + 10, 110));
    EXPECT_TRUE(Near(s.At(x + 1, 101), kWhite, 4)) << "outside the rounding: " << Describe(s.At(x + 1, 101));
  }
}
