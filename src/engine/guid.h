#pragma once
// 128-bit identifiers (the player's id). Text form: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12
// joined by hyphens. The save file keeps a GUID as the .NET fields _a (int32), _b, _c (int16) and _d.._k (bytes);
// the text reads _a, _b, _c as numbers and then _d.._k byte by byte.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct GuidFields {
  std::int32_t a = 0;
  std::int16_t b = 0;
  std::int16_t c = 0;
  std::uint8_t d = 0, e = 0, f = 0, g = 0, h = 0, i = 0, j = 0, k = 0;
  bool operator==(const GuidFields&) const = default;
};

class Guid {
 public:
  Guid() = default;  // all zero

  // Version 4 (random), from the operating system's random source.
  static Guid NewGuid();
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either case, optionally in braces; anything else gives no value.
  static std::optional<Guid> Parse(std::string_view text);
  static Guid FromFields(const GuidFields& fields);
  // The 16 bytes in text order (the order of the hexadecimal digits).
  static Guid FromBytes(const std::array<std::uint8_t, 16>& bytes);

  std::string ToString() const;
  GuidFields Fields() const;
  const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
  bool IsEmpty() const;
  int Version() const { return bytes_[6] >> 4; }

  bool operator==(const Guid&) const = default;
  auto operator<=>(const Guid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
  std::size_t operator()(const engine::Guid& g) const noexcept;
};
