// The upload envelope's pieces against known answers and against the openssl command line.
#include "engine/net/crypto.h"

#include "support/openssl_cli.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::net;
using testing_support::OpensslEcb;

namespace {

// Copies the view's bytes unchanged. A std::string argument keeps its NULs, while a plain literal
// would end at the first one.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Rounds the length up to whole 16-byte blocks and fills with zeros: 5 bytes become 16, 18 become
// 32, while 16 and 0 stay as they are. This is the padding the encryption is expected to add
// itself.
std::vector<std::uint8_t> ZeroPad(std::vector<std::uint8_t> v) {
  v.resize((v.size() + 15) / 16 * 16, 0);
  return v;
}

}  // namespace

TEST(Base64, KnownAnswersAndRoundTrip) {
  // The last plain text is built with an explicit length because it holds a NUL. Its bytes FF FE
  // 00 give "//4A" and the lone 3F gives "Pw==", which also covers the '/' of the alphabet.
  struct Case {
    std::string plain, encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00?", 4), "//4APw=="}};
  for (const auto& c : cases) {
    const auto plain = Bytes(c.plain);
    EXPECT_EQ(Base64Encode(plain), c.encoded) << c.plain;
    auto back = Base64Decode(c.encoded);
    ASSERT_TRUE(back) << c.encoded;
    EXPECT_EQ(*back, plain);
  }
  // In turn: a length that is not a multiple of four, one character (6 bits, less than a byte),
  // data after the padding, a character outside the alphabet, and padding at the front.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(Utf8ToUtf16Le, EncodesEveryPlaneAndReplacesBadBytes) {
  struct Case {
    std::string utf8;
    // Low byte first, so U+00E9 is E9 00 and the replacement character U+FFFD is FD FF. For
    // U+1F600, subtracting 0x10000 leaves 0xF600, whose upper ten bits give D83D and lower ten
    // bits DE00.
    std::vector<std::uint8_t> utf16;
  } cases[] = {
      {"", {}},
      {"A", {0x41, 0x00}},
      {"\xC3\xA9", {0xE9, 0x00}},                                // é
      {"\xE2\x80\x8B", {0x0B, 0x20}},                            // zero-width space
      {"\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}},            // U+1F600 as a surrogate pair
      {"\x80", {0xFD, 0xFF}},                                    // stray continuation byte
      {"\xC0\xAF", {0xFD, 0xFF, 0xFD, 0xFF}},                    // overlong form: two bad bytes
      {"\xED\xA0\x80", {0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF}},    // an encoded surrogate
      {"\xE2\x80", {0xFD, 0xFF}},                                // cut at the end: one bad piece
      {"\xE2\x80Z", {0xFD, 0xFF, 0x5A, 0x00}},                   // cut before an ASCII letter
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16Le(c.utf8), c.utf16) << c.utf8;
}

TEST(Aes128Ecb, MatchesTheReferenceVectorAndTheCommandLine) {
  // FIPS-197 appendix C.1.
  const std::vector<std::uint8_t> key = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                         0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
  const std::vector<std::uint8_t> plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                           0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  const std::vector<std::uint8_t> cipher = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                            0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
  auto out = Aes128EcbZeroPadEncrypt(key, plain);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, cipher);  // a full block gets no padding block
  EXPECT_EQ(*Aes128EcbDecrypt(key, cipher), plain);

  const std::string textKey = "0123456789abcdef";
  const auto keyBytes = Bytes(textKey);
  // In UTF-16 these take 16, 18, 2 and 42 bytes, so they cover an exact block as well as padding
  // to 32, 16 and 48.
  for (const std::string& json : {std::string("{\"a\":12}"), std::string("{\"a\":123}"), std::string("x"),
                                 std::string("{\"playerName\":\"R\xC3\xA9na\"}")}) {
    const auto utf16 = Utf8ToUtf16Le(json);
    auto mine = Aes128EcbZeroPadEncrypt(keyBytes, utf16);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->size() % 16, 0u);
    EXPECT_EQ(Base64Encode(*mine), OpensslEcb(textKey, ZeroPad(utf16))) << json;
    auto back = Aes128EcbDecrypt(keyBytes, *mine);
    ASSERT_TRUE(back);
    // Decryption cannot tell padding from data, so the zeros stay on the result.
    EXPECT_EQ(*back, ZeroPad(utf16));
  }
  // Fixed answers for one block and for two, which hold without the command line tool.
  EXPECT_EQ(Base64Encode(*Aes128EcbZeroPadEncrypt(keyBytes, Utf8ToUtf16Le("{\"a\":12}"))), "WQEAynULlE1cr8Hm7kLAbA==");
  EXPECT_EQ(Base64Encode(*Aes128EcbZeroPadEncrypt(keyBytes, Utf8ToUtf16Le("{\"a\":123}"))),
            "/DKxW5uIbkWw2BeQizMMtmek5iOmeNTTtLFGlhaq9og=");
}

TEST(Aes128Ecb, RefusesKeysOfTheWrongLengthAndKeepsEmptyDataEmpty) {
  const auto data = Bytes("hello");
  // 32 bytes is a valid AES key length, but not for AES-128, so it is refused too.
  for (std::size_t n : {0u, 15u, 17u, 32u}) {
    std::vector<std::uint8_t> key(n, 7);
    EXPECT_FALSE(Aes128EcbZeroPadEncrypt(key, data)) << n;
  }
  std::vector<std::uint8_t> key(16, 7);
  // Empty data is a success with no bytes, which callers can tell from the empty optional of a
  // refused key.
  auto empty = Aes128EcbZeroPadEncrypt(key, {});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(Aes128EcbDecrypt(key, std::vector<std::uint8_t>(5, 1)));  // not whole blocks
}
