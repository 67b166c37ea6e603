#include "engine/text_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A cut never splits a character: "é" is two bytes, "€" three, "😀" four.
TEST(CutAtCharacter, KeepsWholeCharactersWithinTheBytesGiven) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string kept;
  } const cases[] = {
      {"abc", 5, "abc"},
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"a\xC3\xA9", 2, "a"},
      {"a\xC3\xA9", 3, "a\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80x", 3, ""},
      {"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::CutAtCharacter(c.text, c.maxBytes), c.kept) << c.text << " " << c.maxBytes;
}

TEST(ToUtf16Units, OneUnitInTheFirstPlaneAndASurrogatePairPastIt) {
  struct Case {
    char32_t codePoint;
    std::u16string units;
  } const cases[] = {
      {U'A', u"A"},
      {0xFFFF, std::u16string(1, char16_t(0xFFFF))},
      {0x10000, std::u16string{char16_t(0xD800), char16_t(0xDC00)}},
      {0x1F600, std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
      {0x10FFFF, std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}},
  };
  for (const Case& c : cases) {
    char16_t units[2] = {};
    const int n = engine::ToUtf16Units(c.codePoint, units);
    EXPECT_EQ(std::u16string(units, static_cast<std::size_t>(n)), c.units) << static_cast<unsigned>(c.codePoint);
  }
}

}  // namespace
