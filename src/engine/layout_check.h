#pragma once
// The layout check: what a player would see wrong on the screen as it stands, found from the live tree (layouts
// run first) with the current text measurer, so with the window's real font when a window is open.
//   fit       a text larger than its box as it is drawn (Text::DrawnSize: shrunk down to its minFontSize, cut with
//             "…", or only the end of a field), one that keeps its end in view only for its height; a scroll
//             view's content may run past its box in the direction it scrolls. A text whose drawn block is larger
//             than the window can draw (kLargestTextBlock) is a fault too: it shows nothing.
//   cut       a text's glyphs (its lines as the font sets them, descenders included) running past what clips or
//             frames them: the edge of a mask over it (a list's edge across the way it scrolls; along the way
//             it scrolls, a row scrolled half out of sight is no fault), or the inside of the border of the
//             framed panel it is drawn on (a card's frame), unless it is marked OverlapAllowed.
//   overlap   two visible texts drawn over each other, unless something mostly opaque is drawn between them
//             (a popup's veil, a panel) or one of them, or an object above it, is marked OverlapAllowed.
//   canvas    a visible object (something drawn, or a pointer target) reaching past the 1280x720 canvas while
//             no scroll view or mask above it clips it.
//   button    a visible button with no name or with nothing listening to it.
//   blocked   a control that takes presses drawn after (over) a shown blocker that covers it (a popup's veil, a
//             dialogue's screen), from outside that blocker's own subtree: it stays pressable through the blocker.
//             Of several blockers over a control the topmost counts, so a popup over a popup is no fault; a blocker
//             that is no popup's veil counts once it lies over another control (a background's click handler
//             behind the screen blocks nothing).
//   label     two shown, pressable buttons of one popup (or of one root of the screen, while no popup is shown)
//             whose captions read the same (trimmed, in any case): the player cannot tell which does what. A
//             button's caption is the text on the button itself or on its caption child (style::kCaptionChild,
//             what style::MakeButton makes), nothing deeper; a button with no caption (a card, a tile) is left out,
//             since where it stands tells it apart. Rows tell their buttons apart only as a labelled table does:
//             buttons that each stand in a row of their own (a child of their nearest common ancestor, in a layout
//             group, a scroll view or anywhere else) showing a text or a picture beside the button are no fault.
//   glyph     a text holding a character that none of the window's fonts draws (engine/sdl/sdl_renderer.h,
//             kFonts): it shows as a box.
//   contrast  the base colour of a text against what is drawn behind its middle (its outline, when it has one),
//             below 4.5:1. Colours the text
//             carries in its own colour tags are the game's choice and are not measured; neither are the texts
//             of a disabled widget, which are dimmed on purpose. Behind the text a picture counts as its pixel
//             there when the window can tell it (SetPictureColour), else as its image's colour.
// Only what is visible counts: a hidden popup is checked by showing it (the gallery shows each in turn).
// Fit, cut, overlap and glyph need the font the window draws with, and contrast over a picture needs its pixels: a run
// without them (headless, with the estimating measurer of render.h) can leave those rules out (LayoutRules).
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render.h"

namespace engine {

struct LayoutFault {
  std::string path;   // the object at fault (for an overlap, the one drawn later)
  std::string fault;  // what is wrong, in a player's words with the numbers that show it
  bool operator==(const LayoutFault&) const = default;
};

// Which rules a check judges.
struct LayoutRules {
  bool textSizes = true;  // fit, cut and overlap: the texts are measured with the font they are drawn in
  bool pictures = true;   // contrast of a text over a picture: its pixels can be read (SetPictureColour)
  bool operator==(const LayoutRules&) const = default;
};
// The rules left out, in a player's words ("" when every rule is judged).
std::string NotJudged(const LayoutRules& rules);

// Every fault of the visible tree that the rules judge: canvas, button, blocked, fit and mask cut faults in
// drawing order, then texts over frames, then overlaps, then contrast, then buttons of one label.
std::vector<LayoutFault> CheckLayout(const LayoutRules& rules = {});

// Set in a builder on an object meant to lie over another one's text (a count badge over an icon, as
// style::MakeBadge marks each): its texts and those of its subtree may overlap other texts and cross frames.
class OverlapAllowed : public Component {};
void AllowOverlap(GameObject* obj);

struct Sprite;
// The colour (alpha included) at a canvas point of a picture drawn in rect, kept in its aspect or stretched as the
// renderer draws it; clear outside the picture, nothing when the picture is not known. Null: pictures count as
// their image's colour.
using PictureColour =
    std::function<std::optional<Color>(const Sprite& picture, bool preserveAspect, const Rect& rect, Vec2 point)>;
void SetPictureColour(PictureColour probe);

// The contrast ratio of two opaque colours, 1 to 21 (relative luminance of sRGB).
double ContrastRatio(Color a, Color b);
inline constexpr double kMinimumContrast = 4.5;

}  // namespace engine
