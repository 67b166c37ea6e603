// The hero card and the details popup with its progression popups on a headless screen: a scene named as the
// heroes scene holds one card per owned hero and the popups; the tests click as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/constants.h"
#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "core/game_manager_script.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/pieces/tooltip/tooltip_builder.h"
#include "core/player_fixture.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/tooltip_manager_script.h"
#include "engine/back.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/heroes_screen/hero_details_builder.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/consumable_tile/consumable_item_script.h"
#include "support/layout_faults.h"

namespace paths = hero_details_paths;
using engine::Driver;
using engine::World;

namespace {

// Shared setup for the popup tests. A test fills the roster with Own, calls Open to build the
// scene, then clicks and reads through the driver by object path. The hero records stay reachable
// through shared pointers, so a test can compare what the screen shows with what the record holds.
class HeroPopupsTest : public player_testing::PlayerFixture {
 protected:
  void SetUp() override {
    World::Reset();
    // This only stores the builder; it runs when Open loads the scene. It reads the roster at that
    // moment, which lets each test choose its heroes after SetUp has finished.
    World::Get().RegisterScene(Constants::HeroesScene, [this] {
      BuildGameManager();
      BuildTooltip();
      engine::GameObject* canvas = engine::style::MakeCanvas("Canvas");
      engine::style::MakeBackground(canvas);
      engine::GameObject* cards = engine::GameObject::Create("Cards", canvas);
      cards->rect = {24, 80, 1232, 600};
      cards->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 12;
      const auto prefab = CharacterIconPrefab({.xpBar = true});
      // Cards are placed in roster order, which is what lets Card(0) mean the first hero owned.
      for (auto& hero : p().CharacterCards) PlaceCharacterIcon(prefab, cards, hero);
      popups = BuildHeroPopups();
    });
  }
  // The world goes first, so the scene's objects are torn down before the game manager pointer is
  // cleared.
  void TearDown() override {
    World::Reset();
    GameManagerScript::Instance.reset();
  }

  // Loads a real hero template by name. The lock is taken off explicitly because locked heroes are
  // left out of the enhance grid, and zero stars keeps the count the constructor has set.
  std::shared_ptr<CharacterCardInstance> Own(const std::string& name, int stars = 0) {
    auto hero = std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/" + name));
    hero->locked = false;
    if (stars) hero->stars = stars;
    p().CharacterCards.push_back(hero);
    return hero;
  }
  // Heroes need to be owned before this call to get a card. One added later has no card in the
  // row, though a popup opened afterwards can still offer it as material.
  void Open() { ASSERT_TRUE(d.Load(Constants::HeroesScene)); }
  static std::string Card(int i) { return "Canvas/Cards/HeroCard" + std::to_string(i); }
  std::string CardPart(int i, const char* part) const { return Card(i) + "/" + part; }
  // The material card of the hero in a popup's grid.
  std::string MaterialOf(const char* grid, const CharacterCardInstance* hero) const {
    // Matches by instance and not by name, since two copies of a hero share their name. Cards
    // waiting for destruction are skipped: after a refill they may still hang in the grid beside
    // the new ones. The result is an empty path when the hero is not offered.
    for (auto& child : d.Find(grid)->children())
      if (auto* icon = child->GetComponent<CharacterIconScript>();
          icon && !child->pendingDestroy() && icon->characterCardInstance.get() == hero)
        return child->Path();
    return "";
  }
  // Counts only children that are not waiting for destruction, so a grid or tile slot that was
  // just refilled isn't counted with its old contents.
  int LiveChildren(const char* path) const {
    int n = 0;
    for (auto& c : d.Find(path)->children()) n += c->pendingDestroy() ? 0 : 1;
    return n;
  }

  // The offer in the empower popup's title stands on one line at its size, and the popup keeps the layout rules.
  void ExpectTheEmpowerTitleOnOneLine() const {
    const engine::GameObject* title = d.Find(paths::kEmpowerText);
    ASSERT_NE(title, nullptr);
    const engine::Text& text = *title->GetComponent<engine::Text>();
    // The width is measured at the nominal font size and compared with the title's box. The fitted
    // size is checked as well, because a title that was shrunk to fit would also stand on one
    // line.
    const float line = engine::CurrentTextMeasurer().MeasureText(text.CachedRuns(), text.fontSize, 0).x;
    EXPECT_LE(line, title->rect.w) << text.text;
    EXPECT_EQ(text.FittedFontSize(), engine::style::kHeadingSize) << text.text;
    // Layouts are brought up to date first, so the fault check looks at the positions of the text
    // now shown.
    engine::UpdateLayouts();
    for (const engine::LayoutFault& f : testing_support::FaultsUnder(paths::kEmpower))
      ADD_FAILURE() << f.path << ": " << f.fault;
  }

  Driver d;
  HeroPopups popups;
};

TEST_F(HeroPopupsTest, TheCardDrawsItsHero) {
  // The three heroes are rare, legendary and epic in this order, which gives each frame style one
  // card.
  Own("FireArcher");
  auto five = Own("Varnok");
  five->stars = 5;
  five->unleashedStars = 5;
  five->locked = true;
  Own("DarkKnight");
  Open();
  for (int i = 0; i < 5; ++i) {
    const std::string star = CardPart(0, "Stars/Star") + std::to_string(i);
    // The first hero has its three starting stars, so Star0 to Star2 show and Star3 and Star4 stay
    // hidden. None of them carries the unleashed mark, while the second hero has all five.
    EXPECT_EQ(d.IsVisible(star), i < 3) << i;
    EXPECT_FALSE(d.IsVisible(star + "/Unleashed")) << i;
    EXPECT_TRUE(d.IsVisible(CardPart(1, "Stars/Star") + std::to_string(i) + "/Unleashed")) << i;
  }
  EXPECT_EQ(d.ReadText(CardPart(0, character_icon_paths::kLevel)), "1");
  EXPECT_EQ(d.ReadText(CardPart(0, character_icon_paths::kName)), "FireArcher");
  // The bar shows the XP gained within the level over the XP the level takes, so a new hero starts
  // at 0 of 10.
  EXPECT_EQ(d.ReadText(CardPart(0, character_icon_paths::kXPText)), "0/10");
  EXPECT_FALSE(d.IsVisible(CardPart(0, character_icon_paths::kLock)));
  EXPECT_TRUE(d.IsVisible(CardPart(1, character_icon_paths::kLock)));
  const auto frame = [&](int i) { return d.Find(CardPart(i, character_icon_paths::kFrame))->GetComponent<engine::Image>(); };
  // Rare heroes keep the card's frame; legendary and epic ones wear their frame picture, untinted.
  EXPECT_EQ(frame(0)->borderColor, engine::style::kRarityRare);
  EXPECT_EQ(frame(0)->SpritePath(), "");
  EXPECT_EQ(frame(1)->SpritePath(), "heroesUI/legendary");
  EXPECT_EQ(frame(2)->SpritePath(), "heroesUI/epic");
  EXPECT_EQ(frame(1)->color, engine::kWhite);
  EXPECT_EQ(d.Find(CardPart(0, character_icon_paths::kElement))->GetComponent<engine::Image>()->SpritePath(),
            "elements/Fire");
  EXPECT_EQ(d.Find(CardPart(0, character_icon_paths::kClass))->GetComponent<engine::Image>()->SpritePath(),
            "attackTypes/Ranger");
}

TEST_F(HeroPopupsTest, ArtworkNamedCharacterIsDrawnSmaller) {
  auto t = std::make_shared<CardCharacter>();
  t->name = "Plain";
  t->rarity = 3;
  t->startingStars = 3;
  // Named pictures (no file needed: the rule reads the name).
  t->artwork = std::make_shared<engine::Sprite>(engine::Sprite{"heroesUI/bigcharacter", "bigcharacter.png"});
  auto small = std::make_shared<CharacterCardInstance>(t);
  // The template is copied before its artwork is replaced, so the first hero keeps the lower-case
  // picture.
  auto t2 = std::make_shared<CardCharacter>(*t);
  t2->artwork = std::make_shared<engine::Sprite>(engine::Sprite{"heroesUI/BigCharacter", "BigCharacter.png"});
  auto kept = std::make_shared<CharacterCardInstance>(t2);
  p().CharacterCards = {small, kept};
  Open();
  // The two picture names differ only in case: the lower-case one is scaled to 0.6 and the other
  // keeps full size, so the comparison has to stay case-sensitive.
  EXPECT_EQ(d.Find(CardPart(0, character_icon_paths::kArtwork))->scale, (engine::Vec2{0.6f, 0.6f}));
  EXPECT_EQ(d.Find(CardPart(1, character_icon_paths::kArtwork))->scale, (engine::Vec2{1, 1}));
}

TEST_F(HeroPopupsTest, ACardOpensTheDetailsOfItsHero) {
  auto hero = Own("FireArcher");
  int clicks = 0;
  Open();
  // The listener can only be attached after Open, because the card's component doesn't exist
  // before the scene is built.
  d.Find(Card(0))->GetComponent<CharacterIconScript>()->CharacterCardClicked.AddListener(
      [&](CharacterIconScript*) { ++clicks; });
  EXPECT_FALSE(d.IsVisible(paths::kDetails));
  // Opening the details is the card's own doing; the listener added above only counts.
  ASSERT_TRUE(d.Click(Card(0)));
  EXPECT_EQ(clicks, 1);  // raised after opening the popup
  ASSERT_TRUE(d.IsVisible(paths::kDetails));
  EXPECT_EQ(d.ReadText(paths::kDetailsName), "FireArcher");
  EXPECT_EQ(d.ReadText(paths::kDetailsLevel), "1");
  EXPECT_EQ(d.ReadText(paths::kDetailsXP), "0/10");
  EXPECT_EQ(d.ReadText(paths::kAttack), std::to_string(hero->Attack()));
  EXPECT_EQ(d.ReadText(paths::kCritDamage), "200");
  EXPECT_EQ(d.ReadText(paths::kSkill2 + std::string("/Name")), hero->cardTemplate->Skill2.name);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the computed number open.
  EXPECT_EQ(d.ReadText(paths::kPower).rfind("Estimated power: ", 0), 0u);
  // The details start on the stats panel, and the tabs below swap panels so that the earlier one
  // is hidden.
  EXPECT_TRUE(d.IsVisible(paths::kStatsPanel));
  EXPECT_FALSE(d.IsVisible(paths::kGearPanel));
  EXPECT_FALSE(d.IsVisible(paths::kEmpowerPanel));
  EXPECT_TRUE(d.IsInteractable(paths::kAwakenEntry));

  ASSERT_TRUE(d.Click(paths::kEmpowerTab));
  EXPECT_TRUE(d.IsVisible(paths::kEmpowerPanel));
  // The line shows the level out of ten and the bonus it gives, both zero for a new hero.
  EXPECT_EQ(d.ReadText(paths::kEmpowerAttackLine), "Level 0/10: +0");
  ASSERT_TRUE(d.Click(paths::kGearTab));
  EXPECT_TRUE(d.IsVisible(paths::kGearPanel));
  EXPECT_FALSE(d.IsVisible(paths::kEmpowerPanel));
  ASSERT_TRUE(d.Click(paths::kDetailsClose));
  EXPECT_FALSE(d.IsVisible(paths::kDetails));
}

TEST_F(HeroPopupsTest, AFodderHeroHasNoFunctionsAndAFiveStarHeroNoAwaken) {
  Own("GoldCharacter");
  Own("Varnok", 5);
  Open();
  // The second card is opened first on purpose: the empower tab has to be left selected before the
  // fodder hero is shown.
  ASSERT_TRUE(d.Click(Card(1)));
  ASSERT_TRUE(d.Click(paths::kEmpowerTab));  // the panel stays for the next hero with functions...
  ASSERT_TRUE(d.Click(paths::kDetailsClose));
  ASSERT_TRUE(d.Click(Card(0)));              // ...but a fodder hero is shown on the stats panel
  EXPECT_TRUE(d.IsVisible(paths::kStatsPanel));
  EXPECT_FALSE(d.IsVisible(paths::kEmpowerPanel));
  // The fodder hero gets this explanation in place of its stats, which is why the health line is
  // hidden below.
  EXPECT_EQ(d.ReadText(paths::kInfo), "You can use this 3 star character card to awaken epic characters.");
  EXPECT_FALSE(d.IsVisible(paths::kHealth));
  // Both the entries and the tabs have to be off, or the player could leave the stats panel for
  // one that doesn't apply to this hero.
  for (const char* entry : {paths::kEnhanceEntry, paths::kAwakenEntry, paths::kUnleashEntry, paths::kGearTab,
                            paths::kEmpowerTab})
    EXPECT_FALSE(d.IsInteractable(entry)) << entry;
  ASSERT_TRUE(d.Click(paths::kDetailsClose));

  // Returning to the normal hero checks that nothing from the fodder display sticks: the info text
  // goes and the stats come back.
  ASSERT_TRUE(d.Click(Card(1)));
  EXPECT_FALSE(d.IsVisible(paths::kInfo));
  EXPECT_TRUE(d.IsVisible(paths::kHealth));
  // Five stars is the maximum, so only awakening is closed. Levels can still rise, and none of the
  // five stars is unleashed yet.
  EXPECT_FALSE(d.IsInteractable(paths::kAwakenEntry));
  EXPECT_TRUE(d.IsInteractable(paths::kEnhanceEntry));
  EXPECT_TRUE(d.IsInteractable(paths::kUnleashEntry));
}

TEST_F(HeroPopupsTest, TheUnleashMarkShowsWhenTheNextStarIsAffordable) {
  auto hero = Own("FireArcher");
  // With two of three stars unleashed, the next one costs 15 shards. The stock goes from 14 to 15,
  // one on each side of the limit.
  hero->unleashedStars = 2;
  Open();
  PlayerScript::AddConsumableItem("HeroStarShard - FireArcher", 14, "FireArcher");
  ASSERT_TRUE(d.Click(Card(0)));
  EXPECT_FALSE(d.IsVisible(paths::kUnleashAlarm));
  // The popup is closed and reopened after each change, so the mark is read from a fresh display
  // of the hero.
  ASSERT_TRUE(d.Click(paths::kDetailsClose));
  PlayerScript::AddConsumableItem("HeroStarShard - FireArcher", 1, "FireArcher");
  ASSERT_TRUE(d.Click(Card(0)));
  EXPECT_TRUE(d.IsVisible(paths::kUnleashAlarm));
  ASSERT_TRUE(d.Click(paths::kDetailsClose));
  // All three stars are now unleashed. The 15 shards are still held, but without a star to spend
  // them on the mark has to stay off.
  hero->unleashedStars = 3;
  ASSERT_TRUE(d.Click(Card(0)));
  EXPECT_FALSE(d.IsVisible(paths::kUnleashAlarm));
}

TEST_F(HeroPopupsTest, TheLockMarksDirtyWithoutSavingAndReachesTheOpeningCard) {
  auto hero = Own("FireArcher");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  EXPECT_TRUE(d.IsVisible(paths::kDetailsUnlocked));
  // One click has to reach three places: the record, the lock icons in the details and the card
  // that opened them.
  ASSERT_TRUE(d.Click(paths::kDetailsLock));
  EXPECT_TRUE(hero->locked);
  EXPECT_TRUE(p().dirty);
  // A toggle leaves the player marked dirty but writes no file, unlike unleash, empower, enhance
  // and awaken, which save at once.
  EXPECT_FALSE(SaveSystem::SaveFileExists());
  EXPECT_TRUE(d.IsVisible(paths::kDetailsLocked));
  EXPECT_FALSE(d.IsVisible(paths::kDetailsUnlocked));
  EXPECT_TRUE(d.IsVisible(CardPart(0, character_icon_paths::kLock)));
  // With the opening card gone, the toggle still works and touches nothing else.
  engine::GameObject::Destroy(d.Find(Card(0)));
  // Lets the destruction of the card finish before the next click, so the details really have no
  // opening card left to update.
  d.Settle();
  ASSERT_TRUE(d.Click(paths::kDetailsLock));
  EXPECT_FALSE(hero->locked);
}

TEST_F(HeroPopupsTest, UnleashSpendsShardsAndRefreshesTheDetails) {
  auto hero = Own("FireArcher");
  // Seven shards pay for the first star at a cost of 5 and leave 2, too few for the second.
  PlayerScript::AddConsumableItem("HeroStarShard - FireArcher", 7, "FireArcher");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kUnleashEntry));
  ASSERT_TRUE(d.IsVisible(paths::kUnleash));
  EXPECT_EQ(d.ReadText(paths::kUnleashFirstTitle), "Use these hero star shards to unleash a star?");
  // The missing space before the number is part of the text the popup shows.
  EXPECT_EQ(d.ReadText(paths::kUnleashTitle), "Unleash star0 -> 1");
  EXPECT_EQ(d.ReadText(paths::kUnleashRequired), "5x HeroStarShard - FireArcher");
  EXPECT_EQ(d.ReadText(paths::kUnleashHeld), "Currently held: 7");
  ASSERT_EQ(LiveChildren(paths::kUnleashItem), 1);
  auto* tile = d.Find(paths::kUnleashItem)->GetComponentInChildren<ConsumableItemScript>();
  // A shard stack carries the hero's name as its secondary name, and the tile has to receive it
  // along with the item.
  EXPECT_EQ(tile->item->secondaryName, "FireArcher");
  // The tile's count is the price, 5, and not the 7 held; the held amount has its own line.
  EXPECT_EQ(d.ReadText(std::string(paths::kUnleashItem) + "/ConsumableTile/Count"), "5");
  // Shards are drawn with an outline in place of the normal item artwork.
  EXPECT_TRUE(d.IsVisible(std::string(paths::kUnleashItem) + "/ConsumableTile/ShardOutline"));
  EXPECT_FALSE(d.IsVisible(std::string(paths::kUnleashItem) + "/ConsumableTile/Artwork"));
  // Opening again replaces the tile.
  ASSERT_TRUE(d.Click(paths::kUnleashClose));
  ASSERT_TRUE(d.Click(paths::kUnleashEntry));
  // Without removing the earlier tile, each opening would add one more to the slot.
  EXPECT_EQ(LiveChildren(paths::kUnleashItem), 1);

  // The attack field holds the base value and isn't raised by unleashing; only Attack() applies
  // the bonus.
  const int base = hero->attack;
  ASSERT_TRUE(d.Click(paths::kUnleashOk));
  EXPECT_FALSE(d.IsVisible(paths::kUnleash));
  EXPECT_EQ(hero->unleashedStars, 1);
  EXPECT_EQ(PlayerScript::GetConsumableCount("HeroStarShard - FireArcher"), 2);
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  // One unleashed star multiplies attack by 1.2. The product is computed in float and cut to a
  // whole number, and the test has to do the same to get an equal result: a base of 99 would give
  // 118.8 and show 118.
  EXPECT_EQ(d.ReadText(paths::kAttack), std::to_string(static_cast<int>(1.2f * static_cast<float>(base))));
  EXPECT_TRUE(d.IsVisible(paths::kDetailsStars + std::string("/Star0/Unleashed")));

  // The entry still opens with too few shards; the popup then explains the shortage and only its
  // OK button is off.
  ASSERT_TRUE(d.Click(paths::kUnleashEntry));
  EXPECT_EQ(d.ReadText(paths::kUnleashTitle),
            "Not enough materials, get more in star shard dungeon and come back later!");
  EXPECT_FALSE(d.IsInteractable(paths::kUnleashOk));
}

TEST_F(HeroPopupsTest, NothingLeftToUnleashHidesTheCosts) {
  auto hero = Own("FireArcher");
  // The limit here is the number of stars and not the stock: 99 shards are held, but all three
  // stars are already unleashed.
  hero->unleashedStars = 3;
  PlayerScript::AddConsumableItem("HeroStarShard - FireArcher", 99, "FireArcher");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kUnleashEntry));
  EXPECT_EQ(d.ReadText(paths::kUnleashFirstTitle),
            "You unleased all unlocked stars, awaken character to be able to unleash more.");
  EXPECT_EQ(d.ReadText(paths::kUnleashRequired), "");
  // With no next star there is no price, so the requirement text is emptied and the tile hidden
  // along with it.
  EXPECT_FALSE(d.IsVisible(paths::kUnleashItem));
  EXPECT_FALSE(d.IsInteractable(paths::kUnleashOk));
}

TEST_F(HeroPopupsTest, EmpowerSpendsCrystalsAndRefreshesTheDetails) {
  auto hero = Own("FireArcher");
  // Level 9 is the last step before the maximum. It costs 80 crystals, so 85 cover it and leave 5.
  hero->attackMagicEnhancementLevel = 9;
  PlayerScript::AddConsumableItem("RareFireMagicCrystal", 85, "");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kEmpowerTab));
  ASSERT_TRUE(d.Click(paths::kEmpowerAttack));
  EXPECT_EQ(d.ReadText(paths::kEmpowerText), "Increase Attack magical empower level 9 -> 10");
  // The step from 9 to 10 has the most digits, which makes it the widest of the offers.
  ExpectTheEmpowerTitleOnOneLine();
  EXPECT_EQ(d.ReadText(paths::kEmpowerRequired), "80x RareFireMagicCrystal");
  EXPECT_EQ(d.ReadText(paths::kEmpowerHeld), "Currently held: 85");
  EXPECT_EQ(d.ReadText(std::string(paths::kEmpowerItem) + "/ConsumableTile/Count"), "80");
  ASSERT_TRUE(d.Click(paths::kEmpowerOk));
  EXPECT_EQ(hero->attackMagicEnhancementLevel, 10);
  // The bonus is read from the hero after the spend, so the line has to have been rebuilt from the
  // record.
  EXPECT_EQ(d.ReadText(paths::kEmpowerAttackLine), "Level 10/10: +" + std::to_string(hero->attackMagicBonus));
  EXPECT_TRUE(SaveSystem::SaveFileExists());

  // At level 10 the popup still opens, but with a closing message and no offer to confirm.
  ASSERT_TRUE(d.Click(paths::kEmpowerAttack));
  EXPECT_EQ(d.ReadText(paths::kEmpowerText),
            "Congratulations you reached maximum Attack magical empower level for now.");
  EXPECT_FALSE(d.IsInteractable(paths::kEmpowerOk));
  ASSERT_TRUE(d.Click(paths::kEmpowerClose));
  // HP and Attack keep separate levels, so HP still starts from 0 although Attack is at its
  // maximum. The 5 crystals left over are enough for this step.
  ASSERT_TRUE(d.Click(paths::kEmpowerHealth));
  EXPECT_EQ(d.ReadText(paths::kEmpowerText), "Increase HP magical empower level 0 -> 1");
  ExpectTheEmpowerTitleOnOneLine();
  EXPECT_TRUE(d.IsInteractable(paths::kEmpowerOk));
}

TEST_F(HeroPopupsTest, EnhanceFeedsAPickAndLocksTheSuccessPanelForASecond) {
  auto hero = Own("FireArcher");
  auto fodder = Own("WaterArcher");
  // The locked hero and the party member are there to be left out, so only the WaterArcher remains
  // as material.
  Own("EarthArcher")->locked = true;
  Own("FireMage")->isInStoryParty = true;
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kEnhanceEntry));
  ASSERT_TRUE(d.IsVisible(paths::kEnhance));
  EXPECT_EQ(LiveChildren(paths::kEnhanceGrid), 1);
  // This slot holds a card of the hero being enhanced, apart from the material grid.
  EXPECT_EQ(LiveChildren(paths::kEnhanceHero), 1);
  EXPECT_EQ(d.ReadText(paths::kEnhanceLevel), "1");
  EXPECT_EQ(d.ReadText(paths::kEnhanceXP), "0/10");
  // The button stays off until something is picked.
  EXPECT_FALSE(d.IsInteractable(paths::kEnhanceButton));

  // The path is looked up once and used for three clicks. That holds because picking and unpicking
  // don't rebuild the grid; the enhancement does.
  const std::string pick = MaterialOf(paths::kEnhanceGrid, fodder.get());
  ASSERT_TRUE(d.Click(pick));
  EXPECT_TRUE(d.IsVisible(pick + "/" + character_icon_paths::kSelected));
  // A rare hero gives 50 XP. Level 5 begins at 40 and the next at 60, so the preview shows level 5
  // with 10 of 20.
  EXPECT_EQ(d.ReadText(paths::kEnhanceLevel), "5");
  EXPECT_EQ(d.ReadText(paths::kEnhanceXP), "10/20");
  ASSERT_TRUE(d.Click(pick));  // unpicked: the preview goes back
  EXPECT_EQ(d.ReadText(paths::kEnhanceLevel), "1");
  ASSERT_TRUE(d.Click(pick));
  ASSERT_TRUE(d.Click(paths::kEnhanceButton));

  EXPECT_EQ(hero->level, 5);
  // Four heroes were owned and one was consumed; the locked one and the party member are
  // untouched.
  EXPECT_EQ(p().CharacterCards.size(), 3u);
  EXPECT_TRUE(SaveSystem::SaveFileExists());
  ASSERT_TRUE(d.IsVisible(paths::kEnhanceSuccess));
  EXPECT_EQ(d.ReadText(paths::kEnhanceOldLevel), "Level 1");
  // The old value carries its label and the new one is a bare number, because the panel shows them
  // as a pair.
  EXPECT_EQ(d.ReadText(paths::kEnhanceNewLevel), "5");
  EXPECT_EQ(d.ReadText(paths::kEnhanceNewAttack), std::to_string(hero->Attack()));
  EXPECT_EQ(d.ReadText(paths::kEnhanceOldHealth).rfind("HP ", 0), 0u);
  // Refilled for the same hero: the consumed hero is gone, the preview starts from the new XP.
  EXPECT_EQ(LiveChildren(paths::kEnhanceGrid), 0);
  EXPECT_EQ(LiveChildren(paths::kEnhanceHero), 1);
  EXPECT_EQ(d.ReadText(paths::kEnhanceLevel), "5");
  EXPECT_EQ(d.ReadText(paths::kDetailsLevel), "5");

  // Half a second is within the lock. The click itself still lands, so the test has to look at the
  // panel and not at the result of Click.
  d.Wait(0.5);
  ASSERT_TRUE(d.Click(paths::kEnhanceSuccessClose));
  EXPECT_TRUE(d.IsVisible(paths::kEnhanceSuccess));
  // Together the two waits make 1.1 seconds, just past the one-second lock.
  d.Wait(0.6);
  ASSERT_TRUE(d.Click(paths::kEnhanceSuccessClose));
  EXPECT_FALSE(d.IsVisible(paths::kEnhanceSuccess));
  // Closing the success panel returns to the enhance popup, where the next material could be
  // picked.
  EXPECT_TRUE(d.IsVisible(paths::kEnhance));
}

TEST_F(HeroPopupsTest, AwakenToFiveStarsShowsTheNoticeAndAnEmptyGrid) {
  auto hero = Own("FireArcher", 4);
  auto copy = Own("FireArcher", 4);
  // A third copy with three stars shows that the grid asks for equal stars and not just for the
  // same hero.
  Own("FireArcher", 3);
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kAwakenEntry));
  ASSERT_TRUE(d.IsVisible(paths::kAwaken));
  EXPECT_EQ(LiveChildren(paths::kAwakenGrid), 1);
  EXPECT_FALSE(d.IsVisible(paths::kAwakenNoneText));
  // Awakening takes exactly one material, so the counter runs from 0/1 to 1/1.
  EXPECT_EQ(d.ReadText(paths::kAwakenCounter), "0/1");
  const std::string pick = MaterialOf(paths::kAwakenGrid, copy.get());
  ASSERT_TRUE(d.Click(pick));
  EXPECT_EQ(d.ReadText(paths::kAwakenCounter), "1/1");
  ASSERT_TRUE(d.Click(paths::kAwakenButton));

  EXPECT_EQ(hero->stars, 5);
  // Only the picked copy is consumed; the hero and the three-star copy stay.
  EXPECT_EQ(p().CharacterCards.size(), 2u);
  ASSERT_TRUE(d.IsVisible(paths::kAwakenSuccess));
  EXPECT_TRUE(d.IsVisible(paths::kAwakenMaximum));
  for (int i = 0; i < 5; ++i) {
    // Star indices start at zero: the row before has Star0 to Star3 and the row after adds Star4.
    EXPECT_EQ(d.IsVisible(std::string(paths::kAwakenStarsBefore) + "/Star" + std::to_string(i)), i < 4) << i;
    EXPECT_TRUE(d.IsVisible(std::string(paths::kAwakenStarsAfter) + "/Star" + std::to_string(i))) << i;
  }
  // The shine sits on the star just gained, the fifth, which is Star4.
  EXPECT_TRUE(d.IsVisible(std::string(paths::kAwakenStarsAfter) + "/Star4/" + paths::kAwakenShine));
  // A five-star hero takes no more material, so the refilled grid is empty and the entry in the
  // details goes off too.
  EXPECT_EQ(LiveChildren(paths::kAwakenGrid), 0);
  EXPECT_FALSE(d.IsInteractable(paths::kAwakenEntry));
  EXPECT_TRUE(d.IsVisible(paths::kDetailsStars + std::string("/Star4")));
  // The notice outlasts the success panel and goes with the popup.
  d.Wait(1.1);
  // The wait above has passed the success panel's lock, so this click closes it.
  ASSERT_TRUE(d.Click(paths::kAwakenSuccessClose));
  EXPECT_FALSE(d.IsVisible(paths::kAwakenSuccess));
  EXPECT_TRUE(d.IsVisible(paths::kAwakenMaximum));
  ASSERT_TRUE(d.Click(paths::kAwakenClose));
  // Reads the notice's own flag, so the check can't pass merely because the popup around it is
  // hidden.
  EXPECT_FALSE(d.Find(paths::kAwakenMaximum)->activeSelf());
}

TEST_F(HeroPopupsTest, AwakenExplainsAnEmptyGrid) {
  // The only hero owned is the one to awaken, and it is never offered as its own material.
  Own("FireArcher");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kAwakenEntry));
  EXPECT_EQ(LiveChildren(paths::kAwakenGrid), 0);
  ASSERT_TRUE(d.IsVisible(paths::kAwakenNoneText));
  // Only the start of the explanation is compared here, enough to show that the popup picked the
  // text for a three-star rare hero.
  EXPECT_EQ(d.ReadText(paths::kAwakenNoneText).rfind("No usable characters. To awaken a 3* rare hero", 0), 0u);
}

TEST_F(HeroPopupsTest, EpicMaterialAndLevelledCopiesAreConfirmedFirst) {
  namespace gm = game_manager_paths;
  auto hero = Own("FireArcher");
  auto epic = Own("DarkKnight");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  ASSERT_TRUE(d.Click(paths::kEnhanceEntry));
  ASSERT_TRUE(d.Click(MaterialOf(paths::kEnhanceGrid, epic.get())));
  // The button doesn't consume the pick yet; it hands over to the shared confirmation popup, which
  // does so only through its confirm button.
  ASSERT_TRUE(d.Click(paths::kEnhanceButton));
  ASSERT_TRUE(d.IsVisible(gm::kBuyPopup));
  EXPECT_EQ(d.ReadText(gm::kBuyPopupTitle), "Warning");
  EXPECT_EQ(d.ReadText(gm::kBuyPopupInfo),
            "You are about to use epic or legendary heroes and they will be gone forever, are you sure?");
  EXPECT_EQ(d.ReadText(gm::kBuyPopupConfirm), "Confirm");
  ASSERT_TRUE(d.Click(gm::kBuyPopupClose));  // declined: nothing consumed
  EXPECT_EQ(p().CharacterCards.size(), 2u);
  // The pick survives the refusal, so pressing the button again asks the same question.
  ASSERT_TRUE(d.Click(paths::kEnhanceButton));
  ASSERT_TRUE(d.Click(gm::kBuyPopupConfirm));
  EXPECT_EQ(p().CharacterCards.size(), 1u);
  EXPECT_GT(hero->level, 1);
  ASSERT_TRUE(d.IsVisible(paths::kEnhanceSuccess));

  // The success panel stays locked for a second and lies over the enhance popup, so it has to be
  // waited out and closed before the popup below can be.
  d.Wait(1.1);
  ASSERT_TRUE(d.Click(paths::kEnhanceSuccessClose));
  ASSERT_TRUE(d.Click(paths::kEnhanceClose));
  // The stars are raised on the record directly, so that one awakening leads to five. The details
  // are still open and offer the entry.
  hero->stars = 4;
  // Added after the scene was built, this copy has no card in the row. The awaken grid still
  // offers it, as it is filled from the roster when the popup opens.
  auto copy = Own("FireArcher", 4);
  // This warning depends on the level of the pick and not on its rarity: 10 XP is just enough for
  // level 2.
  copy->AddXP(10);  // level 2
  ASSERT_TRUE(d.Click(paths::kAwakenEntry));
  ASSERT_TRUE(d.Click(MaterialOf(paths::kAwakenGrid, copy.get())));
  ASSERT_TRUE(d.Click(paths::kAwakenButton));
  ASSERT_TRUE(d.IsVisible(gm::kBuyPopup));
  EXPECT_EQ(d.ReadText(gm::kBuyPopupInfo),
            "You are about to use character with higher level than 1 and it will be gone forever, are you sure?");
  ASSERT_TRUE(d.Click(gm::kBuyPopupConfirm));
  EXPECT_EQ(hero->stars, 5);
}

TEST_F(HeroPopupsTest, EscClosesTheTopmostPopup) {
  Own("FireArcher");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  // The unleash popup is opened from the details and lies on top of them, so each press back has
  // to remove one layer.
  ASSERT_TRUE(d.Click(paths::kUnleashEntry));
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(d.IsVisible(paths::kUnleash));
  EXPECT_TRUE(d.IsVisible(paths::kDetails));
  EXPECT_TRUE(engine::PressBack());
  EXPECT_FALSE(d.IsVisible(paths::kDetails));
}

TEST_F(HeroPopupsTest, ASkillHeldOverHalfASecondShowsItsDescriptionUntilReleased) {
  auto hero = Own("FireArcher");
  Open();
  ASSERT_TRUE(d.Click(Card(0)));
  auto* skill = d.Find(paths::kSkill2)->GetComponent<BattleSkillButtonScript>();
  ASSERT_NE(skill, nullptr);
  // The component and the visible label are checked separately, since the label is a text of its
  // own.
  EXPECT_EQ(skill->GetSkillName(), hero->cardTemplate->Skill2.name);
  EXPECT_EQ(d.ReadText(paths::kSkill2 + std::string("/") + skill_button::kName), hero->cardTemplate->Skill2.name);
  // The scene builds the tooltip, so the instance can be fetched only after Open.
  TooltipManagerScript* tooltip = TooltipManagerScript::Instance.get();
  ASSERT_NE(tooltip, nullptr);
  // 0.3 seconds is below the half-second limit, so nothing may show.
  ASSERT_TRUE(d.Hold(paths::kSkill2, 0.3f));
  EXPECT_FALSE(tooltip->IsActive());
  // Pressing through the pointer leaves the button held, so the tooltip can be checked before the
  // release. 0.7 seconds is past the limit.
  d.pointer().DownOn(skill, {0, 0});
  d.Wait(0.7);
  EXPECT_TRUE(tooltip->IsActive());
  EXPECT_EQ(tooltip->tooltipText->text, skill->GetSkillDescription());
  // The tooltip has to go with the release itself, without more time passing.
  skill->PointerUp({0, 0});
  EXPECT_FALSE(tooltip->IsActive());
}

}  // namespace
