/*
 * Builds the summon screen as a tree of objects and connects it to the SummonManagerScript
 * component. BuildSummonScene creates the manager first, then passes it to one builder per area;
 * the builders make the widgets, store references to them in the manager's fields and bind the
 * buttons to its methods, so clicks flow from here into the manager. Cards, limited banner buttons
 * and detail rows are handed over as functions that make one object under a given parent when
 * needed. The popups get a canvas of their own, drawn above the screen's.
 */
#include "economy/summon/summon_scene.h"

#include <cmath>
#include <string>

#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "economy/summon/hero_miniature_prefab_script.h"
#include "economy/summon/limited_banner_button_script.h"
#include "economy/summon/summon_card_script.h"
#include "economy/summon/summon_hero_card.h"
#include "economy/summon/summon_manager_script.h"
#include "engine/animator.h"
#include "engine/back.h"
#include "engine/style.h"
#include "heroes/pieces/hero_info/hero_info_builder.h"

namespace summon_scene {

using namespace engine;
namespace st = engine::style;

namespace {

constexpr float kPi = 3.14159265f;
constexpr Vec2 kCard = st::kHeroCardSize;
constexpr Vec2 kCardSpacing{24, 24};
constexpr int kCardColumns = 5;
// The reveal grids: the face-down cards lie exactly over the face-up ones.
constexpr Rect kRevealPanel{80, 72, 1120, 520};
// The screen's popups are drawn above the bottom menu and below the shared popups.
constexpr int kPopupsSortingOrder = kBottomMenuSortingOrder + 5;
// Measured inside the panel: five cards and four gaps of 24 wide, centred by halving what the
// panel leaves over, and two cards and one gap high, which holds the ten heroes of a full summon.
constexpr Rect kRevealGridRect{(kRevealPanel.w - (kCardColumns * kCard.x + (kCardColumns - 1) * kCardSpacing.x)) / 2,
                               64, kCardColumns * kCard.x + (kCardColumns - 1) * kCardSpacing.x,
                               2 * kCard.y + kCardSpacing.y};
constexpr float kTop = st::kResourceBarHeight + 12;
constexpr float kRightX = st::kCanvasWidth - st::kMargin - 248;
constexpr Rect kArt{288, kTop, 704, 440};
constexpr Color kBannerButton = st::kPanel;
constexpr Color kBannerButtonSelected = st::kButtonSelected;
// The details list sits in a frame of its own and shows whole rows, so a long pool reads as a list that scrolls
// rather than one that runs off the popup.
constexpr float kDetailRowH = 30, kDetailRowGap = 2, kDetailPad = 8;
constexpr int kDetailRowsInView = 15;
// The height counts a gap for each row, takes the last one off and adds the padding above and
// below: 15 * 32 - 2 + 16 = 494. A new row height or number of rows in view resizes the frame with
// it.
constexpr Rect kDetailsListBox{344, 72, 432,
                                 kDetailRowsInView * (kDetailRowH + kDetailRowGap) - kDetailRowGap + 2 * kDetailPad};
constexpr float kDetailRowW = kDetailsListBox.w - 2 * kDetailPad;
constexpr float kGlowSeconds = 1.2f;
constexpr float kTurnSeconds = 0.3f;

// Used for both the face-up and the face-down grid; the backs cover their cards only while the two
// grids share these settings. UpperCenter puts a single summoned card in the middle of the top
// row.
GridLayoutGroup* CardGrid(GameObject* g) {
  auto* grid = g->AddComponent<GridLayoutGroup>();
  grid->cellSize = kCard;
  grid->spacing = kCardSpacing;
  grid->columns = kCardColumns;
  grid->childAlignment = ChildAlignment::UpperCenter;
  return grid;
}

GameObject* MakeFrontCard(GameObject* parent) {
  GameObject* card = summon_hero_card::Make(parent, "Card");
  auto* script = card->AddComponent<SummonCardScript>();
  script->frontGO = card;
  Bind(card->AddComponent<Button>(), script, [](SummonCardScript& c) { c.TurnCard(); });
  return card;
}

// Makes one face-down card. The children are created from back to front: glow, ring and sparks
// first, then the face over them, so the effects stay behind the question mark.
GameObject* MakeBackCard(GameObject* parent) {
  GameObject* back = GameObject::Create("Back", parent);
  back->rect = Rect{0, 0, kCard.x, kCard.y};
  auto* script = back->AddComponent<SummonCardBackScript>();
  script->cardGlowEpicMaterial = st::kRarityEpic;
  script->cardGlowLegendaryMaterial = st::kRarityLegendary;
  script->cardGlowRateUpLegendaryMaterial = st::kNegative;
  script->cardGlowDarkLightMaterial = st::kDark;
  script->cardNoGlowMaterial = st::kRarityRare;
  // Gives the whole back one alpha, so the Reveal state can fade face, mark and effects together
  // and switch off their clicks in one place.
  auto* group = back->AddComponent<CanvasGroup>();

  Image* glow = st::MakeImage(back, "Glow", Rect{-10, -10, kCard.x + 20, kCard.y + 20}, "", kClear);
  glow->cornerRadius = st::kCornerRadius * 2;
  GameObject* ring = GameObject::Create("Ring", back);
  ring->rect = Rect{-16, -16, kCard.x + 32, kCard.y + 32};
  Image* ringImage = ring->AddComponent<Image>(kClear);
  ringImage->borderColor = st::kRarityLegendary;
  ringImage->borderWidth = 3;
  ringImage->cornerRadius = st::kCornerRadius * 3;
  ring->AddComponent<ParticleEffect>()->loop = true;
  GameObject* sparks = GameObject::Create("Particles", back);
  sparks->rect = Rect{0, 0, kCard.x, kCard.y};
  for (int i = 0; i < 6; ++i) {
    // Six sparks stand 60 degrees apart on an ellipse with radii 70 and 86 around the card's
    // middle. Subtracting 4 centres each 8 by 8 dot on its point, and a corner radius of 4 makes
    // it round.
    const float a = static_cast<float>(i) * kPi / 3;
    st::MakeImage(sparks, "Spark" + std::to_string(i),
                  Rect{kCard.x / 2 + std::cos(a) * 70 - 4, kCard.y / 2 + std::sin(a) * 86 - 4, 8, 8}, "",
                  st::kLight)
        ->cornerRadius = 4;
  }
  sparks->AddComponent<ParticleEffect>()->loop = true;
  Image* face = st::MakeImage(back, "Face", Rect{0, 0, kCard.x, kCard.y}, "", st::kRarityRare);
  face->cornerRadius = st::kCornerRadius;
  face->borderColor = st::kPanelBorder;
  face->borderWidth = st::kBorderWidth;
  // The mark stands on a dark plate: the face takes the rarity's colour, which light text does not read on.
  constexpr float kPlate = 56;
  Image* plate = st::MakeImage(face->gameObject(), "MarkPlate",
                               Rect{(kCard.x - kPlate) / 2, (kCard.y - kPlate) / 2, kPlate, kPlate}, "", st::kBackground);
  plate->cornerRadius = kPlate / 2;
  st::MakeText(plate->gameObject(), "Mark", Rect{0, 0, kPlate, kPlate}, "?", st::kTitleSize, st::kTextPrimary,
               TextAlign::Center, true);

  script->backImage = face;
  script->particles = sparks;
  script->ringParticles = ring;
  // Both effects start hidden; the particles and ringParticles flags of CardGlowLook say which of
  // them a card needs.
  ring->SetActive(false);
  sparks->SetActive(false);

  auto* anim = back->AddComponent<Animator>();
  script->animator = anim;
  // t runs from 0 to 1 over the state, so the sine makes one full wave and the loop joins without
  // a jump. At t = 0.25 the wave is 1, giving the glow an alpha of 0.6 and, with grow 8, a rim of
  // 18; at 0.75 it is 0, giving 0.25 and 10. The captured pointers are parts of this same card, so
  // the states must not be used beyond its life.
  auto pulse = [glow, face, group](float t, float grow) {
    // Undoes what Reveal leaves behind, so a back that glows again is opaque and takes clicks.
    group->alpha = 1;
    group->blocksRaycasts = true;
    const float wave = 0.5f + 0.5f * std::sin(2 * kPi * t);
    glow->color = face->color.WithAlpha(0.25f + 0.35f * wave);
    const float inflate = 10 + grow * wave;
    glow->gameObject()->rect = Rect{-inflate, -inflate, kCard.x + 2 * inflate, kCard.y + 2 * inflate};
  };
  // The state names are the strings GetCardGlow returns as animation, so the two have to change
  // together.
  anim->AddState("Glow", kGlowSeconds, true, [pulse](float t) { pulse(t, 2); });
  anim->AddState("GlowLarge", kGlowSeconds, true, [pulse](float t) { pulse(t, 8); });
  // Turning fades the back away; once gone it lets clicks through to the face-up card beneath.
  anim->AddState("Reveal", kTurnSeconds, false, [group, glow](float t) {
    group->alpha = 1 - t;
    group->blocksRaycasts = t < 1;
    glow->color = kClear;
  });
  Bind(back->AddComponent<Button>(), script, [](SummonCardBackScript& c) { c.RevealButtonClicked(); });
  return back;
}

// Makes an unfilled button: picture, name and end date are blank and reachable through the script,
// and the Button is left unbound for whoever creates the object from the prefab. Both components
// have to sit on the root.
GameObject* MakeLimitedBannerButton(GameObject* parent) {
  GameObject* g = GameObject::Create("LimitedBanner", parent);
  g->rect = Rect{0, 0, 224, 72};
  Image* bg = g->AddComponent<Image>(kBannerButton);
  engine::MarkPlain(g);
  bg->cornerRadius = st::kCornerRadius;
  bg->borderColor = st::kPanelBorder;
  bg->borderWidth = st::kBorderWidth;
  g->AddComponent<Button>();
  auto* script = g->AddComponent<LimitedBannerButtonScript>();
  script->image = st::MakeImage(g, "Art", Rect{8, 8, 56, 56}, "");
  script->nameText = st::MakeText(g, "Name", Rect{72, 8, 148, 28}, "", st::kSmallSize, st::kTextPrimary,
                                  TextAlign::Left, true);
  script->nameText->minFontSize = 10;  // a long hero name ("Nameless Berserker") shrinks to fit the button
  script->endDate = st::MakeText(g, "EndDate", Rect{72, 40, 148, 24}, "", st::kSmallSize, st::kWarning);
  return g;
}

GameObject* MakeDetailRow(GameObject* parent) {
  GameObject* row = GameObject::Create("Row", parent);
  row->rect = Rect{0, 0, kDetailRowW, kDetailRowH};
  // The two columns share the row by their longest texts: "Nameless Berserker" and "Rate-up DL Legendary".
  constexpr float kNameW = 188, kRarityX = 8 + kNameW + 8;
  // The object names are how the row's two texts are told apart, so they have to stay "Name" and
  // "Rarity". The rarity column starts at 8 + 188 + 8 = 204 and is 416 - 204 - 4 = 208 wide.
  st::MakeText(row, "Name", Rect{8, 0, kNameW, kDetailRowH}, "", st::kBodySize);
  st::MakeText(row, "Rarity", Rect{kRarityX, 0, kDetailRowW - kRarityX - 4, kDetailRowH}, "", st::kBodySize,
               st::kTextSecondary);
  return row;
}

Button* BannerButton(GameObject* parent, std::string name, float y, std::string label) {
  Button* b = st::MakeButton(parent, std::move(name), Rect{12, y, 224, 56}, std::move(label));
  Image* img = b->gameObject()->GetComponent<Image>();
  // Replaces the tint MakeButton gave with the one the manager holds for an unselected banner, so
  // both kinds of banner button match.
  img->color = kBannerButton;
  img->borderColor = st::kPanelBorder;
  img->borderWidth = st::kBorderWidth;
  return b;
}

// Big portraits of a permanent banner's legendaries.
GameObject* BannerArt(GameObject* parent, std::string name, std::string title,
                      std::initializer_list<const char*> heroes) {
  GameObject* art = GameObject::Create(std::move(name), parent);
  art->rect = Rect{0, 0, kArt.w, kArt.h};
  st::MakeText(art, "Title", Rect{24, 16, 656, 40}, std::move(title), st::kTitleSize, st::kTextPrimary,
               TextAlign::Left, true);
  float x = 24;
  // The hero's name serves as the object name, as the sprite's name under heroesUI and as the
  // caption, so it has to match the picture's name exactly.
  for (const char* hero : heroes) {
    Image* img = st::MakeImage(art, hero, Rect{x, 68, 200, 264}, std::string("heroesUI/") + hero);
    img->preserveAspect = true;  // the portrait as every screen shows it, not stretched to the banner
    img->cornerRadius = st::kCornerRadius;
    st::MakeText(art, std::string(hero) + "Name", Rect{x, 338, 200, 28}, hero, st::kBodySize, st::kTextPrimary,
                 TextAlign::Center, true);
    // A portrait of 200 and a gap of 24: three heroes start at 24, 248 and 472 and end at 672,
    // inside the panel's 704. A fourth would not fit.
    x += 224;
  }
  return art;
}

// The currency's own picture, as the resource bar and the shops show it.
GameObject* CostIcon(GameObject* parent, std::string name, const char* sprite) {
  // The three currency icons of a summon button share this one spot, so showing two at once would
  // draw them on top of each other.
  return st::MakeImage(parent, std::move(name), Rect{148, 42, 24, 24}, sprite)->gameObject();
}

void BuildHeader(GameObject* canvas, SummonManagerScript* m) {
  Button* back = st::MakeButton(canvas, "Back", Rect{st::kMargin, 6, 100, 44}, "Back", st::ButtonKind::Secondary);
  Bind(back, m, [](SummonManagerScript& s) { s.BackButtonClicked(); });
  st::MakeText(canvas, "Title", Rect{136, 6, 120, 44}, "Summon", st::kHeadingSize, st::kTextPrimary, TextAlign::Left,
               true);
}

// The permanent banners' buttons and the list the limited banners' buttons are made in.
void BuildBannerList(GameObject* canvas, SummonManagerScript* m) {
  GameObject* banners = st::MakePanel(canvas, "Banners", Rect{st::kMargin, kTop, 248, 552})->gameObject();
  m->classicBannerButton = BannerButton(banners, "Classic", 12, "Classic");
  Bind(m->classicBannerButton.get(), m, [](SummonManagerScript& s) { s.SelectClassicBannerClicked(); });
  m->classicDLBannerButton = BannerButton(banners, "DarkLight", 76, "Dark Light");
  Bind(m->classicDLBannerButton.get(), m, [](SummonManagerScript& s) { s.SelectClassicDLBannerClicked(); });
  // The buttons above are 56 high with gaps of 8, so the list starts at 76 + 56 + 8 = 140; its
  // height of 400 then leaves 12 at the bottom of the 552 panel.
  ScrollView* limited = st::MakeScrollView(banners, "Limited", Rect{12, 140, 232, 400});
  m->summonGrid = limited->content.get();
  // This is a function, not an object: no limited banner button exists until the manager makes one
  // for an offer.
  m->limitedBannerPrefab = MakeLimitedBannerButton;
}

// The selected banner's art: the permanent banners' portraits, or a limited banner's hero with the miniatures of
// the others, and the button that switches between them.
void BuildBannerArt(GameObject* canvas, SummonManagerScript* m) {
  GameObject* art = st::MakePanel(canvas, "Art", kArt)->gameObject();
  // The two portrait panels cover the same area as the limited banner's art, so those that do not
  // belong to the selected banner have to be hidden.
  m->CharacterImagesPanel = BannerArt(art, "ClassicArt", "Classic Summon", {"Varnok", "Ysolde", "Wendel"});
  m->CharacterDarkLightImagesPanel =
      BannerArt(art, "DarkLightArt", "Dark Light Summon", {"Vellamy", "Mirkveil", "Saber of Light"});
  Image* otherBG = st::MakePanel(art, "OtherBG", Rect{264, 8, 424, kArt.h - 16});
  otherBG->color = st::kBackground;
  m->otherCharactersBGImage = otherBG->gameObject();
  Image* gacha = st::MakeImage(art, "Gacha", Rect{16, 16, 232, 300}, "");
  gacha->cornerRadius = st::kCornerRadius;
  m->mainGachaCharacter = gacha;
  m->RateUpCharacters.emplace_back(MakeHeroMiniature(art, "RateUpHero", Rect{16, 328, 232, 96}));
  GameObject* minis = GameObject::Create("Miniatures", art);
  minis->rect = Rect{272, 16, 408, 408};
  // Four cells of 96 and three gaps of 8 make 408, the exact width of the panel, and four rows
  // fill its height the same way.
  auto* miniGrid = minis->AddComponent<GridLayoutGroup>();
  miniGrid->cellSize = Vec2{96, 96};
  miniGrid->spacing = Vec2{8, 8};
  miniGrid->columns = 4;
  // The slots are made up front and kept in the manager's list in grid order. Their zero positions
  // do not matter, since the grid places them.
  for (int i = 0; i < kMiniatureSlots; ++i)
    m->SummonCharacters.emplace_back(MakeHeroMiniature(minis, "Slot" + std::to_string(i), Rect{0, 0, 96, 96}));
  m->CharacterMiniaturesPanel = minis;
  Button* sw = st::MakeButton(art, "Switch", Rect{16, kArt.h - 16 - 44, 140, 44}, "Heroes",
                              st::ButtonKind::Secondary);
  Bind(sw, m, [](SummonManagerScript& s) { s.SwitchView(); });
  m->switchButton = sw->gameObject();
}

// The right column: the pity gauge, the gems spent, and the details and shop buttons.
void BuildPityColumn(GameObject* canvas, SummonManagerScript* m) {
  GameObject* pity = st::MakePanel(canvas, "Pity", Rect{kRightX, kTop, 248, 140})->gameObject();
  m->summonPityGauge = pity;
  m->summonPityMainText = st::MakeText(pity, "Main", Rect{12, 12, 224, 48}, "", st::kBodySize, st::kTextPrimary);
  m->summonPityMainText->wrap = true;
  m->summonPitySlider = st::MakeBar(pity, "Bar", Rect{12, 68, 224, 20}, st::kRarityLegendary, 30);
  m->summonPitySlider->interactable = false;
  m->summonPityCounterText =
      st::MakeText(pity, "Counter", Rect{12, 96, 224, 32}, "", st::kHeadingSize, st::kTextPrimary, TextAlign::Center,
                   true);
  // The column is stacked by hand with gaps of 12: the gauge is 140 high, so this panel starts at
  // 152, Details at 152 + 88 + 12 = 252 and Shop at 252 + 44 + 12 = 308. A changed height means
  // new offsets for what follows.
  GameObject* giveback = st::MakePanel(canvas, "Giveback", Rect{kRightX, kTop + 152, 248, 88})->gameObject();
  st::MakeText(giveback, "Label", Rect{12, 8, 224, 28}, "Gems spent", st::kBodySize, st::kTextSecondary);
  m->gemGivebackPanel = giveback;
  m->gemGivebackGemsSpentText = st::MakeText(giveback, "Spent", Rect{12, 40, 224, 36}, "", st::kHeadingSize,
                                             st::kGems, TextAlign::Left, true);
  Bind(st::MakeButton(canvas, "Details", Rect{kRightX, kTop + 252, 248, 44}, "Details", st::ButtonKind::Secondary),
          m, [](SummonManagerScript& s) { s.SummonDetailsClicked(); });
  Bind(st::MakeButton(canvas, "Shop", Rect{kRightX, kTop + 308, 248, 44}, "Shop"), m,
          [](SummonManagerScript& s) { s.GoToShop(); });
}

// The summon x1 and x10 buttons, each with its cost and the icons of what it is paid in.
void BuildSummonButtons(GameObject* canvas, SummonManagerScript* m) {
  // Builds one button and, depending on ten, stores its cost and icons in the manager's fields for
  // the single or the tenfold summon, so both can be refreshed later for the selected banner.
  auto summonButton = [&](const char* name, float x, const char* label, bool ten) {
    Button* b = st::MakeButton(canvas, name, Rect{x, kArt.y + kArt.h + 12, 220, 76}, label);
    // Relies on MakeButton naming its label "Text"; the label moves to the upper part to leave
    // room for the cost line.
    b->gameObject()->Find("Text")->rect = Rect{0, 6, 220, 32};
    // Right-aligned to end at 144, just before the icon at 148, so the number stays beside its
    // icon however many digits it has.
    Text* cost = st::MakeText(b->gameObject(), "Cost", Rect{0, 40, 144, 28}, "", st::kHeadingSize, kWhite,
                              TextAlign::Right, true);
    GameObject* gem = CostIcon(b->gameObject(), "GemIcon", "currencies/Gems");
    GameObject* dl = CostIcon(b->gameObject(), "DarkLightIcon", "currencies/DarkLightToken");
    GameObject* dls = CostIcon(b->gameObject(), "DarkLightSelectionIcon", "currencies/DarkLightSelectionToken");
    if (ten) {
      m->summonCost10Text = cost;
      m->GemIcon10GO = gem;
      m->DarkLightIcon10GO = dl;
      m->DarkLightSelectionIcon10GO = dls;
    } else {
      m->summonCostText = cost;
      m->GemIconGO = gem;
      m->DarkLightIconGO = dl;
      m->DarkLightSelectionIconGO = dls;
    }
    return b;
  };
  Bind(summonButton("SummonOne", 416, "Summon x1", false), m, [](SummonManagerScript& s) { s.SummonOneClicked(); });
  Bind(summonButton("SummonTen", 656, "Summon x10", true), m, [](SummonManagerScript& s) { s.SummonTenClicked(); });
}

// The banner details popup: the rarity chances, the rate-up note and the list of the banner's heroes.
void BuildDetailsPopup(GameObject* popups, SummonManagerScript* m) {
  Image* details = st::MakePopup(popups, "DetailsPopup", Rect{240, 60, 800, 600});
  // MakePopup returns the panel, whose parent is the veil behind it. The manager is given the
  // veil, since switching it on or off takes the panel with it.
  GameObject* detailsVeil = details->gameObject()->parent();
  const Ref<SummonManagerScript> self(m);
  Bind(detailsVeil->GetComponent<Blocker>()->onPointerClick, self,
       &SummonManagerScript::SummonDetailsBackgroundClicked);
  details->gameObject()->AddComponent<Blocker>();  // clicks on the panel itself do not close it
  GameObject* dp = details->gameObject();
  st::MakeText(dp, "Title", Rect{24, 16, 752, 40}, "Banner details", st::kHeadingSize, st::kTextPrimary,
               TextAlign::Left, true);
  const char* chanceNames[] = {"LegendaryChance", "EpicChance", "LegendaryDLChance", "EpicDLChance",
                               "RareDLChance"};
  // These point at the manager's own fields and are matched by index with the names above, so the
  // loop fills the fields directly. The order is that of GetChanceTexts.
  Ref<Text>* chanceTexts[] = {&m->legendaryChanceText, &m->epicChanceText, &m->legendaryDLChanceText,
                              &m->epicDLChanceText, &m->rareDLChanceText};
  for (int i = 0; i < 5; ++i)
    *chanceTexts[i] = st::MakeText(dp, chanceNames[i], Rect{24, 72.0f + 36 * i, 300, 30}, "", st::kBodySize,
                                   st::kTextPrimary, TextAlign::Left, true);
  // Puts into words what LegendaryTier does with its coin and with pity due, so a change to that
  // rule needs new text here.
  Text* rateUpInfo = st::MakeText(dp, "RateUpInfo", Rect{24, 264, 300, 160},
                                  "Half of the legendary summons on this banner are its rate-up hero, and the pity "
                                  "counter guarantees the rate-up hero once it is full.",
                                  st::kSmallSize, st::kTextSecondary);
  rateUpInfo->wrap = true;
  m->rateUpTextInfo = rateUpInfo->gameObject();
  st::MakePanel(dp, "ListFrame", kDetailsListBox)->color = st::kBackground;
  // Inset by the padding on each side, which leaves a height of 494 - 16 = 478, exactly 15 rows of
  // 30 with 14 gaps of 2.
  ScrollView* list = st::MakeScrollView(dp, "List",
                                        Rect{kDetailsListBox.x + kDetailPad, kDetailsListBox.y + kDetailPad,
                                             kDetailRowW, kDetailsListBox.h - 2 * kDetailPad},
                                        true, kDetailRowGap);
  m->summonInfoGrid = list->content.get();
  m->summonInfoPrefab = MakeDetailRow;
  const float listBottom = kDetailsListBox.y + kDetailsListBox.h;
  // Its lower edge lines up with the list frame's at 72 + 494 = 566, so it moves with the number
  // of rows in view.
  Button* detailsClose = st::MakeButton(dp, "Close", Rect{24, listBottom - st::kButtonHeight, 160, st::kButtonHeight},
                                        "Close", st::ButtonKind::Secondary);
  Bind(detailsClose, m, [](SummonManagerScript& s) { s.ClosePopups(); });
  // Ties the back action to the Close button, so both ways out run ClosePopups.
  detailsVeil->AddComponent<BackControl>()->control = detailsClose;
  m->summonDetailsPopup = detailsVeil;
}

// The reveal: the face-up cards in a popup, the face-down cards over them in the same popup with the skip button.
void BuildReveal(GameObject* popups, SummonManagerScript* m) {
  Image* reveal = st::MakePopup(popups, "RevealPopup", kRevealPanel);
  GameObject* revealGrid = GameObject::Create("Grid", reveal->gameObject());
  revealGrid->rect = kRevealGridRect;
  CardGrid(revealGrid);
  st::MakeText(reveal->gameObject(), "Title", Rect{24, 16, kRevealPanel.w - 48, 36}, "Summoned heroes",
               st::kHeadingSize, st::kTextPrimary, TextAlign::Center, true);
  // The manager gets the veil here too; hiding it hides the panel and the face-down cards, which
  // are children of the same veil.
  m->summonPopup = reveal->gameObject()->parent();
  m->SummonGridPanel = revealGrid;
  m->summonCardPrefab = MakeFrontCard;

  // The face-down cards lie within the results popup, over its panel: the popup's veil takes every press that
  // misses a card or Skip, and a turned card lets presses through to its face-up card beneath.
  GameObject* backs = GameObject::Create("RevealBacks", reveal->gameObject()->parent());
  backs->rect = st::kFullScreen;
  GameObject* backsGrid = GameObject::Create("Grid", backs);
  // The front grid is placed inside the panel but this one inside a full-screen object, so the
  // panel's origin is added: the top edge is 72 + 64 = 136. Without it the backs would miss the
  // cards they cover.
  backsGrid->rect = Rect{kRevealPanel.x + kRevealGridRect.x, kRevealPanel.y + kRevealGridRect.y, kRevealGridRect.w,
                         kRevealGridRect.h};
  CardGrid(backsGrid);
  Button* skip = st::MakeButton(
      backs, "Skip", Rect{(st::kCanvasWidth - 200) / 2, kRevealPanel.y + kRevealPanel.h - 68, 200, 48}, "Skip");
  Bind(skip, m, [](SummonManagerScript& s) { s.SkipSummon(); });
  // While the backs are up, the back action is tied to Skip, not to leaving the screen.
  backs->AddComponent<BackControl>()->control = skip;
  m->summonBacksPopup = backs;
  m->SummonBacksGridPanel = backsGrid;
  m->summonBackCardPrefab = MakeBackCard;
}

}  // namespace

SummonManagerScript* Manager() { return SummonManagerScript::Instance.get(); }

void BuildSummonScene() {
  BuildSceneServices();
  GameObject* canvas = st::MakeCanvas("Canvas");
  st::MakeBackground(canvas);
  // The manager has to exist before the builders run, as they write into its fields and bind
  // buttons to it. In the same way the resource bar comes before the two token counts placed in
  // it.
  auto* m = canvas->AddComponent<SummonManagerScript>();
  const Ref<SummonManagerScript> self(m);
  canvas->AddComponent<ScreenBack>()->onBack = [self] {
    // The callback holds a Ref and looks the manager up when it runs, so a press after the
    // component is gone does nothing instead of using a dead pointer.
    if (SummonManagerScript* s = self.get()) s->BackButtonClicked();
  };
  BuildResourceBar(canvas);
  // Where the arena tokens stand in the arena: the dark-light tokens held, beside the gems the other banners spend.
  m->darkLightTokenCountText = AddResourceBarCount(canvas, "DarkLightToken", "currencies/DarkLightToken", 3);
  // Takes the same position 3 as the other token, which works because each count is shown while a
  // banner paid with it is selected.
  m->darkLightSelectionTokenCountText =
      AddResourceBarCount(canvas, "DarkLightSelectionToken", "currencies/DarkLightSelectionToken", 3);
  // These are the constants the buttons are built with, so a banner button the manager deselects
  // gets its first colour back.
  m->buttonSprite = kBannerButton;
  m->selectedButtonSprite = kBannerButtonSelected;
  m->LegendaryBackgroundSprite = st::kRarityLegendary;
  m->EpicBackgroundSprite = st::kRarityEpic;
  m->RareBackgroundSprite = st::kRarityRare;

  BuildHeader(canvas, m);
  BuildBannerList(canvas, m);
  BuildBannerArt(canvas, m);
  BuildPityColumn(canvas, m);
  BuildSummonButtons(canvas, m);
  GameObject* popups = st::MakeCanvas("Popups", kPopupsSortingOrder);
  BuildDetailsPopup(popups, m);
  BuildReveal(popups, m);
  // What a banner miniature opens.
  BuildCharacterInfoPopup(popups);
}

}  // namespace summon_scene
