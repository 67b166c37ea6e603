#pragma once
// The game's one look: palette, text sizes, canvas regions and the shapes of panels and buttons, with builders
// that scene builders use so every screen matches. Everything is drawn from shapes, colours and text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/art_check.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

namespace engine::style {

// ---- canvas and regions ----
inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;
inline constexpr float kResourceBarHeight = 56;
inline constexpr float kBottomMenuHeight = 88;
inline constexpr float kMargin = 24;
inline constexpr Rect kFullScreen{0, 0, kCanvasWidth, kCanvasHeight};
inline constexpr Rect kResourceBar{0, 0, kCanvasWidth, kResourceBarHeight};
inline constexpr Rect kBottomMenu{0, kCanvasHeight - kBottomMenuHeight, kCanvasWidth, kBottomMenuHeight};
// Between the bar and the menu, 24 from the sides.
inline constexpr Rect kContentArea{kMargin, kResourceBarHeight, kCanvasWidth - 2 * kMargin,
                                   kCanvasHeight - kResourceBarHeight - kBottomMenuHeight};

// ---- palette ----
inline constexpr Color kBackground = Color::Hex(0x1B2230);
inline constexpr Color kPanel = Color::Hex(0x263042);
inline constexpr Color kPanelBorder = Color::Hex(0x3A4760);
inline constexpr Color kVeil{0, 0, 0, 0.6f};
inline constexpr Color kTextPrimary = Color::Hex(0xF2F4F8);
inline constexpr Color kTextSecondary = Color::Hex(0xA9B3C6);
inline constexpr Color kTextDisabled = Color::Hex(0x5D6780);
inline constexpr Color kPositive = Color::Hex(0x5BD17A);
inline constexpr Color kWarning = Color::Hex(0xF2C14E);
inline constexpr Color kNegative = Color::Hex(0xE5534B);
// The negative colour lightened for texts: on a panel the negative colour itself reads at 3.6:1, this at 5.3:1.
inline constexpr Color kNegativeText = Color::Hex(0xFF7B72);

inline constexpr Color kButtonPrimary = Color::Hex(0x3B6FE5);
// A picked choice among buttons (a summon banner): deeper than the primary blue, so light and gold texts read on it.
inline constexpr Color kButtonSelected = Color::Hex(0x2346A8);
inline constexpr Color kButtonDanger = Color::Hex(0xB8403A);
// A shade deeper than the negative colour, so the white count on it reads (4.6:1).
inline constexpr Color kBadge = Color::Hex(0xD0433B);
inline constexpr Color kBarTrack = Color::Hex(0x1B2230);

// Hero rarity 3 rare, 4 epic, 5 legendary (others: the rare colour).
inline constexpr Color kRarityRare = Color::Hex(0x4A90E2);
inline constexpr Color kRarityEpic = Color::Hex(0xA461D8);
inline constexpr Color kRarityLegendary = Color::Hex(0xF5A623);
Color HeroRarityColor(int rarity);
// Item rarity by its number: Normal, Rare, Epic, Legendary, Unique (out of range: Normal), in the colours their
// frames are named by: brown, green, purple, orange, red (each reads as text on a panel).
inline constexpr Color kItemNormal = Color::Hex(0xC9935F);
inline constexpr Color kItemRare = Color::Hex(0x4CBF5E);
inline constexpr Color kItemEpic = Color::Hex(0xA461D8);
inline constexpr Color kItemLegendary = Color::Hex(0xF5A623);
inline constexpr Color kItemUnique = Color::Hex(0xE5534B);
Color ItemRarityColor(int itemRarity);
// Element by its number: Fire, Water, Earth, Light, Dark, None (out of range: None).
inline constexpr Color kFire = Color::Hex(0xE5533B);
inline constexpr Color kWater = Color::Hex(0x3B8FE5);
inline constexpr Color kEarth = Color::Hex(0x6BAA3C);
inline constexpr Color kLight = Color::Hex(0xF2D45C);
inline constexpr Color kDark = Color::Hex(0x7A4FB8);
inline constexpr Color kNoElement = Color::Hex(0x8A93A6);
Color ElementColor(int element);
// The text colour that reads best on a fill (a figure or card in its element or rarity colour): white or black,
// whichever stands out more; either way at least 4.5:1 on any opaque fill.
Color ReadableTextOn(Color fill);
// Currencies (event coins use their element's colour).
inline constexpr Color kGold = Color::Hex(0xF2C14E);
inline constexpr Color kGems = Color::Hex(0x4FD1E5);
inline constexpr Color kStamina = Color::Hex(0x5BD17A);
inline constexpr Color kArenaTokens = Color::Hex(0xE58A3B);

// ---- text ----
inline constexpr int kTitleSize = 32;
inline constexpr int kHeadingSize = 24;
inline constexpr int kBodySize = 18;
// The smallest size the game's own texts are laid out at, and the floor a player's name shrinks to (KeepOnOneLine).
inline constexpr int kSmallSize = 14;
// The smallest size a shown text is drawn at: a number box's value shrinks to it at most (the most a save holds
// still fits whole), and the scene-layout check fails any text drawn smaller. A typed name is no such value: it
// stops at kSmallSize and is cut.
inline constexpr int kSmallestReadableSize = 9;

// ---- shapes ----
inline constexpr float kCornerRadius = 8;
inline constexpr float kBorderWidth = 1;
inline constexpr float kButtonHeight = 44;
inline constexpr int kButtonTextSize = 18;
inline constexpr float kHoverLighten = 0.1f;
inline constexpr float kDisabledAlpha = 0.45f;  // how dim a non-interactable widget and its subtree are drawn
inline constexpr Vec2 kHeroCardSize{112, 144};
inline constexpr Vec2 kItemTileSize{96, 96};
inline constexpr float kBadgeSize = 22;
inline constexpr float kShortAnimation = 0.25f;  // show / hide of panels and popups

enum class ButtonKind { Primary, Secondary, Danger };

// ---- builders (every one names its object, so tests and scripts find it by path) ----

// An empty object placed at r under the parent: the holder of a group of widgets.
GameObject* MakeNode(GameObject* parent, std::string name, Rect r);
// A root covering the canvas, drawn in sortingOrder (higher on top).
GameObject* MakeCanvas(std::string name, int sortingOrder = 0);
// The screen's background: full-screen deep slate.
Image* MakeBackground(GameObject* parent, std::string name = "Background");
// A panel: #263042, 1-pixel border, rounded corners.
Image* MakePanel(GameObject* parent, std::string name, Rect r);
// A text; bold for titles and numbers that matter.
Text* MakeText(GameObject* parent, std::string name, Rect r, std::string text, int size = kBodySize,
               Color color = kTextPrimary, TextAlign align = TextAlign::Left, bool bold = false);
// An image from a sprite path. Empty gives a rect of the colour, which the art check takes for a stand-in where a
// picture belongs; a shape meant to stay plain is made with MakeShape.
Image* MakeImage(GameObject* parent, std::string name, Rect r, std::string_view spritePath,
                 Color color = kWhite);
// A plain shape of the colour, meant to stay one (a divider, a glow, a dot of state): the art check passes it.
// Where a picture belongs, give MakeImage its sprite path instead.
Image* MakeShape(GameObject* parent, std::string name, Rect r, Color color);
// The star pictures: a star earned, an unleashed star's mark inside it, a rainbow star.
inline constexpr const char* kStarSprite = "icons/Star";
inline constexpr const char* kUnleashedStarSprite = "icons/UnleashedStar";
inline constexpr const char* kRainbowStarSprite = "icons/RainbowStar";
// A star mark: the star picture kept in its shape (rows of them are lit with ShowMarks).
Image* MakeStar(GameObject* parent, std::string name, Rect r, std::string_view spritePath = kStarSprite);
// The name of a button's caption child, which the layout check reads as what the button says.
inline constexpr const char* kCaptionChild = "Text";
// Keeps a text of no set length (a player's name) on one line in its box: drawn smaller down to smallestSize, then
// cut with "…" between grapheme clusters (only what is drawn; the text keeps the whole string). A name in a row
// narrower than a player's name line (an enemy's on a stage's details) may go below kSmallSize.
void KeepOnOneLine(Text* text, int smallestSize = kSmallSize);
// Fits a short text of a few words (a hero's name on a tile) in its box: wrapped at its words and drawn smaller,
// down to smallestSize, until its lines fit; one that does not fit even so (a word wider than the box) goes on one
// line, cut with "…" as KeepOnOneLine cuts. The fit is worked out for the text it holds now: call it again after
// the text changes.
void WrapOrKeepOnOneLine(Text* text, int smallestSize);
// A button with a centred label in its caption child (kCaptionChild); at least kButtonHeight high.
Button* MakeButton(GameObject* parent, std::string name, Rect r, std::string label,
                   ButtonKind kind = ButtonKind::Primary);
// A text field: a panel-coloured box with children "Text" (what is typed, its end kept in view: TextOverflow::KeepEnd)
// and "Placeholder" (shown while empty).
InputField* MakeInputField(GameObject* parent, std::string name, Rect r, std::string placeholder,
                           int characterLimit = 0);
// A popup: a full-screen veil (60 % black, takes every click, marked PopupRoot) named `name`, holding a panel
// "Panel" of rect r. Returns the panel; the veil is its parent.
Image* MakePopup(GameObject* parent, std::string name, Rect r);
// A scroll view with children "Viewport" (clipped, same size) and "Viewport/Content" that holds a vertical
// layout (or horizontal when !vertical) and grows with its rows.
ScrollView* MakeScrollView(GameObject* parent, std::string name, Rect r, bool vertical = true,
                           float spacing = 8);
// A rounded bar: track #1B2230 and a child "Fill" in the fill colour whose width follows the value.
Slider* MakeBar(GameObject* parent, std::string name, Rect r, Color fill, float maxValue = 1);
// A count badge: red circle with white text, top-right of its parent, marked to lie over others (AllowOverlap);
// hidden by SetActive(false).
Text* MakeBadge(GameObject* parent, std::string name = "Badge");

// A row of marks (stars, pips): the first `count` shown, the rest hidden; absent marks are skipped.
void ShowMarks(const std::vector<Ref<GameObject>>& marks, int count);

}  // namespace engine::style
