/*
 * Defines the class's static name lists. They are filled during static initialization, whose order
 * between source files is not fixed, so another file's static initializer must not read them. The
 * names are plain strings compared by exact spelling, inner spaces included, as in "Saber of
 * Light".
 */
#include "heroes/hero_album_script.h"

// Has no names, so a loop over it does nothing.
const std::vector<std::string> HeroAlbumScript::listOfLegendaryEventHeroes{};
const std::vector<std::string> HeroAlbumScript::listOfLegendaryHeroes{"Varnok", "Brask", "Ysolde",
                                                                      "Wendel", "Quorl", "Fenko"};
const std::vector<std::string> HeroAlbumScript::listOfDLLegendaryHeroes{"Vellamy", "Mirkveil", "Nameless Berserker",
                                                                        "Saber of Light"};
const std::vector<std::string> HeroAlbumScript::listOfEpicHeroes{
    "DarkKnight", "DarkWarrior", "LightMage", "LightWarrior", "LightPriest",
    "DarkPriest", "EarthPriest", "FirePriest", "WaterPriest"};
const std::vector<std::string> HeroAlbumScript::listOfRareHeroes{
    "EarthArcher", "EarthKnight", "EarthMage",      "EarthWarrior", "FireArcher",  "FireKnight", "FireMage",
    "FireWarrior", "WaterArcher", "WaterKnight",    "WaterMage",    "WaterWarrior", "DarkPriestling",
    "LightKnight", "LightArcher", "DarkArcher",     "DarkMage",     "LightSquire", "DarkSquire"};
