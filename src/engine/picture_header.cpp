#include "engine/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/log.h"

namespace engine {
namespace {

// What is read of a file to find its size: JPEG and GIF may put blocks of their own before it.
constexpr std::size_t kMaxHeaderBytes = 1u << 20;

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

std::string ReadHead(const std::string& file, bool& opened) {
  std::ifstream in(file, std::ios::binary);
  opened = static_cast<bool>(in);
  std::string head(kMaxHeaderBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace

std::optional<PictureSize> PictureSizeFromHeader(std::string_view bytes) {
  const Bytes b(bytes);
  if (b.StartsWith("\x89PNG\r\n\x1A\n")) return Png(b);
  if (b.StartsWith("GIF87a") || b.StartsWith("GIF89a")) return Gif(b);
  if (b.StartsWith("\xFF\xD8")) return Jpeg(b);
  if (b.StartsWith("BM")) return Bmp(b);
  return std::nullopt;
}

bool PictureMayBeDecoded(const std::string& file) {
  bool opened = false;
  const std::optional<PictureSize> size = PictureSizeFromHeader(ReadHead(file, opened));
  if (size && size->width <= kMaxPictureSide && size->height <= kMaxPictureSide) return true;
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard lock(mutex);
  if (!told.insert(file).second) return false;
  if (!opened) {
    LogError("cannot load sprite ", file, ": the file cannot be read; drawn as a missing picture");
  } else if (!size) {
    LogError("cannot load sprite ", file, ": not a PNG, GIF, JPEG or BMP picture whose size its header gives; ",
             "drawn as a missing picture");
  } else {
    LogError("cannot load sprite ", file, ": ", size->width, "x", size->height, " pixels, more than ", kMaxPictureSide,
             " a side; drawn as a missing picture");
  }
  return false;
}

}  // namespace engine
