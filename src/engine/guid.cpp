/*
 * Creates, parses and prints 128-bit ids, kept as 16 bytes in the order of their text. Parse and
 * ToString convert to and from text, FromFields and Fields to and from integers stored highest
 * byte first, and each pair undoes the other. Comparison and hash work on the same bytes.
 */
#include "engine/guid.h"

#include <sys/random.h>

#include <openssl/rand.h>

#include <random>

namespace engine {
namespace {

// Fills the buffer from the operating system's random source; OpenSSL first, getrandom as the fallback.
void OsRandom(std::uint8_t* out, std::size_t n) {
  // RAND_bytes gives 1 only on success; after any other result the whole buffer is filled again.
  if (RAND_bytes(out, static_cast<int>(n)) == 1) return;
  std::size_t got = 0;
  while (got < n) {
    // May deliver fewer bytes than asked, so each round continues where the last one stopped.
    ssize_t r = getrandom(out + got, n - got, 0);
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  if (got == n) return;
  std::random_device dev;  // last resort; on Linux this reads the same kernel source
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(dev());
}

// Takes both cases; -1 marks a character that is no hexadecimal digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Guid Guid::NewGuid() {
  Guid g;
  OsRandom(g.bytes_.data(), g.bytes_.size());
  // The low four bits stay random: 0xA7 becomes 0x47.
  g.bytes_[6] = static_cast<std::uint8_t>((g.bytes_[6] & 0x0F) | 0x40);  // version 4
  // The low six bits stay random: 0xFF becomes 0xBF.
  g.bytes_[8] = static_cast<std::uint8_t>((g.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Braces come off only as a pair around 36 characters; a single one fails the length test below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  Guid g;
  std::size_t byte = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int hi = HexValue(text[i]);
    // Cannot run past the end: each group has an even number of digits, so pairs never straddle a
    // hyphen and the last starts at 34. That also makes exactly 16 bytes.
    int lo = HexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    g.bytes_[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return g;
}

Guid Guid::FromFields(const GuidFields& f) {
  Guid g;
  // Unsigned copies make the shifts plain moves of bits: 0x12345678 is stored as 12 34 56 78.
  auto a = static_cast<std::uint32_t>(f.a);
  auto b = static_cast<std::uint16_t>(f.b);
  auto c = static_cast<std::uint16_t>(f.c);
  g.bytes_ = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
              static_cast<std::uint8_t>(a >> 8),  static_cast<std::uint8_t>(a),
              static_cast<std::uint8_t>(b >> 8),  static_cast<std::uint8_t>(b),
              static_cast<std::uint8_t>(c >> 8),  static_cast<std::uint8_t>(c),
              f.d, f.e, f.f, f.g, f.h, f.i, f.j, f.k};
  return g;
}

Guid Guid::FromBytes(const std::array<std::uint8_t, 16>& bytes) {
  Guid g;
  g.bytes_ = bytes;
  return g;
}

std::string Guid::ToString() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    // These count bytes, not characters: hyphens before bytes 4, 6, 8 and 10 land at text
    // positions 8, 13, 18 and 23.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(digits[bytes_[i] >> 4]);
    out.push_back(digits[bytes_[i] & 0x0F]);
  }
  return out;
}

GuidFields Guid::Fields() const {
  const auto& x = bytes_;
  GuidFields f;
  // Widened before the shift, since a byte would otherwise become a signed int and a high top byte
  // would reach its sign bit.
  f.a = static_cast<std::int32_t>((std::uint32_t{x[0]} << 24) | (std::uint32_t{x[1]} << 16) |
                                  (std::uint32_t{x[2]} << 8) | std::uint32_t{x[3]});
  // The upper half of the range comes out negative: FF FE gives -2, which FromFields turns back
  // into the same bytes.
  f.b = static_cast<std::int16_t>((x[4] << 8) | x[5]);
  f.c = static_cast<std::int16_t>((x[6] << 8) | x[7]);
  f.d = x[8];
  f.e = x[9];
  f.f = x[10];
  f.g = x[11];
  f.h = x[12];
  f.i = x[13];
  f.j = x[14];
  f.k = x[15];
  return f;
}

bool Guid::IsEmpty() const {
  for (auto b : bytes_)
    if (b != 0) return false;
  return true;
}

}  // namespace engine

std::size_t std::hash<engine::Guid>::operator()(const engine::Guid& g) const noexcept {
  std::size_t h = 1469598103934665603ULL;
  // Each byte is mixed in before the multiplication, so the order of bytes counts; overflow wraps,
  // as unsigned arithmetic does.
  for (auto b : g.Bytes()) h = (h ^ b) * 1099511628211ULL;
  return h;
}
