// Picture kinds and sizes from the files' first bytes, and the bound that keeps a few bytes from claiming
// gigabytes.
#include "engine/picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/hostile_pictures.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A PNG's signature and header chunk, and nothing of its pixels: all the check reads.
std::string PngHeader(std::uint32_t w, std::uint32_t h) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5) +
         Be32(0);
}

std::string GifHeader(std::uint32_t screenW, std::uint32_t screenH, std::uint32_t frameW, std::uint32_t frameH) {
  const std::string comment = std::string("!\xFE\x03", 3) + "abc" + std::string(1, '\0');
  return "GIF89a" + Le16(screenW) + Le16(screenH) + std::string("\x80\0\0", 3) + std::string(6, '\0') + comment +
         "," + Le16(0) + Le16(0) + Le16(frameW) + Le16(frameH) + std::string(1, '\0');
}

TEST(PictureHeader, KindsAndSizesOfEachKind) {
  const std::string jpegFrame = std::string("\xFF\xC0\x00\x11\x08", 5) + std::string("\x02\x58\x03\x20", 4);
  const std::string jfif = std::string("\xFF\xE0\x00\x10", 4) + "JFIF" + std::string(10, '\0');
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PictureHeader> header;
  } cases[] = {
      {"PNG", PngHeader(160, 90), PictureHeader{PictureKind::Png, 160, 90}},
      {"PNG claiming 30000 a side", PngHeader(30000, 30000), PictureHeader{PictureKind::Png, 30000, 30000}},
      {"PNG past the int range", PngHeader(0xFFFFFFFF, 1), PictureHeader{PictureKind::Png, 0x7FFFFFFF, 1}},
      {"PNG cut inside its header", PngHeader(16, 16).substr(0, 20), std::nullopt},
      {"GIF whose first frame is larger than its screen", GifHeader(8, 8, 20000, 4),
       PictureHeader{PictureKind::Gif, 20000, 8}},
      {"GIF without a frame", GifHeader(8, 8, 8, 8).substr(0, 30), std::nullopt},
      {"JPEG after a JFIF segment", std::string("\xFF\xD8", 2) + jfif + jpegFrame,
       PictureHeader{PictureKind::Jpeg, 800, 600}},
      {"JPEG without a frame header", std::string("\xFF\xD8", 2) + jfif + std::string("\xFF\xD9", 2), std::nullopt},
      // A JPEG it stays, whatever its comment holds: the loaders decode it as one.
      {"JPEG whose comment holds an SVG", testing_pictures::JpegHoldingSvg(20000),
       PictureHeader{PictureKind::Jpeg, 10, 10}},
      {"BMP stored top row first", "BM" + std::string(12, '\0') + Le32(40) + Le32(64) + Le32(static_cast<std::uint32_t>(-32)),
       PictureHeader{PictureKind::Bmp, 64, 32}},
      {"BMP of the oldest header", "BM" + std::string(12, '\0') + Le32(12) + Le16(5000) + Le16(7),
       PictureHeader{PictureKind::Bmp, 5000, 7}},
      {"text named .png", "not a picture", std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<PictureHeader> header = PictureHeaderOf(c.bytes);
    ASSERT_EQ(header.has_value(), c.header.has_value());
    if (header) {
      EXPECT_EQ(header->kind, c.header->kind);
      EXPECT_EQ(header->width, c.header->width);
      EXPECT_EQ(header->height, c.header->height);
    }
  }
}

TEST(PictureHeader, PicturesPastTheBoundOrOfNoKnownKindAreRefusedAndSaidOnce) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    bool allowed;
    const char* said;
  } cases[] = {
      {"at the bound", PngHeader(1024, 1024), true, ""},
      {"one pixel wider", PngHeader(1025, 10), false, "1025x10 pixels, more than 1024 a side"},
      {"taller", PngHeader(10, 30000), false, "10x30000 pixels"},
      {"of no known kind", "not a picture", false, "not a PNG, GIF, JPEG or BMP picture"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.Write("sprite" + std::to_string(++n) + ".png", c.bytes).string();
    LogCapture log;
    EXPECT_EQ(ReadPictureToDecode(file).has_value(), c.allowed);
    EXPECT_EQ(ReadPictureToDecode(file).has_value(), c.allowed);  // the other loader asks too
    if (c.allowed) {
      EXPECT_TRUE(log.Errors().empty());
    } else {
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_NE(log.Errors()[0].find(file), std::string::npos) << log.Errors()[0];
      EXPECT_NE(log.Errors()[0].find(c.said), std::string::npos) << log.Errors()[0];
    }
  }
  LogCapture log;
  EXPECT_FALSE(ReadPictureToDecode((dir / "absent.png").string()));
  EXPECT_TRUE(log.HasError("cannot be read"));
  std::filesystem::create_directories(dir / "folder.png");
  EXPECT_FALSE(ReadPictureToDecode((dir / "folder.png").string()));
  EXPECT_TRUE(log.HasError("folder.png: the file cannot be read"));
  // Larger than any picture of the bound: refused unread (the file is sparse, so it costs nothing to make).
  const std::filesystem::path large = dir.Write("large.png", PngHeader(64, 64));
  std::filesystem::resize_file(large, kMaxPictureFileBytes + 1);
  EXPECT_FALSE(ReadPictureToDecode(large.string()));
  EXPECT_TRUE(log.HasError("large.png: " + std::to_string(kMaxPictureFileBytes + 1) + " bytes, more than"));
}

}  // namespace
}  // namespace engine
