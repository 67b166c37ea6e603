/*
 * Composes the built-in notices' texts and decides the badge, the gem giveback and the personal
 * gift. The rules meet in PlayerScript's named flags: a notice's key doubles as its seen flag,
 * while each payout has a flag of its own. A payout checks its flag first, then changes the gems,
 * sets the flag, queues a record and saves.
 */
#include "economy/notices/notices_rules.h"

#include "base/saturating.h"
#include "core/player_script.h"
#include "engine/guid.h"
#include "engine/settings.h"

namespace notices_rules {

namespace {

constexpr const char* kSignature = "Marel & Sobi";

std::string ReleaseDayText(const engine::Settings& s) {
  std::string text =
      "Welcome to Kestrovane, and thank you for being here on the very first day! The game is young and you will "
      "surely meet a fault or two along the way: we are sorry for them and we are fixing them as fast as we can. "
      "If you enjoy your heroes, a review helps us more than you know.";
  if (!s.contactEmail.empty()) text += " You can write to us at " + s.contactEmail + ".";
  // Both channels give one sentence joined by "and", a single one gives the same sentence with
  // whichever is set, and none adds nothing.
  if (!s.channelLinkOne.empty() && !s.channelLinkTwo.empty()) {
    text += " We show how the game is made on " + s.channelLinkOne + " and " + s.channelLinkTwo + ".";
  } else if (!s.channelLinkOne.empty() || !s.channelLinkTwo.empty()) {
    text += " We show how the game is made on " + (s.channelLinkOne.empty() ? s.channelLinkTwo : s.channelLinkOne) +
            ".";
  }
  text += " Send us your messages, your ideas and every fault you find: we read them all.";
  return text + "\n " + kSignature;
}

std::string SupportText(const engine::Settings& s) {
  std::string text =
      "If you like Kestrovane, please consider supporting us: the game is made by two people in their spare "
      "time.\n\nWriting a review or telling your friends about the game helps it grow, and every new player "
      "makes our day.";
  if (!s.contactEmail.empty()) text += "\n\nQuestions, ideas or faults: " + s.contactEmail;
  return text + "\n\nWith Love " + kSignature;
}

}  // namespace

std::vector<Notice> BuiltInNotices(const engine::Settings& settings) {
  // The first field is both button name and seen flag, so changing a key makes the notice count as
  // unread again for everyone.
  return {
      {"HappyReleaseDay31052022", "Happy Release Day", "Happy Release Day and welcome to all!",
       ReleaseDayText(settings)},
      {"support04082022", "Like the game => Support us", "If you like the game consider supporting us!",
       SupportText(settings)},
  };
}

bool NoticesBadgeLit(const std::vector<std::string>& buttonNames, const PlayerScript& player) {
  for (const std::string& name : buttonNames) {
    // With 200 gems spent and the payout flag set, the giveback is skipped even if its own seen
    // flag is unset. A claim zeroes the counter, so right afterwards the button falls through to
    // the ordinary seen-flag test.
    if (name == kGemGivebackButton && player.diamondsSpentDuringRechargeEvent > 0) {
      if (!PlayerScript::GetVariousBool(kGemGivebackClaimed)) return true;
      continue;
    }
    if (!PlayerScript::GetVariousBool(name)) return true;
  }
  return false;
}

std::string GemGivebackText(int spentGems) {
  // Integer division as in ClaimGemGiveback, so page and payout agree: 75 spent shows 37.
  return "The total amount of gems you spent is: " + std::to_string(spentGems) +
         "\n Here is your 50 % spend gems back: " + std::to_string(spentGems / 2);
}

bool ClaimGemGiveback(PlayerScript& player, const std::string& buttonName) {
  if (buttonName != kGemGivebackButton || PlayerScript::GetVariousBool(kGemGivebackClaimed)) return false;
  // Nothing spent, nothing to give back: the giveback stays open for gems spent later.
  if (player.diamondsSpentDuringRechargeEvent <= 0) return false;
  // Taken before the counter is cleared. With 75 spent and 100 owned, 37 is added and the record
  // below reports 137; the addition saturates, so a balance near the int limit cannot wrap.
  const int half = player.diamondsSpentDuringRechargeEvent / 2;
  saturating::AddTo(player.diamonds, half);
  player.diamondsSpentDuringRechargeEvent = 0;
  PlayerScript::SetVariousBool(kGemGivebackClaimed, true);
  player.AddShoppingData("Gem giveback redeemed " + std::to_string(half) +
                         " obtained and now has: " + std::to_string(player.diamonds));
  // Saved last, so gems, counter, flag and record go out together.
  PlayerScript::SavePlayer();
  return true;
}

bool IsPersonalGiftPlayer(const PlayerScript& player, const engine::Settings& settings) {
  if (settings.giftPlayerId.empty()) return false;
  // Text that does not parse as an identifier matches nobody, just like an empty setting.
  const auto configured = engine::Guid::Parse(settings.giftPlayerId);
  return configured && *configured == player.playerID;
}

bool RedeemPersonalGift(PlayerScript& player) {
  // Guards only against a second payout; who may receive the gift is answered separately by
  // IsPersonalGiftPlayer.
  if (PlayerScript::GetVariousBool(kPersonalGiftFlag)) return false;
  saturating::AddTo(player.diamonds, kPersonalGiftGems);
  PlayerScript::SetVariousBool(kPersonalGiftFlag, true);
  player.AddShoppingData(std::string(kPersonalGiftFlag) + " redeemed");
  PlayerScript::SavePlayer();
  return true;
}

}  // namespace notices_rules
