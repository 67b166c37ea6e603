#pragma once
// What a headless run needs to judge a layout the way the window does: the window's font to measure texts and its
// picture reader for the colours behind them (engine/layout_check.h), taken without opening a window (SDL's
// software renderer on a surface of its own). A headless run takes them only when its script checks the layout,
// so the other headless runs never load the window libraries.
#include <memory>
#include <string>

#include "engine/layout_check.h"

namespace app {

class WindowMeasures {
 public:
  // Puts the font and the picture reader in place, each as far as it can.
  WindowMeasures();
  ~WindowMeasures();
  WindowMeasures(const WindowMeasures&) = delete;
  WindowMeasures& operator=(const WindowMeasures&) = delete;

  // The rules a check can judge with what was put in place, and why it cannot judge the others ("" when it can
  // judge them all).
  const engine::LayoutRules& rules() const { return rules_; }
  const std::string& error() const { return error_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  engine::LayoutRules rules_{false, false};
  std::string error_;
};

}  // namespace app
