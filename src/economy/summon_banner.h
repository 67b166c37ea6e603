#pragma once
// A summon banner as the summon screen builds it on every visit (never saved): eight hero pools, the percent share
// of each of the six tiers and the pity limit. The constructor fills the pools and chances by the banner's type;
// rate-up heroes are added afterwards and take their namesake out of the normal pool.
#include <string>
#include <vector>

// A banner's kind: its pools and chances.
enum class SummonType : int { Classic = 0, RateUp = 1, DarkLight = 2, DarkLightSelection = 3 };

// The outcome of one rarity roll.
enum class SummonedRarity : int {
  None = 0,
  RateUpLegendaryDL = 1,
  LegendaryDL = 2,
  RateUpLegendary = 3,
  Legendary = 4,
  EpicDL = 5,
  Epic = 6,
  RareDL = 7,
  Rare = 8,
};

// One pool entry: the asset name of a hero template ("CardCharacters/<cardName>").
class BannerCharacter {
 public:
  BannerCharacter() = default;
  explicit BannerCharacter(std::string cardName_) : cardName(std::move(cardName_)) {}
  std::string cardName;
  bool operator==(const BannerCharacter&) const = default;
};

using BannerPool = std::vector<BannerCharacter>;

class SummonBanner {
 public:
  SummonBanner() = default;
  SummonBanner(std::string name, SummonType summonType);

  BannerPool rateUpLegendaryBannerCharacters;
  BannerPool legendaryBannerCharacters;
  BannerPool epicBannerCharacters;
  BannerPool rareBannerCharacters;
  BannerPool rateUpDLLegendaryBannerCharacters;
  BannerPool legendaryDLBannerCharacters;
  BannerPool epicDLBannerCharacters;
  BannerPool rareDLBannerCharacters;
  std::string name;
  SummonType summonType = SummonType::Classic;
  int legendaryChance = 0;
  int epicChance = 0;
  int rareChance = 0;
  int legendaryDLChance = 0;
  int epicDLChance = 0;
  int rareDLChance = 0;
  int pityMax = 30;

  // The fixed pools, each appending its heroes in a fixed order (the constructor calls them by type).
  void AddClassicLegendaryCharacters();
  void AddClassicDLLegendaryCharacters();
  void AddClassicEpicDLCharacters();
  void AddClassicEpicRGBCharacters();
  void AddClassicRareDLCharacters();
  void AddClassicRareRGBCharacters();

  // Appends the hero to the rate-up pool, then for every rate-up entry removes the first namesake still in the
  // normal pool, so a rate-up hero is no longer drawn as a normal one; a name the normal pool lacks removes
  // nothing.
  void AddRateUpLegendaryCharacter(const std::string& rateUpLegendaryName);
  void AddRateUpDLLegendaryCharacter(const std::string& rateUpLegendaryName);

  // Every hero but the rate-up ones: dark-light legendary, legendary, dark-light epic, epic, dark-light rare and
  // rare pools in that order.
  BannerPool GetAllButRatedHeroes() const;

  // A limited banner: built as "classic" of the type, the rate-up legendaries then the rate-up dark-light
  // legendaries raised in list order, then given its own name and pity limit.
  static SummonBanner Limited(SummonType summonType, const std::vector<std::string>& rateUpLegendaries,
                              const std::vector<std::string>& rateUpDLLegendaries, std::string name,
                              int pityMax);

  int TotalChance() const {
    return legendaryChance + epicChance + rareChance + legendaryDLChance + epicDLChance + rareDLChance;
  }
};
