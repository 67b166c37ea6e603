#pragma once
// The headless driver: screen tests and the game's --script mode operate scenes the way a player would, through
// the same pointer events a window sends, on the exact frame clock.
//
// Paths are as GameObject::FindGlobal takes them ("Canvas/Popup/Panel/Ok"). Clicking needs the object to be
// visible, interactable, carry a PointerTarget and not be covered by another target at its centre (a popup's
// veil covers the screen under it); anything else fails with a message saying why.
//
// Script steps, one a line (blank lines and lines starting with '#' are skipped):
//   click PATH              hold PATH SECONDS        type PATH TEXT       wait SECONDS
//   expect-scene NAME       expect-text PATH TEXT    dump
//   load-scene NAME         screenshot FILE          seed N               check-layout
// load-scene loads a scene directly, without the clicks that lead there. seed N seeds the game's random generator. screenshot needs a drawn canvas: it
// calls the screenshot hook the window sets, and fails in a headless run, which draws nothing.
// check-layout runs the layout check (layout_check.h) on the tree as it stands and fails with every finding; a run
// that cannot judge some of its rules (layoutRules) says which on `out` each time, and why (layoutRulesWhy).
// PATH may be double-quoted when it holds spaces; for click it is the rest of the line. TEXT is the rest of the
// line (surrounding double quotes removed). The runner stops at the first failing step:
//   "line 3: click Canvas/Start: no such object"
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/layout_check.h"
#include "engine/object.h"
#include "engine/render.h"

namespace engine {

// Success, or a failure with its reason.
struct Outcome {
  bool ok = true;
  std::string error;
  static Outcome Ok() { return {}; }
  static Outcome Fail(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

class Driver {
 public:
  Driver();
  // Frames run by Wait are at most this long (1/60 s by default).
  float frameStep = 1.0f / 60.0f;

  // Loads the scene and runs the frame that starts it (a frame of no time, so Start runs and timers stay exact).
  // An unknown name fails with the list of the registered ones.
  Outcome Load(const std::string& scene);
  // Runs pending scene loads and one zero-length frame (after code that loaded a scene outside a frame).
  void Settle();

  // Presses and releases the object at its centre: pointer down, up and click.
  Outcome Click(std::string_view path);
  // Presses, keeps it held for `seconds` of frame time (long presses fire), then releases.
  Outcome Hold(std::string_view path, float seconds);
  // Presses at the centre, moves by delta in steps over `seconds`, releases (scroll views, sliders).
  Outcome Drag(std::string_view path, Vec2 delta, float seconds = 0.2f);
  // Mouse wheel over the object's centre.
  Outcome Wheel(std::string_view path, float dy);
  // Clicks the input field, replaces its text by typing `text` one character at a time, then presses Enter.
  Outcome Type(std::string_view path, std::string_view text);
  // Advances the frame clock (timers, coroutines, tweens and animations run exactly).
  void Wait(double seconds);

  // The object, or null when there is none.
  GameObject* Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path) != nullptr; }
  bool IsVisible(std::string_view path) const;
  // Visible and its PointerTarget takes input (a Selectable's interactable and every CanvasGroup above).
  bool IsInteractable(std::string_view path) const;
  // The text the player reads there (tags stripped): the object's Text, else its InputField's text, else the
  // first Text in its active subtree (a button's label). Empty when none.
  std::string ReadText(std::string_view path) const;
  Outcome ExpectText(std::string_view path, std::string_view text) const;
  Outcome ExpectScene(std::string_view name) const;
  // The layout check on the live tree, by layoutRules: ok when it finds nothing, else every finding, one a line.
  Outcome CheckLayoutNow() const;
  // The rules check-layout judges: all by default; a run without the window's font and pictures leaves out those
  // that need them, and says why.
  LayoutRules layoutRules;
  std::string layoutRulesWhy;
  std::string Dump() const { return DumpTree(); }

  // One script step (a line as above) and a whole script; dump output goes to `out` when given.
  Outcome RunStep(std::string_view line, std::ostream* out = nullptr);
  Outcome RunScript(std::string_view script, std::ostream* out = nullptr);

  PointerInput& pointer() { return pointer_; }

  // Writes the canvas as drawn now to a PNG file; set by a backend that draws (the offscreen window).
  std::function<Outcome(const std::string& file)> screenshot;

 private:
  // The object's target and where to press it; fails when it cannot be pressed.
  Outcome Pressable(std::string_view path, PointerTarget** target, Vec2* at) const;
  PointerInput pointer_;
};

}  // namespace engine
