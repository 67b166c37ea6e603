/*
 * Turns bytes into Base64 text and back, runs AES-128 in ECB mode through OpenSSL, and turns UTF-8
 * into UTF-16 little-endian bytes. The functions share no changing state and each returns a fresh
 * buffer. Decoding and the cipher answer nullopt for input they refuse, and the cipher also when
 * OpenSSL fails. Encryption fills the last block with zeros and decryption leaves them on, so the
 * plaintext's own length is not recovered here.
 */
#include "engine/net/crypto.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/text_bytes.h"

namespace engine::net {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::vector<std::uint8_t>> RunEcb(std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> blocks, bool encrypt) {
  // OpenSSL gets the key as a bare pointer and reads 16 bytes from it, so a shorter key would be
  // read past its end.
  if (key.size() != 16 || blocks.size() % 16 != 0) return std::nullopt;
  std::vector<std::uint8_t> out(blocks.size() + 16);
  if (blocks.empty()) return std::vector<std::uint8_t>{};
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // With OpenSSL's padding left on, encryption would add a block of its own and decryption would
  // look for PKCS padding and fail on zeros.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);  // the zero padding is ours, already in place
  int len = 0;
  int total = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &len, blocks.data(), static_cast<int>(blocks.size())) != 1)
    return std::nullopt;
  total = len;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1) return std::nullopt;
  total += len;
  out.resize(static_cast<std::size_t>(total));
  return out;
}

// Low byte first: the unit 0x20AC goes out as AC 20.
void PutUnit(std::vector<std::uint8_t>& out, std::uint32_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // Three bytes make four 6-bit indexes: 4D 61 6E gives 19, 22, 5, 46, which is "TWFu".
    const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = data.size() - i;
  // One byte left fills two characters, the second's low four bits zero: 4D gives 19 and 16, so
  // "TQ==".
  if (rest == 1) {
    const std::uint32_t v = std::uint32_t{data[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding may stand only in the last two places of the last group. "TQ==" ends with pad at
      // 2, so one byte is kept below; "TQ=A" is refused.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      v[k] = DecodeChar(c);
      if (v[k] < 0) return std::nullopt;
    }
    const std::uint32_t n = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) | (std::uint32_t(v[2]) << 6) |
                            std::uint32_t(v[3]);
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Aes128EcbZeroPadEncrypt(std::span<const std::uint8_t> key,
                                                                 std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> padded(data.begin(), data.end());
  // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and empty stays empty, with no
  // block added.
  padded.resize((padded.size() + 15) / 16 * 16, 0);
  return RunEcb(key, padded, true);
}

std::optional<std::vector<std::uint8_t>> Aes128EcbDecrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> data) {
  return RunEcb(key, data, false);
}

std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    // The loop moves on only by this length, so it needs DecodeUtf8 to give at least 1, for a bad
    // piece too.
    i += c.length;
    // A bad piece becomes one U+FFFD.
    char16_t units[2];
    // A code point above U+FFFF takes two units: U+1F600 becomes D83D DE00.
    const int n = ToUtf16Units(c.valid ? c.codePoint : 0xFFFD, units);
    for (int k = 0; k < n; ++k) PutUnit(out, units[k]);
  }
  return out;
}

}  // namespace engine::net
