// Every sprite path the content can produce has a picture that loads: each template's artwork and item image,
// and every element, class, currency, coin, shard, frame, button, buff and skill picture the service's lookups
// give. Heroes and enemies are each drawn with a picture of their own. (The paths the screens name themselves
// are held by the layout test, which logs no missing picture over every scene.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/constants.h"
#include "core/game_manager_fixture.h"
#include "core/game_manager_script.h"
#include "engine/layout_check.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"
#include "heroes/hero_album/hero_album_script.h"

#ifdef KESTROVANE_HAS_WINDOW
#include <SDL_image.h>

namespace {

using engine::Resources;
using SpriteRef = std::shared_ptr<const engine::Sprite>;

// The picture's file as bytes; empty when there is none.
std::string Bytes(const SpriteRef& sprite) {
  if (!sprite) return {};
  std::ifstream in(sprite->file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A picture that the window's loader decodes to a non-empty image.
void ExpectLoads(const SpriteRef& sprite, const std::string& what) {
  ASSERT_TRUE(sprite) << what << " has no picture";
  SDL_Surface* s = IMG_Load(sprite->file.c_str());
  ASSERT_NE(s, nullptr) << what << " (" << sprite->file << ") does not load: " << IMG_GetError();
  EXPECT_GT(s->w, 0);
  EXPECT_GT(s->h, 0);
  SDL_FreeSurface(s);
}

// The template picture paths of a folder: the field `key` of each template that names one.
std::map<std::string, std::string> TemplatePictures(const char* folder, const char* key) {
  std::map<std::string, std::string> out;
  for (const std::string& name : Resources::ListFolder(folder)) {
    auto json = Resources::LoadJson(std::string(folder) + "/" + name);
    if (json && json->contains(key) && (*json)[key].is_string()) out[name] = (*json)[key].get<std::string>();
  }
  return out;
}

class SpriteTable : public game_manager_testing::GameManagerFixture {
 protected:
  engine::LogCapture log;
};

TEST_F(SpriteTable, EveryTemplatePictureLoadsAndHeroesAndEnemiesEachHaveTheirOwn) {
  const struct {
    const char* folder;
    const char* key;
  } kinds[] = {{"CardCharacters", "artwork"}, {"EnemyCards", "artwork"},    {"InventoryItems", "itemImage"},
               {"ConsumableItems", "itemImage"}, {"RewardItems", "artwork"}, {"ShopItems", "artwork"}};
  std::map<std::string, std::string> figureOf;  // picture bytes -> the template drawn with it
  for (const auto& kind : kinds) {
    const auto pictures = TemplatePictures(kind.folder, kind.key);
    EXPECT_FALSE(pictures.empty()) << kind.folder;
    const bool figure = std::string(kind.key) == "artwork" &&
                        (std::string(kind.folder) == "CardCharacters" || std::string(kind.folder) == "EnemyCards");
    for (const auto& [name, path] : pictures) {
      const std::string what = std::string(kind.folder) + "/" + name + " (" + path + ")";
      const SpriteRef sprite = Resources::LoadSprite(path);
      ExpectLoads(sprite, what);
      if (!figure || !sprite) continue;
      const auto [at, fresh] = figureOf.emplace(Bytes(sprite), what);
      EXPECT_TRUE(fresh) << what << " looks the same as " << at->second;
    }
  }
  EXPECT_EQ(figureOf.size(), Resources::ListFolder("CardCharacters").size() + Resources::ListFolder("EnemyCards").size());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(SpriteTable, EveryLookupOfTheServiceGivesAPictureThatLoads) {
  const GameManagerScript& g = *GameManagerScript::Instance;
  for (int e = 0; e <= static_cast<int>(ElementType::None); ++e)
    ExpectLoads(g.GetElementSprite(static_cast<ElementType>(e)), "element " + std::to_string(e));
  for (int c = 0; c <= static_cast<int>(CharacterClass::Healer); ++c)
    ExpectLoads(g.GetCharacterClassSprite(static_cast<CharacterClass>(c)), "class " + std::to_string(c));
  for (int c = 0; c <= static_cast<int>(Currency::OdraCoins); ++c) {
    const auto currency = static_cast<Currency>(c);
    // The three that the currency table leaves out are drawn by the screens under their own paths.
    if (currency == Currency::Normal || currency == Currency::DarkLightToken ||
        currency == Currency::DarkLightSelectionToken)
      continue;
    ExpectLoads(GameManagerScript::GetCurrencySpriteByName(currency), "currency " + std::to_string(c));
  }
  for (int r = 0; r <= static_cast<int>(ItemRarity::Unique); ++r)
    ExpectLoads(g.GetItemBackgroundByRarity(static_cast<ItemRarity>(r)), "item frame " + std::to_string(r));
  for (const char* colour : {"BlueButton", "GreenButton", "GrayButton"})
    ExpectLoads(GameManagerScript::GetButtonSpriteByColor(colour), colour);
  for (int e = 0; e < static_cast<int>(ElementType::None); ++e)
    ExpectLoads(GameManagerScript::GetSkillBackgroundSprite(static_cast<ElementType>(e)),
                "skill frame " + std::to_string(e));
  for (const auto* list : {&HeroAlbumScript::listOfLegendaryHeroes, &HeroAlbumScript::listOfDLLegendaryHeroes,
                           &HeroAlbumScript::listOfEpicHeroes, &HeroAlbumScript::listOfRareHeroes})
    for (const std::string& hero : *list) ExpectLoads(GameManagerScript::GetShardSpriteByName(hero), "shard of " + hero);
  // Every hero's three skills: a named hero's skill 1 is the one the table leaves empty.
  for (const std::string& hero : Resources::ListFolder("CardCharacters"))
    for (int skill = 1; skill <= 3; ++skill) {
      const SpriteRef icon = GameManagerScript::GetSkillSprite(skill, hero.c_str());
      if (skill == 1 && !icon && GameManagerScript::GetSkillSprite(2, hero.c_str()) != g.defaultSkill2Sprite) continue;
      ExpectLoads(icon, hero + " skill " + std::to_string(skill));
    }
  for (const SpriteRef& buff : {g.healSprite, g.defenceUpSprite, g.defenceDownSprite, g.attackUpSprite,
                                g.attackDownSprite, g.bleedSprite, g.poisonSprite, g.criticalSkillSprite,
                                g.criticalRateSprite, g.criticalDamageSprite})
    ExpectLoads(buff, "buff");
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The table's lines: a picture path and what follows it ("160 | tile @earth | dwarf-face @white outlined").
std::map<std::string, std::string> TableRows() {
  std::map<std::string, std::string> rows;
  std::ifstream table(std::string(KESTROVANE_DEFAULT_ASSET_DIR) + "/../tools/sprite-table.txt");
  for (std::string line; std::getline(table, line);) {
    const std::size_t bar = line.find('|');
    if (line.empty() || line[0] == '#' || line[0] == '@' || bar == std::string::npos) continue;
    std::string path = line.substr(0, bar);
    path.erase(path.find_last_not_of(' ') + 1);
    rows[path] = line.substr(bar + 1);
  }
  return rows;
}

// Every hero's portrait is drawn by one rule, a white figure with the dark rim on its tile, whatever its element;
// each named hero has a figure no other hero has, and the element-and-class heroes share their class's figure.
TEST(SpriteTableHeroes, OneRuleForEveryPortraitAndEachNamedHeroItsOwnFigure) {
  const std::map<std::string, std::string> rows = TableRows();
  std::map<std::string, std::vector<std::string>> heroesOf;  // figure -> heroes drawn with it
  std::set<std::string> classFigures;
  for (const std::string& hero : Resources::ListFolder("CardCharacters")) {
    const auto row = rows.find("heroesUI/" + hero);
    ASSERT_NE(row, rows.end()) << hero;
    std::istringstream words(row->second.substr(row->second.rfind('|') + 1));
    std::string figure, ink, rim;
    words >> figure >> ink >> rim;
    EXPECT_EQ(ink + " " + rim, "@white outlined") << hero;
    heroesOf[figure].push_back(hero);
    const auto json = Resources::LoadJson("CardCharacters/" + hero);
    const std::string element = json ? json->value("element", "") : "";
    if (!element.empty() && element != "None" && hero.rfind(element, 0) == 0) classFigures.insert(figure);
  }
  for (const auto& [figure, heroes] : heroesOf) {
    if (classFigures.count(figure) || figure == "meeple") continue;  // a class's, or the material heroes' pawn
    EXPECT_EQ(heroes.size(), 1u) << figure << " draws " << heroes.front() << " and " << heroes.back();
  }
  for (const auto& [figure, heroes] : heroesOf)
    if (classFigures.count(figure))
      for (const std::string& hero : heroes) {
        const auto json = Resources::LoadJson("CardCharacters/" + hero);
        const std::string element = json ? json->value("element", "") : "";
        EXPECT_EQ(hero.rfind(element, 0), 0u) << hero << " is drawn with the class figure " << figure;
      }
}

// A button's label is written in white over the button's picture (the auto-repeat button, the
// inventory's selling state): every button picture keeps it readable.
TEST(SpriteTableButtons, EveryButtonPictureReadsUnderItsLabel) {
  int buttons = 0;
  for (const auto& [path, row] : TableRows()) {
    if (path.rfind("buttons/", 0) != 0) continue;
    ++buttons;
    const std::size_t tile = row.find("tile #");
    ASSERT_NE(tile, std::string::npos) << path << ": " << row;
    const auto back = engine::Color::Hex(static_cast<std::uint32_t>(std::stoul(row.substr(tile + 6, 6), nullptr, 16)));
    EXPECT_GE(engine::ContrastRatio(engine::kWhite, back), engine::kMinimumContrast) << path;
  }
  EXPECT_GE(buttons, 3);  // blue, green, grey
}

// The colours the table draws goods, elements and rarities in are the ones the screens use for the same things.
TEST(SpriteTablePalette, TheTablesColoursAreTheStylesPalette) {
  std::map<std::string, std::string> named;  // "@fire" -> "#E5533B"
  std::ifstream table(std::string(KESTROVANE_DEFAULT_ASSET_DIR) + "/../tools/sprite-table.txt");
  ASSERT_TRUE(table) << "tools/sprite-table.txt";
  for (std::string line; std::getline(table, line);) {
    std::istringstream words(line);
    std::string name, equals, value;
    if (line.rfind('@', 0) == 0 && words >> name >> equals >> value && equals == "=") named[name] = value;
  }
  auto hex = [](engine::Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return std::string(buf);
  };
  namespace style = engine::style;
  const std::pair<const char*, engine::Color> palette[] = {
      {"@fire", style::kFire},           {"@water", style::kWater},           {"@earth", style::kEarth},
      {"@light", style::kLight},         {"@dark", style::kDark},             {"@none", style::kNoElement},
      {"@white", style::kTextPrimary},   {"@ink", style::kBackground},        {"@gold", style::kGold},
      {"@gems", style::kGems},           {"@stamina", style::kStamina},       {"@tokens", style::kArenaTokens},
      {"@rare", style::kRarityRare},     {"@epic", style::kRarityEpic},       {"@legendary", style::kRarityLegendary},
      {"@itembrown", style::kItemNormal}, {"@itemgreen", style::kItemRare},   {"@itempurple", style::kItemEpic},
      {"@itemorange", style::kItemLegendary}, {"@itemred", style::kItemUnique}, {"@negative", style::kNegative},
  };
  for (const auto& [name, colour] : palette) {
    ASSERT_TRUE(named.count(name)) << name << " is not in the table";
    EXPECT_EQ(named[name], hex(colour)) << name;
  }
  // The item frames and bags follow the rarity colours by their number, Normal to Unique.
  for (int r = 0; r <= 4; ++r) EXPECT_EQ(hex(style::ItemRarityColor(r)), hex(palette[15 + r].second)) << r;
}

}  // namespace

#endif
