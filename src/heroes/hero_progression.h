#pragma once
// The rules behind the four hero progression popups, as plain functions over the player state: which heroes may
// be fed to a hero for XP (enhance) or a star (awaken), the XP preview, the warnings, the offers of the unleash
// and empower popups, and the actions that consume, change the hero and save. The popups only draw what these
// return and call the actions from their buttons.
#include <optional>
#include <string>
#include <vector>

class CharacterCardInstance;
class PlayerScript;

namespace hero_progression {

using HeroPicks = std::vector<CharacterCardInstance*>;

// ---- enhance ----

// Every hero of the roster, in roster order, that is neither in the story party nor locked, the hero itself
// excluded. Fodder heroes and heroes wearing items are offered too.
HeroPicks EnhanceMaterials(const PlayerScript& player, const CharacterCardInstance* hero);

// What the hero would reach with the picks: the level, the cumulative XP and the bar (value of maximum).
struct EnhancePreview {
  int fakeLevel = 0;
  int nextLevelXP = 0;
  int currentXP = 0;
  int barValue = 0;
  int barMax = 0;
  std::string XPText() const { return std::to_string(barValue) + "/" + std::to_string(barMax); }
};
EnhancePreview PreviewEnhance(const CharacterCardInstance& hero, const HeroPicks& picks,
                              const std::vector<int>& chart);
// A preview at level 45 takes no more picks (one pick may carry it past 45; the rest is dropped).
inline bool EnhanceAcceptsPick(const EnhancePreview& preview) { return preview.fakeLevel <= 44; }
// An epic or legendary hero among the picks asks the player to confirm first.
bool EnhanceNeedsWarning(const HeroPicks& picks);

inline constexpr const char* kWarningTitle = "<color=#E43D0F>Warning</color>";
inline constexpr const char* kEnhanceWarningText =
    "You are about to use <color=#ff00ff>epic</color> or <color=#ffcb21>legendary</color> heroes and they will be "
    "gone forever, are you sure?";
inline constexpr const char* kAwakenWarningText =
    "You are about to use character with <color=#ffcb21>higher level than 1</color> and it will be "
    "<color=#E43D0F>gone forever</color>, are you sure?";
inline constexpr const char* kConfirmCaption = "Confirm";

// The success panel's two sides: the old values with their prefixes, the new ones as bare numbers.
struct StatChange {
  std::string oldLevel, newLevel, oldAttack, newAttack, oldHealth, newHealth;
  int oldStars = 0, newStars = 0;
};

enum class Refusal { None, NothingPicked, WrongCount, SameInstance, StarsDontMatch, AtMaximumStars };

struct Outcome {
  Refusal refusal = Refusal::None;
  StatChange change;
  bool ok() const { return refusal == Refusal::None; }
};

// Removes every pick from the roster (their items stay, unequipped), gives their XP to the hero and saves.
// Nothing is consumed with no pick or with the hero among the picks.
Outcome Enhance(PlayerScript& player, CharacterCardInstance& hero, const HeroPicks& picks);

// ---- awaken ----

// Heroes needed per awaken.
inline constexpr int kAwakenNeeded = 1;
// Copies of the hero with its stars (unlocked, not in the party, the hero excluded) and, at exactly 3 stars, the
// material heroes of its rarity whatever their stars, lock or party (no rainbow for a dark-light legendary).
HeroPicks AwakenMaterials(const PlayerScript& player, const CharacterCardInstance* hero);
// Why nothing can be offered, by rarity, stars and whether the hero is a dark-light legendary; none for a
// combination the game has no text for.
std::optional<std::string> AwakenNoUsableText(int rarity, int stars, const std::string& cardName);
// A pick above level 1 asks the player to confirm first.
bool AwakenNeedsWarning(const HeroPicks& picks);
// "picked/needed".
inline std::string AwakenCounter(std::size_t picked) {
  return std::to_string(picked) + "/" + std::to_string(kAwakenNeeded);
}
// Checks the picks, removes them, raises the hero's stars and saves; a refusal consumes nothing.
Outcome Awaken(PlayerScript& player, CharacterCardInstance& hero, const HeroPicks& picks);

// ---- unleash stars ----

// True when the hero has no star left to unleash. A damaged count (outside 0..5, or at or above the stars)
// counts as all unleashed, so the cost table is never read past its end.
bool AllStarsUnleashed(const CharacterCardInstance& hero);
// The shard cost of the next unleashed star; 0 when all are unleashed.
int UnleashCost(const CharacterCardInstance& hero);

// What the unleash popup shows for a hero and the shards held.
struct UnleashOffer {
  std::string firstTitle, title, requiredText, heldText;
  std::string requiredMaterial;  // the shard key
  int requiredMaterialAmount = 0;
  bool showIcon = false;  // the shard tile under the item holder
  bool okEnabled = false;
};
UnleashOffer OfferUnleash(const CharacterCardInstance& hero, int held);
// Spends the offer's shards, unleashes a star and saves. False (nothing changed) when the player holds no such
// stack or the offer was not affordable.
bool Unleash(CharacterCardInstance& hero, const UnleashOffer& offer);

// The details popup's mark: the next unleashed star is affordable with the shards held.
bool UnleashAffordable(const CharacterCardInstance& hero, int shardsHeld);

// ---- magical empower ----

struct EmpowerOffer {
  std::string text, requiredText, heldText;
  std::string requiredMaterial;  // the crystal key
  int requiredMaterialAmount = 0;
  bool atMaximum = false;  // only the text is set then
  bool okEnabled = false;
};
EmpowerOffer OfferEmpower(const CharacterCardInstance& hero, const std::string& line, int held);
// Spends the offer's crystals, raises the line and saves. False (nothing changed) when the player holds no such
// stack or the offer was not affordable.
bool Empower(CharacterCardInstance& hero, const std::string& line, const EmpowerOffer& offer);

}  // namespace hero_progression
