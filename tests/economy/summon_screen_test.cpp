// The summon screen headless: the banners it offers online and offline, selection, costs and pity gauge, the
// reveal's skip lock, the banner details and miniatures, and the limited-banner countdown.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/modes/event_info_class.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "economy/summon/hero_miniature_prefab_script.h"
#include "economy/summon/limited_banner_button_script.h"
#include "economy/summon/summon_card_script.h"
#include "economy/summon/summon_manager_script.h"
#include "economy/summon/summon_scene.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/pieces/hero_info/hero_info_builder.h"
#include "summon_fixture.h"
#include "support/layout_faults.h"

using engine::DateTime;
using engine::Driver;
using engine::World;
namespace ss = summon_scene;
namespace gm = game_manager_paths;
using testing_support::FaultsUnder;

namespace {

// The layout rules judged headless: texts measured by the estimating measurer, and no contrast over a picture,
// whose pixels a headless run does not read.
constexpr engine::LayoutRules kHeadless{true, false};

// Test base that loads the summon screen into the headless world and plays it through the driver.
// Tests set the clock, events and gems on the player, open the scene, then click by path or call
// the manager through m, and read back texts and visibility. What the screen reads while it is
// built, such as active events, must be set before Open.
struct SummonScreenTest : summon_testing::SummonFixture {
  // This day lies inside the dates of the Nameless Berserker banner, so tests that stay online
  // find that banner without activating it.
  ScopedNetworkTime clock{DateTime(2022, 6, 10)};
  Driver d;
  // Null until Open, and set again by each Open, because loading the scene anew builds a new
  // manager.
  SummonManagerScript* m = nullptr;

  void SetUp() override {
    SummonFixture::SetUp();
    // Both names get the same builder, so a difference between the two screens comes from the
    // scene's name.
    for (const char* name : {ss::kScene, ss::kTutorialScene}) World::Get().RegisterScene(name, ss::BuildSummonScene);
    // Empty scenes are enough as targets: the tests only check which scene was reached.
    for (const char* name : {"LobbyScene", "StoreScene"}) World::Get().RegisterScene(name, [] {});
    // The player object must survive the scene loads, or the singleton would go with the first
    // one.
    engine::GameObject::DontDestroyOnLoad(p().gameObject());
    World::Get().FlushLifecycle();  // a new account, as the title scene makes it
    ASSERT_EQ(PlayerScript::Instance.get(), &p());
    // Cleared after the flush, so that whatever a new account starts with does not enter the card
    // and banner counts.
    p().CharacterCards.clear();
    p().currentlyActiveEventList.clear();
  }
  void TearDown() override {
    // A test that stops early can leave draws behind; they must not reach the next test.
    engine::ClearRandomScript();
    SummonFixture::TearDown();
  }

  // A failed ASSERT leaves only this helper, not the calling test, so m can still be null when the
  // test goes on.
  void Open(const char* scene = ss::kScene) {
    ASSERT_TRUE(d.Load(scene));
    m = ss::Manager();
    ASSERT_NE(m, nullptr);
  }
  void Activate(const char* name, DateTime end) {
    auto e = std::make_shared<EventInfoClass>(name, "June 1, 2022", "June 20, 2022", Currency::EarthCoins,
                                              std::vector<std::string>{name}, false, 30);
    // Overwrites the end date parsed from the text above, so a test can choose when the countdown
    // ends.
    e->endDate = end;
    p().currentlyActiveEventList.push_back(e);
  }
  // Reads the object names of the buttons in list order; each is named after its banner, which is
  // why Limited can build a path from a banner name.
  std::vector<std::string> LimitedButtons() {
    std::vector<std::string> out;
    for (const auto& child : d.Find(ss::kLimitedList)->children()) out.push_back(child->name());
    return out;
  }
  std::string Limited(const std::string& banner) { return std::string(ss::kLimitedList) + "/" + banner; }
  std::string Card(int i) { return std::string(ss::kRevealGrid) + "/Card" + std::to_string(i); }
  // Back and card with the same index belong together: Back(i) lies over Card(i) until it is
  // turned.
  std::string Back(int i) { return std::string(ss::kBacksGrid) + "/Back" + std::to_string(i); }
  // Turns every card with the skip button, waits out the lock and closes the reveal.
  void SkipThrough() {
    ASSERT_TRUE(d.Click(ss::kSkip));
    // Longer than the one-second lock that the first click starts; without the wait the second
    // click would do nothing.
    d.Wait(1.1);
    ASSERT_TRUE(d.Click(ss::kSkip));
  }
  // The draws of n summons that each give a rare (roll 99), the first one or the i-th for summon i.
  static std::vector<int> Rares(int n, bool indexByOrder = false) {
    std::vector<int> draws;
    // Two draws for each summon, the roll and the pick. With indexByOrder, three summons give 99,
    // 0, 99, 1, 99, 2 and so three different rares. A pick must stay below the pool's size.
    for (int i = 0; i < n; ++i) draws.insert(draws.end(), {99, indexByOrder ? i : 0});
    return draws;
  }
  // Summons through the confirmed transaction, with the draws scripted.
  void SummonScripted(int n, std::vector<int> draws) {
    // Skips the confirm popup but still pays, so the player needs the gems or tokens first. Any n
    // other than 10 makes a single summon.
    engine::ScriptRandom(std::move(draws));
    if (n == 10)
      m->SummonTenClickedConfirmed();
    else
      m->SummonOneClickedConfirmed();
    // Checked before the world settles: the draws are all made inside the confirmed call, not in
    // later frames.
    EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
    d.Settle();
  }
};

}  // namespace

TEST_F(SummonScreenTest, OfflineOnlyThePermanentBannersAreOffered) {
  // Must come before Open, since the screen decides on its limited banners while it loads.
  clock.time().Fail();
  Activate("Varnok", DateTime(2022, 6, 20));
  Open();
  // The player still has an active event, so it is the missing time that hides it.
  EXPECT_TRUE(LimitedButtons().empty());
  EXPECT_TRUE(m->limitedBannersList.empty());
  // The selection is a pointer to the manager's own banner, so the addresses are compared, not the
  // contents.
  EXPECT_EQ(m->selectedBanner, &m->classicBanner);
  EXPECT_FALSE(d.IsVisible(ss::kPity));
  EXPECT_EQ(d.ReadText(ss::kSummonOneCost), "150");
  // Ten summons cost as much as nine single ones: 9 x 150 = 1350 gems, and 9 tokens on the
  // dark-light banner below.
  EXPECT_EQ(d.ReadText(ss::kSummonTenCost), "1350");
  EXPECT_TRUE(d.IsVisible(ss::kSummonOneGemIcon));
  EXPECT_TRUE(d.IsVisible(ss::kClassicArt));
  EXPECT_FALSE(d.IsVisible(ss::kDarkLightArt));
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
  EXPECT_FALSE(d.IsVisible(ss::kDetailsPopup));

  ASSERT_TRUE(d.Click(ss::kDarkLightButton));
  EXPECT_EQ(m->selectedBanner, &m->classicDLBanner);
  EXPECT_EQ(d.ReadText(ss::kSummonOneCost), "1");
  EXPECT_EQ(d.ReadText(ss::kSummonTenCost), "9");
  EXPECT_TRUE(d.IsVisible(ss::kSummonOneDarkLightIcon));
  EXPECT_FALSE(d.IsVisible(ss::kSummonOneGemIcon));
  EXPECT_TRUE(d.IsVisible(ss::kDarkLightArt));
  EXPECT_FALSE(d.IsVisible(ss::kPity));  // the permanent banners show no gauge
}

TEST_F(SummonScreenTest, OnlineEventsAndDatedBannersGetButtonsAndShareTheirPity) {
  Activate("Varnok", DateTime(2022, 6, 20));
  Activate("Brask", DateTime(2022, 6, 20));
  Activate("Nobody", DateTime(2022, 6, 20));  // a rate-up name without template: a banner but no button
  Open();
  std::vector<std::string> banners;
  for (const auto& b : m->limitedBannersList) banners.push_back(b.name);
  // Events come first and the dated banner last. The test fixes only those ends and allows further
  // banners between them.
  ASSERT_GE(banners.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(banners.begin(), banners.begin() + 3),
            (std::vector<std::string>{"Varnok", "Brask", "Nobody"}));
  EXPECT_EQ(banners.back(), "Nameless Berserker");
  const std::vector<std::string> buttons = LimitedButtons();
  // Counted instead of comparing the whole list, so other buttons do not disturb the check.
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "Nobody"), 0);
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), "Varnok"), 1);
  EXPECT_EQ(d.ReadText(Limited("Varnok") + "/Name"), "Varnok");
  EXPECT_EQ(d.ReadText(Limited("Nameless Berserker") + "/Name"), "Nameless Berserker");

  p().diamonds = 150;
  ASSERT_TRUE(d.Click(Limited("Varnok")));
  EXPECT_EQ(m->selectedBanner->name, "Varnok");
  EXPECT_TRUE(d.IsVisible(ss::kGacha));
  EXPECT_TRUE(d.IsVisible(ss::kMiniatures));
  EXPECT_FALSE(d.IsVisible(ss::kSwitch));
  EXPECT_EQ(d.ReadText(std::string(ss::kRateUpHero) + "/Name"), "Varnok");
  EXPECT_EQ(d.ReadText(ss::kPityMain), "Rate up summon pity:");
  EXPECT_EQ(d.ReadText(ss::kPityCounter), "0/30");
  // Roll 99 is a rare, so the counter goes up by one. No coin is scripted, since that tier has no
  // rate-up hero.
  SummonScripted(1, {99, 0});
  d.Wait(0.1);
  EXPECT_EQ(d.ReadText(ss::kPityCounter), "1/30");
  SkipThrough();
  ASSERT_TRUE(d.Click(Limited("Brask")));
  d.Wait(0.1);
  EXPECT_EQ(d.ReadText(ss::kPityCounter), "1/30");  // one counter for every rate-up banner

  ASSERT_TRUE(d.Click(Limited("Nameless Berserker")));
  d.Wait(0.1);
  EXPECT_TRUE(d.IsVisible(ss::kPity));
  EXPECT_EQ(d.ReadText(ss::kPityMain), "Dark Light Selection summon pity:");
  // Still 0 after the summon above: the selection banner has its own counter and its own limit.
  EXPECT_EQ(d.ReadText(ss::kPityCounter), "0/50");
  EXPECT_EQ(d.ReadText(ss::kSummonOneCost), "1");
  ASSERT_TRUE(d.Click(ss::kClassicButton));
  d.Wait(0.1);
  EXPECT_FALSE(d.IsVisible(ss::kPity));
}

TEST_F(SummonScreenTest, TheTutorialSceneOffersNoLimitedBanner) {
  Activate("Varnok", DateTime(2022, 6, 20));
  Open(ss::kTutorialScene);
  // Shows that the time was known, so the empty list comes from the scene and not from being
  // offline.
  EXPECT_TRUE(p().onlineTimeAcquired);
  EXPECT_TRUE(m->limitedBannersList.empty());
  EXPECT_TRUE(LimitedButtons().empty());
}

TEST_F(SummonScreenTest, CountdownIsWrittenOnTheFirstFrameThenOnceAMinute) {
  // Leaves 11 h 59 min 30 s until the event ends at midnight; the half minute makes the shown
  // minute change between two updates of the label.
  clock.time().Set(DateTime(2022, 6, 19, 12, 0, 30));
  Activate("Varnok", DateTime(2022, 6, 20));
  Open();
  const std::string endDate = Limited("Varnok") + "/EndDate";
  // Loading alone does not write the label; that waits for the button's first update.
  EXPECT_EQ(d.ReadText(endDate), "");
  d.Wait(1.0 / 60);  // the button's first frame
  EXPECT_EQ(d.ReadText(endDate), "11 h 59 m");
  d.Wait(59);
  // By now about 11 h 58 min 31 s remain, as the direct call below confirms, but the label keeps
  // its old text until its own minute is over.
  EXPECT_EQ(d.ReadText(endDate), "11 h 59 m");
  EXPECT_EQ(TimeManagerScript::GetTimeRemainingString(DateTime(2022, 6, 20)), "11 h 58 m");
  d.Wait(2);
  EXPECT_EQ(d.ReadText(endDate), "11 h 58 m");
}

TEST_F(SummonScreenTest, SkipRevealsAndLocksThenCloses) {
  Open();
  p().diamonds = 150;
  // On the classic banner roll 3 lies in the legendary range 1 to 5, and pick 1 is the second hero
  // of that pool.
  SummonScripted(1, {3, 1});  // a legendary: Brask
  ASSERT_TRUE(d.IsVisible(ss::kRevealPopup));
  ASSERT_TRUE(d.IsVisible(ss::kBacksPopup));
  EXPECT_EQ(d.ReadText(Card(0) + "/Name"), "Brask");
  auto* back = d.Find(Back(0))->GetComponent<SummonCardBackScript>();
  EXPECT_TRUE(back->animator->IsPlaying("GlowLarge"));
  // A normal legendary has the ring but no particles; those belong to the dark-light ones.
  EXPECT_TRUE(d.IsVisible(Back(0) + "/Ring"));
  EXPECT_FALSE(d.IsVisible(Back(0) + "/Particles"));
  // The save file and the owned card exist while the card is still face down, so the reveal is
  // only a show and decides nothing.
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  ASSERT_EQ(p().CharacterCards.size(), 1u);

  ASSERT_TRUE(d.Click(ss::kSkip));  // turns the card and locks closing for a second
  EXPECT_TRUE(m->summonedCardsGlobal[0]->isRevealed);
  EXPECT_FALSE(m->canClosePopup);
  EXPECT_FALSE(d.IsVisible(Back(0) + "/Ring"));
  d.Wait(0.5);
  // Also proves that a locked click does not start the lock again: the next one comes only 0.6 s
  // later and has to close the reveal.
  ASSERT_TRUE(d.Click(ss::kSkip));  // locked: nothing
  EXPECT_TRUE(d.IsVisible(ss::kRevealPopup));
  d.Wait(0.6);
  ASSERT_TRUE(d.Click(ss::kSkip));
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
  EXPECT_FALSE(d.IsVisible(ss::kBacksPopup));
}

TEST_F(SummonScreenTest, CardsTurnedByHandCloseAtOnceAndANewRevealReplacesTheOldCards) {
  Open();
  // Exactly one ten for 1350 and one single for 150.
  p().diamonds = 1500;
  // Ten different rares, picks 0 to 9.
  SummonScripted(10, Rares(10, true));
  ASSERT_EQ(d.Find(ss::kBacksGrid)->childCount(), 10u);
  EXPECT_TRUE(d.Find(Back(0))->GetComponent<SummonCardBackScript>()->animator->IsPlaying("Glow"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(d.Click(Back(i)));
  // Gives the turning cards time to finish before the faces are clicked.
  d.Wait(0.4);
  // A turned card lets the click through to its face-up card.
  int clicked = 0;
  m->summonedCardsGlobal[3]->CharacterCardClicked.AddListener([&](SummonCardScript*) { ++clicked; });
  ASSERT_TRUE(d.Click(Card(3)));
  EXPECT_EQ(clicked, 1);
  // One click is enough: the lock starts when the skip button turns cards, and here none was left
  // to turn.
  ASSERT_TRUE(d.Click(ss::kSkip));
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));

  SummonScripted(1, {99, 0});
  // The ten old cards and backs are gone from both grids, while the player keeps all eleven
  // heroes.
  EXPECT_EQ(d.Find(ss::kRevealGrid)->childCount(), 1u);
  EXPECT_EQ(d.Find(ss::kBacksGrid)->childCount(), 1u);
  EXPECT_EQ(m->summonedCardsGlobal.size(), 1u);
  EXPECT_EQ(p().CharacterCards.size(), 11u);
}

TEST_F(SummonScreenTest, ARevealInTheSameFrameAsTheCardsStays) {
  Open();
  // Made straight from the template: no draws, no payment, and the card is not added to the
  // player.
  auto hero = std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/Varnok"));
  m->OpenSummonPopup({hero});
  // Runs before the new cards have had a frame. Their start-up must not turn them face down again,
  // which the wait below gives them the chance to do.
  m->RevealCards();
  d.Wait(0.1);
  EXPECT_TRUE(m->summonedCardsGlobal[0]->isRevealed);
}

TEST_F(SummonScreenTest, DetailsListThePoolsOnceAndCloseOnTheBackground) {
  Activate("Varnok", DateTime(2022, 6, 20));
  Open();
  ASSERT_TRUE(d.Click(ss::kDetailsButton));
  d.Settle();
  ASSERT_TRUE(d.IsVisible(ss::kDetailsPopup));
  // The same 27 rows as the rules give for the classic banner, with the normal rares left out.
  EXPECT_EQ(d.Find(ss::kDetailsRows)->childCount(), 27u);
  EXPECT_EQ(d.ReadText(ss::kLegendaryDLChance), "DARKLIGHT LEGENDARY: 1%");
  EXPECT_EQ(d.ReadText(ss::kRareDLChance), "DARKLIGHT RARE: 5%");
  EXPECT_FALSE(d.IsVisible(ss::kRateUpInfo));
  ASSERT_TRUE(d.Click(ss::kDetailsClose));
  EXPECT_FALSE(d.IsVisible(ss::kDetailsPopup));
  ASSERT_TRUE(d.Click(ss::kDetailsButton));
  d.Settle();
  // Rows left over from the first opening would make this 54.
  EXPECT_EQ(d.Find(ss::kDetailsRows)->childCount(), 27u);
  // Calls the handler itself instead of clicking, so it tests what the background does, not where
  // it lies.
  m->SummonDetailsBackgroundClicked();
  EXPECT_FALSE(d.IsVisible(ss::kDetailsPopup));

  ASSERT_TRUE(d.Click(Limited("Varnok")));
  ASSERT_TRUE(d.Click(ss::kDetailsButton));
  d.Settle();
  ASSERT_EQ(d.Find(ss::kDetailsRows)->childCount(), 10u);
  // The rows share one name, and the path reaches the first of them, where the rate-up hero
  // stands.
  EXPECT_EQ(d.ReadText(std::string(ss::kDetailsRows) + "/Row/Rarity"), "Rate-up Legendary");
  EXPECT_TRUE(d.IsVisible(ss::kRateUpInfo));
  EXPECT_EQ(d.ReadText(ss::kEpicDLChance), "DARKLIGHT EPIC: 0%");
}

TEST_F(SummonScreenTest, TheDarkLightDetailsScrollWholeRowsInsideTheirFrame) {
  Open();
  ASSERT_TRUE(d.Click(ss::kDarkLightButton));
  ASSERT_TRUE(d.Click(ss::kDetailsButton));
  d.Settle();
  const engine::GameObject* rows = d.Find(ss::kDetailsRows);
  ASSERT_GE(rows->childCount(), 2u);
  const engine::Rect panel = d.Find(ss::kDetailsPanel)->rect;
  const engine::Rect frame = d.Find(ss::kDetailsListFrame)->rect;
  const engine::Rect list = d.Find(ss::kDetailsList)->rect;
  const float rowH = rows->GetChild(0)->rect.h;
  // Distance from the top of one row to the top of the next, so it holds the row and one gap. This
  // needs two rows, hence the check above.
  const float pitch = rows->GetChild(1)->rect.y - rows->GetChild(0)->rect.y;
  const float gap = pitch - rowH;
  // The last row has no gap after it, so one gap is taken off the total.
  EXPECT_GT(rows->childCount() * pitch - gap, list.h) << "the dark-light pools outgrow the view and scroll";
  // n whole rows take n pitches less one gap, so the height plus a gap must divide evenly. For
  // example, rows of 40 with gaps of 10 fit a view of 190: 190 + 10 = 4 x 50.
  EXPECT_FLOAT_EQ(std::fmod(list.h + gap, pitch), 0) << "no row is cut at the bottom of the view";
  // Strict on all four sides: a list that touches its frame fails too.
  EXPECT_TRUE(frame.x < list.x && frame.y < list.y && list.x + list.w < frame.x + frame.w &&
              list.y + list.h < frame.y + frame.h)
      << "the rows stand inside the list's frame";
  EXPECT_LE(frame.y + frame.h, panel.h - engine::style::kMargin) << "clear of the popup's bottom edge";
}

TEST_F(SummonScreenTest, AMiniatureOpensTheTemplateInfoPopup) {
  Open();
  // On the classic banner the miniatures start hidden, so the slot can only be clicked after the
  // switch.
  ASSERT_TRUE(d.Click(ss::kSwitch));
  EXPECT_FALSE(d.IsVisible(hero_info_paths::kPopup));
  // Slots follow the banner's pool order: 0 to 3 hold the dark-light legendaries, so slot 4 is the
  // first normal one.
  ASSERT_TRUE(d.Click(std::string(ss::kMiniatures) + "/Slot4"));
  ASSERT_TRUE(d.IsVisible(hero_info_paths::kPopup));
  EXPECT_EQ(d.ReadText(hero_info_paths::kName), "Varnok");
  ASSERT_TRUE(d.Click(hero_info_paths::kClose));
  EXPECT_FALSE(d.IsVisible(hero_info_paths::kPopup));
}

TEST_F(SummonScreenTest, MiniatureSlotsAndSwitchView) {
  Open();
  // The slots are a fixed number, not one for each hero, so a short banner has to hide the rest.
  ASSERT_EQ(m->SummonCharacters.size(), static_cast<std::size_t>(ss::kMiniatureSlots));
  EXPECT_EQ(m->SummonCharacters[0]->nameText->text, "Vellamy");
  EXPECT_EQ(m->SummonCharacters[4]->nameText->text, "Varnok");
  EXPECT_FALSE(d.IsVisible(ss::kMiniatures));
  ASSERT_TRUE(d.Click(ss::kSwitch));
  EXPECT_TRUE(d.IsVisible(ss::kMiniatures));
  EXPECT_TRUE(d.IsVisible(ss::kOtherBG));
  EXPECT_TRUE(d.IsVisible(std::string(ss::kMiniatures) + "/Slot15"));
  ASSERT_TRUE(d.Click(ss::kSwitch));
  EXPECT_FALSE(d.IsVisible(ss::kMiniatures));

  // More slots than heroes: the extra slots are hidden.
  m->classicBanner.rareBannerCharacters.clear();
  m->classicBanner.rareDLBannerCharacters.clear();
  m->classicBanner.epicBannerCharacters.clear();
  m->classicBanner.epicDLBannerCharacters.clear();
  // The pools were changed behind the manager's back, so the slots must be filled again by hand
  // after the view is shown.
  m->SwitchView();
  m->RefreshMiniatureHerosInBanner();
  // Four dark-light and six normal legendaries remain: ten heroes, in slots 0 to 9.
  EXPECT_TRUE(d.IsVisible(std::string(ss::kMiniatures) + "/Slot9"));
  EXPECT_FALSE(d.IsVisible(std::string(ss::kMiniatures) + "/Slot10"));
}

// After Switch, the banner's miniatures keep the layout rules, on the summon screen and on the tutorial's: the
// longest name on a banner ("Nameless Berserker") goes on two lines in its tile. (The rest of the screen is judged
// with the window's font by the layout crawl; the estimating measurer's lines stand taller than the font's.)
TEST_F(SummonScreenTest, TheMiniaturesShownBySwitchKeepTheLayoutRules) {
  // The scene is loaded anew for each name, so the second pass starts with the miniatures hidden
  // again.
  for (const char* scene : {ss::kScene, ss::kTutorialScene}) {
    SCOPED_TRACE(scene);
    Open(scene);
    ASSERT_TRUE(d.Click(ss::kSwitch));
    d.Wait(0.5);
    ASSERT_TRUE(d.IsVisible(ss::kMiniatures));
    // Compared with an empty list instead of testing for emptiness, so a failure has both lists to
    // report.
    EXPECT_EQ(FaultsUnder(ss::kMiniatures, kHeadless), std::vector<engine::LayoutFault>{});
  }
}

// A miniature's name of any length stays whole in its text and drawn inside its tile: words on two lines, smaller
// as far as needed; a word too wide for the tile even so on one line, cut with "…".
TEST_F(SummonScreenTest, AMiniaturesNameFitsItsTileOnTwoLinesOrCut) {
  struct Case {
    const char* name;
    // Stands for two outcomes at once: true means wrapped and drawn whole, false means one line
    // that ends in an ellipsis.
    bool twoLines;
  } const cases[] = {
      {"Varnok", true},
      {"Nameless Berserker", true},
      {"Ultimate Poseidon", true},
      {"Anextraordinarilylongheroname", false},
      {"An extraordinarily long hero name that no tile holds", false},
  };
  Open();
  ASSERT_TRUE(d.Click(ss::kSwitch));
  // A plain pointer into the manager's slots, good only while this scene stays loaded.
  HeroMiniaturePrefabScript* slot = m->SummonCharacters.at(0).get();
  const std::string path = slot->gameObject()->Path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bare hero with just a name and a rarity is enough for the slot, so no template with such a
    // name has to exist.
    auto hero = std::make_shared<CardCharacter>();
    hero->name = c.name;
    hero->rarity = 5;
    slot->RefreshUI(hero);
    d.Settle();
    // The cut happens only in drawing: the text keeps the full name, while the drawn runs may lack
    // its end.
    EXPECT_EQ(slot->nameText->text, c.name);
    EXPECT_EQ(slot->nameText->wrap, c.twoLines);
    std::string drawn;
    // The drawn text can be split into several runs, so they are joined before its end is looked
    // at.
    for (const engine::TextRun& run : slot->nameText->ShownRuns()) drawn += run.text;
    EXPECT_EQ(drawn.ends_with("…"), !c.twoLines) << drawn;
    EXPECT_EQ(FaultsUnder(path, kHeadless), std::vector<engine::LayoutFault>{});
  }
}

TEST_F(SummonScreenTest, TheGivebackBannerShowsTheGemsCounted) {
  Activate("LakeDragon", DateTime(2022, 6, 20));
  Open();
  EXPECT_FALSE(d.IsVisible(ss::kGiveback));
  ASSERT_TRUE(d.Click(Limited("LakeDragon")));
  EXPECT_TRUE(d.IsVisible(ss::kGiveback));
  // Selecting the banner spends nothing, so the count starts at zero.
  EXPECT_EQ(d.ReadText(ss::kGivebackSpent), "0/70000");
  p().diamonds = 1350;
  SummonScripted(10, Rares(10));
  d.Wait(0.1);
  // Ten summons count as 10 x 150 = 1500 although the player paid 1350: the reduced price does not
  // slow the count.
  EXPECT_EQ(d.ReadText(ss::kGivebackSpent), "1500/70000");
  EXPECT_EQ(p().diamonds, 0);
  SkipThrough();
  ASSERT_TRUE(d.Click(ss::kClassicButton));
  EXPECT_FALSE(d.IsVisible(ss::kGiveback));
}

TEST_F(SummonScreenTest, ADarkLightBannerShowsTheTokensHeldBesideTheGems) {
  // Different amounts of the two tokens, so a counter that shows the wrong one is noticed.
  PlayerScript::AddConsumableItem("DarkLightToken", 3, "");
  PlayerScript::AddConsumableItem("DarkLightSelectionToken", 1, "");
  Open();
  EXPECT_FALSE(d.IsVisible(ss::kDarkLightTokens)) << "the classic banner spends gems only";
  EXPECT_FALSE(d.IsVisible(ss::kSelectionTokens));
  ASSERT_TRUE(d.Click(ss::kDarkLightButton));
  ASSERT_TRUE(d.IsVisible(ss::kDarkLightTokens));
  EXPECT_EQ(d.ReadText(ss::kDarkLightTokensCount), "3");
  EXPECT_FALSE(d.IsVisible(ss::kSelectionTokens));
  // Paid with one token, so no gems are needed. Roll 99 is a dark-light rare on this banner.
  SummonScripted(1, Rares(1));
  d.Wait(0.1);
  EXPECT_EQ(d.ReadText(ss::kDarkLightTokensCount), "2") << "the count follows the summon";
  SkipThrough();
  ASSERT_TRUE(d.Click(Limited("Nameless Berserker")));
  EXPECT_FALSE(d.IsVisible(ss::kDarkLightTokens));
  ASSERT_TRUE(d.IsVisible(ss::kSelectionTokens));
  // The summon above took a dark-light token and left this one alone: each banner spends its own
  // kind.
  EXPECT_EQ(d.ReadText(ss::kSelectionTokensCount), "1");
  ASSERT_TRUE(d.Click(ss::kClassicButton));
  EXPECT_FALSE(d.IsVisible(ss::kDarkLightTokens));
  EXPECT_FALSE(d.IsVisible(ss::kSelectionTokens));
}

TEST_F(SummonScreenTest, SummonButtonsConfirmThenSummonOrSayWhatIsMissing) {
  Open();
  p().diamonds = 150;
  ASSERT_TRUE(d.Click(ss::kSummonOne));
  ASSERT_TRUE(d.IsVisible(gm::kBuyPopup));
  EXPECT_EQ(d.ReadText(gm::kBuyPopupTitle), "Summon One Character");
  EXPECT_EQ(d.ReadText(gm::kBuyPopupInfo), "Use 150 Gems to summon?");
  EXPECT_EQ(d.ReadText(gm::kBuyPopupConfirm), "Summon");
  // Scripted only after the popup is open and before the confirm, which is the click that makes
  // the draws.
  engine::ScriptRandom({99, 0});
  ASSERT_TRUE(d.Click(gm::kBuyPopupConfirm));
  d.Settle();
  EXPECT_EQ(engine::ScriptedRandomLeft(), 0);
  EXPECT_TRUE(d.IsVisible(ss::kRevealPopup));
  // 150 were owned and 150 spent, so the exact price is enough.
  EXPECT_EQ(p().diamonds, 0);
  SkipThrough();

  // The confirm opens whatever the player owns; its confirm then says what is missing and spends nothing.
  p().diamonds = 1349;
  ASSERT_TRUE(d.Click(ss::kSummonTen));
  EXPECT_EQ(d.ReadText(gm::kBuyPopupTitle), "Summon Ten Characters");
  EXPECT_EQ(d.ReadText(gm::kBuyPopupInfo), "Use 1350 Gems to summon?");
  // One gem short of 1350. Only this click compares the price with what the player owns.
  ASSERT_TRUE(d.Click(gm::kBuyPopupConfirm));
  d.Settle();
  ASSERT_TRUE(d.IsVisible(gm::kInsufficientPopup));
  EXPECT_EQ(d.ReadText(gm::kInsufficientTitle), "Not Enough Gems");
  EXPECT_EQ(d.ReadText(gm::kInsufficientInfo),
            "You are out of Gems, would you like to go and buy some at the store?");
  EXPECT_EQ(p().diamonds, 1349);
  // The one hero is from the first summon; the refused ten added none.
  EXPECT_EQ(p().CharacterCards.size(), 1u);
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
  ASSERT_TRUE(d.Click(gm::kInsufficientGoTo));
  d.Wait(0.1);
  EXPECT_TRUE(d.ExpectScene("StoreScene"));
}

TEST_F(SummonScreenTest, FullHeroSlotsWarnAndTheHeroMaximumRefuses) {
  // Fills the hero slots exactly, which is a warning only; the hard limit of 130 comes further
  // down.
  OwnHeroes(50);
  Open();
  ASSERT_TRUE(d.Click(ss::kSummonOne));
  EXPECT_TRUE(d.IsVisible(gm::kBasicPopup));
  EXPECT_EQ(d.ReadText(gm::kBasicPopupTitle), "Warning: Hero Inventory Full");
  EXPECT_TRUE(d.IsVisible(gm::kBuyPopup));  // the summon goes on
  // Both popups are closed by hand, so that the next checks cannot see one left open from here.
  GameManagerScript::Instance->CloseBasicPopup();
  GameManagerScript::Instance->CloseBasicBuyPopup();

  // 50 + 71 = 121. A ten would make 131 and is refused, while a single makes 122 and may go on.
  // The count is taken at the click, so adding heroes after Open works.
  OwnHeroes(71);  // 121: a ten would pass 130
  ASSERT_TRUE(d.Click(ss::kSummonTen));
  EXPECT_EQ(d.ReadText(gm::kBasicPopupTitle), "Not Enough maximum hero slots");
  EXPECT_FALSE(d.IsVisible(gm::kBuyPopup));
  GameManagerScript::Instance->CloseBasicPopup();
  ASSERT_TRUE(d.Click(ss::kSummonOne));
  EXPECT_TRUE(d.IsVisible(gm::kBuyPopup));
  GameManagerScript::Instance->CloseBasicPopup();
  GameManagerScript::Instance->CloseBasicBuyPopup();

  // Nothing was summoned in between, so 121 + 9 = 130 and even one more hero is too many.
  OwnHeroes(9);  // 130
  ASSERT_TRUE(d.Click(ss::kSummonOne));
  EXPECT_EQ(d.ReadText(gm::kBasicPopupTitle), "Not Enough maximum hero slots");
  EXPECT_FALSE(d.IsVisible(gm::kBuyPopup));
}

TEST_F(SummonScreenTest, AHeroWithoutTemplateSaysTheSummonFailed) {
  Open();
  p().diamonds = 150;
  // The only rare left has no template, so roll 99 and pick 0 are sure to reach it.
  m->classicBanner.rareBannerCharacters = {BannerCharacter("NoSuchHero")};
  engine::ScriptRandom({99, 0});
  m->SummonOneClickedConfirmed();
  d.Settle();
  EXPECT_TRUE(d.IsVisible(gm::kBasicPopup));
  EXPECT_EQ(d.ReadText(gm::kBasicPopupTitle), "Summon failed");
  // The summon fails before anything is paid: the gems stay, and no card or reveal appears.
  EXPECT_EQ(p().diamonds, 150);
  EXPECT_TRUE(p().CharacterCards.empty());
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
}

TEST_F(SummonScreenTest, EscClosesTheTopmostPopupThenLeavesForTheLobby) {
  Open();
  ASSERT_TRUE(d.Click(ss::kDetailsButton));
  // Sent through the world's dispatch, so the press is handled as an event of the running scene.
  World::Get().Dispatch([] { engine::PressBack(); });
  EXPECT_FALSE(d.IsVisible(ss::kDetailsPopup));
  p().diamonds = 150;
  SummonScripted(1, {99, 0});
  World::Get().Dispatch([] { engine::PressBack(); });  // as the skip button: turns the card
  EXPECT_TRUE(m->summonedCardsGlobal[0]->isRevealed);
  // The lock holds for the back key as it does for the button, so the second press has to wait
  // too.
  d.Wait(1.1);
  World::Get().Dispatch([] { engine::PressBack(); });
  EXPECT_FALSE(d.IsVisible(ss::kRevealPopup));
  // No popup is left to close, so this press leaves the screen.
  World::Get().Dispatch([] { engine::PressBack(); });
  d.Settle();
  EXPECT_TRUE(d.ExpectScene("LobbyScene"));
}

TEST_F(SummonScreenTest, BackGoesToTheLobbyAndShopToTheStore) {
  Open();
  ASSERT_TRUE(d.Click(ss::kBack));
  d.Settle();
  EXPECT_TRUE(d.ExpectScene("LobbyScene"));
  // The first half ended in the lobby, so the summon screen has to be loaded again before the shop
  // button can be clicked.
  Open();
  ASSERT_TRUE(d.Click(ss::kShop));
  d.Settle();
  EXPECT_TRUE(d.ExpectScene("StoreScene"));
}
