#pragma once
// A picture file checked before anything decodes it: its kind and size read from its header, since a file of a
// few bytes can claim a size whose pixels would not fit in memory, and a PNG's compressed streams inflated only
// as far as its rows (and some notes) need, since a few KB can inflate to gigabytes that its decoder would walk,
// and a JPEG's scans counted, since its decoder reads every one of them however many a few MB hold.
// Both picture loaders (the window's sprites and the colour sampler of the layout check) ask ReadPictureToDecode
// first, and decode the bytes it gives with the decoder of the kind it found, that one alone: a decoder that
// picks by content could find another kind inside (an SVG in a JPEG's comment) and draw that.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The largest side a picture may have (the largest sprite the game ships is 160).
inline constexpr int kMaxPictureSide = 1024;
// The largest picture file read at all: a 1024-a-side picture of any kind fits, well compressed or not.
inline constexpr std::size_t kMaxPictureFileBytes = 8u << 20;
// The most scans a JPEG picture may have. A progressive JPEG's decoder reads every scan, and a scan can take a few
// bytes, so the size bounds do not hold its cost: 100,000 repeated scans of a 1024-a-side picture in 1.2 MB took
// 22 s where it was first drawn. An ordinary progressive file has about ten, a baseline one a single scan.
inline constexpr std::size_t kMaxJpegScans = 100;

enum class PictureKind { Png, Gif, Jpeg, Bmp };

// "PNG", "GIF", "JPEG" or "BMP".
const char* PictureKindName(PictureKind kind);

struct PictureHeader {
  PictureKind kind = PictureKind::Png;
  int width = 0;
  int height = 0;
};

// The kind and size a picture's first bytes give: PNG, GIF (the larger of its screen and its first frame), JPEG
// and BMP. Empty for bytes too short to tell, or of another kind.
std::optional<PictureHeader> PictureHeaderOf(std::string_view bytes);

// The bytes a PNG's pixel stream inflates to for the size, bit depth, colour type and interlacing its header
// gives: per row one filter byte and the row's pixels, for an interlaced picture over each of its seven passes.
// Empty for bytes that are not a PNG header, or one of no valid colour type and bit depth.
std::optional<std::uint64_t> PngRowBytes(std::string_view bytes);

// The scans a JPEG's decoder reads, walked as the decoder walks the file from its start: a segment is passed by
// its length (so the bytes of a comment, or a thumbnail held in an APPn segment, are never taken for markers);
// between segments, and over the coded bytes after a scan's header, up to the next marker that is not a stuffed
// zero (0xFF 0x00), a restart or a fill byte (0xFF before a marker); until the end of the picture or of the bytes.
// 0 for bytes that do not start as a JPEG.
std::size_t JpegScans(std::string_view bytes);

struct PictureToDecode {
  PictureKind kind = PictureKind::Png;
  int width = 0, height = 0;  // as the header gives them
  std::string bytes;  // the whole file, as checked: the loaders decode these, not the file again
};

// The picture file's bytes and kind when it may be decoded: it is a file of at most kMaxPictureFileBytes, its
// header is one of the kinds above, neither side passes kMaxPictureSide, a PNG's pixel stream inflates to no
// more than PngRowBytes (and its compressed text and colour profile to no more than 1 MB, all together), and a
// JPEG has no more than kMaxJpegScans scans. Empty otherwise, with the refusal logged (once per file, whichever
// loader asks); a file that cannot be read is refused with ReadWholeFile's reason.
std::optional<PictureToDecode> ReadPictureToDecode(const std::string& file);

// Logs "cannot load sprite FILE: WHY; drawn as a missing picture", the first time it is said of that file (by
// the check above or by a loader whose decoder failed).
void LogMissingPicture(const std::string& file, std::string_view why);

}  // namespace engine
