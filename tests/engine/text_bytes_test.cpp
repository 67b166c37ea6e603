#include "engine/text_bytes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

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

// A text is cut only where a drawn character begins: never inside a UTF-8 sequence, never between a letter and the
// marks that join it, never inside a sequence held together by joiners; a bad byte counts as a character.
TEST(CutPoints, FallWhereADrawnCharacterBegins) {
  using Points = std::vector<std::size_t>;
  struct Case {
    const char* what;
    std::string text;
    Points points;
  } const cases[] = {
      {"empty", "", {}},
      {"letters", "abc", {0, 1, 2}},
      {"two-, three- and four-byte characters", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {0, 2, 5}},
      {"e and a combining acute", "e\xCC\x81x", {0, 3}},
      {"two marks on one letter", "a\xCC\x81\xCC\xA7" "b", {0, 5}},
      {"a lone mark at the start", "\xCC\x81" "a", {0, 2}},
      {"a Devanagari vowel sign (a spacing mark)", "\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\x95", {0, 6}},
      {"a Japanese voiced mark", "\xE3\x81\x8B\xE3\x82\x99\xE3\x81\x8B", {0, 6}},
      {"a variation selector", "\xE2\x9D\xA4\xEF\xB8\x8F!", {0, 6}},
      {"a skin tone", "\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBDx", {0, 8}},
      {"a family joined by zero width joiners",
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7.", {0, 18}},
      {"a bad byte, drawn as a replacement character that the mark joins", "a\xFF\xCC\x81" "b", {0, 1, 4}},
      {"a sequence cut short", "a\xE4\xB8", {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::CutPoints(c.text), c.points) << c.what;
}

TEST(JoinsPrevious, MarksJoinersAndSelectorsDoLettersAndSpacesDoNot) {
  using Codes = std::initializer_list<char32_t>;
  for (const char32_t c : Codes{0x0300, 0x036F, 0x0489, 0x093F, 0x200C, 0x200D, 0xFE0F, 0x1F3FF, 0xE0100, 0xE007F})
    EXPECT_TRUE(engine::JoinsPrevious(c)) << std::hex << static_cast<unsigned>(c);
  for (const char32_t c : Codes{0x0000, 'A', ' ', 0x00E9, 0x02FF, 0x0370, 0x4E2D, 0x200B, 0x1F600, 0x10FFFF})
    EXPECT_FALSE(engine::JoinsPrevious(c)) << std::hex << static_cast<unsigned>(c);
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
