#include "engine/text_bytes.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/invisible_characters.h"
#include "support/utf8.h"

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
// marks that join it, never inside a sequence held together by joiners; a bad byte counts as a character. The
// cases a player's name meets; Unicode's own test file below covers the rules row by row.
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
      {"two flags, each of two regional indicators", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
       {0, 8}},
      {"Thai sara am after a consonant", "\xE0\xB8\x81\xE0\xB8\xB3x", {0, 6}},
      {"a Hangul syllable in jamo, then one precomposed", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8\xEA\xB0\x80", {0, 9}},
      {"a Prepend before a letter", "\xD8\x80\xD8\xA8x", {0, 4}},
      {"CR LF", "a\r\nb", {0, 1, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::CutPoints(c.text), c.points) << c.what;
}

// A UTF-8 text and the byte offsets at which Unicode's test row says a cluster begins.
struct BreakRow {
  std::string line;
  std::string text;
  std::vector<std::size_t> points;
};

// The rows of a UAX #29 test file: "÷ 0020 × 0308 ÷ 0020 ÷ # ..." (÷ a boundary, × none).
std::vector<BreakRow> ReadBreakRows(const std::string& path) {
  std::vector<BreakRow> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const std::string body = line.substr(0, line.find('#'));
    if (body.find_first_not_of(" \t") == std::string::npos) continue;
    BreakRow row{line, "", {}};
    std::istringstream words(body);
    for (std::string word; words >> word;) {
      if (word == "\xC3\xB7") {  // ÷
        row.points.push_back(row.text.size());
      } else if (word != "\xC3\x97") {  // ×
        row.text += testing_support::EncodeUtf8(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
      }
    }
    // The boundary at the end of the text is no place to cut it.
    if (!row.points.empty() && row.points.back() == row.text.size()) row.points.pop_back();
    rows.push_back(std::move(row));
  }
  return rows;
}

// Every row of Unicode's own grapheme cluster test (Debian's unicode-data) cuts where the row says.
TEST(CutPoints, FallOnEveryGraphemeBoundaryOfUnicodesTestAndNowhereElse) {
  const std::string path = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";
  const std::vector<BreakRow> rows = ReadBreakRows(path);
  ASSERT_GT(rows.size(), 500u) << path << " is missing or short: tools/setup-debian.sh installs unicode-data";
  for (const BreakRow& row : rows) EXPECT_EQ(engine::CutPoints(row.text), row.points) << row.line;
}

// Two sources answer questions about characters: ICU cuts the texts shown, and the data folder's tables were made
// from Debian's unicode-data files, whose grapheme test the cuts are held to above. All three must speak of one
// version of Unicode, or a character one of them knows is unknown to another.
TEST(UnicodeData, IcuTheGeneratedTablesAndTheInstalledFilesKnowOneVersion) {
  // "15.0.0" and "15.0" are one version.
  auto majorMinor = [](std::string_view version) {
    const std::size_t second = version.find('.', version.find('.') + 1);
    return std::string(version.substr(0, second));
  };
  UVersionInfo icu;
  u_getUnicodeVersion(icu);
  char icuText[U_MAX_VERSION_STRING_LENGTH] = {};
  u_versionToString(icu, icuText);
  std::ifstream file("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
  std::string firstLine;
  std::getline(file, firstLine);  // "# GraphemeBreakTest-15.0.0.txt"
  const std::size_t dash = firstLine.find('-'), end = firstLine.rfind(".txt");
  ASSERT_TRUE(dash != std::string::npos && end != std::string::npos && end > dash)
      << "GraphemeBreakTest.txt is missing or has no version: tools/setup-debian.sh installs unicode-data";
  const std::string installed = firstLine.substr(dash + 1, end - dash - 1);
  EXPECT_EQ(majorMinor(engine::kTablesUnicodeVersion), majorMinor(icuText))
      << "src/engine/invisible_characters.h was made from Unicode " << engine::kTablesUnicodeVersion
      << " but ICU knows Unicode " << icuText << ": rerun tools/make-invisible-characters.py on unicode-data "
      << "of ICU's version";
  EXPECT_EQ(majorMinor(installed), majorMinor(icuText))
      << "the installed unicode-data is of Unicode " << installed << " but ICU knows Unicode " << icuText
      << ": the two Debian packages part";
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
