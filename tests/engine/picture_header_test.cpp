// Picture kinds and sizes from the files' first bytes, and the bounds that keep a few bytes from claiming
// gigabytes or minutes: the size a header may claim, how far a PNG's pixel stream may inflate, and how many scans
// a JPEG may have.
#include "engine/picture_header.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/hostile_pictures.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using testing_pictures::Be32;
using testing_pictures::JpegOfScans;
using testing_pictures::JpegSegment;
using testing_pictures::PngLayout;
using testing_pictures::PngOverZeros;

std::string Le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A PNG's signature and header chunk, and nothing of its pixels.
std::string PngHeader(std::uint32_t w, std::uint32_t h) { return testing_pictures::PngSignatureAndHeader({w, h}); }

// A compressed text or colour profile chunk named `name`, whose compressed part inflates to `inflated` bytes.
std::string Note(std::string_view type, const std::string& name, std::size_t inflated) {
  const std::string zero(1, '\0');
  // iTXt: compressed, by the one method, in no language and with no translated name; the others: by that method.
  const std::string how = type == "iTXt" ? std::string("\x01\0", 2) + zero + zero : zero;
  return testing_pictures::PngChunk(type, name + zero + how + testing_pictures::Deflated(std::string(inflated, 'x')));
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
      // 64x64 RGBA rows are 64 * (1 + 64 * 4) bytes; these streams inflate to 4 MB from a few KB.
      {"a PNG whose stream inflates far past its rows", PngOverZeros({}, 4u << 20), false,
       "its pixel data inflates past the 16448 bytes that its 64x64 header needs"},
      {"the same stream in chunks of one byte", PngOverZeros({}, 4u << 20, 1), false, "inflates past the 16448"},
      {"the same stream after 2 MB of text", PngOverZeros({}, 4u << 20, 1u << 16, testing_pictures::PngChunk(
           "tEXt", "Comment" + std::string(1, '\0') + std::string(2u << 20, 'x'))),
       false, "inflates past the 16448"},
      // What the text and colour profile chunks inflate to is bounded all together, whatever the rows need.
      {"a PNG whose compressed text inflates past what notes may take", PngOverZeros({}, 16448, 1u << 16,
           Note("zTXt", "Comment", 2u << 20)),
       false, "its compressed text and colour profile inflate past 1048576 bytes"},
      {"the same spread over many international text chunks", PngOverZeros({}, 16448, 1u << 16, [] {
         std::string notes;
         for (int i = 0; i < 40; ++i) notes += Note("iTXt", "Comment", 64u << 10);
         return notes;
       }()),
       false, "its compressed text and colour profile inflate past 1048576 bytes"},
      {"a PNG with a colour profile and compressed text of their usual sizes", PngOverZeros({}, 16448, 1u << 16,
           Note("iCCP", "ICC profile", 4u << 10) + Note("zTXt", "Comment", 100) + Note("iTXt", "Title", 200)),
       true, ""},
      {"a PNG of a colour type without that bit depth", PngOverZeros({.depth = 4, .colourType = 2}, 100), false,
       "a PNG header of no valid bit depth, colour type and interlacing"},
      // Each scan of a progressive JPEG is read by its decoder, however little of the file it takes.
      {"a JPEG of 100 scans, the bound", JpegOfScans(100), true, ""},
      {"a JPEG of 101 scans", JpegOfScans(101), false, "101 scans, more than the 100 a JPEG picture may have"},
      {"a JPEG of 100,000 scans in 1.1 MB", JpegOfScans(100000), false,
       "100000 scans, more than the 100 a JPEG picture may have"},
      // Scans in a comment, or in a thumbnail held in an APPn segment, are not the picture's: its decoder passes them.
      {"a JPEG of 100 scans after a comment and a thumbnail of scans of their own",
       JpegOfScans(100, JpegSegment(0xFE, JpegOfScans(50)) +
                            JpegSegment(0xE1, std::string("Exif\0\0", 6) + JpegOfScans(50))),
       true, ""},
      // Coded bytes that hold an 0xFF: a stuffed zero, a restart, fill bytes before a marker. None is a scan, and
      // fill before a scan's marker does not hide it.
      {"a JPEG of 100 scans whose coded bytes hold stuffed zeros, restarts and fill",
       JpegOfScans(100, {}, std::string("\x7F\xFF\x00\x12\xFF\xD3\x34\xFF\xFF\x00\xFF\xFF", 12)), true, ""},
      {"the same of 101 scans",
       JpegOfScans(101, {}, std::string("\x7F\xFF\x00\x12\xFF\xD3\x34\xFF\xFF\x00\xFF\xFF", 12)), false,
       "101 scans, more than the 100"},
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
}

// A file that cannot be read is said with what is wrong with it, in the same one line, naming the file once. A
// pipe in a picture's place is refused at once, never waited on.
TEST(PictureHeader, FilesThatCannotBeReadAreSaidWithWhy) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "folder.png");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  // Larger than any picture of the bound: refused unread (the file is sparse, so it costs nothing to make).
  const std::filesystem::path large = dir.Write("large.png", PngHeader(64, 64));
  std::filesystem::resize_file(large, kMaxPictureFileBytes + 1);
  const std::string tooLarge = "is " + std::to_string(kMaxPictureFileBytes + 1) + " bytes, more than the " +
                               std::to_string(kMaxPictureFileBytes) + " bytes this file can be; not read";
  for (const auto& [name, why] : {std::pair<std::string, std::string>{"absent.png", "No such file or directory"},
                                  {"folder.png", "is a folder, not a file"},
                                  {"pipe.png", "is not a regular file"},
                                  {"large.png", tooLarge}}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / name).string();
    LogCapture log;
    EXPECT_FALSE(ReadPictureToDecode(file));
    EXPECT_FALSE(ReadPictureToDecode(file));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("cannot load sprite " + file + ": " + why + "; drawn as a missing picture"),
              std::string::npos)
        << log.Errors()[0];
  }
}

// The scans a JPEG's decoder reads, counted over the segments as it walks them, whatever stands in the way.
TEST(PictureHeader, AJpegsScansAreCountedOverItsSegmentsAsItsDecoderWalksThem) {
  const std::string start("\xFF\xD8", 2);
  const std::string scan = JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6));
  const std::string ten = [&] {
    std::string s;
    for (int i = 0; i < 10; ++i) s += scan + "\x7F";
    return s;
  }();
  const std::string end("\xFF\xD9", 2);
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t scans;
  } cases[] = {
      {"the made picture", JpegOfScans(7), 7},
      {"a JPEG without a scan", testing_pictures::JpegHoldingSvg(10), 0},
      {"not a JPEG", PngHeader(8, 8), 0},
      {"only the start of a picture", start, 0},
      {"a comment of scan markers", start + JpegSegment(0xFE, ten + ten) + scan + end, 1},
      {"an APP1 thumbnail of scans",
       start + JpegSegment(0xE1, "Exif" + std::string(2, '\0') + JpegOfScans(30)) + ten + end, 10},
      {"scans after stuffed zeros, restarts and fill in the coded bytes",
       start + scan + std::string("\x12\xFF\x00\xFF\xD0\xFF\xFF\xD7\x00\xFF\xFF\xFF", 12) + scan +
           std::string("\xFF\x00\xFF", 3) + scan + end,
       3},
      // A scan marker after a stuffed 0xFF: 0xFF 0xFF 0x00 is fill and a stuffed zero, so the 0xDA after it is a
      // coded byte, not a marker.
      {"a coded 0xDA after a stuffed zero", start + scan + std::string("\xFF\xFF\x00\xDA\x00\x08", 6) + end, 1},
      {"stray bytes between segments",
       start + "stray" + scan + "\x7F" + std::string("\x00\x01\x02", 3) + scan + end, 2},
      {"nothing read past the end of the picture", start + ten + end + ten + end, 10},
      {"cut right after a scan's marker", start + ten + "\xFF\xDA", 11},
      {"cut inside a scan's length", start + ten + "\xFF\xDA\x00", 11},
      {"cut at an 0xFF", start + ten + "\xFF", 10},
      {"cut in fill bytes", start + ten + std::string(5, '\xFF'), 10},
      {"a comment whose length runs past the end", start + ten + std::string("\xFF\xFE\xFF\xFF", 4) + ten, 10},
      {"a comment of the largest length, scans inside it",
       start + JpegSegment(0xFE, std::string(65533 - 2 * ten.size(), 'c') + ten + ten) + ten + end, 10},
      // A length that claims fewer than its own two bytes: the decoder passes those two alone.
      {"a comment of length 0", start + std::string("\xFF\xFE\x00\x00", 4) + ten + end, 10},
      {"a comment of length 1", start + std::string("\xFF\xFE\x00\x01", 4) + ten + end, 10},
      {"a scan of length 0 and coded bytes", start + std::string("\xFF\xDA\x00\x00\x7F", 5) + ten + end, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(JpegScans(c.bytes), c.scans);
  }
}

// The bound on a PNG's pixel stream, worked out by hand for each layout: rows of one filter byte and their
// pixels' bits rounded up to whole bytes; an interlaced picture has the rows of each of its seven passes, and a
// pass with no pixels has none. A stream that inflates to the bound is decoded, one byte more is refused.
TEST(PictureHeader, APngsPixelStreamMayInflateToWhatItsRowsNeedAndNoFurther) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    PngLayout layout;
    std::uint64_t rows;
  } cases[] = {
      {"64x64 RGBA", {}, 64 * (1 + 64 * 4)},
      {"3x2 RGB", {.width = 3, .height = 2, .colourType = 2}, 2 * (1 + 9)},
      {"5x5 grey of 16 bits", {.width = 5, .height = 5, .depth = 16, .colourType = 0}, 5 * (1 + 10)},
      {"10x3 palette of 1 bit", {.width = 10, .height = 3, .depth = 1, .colourType = 3}, 3 * (1 + 2)},
      {"9x2 grey and alpha of 8 bits", {.width = 9, .height = 2, .colourType = 4}, 2 * (1 + 18)},
      // Passes of 1x1, 1x1, 2x1, 2x2, 4x2, 4x4 and 8x4 pixels.
      {"8x8 RGBA interlaced", {.width = 8, .height = 8, .interlace = 1}, 5 + 5 + 9 + 2 * 9 + 2 * 17 + 4 * 17 + 4 * 33},
      {"1x1 grey interlaced: one pass", {.width = 1, .height = 1, .colourType = 0, .interlace = 1}, 2},
      // Passes 1, 4 and 6 hold one pixel each; the others hold none.
      {"3x1 grey interlaced", {.width = 3, .height = 1, .colourType = 0, .interlace = 1}, 3 * 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PngRowBytes(testing_pictures::PngSignatureAndHeader(c.layout)), c.rows);
    for (std::size_t chunk : {std::size_t{1} << 16, std::size_t{3}}) {
      SCOPED_TRACE("IDAT chunks of at most " + std::to_string(chunk) + " bytes");
      ++n;
      const std::string name = std::to_string(n) + ".png";
      const std::string fits = dir.Write("fits" + name, PngOverZeros(c.layout, c.rows, chunk));
      const std::string past = dir.Write("past" + name, PngOverZeros(c.layout, c.rows + 1, chunk));
      LogCapture log;
      const std::optional<PictureToDecode> decoded = ReadPictureToDecode(fits);
      ASSERT_TRUE(decoded.has_value());
      EXPECT_EQ(decoded->kind, PictureKind::Png);
      EXPECT_TRUE(log.Errors().empty());
      EXPECT_FALSE(ReadPictureToDecode(past).has_value());
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_NE(log.Errors()[0].find("inflates past the " + std::to_string(c.rows) + " bytes"), std::string::npos)
          << log.Errors()[0];
    }
  }
}

}  // namespace
}  // namespace engine
