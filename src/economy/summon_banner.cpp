/*
 * Fills a summon banner's hero pools and sets its tier percentages according to its type, then
 * moves chosen heroes from the normal legendary pools to the rate-up pools. The constructor has to
 * run first, because raising a hero erases its namesake from a pool that must already be filled.
 * Raising changes only the pools; the tier percentages stay as the constructor set them.
 */
#include "economy/summon_banner.h"

#include <algorithm>
#include <utility>

namespace {
// Appends without clearing or checking for duplicates, so running the same fill method twice on
// one banner would list its heroes twice.
void Append(BannerPool& pool, std::initializer_list<const char*> names) {
  for (const char* n : names) pool.emplace_back(n);
}

void AddRateUp(BannerPool& rateUp, BannerPool& normal, const std::string& name) {
  rateUp.emplace_back(name);
  // At most one entry is erased per rate-up hero, and the iterator is dropped straight after, so
  // the erase cannot leave a stale one in use. Heroes raised earlier are searched for again, which
  // normally finds nothing because their namesakes are already gone.
  for (const BannerCharacter& raised : rateUp) {
    auto it = std::find(normal.begin(), normal.end(), raised);
    if (it != normal.end()) normal.erase(it);
  }
}
}  // namespace

SummonBanner::SummonBanner(std::string name_, SummonType summonType_)
    : name(std::move(name_)), summonType(summonType_) {
  // Shares in percent: legendary, epic, rare, dark-light legendary, dark-light epic, dark-light rare.
  auto chances = [this](int l, int e, int r, int dl, int de, int dr) {
    legendaryChance = l;
    epicChance = e;
    rareChance = r;
    legendaryDLChance = dl;
    epicDLChance = de;
    rareDLChance = dr;
  };
  // Each case's six shares add up to 100, for example 5 + 15 + 72 + 1 + 2 + 5 for Classic. A tier
  // with a zero share also gets no pool here, so keep the fill calls and the shares in step when
  // changing either.
  switch (summonType) {
    case SummonType::Classic:
      AddClassicLegendaryCharacters();
      AddClassicDLLegendaryCharacters();
      AddClassicEpicDLCharacters();
      AddClassicEpicRGBCharacters();
      AddClassicRareDLCharacters();
      AddClassicRareRGBCharacters();
      chances(5, 15, 72, 1, 2, 5);
      break;
    case SummonType::RateUp:
      AddClassicLegendaryCharacters();
      AddClassicEpicRGBCharacters();
      AddClassicRareRGBCharacters();
      chances(5, 15, 80, 0, 0, 0);
      break;
    case SummonType::DarkLight:
      AddClassicDLLegendaryCharacters();
      AddClassicEpicDLCharacters();
      AddClassicRareDLCharacters();
      chances(0, 0, 0, 5, 15, 80);
      break;
    case SummonType::DarkLightSelection:
      // No dark-light legendary pool: the banner's own rate-up hero is the only dark-light legendary.
      AddClassicLegendaryCharacters();
      AddClassicEpicDLCharacters();
      AddClassicEpicRGBCharacters();
      AddClassicRareDLCharacters();
      AddClassicRareRGBCharacters();
      // The 2 percent dark-light legendary share has no heroes behind it until
      // AddRateUpDLLegendaryCharacter supplies one.
      chances(5, 15, 64, 2, 4, 10);
      break;
  }
}

void SummonBanner::AddClassicLegendaryCharacters() {
  Append(legendaryBannerCharacters, {"Varnok", "Brask", "Ysolde", "Fenko", "Quorl", "Wendel"});
}

void SummonBanner::AddClassicDLLegendaryCharacters() {
  Append(legendaryDLBannerCharacters, {"Vellamy", "Nameless Berserker", "Mirkveil", "Saber of Light"});
}

void SummonBanner::AddClassicEpicDLCharacters() {
  Append(epicDLBannerCharacters,
         {"DarkKnight", "DarkWarrior", "LightMage", "LightWarrior", "LightPriest", "DarkPriest"});
}

void SummonBanner::AddClassicEpicRGBCharacters() {
  Append(epicBannerCharacters, {"EarthPriest", "FirePriest", "FireBuffer", "WaterPriest"});
}

void SummonBanner::AddClassicRareDLCharacters() {
  Append(rareDLBannerCharacters,
         {"DarkPriestling", "DarkArcher", "DarkMage", "DarkSquire", "LightKnight", "LightArcher", "LightSquire"});
}

void SummonBanner::AddClassicRareRGBCharacters() {
  Append(rareBannerCharacters, {"FireKnight", "FireWarrior", "FireArcher", "FireMage", "WaterKnight",
                                "WaterWarrior", "WaterArcher", "WaterMage", "EarthKnight", "EarthWarrior",
                                "EarthArcher", "EarthMage"});
}

// Raising "Brask" on a fresh RateUp banner leaves five normal legendaries and one rate-up entry.
void SummonBanner::AddRateUpLegendaryCharacter(const std::string& rateUpLegendaryName) {
  AddRateUp(rateUpLegendaryBannerCharacters, legendaryBannerCharacters, rateUpLegendaryName);
}

void SummonBanner::AddRateUpDLLegendaryCharacter(const std::string& rateUpLegendaryName) {
  AddRateUp(rateUpDLLegendaryBannerCharacters, legendaryDLBannerCharacters, rateUpLegendaryName);
}

// Returns copies, so changing the result leaves the banner alone. A fresh Classic banner gives 4 +
// 6 + 6 + 4 + 7 + 12 = 39 entries, and 38 once one of its legendaries is raised.
BannerPool SummonBanner::GetAllButRatedHeroes() const {
  BannerPool all;
  for (const BannerPool* pool : {&legendaryDLBannerCharacters, &legendaryBannerCharacters, &epicDLBannerCharacters,
                                 &epicBannerCharacters, &rareDLBannerCharacters, &rareBannerCharacters})
    all.insert(all.end(), pool->begin(), pool->end());
  return all;
}

SummonBanner SummonBanner::Limited(SummonType summonType, const std::vector<std::string>& rateUpLegendaries,
                                   const std::vector<std::string>& rateUpDLLegendaries, std::string name,
                                   int pityMax) {
  // The name given here is only a placeholder, replaced below along with the default pity limit of
  // 30.
  SummonBanner banner("classic", summonType);
  for (const std::string& hero : rateUpLegendaries) banner.AddRateUpLegendaryCharacter(hero);
  for (const std::string& hero : rateUpDLLegendaries) banner.AddRateUpDLLegendaryCharacter(hero);
  banner.name = std::move(name);
  banner.pityMax = pityMax;
  return banner;
}
