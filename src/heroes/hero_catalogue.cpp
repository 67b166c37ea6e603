/*
 * Holds the names that the album turns into cards, in the order written here. Each name serves
 * both as the end of a resource path and as the name of the card object, so "Brask" loads
 * "CardCharacters/Brask", and a name listed twice would give two cards.
 */
#include "heroes/hero_catalogue.h"

const std::vector<std::string> HeroCatalogue::listOfLegendaryEventHeroes{};
const std::vector<std::string> HeroCatalogue::listOfLegendaryHeroes{"Varnok", "Brask", "Ysolde",
                                                                      "Wendel", "Quorl", "Fenko"};
const std::vector<std::string> HeroCatalogue::listOfDLLegendaryHeroes{"Vellamy", "Mirkveil", "Nameless Berserker",
                                                                        "Saber of Light"};
// "DarkPriest" here and "DarkPriestling" among the rares are different heroes, so compare whole
// names, not beginnings.
const std::vector<std::string> HeroCatalogue::listOfEpicHeroes{
    "DarkKnight", "DarkWarrior", "LightMage", "LightWarrior", "LightPriest",
    "DarkPriest", "EarthPriest", "FirePriest", "WaterPriest"};
const std::vector<std::string> HeroCatalogue::listOfRareHeroes{
    "EarthArcher", "EarthKnight", "EarthMage",      "EarthWarrior", "FireArcher",  "FireKnight", "FireMage",
    "FireWarrior", "WaterArcher", "WaterKnight",    "WaterMage",    "WaterWarrior", "DarkPriestling",
    "LightKnight", "LightArcher", "DarkArcher",     "DarkMage",     "LightSquire", "DarkSquire"};
