#pragma once
// The upload envelope's pieces: AES-128 in ECB mode over zero-padded data, standard Base64, and UTF-8 to
// UTF-16LE text. Keys are secrets: nothing here logs or keeps them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

// Standard Base64 with "=" padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> data);
// Reads standard Base64 (padding required, no whitespace); anything else gives no value.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

// Encrypts data with AES-128-ECB after filling the last partial block with zero bytes (nothing is added to a
// length that is already a multiple of 16; empty data stays empty). No value when the key is not 16 bytes or
// the cipher fails.
std::optional<std::vector<std::uint8_t>> Aes128EcbZeroPadEncrypt(std::span<const std::uint8_t> key,
                                                                 std::span<const std::uint8_t> data);
// The reverse, for tests and tools: decrypts whole blocks; the zero padding stays in the result.
std::optional<std::vector<std::uint8_t>> Aes128EcbDecrypt(std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> data);

// UTF-16 little-endian bytes of a UTF-8 text, without byte-order mark. Ill-formed UTF-8 (stray continuation
// bytes, overlong forms, surrogates, cut sequences) becomes U+FFFD, one per maximal bad piece.
std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text);

}  // namespace engine::net
