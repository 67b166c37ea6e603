#pragma once
// The rules of the summon screen that need no screen: the rarity roll with pity, turning a roll into a hero, the
// price of a summon and the whole summon transaction (check, roll, spend, grant, save), the banners the screen
// offers, the pity gauge, the card glow of the reveal and the rows of the banner details. The summon screen's
// buttons are one line into these.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "economy/summon_banner.h"
#include "engine/datetime.h"

class CardCharacter;
class CharacterCardInstance;
class PlayerScript;

namespace summon_rules {

// The names of the two permanent banners and of the banner whose gem spending counts toward the giveback.
inline const std::string kClassicBanner = "classic";
inline const std::string kClassicDLBanner = "classicDL";
inline const std::string kGemGivebackBanner = "LakeDragon";
inline constexpr int kGemGivebackTarget = 70000;
inline constexpr int kStartPityMaxCount = 30;

// ---- the roll ----

// One outcome on the banner: the dark-light legendary tier, the legendary tier, then the epic and rare tiers,
// each share falling through to the next when its pool is empty. Pity is due when the counter of the banner's
// type has reached summonPityMaxCount; it forces the rate-up hero of the first tier that has one. A tier with a
// rate-up pool draws a coin first (even when pity decides). Draws from the game's one generator.
SummonedRarity GetSummonedRarity(const SummonBanner& banner, int summonPityMaxCount);

// The pool an outcome draws from (None: the rare pool).
const BannerPool& PoolFor(const SummonBanner& banner, SummonedRarity rarity);

// One hero from the banner: sets summonPityMaxCount to the banner's limit, rolls, resets the counter on a rate-up
// hero and adds one otherwise, draws the hero from the outcome's pool and makes a new level-1 record of it (not
// added anywhere). Null when the drawn name has no hero template or the pool is empty (logged); the counter has
// moved all the same, so a caller that refuses puts it back.
std::shared_ptr<CharacterCardInstance> SummonCard(const SummonBanner& banner, int& summonPityMaxCount,
                                                  std::string* drawnName = nullptr);

// ---- price ----

// 150 gems (1350 for ten) on Classic and RateUp banners; 1 token (9 for ten) on the dark-light banners.
int GetSummonCurrencyNeeded(SummonType summonType, int amountOfSummons);
// "Gems", "DarkLightToken" or "DarkLightSelectionToken".
std::string GetCurrencyNeededName(SummonType summonType);
// The icon of the not-enough popup: Gem, DarkLightToken or DarkLightSelectionToken.
Currency GetCurrencyNeeded(SummonType summonType);
bool HaveEnoughCurrency(SummonType summonType, int amountOfSummons);
// Takes the price (gems through RemoveCurrency with the reason "Summon 10x", tokens through
// RemoveConsumableItem); no balance test.
void RemoveAppropriateCurrency(SummonType summonType, int amountOfSummons);

// ---- the transaction ----

enum class SlotCheck {
  Fits,
  FitsButInventoryFull,  // the owned heroes fill the hero slots: warn, summon all the same
  OverMaximum,           // the summon would pass the greatest number of heroes: refuse
};
SlotCheck CheckHeroSlots(int amountOfSummons);

enum class SummonStatus { Summoned, NotEnoughCurrency, MissingTemplate };
struct SummonResult {
  SummonStatus status = SummonStatus::Summoned;
  std::vector<std::shared_ptr<CharacterCardInstance>> heroes;  // in the order rolled
  std::string missingName;                                     // with MissingTemplate
};

// One or ten summons on the banner. Without the price: nothing rolled or spent. Otherwise every hero is rolled
// first; when one has no template nothing is spent and the pity counter and the owned heroes stay as they were.
// Else the price is taken, the heroes are appended to CharacterCards in roll order (each new name raising the
// album badge), "summonHeroes" progress is counted, the giveback banner adds 150 per hero and the player is
// saved.
SummonResult Summon(const SummonBanner& banner, int amountOfSummons, int& summonPityMaxCount);

// The server log line of a completed summon.
std::string SummonLogLine(const SummonBanner& banner, const SummonResult& result);

// ---- popup texts ----
inline const std::string kInventoryFullTitle = "Warning: Hero Inventory Full";
inline const std::string kInventoryFullText =
    "You won't be able to enter battle before clearing the hero inventory up.";
inline const std::string kOverMaximumTitle = "Not Enough maximum hero slots";
std::string OverMaximumText(int maximumCharacterSlots);
std::string ConfirmTitle(int amountOfSummons);
std::string ConfirmText(SummonType summonType, int amountOfSummons);
inline const std::string kConfirmButton = "Summon";
std::string NotEnoughTitle(SummonType summonType);
std::string NotEnoughText(SummonType summonType);
inline const std::string kSummonFailedTitle = "Summon failed";
inline const std::string kSummonFailedText = "Something went wrong with this summon. Nothing was spent.";

// ---- the banners offered ----

// A limited banner the screen makes a button for: its banner name, its rate-up hero's template, the button's
// label and the banner's end.
struct LimitedBannerOffer {
  std::string bannerName;
  std::shared_ptr<const CardCharacter> hero;
  std::string label;
  engine::DateTime endDate;
};
struct LimitedBanners {
  std::vector<SummonBanner> banners;  // event banners, then the dated dark-light banners inside their dates
  std::vector<LimitedBannerOffer> offers;  // only those whose first rate-up name has a template
};
// From the player's active events and dated banner definitions; call only with network time known.
LimitedBanners BuildLimitedBanners(const PlayerScript& player);

// ---- the pity gauge ----
struct PityGauge {
  bool leaveAsIs = false;  // a limited banner of type Classic does not touch the gauge
  bool shown = false;
  int value = 0;
  int max = 0;
  std::string mainText;
  std::string counterText;  // "12/30"
};
PityGauge GetPityGauge(const SummonBanner& selected, bool permanentBanner);

// ---- the reveal ----
enum class CardGlow { NoGlow, Epic, Legendary, RateUpLegendary, DarkLight };
struct CardGlowLook {
  CardGlow glow = CardGlow::NoGlow;
  bool particles = false;      // the dark-light effect
  bool ringParticles = false;  // every legendary until its card is turned
  const char* animation = "Glow";
};
// By the hero template's rarity and, for legendaries, the banner pool that holds the name.
CardGlowLook GetCardGlow(int rarity, const SummonBanner& banner, const std::string& cardName);

// ---- banner details ----
struct DetailRow {
  std::string name;
  std::string rarity;
};
// The rate-up dark-light legendary, rate-up legendary, dark-light legendary, legendary, dark-light epic, epic and
// dark-light rare pools in that order (rares are not listed).
std::vector<DetailRow> GetDetailRows(const SummonBanner& banner);
// "LEGENDARY: 5%" and the like: legendary, epic, dark-light legendary, dark-light epic, dark-light rare.
std::vector<std::string> GetChanceTexts(const SummonBanner& banner);

}  // namespace summon_rules
