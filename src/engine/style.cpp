/*
 * Turns game values into palette colours and assembles ready-styled widget trees. Apart from
 * MakeCanvas, which makes a root, the builders create a named object under the given parent, set
 * its rect relative to that parent, add components and return a pointer for further set-up. Larger
 * builders lean on smaller ones: MakePopup gets its panel from MakePanel, while buttons and input
 * fields get their texts from MakeText. Builders of flat-coloured shapes call MarkPlain so the art
 * check accepts them, whereas MakeImage leaves its object unmarked. KeepOnOneLine,
 * WrapOrKeepOnOneLine and ShowMarks instead adjust widgets that already exist, and nothing here
 * keeps state between calls.
 */
#include "engine/style.h"

#include <algorithm>

#include "engine/art_check.h"
#include "engine/layout_check.h"

namespace engine::style {

// Open at both ends: 5 and above give the legendary colour, and everything below 4, zero and
// negatives included, gives the rare one.
Color HeroRarityColor(int rarity) {
  if (rarity >= 5) return kRarityLegendary;
  if (rarity == 4) return kRarityEpic;
  return kRarityRare;
}

Color ItemRarityColor(int itemRarity) {
  switch (itemRarity) {
    case 1: return kItemRare;
    case 2: return kItemEpic;
    case 3: return kItemLegendary;
    case 4: return kItemUnique;
    default: return kItemNormal;
  }
}

Color ElementColor(int element) {
  switch (element) {
    case 0: return kFire;
    case 1: return kWater;
    case 2: return kEarth;
    case 3: return kLight;
    case 4: return kDark;
    default: return kNoElement;
  }
}

// Measures both candidates against the fill and takes the higher ratio; a tie goes to white.
Color ReadableTextOn(Color fill) {
  return ContrastRatio(kWhite, fill) >= ContrastRatio(kBlack, fill) ? kWhite : kBlack;
}

GameObject* MakeNode(GameObject* parent, std::string name, Rect r) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  return g;
}

GameObject* MakeCanvas(std::string name, int sortingOrder) {
  GameObject* root = GameObject::Create(std::move(name));
  root->rect = kFullScreen;
  root->AddComponent<Canvas>(sortingOrder);
  return root;
}

Image* MakeBackground(GameObject* parent, std::string name) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = kFullScreen;
  MarkPlain(g);
  return g->AddComponent<Image>(kBackground);
}

Image* MakePanel(GameObject* parent, std::string name, Rect r) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  MarkPlain(g);
  Image* img = g->AddComponent<Image>(kPanel);
  img->cornerRadius = kCornerRadius;
  img->borderColor = kPanelBorder;
  img->borderWidth = kBorderWidth;
  return img;
}

Text* MakeText(GameObject* parent, std::string name, Rect r, std::string text, int size, Color color,
               TextAlign align, bool bold) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  Text* t = g->AddComponent<Text>(std::move(text), size, color, align);
  t->bold = bold;
  return t;
}

// Leaves the wrap flag as it finds it, so the text must not have had wrapping turned on before.
void KeepOnOneLine(Text* text, int smallestSize) {
  text->minFontSize = smallestSize;
  text->overflow = TextOverflow::Ellipsis;
}

// Tries wrapping first, measures the result, and falls back to a single line only if that is too
// big. When the wrapped text fits, overflow keeps whatever value it had.
void WrapOrKeepOnOneLine(Text* text, int smallestSize) {
  text->wrap = true;
  text->minFontSize = smallestSize;
  // With no object there is no box to measure against, so the text stays set to wrap.
  const GameObject* g = text->gameObject();
  if (!g) return;
  const Vec2 need = text->PreferredSize(text->FittedFontSize());
  // Half a unit of slack on each axis absorbs rounding: in a box 100 wide, a need of 100.4 still
  // counts as fitting and 100.6 does not.
  if (need.x <= g->rect.w + 0.5f && need.y <= g->rect.h + 0.5f) return;
  text->wrap = false;
  text->overflow = TextOverflow::Ellipsis;
}

Image* MakeImage(GameObject* parent, std::string name, Rect r, std::string_view spritePath, Color color) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  return g->AddComponent<Image>(spritePath, color);
}

Image* MakeShape(GameObject* parent, std::string name, Rect r, Color color) {
  Image* img = MakeImage(parent, std::move(name), r, "", color);
  MarkPlain(img->gameObject());
  return img;
}

Image* MakeStar(GameObject* parent, std::string name, Rect r, std::string_view spritePath) {
  Image* img = MakeImage(parent, std::move(name), r, spritePath);
  img->preserveAspect = true;
  return img;
}

Button* MakeButton(GameObject* parent, std::string name, Rect r, std::string label, ButtonKind kind) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  // Raised before the rect is stored, because the caption below reuses r.h: a requested height of
  // 30 becomes 44 for both the button and its label, which keeps the label centred.
  r.h = std::max(r.h, kButtonHeight);
  g->rect = r;
  MarkPlain(g);
  Image* img = g->AddComponent<Image>(kind == ButtonKind::Danger ? kButtonDanger : kButtonPrimary);
  img->cornerRadius = kCornerRadius;
  // Secondary first gets the primary fill above; here that blue moves to the border and the fill
  // becomes kClear.
  if (kind == ButtonKind::Secondary) {
    img->color = kClear;
    img->borderColor = kButtonPrimary;
    img->borderWidth = 2;
  }
  Button* b = g->AddComponent<Button>();
  MakeText(g, kCaptionChild, Rect{0, 0, r.w, r.h}, std::move(label), kButtonTextSize, kWhite, TextAlign::Center);
  return b;
}

InputField* MakeInputField(GameObject* parent, std::string name, Rect r, std::string placeholder,
                           int characterLimit) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  MarkPlain(g);
  Image* box = g->AddComponent<Image>(kBackground);
  box->cornerRadius = kCornerRadius / 2;
  box->borderColor = kPanelBorder;
  box->borderWidth = kBorderWidth;
  InputField* field = g->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  // Twelve units of padding on each side: a field 200 wide gives a text box from 12 to 188, 176
  // wide. The typed text and the hint share it, so they line up.
  const Rect inner{12, 0, r.w - 24, r.h};
  field->textComponent = MakeText(g, "Text", inner, "", kBodySize, kTextPrimary, TextAlign::Left);
  field->textComponent->richText = false;  // what the player typed is shown as typed
  // Clipped to the field, with the end being typed in view, as text fields do.
  field->textComponent->overflow = TextOverflow::KeepEnd;
  // The hint must still read against the box: secondary, not the disabled grey.
  field->placeholder = MakeText(g, "Placeholder", inner, std::move(placeholder), kBodySize, kTextSecondary);
  return field;
}

Image* MakePopup(GameObject* parent, std::string name, Rect r) {
  GameObject* veil = GameObject::Create(std::move(name), parent);
  veil->rect = kFullScreen;
  if (parent) {
    // Full screen whatever the parent's place.
    const Rect pr = parent->WorldRect();
    // Cancels the parent's world position once, at creation: a parent at (100, 50) puts the veil
    // at (-100, -50), which is the canvas origin. Moving the parent later moves the veil with it.
    veil->rect.x = -pr.x;
    veil->rect.y = -pr.y;
  }
  veil->AddComponent<Image>(kVeil);
  MarkPlain(veil);
  veil->AddComponent<Blocker>();
  veil->AddComponent<PopupRoot>();
  // r is given relative to the parent, but the panel hangs under the veil, so the veil's offset is
  // taken out again. With the veil at (-100, -50), an r at (400, 200) becomes (500, 250) inside it
  // and lands where the caller asked.
  return MakePanel(veil, "Panel", Rect{r.x - veil->rect.x, r.y - veil->rect.y, r.w, r.h});
}

ScrollView* MakeScrollView(GameObject* parent, std::string name, Rect r, bool vertical, float spacing) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  ScrollView* sv = g->AddComponent<ScrollView>();
  sv->vertical = vertical;
  sv->horizontal = !vertical;
  GameObject* vp = GameObject::Create("Viewport", g);
  vp->rect = Rect{0, 0, r.w, r.h};
  vp->AddComponent<RectMask>();
  GameObject* content = GameObject::Create("Content", vp);
  auto* fit = content->AddComponent<ContentSizeFitter>();
  if (vertical) {
    // The scrolling axis starts at zero and is left to the fitter, while the other axis takes the
    // viewport's size.
    content->rect = Rect{0, 0, r.w, 0};
    auto* lay = content->AddComponent<VerticalLayoutGroup>();
    lay->spacing = spacing;
    lay->controlChildWidth = false;
    fit->fitHeight = true;
  } else {
    content->rect = Rect{0, 0, 0, r.h};
    auto* lay = content->AddComponent<HorizontalLayoutGroup>();
    lay->spacing = spacing;
    fit->fitHeight = false;
    fit->fitWidth = true;
  }
  sv->viewport = vp;
  sv->content = content;
  return sv;
}

Slider* MakeBar(GameObject* parent, std::string name, Rect r, Color fill, float maxValue) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  g->rect = r;
  MarkPlain(g);
  Image* track = g->AddComponent<Image>(kBarTrack);
  // Half the height as radius makes the ends semicircles: a bar 20 high gets 10. The fill uses the
  // same radius to match its track.
  track->cornerRadius = r.h / 2;
  Slider* s = g->AddComponent<Slider>();
  s->raycastTarget = false;  // a bar shows a value; the pointer passes through it
  GameObject* f = GameObject::Create("Fill", g);
  f->rect = Rect{0, 0, r.w, r.h};
  MarkPlain(f);
  Image* fi = f->AddComponent<Image>(fill);
  fi->cornerRadius = r.h / 2;
  s->fillRect = f;
  s->SetMaxValue(maxValue);
  s->SetValueWithoutNotify(0);
  return s;
}

Text* MakeBadge(GameObject* parent, std::string name) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  // The parent's width is read once, here, so its rect must be set before the badge is made.
  const float pw = parent ? parent->rect.w : kBadgeSize;
  // A quarter of the badge sticks out past the top and right edges: on a parent 112 wide, x is
  // 95.5 and y is -5.5, so the right edge lies at 117.5.
  g->rect = Rect{pw - kBadgeSize * 0.75f, -kBadgeSize * 0.25f, kBadgeSize, kBadgeSize};
  MarkPlain(g);
  Image* img = g->AddComponent<Image>(kBadge);
  img->cornerRadius = kBadgeSize / 2;
  Text* t = g->AddComponent<Text>("", kSmallSize, kWhite, TextAlign::Center);
  t->bold = true;
  // It sits on its parent's corner, over the parent's frame and maybe its label.
  AllowOverlap(g);
  return t;
}

// An absent mark still uses up its index: with the second of three missing and a count of 2, only
// the first is shown. The index is cast to int so that a negative count hides everything instead
// of turning into a huge unsigned number; a count past the end shows all.
void ShowMarks(const std::vector<Ref<GameObject>>& marks, int count) {
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i]) marks[i]->SetActive(static_cast<int>(i) < count);
}

}  // namespace engine::style
