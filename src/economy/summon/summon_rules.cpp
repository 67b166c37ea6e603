/*
 * Turns a banner and a number of summons into heroes owned by the player, and works out the
 * matching prices, texts, gauge values and card looks. Summon drives the main path: it tests the
 * balance, has SummonCard roll the heroes one by one, and takes the price and stores the heroes
 * once the rolls have succeeded. SummonCard gets a rarity from GetSummonedRarity, moves the pity
 * counter and draws a name from the pool PoolFor returns. No state is kept here; the functions
 * work on the player instance, the SummonPities counters and the shared random generator. Summon
 * does not look at hero slots, so a caller asks CheckHeroSlots beforehand.
 */
#include "economy/summon/summon_rules.h"

#include "base/saturating.h"
#include "battle/modes/event_info_class.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/mission_script.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"

namespace summon_rules {

namespace {

constexpr int kGemsPerSummon = 150;
constexpr int kGemsPerTen = 1350;
constexpr int kTokensPerTen = 9;

bool IsGemBanner(SummonType t) { return t == SummonType::Classic || t == SummonType::RateUp; }

// One legendary tier with its rate-up pool: taken on its share of the roll, or when pity is due and it has a
// rate-up hero. Inside, the coin is drawn before pity is looked at.
bool LegendaryTier(const BannerPool& rateUp, const BannerPool& normal, int r, int chance, bool pityDue,
                   SummonedRarity rateUpResult, SummonedRarity normalResult, SummonedRarity* out) {
  // A tier without heroes gives up before the coin, so it uses no random number and its share
  // passes to the tiers below.
  if (rateUp.empty() && normal.empty()) return false;
  if (!(r < chance || (!rateUp.empty() && pityDue))) return false;
  if (rateUp.empty()) {
    *out = normalResult;
    return true;
  }
  // The normal hero needs a 1 on the coin, no pity due and a non-empty normal pool. Other
  // combinations give the rate-up hero, so with an empty normal pool the whole share goes to it.
  const int coin = GameManagerScript::RandomNumber(0, 2);
  *out = (coin == 1 && !pityDue && !normal.empty()) ? normalResult : rateUpResult;
  return true;
}

}  // namespace

SummonedRarity GetSummonedRarity(const SummonBanner& b, int summonPityMaxCount) {
  // The counter is read before this roll moves it: with a limit of 30, a count of 29 is not yet
  // due and 30 is. A count above the limit stays due.
  const bool pityDue = SummonPities::GetPityCount(b.summonType) >= summonPityMaxCount;
  int r = GameManagerScript::RandomNumber(0, b.TotalChance());
  engine::LogDebug("char rolled number is:", r);

  SummonedRarity result = SummonedRarity::None;
  if (LegendaryTier(b.rateUpDLLegendaryBannerCharacters, b.legendaryDLBannerCharacters, r, b.legendaryDLChance,
                    pityDue, SummonedRarity::RateUpLegendaryDL, SummonedRarity::LegendaryDL, &result))
    return result;
  // Subtracting the share moves the roll to the start of the next tier: with shares of 2 and 5, a
  // roll of 6 misses the first, becomes 4 and hits the second. A roll of 1 whose pool was empty
  // becomes -1, which is below the next share, and so an empty tier hands its share down.
  r -= b.legendaryDLChance;
  if (LegendaryTier(b.rateUpLegendaryBannerCharacters, b.legendaryBannerCharacters, r, b.legendaryChance, pityDue,
                    SummonedRarity::RateUpLegendary, SummonedRarity::Legendary, &result))
    return result;
  r -= b.legendaryChance;
  if (r < b.epicDLChance && !b.epicDLBannerCharacters.empty()) return SummonedRarity::EpicDL;
  r -= b.epicDLChance;
  if (r < b.epicChance && !b.epicBannerCharacters.empty()) return SummonedRarity::Epic;
  r -= b.epicChance;
  if (r < b.rareDLChance && !b.rareDLBannerCharacters.empty()) return SummonedRarity::RareDL;
  r -= b.rareDLChance;
  if (r < b.rareChance && !b.rareBannerCharacters.empty()) return SummonedRarity::Rare;

  engine::LogDebug("Summons went too far, have to do safety");
  // Reached when the roll lands in a share whose pool is empty and the tiers after it are empty
  // too, for instance a rare share without rares. The search starts at the rare pools and ends at
  // the dark-light legendaries.
  for (SummonedRarity safety : {SummonedRarity::Rare, SummonedRarity::RareDL, SummonedRarity::Epic,
                                SummonedRarity::EpicDL, SummonedRarity::Legendary, SummonedRarity::RateUpLegendary,
                                SummonedRarity::LegendaryDL, SummonedRarity::RateUpLegendaryDL})
    if (!PoolFor(b, safety).empty()) return safety;
  // Left for a banner whose eight pools are all empty, since the list above covers every pool
  // PoolFor can return.
  return SummonedRarity::None;
}

// Returns a reference into the banner, so the result must not outlive it.
const BannerPool& PoolFor(const SummonBanner& b, SummonedRarity rarity) {
  switch (rarity) {
    case SummonedRarity::RateUpLegendary:
      return b.rateUpLegendaryBannerCharacters;
    case SummonedRarity::RateUpLegendaryDL:
      return b.rateUpDLLegendaryBannerCharacters;
    case SummonedRarity::LegendaryDL:
      return b.legendaryDLBannerCharacters;
    case SummonedRarity::Legendary:
      return b.legendaryBannerCharacters;
    case SummonedRarity::EpicDL:
      return b.epicDLBannerCharacters;
    case SummonedRarity::Epic:
      return b.epicBannerCharacters;
    case SummonedRarity::RareDL:
      return b.rareDLBannerCharacters;
    case SummonedRarity::Rare:
    case SummonedRarity::None:
      break;
  }
  return b.rareBannerCharacters;
}

std::shared_ptr<CharacterCardInstance> SummonCard(const SummonBanner& banner, int& summonPityMaxCount,
                                                  std::string* drawnName) {
  summonPityMaxCount = banner.pityMax;
  const SummonedRarity rarity = GetSummonedRarity(banner, summonPityMaxCount);
  // Only the two rate-up outcomes clear the counter; a plain legendary adds one like an epic or a
  // rare. The counter moves before the name is drawn, which is why Summon keeps the earlier value
  // to put back.
  if (rarity == SummonedRarity::RateUpLegendary || rarity == SummonedRarity::RateUpLegendaryDL)
    SummonPities::ResetPity(banner.summonType);
  else
    SummonPities::AddOneToPity(banner.summonType);

  const BannerPool& pool = PoolFor(banner, rarity);
  if (rarity == SummonedRarity::None) engine::LogDebug("Should have never reached");
  const int index = GameManagerScript::RandomNumber(0, static_cast<int>(pool.size()));
  if (rarity == SummonedRarity::None)
    engine::LogDebug("Should have never reached | safety rare char rolled number is:", index);
  // An empty pool has no valid index, whatever number was drawn. The None outcome ends here too,
  // because its pool is the rare one, empty in that case.
  if (index < 0 || static_cast<std::size_t>(index) >= pool.size()) {
    engine::LogError("Summon banner \"", banner.name, "\" has no hero to draw");
    return nullptr;
  }
  const std::string& name = pool[static_cast<std::size_t>(index)].cardName;
  // Handed out before the template lookup, so a failed load can still be reported by name. With an
  // empty pool the caller's string stays as it was.
  if (drawnName) *drawnName = name;
  auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + name);
  if (!hero) {
    engine::LogError("Summon banner \"", banner.name, "\" names a hero without a template: \"", name, "\"");
    return nullptr;
  }
  return std::make_shared<CharacterCardInstance>(hero);
}

// Only a count of exactly ten gets the reduced price, 1350 gems instead of 1500. Another count
// pays per summon, so five on a gem banner would cost 750.
int GetSummonCurrencyNeeded(SummonType summonType, int amountOfSummons) {
  if (IsGemBanner(summonType)) return amountOfSummons == 10 ? kGemsPerTen : kGemsPerSummon * amountOfSummons;
  return amountOfSummons == 10 ? kTokensPerTen : amountOfSummons;
}

// These strings serve both as keys for the consumables in HaveEnoughCurrency and as words in the
// popups. RemoveAppropriateCurrency spells the token names out again, so a renamed token has to
// change in both places.
std::string GetCurrencyNeededName(SummonType summonType) {
  switch (summonType) {
    case SummonType::DarkLight:
      return "DarkLightToken";
    case SummonType::DarkLightSelection:
      return "DarkLightSelectionToken";
    default:
      return "Gems";
  }
}

Currency GetCurrencyNeeded(SummonType summonType) {
  switch (summonType) {
    case SummonType::DarkLight:
      return Currency::DarkLightToken;
    case SummonType::DarkLightSelection:
      return Currency::DarkLightSelectionToken;
    default:
      return Currency::Gem;
  }
}

bool HaveEnoughCurrency(SummonType summonType, int amountOfSummons) {
  const int price = GetSummonCurrencyNeeded(summonType, amountOfSummons);
  if (IsGemBanner(summonType)) {
    PlayerScript* player = PlayerScript::Instance.get();
    return player && player->diamonds >= price;
  }
  return PlayerScript::GetConsumableCount(GetCurrencyNeededName(summonType), "") >= price;
}

void RemoveAppropriateCurrency(SummonType summonType, int amountOfSummons) {
  const int price = GetSummonCurrencyNeeded(summonType, amountOfSummons);
  const std::string times = std::to_string(amountOfSummons) + "x";
  switch (summonType) {
    case SummonType::DarkLight:
      PlayerScript::RemoveConsumableItem("DarkLightToken", price, "Dark light summon " + times);
      break;
    case SummonType::DarkLightSelection:
      PlayerScript::RemoveConsumableItem("DarkLightSelectionToken", price, "Dark light selection summon " + times);
      break;
    default:
      if (PlayerScript* player = PlayerScript::Instance.get())
        player->RemoveCurrency(Currency::Gem, price, "Summon " + times, "");
      break;
  }
}

SlotCheck CheckHeroSlots(int amountOfSummons) {
  const PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return SlotCheck::OverMaximum;
  const int owned = static_cast<int>(player->CharacterCards.size());
  // Reaching the maximum is allowed, passing it is not: with a maximum of 300 and 295 owned, ten
  // more make 305 and are refused, while five more make 300 and go on to the next test.
  if (owned + amountOfSummons > player->MaximumCharacterSlots) return SlotCheck::OverMaximum;
  // Compares the heroes owned before the summon, so 49 of 50 slots counts as Fits even for a ten.
  return owned >= player->characterSlotsCount ? SlotCheck::FitsButInventoryFull : SlotCheck::Fits;
}

SummonResult Summon(const SummonBanner& banner, int amountOfSummons, int& summonPityMaxCount) {
  SummonResult result;
  PlayerScript* player = PlayerScript::Instance.get();
  // A missing player is reported as a lack of currency too, so the code below can use player
  // without a test.
  if (!player || !HaveEnoughCurrency(banner.summonType, amountOfSummons)) {
    result.status = SummonStatus::NotEnoughCurrency;
    return result;
  }

  // Every hero is rolled before anything is spent, so a name without a template leaves the record untouched.
  const int pityBefore = SummonPities::GetPityCount(banner.summonType);
  // Each roll sees the counter as the previous one left it, so pity can fall due inside a ten:
  // with a limit of 30 and a count of 25, five misses bring it to 30 and the sixth roll is forced
  // to the rate-up hero if the banner has one.
  for (int i = 0; i < amountOfSummons; ++i) {
    std::string name;
    auto hero = SummonCard(banner, summonPityMaxCount, &name);
    if (!hero) {
      // One failed hero undoes the whole batch: the counter returns to its value before the first
      // roll and the heroes already made are dropped. The random numbers drawn are not given back.
      SummonPities::SetPity(banner.summonType, pityBefore);
      result.status = SummonStatus::MissingTemplate;
      result.missingName = name;
      result.heroes.clear();
      return result;
    }
    result.heroes.push_back(std::move(hero));
  }

  RemoveAppropriateCurrency(banner.summonType, amountOfSummons);
  for (const auto& hero : result.heroes) {
    player->CharacterCards.push_back(hero);
    if (player->acquiredHeroes.insert(hero->cardName)) player->newStuffInHeroAlbum = true;
  }
  MissionScript::AddMissionProgress(Constants::summonHeroes, amountOfSummons, 0);
  // Counts 150 for each hero even in a ten, which adds 1500 although 1350 gems were paid.
  if (banner.name == kGemGivebackBanner)
    saturating::AddTo(player->diamondsSpentDuringRechargeEvent, kGemsPerSummon * amountOfSummons);
  PlayerScript::SavePlayer();
  return result;
}

// Expects to run after Summon, so that the gem counter includes this purchase. One hero gives the
// single wording, another count the ten wording.
std::string SummonLogLine(const SummonBanner& banner, const SummonResult& result) {
  const PlayerScript* player = PlayerScript::Instance.get();
  const std::string counter = std::to_string(player ? player->diamondsSpentDuringRechargeEvent : 0);
  if (result.heroes.size() == 1)
    return "Summoned one time on: " + banner.name + " banner 1x and got: " + result.heroes[0]->cardName +
           " gem recharge diamonds: " + counter;
  std::string names;
  for (const auto& hero : result.heroes) names += " " + hero->cardName;
  return "Summoned ten times on: " + banner.name + " banner 10x and got: " + names + " gem recharge diamonds: " +
         counter;
}

std::string OverMaximumText(int maximumCharacterSlots) {
  return "We are terribly sorry but with this summon it seems you would go over the current maximum of hero "
         "slots " +
         std::to_string(maximumCharacterSlots) +
         "\nWe hope to increase this in future, but for now you will have to use your heroes as enhance/awaken "
         "material if you wish to summon.";
}

std::string ConfirmTitle(int amountOfSummons) {
  return amountOfSummons == 10 ? "Summon Ten Characters" : "Summon One Character";
}

std::string ConfirmText(SummonType summonType, int amountOfSummons) {
  return "Use <color=#ff00ff>" + std::to_string(GetSummonCurrencyNeeded(summonType, amountOfSummons)) + " " +
         GetCurrencyNeededName(summonType) + "</color> to summon?";
}

std::string NotEnoughTitle(SummonType summonType) {
  const std::string name = GetCurrencyNeededName(summonType);
  return "Not Enough " + (IsGemBanner(summonType) ? name : name + "s");
}

std::string NotEnoughText(SummonType summonType) {
  return "You are out of " + GetCurrencyNeededName(summonType) + ", would you like to go and buy some at the store?";
}

LimitedBanners BuildLimitedBanners(const PlayerScript& player) {
  LimitedBanners out;
  auto offer = [&out](const std::string& heroName, const std::string& bannerName, bool labelIsHero,
                      engine::DateTime endDate) {
    // A blank or unknown hero name costs the banner its button, not its place in banners. The two
    // lists can therefore differ in length and have to be matched by banner name, not by index.
    if (heroName.empty()) return;
    auto hero = engine::Resources::Load<CardCharacter>("CardCharacters/" + heroName);
    if (!hero) return;
    out.offers.push_back({bannerName, hero, labelIsHero ? hero->name : bannerName, endDate});
  };
  for (const auto& event : player.currentlyActiveEventList) {
    if (!event) continue;
    engine::LogDebug("summon banner name is: ", event->name);
    out.banners.push_back(event->GetSummonBanner());
    if (!event->rateUpLegendaries.empty()) offer(event->rateUpLegendaries[0], event->name, true, event->endDate);
  }
  for (const auto& info : player.darkLightSummonBannerList) {
    if (!info || !PlayerScript::FitsInCurrentTime(info->startDate, info->endDate)) continue;
    out.banners.push_back(info->GetSummonBanner());
    if (!info->rateUpDLLegendaries.empty()) offer(info->rateUpDLLegendaries[0], info->name, false, info->endDate);
  }
  return out;
}

PityGauge GetPityGauge(const SummonBanner& selected, bool permanentBanner) {
  PityGauge g;
  if (permanentBanner) return g;
  int counter = 0;
  switch (selected.summonType) {
    case SummonType::RateUp:
      // The roll reads its counter through GetPityCount with the banner's type, so the counter
      // chosen in each case has to be the one that call returns, or the gauge would disagree with
      // the roll.
      counter = SummonPities::ClassicPity();
      g.mainText = "Rate up summon pity:";
      break;
    case SummonType::DarkLight:
      counter = SummonPities::DarkLightPity();
      g.mainText = "Dark Light summon pity:";
      break;
    case SummonType::DarkLightSelection:
      counter = SummonPities::DarkLightRateUpPity();
      g.mainText = "Dark Light Selection summon pity:";
      break;
    case SummonType::Classic:
      g.leaveAsIs = true;
      return g;
  }
  g.shown = true;
  g.value = counter;
  g.max = selected.pityMax;
  g.counterText = std::to_string(counter) + "/" + std::to_string(selected.pityMax);
  return g;
}

CardGlowLook GetCardGlow(int rarity, const SummonBanner& banner, const std::string& cardName) {
  auto holds = [&cardName](const BannerPool& pool) {
    for (const auto& entry : pool)
      if (entry.cardName == cardName) return true;
    return false;
  };
  if (rarity == 4) return {CardGlow::Epic, false, false, "Glow"};
  if (rarity != 5) return {};
  // The dark-light pools are tested first, so they win over a rate-up listing of the same name. A
  // legendary in none of the tested pools gets the plain legendary look.
  if (holds(banner.legendaryDLBannerCharacters) || holds(banner.rateUpDLLegendaryBannerCharacters))
    return {CardGlow::DarkLight, true, true, "GlowLarge"};
  if (holds(banner.rateUpLegendaryBannerCharacters)) return {CardGlow::RateUpLegendary, false, true, "GlowLarge"};
  return {CardGlow::Legendary, false, true, "GlowLarge"};
}

std::vector<DetailRow> GetDetailRows(const SummonBanner& b) {
  const std::pair<const BannerPool*, const char*> pools[] = {
      {&b.rateUpDLLegendaryBannerCharacters, "Rate-up DL Legendary"},
      {&b.rateUpLegendaryBannerCharacters, "Rate-up Legendary"},
      {&b.legendaryDLBannerCharacters, "DL Legendary"},
      {&b.legendaryBannerCharacters, "Legendary"},
      {&b.epicDLBannerCharacters, "DL Epic"},
      {&b.epicBannerCharacters, "Epic"},
      {&b.rareDLBannerCharacters, "DL Rare"},
  };
  std::vector<DetailRow> rows;
  for (const auto& [pool, label] : pools)
    for (const auto& entry : *pool) rows.push_back({entry.cardName, label});
  return rows;
}

std::vector<std::string> GetChanceTexts(const SummonBanner& b) {
  auto text = [](const char* label, int chance) { return std::string(label) + std::to_string(chance) + "%"; };
  // The strings are told apart by position, and the details popup creates its five chance texts in
  // this same order. The shares are printed unscaled, so they are true percentages when
  // TotalChance is 100.
  return {text("LEGENDARY: ", b.legendaryChance), text("EPIC: ", b.epicChance),
          text("DARKLIGHT LEGENDARY: ", b.legendaryDLChance), text("DARKLIGHT EPIC: ", b.epicDLChance),
          text("DARKLIGHT RARE: ", b.rareDLChance)};
}

}  // namespace summon_rules
