// The layout check on small screens that each break one rule, and on one screen that keeps them all while doing
// everything the rules allow. Measured with the headless measurer (0.5 x size per character, lines 1.2 x size).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout_check.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "support/sample_texts.h"

using namespace engine;

namespace {

struct LayoutCheckTest : ::testing::Test {
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }

  // A screen of the given content on the usual background, brought to life.
  static std::vector<LayoutFault> Check(const std::function<void(GameObject*)>& build) {
    World::Reset();
    GameObject* canvas = style::MakeCanvas("Canvas");
    style::MakeBackground(canvas);
    build(canvas);
    World::Get().Tick(0);
    return CheckLayout();
  }
  static Button* Working(Button* b) {
    b->onClick.AddListener([] {});
    return b;
  }
};

TEST_F(LayoutCheckTest, EachBrokenRuleIsReportedWithItsObjectAndNumbers) {
  struct Case {
    const char* rule;
    std::function<void(GameObject*)> build;
    LayoutFault expected;
  };
  const Case cases[] = {
      {"text too large for its box",
       [](GameObject* c) { style::MakeText(c, "Name", {100, 100, 80, 30}, "Kestrovane", 20); },
       {"Canvas/Name", "text \"Kestrovane\" needs 100x24 at size 20 but its box is 80x30"}},
      {"a shrinking text that does not fit even at its smallest",
       [](GameObject* c) { style::MakeText(c, "Name", {100, 100, 80, 30}, "Kestrovane", 20)->minFontSize = 18; },
       {"Canvas/Name", "text \"Kestrovane\" needs 90x21.6 at size 18 (its smallest) but its box is 80x30"}},
      {"two texts over each other",
       [](GameObject* c) {
         style::MakeText(c, "Alpha", {100, 100, 200, 30}, "Alpha");
         style::MakeText(c, "Omega", {110, 100, 200, 30}, "Omega");
       },
       {"Canvas/Omega", "text \"Omega\" overlaps text \"Alpha\" of Canvas/Alpha by 35x21.6"}},
      {"an object past the canvas",
       [](GameObject* c) { style::MakeImage(c, "Icon", {1250, 10, 60, 40}, ""); },
       {"Canvas/Icon", "reaches past the canvas: [1250,10 60x40]"}},
      {"a button with no name",
       [](GameObject* c) { Working(style::MakeButton(c, "", {100, 100, 200, 44}, "Go")); },
       {"Canvas/", "a button with no name"}},
      {"a button nothing listens to",
       [](GameObject* c) { style::MakeButton(c, "Go", {100, 100, 200, 44}, "Go"); },
       {"Canvas/Go", "a button with no listener"}},
      {"a pale text on a bright panel",
       [](GameObject* c) {
         Image* panel = style::MakeImage(c, "Panel", {100, 100, 300, 60}, "", style::kButtonPrimary);
         style::MakeText(panel->gameObject(), "Note", {10, 10, 200, 40}, "Low", style::kBodySize,
                         style::kTextSecondary);
       },
       {"Canvas/Panel/Note", "text \"Low\" in #A9B3C6 on #3B6FE5 has contrast 2.17:1, below 4.5:1"}},
      {"a button drawn over a shown popup's veil, outside the popup",
       [](GameObject* c) {
         Image* popup = style::MakePopup(c, "Popup", {400, 200, 400, 200});
         Working(style::MakeButton(popup->gameObject(), "Close", {200, 140, 180, 44}, "Close"));
         Working(style::MakeButton(c, "Leave", {20, 12, 120, 44}, "Leave"));
       },
       {"Canvas/Leave", "takes presses over Canvas/Popup, which is shown over it to block them"}},
      {"a button on a later root drawn over a dialogue's blocker that stops the controls under it",
       [](GameObject* c) {
         Working(style::MakeButton(c, "Skill", {500, 600, 120, 44}, "Skill"));
         GameObject* dialogue = GameObject::Create("Dialogue", c);
         dialogue->rect = style::kFullScreen;
         dialogue->AddComponent<Blocker>();
         Working(style::MakeButton(dialogue, "Next", {900, 600, 120, 44}, "Next"));
         GameObject* bar = style::MakeCanvas("Bar", 40);
         Working(style::MakeButton(bar, "Auto", {1000, 650, 120, 44}, "Auto"));
       },
       {"Bar/Auto", "takes presses over Canvas/Dialogue, which is shown over it to block them"}},
      {"a name whose descenders run over the bottom of its card's frame",
       [](GameObject* c) {
         Image* card = style::MakePanel(c, "Card", {100, 100, 112, 144});
         card->borderWidth = 3;
         style::MakeText(card->gameObject(), "Name", {6, 126, 100, 18}, "EarthKnight", style::kSmallSize,
                         style::kTextSecondary, TextAlign::Center);
       },
       {"Canvas/Card/Name",
        "text \"EarthKnight\" runs over the frame of Canvas/Card: its glyphs [117.5,226.6 77x16.8] reach past "
        "[103,103 106x138]"}},
      {"a list's second column running past the list's side, where nothing scrolls it into sight",
       [](GameObject* c) {
         ScrollView* list = style::MakeScrollView(c, "List", {100, 100, 300, 200});
         GameObject* row = GameObject::Create("Row", list->content.get());
         row->rect = {0, 0, 300, 30};
         style::MakeText(row, "Rarity", {200, 0, 200, 30}, "Rate-up DL Legendary");
       },
       {"Canvas/List/Viewport/Content/Row/Rarity",
        "text \"Rate-up DL Legendary\" is cut by the edge of Canvas/List/Viewport: its glyphs [300,104.2 180x21.6] "
        "run past [100,0 300x720]"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.build), std::vector<LayoutFault>{c.expected}) << c.rule;
  }
}

// A run that measures with another font than the window's, or cannot read the pictures, leaves out the rules that
// need them and judges the others as ever.
TEST_F(LayoutCheckTest, RulesARunCannotJudgeAreLeftOutAndTheOthersStay) {
  SetPictureColour([](const Sprite&, bool, const Rect&, Vec2) { return std::optional<Color>(kWhite); });
  Check([](GameObject* c) {
    style::MakeText(c, "Long", {100, 100, 80, 30}, "Kestrovane", 20);
    Image* card = style::MakePanel(c, "Card", {300, 100, 112, 144});
    card->borderWidth = 3;
    style::MakeText(card->gameObject(), "Name", {6, 126, 100, 18}, "EarthKnight", style::kSmallSize);
    style::MakeText(c, "Alpha", {100, 400, 200, 30}, "Alpha");
    style::MakeText(c, "Omega", {110, 400, 200, 30}, "Omega");
    Image* picture = style::MakeImage(c, "Picture", {600, 100, 200, 60}, "");
    picture->sprite = std::make_shared<Sprite>(Sprite{"portraits/Pale", "/nowhere/Pale.png"});
    style::MakeText(picture->gameObject(), "Caption", {0, 0, 200, 60}, "Pale");
    Image* panel = style::MakeImage(c, "Panel", {600, 300, 300, 60}, "", style::kButtonPrimary);
    style::MakeText(panel->gameObject(), "Note", {10, 10, 200, 40}, "Low", style::kBodySize, style::kTextSecondary);
    style::MakeButton(c, "Go", {900, 600, 200, 44}, "Go");
  });
  auto paths = [](const LayoutRules& rules) {
    std::vector<std::string> out;
    for (const LayoutFault& f : CheckLayout(rules)) out.push_back(f.path);
    return out;
  };
  using Paths = std::vector<std::string>;
  EXPECT_EQ(paths({}), (Paths{"Canvas/Long", "Canvas/Go", "Canvas/Card/Name", "Canvas/Omega", "Canvas/Picture/Caption",
                              "Canvas/Panel/Note"}));
  EXPECT_EQ(paths({true, false}),
            (Paths{"Canvas/Long", "Canvas/Go", "Canvas/Card/Name", "Canvas/Omega", "Canvas/Panel/Note"}));
  EXPECT_EQ(paths({false, false}), (Paths{"Canvas/Go", "Canvas/Panel/Note"}));
  EXPECT_EQ(NotJudged({}), "");
  SetPictureColour(nullptr);
}

TEST_F(LayoutCheckTest, AScreenThatUsesWhatTheRulesAllowHasNoFault) {
  const auto faults = Check([](GameObject* c) {
    Image* panel = style::MakePanel(c, "Panel", {40, 40, 600, 500});
    GameObject* p = panel->gameObject();
    // A background that takes clicks behind the controls drawn on it shields nothing.
    GameObject* backdrop = GameObject::Create("Backdrop", p);
    backdrop->rect = {0, 0, 600, 500};
    backdrop->AddComponent<Blocker>();
    style::MakeText(p, "Title", {20, 10, 560, 40}, "Heroes", style::kTitleSize, style::kTextPrimary,
                    TextAlign::Center, true);
    // A text that shrinks to fit its box, and a long line that wraps inside it.
    style::MakeText(p, "Name", {20, 60, 100, 30}, "Kestrovane", 20)->minFontSize = 14;
    style::MakeText(p, "Story", {20, 100, 560, 50}, "The first chapter begins at the river crossing", 18)->wrap =
        true;
    // A price in the game's own tag colour on a button: only the base colour is measured.
    Working(style::MakeButton(p, "Buy", {20, 160, 200, 44}, "<color=#5BD17A>Buy 100</color>"));
    // A red number in a black outline on a blue panel: the outline, not the panel, is what it must stand out from.
    Image* plate = style::MakeImage(p, "Plate", {460, 10, 120, 40}, "", style::kButtonPrimary);
    Text* number = style::MakeText(plate->gameObject(), "Number", {0, 0, 120, 40}, "763", style::kHeadingSize,
                                   Color::Hex(0xF2001E), TextAlign::Center, true);
    number->outlineWidth = 2;
    number->outlineColor = kBlack;
    // A disabled button is dimmed on purpose.
    Button* locked = Working(style::MakeButton(p, "Locked", {240, 160, 200, 44}, "Locked"));
    locked->interactable = false;
    // A count badge over an icon (it sticks out of the icon, not the canvas) and a mark over its label, flagged as
    // meant to overlap.
    GameObject* icon = style::MakeImage(p, "Icon", {20, 220, 112, 40}, "", style::kBarTrack)->gameObject();
    style::MakeText(icon, "Label", {0, 0, 112, 40}, "Fenko", style::kBodySize, style::kTextPrimary,
                    TextAlign::TopRight);
    Text* badge = style::MakeBadge(icon);
    badge->text = "3";
    GameObject* mark = GameObject::Create("PartyMark", icon);
    mark->rect = {0, 0, 112, 40};
    mark->AddComponent<Text>("In party", style::kSmallSize, style::kTextPrimary, TextAlign::Right);
    AllowOverlap(mark);
    // The style's badge on the corner of a framed button crosses its frame.
    Button* album =
        Working(style::MakeButton(p, "Album", {240, 220, 152, 44}, "Hero album", style::ButtonKind::Secondary));
    style::MakeBadge(album->gameObject())->text = "!";
    // A number meant to rise over a framed slot crosses its frame.
    Image* slot = style::MakePanel(p, "Slot", {460, 260, 112, 60});
    slot->borderWidth = 3;
    GameObject* rising = style::MakeText(slot->gameObject(), "Damage", {20, -10, 72, 30}, "2850", style::kHeadingSize,
                                         style::kTextPrimary, TextAlign::Center, true)
                             ->gameObject();
    AllowOverlap(rising);
    // A hero card's name on one line inside its frame, with room for the descenders.
    Image* card = style::MakePanel(p, "Card", {460, 100, 112, 144});
    card->borderWidth = 3;
    style::MakeText(card->gameObject(), "Name", {4, 122, 104, 18}, "EarthKnight", style::kSmallSize,
                    style::kTextPrimary, TextAlign::Center);
    // A list longer than its view, rows below the canvas's bottom edge: the scroll view clips them.
    ScrollView* list = style::MakeScrollView(p, "List", {20, 280, 560, 200});
    for (int i = 0; i < 12; ++i)
      style::MakeText(list->content.get(), "Row" + std::to_string(i), {0, 0, 400, 60}, "Row " + std::to_string(i));
    // A long text as a scroll view's own content grows down past its box.
    ScrollView* notes = style::MakeScrollView(c, "Notes", {700, 40, 500, 100});
    notes->content->DestroyChildren();
    Text* body = notes->content->AddComponent<Text>("a\nb\nc\nd\ne\nf\ng", 18);
    body->color = style::kTextPrimary;
    // Hidden objects count for nothing, whatever they hold.
    GameObject* hidden = style::MakeImage(c, "Hidden", {1200, 700, 300, 300}, "")->gameObject();
    style::MakeButton(hidden, "", {0, 0, 10, 10}, "Kestrovane Kestrovane");
    hidden->SetActive(false);
    // A popup over the screen: its veil covers the texts under its panel's.
    Image* popup = style::MakePopup(c, "Popup", {40, 40, 600, 120});
    style::MakeText(popup->gameObject(), "Message", {20, 20, 560, 40}, "Not Enough Gems");
    Working(style::MakeButton(popup->gameObject(), "Close", {400, 70, 180, 44}, "Close"));
    // A popup opened over it: its own controls answer to its own veil.
    Image* second = style::MakePopup(c, "Confirm", {400, 300, 400, 160});
    Working(style::MakeButton(second->gameObject(), "Yes", {200, 100, 180, 44}, "Yes"));
  });
  for (const LayoutFault& f : faults) ADD_FAILURE() << f.path << ": " << f.fault;
}

// Two buttons a player sees together with one caption, whatever its case and spaces, are a fault; rows say which
// is which by what each shows beside its button, cards and tiles (no caption) by where they stand, and what is
// hidden, dimmed or in another popup is not seen together.
TEST_F(LayoutCheckTest, ButtonsOfOneLabelAreAFaultWhereThePlayerSeesThemTogether) {
  // A row of a list: a name and its own button.
  auto row = [](GameObject* list, const std::string& name, const std::string& label) {
    GameObject* r = GameObject::Create(name, list);
    r->rect = {0, 0, 360, 44};
    style::MakeText(r, "Name", {0, 0, 160, 44}, name);
    return Working(style::MakeButton(r, "Go", {180, 0, 160, 44}, label));
  };
  // A hero card: a framed button with no caption, its level and name on it and a picked mark's plate over it.
  auto card = [](GameObject* parent, const std::string& hero) {
    Image* frame = style::MakePanel(parent, "HeroCard0", {0, 0, 112, 144});
    frame->borderWidth = 3;
    GameObject* g = frame->gameObject();
    Working(g->AddComponent<Button>());
    style::MakeText(g, "Level", {8, 104, 44, 18}, "1", style::kSmallSize, style::kTextPrimary, TextAlign::Left, true);
    style::MakeText(g, "Name", {4, 122, 104, 18}, hero, style::kSmallSize, style::kTextPrimary, TextAlign::Center);
    Image* plate = style::MakeImage(g, "Plate", {8, 56, 96, 24}, "", style::kBackground);
    style::MakeText(plate->gameObject(), "Text", {0, 0, 96, 24}, "Picked", style::kSmallSize);
  };
  // A hero's popup: the hero's card, a grid of material cards and the action.
  auto pickPopup = [&](GameObject* c, const std::string& hero, const std::string& material) {
    GameObject* p = style::MakePopup(c, "Popup", {80, 40, 1120, 640})->gameObject();
    card(style::MakeNode(p, "Hero", {24, 72, 112, 144}), hero);
    card(style::MakeScrollView(p, "Grid", {250, 92, 846, 460})->content.get(), material);
    Working(style::MakeButton(p, "Awaken", {876, 572, 220, 48}, "Awaken"));
  };
  struct Case {
    const char* what;
    std::function<void(GameObject*)> build;
    std::vector<LayoutFault> expected;
  };
  const Case cases[] = {
      {"a revive with its price beside a way out of the same label, in one popup",
       [](GameObject* c) {
         GameObject* p = style::MakePopup(c, "Popup", {400, 200, 400, 200})->gameObject();
         Button* revive = Working(style::MakeButton(p, "Continue", {20, 140, 170, 44}, "Continue"));
         revive->gameObject()->Find("Text")->rect = {0, 0, 120, 44};
         style::MakeText(revive->gameObject(), "Cost", {130, 0, 36, 44}, "12", style::kBodySize, kWhite);
         Working(style::MakeButton(p, "Back", {210, 140, 170, 44}, " continue "));
       },
       {{"Canvas/Popup/Panel/Back", "a button labelled \"continue\" as Canvas/Popup/Panel/Continue is, in the same "
                                    "popup: the player cannot tell which does what"}}},
      {"two buttons of one screen with no popup shown",
       [](GameObject* c) {
         Working(style::MakeButton(c, "Back", {20, 12, 120, 44}, "Back"));
         Working(style::MakeButton(c, "Home", {1100, 12, 120, 44}, "BACK"));
       },
       {{"Canvas/Home", "a button labelled \"BACK\" as Canvas/Back is, in the same screen: the player cannot tell "
                        "which does what"}}},
      {"two buttons of one row of a list",
       [&](GameObject* c) {
         GameObject* list = style::MakeScrollView(c, "List", {100, 100, 600, 300})->content.get();
         row(list, "Fenko", "Claim");
         GameObject* ari = row(list, "Ari", "Claim")->gameObject()->parent();
         Working(style::MakeButton(ari, "Again", {360, 0, 160, 44}, "Claim"));
       },
       {{"Canvas/List/Viewport/Content/Ari/Again",
         "a button labelled \"Claim\" as Canvas/List/Viewport/Content/Ari/Go is, in the same screen: the player "
         "cannot tell which does what"}}},
      {"rows of a table that show nothing beside their buttons",
       [](GameObject* c) {
         for (int i = 0; i < 2; ++i) {
           GameObject* r = GameObject::Create("Row" + std::to_string(i), c);
           r->rect = {100, 100 + 60.0f * static_cast<float>(i), 200, 44};
           Working(style::MakeButton(r, "Go", {0, 0, 160, 44}, "Empower"));
         }
       },
       {{"Canvas/Row1/Go", "a button labelled \"Empower\" as Canvas/Row0/Go is, in the same screen: the player "
                           "cannot tell which does what"}}},
      {"bare buttons of one caption in a layout group and in a scroll view: nothing of their own tells them apart",
       [](GameObject* c) {
         GameObject* tabs = GameObject::Create("Tabs", c);
         tabs->rect = {600, 100, 600, 44};
         tabs->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
         for (const char* name : {"A", "B"}) Working(style::MakeButton(tabs, name, {0, 0, 160, 44}, "Open"));
         GameObject* list = style::MakeScrollView(c, "List", {100, 100, 400, 300})->content.get();
         for (const char* name : {"First", "Second"}) Working(style::MakeButton(list, name, {0, 0, 160, 44}, "Claim"));
       },
       {{"Canvas/Tabs/B", "a button labelled \"Open\" as Canvas/Tabs/A is, in the same screen: the player cannot "
                          "tell which does what"},
        {"Canvas/List/Viewport/Content/Second",
         "a button labelled \"Claim\" as Canvas/List/Viewport/Content/First is, in the same screen: the player "
         "cannot tell which does what"}}},
      {"a caption on the button object itself, as one in a button's Text child",
       [](GameObject* c) {
         GameObject* back = GameObject::Create("Back", c);
         back->rect = {20, 12, 120, 44};
         Working(back->AddComponent<Button>());
         back->AddComponent<Text>("Back", style::kButtonTextSize);
         Working(style::MakeButton(c, "Home", {1100, 12, 120, 44}, "Back"));
       },
       {{"Canvas/Home", "a button labelled \"Back\" as Canvas/Back is, in the same screen: the player cannot tell "
                        "which does what"}}},
      {"a hero's card beside another hero's at its level, as a new account's Enhance popup shows them",
       [&](GameObject* c) { pickPopup(c, "EarthKnight", "FireWarrior"); }, {}},
      {"a hero's card beside an identical one, a copy at its stars and level as the Awaken popup's material",
       [&](GameObject* c) { pickPopup(c, "EarthKnight", "EarthKnight"); }, {}},
      {"rows of a scroll view and of a labelled table; a kept menu's button on a root of its own",
       [&](GameObject* c) {
         GameObject* list = style::MakeScrollView(c, "List", {100, 100, 400, 300})->content.get();
         for (const char* name : {"Fenko", "Ari", "Vale"}) row(list, name, "Claim");
         GameObject* table = GameObject::Create("Table", c);
         table->rect = {600, 200, 400, 100};
         const char* const currencies[] = {"Gold", "Gems"};
         for (int i = 0; i < 2; ++i)
           row(table, currencies[i], "+")->gameObject()->parent()->rect.y = 50.0f * static_cast<float>(i);
         Working(style::MakeButton(c, "Home", {20, 600, 120, 44}, "Home"));
         GameObject* menu = style::MakeCanvas("Menu", 10);
         Working(style::MakeButton(menu, "Home", {1100, 600, 120, 44}, "Home"));
       },
       {}},
      {"the same label in two popups, on a dimmed button and on a hidden one; the screen's under a popup",
       [](GameObject* c) {
         Working(style::MakeButton(c, "Back", {20, 12, 120, 44}, "Back"));
         Working(style::MakeButton(c, "Home", {1100, 12, 120, 44}, "Back"));
         GameObject* first = style::MakePopup(c, "First", {100, 200, 400, 200})->gameObject();
         Working(style::MakeButton(first, "Close", {20, 140, 170, 44}, "Close"));
         Working(style::MakeButton(first, "Locked", {210, 140, 170, 44}, "Close"))->interactable = false;
         GameObject* hidden = Working(style::MakeButton(first, "Hidden", {210, 80, 170, 44}, "Close"))->gameObject();
         hidden->SetActive(false);
         GameObject* second = style::MakePopup(c, "Second", {700, 200, 400, 200})->gameObject();
         Working(style::MakeButton(second, "Close", {20, 140, 170, 44}, "Close"));
       },
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(c.build), c.expected) << c.what;
}

TEST_F(LayoutCheckTest, ShrinkingTextsAreDrawnAtTheLargestSizeThatFits) {
  World::Reset();
  GameObject* canvas = style::MakeCanvas("Canvas");
  Text* name = style::MakeText(canvas, "Name", {0, 0, 100, 30}, "Kestrovane", 24);
  EXPECT_EQ(name->FittedFontSize(), 24) << "a fixed size stays";
  name->minFontSize = 12;
  EXPECT_EQ(name->FittedFontSize(), 20) << "ten characters of 10 fill 100";
  name->text = "Kes";
  EXPECT_EQ(name->FittedFontSize(), 24);
  name->text = "Kestrovane the Younger";
  EXPECT_EQ(name->FittedFontSize(), 12) << "nothing fits: the smallest";
}

// A text of no set length shrinks no smaller than kSmallSize, then is cut with "…" between grapheme clusters, to
// the longest start that fits (at size 14 a code point is 7 wide: 14 fill the box of 100, the ellipsis one of them);
// only what is drawn is cut, and the check judges what is drawn.
TEST_F(LayoutCheckTest, ATextOfNoSetLengthShrinksThenIsCutBetweenDrawnCharacters) {
  const std::string acute = "\xCC\x81", ellipsis = "\xE2\x80\xA6", han = "\xE4\xB8\xAD";
  const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // two regional indicators
  using testing_support::Repeat;
  struct Case {
    const char* what;
    std::string text;
    int size;  // drawn at
    std::string shown;
  } const cases[] = {
      {"a name that fits", "Kestrovane", 20, "Kestrovane"},
      {"a name that fits smaller", "Kestrovane II", 15, "Kestrovane II"},
      {"a name too long at the smallest size", "Kestrovane the Younger and Elder", 14, "Kestrovane th" + ellipsis},
      {"the widest letter, 255 times", std::string(255, 'W'), 14, std::string(13, 'W') + ellipsis},
      {"letters with their marks, each two code points wide", Repeat(30, "e" + acute), 14,
       Repeat(6, "e" + acute) + ellipsis},
      {"three-byte characters", Repeat(40, han), 14, Repeat(13, han) + ellipsis},
      {"flags, each two code points wide", Repeat(10, flag), 14, Repeat(6, flag) + ellipsis},
  };
  for (const Case& c : cases) {
    Text* name = nullptr;
    const std::vector<LayoutFault> faults = Check([&](GameObject* canvas) {
      name = style::MakeText(canvas, "Name", {100, 100, 100, 30}, c.text, 20);
      style::KeepOnOneLine(name);
      style::MakeText(canvas, "Next", {204, 100, 100, 30}, "Next");
    });
    EXPECT_EQ(faults, std::vector<LayoutFault>{}) << c.what;
    EXPECT_EQ(name->FittedFontSize(), c.size) << c.what;
    std::string shown;
    for (const TextRun& r : name->ShownRuns()) shown += r.text;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(name->text, c.text) << c.what << ": the text keeps the whole string";
  }
}

// What is typed into a field runs on past its frame: the field lays out only the end that fills the text's box (at
// size 18 a code point is 9 wide: 31 of them overfill 276), draws it against the right edge, clipped to the box,
// and the check finds nothing outside, at any length.
TEST_F(LayoutCheckTest, ATextFieldKeepsTheEndBeingTypedInViewInsideItsFrame) {
  struct Drawn : HeadlessRenderer {
    std::vector<std::string> calls;
    void DrawText(const Rect&, const std::vector<TextRun>& runs, const TextStyle& st) override {
      calls.push_back("text " + std::to_string(runs.front().text.size()) + " align " +
                      std::to_string(static_cast<int>(st.align)));
    }
    void PushClip(const Rect& r) override { calls.push_back("clip " + std::to_string(static_cast<int>(r.x))); }
    void PopClip() override { calls.push_back("unclip"); }
  };
  InputField* field = nullptr;
  const std::vector<LayoutFault> faults = Check([&](GameObject* c) {
    field = style::MakeInputField(c, "Field", {100, 100, 300, 48}, "Your name");
    field->SetText(std::string(100, 'W'));
  });
  EXPECT_EQ(faults, std::vector<LayoutFault>{});
  ASSERT_TRUE(field->textComponent->KeepsEnd());
  Drawn drawn;
  Paint(drawn);
  EXPECT_EQ(drawn.calls, (std::vector<std::string>{"clip 112", "text 31 align 5", "unclip"}))
      << "the end that fills the box, against the right edge of the text's box, clipped to it";
  EXPECT_TRUE(field->textComponent->IsCut());
  // A key held for a minute: the block drawn stays the box's width, far below what the window can draw.
  field->SetText(std::string(1999, 'W') + "I");
  World::Get().Tick(0);
  EXPECT_EQ(CheckLayout(), std::vector<LayoutFault>{});
  std::string shown;
  for (const TextRun& r : field->textComponent->ShownRuns()) shown += r.text;
  EXPECT_EQ(shown, std::string(30, 'W') + "I") << "the end of what is typed";
  EXPECT_LT(field->textComponent->DrawnSize().x, 300);
  EXPECT_EQ(field->text().size(), 2000u) << "the field holds all of it";
  field->SetText("Kes");
  EXPECT_FALSE(field->textComponent->KeepsEnd());
  drawn.calls.clear();
  Paint(drawn);
  EXPECT_EQ(drawn.calls, (std::vector<std::string>{"text 3 align 3"})) << "a short text stands where it was put";
}

// A text drawn as one block larger than the window can draw shows nothing: a fault even where it may run on (a
// scroll view's content, which runs past its box the way it scrolls).
TEST_F(LayoutCheckTest, ATextBlockPastWhatTheWindowDrawsIsAFault) {
  // The block is drawn at the window's scale, so its limit counts in the window's pixels, not canvas units.
  struct Scaled : HeadlessMeasurer {
    float scale = 1;
    float PixelsPerUnit() const override { return scale; }
  } measurer;
  struct Case {
    int letters;
    float scale;
    const char* fault;  // null: none
  } const cases[] = {
      {2000, 1, "is drawn as a block of 18000x21.6, past the 16384 a side the window draws"},
      {1000, 1, nullptr},
      {1000, 2, "is drawn as a block of 18000x43.2, past the 16384 a side the window draws"},
  };
  for (const Case& c : cases) {
    measurer.scale = c.scale;
    SetTextMeasurer(&measurer);
    const std::vector<LayoutFault> faults = Check([&](GameObject* canvas) {
      GameObject* holder = style::MakeNode(canvas, "Log", {100, 100, 400, 300});
      auto* list = holder->AddComponent<ScrollView>();
      list->horizontal = true;
      list->vertical = false;
      GameObject* content = style::MakeNode(holder, "Content", {0, 0, 400, 300});
      content->AddComponent<Text>(std::string(c.letters, 'W'), 18);
      list->content = content;
    });
    SetTextMeasurer(nullptr);
    const std::string what = std::to_string(c.letters) + " letters at scale " + std::to_string(c.scale);
    if (!c.fault) {
      EXPECT_EQ(faults, std::vector<LayoutFault>{}) << what;
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << what << ": " << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].path, "Canvas/Log/Content");
    EXPECT_NE(faults[0].fault.find(c.fault), std::string::npos) << what << ": " << faults[0].fault;
  }
}

// A character none of the window's fonts draws shows as a box: the check names the text and the character, when it
// measures with the window's fonts.
TEST_F(LayoutCheckTest, ATextHoldingACharacterNoFontDrawsIsAFault) {
  struct WithoutHan : HeadlessMeasurer {
    std::optional<char32_t> FirstUndrawn(const std::vector<TextRun>& runs) const override {
      for (const TextRun& r : runs)
        if (r.text.find("\xE4\xB8\xAD") != std::string::npos) return U'\u4E2D';
      return std::nullopt;
    }
  } measurer;
  SetTextMeasurer(&measurer);
  const std::vector<LayoutFault> faults = Check([](GameObject* c) {
    style::MakeText(c, "Name", {100, 100, 200, 30}, "Player \xE4\xB8\xAD");
    style::MakeText(c, "Other", {100, 200, 200, 30}, "Player");
  });
  EXPECT_EQ(faults, (std::vector<LayoutFault>{{"Canvas/Name", "text \"Player \xE4\xB8\xAD\" holds U+4E2D, which no "
                                                              "font draws: it shows as a box"}}));
  EXPECT_EQ(CheckLayout({false, true}), std::vector<LayoutFault>{}) << "a run without the window's fonts cannot tell";
  SetTextMeasurer(nullptr);
}

TEST(ContrastRatio, TextOnAnyElementOrRarityColourReads) {
  std::vector<Color> fills;
  for (int e = 0; e <= 5; ++e) fills.push_back(style::ElementColor(e));
  for (int r = 0; r <= 4; ++r) fills.push_back(style::ItemRarityColor(r));
  for (int r = 3; r <= 5; ++r) fills.push_back(style::HeroRarityColor(r));
  fills.push_back(Color::Hex(0x808080));  // the hardest fill there is
  for (const Color& fill : fills)
    EXPECT_GE(ContrastRatio(style::ReadableTextOn(fill), fill), kMinimumContrast)
        << fill.r << "," << fill.g << "," << fill.b;
  EXPECT_EQ(style::ReadableTextOn(style::kDark), kWhite);
  EXPECT_EQ(style::ReadableTextOn(style::kLight), kBlack);
}

TEST(ContrastRatio, FollowsRelativeLuminance) {
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(style::kTextPrimary, style::kPanel), 12.04, 0.01);
  EXPECT_NEAR(ContrastRatio(kWhite, style::kButtonPrimary), 4.57, 0.01);
}

}  // namespace
