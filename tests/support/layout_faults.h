#pragma once
// The layout faults of one part of what is shown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout_check.h"
#include "support/sample_texts.h"  // prints a fault in an EXPECT_EQ's message

namespace testing_support {

// The faults the layout check finds, under the rules given, on the object at `prefix` and its subtree (and on any
// other whose path begins so: end the prefix with "/" to leave out the object itself and its namesakes).
inline std::vector<engine::LayoutFault> FaultsUnder(std::string_view prefix, const engine::LayoutRules& rules = {}) {
  std::vector<engine::LayoutFault> found;
  for (engine::LayoutFault& f : engine::CheckLayout(rules))
    if (f.path.starts_with(prefix)) found.push_back(std::move(f));
  return found;
}

}  // namespace testing_support
