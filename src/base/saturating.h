#pragma once
// Sums that a saved number feeds. A save can hold any 32-bit value (an old version, a hand edit, a damaged
// file), and the fields stay 32-bit, so such a sum stops at the ends of the int range instead of overflowing:
// a reward added to a full purse loses only the excess, never the purse.
#include <cstdint>
#include <limits>

namespace saturating {

constexpr int Clamp(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

constexpr int Add(int a, int b) { return Clamp(std::int64_t{a} + b); }
constexpr int Sub(int a, int b) { return Clamp(std::int64_t{a} - b); }
constexpr int Abs(int a) { return Clamp(a < 0 ? -std::int64_t{a} : std::int64_t{a}); }
// A float result (a multiplier times a stat) truncated toward zero into the int range; NaN is 0.
constexpr int Truncate(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
// value += amount, saturated.
constexpr void AddTo(int& value, int amount) { value = Add(value, amount); }

}  // namespace saturating
