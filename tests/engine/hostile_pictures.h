#pragma once
// Picture files built byte by byte for the checks before decoding: a JPEG whose comment holds another kind of
// picture. Shared by the header check's tests and the window's.
#include <string>
#include <string_view>

namespace testing_pictures {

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
