#pragma once
// Picture files built byte by byte for the checks before decoding: PNGs of a chosen header over a chosen pixel
// stream, a JPEG whose comment holds another kind of picture, and JPEGs of a chosen number of scans. Shared by
// the header check's tests and the window's.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_pictures {

inline std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string PngChunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return Be32(static_cast<std::uint32_t>(data.size())) + body + Be32(static_cast<std::uint32_t>(crc));
}

struct PngLayout {
  std::uint32_t width = 64, height = 64;
  int depth = 8, colourType = 6, interlace = 0;
};

inline std::string PngSignatureAndHeader(const PngLayout& l) {
  const std::string ihdr = Be32(l.width) + Be32(l.height) + static_cast<char>(l.depth) +
                           static_cast<char>(l.colourType) + std::string(2, '\0') + static_cast<char>(l.interlace);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr);
}

// `bytes` as one zlib stream, compressed as far as it goes: a few MB of zeros take a few KB.
inline std::string Deflated(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

// A PNG whose pixel stream is `inflated` zero bytes (every row unfiltered and black), spread over IDAT chunks of
// at most `chunk` bytes, after whatever `before` puts ahead of them.
inline std::string PngOverZeros(const PngLayout& l, std::size_t inflated, std::size_t chunk = 1u << 16,
                                std::string_view before = {}) {
  const std::string stream = Deflated(std::string(inflated, '\0'));
  std::string png = PngSignatureAndHeader(l) + std::string(before);
  for (std::size_t at = 0; at < stream.size(); at += chunk)
    png += PngChunk("IDAT", std::string_view(stream).substr(at, chunk));
  return png + PngChunk("IEND", "");
}

// A 10x10 JPEG with no scan, whose comment segment holds an SVG of `side` pixels a side: no zero byte comes before
// the "<svg", where a decoder that looks for one in a file's first bytes finds it.
inline std::string JpegHoldingSvg(int side) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) + "\" height=\"" +
                    std::to_string(side) + "\"></svg>";
  svg.resize(255, ' ');                                                          // a length of 0x0101: no zero in it
  const std::string frame("\xFF\xC0\x00\x0B\x08\x00\x0A\x00\x0A\x01\x01\x11\x00", 13);  // 10x10, one component
  return std::string("\xFF\xD8\xFF\xFE\x01\x01", 6) + svg + frame;
}

// A JPEG segment: its marker, its length (which counts itself) and `data`.
inline std::string JpegSegment(unsigned char marker, std::string_view data) {
  const std::size_t length = data.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length)} +
         std::string(data);
}

// An 8x8 grey progressive JPEG of `scans` scans, each the same first scan of the DC coefficients, whose coded bytes
// are `coded` (by default the one block's DC difference of 0: a bit 0 padded with ones, so every pixel is 128
// grey); `before` goes between the start of the picture and its tables (a comment, an APPn segment). A decoder
// reads every scan, and says no more than a warning (to nobody) of a scan that repeats an earlier one.
inline std::string JpegOfScans(int scans, std::string_view before = {}, std::string_view coded = "\x7F") {
  const std::string quantisation = JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
  // DC table 0: one code, of one bit, for a difference of 0.
  const std::string huffman = JpegSegment(0xC4, std::string("\x00\x01", 2) + std::string(15, '\0') + '\0');
  const std::string frame = JpegSegment(0xC2, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));
  // One component, tables 0, coefficients 0 to 0, no successive approximation.
  const std::string scan = JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6)) + std::string(coded);
  std::string jpeg = std::string("\xFF\xD8", 2) + std::string(before) + quantisation + huffman + frame;
  jpeg.reserve(jpeg.size() + static_cast<std::size_t>(scans) * scan.size() + 2);
  for (int i = 0; i < scans; ++i) jpeg += scan;
  return jpeg + "\xFF\xD9";
}

}  // namespace testing_pictures
