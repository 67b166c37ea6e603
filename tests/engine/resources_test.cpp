/*
 * Checks how assets are found, loaded and cached, using a small asset tree written to a temporary
 * folder. A "folder/name" path leads to a JSON file, which Load passes to the FromJson of the
 * requested type; sprite paths lead to pictures under "sprites" instead. Failures come back as
 * null, and the tests compare shared pointers to see whether a result came from the cache.
 * Resources is shared by the whole process, so the fixture writes its files, sets the root, and
 * takes the root away again afterwards. The last test needs no files: it checks the label and tint
 * that stand in for a picture.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace engine {
namespace {

using namespace std::string_literals;

// A template type as the game's data assets have them.
struct HeroTemplate {
  // Filled with the name that Load passes on, the last part of the path, and not from the JSON.
  std::string name;
  int rarity = 0;
  // Counts calls of FromJson, including those that return null. It is atomic because the
  // concurrent test loads from several threads, and static, so SetUp has to zero it.
  static inline std::atomic<int> made{0};
  static std::shared_ptr<HeroTemplate> FromJson(const nlohmann::json& j, const std::string& name) {
    ++made;
    if (!j.is_object() || !j.contains("rarity")) return nullptr;
    auto t = std::make_shared<HeroTemplate>();
    t->name = name;
    t->rarity = j.at("rarity").get<int>();  // throws on a wrong type: Load must catch it
    return t;
  }
};

struct OtherView {
  int rarity = 0;
  static std::shared_ptr<OtherView> FromJson(const nlohmann::json& j, const std::string&) {
    auto v = std::make_shared<OtherView>();
    // Ten times the stored value, so that a HeroTemplate and an OtherView made from one file can
    // be told apart: 4 becomes 40.
    v->rarity = j.value("rarity", 0) * 10;
    return v;
  }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("assets/CardCharacters/Varnok.json", R"({"rarity": 5})");
    dir_.Write("assets/CardCharacters/Saber of Light.json", R"({"rarity": 4})");
    // Three ways to fail: this file does not parse, NoRarity parses but FromJson returns null for
    // it, and WrongType makes FromJson throw.
    dir_.Write("assets/CardCharacters/Broken.json", R"({"rarity": )");
    dir_.Write("assets/CardCharacters/NoRarity.json", R"({"stars": 3})");
    dir_.Write("assets/CardCharacters/WrongType.json", R"({"rarity": "high"})");
    dir_.Write("assets/CardCharacters/notes.txt", "not an asset");
    dir_.Write("assets/EnemyCards/Slime.json", R"({"rarity": 1})");
    // This file and outside.json are valid and have a rarity, so a path that climbed out of its
    // folder would load something and fail the test, instead of giving null for another reason.
    dir_.Write("assets/secret.json", R"({"rarity": 9})");
    dir_.Write("outside.json", R"({"rarity": 9})");
    dir_.Write("assets/sprites/elements/Fire.png", "png");
    dir_.Write("assets/sprites/heroesUI/Saber of Light.png", "png");
    Resources::SetAssetRoot(dir_ / "assets");
    HeroTemplate::made = 0;
  }
  // Runs before dir_ is destroyed, so Resources is not left pointing at this test's folder.
  void TearDown() override { Resources::SetAssetRoot({}); }

  testing_support::TempDir dir_;
};

TEST_F(ResourcesTest, LoadsJsonByPathAndCachesIt) {
  auto a = Resources::LoadJson("CardCharacters/Varnok");
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)["rarity"], 5);
  EXPECT_EQ(Resources::LoadJson("CardCharacters/Varnok"), a);  // the same object, read once
  auto spaced = Resources::LoadJson("CardCharacters/Saber of Light");
  ASSERT_TRUE(spaced);
  EXPECT_EQ((*spaced)["rarity"], 4);
  Resources::ClearCache();
  auto again = Resources::LoadJson("CardCharacters/Varnok");
  ASSERT_TRUE(again);
  // The first object is still held by a, so the new one cannot have the same address by chance; a
  // different pointer means the file was loaded again.
  EXPECT_NE(again, a);
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheFolderOrMatchNothingGiveNull) {
  // The entries with a zero byte need the s suffix. As plain literals they would end at that byte,
  // and the second would turn into the valid path "CardCharacters/Varnok".
  const std::string cases[] = {
      "CardCharacters/../secret",
      "CardCharacters/../../outside",
      "CardCharacters/..",
      "CardCharacters/Varnok/",
      "CardCharacters/a/Varnok",
      "CardCharacters\\Varnok",
      "CardCharacters/..\\secret",
      "CardCharacters/Var\0nok"s,
      "CardCharacters/Varnok\0"s,
      "CardCharacters/",
      "/Varnok",
      "Varnok",
      "",
      "CardCharacters/varnok",  // names are exact
      "CardCharacters/Nobody",
      "CardCharacters/notes",
      "Nowhere/Varnok",
      "sprites/elements/Fire",
      "./CardCharacters/Varnok",
  };
  for (const auto& path : cases) {
    EXPECT_EQ(Resources::LoadJson(path), nullptr) << path;
    EXPECT_EQ(Resources::Load<HeroTemplate>(path), nullptr) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
  }
  // The count goes up on entry to FromJson, so zero means these paths were turned down before a
  // template was even tried.
  EXPECT_EQ(HeroTemplate::made.load(), 0);
}

TEST_F(ResourcesTest, BadAssetsAreLoggedAndGiveNull) {
  struct Case {
    const char* path;
    const char* logged;
  } cases[] = {
      {"CardCharacters/Broken", "CardCharacters/Broken is not valid JSON"},
      {"CardCharacters/NoRarity", "CardCharacters/NoRarity has bad data"},
      {"CardCharacters/WrongType", "CardCharacters/WrongType has bad data"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so that a message from one path cannot satisfy the check for
    // the next.
    LogCapture log;
    EXPECT_EQ(Resources::Load<HeroTemplate>(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.HasError(c.logged)) << c.path;
  }
}

TEST_F(ResourcesTest, TypedLoadIsMadeOncePerTypeAndPath) {
  auto hero = Resources::Load<HeroTemplate>("CardCharacters/Saber of Light");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->name, "Saber of Light");
  EXPECT_EQ(hero->rarity, 4);
  EXPECT_EQ(Resources::Load<HeroTemplate>("CardCharacters/Saber of Light"), hero);
  // Two loads, one construction: the second came from the cache.
  EXPECT_EQ(HeroTemplate::made.load(), 1);

  // The path is already cached as a HeroTemplate, so the type has to be part of what a cached
  // object is looked up by.
  auto other = Resources::Load<OtherView>("CardCharacters/Saber of Light");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->rarity, 40);
  EXPECT_EQ(Resources::Load<HeroTemplate>("EnemyCards/Slime")->rarity, 1);
}

TEST_F(ResourcesTest, ExistsAndListFolder) {
  EXPECT_TRUE(Resources::Exists("CardCharacters/Varnok"));
  EXPECT_TRUE(Resources::Exists("CardCharacters/Broken"));  // it exists, even if it does not load
  // Names come sorted and without their extension, and notes.txt is left out because it is not
  // JSON.
  EXPECT_EQ(Resources::ListFolder("CardCharacters"),
            (std::vector<std::string>{"Broken", "NoRarity", "Saber of Light", "Varnok", "WrongType"}));
  EXPECT_EQ(Resources::ListFolder("EnemyCards"), std::vector<std::string>{"Slime"});
  EXPECT_TRUE(Resources::ListFolder("Nowhere").empty());
  // The parent folder does hold outside.json, so an empty list means that ".." was refused, not
  // that nothing was there.
  EXPECT_TRUE(Resources::ListFolder("..").empty());
  EXPECT_TRUE(Resources::ListFolder("sprites").empty());
}

TEST_F(ResourcesTest, AnotherRootGivesAFreshIndex) {
  testing_support::TempDir other;
  other.Write("CardCharacters/Mirkveil.json", R"({"rarity": 5})");
  // No ClearCache call here: changing the root must by itself be enough to forget the old names.
  Resources::SetAssetRoot(other.path());
  EXPECT_EQ(Resources::AssetRoot(), other.path());
  EXPECT_TRUE(Resources::Exists("CardCharacters/Mirkveil"));
  EXPECT_FALSE(Resources::Exists("CardCharacters/Varnok"));
}

TEST_F(ResourcesTest, ConcurrentFirstLoadsAgree) {
  // Sized before the threads start, so each one writes its own element and the vector does not
  // move under them. The results are read only after the joins.
  std::vector<std::shared_ptr<const HeroTemplate>> got(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&, i] { got[i] = Resources::Load<HeroTemplate>("CardCharacters/Varnok"); });
  for (auto& t : threads) t.join();
  for (const auto& g : got) {
    ASSERT_TRUE(g);
    EXPECT_EQ(g, got[0]);  // one cached object, whichever thread made it
  }
}

TEST_F(ResourcesTest, SpritesAreTheirPictureOrNullAndAMissingOneIsLoggedOnce) {
  LogCapture log;
  auto fire = Resources::LoadSprite("elements/Fire");
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->path, "elements/Fire");
  // The path given to LoadSprite has neither the "sprites" folder nor the extension; both are
  // added below the root.
  EXPECT_EQ(fire->file, (dir_ / "assets/sprites/elements/Fire.png").string());
  EXPECT_EQ(Resources::LoadSprite("elements/Fire"), fire);

  auto spaced = Resources::LoadSprite("heroesUI/Saber of Light");
  ASSERT_TRUE(spaced);
  EXPECT_TRUE(spaced->HasFile());

  // No picture: null (the screen shows an empty picture), logged once however often and after the caches drop.
  EXPECT_EQ(Resources::LoadSprite("elements/Water"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("elements/Water"), nullptr);
  // Dropping the caches makes the next call look for the picture again, but what has already been
  // logged must be remembered across it.
  Resources::ClearCache();
  EXPECT_EQ(Resources::LoadSprite("elements/Water"), nullptr);
  std::size_t mentions = 0;
  for (const std::string& line : log.Errors()) mentions += line.find("elements/Water") != std::string::npos;
  EXPECT_EQ(mentions, 1u);
  // ...and named among the missing ones ever after, however long ago it was logged; the pictures found are not.
  EXPECT_EQ(Resources::MissingSprites(), std::vector<std::string>{"elements/Water"});

  for (const std::string& bad : {""s, "/elements/Fire"s, "elements//Fire"s, "elements/Fire/"s,
                                 "../sprites/elements/Fire"s, "elements\\Fire"s, "elements/Fi\0re"s}) {
    EXPECT_EQ(Resources::LoadSprite(bad), nullptr) << bad;
  }
}

TEST(SpritePlaceholder, StableTintAndShortLabel) {
  struct Case {
    const char* path;
    // Taken from the part after the last slash. Several words, split at spaces or underscores,
    // give their first characters, three at most, so "A b c d" is "Abc"; a single word gives its
    // first two, or one if it has no more.
    const char* label;
  } cases[] = {
      {"heroesUI/Saber of Light", "SoL"}, {"elements/Fire", "Fi"},       {"Varnok", "Va"},
      {"heroesUI/Nameless Berserker", "NB"}, {"x/A b c d", "Abc"},       {"attackTypes/Mage_Staff", "MS"},
      {"heroesUI/Élan", "Él"},              {"heroesUI/X", "X"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceholderFor(c.path).label, c.label) << c.path;

  // The label is cut between characters as the player sees them: a letter keeps its marks, a flag or an emoji
  // sequence stays whole, a character past U+FFFF is one, and a bad byte is one (drawn as U+FFFD) that takes
  // nothing after it along.
  struct Drawn {
    const char* name;
    const char* path;
    // The expected "\xFF" "A" is written as two literals because a hex escape takes in all hex
    // digits that follow, so "\xFFA" would be read as one number.
    const char* label;
  } const drawn[] = {
      {"a letter and its mark, then one more", "heroesUI/E\u0301lan", "E\u0301l"},
      {"an initial with its mark", "x/E\u0301mile Zola", "E\u0301Z"},
      {"a flag as an initial", "flags/\U0001F1EB\U0001F1F7 France", "\U0001F1EB\U0001F1F7F"},
      {"a flag alone", "flags/\U0001F1EB\U0001F1F7", "\U0001F1EB\U0001F1F7"},
      {"an emoji sequence", "x/\U0001F469\u200D\U0001F680 Crew", "\U0001F469\u200D\U0001F680C"},
      {"past U+FFFF", "x/\U0001D538\U0001D539\u2102", "\U0001D538\U0001D539"},
      {"a lead cut short", "x/\xE2(ab", "\xE2("},
      {"a stray byte as an initial", "x/\xFF Ab", "\xFF" "A"},
  };
  for (const Drawn& c : drawn) EXPECT_EQ(PlaceholderFor(c.path).label, c.label) << c.name;

  PlaceholderLook a = PlaceholderFor("elements/Fire"), b = PlaceholderFor("elements/Fire");
  EXPECT_EQ(a.r, b.r);
  EXPECT_EQ(a.g, b.g);
  EXPECT_EQ(a.b, b.b);
  for (const auto& c : cases) {
    PlaceholderLook l = PlaceholderFor(c.path);
    for (float v : {l.r, l.g, l.b}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
  PlaceholderLook water = PlaceholderFor("elements/Water");
  // Different paths should look different; one differing channel is enough.
  EXPECT_FALSE(a.r == water.r && a.g == water.g && a.b == water.b);
}

}  // namespace
}  // namespace engine
