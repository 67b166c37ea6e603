/*
 * Works out what the hero popups may offer and carries out the player's choice. The material lists
 * hold the heroes that can be picked, the preview and offer functions turn the current state into
 * numbers and texts without changing it, and Enhance, Awaken, Unleash and Empower make the change.
 * Those four share one order: test, consume the material, change the hero, save. The picks are raw
 * pointers to heroes the roster owns, so they must not be used after the action that consumed
 * them.
 */
#include "heroes/hero_progression.h"

#include <algorithm>

#include "base/constants.h"
#include "base/reward_keys.h"
#include "core/player_script.h"
#include "engine/log.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_catalogue.h"

namespace hero_progression {

namespace {

bool IsDarkLightLegendary(const std::string& name) {
  const auto& dl = HeroCatalogue::listOfDLLegendaryHeroes;
  return std::find(dl.begin(), dl.end(), name) != dl.end();
}

// An index outside the chart reads as 0, which lets the preview ask for the entry before the first
// one without a check of its own.
int ChartAt(const std::vector<int>& chart, int i) {
  return i >= 0 && i < static_cast<int>(chart.size()) ? chart[static_cast<std::size_t>(i)] : 0;
}

std::string Num(int n) { return std::to_string(n); }

// Reads the live hero, so it must run before the hero is changed; NewSide reads the same hero
// afterwards.
void OldSide(StatChange& c, const CharacterCardInstance& hero) {
  c.oldLevel = "Level " + Num(hero.level);
  c.oldAttack = "ATK " + Num(hero.Attack());
  c.oldHealth = "HP " + Num(hero.Health());
  c.oldStars = hero.stars;
}

void NewSide(StatChange& c, const CharacterCardInstance& hero) {
  c.newLevel = Num(hero.level);
  c.newAttack = Num(hero.Attack());
  c.newHealth = Num(hero.Health());
  c.newStars = hero.stars;
}

}  // namespace

// ---- enhance ----

HeroPicks EnhanceMaterials(const PlayerScript& player, const CharacterCardInstance* hero) {
  HeroPicks out;
  for (const auto& c : player.CharacterCards)
    if (c && c.get() != hero && !c->isInStoryParty && !c->locked) out.push_back(c.get());
  return out;
}

EnhancePreview PreviewEnhance(const CharacterCardInstance& hero, const HeroPicks& picks,
                              const std::vector<int>& chart) {
  constexpr int kMax = Constants::CURRENT_HERO_MAX_LEVEL;
  EnhancePreview p;
  p.currentXP = hero.currentXP;
  for (const auto* pick : picks) p.currentXP += PlayerScript::GetXPBonusOfCharacter(pick->rarity, pick->cardName);
  p.fakeLevel = kMax;
  // The first threshold above the XP gives the level, as entry i is where level i + 1 begins. With
  // a chart of 0, 100, 250, 450 and 270 XP the loop stops at i = 3: level 3, the next level at
  // 450, and a bar of 270 - 250 = 20 out of 450 - 250 = 200. If no threshold is above the XP, the
  // level stays at the maximum.
  for (int i = 0; i <= kMax; ++i)
    if (p.currentXP < ChartAt(chart, i)) {
      p.fakeLevel = i;
      break;
    }
  // At the maximum level there is no next threshold, so the last step of the chart is used and the
  // bar below is drawn full, whatever XP lies beyond it.
  p.nextLevelXP = ChartAt(chart, p.fakeLevel == kMax ? kMax - 1 : p.fakeLevel);
  if (p.fakeLevel == kMax) {
    p.barMax = p.barValue = p.nextLevelXP - ChartAt(chart, kMax - 2);
  } else {
    p.barMax = p.nextLevelXP - ChartAt(chart, p.fakeLevel - 1);
    p.barValue = p.currentXP - ChartAt(chart, p.fakeLevel - 1);
  }
  return p;
}

bool EnhanceNeedsWarning(const HeroPicks& picks) {
  return std::any_of(picks.begin(), picks.end(), [](const auto* c) { return c->rarity == 4 || c->rarity == 5; });
}

Outcome Enhance(PlayerScript& player, CharacterCardInstance& hero, const HeroPicks& picks) {
  Outcome out;
  if (picks.empty()) {
    out.refusal = Refusal::NothingPicked;
    return out;
  }
  // Has to come before the loop below, which removes each pick from the roster and would otherwise
  // remove the hero being enhanced.
  if (std::find(picks.begin(), picks.end(), &hero) != picks.end()) {
    engine::LogDebug("Shouldn't happen but enhancing with same instance");
    out.refusal = Refusal::SameInstance;
    return out;
  }
  int enhanceXP = 0;
  for (auto* pick : picks) {
    // The XP is read before the removal, because the roster may hold the last reference that keeps
    // the pick alive.
    enhanceXP += PlayerScript::GetXPBonusOfCharacter(pick->rarity, pick->cardName);
    player.RemoveCharacterCard(pick);
  }
  OldSide(out.change, hero);
  hero.Enhance(enhanceXP);
  PlayerScript::SavePlayer();
  NewSide(out.change, hero);
  return out;
}

// ---- awaken ----

HeroPicks AwakenMaterials(const PlayerScript& player, const CharacterCardInstance* hero) {
  HeroPicks out;
  // A null hero or one already at 5 stars gets an empty list.
  if (!hero || hero->stars > 4) return out;
  for (const auto& c : player.CharacterCards)
    if (c && c.get() != hero && c->stars == hero->stars && c->cardName == hero->cardName && !c->isInStoryParty &&
        !c->locked)
      out.push_back(c.get());
  // Material heroes stand in for a copy only on the step from 3 to 4 stars. A 3 star hero of
  // rarity 4 gets its copies first and then the GOLD_CHAR cards; at 4 stars only copies count.
  if (hero->stars != 3) return out;
  std::string material;
  if (hero->rarity == 3) material = Constants::SILVER_CHAR;
  if (hero->rarity == 4) material = Constants::GOLD_CHAR;
  // For a dark-light legendary the material stays empty, so the function returns with the copies
  // alone.
  if (hero->rarity == 5 && !IsDarkLightLegendary(hero->cardName)) material = Constants::RAINBOW_CHAR;
  if (material.empty()) return out;
  for (const auto& c : player.CharacterCards)
    if (c && c.get() != hero && c->cardName == material) out.push_back(c.get());
  return out;
}

std::optional<std::string> AwakenNoUsableText(int rarity, int stars, const std::string& cardName) {
  if (stars != 3 && stars != 4) return std::nullopt;
  std::string kind;
  std::string material;
  switch (rarity) {
    case 3: kind = "rare"; material = "\"Silver Character\""; break;
    case 4: kind = "epic"; material = "\"Gold Character\""; break;
    case 5:
      if (IsDarkLightLegendary(cardName)) {
        kind = "legendary DarkLight";
      } else {
        kind = "legendary";
        material = "\"Rainbow Character\"";
      }
      break;
    default: return std::nullopt;
  }
  std::string need = "a same star copy of him";
  // Follows the same rule as AwakenMaterials and must change with it: a rarity 4 hero is told of
  // the "Gold Character" at 3 stars, but at 4 stars only of a same star copy.
  if (stars == 3 && !material.empty()) need += " or a " + material;
  return "No usable characters. To awaken a " + Num(stars) + "* " + kind + " hero you need " + need +
         ". Also make sure the character you want to use as material isn't locked and isn't in your current party.";
}

bool AwakenNeedsWarning(const HeroPicks& picks) {
  return std::any_of(picks.begin(), picks.end(), [](const auto* c) { return c->level > 1; });
}

Outcome Awaken(PlayerScript& player, CharacterCardInstance& hero, const HeroPicks& picks) {
  Outcome out;
  if (hero.stars > 4) {
    out.refusal = Refusal::AtMaximumStars;
    return out;
  }
  // Only count, stars and identity are tested here. The name, lock and party rules are applied by
  // AwakenMaterials, so the picks should come from its list.
  if (static_cast<int>(picks.size()) != kAwakenNeeded) {
    out.refusal = Refusal::WrongCount;
    return out;
  }
  for (const auto* pick : picks) {
    // Material heroes are offered whatever their stars, so the star comparison below must not
    // apply to them.
    if (reward_keys::IsFodder(pick->cardName) && hero.stars == 3) continue;
    if (pick->stars != hero.stars) {
      engine::LogDebug("Shouldn't happen but stars dont match");
      out.refusal = Refusal::StarsDontMatch;
      return out;
    }
    if (pick == &hero) {
      engine::LogDebug("Shouldn't happen but awakening with same instance");
      out.refusal = Refusal::SameInstance;
      return out;
    }
  }
  // Removal is a loop of its own, after every pick has been tested, so a refusal halfway through
  // the checks leaves the roster whole.
  for (auto* pick : picks) player.RemoveCharacterCard(pick);
  OldSide(out.change, hero);
  hero.Awaken();
  PlayerScript::SavePlayer();
  NewSide(out.change, hero);
  return out;
}

// ---- unleash stars ----

bool AllStarsUnleashed(const CharacterCardInstance& hero) {
  // With 4 stars, 2 unleashed leaves more to do while 4 unleashed is the end. When this is false
  // the count lies in 0..4, which UnleashCost relies on for its index.
  return hero.unleashedStars < 0 || hero.unleashedStars >= 5 || hero.unleashedStars >= hero.stars;
}

int UnleashCost(const CharacterCardInstance& hero) {
  if (AllStarsUnleashed(hero)) return 0;
  return Constants::UnleashStarsList[static_cast<std::size_t>(hero.unleashedStars)];
}

UnleashOffer OfferUnleash(const CharacterCardInstance& hero, int held) {
  UnleashOffer o;
  if (AllStarsUnleashed(hero)) {
    o.firstTitle = hero.stars < 5 ? "You unleased all unlocked stars, awaken character to be able to unleash more."
                                  : "Congratulations you reached maximum unleashed stars for now.";
    return o;
  }
  o.requiredMaterial = hero.GetRequiredUnleashStarsMaterial();
  o.requiredMaterialAmount = UnleashCost(hero);
  o.firstTitle = "Use these hero star shards to unleash a star?";
  o.requiredText = Num(o.requiredMaterialAmount) + "x " + o.requiredMaterial;
  o.heldText = "Currently held: " + Num(held);
  o.showIcon = true;
  // With a cost of 20 and 15 held, the required and held texts are still shown but okEnabled keeps
  // its default of false; 20 held is enough.
  if (held < o.requiredMaterialAmount) {
    o.title = "Not enough materials, get more in star shard dungeon and come back later!";
  } else {
    o.title = "Unleash star" + Num(hero.unleashedStars) + " -> " + Num(hero.unleashedStars + 1);
    o.okEnabled = true;
  }
  return o;
}

bool Unleash(CharacterCardInstance& hero, const UnleashOffer& offer) {
  if (!offer.okEnabled || AllStarsUnleashed(hero)) return false;
  // The offer is a snapshot from when it was made, so the count is read again before spending.
  if (PlayerScript::GetConsumableCount(offer.requiredMaterial) < offer.requiredMaterialAmount) return false;
  // The star is raised only once the shards are really gone; a failed removal ends here.
  if (!PlayerScript::RemoveConsumableItem(offer.requiredMaterial, offer.requiredMaterialAmount, "")) return false;
  hero.UnleashStar();
  PlayerScript::SavePlayer();
  return true;
}

bool UnleashAffordable(const CharacterCardInstance& hero, int shardsHeld) {
  return !AllStarsUnleashed(hero) && shardsHeld >= UnleashCost(hero);
}

// ---- magical empower ----

EmpowerOffer OfferEmpower(const CharacterCardInstance& hero, const std::string& line, int held) {
  EmpowerOffer o;
  if (hero.ReachedMaxMagicalEmpower(line)) {
    o.atMaximum = true;
    o.text = "Congratulations you reached maximum " + line + " magical empower level for now.";
    return o;
  }
  // The level is the index into the cost table, so a negative one is raised to 0 before the cast
  // to an unsigned type would turn it into a huge number. The test above deals with the upper end.
  const int level = std::max(0, hero.GetMagicalEmpowerLevel(line));
  o.requiredMaterial = hero.GetRequiredMagicMaterial();
  o.requiredMaterialAmount = Constants::MagicalEmpowerMaterialPerLevelList[static_cast<std::size_t>(level)];
  o.requiredText = Num(o.requiredMaterialAmount) + "x " + o.requiredMaterial;
  o.heldText = "Currently held: " + Num(held);
  if (held < o.requiredMaterialAmount) {
    o.text = "Not enough materials, get more in magic mine and come back later!";
  } else {
    o.text = "Increase " + line + " magical empower level " + Num(level) + " -> " + Num(level + 1);
    o.okEnabled = true;
  }
  return o;
}

bool Empower(CharacterCardInstance& hero, const std::string& line, const EmpowerOffer& offer) {
  if (!offer.okEnabled || hero.ReachedMaxMagicalEmpower(line)) return false;
  // Material and amount are taken from the offer and not worked out again, so the offer must have
  // been made for this same hero and line.
  if (PlayerScript::GetConsumableCount(offer.requiredMaterial) < offer.requiredMaterialAmount) return false;
  if (!PlayerScript::RemoveConsumableItem(offer.requiredMaterial, offer.requiredMaterialAmount, "")) return false;
  hero.IncreaseMagicalEnhancementLevel(line);
  PlayerScript::SavePlayer();
  return true;
}

}  // namespace hero_progression
