// The formation screen through the headless driver: reached from the bottom menu, a wheel hero under the
// selection point added to an empty slot and ready going back to the scene left; member clicks (on the card or on
// its switch mark) selecting, swapping and replacing; removal and the hovered card's add button; a drag
// cancelling the choice; the sort tabs over a wheel that leaves out the fodder; and the pick popup behind a
// member's info button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pieces/menu/menu_builders.h"
#include "core/player_data.h"
#include "core/save_system.h"
#include "core/shell_fixture.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/widgets.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/formation/formation_scene.h"
#include "heroes/pieces/character_icon/character_icon_builder.h"
#include "heroes/pieces/character_icon/character_icon_script.h"

namespace paths = formation_paths;
namespace icon_paths = character_icon_paths;
using engine::GameObject;

namespace {

class FormationScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::World::Get().RegisterScene(paths::kScene, [] { BuildFormationScene(); });
    engine::World::Get().RegisterScene("InventoryScene", WithService([] { BuildBottomMenu(); }));
    RegisterPlainScenes({"LobbyScene"});
    MakePlayer();
    player->tutorialFinished = true;
    player->PartyCards.clear();
    player->CharacterCards.clear();
    player->heroSorting = "level";
    player->heroSortAscending = false;
    // By level, highest first: the wheel's order at opening.
    for (auto [name, level] : std::vector<std::pair<const char*, int>>{{"Varnok", 40},
                                                                      {"DarkKnight", 30},
                                                                      {"FireArcher", 20},
                                                                      {"WaterArcher", 10},
                                                                      {"EarthKnight", 5},
                                                                      {"FireWarrior", 3}})
      Own(name, level);
  }

  std::shared_ptr<CharacterCardInstance> Own(const std::string& name, int level) {
    auto hero =
        std::make_shared<CharacterCardInstance>(engine::Resources::Load<CardCharacter>("CardCharacters/" + name));
    hero->cardName = name;
    hero->level = level;
    hero->locked = false;
    player->CharacterCards.push_back(hero);
    return hero;
  }
  std::shared_ptr<CharacterCardInstance> Hero(const std::string& name) {
    for (auto& h : player->CharacterCards)
      if (h->cardName == name) return h;
    return nullptr;
  }
  void SetParty(const std::vector<std::string>& names) {
    player->PartyCards.clear();
    for (auto& h : player->CharacterCards) h->isInStoryParty = false;
    for (const auto& n : names) {
      player->PartyCards.push_back(Hero(n));
      Hero(n)->isInStoryParty = true;
    }
  }
  static std::vector<std::string> Names(const CharacterCardList& list) {
    std::vector<std::string> out;
    for (const auto& h : list) out.push_back(h ? h->cardName : "?");
    return out;
  }
  std::vector<std::string> Party() const { return Names(player->PartyCards); }
  std::vector<std::string> SavedParty() const {
    auto loaded = SaveSystem::LoadPlayer();
    if (!loaded || !loaded.data->storyPartyCards) return {"(no save)"};
    return Names(*loaded.data->storyPartyCards);
  }

  void Open() {
    ASSERT_TRUE(driver.Load(paths::kScene));
    driver.Wait(0.1);
  }
  // The live children of the wheel's panel, spacers included.
  std::vector<GameObject*> WheelChildren() const {
    std::vector<GameObject*> out;
    for (auto& c : driver.Find(paths::kWheelContent)->children())
      if (!c->pendingDestroy()) out.push_back(c.get());
    return out;
  }
  std::vector<std::string> WheelOrder() const {
    std::vector<std::string> out;
    for (GameObject* c : WheelChildren()) {
      auto* icon = c->GetComponent<HeroFormationIconScript>();
      out.push_back(icon ? icon->characterCardInstance->cardName : c->name());
    }
    return out;
  }
  std::string Card(const std::string& hero, const char* child = nullptr) const {
    for (GameObject* c : WheelChildren()) {
      auto* icon = c->GetComponent<HeroFormationIconScript>();
      if (icon && icon->characterCardInstance->cardName == hero) return child ? c->Path() + "/" + child : c->Path();
    }
    return "(no card for " + hero + ")";
  }
  // Scrolls the wheel so that the hero's card lies on the selection point, then lets a frame notice it.
  void ScrollToPoint(const std::string& hero) {
    auto* wheel = driver.Find(paths::kWheel)->GetComponent<engine::ScrollView>();
    const engine::Rect point = driver.Find(paths::kSelectionPoint)->WorldRect();
    const engine::Rect card = driver.Find(Card(hero))->WorldRect();
    const engine::Vec2 at = wheel->contentPosition();
    wheel->SetContentPosition({at.x, at.y + (point.y + point.h / 2) - (card.y + card.h / 2)});
    driver.Wait(0.05);
  }
  std::string Member(int slot, const char* child = nullptr) const {
    return child ? paths::Member(slot) + "/" + child : paths::Member(slot);
  }
  std::string EmptyAdd(int slot) const { return paths::EmptySlot(slot) + "/" + paths::kEmptySlotAdd; }
  bool AnyMemberSelected() const {
    for (int i = 0; i < 5; ++i)
      if (Visible(Member(i, icon_paths::kSelected).c_str())) return true;
    return false;
  }
};

TEST_F(FormationScreenTest, FromTheMenuAHoveredHeroFillsAnEmptySlotAndReadyGoesBack) {
  SetParty({"DarkKnight"});
  ASSERT_TRUE(driver.Load("InventoryScene"));
  ASSERT_TRUE(driver.Click(menu_paths::kParty));
  driver.Settle();
  ASSERT_EQ(scene(), paths::kScene);
  driver.Wait(0.1);

  // The first card of the wheel lies on the selection point and offers its hero.
  EXPECT_EQ(WheelOrder().front(), "FillTop");
  EXPECT_TRUE(Visible(Card("Varnok", paths::kWheelAdd).c_str()));
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelInParty).c_str()));
  EXPECT_TRUE(Visible(Card("DarkKnight", paths::kWheelInParty).c_str()));
  EXPECT_FALSE(driver.Exists(paths::EmptySlot(0)));
  for (int slot = 1; slot < 5; ++slot) EXPECT_FALSE(Visible(EmptyAdd(slot).c_str())) << slot;

  ASSERT_TRUE(driver.Click(Card("Varnok", paths::kWheelAdd)));
  for (int slot = 1; slot < 5; ++slot) EXPECT_TRUE(Visible(EmptyAdd(slot).c_str())) << slot;
  // Whichever slot is pressed, the hero takes the first free place.
  ASSERT_TRUE(driver.Click(EmptyAdd(3)));
  EXPECT_EQ(Party(), (std::vector<std::string>{"DarkKnight", "Varnok"}));
  EXPECT_EQ(SavedParty(), Party());
  EXPECT_TRUE(Hero("Varnok")->isInStoryParty);
  EXPECT_TRUE(driver.Exists(Member(1)));
  EXPECT_FALSE(Visible(EmptyAdd(2).c_str())) << "the choice is spent";
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelAdd).c_str()));
  EXPECT_TRUE(Visible(Card("Varnok", paths::kWheelInParty).c_str()));

  ASSERT_TRUE(driver.Click(paths::kReady));
  driver.Settle();
  EXPECT_EQ(scene(), "InventoryScene");
}

TEST_F(FormationScreenTest, MemberClicksSelectSwapAndReplace) {
  SetParty({"Varnok", "DarkKnight", "FireArcher", "WaterArcher"});
  Open();
  // A click selects, a second click on it lets go; the others show their switch arrows meanwhile.
  ASSERT_TRUE(driver.Click(Member(0)));
  EXPECT_TRUE(Visible(Member(0, icon_paths::kSelected).c_str()));
  EXPECT_TRUE(Visible(Member(0, icon_paths::kRemoveAndInfo).c_str()));
  // Its remove and info buttons leave its level and name in sight.
  engine::UpdateLayouts();
  for (const char* button : {icon_paths::kRemove, icon_paths::kInfo})
    for (const char* shown : {icon_paths::kLevel, icon_paths::kName}) {
      const engine::Rect both = engine::Intersect(driver.Find(Member(0, button))->WorldRect(),
                                                  driver.Find(Member(0, shown))->WorldRect());
      EXPECT_FALSE(both.w > 0 && both.h > 0) << button << " covers " << shown;
    }
  EXPECT_TRUE(Visible(Member(2, icon_paths::kSwitchArrows).c_str()));
  EXPECT_FALSE(Visible(Member(0, icon_paths::kSwitchArrows).c_str()));
  EXPECT_FALSE(Visible(EmptyAdd(4).c_str()));
  ASSERT_TRUE(driver.Click(Member(0)));
  EXPECT_FALSE(AnyMemberSelected());
  EXPECT_FALSE(Visible(Member(2, icon_paths::kSwitchArrows).c_str()));

  // Selected and then another: the two change places and nothing stays selected.
  ASSERT_TRUE(driver.Click(Member(0)));
  ASSERT_TRUE(driver.Click(Member(2)));
  EXPECT_EQ(Party(), (std::vector<std::string>{"FireArcher", "DarkKnight", "Varnok", "WaterArcher"}));
  EXPECT_EQ(SavedParty(), Party());
  EXPECT_FALSE(AnyMemberSelected());

  // A chosen wheel hero takes the clicked member's slot; the member leaves and its card loses the mark.
  ScrollToPoint("EarthKnight");
  ASSERT_TRUE(driver.Click(Card("EarthKnight", paths::kWheelAdd)));
  EXPECT_TRUE(Visible(Member(1, icon_paths::kSwitchArrows).c_str()));
  ASSERT_TRUE(driver.Click(Member(1)));
  EXPECT_EQ(Party(), (std::vector<std::string>{"FireArcher", "EarthKnight", "Varnok", "WaterArcher"}));
  EXPECT_EQ(SavedParty(), Party());
  EXPECT_FALSE(Hero("DarkKnight")->isInStoryParty);
  EXPECT_FALSE(Visible(Card("DarkKnight", paths::kWheelInParty).c_str()));
  EXPECT_TRUE(Visible(Card("EarthKnight", paths::kWheelInParty).c_str()));
  EXPECT_FALSE(Visible(Card("EarthKnight", paths::kWheelAdd).c_str()));
  // The choice is spent: the next member click selects.
  ASSERT_TRUE(driver.Click(Member(3)));
  EXPECT_TRUE(Visible(Member(3, icon_paths::kSelected).c_str()));
  EXPECT_EQ(Party().size(), 4u);
}

// The "<>" mark a member shows while another is picked, or a wheel hero chosen, lies on its card's middle: a press
// on it does what a press on the card does, the swap with the picked member or the chosen hero's replace.
TEST_F(FormationScreenTest, TheSwitchMarkDoesWhatAPressOnItsCardDoes) {
  for (const char* pressed : {"the card", "its switch mark"}) {
    SCOPED_TRACE(pressed);
    const bool onMark = std::string(pressed) != "the card";
    auto press = [&](int slot) {
      return driver.Click(onMark ? Member(slot, icon_paths::kSwitchArrows) : Member(slot));
    };
    SetParty({"FireWarrior", "Varnok", "DarkKnight"});
    Open();
    ASSERT_TRUE(driver.Click(Member(0)));
    ASSERT_TRUE(Visible(Member(1, icon_paths::kSwitchArrows).c_str()));
    ASSERT_TRUE(press(1));
    EXPECT_EQ(Party(), (std::vector<std::string>{"Varnok", "FireWarrior", "DarkKnight"}));
    EXPECT_EQ(SavedParty(), Party());
    EXPECT_EQ(driver.ReadText(Member(0, icon_paths::kName)), "Varnok");
    EXPECT_EQ(driver.ReadText(Member(1, icon_paths::kName)), "FireWarrior");
    EXPECT_FALSE(AnyMemberSelected());
    EXPECT_FALSE(Visible(Member(1, icon_paths::kSwitchArrows).c_str()));

    ScrollToPoint("EarthKnight");
    ASSERT_TRUE(driver.Click(Card("EarthKnight", paths::kWheelAdd)));
    ASSERT_TRUE(Visible(Member(2, icon_paths::kSwitchArrows).c_str()));
    ASSERT_TRUE(press(2));
    EXPECT_EQ(Party(), (std::vector<std::string>{"Varnok", "FireWarrior", "EarthKnight"}));
    EXPECT_EQ(SavedParty(), Party());
    EXPECT_FALSE(Hero("DarkKnight")->isInStoryParty);
  }
}

TEST_F(FormationScreenTest, RemovingMovesTheRestUpAndOffersTheHoveredHeroAgain) {
  SetParty({"Varnok", "DarkKnight", "FireArcher", "WaterArcher"});
  Open();
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelAdd).c_str())) << "hovered, but already a member";

  ASSERT_TRUE(driver.Click(Member(1)));
  ASSERT_TRUE(driver.Click(Member(1, icon_paths::kRemove)));
  EXPECT_EQ(Party(), (std::vector<std::string>{"Varnok", "FireArcher", "WaterArcher"}));
  EXPECT_EQ(SavedParty(), Party());
  EXPECT_TRUE(driver.Exists(paths::EmptySlot(3)));
  EXPECT_TRUE(driver.Exists(paths::EmptySlot(4)));
  EXPECT_FALSE(AnyMemberSelected());

  // The hovered hero leaves the party: its card offers it at once.
  ASSERT_TRUE(driver.Click(Member(0)));
  ASSERT_TRUE(driver.Click(Member(0, icon_paths::kRemove)));
  EXPECT_TRUE(Visible(Card("Varnok", paths::kWheelAdd).c_str()));
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelInParty).c_str()));

  // Down to nobody: the screen allows an empty party.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(driver.Click(Member(0)));
    ASSERT_TRUE(driver.Click(Member(0, icon_paths::kRemove)));
  }
  EXPECT_TRUE(Party().empty());
  EXPECT_TRUE(SavedParty().empty());
  EXPECT_TRUE(driver.Exists(paths::EmptySlot(0)));
}

TEST_F(FormationScreenTest, AFullPartyHasNoEmptySlotAndADragCancelsTheChoice) {
  SetParty({"Varnok", "DarkKnight", "FireArcher", "WaterArcher", "EarthKnight"});
  Open();
  for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(driver.Exists(paths::EmptySlot(slot))) << slot;

  ScrollToPoint("FireWarrior");
  ASSERT_TRUE(driver.Click(Card("FireWarrior", paths::kWheelAdd)));
  ASSERT_TRUE(driver.Drag(paths::kWheel, {0, 60}));
  // No choice left: a member click selects instead of replacing.
  ASSERT_TRUE(driver.Click(Member(2)));
  EXPECT_TRUE(Visible(Member(2, icon_paths::kSelected).c_str()));
  EXPECT_EQ(Party(), (std::vector<std::string>{"Varnok", "DarkKnight", "FireArcher", "WaterArcher", "EarthKnight"}));

  // The background lets go of the member; a choice made again replaces.
  driver.pointer().Down({40, 400});
  driver.pointer().Up({40, 400});
  EXPECT_FALSE(AnyMemberSelected());
  ScrollToPoint("FireWarrior");
  ASSERT_TRUE(driver.Click(Card("FireWarrior", paths::kWheelAdd)));
  ASSERT_TRUE(driver.Click(Member(4)));
  EXPECT_EQ(Party(), (std::vector<std::string>{"Varnok", "DarkKnight", "FireArcher", "WaterArcher", "FireWarrior"}));
}

TEST_F(FormationScreenTest, TheSelectionPointAndTapsMoveTheHover) {
  Open();
  const auto scale = [&](const std::string& hero) { return driver.Find(Card(hero))->scale.x; };
  const auto shade = [&](const std::string& hero) {
    return driver.Find(Card(hero, paths::kWheelOverlay))->GetComponent<engine::Image>()->color.a;
  };
  driver.Wait(0.5);
  EXPECT_FLOAT_EQ(scale("Varnok"), 1.2f);
  EXPECT_FLOAT_EQ(shade("Varnok"), 0);
  EXPECT_FLOAT_EQ(shade("DarkKnight"), 0.5f);

  // Scrolled on by one card: the next one is hovered, the last one takes its normal look again.
  ScrollToPoint("DarkKnight");
  EXPECT_TRUE(Visible(Card("DarkKnight", paths::kWheelAdd).c_str()));
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelAdd).c_str()));
  driver.Wait(0.5);
  EXPECT_FLOAT_EQ(scale("Varnok"), 1);
  EXPECT_FLOAT_EQ(shade("Varnok"), 0.5f);
  EXPECT_FLOAT_EQ(scale("DarkKnight"), 1.2f);

  // A tap hovers a card away from the point.
  ASSERT_TRUE(driver.Click(Card("FireArcher")));
  EXPECT_TRUE(Visible(Card("FireArcher", paths::kWheelAdd).c_str()));
  EXPECT_FALSE(Visible(Card("DarkKnight", paths::kWheelAdd).c_str()));
}

TEST_F(FormationScreenTest, TheTabsSortTheWheelWithoutTheFodder) {
  Own("SilverCharacter", 50);
  Own("GoldCharacter", 1);
  Open();
  const std::vector<std::string> byName{"FillTop",     "WaterArcher", "Varnok",      "FireWarrior",
                                        "FireArcher",  "EarthKnight", "DarkKnight",  "Fill"};
  const std::vector<std::string> byLevel{"FillTop",    "Varnok",      "DarkKnight",  "FireArcher",
                                         "WaterArcher", "EarthKnight", "FireWarrior", "Fill"};
  EXPECT_EQ(WheelOrder(), byLevel);
  EXPECT_EQ(player->CharacterCards.front()->cardName, "SilverCharacter") << "the hero list itself is sorted";
  EXPECT_TRUE(Visible(paths::kLevelArrow));

  // Another tab keeps the direction.
  ASSERT_TRUE(driver.Click(paths::kNameTab));
  EXPECT_EQ(WheelOrder(), byName);
  EXPECT_TRUE(Visible(paths::kNameArrow));
  EXPECT_FALSE(Visible(paths::kLevelArrow));
  EXPECT_EQ(driver.Find(paths::kNameTab)->FindPath("Text")->GetComponent<engine::Text>()->color,
            (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(driver.Find(paths::kLevelTab)->FindPath("Text")->GetComponent<engine::Text>()->color,
            (engine::Color{0.29f, 0.675f, 0.969f, 1}));
  EXPECT_EQ(player->heroSorting, "name");

  // The same tab again turns the order over, spacers still first and last.
  ASSERT_TRUE(driver.Click(paths::kNameTab));
  std::vector<std::string> reversed(byName.rbegin() + 1, byName.rend() - 1);
  reversed.insert(reversed.begin(), "FillTop");
  reversed.push_back("Fill");
  EXPECT_EQ(WheelOrder(), reversed);
  EXPECT_TRUE(player->heroSortAscending);
  ASSERT_TRUE(driver.Click(paths::kLevelTab));
  EXPECT_EQ(WheelOrder().at(1), "FireWarrior") << "lowest level first, the direction kept";
}

TEST_F(FormationScreenTest, ThePickPopupTogglesMembersAndTheScreenFollowsItsParty) {
  Own("SilverCharacter", 1);
  SetParty({"Varnok", "DarkKnight", "FireArcher", "WaterArcher", "EarthKnight"});
  Open();
  ASSERT_FALSE(Visible(paths::kPopup));
  ASSERT_TRUE(driver.Click(Member(1)));
  ASSERT_TRUE(driver.Click(Member(1, icon_paths::kInfo)));
  driver.Settle();  // the cards draw themselves as they start
  ASSERT_TRUE(Visible(paths::kPopup));
  EXPECT_TRUE(PartySelectManager::Instance->IsPartySelectPopupOpen());
  // Every owned hero, the fodder too.
  EXPECT_TRUE(driver.Exists(paths::PopupHero(6)));
  EXPECT_EQ(driver.ReadText(paths::PopupMember(4) + "/" + icon_paths::kName), "EarthKnight");

  const auto gridCard = [&](const std::string& hero) {
    for (int n = 0; n < 7; ++n)
      if (driver.ReadText(paths::PopupHero(n) + "/" + icon_paths::kName) == hero) return paths::PopupHero(n);
    return std::string("(no grid card for ") + hero + ")";
  };
  // Full: another hero is refused and nothing is written.
  SaveSystem::DeleteSave();
  ASSERT_TRUE(driver.Click(gridCard("FireWarrior")));
  EXPECT_EQ(Party().size(), 5u);
  EXPECT_FALSE(SaveSystem::SaveFileExists());
  // A member leaves from the row, and the fodder hero takes the free fifth place.
  ASSERT_TRUE(driver.Click(paths::PopupMember(0)));
  ASSERT_TRUE(driver.Click(gridCard("SilverCharacter")));
  const std::vector<std::string> made{"DarkKnight", "FireArcher", "WaterArcher", "EarthKnight", "SilverCharacter"};
  EXPECT_EQ(Party(), made);
  EXPECT_EQ(SavedParty(), made);
  EXPECT_EQ(driver.ReadText(paths::PopupMember(4) + "/" + icon_paths::kName), "SilverCharacter");
  EXPECT_TRUE(Visible((gridCard("SilverCharacter") + "/" + icon_paths::kParty).c_str()));
  EXPECT_FALSE(Visible((gridCard("Varnok") + "/" + icon_paths::kParty).c_str()));

  // Closed: the row shows that party, and the hovered card offers the hero who left.
  ASSERT_TRUE(driver.Click(paths::kPopupClose));
  EXPECT_FALSE(Visible(paths::kPopup));
  EXPECT_EQ(driver.Find(Member(4))->GetComponent<CharacterIconScript>()->characterCardInstance->cardName,
            "SilverCharacter");
  EXPECT_FALSE(AnyMemberSelected());
  EXPECT_TRUE(Visible(Card("Varnok", paths::kWheelAdd).c_str()));
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelInParty).c_str()));

  // The fodder member has no wheel card; taking it out is still fine.
  ASSERT_TRUE(driver.Click(Member(4)));
  ASSERT_TRUE(driver.Click(Member(4, icon_paths::kRemove)));
  EXPECT_EQ(Party(), (std::vector<std::string>{"DarkKnight", "FireArcher", "WaterArcher", "EarthKnight"}));
}

TEST_F(FormationScreenTest, AChosenHeroThatJoinedMeanwhileIsNotAddedTwice) {
  SetParty({"DarkKnight"});
  Open();
  ASSERT_TRUE(driver.Click(Card("Varnok", paths::kWheelAdd)));  // chosen
  // The pick popup makes the chosen hero a member while the choice stands.
  PartySelectManager::Instance->OpenCharactersPopup();
  driver.Wait(0.1);
  bool found = false;
  for (int n = 0; n < 6; ++n) {
    if (driver.ReadText(paths::PopupHero(n) + "/" + icon_paths::kName) == "Varnok") {
      ASSERT_TRUE(driver.Click(paths::PopupHero(n)));
      found = true;
    }
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(Party(), (std::vector<std::string>{"DarkKnight", "Varnok"}));
  ASSERT_TRUE(driver.Click(paths::kPopupClose));
  EXPECT_FALSE(Visible(Card("Varnok", paths::kWheelAdd).c_str())) << "the stale add button is gone";
  SaveSystem::DeleteSave();
  PartySelectManager::Instance->AddCardClickedFunction();
  ASSERT_TRUE(driver.Click(Member(0)));  // a replace with it is refused as well
  EXPECT_EQ(Party(), (std::vector<std::string>{"DarkKnight", "Varnok"}));
  EXPECT_FALSE(SaveSystem::SaveFileExists());
}

}  // namespace
