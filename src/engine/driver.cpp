/*
 * Plays scenes through pointer events and checks what they show, by direct calls or by script
 * lines. RunScript cuts the text into lines, RunStep parses one and calls the matching method, and
 * an Outcome carries the first failure back up. Click, Hold and Drag get their target and press
 * point from Pressable before they touch pointer_; Type goes through Click. Each ends in Settle,
 * so the next step sees the effects of this one. Wait moves the clock, in frames of frameStep.
 */
#include "engine/driver.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/layout_check.h"
#include "engine/random.h"
#include "engine/text_bytes.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {

// Climbs from g to the top of the tree, so root counts as inside its own subtree and a null g
// gives false.
bool InSubtree(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// Takes the first enabled target in component order and passes over disabled ones; null when none
// is left. g must not be null.
PointerTarget* TargetOn(const GameObject* g) {
  for (auto& c : g->components())
    if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

// The result still points into the caller's characters, so it must not outlive them. Dropping '\r'
// lets scripts with CRLF line ends work.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // One pair of quotes comes off and blanks inside it stay. The size test keeps a lone quote from
  // counting as both ends.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// The first argument (double-quoted when it holds spaces) and the rest of the line.
void SplitFirst(std::string_view s, std::string_view* first, std::string_view* rest) {
  s = Trim(s);
  if (!s.empty() && s.front() == '"') {
    const std::size_t close = s.find('"', 1);
    // Without a closing quote this falls through to the split at the first blank, and the opening
    // quote stays part of the argument.
    if (close != std::string_view::npos) {
      *first = s.substr(1, close - 1);
      *rest = Trim(s.substr(close + 1));
      return;
    }
  }
  const std::size_t sp = s.find_first_of(" \t");
  *first = s.substr(0, sp);
  *rest = sp == std::string_view::npos ? std::string_view() : Trim(s.substr(sp + 1));
}

// Leaves *out untouched on failure.
bool ParseSeconds(std::string_view s, double* out) {
  // strtod needs a terminated string, which a view into a longer line is not.
  const std::string text(Trim(s));
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The number must use up the whole text, so "2s" is refused; isfinite turns away "inf" and
  // "nan", which strtod accepts.
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) return false;
  *out = v;
  return true;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

Driver::Driver() = default;

Outcome Driver::Load(const std::string& scene) {
  World& w = World::Get();
  if (!w.HasScene(scene)) {
    std::string known;
    for (const std::string& name : w.SceneNames()) known += (known.empty() ? "" : ", ") + name;
    return Outcome::Fail("no scene named " + Quote(scene) + "; known scenes: " + (known.empty() ? "none" : known));
  }
  w.LoadScene(scene);
  Settle();
  // Compared only after Settle, which runs the pending load.
  if (w.activeSceneName() != scene) return Outcome::Fail("scene " + Quote(scene) + " did not load");
  return Outcome::Ok();
}

void Driver::Settle() {
  // The frame goes first, since what it runs can change the tree that the layouts are then
  // computed from.
  World::Get().Tick(0);
  UpdateLayouts();
}

GameObject* Driver::Find(std::string_view path) const {
  GameObject* g = GameObject::FindGlobal(path);
  // An object already marked for destruction counts as gone, though the lookup still returns it.
  return g && !g->pendingDestroy() ? g : nullptr;
}

bool Driver::IsVisible(std::string_view path) const {
  // Brings the layouts up to date before judging, so a const query still does layout work on the
  // live scene.
  UpdateLayouts();
  return engine::IsVisible(Find(path));
}

bool Driver::IsInteractable(std::string_view path) const {
  GameObject* g = Find(path);
  if (!g || !engine::IsVisible(g)) return false;
  PointerTarget* t = TargetOn(g);
  return t && t->IsInteractable();
}

// The tests go from the object to its target to what lies at the point, so the message names the
// first thing in the way. *target and *at are written only on success.
Outcome Driver::Pressable(std::string_view path, PointerTarget** target, Vec2* at) const {
  UpdateLayouts();
  GameObject* g = Find(path);
  if (!g) return Outcome::Fail("no such object");
  // Tested before visibility, so that an inactive object is reported as such and not as hidden.
  if (!g->activeInHierarchy()) return Outcome::Fail("inactive");
  if (!engine::IsVisible(g)) return Outcome::Fail("hidden");
  PointerTarget* t = TargetOn(g);
  if (!t) return Outcome::Fail("nothing to click there (no button or other pointer target)");
  if (!t->IsInteractable()) return Outcome::Fail("not interactable");
  if (!t->raycastTarget) return Outcome::Fail("does not take the pointer");
  const Rect r = VisibleRect(g);
  // With x 100 and w 40 the press lands at x 120.
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  PointerTarget* hit = PointerInput::HitTest(centre);
  if (!hit) return Outcome::Fail("does not take the pointer at its centre");
  // A target further down in the object's own subtree does not count as cover; the press still
  // goes to t, not to the one that was hit.
  if (hit != t && !InSubtree(hit->gameObject(), g)) return Outcome::Fail("covered by " + hit->gameObject()->Path());
  *target = t;
  *at = centre;
  return Outcome::Ok();
}

Outcome Driver::Click(std::string_view path) {
  PointerTarget* t = nullptr;
  Vec2 at;
  if (Outcome o = Pressable(path, &t, &at); !o) return o;
  // Down and up come at the same point with no frame between them; Hold is the variant that lets
  // time pass.
  pointer_.DownOn(t, at);
  pointer_.Up(at);
  Settle();
  return Outcome::Ok();
}

Outcome Driver::Hold(std::string_view path, float seconds) {
  PointerTarget* t = nullptr;
  Vec2 at;
  if (Outcome o = Pressable(path, &t, &at); !o) return o;
  pointer_.DownOn(t, at);
  // The frames run while the pointer is down, which is what lets a long press fire. With 0 seconds
  // none run and this acts as Click.
  Wait(seconds);
  pointer_.Up(at);
  Settle();
  return Outcome::Ok();
}

Outcome Driver::Drag(std::string_view path, Vec2 delta, float seconds) {
  PointerTarget* t = nullptr;
  Vec2 at;
  if (Outcome o = Pressable(path, &t, &at); !o) return o;
  // One move per frame: 0.2 s at 1/60 s gives 12 steps. The small subtraction keeps a rounding
  // error just above 12 from making it 13, and the lower bound of 1 keeps a drag of no time
  // moving.
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / frameStep - 1e-6)));
  pointer_.DownOn(t, at);
  // Starts at 1 because the press was already at the start point; at i == steps f is 1, so the
  // last move reaches the release point. The waits add up to seconds.
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    pointer_.Move(Vec2{at.x + delta.x * f, at.y + delta.y * f});
    Wait(static_cast<double>(seconds) / steps);
  }
  pointer_.Up(Vec2{at.x + delta.x, at.y + delta.y});
  Settle();
  return Outcome::Ok();
}

// Needs a visible object but no PointerTarget, and does not test for cover: the wheel goes to the
// point, whatever takes it there.
Outcome Driver::Wheel(std::string_view path, float dy) {
  UpdateLayouts();
  GameObject* g = Find(path);
  if (!g) return Outcome::Fail("no such object");
  if (!engine::IsVisible(g)) return Outcome::Fail(g->activeInHierarchy() ? "hidden" : "inactive");
  const Rect r = VisibleRect(g);
  pointer_.Wheel(Vec2{r.x + r.w / 2, r.y + r.h / 2}, dy);
  Settle();
  return Outcome::Ok();
}

Outcome Driver::Type(std::string_view path, std::string_view text) {
  GameObject* g = Find(path);
  if (!g) return Outcome::Fail("no such object");
  // The kind of object is checked before the click, so a wrong path fails without pressing
  // anything.
  auto* field = g->GetComponent<InputField>();
  if (!field) return Outcome::Fail("not an input field");
  if (Outcome o = Click(path); !o) return o;
  if (!field->isFocused()) return Outcome::Fail("did not take the keyboard");
  // Cleared only once focus is confirmed, so a field that did not take the keyboard keeps its text
  // here.
  World::Get().Dispatch([&] { field->SetText(""); });
  for (std::size_t i = 0; i < text.size();) {
    // Steps by whole characters, so the two bytes of an "é" arrive as one input. The loop relies
    // on a length of at least 1 to end.
    const std::size_t n = DecodeUtf8(text, i).length;
    pointer_.TextInput(text.substr(i, n));
    i += n;
  }
  pointer_.Submit();
  Settle();
  return Outcome::Ok();
}

void Driver::Wait(double seconds) {
  // Zero or less runs no frame at all.
  if (seconds > 0) World::Get().Advance(seconds, frameStep);
}

std::string Driver::ReadText(std::string_view path) const {
  GameObject* g = Find(path);
  if (!g) return {};
  if (auto* t = g->GetComponent<Text>()) return t->PlainText();
  if (auto* f = g->GetComponent<InputField>()) return f->text();
  if (auto* t = g->GetComponentInChildren<Text>()) return t->PlainText();
  return {};
}

Outcome Driver::ExpectText(std::string_view path, std::string_view text) const {
  GameObject* g = Find(path);
  // Looked up here first because ReadText gives an empty string for a missing object, which would
  // match an expected empty text.
  if (!g) return Outcome::Fail("no such object");
  const std::string found = ReadText(path);
  if (found != text) return Outcome::Fail("expected " + Quote(text) + ", found " + Quote(found));
  return Outcome::Ok();
}

Outcome Driver::CheckLayoutNow() const {
  const std::vector<LayoutFault> faults = CheckLayout(layoutRules);
  if (faults.empty()) return Outcome::Ok();
  std::string why = std::to_string(faults.size()) + (faults.size() == 1 ? " layout fault:" : " layout faults:");
  for (const LayoutFault& f : faults) why += "\n  " + f.path + ": " + f.fault;
  return Outcome::Fail(why);
}

Outcome Driver::ExpectScene(std::string_view name) const {
  const std::string& active = World::Get().activeSceneName();
  if (active != name) return Outcome::Fail("the scene is " + Quote(active));
  return Outcome::Ok();
}

Outcome Driver::RunStep(std::string_view line, std::ostream* out) {
  line = Trim(line);
  // The line is already trimmed, so an indented comment is skipped too.
  if (line.empty() || line.front() == '#') return Outcome::Ok();
  std::string_view cmd, rest;
  SplitFirst(line, &cmd, &rest);
  if (cmd == "click") {
    if (rest.empty()) return Outcome::Fail("needs a path");
    return Click(Unquote(rest));
  }
  if (cmd == "hold") {
    // Seconds are split off at the last blank, so the path may hold spaces unquoted: "Canvas/Big
    // Button 1.5" gives "Canvas/Big Button" and 1.5.
    const std::size_t sp = rest.find_last_of(" \t");
    double seconds = 0;
    if (sp == std::string_view::npos || !ParseSeconds(rest.substr(sp + 1), &seconds))
      return Outcome::Fail("needs a path and seconds");
    return Hold(Unquote(rest.substr(0, sp)), static_cast<float>(seconds));
  }
  if (cmd == "type" || cmd == "expect-text") {
    std::string_view path, text;
    // Here the path is split off at the front, so one with spaces needs quotes. A missing text is
    // empty: type then clears the field, and expect-text expects nothing there.
    SplitFirst(rest, &path, &text);
    if (path.empty()) return Outcome::Fail("needs a path");
    text = Unquote(text);
    return cmd == "type" ? Type(path, text) : ExpectText(path, text);
  }
  if (cmd == "wait") {
    double seconds = 0;
    if (!ParseSeconds(rest, &seconds)) return Outcome::Fail("needs seconds (a number, 0 or more)");
    Wait(seconds);
    return Outcome::Ok();
  }
  if (cmd == "seed") {
    // A fixed random source from here on, so that a scripted run plays the same every time.
    std::uint32_t seed = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), seed);
    // from_chars takes no sign or leading blank and reports overflow, so "-1" and "4294967296"
    // fail; the end test refuses "12x".
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size())
      return Outcome::Fail("needs a whole number, 0 or more");
    SeedRandom(seed);
    return Outcome::Ok();
  }
  if (cmd == "expect-scene") {
    if (rest.empty()) return Outcome::Fail("needs a scene name");
    return ExpectScene(Unquote(rest));
  }
  if (cmd == "load-scene") {
    if (rest.empty()) return Outcome::Fail("needs a scene name");
    return Load(std::string(Unquote(rest)));
  }
  if (cmd == "screenshot") {
    const std::string file(Unquote(rest));
    if (file.empty()) return Outcome::Fail("needs a file");
    if (!screenshot)
      return Outcome::Fail("a headless run draws nothing to take a picture of: run the script with --offscreen");
    UpdateLayouts();
    return screenshot(file);
  }
  if (cmd == "check-layout") {
    if (!rest.empty()) return Outcome::Fail("takes nothing after it");
    // Said on every check, so that a passing check is never taken for more than it judged.
    if (const std::string left = NotJudged(layoutRules); !left.empty() && out)
      *out << "check-layout: not judged in this run: " << left
           << (layoutRulesWhy.empty() ? "" : " (" + layoutRulesWhy + ")") << "\n";
    return CheckLayoutNow();
  }
  if (cmd == "dump") {
    // Without a stream the step still succeeds and prints nothing.
    if (out) *out << Dump();
    return Outcome::Ok();
  }
  return Outcome::Fail("unknown step " + Quote(cmd));
}

Outcome Driver::RunScript(std::string_view script, std::ostream* out) {
  int lineNo = 0;
  std::size_t pos = 0;
  // pos may equal the size: after a final newline, or in an empty script, one last blank line runs
  // and does nothing. Blank lines are counted, so lineNo matches the script's text.
  while (pos <= script.size()) {
    const std::size_t nl = script.find('\n', pos);
    const std::string_view line =
        script.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++lineNo;
    if (Outcome o = RunStep(line, out); !o)
      return Outcome::Fail("line " + std::to_string(lineNo) + ": " + std::string(Trim(line)) + ": " + o.error);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return Outcome::Ok();
}

}  // namespace engine
