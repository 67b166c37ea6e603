#pragma once
// Two texts of many lines compared as sets of lines, for a failure that names only what differs.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The lines of `actual` that `expected` lacks ("+ ...") and those of `expected` that `actual` lacks ("- ..."); empty
// when both hold the same lines, as often each.
inline std::vector<std::string> LineDifferences(const std::vector<std::string>& actual,
                                                const std::vector<std::string>& expected) {
  const std::multiset<std::string> a(actual.begin(), actual.end()), e(expected.begin(), expected.end());
  std::vector<std::string> extra, missing, out;
  std::set_difference(a.begin(), a.end(), e.begin(), e.end(), std::back_inserter(extra));
  std::set_difference(e.begin(), e.end(), a.begin(), a.end(), std::back_inserter(missing));
  for (const auto& l : extra) out.push_back("+ " + l);
  for (const auto& l : missing) out.push_back("- " + l);
  return out;
}

}  // namespace testing_support
