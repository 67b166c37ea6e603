#pragma once
// Ranges of code points, the shape of the generated Unicode tables (invisible_characters.h, drawn_sequences.h),
// and the one lookup they share.
#include <algorithm>
#include <iterator>
#include <span>

namespace engine {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Whether c lies in one of the ranges, which are in order and apart.
inline bool InRanges(std::span<const CodePointRange> ranges, char32_t c) {
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                      [](char32_t x, const CodePointRange& r) { return x < r.first; });
  return after != ranges.begin() && c <= std::prev(after)->last;
}

}  // namespace engine
