/*
 * Checks that Guid makes random version 4 values, reads and writes the hyphenated text, and splits
 * into the signed fields that .NET uses. Most tests go round in a circle, from text to Guid to
 * fields or text and back, so a digit put in the wrong place shows up as a mismatch. A small
 * helper judges the text form without relying on Guid's own parser.
 */
#include "engine/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace engine {
namespace {

// Expects 32 lower-case hex digits and 4 hyphens, grouped 8-4-4-4-12.
bool IsLowerHyphenatedForm(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    // One comparison catches both a missing hyphen and a stray one.
    if (hyphen != (s[i] == '-')) return false;
    if (!hyphen && !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
  }
  return true;
}

TEST(Guid, NewIsRandomVersion4InLowerCaseText) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    Guid g = Guid::NewGuid();
    std::string text = g.ToString();
    EXPECT_TRUE(IsLowerHyphenatedForm(text)) << text;
    EXPECT_EQ(g.Version(), 4);
    // The third group starts with the version digit, and the fourth with the variant, whose top
    // bits 10 allow 8 to b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;  // RFC 4122 variant
    EXPECT_EQ(Guid::Parse(text), g);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, FieldsFollowTheDotNetLayout) {
  // As .NET reads new Guid("00112233-4455-6677-8899-aabbccddeeff").
  auto g = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  ASSERT_TRUE(g);
  GuidFields f = g->Fields();
  EXPECT_EQ(f.a, 0x00112233);
  EXPECT_EQ(f.b, 0x4455);
  EXPECT_EQ(f.c, 0x6677);
  EXPECT_EQ((GuidFields{f.a, f.b, f.c, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}), f);
  EXPECT_EQ(Guid::FromFields(f), *g);

  // Signed fields: the text's high digits become negative numbers and back.
  auto high = Guid::Parse("fedcba98-8765-f432-0000-000000000001");
  ASSERT_TRUE(high);
  GuidFields h = high->Fields();
  // Read as signed, 0xfedcba98 is -19,088,744; the bits must survive the trip back to text.
  EXPECT_EQ(h.a, static_cast<std::int32_t>(0xfedcba98u));
  EXPECT_EQ(h.b, static_cast<std::int16_t>(0x8765));
  EXPECT_EQ(h.c, static_cast<std::int16_t>(0xf432));
  EXPECT_EQ(h.k, 1);
  EXPECT_EQ(Guid::FromFields(h).ToString(), "fedcba98-8765-f432-0000-000000000001");
}

TEST(Guid, ParseAcceptsOnlyTheHyphenatedForm) {
  EXPECT_EQ(Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF")->ToString(), "00112233-4455-6677-8899-aabbccddeeff");
  // A matching pair of braces is accepted too, and dropped from the output.
  EXPECT_EQ(Guid::Parse("{00112233-4455-6677-8899-aabbccddeeff}")->ToString(),
            "00112233-4455-6677-8899-aabbccddeeff");
  // Some of these keep the right length of 36, such as the one grouped 7-5-4-4-12, so counting
  // characters is not enough.
  for (const char* bad : {"", "00112233445566778899aabbccddeeff", "00112233-4455-6677-8899-aabbccddeef",
                          "00112233-4455-6677-8899-aabbccddeeff0", "0011223-34455-6677-8899-aabbccddeeff",
                          "00112233-4455-6677-8899-aabbccddeefg", "{00112233-4455-6677-8899-aabbccddeeff",
                          "00112233-4455-6677-8899+aabbccddeeff"}) {
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
  }
}

TEST(Guid, EmptyEqualityAndHash) {
  EXPECT_TRUE(Guid().IsEmpty());
  EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
  Guid a = Guid::NewGuid(), b = Guid::NewGuid();
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_NE(a, b);
  // The repeated value must hash and compare equal to collapse into one entry.
  std::unordered_set<Guid> set{a, b, a};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace engine
