#pragma once
// Texts the tests show in the game's boxes, and how a test prints a layout fault.
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/layout_check.h"

namespace engine {

// How a test shows a fault: its path and what is wrong (found by argument lookup, so EXPECT_EQ on faults prints
// them).
inline void PrintTo(const LayoutFault& fault, std::ostream* out) { *out << fault.path << ": " << fault.fault; }

}  // namespace engine

namespace testing_support {

// s, n times over.
inline std::string Repeat(int n, std::string_view s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A name a player may type, and what it is, for a test's message.
struct SampleName {
  const char* what;
  std::string name;
};

// Names of every length and script a player may type: the widest letter at length, scripts that join, stack or
// run right to left, emoji sequences of several code points, and the controls that turn a text's direction.
inline std::vector<SampleName> SampleNames() {
  return {
      {"the widest letter, 100 times", std::string(100, 'W')},
      {"the widest letter, 255 times", std::string(255, 'W')},
      {"Chinese", "王小明"},
      {"Japanese, 100 characters", Repeat(25, "山田たろ")},
      {"letters with combining marks, 255 characters", Repeat(85, "e\u0301\u0327")},
      {"255 characters of several scripts", Repeat(21, "Ada ŁΩЖ 王やWＷ") + "Ada"},
      {"Chinese, in characters the Korean font has and lacks", "王小明张伟李娜刘洋陈静杨"},
      {"Japanese, in kana, CJK punctuation and a fullwidth letter", "「山田」さくら・ミーＷ"},
      {"Korean", "김민준"},
      {"Korean, with the name in Han", "김민준 金民俊"},
      {"Hindi", "अनुष्का शर्मा"},
      {"Bengali", "সৌমিত্র"},
      {"Tamil", "கார்த்திக்"},
      {"Thai, with sara am", "สมชาย น้ำใจ"},
      {"Amharic", "አበበ በቀለ"},
      {"Hebrew", "שלום עולם"},
      {"Arabic", "محمد علي"},
      {"Latin, Hebrew and digits", "Ann שלום 12"},
      {"flags", "🇩🇪🇯🇵🇧🇷"},
      {"a family emoji", "👨‍👩‍👧‍👦"},
      {"a thumbs up", "👍"},
      {"a right-to-left override left open", "Ann\u202Eevil Queen"},
      {"isolates round each word", "\u2066Ann\u2069 \u2067שלום\u2069"},
  };
}

// The name SampleNames describes as `what`, for a test that shows that one alone.
inline std::string SampleNameOf(std::string_view what) {
  for (SampleName& n : SampleNames())
    if (what == n.what) return std::move(n.name);
  throw std::invalid_argument("no sample name is \"" + std::string(what) + "\"");
}

}  // namespace testing_support
