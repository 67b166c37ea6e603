#include "engine/picture_header.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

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

// The file's bytes, or why they are not read: a file larger than any picture of the bound is refused unread.
std::optional<std::string> ReadWhole(const std::string& file, std::string& why) {
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(file, error);
  const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
  std::ifstream in;
  if (regular && !error) in.open(file, std::ios::binary);
  if (!regular || error || !in) {
    why = "the file cannot be read";
    return std::nullopt;
  }
  if (size > kMaxPictureFileBytes) {
    why = std::to_string(size) + " bytes, more than the " + std::to_string(kMaxPictureFileBytes) +
          " a picture file may hold";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // a file cut while it was read: what it held
  return bytes;
}

// Why the file's bytes may not be decoded, or empty when they may.
std::string Refusal(const std::optional<PictureHeader>& header) {
  if (!header) return "not a PNG, GIF, JPEG or BMP picture whose size its header gives";
  const std::string size = std::to_string(header->width) + "x" + std::to_string(header->height);
  if (header->width > kMaxPictureSide || header->height > kMaxPictureSide)
    return size + " pixels, more than " + std::to_string(kMaxPictureSide) + " a side";
  return {};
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

void LogMissingPicture(const std::string& file, std::string_view why) {
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard lock(mutex);
  if (told.insert(file).second) LogError("cannot load sprite ", file, ": ", why, "; drawn as a missing picture");
}

std::optional<PictureToDecode> ReadPictureToDecode(const std::string& file) {
  std::string why;
  std::optional<std::string> bytes = ReadWhole(file, why);
  if (bytes) {
    const std::optional<PictureHeader> header = PictureHeaderOf(*bytes);
    why = Refusal(header);
    if (why.empty()) return PictureToDecode{header->kind, std::move(*bytes)};
  }
  LogMissingPicture(file, why);
  return std::nullopt;
}

}  // namespace engine
