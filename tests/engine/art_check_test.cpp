// The art check on small screens: a shown image with no picture is a stand-in unless its builder marked it plain.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/art_check.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Builds one small screen per case, runs the art check on it and compares the reported paths with
// the expected ones. Each screen starts from a reset world with a canvas and background, so cases
// cannot affect each other, and an empty expected list also proves that the background itself is
// not reported.
struct ArtCheckTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }

  static std::vector<std::string> StandIns(const std::function<void(GameObject*)>& build) {
    World::Reset();
    GameObject* canvas = style::MakeCanvas("Canvas");
    style::MakeBackground(canvas);
    build(canvas);
    // The tick must come after build and before CheckArt, so that the check sees the screen after
    // a frame has run on it.
    World::Get().Tick(0);
    std::vector<std::string> paths;
    // A path joins the object names from the canvas down with slashes, and the order of the faults
    // is kept because the comparison depends on it.
    for (const LayoutFault& f : CheckArt()) paths.push_back(f.path);
    return paths;
  }
};

TEST_F(ArtCheckTest, AShownImageWithoutAPictureIsAStandInUnlessMarkedPlain) {
  using Paths = std::vector<std::string>;
  const struct {
    const char* what;
    std::function<void(GameObject*)> build;
    Paths expected;
  } cases[] = {
      {"a flat gold dot where a star belongs",
       [](GameObject* c) { style::MakeImage(c, "Star0", {10, 10, 14, 14}, "", style::kWarning); }, {"Canvas/Star0"}},
      {"a coloured square in a popup's panel",
       [](GameObject* c) {
         // MakePopup returns the panel inside the popup, not its root, hence the extra "Panel"
         // step in the expected path.
         Image* panel = style::MakePopup(c, "Guide", {100, 100, 400, 300});
         style::MakeImage(panel->gameObject(), "Tile0", {10, 10, 60, 60}, "", style::kFire);
       },
       {"Canvas/Guide/Panel/Tile0"}},
      {"an image added by hand without a sprite",
       [](GameObject* c) { style::MakeNode(c, "Hand", {0, 0, 40, 40})->AddComponent<Image>(kBlack); },
       {"Canvas/Hand"}},
      {"the style's plain shapes: panel, popup veil, button, bar, badge, field, shape",
       [](GameObject* c) {
         style::MakePanel(c, "Panel", {10, 10, 100, 100});
         style::MakePopup(c, "Popup", {100, 100, 200, 200});
         style::MakeButton(c, "Go", {10, 200, 100, 44}, "Go");
         style::MakeButton(c, "Back", {10, 260, 100, 44}, "Back", style::ButtonKind::Secondary);
         // A half-full bar keeps its fill visible; at 0 the fill would be skipped as not shown,
         // and the case would prove nothing about it.
         style::MakeBar(c, "Bar", {10, 320, 100, 12}, style::kPositive)->SetValueWithoutNotify(0.5f);
         style::MakeBadge(style::MakeNode(c, "Icon", {10, 340, 40, 40}))->text = "3";
         style::MakeInputField(c, "Name", {10, 400, 200, 40}, "Name");
         style::MakeShape(c, "Divider", {10, 450, 200, 2}, style::kPanelBorder);
       },
       {}},
      {"a picture, and a shape marked plain by its builder",
       [](GameObject* c) {
         style::MakeImage(c, "Coin", {10, 10, 14, 14}, "currencies/Gold");
         // Built like Star0 in the first case, with no picture and the same colour, so MarkPlain
         // alone makes the difference.
         Image* glow = style::MakeImage(c, "Glow", {40, 10, 14, 14}, "", style::kWarning);
         MarkPlain(glow->gameObject());
       },
       {}},
      {"what does not show: hidden, faded out, clear, empty fill, cut away by a mask",
       [](GameObject* c) {
         style::MakeImage(c, "Hidden", {10, 10, 14, 14}, "")->gameObject()->SetActive(false);
         GameObject* faded = style::MakeNode(c, "Faded", {30, 10, 14, 14});
         // The alpha of 0 is set on the parent, so the check has to take account of ancestors as
         // well as the image's own colour.
         faded->AddComponent<CanvasGroup>()->alpha = 0;
         style::MakeImage(faded, "Dot", {0, 0, 14, 14}, "");
         style::MakeImage(c, "Catcher", {50, 10, 14, 14}, "", kClear);
         // A fill amount of 0 leaves nothing to draw, even though the object is active and has a
         // size.
         style::MakeImage(c, "Empty", {70, 10, 14, 14}, "")->fillAmount = 0;
         GameObject* masked = style::MakeNode(c, "Masked", {100, 10, 20, 20});
         masked->AddComponent<RectMask>();
         // The mask is 20 wide and this image starts at 40 within it, so it is cut away
         // completely.
         style::MakeImage(masked, "Outside", {40, 0, 14, 14}, "");
       },
       {}},
  };
  // EXPECT_EQ lets the remaining cases run after a mismatch, and c.what names the one that failed.
  for (const auto& c : cases) EXPECT_EQ(StandIns(c.build), c.expected) << c.what;
}

}  // namespace
