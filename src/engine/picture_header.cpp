#include "engine/picture_header.h"

#define ZLIB_CONST  // the checked bytes are inflated where they lie, never written
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <set>
#include <span>

#include "engine/file_read.h"
#include "engine/log.h"

namespace engine {
namespace {

struct PictureSize {
  int width = 0;
  int height = 0;
};

class Bytes {
 public:
  explicit Bytes(std::string_view b) : b_(b) {}
  bool Has(std::size_t at, std::size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  std::uint32_t U8(std::size_t at) const { return static_cast<unsigned char>(b_[at]); }
  std::uint32_t Be16(std::size_t at) const { return U8(at) << 8 | U8(at + 1); }
  std::uint32_t Le16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  std::uint32_t Be32(std::size_t at) const { return Be16(at) << 16 | Be16(at + 2); }
  std::uint32_t Le32(std::size_t at) const { return Le16(at) | Le16(at + 2) << 16; }
  bool StartsWith(std::string_view s) const { return b_.substr(0, s.size()) == s; }

 private:
  std::string_view b_;
};

// A side as the header gives it, held in the int range (anything that large is refused the same way).
int Side(std::uint32_t v) { return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(v); }

std::optional<PictureSize> Png(const Bytes& b) {
  if (!b.Has(16, 8)) return std::nullopt;
  return PictureSize{Side(b.Be32(16)), Side(b.Be32(20))};  // the IHDR chunk comes first
}

std::optional<PictureSize> Gif(const Bytes& b) {
  if (!b.Has(6, 7)) return std::nullopt;
  PictureSize size{Side(b.Le16(6)), Side(b.Le16(8))};
  std::size_t at = 13;
  if (b.U8(10) & 0x80) at += 3u << ((b.U8(10) & 7) + 1);  // the global colour table
  // Extensions until the first frame, whose own size is what the decoder allocates.
  while (b.Has(at, 1)) {
    const std::uint32_t kind = b.U8(at);
    if (kind == 0x2C) {
      if (!b.Has(at, 9)) return std::nullopt;
      size.width = std::max(size.width, Side(b.Le16(at + 5)));
      size.height = std::max(size.height, Side(b.Le16(at + 7)));
      return size;
    }
    if (kind != 0x21 || !b.Has(at, 2)) return std::nullopt;
    at += 2;
    while (b.Has(at, 1) && b.U8(at) != 0) at += 1 + b.U8(at);
    ++at;
  }
  return std::nullopt;
}

std::optional<PictureSize> Jpeg(const Bytes& b) {
  std::size_t at = 2;
  while (b.Has(at, 2)) {
    if (b.U8(at) != 0xFF) return std::nullopt;
    const std::uint32_t marker = b.U8(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a segment
    if (marker == 0xD9 || marker == 0xDA || !b.Has(at, 2)) return std::nullopt;  // no frame header before the data
    const std::uint32_t length = b.Be16(at);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (!b.Has(at, 7)) return std::nullopt;
      return PictureSize{Side(b.Be16(at + 5)), Side(b.Be16(at + 3))};
    }
    if (length < 2) return std::nullopt;
    at += length;
  }
  return std::nullopt;
}

std::optional<PictureSize> Bmp(const Bytes& b) {
  if (!b.Has(14, 4)) return std::nullopt;
  if (b.Le32(14) == 12) {  // the oldest header: 16-bit sides
    if (!b.Has(18, 4)) return std::nullopt;
    return PictureSize{Side(b.Le16(18)), Side(b.Le16(20))};
  }
  if (!b.Has(18, 8)) return std::nullopt;
  // A negative height is a picture stored top row first.
  const auto side = [](std::uint32_t v) {
    const std::int64_t s = static_cast<std::int32_t>(v);
    return Side(static_cast<std::uint32_t>(std::min<std::int64_t>(std::llabs(s), 0x7FFFFFFF)));
  };
  return PictureSize{side(b.Le32(18)), side(b.Le32(22))};
}

// a * b, held at the largest value instead of wrapping.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
  return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                      : a * b;
}
std::uint64_t Plus(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// The channels of a PNG colour type at a bit depth, or 0 for a pair the format does not have.
int PngChannels(std::uint32_t colourType, std::uint32_t depth) {
  const bool wide = depth == 8 || depth == 16;
  const bool narrow = depth == 1 || depth == 2 || depth == 4;
  switch (colourType) {
    case 0: return wide || narrow ? 1 : 0;  // grey
    case 2: return wide ? 3 : 0;             // RGB
    case 3: return depth != 16 && (wide || narrow) ? 1 : 0;  // palette indices
    case 4: return wide ? 2 : 0;             // grey and alpha
    case 6: return wide ? 4 : 0;             // RGBA
    default: return 0;
  }
}

// Inflates zlib data into a scratch buffer, counting what comes out, until the stream ends, breaks or passes its
// limit: checking costs no more than a decoder would spend on data that stays within it. The data may come in
// pieces (a PNG's IDAT chunks are one stream).
class InflateCounter {
 public:
  explicit InflateCounter(std::uint64_t limit) : limit_(limit), ready_(inflateInit(&z_) == Z_OK) {}
  ~InflateCounter() {
    if (ready_) inflateEnd(&z_);
  }
  InflateCounter(const InflateCounter&) = delete;
  InflateCounter& operator=(const InflateCounter&) = delete;

  // Feeds the stream's next piece; false once it has ended, broken or passed the limit.
  bool Feed(std::string_view piece) {
    if (!ready_) {
      past_ = true;  // nothing to count it with: refused rather than left unchecked
      return false;
    }
    z_.next_in = reinterpret_cast<const Bytef*>(piece.data());
    z_.avail_in = static_cast<uInt>(piece.size());
    do {
      z_.next_out = out_.data();
      z_.avail_out = static_cast<uInt>(out_.size());
      const int result = inflate(&z_, Z_NO_FLUSH);
      inflated_ += out_.size() - z_.avail_out;
      past_ = inflated_ > limit_;
      if (result == Z_BUF_ERROR) return true;  // this piece is used up; the stream goes on in the next
      if (past_ || result != Z_OK) return false;
    } while (z_.avail_in > 0 || z_.avail_out == 0);
    return true;
  }
  bool Past() const { return past_; }
  std::uint64_t Inflated() const { return inflated_; }

 private:
  std::uint64_t limit_;
  z_stream z_{};
  bool ready_;
  bool past_ = false;
  std::uint64_t inflated_ = 0;
  std::array<Bytef, 1u << 15> out_;
};

// What a PNG's compressed text and colour profile chunks may inflate to, all together: a large colour profile
// and some lines of text.
constexpr std::uint64_t kMaxPngNotesBytes = 1u << 20;

// Where the compressed part of a zTXt, iTXt or iCCP chunk starts in its data, or npos when it holds none: each
// starts with a name ended by a zero byte, then says how (and for iTXt whether) it is compressed.
std::size_t CompressedNotesAt(std::string_view type, std::string_view data) {
  constexpr std::size_t none = std::string_view::npos;
  const std::size_t name = data.find('\0');
  if (name == none) return none;
  if (type == "zTXt" || type == "iCCP") return name + 2;  // past the compression method
  if (type != "iTXt" || name + 2 >= data.size() || data[name + 1] != 1) return none;
  const std::size_t language = data.find('\0', name + 3);  // after the flag and the method
  const std::size_t translated = language == none ? none : data.find('\0', language + 1);
  return translated == none ? none : translated + 1;
}

// Which of a PNG's streams, walked over the whole file, inflates past what it may: its pixel data (the IDAT
// chunks' data in file order, one stream) past `rows`, the bytes its `size` needs, or its compressed text and
// colour profile past kMaxPngNotesBytes. Empty when neither does; a stream cut short or broken within its bound
// is left to the decoder to refuse.
std::string PngStreamPastItsBound(std::string_view bytes, std::uint64_t rows, const std::string& size) {
  const Bytes b(bytes);
  InflateCounter pixels(rows);
  bool pixelsOpen = true;
  std::uint64_t notes = 0;
  for (std::size_t at = 8; b.Has(at, 8);) {
    const std::string_view type = bytes.substr(at + 4, 4);
    if (type == "IEND") break;
    const std::size_t length = b.Be32(at);
    const std::string_view data = bytes.substr(at + 8, length);  // a chunk cut by the end of the file: what it holds
    if (type == "IDAT" && pixelsOpen) {
      pixelsOpen = pixels.Feed(data);
      if (pixels.Past())
        return "its pixel data inflates past the " + std::to_string(rows) + " bytes that its " + size + " header needs";
    } else if (const std::size_t from = CompressedNotesAt(type, data); from < data.size()) {
      InflateCounter note(kMaxPngNotesBytes - notes);
      note.Feed(data.substr(from));
      if (note.Past())
        return "its compressed text and colour profile inflate past " + std::to_string(kMaxPngNotesBytes) +
               " bytes";
      notes += note.Inflated();
    }
    at += 8 + length + 4;  // past the data and its CRC
  }
  return {};
}

// Why the file's bytes may not be decoded, or empty when they may.
std::string Refusal(std::string_view bytes, const std::optional<PictureHeader>& header) {
  if (!header) return "not a PNG, GIF, JPEG or BMP picture whose size its header gives";
  const std::string size = std::to_string(header->width) + "x" + std::to_string(header->height);
  if (header->width > kMaxPictureSide || header->height > kMaxPictureSide)
    return size + " pixels, more than " + std::to_string(kMaxPictureSide) + " a side";
  if (header->kind == PictureKind::Jpeg) {
    const std::size_t scans = JpegScans(bytes);
    if (scans > kMaxJpegScans)
      return std::to_string(scans) + " scans, more than the " + std::to_string(kMaxJpegScans) +
             " a JPEG picture may have";
    return {};
  }
  if (header->kind != PictureKind::Png) return {};
  const std::optional<std::uint64_t> rows = PngRowBytes(bytes);
  if (!rows) return "a PNG header of no valid bit depth, colour type and interlacing";
  return PngStreamPastItsBound(bytes, *rows, size);
}

}  // namespace

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Png: return "PNG";
    case PictureKind::Gif: return "GIF";
    case PictureKind::Jpeg: return "JPEG";
    case PictureKind::Bmp: return "BMP";
  }
  return "picture";
}

std::optional<PictureHeader> PictureHeaderOf(std::string_view bytes) {
  const Bytes b(bytes);
  const auto with = [](PictureKind kind, std::optional<PictureSize> size) -> std::optional<PictureHeader> {
    if (!size) return std::nullopt;
    return PictureHeader{kind, size->width, size->height};
  };
  if (b.StartsWith("\x89PNG\r\n\x1A\n")) return with(PictureKind::Png, Png(b));
  if (b.StartsWith("GIF87a") || b.StartsWith("GIF89a")) return with(PictureKind::Gif, Gif(b));
  if (b.StartsWith("\xFF\xD8")) return with(PictureKind::Jpeg, Jpeg(b));
  if (b.StartsWith("BM")) return with(PictureKind::Bmp, Bmp(b));
  return std::nullopt;
}

std::optional<std::uint64_t> PngRowBytes(std::string_view bytes) {
  const Bytes b(bytes);
  if (!b.StartsWith("\x89PNG\r\n\x1A\n") || !b.Has(8, 21) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint64_t width = b.Be32(16), height = b.Be32(20);
  const std::uint32_t depth = b.U8(24), interlace = b.U8(28);
  const int channels = PngChannels(b.U8(25), depth);
  if (channels == 0 || interlace > 1) return std::nullopt;
  // Each pass: its first column and row, and its steps across and down (one pass of steps 1 without interlacing).
  struct Pass {
    std::uint64_t x0, y0, dx, dy;
  };
  static constexpr Pass kWhole[] = {{0, 0, 1, 1}};
  static constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t total = 0;
  for (const Pass& p : interlace ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
    const std::uint64_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
    const std::uint64_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
    if (w == 0 || h == 0) continue;  // a pass with no pixels has no rows either
    const std::uint64_t row = 1 + (w * static_cast<std::uint64_t>(channels) * depth + 7) / 8;
    total = Plus(total, Times(row, h));
  }
  return total;
}

std::size_t JpegScans(std::string_view bytes) {
  const Bytes b(bytes);
  if (!b.StartsWith("\xFF\xD8")) return 0;
  std::size_t scans = 0;
  for (std::size_t at = 2;;) {
    // The next marker: an 0xFF, any more 0xFF of fill, then its code. Bytes before it (a scan's coded bytes, or
    // stray ones between segments, which the decoder skips too) are passed, an 0xFF 0x00 among them as well: it
    // is a coded 0xFF byte, not a marker. A position past the end finds nothing.
    const std::size_t ff = bytes.find('\xFF', at);
    if (ff == std::string_view::npos) return scans;
    at = ff + 1;
    while (b.Has(at, 1) && b.U8(at) == 0xFF) ++at;
    if (!b.Has(at, 1)) return scans;
    const std::uint32_t marker = b.U8(at++);
    if (marker == 0x00) continue;      // a stuffed zero
    if (marker == 0xD9) return scans;  // the end of the picture: the decoder reads no further
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // restarts and others without a segment
    if (marker == 0xDA) ++scans;
    if (!b.Has(at, 2)) return scans;
    // The length counts its own two bytes; of one that claims fewer, the decoder passes just those two.
    at += std::max<std::uint32_t>(b.Be16(at), 2);
  }
}

void LogMissingPicture(const std::string& file, std::string_view why) {
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard lock(mutex);
  if (told.insert(file).second) LogError("cannot load sprite ", file, ": ", why, "; drawn as a missing picture");
}

std::optional<PictureToDecode> ReadPictureToDecode(const std::string& file) {
  std::string bytes, why;
  // Without blocking (a pipe put in the file's place must not hang the game), and a file larger than any picture
  // of the bound is refused unread.
  if (ReadWholeFile(file, bytes, why, kMaxPictureFileBytes)) {
    const std::optional<PictureHeader> header = PictureHeaderOf(bytes);
    why = Refusal(bytes, header);
    if (why.empty()) return PictureToDecode{header->kind, header->width, header->height, std::move(bytes)};
  }
  LogMissingPicture(file, why);
  return std::nullopt;
}

}  // namespace engine
