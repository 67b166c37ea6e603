// Where a cut text's "…" is drawn on the window's line, which the bidi algorithm lays out left to right: at the cut,
// on the side of the letters it follows, whatever their direction and whatever the text leaves open.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/screenshot_support.h"
#include "engine/layout_check.h"
#include "engine/render.h"
#include "engine/style.h"
#include "engine/text_bytes.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "support/sample_texts.h"

namespace {

using namespace engine;
using testing_support::Repeat;
using testing_support::SampleNameOf;

// The letters in visual order, written under a left-to-right override so that the window draws them as they stand.
std::string AsDrawn(std::string_view letters) { return "\u202D" + std::string(letters) + "\u202C"; }

// The code points of a text in the other order: a right-to-left word as it stands on the line.
std::string Reversed(std::string_view text) {
  std::vector<std::string_view> points;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = DecodeUtf8(text, at).length;
    points.push_back(text.substr(at, n));
    at += n;
  }
  std::string out;
  for (auto it = points.rbegin(); it != points.rend(); ++it) out += *it;
  return out;
}

class CutTextDirection : public screenshots::WindowFixture<::testing::Test> {
 protected:
  void SetUp() override {
    World::Reset();
    OpenWindow();
  }
  void TearDown() override { World::Reset(); }
};

// Each text is cut in a box too narrow for it, and its line is drawn as the letters kept, written in visual order
// under a left-to-right override with the "…" placed there by hand at the cut; with the "…" at the other end of the
// run it cuts, the picture is another. Only what is drawn is cut, and the marks that place the "…" draw nothing.
TEST_F(CutTextDirection, TheEllipsisStandsAtTheCutInTheDirectionOfTheLettersItFollows) {
  const std::string latin = "Morwenna of the long hill road";
  const std::string hebrewName = SampleNameOf("Hebrew");
  const std::string hebrew = Repeat(4, hebrewName + " ");
  const std::string arabic = Repeat(4, SampleNameOf("Arabic") + " ");
  // The letters kept, in visual order under the override: the kept part `run` of the run the cut falls in, with
  // `atCut` at its cut and `atOther` at its other end.
  using ByHand =
      std::function<std::string(const std::string& run, const std::string& atCut, const std::string& atOther)>;
  const ByHand leftToRight = [](const std::string& run, const std::string& cut, const std::string& other) {
    return AsDrawn(other + run + cut);
  };
  const ByHand rightToLeft = [](const std::string& run, const std::string& cut, const std::string& other) {
    return AsDrawn(cut + Reversed(run) + other);
  };
  struct Case {
    const char* what;
    std::string typed;
    std::string before;  // kept whole ahead of the run the cut falls in
    ByHand byHand;
  } const cases[] = {
      {"Latin: at the right end", latin, "", leftToRight},
      {"Hebrew: at the left end", hebrew, "", rightToLeft},
      {"Arabic: at the left end", arabic, "", rightToLeft},
      {"Hebrew, then a Latin word cut: at the right end", hebrewName + " Morwennaofthelonghillroad", hebrewName + " ",
       [&](const std::string& run, const std::string& cut, const std::string& other) {
         return AsDrawn(Reversed(hebrewName) + " " + other + run + cut);
       }},
      {"Latin, then Hebrew cut: at the left end of the Hebrew", "Ann " + hebrew, "Ann ",
       [](const std::string& run, const std::string& cut, const std::string& other) {
         return AsDrawn("Ann " + cut + Reversed(run) + other);
       }},
      {"a right-to-left embedding, then Latin: at the right end", "\u202B" + latin, "\u202B", leftToRight},
      {"a right-to-left isolate, then Latin: at the right end", "\u2067" + latin, "\u2067", leftToRight},
      {"a right-to-left override, then Latin: at the left end of the reversed run", "\u202E" + latin, "\u202E",
       rightToLeft},
  };
  const std::string ellipsis = "\u2026";
  constexpr int kSize = 32;
  int picture = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Reset();
    GameObject* canvas = style::MakeCanvas("Canvas");
    Text* cut = style::MakeText(canvas, "Cut", Rect{100, 100, 320, 60}, c.typed, kSize);
    style::KeepOnOneLine(cut, kSize);
    World::Get().Tick(0);
    ASSERT_TRUE(cut->IsCut());
    std::string shown;
    for (const TextRun& r : cut->ShownRuns()) shown += r.text;
    const std::size_t at = shown.rfind(ellipsis);
    ASSERT_NE(at, std::string::npos) << shown;
    const std::string kept = shown.substr(0, at);
    ASSERT_TRUE(kept.starts_with(c.before) && kept.size() > c.before.size()) << "the cut falls in the run: " << kept;
    const std::string run = kept.substr(c.before.size());
    style::MakeText(canvas, "ByHand", Rect{100, 200, 900, 60}, c.byHand(run, ellipsis, ""), kSize);
    style::MakeText(canvas, "OtherEnd", Rect{100, 300, 900, 60}, c.byHand(run, "", ellipsis), kSize);
    const std::string name = "cut_text_direction_" + std::to_string(++picture) + ".png";
    SDL_Surface* shot = Shoot(name.c_str());
    ASSERT_NE(shot, nullptr);
    // Pixels whose inking differs between the row at y and the cut line's, and the cut line's ink.
    auto compare = [&](int y) {
      int differ = 0, ink = 0;
      for (int dy = 0; dy < 60; ++dy)
        for (int x = 90; x < 1000; ++x) {
          const bool inked = !screenshots::Near(shot, x, 100 + dy, style::kBackground, 12);
          ink += inked;
          differ += inked != !screenshots::Near(shot, x, y + dy, style::kBackground, 12);
        }
      return std::make_pair(differ, ink);
    };
    const auto [same, ink] = compare(200);
    EXPECT_GT(ink, 500) << "the line is drawn";
    EXPECT_LT(same, ink / 50) << "drawn with its \"…\" at the cut: " << shown;
    EXPECT_GT(compare(300).first, ink / 8) << "with the \"…\" at the run's other end it is another picture";
    SDL_FreeSurface(shot);
    EXPECT_EQ(cut->text, c.typed) << "the text keeps the whole string";
    EXPECT_EQ(CheckLayout(), std::vector<LayoutFault>{}) << "the cut line fits its box and its marks draw nothing";
  }
}

}  // namespace
