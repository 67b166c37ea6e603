#pragma once
// Picture files built byte by byte for the checks before decoding: PNGs of a chosen header over a chosen pixel
// stream, and a JPEG whose comment holds another kind of picture. Shared by the header check's tests and the
// window's.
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

}  // namespace testing_pictures
