#pragma once
// Texts a test builds from code points (rows of Unicode's own test files, tables of characters).
#include <string>
#include <string_view>

namespace testing_support {

// The code points as UTF-8. Each is written in the form its value takes, unchecked: a surrogate gives the three
// bytes a decoder refuses, which is what a test of bad input may want.
inline std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
inline std::string EncodeUtf8(char32_t c) { return EncodeUtf8(std::u32string_view(&c, 1)); }

}  // namespace testing_support
