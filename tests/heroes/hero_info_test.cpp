// Banner miniatures and the template info popup in a test scene of their own (their home, the summon screen,
// places them the same way).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/constants.h"
#include "core/game_manager_script.h"
#include "core/shell_fixture.h"
#include "economy/summon/hero_miniature_prefab_script.h"
#include "engine/driver.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/hero_album/hero_album_builder.h"
#include "heroes/pieces/hero_info/hero_info_builder.h"

namespace paths = hero_info_paths;
using engine::World;

namespace {

// Loads a hero template by its resource name. The tests use it both to fill the miniature and to
// work out the values the popup should show.
std::shared_ptr<const CardCharacter> Hero(const std::string& name) {
  return engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
}

// Each test opens the small scene, fills its one miniature through RefreshUI and clicks it, then
// reads the popup. The pointer first is set while the scene is being built, so it is null until
// Open has run. The flag withPopup is read at that same moment and must be changed before Open.
class HeroInfoTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakePlayer();
    // Registered so that the popup's album button has a scene to go to.
    World::Get().RegisterScene(Constants::HeroAlbum, [] { BuildHeroAlbumScene(); });
    // The builder runs when the scene is loaded, not here, which is why a test can still change
    // withPopup after SetUp.
    World::Get().RegisterScene("MiniatureTestScene", [this] {
      BuildGameManager();
      engine::GameObject* canvas = engine::style::MakeCanvas("Canvas");
      engine::style::MakeBackground(canvas);
      engine::GameObject* row = engine::GameObject::Create("Banner", canvas);
      row->rect = {40, 200, 1200, 200};
      row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 16;
      first = MakeHeroMiniature(row, "First", {0, 0, 150, 190});
      if (withPopup) BuildCharacterInfoPopup(engine::style::MakeCanvas("Popups", 45));
    });
  }
  void Open() { ASSERT_TRUE(d.Load("MiniatureTestScene")); }

  engine::Driver& d = driver;
  HeroMiniaturePrefabScript* first = nullptr;
  bool withPopup = true;
  static constexpr const char* kFirst = "Canvas/Banner/First";
};

TEST_F(HeroInfoTest, AMiniatureOpensItsTemplate) {
  Open();
  first->RefreshUI(Hero("FireArcher"));
  EXPECT_EQ(d.ReadText(std::string(kFirst) + "/" + "Name"), "FireArcher");
  EXPECT_EQ(d.Find(std::string(kFirst) + "/" + "Element")->GetComponent<engine::Image>()->SpritePath(),
            "elements/Fire");
  EXPECT_FALSE(d.IsVisible(paths::kPopup));
  ASSERT_TRUE(d.Click(kFirst));
  ASSERT_TRUE(d.IsVisible(paths::kPopup));
  EXPECT_EQ(d.ReadText(paths::kName), "FireArcher");
  EXPECT_EQ(d.ReadText(paths::kRarity), "Rare");
  EXPECT_EQ(d.ReadText(paths::kType), "Ranger");
  EXPECT_EQ(d.ReadText(paths::kElement), "Fire");
  EXPECT_EQ(d.ReadText(paths::kMaxLevel), "Level 45");
  // The popup shows the fully boosted values, not the template's starting ones, so the expected
  // numbers come from the same game manager functions.
  EXPECT_EQ(d.ReadText(paths::kAttack), std::to_string(GameManagerScript::GetFullyBoostedAttackOfHero(*Hero("FireArcher"))));
  EXPECT_EQ(d.ReadText(paths::kHealth), std::to_string(GameManagerScript::GetFullyBoostedHealthOfHero(*Hero("FireArcher"))));
  EXPECT_EQ(d.ReadText(paths::kSkill2 + std::string("/Name")), Hero("FireArcher")->Skill2.name);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(d.IsVisible(std::string(paths::kStars) + "/Star" + std::to_string(i)));
  ASSERT_TRUE(d.Click(paths::kClose));
  EXPECT_FALSE(d.IsVisible(paths::kPopup));
}

TEST_F(HeroInfoTest, RarityWordsAndARedrawnMiniature) {
  Open();
  first->RefreshUI(Hero("FireArcher"));
  first->RefreshUI(Hero("Varnok"));
  // A redraw must replace the click listener. With one left over from the first hero, a single
  // click would act for both FireArcher and Varnok.
  EXPECT_EQ(first->gameObject()->GetComponent<engine::Button>()->onClick.ListenerCount(), 1u);
  ASSERT_TRUE(d.Click(kFirst));
  EXPECT_EQ(d.ReadText(paths::kName), "Varnok");
  // The component's string is read directly because the color tag around the rarity word is part
  // of what is checked.
  EXPECT_EQ(d.Find(paths::kRarity)->GetComponent<engine::Text>()->text, "<color=#ffcb21>Legendary</color>");
  ASSERT_TRUE(d.Click(paths::kClose));
  first->RefreshUI(Hero("DarkKnight"));
  ASSERT_TRUE(d.Click(kFirst));
  EXPECT_EQ(d.Find(paths::kRarity)->GetComponent<engine::Text>()->text, "<color=#ff00ff>Epic</color>");
}

TEST_F(HeroInfoTest, TheAlbumButtonOpensTheAlbumOnTheHeroOnce) {
  Open();
  first->RefreshUI(Hero("DarkKnight"));
  ASSERT_TRUE(d.Click(kFirst));
  ASSERT_TRUE(d.Click(paths::kAlbum));
  // Lets the scene change finish before the current scene is checked.
  d.Settle();
  ASSERT_EQ(scene(), Constants::HeroAlbum);
  EXPECT_TRUE(d.IsVisible(hero_album_paths::kPopup));
  EXPECT_EQ(d.ReadText(hero_album_paths::kPopupName), "DarkKnight");
  // The hero to open is handed over through the game manager, and the album clears it after use.
  // That is why loading the album again below shows no popup.
  EXPECT_EQ(gm().characterToOpen, nullptr);
  ASSERT_TRUE(d.Load(Constants::HeroAlbum));
  EXPECT_FALSE(d.IsVisible(hero_album_paths::kPopup));
}

TEST_F(HeroInfoTest, WithoutAnInfoPopupTheClickDoesNothing) {
  withPopup = false;
  Open();
  first->RefreshUI(Hero("FireArcher"));
  // The click itself still succeeds, since the miniature is there and can be pressed; it just has
  // no popup to open.
  EXPECT_TRUE(d.Click(kFirst));
  EXPECT_FALSE(d.Exists(paths::kPopup));
}

}  // namespace
