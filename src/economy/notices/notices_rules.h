#pragma once
// The notices' rules without their popup: the two built-in notices, the lobby badge's walk over the notice
// buttons, the gem giveback and the personal gift.
#include <string>
#include <vector>

namespace engine {
struct Settings;
}
class PlayerScript;

namespace notices_rules {

// The giveback notice's button name; its payout is remembered under this name followed by "claimed".
inline constexpr const char* kGemGivebackButton = "Button_GemGiveback_07122021";
inline constexpr const char* kGemGivebackClaimed = "Button_GemGiveback_07122021claimed";
// The personal gift's one-time flag and its gems.
inline constexpr const char* kPersonalGiftFlag = "TalvikGift21112021";
inline constexpr int kPersonalGiftGems = 7500;

// One built-in notice: the key (its button's name and seen flag), the button's caption and the page.
struct Notice {
  std::string key, buttonText, title, text;
};
// The release-day greeting and the request for support, in that order, with the makers' contact address and
// channel pages from the settings. A sentence whose address is not configured is left out.
std::vector<Notice> BuiltInNotices(const engine::Settings& settings);

// The walk of the lobby badge over the notice buttons, by name, in list order: the giveback button while gems
// were spent lights it until paid and is passed over once paid; any other button (and the giveback while
// nothing was spent) lights it until its seen flag is set.
bool NoticesBadgeLit(const std::vector<std::string>& buttonNames, const PlayerScript& player);

// The giveback page's sums for the gems spent.
std::string GemGivebackText(int spentGems);
// Pays half of the gems spent (truncated) once, for the giveback button only: the counter goes to 0, the
// claimed flag is set, a redeem record is queued and the player saved. False when nothing was paid (another
// button, paid before, or nothing spent).
bool ClaimGemGiveback(PlayerScript& player, const std::string& buttonName);

// The player is the one the gift is meant for: the configured identifier (empty: nobody) names this player.
bool IsPersonalGiftPlayer(const PlayerScript& player, const engine::Settings& settings);
// Pays the gift's gems once: the flag, a redeem record, a save. False when it was paid before.
bool RedeemPersonalGift(PlayerScript& player);

}  // namespace notices_rules
